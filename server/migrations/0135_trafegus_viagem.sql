-- The reference coordinates of a client as Trafegus receives them (the company's own client
-- record gives the trip's origin, a client without a delivery place its delivery point).
ALTER TABLE NOVRA_FIN.CLIENTE ADD REFE_LATITUDE VARCHAR2(20);
ALTER TABLE NOVRA_FIN.CLIENTE ADD REFE_LONGITUDE VARCHAR2(20);
