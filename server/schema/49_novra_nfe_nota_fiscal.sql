-- NOVRA_NFE: the electronic documents of outgoing notes (state and emission form).
CREATE TABLE NOVRA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL  NUMBER(10) PRIMARY KEY,
  SITUACAO        VARCHAR2(1),
  FORMA_EMISSAO   NUMBER(1)
);
