-- The stored XML of a received document, as its download left it (empty when the authority had
-- none to give), and whether the download reached the file.
CREATE TABLE NOVRA_FIS.MDE_XMLNFE (
  CHAVE                  VARCHAR2(44) PRIMARY KEY,
  ARQUIVO_XML            CLOB,
  ID_MDECONSULTARETORNO  NUMBER(10),
  ARQUIVO_ZIP_NOME       VARCHAR2(200)
);
ALTER TABLE NOVRA_FIS.MDE_CONSULTARETORNO ADD XML_EXPORTADO VARCHAR2(1) DEFAULT 'N';

-- What the tax authority holds for download of each document issued against the firm (the
-- manifest package's side of the service): its file, the zip it comes in, and whether the
-- authority flags it as invalid.
CREATE TABLE NOVRA_FIS.MDE_XML_AUTORIDADE (
  CHAVE_ACESSO      VARCHAR2(44) PRIMARY KEY,
  ARQUIVO_XML       CLOB,
  ARQUIVO_ZIP_NOME  VARCHAR2(200),
  XML_INVALIDO      VARCHAR2(1) DEFAULT 'N'
);

-- The fiscal books' parameters of a company: the base folder the incoming notes' XML files are
-- exported under.
CREATE TABLE NOVRA_FIS.PARAMETRO_LIVROS (
  CODIGO_EMPRESA  NUMBER(5) PRIMARY KEY,
  CAMINHO_BASE    VARCHAR2(500)
);
