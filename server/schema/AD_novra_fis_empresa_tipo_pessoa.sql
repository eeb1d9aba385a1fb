-- The payer of a payable modality is the title's company, with its person type ("F"/"J").
ALTER TABLE NOVRA_FIS.EMPRESA ADD TIPO_PESSOA VARCHAR2(1) DEFAULT 'J';
