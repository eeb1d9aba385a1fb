-- A category of freight notes received from carriers: choosing it on the incoming detail shows
-- the destination state with the states' list, and the conference's physical reception.
INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, FRETE, POSSUI_RECEPCAO_FISICA)
VALUES (8003, 'Frete de compra', 1, 0, 1, 1);
