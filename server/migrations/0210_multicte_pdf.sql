-- The PDFs the TMS returns for an order's CT-e and for the load's MDF-e are kept as the bytes of
-- the file: a text column cannot hold them on every server. Nothing was stored in them before.
ALTER TABLE NOVRA_VEN.ITEM_MULTICTE DROP COLUMN CTE_PDF;
ALTER TABLE NOVRA_VEN.ITEM_MULTICTE ADD CTE_PDF BLOB;
ALTER TABLE NOVRA_VEN.ROMANEIO_MULTICTE DROP COLUMN MDFE_PDF;
ALTER TABLE NOVRA_VEN.ROMANEIO_MULTICTE ADD MDFE_PDF BLOB;
