-- Demo: what the incoming-invoice detail saves the plant's notes with. The tax authority's code of
-- the plant's states (the first two digits of their access keys), which a note with a key needs.
UPDATE NOVRA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = CODIGO_REGIAO_UF WHERE UF IN ('TO', 'MA') AND CODIGO_ORGAO_SEFAZ IS NULL;
