-- What the Marvesto invoice form reads besides the family: whether a company numbers its notes
-- (its series is NOVRA_VEN.PARAMETROS.SERIE), the note's fiscal seal and the carrier's person type.
ALTER TABLE NOVRA_VEN.PARAMETROS ADD CONTROLA_NUMERACAO_NOTA NUMBER(1);
ALTER TABLE NOVRA_MAT.NOTA_SAIDA ADD SELO_FISCAL VARCHAR2(20);
ALTER TABLE NOVRA_VEN.TRANSPORTADORA ADD TIPO_PESSOA VARCHAR2(1);
