# The item editor of the demo's order 8302 (40 kg of an indirect-export order, open), opened from the order
# detail of the Expedição tab, on its "Exportação" tab: "Inclui Nota Referenciada" opens
# "Detalhe Itens Exportação"; the search "..." finds incoming note 1901 with its 500 kg; &Grava
# without the R.E. number is refused with a box, with the number and 40 kg it stores the link,
# which the tab's grid lists. Opened again, Esc closes it with nothing added, and "&Sair" does
# the same; then the item (its links adding up to its 40 kg) and the order close.
sql1() { gui_sql "$1" | head -n1; }
links() { sql1 "SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 83021;"; }
DLG=F_DigitacaoPedidoDetalheProdutoExportacao
abre() {
  gui_click '^widget .* name=btnincluiNEEXP window=F_DigitacaoPedidoDetalheProduto '
  gui_wait "^window class=T$DLG .*active=1" 20
  gui_wait "^widget .* name=DBEditnota window=$DLG " 20
}
gui_demo
# The site's configuration, which no screen of billing sets: the company ships by hand, its second
# order category is an indirect export and the demo's agent may sell it.
gui_sql "UPDATE NOVRA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1;"
gui_sql "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2;"
gui_sql "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, PADRAO) VALUES (2, 21, 0);"
[ "$(links)" = 0 ] || gui_fail "the demo item already has export links"
gui_host
gui_order_detail 8302
gui_order_item_editor
gui_click '^tab .* text=Exporta'
gui_wait '^widget .* name=btnincluiNEEXP window=F_DigitacaoPedidoDetalheProduto ' 20

# A link to note 1901 found by the search.
abre
gui_click "^widget .* name=btnNE window=$DLG "
gui_wait '^window class=TF_PesquisaGlobal5 .*active=1' 20
gui_wait '^grid name=.* rows=1 .*first=' 20
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal5 ' 20
gui_wait "^window class=T$DLG .*active=1" 20
gui_wait "^widget .* name=DBTextNota window=$DLG text=33190 " 20
gui_type DBEditqtd $DLG 40
gui_click "^widget .* name=B_Grava window=$DLG "
gui_wait '^window class=QMessageBox .*title=Erro .*active=1' 20
gui_answer '&?(OK|Ok)'
gui_wait "^window class=T$DLG .*active=1" 20
gui_wait "^focus .* name=DBEditRE " 10
[ "$(links)" = 0 ] || gui_fail "a link without its R.E. number was stored"
gui_type DBEditRE $DLG 2612345678
gui_click "^widget .* name=B_Grava window=$DLG "
gui_gone "^window class=T$DLG " 20
gui_wait '^window class=TF_DigitacaoPedidoDetalheProduto .*active=1' 20
[ "$(sql1 "SELECT SEQUENCIAL_NOTA_ENTRADA || ':' || QUANTIDADE_EXPORTADA || ':' || NUMERO_RE FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO
           WHERE SEQUENCIAL_ITEM_PEDIDO = 83021;")" = 1901:40:2612345678 ] || gui_fail "the link was not stored as typed"
gui_wait '^grid name=cxGridExportacao rows=1 ' 20

# Esc and Sair leave without a link.
for fechar in esc sair; do
  abre
  if [ "$fechar" = esc ]; then
    gui_key Escape
  else
    gui_click "^widget .* name=B_Sair window=$DLG "
  fi
  gui_no_until_gone T$DLG
  gui_gone "^window class=T$DLG " 20
  gui_wait '^window class=TF_DigitacaoPedidoDetalheProduto .*active=1' 20
  [ "$(links)" = 1 ] || gui_fail "leaving by $fechar changed the links"
done
gui_wait '^grid name=cxGridExportacao rows=1 ' 20

# The item and the order closed.
gui_order_detail_sai
