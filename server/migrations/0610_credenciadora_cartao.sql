-- The card acquirers a charge species of type 'CT' names by its integration id: the NF-e of an
-- order paid by card carries the acquirer's CNPJ.
CREATE TABLE NOVRA_FIN.CREDENCIADORA_CARTAO (
  ID_CREDENCIADORA_CARTAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(60),
  CNPJ                     VARCHAR2(14)
);
