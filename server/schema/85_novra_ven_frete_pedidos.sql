-- The freight lists of a load list: the client's own delivery sector (used when the load list
-- has none) and the sum of the orders' additional expenses kept on the load list.
ALTER TABLE NOVRA_FIN.CLIENTE ADD ID_SETOR_ENTREGA NUMBER(10);
ALTER TABLE NOVRA_VEN.ROMANEIO ADD DESPESA_ADICIONAL_PEDIDO NUMBER(15,2);
