// Shipping criteria of an order item: the " FIFO / FEFO " group of the item editor's shipping tab,
// the record editor of one criterion and the rule that keeps the criteria within the item.
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// The literals hold accented Portuguese text, so they are read as UTF-8; a Latin-1 conversion
// would turn each accented letter into two wrong characters.
QString S(const char *t) { return QString::fromUtf8(t); }

// Returns the same pointer with its own type, so that a control can be created, named and assigned
// in one expression. The name is converted as Latin-1 and therefore has to be plain ASCII or
// Latin-1, unlike the texts that go through S.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

// ---- The record editor ------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(TF_DigitacaoPedidoDetalheProduto *editor)
    : TF_DetailGrid5(editor), m_editor(editor)
{
    setObjectName(S("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));
    SetCaption(S("Detalhes Critério Expedição"));
    auto *corpo = new QVBoxLayout(Panel_Client);
    pnlData = nomeado(new TPanel(Panel_Client), "pnlData");
    auto *ld = new QGridLayout(pnlData);
    AdrockDBDateTimeEdit1 = nomeado(new TDBDateEdit(pnlData), "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit2 = nomeado(new TDBDateEdit(pnlData), "AdrockDBDateTimeEdit2");
    for (TDBDateEdit *e : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}) {
        e->setDisplayFormat(S("dd/MM/yyyy"));
        // The edits bind to the item editor's data source, so this form types straight into the
        // current row of Q_CriterioExpedicao and keeps no copy of it. The item editor must have
        // run montaCriterios before this constructor is called.
        e->SetDataSource(editor->DS_CriterioExpedicao);
    }
    AdrockDBDateTimeEdit1->SetDataField(S("DATA_INICIAL"));
    AdrockDBDateTimeEdit2->SetDataField(S("DATA_FINAL"));
    ld->addWidget(new TLabel(pnlData, S("Data Inicial")), 0, 0);
    ld->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    ld->addWidget(new TLabel(pnlData, S("Data Final")), 0, 2);
    ld->addWidget(AdrockDBDateTimeEdit2, 0, 3);
    corpo->addWidget(pnlData);
    pnlNumeroLote = nomeado(new TPanel(Panel_Client), "pnlNumeroLote");
    auto *ll = new QHBoxLayout(pnlNumeroLote);
    DBEdit1 = nomeado(new TDBEdit(pnlNumeroLote), "DBEdit1");
    DBEdit1->SetDataSource(editor->DS_CriterioExpedicao);
    DBEdit1->SetDataField(S("NUMERO_LOTE"));
    ll->addWidget(new TLabel(pnlNumeroLote, S("Número Lote")));
    ll->addWidget(DBEdit1, 1);
    corpo->addWidget(pnlNumeroLote);
    auto *pq = new TPanel(Panel_Client);
    auto *lq = new QHBoxLayout(pq);
    DBEdit4 = nomeado(new TDBEdit(pq), "DBEdit4");
    DBEdit4->SetDataSource(editor->DS_CriterioExpedicao);
    DBEdit4->SetDataField(S("QUANTIDADE"));
    lq->addWidget(new TLabel(pq, S("Quantidade")));
    lq->addWidget(DBEdit4, 1);
    corpo->addWidget(pq);
    FirstTabField = AdrockDBDateTimeEdit1;
    resize(420, 180);
}

// Reads what the edit shows instead of what the field holds. An empty or invalid edit gives a null
// variant, and the time is cut to midnight so that two dates compare by day alone.
QVariant TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::DataMostrada(const TDBDateEdit *edit)
{
    const QDateTime d = edit->DateTime();
    return d.isValid() ? QVariant(QDateTime(d.date(), QTime(0, 0))) : QVariant();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow()
{
    TF_DetailGrid5::FormShow();
    TQuery *q = m_editor->Q_CriterioExpedicao;
    // Either radio ticked means the criterion is a date range; both clear means it goes by lot
    // number.
    const bool data = m_editor->RBDataProducao->Checked() || m_editor->RbDataValidade->Checked();
    // Only a new date criterion starts with today in both fields. A row being changed keeps its
    // stored dates, and a lot criterion gets none.
    if (q->State() == TDataSetState::dsInsert && data) {
        const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
        q->FieldByName(S("DATA_INICIAL"))->SetAsDateTime(hoje);
        q->FieldByName(S("DATA_FINAL"))->SetAsDateTime(hoje);
    }
    // The panel's visibility also serves as the mode flag for B_GravaClick, which checks the dates
    // only when it is not hidden.
    pnlData->setVisible(data);
    pnlNumeroLote->setVisible(true);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(QObject *sender)
{
    TQuery *q = m_editor->Q_CriterioExpedicao;
    // Each refusal ends in Abort, which leaves by exception. The checks below depend on that:
    // control does not come back from a refusal, so the inherited save is not reached and a later
    // check never meets a null date.
    auto recusa = [&](const char *texto, QWidget *foco) {
        MessageBox(S(texto), S("Informação"), MB_OK | MB_ICONINFORMATION);
        // A disabled control cannot take the focus, so the cursor stays where it is in that case.
        if (foco->isEnabled())
            SetActiveControl(foco);
        Abort();
    };
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents, so it
    // matches what FormShow decided.
    if (!pnlData->isHidden()) {
        ExecutaOnExit();
        const QVariant inicial = DataMostrada(AdrockDBDateTimeEdit1), final_ = DataMostrada(AdrockDBDateTimeEdit2);
        if (inicial.isNull())
            recusa("Data Inicial Deve Ser Preenchida.", AdrockDBDateTimeEdit1);
        if (final_.isNull())
            recusa("Data Final Deve Ser Preenchida.", AdrockDBDateTimeEdit2);
        // Both values are at midnight, so a range of a single day passes: 10/05 to 10/05 is
        // accepted, while 10/05 to 09/05 is refused.
        if (final_.toDateTime() < inicial.toDateTime())
            recusa("Data Inicial Deve Ser Menor Que a Data Final", AdrockDBDateTimeEdit1);
    } else if (!pnlNumeroLote->isHidden() && q->FieldByName(S("NUMERO_LOTE"))->AsString().trimmed().isEmpty()) {
        // Reached only in lot mode. With a date range the lot number is not required, and
        // Q_CriterioExpedicaoBeforePost clears it.
        recusa("Número do Lote dev ser Preenchido.", DBEdit1);
    }
    // The inherited save comes last, once the checks have passed.
    TF_DetailGrid5::B_GravaClick(sender);
}

// ---- The item editor's criteria ---------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::montaCriterios()
{
    // AUTOMATICO is read here but appears in none of the insert and update statements below. This
    // form therefore never sets it; it only uses it to refuse changing or deleting a row.
    Q_CriterioExpedicao = NovaQuery(this, S("Q_CriterioExpedicao"), S(
        "SELECT /*PRG# 271*/ C.ID_CRITERIO_EXPEDICAO, C.SEQUENCIAL_ITEM_PEDIDO, C.DATA_INICIAL, C.DATA_FINAL, C.QUANTIDADE,\n"
        "       C.USUARIO_CRIACAO, C.AUTOMATICO, C.NUMERO_LOTE, C.CRITERIO\n"
        "  FROM NOVRA_VEN.CRITERIO_EXPEDICAO C\n"
        " WHERE C.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido\n"
        " ORDER BY C.ID_CRITERIO_EXPEDICAO"));
    // With cached updates a post stays in memory until the updates are applied, and the update
    // object below supplies the SQL for that. A column added to the SELECT has to be added to
    // those statements as well if it is to be saved.
    Q_CriterioExpedicao->SetCachedUpdates(true);
    Upd_CriterioExpedicao = new TUpdateSQL(this);
    Upd_CriterioExpedicao->setObjectName(S("Upd_CriterioExpedicao"));
    Upd_CriterioExpedicao->InsertSQL.SetText(S(
        "INSERT INTO NOVRA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE,\n"
        "  USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO)\n"
        "VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, :USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)"));
    // Parameters with the OLD_ prefix carry the value the row had when it was read, so the row is
    // still found if its key field was altered.
    Upd_CriterioExpedicao->ModifySQL.SetText(S(
        "UPDATE NOVRA_VEN.CRITERIO_EXPEDICAO SET ID_CRITERIO_EXPEDICAO = :ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,\n"
        "       DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL, QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO,\n"
        "       NUMERO_LOTE = :NUMERO_LOTE, CRITERIO = :CRITERIO\n"
        " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO"));
    Upd_CriterioExpedicao->DeleteSQL.SetText(S("DELETE FROM NOVRA_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO"));
    Q_CriterioExpedicao->SetUpdateObject(Upd_CriterioExpedicao);
    DS_CriterioExpedicao = new TDataSource(this);
    DS_CriterioExpedicao->SetDataSet(Q_CriterioExpedicao);
    // Every new row gets its key from the sequence and the key of the current item at once. The
    // item therefore needs its own key by then, which is one reason why B_AdicionaClick saves it
    // first.
    Q_CriterioExpedicao->AfterInsert = [this](TDataSet *d) {
        d->FieldByName(S("ID_CRITERIO_EXPEDICAO"))->SetAsFloat(ProximoSequencial(S("Novra_Ven.SQ_Criterio_Expedicao")));
        d->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(item()->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    };
    Q_CriterioExpedicao->BeforePost = [this](TDataSet *d) { Q_CriterioExpedicaoBeforePost(d); };
    // The kind is checked again after a post and after a delete: the first criterion locks the
    // radios and removal of the last one frees them.
    Q_CriterioExpedicao->AfterPost = [this](TDataSet *) { AplicaRegraCriterio(); };
    Q_CriterioExpedicao->AfterDelete = [this](TDataSet *) { AplicaRegraCriterio(); };

    // The item's quantity in units counted through the product's composition.
    Q_Peso = NovaQuery(this, S("Q_Peso"), S(
        "SELECT /*PRG# 271*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA <> 'U' THEN 0\n"
        "            WHEN NOT EXISTS (SELECT 1 FROM NOVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) THEN NVL(I.QUANTIDADE, 0)\n"
        "            ELSE NVL(I.QUANTIDADE, 0) * (SELECT SUM(NVL(C.QUANTIDADE, 0)) FROM NOVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
        "       END), 0) quantidade\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido"));

    GroupBox1 = nomeado(new TGroupBox(TabSheet2, S(" FIFO / FEFO ")), "GroupBox1");
    auto *g = new QVBoxLayout(GroupBox1);
    auto *barra = new QHBoxLayout;
    RBDataProducao = nomeado(new TRadioButton(GroupBox1, S("Data de Produção")), "RBDataProducao");
    RbDataValidade = nomeado(new TRadioButton(GroupBox1, S("Data de Validade")), "RbDataValidade");
    for (TRadioButton *r : {RBDataProducao, RbDataValidade}) {
        // Qt refuses to clear the ticked button of an exclusive group, so the exclusivity is off
        // and RBDataClick has to clear the other radio by hand.
        r->setAutoExclusive(false);  // both clear in batch mode
        r->OnClick = [this](QObject *s) { RBDataClick(s); };
        barra->addWidget(r);
    }
    // Production date is the starting kind for an item without criteria.
    RBDataProducao->SetChecked(true);
    barra->addStretch(1);
    // The button pointer comes in by reference so that the member itself is filled. The handler is
    // captured by value because it is called long after this helper has returned.
    auto botao = [&](TSpeedButton *&b, const char *nome, const char *dica, void (TF_DigitacaoPedidoDetalheProduto::*acao)(QObject *)) {
        b = nomeado(new TSpeedButton(GroupBox1, QString()), nome);
        b->setToolTip(S(dica));
        b->setText(S(dica));
        b->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
        barra->addWidget(b);
    };
    botao(B_Adiciona, "B_Adiciona", "Inclui Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick);
    botao(B_Altera, "B_Altera", "Altera Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::B_AlteraClick);
    botao(B_Exclui, "B_Exclui", "Exclui Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick);
    g->addLayout(barra);
    DBGrid1 = nomeado(new TDBGrid(GroupBox1), "DBGrid1");
    // The grid only shows the criteria; they are typed in the record editor, where the dates and
    // the lot number are checked.
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(S("DATA_INICIAL"), S("Data Inicial"), 90);
    DBGrid1->AddColumn(S("DATA_FINAL"), S("Data Final"), 90);
    DBGrid1->AddColumn(S("QUANTIDADE"), S("Quantidade"), 80);
    DBGrid1->SetDataSource(DS_CriterioExpedicao);
    DBGrid1->OnDblClick = [this](QObject *s) { B_AlteraClick(s); };
    g->addWidget(DBGrid1, 1);
    // The cast gives null if the tab has no layout or one of another type, so the tab's vertical
    // layout must be set before this method runs.
    qobject_cast<QVBoxLayout *>(TabSheet2->layout())->addWidget(GroupBox1, 1);
}

// Leaves a row that is only being browsed alone. Otherwise the row is written and put back into
// edit state, so typing can go on; a row that was being inserted is from then on an existing one
// being edited. The save also matters for the limit, because Q_Peso reads the item's quantity from
// the database and would miss one just typed.
void TF_DigitacaoPedidoDetalheProduto::GravaItemAntes()
{
    if (!editando() && !inserindo())
        return;
    Grava();
    item()->Edit();
}

// Keeps the criteria of an item to a single kind. The first row decides: with "V" there, validity
// is ticked, production is cleared and both are locked, so the next row is posted as "V" too. With
// "L" both end up clear.
void TF_DigitacaoPedidoDetalheProduto::AplicaRegraCriterio()
{
    TQuery *q = Q_CriterioExpedicao;
    // A closed query counts as empty, so the radios are free before the criteria have been loaded.
    const bool vazio = !q->Active() || q->IsEmpty();
    if (vazio) {
        RBDataProducao->setEnabled(true);
        RbDataValidade->setEnabled(true);
    } else {
        RBDataProducao->setEnabled(false);
        RbDataValidade->setEnabled(false);
        // Reading the first row moves the cursor, so the user's position is kept and restored;
        // otherwise the grid would jump to the top after each post.
        const TBookmark atual = q->GetBookmark();
        q->First();
        const QString tipo = q->FieldByName(S("CRITERIO"))->AsString();
        q->GotoBookmark(atual);
        RBDataProducao->SetChecked(tipo == QLatin1String("P"));
        RbDataValidade->SetChecked(tipo == QLatin1String("V"));
    }
    // A null sender matches neither radio, so this call clears nothing and only brings the grid
    // columns in line with the kind just set.
    RBDataClick(nullptr);
}

void TF_DigitacaoPedidoDetalheProduto::RBDataClick(QObject *sender)
{
    // One kind at a time: the radio just ticked clears the other.
    if (sender == RBDataProducao && RBDataProducao->Checked())
        RbDataValidade->SetChecked(false);
    else if (sender == RbDataValidade && RbDataValidade->Checked())
        RBDataProducao->SetChecked(false);
    const bool data = RBDataProducao->Checked() || RbDataValidade->Checked();
    const bool visivel[3] = {data, data, !data};
    for (int c = 0; c < 3; ++c) {
        // The column's own flag and the view's hidden state are set together so that the two do
        // not disagree.
        DBGrid1->Columns[size_t(c)].Visible = visivel[c];
        DBGrid1->setColumnHidden(c, !visivel[c]);
    }
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(TDataSet *d)
{
    d->FieldByName(S("USUARIO_CRIACAO"))->SetAsString(UsuarioBanco());
    // The record editor is a direct child of this form only while one of the handlers below is
    // running. If none is found, the date fields keep what they already have.
    if (auto *sub = findChild<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant inicial = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::DataMostrada(sub->AdrockDBDateTimeEdit1);
        const QVariant final_ = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::DataMostrada(sub->AdrockDBDateTimeEdit2);
        // The dates are taken from the edits as shown, without a time. This has to come before the
        // clearing below, or a lot criterion would get its dates back.
        d->FieldByName(S("DATA_INICIAL"))->SetValue(inicial);
        d->FieldByName(S("DATA_FINAL"))->SetValue(final_);
    }
    // Only the fields of the chosen kind survive: a date criterion loses its lot number and a lot
    // criterion loses both dates.
    const bool producao = RBDataProducao->Checked(), validade = RbDataValidade->Checked();
    if (producao || validade) {
        d->FieldByName(S("NUMERO_LOTE"))->Clear();
    } else {
        d->FieldByName(S("DATA_INICIAL"))->Clear();
        d->FieldByName(S("DATA_FINAL"))->Clear();
    }
    // These are the letters AplicaRegraCriterio reads back to set the radios, so a new kind has to
    // be added in both places.
    d->FieldByName(S("CRITERIO"))->SetAsString(producao ? S("P") : validade ? S("V") : S("L"));
    // The limit must be skipped here because Q_Peso gives 0 for such items, and any positive
    // quantity would exceed it. They may also be posted without a quantity.
    if (!item()->FieldByName(S("TIPO_UNIDADE_MEDIDA"))->AsString().contains(QLatin1Char('U')))
        return;  // items sold by weight have no limit
    TField *quantidade = d->FieldByName(S("QUANTIDADE"));
    if (quantidade->IsNull()) {
        MessageBox(S("Informe a quantidade do critério."), S("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // The sum comes from the database and not from the open query, so a row being added is not in
    // it yet, while a row being changed is still counted with its old quantity.
    auto q = NovaConsulta(S("SELECT /*PRG# 271*/ sum(decode(i.tipo_unidade_medida, 'U', c.quantidade)) quantidade\n"
                            "  FROM novra_ven.criterio_expedicao c JOIN novra_ven.item_pedido i ON i.sequencial_item_pedido = c.sequencial_item_pedido\n"
                            " WHERE c.sequencial_item_pedido = :item"));
    q->ParamByName(S("item"))->SetValue(item()->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    q->Open();
    const double gravado = q->Fields(0)->AsFloat();
    // With a limit of 50 and 30 stored, adding 15 gives 45 and passes, while adding 25 gives 55
    // and is refused. Changing a row from 10 to 25 gives 30 - 10 + 25 = 45, since its old quantity
    // is taken off first.
    const double total = situacao_alteracao == 1 ? gravado - peso_anterior + quantidade->AsFloat() : gravado + quantidade->AsFloat();
    // A total equal to the limit is accepted, so the criteria may cover the whole item.
    if (total > quantidade_pedido) {
        MessageBox(S("Quantidade do critério(") + sys::floatToStr(total) + S(") deve ser menor ou igual a quantidade do Pedido(")
                       + sys::floatToStr(quantidade_pedido) + S(")!!") + S("\r\r") + S("Obs: Aqui é considerado a quantidade da composição do produto."),
                   S("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

namespace {

// The query is closed first because the new parameter takes effect when it is opened again. It
// reads the saved item, so pending typing has to be written before this call.
double quantidadeComposta(TQuery *peso, TQuery *item)
{
    peso->Close();
    peso->ParamByName(S("sequencial_item_pedido"))->SetValue(item->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    peso->Open();
    return peso->FieldByName(S("quantidade"))->AsFloat();
}

// Loads the criteria of the current item afresh. The cursor does not keep its place, so a caller
// that needs the same row has to find it again.
void reabre(TQuery *q, TQuery *item)
{
    q->Close();
    q->ParamByName(S("sequencial_item_pedido"))->SetValue(item->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    q->Open();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick(QObject *)
{
    // Items in a FIFO campaign get their criteria automatically, so adding one by hand is refused
    // before anything is saved. An empty campaign field counts as 0 and lets the user go on.
    if (item()->FieldByName(S("ID_CAMPANHA_FIFO"))->AsFloat() != 0) {
        MessageBox(S("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"), S("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The form lives until this method returns, which is what lets Q_CriterioExpedicaoBeforePost
    // find it among the children while the row is posted.
    std::unique_ptr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> sub(new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(this));
    GravaItemAntes();
    // Mode and limit are set before NovoRegistro because the post it leads to reads them. The
    // limit is computed after the item is saved, so it reflects the quantity just typed.
    situacao_alteracao = 0;
    quantidade_pedido = quantidadeComposta(Q_Peso, item());
    // A row can only be inserted into an open query, and the criteria may not have been loaded
    // yet.
    if (!Q_CriterioExpedicao->Active())
        reabre(Q_CriterioExpedicao, item());
    sub->NovoRegistro(Q_CriterioExpedicao);
    // Read again so that the grid shows the stored rows, after which the radios are set from them.
    reabre(Q_CriterioExpedicao, item());
    AplicaRegraCriterio();
}

void TF_DigitacaoPedidoDetalheProduto::B_AlteraClick(QObject *)
{
    // A double click on the grid arrives here without passing through the button, so the button's
    // enabled state is tested as well.
    if (!B_Altera->isEnabled() || !Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty())
        return;
    // Criteria created automatically cannot be changed by hand; a null flag reads as 0 and leaves
    // the row open to change.
    if (Q_CriterioExpedicao->FieldByName(S("AUTOMATICO"))->AsInteger() == 1) {
        MessageBox(S("Critério de Expedição incluido automaticamente, não será possível Alterar !"), S("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    std::unique_ptr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> sub(new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(this));
    // The position is noted before the item is saved and restored after it, so that the row
    // changed is the one the user picked even if saving moves the cursor. The validity test covers
    // a query whose rows were reloaded in between.
    const TBookmark atual = Q_CriterioExpedicao->GetBookmark();
    GravaItemAntes();
    if (Q_CriterioExpedicao->BookmarkValid(atual))
        Q_CriterioExpedicao->GotoBookmark(atual);
    // Has to be read after the cursor is back on the chosen row and before the editor opens, since
    // typing overwrites the field.
    peso_anterior = int(std::lround(Q_CriterioExpedicao->FieldByName(S("QUANTIDADE"))->AsFloat()));
    situacao_alteracao = 1;
    quantidade_pedido = quantidadeComposta(Q_Peso, item());
    sub->AlteraRegistro(Q_CriterioExpedicao);
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(QObject *)
{
    if (!Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty())
        return;
    if (Q_CriterioExpedicao->FieldByName(S("AUTOMATICO"))->AsInteger() == 1) {
        MessageBox(S("Critério de Expedição incluido automaticamente, não será possível Excluir !"), S("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    // Unlike adding and changing, deleting does not save the item first: the criterion already
    // refers to a stored item, and removing it cannot exceed the limit.
    std::unique_ptr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> sub(new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(this));
    try {
        sub->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    } catch (...) {
        // A refused or failed delete also reloads the criteria, so the grid and the radios match
        // the database before the exception goes on to the caller.
        reabre(Q_CriterioExpedicao, item());
        AplicaRegraCriterio();
        throw;
    }
    reabre(Q_CriterioExpedicao, item());
    // If that was the last criterion, the radios are enabled again and another kind can be chosen.
    AplicaRegraCriterio();
}
