-- The order list reads a company's orders of a period by their issue date or by their billing
-- date: the second needs an index of its own, as the first has.
CREATE INDEX IX_PEDIDO_EMPRESA_FATURAMENTO ON NOVRA_VEN.PEDIDO (CODIGO_EMPRESA, DATA_FATURAMENTO);
