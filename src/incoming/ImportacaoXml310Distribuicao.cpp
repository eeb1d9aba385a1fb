// The NF-e 3.10 / CT-e 2.00 import form's cost distribution of the direct-application items
// ("Distribuição Financeira"): rows spread from the listed orders for one material or, at the
// save, for every such item; rows by hand; the account and cost-object checks; the rows of the
// current item's material shown.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/Rotinas.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

using nota_entrada::campo;

namespace {

const char *const kTitulo = "Distribuição de Custo";

// The distribution's amounts: to the cent, ties to even.
double centavosPar(double v) { return ArredondaCasas(v, 2); }

}  // namespace

// Wires the distribution dataset, its grid and its two buttons, and sets
// OnGeraDistribuicaoCustoMaterial, the hook through which the item grid asks for a material's
// rows. Until this has run, geraDistribuicaoCustoMaterial does nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ligaDistribuicao()
{
    TDataSet *d = RxMDistribuicaoCusto;
    // An empty account passes without a lookup and leaves the old description in place. An unknown
    // one ends in Abort, so ContaContabil is not written for a code that was refused.
    campo(d, "CodigoContaContabil")->OnChange = [this](TField *f) {
        if (f->IsNull() || f->AsString().trimmed().isEmpty())
            return;
        QString descricao;
        // The account is looked up as a number within CodigoEmpresa; the cost object further down
        // is looked up as text and without a company.
        if (!importacao_xml::DescricaoContaContabil(f->AsFloat(), CodigoEmpresa, descricao)) {
            MessageBox(comNota(QStringLiteral(" - Conta Contábil não existe!")), QString::fromUtf8(kTitulo), MB_OK | MB_ICONINFORMATION);
            Abort();
        }
        campo(f->DataSet(), "ContaContabil")->SetAsString(descricao);
    };
    campo(d, "CodigoObjetoCusto")->OnChange = [this](TField *f) {
        if (f->AsString().trimmed().isEmpty())
            return;
        QString descricao;
        if (!importacao_xml::DescricaoObjetoCusto(f->AsString(), descricao)) {
            MessageBox(comNota(QStringLiteral(" - Objeto de Custo não existe!")), QString::fromUtf8(kTitulo), MB_OK | MB_ICONINFORMATION);
            Abort();
        }
        campo(f->DataSet(), "ObjetoCusto")->SetAsString(descricao);
    };
    // A row is refused when its account is filled and its value is zero. A row with neither still
    // posts, so this is no check that the row is complete.
    d->BeforePost = [](TDataSet *ds) {
        if (campo(ds, "Valor")->AsFloat() == 0 && campo(ds, "CodigoContaContabil")->AsFloat() > 0) {
            MessageBox(QStringLiteral("É necessário informar o Valor! "), QString::fromUtf8(kTitulo), MB_OK | MB_ICONERROR);
            Abort();
        }
    };
    d->AfterOpen = [](TDataSet *ds) { campo(ds, "Valor")->DisplayFormat = QStringLiteral(",0.00"); };
    importacao_xml::LigaFiltrosDistribuicao(d, RxMDistribuicaoCustoAux, RxMemoryData, &CodigoProdutoAux);
    importacao_xml::NovosBotoesDistribuicao(GBDistribuicao, BIncluirDistribuicao, BExcluirDistribuicao);
    BIncluirDistribuicao->OnClick = [this](QObject *s) { BIncluirDistribuicaoClick(s); };
    BExcluirDistribuicao->OnClick = [this](QObject *s) { BExcluirDistribuicaoClick(s); };
    // F3 in the account or the cost-object column opens its search.
    cxGrid5->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3)
            return;
        // Positions 0 and 2 are the account and the cost-object columns of cxGrid5. The test goes
        // by position, so moving or inserting a column there means changing these numbers too.
        const int coluna = cxGrid5->SelectedIndex();
        if (coluna != 0 && coluna != 2)
            return;
        // Zeroing the key marks F3 as used before the search opens.
        key = 0;
        if (coluna == 0)
            cxGrid5DBCodigoContaContabilPropertiesButtonClick(s);
        else
            cxGrid5DBCodObjetoCustoPropertiesButtonClick(s);
    };
    // Filters the distribution to one material, then adds rows if that material has none yet, so
    // asking twice does not double them. The filter stays on afterwards. linhaDistribuicao reads
    // the amounts from the current item row, so the caller must stand on an item of this material.
    OnGeraDistribuicaoCustoMaterial = [this](double material) {
        TDataSet *dist = RxMDistribuicaoCusto;
        dist->SetFiltered(false);
        dist->SetFilter(QStringLiteral("ProdutoPara = ") + QString::number(material, 'f', 0));
        dist->SetFiltered(true);
        if (!dist->IsEmpty() || !importacao_xml::EntregaOrdensDoMemo(Memo_OrdemCompra->Text()))
            return;
        for (const importacao_xml::GrupoCusto &g : importacao_xml::GruposCustoDasOrdens(material, false))
            linhaDistribuicao(g);
    };
}

// One row of the current item from a group of its material's cost.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::linhaDistribuicao(const importacao_xml::GrupoCusto &g)
{
    TDataSet *itens = RxMemoryData;
    TDataSet *d = RxMDistribuicaoCusto;
    const double s = g.parte;
    // The four parts are rounded one by one before they are added. With a share of one third, a
    // gross value, expenses and freight of 10.00 each and no discount, the row gets 3.33 + 3.33 +
    // 3.33 = 9.99, not the 10.00 that rounding once would give.
    const double valor = centavosPar(s * campo(itens, "ProdutoValor")->AsFloat()) - centavosPar(s * campo(itens, "DescontoItem")->AsFloat())
                         + centavosPar(s * campo(itens, "DespesasAcessorias")->AsFloat()) + centavosPar(s * campo(itens, "ValorFrete")->AsFloat());
    // The sum is rounded again because adding doubles that hold cents can leave a tiny binary
    // remainder.
    importacao_xml::LinhaDistribuicaoDoGrupo(d, itens, double(importacao_xml::MaterialInteiro(campo(itens, "ProdutoPara")->AsString())), g, centavosPar(valor));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::geraDistribuicaoCustoOrdemCompra()
{
    TDataSet *d = RxMDistribuicaoCusto;
    TDataSet *itens = RxMemoryData;
    // The filter comes off first, so that the emptiness test sees the rows of all materials. One
    // existing row, typed or generated, is enough for nothing to be generated for any item.
    d->SetFiltered(false);
    if (!d->IsEmpty() || !itens->Active() || !importacao_xml::EntregaOrdensDoMemo(Memo_OrdemCompra->Text()))
        return;
    const TAmpulheta ampulheta;
    // The loop moves the dataset's own cursor because linhaDistribuicao takes its amounts from the
    // current row. Two direct items of the same material each get rows here, since the
    // per-material test of the hook is not applied. The cursor is left at the end.
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (campo(itens, "AplicacaoDireta")->AsInteger() != 1)
            continue;
        const double material = double(importacao_xml::MaterialInteiro(campo(itens, "ProdutoPara")->AsString()));
        for (const importacao_xml::GrupoCusto &g : importacao_xml::GruposCustoDasOrdens(material, ordemCompraDireta == 1)) {
            linhaDistribuicao(g);
            cxGrid5->SetSelectedIndex(0);
        }
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::BIncluirDistribuicaoClick(QObject *)
{
    importacao_xml::LinhaDistribuicaoPorMao(RxMDistribuicaoCusto, RxMemoryData, cxGrid5);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::BExcluirDistribuicaoClick(QObject *)
{
    TDataSet *d = RxMDistribuicaoCusto;
    // The dataset must be open and have a row in view; the current row then goes without a
    // question to the user.
    if (d->Active() && !d->IsEmpty())
        d->Delete();
}

// Hands pesquisaCodigo over as the search, so this grid and the item grid share one search path.
// Index 8 is the account and 9 the cost object, as in that method's switch.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::pesquisaDistribuicao(int indice)
{
    importacao_xml::PesquisaCodigoDistribuicao(RxMDistribuicaoCusto, indice, [this](int t) { return pesquisaCodigo(t); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid5DBCodigoContaContabilPropertiesButtonClick(QObject *) { pesquisaDistribuicao(8); }

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid5DBCodObjetoCustoPropertiesButtonClick(QObject *) { pesquisaDistribuicao(9); }
