-- The conference of an incoming invoice: how its divergences are written off (directly or through
-- an approval request), who may write them off, the purchasing console's occurrences and the
-- situation an invoice sent to analysis comes back to.

-- 0: direct write-off with a justification; otherwise an approval request.
ALTER TABLE NOVRA_MAT.NOTA_ENTRADA_PARAMETROS ADD FORMA_BAIXAR_DIVERGENCIA NUMBER(1) DEFAULT 0;
-- 1: only the company's authorised users write divergences off.
ALTER TABLE NOVRA_MAT.PARAMETRO_MATERIAIS ADD PERMITE_BAIXAR_DIVERGENCIA_NE NUMBER(1) DEFAULT 0;
CREATE TABLE NOVRA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  USUARIO         VARCHAR2(30) NOT NULL,
  PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);
-- 2: physical-reception divergences are not written off.
ALTER TABLE NOVRA.CONFIG_NOVRA ADD VERSAO_CONTROLE_ESTOQUE NUMBER(2);

-- The situation an invoice had before it went to analysis.
ALTER TABLE NOVRA_MAT.NOTA_ENTRADA ADD SITUACAO_ANTERIOR VARCHAR2(1);

-- Approval requests of a write-off: 'P' pending, 'A' approved, 'R' refused, 'V' endorsed.
CREATE TABLE NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (
  ID_APROVACAO_DIVERG_WORKFLOW  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  DATA                          DATE,
  USUARIO                       VARCHAR2(30),
  SITUACAO                      VARCHAR2(1) DEFAULT 'P' NOT NULL,
  JUSTIFICATIVA                 VARCHAR2(2000)
);
CREATE INDEX IX_APROVACAO_DIVERG_WF_NOTA ON NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE NOVRA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW START WITH 1 INCREMENT BY 1;

-- The purchasing console's occurrences ('P' pending, 'A' awaiting approval, 'R' resolved) and
-- their kinds.
CREATE TABLE NOVRA_MAT.NOTA_ENTRADA_OCORRENCIA (
  ID_NOTA_ENTRADA_OCORRENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
  SITUACAO                    VARCHAR2(1) DEFAULT 'P' NOT NULL
);
CREATE TABLE NOVRA_MAT.OCORRENCIAS_COMPRAS (
  ID_OCORRENCIAS_COMPRAS   NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(200),
  NECESSITA_JUSTIFICATIVA  NUMBER(1) DEFAULT 0,
  NECESSITA_APROVACAO      NUMBER(1) DEFAULT 0,
  OPERACAO                 VARCHAR2(2)
);
