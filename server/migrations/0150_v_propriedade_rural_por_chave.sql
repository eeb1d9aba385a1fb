-- The rural property's view joined to a note reads only that note's property: the entity's
-- document is a lookup by its key inside the select list, so the view holds one table and the
-- embedded server merges it into the outer join instead of building it whole on every read.
DROP VIEW NOVRA_VEN.V_PROPRIEDADE_RURAL;
CREATE VIEW NOVRA_VEN.V_PROPRIEDADE_RURAL AS
SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO, P.ID_ENTIDADE, P.CEP, P.CIDADE, P.UF,
       CASE WHEN P.CNPJ_PROPRIEDADE IS NOT NULL THEN P.CNPJ_PROPRIEDADE
            WHEN NVL(P.POSSUI_CNPJ, 0) = 1 AND P.CNPJ_PRODUTOR IS NOT NULL THEN P.CNPJ_PRODUTOR
            WHEN NVL(P.POSSUI_CNPJ, 0) = 0 AND P.CPF_PRODUTOR IS NOT NULL THEN P.CPF_PRODUTOR
            ELSE (SELECT EN.CNPJ_CPF FROM NOVRA_VEN.ENTIDADE EN WHERE EN.ID_ENTIDADE = P.ID_ENTIDADE) END DOCUMENTO
  FROM NOVRA_PEC.PROPRIEDADE_RURAL P;
