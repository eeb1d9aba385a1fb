-- Demo: what the freight-bill editor reads: the outgoing CFOP of a freight inside Tocantins and the
-- CFOP of a freight between each pair of states the demo's parties live in.
INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO)
VALUES ('S', 5353, 'Prestação de serviço de transporte a estabelecimento comercial', 'S');
INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO)
VALUES ('S', 6353, 'Prestação de serviço de transporte a estabelecimento comercial de outro estado', 'S');
INSERT INTO NOVRA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 'TO', 'TO', 5353);
INSERT INTO NOVRA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO) VALUES (2, 'TO', 'MA', 6353);
