-- A released price is kept as it was released, beyond the cent's fourth place: the order item
-- editor rounds it to four places itself (halves to even), so the column must not round it first.
ALTER TABLE NOVRA_VEN.LIBERACAO_PRECO MODIFY PRECO_LIBERADO NUMBER(18,6);
