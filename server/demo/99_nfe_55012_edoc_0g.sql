-- The NF-e row of note 8001 whole, as the document NF-e 55012 has it: the recipient (company 1),
-- its issue date and total, its access key and its authorisation protocol, so that "e&Doc" on
-- the note lists what the document says.
UPDATE NOVRA_NFE.NOTA_FISCAL
   SET TIPO_DOCUMENTO = 0,
       NOME_DEST = (SELECT RAZAO_SOCIAL FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1),
       DATA_EMISSAO = TO_DATE('25/12/2026', 'DD/MM/YYYY'),
       VALOR_TOTAL = 12480.00,
       CHAVE_ACESSO = '17261206543210000102550010000550121800100016',
       PROTOCOLO_AUTORIZACAO = '117260000550121',
       DATA_AUTORIZACAO = TO_DATE('25/12/2026 10:31:00', 'DD/MM/YYYY HH24:MI:SS')
 WHERE ID_NOTA_FISCAL = 8001;
