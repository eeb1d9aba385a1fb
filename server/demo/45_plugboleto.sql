-- Demo: a slip registered with the slip-registration service. Itaú account 54321-0 registers its
-- slips there (remittance type 'PM', its own instruction text, nosso números from 5001; its slip
-- layout still in homologation); title 9110 of the São Jorge butcher is open on it, for the
-- receivables' slip dialog. Accounts of the outside slip component take their images here.
INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, CODIGO_CEDENTE,
                                      DIGITO_CEDENTE, CODIGO_EMPRESA, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, TIPO_REMESSA,
                                      TIPO_IMPRESSAO_PLUGBOLETO, UTILIZA_OBSERVACAO_BOLETO, OBSERVACAO_BOLETO)
VALUES (2, '54321', '0', 1, 'Frigorífico Boi Dourado - Cobrança Registrada', '54321', '2', 1, 5001, 99999, 'PM', 0, 1,
        'Após o vencimento cobrar multa de R$ <valor_multa>. <dias protesto>. Cliente <codigo cliente>.');
INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO, DESCRICAO_CONTA)
VALUES (NOVRA_FIN.SQ_HOMOLOGACAO_BOLETO.NEXTVAL, 1, 2, 0, '54321-0');
UPDATE NOVRA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/usr/share/novra/cobrebemx' WHERE CODIGO_EMPRESA = 1;

INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, CODIGO_BANCO,
                                      SEQUENCIAL_CONTA_CORRENTE, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO,
                                      DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, SITUACAO_APROVACAO)
VALUES (9110, 1, 1, 1, 341, 2, 1001, '21541/2', TRUNC(SYSDATE), TRUNC(SYSDATE) + 56, TRUNC(SYSDATE) + 56, 18450.00, 2, 'A');
