-- Demo: the meat category's mapping of the interstate CFOP that Embalagens Tocantins' NF-e 3.10
-- (fixture nfe310_frigorifico.xml) carries: 6101 enters as 1101 like the state's 5101.
INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (NOVRA_MAT.SQ_DEPARA_NATUREZA_OPERACAO.NEXTVAL, 8301, '6101', '1101');
