-- The receivable titles list's state boxes: the open titles (no settlement day) by due day, so a
-- search for the open ones reads those titles alone, not a plant's whole history. The list
-- states its order (the titles' keys), so the index does not change the rows' order.
CREATE INDEX IX_TITULO_RECEBER_BAIXA_VENC ON NOVRA_FIN.TITULO_RECEBER (DATA_BAIXA, DATA_VENCIMENTO);
