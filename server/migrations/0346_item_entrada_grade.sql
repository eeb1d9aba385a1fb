-- What the items grid of an incoming invoice shows beside the item's own columns and what the
-- checks before an item is stored derive from: the purchase-order lines of the note's orders
-- (their freight, taxes, discount, increase and total), the bulletins tied to the note, and the
-- fixed-asset registers (assets, their brands and models, asset categories) an item names by code.
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD FRETE NUMBER(15,2);
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD VALOR_ICMS_ST NUMBER(15,2);
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD VALOR_IPI NUMBER(15,2);
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD DESCONTO_VALOR NUMBER(15,2);
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD ACRESCIMO_VALOR NUMBER(15,2);
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD VALOR_TOTAL NUMBER(15,2);

-- The incoming invoice a returned-goods bulletin is tied to.
ALTER TABLE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV ADD SEQUENCIAL_NOTA_ENTRADA NUMBER(10);
CREATE INDEX IX_BOLETIM_OCORRENCIA_DEV_NOTA ON NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (SEQUENCIAL_NOTA_ENTRADA);

-- The fixed-asset registers as far as an item reads them: an asset by its code, its category
-- (whether it depreciates), and the brands and models (a model belongs to a brand).
CREATE TABLE NOVRA_FIS.BEM (
  ID_BEM      NUMBER(10) PRIMARY KEY,
  CODIGO_BEM  NUMBER(10) NOT NULL,
  DESCRICAO   VARCHAR2(200)
);
CREATE INDEX IX_BEM_CODIGO ON NOVRA_FIS.BEM (CODIGO_BEM);
CREATE TABLE NOVRA_FIS.CATEGORIA (
  ID_CATEGORIA          NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(100),
  CALCULAR_DEPRECIACAO  NUMBER(1) DEFAULT 1
);
CREATE TABLE NOVRA_FIS.MARCA_BEM (
  ID_MARCA_BEM      NUMBER(10) PRIMARY KEY,
  CODIGO_MARCA_BEM  NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(100)
);
CREATE TABLE NOVRA_FIS.MODELO_BEM (
  ID_MODELO_BEM      NUMBER(10) PRIMARY KEY,
  CODIGO_MODELO_BEM  NUMBER(10) NOT NULL,
  ID_MARCA_BEM       NUMBER(10),
  DESCRICAO          VARCHAR2(100)
);

-- The social-security processes of a service item: the values withheld under each, principal ('P')
-- or additional ('A').
CREATE TABLE NOVRA_MAT.ITEM_ENTRADA_PROCESSO (
  ID_ITEM_ENTRADA_PROCESSO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER(10) NOT NULL,
  TIPO                      VARCHAR2(1) NOT NULL,
  NUMERO_PROCESSO           VARCHAR2(30),
  VALOR                     NUMBER(15,2)
);
CREATE INDEX IX_ITEM_ENTRADA_PROCESSO_ITEM ON NOVRA_MAT.ITEM_ENTRADA_PROCESSO (SEQUENCIAL_ITEM_ENTRADA);
