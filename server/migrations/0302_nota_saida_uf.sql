-- The recipient's state a Lodrinha stand-alone invoice was printed for, stored with the note's
-- number when the form numbers it.
ALTER TABLE NOVRA_MAT.NOTA_SAIDA ADD UF VARCHAR2(2);
