// The import form's purchase orders (the supplier's open orders picked into "Ordem Compra"), the
// cost distribution of the direct-application items ("Distribuição Financeira": rows by hand,
// rows spread from the orders, the unattended caller's row and the freight row of the save), and the
// related documents of a CT-e: at the save, each transported document becomes a
// NOTA_ENTRADA_DOCUMENTOS row of the new invoice, pointing at the company's own note, at a
// producer's note on file, or keeping what the document informs.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"

#include <QHBoxLayout>
#include <QMap>

using nota_entrada::campo;

namespace {

// The distribution's amounts: to the cent, ties to even.
double centavosPar(double v) { return ArredondaCasas(v, 2); }

// Who added a distribution row: the save's own rows are dropped before it computes them again.
enum Origem { PorMao = 0, Desatendida = 1, Frete = 2, Ordens = 3 };

}  // namespace

// Connects the distribution grid once: the field for a row's origin, the checks on account, cost
// object and value, the filters, buttons and search key. The later spreading methods write to
// OrigemRateio and depend on this having run.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaDistribuicao()
{
    for (TRxMemoryData *ds : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux})
        ds->AddField(QStringLiteral("OrigemRateio"), TFieldType::Integer);
    TDataSet *d = RxMDistribuicaoCusto;
    // A new account code brings its description along, looked up for the form's company. An
    // unknown code raises an exception, so it is refused for rows filled by code as well as typed
    // ones. A null leaves the old description in place.
    campo(d, "CodigoContaContabil")->OnChange = [this](TField *f) {
        if (f->IsNull())
            return;
        QString descricao;
        if (!importacao_xml::DescricaoContaContabil(f->AsFloat(), CodigoEmpresa, descricao))
            throw Exception(QStringLiteral("Conta Contábil não existe!"));
        campo(f->DataSet(), "ContaContabil")->SetAsString(descricao);
    };
    campo(d, "CodigoObjetoCusto")->OnChange = [](TField *f) {
        if (f->AsString().trimmed().isEmpty())
            return;
        QString descricao;
        if (!importacao_xml::DescricaoObjetoCusto(f->AsString(), descricao))
            throw Exception(QStringLiteral("Objeto de Custo não existe!"));
        campo(f->DataSet(), "ObjetoCusto")->SetAsString(descricao);
    };
    // A zero value is refused only once an account is set. A row without an account can still be
    // posted with zero.
    d->BeforePost = [](TDataSet *ds) {
        if (campo(ds, "Valor")->AsFloat() == 0 && campo(ds, "CodigoContaContabil")->AsFloat() > 0)
            throw Exception(QStringLiteral("É necessário informar o Valor! "));
    };
    importacao_xml::LigaFiltrosDistribuicao(d, RxMDistribuicaoCustoAux, RxMemoryData, &CodigoProdutoAux);
    importacao_xml::NovosBotoesDistribuicao(GBDistribuicao, BIncluirDistribuicao, BExcluirDistribuicao);
    BIncluirDistribuicao->OnClick = [this](QObject *s) { BIncluirDistribuicaoClick(s); };
    BExcluirDistribuicao->OnClick = [this](QObject *s) { BExcluirDistribuicaoClick(s); };
    // F3 in the account or the cost-object column opens its search.
    cxGrid5->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3)
            return;
        // Columns 0 and 2 are the two that hold codes. F3 in another column is passed on
        // untouched.
        const int coluna = cxGrid5->SelectedIndex();
        if (coluna != 0 && coluna != 2)
            return;
        // A key set to 0 counts as handled, so the grid does not act on it as well.
        key = 0;
        pesquisaDistribuicao(coluna == 0 ? 8 : 9);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::pesquisaDistribuicao(int tipo)
{
    // The search itself stays with this form and is handed over as a function, with type 8 for
    // accounts and 9 for cost objects.
    importacao_xml::PesquisaCodigoDistribuicao(RxMDistribuicaoCusto, tipo, [this](int t) { return RetornaPesquisa(t); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(QObject *)
{
    // The origin by hand is 0, which is also how an empty origin reads as an integer. Such rows
    // are never among those the save removes and computes again.
    importacao_xml::LinhaDistribuicaoPorMao(RxMDistribuicaoCusto, RxMemoryData, cxGrid5, [](TDataSet *ds) { campo(ds, "OrigemRateio")->SetAsInteger(PorMao); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(QObject *)
{
    TDataSet *d = RxMDistribuicaoCusto;
    if (d->Active() && !d->IsEmpty())
        d->Delete();
}

// Leaves exactly one row of the given origin, attached to the first item, and does not touch rows
// of other origins. Repeating the save therefore replaces the row instead of adding a second one.
// The items must not be empty, and they stay on their first row afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioDoPrimeiroItem(int origem, const QVariant &conta, const QString &descricaoConta, const QVariant &objeto,
                                                                    const QString &descricaoObjeto, double valor)
{
    TDataSet *d = RxMDistribuicaoCusto;
    // The rows this computation added at an earlier attempt of the save go first.
    const bool filtrado = d->Filtered();
    // With the filter on, only the rows of one material would be visited and an old row of another
    // one would survive.
    d->SetFiltered(false);
    // The loop has no step of its own: after a deletion the cursor already stands on the following
    // row, and another Next would skip it.
    for (d->First(); !d->Eof();) {
        if (campo(d, "OrigemRateio")->AsInteger() == origem)
            d->Delete();
        else
            d->Next();
    }
    TDataSet *itens = RxMemoryData;
    itens->First();
    d->Append();
    campo(d, "OrigemRateio")->SetAsInteger(origem);
    campo(d, "id_item")->SetValue(campo(itens, "id_item")->Value());
    campo(d, "ProdutoPara")->SetAsString(campo(itens, "ProdutoPara")->AsString());
    campo(d, "CodigoAlmoxarifado")->SetValue(campo(itens, "CodigoAlmoxarifado")->Value());
    // Without an account the field is not assigned, so the lookup of its description does not run.
    if (!conta.isNull() && !conta.toString().isEmpty())
        campo(d, "CodigoContaContabil")->SetValue(conta);
    // Comes after the code, whose change handler writes the same field. A given text thus wins,
    // and an empty one leaves the description that was looked up.
    if (!descricaoConta.isEmpty())
        campo(d, "ContaContabil")->SetAsString(descricaoConta);
    if (!objeto.isNull() && !objeto.toString().trimmed().isEmpty())
        campo(d, "CodigoObjetoCusto")->SetAsString(objeto.toString().trimmed());
    if (!descricaoObjeto.isEmpty())
        campo(d, "ObjetoCusto")->SetAsString(descricaoObjeto);
    campo(d, "Valor")->SetAsFloat(valor);
    d->Post();
    // Restored after the post, so the filter cannot hide the row while it is being filled.
    d->SetFiltered(filtrado);
}

// Adds the distribution row for the unattended import, with the account and cost object that its
// caller supplied. In interactive use it does nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioMultiCte()
{
    if (!ImportacaoAutomatica || !RxMemoryData->Active() || RxMemoryData->IsEmpty())
        return;
    // The value must come from the same row that rateioDoPrimeiroItem will use. Only this first
    // item counts, not the sum of all.
    RxMemoryData->First();
    const double valor = centavosPar(campo(RxMemoryData, "ProdutoValor")->AsFloat());
    // The cost object goes through a whole number to avoid decimals or an exponent in its text.
    // Zero or less means none and is passed as an invalid value.
    rateioDoPrimeiroItem(Desatendida, MultiCte_CONTA, MultiCte_DESCR_CONTA_CONTABIL_MC,
                         MultiCte_OBJETO_CUSTO > 0 ? QVariant(QString::number(qint64(MultiCte_OBJETO_CUSTO))) : QVariant(), MultiCte_DESCR_OBJETO_CUSTO_MC,
                         valor);
}

// For categories marked as freight the whole net value of the note goes to one row, with the
// account and cost object set in the category.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioFrete()
{
    TDataSet *c = q_CategoriaEntrada;
    if (!c->Active() || c->IsEmpty() || campo(c, "FRETE")->AsInteger() != 1)
        return;
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty())
        return;
    double total = 0;
    // The sum is rounded once at the end, so no cents are lost item by item. The loop leaves the
    // items past their last row, and rateioDoPrimeiroItem moves them back to the first.
    for (itens->First(); !itens->Eof(); itens->Next())
        total += campo(itens, "ProdutoValorLiquido")->AsFloat();
    // The descriptions are passed empty because the change handlers of the two code fields look
    // them up.
    rateioDoPrimeiroItem(Frete, campo(c, "EMPENHO_FRETE")->Value(), QString(), campo(c, "OBJETO_CUSTO_FRETE")->Value(), QString(), centavosPar(total));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDocumentosRelacionados(double sequencialNota)
{
    // The category decides whether documents are related at all. The note's number is part of what
    // is stored, so it must be known by now.
    if (importacao_xml::RelacionaDocumentos(q_CategoriaEntrada))
        importacao_xml::GravaDocumentosReferenciados(sequencialNota, CodigoEmpresa, importacao_xml::DocumentosReferenciados(RxMemoryDocRelacionados));
}

// ---------------------------------------------------------------------------------------------
// Purchase orders.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaOrdens()
{
    // The memo is rebuilt after each post and deletion, which keeps it equal to the dataset
    // without the callers doing anything.
    RxMemoryOrdemCompra->AfterPost = [this](TDataSet *) { AtualizaListaOrdemCompra(); };
    RxMemoryOrdemCompra->AfterDelete = [this](TDataSet *) { AtualizaListaOrdemCompra(); };
    // Leaves the distribution filtered to the material and spreads the orders only if it has no
    // row yet, so amounts already there are not doubled.
    OnCalculaRateioMaterial = [this](double material) {
        TDataSet *d = RxMDistribuicaoCusto;
        d->SetFilter(QStringLiteral("ProdutoPara = ") + QString::number(material, 'f', 0));
        d->SetFiltered(true);
        if (!d->IsEmpty())
            return;
        d->SetFiltered(false);
        // The destructor turns the filter back on even when the spreading throws.
        struct Refiltra {
            TDataSet *d;
            ~Refiltra() { d->SetFiltered(true); }
        } refiltra{d};
        rateioDasOrdens(false);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaListaOrdemCompra()
{
    TDataSet *o = RxMemoryOrdemCompra;
    QStringList linhas;
    if (o->Active()) {
        // The loop below moves the cursor, so the position is noted and put back for the grid. The
        // range check covers an empty dataset.
        const int atual = o->currentRow();
        for (o->First(); !o->Eof(); o->Next())
            linhas << QString::number(campo(o, "ANO_ORDEM_COMPRA")->AsFloat(), 'f', 0) + QLatin1Char('/') + campo(o, "NUMERO_ORDEM_COMPRA")->AsString().trimmed();
        if (atual >= 0 && atual < o->RecordCount())
            o->setCurrentRow(atual);
    }
    // A closed dataset also gets here, with no lines, and clears the memo. The format year/number
    // is the one the order queries compare with.
    Memo_OrdemCompra->SetLines(linhas);
}

// Adds the order chosen in the search and then completes the items from it. A cancelled search
// ends before anything changes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(QObject *)
{
    const QVariant escolhida = importacao_xml::PesquisaOrdemAberta(OnPesquisaOrdemCompra, CodigoEmpresa, CNPJEmitente, edt_Data->DateTime());
    const QString chave = escolhida.isNull() ? QString() : escolhida.toString().trimmed();
    if (chave.isEmpty())
        return;
    {
        // The inner block ends the wait cursor and the query before the materials are completed.
        TAmpulheta ampulheta;
        auto q = NovaConsulta(QStringLiteral("SELECT OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.CODIGO_EMPENHO, ") + ordem_compra::prazoPagamento()
                              + QStringLiteral(" PRAZO_PAGAMENTO\n  FROM NOVRA_MAT.ORDEM_COMPRA OC\n") + ordem_compra::joinsCondicaoPagamento()
                              + QStringLiteral(" WHERE TO_CHAR(OC.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(OC.NUMERO_ORDEM_COMPRA) = :ORDEM"));
        q->ParamByName(QStringLiteral("ORDEM"))->SetAsString(chave);
        q->Open();
        if (!q->IsEmpty()) {
            TDataSet *o = RxMemoryOrdemCompra;
            if (!o->Active())
                o->Open();
            o->Append();
            campo(o, "ANO_ORDEM_COMPRA")->SetValue(q->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
            campo(o, "NUMERO_ORDEM_COMPRA")->SetAsString(q->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
            campo(o, "CODIGO_EMPENHO")->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
            campo(o, "PRAZO_PAGAMENTO")->SetAsString(q->FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString().left(40));
            // The post also refreshes the memo through AfterPost, so the new order is listed
            // before CompletaDadosMateriais runs.
            o->Post();
        }
    }
    CompletaDadosMateriais();
}

// ---------------------------------------------------------------------------------------------
// Distribution spread from the orders.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioDasOrdens(bool direta)
{
    // Spreads the current item over the cost groups of its orders. Without items, orders in the
    // memo or a numeric material it returns without adding a row.
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty() || !ordensDoMemo())
        return;
    const QString material = campo(itens, "ProdutoPara")->AsString().trimmed();
    bool numero = false;
    const double codigo = material.toDouble(&numero);
    if (!numero)
        return;
    const std::vector<importacao_xml::GrupoCusto> grupos = importacao_xml::GruposCustoDasOrdens(codigo, direta);
    // The amounts that make up the item's cost, with the discount negative so that a plain sum is
    // enough.
    const double valores[] = {campo(itens, "ProdutoValor")->AsFloat(),       -campo(itens, "DescontoItem")->AsFloat(),
                              campo(itens, "DespesasAcessorias")->AsFloat(), campo(itens, "ValorFrete")->AsFloat(),
                              campo(itens, "ValorIPI")->AsFloat(),           campo(itens, "VALOR_ICMS_ST_RETIDO")->AsFloat()};
    TDataSet *d = RxMDistribuicaoCusto;
    for (const importacao_xml::GrupoCusto &g : grupos) {
        const double parte = g.parte;
        double valor = 0;
        // Each amount is rounded by itself before adding. With a share of 0.25, a value of 100,
        // freight 0.50 and IPI 0.50 the parts are 25.00, 0.12 and 0.12, so 25.24, where rounding
        // the sum would give 25.25. The second rounding below only removes binary remainders.
        for (double v : valores)
            valor += centavosPar(parte * v);
        importacao_xml::LinhaDistribuicaoDoGrupo(d, itens, codigo, g, centavosPar(valor), [](TDataSet *ds) { campo(ds, "OrigemRateio")->SetAsInteger(Ordens); });
    }
}

// Fills the distribution for all direct application items at once, but only when it has no rows at
// all. Rows typed by hand therefore block it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioOrdemCompra()
{
    TDataSet *d = RxMDistribuicaoCusto;
    TDataSet *itens = RxMemoryData;
    TDataSet *o = RxMemoryOrdemCompra;
    if (!o->Active() || o->IsEmpty() || !itens->Active())
        return;
    const bool filtrado = d->Filtered();
    // The emptiness test has to see the rows of every material, not just the filtered one. The
    // guard restores the former state on each way out.
    d->SetFiltered(false);
    struct Refiltra {
        TDataSet *d;
        bool filtrado;
        ~Refiltra() { d->SetFiltered(filtrado); }
    } refiltra{d, filtrado};
    if (!d->IsEmpty())
        return;
    // Has to come before the loop, which passes ordemCompraDireta on for each item.
    verificaOrdemCompraDireta();
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (campo(itens, "AplicacaoDireta")->AsInteger() != 1)
            continue;
        // Switched off again in each pass, in case the work on the previous item turned it on.
        d->SetFiltered(false);
        rateioDasOrdens(ordemCompraDireta == 1);
    }
}

// Stores the CT-e parameters at most once for the form's state: either flag ends the method at
// once.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte(const importacao_xml::ParametroCte &item)
{
    if (parametroCteEncontrado || ParametroCteGravado)
        return;
    // Works on a copy, because the category is taken from the form at this moment and the caller's
    // item is constant.
    importacao_xml::ParametroCte p = item;
    p.categoria = SeqCategoriaEntrada().toDouble();
    // Both outcomes set a flag, so a later call makes no second attempt. A false result is treated
    // as a parameter that already exists.
    if (importacao_xml::GravaParametroCte(p))
        ParametroCteGravado = true;
    else
        parametroCteEncontrado = true;
}
