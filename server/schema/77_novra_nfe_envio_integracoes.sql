-- What the workspace does around a sent batch: the carriers that want an e-mail of their load
-- lists' notes (with their text template), the company's billing sender address, and the
-- supplier-payment sales (an order paid through the supplier-payment service, its state per note).
ALTER TABLE NOVRA_VEN.TRANSPORTADORA ADD ENVIAR_EMAIL_TRANSPORTADORA NUMBER(1);
ALTER TABLE NOVRA_VEN.TRANSPORTADORA ADD ID_AUTO_TEXTO NUMBER(10);
ALTER TABLE NOVRA_FIS.EMPRESA ADD MAIL_FATURAMENTO_SAIDA VARCHAR2(200);

ALTER TABLE NOVRA_VEN.PEDIDO ADD SUPPLIER_CODIGO_TRANSACAO VARCHAR2(60);
ALTER TABLE NOVRA_NFE.NOTA_FISCAL ADD SUPPLIER_PAY_DATA_CANCELADA DATE;
ALTER TABLE NOVRA_NFE.NOTA_FISCAL ADD SUPPLIER_PAY_SITUACAO VARCHAR2(1);
-- The supplier-payment service's answers the stand-in scripts: a transaction refused raises.
CREATE TABLE NOVRA_VEN.SUPPLIER_PAY_RECUSA (
  SUPPLIER_CODIGO_TRANSACAO  VARCHAR2(60) PRIMARY KEY,
  MENSAGEM                   VARCHAR2(400) NOT NULL
);

-- Trip monitoring (the carrier's flag, the trip's protocol) and the traceability customers.
ALTER TABLE NOVRA_VEN.TRANSPORTADORA ADD UTILIZA_SISTEMA_MONITORAMENTO NUMBER(1);
ALTER TABLE NOVRA_VEN.ROMANEIO ADD PROTOCOLO_ENVIO_MONI NUMBER(15);
ALTER TABLE NOVRA_FIN.CLIENTE ADD ATIVO_SAFE_TRACE NUMBER(1);
