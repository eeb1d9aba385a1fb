-- The description of a rural property, which the Hondarvo stand-alone invoice prints as the
-- recipient's address in place of its street and number.
ALTER TABLE NOVRA_COOP.PROPRIEDADE_RURAL ADD DESCRICAO VARCHAR2(120);
