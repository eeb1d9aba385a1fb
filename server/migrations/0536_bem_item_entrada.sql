-- What an incoming asset item writes and reads beside the asset itself: each unit's serial
-- number and registration plate, the ids of the units spread over cost objects, the asset
-- category's depreciation rate and useful life, the places an asset may stand (a place may
-- belong to a cost object).
ALTER TABLE NOVRA_MAT.ITEM_ENTRADA_BEM ADD NUMERO_SERIE VARCHAR2(60);
ALTER TABLE NOVRA_MAT.ITEM_ENTRADA_BEM ADD NUMERO_PLACA_REGISTRO VARCHAR2(30);
CREATE SEQUENCE NOVRA_FIS.SQ_LOCALIZACAO_BEM START WITH 1000 INCREMENT BY 1;
ALTER TABLE NOVRA_FIS.CATEGORIA ADD TAXA_DEPRECIACAO NUMBER(7,2);
ALTER TABLE NOVRA_FIS.CATEGORIA ADD VIDA_UTIL NUMBER(7,2);
CREATE TABLE NOVRA_FIS.LOCAL (
  ID_LOCAL             NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  CODIGO_OBJETO_CUSTO  NUMBER(10)
);
CREATE INDEX IX_BEM_CODIGO_ITEM ON NOVRA_FIS.BEM (CODIGO_BEM, SEQUENCIAL_ITEM_ENTRADA);
