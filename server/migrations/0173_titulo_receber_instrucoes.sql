-- The receivable title editor's instructions: who may delete them, and the endorsements and
-- approvals of an instruction kept with those of payable titles (an instruction's rows name it;
-- their payable title is 0).
ALTER TABLE NOVRA_RH.FUNCIONARIO ADD PERMITE_EXCLUIR_INSTRUCOES NUMBER(1) DEFAULT 0;
ALTER TABLE NOVRA_FIN.TITULO_PAGAR_APROVACAO ADD SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10);
CREATE INDEX IX_TITULO_PAGAR_APROVACAO_INSTR ON NOVRA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_INSTRUCAO_RECEBER);
