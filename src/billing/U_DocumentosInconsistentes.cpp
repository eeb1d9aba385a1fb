/*
 * Lists the notes behind one dashboard count in a read-only grid and hands their load lists to the
 * billing window. The constructor ties query, data source and grid together and leaves the query
 * closed. "Exibir Notas" copies each SEQUENCIAL_ROMANEIO into the in-clause list, then ticks the
 * state boxes of F_Faturamento, starts its search and closes this window. Without a billing
 * window, the list is still filled and the form just closes.
 */
#include "billing/U_DocumentosInconsistentes.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_SQL.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"

#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Every column of the list is shown centred.
class CentralizaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call has to come first: it fills the option from the model, alignment included,
        // and would overwrite a value set before it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

}  // namespace

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_DocumentosInconsistentes"));
    SetCaption(QStringLiteral("Documentos Inconsistentes"));
    B_Localiza->SetCaption(QStringLiteral("Exibir Notas"));
    B_Localiza->setToolTip(QStringLiteral("Exibir as notas inconsistentes na tela principal"));
    b_detalhe->hide();
    b_imprime->hide();

    Q_DocumentosInconsistentes = new TQuery(this);
    Q_DocumentosInconsistentes->SetName(QStringLiteral("Q_DocumentosInconsistentes"));
    Q_DocumentosInconsistentes->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_DocumentosInconsistentes->SQL.SetText(faturamento_sql::documentosInconsistentes());
    // Dates computed inside the statement reach us as day numbers: the fields keep them dates.
    for (const char *campo : {"DATA_ROMANEIO", "MENOR_DATA", "MAIOR_DATA"})
        Q_DocumentosInconsistentes->AddField(QString::fromLatin1(campo), TFieldType::DateTime);
    DS_DocumentosInconsistentes = new TDataSource(this);
    DS_DocumentosInconsistentes->SetDataSet(Q_DocumentosInconsistentes);

    auto *layout = new QVBoxLayout(Panel_Client);
    cxGrid1 = new TcxGrid(Panel_Client);
    cxGrid1DBTableView1 = cxGrid1->AddView();
    cxGrid1DBTableView1->ReadOnly = true;
    const struct {
        const char *field;
        QString caption;
        int width;
    } colunas[] = {{"MODELO", QStringLiteral("Mod"), 40},           {"ESPECIE", QStringLiteral("Esp"), 40},
                   {"SERIE", QStringLiteral("Série"), 40},          {"NUMERO_DOCUMENTO", QStringLiteral("Documento"), 80},
                   {"SEQUENCIAL_ROMANEIO", QStringLiteral("Romaneio"), 70}, {"SITUACAO_NOTA", QStringLiteral("Situação"), 130},
                   {"MODO", QStringLiteral("Modo"), 130},           {"REENTREGA", QStringLiteral("Reentrega"), 65},
                   {"CODIGO_ENTIDADE_DEST", QStringLiteral("Destinatário"), 80}, {"NOME_DEST", QStringLiteral("Razão Social"), 220},
                   {"DATA_EMISSAO", QStringLiteral("Emissão"), 80}};
    for (const auto &c : colunas)
        cxGrid1DBTableView1->AddColumn(QString::fromLatin1(c.field), c.caption, c.width);
    cxGrid1DBTableView1->SetDataSource(DS_DocumentosInconsistentes);
    cxGrid1DBTableView1->ColumnsChanged();
    // setItemDelegate does not take ownership, so the view is given as parent to delete the
    // delegate with itself.
    cxGrid1DBTableView1->setItemDelegate(new CentralizaDelegate(cxGrid1DBTableView1));
    layout->addWidget(cxGrid1);
    resize(1000, 480);
}

// Accepts a field that holds either a date or a day number. A null field gives an invalid QDate,
// which B_LocalizaClick tests with isValid() before it writes to an edit.
static QDate diaDoCampo(TField *f)
{
    if (f->IsNull())
        return QDate();
    return f->DataType() == TFieldType::DateTime ? f->AsDateTime().date() : sys::daysToDateTime(f->AsFloat()).date();
}

void TF_DocumentosInconsistentes::B_LocalizaClick(QObject *sender)
{
    TF_Consult_Form5::B_LocalizaClick(sender);
    TQuery *q = Q_DocumentosInconsistentes;
    // Key 99 keeps the listed load lists for whoever reads it.
    LimpaClausulaIn(99);
    // The walk moves the cursor, so the position is marked and restored, and MENOR_DATA and
    // MAIOR_DATA are then read from the row the user had chosen. The controls are off so that the
    // grid does not follow each step.
    const TBookmark marca = q->GetBookmark();
    q->DisableControls();
    q->First();
    while (!q->Eof()) {
        InsereClausulaIn(99, q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
        q->Next();
    }
    q->GotoBookmark(marca);
    q->EnableControls();
    const QDate menor = q->IsEmpty() ? QDate() : diaDoCampo(q->FieldByName(QStringLiteral("MENOR_DATA")));
    const QDate maior = q->IsEmpty() ? QDate() : diaDoCampo(q->FieldByName(QStringLiteral("MAIOR_DATA")));
    if (TF_Faturamento *f = F_Faturamento) {
        // A box that changes from clear to ticked fires its own search in the billing window; one
        // already ticked fires nothing.
        for (TCheckBox *box : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            box->SetChecked(true);
        // While this is not 0, Timer1Timer of the billing window starts no search of its own.
        f->setExibindoNotasPaineis(1);
        f->B_Localiza->Click();
        f->setExibindoNotasPaineis(1);
        // Written after the click because a search with a preset period overwrites both date
        // edits.
        if (menor.isValid())
            f->DataInicial->SetDate(menor);
        if (maior.isValid())
            f->DataFinal->SetDate(maior);
    }
    Close();
}
