-- NOVRA_FIN: what the slip-registration service and the outside slip component need: the
-- service's integration id of a title's slip with the remittance type it was registered under
-- ('PM' and 'PA' accounts register their slips with the service), the order a title belongs to
-- (instruction texts name it), and the optional HTML template of a bank's slip for the component.
ALTER TABLE NOVRA_FIN.TITULO_RECEBER ADD ID_INTEGRACAO_PLUGBOLETO VARCHAR2(60);
ALTER TABLE NOVRA_FIN.TITULO_RECEBER ADD TIPO_REMESSA VARCHAR2(2);
ALTER TABLE NOVRA_FIN.CONTA_CORRENTE ADD TIPO_REMESSA VARCHAR2(2);
ALTER TABLE NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER ADD SEQUENCIAL_PEDIDO NUMBER(10);
ALTER TABLE NOVRA_FIN.BANCO ADD HTML_BOLETO_COBREBEMX VARCHAR2(4000);
