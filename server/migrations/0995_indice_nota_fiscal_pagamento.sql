-- A note's payment parts are sought by the note (the NF-e text reads a batch's, and a note with
-- none reads for its total), in the order of their ids, instead of read whole for each batch.
CREATE INDEX NOVRA_NFE.IX_NOTA_FISCAL_PAGAMENTO_NOTA ON NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL, ID_NOTA_FISCAL_PAGAMENTO);
