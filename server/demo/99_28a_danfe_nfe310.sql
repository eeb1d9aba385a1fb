-- Demo: supplier 9001's NF-e 3.10 4567 (tests/bindings/fixtures/nfe310_frigorifico.xml, its key
-- given the check digit its first 43 digits call for) among company 1's received documents, so
-- that its import form's DANFE preview finds it at the document manager.
INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA)
VALUES (9928, 1, '50160312345678000195550010000045671456789010', 'AUTORIZADA', 'NFE');
