-- NOVRA: the currency index of the national currency (amounts in it are whole units in some countries).
ALTER TABLE NOVRA.CONFIG_NOVRA ADD MOEDA_NACIONAL NUMBER(5);
