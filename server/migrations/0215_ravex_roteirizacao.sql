-- What the routing screen's Ravex chains send and store: the id Ravex returns for an order item
-- (the client type, client, product and order hold theirs already; the fleet's type, owner and
-- vehicle too), the client's e-mail and contact person, the product's unit as the state's
-- inspection service writes it, the vehicles as a view, and the order's integration record with
-- the order's situation, the file it came by and its own sequence.
ALTER TABLE NOVRA_VEN.ITEM_PEDIDO ADD ID_INTEGRACAO_RAVEX VARCHAR2(60);

ALTER TABLE NOVRA_FIN.CLIENTE ADD E_MAIL VARCHAR2(200);
ALTER TABLE NOVRA_FIN.CLIENTE ADD CONTATO VARCHAR2(60);

ALTER TABLE NOVRA_VEN.PRODUTO ADD UNIDADE_MEDIDA_INDEA VARCHAR2(6);

ALTER TABLE NOVRA_VEN.PEDIDO_INTEGRACAO ADD SITUACAO_PEDIDO VARCHAR2(1);
ALTER TABLE NOVRA_VEN.PEDIDO_INTEGRACAO ADD NOME_ARQUIVO VARCHAR2(100);
CREATE SEQUENCE NOVRA_VEN.SQ_PEDIDO_INTEGRACAO START WITH 1000 INCREMENT BY 1;

-- A vehicle of the fleet with its type, owner and Ravex id.
CREATE VIEW NOVRA_FRO.V_EQUIPAMENTO AS
  SELECT E.CODIGO_EQUIPAMENTO, E.DESCRICAO, E.CODIGO_TIPO, E.CODIGO_PROPRIETARIO, E.CODIGO_MODELO, E.NUMERO_PLACA, E.UF_PLACA,
         E.NUMERO_PATRIMONIO, E.CAPACIDADE_CARGA, E.CAPACIDADE_M3, E.TARA_KG, E.TIPO_RODADO, E.TIPO_CARROCERIA, E.RENAVAM,
         E.ATIVO_INATIVO, E.CONDICAO_EQUIPAMENTO, E.ID_INTEGRACAO_RAVEX
    FROM NOVRA_FRO.EQUIPAMENTO E;
