/*
 * Keeps the toll vouchers of a load list: a page with a grid and three buttons, and a dialog that
 * edits one voucher. The dialog holds no copy of the data; its controls are bound to the page's
 * DS_CteValePedagio, so criaValePedagio must have run before a dialog is built. Each button hands
 * Q_CteValePedagio to an insert, change or delete method the dialog inherits and then reopens the
 * query. Changes are cached in the query and reach the table through the statements of
 * UpdateSQLValePedagio.
 */
#include "billing/U_Romaneio_ValePedagio.h"

#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "module/U_NOVRA.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Lays out one control per row with two local helpers, edita for text and lista for look-ups. Both
// bind to the data source of detalhe, so what is typed goes straight into the current row of the
// page's query.
TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(QWidget *owner, TF_Faturamento_Detalhe_Romaneio *detalhe)
    : TF_DetailGrid5(owner), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioValePedagio"));
    SetCaption(QStringLiteral("Detalhes CT-e Vale Pedagio"));
    auto *g = new QGridLayout(Panel_Client);
    auto edita = [&](int linha, const QString &caption, const QString &nome, const QString &coluna) {
        g->addWidget(new TLabel(Panel_Client, caption), linha, 0);
        auto *e = new TDBEdit(Panel_Client);
        e->setObjectName(nome);
        e->SetDataSource(detalhe->DS_CteValePedagio);
        e->SetDataField(coluna);
        e->SetCharCase(TEditCharCase::ecUpperCase);
        g->addWidget(e, linha, 1);
        return e;
    };
    edtFornecedorCNPJ = edita(0, QStringLiteral("CNPJ Fornecedor"), QStringLiteral("edtFornecedorCNPJ"), QStringLiteral("FORNECEDOR_CNPJ"));
    edtNumComprovante = edita(1, QStringLiteral("Número Comprovante"), QStringLiteral("edtNumComprovante"), QStringLiteral("NUM_COMPROVANTE"));
    edtResponsavelCNPJ = edita(2, QStringLiteral("CNPJ Responsável Pagamento"), QStringLiteral("edtResponsavelCNPJ"), QStringLiteral("RESPONSAVEL_CNPJ"));
    edtValor = edita(3, QStringLiteral("Valor Vale Pedágio"), QStringLiteral("edtValor"), QStringLiteral("VALOR"));
    // Builds a look-up over a view that has CODIGO and DESCRICAO. Code 2 with description X is
    // listed as "2 - X" but stored as 2. The query is handed back through q and stays closed here,
    // because FormShow opens it.
    auto lista = [&](int linha, const QString &caption, const QString &nome, const QString &coluna, const QString &visao, TQuery *&q) {
        q = NovaQuery(this, QStringLiteral("Q_") + nome,
                                    QStringLiteral("SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM %1 ORDER BY CODIGO").arg(visao));
        auto *fonte = new TDataSource(this);
        fonte->SetDataSet(q);
        g->addWidget(new TLabel(Panel_Client, caption), linha, 0);
        auto *c = new TDBLookupComboBox(Panel_Client);
        c->setObjectName(nome);
        c->ListSource = fonte;
        c->KeyField = QStringLiteral("CODIGO");
        c->ListField = QStringLiteral("DESCRICAO");
        c->SetDataSource(detalhe->DS_CteValePedagio);
        c->SetDataField(coluna);
        g->addWidget(c, linha, 1);
        return c;
    };
    cmbTipo = lista(4, QStringLiteral("Tipo"), QStringLiteral("cmbTipo"), QStringLiteral("TIPO"), QStringLiteral("NOVRA_FIS.V_TIPO_VALE_PEDAGIO"), Q_TipoValePedagio);
    cmbCombinacaoVeicular = lista(5, QStringLiteral("Combinação Veicular"), QStringLiteral("cmbCombinacaoVeicular"), QStringLiteral("COMBINACAO_VEICULAR"),
                                  QStringLiteral("NOVRA_FIS.V_COMBINACAO_VEICULAR"), Q_CombinacaoVeicular);
    FirstTabField = edtFornecedorCNPJ;
    resize(480, 260);
}

// Rereads both look-up lists at each showing. The combos are reloaded only after the queries are
// open again, since their rows come from them.
void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow()
{
    TF_DetailGrid5::FormShow();
    for (TQuery *q : {Q_TipoValePedagio, Q_CombinacaoVeicular}) {
        q->Close();
        q->Open();
    }
    cmbTipo->reloadList();
    cmbCombinacaoVeicular->reloadList();
    edtFornecedorCNPJ->setFocus();
}

// ---- the voucher page of the Transporte tab ----------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::criaValePedagio(QWidget *pagina)
{
    // The load list's bind gets its value in ReabreValePedagio, so the query is only prepared here
    // and remains closed until the page needs it.
    Q_CteValePedagio = NovaQuery(
        this, QStringLiteral("Q_CteValePedagio"),
        QStringLiteral("SELECT /*PRG#4407*/ V.* FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO V WHERE V.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY V.ID_ROMANEIO_VALE_PEDAGIO"));
    // With cached updates a Post or Delete stays in memory until the updates are applied; each
    // pending row then runs one of the three statements below.
    Q_CteValePedagio->SetCachedUpdates(true);
    auto *u = new TUpdateSQL(this);
    u->SetName(QStringLiteral("UpdateSQLValePedagio"));
    u->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, NUM_COMPROVANTE, RESPONSAVEL_CNPJ,\n"
        "  VALOR, TIPO, COMBINACAO_VEICULAR)\n"
        "VALUES (:ID_ROMANEIO_VALE_PEDAGIO, :SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, :VALOR, :TIPO, :COMBINACAO_VEICULAR)"));
    // SEQUENCIAL_ROMANEIO is missing from the SET list, so changing a voucher cannot move it to
    // another load list. The OLD_ bind finds the row by the key it was read with.
    u->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIS.ROMANEIO_VALE_PEDAGIO SET FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ, NUM_COMPROVANTE = :NUM_COMPROVANTE,\n"
        "  RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ, VALOR = :VALOR, TIPO = :TIPO, COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR\n"
        " WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    u->DeleteSQL.SetText(QStringLiteral("DELETE FROM NOVRA_FIS.ROMANEIO_VALE_PEDAGIO WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    Q_CteValePedagio->SetUpdateObject(u);
    DS_CteValePedagio = new TDataSource(this);
    DS_CteValePedagio->SetDataSet(Q_CteValePedagio);
    // The key is drawn when the row is created and not when it is stored, so an abandoned insert
    // can leave a gap in the sequence. The voucher is tied to its load list here and not in the
    // dialog.
    Q_CteValePedagio->OnNewRecord = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_ROMANEIO_VALE_PEDAGIO"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_ROMANEIO_VALE_PEDAGIO")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    };
    // Checked at each Post of this query, whichever screen makes it. The text is trimmed, so
    // blanks count as empty. Abort raises a silent exception that stops the Post, and the row
    // stays open for completion.
    Q_CteValePedagio->BeforePost = [this](TDataSet *ds) {
        for (const char *c : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
            if (ds->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty()) {
                MessageBox(QStringLiteral("Todos os campos são de preenchimento obrigatório"), Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
    };

    auto *l = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    auto botao = [&](const QString &nome, const QString &dica) {
        auto *b = new TSpeedButton(pagina, dica);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    btnInserirValePedagio = botao(QStringLiteral("btnInserirValePedagio"), QStringLiteral("Inclui Vale Pedagio"));
    btnAlterarValePedagio = botao(QStringLiteral("btnAlterarValePedagio"), QStringLiteral("Altera o Vale Pedagio"));
    btnExcluirValePedagio = botao(QStringLiteral("btnExcluirValePedagio"), QStringLiteral("Exclui o Vale Pedagio"));
    botoes->addStretch(1);
    l->addLayout(botoes);
    grdValePedagio = new TcxGrid(pagina);
    grdValePedagio->setObjectName(QStringLiteral("grdValePedagio"));
    viewValePedagio = grdValePedagio->AddView();
    viewValePedagio->setObjectName(QStringLiteral("viewValePedagio"));
    // The grid only shows the vouchers; changes go through the dialog, so that they pass the
    // cached updates and the reopening that follows.
    viewValePedagio->ReadOnly = true;
    viewValePedagio->AddColumn(QStringLiteral("FORNECEDOR_CNPJ"), QStringLiteral("CNPJ Fornecedor"), 140);
    viewValePedagio->AddColumn(QStringLiteral("NUM_COMPROVANTE"), QStringLiteral("Número Comprovante"), 130);
    viewValePedagio->AddColumn(QStringLiteral("RESPONSAVEL_CNPJ"), QStringLiteral("CNPJ Responsável pelo Pagamento"), 180);
    TcxGridDBColumn &valor = viewValePedagio->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor Vale Pedágio"), 110);
    valor.FooterKind = TcxSummaryKind::skSum;
    valor.FooterFormat = QStringLiteral(",,0.00");  // no prefix, then the pattern
    viewValePedagio->SetDataSource(DS_CteValePedagio);
    // Called after the columns, the footer of the last one and the data source are set, so the
    // view is refreshed with its final layout.
    viewValePedagio->ColumnsChanged();
    l->addWidget(grdValePedagio, 1);
    btnInserirValePedagio->OnClick = [this](QObject *s) { btnInserirValePedagioClick(s); };
    btnAlterarValePedagio->OnClick = [this](QObject *s) { btnAlterarValePedagioClick(s); };
    btnExcluirValePedagio->OnClick = [this](QObject *s) { btnExcluirValePedagioClick(s); };
    // A double click takes the same path as the change button. It does not go through the button
    // itself, which is why the handler tests the button's enabled state.
    viewValePedagio->OnDblClick = [this](QObject *s) { btnAlterarValePedagioClick(s); };
}

// Closes the query, sets the load list's bind and opens it again, so the rows come fresh from the
// table. The mask and the money format are applied after Open, and the view is refreshed last,
// once the fields carry them.
void TF_Faturamento_Detalhe_Romaneio::ReabreValePedagio()
{
    Q_CteValePedagio->Close();
    Q_CteValePedagio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_CteValePedagio->Open();
    // The list and the dialog show the vouchers through the fields: both CNPJs in the
    // configured mask, the value in money.
    for (const char *c : {"FORNECEDOR_CNPJ", "RESPONSAVEL_CNPJ"})
        Q_CteValePedagio->FieldByName(QString::fromLatin1(c))->EditMask = MASK_CNPJ;
    Q_CteValePedagio->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("#,0.00");
    viewValePedagio->ColumnsChanged();
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick(QObject *)
{
    if (!btnInserirValePedagio->isEnabled())
        return;
    // This runs before the voucher row is created, because OnNewRecord then stamps the row with
    // SequencialRomaneio().
    GravaRomaneioFrete();
    // On the first insert the query may still be closed, and the dialog needs it open to append a
    // row.
    if (!Q_CteValePedagio->Active())
        ReabreValePedagio();
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioValePedagio>(this, this);
    dialogo->NovoRegistro(Q_CteValePedagio);
    // Reopening drops the cached state left by the dialog and shows what the table now holds, in
    // the query's order.
    ReabreValePedagio();
}

void TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick(QObject *)
{
    // Reached by double click too, so the button's state is checked here. A closed or empty query
    // has no current voucher to hand to the dialog.
    if (!btnAlterarValePedagio->isEnabled() || !Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioValePedagio>(this, this);
    dialogo->AlteraRegistro(Q_CteValePedagio);
    ReabreValePedagio();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick(QObject *)
{
    // The same three guards as for a change, since a delete also needs a current row.
    if (!btnExcluirValePedagio->isEnabled() || !Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioValePedagio>(this, this);
    dialogo->ExcluiRegistro(Q_CteValePedagio, true, 0);
    ReabreValePedagio();
}
