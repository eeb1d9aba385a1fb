-- Cost distribution of an incoming invoice: whether a ledger account is active and its
-- classification, by which the distribution's account search is ordered.
ALTER TABLE NOVRA_FIS.CONTA_CONTABIL ADD ATIVA NUMBER(1) DEFAULT 1;
ALTER TABLE NOVRA_FIS.CONTA_CONTABIL ADD CLASSIFICACAO VARCHAR2(30);
-- The ledger account a commitment names, from which a distribution line's account is proposed.
ALTER TABLE NOVRA_GER.EMPENHO ADD CODIGO_CONTA_CONTABIL NUMBER(10);
-- Per company, the ledger accounts of a material group: its stock-expense account is the one a
-- distribution line of an invoice with items of that group may take.
CREATE TABLE NOVRA_MAT.GRUPO_CONTA_CONTABIL (
  ID_GRUPO_CONTA_CONTABIL  NUMBER(10) PRIMARY KEY,
  CODIGO_FAMILIA           NUMBER(5) NOT NULL,
  CODIGO_GRUPO             NUMBER(5) NOT NULL,
  CODIGO_EMPRESA           NUMBER(5) NOT NULL,
  CONTA_DESPESA_ESTOQUE    NUMBER(10)
);
CREATE INDEX IX_GRUPO_CONTA_CONTABIL ON NOVRA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA);
