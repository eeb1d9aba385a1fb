-- What the Brascorne and Galvestra stand-alone invoice forms read: the ICMS base reduction of an
-- item of the note (its reduced-base lines and the ICMS given off a public body), and the tax
-- observations registered for an operation nature and a tax type (NOVRA_MAT.OBSERVACAO_IMPOSTO),
-- printed with the notes whose tax lines carry them.
ALTER TABLE NOVRA_MAT.ITEM_NOTA_SERVICO ADD REDUCAO_BASE_ICMS NUMBER(7,4);
CREATE INDEX IX_OBSERVACAO_IMPOSTO_NATUREZA ON NOVRA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO);
