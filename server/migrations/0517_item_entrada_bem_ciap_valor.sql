-- An item's CIAP instalment carries its value as VALOR; the ids of the rows the database
-- generates come from their own sequence.
ALTER TABLE NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP RENAME COLUMN VALOR_PARCELA TO VALOR;
CREATE SEQUENCE NOVRA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP START WITH 1000 INCREMENT BY 1;
