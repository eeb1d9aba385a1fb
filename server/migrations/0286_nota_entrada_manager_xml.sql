-- The document-manager connection of the incoming-invoice screens (its XML store of the
-- documents received by each company) and the company switch of the access-key check with the
-- tax authority on new NF-e.
ALTER TABLE NOVRA_NFE.PARAMETROS ADD XML_HOST VARCHAR2(200);
ALTER TABLE NOVRA_NFE.PARAMETROS ADD XML_PORTA NUMBER(5);
ALTER TABLE NOVRA_NFE.PARAMETROS ADD XML_GRUPO VARCHAR2(60);
ALTER TABLE NOVRA_NFE.PARAMETROS ADD XML_USUARIO VARCHAR2(60);
-- kept as a setting of the row; never shown or logged
ALTER TABLE NOVRA_NFE.PARAMETROS ADD XML_SENHA VARCHAR2(200);

-- greater than 0: new model-55 invoices have their key checked with the tax authority
ALTER TABLE NOVRA_MAT.NOTA_ENTRADA_PARAMETROS ADD CONSULTA_CHAVE_ACESSO_SEFAZ NUMBER(1) DEFAULT 0;
