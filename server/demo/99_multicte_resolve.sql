-- Demo: the stored XML of the 51 NF-e of load list 7201 and the two of 7251 (each with its own access key, the
-- issuer's name accented as the company writes it), which "Resolve" of the "Multi CTe" workspace
-- uploads to the TMS once the load has been sent.
UPDATE NOVRA_NFE.NOTA_FISCAL
   SET CHAVE_ACESSO = '172612' || '33444555000172' || '55001' || LPAD(TO_CHAR(NUMERO_DOCUMENTO), 9, '0') || '1' || LPAD(TO_CHAR(ID_NOTA_FISCAL), 8, '0') || '0'
 WHERE ID_NOTA_FISCAL BETWEEN 72001 AND 72051 OR ID_NOTA_FISCAL IN (72611, 72612);
UPDATE NOVRA_NFE.NOTA_FISCAL
   SET ARQUIVO_NFE = '<?xml version="1.0" encoding="UTF-8"?><nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe'
                     || CHAVE_ACESSO || '" versao="4.00"><ide><serie>1</serie><nNF>' || TO_CHAR(NUMERO_DOCUMENTO)
                     || '</nNF></ide><emit><CNPJ>33444555000172</CNPJ><xNome>Agropecuária Cerrado Verde</xNome></emit><dest><CNPJ>'
                     || NVL(CNPJ_CPF_DEST, '') || '</CNPJ></dest></infNFe></NFe><protNFe><infProt><chNFe>' || CHAVE_ACESSO
                     || '</chNFe><nProt>' || NUMERO_PROTOCOLO || '</nProt></infProt></protNFe></nfeProc>'
 WHERE ID_NOTA_FISCAL BETWEEN 72001 AND 72051 OR ID_NOTA_FISCAL IN (72611, 72612);
