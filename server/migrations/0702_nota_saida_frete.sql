-- The outgoing note's freight under the name the billing run, the totals and the print layouts
-- read it by; the load list's, the order's and the NF-e's own freight keep theirs.
ALTER TABLE NOVRA_MAT.NOTA_SAIDA RENAME COLUMN VALOR_FRETE TO FRETE;
