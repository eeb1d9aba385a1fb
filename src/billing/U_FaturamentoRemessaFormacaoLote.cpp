// "Remessa Formação Lote": an export order's items matched by material to the batch-formation NF-e
// items they leave from, the exported quantities and RE numbers typed, the ties replaced in one
// transaction.
#include "billing/U_FaturamentoRemessaFormacaoLote.h"

#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

namespace remessa_lote_sql {

QString itemLote(const QString &alias)
{
    return QStringLiteral("TRUNC(TO_NUMBER(%1.CFOP)) IN (SELECT N.CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.NATUREZA_OPERACAO N\n"
                          "                                 WHERE NVL(N.REMESSA_FORMACAO_LOTE, 0) = 1)")
        .arg(alias);
}

// Builds a parenthesised scalar subquery giving the quantity already exported against one note.
// The nota argument is pasted in as an SQL expression, usually a column of the outer query, which
// correlates the sum with each outer row. With consumo, exports are left out when their order has
// situation 'C' or has a row in BOLETIM_OCORRENCIA_DEV; without it, every export of the note
// counts.
QString exportado(const QString &nota, bool consumo, const QString &condicao)
{
    // SUM over no rows is null, so NVL turns a note without exports into 0. Otherwise "quantity
    // minus exported" would be null and the >= comparisons would drop the row.
    QString s = QStringLiteral("(SELECT NVL(SUM(E.QUANTIDADE_EXPORTADA), 0) FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO E\n");
    if (consumo)
        s += QStringLiteral("   JOIN NOVRA_VEN.ITEM_PEDIDO IE ON IE.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
                            "   JOIN NOVRA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IE.SEQUENCIAL_PEDIDO\n");
    s += QStringLiteral("  WHERE E.SEQUENCIAL_NOTA_SAIDA = ") + nota;
    // The PE alias exists only when the joins above were added, so these conditions must stay
    // under the same flag. An order with a null situation is compared as a blank and still counts.
    if (consumo)
        s += QStringLiteral(" AND NVL(PE.SITUACAO, ' ') <> 'C'\n"
                            "    AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO)");
    // The extra condition lands after an existing WHERE, so it must bring its own leading AND. It
    // may use the alias E, and IE or PE only when consumo is set.
    if (!condicao.isEmpty())
        s += QLatin1Char(' ') + condicao;
    return s + QLatin1Char(')');
}

}  // namespace remessa_lote_sql

namespace {

const QString kTitulo = QStringLiteral("Remessa Formação Lote");

// The order items matched by material to the batch items of authorised notes: (a) the note chosen
// by its identifier, with the balance left by other order items; (b) the notes of a typed number,
// with the balance left by every export of the note.
QString sqlItens()
{
    // Template shared by both halves of the UNION: %1 is the lot balance, %2 the exported quantity
    // proposed, %3 the batch-item condition and %4 the way the note is picked. Order and note
    // items meet on CODIGO_MATERIAL, not on the product, so an order product may be served by a
    // different product of the same material. Columns must stay aligned in both halves, and
    // QTDE_LOTE, QTDE_EXPORTADA and NUMERO_RE are read back by name in the form.
    const QString base = QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.NOME_DEST, NF.SEQUENCIAL_NOTA SEQUENCIAL_NOTA_SAIDA, IP.SEQUENCIAL_ITEM_PEDIDO,\n"
        "       P.CODIGO_MATERIAL, P.CODIGO_PRODUTO, P.DESCRICAO, IT.UNIDADE, %1 QTDE_LOTE, %2 QTDE_EXPORTADA, :NUMERO_RE NUMERO_RE\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
        "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  JOIN NOVRA_VEN.PRODUTO PN ON PN.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "  JOIN NOVRA_NFE.ITEM_NOTA IT ON IT.CODIGO_PRODUTO = TO_CHAR(PN.CODIGO_PRODUTO)\n"
        "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = IT.ID_NOTA_FISCAL\n"
        " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NF.SITUACAO = 'A' AND %3\n"
        "   AND %4\n");
    // Quantity taken from the note for the same material by other order items. The current item's
    // own export is excluded because saving replaces it, so its quantity is available again. P and
    // IP come from the outer query.
    const QString outros = remessa_lote_sql::exportado(QStringLiteral("NF.SEQUENCIAL_NOTA"), true,
                                                        QStringLiteral("AND E.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                                                                       "AND E.SEQUENCIAL_ITEM_PEDIDO <> IP.SEQUENCIAL_ITEM_PEDIDO"));
    // For a note item of 100 with 30 exported by other order items and 20 by this one, the balance
    // is 100 - 30 = 70. That figure is used both as the limit and as the proposed quantity.
    const QString saldoA = QStringLiteral("IT.QUANTIDADE - ") + outros;
    // The four-argument form of arg substitutes all the markers in one pass, so text inserted for
    // one marker is not scanned for another. The filter here has no extra condition, so it also
    // counts this item's own exports: with the figures above it tests 100 >= 50.
    const QString parteA = base.arg(saldoA, saldoA, remessa_lote_sql::itemLote(QStringLiteral("IT")),
                                    QStringLiteral("NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND IT.QUANTIDADE >= ")
                                        + remessa_lote_sql::exportado(QStringLiteral("NF.SEQUENCIAL_NOTA"), true, QString()));
    const QString todos = remessa_lote_sql::exportado(QStringLiteral("NF.SEQUENCIAL_NOTA"), false, QString());
    // When the note is found by its number, the limit is reduced by every export of the note, this
    // item's included, and the quantity proposed is the order item's own. With 100 in the note, 50
    // exported and an order item of 40, the row shows 70 nowhere: it shows 50 as the limit and 40
    // as proposed.
    const QString parteB = base.arg(QStringLiteral("IT.QUANTIDADE - ") + todos, QStringLiteral("IP.QUANTIDADE"),
                                    remessa_lote_sql::itemLote(QStringLiteral("IT")),
                                    QStringLiteral("NF.NUMERO_DOCUMENTO = :NUMERO_NFE AND IT.QUANTIDADE >= ") + todos);
    // UNION, unlike UNION ALL, folds rows that are equal in every column. Both halves always run,
    // and the form binds 0 for the key it is not using. The ordering matters too: edtNFeLoteExit
    // takes the note's identity from the first row.
    return QStringLiteral("SELECT /*PRG# 4407*/ * FROM (\n") + parteA + QStringLiteral("UNION\n") + parteB
           + QStringLiteral(") X ORDER BY X.ID_NOTA_FISCAL, X.CODIGO_PRODUTO, X.SEQUENCIAL_ITEM_PEDIDO");
}

}  // namespace

// Builds the controls, the in-memory item set and its grid in code, and attaches the event
// handlers at the end, when the controls they touch already exist.
TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_FaturamentoRemessaFormacaoLote"));
    SetCaption(kTitulo);
    B_Sair->hide();
    auto *v = new QVBoxLayout(Panel_Client);
    auto *g = new QGridLayout;
    auto numero = [this](const QString &nome) {
        auto *e = new TEdit(Panel_Client);
        e->setObjectName(nome);
        // The validator limits typing to whole numbers. An emptied field is still possible and is
        // read as 0 by valor.
        e->setValidator(new QIntValidator(0, 999999999, e));
        e->setMaximumWidth(110);
        return e;
    };
    auto botao = [this](const QString &nome) {
        auto *b = new TSpeedButton(Panel_Client, QStringLiteral("..."));
        b->setObjectName(nome);
        b->setToolTip(QStringLiteral("Pesquisar (F3)"));
        return b;
    };
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Romaneio")), 0, 0);
    lblRomaneio = new TLabel(Panel_Client);
    lblRomaneio->setObjectName(QStringLiteral("lblRomaneio"));
    g->addWidget(lblRomaneio, 0, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Pedido")), 1, 0);
    edtPedido = numero(QStringLiteral("edtPedido"));
    btnPesquisaPedido = botao(QStringLiteral("btnPesquisaPedido"));
    lblNomeCliente = new TLabel(Panel_Client);
    lblNomeCliente->setObjectName(QStringLiteral("lblNomeCliente"));
    g->addWidget(edtPedido, 1, 1);
    g->addWidget(btnPesquisaPedido, 1, 2);
    g->addWidget(lblNomeCliente, 1, 3);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("NFe Lote")), 2, 0);
    edtNFeLote = numero(QStringLiteral("edtNFeLote"));
    btnPesquisaNFeLote = botao(QStringLiteral("btnPesquisaNFeLote"));
    lblNomeDestinatario = new TLabel(Panel_Client);
    lblNomeDestinatario->setObjectName(QStringLiteral("lblNomeDestinatario"));
    g->addWidget(edtNFeLote, 2, 1);
    g->addWidget(btnPesquisaNFeLote, 2, 2);
    g->addWidget(lblNomeDestinatario, 2, 3);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Número RE")), 3, 0);
    edtNumeroRE = new TEdit(Panel_Client);
    edtNumeroRE->setObjectName(QStringLiteral("edtNumeroRE"));
    edtNumeroRE->setMaxLength(20);
    g->addWidget(edtNumeroRE, 3, 1, 1, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    Q_Itens = new TRxMemoryData(this);
    Q_Itens->SetName(QStringLiteral("Q_Itens"));
    DS_Itens = new TDataSource(this);
    DS_Itens->SetDataSet(Q_Itens);
    grdItens = new TcxGrid(Panel_Client);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    viewItens = grdItens->AddView();
    viewItens->setObjectName(QStringLiteral("viewItens"));
    viewItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70);
    viewItens->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
    viewItens->AddColumn(QStringLiteral("QTDE_LOTE"), QStringLiteral("Qtde Lote"), 90);
    // Only this column and NUMERO_RE are opened for editing; what is typed in them is checked by
    // Q_ItensBeforePost when the row is posted.
    viewItens->AddColumn(QStringLiteral("QTDE_EXPORTADA"), QStringLiteral("Qtde Exportada"), 100).Editing = true;
    viewItens->AddColumn(QStringLiteral("NUMERO_RE"), QStringLiteral("Número RE"), 140).Editing = true;
    viewItens->SetDataSource(DS_Itens);
    viewItens->ColumnsChanged();
    v->addWidget(grdItens, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new TButton(Panel_Client, QStringLiteral("&Ok"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Confirmar Remessa Formação Lote"));
    btnCancelar = new TButton(Panel_Client, QStringLiteral("&Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Cancel carries its own modal result, whereas Ok has none: btnOkClick sets mrOk itself once
    // the transaction is confirmed, so a refused or failed save leaves the form open.
    btnCancelar->ModalResult = mrCancel;
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);

    // The wait panel belongs to the form and sits in no layout, so carregaItens gives it the
    // form's whole area and raises it each time.
    pnlAguarde = new TPanel(this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    auto *aguarde = new QVBoxLayout(pnlAguarde);
    aguarde->addWidget(new TLabel(pnlAguarde, QStringLiteral("Por favor aguarde... Localizando os dados da NFe Lote Informada")), 0,
                       Qt::AlignCenter);
    pnlAguarde->setAutoFillBackground(true);
    pnlAguarde->hide();

    edtPedido->OnExit = [this](QObject *s) { edtPedidoExit(s); };
    btnPesquisaPedido->OnClick = [this](QObject *s) { btnPesquisaPedidoClick(s); };
    btnPesquisaNFeLote->OnClick = [this](QObject *s) { btnPesquisaNFeLoteClick(s); };
    edtNFeLote->OnEnter = [this](QObject *s) { edtNFeLoteEnter(s); };
    edtNFeLote->OnExit = [this](QObject *s) { edtNFeLoteExit(s); };
    edtNumeroRE->OnExit = [this](QObject *s) { edtNumeroREExit(s); };
    Q_Itens->BeforePost = [this](TDataSet *ds) { Q_ItensBeforePost(ds); };
    // Rows come only from the query, so an insert started from the grid is aborted. carregaItens
    // has to lift this handler while it fills the set.
    Q_Itens->BeforeInsert = [](TDataSet *) { Abort(); };
    btnOk->OnClick = [this](QObject *s) { btnOkClick(s); };
    resize(760, 420);
}

// Blank or non-numeric text converts to 0, which is why callers test for a value of 0 or less
// instead of checking the text first.
double TF_FaturamentoRemessaFormacaoLote::valor(const TEdit *edit) { return edit->Text().trimmed().toDouble(); }

// Resets what a previous showing left behind, then preselects the order when the romaneio has
// exactly one. FSequencialRomaneio must be set before the form is shown, because the caption and
// the queries depend on it.
void TF_FaturamentoRemessaFormacaoLote::FormShow()
{
    TF_Single_Form5::FormShow();
    lblRomaneio->SetCaption(QString::number(FSequencialRomaneio, 'f', 0));
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    FSequencialPedido = FSequencialPedidoOLD = 0;
    edtPedido->SetText(QStringLiteral("0"));
    lblNomeCliente->SetCaption(QString());
    limpaNFeLote();
    edtNumeroRE->clear();
    // An aggregate without GROUP BY returns one row even when nothing matches, so no empty check
    // is needed. With orders 812 and 815 it gives 812 and 2, and nothing is preselected; with 812
    // alone it gives 812 and 1.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4407*/ MIN(SEQUENCIAL_PEDIDO), COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"));
    q->ParamByName(QStringLiteral("R"))->SetAsFloat(FSequencialRomaneio);
    q->Open();
    if (q->Fields(1)->AsInteger() == 1) {
        edtPedido->SetText(q->Fields(0)->AsString());
        // The exit handler is called directly because the text was set by code, and it applies the
        // category check that the count above leaves out.
        edtPedidoExit(edtPedido);
    }
}

// The base form sees the key first. F3 then acts as the search button of whichever edit has the
// focus, and key is zeroed to mark it as handled.
void TF_FaturamentoRemessaFormacaoLote::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_Single_Form5::FormKeyDown(key, shift);
    if (key != VK_F3)
        return;
    if (ActiveControl() == edtPedido) {
        key = 0;
        btnPesquisaPedido->Click();
    } else if (ActiveControl() == edtNFeLote) {
        key = 0;
        btnPesquisaNFeLote->Click();
    }
}

// Returns the note side to "nothing chosen". Current and old values are zeroed together, so a
// following edtNFeLoteExit on the 0 shown finds no change and loads nothing. The RE text is kept,
// but its edit is disabled until items are loaded.
void TF_FaturamentoRemessaFormacaoLote::limpaNFeLote()
{
    FIDNotaFiscal = FIDNotaFiscalOld = 0;
    FNumeroNFe = FNumeroNFeOld = 0;
    edtNFeLote->SetText(QStringLiteral("0"));
    lblNomeDestinatario->SetCaption(QString());
    Q_Itens->Close();
    edtNumeroRE->setEnabled(false);
}

// Accepts the typed order only if it belongs to this romaneio and its category has
// VENDA_EXPORTACAO_LOTE set to 1. Zero, blank or an order not found also clears the note and its
// items, since they were matched to an order's materials.
void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(QObject *)
{
    FSequencialPedido = valor(edtPedido);
    if (FSequencialPedido <= 0) {
        lblNomeCliente->SetCaption(QString());
        FSequencialPedidoOLD = 0;
        limpaNFeLote();
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4407*/ C.NOME_FANTAZIA FROM NOVRA_VEN.PEDIDO P\n"
                                         "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                         "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                         " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                         "   AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSequencialPedido);
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    q->Open();
    if (q->IsEmpty()) {
        lblNomeCliente->SetCaption(QString());
        MessageBox(QStringLiteral("Atenção! Pedido não localizado. Por favor verifique! "), Caption(), MB_OK | MB_ICONERROR);
        FSequencialPedidoOLD = 0;
        limpaNFeLote();
        return;
    }
    lblNomeCliente->SetCaption(q->Fields(0)->AsString());
    // Leaving the field without changing the order keeps the loaded items and whatever was typed
    // in them; only a different order discards them.
    if (FSequencialPedido != FSequencialPedidoOLD)
        limpaNFeLote();
    FSequencialPedidoOLD = FSequencialPedido;
}

// Opens the shared search window with the same romaneio and category conditions that edtPedidoExit
// applies. The result is used as the order number, so Pedido must remain the column that
// ResultField selects.
void TF_FaturamentoRemessaFormacaoLote::btnPesquisaPedidoClick(QObject *)
{
    SetActiveControl(edtPedido);
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT /*PRG# 4407*/ P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTAZIA \"Nome Fantasia\" FROM NOVRA_VEN.PEDIDO P\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                       "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1\n"
                       "   AND UPPER(NVL(C.NOME_FANTAZIA, ' ')) LIKE :WordSearch ORDER BY P.SEQUENCIAL_PEDIDO"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Without a chosen row the current order and its items stay as they were.
    if (v.isNull() || !v.isValid())
        return;
    edtPedido->SetText(QString::number(v.toDouble(), 'f', 0));
    edtPedidoExit(edtPedido);
}

// Lists the authorised notes with batch items whose material appears in the order. An order is
// required first because its materials restrict the list.
void TF_FaturamentoRemessaFormacaoLote::btnPesquisaNFeLoteClick(QObject *)
{
    if (FSequencialPedido <= 0) {
        MessageBox(QStringLiteral("Atenção! É necessário informa o Pedido. Por favor verifique! "), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(edtPedido);
        return;
    }
    SetActiveControl(edtNFeLote);
    F_PesquisaGlobal->Query->Close();
    // Item conditions apply before the grouping, so "Qtde Enviada" sums only the items that pass
    // them. The unit is part of the grouping, so a note with items in two units appears on two
    // lines.
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT /*PRG# 4407*/ NF.ID_NOTA_FISCAL \"Chave\", NF.DATA_EMISSAO \"Data Emissão\", NF.ESPECIE \"Espécie\", NF.SERIE \"Série\",\n"
                       "       NF.NUMERO_DOCUMENTO \"Documento\", NF.NOME_DEST \"Cliente\", SUM(IT.QUANTIDADE) \"Qtde Enviada\", IT.UNIDADE \"Unidade Medida\"\n"
                       "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                       "  JOIN NOVRA_NFE.ITEM_NOTA IT ON IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                       "  JOIN NOVRA_VEN.PRODUTO PN ON IT.CODIGO_PRODUTO = TO_CHAR(PN.CODIGO_PRODUTO)\n"
                       " WHERE NF.SITUACAO = 'A' AND ")
        + remessa_lote_sql::itemLote(QStringLiteral("IT"))
        + QStringLiteral("\n   AND PN.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
                         "         JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                         "        WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
                         "   AND IT.QUANTIDADE >= ")
        + remessa_lote_sql::exportado(QStringLiteral("NF.SEQUENCIAL_NOTA"), true, QString())
        + QStringLiteral("\n GROUP BY NF.ID_NOTA_FISCAL, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.NOME_DEST, IT.UNIDADE\n"
                         " ORDER BY NF.DATA_EMISSAO DESC, NF.ID_NOTA_FISCAL DESC"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSequencialPedido);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !v.isValid())
        return;
    // Clearing the old identifier makes the choice look like a change to edtNFeLoteExit. Choosing
    // note 5001 gives 5001 against 0, with both numbers at 0, so it loads by identifier alone;
    // this also reloads when the same note is picked again.
    FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    FIDNotaFiscal = v.toDouble();
    // The chosen note stands alone: the edit's old text is no number to load as well.
    edtNFeLote->SetText(QStringLiteral("0"));
    edtNFeLoteExit(edtNFeLote);
}

// Remembers the number on entry, so the exit handler can tell whether the user changed it.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(QObject *) { FNumeroNFeOld = valor(edtNFeLote); }

// Loads the items when either the identifier or the number differs from its old value. After a
// successful load all four values and the edit hold the identifier, so leaving the field again
// does nothing. Typing 77 over a loaded 5001 leaves the identifiers equal and the numbers
// different: the identifier is dropped and the search goes by document number 77.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(QObject *)
{
    FNumeroNFe = valor(edtNFeLote);
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe == FNumeroNFeOld)
        return;
    // A number typed over the note last loaded replaces it rather than adding its items to it.
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe != FNumeroNFeOld)
        FIDNotaFiscal = 0;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        limpaNFeLote();
        return;
    }
    carregaItens();
    if (Q_Itens->IsEmpty()) {
        // limpaNFeLote zeroes the number, so it is saved first and then restored as both current
        // and old. The user still sees what was typed, and leaving the field again unchanged does
        // not repeat the search or the message.
        const double numero = FNumeroNFe;
        limpaNFeLote();
        FNumeroNFeOld = FNumeroNFe = numero;
        edtNFeLote->SetText(QString::number(numero, 'f', 0));
        MessageBox(QStringLiteral("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! "), Caption(),
                   MB_OK | MB_ICONERROR);
        return;
    }
    Q_Itens->First();
    lblNomeDestinatario->SetCaption(Q_Itens->FieldByName(QStringLiteral("NOME_DEST"))->AsString());
    const double id = Q_Itens->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    // The edit now shows the note's identifier instead of the document number typed. Keeping the
    // four values equal to it is what makes the next exit a no-op.
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = id;
    edtNFeLote->SetText(QString::number(id, 'f', 0));
    edtNumeroRE->setEnabled(true);
}

// Runs the item query for the current order, note identifier and number, and copies the result
// into Q_Itens. An empty result is not an error here; edtNFeLoteExit tests for it.
void TF_FaturamentoRemessaFormacaoLote::carregaItens()
{
    pnlAguarde->setGeometry(rect());
    pnlAguarde->raise();
    pnlAguarde->show();
    TAmpulheta ampulheta;
    // Lets the wait panel paint before the query blocks the thread. User input is excluded so that
    // a click or key cannot start another action in the middle of the load.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto q = NovaConsulta(sqlItens());
    const QString re = edtNumeroRE->Text().trimmed();
    // A blank RE goes in as thirty spaces. The code that reads the field trims it, so such rows
    // still count as having no RE and are filled by edtNumeroREExit.
    q->ParamByName(QStringLiteral("NUMERO_RE"))->SetAsString(re.isEmpty() ? QString(30, QLatin1Char(' ')) : re);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSequencialPedido);
    q->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(FIDNotaFiscal);
    q->ParamByName(QStringLiteral("NUMERO_NFE"))->SetAsFloat(FNumeroNFe);
    // The rows come in as the query gives them: the typing rules apply to what the user changes.
    const auto antesInserir = Q_Itens->BeforeInsert;
    const auto antesGravar = Q_Itens->BeforePost;
    Q_Itens->BeforeInsert = nullptr;
    Q_Itens->BeforePost = nullptr;
    // Runs on both the normal and the failing path; without it the form would be left without its
    // typing rules and covered by the wait panel.
    auto restaura = [&] {
        Q_Itens->BeforeInsert = antesInserir;
        Q_Itens->BeforePost = antesGravar;
        pnlAguarde->hide();
    };
    try {
        // The query is opened before the current set is closed, so if it fails the rows already
        // loaded are still there.
        q->Open();
        Q_Itens->Close();
        Q_Itens->LoadFromDataSet(q.get(), 0, TLoadMode::lmCopy);
        Q_Itens->First();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
    edtNumeroRE->setEnabled(!Q_Itens->IsEmpty());
}

// Copies the RE typed in the header to the rows that have none. With "A1" typed, rows holding
// blank and "B2" end as "A1" and "B2"; changing the header afterwards does not alter rows already
// filled.
void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(QObject *)
{
    const QString re = edtNumeroRE->Text().trimmed();
    if (re.isEmpty() || !Q_Itens->Active())
        return;
    const TBookmark marca = Q_Itens->GetBookmark();
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        if (!Q_Itens->FieldByName(QStringLiteral("NUMERO_RE"))->AsString().trimmed().isEmpty())
            continue;
        Q_Itens->Edit();
        Q_Itens->FieldByName(QStringLiteral("NUMERO_RE"))->SetAsString(re);
        // Posting goes through Q_ItensBeforePost, so the RE has to be set before this call.
        Q_Itens->Post();
    }
    Q_Itens->GotoBookmark(marca);
}

// Enforces the row rules on each post: the exported quantity may equal the lot quantity but not
// exceed it, so 70 of 70 passes and 70.5 is refused, and the RE may not be blank.
void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(TDataSet *ds)
{
    auto recusa = [this, ds](const QString &texto) {
        MessageBox(texto, Caption(), MB_OK | MB_ICONERROR);
        // Cancel drops the pending edit, returning the row to its former values, and Abort then
        // stops the post. Since recusa does not return, the second check runs only if the first
        // one passed.
        ds->Cancel();
        Abort();
    };
    if (ds->FieldByName(QStringLiteral("QTDE_EXPORTADA"))->AsFloat() > ds->FieldByName(QStringLiteral("QTDE_LOTE"))->AsFloat())
        recusa(QStringLiteral("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "));
    if (ds->FieldByName(QStringLiteral("NUMERO_RE"))->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! É obrigatório informar o Número RE. Por favor verifique! "));
}

// Validates the header, posts any pending row and rewrites the ties between order items and notes.
// A refusal shows its message, moves the focus to the field concerned and leaves through Abort, so
// the checks after it are not reached.
void TF_FaturamentoRemessaFormacaoLote::btnOkClick(QObject *)
{
    auto recusa = [this](const QString &texto, QWidget *campo) {
        MessageBox(texto, Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(campo);
        Abort();
    };
    if (valor(edtPedido) <= 0)
        recusa(QStringLiteral("É obrigatório informar o Pedido."), edtPedido);
    if (valor(edtNFeLote) <= 0)
        recusa(QStringLiteral("É obrigatório informar a NFe Lote."), edtNFeLote);
    if (edtNumeroRE->Text().trimmed().isEmpty())
        recusa(QStringLiteral("É obrigatório informar o Número RE."), edtNumeroRE);
    if (!Q_Itens->Active() || Q_Itens->IsEmpty())
        recusa(QStringLiteral("Não existem itens para serem incluídos."), grdItens);
    // A row still being edited would otherwise be saved without passing the rules. This happens
    // before the transaction opens, so a refusal here has nothing to undo.
    if (Q_Itens->State() == TDataSetState::dsEdit)
        Q_Itens->Post();
    try {
        UnidadeTrabalho transacao(DataModule_Library->Database1, QStringLiteral("REMESSA_FORMACAO_LOTE"));
        // The order item, note and material together identify what is replaced; ties of the same
        // item to other notes are left alone.
        auto apaga = NovaConsulta(QStringLiteral("DELETE /*PRG# 4407*/ FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO\n"
                                                 " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                                                 "   AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
        // The key comes from the sequence at each insert, so saving again gives the tie a new
        // identifier instead of keeping the old one.
        auto insere = NovaConsulta(QStringLiteral(
            "INSERT /*PRG# 4407*/ INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL,\n"
            "       QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA)\n"
            "VALUES (NOVRA_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :CODIGO_MATERIAL, :QUANTIDADE_EXPORTADA, :NUMERO_RE,\n"
            "        :SEQUENCIAL_NOTA_SAIDA)"));
        for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
            auto f = [this](const char *n) { return Q_Itens->FieldByName(QString::fromLatin1(n)); };
            // Both statements share these three parameters and are bound from the same row, so the
            // delete targets exactly the tie the insert recreates. The delete must run first, or
            // it would remove the new row as well.
            for (TQuery *q : {apaga.get(), insere.get()}) {
                q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(f("SEQUENCIAL_ITEM_PEDIDO")->Value());
                q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(f("SEQUENCIAL_NOTA_SAIDA")->Value());
                q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(f("CODIGO_MATERIAL")->Value());
            }
            apaga->ExecSQL();
            insere->ParamByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetValue(f("QTDE_EXPORTADA")->Value());
            insere->ParamByName(QStringLiteral("NUMERO_RE"))->SetAsString(f("NUMERO_RE")->AsString().trimmed());
            insere->ExecSQL();
        }
        // Reached only after every row has been deleted and inserted without an exception, so the
        // set of ties is confirmed as a whole.
        transacao.confirma();
    } catch (const EAbort &) {
        // Handlers are tried in order, so this one comes before the general one: an abort passes
        // through silently instead of being reported as a failed insert.
        throw;
    } catch (const std::exception &e) {
        // Framework exceptions carry their message as a QString; for other standard exceptions the
        // text of what() is decoded as UTF-8.
        const auto *ex = dynamic_cast<const Exception *>(&e);
        MessageBox(QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: ") + (ex ? ex->Message() : QString::fromUtf8(e.what())), Caption(),
                   MB_OK | MB_ICONERROR);
        // No modal result is set, so the form stays open with the typed rows and the user can try
        // again.
        return;
    }
    SetModalResult(mrOk);
}
