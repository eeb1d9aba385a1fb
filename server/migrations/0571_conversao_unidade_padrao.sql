-- A unit conversion learned by an import is never the material's default unit.
ALTER TABLE NOVRA_MAT.CONVERSAO_UNIDADE ADD UNIDADE_DEFAULT NUMBER(1);
