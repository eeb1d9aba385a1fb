-- Ids of the invoice layouts the layout screen makes, clear of those a site already keeps.
CREATE SEQUENCE NOVRA_FIS.SQ_LAYOUT_NOTA_FISCAL START WITH 1000 INCREMENT BY 1;
