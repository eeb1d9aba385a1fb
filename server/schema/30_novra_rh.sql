-- NOVRA_RH: employees and their finer permissions.
CREATE TABLE NOVRA_RH.FUNCIONARIO (
  ID_FUNCIONARIO        NUMBER(10) PRIMARY KEY,
  NOME                  VARCHAR2(100) NOT NULL,
  USERNAME              VARCHAR2(30),
  EMAIL                 VARCHAR2(100),
  CTE_PERMITIR_FATURAR  NUMBER(1)
);
