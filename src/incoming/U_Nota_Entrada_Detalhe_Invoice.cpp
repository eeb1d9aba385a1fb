// The "Invoices" tab of an export-expense invoice: the export invoices its value is spread over,
// each row written as soon as it is posted or deleted (in a unit of work of its own, whatever the
// invoice's own save does), and the footer's sum, which the close check compares with the total.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridDetail.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using nota_entrada::editando;

using nota_entrada::campo;

}  // namespace

// Builds the tab's two queries, its grid with footer, and its menu. Rows are edited in the grid
// itself, without a separate editor, so the rules for a row live in the query's events: keys after
// insert, the duplicate check before post, and the write after post or delete.
void TF_Nota_Entrada_Detalhe_Novo::montaInvoices()
{
    // Number, sales order and description come through outer joins and are for display; a row
    // whose export invoice is not found is still listed and still counts in the sum.
    Q_NotaEntradaInvoice = NovaQuery(this, QStringLiteral("Q_NotaEntradaInvoice"),
                                     QStringLiteral("SELECT /*PRG #1754*/ T.ID_NOTA_ENTRADA_INVOICE, T.SEQUENCIAL_NOTA_ENTRADA, T.ID_INVOICE, T.VALOR,\n"
                                                    "       I.NUMERO_INVOICE, I.ID_ORDEM_VENDA, O.DESCRICAO\n"
                                                    "  FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE T\n"
                                                    "  LEFT JOIN NOVRA_VEN.INVOICE I ON I.ID_INVOICE = T.ID_INVOICE\n"
                                                    "  LEFT JOIN NOVRA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
                                                    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                    " ORDER BY T.ID_NOTA_ENTRADA_INVOICE"));
    Upd_NotaEntradaInvoice = new TUpdateSQL(this);
    Upd_NotaEntradaInvoice->setObjectName(QStringLiteral("Upd_NotaEntradaInvoice"));
    Upd_NotaEntradaInvoice->InsertSQL.SetText(QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, "
                                                             "ID_INVOICE, VALOR)\nVALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)"));
    // The owning invoice is left out of the update, so a row can change its export invoice and
    // value but stays with the same incoming invoice.
    Upd_NotaEntradaInvoice->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR\n"
                                                             " WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Upd_NotaEntradaInvoice->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Q_NotaEntradaInvoice->SetUpdateObject(Upd_NotaEntradaInvoice);
    // A post or delete first reaches the cache; gravaInvoices, called from AfterPost and
    // AfterDelete, sends it to the database.
    Q_NotaEntradaInvoice->SetCachedUpdates(true);
    Q_NotaEntradaInvoice->AfterOpen = [this](TDataSet *ds) { Q_NotaEntradaInvoiceAfterOpen(ds); };
    Q_NotaEntradaInvoice->AfterInsert = [this](TDataSet *ds) { Q_NotaEntradaInvoiceAfterInsert(ds); };
    Q_NotaEntradaInvoice->BeforePost = [this](TDataSet *ds) { Q_NotaEntradaInvoiceBeforePost(ds); };
    Q_NotaEntradaInvoice->AfterPost = [this](TDataSet *ds) { Q_NotaEntradaInvoiceAfterPost(ds); };
    Q_NotaEntradaInvoice->AfterDelete = [this](TDataSet *ds) { Q_NotaEntradaInvoiceAfterDelete(ds); };
    DS_NotaEntradaInvoice = new TDataSource(this);
    DS_NotaEntradaInvoice->setObjectName(QStringLiteral("DS_NotaEntradaInvoice"));
    DS_NotaEntradaInvoice->SetDataSet(Q_NotaEntradaInvoice);

    // Reads one export invoice by key. The search uses it to fill the display columns of the row,
    // with the same columns the main query joins in.
    Q_Invoice = NovaQuery(this, QStringLiteral("Q_Invoice"),
                          QStringLiteral("SELECT /*PRG #1754*/ I.ID_INVOICE, I.NUMERO_INVOICE, I.ID_ORDEM_VENDA, O.DESCRICAO\n"
                                         "  FROM NOVRA_VEN.INVOICE I\n"
                                         "  LEFT JOIN NOVRA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
                                         " WHERE I.ID_INVOICE = :ID_INVOICE"));

    auto *v = new QVBoxLayout(TabInvoice);
    auto *botoes = new TPanel(TabInvoice);
    botoes->setObjectName(QStringLiteral("pnBotoesInvoice"));
    auto *h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    SpeedButton4 = new TSpeedButton(botoes, QStringLiteral("Adiciona"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setToolTip(QStringLiteral("Adiciona registro "));
    SpeedButton6 = new TSpeedButton(botoes, QStringLiteral("Exclui"));
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setToolTip(QStringLiteral("Exclui registro "));
    h->addWidget(SpeedButton4);
    h->addWidget(SpeedButton6);
    h->addStretch(1);
    v->addWidget(botoes);
    SpeedButton4->OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { SpeedButton6Click(s); };

    cxGrid1 = new TcxGrid(TabInvoice);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = cxGrid1->AddView();
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    TcxGridDBColumn &numero = cxGrid1DBTableView1->AddColumn(QStringLiteral("NUMERO_INVOICE"), QStringLiteral("Número Invoice"), 140);
    numero.ButtonVisible = [](TDataSet *, int) { return true; };
    numero.OnButtonClick = [this](QObject *s) { cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(s); };
    // These two columns follow from the chosen export invoice, so the cursor skips them. DESCRICAO
    // starts with D and gets a width of 240, ID_ORDEM_VENDA gets 120.
    for (const auto &c : {std::pair<const char *, const char *>{"ID_ORDEM_VENDA", "Ordem de Venda"}, {"DESCRICAO", "Descrição"}}) {
        TcxGridDBColumn &col = cxGrid1DBTableView1->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), c.first[0] == 'D' ? 240 : 120);
        col.Focusing = false;
    }
    TcxGridDBColumn &valor = cxGrid1DBTableView1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor Despesa"), 110);
    valor.Editing = true;
    cxGrid1DBTableView1->ColumnsChanged();
    cxGrid1DBTableView1->SetDataSource(DS_NotaEntradaInvoice);
    // F3 on the number opens its search.
    cxGrid1DBTableView1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // Column 0 is NUMERO_INVOICE because it is added first; putting another column before it
        // would move F3 to that one.
        if (key == VK_F3 && cxGrid1DBTableView1->currentIndex().column() == 0) {
            key = 0;
            cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(cxGrid1DBTableView1);
        }
    };
    v->addWidget(cxGrid1, 1);
    // The footer asks for its text column by column, and the sum is computed at that moment, so it
    // needs only a repaint to follow the rows.
    footerInvoice = new TcxGridFooter(cxGrid1DBTableView1, [this](int c) { return cxGrid1DBTableView1FooterText(c); }, TabInvoice);
    footerInvoice->setObjectName(QStringLiteral("footerInvoice"));
    v->addWidget(footerInvoice);

    // The grid's own menu: its keys act while the grid has the focus, never elsewhere on the form.
    PopupInvoice = new TPopupMenu(cxGrid1DBTableView1);
    PopupInvoice->ControlsOnly = true;
    PopupInvoice->AttachTo(cxGrid1DBTableView1);
    AdicionaInvoice = PopupInvoice->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ExcluiInvoice = PopupInvoice->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    const std::pair<TMenuItem *, TSpeedButton *> itens[] = {{AdicionaInvoice, SpeedButton4}, {ExcluiInvoice, SpeedButton6}};
    for (const auto &i : itens) {
        // The button pointer is copied into the handler because the array ends with this method
        // while the menu lives on. A click on the entry presses the button, and a disabled button
        // ignores it.
        TSpeedButton *b = i.second;
        i.first->OnClick = [b](QObject *) {
            if (b->isEnabled())
                b->Click();
        };
    }
}

// Reads the rows of the current invoice. The query is closed before its parameter changes so that
// the open uses the new key.
void TF_Nota_Entrada_Detalhe_Novo::exibeInvoices()
{
    Q_NotaEntradaInvoice->Close();
    Q_NotaEntradaInvoice->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_NotaEntradaInvoice->Open();
    // The sum is the footer's (or the last post's): nothing of the previous note stays.
    valor_total_invoice = QVariant();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterOpen(TDataSet *ds)
{
    if (TField *f = ds->FindField(QStringLiteral("VALOR")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// Binds the new row to the invoice and gives it a key at once. The duplicate check relies on that
// key to tell the row from the others.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterInsert(TDataSet *ds)
{
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    campo(ds, "ID_NOTA_ENTRADA_INVOICE")->SetValue(ProximoSequencial(QStringLiteral("novra_mat.sq_nota_entrada_invoice")));
}

// Refuses an export invoice already tied to this incoming invoice. The count runs on stored rows,
// which is enough because earlier rows are written as soon as they are posted. While the tab is
// hidden the check is skipped.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceBeforePost(TDataSet *ds)
{
    if (!TabInvoice->TabVisible())
        return;
    // The last condition leaves the row itself out. If row 7 holds export invoice 30, posting row
    // 7 again counts 0 and passes, while a new row 8 with 30 counts 1 and is refused. A row
    // without an export invoice counts 0, as equality with null is never true in SQL.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE T\n"
                                         " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.ID_INVOICE = :ID_INVOICE\n"
                                         "   AND T.ID_NOTA_ENTRADA_INVOICE <> :ID_NOTA_ENTRADA_INVOICE"));
    for (const char *c : {"SEQUENCIAL_NOTA_ENTRADA", "ID_INVOICE", "ID_NOTA_ENTRADA_INVOICE"})
        q->ParamByName(QString::fromLatin1(c))->SetValue(campo(ds, c)->Value());
    q->Open();
    if (q->Fields(0)->AsInteger() == 0)
        return;
    MessageBox(QStringLiteral("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !"), QStringLiteral("Aviso"),
               MB_OK | MB_ICONWARNING);
    // The pending change goes: a new row is dropped, an edited one takes its stored values back.
    ds->Cancel();
    // Cancelling alone would let the post carry on, so Abort ends it; AfterPost is not reached and
    // nothing is written.
    Abort();
}

// Writes the cached change under the given unit name. The order matters: the statements are sent,
// the unit is confirmed, and only then does CommitUpdates clear the cache. If a statement fails
// with an exception, the cache is not cleared and the sum is not checked.
void TF_Nota_Entrada_Detalhe_Novo::gravaInvoices(const char *unidade)
{
    UnidadeTrabalho u(Q_NotaEntradaInvoice->database(), QString::fromLatin1(unidade));
    Q_NotaEntradaInvoice->ApplyUpdates();
    u.confirma();
    Q_NotaEntradaInvoice->CommitUpdates();
    verificaSomaInvoices();
}

// Post and delete share the same path and differ in the name of the unit alone.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterPost(TDataSet *) { gravaInvoices("NOVRA_NOTA_ENTRADA_INVOICE"); }

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterDelete(TDataSet *) { gravaInvoices("NOVRA_EXCLUI_NOTA_ENTRADA_INVOICE"); }

// Adds up VALOR over the rows the grid shows and also keeps the result in valor_total_invoice, so
// each call, a footer repaint included, refreshes that field. With the query closed the sum is 0.
double TF_Nota_Entrada_Detalhe_Novo::somaInvoices()
{
    qint64 centavos = 0;
    TDataSet *q = Q_NotaEntradaInvoice;
    if (q->Active()) {
        const int valor = q->FieldByName(QStringLiteral("VALOR"))->Index();
        // Each value is rounded to whole cents before adding, which keeps binary fractions from
        // piling up: 0.10 and 0.20 become 10 and 20, and the sum is exactly 30 cents. View rows
        // are mapped to dataset records, and reading by record does not move the cursor.
        for (int r = 0; r < cxGrid1DBTableView1->ViewRowCount(); ++r)
            centavos += qRound64(q->rowValue(cxGrid1DBTableView1->ViewRowRecord(r), valor).toDouble() * 100.0);
    }
    const double soma = double(centavos) / 100.0;
    valor_total_invoice = soma;
    return soma;
}

// Gives the sum for the VALOR column and an empty text for the others. The column is found by
// field name, so moving it does no harm.
QString TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1FooterText(int coluna)
{
    // The test for a negative index comes first, because converting it to size_t would make it a
    // huge number.
    if (coluna < 0 || size_t(coluna) >= cxGrid1DBTableView1->Columns.size()
        || cxGrid1DBTableView1->Columns[size_t(coluna)].FieldName != QLatin1String("VALOR"))
        return QString();
    // Painting only shows the sum: a box raised while the footer paints would come back with
    // every repaint, so the check runs on the post and the delete that change the sum.
    return FormatFloat(QStringLiteral("0.00"), somaInvoices());
}

// Compares the sum with the invoice's total and warns when it is higher. It runs after the write,
// so it informs and takes nothing back.
void TF_Nota_Entrada_Detalhe_Novo::verificaSomaInvoices()
{
    const double soma = somaInvoices();
    // Both sides are compared as whole cents. With a total of 100.00, rows of 60.00 and 40.00 give
    // 10000 against 10000 and pass, while 60.00 and 40.01 give 10001 and raise the message.
    const qint64 total = qRound64(campo(MainTable, "VALOR_TOTAL")->AsFloat() * 100.0);
    const qint64 invoices = qRound64(soma * 100.0);
    // The footer is repainted before the message, so it can show the new sum whether or not the
    // limit is passed.
    footerInvoice->update();
    if (invoices > 0 && invoices > total) {
        MessageBox(QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! "), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // The focus goes back to the grid only if it can take it.
        if (cxGrid1DBTableView1->isVisible() && cxGrid1DBTableView1->isEnabled())
            cxGrid1DBTableView1->setFocus();
    }
}

// Starts a new row in the grid. The invoice is saved first, since rows here are written at once
// and refer to its key.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click(QObject *)
{
    if (!SpeedButton4->isEnabled())
        return;
    gravaEMantemEdicao();
    // The query is reread only if it is closed or still bound to another invoice; otherwise the
    // rows on show are kept.
    if (Q_NotaEntradaInvoice->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value() != campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value()
        || !Q_NotaEntradaInvoice->Active())
        exibeInvoices();
    if (cxGrid1DBTableView1->isVisible())
        cxGrid1DBTableView1->setFocus();
    // Inserting runs the AfterInsert handler, which sets the keys. Nothing is stored until the row
    // is posted.
    Q_NotaEntradaInvoice->Insert();
}

// Deletes the current row after a question. A closed query or an empty list ends it before the
// invoice is saved.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click(QObject *)
{
    if (!SpeedButton6->isEnabled() || !Q_NotaEntradaInvoice->Active() || Q_NotaEntradaInvoice->IsEmpty())
        return;
    gravaEMantemEdicao();
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The delete triggers AfterDelete, which writes it to the database and checks the sum, so no
    // later save is needed to make it last.
    Q_NotaEntradaInvoice->Delete();
}

// Lets the user pick an export invoice and copies it into the current row. It serves both the
// cell's button and F3. The search covers all export invoices, also those already tied; a
// duplicate is caught when the row is posted.
void TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(QObject *)
{
    const QVariant escolhida = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ I.ID_INVOICE \"Código\", I.NUMERO_INVOICE \"Número Invoice\",\n"
                                                              "       I.ID_ORDEM_VENDA \"Ordem de Venda\", O.DESCRICAO \"Descrição\"\n"
                                                              "  FROM NOVRA_VEN.INVOICE I\n"
                                                              "  LEFT JOIN NOVRA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
                                               {}, 1, 2, 3, pgWordSearch);
    if (escolhida.isNull() || !Q_NotaEntradaInvoice->Active())
        return;
    TDataSet *q = Q_NotaEntradaInvoice;
    // A row being inserted or changed stays in its state; a row merely shown is put into edit
    // first, because its fields cannot be set otherwise.
    if (!editando(q))
        q->Edit();
    campo(q, "ID_INVOICE")->SetValue(escolhida);
    // The chosen key is read back to get the columns to display. Closing first makes the open use
    // the new key, not the one of an earlier search.
    Q_Invoice->Close();
    Q_Invoice->ParamByName(QStringLiteral("ID_INVOICE"))->SetValue(escolhida);
    Q_Invoice->Open();
    // These three are not among the stored columns; they are copied so the grid shows the choice
    // before the query is read again.
    for (const char *c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO"})
        campo(q, c)->SetValue(Q_Invoice->FieldByName(QString::fromLatin1(c))->Value());
}
