# The note editor's look-ups by F3 on a billed note: load list 7002 is billed from the workspace
# (its notes generated, not yet printed) and client 1001's note edited; its titles tab lists the
# billing run's title, which "&Modificar Títu&los" and "&Exclui" on the titles list take away, so
# the titles tab opens. F3 in "Transportadora" opens the carriers by name and Enter takes the first
# (as the database orders them), not the note's own, whose name shows beside it and which the save
# stores; on the titles tab F3 in "Espécie Cobrança" takes "Duplicata" (the second by name) and F3
# in "Condição Pagamento" offers the one condition the client's situation allows, "28D" ("28
# dias"). "&Grava" stores the carrier; Esc closes the notes and Sair the workspace.
gui_bill_for_editing 7002
gui_host
gui_notas_faturadas 7002 3
gui_settle
gui_nota_do_cliente 1001

GUI_STEP=editor
gui_click '^widget .* name=B_Altera window=F_Nota_Faturada '
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20

# The billing run's titles taken away on the titles list, so the titles tab opens.
GUI_STEP=titulos
gui_click '^tab bar=TPageControl index=3 text=Tít&ulos '
gui_wait '^grid name=DBGrid_Titulos rows=[1-9]' 10
gui_click '^widget .* name=B_ModificarTitulos '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_key Escape
gui_no_until_gone TF_Titulo_Receber_Novo_Detalhe
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_click '^widget .* name=B_Exclui window=F_Titulo_Receber_Novo '
gui_wait '^message text=Deseja_excluir_registro?' 10
gui_yes
gui_wait '^grid name=DBGrid1 rows=0 ' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_gone '^window class=TF_Titulo_Receber_Novo ' 20
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20
gui_wait '^grid name=DBGrid_Titulos rows=0 ' 10

# The carrier: F3 in its field, Enter on the first row (by name), which is not the note's.
GUI_STEP=transportadora
primeira=$(gui_sql "SELECT SEQUENCIAL_TRANSPORTADORA || '|' || RAZAO_SOCIAL FROM NOVRA_VEN.TRANSPORTADORA ORDER BY RAZAO_SOCIAL;" | head -1)
codigo=${primeira%%|*}
nome=${primeira#*|}
gui_click '^tab bar=TPageControl index=1 text=Trans&porte '
gui_wait '^widget .* name=DBE_Transportadora .*text=[0-9]+ .*enabled=1' 10
propria=$(gui_line '^widget .* name=DBE_Transportadora ' | sed -E 's/.* text=([^ ]*) .*/\1/')
[ "$codigo" != "$propria" ] || gui_fail "the first carrier by name is the note's own"
gui_click '^widget .* name=DBE_Transportadora '
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_settle
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait "^widget .* name=DBE_Transportadora .*text=$codigo " 10
mostrado=$(gui_line '^widget .* name=DBT_Transportadora ' | sed 's/.* text=\(.*\) x=.*/\1/')
[ "$mostrado" = "${nome// /_}" ] || gui_fail "the carrier shown is '$mostrado', not '$nome'"

# The titles tab: species and condition by F3.
GUI_STEP=especie
gui_click '^tab bar=TPageControl index=3 text=Tít&ulos '
gui_wait '^widget .* name=Edit_Especie .*enabled=1' 10
gui_click '^widget .* name=Edit_Especie '
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_settle
gui_key Down Return
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^widget .* name=Edit_Especie .*text=2 ' 10
gui_wait '^widget .* name=L_Especie .*text=Duplicata ' 10

GUI_STEP=condicao
gui_click '^widget .* name=Edit3 window=F_Faturamento_Nota_Saida '
gui_key F3
gui_wait '^window class=TF_PesquisaGlobal .*active=1' 20
gui_wait '^grid name=DBGrid1 rows=1 ' 10
gui_key Return
gui_gone '^window class=TF_PesquisaGlobal ' 20
gui_wait '^widget .* name=Edit3 window=F_Faturamento_Nota_Saida text=28D ' 10
gui_wait '^widget .* name=L_Condicao .*text=28_dias ' 10

# "&Grava" stores the note with its new carrier.
GUI_STEP=grava
gui_click '^widget .* name=B_Grava window=F_Faturamento_Nota_Saida '
gui_gone '^window class=TF_Faturamento_Nota_Saida ' 20
[ "$(gui_sql "SELECT SEQUENCIAL_TRANSPORTADORA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002 AND NOTA_SAIDA = $NOTA;")" = "$codigo" ] \
  || gui_fail "the note's carrier was not stored"
GUI_STEP=sair
gui_notas_faturadas_sai
