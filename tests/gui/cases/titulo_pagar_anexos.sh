# The payables editor "Título Pagar Detalhe" on a 1366 x 768 screen, and its attachments, as the clerk
# reaches them from the incoming-invoice workspace (tests/gui/gui_nota_entrada.cpp) on the demo:
# Caldeiraria Palmas's NF-e 95311 (note 9531, three titles of 600.00) found by its key and opened
# by a double click; on "Fin&anceiro" the first title, 95311/1, opened by "Modifica". The editor
# fits the screen with its tab row and, on "Anexos", the attachments grid (the slip of the first
# instalment) in view without scrolling and tall enough for a few rows. "&Adiciona" opens "Título
# Pagar Detalhe Anexos", a file is chosen in the dialog, "&Grava" without a description draws its
# box (closed by OK), the description typed and "&Grava" lists it beside the slip; "&Modifica"
# opens it again and Esc closes it; "&Sair" closes the editor and the invoice is left.
E=F_Titulo_Pagar_Detalhe
A=F_Titulo_Pagar_Detalhe_Anexos
# A value of a probe line.
valor() { echo "$1" | sed -E "s/.* $2=(-?[0-9]+).*/\\1/"; }
# The editor's tabs: the lines of its window in the probe (the invoice under it has a PageControl1 too).
abas() { awk '/^window class=/ { dele = /^window class=TF_Titulo_Pagar_Detalhe / } dele && /^tab bar=PageControl1 /' "$GUI_PROBE"; }

gui_demo
ANEXO="$GUI_DIR/orcamento-revisao.pdf"
printf '%%PDF-1.4\n%% Orcamento da revisao da caldeira, parcela 1\n' >"$ANEXO"
GUI_HOST=$GUI_NOTA_ENTRADA gui_host
gui_wait '^window class=TF_Nota_Entrada_Novo .*active=1' 40
gui_settle

GUI_STEP=nota
gui_nota_entrada_abre 17261007654321000582550010000953111009531011 95311
gui_click '^tab bar=PageControl1 .*text=Fin&?anceiro '
gui_wait '^grid name=view_Titulo_Pagar rows=3 ' 20
gui_settle

GUI_STEP=editor
read -r x y < <(gui_xy '^cell grid=view_Titulo_Pagar row=[0-9]+ col=[0-9]+ text=95311/1 ')
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_click '^widget .* name=b_modifica_vencimento window=F_Nota_Entrada_Detalhe_Novo '
gui_wait "^window class=T$E .*active=1" 30
gui_settle
gui_fits T$E
gui_wait "^widget .* name=DBEdit1 window=$E text=95311/1 " 10
janela=$(gui_line "^window class=T$E ")
topo=$(valor "$janela" top)
base=$(valor "$janela" bottom)
esquerda=$(valor "$janela" left)
direita=$(valor "$janela" right)
# Every tab of the row inside the window, the window inside the screen: nothing to scroll to, no
# tab behind the row's arrows.
tabs=$(abas | wc -l)
[ "$tabs" -ge 8 ] || gui_fail "only $tabs tabs of the editor are listed"
while read -r linha; do
  x=$(valor "$linha" x)
  y=$(valor "$linha" y)
  [ "$y" -gt "$topo" ] && [ "$y" -lt "$base" ] && [ "$x" -gt "$esquerda" ] && [ "$x" -lt "$direita" ] ||
    gui_fail "tab out of the window ($esquerda-$direita, $topo-$base): $linha"
done < <(abas)

GUI_STEP=anexos
aba=$(abas | grep -E ' text=Anexos ')
gui_click_at "$(valor "$aba" x)" "$(valor "$aba" y)"
gui_wait '^grid name=GridAnexos rows=1 ' 20
gui_wait '^cell grid=GridAnexos row=0 col=[0-9]+ text=Boleto_da_1ª_parcela ' 10
gui_settle
[ "$(gui_line "^window class=T$E ")" = "$janela" ] || gui_fail "the editor changed its size on Anexos: $(gui_line "^window class=T$E ")"
# The grid's extent: its centre and its header's centre give its top and bottom.
centro=$(valor "$(gui_line "^widget class=[A-Za-z_]* name=GridAnexos window=$E ")" y)
cabecalho=$(valor "$(gui_line '^header grid=GridAnexos col=0 ')" y)
altura=$((2 * (centro - cabecalho) + 20))
fundo=$((centro + altura / 2))
[ "$cabecalho" -gt "$topo" ] && [ "$fundo" -le "$base" ] || gui_fail "the attachments grid ($cabecalho-$fundo) is out of the window ($topo-$base)"
[ "$altura" -ge 150 ] || gui_fail "the attachments grid is only $altura px tall"

GUI_STEP=adiciona
gui_click "^widget .* name=b_adiciona_anexo window=$E "
gui_wait "^window class=T$A .*title=Título_Pagar_Detalhe_Anexos .*active=1" 20
gui_settle
gui_fits T$A
gui_wait '^focus .* name=edtArquivo ' 10

GUI_STEP=arquivo
gui_anexo_arquivo $A "$ANEXO"
gui_wait '^focus .* name=memDescricao ' 10

GUI_STEP=sem_descricao
gui_click "^widget .* name=B_Grava window=$A "
gui_wait '^message text=OPERAÇÃO_NÃO_PERMITIDA!_É_Obrigatório_informar_a_Descrição_do_Arquivo\._Por_favor_verifique\.' 15
gui_answer '&?(OK|Ok)'
gui_wait "^window class=T$A .*active=1" 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 953101;")" = 1 ] || gui_fail "a row was stored without its description"

GUI_STEP=grava
gui_type memDescricao $A 'Orcamento da revisao'
gui_click "^widget .* name=B_Grava window=$A "
gui_ok_until '^grid name=GridAnexos rows=2 ' 20
[ -z "$GUI_BOXES" ] || gui_fail "the attachment was refused:$GUI_BOXES"
gui_gone "^window class=T$A " 20
gui_wait "^window class=T$E .*active=1" 20
gui_wait '^cell grid=GridAnexos row=[0-9]+ col=[0-9]+ text=Orcamento_da_revisao ' 10
[ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 953101 AND NOME_ARQUIVO = 'orcamento-revisao.pdf' AND DESCRICAO = 'Orcamento da revisao' AND ARQUIVO IS NOT NULL;")" = 1 ] ||
  gui_fail "the attachment was not stored with its file"

GUI_STEP=modifica
read -r x y < <(gui_xy '^cell grid=GridAnexos row=[0-9]+ col=0 text=Orcamento_da_revisao ')
xdotool mousemove "$x" "$y" click 1
gui_settle
gui_wait "^widget .* name=b_modifica_anexo window=$E .* enabled=1" 10
gui_click "^widget .* name=b_modifica_anexo window=$E "
gui_wait "^window class=T$A .*active=1" 20
gui_settle
gui_wait "^widget .* name=edtArquivo window=$A text=orcamento-revisao\\.pdf " 10
gui_key Escape
gui_gone "^window class=T$A " 20
gui_wait "^window class=T$E .*active=1" 20
gui_wait '^grid name=GridAnexos rows=2 ' 10

GUI_STEP=sair
gui_click "^widget .* name=B_Sair window=$E "
gui_no_until_gone T$E
gui_gone "^window class=T$E " 20
gui_wait '^window class=TF_Nota_Entrada_Detalhe_Novo .*active=1' 20
gui_nota_entrada_sai
