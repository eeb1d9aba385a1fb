-- Some load-list demo orders are charged by a species their client had no link to: client 1001
-- also pays by species 2 and client 1003 by species 1, so these orders open without the species
-- refusal. Neither link is the default.
INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1001, 2, 0);
INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1003, 1, 0);
