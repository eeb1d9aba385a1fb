-- The pieces of a slip barcode per barcode type of a bank: which characters of the 44-digit
-- barcode (TIPO 0) or of the 47-digit typeable line (TIPO 1) go into which column of the payment
-- modality, applied in ORDEM; several pieces of one column are joined.
CREATE TABLE NOVRA_FIN.CONFIG_BOLETO (
  SEQUENCIAL_CONFIG_BOLETO  NUMBER(10) PRIMARY KEY,
  CODIGO_BANCO              NUMBER(5),
  ID_TIPO_CODBAR            NUMBER(10),
  ORDEM                     NUMBER(5),
  DESCRICAO                 VARCHAR2(100),
  NOME_CAMPO                VARCHAR2(60),
  POSICAO                   NUMBER(3),
  TAMANHO                   NUMBER(3),
  TIPO                      NUMBER(1)
);
CREATE SEQUENCE NOVRA_FIN.SQ_CONFIG_BOLETO START WITH 1 INCREMENT BY 1;

-- DESCRICAO_TIPO names the slip text a piece is taken from, for the grouping of the editors' grid.
CREATE VIEW NOVRA_FIN.V_CONFIG_BOLETO AS
  SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.CODIGO_BANCO, C.ID_TIPO_CODBAR, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO,
         CASE C.TIPO WHEN 0 THEN 'Código Barra' WHEN 1 THEN 'Linha Digitável' END DESCRICAO_TIPO
    FROM NOVRA_FIN.CONFIG_BOLETO C;

-- Peripheral parameters per company and workstation; the *_leitor columns set up the serial
-- barcode reader of the payment modality form.
CREATE TABLE NOVRA_PCP.PARAMETRO_BALANCA (
  CODIGO_EMPRESA          NUMBER(5) NOT NULL,
  ESTACAO                 VARCHAR2(60) NOT NULL,
  PORTA_LEITOR            VARCHAR2(60),
  BITS_SEGUNDOS_LEITOR    NUMBER(6),
  BITS_DADOS_LEITOR       NUMBER(2),
  BITS_PARADA_LEITOR      NUMBER(3,1),
  PARIDADE_LEITOR         VARCHAR2(20),
  CONTROLE_FLUXO_LEITOR   VARCHAR2(20)
);
