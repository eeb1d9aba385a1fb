-- What the Palmegrin and Vescadura outgoing invoices read: the kind of a load-list item (goods
-- "GE", export "EX"), a product whose PIS and COFINS are collected in advance by substitution, and
-- the ICMS base an item carries under retention (its rate is the ICMS rule's ALIQUOTA_ST).
ALTER TABLE NOVRA_VEN.ITEM_ROMANEIO ADD TIPO_ITEM VARCHAR2(2);
ALTER TABLE NOVRA_VEN.PRODUTO ADD SUBSTITUICAO_PIS_COFINS NUMBER(1) DEFAULT 0;
ALTER TABLE NOVRA_VEN.ITEM_SAIDA_PRODUTO ADD BASE_ICMS_ST_RETIDO NUMBER(15,2);
