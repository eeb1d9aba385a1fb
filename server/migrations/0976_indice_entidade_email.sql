-- An entity's e-mail addresses of a type are sought by the entity (the CT-e text's parties and
-- taker, the notes' recipients) instead of read whole for each one.
CREATE INDEX NOVRA_VEN.IX_ENTIDADE_EMAIL_ENTIDADE ON NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE, TIPO_MAIL);
