-- The import save learns each item's supplier code and unit factor by its material: one index
-- seek per item, where the supplier's every code and every material's factors were read.
CREATE INDEX NOVRA_MAT.IX_MATERIAL_FORNECEDOR_MATERIAL ON NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR);
CREATE INDEX NOVRA_MAT.IX_CONVERSAO_UNIDADE_MATERIAL ON NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO);
