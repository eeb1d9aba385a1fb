-- The additions of an incoming item's import declaration: their discount and the sequence of
-- their keys.
ALTER TABLE NOVRA_MAT.ITEM_ENTRADA_ADICAO ADD DESCONTO NUMBER(15,2);
CREATE SEQUENCE NOVRA_MAT.SQ_ITEM_ENTRADA_ADICAO START WITH 1 INCREMENT BY 1;
