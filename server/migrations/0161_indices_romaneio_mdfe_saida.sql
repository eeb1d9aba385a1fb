-- The load-list searches ask each load list for its manifest (the newest MDF-e of the load list)
-- and, for the trip monitoring, for the output items of its notes that were not sent: without
-- these the manifests are read from the newest back for every listed load list, and the items
-- of every note are gathered again by a temporary index on each search.
CREATE INDEX IX_MDFE_ROMANEIO ON NOVRA_FIS.MDFE (SEQUENCIAL_ROMANEIO, ID_MDFE);
CREATE INDEX IX_ITEM_SAIDA_PRODUTO_NOTA ON NOVRA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA);
