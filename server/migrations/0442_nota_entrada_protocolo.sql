-- The payment protocol of an incoming invoice prints the payee's salesperson.
ALTER TABLE NOVRA_MAT.FORNECEDOR ADD NOME_VENDEDOR VARCHAR2(100);
