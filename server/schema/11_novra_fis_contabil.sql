-- NOVRA_FIS: inconsistencies of the online accounting, filled by its package when an
-- accounting fails and emptied once the user has seen them.
CREATE TABLE NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
);
