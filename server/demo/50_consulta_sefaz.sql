-- Demo: the registry check of customers before billing and shipping. Domestic sales ask the
-- registry, exports do not; the clients are legal persons with their state registrations; the
-- registry already answered today for Açougue São Jorge (the cache spares the service), and
-- Pantanal, found suspended yesterday and blocked, was released by finance this morning once its
-- registration was regularised (so its load list 7005 can be billed).
UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1;
UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2;

UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '29.045.112-0' WHERE CODIGO_CLIENTE = 1001;
UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '29.301.775-4' WHERE CODIGO_CLIENTE = 1002;
UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '12.418.990-7' WHERE CODIGO_CLIENTE = 1003;

INSERT INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA)
VALUES ('04.252.011/0001-10', 'TO',
        '<retConsCad versao="2.00"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorr&#234;ncia</xMotivo><UF>TO</UF>'
        || '<infCad><IE>290451120</IE><CNPJ>04252011000110</CNPJ><UF>TO</UF><cSit>1</cSit><xNome>A&#231;ougue S&#227;o Jorge Ltda</xNome>'
        || '<xRegApur>NORMAL</xRegApur><CNAE>4722901</CNAE><ender><xLgr>Quadra 104 Sul Rua SE 5</xLgr><nro>12</nro>'
        || '<xBairro>Plano Diretor Sul</xBairro><cMun>1721000</cMun><xMun>Palmas</xMun><CEP>77006010</CEP></ender></infCad></infCons></retConsCad>',
        SYSDATE - 2/24);

INSERT INTO NOVRA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO,
                                          DATA_CRIACAO, USUARIO)
VALUES (NOVRA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, 1003, SYSDATE - 1, 'Z', 0, 'Consulta Automática Sefaz', SYSDATE - 1, 'FATURISTA');
INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)
VALUES (NOVRA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE - 1, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', 1003, 'FATURISTA', 7);
INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)
VALUES (NOVRA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, TRUNC(SYSDATE) + 7/24, 'LIBERADO - CADASTRO REGULARIZADO NA SEFAZ', 'D', 1003, 'FATURISTA', 7);

-- The demo's billing clerk may not release unconsulted load lists on his own.
UPDATE NOVRA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME = 'FATURISTA';
