// The detail's lower pages: what entering each tab generates (items from the delivered orders,
// tax lines from the items, a freight note's cost lines) and reads again, and the screen state
// recomputed after it.
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"

namespace {

using nota_entrada::editando;

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::executaGeracao(const QString &rotina)
{
    // Committed whole or rolled back whole: a failure leaves no half-generated row.
    TQuery *n = MainTable;
    UnidadeTrabalho unidade(n->database(), QStringLiteral("NOVRA_GERACAO_NOTA"));
    auto q = NovaConsulta(QStringLiteral("BEGIN %1(:sequencial_nota); END;").arg(rotina));
    q->ParamByName(QStringLiteral("sequencial_nota"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->ExecSQL();
    unidade.confirma();
}

void TF_Nota_Entrada_Detalhe_Novo::gravaEMantemEdicao()
{
    TDataSet *n = MainTable;
    if (situacao() == QLatin1String("F"))
        return;
    if (!editando(n))
        n->Edit();
    Grava();
    if (!editando(n))
        n->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(QObject *)
{
    TDataSet *n = MainTable;
    if (m_exibindo || !n || !n->Active())
        return;
    TTabSheet *aba = PageControl1->ActivePage();
    const QVariant chave = n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    auto conta = [&chave](const char *tabela) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM %1 WHERE SEQUENCIAL_NOTA_ENTRADA = :K").arg(QString::fromLatin1(tabela)));
        q->ParamByName(QStringLiteral("K"))->SetValue(chave);
        q->Open();
        return q->Fields(0)->AsInteger();
    };

    if (aba == TabSheetImpostos && GrIcmsIpi->isVisibleTo(TabSheetImpostos)) {
        if (conta("NOVRA_MAT.TRIBUTACAO_ENTRADA") == 0)
            executaGeracao(QStringLiteral("novra_mat.pkg_tributacao_entrada.gera_tributacao_item"));
        auto naturezas = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA\n"
                                                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :K AND CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY 1"));
        naturezas->ParamByName(QStringLiteral("K"))->SetValue(chave);
        naturezas->Open();
        if (naturezas->IsEmpty()) {
            // The box's own first entry: no nature chosen yet, the lists still open for it.
            Edit1->setText(QStringLiteral("0"));
            lblNatureza->clear();
        } else {
            Edit1->setText(naturezas->Fields(0)->AsString());
        }
        // "Imp&ostos": the tax lines and the other taxes for the nature.
        AtualizaGradesTributacao();
    }

    if (aba == TabSheetItens) {
        reabreNaNota(Q_Item_Entrada);
        if (Q_Item_Entrada->IsEmpty() && GERAR_ITEM_ENTRADA == 1) {
            gravaEMantemEdicao();
            executaGeracao(QStringLiteral("novra_mat.pkg_item_entrada.gera_item_entrada"));
            reabreNaNota(Q_Item_Entrada);
        }
    }
    habilitaDesabilitaCampos();

    if (aba == TabSheetCusto) {
        gravaEMantemEdicao();
        GrCusto->setVisible(distribuicaoFinanceiraVisivel(false));
        if (GrCusto->isVisibleTo(TabSheetCusto))
            executaGeracao(QStringLiteral("novra_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete"));
        abreDistribuicao();
    }

    // Without the items tab the items follow the tax lines (the generator adds none twice).
    if (!TabSheetItens->TabVisible() && conta("NOVRA_MAT.TRIBUTACAO_ENTRADA") > 0) {
        executaGeracao(QStringLiteral("novra_mat.pkg_item_entrada.gera_item_entrada"));
        reabreNaNota(Q_Item_Entrada);
    }

    // A new note's entry date is fixed once it has payables.
    if (auxT == 0) {
        const bool livre = Q_Titulo_Pagar->IsEmpty();
        DBDateEdit1->setEnabled(livre);
        DBDateEdit1->setReadOnly(!livre);
    }

    const QString s = situacao();
    ativaDesativaTela(s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R") && s != QLatin1String("O"));
    verificaWorkflow();
    // After the screen state: the kind stays locked while the note has related documents.
    if (aba == tsDocumentosRelacionados)
        entraDocumentosRelacionados();
    // "Fin&anceiro": the payables' buttons by the category's rules.
    controlaBotoesTitulosPagar();
    entraAnexosEHistorico();
}
