-- NOVRA_FIS: item types of the EFD (the digital tax books), by which materials are classified.
CREATE TABLE NOVRA_FIS.TIPO_ITEM_EFD (
  ID_TIPO_ITEM_EFD  NUMBER(10) PRIMARY KEY,
  CODIGO            VARCHAR2(2) NOT NULL,
  DESCRICAO         VARCHAR2(100)
);
