/*
 * Runs the dialog that gathers the justification and motive for cancelling the selected notes and
 * hands them to the workspace through dadosCancelamento, with a flag telling confirmation from
 * exit. When the notes have reader-shipped items, it also asks for a physical reception or a
 * destination order, and can move the shipped boxes to that order. FormShow works out the mode,
 * either one reader note typed in the edits or several filled in row by row, and the handlers
 * branch on it. The methods share the current row of the workspace's Q_NFeSelecionada, so the
 * cursor must stand on the right note before a check, write or transfer. Transfers are recorded
 * per note in m_transferencias, so that changing the destination, changing the motive or leaving
 * without confirming can bring the boxes back.
 */
#include "edoc/U_eDocCancelamento.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_eDocCancelamento *F_eDocCancelamento = nullptr;

namespace {

// Never returns: after the message it throws EAbort, so the calling check and whatever called it
// stop there. Any clean-up the caller needs must be done before this call.
void aviso(const QString &texto, const QString &titulo)
{
    MessageBox(texto, titulo, MB_OK | MB_ICONWARNING);
    throw EAbort();
}

// Returns 0 for blank, non-numeric or overflowing text, and callers read 0 as nothing informed.
// For example, " 45 " gives 45, while "12a" and "1.234" both give 0.
int numero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The text stops in the middle of a sentence on purpose, because each user appends the name of the
// button to click. It is a narrow literal, so it has to go through QString::fromUtf8 to keep its
// accents.
const char *const kRestaramItens = "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
                                   "Pedido de Destino! Por favor, clique novamente em ";

// The receptions that may bring back a note's goods: closed, of the company, with items, of the
// note, whose order shipped by label reading.
QString recepcoesAceitas(const QString &empresa, const QString &nota)
{
    // Both arguments are pasted in as SQL text, so they may be bind names, as in
    // ValidarRecepcaoFisica, or plain numbers, as in SQLPesquisaRecepcao. The shared condition
    // keeps the search list and the validation in agreement. The query in front of it must give
    // RECEPCAO_PRODUTO the alias R, and further conditions can be added after it with AND.
    return QStringLiteral(" WHERE R.TIPO_RECEPCAO = 'N'\n"
                          "   AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.CODIGO_EMPRESA = %1\n"
                          "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n"
                          "   AND R.SEQUENCIAL_NOTA_SAIDA = %2\n"
                          "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                          "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND IP.MODO_EMBARQUE = 'L')")
        .arg(empresa, nota);
}

}  // namespace

// Builds all panels for both modes once; which of them are seen is decided later by
// ConfiguraPaineis, ConfiguraMotivo and ConfiguraTransferencia. The workspace is kept as a plain
// pointer and its selection query feeds the grid, so it must outlive the dialog.
TF_eDocCancelamento::TF_eDocCancelamento(QWidget *owner, TF_eDoc *workspace) : TF_Single_Form5(owner), m_workspace(workspace)
{
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    SetCaption(QStringLiteral("Cancelamento"));
    SpeedButton3 = ToolBar1->AddButton(QStringLiteral("SpeedButton3"), QStringLiteral("&OK"), QStringLiteral("Confirma os dados"));
    SpeedButton3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // "&OK" before "&Sair", as the toolbar shows them.
    QList<QWidget *> ordem = ToolBar1->Controls();
    // AddButton has already placed the button in the toolbar, so it is taken out of the list
    // before being put in front; otherwise it would be listed twice.
    ordem.removeAll(SpeedButton3);
    ordem.prepend(SpeedButton3);
    ToolBar1->Reorder(ordem);
    B_Sair->setToolTip(QStringLiteral("Fecha a tela"));
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };

    auto *l = new QVBoxLayout(Panel_Client);
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Justificativa:")));
    MemoJustificativaCancelamento = new TMemo(Panel_Client);
    MemoJustificativaCancelamento->setObjectName(QStringLiteral("MemoJustificativaCancelamento"));
    l->addWidget(MemoJustificativaCancelamento, 1);

    pnlMotivoCancelamento = new TPanel(Panel_Client);
    pnlMotivoCancelamento->setObjectName(QStringLiteral("pnlMotivoCancelamento"));
    {
        auto *h = new QHBoxLayout(pnlMotivoCancelamento);
        h->addWidget(new TLabel(pnlMotivoCancelamento, QStringLiteral("Motivo:")));
        rdbDesistenciaVenda = new TRadioButton(pnlMotivoCancelamento, QStringLiteral("Desistência da Venda"));
        rdbDesistenciaVenda->setObjectName(QStringLiteral("rdbDesistenciaVenda"));
        rdbNovoFaturamento = new TRadioButton(pnlMotivoCancelamento, QStringLiteral("Novo Faturamento"));
        rdbNovoFaturamento->setObjectName(QStringLiteral("rdbNovoFaturamento"));
        rdbDesistenciaVenda->setChecked(true);
        h->addWidget(rdbDesistenciaVenda);
        h->addWidget(rdbNovoFaturamento);
        h->addStretch(1);
    }
    l->addWidget(pnlMotivoCancelamento);
    // Builds one labelled edit in a panel of its own. The panel and edit come in as references to
    // pointers, so the call fills the members themselves. The stretch added last is what botao
    // relies on to find its insertion point.
    auto linha = [&](TPanel *&painel, TEdit *&edit, const char *nomePainel, const char *nomeEdit, const QString &rotulo) {
        painel = new TPanel(Panel_Client);
        painel->setObjectName(QString::fromLatin1(nomePainel));
        auto *h = new QHBoxLayout(painel);
        h->addWidget(new TLabel(painel, rotulo));
        edit = new TEdit(painel);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        h->addWidget(edit);
        h->addStretch(1);
        l->addWidget(painel);
    };
    // The panel must already have a QHBoxLayout ending in a stretch, because the cast is unchecked
    // and the position is count() - 1. With label, edit and stretch the count is 3 and the button
    // goes in at 2; the next one sees 4 and goes in at 3, so buttons appear in creation order.
    auto botao = [](TPanel *painel, const char *nome, const QString &texto, const QString &dica) {
        auto *b = new TSpeedButton(painel, texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        auto *h = static_cast<QHBoxLayout *>(painel->layout());
        h->insertWidget(h->count() - 1, b);  // before the stretch
        return b;
    };
    linha(pnlRecepcaoFisica, edtRecepcaoFisica, "pnlRecepcaoFisica", "edtRecepcaoFisica", QStringLiteral("Recepção Física:"));
    spBtnPesquisaRecepFisica = botao(pnlRecepcaoFisica, "spBtnPesquisaRecepFisica", QStringLiteral("..."), QStringLiteral("Pesquisa Recepção Física (F3)"));
    linha(pnlPedidoDestino, edtPedidoDestino, "pnlPedidoDestino", "edtPedidoDestino", QStringLiteral("Pedido Destino:"));
    spBtnPesquisaPedidoDestino = botao(pnlPedidoDestino, "spBtnPesquisaPedidoDestino", QStringLiteral("..."), QStringLiteral("Pesquisa Pedido Destino (F3)"));
    btnTranferenciaExpedicao = botao(pnlPedidoDestino, "btnTranferenciaExpedicao", QStringLiteral("Transferir Expedição"),
                                     QStringLiteral("Transfere os produtos expedidos para o Pedido Destino"));
    pnlRealizouTransferencia = new TPanel(Panel_Client);
    pnlRealizouTransferencia->setObjectName(QStringLiteral("pnlRealizouTransferencia"));
    {
        auto *h = new QHBoxLayout(pnlRealizouTransferencia);
        ckbRealizaTransferencia = new TCheckBox(pnlRealizouTransferencia, QStringLiteral("Realizou Transferência dos Produtos Expedidos"));
        ckbRealizaTransferencia->setObjectName(QStringLiteral("ckbRealizaTransferencia"));
        // Shown, never typed: only the transfer ticks it.
        ckbRealizaTransferencia->setAttribute(Qt::WA_TransparentForMouseEvents);
        ckbRealizaTransferencia->setFocusPolicy(Qt::NoFocus);
        h->addWidget(ckbRealizaTransferencia);
        h->addStretch(1);
    }
    l->addWidget(pnlRealizouTransferencia);
    // Leaving an edit runs its check at once. The same checks run again on OK, since a shortcut
    // can confirm while the focus is still in the edit.
    edtRecepcaoFisica->OnExit = [this](QObject *) { ValidarRecepcaoFisica(); };
    edtPedidoDestino->OnExit = [this](QObject *) { edtPedidoDestinoExit(); };
    // Makes F3 in an edit act as its search button. When the button is disabled the key is left
    // untouched. Otherwise it is cleared before the click, so it counts as consumed even if the
    // search handler throws.
    auto f3 = [](TSpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && b->isEnabled()) {
                key = 0;
                b->Click();
            }
        };
    };
    edtRecepcaoFisica->OnKeyDown = f3(spBtnPesquisaRecepFisica);
    edtPedidoDestino->OnKeyDown = f3(spBtnPesquisaPedidoDestino);
    spBtnPesquisaRecepFisica->OnClick = [this](QObject *) { spBtnPesquisaRecepFisicaClick(); };
    spBtnPesquisaPedidoDestino->OnClick = [this](QObject *) { spBtnPesquisaPedidoDestinoClick(); };
    btnTranferenciaExpedicao->OnClick = [this](QObject *) { btnTranferenciaExpedicaoClick(); };

    pnlDocumentosItensLeitor = new TPanel(Panel_Client);
    pnlDocumentosItensLeitor->setObjectName(QStringLiteral("pnlDocumentosItensLeitor"));
    {
        auto *v = new QVBoxLayout(pnlDocumentosItensLeitor);
        v->addWidget(new TLabel(pnlDocumentosItensLeitor, QStringLiteral(" Documentos com Leitor ")));
        dtsDocumentosComLeitor = new TDataSource(this);
        // The grid works directly on the workspace's selection, so a value typed in a row is the
        // one that valorInformado and the OK loop read, and the grid's current row is the note the
        // row buttons act on.
        dtsDocumentosComLeitor->SetDataSet(workspace->Q_NFeSelecionada);
        cxGridDocumentos = new TcxGrid(pnlDocumentosItensLeitor);
        cxGridDocumentosView = cxGridDocumentos->AddView();
        cxGridDocumentosView->SetDataSource(dtsDocumentosComLeitor);
        cxGridDocumentosView->AddColumn(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"), 90);
        cxGridDocumentosView->AddColumn(QStringLiteral("ID_RECEPCAO_PRODUTO"), QStringLiteral("Recepção Física"), 110).Editing = true;
        cxGridDocumentosView->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"), QStringLiteral("Pedido Destino"), 110).Editing = true;
        cxGridDocumentosView->AddColumn(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"), QStringLiteral("Transferência Expedição"), 130).CheckBox = true;
        cxGridDocumentosView->ColumnsChanged();
        // Shows only notes with at least one reader item. The others stay in the dataset, which is
        // why the loops over it test QTD_ITENS_LEITOR again instead of relying on what the grid
        // displays.
        cxGridDocumentosView->ViewFilter = [](TDataSet *ds, int row) {
            return ds->rowValue(row, ds->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->Index()).toInt() >= 1;
        };
        cxGridDocumentosView->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) { cxGridDocumentosKeyDown(key); };
        v->addWidget(cxGridDocumentos);
        auto *botoes = new TPanel(pnlDocumentosItensLeitor);
        auto *h = new QHBoxLayout(botoes);
        h->addStretch(1);
        // This row of buttons starts with only a stretch, so the first button goes in at position
        // 0 and the following ones after it, all to the left of the stretch.
        btnPesquisaRecepcaoDocumento = botao(botoes, "btnPesquisaRecepcaoDocumento", QStringLiteral("Recepção Física..."),
                                             QStringLiteral("Pesquisa a Recepção Física do documento"));
        btnPesquisaPedidoDestinoDocumento = botao(botoes, "btnPesquisaPedidoDestinoDocumento", QStringLiteral("Pedido Destino..."),
                                                  QStringLiteral("Pesquisa o Pedido Destino do documento"));
        btnTranferenciaPedido = botao(botoes, "btnTranferenciaPedido", QStringLiteral("Transferir Expedição"),
                                      QStringLiteral("Transfere os produtos expedidos do documento para o seu Pedido Destino"));
        btnPesquisaRecepcaoDocumento->OnClick = [this](QObject *) { btnPesquisaRecepcaoDocumentoClick(); };
        btnPesquisaPedidoDestinoDocumento->OnClick = [this](QObject *) { btnPesquisaPedidoDestinoDocumentoClick(); };
        btnTranferenciaPedido->OnClick = [this](QObject *) { btnTranferenciaPedidoClick(); };
        v->addWidget(botoes);
    }
    l->addWidget(pnlDocumentosItensLeitor);
    // The two motives are not symmetrical: giving up the sale must first undo the transfers made,
    // while choosing new billing only rearranges the controls.
    rdbDesistenciaVenda->OnClick = [this](QObject *) { rdbDesistenciaVendaClick(); };
    rdbNovoFaturamento->OnClick = [this](QObject *) { ConfiguraMotivo(); };
    resize(560, 360);
}

void TF_eDocCancelamento::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Stays false until SpeedButton3Click has passed every check. FormClose reads it to decide
    // whether the transfers stand or are undone.
    vConfirma = false;
}

// The query belongs to the workspace and may be closed or empty, so callers test Active() and,
// where they read a row, IsEmpty().
TQuery *TF_eDocCancelamento::selecao() const { return m_workspace->Q_NFeSelecionada; }

// Reads one numeric parameter of the current note's company. The column name is placed in the SQL
// text because an identifier cannot be bound, so it must be a constant from the code and never
// user input. A null column or a company without a parameter row both give 0, which callers treat
// as the option being off.
QVariant TF_eDocCancelamento::parametroEmpresa(const char *coluna) const
{
    TQuery *q = selecao();
    const QVariant empresa = q->Active() && !q->IsEmpty() ? q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant();
    auto p = edoc_sql::abre(nullptr, QStringLiteral("SELECT /*PRG#16103*/ NVL(%1, 0) VALOR FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA").arg(QLatin1String(coluna)),
                            {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    return p->IsEmpty() ? QVariant(0) : p->Fields(0)->Value();
}

// The order matters. VerificaItensLeitor and LimpaDocumentosLeitor produce the flag and count that
// ConfiguraPaineis needs; ConfiguraPaineis reads the company parameters that ConfiguraMotivo
// needs; and posicionaNotaLeitor comes after both because it depends on the final single or
// multiple mode.
void TF_eDocCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    oldPedido = newPedido = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    ckbRealizaTransferencia->setChecked(false);
    VerificaItensLeitor();
    LimpaDocumentosLeitor();
    ConfiguraPaineis();
    ConfiguraMotivo();
    cxGridDocumentosView->RefreshFilter();
    posicionaNotaLeitor();
    MemoJustificativaCancelamento->setFocus();
}

// One note with reader items among others: the edits of the single mode are that note's.
void TF_eDocCancelamento::posicionaNotaLeitor()
{
    TQuery *q = selecao();
    // Nothing to do in the multiple mode, where the user picks the row, or when the current note
    // already has reader items.
    if (vVariosDocumentosComLeitor || !q->Active() || q->IsEmpty() || q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
        return;
    // With reader counts of 0, 3 and 0 in three notes, the loop stops on the second. The company,
    // note number and origin order used by the checks and by the transfer are then those of that
    // note and not of the first one.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            return;
    q->First();
}

// Tells whether at least one selected note has reader items. It moves the cursor and leaves it on
// the first row.
void TF_eDocCancelamento::VerificaItensLeitor()
{
    vExistePedidoItensLeitor = false;
    TQuery *q = selecao();
    if (!q->Active())
        return;
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            vExistePedidoItensLeitor = true;
    q->First();
}

// Clears the reception, destination and transfer mark left in each row by an earlier use of the
// same selection, and counts the notes with reader items along the way. That count chooses the
// mode: 1 uses the edits, more than 1 can use the grid.
void TF_eDocCancelamento::LimpaDocumentosLeitor()
{
    vQtdNfeSelecComLeitor = 0;
    TQuery *q = selecao();
    if (!q->Active())
        return;
    // Keeps the user from ticking the transfer mark in the grid; gravaLinha lifts this just for
    // its own write.
    q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->ReadOnly = true;
    for (q->First(); !q->Eof(); q->Next()) {
        gravaLinha("ID_RECEPCAO_PRODUTO", QVariant());
        gravaLinha("SEQUENCIAL_PEDIDO_DESTINO", QVariant());
        gravaLinha("FINALIZADA_TRANFERENCIA_PEDIDO", 0);  // a transfer of an earlier dialog is not this one's
        if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            ++vQtdNfeSelecComLeitor;
    }
    q->First();
}

// Writes one field of the current row and posts it straight away. The caller has to position the
// cursor first; to write to another note, use gravaNota.
void TF_eDocCancelamento::gravaLinha(const char *campo, const QVariant &valor)
{
    TQuery *q = selecao();
    TField *f = q->FieldByName(QString::fromLatin1(campo));
    // The transfer's outcome is shown read only in the grid; only the dialog writes it.
    struct Escrita {
        TField *f;
        bool antes;
        ~Escrita() { f->ReadOnly = antes; }
    } escrita{f, f->ReadOnly};
    // The previous ReadOnly value is already held by the guard above, whose destructor puts it
    // back on return and also if setting or posting the value throws.
    f->ReadOnly = false;
    q->Edit();
    f->SetValue(valor);
    q->Post();
}

// Decides which panels the selection can need at all, from the reader count, the kind of note and
// the company's parameters. ConfiguraMotivo then refines this for the chosen motive.
void TF_eDocCancelamento::ConfiguraPaineis()
{
    if (!selecao()->Active()) {
        for (TPanel *p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->hide();
        vVariosDocumentosComLeitor = false;
        return;
    }
    // The workspace's tab visibility stands for the kind of note. When this is false, the motive,
    // reception, destination and transfer checks are all skipped on OK, and only the justification
    // is required.
    vNotaFaturamento = m_workspace->TabSheetRomaneio->TabVisible();
    vExigeRecepcaoFisicaDesistencia = parametroEmpresa("EXIGE_RECEPCAO_CANCELAMENTO").toInt() == 1;
    vRecepcaoAutomatica = parametroEmpresa("REALIZA_RECEPCAO_AUTO").toInt() == 1;
    // Counts reader notes, not selected notes: three notes of which one has reader items still use
    // the single edits.
    const bool umComLeitor = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    const bool exige = vExigeRecepcaoFisicaDesistencia && umComLeitor;
    pnlRecepcaoFisica->setVisible(exige);
    pnlRecepcaoFisica->setEnabled(exige);
    edtRecepcaoFisica->setEnabled(exige);
    pnlPedidoDestino->setVisible(umComLeitor);
    pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
    // This is the value for the initial layout. For several reader notes ConfiguraMotivo sets it
    // again by motive, so new billing uses the grid even when the company does not demand a
    // reception.
    vVariosDocumentosComLeitor = vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1;
    pnlDocumentosItensLeitor->setVisible(vVariosDocumentosComLeitor);
    // Comes last so that it overrides every visibility set above. Clearing the mode flag as well
    // keeps valorInformado and the OK handler away from the hidden grid.
    if (!vNotaFaturamento) {
        for (TPanel *p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->hide();
        vVariosDocumentosComLeitor = false;
    }
}

// Enables the inputs that fit the chosen motive: reception for giving up the sale, destination
// order for new billing. Everything starts disabled, so each branch only needs to switch on what
// it uses. It runs on show and on each accepted change of motive.
void TF_eDocCancelamento::ConfiguraMotivo()
{
    edtRecepcaoFisica->setEnabled(false);
    edtPedidoDestino->setEnabled(false);
    spBtnPesquisaRecepFisica->setEnabled(false);
    spBtnPesquisaPedidoDestino->setEnabled(false);
    // The destructor calls ConfiguraTransferencia on every way out, including the early returns,
    // so the transfer controls always follow the motive and mode just set.
    struct Transferencia {
        TF_eDocCancelamento *d;
        ~Transferencia() { d->ConfiguraTransferencia(); }
    } transferencia{this};
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            // The destination and the transfer mark belong to new billing only. By the time a
            // click leads here, rdbDesistenciaVendaClick has already had the boxes brought back.
            edtPedidoDestino->clear();
            ckbRealizaTransferencia->setChecked(false);
            pnlRecepcaoFisica->show();
            edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
            spBtnPesquisaRecepFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
        } else {
            edtRecepcaoFisica->clear();
            edtPedidoDestino->setEnabled(true);
            spBtnPesquisaPedidoDestino->setEnabled(true);
        }
        return;
    }
    const bool varios = vQtdNfeSelecComLeitor > 1;
    // New billing always needs the grid, since each note has its own destination. Giving up the
    // sale needs it only when receptions are demanded or made automatically. With two reader notes
    // and both parameters at 0, the grid appears for new billing and disappears for the other
    // motive.
    const bool mostra = varios && (desistencia ? (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) : true);
    pnlDocumentosItensLeitor->setVisible(mostra);
    vVariosDocumentosComLeitor = mostra;
    const int recepcao = cxGridDocumentosView->ColumnIndex(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    const int destino = cxGridDocumentosView->ColumnIndex(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"));
    cxGridDocumentosView->setColumnHidden(recepcao, !desistencia);
    // With automatic reception the column is still shown but cannot be typed in, and its search
    // button is hidden a few lines below.
    cxGridDocumentosView->Columns[size_t(recepcao)].Editing = desistencia && !vRecepcaoAutomatica;
    cxGridDocumentosView->setColumnHidden(destino, desistencia);
    btnPesquisaRecepcaoDocumento->setVisible(desistencia && !vRecepcaoAutomatica);
    btnPesquisaPedidoDestinoDocumento->setVisible(!desistencia);
}

// The transfer has one button and check box for a single note and a grid column with a row button
// for several, and both sets are hidden unless the motive is new billing. The two conditions
// exclude each other. TransferenciaConcluida takes the visible check box panel as the sign that a
// transfer is required, so these visibilities are more than layout.
void TF_eDocCancelamento::ConfiguraTransferencia()
{
    const bool novo = rdbNovoFaturamento->isChecked() && vNotaFaturamento && vExistePedidoItensLeitor;
    const bool umaNota = novo && !vVariosDocumentosComLeitor && vQtdNfeSelecComLeitor == 1;
    btnTranferenciaExpedicao->setVisible(umaNota);
    pnlRealizouTransferencia->setVisible(umaNota);
    const bool porLinha = novo && vVariosDocumentosComLeitor;
    cxGridDocumentosView->setColumnHidden(cxGridDocumentosView->ColumnIndex(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO")), !porLinha);
    btnTranferenciaPedido->setVisible(porLinha);
}

void TF_eDocCancelamento::rdbDesistenciaVendaClick()
{
    // The boxes come back before the sale is given up; while they cannot, the motive stays.
    bool desfeitas = false;
    try {
        desfeitas = DesfazTransferencias();
    } catch (...) {
        // The click has already moved the selection, so it is put back before the error goes on.
        // The motive on screen then still matches the boxes that remain transferred.
        rdbNovoFaturamento->setChecked(true);
        throw;
    }
    if (!desfeitas) {
        rdbNovoFaturamento->setChecked(true);
        return;
    }
    ConfiguraMotivo();
}

// Gives the value under validation in either mode: the text of the edit in the single mode, or the
// field of the current row in the multiple mode or when the edit is blank. A result of 0 means
// nothing was informed, and both validators then return without a query.
int TF_eDocCancelamento::valorInformado(TEdit *edit, const char *campo) const
{
    if (!vVariosDocumentosComLeitor && !edit->text().trimmed().isEmpty())
        return numero(edit->text());
    TQuery *q = selecao();
    return q->Active() && !q->IsEmpty() ? q->FieldByName(QString::fromLatin1(campo))->AsInteger() : 0;
}

// Stops with EAbort unless the informed reception passes the same conditions as the search list
// for the current note. Filling it in is not demanded here; the OK handler checks that before
// calling.
void TF_eDocCancelamento::ValidarRecepcaoFisica()
{
    const int recepcao = valorInformado(edtRecepcaoFisica, "ID_RECEPCAO_PRODUTO");
    if (recepcao == 0)
        return;
    TQuery *q = selecao();
    auto r = edoc_sql::abre(nullptr,
                            QStringLiteral("SELECT /*PRG#16103*/ COUNT(*) QTDE FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n")
                                + recepcoesAceitas(QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral(":SEQUENCIAL_NOTA"))
                                + QStringLiteral("\n   AND R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"),
                            {{QStringLiteral("ID_RECEPCAO_PRODUTO"), recepcao},
                             {QStringLiteral("CODIGO_EMPRESA"), q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                             {QStringLiteral("SEQUENCIAL_NOTA"), q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value()}});
    if (r->Fields(0)->AsInteger() > 0)
        return;
    // In the grid mode the message names the document, since several rows are checked in one pass
    // and the user has to know which one failed.
    if (vVariosDocumentosComLeitor)
        aviso(QStringLiteral("Documento Nº ") + q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                  QStringLiteral(", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!"),
              Caption());
    aviso(QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!"), Caption());
}

// Checks the destination order for the current note and throws EAbort through aviso when it cannot
// be used. It accepts an order only if it is approved, of the same company, attached to a
// romaneio, not already shipped and free of similar or composition items.
void TF_eDocCancelamento::ValidaPedidoDestino()
{
    const int pedido = valorInformado(edtPedidoDestino, "SEQUENCIAL_PEDIDO_DESTINO");
    // A finished transfer puts boxes into the destination, which the shipping checks below could
    // then count against it. An order already filled by this dialog is therefore accepted as it
    // is.
    if (pedido == 0 || (rdbNovoFaturamento->isChecked() && transferenciaCompleta(pedido)))
        return;
    TQuery *q = selecao();
    auto esvazia = [this] {
        if (!vVariosDocumentosComLeitor)
            edtPedidoDestino->clear();
        else
            gravaLinha("SEQUENCIAL_PEDIDO_DESTINO", QVariant());
    };
    // An aggregate without GROUP BY returns one row even when nothing matches, so TOTAL can be
    // read at once. The inner join makes an order without a romaneio count as 0. The outer MAX
    // calls only let the per-order values sit beside COUNT.
    auto r = edoc_sql::abre(nullptr,
                            QStringLiteral("SELECT /*PRG#16103*/ COUNT(*) TOTAL, MAX(NVL(R.EXPEDIDO, 0)) EXPEDIDO,\n"
                                           "       MAX((SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                           "              JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                           "              JOIN NOVRA_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                           "             WHERE O.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO)) EXPEDIDO_PEDIDO,\n"
                                           "       MAX((SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                           "              JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                           "             WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) EXPEDIDO_PEDIDO_ATUAL\n"
                                           "  FROM NOVRA_VEN.PEDIDO P\n"
                                           "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                           " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO = 'A'"),
                            {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("CODIGO_EMPRESA"), q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    if (r->FieldByName(QStringLiteral("TOTAL"))->AsInteger() == 0)
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na situação de Aprovado! "
                             "Por favor, verifique!"),
              Caption());
    const bool expedido = r->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1;
    // Looks at the other orders of the same romaneio. If orders 10 and 11 share a romaneio marked
    // as shipped and only 11 has lots, choosing 10 is refused here, although 10 itself has none.
    // The next test covers lots of the chosen order.
    if (expedido && r->FieldByName(QStringLiteral("EXPEDIDO_PEDIDO"))->AsInteger() > 0) {
        // The refused value is cleared before aviso, because aviso throws and nothing after it
        // would run.
        esvazia();
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!"), Caption());
    }
    if (expedido && r->FieldByName(QStringLiteral("EXPEDIDO_PEDIDO_ATUAL"))->AsInteger() > 0) {
        esvazia();
        aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!"), Caption());
    }
    // Boxes of such items are matched by hand, so they are never transferred for the user. Every
    // item is looked at for composition too, not only the first one read.
    const QString manual = QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                                          "transferência de produtos Expedidos manualmente!");
    // Both searches take the order number alone and run after the status checks, so an invalid
    // order gets the more basic message first.
    if (TF_ExportacaoProdutosExpedidos::PossuiSimilar(pedido))
        aviso(manual + QStringLiteral(" "), Caption());
    if (TF_ExportacaoProdutosExpedidos::PossuiComposicao(pedido))
        aviso(manual, Caption());
}

// A complete transfer to this very order (a transfer to another order says nothing of this one).
bool TF_eDocCancelamento::transferenciaCompleta(int pedido) const
{
    TQuery *q = selecao();
    if (!q->Active() || q->IsEmpty())
        return false;
    // Transfers are keyed by the note's ID_NOTA_FISCAL, so each note has at most one recorded
    // destination.
    const auto t = m_transferencias.find(q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger());
    if (t == m_transferencias.end() || t->destino != pedido)
        return false;
    // The record says only that a transfer was started; the mark says whether it was finished. In
    // the multiple mode the mark is in the row, in the single mode it is the check box.
    return vVariosDocumentosComLeitor ? q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsInteger() > 0
                                      : ckbRealizaTransferencia->isChecked();
}

// Returns false after its message instead of throwing, so that edtPedidoDestinoExit can put the
// previous destination back in the edit.
bool TF_eDocCancelamento::ValidaPedido(double vOrigem, double vDestino, double vOldDestino)
{
    if (vDestino == vOrigem) {
        MessageBox(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "), Caption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The lot count is skipped for an unchanged destination, whose lots may come from this
    // dialog's own transfer. With 500 as the old value, 500 again runs no query, while 700 is
    // refused if it already has a lot.
    if (vDestino != vOldDestino) {
        auto r = edoc_sql::abre(nullptr, QStringLiteral("SELECT /*PRG#16103*/ COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                                        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                                        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO"),
                                {{QStringLiteral("PEDIDO"), vDestino}});
        if (r->Fields(0)->AsInteger() > 0) {
            MessageBox(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"), Caption(),
                       MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

// Accepts, refuses or replaces the destination in the single mode. Say oldPedido is 500 and 700 is
// typed: 700 is checked, the boxes given to 500 are brought back, and only then does oldPedido
// become 700. If the check fails or the boxes cannot come back, the edit returns to 500. If
// ValidaPedidoDestino throws, oldPedido is left as it was.
void TF_eDocCancelamento::edtPedidoDestinoExit()
{
    ValidaPedidoDestino();
    newPedido = numero(edtPedidoDestino->text());
    auto anterior = [this] {
        edtPedidoDestino->setText(oldPedido > 0 ? QString::number(qint64(oldPedido)) : QString());
        newPedido = oldPedido;
    };
    // A blank edit gives 0 and skips this check, but the undo below still runs, since removing the
    // destination also means its boxes must return.
    if (newPedido > 0 && !ValidaPedido(selecao()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), newPedido, oldPedido))
        anterior();
    // Another destination: the boxes given to the previous one come back first.
    if (oldPedido > 0 && oldPedido != newPedido && !DesfazTransferencias())
        anterior();
    oldPedido = newPedido;
}

bool TF_eDocCancelamento::validaJustificativa(const QString &justificativa)
{
    if (justificativa.size() < 15) {
        MessageBox(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), Caption(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Copies the motive and the edits into the fields passed to the workspace, as D for giving up the
// sale and N for new billing. The value that does not belong to the motive becomes 0: new billing
// with order 500 gives reception 0 and destination 500. Values typed in grid rows are not read
// here; they stay in the dataset.
void TF_eDocCancelamento::LeDadosTela()
{
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? numero(edtRecepcaoFisica->text()) : 0;
    vPedidoDestino = desistencia ? 0 : numero(edtPedidoDestino->text());
}

// Confirms the cancellation. Every check either returns or throws EAbort before dadosCancelamento
// is called, so the workspace gets a confirmed request only when all of them have passed, and the
// dialog otherwise stays open with its data.
void TF_eDocCancelamento::SpeedButton3Click(QObject *)
{
    const QString justificativa = MemoJustificativaCancelamento->Text();
    if (!validaJustificativa(justificativa))
        return;
    if (vNotaFaturamento) {
        if (!rdbDesistenciaVenda->isChecked() && !rdbNovoFaturamento->isChecked())
            aviso(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"), Caption());
        const bool desistencia = rdbDesistenciaVenda->isChecked();
        TQuery *q = selecao();
        if (vVariosDocumentosComLeitor) {
            // The cursor itself is moved, because the validators read the current row. When a row
            // fails, the exception skips the final First() and leaves the cursor on the note that
            // needs correcting.
            for (q->First(); !q->Eof(); q->Next()) {
                if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() < 1)
                    continue;
                const QString doc = q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && q->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsInteger() < 1)
                    aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada para Documento Nº ") +
                              doc + QStringLiteral(",\r\n e a mesma se encontra sem preenchimento! Por favor, verifique!"),
                          Caption());
                if (!desistencia && q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsInteger() < 1)
                    aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para Documento Nº ") + doc +
                              QStringLiteral(",\r\n e o mesmo se encontra sem preenchimento! Por favor, verifique!"),
                          Caption());
                // Each row's values pass the same checks as the single mode's edits.
                if (desistencia)
                    ValidarRecepcaoFisica();
                else
                    ValidaPedidoDestino();
            }
            q->First();
        } else if (vExistePedidoItensLeitor) {
            if (desistencia && vExigeRecepcaoFisicaDesistencia && edtRecepcaoFisica->text().trimmed().isEmpty()) {
                // The focus is moved before the message, since aviso does not return.
                edtRecepcaoFisica->setFocus();
                aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada e a mesma se "
                                     "encontra sem preenchimento! Por favor, verifique!"),
                      Caption());
            }
            if (!desistencia && edtPedidoDestino->text().trimmed().isEmpty()) {
                edtPedidoDestino->setFocus();
                aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo se encontra sem "
                                     "preenchimento! Por favor, verifique!"),
                      Caption());
            }
            // The typed values are checked again: an edit confirmed without leaving it.
            if (desistencia)
                ValidarRecepcaoFisica();
            else
                ValidaPedidoDestino();
        }
        // Throws when a required transfer is unfinished, so its return value needs no test here.
        // It runs after the destinations are validated, so a missing or invalid order is reported
        // before a missing transfer.
        TransferenciaConcluida();
    }
    const QVariant utilizaNFe = m_workspace->Q_ParametrosVendas->Active() && !m_workspace->Q_ParametrosVendas->IsEmpty()
                                    ? m_workspace->Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE"))->Value()
                                    : QVariant();
    // Only switches the value off; when the parameter is not 1 or its query has no row, imprime
    // keeps what it held before.
    if (utilizaNFe.toInt() == 1)
        imprime = 0;
    LeDadosTela();
    m_workspace->dadosCancelamento(justificativa, vMotivoCancelamento, imprime, vRecepcaoFisica, vPedidoDestino, true);
    // Must be set before Close(), because FormClose would otherwise take this as backing out and
    // undo the transfers.
    vConfirma = true;
    Close();
}

// Hands over what is on screen with the confirmation flag false, before the base class carries out
// the exit. Undoing the transfers is left to FormClose.
void TF_eDocCancelamento::B_SairClick(QObject *sender)
{
    LeDadosTela();
    m_workspace->dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, 0, vRecepcaoFisica, vPedidoDestino, false);
    TF_Single_Form5::B_SairClick(sender);
}

// ---- The transfer of the shipped boxes ----------------------------------------------------------

bool TF_eDocCancelamento::TransferenciaConcluida()
{
    bool concluida = true;
    // isVisibleTo asks whether the panel would show within the dialog, so the answer does not
    // depend on the dialog itself being on screen.
    if (pnlRealizouTransferencia->isVisibleTo(this))
        concluida = ckbRealizaTransferencia->isChecked();
    TQuery *q = selecao();
    if (vVariosDocumentosComLeitor && rdbNovoFaturamento->isChecked() && q->Active()) {
        const int leitor = q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->Index();
        const int finalizada = q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->Index();
        // Reads by row index so that the cursor and the grid selection do not move. One reader
        // note whose mark is not 1 is enough to refuse the whole selection.
        for (int r = 0; r < q->RecordCount(); ++r)
            if (q->rowValue(r, leitor).toInt() >= 1 && q->rowValue(r, finalizada).toInt() != 1)
                concluida = false;
    }
    if (!concluida)
        aviso(QStringLiteral("ATENÇÃO!\r") + QString::fromUtf8(kRestaramItens) + QStringLiteral("\"Transferência Expedição."), Caption());
    return concluida;
}

// Moves the boxes of one note and tells whether all of them went. Calling it again with the same
// destination undoes nothing and opens the transfer again, so items left over from a partial one
// can still be moved.
bool TF_eDocCancelamento::transfere(int idNota, double origem, double destino)
{
    // A transfer of this note to another order comes back before the new one.
    const auto anterior = m_transferencias.find(idNota);
    if (anterior != m_transferencias.end() && anterior->destino != destino) {
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> form;
        if (!desfaz(form, idNota))
            throw EAbort();
    }
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> form(CreateForm<TF_ExportacaoProdutosExpedidos>(this));
    F_ExportacaoProdutosExpedidos = form.get();
    // Recorded first: whatever moved before a failure is undone with the rest.
    m_transferencias.insert(idNota, Transferencia{origem, destino});
    form->SetarPedidoOrigemDestino(origem, destino);
    return form->vFinalizadaTransferencia;
}

// Brings back the boxes of one note; a note without a record counts as done. The form is created
// on first need and left in the caller's pointer, so a series of calls shares one.
bool TF_eDocCancelamento::desfaz(std::unique_ptr<TF_ExportacaoProdutosExpedidos> &form, int idNota)
{
    const auto t = m_transferencias.find(idNota);
    if (t == m_transferencias.end())
        return true;
    if (!form)
        form.reset(CreateForm<TF_ExportacaoProdutosExpedidos>(this));
    F_ExportacaoProdutosExpedidos = form.get();
    if (!form->DesfazerTransferenciaPedidoOrigemDestino(t->origem, t->destino))
        return false;
    // The record goes only after the boxes have come back. On failure it stays, along with the
    // mark, so a later attempt can still find the origin and destination.
    m_transferencias.erase(t);
    if (vVariosDocumentosComLeitor)
        gravaNota(idNota, "FINALIZADA_TRANFERENCIA_PEDIDO", 0);
    else
        ckbRealizaTransferencia->setChecked(false);
    return true;
}

// Writes to a given note wherever the cursor is, then returns to the note that was current. The
// undo needs this because it walks the recorded transfers and not the grid. A note no longer in
// the selection is skipped.
void TF_eDocCancelamento::gravaNota(int idNota, const char *campo, const QVariant &valor)
{
    TQuery *q = selecao();
    if (!q->Active())
        return;
    // The current note is remembered by its ID, since Locate is about to move the cursor.
    const QVariant atual = q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    if (q->Locate(QStringLiteral("ID_NOTA_FISCAL"), idNota))
        gravaLinha(campo, valor);
    if (atual.isValid())
        q->Locate(QStringLiteral("ID_NOTA_FISCAL"), atual);
}

// Transfers in the single mode, where the current row supplies the note and the origin order and
// the edit supplies the destination. A partial transfer leaves the box unticked and warns the
// user, and OK keeps refusing until the rest is moved.
void TF_eDocCancelamento::btnTranferenciaExpedicaoClick()
{
    // A destination typed and not yet left is checked as leaving it would.
    if (numero(edtPedidoDestino->text()) != oldPedido)
        edtPedidoDestinoExit();
    LeDadosTela();
    if (vPedidoDestino < 1)
        return;
    TQuery *q = selecao();
    const bool completa = transfere(q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(), q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
                                    vPedidoDestino);
    ckbRealizaTransferencia->setChecked(completa);
    // Records the destination that now holds boxes, so that leaving the edit with the same number
    // is not taken for a change.
    oldPedido = vPedidoDestino;
    if (completa)
        MessageBox(QStringLiteral("Transferência Concluída"), Caption(), MB_OK | MB_ICONINFORMATION);
    else
        MessageBox(QString::fromUtf8(kRestaramItens) + QStringLiteral("\"Transferência Expedição\""), Caption(), MB_OK | MB_ICONWARNING);
}

// The same transfer for the grid's current row, with origin and destination both taken from that
// row and the result written to its mark.
void TF_eDocCancelamento::btnTranferenciaPedidoClick()
{
    TQuery *q = selecao();
    if (!rdbNovoFaturamento->isChecked() || !q->Active() || q->IsEmpty())
        return;
    const int destino = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsInteger();
    if (destino <= 0)
        return;
    // Throws on an unusable destination, so no box is moved for it.
    ValidaPedidoDestino();
    vPedidoDestino = destino;
    const bool completa = transfere(q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(), q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
                                    destino);
    gravaLinha("FINALIZADA_TRANFERENCIA_PEDIDO", completa ? 1 : 0);
    if (completa)
        MessageBox(QStringLiteral("Transferência Concluída"), Caption(), MB_OK | MB_ICONINFORMATION);
}

// Undoes the recorded transfers and stops at the first that fails. With notes 1, 2 and 3 recorded
// and a failure on 2, note 1 is back and off the record while 2 and 3 remain, so a new attempt
// carries on from there.
bool TF_eDocCancelamento::DesfazTransferencias()
{
    if (!vNotaFaturamento || !selecao()->Active())
        return true;
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> form;  // one form serves the series
    // keys() gives a separate list, so desfaz can erase entries from the map during the loop.
    for (const int idNota : m_transferencias.keys())
        if (!desfaz(form, idNota))
            return false;
    return true;
}

// Used when the destination of a grid row changes: boxes given to the earlier order come back
// before the new one is checked. It does nothing when there is no record or the row still names
// the recorded order.
bool TF_eDocCancelamento::DesfazTransferenciaPedido()
{
    TQuery *q = selecao();
    if (!q->Active() || q->IsEmpty())
        return true;
    const int idNota = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
    const auto t = m_transferencias.find(idNota);
    if (t == m_transferencias.end() || t->destino == q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsInteger())
        return true;
    const double anterior = t->destino;
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> form;
    if (desfaz(form, idNota))
        return true;
    // The boxes are still in the earlier order, so the row is made to name it again and agrees
    // with the record.
    gravaLinha("SEQUENCIAL_PEDIDO_DESTINO", anterior);
    return false;
}

// Keeps the transfers of notes whose stored status is C and undoes the others. Unlike
// DesfazTransferencias it goes on after a failure, so one stuck note does not hold back the rest;
// the result is false if at least one stayed.
bool TF_eDocCancelamento::DesfazTransferenciasNaoCanceladas()
{
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> form;
    bool todas = true;
    for (const int idNota : m_transferencias.keys()) {
        auto n = edoc_sql::abre(nullptr, QStringLiteral("SELECT /*PRG#16103*/ SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                                {{QStringLiteral("ID"), idNota}});
        // The status is read from the database for each note and not from the selection on screen.
        // A note that is not found is treated as not cancelled and its transfer is undone.
        if (!n->IsEmpty() && n->Fields(0)->AsString() == QLatin1String("C"))
            continue;
        if (!desfaz(form, idNota))
            todas = false;
    }
    return todas;
}

// Enter in the reception or destination column checks the value and moves down one row. If the
// check throws, the move is not reached and the user stays on the row to correct it. In other
// columns the key is left alone.
void TF_eDocCancelamento::cxGridDocumentosKeyDown(int &key)
{
    if (key != VK_RETURN)
        return;
    TcxGridDBTableView *v = cxGridDocumentosView;
    const int coluna = v->currentIndex().column();
    // Without a current cell the column is -1, which must be ruled out before it is used as an
    // index.
    if (coluna < 0 || coluna >= int(v->Columns.size()))
        return;
    const QString campo = v->Columns[size_t(coluna)].FieldName;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    if (desistencia && campo == QLatin1String("ID_RECEPCAO_PRODUTO")) {
        ValidarRecepcaoFisica();
    } else if (!desistencia && campo == QLatin1String("SEQUENCIAL_PEDIDO_DESTINO")) {
        // Its result is not needed: if the boxes cannot come back, the row again holds the earlier
        // order, and that is what the next line checks.
        DesfazTransferenciaPedido();
        ValidaPedidoDestino();
    } else {
        return;
    }
    const int linha = v->currentIndex().row();
    // Counts the rows the grid shows, after its filter. With three rows, Enter on index 1 goes to
    // 2, and on 2 it stays.
    if (linha + 1 < v->ViewRowCount())
        v->setCurrentIndex(v->model()->index(linha + 1, coluna));
    key = 0;
}

// ---- Searches -----------------------------------------------------------------------------------

namespace {

// Turns a field of the current row into text for the searches, whose SQL is built without binds.
// Passing through AsInteger means only a number can enter the statement. With no row it gives 0.
QString inteiro(TQuery *q, const char *campo)
{
    return q->Active() && !q->IsEmpty() ? QString::number(q->FieldByName(QString::fromLatin1(campo))->AsInteger()) : QStringLiteral("0");
}

// The search form is created on first use and kept in the global pointer for later searches.
// Callers take a null result as nothing chosen and change nothing.
QVariant pesquisa(const QString &sql, int coluna)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(nullptr);
    return F_PesquisaGlobal5->Open(sql, 1, coluna, 3, pgWordSearch);
}

}  // namespace

QString TF_eDocCancelamento::SQLPesquisaRecepcao() const
{
    return QStringLiteral("SELECT /*PRG#16103*/ R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_RECEPCAO \"Data Recepção\"\n"
                          "  FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n")
        + recepcoesAceitas(inteiro(selecao(), "CODIGO_EMPRESA"), inteiro(selecao(), "SEQUENCIAL_NOTA"))
        + QStringLiteral("\n ORDER BY R.ID_RECEPCAO_PRODUTO DESC");
}

// Lists approved orders of the company that have a romaneio and no lot yet. The client joins are
// LEFT so that an order without client data still appears. Orders with similar or composition
// items are not filtered out, so a chosen order still has to pass ValidaPedidoDestino.
QString TF_eDocCancelamento::SQLPesquisaPedidoDestino() const
{
    return QStringLiteral("SELECT /*PRG#16103*/ P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\", E.FANTASIA \"Nome Fantasia\",\n"
                          "       P.DATA_EMISSAO \"Data Emissao\"\n"
                          "  FROM NOVRA_VEN.PEDIDO P\n"
                          "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                          "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                          "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                          " WHERE P.CODIGO_EMPRESA = %1 AND P.SITUACAO = 'A'\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                          "                     JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                          "                    WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
                          " ORDER BY P.SEQUENCIAL_PEDIDO DESC")
        .arg(inteiro(selecao(), "CODIGO_EMPRESA"));
}

void TF_eDocCancelamento::spBtnPesquisaRecepFisicaClick()
{
    const QVariant r = pesquisa(SQLPesquisaRecepcao(), 1);
    if (r.isNull())
        return;
    edtRecepcaoFisica->setText(QString::number(r.toLongLong()));
    // Called directly so that the chosen number is checked at once, without waiting for the user
    // to leave the edit.
    ValidarRecepcaoFisica();
}

void TF_eDocCancelamento::spBtnPesquisaPedidoDestinoClick()
{
    const QVariant r = pesquisa(SQLPesquisaPedidoDestino(), 2);
    if (r.isNull())
        return;
    edtPedidoDestino->setText(QString::number(r.toLongLong()));
    // Goes through the same steps as leaving the edit, so choosing another order from the list
    // also brings back boxes given to the previous one.
    edtPedidoDestinoExit();
}

void TF_eDocCancelamento::btnPesquisaRecepcaoDocumentoClick()
{
    const QVariant r = pesquisa(SQLPesquisaRecepcao(), 1);
    // Only stores the choice in the current row; it is validated when Enter is pressed in the cell
    // or on OK.
    if (!r.isNull())
        gravaLinha("ID_RECEPCAO_PRODUTO", r);
}

void TF_eDocCancelamento::btnPesquisaPedidoDestinoDocumentoClick()
{
    const QVariant r = pesquisa(SQLPesquisaPedidoDestino(), 1);
    // Stored without a check here. ValidaPedidoDestino runs on it before the row's transfer and
    // again on OK.
    if (!r.isNull())
        gravaLinha("SEQUENCIAL_PEDIDO_DESTINO", r);
}

// ---- Closing ------------------------------------------------------------------------------------

void TF_eDocCancelamento::FormClose(TCloseAction &action)
{
    // The base class runs first, so the caNone set below is the last word on whether the dialog
    // closes.
    TF_Single_Form5::FormClose(action);
    if (vConfirma)
        return;  // confirmed: the transfers stand for the new billing
    // Backing out brings the boxes back; while they cannot come back the dialog stays open.
    try {
        if (!DesfazTransferencias())
            action = TCloseAction::caNone;
    } catch (const EAbort &) {
        // EAbort is the silent exception, raised once the user has been told, so nothing more is
        // shown.
        action = TCloseAction::caNone;
    } catch (...) {
        action = TCloseAction::caNone;
        // Other errors are shown here and not passed on, so that the refusal to close set above
        // reaches the caller through action.
        Application()->HandleException(std::current_exception());
    }
}
