# The receivable titles of the demo's billed note 21541 from its note editor: "Adiciona&r Títulos"
# opens "Títulos a Receber" with the editor on a new billing title of the note's client, species,
# agent, commitment and company, the origin choice disabled and "&Novo" hidden; with the
# commitment emptied the save is refused and its box closed; with it typed again, value and first
# due date typed (the due date follows it), "&Grava" stores it with its relation to the note; "&Modificar Títu&los" reopens it; Esc closes the editor,
# Sair the list, Esc the note editor and the notes, Sair the workspace.
gui_demo
gui_sql "UPDATE NOVRA.CONFIG_NOVRA SET FORMA_FATURAMENTO = 'P', CONTROLA_FORMULARIO = 1, FATURAMENTO_MANUAL = 1;"
gui_sql "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1;"
# Note 21541 generated again (not yet printed), so it may be changed; its first title names its
# order's agent, whom the note editor proposes.
gui_sql "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9004;"
VENCE=$(date -d '+30 days' +%d/%m/%Y)
gui_host
gui_notas_faturadas 7003
gui_settle

# The note editor on the first note, its titles tab.
gui_click '^widget .* name=B_Altera window=F_Nota_Faturada '
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20
gui_click '^tab bar=TPageControl index=3 text=Tít&ulos '
gui_wait '^widget .* name=B_AdicionarTitulos .*enabled=1' 10

# A new title of the note.
gui_click '^widget .* name=B_AdicionarTitulos '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_line '^window class=TF_Titulo_Receber_Novo ' >/dev/null || gui_fail "the titles list is not open"
gui_wait '^widget .* name=DBEdit2 window=F_Titulo_Receber_Novo_Detalhe text=1001 ' 10
gui_wait '^widget .* name=DBEdit16 window=F_Titulo_Receber_Novo_Detalhe text=21 ' 10
gui_wait '^widget .* name=DBEdit8 window=F_Titulo_Receber_Novo_Detalhe text=1 ' 10
gui_wait '^widget .* name=DBEdit30 window=F_Titulo_Receber_Novo_Detalhe text=1 ' 10
gui_wait '^widget .* name=DBEdit12 window=F_Titulo_Receber_Novo_Detalhe text=DUP ' 10
gui_wait '^widget .* name=DBEdit3 window=F_Titulo_Receber_Novo_Detalhe text=9851 ' 10
gui_wait '^widget .* name=AdrockDBRadioGroup1 .*enabled=0' 10
gui_line '^widget .* name=B_Novo window=F_Titulo_Receber_Novo ' >/dev/null && gui_fail "the list offers Novo"

# With the commitment emptied the save is refused and the editor stays.
gui_type DBEdit3 F_Titulo_Receber_Novo_Detalhe ""
gui_type DBEdit1 F_Titulo_Receber_Novo_Detalhe "21541/0"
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
row=$(gui_sql "SELECT ORIGEM || '|' || MANUAL || '|' || CODIGO_CLIENTE || '|' || CODIGO_REPRESENTANTE || '|' || VALOR FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '21541/0';")
[ "$row" = "F|0|1001|21|1200" ] || gui_fail "the new title was stored as '$row'"
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE T.NUMERO_TITULO = '21541/0' AND R.SEQUENCIAL_NOTA_SAIDA = 9004;")" = 1 ] \
  || gui_fail "the new title is not related to the note"
gui_wait '^window class=TF_Titulo_Receber_Novo .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Receber_Novo '
gui_gone '^window class=TF_Titulo_Receber_Novo ' 20
gui_wait '^window class=TF_Faturamento_Nota_Saida .*active=1' 20

# The titles grid lists it beside the billed title, first by number; "Modificar Títulos" reopens it.
gui_wait '^grid name=DBGrid_Titulos rows=2 ' 20
gui_wait '^current grid=DBGrid_Titulos row=0 ' 10
gui_click '^widget .* name=B_ModificarTitulos '
gui_wait '^window class=TF_Titulo_Receber_Novo_Detalhe .*active=1' 20
gui_wait '^widget .* name=DBEdit1 window=F_Titulo_Receber_Novo_Detalhe text=21541/0 ' 10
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
