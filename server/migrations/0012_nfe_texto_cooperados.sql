-- The NF-e text of cooperative members' deliveries: the milk reception lines an entry invoice
-- buys, each with its own description, unit, quantity, price and taxation, and the composition
-- lines (quality bonuses and discounts) of each.

CREATE TABLE NOVRA_COOP.ITEM_RECEPCAO_NOTA (
  ID_ITEM_RECEPCAO_NOTA       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10) NOT NULL,
  ID_MATERIAL                 NUMBER(10),
  DESCRICAO                   VARCHAR2(120),
  CODIGO_NCM                  VARCHAR2(10),
  UNIDADE                     VARCHAR2(6),
  QUANTIDADE                  NUMBER(15,4),
  VALOR_UNITARIO              NUMBER(15,4),
  CFOP                        VARCHAR2(4),
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3),
  ALIQUOTA_ICMS               NUMBER(7,4),
  CST_PIS                     VARCHAR2(2),
  ALIQUOTA_PIS                NUMBER(7,4),
  CST_COFINS                  VARCHAR2(2),
  ALIQUOTA_COFINS             NUMBER(7,4)
);
CREATE INDEX IX_ITEM_RECEPCAO_NOTA_NOTA ON NOVRA_COOP.ITEM_RECEPCAO_NOTA (SEQUENCIAL_NOTA_ENTRADA);

CREATE TABLE NOVRA_COOP.COMPOSICAO_ITEM_RECEPCAO (
  ID_COMPOSICAO_ITEM_RECEPCAO  NUMBER(10) PRIMARY KEY,
  ID_ITEM_RECEPCAO_NOTA        NUMBER(10) NOT NULL,
  ID_MATERIAL                  NUMBER(10),
  DESCRICAO                    VARCHAR2(120),
  CODIGO_NCM                   VARCHAR2(10),
  UNIDADE                      VARCHAR2(6),
  QUANTIDADE                   NUMBER(15,4),
  VALOR_UNITARIO               NUMBER(15,4),
  CFOP                         VARCHAR2(4),
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  ALIQUOTA_ICMS                NUMBER(7,4),
  CST_PIS                      VARCHAR2(2),
  ALIQUOTA_PIS                 NUMBER(7,4),
  CST_COFINS                   VARCHAR2(2),
  ALIQUOTA_COFINS              NUMBER(7,4)
);
CREATE INDEX IX_COMPOSICAO_ITEM_RECEPCAO ON NOVRA_COOP.COMPOSICAO_ITEM_RECEPCAO (ID_ITEM_RECEPCAO_NOTA);
