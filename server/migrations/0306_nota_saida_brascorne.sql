-- What the Brascorne and Dunkarvo outgoing-invoice forms read: a note of a sale to a public body
-- (its ICMS given off is stated), the company's text for orders with a delivery place, and the
-- freight type of a product.
ALTER TABLE NOVRA_MAT.NOTA_SAIDA ADD VENDA_ORGAO_PUBLICO NUMBER(1) DEFAULT 0;
ALTER TABLE NOVRA_VEN.PARAMETROS ADD OBSERVACAO_LOCAL_ENTREGA VARCHAR2(200);
ALTER TABLE NOVRA_VEN.PRODUTO ADD TIPO_FRETE VARCHAR2(1);
