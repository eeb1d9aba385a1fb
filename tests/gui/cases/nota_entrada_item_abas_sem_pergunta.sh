# An incoming item opened and left unchanged asks nothing: on the demo's NF-e 81151 (note 8151)
# "Modifica" on its item opens "Detalhes Item Entrada"; the clerk brings each tax tab forward
# (ICMS ST, IPI, PIS/COFINS, ISS, back to ICMS) and leaves with Esc: the editor closes with no
# "Dados alterados. Deseja gravar o registro?", and the note's detail is left after it.
GUI_STEP=abre
gui_nota_entrada_item_abre 17200107654321000159550010000811511815100155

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
gui_nota_entrada_sai
