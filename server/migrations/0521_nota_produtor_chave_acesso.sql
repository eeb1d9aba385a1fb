-- A producer's note issued electronically carries its access key; the paper ones have none.
ALTER TABLE NOVRA_PEC.NOTA_FISCAL_PRODUTOR ADD CHAVE_ACESSO VARCHAR2(44);
