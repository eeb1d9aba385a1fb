-- Demo: the console resources of the Palmas branch's Ravex API for the routing screen's route
-- chains "Processa Retorno" (the routes of a day, the window appended to the address, and each
-- route's orders) and "Cancelar Rotas" (the route, then its orders). Nothing in the billing module
-- shows those chains.
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18221, 18201, 'obterRotas', '/rotas?', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18222, 18201, 'obterItensRota', '/rotas/:id_rota/itens', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18223, 18201, 'cancelarRota', '/rotas/:roteiro_integracao_ravex/cancelar', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18224, 18201, 'cancelarPedido', '/rotas/:roteiro_integracao_ravex/pedidos/cancelar', 0);
