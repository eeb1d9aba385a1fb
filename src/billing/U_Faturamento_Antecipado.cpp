// "Faturamento Antecipado" (the invoice of a container load list's client issued before, picked by
// number or from a search) and "Pedidos" (the load list's orders, billed from there).
#include "billing/U_Faturamento_Antecipado.h"

#include "billing/U_Faturamento.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// ---- "Faturamento Antecipado" ------------------------------------------------------------------

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_FaturamentoAntecipadoContainer"));
    SetCaption(QStringLiteral("Faturamento Antecipado"));
    auto *f = new QFormLayout(Panel_Client);
    lblEmpresa = new TLabel(Panel_Client);
    f->addRow(QStringLiteral("Empresa"), lblEmpresa);
    auto *linha = new QHBoxLayout;
    edtNotaFiscal = new TEdit(Panel_Client);
    edtNotaFiscal->setObjectName(QStringLiteral("edtNotaFiscal"));
    edtNotaFiscal->setValidator(new QIntValidator(0, 999999999, edtNotaFiscal));
    btnNotaFiscal = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    btnNotaFiscal->setObjectName(QStringLiteral("btnNotaFiscal"));
    txtNotaFiscal = new TLabel(Panel_Client);
    txtNotaFiscal->setObjectName(QStringLiteral("txtNotaFiscal"));
    linha->addWidget(edtNotaFiscal);
    linha->addWidget(btnNotaFiscal);
    linha->addWidget(txtNotaFiscal, 1);
    f->addRow(QStringLiteral("Nota Fiscal"), linha);
    ckbPeriodo = new TCheckBox(Panel_Client, QStringLiteral("Período"));
    ckbPeriodo->setObjectName(QStringLiteral("ckbPeriodo"));
    ckbPeriodo->setChecked(true);
    auto *datas = new QHBoxLayout;
    edtDataInicial = new TcxDateEdit(Panel_Client);
    edtDataFinal = new TcxDateEdit(Panel_Client);
    // An empty date is represented by the minimum date, 30/12/1899, for which Qt displays the
    // special text, here a blank. The minimum has to be set before the date is put on it, and
    // vazia relies on the same convention.
    for (TcxDateEdit *d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1899, 12, 30));
        d->setDate(d->minimumDate());
        datas->addWidget(d);
    }
    f->addRow(ckbPeriodo, datas);
    btnConfirmar = new TButton(Panel_Client, QStringLiteral("&Confirmar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setToolTip(QStringLiteral("Confirmar Faturamento Antecipado"));
    // Closes the dialog with mrOk; the choice is then read from SequencialNotaFiscalAntecipada,
    // where 0 means that no note was chosen.
    btnConfirmar->ModalResult = mrOk;
    f->addRow(btnConfirmar);
    // Connected after the box is ticked above, so that first tick does not reach the handler;
    // FormShow calls it to set the initial look of the dates.
    connect(ckbPeriodo, &QCheckBox::toggled, this, [this] { ckbPeriodoClick(); });
    // Both handlers end in edtNotaFiscalExit, which tells a search from a typed number by its
    // sender.
    btnNotaFiscal->OnClick = [this](QObject *s) { btnNotaFiscalClick(s); };
    edtNotaFiscal->OnExit = [this](QObject *s) { edtNotaFiscalExit(s); };
    resize(520, 200);
}

// Each showing starts with no note chosen, so a choice from an earlier use cannot be returned
// again.
void TF_FaturamentoAntecipadoContainer::FormShow()
{
    TF_Single_Form5::FormShow();
    SequencialNotaFiscalAntecipada = 0;
    if (F_Faturamento && F_Faturamento->Q_Empresa->Active())
        lblEmpresa->SetCaption(F_Faturamento->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    ckbPeriodoClick();
}

// F3 in the note field does the same as the search button. The key is set to 0 to mark it as
// handled.
void TF_FaturamentoAntecipadoContainer::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_Single_Form5::FormKeyDown(key, shift);
    if (key == VK_F3 && ActiveControl() == edtNotaFiscal) {
        key = 0;
        btnNotaFiscal->Click();
    }
}

// The choice is dropped before the base class closes the form, so leaving this way does not hand
// over a note that was picked but not confirmed.
void TF_FaturamentoAntecipadoContainer::B_SairClick(QObject *sender)
{
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(sender);
}

// Follows the check box: ticked, the dates can be edited; unticked, they are grey, read-only and
// emptied. Ticking it again does not bring the old dates back.
void TF_FaturamentoAntecipadoContainer::ckbPeriodoClick()
{
    const bool on = ckbPeriodo->isChecked();
    for (TcxDateEdit *d : {edtDataInicial, edtDataFinal}) {
        d->setReadOnly(!on);
        QPalette p = d->palette();
        p.setColor(QPalette::Base, on ? clr::clWindow : clr::clBtnFace);
        d->setPalette(p);
        // The search applies the period whenever both dates are filled, without looking at the box
        // again, so emptying them here is what removes the filter.
        if (!on)
            d->setDate(d->minimumDate());
    }
}

// The text starts at FROM and ends inside the WHERE clause: callers put their SELECT before it and
// add further AND conditions after it. Sharing it makes the search and a typed number accept the
// same notes. Callers also have to supply :ROMANEIO, which one replaces in the text and the other
// binds.
QString TF_FaturamentoAntecipadoContainer::notasElegiveis()
{
    // A note in situation D counts only with a FORMA_EMISSAO other than 1, and a null one is taken
    // as 1, so it is left out. The client may be that of any order on the load list. A note that
    // already has a SEQUENCIAL_PEDIDO_FATURADO, or whose own order is in CONTAINER, is excluded.
    return QStringLiteral("FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                          "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
                          " WHERE (NF.SITUACAO = 'A' OR (NF.SITUACAO = 'D' AND NVL(NF.FORMA_EMISSAO, 1) <> 1))\n"
                          "   AND NS.CODIGO_CLIENTE IN (SELECT P.CODIGO_CLIENTE FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO)\n"
                          "   AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.CONTAINER C WHERE C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)");
}

// The load list is the row the workspace's query stands on at the moment of the call, or 0 when
// there is no workspace.
static double romaneioAtual()
{
    return F_Faturamento ? F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() : 0;
}

static bool vazia(const TcxDateEdit *d) { return !d->date().isValid() || d->date() == d->minimumDate(); }

// The search yields a ROWID, which is turned into the note's key; edtNotaFiscalExit then reads the
// note again by that key and fills the field and the caption.
void TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick(QObject *)
{
    if (!btnNotaFiscal->isEnabled())
        return;
    const bool periodo = ckbPeriodo->isChecked();
    // With the period ticked both dates are required. Unticked, they are empty and the search has
    // no date limit.
    if (periodo && (vazia(edtDataInicial) || vazia(edtDataFinal))) {
        MessageBox(QStringLiteral("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique."), Caption(),
                   MB_OK | MB_ICONWARNING);
        SetActiveControl(edtDataInicial);
        return;
    }
    // The search dialog runs its text as given: only numbers and dates of our own go into it.
    QString sql = QStringLiteral("SELECT NS.ROWID, NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"\n") + notasElegiveis();
    // Written with format f and no decimals because the default would shorten a large number to an
    // exponent: 1234567 would become 1.23457e+06 in the SQL text.
    sql.replace(QLatin1String(":ROMANEIO"), QString::number(romaneioAtual(), 'f', 0));
    // TRUNC removes the time of day, so a note of 17:30 on the final date is still inside BETWEEN.
    // The Qt and Oracle masks have to describe the same order of day, month and year; in Qt the
    // month needs capital MM, since mm means minutes.
    if (!vazia(edtDataInicial) && !vazia(edtDataFinal))
        sql += QStringLiteral("\n   AND TRUNC(NS.DATA_SAIDA) BETWEEN TO_DATE('%1', 'DD/MM/YYYY') AND TO_DATE('%2', 'DD/MM/YYYY')")
                   .arg(edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")), edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
    sql += QStringLiteral("\n ORDER BY NS.DATA_SAIDA DESC");
    const QVariant rowid = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    // Leaving the search without a choice changes nothing: a note picked earlier remains selected.
    if (rowid.isNull() || rowid.toString().isEmpty())
        return;
    SequencialNotaFiscalAntecipada =
        BuscaValor(QStringLiteral("NOVRA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("ROWID"), QString(), rowid).toDouble();
    // The button is passed as sender so that the lookup uses the key just stored and not the text
    // in the field.
    edtNotaFiscalExit(btnNotaFiscal);
}

// Looks the note up by its key after a search, or by its number after typing. A number may match
// several notes; the sort and the reading of the first row then select the one with the lowest
// key. The period is not applied here, so a typed number may lie outside it.
void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(QObject *sender)
{
    const bool daPesquisa = sender == btnNotaFiscal;
    auto q = NovaConsulta(QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.DATA_SAIDA\n") + notasElegiveis()
                          + (daPesquisa ? QStringLiteral("\n   AND NS.SEQUENCIAL_NOTA_SAIDA = :CHAVE") : QStringLiteral("\n   AND NS.NOTA_SAIDA = :CHAVE"))
                          + QStringLiteral("\n ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneioAtual());
    // Text that is not a number, an empty field included, converts to 0 and is looked up as such.
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(daPesquisa ? SequencialNotaFiscalAntecipada : edtNotaFiscal->Text().toDouble());
    q->Open();
    // A failed lookup also clears the previous choice, so confirming afterwards returns 0 and not
    // an older note that is no longer displayed.
    if (q->IsEmpty()) {
        SequencialNotaFiscalAntecipada = 0;
        edtNotaFiscal->SetText(QString());
        txtNotaFiscal->SetCaption(QString());
        MessageBox(QStringLiteral("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Rewrites the field from the database, so a typed 000123 becomes 123, and a note found by
    // search shows its number as well.
    edtNotaFiscal->SetText(QString::number(q->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat(), 'f', 0));
    SequencialNotaFiscalAntecipada = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    TField *saida = q->FieldByName(QStringLiteral("DATA_SAIDA"));
    txtNotaFiscal->SetCaption(edtNotaFiscal->Text() + QStringLiteral("-") + saida->AsString());
}

// ---- "Pedidos" ---------------------------------------------------------------------------------

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Consulta_Pedidos"));
    SetCaption(QStringLiteral("Pedidos"));
    Q_Pedidos = new TQuery(this);
    Q_Pedidos->SetName(QStringLiteral("Q_Pedidos"));
    Q_Pedidos->SetDatabaseName(QStringLiteral("Data_Base"));
    // Takes the orders of the given load list and of those that have it as master, so a master
    // also shows the orders of its members. The left joins keep an order whose client or
    // representative is not found. A status outside the listed letters gives a null text, since
    // the CASE has no ELSE.
    Q_Pedidos->SQL.SetText(QStringLiteral(
        "SELECT 1 sel, P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.DATA_EMISSAO, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL,\n"
        "       CASE P.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'A' THEN 'Aprovado' WHEN 'F' THEN 'Faturado' WHEN 'C' THEN 'Cancelado'\n"
        "                       WHEN 'R' THEN 'Reprovado' END SITUACAO, E.NOME AGENTE\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT X.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO X\n"
        "                                  WHERE X.SEQUENCIAL_ROMANEIO = :sequencial_romaneio OR X.SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio)\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    DS_Pedidos = new TDataSource(this);
    DS_Pedidos->SetDataSet(Q_Pedidos);
    auto *layout = new QVBoxLayout(Panel_Client);
    grdPedidos = new TcxGrid(Panel_Client);
    grdPedidosDBTableView1 = grdPedidos->AddView();
    grdPedidosDBTableView1->setObjectName(QStringLiteral("grdPedidosDBTableView1"));
    grdPedidosDBTableView1->ReadOnly = true;
    grdPedidosDBTableView1->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedidos"), 70);
    grdPedidosDBTableView1->AddColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Categoria"), 70);
    grdPedidosDBTableView1->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70);
    grdPedidosDBTableView1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 220);
    grdPedidosDBTableView1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 90);
    grdPedidosDBTableView1->AddColumn(QStringLiteral("AGENTE"), QStringLiteral("Agente"), 180);
    grdPedidosDBTableView1->AddColumn(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90);
    // The screen only prepares the query: sequencial_romaneio has to be bound and Q_Pedidos opened
    // before the grid has rows to show.
    grdPedidosDBTableView1->SetDataSource(DS_Pedidos);
    layout->addWidget(grdPedidos, 1);
    b_faturar = new TButton(Panel_Client, QStringLiteral("&Faturar"));
    b_faturar->setObjectName(QStringLiteral("b_faturar"));
    layout->addWidget(b_faturar);
    b_faturar->OnClick = [this](QObject *s) { b_faturarClick(s); };
    resize(820, 420);
}

// Billing is done by the workspace, so F_Faturamento must exist when this runs. The query is
// closed and opened again to read the orders as billing left them, and the screen then closes
// through its own exit button.
void TF_Faturamento_Consulta_Pedidos::b_faturarClick(QObject *)
{
    F_Faturamento->faturar();
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    B_Sair->Click();
}

// ---- "Detalhe do Romaneio" ---------------------------------------------------------------------

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Detalhe"));
    SetCaption(QStringLiteral("Detalhe do Romaneio"));
    Q_Pedido = new TQuery(this);
    Q_Pedido->SetName(QStringLiteral("Q_Pedido"));
    Q_Pedido->SetDatabaseName(QStringLiteral("Data_Base"));
    // SITUACAO is kept as the raw letter beside the readable SITUACAO_PEDIDO, because the handlers
    // below compare the letter. The sort puts loading order first, so with a master the orders of
    // its member lists are interleaved: position 1 of each list comes before position 2 of any.
    Q_Pedido->SQL.SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ORDEM_CARREGAMENTO, P.DATA_EMISSAO, P.DATA_CHEGADA,\n"
        "       P.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, P.CODIGO_REPRESENTANTE, E.NOME RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       P.SITUACAO, P.EXPEDIDO,\n"
        "       CASE P.SITUACAO WHEN 'A' THEN 'ABERTO' WHEN 'E' THEN 'EXPEDIDO' WHEN 'F' THEN 'FATURADO' WHEN 'C' THEN 'CANCELADO' END SITUACAO_PEDIDO\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT X.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO X\n"
        "                                  WHERE X.SEQUENCIAL_ROMANEIO = :sequencial_romaneio OR X.SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio)\n"
        " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO"));
    DS_Pedido = new TDataSource(this);
    DS_Pedido->SetDataSet(Q_Pedido);
    btnVoltarExpedicao = new TSpeedButton(ToolBar1, QStringLiteral("&Voltar para Expedição"));
    btnVoltarExpedicao->setObjectName(QStringLiteral("btnVoltarExpedicao"));
    btnVoltarExpedicao->setToolTip(QStringLiteral("Continuar Expedição"));
    ToolBar1->addControl(btnVoltarExpedicao);
    auto *layout = new QVBoxLayout(Panel_Client);
    grdPedido = new TcxGrid(Panel_Client);
    grdPedidoDBTableView1 = grdPedido->AddView();
    grdPedidoDBTableView1->setObjectName(QStringLiteral("grdPedidoDBTableView1"));
    grdPedidoDBTableView1->ReadOnly = true;
    grdPedidoDBTableView1->AddColumn(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 70);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem"), 50);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 90);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("DATA_CHEGADA"), QStringLiteral("Chegada"), 90);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QStringLiteral("Razão Social"), 220);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"), QStringLiteral("Representante"), 180);
    grdPedidoDBTableView1->AddColumn(QStringLiteral("SITUACAO_PEDIDO"), QStringLiteral("Situação"), 90);
    grdPedidoDBTableView1->SetDataSource(DS_Pedido);
    layout->addWidget(grdPedido, 1);
    // Attached once the button exists, since the handler reads and changes it.
    Q_Pedido->AfterScroll = [this](TDataSet *ds) { Q_PedidoAfterScroll(ds); };
    btnVoltarExpedicao->OnClick = [this](QObject *s) { btnVoltarExpedicaoClick(s); };
    resize(900, 420);
}

// The button is offered only when the setting forma_faturamento is P. Its visibility is set before
// the handler is called, because the handler starts from it; the direct call covers a query that
// was opened earlier and sends no scroll event now.
void TF_Faturamento_Detalhe::FormShow()
{
    TF_Single_Form::FormShow();
    v_forma_faturamento = ValorConfiguracao(QStringLiteral("forma_faturamento")).toString();
    btnVoltarExpedicao->setVisible(v_forma_faturamento == QLatin1String("P"));
    Q_PedidoAfterScroll(Q_Pedido);
}

// Keeps the button in step with the current order. It is also called directly, by FormShow and
// after an order has been sent back.
void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(TDataSet *)
{
    // isVisibleTo asks whether the button would show once the form does, so the test also works
    // before the form is on screen, where isVisible would be false. A closed or empty query is
    // ruled out here, before its fields are read.
    if (!btnVoltarExpedicao->isVisibleTo(this) || !Q_Pedido->Active() || Q_Pedido->IsEmpty()) {
        btnVoltarExpedicao->setEnabled(false);
        return;
    }
    // Needs an order that has been shipped and is not cancelled. An invoiced one, F, leaves the
    // button enabled, so that the click can explain why it is refused.
    btnVoltarExpedicao->setEnabled(Q_Pedido->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("C")
                                   && Q_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() != 0);
}

// Sends the current order back by setting EXPEDIDO to 0; its SITUACAO is not changed. An invoiced
// order is turned away until its billing has been undone.
void TF_Faturamento_Detalhe::btnVoltarExpedicaoClick(QObject *)
{
    if (!btnVoltarExpedicao->isEnabled())
        return;
    if (Q_Pedido->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F")) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"), Caption(),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Copied before the query is closed, as it is needed for the update and again to find the
    // order after reopening.
    const QVariant pedido = Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #7843*/ NOVRA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    q->ExecSQL();
    // Reopening reads the new EXPEDIDO but loses the position, so Locate returns to the same
    // order. The handler is then called directly in case no scroll event comes; with EXPEDIDO at 0
    // it disables the button.
    Q_Pedido->Close();
    Q_Pedido->Open();
    Q_Pedido->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    Q_PedidoAfterScroll(Q_Pedido);
}
