-- Demo: the Pathfind resources of company 1's loading confirmation, release request and release
-- query. The send chain and the resolve chain name the release differently; both hold its address.
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18003, 18001, 'confirmarCarregamento', '/routes/loading', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18004, 18001, 'consultarliberacaoViagem', '/routes/:idRoute/release', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18005, 18001, 'liberarViagem', '/routes/:idRoute/release', 0);
INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE, FREQUENCIA)
VALUES (18006, 18001, 'consultaliberacaoViagem', '/routes/:idRoute/release', 0);
