/*
 * Lets the user pick advance titles for a supplier XML import and turns the picked ones into
 * payable rows of the import form. The grid works on that form's own query, so the form has to
 * outlive the picker. A click checks that something is selected, compares the sum of two or more
 * titles with the document total, then walks the query and appends the marked rows to RxMTitulos,
 * while their keys go into list 1. The opening function hands over the total before showing the
 * picker and clears the global pointer on both ways out.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include "db/DataSource.h"
#include "framework/C_EntryGrid.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

using nota_entrada::campo;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 *F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(QWidget *owner,
                                                                                               TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *importacao)
    : TF_DetailGrid2(owner), m_importacao(importacao)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"));
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    btnAdicionaVencimento =
        ToolBar1->AddButton(QStringLiteral("btnAdicionaVencimento"), QStringLiteral("Adiciona no Vencimento"), QStringLiteral("Adiciona no Vencimento"));
    btnAdicionaVencimento->OnClick = [this](QObject *s) { btnAdicionaVencimentoClick(s); };

    auto *v = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    const std::pair<const char *, const char *> colunas[] = {{"CODIGO_EMPRESA", "Empresa"},
                                                             {"DATA_EMISSAO", "Data Emissão"},
                                                             {"NUMERO_TITULO", "Número Título"},
                                                             {"DESCRICAO_ORIGEM", "Origem"},
                                                             {"DATA_VENCIMENTO", "Vencimento"},
                                                             {"VALOR", "Valor Título"},
                                                             {"VALOR_ABERTO", "Valor Aberto"},
                                                             {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto"},
                                                             {"DATA_BAIXA", "Data Liquidação"},
                                                             {"CODIGO_FORNECEDOR", "Fornecedor"},
                                                             {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"}};
    // Columns starting with "RA" get the wide 200, the others 90: RAZAO_SOCIAL_FORNECEDOR is wide,
    // while RESSARCIMENTO_ABERTO, which starts with "RE", stays at 90.
    for (const auto &c : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), c.first[0] == 'R' && c.first[1] == 'A' ? 200 : 90);
    DBGrid1->OnTitleClick = [this](QObject *s, int c) { DBGrid1TitleClick(s, c); };
    DBGrid1->SetDataSource(m_importacao->DS_Titulo_Adiantamento);
    v->addWidget(DBGrid1);
    resize(1000, 420);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::DBGrid1TitleClick(QObject *, int column)
{
    OrdenaGridMarcador(DBGrid1, column);
    // A new order starts unselected, so rows marked before the sort have to be marked again.
    semSelecao();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow()
{
    TF_DetailGrid2::FormShow();
    semSelecao();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::semSelecao() { DBGrid1->clearSelection(); }

// Read from the rows themselves: moving the query would move the grid and lose the selection.
double TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::SomaTitulosSelecionados()
{
    TQuery *q = m_importacao->Q_Titulo_Adiantamento;
    const int aberto = campo(q, "VALOR_ABERTO")->Index();
    double soma = 0;
    // Selected rows are read by position, and a null open value adds 0 because a null QVariant
    // converts to 0.
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        soma += q->rowValue(i.row(), aberto).toDouble();
    return soma;
}

// Tells whether a title already has a row in RxMTitulos, which keeps a second click from adding it
// twice. Rows with a null SequencialTitulo never match. The scan moves the table's cursor, so the
// position is saved first and restored when the bookmark is still valid.
bool TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::jaNosVencimentos(const QVariant &sequencialTitulo) const
{
    TDataSet *t = m_importacao->RxMTitulos;
    const TBookmark atual = t->GetBookmark();
    bool achou = false;
    for (t->First(); !t->Eof() && !achou; t->Next())
        achou = !campo(t, "SequencialTitulo")->IsNull() && campo(t, "SequencialTitulo")->AsFloat() == sequencialTitulo.toDouble();
    if (t->BookmarkValid(atual))
        t->GotoBookmark(atual);
    return achou;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(QObject *)
{
    if (!ExigeTitulosSelecionados(DBGrid1))
        return;
    // Copied before the walk below moves the query, which would lose the grid's selection.
    const std::vector<TBookmark> marcados = DBGrid1->SelectedRows();
    // A single title is not compared with the total, because its row is capped further down. With
    // a total of 100.00, one title of 150.00 passes and gives a row of 100.00, while titles of
    // 60.00 and 50.00 are refused.
    if (marcados.size() >= 2) {
        // Cents compared, so that sums built from the grid's rounded values are not refused by a
        // binary remainder.
        const double soma = importacao_xml::Centavos(SomaTitulosSelecionados());
        const double total = importacao_xml::Centavos(rVALOR_TOTAL);
        const char *aviso = nullptr;
        // This text needs both sides to be zero; a zero total with titles worth 50.00 gets the
        // second message.
        if (soma == 0 && total == 0)
            aviso = "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!";
        else if (soma > total)
            aviso = "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!";
        if (aviso) {
            MessageBox(QString::fromUtf8(aviso), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            DBGrid1->setFocus();
            return;
        }
    }
    // Emptied first, so that the list holds the keys of this run alone.
    LimpaClausulaIn(1);
    TQuery *q = m_importacao->Q_Titulo_Adiantamento;
    TDataSet *t = m_importacao->RxMTitulos;
    const std::set<TBookmark> selecionados(marcados.begin(), marcados.end());
    std::vector<QVariantList> linhas;
    q->DisableControls();
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            if (!selecionados.count(q->GetBookmark()))
                continue;
            const QVariant sequencial = campo(q, "SEQUENCIAL_TITULO_PAGAR")->Value();
            if (jaNosVencimentos(sequencial))
                continue;
            // A null DATA_BAIXA means the title is not settled. The controls are enabled again
            // before the box, so the grid is live while it is shown.
            if (campo(q, "DATA_BAIXA")->IsNull()) {
                q->EnableControls();
                RecusaAdiantamentoNaoLiquidado(campo(q, "NUMERO_TITULO")->AsString());
                importacao_xml::Reabre(q);
                semSelecao();
                return;
            }
            const double aberto = campo(q, "VALOR_ABERTO")->AsFloat();
            t->Append();
            // The row takes the open value up to the document total: with a total of 100.00, an
            // open 80.00 stays 80.00 and 150.00 becomes 100.00.
            campo(t, "Valor")->SetAsFloat(aberto > rVALOR_TOTAL ? rVALOR_TOTAL : aberto);
            campo(t, "NumeroDuplicata")->SetValue(campo(q, "NUMERO_TITULO")->Value());
            campo(t, "DataVencimento")->SetValue(campo(q, "DATA_VENCIMENTO")->Value());
            campo(t, "Fornecedor")->SetValue(campo(q, "CODIGO_FORNECEDOR")->Value());
            campo(t, "RazaoSocial")->SetValue(campo(q, "RAZAO_SOCIAL_FORNECEDOR")->Value());
            campo(t, "Sequencial")->SetValue(sequencial);
            campo(t, "Aprovado")->SetValue(campo(q, "SITUACAO_APROVACAO")->Value());
            campo(t, "Adiantamento")->SetAsFloat(1);
            // This is the field jaNosVencimentos compares; without it the title could be added
            // again.
            campo(t, "SequencialTitulo")->SetValue(sequencial);
            t->Post();
            // Added after Post, so a title whose row could not be stored does not enter the list.
            InsereClausulaIn(1, sequencial);
        }
    } catch (...) {
        q->EnableControls();
        throw;
    }
    q->EnableControls();
    importacao_xml::Reabre(q);
    semSelecao();
}

void SelecionaAdiantamentosImportacao(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *importacao, double valorTotal)
{
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3> picker(
        CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(importacao, importacao));
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = picker.get();
    // Must be set before ShowModal: with the default of 0, any positive open value would be capped
    // to 0.
    picker->rVALOR_TOTAL = valorTotal;
    try {
        picker->ShowModal();
    } catch (...) {
        F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;
        throw;
    }
    // Cleared while the picker still exists, so the global never points to a destroyed form.
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;
}
