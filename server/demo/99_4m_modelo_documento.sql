-- Demo: document models. The shipping group (folder "Transporte") holds the demo user; its
-- commitment term is an office model filled with the ticked load lists (list parameter
-- SEQUENCIAL_ROMANEIO, handed over under key 40), set as company 1's commitment term.
INSERT INTO NOVRA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'Expedição');
INSERT INTO NOVRA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 1, 'Transporte');
INSERT INTO NOVRA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'FATURISTA');
INSERT INTO NOVRA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, NOME_ARQUIVO, MODELO, TIPO, ID_GRUPO_DOCUMENTO_PASTA)
VALUES (1, 'Termo de Compromisso', 'termo_compromisso.fodt',
        '<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>
<text:p>TERMO DE COMPROMISSO</text:p>
<text:p>O motorista do romaneio &lt;&lt;SEQUENCIAL_ROMANEIO&gt;&gt;, placa &lt;&lt;PLACA&gt;&gt;, compromete-se a entregar a carga nas condições recebidas.</text:p>
</office:text></office:body></office:document>', 'O', 1);
INSERT INTO NOVRA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, ID_QUERY_MASTER, PESQUISA)
VALUES (1, 1, 'ROMANEIO', 'SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO PLACA FROM NOVRA_VEN.ROMANEIO R WHERE TO_CHAR(R.SEQUENCIAL_ROMANEIO) IN (SELECT CARACTER FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 40) ORDER BY R.SEQUENCIAL_ROMANEIO', 0, 0);
INSERT INTO NOVRA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO_PARAMETRO, ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, TAMANHO, ORDEM, PARAMETRO_INTERNO)
VALUES (1, 1, 'SEQUENCIAL_ROMANEIO', 'Romaneios', 'Lista de Valores', 120, 40, 0);
UPDATE NOVRA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 1 WHERE CODIGO_EMPRESA = 1;
