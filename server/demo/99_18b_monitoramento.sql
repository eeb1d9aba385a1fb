-- Demo: company 1 hands its trips to Pathfind. The integration console holds the provider's
-- account and the resources of the token and of the release reversal (the demo's simulator points
-- the address at itself when it starts). Load list 7007 went out with its release done (state 3):
-- "Monitoramento" on it opens the workspace, whose "Cancela" reverts the release.
UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'P', ID_API_CARGA_PATHFIND = 18001
 WHERE CODIGO_EMPRESA = 1;
INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, DOMINIO, USUARIO, SENHA)
VALUES (18001, 'Pathfind Demo', 'http://127.0.0.1:9', 'frigorifico-demo', 'novra-demo', 'demo-pathfind-uuid');
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18001, 18001, 'Authenticate', '/auth/token', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18002, 18001, 'reverterliberacaoViagem', '/routes/:idRoute/revert', 0);
UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3' WHERE SEQUENCIAL_ROMANEIO = 7007;
UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'PF-7007-1', ROTA_MONITORAMENTO_POI = 'POI-IMPERATRIZ' WHERE SEQUENCIAL_PEDIDO = 8203;
