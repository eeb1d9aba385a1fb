-- The demo's incoming items were written with their totals only; the item editor and the imports
-- also store the goods value (the total less its IPI), which the note's close checks against the
-- products total.
UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = VALOR_TOTAL - NVL(VALOR_IPI, 0) WHERE VALOR_MERCADORIA IS NULL;
