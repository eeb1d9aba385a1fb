-- The agents' commission current account: one entry per commission credited or taken back, with
-- the order it came from, and the commission species it is of (OPERACAO 'C' credits the agent).
CREATE TABLE NOVRA_FIN.ESPECIE_COMISSAO (
  SEQUENCIAL_ESPECIE_COMISSAO  NUMBER(10) PRIMARY KEY,
  NOME                         VARCHAR2(60),
  OPERACAO                     VARCHAR2(1),
  GERAR_TITULO                 NUMBER(1)
);
CREATE TABLE NOVRA_FIN.CONTA_CORRENTE_AGENTE (
  ID_CONTA_CORRENTE_AGENTE       NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE           NUMBER(10),
  SEQUENCIAL_PEDIDO              NUMBER(10),
  SEQUENCIAL_ESPECIE_COMISSAO    NUMBER(10),
  DATA_CRIACAO                   DATE,
  DATA_LIBERACAO                 DATE,
  DOCUMENTO                      VARCHAR2(30),
  SEQUENCIAL_TITULO_LIBERACAO    NUMBER(10),
  VALOR_BASE                     NUMBER(15,2),
  ALIQUOTA_COMISSAO              NUMBER(7,4),
  VALOR                          NUMBER(15,2),
  ID_HISTORICO_CALCULO_COMISSAO  NUMBER(10)
);
