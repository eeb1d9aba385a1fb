// Smaller header data of the order detail: the delivery date, the delivery place of the
// "&Entrega" tab with its re-delivery history, the commercial section (which brings its price
// table), the export port and the remessa client, and which category-driven tabs are shown.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Makes a search button without a handler; criaEntrega attaches the click events once all controls
// exist.
TSpeedButton *pesquisa(QWidget *pai, const char *nome)
{
    auto *b = new TSpeedButton(pai, QStringLiteral("..."));
    b->setObjectName(QString::fromLatin1(nome));
    b->setFixedWidth(24);
    return b;
}

// No member keeps the returned text control. mostraComplementosCabecalho finds it again by its
// object name, so a name changed here must be changed there too.
TDBText *texto(QWidget *pai, const char *nome)
{
    auto *t = new TDBText(pai);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

// Text made only of spaces counts as no value, while a stored 0 reads as "0" and counts as one.
bool semValor(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

}  // namespace

// Has to run before mostraComplementosCabecalho, which binds and enables controls that are created
// here.
void TF_DigitacaoPedidoDetalhe::criaComplementosCabecalho()
{
    criaEntrega();
    criaPadroes();
    criaDescontos();
    criaRepresentante();
}

// Creates the controls, queries and event links, but opens no query and binds no order field. That
// happens for each order shown, in mostraComplementosCabecalho.
void TF_DigitacaoPedidoDetalhe::criaEntrega()
{
    Q_LocalEntrega = new TQuery(this);
    Q_LocalEntrega->SetName(QStringLiteral("Q_LocalEntrega"));
    Q_LocalEntrega->SetDatabaseName(QStringLiteral("Data_Base"));
    // Two parameters steer the result. SEQUENCIAL_LOCAL_ENTREGA 0 lists all places of the client,
    // another value only that place. LOCAL_ENTREGA 0 blanks the address texts of the place, while
    // its key and description are still returned. The left join keeps the client's own row when
    // there is no place, with a null place key.
    Q_LocalEntrega->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#270*/ 'Endereço: ' || C.ENDERECO ENDERECO_CLIENTE, 'Bairro: ' || C.BAIRRO BAIRRO_CLIENTE,\n"
        "       'Cidade: ' || C.CIDADE CIDADE_CLIENTE, 'Cep: ' || C.CEP CEP_CLIENTE, 'UF: ' || C.UF UF_CLIENTE,\n"
        "       L.SEQUENCIAL_LOCAL_ENTREGA,\n"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE 'Endereço: ' || L.ENDERECO END ENDERECO_LOCAL_ENTREGA,\n"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE 'Bairro: ' || L.BAIRRO END BAIRRO_LOCAL_ENTREGA,\n"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE 'Cidade: ' || L.CIDADE END CIDADE_LOCAL_ENTREGA,\n"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE 'Cep: ' || L.CEP END CEP_LOCAL_ENTREGA,\n"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE 'UF: ' || L.UF END UF_LOCAL_ENTREGA,\n"
        "       NOVRA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(L.SEQUENCIAL_LOCAL_ENTREGA) DESCRICAO_LOCAL_ENTREGA\n"
        "  FROM NOVRA_FIN.CLIENTE C\n"
        "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "       AND (NVL(:SEQUENCIAL_LOCAL_ENTREGA, 0) = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY L.NUMERO_MATRICULA, L.SEQUENCIAL_LOCAL_ENTREGA"));
    DS_LocalEntrega = new TDataSource(this);
    DS_LocalEntrega->SetDataSet(Q_LocalEntrega);

    auto *local = new QGridLayout(tabLocal);
    check_enderecoprincipal = new TCheckBox(tabLocal, QStringLiteral("Endereço Principal"));
    check_enderecoprincipal->setObjectName(QStringLiteral("check_enderecoprincipal"));
    check_outro = new TCheckBox(tabLocal, QStringLiteral("Outro"));
    check_outro->setObjectName(QStringLiteral("check_outro"));
    // The combo stores the key of the place and lists its description. It starts disabled because
    // the main address applies until an order names another place.
    DBLookupComboBox2 = new TDBLookupComboBox(tabLocal);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->ListSource = DS_LocalEntrega;
    DBLookupComboBox2->KeyField = QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->ListField = QStringLiteral("DESCRICAO_LOCAL_ENTREGA");
    DBLookupComboBox2->setEnabled(false);
    B_Local_Entrega = pesquisa(tabLocal, "B_Local_Entrega");
    local->addWidget(check_enderecoprincipal, 0, 0);
    local->addWidget(check_outro, 0, 1);
    local->addWidget(DBLookupComboBox2, 1, 0, 1, 3);
    local->addWidget(B_Local_Entrega, 1, 3);
    int coluna = 0;
    // The loop goes over the addresses of the member pointers, so it can fill each one and lay the
    // labels out in columns 0 to 3 of row 2. Their names can only be set after it.
    for (TLabel **l : {&lb_bairro_local_entrega, &lb_cidade_local_entrega, &lb_cep_local_entrega, &lb_uf_local_entrega}) {
        *l = new TLabel(tabLocal);
        local->addWidget(*l, 2, coluna++);
    }
    lb_bairro_local_entrega->setObjectName(QStringLiteral("lb_bairro_local_entrega"));
    lb_cidade_local_entrega->setObjectName(QStringLiteral("lb_cidade_local_entrega"));
    lb_cep_local_entrega->setObjectName(QStringLiteral("lb_cep_local_entrega"));
    lb_uf_local_entrega->setObjectName(QStringLiteral("lb_uf_local_entrega"));

    Q_HistoricoReentrega = new TQuery(this);
    Q_HistoricoReentrega->SetName(QStringLiteral("Q_HistoricoReentrega"));
    Q_HistoricoReentrega->SetDatabaseName(QStringLiteral("Data_Base"));
    // Only bulletins with OPERACAO 'R' that have a delivery control row are listed, latest first.
    // The left join keeps a bulletin without a reason; its reason then reads " - ", since Oracle
    // joins null as empty text.
    Q_HistoricoReentrega->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#270*/ CP.SEQUENCIAL_ROMANEIO_REENTREGA \"Romaneio\", B.ID_BOLETIM_OCORRENCIA_DEV,\n"
        "       M.CODIGO_MOTIVO_DEVOLUCAO_VENDA || ' - ' || M.DESCRICAO MOTIVO_OCORRENCIA, B.OBSERVACAO, CP.USUARIO, CP.DATA\n"
        "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CP ON CP.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        "  LEFT JOIN NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
        " WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND B.OPERACAO = 'R'\n"
        " ORDER BY CP.DATA DESC, B.ID_BOLETIM_OCORRENCIA_DEV"));
    // The order key is filled in at each opening, so whoever opens the query doesn't have to set
    // it.
    Q_HistoricoReentrega->BeforeOpen = [this](TDataSet *d) { Q_HistoricoReentregaBeforeOpen(d); };
    auto *ds = new TDataSource(this);
    ds->SetDataSet(Q_HistoricoReentrega);
    auto *historico = new QVBoxLayout(tabHistoricoReentrega);
    grdHistoricoReentrega = new TDBGrid(tabHistoricoReentrega);
    grdHistoricoReentrega->setObjectName(QStringLiteral("grdHistoricoReentrega"));
    grdHistoricoReentrega->SetDataSource(ds);
    grdHistoricoReentrega->AddColumn(QStringLiteral("Romaneio"), QStringLiteral("Romaneio"));
    grdHistoricoReentrega->AddColumn(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), QStringLiteral("Boletim"));
    grdHistoricoReentrega->AddColumn(QStringLiteral("MOTIVO_OCORRENCIA"), QStringLiteral("Motivo"), 200);
    grdHistoricoReentrega->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 200);
    grdHistoricoReentrega->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"));
    grdHistoricoReentrega->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    grdHistoricoReentrega->SetReadOnly(true);
    historico->addWidget(grdHistoricoReentrega);

    // The section sits in its own panel of the header, shown for clients with sections.
    auto *secao = new QHBoxLayout(Panel_Secao);
    DBEdit9 = new TDBEdit(Panel_Secao);
    DBEdit9->setObjectName(QStringLiteral("DBEdit9"));
    b_secao = pesquisa(Panel_Secao, "b_secao");
    secao->addWidget(new TLabel(Panel_Secao, QStringLiteral("Seção Comercial")));
    secao->addWidget(DBEdit9);
    secao->addWidget(b_secao);
    secao->addWidget(texto(Panel_Secao, "lbDescricaoSecao"), 1);

    auto *exportacao = new QHBoxLayout(Tab_Exp);
    DBEdit14 = new TDBEdit(Tab_Exp);
    DBEdit14->setObjectName(QStringLiteral("DBEdit14"));
    b_porto = pesquisa(Tab_Exp, "b_porto");
    exportacao->addWidget(new TLabel(Tab_Exp, QStringLiteral("Porto de Origem")));
    exportacao->addWidget(DBEdit14);
    exportacao->addWidget(b_porto);
    exportacao->addWidget(texto(Tab_Exp, "lbDescricaoPorto"), 1);

    auto *remessa = new QHBoxLayout(tabRemessaContaOrdem);
    edClienteRemessa = new TDBEdit(tabRemessaContaOrdem);
    edClienteRemessa->setObjectName(QStringLiteral("edClienteRemessa"));
    b_cliente_remessa = pesquisa(tabRemessaContaOrdem, "b_cliente_remessa");
    remessa->addWidget(new TLabel(tabRemessaContaOrdem, QStringLiteral("Cliente")));
    remessa->addWidget(edClienteRemessa);
    remessa->addWidget(b_cliente_remessa);
    remessa->addWidget(texto(tabRemessaContaOrdem, "lbRazaoClienteRemessa"), 1);

    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    AdrockDBDateTimeEdit1->OnEnter = [this](QObject *s) { AdrockDBDateTimeEdit1Enter(s); };
    // The exit handler already attached is copied before it is replaced, and then runs after
    // AdrockDBDateTimeEdit1Exit. Assigning the new handler without this copy would silently drop
    // the old one.
    const TNotifyEvent gravaDerivado = AdrockDBDateTimeEdit1->OnExit;
    AdrockDBDateTimeEdit1->OnExit = [this, gravaDerivado](QObject *s) {
        AdrockDBDateTimeEdit1Exit(s);
        if (gravaDerivado)
            gravaDerivado(s);
    };
    check_enderecoprincipal->OnClick = [this](QObject *s) { check_enderecoprincipalClick(s); };
    check_outro->OnClick = [this](QObject *s) { check_outroClick(s); };
    // The combo's event also passes a number, which the handler doesn't need.
    DBLookupComboBox2->OnCloseUp = [this](QObject *s, int) { DBLookupComboBox2CloseUp(s); };
    DBLookupComboBox2->OnExit = [this](QObject *s) { DBLookupComboBox2Exit(s); };
    B_Local_Entrega->OnClick = [this](QObject *s) { B_Local_EntregaClick(s); };
    b_secao->OnClick = [this](QObject *s) { b_secaoClick(s); };
    DBEdit9->OnExit = [this](QObject *s) { DBEdit9Exit(s); };
    b_porto->OnClick = [this](QObject *s) { b_portoClick(s); };
    DBEdit14->OnExit = [this](QObject *s) { DBEdit14Exit(s); };
    b_cliente_remessa->OnClick = [this](QObject *s) { b_cliente_remessaClick(s); };
    edClienteRemessa->OnExit = [this](QObject *s) { edClienteRemessaExit(s); };
    // Builds a key handler that makes F3 press the search button. The section and port fields ask
    // for an enabled button, so F3 does nothing while theirs is locked; the remessa field skips
    // that test. Button and flag are captured by value because the handler outlives this method.
    auto f3 = [](TSpeedButton *b, bool soHabilitado) {
        return [b, soHabilitado](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && (!soHabilitado || b->isEnabled()))
                b->Click();
        };
    };
    DBEdit9->OnKeyDown = f3(b_secao, true);
    DBEdit14->OnKeyDown = f3(b_porto, true);
    edClienteRemessa->OnKeyDown = f3(b_cliente_remessa, false);
}

// Brings the header extras in line with the current order: first the data bindings, then what may
// be changed, then the delivery place, history, tabs, freight and discounts. The bindings come
// first so that the later steps work on controls tied to this order.
void TF_DigitacaoPedidoDetalhe::mostraComplementosCabecalho()
{
    TF_DigitacaoPedido *l = lista();
    if (!l || !MainTable)
        return;
    TDataSource *ds = l->DS_MainTable;
    // Pairs each edit with its order field; a new header edit needs only one more pair here.
    for (const auto &[e, f] : {std::pair{DBEdit9, "ID_SECAO_COMERCIAL"}, std::pair{DBEdit14, "SEQUENCIAL_PORTO"},
                               std::pair{edClienteRemessa, "CODIGO_CLIENTE_REMESSA"}, std::pair{DBEdit2, "DESCONTO_PROMOCIONAL"},
                               std::pair{DBEdit7, "DESCONTO_ESPECIAL"}, std::pair{DBEdit8, "DESCONTO_DUPLICATA"}}) {
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(f));
    }
    for (const auto &[nome, f] : {std::pair{"lbDescricaoSecao", "DESCRICAO_SECAO_COMERCIAL"}, std::pair{"lbDescricaoPorto", "DESCRICAO_PORTO"},
                                  std::pair{"lbRazaoClienteRemessa", "RAZAO_CLIENTE_REMESSA"},
                                  std::pair{"lbDescricaoEquipeVenda", "DESCRICAO_EQUIPE_VENDA"}}) {
        // The lookup goes by object name and the result is used at once, so every name in the list
        // must belong to an existing TDBText of this form.
        auto *t = findChild<TDBText *>(QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(f));
    }
    DBLookupComboBox2->SetDataSource(ds);
    DBLookupComboBox2->SetDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    dblkModalidadeFrete->SetDataSource(ds);
    dblkModalidadeFrete->SetDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));

    // This runs after the screen state: a closed, billed or viewed order keeps its controls locked.
    const QString condicao = campo("CONDICAO_PEDIDO")->AsString();
    // All conditions must hold together: an order opened from "CA" that is not closed and is in
    // edit state still counts as locked when its condition is FATURADO.
    const bool aberto = (l->origem == QLatin1String("CA") || l->origem == QLatin1String("BO")) && campo("FECHADO")->AsInteger() != 1
        && condicao != QLatin1String("FATURADO") && condicao != QLatin1String("CANCELADO") && (inserindo() || editando());

    // The delivery place: the main address unless the order names one of the client's places.
    const QVariant local = campo("SEQUENCIAL_LOCAL_ENTREGA")->Value();
    // Null and 0 both mean the main address; a key such as 7 means a place of the client.
    const bool outro = !local.isNull() && local.toDouble() != 0;
    check_enderecoprincipal->setChecked(!outro);
    // Only the marked box is enabled. The user changes the choice by unmarking it, and its click
    // handler then enables and marks the other one.
    check_enderecoprincipal->setEnabled(aberto && !outro);
    check_outro->setChecked(outro);
    check_outro->setEnabled(aberto && outro);
    DBLookupComboBox2->setEnabled(aberto && outro);
    B_Local_Entrega->setEnabled(aberto && outro);
    // With a place, the list is narrowed to that place and its texts are filled; with the main
    // address all places are listed and the texts stay blank.
    reabreLocalEntrega(outro ? local : QVariant(0), outro ? 1 : 0);
    labelsLocalEntrega();

    // Re-deliveries show their history.
    if (campo("REENTREGA")->AsInteger() == 1) {
        // Closing first forces a new read, and opening runs Q_HistoricoReentregaBeforeOpen, which
        // puts in the key of the order now shown.
        Q_HistoricoReentrega->Close();
        Q_HistoricoReentrega->Open();
        const bool temHistorico = !Q_HistoricoReentrega->IsEmpty();
        // A re-delivery without bulletins keeps the tab hidden.
        tabHistoricoReentrega->SetTabVisible(temHistorico);
        grdHistoricoReentrega->setEnabled(temHistorico);
    }
    b_secao_habilita(inserindo());
    ExibeAbasCategoria();
    carregaModalidadeFretePadrao();
    // The close-up handler is called directly, since showing an order involves no choice in the
    // combo that would raise the event.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    if (!aberto)
        cbCobrarFreteCliente->setEnabled(false);
    else if (Q_Credito_Cliente->Active())
        Q_Credito_ClienteAfterOpen(Q_Credito_Cliente);
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while a
    // parent is not on screen yet, and the step would be skipped.
    if (!Panel_EquipeVenda->isHidden() && (inserindo() || editando()))
        dbEquipeVendaExit(dbEquipeVenda);
    Visualiza_Descontos();
}

void TF_DigitacaoPedidoDetalhe::focoCliente()
{
    // isVisibleTo asks whether the field would show once the form does, so the test also works
    // before the form is on screen. If the client field can't take the focus, the agent and client
    // panel gets it.
    if (DBEdit4->isEnabled() && DBEdit4->isVisibleTo(this))
        SetActiveControl(DBEdit4);
    else
        SetActiveControl(pnlAgenteCliente);
}

// ---- Delivery date ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(QObject *)
{
    HabilitaDataEntrega();
    CarregaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter(QObject *)
{
    // The date may only be entered while CheckBox1 is marked. Otherwise entering the field locks
    // it and, in edit state, clears the date, so the order doesn't keep one that was not asked
    // for.
    if (CheckBox1->isChecked())
        return;
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (MainTable && (inserindo() || editando()))
        campo("DATA_ENTREGA")->Clear();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit(QObject *)
{
    if (!MainTable)
        return;
    CarregaCreditoCliente();
    // The flag follows the stored field, not the text on screen: a cleared date sets it to false.
    // It is set before InicioAutomaticoItens is called.
    DataEntrega_OK = !campo("DATA_ENTREGA")->IsNull();
    InicioAutomaticoItens();
}

// ---- Delivery place ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::reabreLocalEntrega(const QVariant &local, int principal)
{
    // The query is closed, given its three parameters and reopened, then the combo list is
    // reloaded from it. Despite its name, principal = 1 fills the address texts of the client's
    // places and 0 blanks them; it is passed on as LOCAL_ENTREGA.
    Q_LocalEntrega->Close();
    Q_LocalEntrega->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    // A null key is sent as 0, which the query reads as no filter.
    Q_LocalEntrega->ParamByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->SetValue(local.isNull() ? QVariant(0) : local);
    Q_LocalEntrega->ParamByName(QStringLiteral("LOCAL_ENTREGA"))->SetAsInteger(principal);
    Q_LocalEntrega->Open();
    DBLookupComboBox2->reloadList();
    // The key comes from the order field, not from the parameter, so callers must change the field
    // before calling this method. It is set after the reload so that it is applied to the new
    // list.
    DBLookupComboBox2->SetKeyValue(campo("SEQUENCIAL_LOCAL_ENTREGA")->Value());
}

// The four labels show the place the combo names (empty without one).
void TF_DigitacaoPedidoDetalhe::labelsLocalEntrega()
{
    // Locate stands last because it needs an open query with rows. It also moves the query to the
    // chosen place, which is the row the labels then read. A client without places yields one row
    // with a null key, so nothing is found.
    const QVariant chave = DBLookupComboBox2->KeyValue();
    const bool mostra = !chave.isNull() && Q_LocalEntrega->Active() && !Q_LocalEntrega->IsEmpty()
        && Q_LocalEntrega->Locate(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), chave, 0);
    const std::pair<TLabel *, const char *> labels[] = {{lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA"},
                                                        {lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA"},
                                                        {lb_cep_local_entrega, "CEP_LOCAL_ENTREGA"},
                                                        {lb_uf_local_entrega, "UF_LOCAL_ENTREGA"}};
    // The texts arrive with their prefix from the query, such as "Cidade: ", so a label without a
    // place is fully empty rather than a bare prefix.
    for (const auto &[l, f] : labels)
        l->SetCaption(mostra ? Q_LocalEntrega->FieldByName(QString::fromLatin1(f))->AsString() : QString());
}

// Marking the box drops the order's place and locks the controls for choosing one; unmarking it
// opens them. Both paths end by rereading the list and then the labels, in that order, because the
// labels depend on the combo key set by the reread.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(QObject *)
{
    if (check_enderecoprincipal->isChecked()) {
        check_outro->setEnabled(false);
        check_outro->setChecked(false);
        B_Local_Entrega->setEnabled(false);
        DBLookupComboBox2->setEnabled(false);
        // The field is cleared before the list is reopened, so the combo ends up without a key and
        // the labels go blank. Outside edit state the order is left untouched.
        if (inserindo() || editando())
            campo("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
        reabreLocalEntrega(0, 0);
    } else {
        check_outro->setEnabled(true);
        check_outro->setChecked(true);
        B_Local_Entrega->setEnabled(true);
        DBLookupComboBox2->setEnabled(true);
        // Key 0 lists every place of the client and the 1 fills their address texts, ready for a
        // choice.
        reabreLocalEntrega(0, 1);
    }
    labelsLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::check_outroClick(QObject *)
{
    // Here too 1 means that the address texts of the places are wanted. It drops to 0 when the box
    // is unmarked and the order goes back to the main address.
    int principal = 1;
    if (check_outro->isChecked()) {
        DBLookupComboBox2->setEnabled(true);
        B_Local_Entrega->setEnabled(true);
        check_enderecoprincipal->setEnabled(false);
        check_enderecoprincipal->setChecked(false);
    } else {
        DBLookupComboBox2->setEnabled(false);
        B_Local_Entrega->setEnabled(false);
        check_enderecoprincipal->setEnabled(true);
        check_enderecoprincipal->setChecked(true);
        principal = 0;
        if (inserindo() || editando())
            campo("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
    }
    // The filter is 0 on both paths: after a switch the whole list is offered, not just the place
    // named before.
    reabreLocalEntrega(0, principal);
    labelsLocalEntrega();
}

// Closing the list and leaving the combo both refresh the labels, so a place chosen with the mouse
// and one chosen by keyboard are both covered.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(QObject *) { labelsLocalEntrega(); }
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(QObject *) { labelsLocalEntrega(); }

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(QObject *)
{
    // The search lists the places of one client, so without a client it stops with a message and
    // moves the focus to where the client is entered.
    if (semValor(campo("CODIGO_CLIENTE"))) {
        MessageBox(QStringLiteral("É necessário informar o Cliente!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        focoCliente();
        return;
    }
    SetActiveControl(DBLookupComboBox2);
    // The first number, 4, is the position of the column whose value comes back, here the key of
    // the place. It must be adjusted when the columns of the select are reordered.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#270*/ L.NUMERO_MATRICULA \"Matrícula\", L.CNPJ_COBRANCA \"Cnpj\", L.RAZAO_SOCIAL \"Razão Social\",\n"
                       "       L.SEQUENCIAL_LOCAL_ENTREGA \"Local\"\n"
                       "  FROM NOVRA_FIN.LOCAL_ENTREGA L WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       " ORDER BY L.NUMERO_MATRICULA"),
        {{QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->Value()}}, 4, 3, 3);
    // A search closed without a choice leaves the order as it was, and it doesn't enter edit
    // state.
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    // The order field is set first because reabreLocalEntrega copies it into the combo. The list
    // is then narrowed to the chosen place, and the last call fills the labels.
    campo("SEQUENCIAL_LOCAL_ENTREGA")->SetValue(escolha);
    reabreLocalEntrega(escolha, 1);
    DBLookupComboBox2Exit(DBLookupComboBox2);
}

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen(TDataSet *)
{
    // The value is taken from the current order, so the main table must stand on the right record
    // when the history is opened.
    Q_HistoricoReentrega->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
}

// ---- Commercial section -----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_secaoClick(QObject *)
{
    SetActiveControl(DBEdit9);
    // Offers only sections linked to this client, the same link that DBEdit9Exit requires. Column
    // 2, the section key, is the value returned.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#270*/ S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\"\n"
                       "  FROM NOVRA_VEN.SECAO_COMERCIAL S\n"
                       " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE SCC\n"
                       "                WHERE SCC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND SCC.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
                       " ORDER BY S.DESCRICAO"),
        {{QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->Value()}}, 2, 1, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    // Setting a field by code doesn't trigger the control's exit event, so the exit handler is
    // called directly to bring in the description and the price table.
    campo("ID_SECAO_COMERCIAL")->SetValue(escolha);
    DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(QObject *)
{
    // An order that was not modified is skipped, so merely passing through the field doesn't
    // replace its price table.
    if (!MainTable || campo("ID_SECAO_COMERCIAL")->IsNull() || !DataSetModificado(MainTable))
        return;
    // The price table belongs to the pair of client and section, so the same section can bring
    // different tables for two clients. The left join returns the section even when the pair has
    // no table; the table fields are then null.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ SC.DESCRICAO DESCRICAO_SECAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA, T.SEQUENCIAL_TABELA_PRECO\n"
        "  FROM NOVRA_VEN.SECAO_COMERCIAL SC\n"
        "  JOIN NOVRA_VEN.SECAO_COMERCIAL_CLIENTE SCC ON SCC.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL\n"
        "  LEFT JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SCC.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE SCC.CODIGO_CLIENTE = :CODIGO_CLIENTE AND SC.ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    q->ParamByName(QStringLiteral("ID_SECAO_COMERCIAL"))->SetValue(campo("ID_SECAO_COMERCIAL")->Value());
    q->Open();
    // A section that is not linked to the client changes nothing: neither the texts and the price
    // table nor the two flags below are touched.
    if (q->IsEmpty())
        return;
    campo("DESCRICAO_SECAO_COMERCIAL")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_SECAO"))->Value());
    campo("NUMERO_TABELA")->SetValue(q->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
    campo("DESCRICAO_TABELA_PRECO")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->Value());
    // The stored key follows the number shown, or the order would keep the previous table.
    campo("SEQUENCIAL_TABELA_PRECO")->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    // Both flags are set because the section has just settled the price table as well.
    Secao_OK = true;
    TabelaPreco_OK = true;
}

// ---- Export port ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_portoClick(QObject *)
{
    SetActiveControl(DBEdit14);
    // Ports don't depend on the client, so the search takes no values. Column 1, the port code,
    // comes back.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#270*/ P.SEQUENCIAL_PORTO \"Código\", P.DESCRICAO \"Descrição\", P.UF \"UF\"\n"
                       "  FROM NOVRA_VEN.PORTO P ORDER BY P.DESCRICAO"),
        {}, 1, 2, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    // The code is stored before the exit handler runs, since that handler looks the description up
    // by the field and not by the text typed.
    campo("SEQUENCIAL_PORTO")->SetValue(escolha);
    DBEdit14Exit(DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(QObject *)
{
    // Outside edit state the description can't be written, so leaving the field does nothing. An
    // empty field also returns early and keeps the description it had.
    if (!MainTable || DBEdit14->Text().trimmed().isEmpty() || !(inserindo() || editando()))
        return;
    campo("DESCRICAO_PORTO")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.PORTO"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_PORTO"),
                                                  QString(), campo("SEQUENCIAL_PORTO")->Value()));
}

// ---- Remessa client ---------------------------------------------------------------------------

// The search answers the client's code (its entity code is listed beside it), the code the exit
// and the order row hold.
void TF_DigitacaoPedidoDetalhe::b_cliente_remessaClick(QObject *)
{
    // With an agent on the order, the list is limited to clients whose link to that agent has not
    // been excluded; without one, all clients are listed.
    const bool comAgente = !campo("CODIGO_REPRESENTANTE")->IsNull();
    const QString vinculo = comAgente ? QStringLiteral(
                                            " WHERE EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                                            "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                                            "                  AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)\n")
                                      : QString();
    QVariantMap valores;
    // The value is added under the same condition as the clause that uses it, so the text and its
    // parameters always match.
    if (comAgente)
        valores.insert(QStringLiteral("CODIGO_REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->Value());
    // Column 1, CODIGO_CLIENTE, is returned. Putting the entity code first would store the wrong
    // kind of code in the order.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#270*/ C.CODIGO_CLIENTE \"Código\", E.CODIGO_ENTIDADE \"Entidade\", E.FANTASIA \"Fantasia\",\n"
                       "       E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
                       "  FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n")
            + vinculo + QStringLiteral(" ORDER BY E.FANTASIA"),
        valores, 1, 3, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("CODIGO_CLIENTE_REMESSA")->SetValue(escolha);
    // A code found by search goes through the same check as a typed one, which also fills in the
    // name.
    edClienteRemessaExit(edClienteRemessa);
}

void TF_DigitacaoPedidoDetalhe::edClienteRemessaExit(QObject *)
{
    if (!MainTable || campo("CODIGO_CLIENTE_REMESSA")->IsNull() || !(inserindo() || editando()))
        return;
    // The client must exist and have a link to the order's agent that is not excluded: both
    // exclusion fields have to be null. The name comes from the entity, reached through
    // ID_ENTIDADE.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ C.CODIGO_CLIENTE, E.NOME\n"
        "  FROM NOVRA_FIN.CLIENTE C\n"
        "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE_REMESSA AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
        "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE_REMESSA"))->SetValue(campo("CODIGO_CLIENTE_REMESSA")->Value());
    q->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
    q->Open();
    if (!q->IsEmpty()) {
        campo("RAZAO_CLIENTE_REMESSA")->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
        return;
    }
    MessageBox(QStringLiteral("Cliente não Encontrado"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    // A refused code is removed together with its name, so the order never shows the name of one
    // client beside the code of another.
    campo("RAZAO_CLIENTE_REMESSA")->Clear();
    campo("CODIGO_CLIENTE_REMESSA")->Clear();
}

// ---- Category-driven tabs ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ExibeAbasCategoria()
{
    if (!MainTable)
        return;
    const bool alteravel = inserindo() || editando();
    // Clears a field only in edit state and only when it holds something. An order that is just
    // being viewed can pass through here without its fields being written.
    auto limpa = [&](TField *f) {
        if (alteravel && !f->IsNull())
            f->Clear();
    };
    // The category query is reopened on each call, because the category may have changed since the
    // last one.
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Categoria->Open();
    if (Q_Categoria->IsEmpty()) {
        // Without a category there is no sub-operation to test, so the export tab is hidden and
        // the port is dropped.
        Tab_Exp->SetTabVisible(false);
        limpa(campo("SEQUENCIAL_PORTO"));
        return;
    }
    // Either sign is enough: a client with UF "EX" shows the export tab even when the category's
    // SUB_OPERACAO is not "EXP".
    const bool exportacao = Q_Categoria->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() == QLatin1String("EXP") || vUf_Cliente == QLatin1String("EX");
    Tab_Exp->SetTabVisible(exportacao);
    // A port must not stay behind on an order whose tab is hidden, where the user could no longer
    // see it.
    if (!exportacao)
        limpa(campo("SEQUENCIAL_PORTO"));
    const bool remessa = Q_Categoria->FieldByName(QStringLiteral("GERAR_NOTA_REMESSA"))->AsInteger() == 1;
    tabRemessaContaOrdem->SetTabVisible(remessa);
    // Everything below removes remessa data, so a category that produces the remessa note has to
    // leave here.
    if (remessa)
        return;
    limpa(campo("CODIGO_CLIENTE_REMESSA"));
    TF_DigitacaoPedido *l = lista();
    if (l && l->Q_Observacoes->Active() && !l->Q_Observacoes->IsEmpty()) {
        TField *obs = l->Q_Observacoes->FieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
        // Text made only of spaces counts as empty and is left alone, which spares the notes
        // dataset a needless edit.
        if (!obs->AsString().trimmed().isEmpty()) {
            // The notes are a dataset of their own, with a state separate from the order's.
            // Clearing a field needs edit or insert state, so Edit is called only when it is in
            // neither.
            if (l->Q_Observacoes->State() != TDataSetState::dsEdit && l->Q_Observacoes->State() != TDataSetState::dsInsert)
                l->Q_Observacoes->Edit();
            obs->Clear();
        }
    }
}
