-- Demo orders 8003 and 8007 are charged through a collection kind their clients were not linked
-- to. These links (client 1001 with kind 2, client 1003 with kind 1) let both orders open in the
-- order detail without being refused for an unauthorised kind. Neither link is the client's default.
INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1001, 2, 0);
INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1003, 1, 0);
