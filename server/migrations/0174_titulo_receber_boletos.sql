-- The slip actions of a receivable title: the sales parameters' instruction that withdraws a
-- title from the bank (PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO reads it), and the origin of a
-- conversion item ("B": the new title of a substitute or complementary slip).
ALTER TABLE NOVRA_VEN.PARAMETROS ADD CODIGO_INSTRUCAO_CANCELAMENTO NUMBER(10);
ALTER TABLE NOVRA_FIN.ITEM_CONVERSAO_RECEBER ADD ORIGEM VARCHAR2(1);
