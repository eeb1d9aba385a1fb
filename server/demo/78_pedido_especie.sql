-- Demo orders 8003 and 8007 charge their clients through an "espécie de cobrança" the client had
-- no link to: client 1001 also pays through espécie 2 and client 1003 through espécie 1, so their
-- orders open in the order detail without the "não autorizada para este Cliente" refusal. Neither
-- link is the client's default.
INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1001, 2, 0);
INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1003, 1, 0);
