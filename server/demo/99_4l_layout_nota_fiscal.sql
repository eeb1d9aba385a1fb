-- Demo: an invoice layout for the pre-printed 18 x 18 cm form, named by the sales categories, for
-- a company that prints its own invoices (UTILIZA_NFE 0 in NOVRA_VEN.PARAMETROS).
INSERT INTO NOVRA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (1, 'NOTA PADRAO',
'NOVRA-REPORT 1
report title=NOTA%20PADRAO
page width=180 height=180 orientation=portrait left=8 top=8 right=8 bottom=8 paper=Custom
pipeline name=RBpp_NotaFiscal
band type=detail height=160 visible=1
dbtext name=Numero left=120 top=0 width=44 height=5 font=Sans%7C9%7Cb field=NUMERO_DOCUMENTO
dbtext name=Emissao left=120 top=6 width=44 height=5 field=DATA_EMISSAO format=dd%2Fmm%2Fyyyy
label name=Saida left=0 top=0 width=12 height=5 caption=Sa%C3%ADda%3A
dbtext name=MarcaSaida left=14 top=0 width=6 height=5 field=SAIDA
label name=Entrada left=24 top=0 width=16 height=5 caption=Entrada%3A
dbtext name=MarcaEntrada left=42 top=0 width=6 height=5 field=ENTRADA
dbtext name=Natureza left=0 top=6 width=110 height=5 field=DESC_NATUREZA_OPERACAO
dbtext name=Destinatario left=0 top=14 width=110 height=5 field=NOME_DEST
dbtext name=Documento left=120 top=14 width=44 height=5 field=CNPJ_CPF_DEST
dbtext name=Endereco left=0 top=20 width=110 height=5 field=ENDERECO_DEST
dbtext name=Municipio left=120 top=20 width=44 height=5 field=MUNICIPIO_DEST
label name=Condicao left=0 top=26 width=24 height=5 caption=Condi%C3%A7%C3%A3o%3A
dbtext name=CondicaoVenda left=26 top=26 width=30 height=5 field=CONDICAO_VENDA
subreport name=Itens left=0 top=34 width=164 height=80
begin
  report title=
  page width=180 height=180 orientation=portrait left=8 top=8 right=8 bottom=8 paper=Custom
  pipeline name=RBpp_ItemNota
  band type=detail height=5 visible=1
  dbtext name=Produto left=0 top=0 width=20 height=5 field=CODIGO_PRODUTO
  dbtext name=Descricao left=22 top=0 width=100 height=5 field=DESC_ITEM
  dbtext name=Total left=124 top=0 width=40 height=5 align=right field=TOTAL_ITEM
end
label name=Iva5 left=0 top=118 width=40 height=5 caption=IVA%205%25%3A
dbtext name=ValorIva5 left=42 top=118 width=30 height=5 align=right field=VALOR_IVA_5 format=%23%2C%23%230.00
label name=Iva10 left=80 top=118 width=40 height=5 caption=IVA%2010%25%3A
dbtext name=ValorIva10 left=122 top=118 width=30 height=5 align=right field=VALOR_IVA_10 format=%23%2C%23%230.00
label name=Total left=0 top=126 width=40 height=5 caption=Total%3A
dbtext name=ValorTotal left=42 top=126 width=30 height=5 align=right field=VALOR_TOTAL format=%23%2C%23%230.00
dbtext name=Extenso left=0 top=134 width=164 height=5 field=VALOR_TOTAL_EXTENSO
dbtext name=Rodape left=0 top=150 width=164 height=5 field=RODAPE
');
UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET ID_LAYOUT_NOTA_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO IN (1, 2);
