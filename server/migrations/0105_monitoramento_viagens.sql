-- What the trip-monitoring workspace reads and writes: the company's default PGR code, the
-- providers' trip and route identifiers of a load list and its orders (kept as the text each
-- provider returns), the route geometry, the drivers' Trafegus code and the console's domain.
ALTER TABLE NOVRA_VEN.PARAMETROS ADD CODIGO_PGR_PADRAO NUMBER(10);
ALTER TABLE NOVRA_VEN.ROMANEIO ADD ID_VIAGEM_TRAFEGUS VARCHAR2(30);
ALTER TABLE NOVRA_VEN.ROMANEIO ADD POLYLINE_ROTEIRIZADOR CLOB;
ALTER TABLE NOVRA_VEN.PEDIDO ADD ROTA_MONITORAMENTO_ID VARCHAR2(60);
ALTER TABLE NOVRA_VEN.PEDIDO ADD ROTA_MONITORAMENTO_POI VARCHAR2(60);
ALTER TABLE NOVRA_RH.FUNCIONARIO ADD ID_MOTORISTA_TRAFEGUS VARCHAR2(30);
ALTER TABLE NOVRA_MAT.INTEGRACAO_API ADD DOMINIO VARCHAR2(100);
-- A log row's identifier holds the step's words and its operation ("Processo de Cancelamento da
-- Liberação de Viagem Concluído INCLUSÃO"): 30 characters cut them.
ALTER TABLE NOVRA_MAT.INTEGRACAO_LOG MODIFY (IDENTIFICADOR VARCHAR2(200));
