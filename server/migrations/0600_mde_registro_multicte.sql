-- Ids of the received documents this module registers itself (the CT-e the transport workflow
-- imports), clear of the ids the tax authority's list was loaded with.
CREATE SEQUENCE NOVRA_FIS.SQ_MDE_CONSULTARETORNO START WITH 1000000 INCREMENT BY 1;
