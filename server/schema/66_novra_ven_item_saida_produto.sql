-- NOVRA_VEN: the items of outgoing notes, with the trip-monitoring id each item was sent with.
CREATE TABLE NOVRA_VEN.ITEM_SAIDA_PRODUTO (
  ID_ITEM_SAIDA_PRODUTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO     NUMBER(10),
  QUANTIDADE             NUMBER(15,4),
  PESO                   NUMBER(15,3),
  ID_MONITORAMENTO       NUMBER(10)
);
