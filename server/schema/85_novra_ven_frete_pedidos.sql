-- The client's own delivery sector, which the freight price table takes for an order of a load
-- list that has none.
ALTER TABLE NOVRA_FIN.CLIENTE ADD ID_SETOR_ENTREGA NUMBER(10);
