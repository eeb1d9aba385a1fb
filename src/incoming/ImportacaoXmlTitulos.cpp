// The import form's payables grid: the CT-e's titles rebuilt at each category confirmation (the
// carrier's freight rules or the document's bill), the rows added by hand, and the advance rows
// that are never edited.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

#include <QBoxLayout>
#include <QColor>
#include <QPalette>

using nota_entrada::campo;

namespace {

// Tells whether any given row is an advance, without moving the dataset's cursor, which the grid
// needs while painting. A dataset without the Adiantamento field has no advance rows.
bool linhaAdiantamento(TDataSet *ds, int row)
{
    TField *f = ds->FindField(QStringLiteral("Adiantamento"));
    return f && ds->rowValue(row, f->Index()).toInt() == 1;
}

}  // namespace

// Gives a condition on the supplier alias received, which matches the issuer itself, suppliers
// whose head office is the issuer, suppliers sharing the issuer's head office, and that head
// office. For a branch B of head office M, it finds B, M and M's other branches. The outer
// parentheses let callers join it with AND. They must bind :CGC_FORNECEDOR in the digits-only form
// that SO_NUMERO yields.
QString importacao_xml::FamiliaDoEmitente(const QString &fornecedor)
{
    const QString f = fornecedor;
    return QStringLiteral("(NOVRA.SO_NUMERO(%1.CGC) = :CGC_FORNECEDOR\n"
                          "        OR NOVRA.SO_NUMERO(%1.CGC_MATRIZ) = :CGC_FORNECEDOR\n"
                          "        OR NOVRA.SO_NUMERO(%1.CGC_MATRIZ) IN (SELECT NOVRA.SO_NUMERO(FAM.CGC_MATRIZ) FROM NOVRA_MAT.FORNECEDOR FAM\n"
                          "                                              WHERE NOVRA.SO_NUMERO(FAM.CGC) = :CGC_FORNECEDOR)\n"
                          "        OR NOVRA.SO_NUMERO(%1.CGC) IN (SELECT NOVRA.SO_NUMERO(FAM.CGC_MATRIZ) FROM NOVRA_MAT.FORNECEDOR FAM\n"
                          "                                       WHERE NOVRA.SO_NUMERO(FAM.CGC) = :CGC_FORNECEDOR))")
        .arg(f);
}

// Connects the payables grid, its menu, colours and total. It has to run before habilitaTitulos,
// which uses the menu entries created here without checking them.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaTitulos()
{
    OnSelecionaAdiantamentos = [this](double total) { SelecionaAdiantamentosImportacao(this, total); };
    sbInserirTitulo->OnClick = [this](QObject *s) { sbInserirTituloClick(s); };
    sbExcluirTitulo->OnClick = [this](QObject *s) { sbExcluirTituloClick(s); };
    // The menu entries call the same handlers as the buttons, so the document type and editing
    // checks inside those handlers cover both ways in.
    auto *menu = new TPopupMenu(this);
    Adiciona1 = menu->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Adiciona1->OnClick = [this](QObject *s) { sbInserirTituloClick(s); };
    Exclui1 = menu->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    Exclui1->OnClick = [this](QObject *s) { sbExcluirTituloClick(s); };
    menu->AttachTo(cxGrid2);
    // An advance links a title that exists: none of its cells is edited.
    cxGrid2->RowReadOnly = [](TDataSet *ds, int row) { return linhaAdiantamento(ds, row); };
    // The current row of a focused grid is black even when it is an advance; other advance rows
    // are blue. An invalid colour means that no special colour is asked for.
    cxGrid2->RowTextColor = [this](TDataSet *ds, int row) {
        if (ds->currentRow() == row && cxGrid2->hasFocus())
            return QColor(Qt::black);
        return linhaAdiantamento(ds, row) ? QColor(Qt::blue) : QColor();
    };
    // Paired with the text colour: the focused current row gets the plain base background, on
    // which its black text is drawn.
    cxGrid2->RowColor = [this](TDataSet *ds, int row) {
        return ds->currentRow() == row && cxGrid2->hasFocus() ? cxGrid2->palette().color(QPalette::Base) : QColor();
    };
    cxGrid2->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // F3 opens the supplier search only from the first column. Clearing the key marks it as
        // handled, so it is not processed further.
        if (key == VK_F3 && cxGrid2->SelectedIndex() == 0) {  // the form's virtual-key code
            key = 0;
            PesquisaFornecedorTitulo();
        }
    };
    // The grid's footer: the sum of the titles' values, the row being typed included.
    lbTotalTitulos = new TLabel(grpTituloPagar);
    lbTotalTitulos->setObjectName(QStringLiteral("lbTotalTitulos"));
    lbTotalTitulos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // In a box layout the total goes directly under the grid; any other kind of layout simply
    // receives it as its next widget.
    if (auto *l = qobject_cast<QBoxLayout *>(grpTituloPagar->layout()))
        l->insertWidget(l->indexOf(cxGrid2) + 1, lbTotalTitulos);
    else
        grpTituloPagar->layout()->addWidget(lbTotalTitulos);
    // Tied to the label: the form's teardown deletes it and the datasets in any order.
    for (auto sinal : {&TDataSource::dataChanged, &TDataSource::stateChanged})
        connect(DS_RxMTitulos, sinal, lbTotalTitulos, [this] { atualizaTotalTitulos(); });
    // Field changes inside the current record arrive through this signal, so the total follows a
    // value before its row is posted.
    connect(DS_RxMTitulos, &TDataSource::recordChanged, lbTotalTitulos, [this](TField *) { atualizaTotalTitulos(); });
    // The signals report only later changes, so the first total is written here.
    atualizaTotalTitulos();
}

// Adds the values by row number, which leaves the cursor where the clerk has it. A closed dataset
// or one without a Valor field totals 0.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TotalTitulos() const
{
    TDataSet *t = RxMTitulos;
    if (!t->Active())
        return 0;
    TField *valor = t->FindField(QStringLiteral("Valor"));
    if (!valor)
        return 0;
    // The current row is read through the field, which holds the value being edited, and the
    // others from their stored rows. With stored values 100, 50 and 30, and the 30 being changed
    // to 80, the total is 230.
    const int atual = t->currentRow();
    double total = 0;
    for (int r = 0; r < t->rowCount(); ++r)
        total += r == atual ? valor->AsFloat() : t->rowValue(r, valor->Index()).toDouble();
    return total;
}

// Does nothing until the label exists and the data source has a dataset, as TotalTitulos uses the
// dataset.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaTotalTitulos()
{
    if (lbTotalTitulos && DS_RxMTitulos->DataSet())
        lbTotalTitulos->SetCaption(FormatFloat(QStringLiteral("###,###,###,##0.00"), TotalTitulos()));
}

// Keeps buttons, menu entries and grid in step with m_titulosEditaveis. The flag is needed besides
// the disabled controls because the handlers and the F3 search test it themselves.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::habilitaTitulos(bool editaveis)
{
    SetEnabled(sbInserirTitulo, editaveis);
    SetEnabled(sbExcluirTitulo, editaveis);
    Adiciona1->setEnabled(editaveis);
    Exclui1->setEnabled(editaveis);
    cxGrid2->SetReadOnly(!editaveis);
    m_titulosEditaveis = editaveis;
}

// Refuses advance rows, matching the grid's read-only rule, since a supplier set from code would
// bypass that rule.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaFornecedorTitulo()
{
    if (!RxMTitulos->Active() || RxMTitulos->IsEmpty() || !m_titulosEditaveis || campo(RxMTitulos, "Adiantamento")->AsInteger() == 1)
        return;
    const QString codigo = RetornaPesquisa(6);
    if (codigo.trimmed().isEmpty())
        return;
    // Only a row at rest is put in edit; one already being typed keeps its other values. The row
    // is not posted here.
    if (RxMTitulos->State() == TDataSetState::dsBrowse)
        RxMTitulos->Edit();
    campo(RxMTitulos, "Fornecedor")->SetAsString(codigo);
}

// Rows by hand exist only for a CT-e while the titles are editable. The new row starts with the
// document's supplier and the sender's name shown on the form.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(QObject *)
{
    if (TipoDocumento != QLatin1String("CTe") || !m_titulosEditaveis)
        return;
    importacao_xml::TituloPorMao(RxMTitulos, DataEmissao, codFornec, L_Remetente->Caption(), cxGrid2);
}

// Removes the current row at once, without asking. Advance rows can go too: their read-only rule
// covers the cells, not the deletion.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(QObject *)
{
    if (TipoDocumento != QLatin1String("CTe") || !m_titulosEditaveis)
        return;
    if (RxMTitulos->Active() && !RxMTitulos->IsEmpty())
        RxMTitulos->Delete();
}

// For a CT-e, empties the grid and fills it again from one of two sources: the carrier's freight
// rules when they ask for automatic titles, otherwise the document's bill. Rows typed before a new
// confirmation are therefore lost.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraTitulosAutomaticos()
{
    if (TipoDocumento == QLatin1String("CTe")) {
        TQuery *q = Q_VerificaTransportadora;
        // Closed first so that reopening runs it again with the current supplier and category.
        q->Close();
        q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
        q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(SeqCategoriaEntrada().toDouble());
        q->Open();
        // Editing is allowed by default and withdrawn only in the freight-rule branch, so a lock
        // left by an earlier category does not outlast it.
        habilitaTitulos(true);
        // Every row goes, the loaded instalments and the linked advances too.
        importacao_xml::Reabre(RxMTitulos);
        q->First();
        const QString transportadora = q->IsEmpty() ? QString() : campo(q, "RAZAO_SOCIAL")->AsString();
        int c = 0;
        // The empty test comes first, so the flag is read only when a carrier row exists. No row
        // and a flag other than 1 both lead to the document's bill.
        if (q->IsEmpty() || campo(q, "GERA_TITULO_FRETE_AUTO")->AsInteger() != 1) {
            // The bill as the load reads it: one row per dup, else the fat's.
            const auto cobr = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_cobr();
            // Passed as a function, so the first service component's value is read only if
            // ParcelasDoDocumento asks for it. A CT-e without components gives an empty text.
            const auto comp = [this] {
                const auto v = std::static_pointer_cast<procCTe_v200::TXMLCteProc>(DocXMLCTe)->Get_CTe()->Get_infCte()->Get_vPrest()->Get_Comp();
                return v->Count() > 0 ? v->Get_Item(0)->Get_vComp() : QString();
            };
            for (const importacao_xml::Parcela &p : importacao_xml::ParcelasDoDocumento(cobr, true, NumeroNota, DataEmissao, comp))
                adicionaParcela(transportadora, c, p.valor, p.numero, p.vencimento, 0);
        } else {
            // Titles set by the freight rules are not for the clerk to change, so the grid and its
            // commands are locked; the rows below are added from code.
            habilitaTitulos(false);
            const QDate emissao = importacao_xml::DataDeTexto(DataEmissao);
            for (const importacao_xml::ParcelaFrete &p : importacao_xml::ParcelasFrete(q, importacao_xml::ValorDoXml(ValorTotal), false)) {
                // The due date counts days from the issue date: 10/03 plus 30 days is 09/04.
                // Without a valid issue date, the title is still created, with an empty due date.
                const QDate vencimento = emissao.isValid() ? emissao.addDays(p.dias) : QDate();
                adicionaParcela(transportadora, c, p.valor, NumeroNota, vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                p.aprovado);
            }
        }
    }
    // Runs for each document type, not just the CT-e, and after the rows are rebuilt, so the
    // handler finds the new titles in place.
    if (OnGeraTitulosAutomaticos)
        OnGeraTitulosAutomaticos();
}
