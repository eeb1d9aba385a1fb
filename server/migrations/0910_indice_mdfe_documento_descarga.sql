-- The MDF-e text reads each manifest's unloading towns from its documents: the towns of a batch
-- of manifests come from this index alone, without the documents' rows.
CREATE INDEX NOVRA_FIS.IX_MDFE_DOCUMENTO_DESCARGA ON NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE, MUNICIPIO_DESCARREGAMENTO_ID);
