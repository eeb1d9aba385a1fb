-- Demo: the printer ports of the billing types of the remittances (species "NS", category 99) and
-- of the samples (species "NA", category 150); sales keep no port of their own.
INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (4, 'LPT2');
INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (5, 'LPT3');
