# An incoming item opened and left unchanged asks nothing: on the demo's NF-e 81151 (note 8151)
# "Modifica" on its item opens "Detalhes Item Entrada"; the clerk brings each tax tab forward
# (ICMS ST, IPI, PIS/COFINS, ISS, back to ICMS) and leaves with Esc: the editor closes with no
# "Dados alterados. Deseja gravar o registro?", and so does the note's detail after it.
gui_demo
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=abre
gui_nota_entrada_abre 17200107654321000159550010000811511815100155
gui_wait '^grid name=view_ItensEntrada rows=1 ' 15
gui_wait '^current grid=view_ItensEntrada row=0 ' 10
gui_click '^widget .* name=b_modifica_item window=F_Nota_Entrada_Detalhe_Novo '
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Item_Novo .*active=1' 20
gui_settle

GUI_STEP=abas
for aba in ICMS_ST IPI PIS/COFINS ISS ICMS; do
  gui_click "^tab bar=PageControl4 .* text=&?${aba} "
  gui_settle
done

GUI_STEP=sai
gui_key Escape
deadline=$((SECONDS + 20))
while gui_line '^window class=TF_Nota_Entrada_Detalhe_Item_Novo ' >/dev/null; do
  ! gui_line '^message text=Dados_alterados' >/dev/null || gui_fail "an item left unchanged asks whether to save it"
  [ $SECONDS -lt $deadline ] || gui_fail "the item editor did not close with Esc"
  sleep 0.1
done
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Detalhe_Novo '
gui_no_until_gone TF_Nota_Entrada_Detalhe_Novo
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Nota_Entrada_Novo '
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the program ended with status $GUI_RC"
