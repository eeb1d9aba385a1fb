-- The fiscal seal of an outgoing note as the invoiced-notes list types it: number, check digit and
-- series, beside the seal text the print checks.
ALTER TABLE NOVRA_MAT.NOTA_SAIDA ADD SELO_FISCAL_NUMERO VARCHAR2(20);
ALTER TABLE NOVRA_MAT.NOTA_SAIDA ADD SELO_FISCAL_DIGITO VARCHAR2(2);
ALTER TABLE NOVRA_MAT.NOTA_SAIDA ADD SELO_FISCAL_SERIE VARCHAR2(5);
