-- What the return-invoice forms that number their returns read beyond the others: the return's own
-- observation (printed as its additional data) and the entry note's internal-use text.
ALTER TABLE NOVRA_VEN.DEVOLUCAO_CLIENTE ADD OBSERVACAO VARCHAR2(4000);
ALTER TABLE NOVRA_MAT.NOTA_ENTRADA ADD USO_INTERNO VARCHAR2(4000);
