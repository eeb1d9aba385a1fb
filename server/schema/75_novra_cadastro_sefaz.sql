-- The taxpayer-registry query and the customer check of a load list: the one-day cache of the
-- registry's replies, what the check reads of orders, load lists, categories and clients, the
-- block history and occurrences it writes, and the supervisors' releases of unconsulted orders.
CREATE TABLE NOVRA.CACHE_CADASTRO (
  CNPJ  VARCHAR2(18) NOT NULL,
  UF    VARCHAR2(2) NOT NULL,
  XML   VARCHAR2(4000),
  DATA  DATE NOT NULL
);
CREATE INDEX IX_CACHE_CADASTRO ON NOVRA.CACHE_CADASTRO (CNPJ, UF, DATA);

-- 1 or empty: the customers of orders of this category are checked in the registry.
ALTER TABLE NOVRA_VEN.CATEGORIA_PEDIDO ADD CONSULTA_SIT_CLIENTE_SEFAZ NUMBER(1);

-- LOCAL_EXPEDICAO of load lists and orders comes with the load-list detail: "M" on a load list
-- makes its shipping check take only the orders shipped here ("L").
-- The registry verdict of the order's customer: "H" enabled, "B" blocked, "N" not consulted.
ALTER TABLE NOVRA_VEN.PEDIDO ADD SITUACAO_SEFAZ_FATURAMENTO VARCHAR2(1);
ALTER TABLE NOVRA_VEN.PEDIDO ADD SITUACAO_SEFAZ_EXPEDICAO VARCHAR2(1);

-- NOVRA_FIN.CLIENTE.INSCRICAO_ESTADUAL comes with the client credit tables.

-- A client counts as blocked while his latest row (latest DATA, then highest id) has TIPO "B".
CREATE TABLE NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO  NUMBER(10) PRIMARY KEY,
  DATA                   DATE NOT NULL,
  MOTIVO                 VARCHAR2(200),
  TIPO                   VARCHAR2(1) NOT NULL,
  CODIGO_CLIENTE         NUMBER(10) NOT NULL,
  USUARIO                VARCHAR2(30),
  TIPO_MOTIVO            NUMBER(3)
);
CREATE SEQUENCE NOVRA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE START WITH 1 INCREMENT BY 1;
CREATE INDEX IX_HISTORICO_BLOQUEIO_CLIENTE ON NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA);

-- TIPO_CONSULTA "Z": a registry check, with the registry's reply in ARQUIVO.
CREATE TABLE NOVRA_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE                 NUMBER(10) NOT NULL,
  DATA                           DATE,
  TIPO_CONSULTA                  VARCHAR2(1),
  TIPO_OCORRENCIA                NUMBER(3),
  HISTORICO                      VARCHAR2(4000),
  DATA_CRIACAO                   DATE,
  USUARIO                        VARCHAR2(30),
  NOME_ARQUIVO                   VARCHAR2(200),
  ARQUIVO                        CLOB
);
CREATE SEQUENCE NOVRA_FIN.SQ_OCORRENCIA_CLIENTE START WITH 1 INCREMENT BY 1;

-- 1: the employee, logging in as supervisor, may release a load list some of whose customers
-- could not be consulted.
ALTER TABLE NOVRA_RH.FUNCIONARIO ADD LIBERA_PEDIDO_SEM_SINTEGRA NUMBER(1) DEFAULT 0;

-- Who released which load list without a registry answer, for whom, and when.
-- TIPO "F" before billing, "E" before shipping.
CREATE TABLE NOVRA_VEN.LIBERACAO_ROMANEIO_SEFAZ (
  ID_LIBERACAO_ROMANEIO_SEFAZ  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO          NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1) NOT NULL,
  QTDE_NAO_CONSULTADO          NUMBER(10),
  USUARIO_LIBERACAO            VARCHAR2(30) NOT NULL,
  USUARIO                      VARCHAR2(30) NOT NULL,
  DATA                         DATE NOT NULL
);
CREATE SEQUENCE NOVRA_VEN.SQ_LIBERACAO_ROMANEIO_SEFAZ START WITH 1 INCREMENT BY 1;
