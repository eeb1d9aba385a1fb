-- What the incoming note's materials receipt reads of its purchase orders: the order's approval
-- kind ('E' a special level, 'N' a normal one) and level, the database users of each kind of
-- level, and the user who keyed each purchase item.
ALTER TABLE NOVRA_MAT.ORDEM_COMPRA ADD TIPO_ALCADA VARCHAR2(1);
ALTER TABLE NOVRA_MAT.ORDEM_COMPRA ADD SEQUENCIAL_ALCADA NUMBER(10);
CREATE TABLE NOVRA_MAT.USUARIO_ALCADA (
  SEQUENCIAL_ALCADA  NUMBER(10) NOT NULL,
  USERNAME           VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_ALCADA, USERNAME)
);
CREATE TABLE NOVRA_MAT.USUARIO_ALCADA_ESPECIAL (
  SEQUENCIAL_ALCADA  NUMBER(10) NOT NULL,
  USERNAME           VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_ALCADA, USERNAME)
);
ALTER TABLE NOVRA_MAT.ITEM_COMPRA ADD USUARIO VARCHAR2(30);

-- The entity a cooperative property belongs to: the print dialog's property search is limited
-- to the note's client's entity.
ALTER TABLE NOVRA_COOP.PROPRIEDADE_RURAL ADD ID_ENTIDADE NUMBER(10);
