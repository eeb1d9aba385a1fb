-- The entry category says whether its notes relate other documents: the detail shows the
-- "Documentos Relacionados" tab for it, and an import writes the XML's references under it.
ALTER TABLE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA ADD RELACIONAR_DOCUMENTOS NUMBER(1);
