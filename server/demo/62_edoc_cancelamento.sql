-- Demo: the time zone of the demo's states (CT-e cancellation events are dated with it) and the
-- company's rule for the goods of a cancelled note (no closed reception required).
UPDATE NOVRA_MAT.ESTADO SET FUSO_HORARIO = '-03:00' WHERE UF IN ('TO', 'MA');
UPDATE NOVRA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 0, REALIZA_RECEPCAO_AUTO = 0 WHERE CODIGO_EMPRESA = 1;
