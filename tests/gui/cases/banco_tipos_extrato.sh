# From the modality form's "Cadastrar Bancos", a new bank in "Detalhes do Banco": on the tab
# "Tipos de Códigos de Barra", "Adiciona" stores the bank and opens "Tipo de CodBar", whose
# "Adiciona" stores the type and opens "Detalhes Pagamento Eletrônico"; a name that is no column
# is refused with "Nome de Campo Inválido!" on leaving the field, the box closed and the editor left
# with Esc; "&Copia" opens the copy dialog and "Cancela" closes it; on the tab "Extrato Bancário"
# "&Adiciona" opens "Banco Extrato Bancário", left with Esc; "&Sair" closes the others.
gui_demo
GUI_HOST=$GUI_MODALIDADE gui_host
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 30
gui_settle
gui_click '^widget .* name=btnCadastrarBancos window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_wait '^window class=TF_Banco .*active=1' 30
gui_wait '^widget .* name=B_Novo window=F_Banco ' 20
gui_click '^widget .* name=B_Novo window=F_Banco '
gui_wait '^window class=TF_Banco_Detalhe .*active=1' 20
gui_wait '^form name=F_Banco_Detalhe active=DBEdit1' 20
gui_key 7 8 Tab
gui_key B a n c o space T i p o s
gui_click '^tab bar=PageControl1 .* text=Tipos_de_C.*digos_de_Barra '
gui_wait '^widget .* name=bt_AdicionaTpCodBar window=F_Banco_Detalhe ' 20
gui_click '^widget .* name=bt_AdicionaTpCodBar window=F_Banco_Detalhe '
gui_wait '^window class=TF_TipoCodBar .*title=Tipo_de_CodBar .*active=1' 20
gui_wait '^form name=F_TipoCodBar active=dbDescricaoTipo' 20
[ "$(gui_sql "SELECT NOME FROM \"NOVRA_FIN.BANCO\" WHERE CODIGO_BANCO = 78;")" = "Banco Tipos" ] ||
  gui_fail "the bank was not stored before its first type"
gui_key C o b r a n c a
gui_click '^widget .* name=btAdicionaCampo window=F_TipoCodBar '
gui_wait '^window class=TF_Config_Boleto .*active=1' 20
gui_wait '^form name=F_Config_Boleto active=edtCampo' 20
[ "$(gui_sql "SELECT DESCRICAO || '|' || CODIGO_BARRA_PADRAO FROM \"NOVRA_FIN.TIPO_CODBAR\" WHERE CODIGO_BANCO = 78;")" = "Cobranca|0" ] ||
  gui_fail "the type was not stored before its first field: $(gui_sql "SELECT * FROM \"NOVRA_FIN.TIPO_CODBAR\";")"
gui_key X P T O Tab
gui_wait '^message text=Nome_de_Campo_Inv.*lido! *$' 20
gui_answer '&?(OK|Ok)'
gui_wait '^window class=TF_Config_Boleto .*active=1' 20
gui_key Escape
gui_no_until_gone TF_Config_Boleto
gui_gone '^window class=TF_Config_Boleto ' 20
gui_wait '^window class=TF_TipoCodBar .*active=1' 20
[ "$(gui_sql "SELECT COUNT(*) FROM \"NOVRA_FIN.CONFIG_BOLETO\" WHERE NOME_CAMPO = 'XPTO';")" = 0 ] || gui_fail "a field of no column was stored"
gui_click '^widget .* name=B_Sair window=F_TipoCodBar '
gui_no_until_gone TF_TipoCodBar
gui_gone '^window class=TF_TipoCodBar ' 20
gui_wait '^window class=TF_Banco_Detalhe .*active=1' 20
gui_click '^widget .* name=b_copiaTpCodBar window=F_Banco_Detalhe '
gui_wait '^window class=TF_Copia_Config_Boleto .*title=Copiar_Configura.*active=1' 20
gui_wait '^widget .* name=L_BancoOrigem window=F_Copia_Config_Boleto .*text=78_-_Banco_Tipos ' 20
gui_click '^widget .* name=B_Cancela window=F_Copia_Config_Boleto '
gui_gone '^window class=TF_Copia_Config_Boleto ' 20
gui_wait '^window class=TF_Banco_Detalhe .*active=1' 20
gui_click '^tab bar=PageControl1 .* text=Extrato_Banc.*rio '
gui_wait '^widget .* name=b_adiciona window=F_Banco_Detalhe ' 20
gui_click '^widget .* name=b_adiciona window=F_Banco_Detalhe '
gui_wait '^window class=TF_Banco_Detalhe_Extrato_Bancario .*title=Banco_Extrato_Banc.*active=1' 20
gui_wait '^form name=F_Banco_Detalhe_Extrato_Bancario active=DBEdit1' 20
gui_key Escape
gui_no_until_gone TF_Banco_Detalhe_Extrato_Bancario
gui_gone '^window class=TF_Banco_Detalhe_Extrato_Bancario ' 20
gui_wait '^window class=TF_Banco_Detalhe .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Banco_Detalhe '
gui_no_until_gone TF_Banco_Detalhe
gui_gone '^window class=TF_Banco_Detalhe ' 20
gui_wait '^window class=TF_Banco .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Banco '
gui_gone '^window class=TF_Banco ' 20
gui_wait '^window class=TF_Titulo_Pagar_Detalhe_Modalidade .*active=1' 20
gui_click '^widget .* name=B_Sair window=F_Titulo_Pagar_Detalhe_Modalidade '
gui_no_until_gone TF_Titulo_Pagar_Detalhe_Modalidade
gui_exit 20
[ "$GUI_RC" = 0 ] || gui_fail "the modality form's host ended with status $GUI_RC"
