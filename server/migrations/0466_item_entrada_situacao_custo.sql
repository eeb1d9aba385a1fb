-- 1: a PIS/COFINS situation whose taxes go into the average cost; its credit boxes follow it.
ALTER TABLE NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ADD INCIDE_CUSTO_MEDIO NUMBER(1) DEFAULT 0;
