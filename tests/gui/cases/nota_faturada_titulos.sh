# The receivable titles of a billed note from its note editor: load list 7002 is billed from the
# workspace's "Aptos a Faturar" (its notes generated, not yet printed, so they may be changed) and
# the host ends; with manual billing set, the notes of 7002 open and client 1001's is edited:
# "Adiciona&r Títulos" opens "Títulos a Receber" with the editor on a new billing title of the
# note's client, species, agent, commitment and company, the origin choice disabled and "&Novo"
# hidden; with the commitment emptied the save is refused and its box closed; with it typed again,
# value and first due date typed (the due date follows it), "&Grava" stores it with its relation
# to the note, listed beside the billing run's titles; "&Modificar Títu&los" reopens it;
# Esc closes the editor, Sair the list, Esc the note editor and the notes, Sair the workspace.
gui_bill_for_editing 7002
VENCE=$(date -d '+30 days' +%d/%m/%Y)
gui_host
gui_notas_faturadas 7002 3
gui_settle
# The note of client 1001 (order 8003), its number as the billing run gave it.
gui_nota_do_cliente 1001
# The note editor on that note, its titles tab.
gui_click '^widget .* name=B_Altera window=F_Nota_Faturada '
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20
gui_click '^tab bar=TPageControl index=3 text=Tít&ulos '
gui_wait '^widget .* name=B_AdicionarTitulos .*enabled=1' 10
faturados=$(gui_line '^grid name=DBGrid_Titulos ' | sed -E 's/.* rows=([0-9]+) .*/\1/')
[ "${faturados:-0}" -gt 0 ] || gui_fail "the billed note shows no titles"
# The species the billing run gave the note's titles, which a new title of the note takes.
especie=$(gui_line '^widget .* name=Edit_Especie ' | sed -E 's/.* text=([^ ]*) .*/\1/')
[ -n "$especie" ] && [ "$especie" != - ] || gui_fail "the titles tab shows no species"

# A new title of the note.
gui_click '^widget .* name=B_AdicionarTitulos '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_line '^window class=TF_Titulo_Receber_Novo ' >/dev/null || gui_fail "the titles list is not open"
gui_wait '^widget .* name=DBEdit2 window=F_Titulo_Receber_Novo_Detalhe text=1001 ' 10
gui_wait '^widget .* name=DBEdit16 window=F_Titulo_Receber_Novo_Detalhe text=21 ' 10
gui_wait "^widget .* name=DBEdit8 window=F_Titulo_Receber_Novo_Detalhe text=$especie " 10
gui_wait '^widget .* name=DBEdit30 window=F_Titulo_Receber_Novo_Detalhe text=1 ' 10
gui_wait '^widget .* name=DBEdit12 window=F_Titulo_Receber_Novo_Detalhe text=DUP ' 10
gui_wait '^widget .* name=DBEdit3 window=F_Titulo_Receber_Novo_Detalhe text=9851 ' 10
gui_wait '^widget .* name=AdrockDBRadioGroup1 .*enabled=0' 10
gui_line '^widget .* name=B_Novo window=F_Titulo_Receber_Novo ' >/dev/null && gui_fail "the list offers Novo"

# With the commitment emptied the save is refused and the editor stays.
gui_type DBEdit3 F_Titulo_Receber_Novo_Detalhe ""
gui_type DBEdit1 F_Titulo_Receber_Novo_Detalhe "$NOTA/0"
gui_type DBEdit4 F_Titulo_Receber_Novo_Detalhe "1200"
gui_type AdrockDBDateTimeEdit2 F_Titulo_Receber_Novo_Detalhe "$VENCE"
# Leaving the first due date of a new title copies it into the due date, which is then locked.
gui_key Tab
gui_wait "^widget .* name=AdrockDBDateTimeEdit3 window=F_Titulo_Receber_Novo_Detalhe text=$VENCE .*enabled=0" 10
gui_click '^widget .* name=B_Grava window=F_Titulo_Receber_Novo_Detalhe '
gui_wait '^message text=O_empenho_deve_pertencer' 20
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20

# With the revenue commitment it is stored, of origin F, related to the note.
gui_type DBEdit3 F_Titulo_Receber_Novo_Detalhe "9851"
gui_key Tab
gui_click '^widget .* name=B_Grava window=F_Titulo_Receber_Novo_Detalhe '
gui_gone '^window class=TF_Titulo_Receber_Novo_Detalhe ' 20
row=$(gui_sql "SELECT ORIGEM || '|' || MANUAL || '|' || CODIGO_CLIENTE || '|' || CODIGO_REPRESENTANTE || '|' || VALOR FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '$NOTA/0';")
[ "$row" = "F|0|1001|21|1200" ] || gui_fail "the new title was stored as '$row'"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE T.NUMERO_TITULO = '$NOTA/0' AND N.NOTA_SAIDA = $NOTA AND N.SEQUENCIAL_ROMANEIO = 7002;")" = 1 ] \
  || gui_fail "the new title is not related to the note"
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_gone '^window class=TF_Titulo_Receber_Novo ' 20
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20

# The titles grid lists it beside the billing run's titles; "Modificar Títulos" reopens it.
gui_wait "^grid name=DBGrid_Titulos rows=$((faturados + 1)) " 20
novo=$(gui_row_of DBGrid_Titulos 3 "$NOTA/0")
[ -n "$novo" ] || gui_fail "the titles grid does not list $NOTA/0"
gui_click_cell DBGrid_Titulos "$novo" 3
gui_wait "^current grid=DBGrid_Titulos row=$novo " 10
gui_click '^widget .* name=B_ModificarTitulos '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait "^widget .* name=DBEdit1 window=F_Titulo_Receber_Novo_Detalhe text=$NOTA/0 " 10
gui_key Escape
gui_no_until_gone TF_Titulo_Receber_Novo_Detalhe
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_gone '^window class=TF_Titulo_Receber_Novo ' 20
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20
gui_key Escape
gui_no_until_gone TF_Faturamento_Nota_Saida
gui_wait '^window class=TF_Nota_Faturada .*active=1' 20
gui_key Escape
gui_gone '^window class=TF_Nota_Faturada ' 20
gui_wait '^window class=TF_Faturamento .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Faturamento '
gui_exit 15
[ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
