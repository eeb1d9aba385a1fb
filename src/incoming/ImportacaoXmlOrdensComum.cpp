// The purchase orders both import forms offer, the direct-order check of the listed ones and the
// groups a material's cost takes in them.
#include "db/Field.h"
#include "vcl/DBGrids.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

#include <QHBoxLayout>

namespace importacao_xml {

namespace {

// The groups of a material's cost in the listed orders: commitment (an empty one counts as 0),
// its description, cost object, its description and the group's value.
const char *const kGruposSolicitacao =
    "SELECT NVL(S.CODIGO_EMPENHO, 0) CODIGO_EMPENHO, MAX(E.DESCRICAO) DESCRICAO_EMPENHO, S.CODIGO_OBJETO_CUSTO,\n"
    "       MAX(O.DESCRICAO) DESCRICAO_OBJETO, SUM(NVL(I.VALOR_TOTAL, 0)) VALOR\n"
    "  FROM NOVRA_MAT.ITEM_COMPRA I\n"
    "  LEFT JOIN NOVRA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = S.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ";
// Completes the statement after the listed-order condition is appended. Grouping on the NVL
// expression puts lines without a commitment and lines with commitment 0 in one group, and the
// ordering keeps the groups in the same sequence on each run.
const char *const kGruposSolicitacaoFim = "\n GROUP BY NVL(S.CODIGO_EMPENHO, 0), S.CODIGO_OBJETO_CUSTO ORDER BY 1, 3";
// The same five columns taken from the cost rows of each item, so one reader serves both
// statements. The cost table is inner joined: an item without cost rows adds no group and no
// value, whereas the request statement keeps an item that has no request.
const char *const kGruposCusto =
    "SELECT NVL(C.CODIGO_EMPENHO, 0) CODIGO_EMPENHO, MAX(E.DESCRICAO) DESCRICAO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
    "       MAX(O.DESCRICAO) DESCRICAO_OBJETO, SUM(NVL(C.VALOR, 0)) VALOR\n"
    "  FROM NOVRA_MAT.ITEM_COMPRA I\n"
    "  JOIN NOVRA_MAT.ITEM_COMPRA_CUSTO C ON C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ";
const char *const kGruposCustoFim = "\n GROUP BY NVL(C.CODIGO_EMPENHO, 0), C.CODIGO_OBJETO_CUSTO ORDER BY 1, 3";

}  // namespace

// Builds one statement from fixed text, the index factor and the supplier-family condition. It
// lists sent, approved orders of the company that have no closing date, and hands statement and
// binds to the caller's search or, without one, to the global search window. What that search
// answers is returned unchanged.
QVariant PesquisaOrdemAberta(const PesquisaOrdem &pesquisa, double empresa, const QString &cnpjEmitente, const QDateTime &entrada)
{
    // SQL text, not a number. It is spliced in twice so that "Valor" and "Vr.Pendente" are
    // converted by the same expression, while "Valor Índice" stays unconverted. Neither the text
    // below nor FamiliaDoEmitente names :DATA_EMISSAO, so this factor is the only piece that can
    // refer to that bind.
    const QString fator = ordem_compra::fatorIndice();
    // The pending value sums what is still to arrive on approved items: 10 ordered, 4 received at
    // 5.00 gives 6 * 5.00 = 30.00, times the factor. The EXISTS asks for at least one approved,
    // not fully received item whose material has a group; once an order passes, its pending sum
    // also counts items whose material has none. The order number is shown as year/number, such as
    // 2024/153.
    const QString sql =
        QStringLiteral("SELECT SUBSTR(TO_CHAR(OC.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(OC.NUMERO_ORDEM_COMPRA), 1, 12) \"Ordem Compra\",\n"
                       "       OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\",\n"
                       "       SUBSTR(CASE WHEN OC.NUMERO_PROCESSO IS NULL THEN NULL ELSE TO_CHAR(OC.ANO_PROCESSO) || '/' || TO_CHAR(OC.NUMERO_PROCESSO) END, 1, 12)"
                       " \"Processo Compra\",\n"
                       "       OC.PREVISAO_ENTREGA \"Previsão Entrega\", TRUNC(SYSDATE) - TRUNC(OC.PREVISAO_ENTREGA) \"Atraso\",\n"
                       "       TO_CHAR(NVL(OC.VALOR_TOTAL, 0) * (")
        + fator
        + QStringLiteral("), '999G999G999G999D99') \"Valor\",\n"
                         "       TO_CHAR(NVL((SELECT SUM((NVL(X.QUANTIDADE, 0) - NVL(X.QUANTIDADE_RECEBIDA, 0)) * NVL(X.VALOR_UNITARIO, 0))\n"
                         "                      FROM NOVRA_MAT.ITEM_COMPRA X WHERE X.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
                         "                       AND X.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA AND NVL(X.APROVADO, 0) = 1\n"
                         "                       AND NVL(X.QUANTIDADE_RECEBIDA, 0) < NVL(X.QUANTIDADE, 0)), 0) * (")
        + fator
        + QStringLiteral("), '999G999G999G999D99') \"Vr.Pendente\",\n"
                         "       IX.DESCRICAO \"Índice\", TO_CHAR(NVL(OC.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\"\n"
                         "  FROM NOVRA_MAT.ORDEM_COMPRA OC\n"
                         "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
                         "  LEFT JOIN NOVRA_FIN.INDICE IX ON IX.CODIGO_INDICE = OC.CODIGO_INDICE\n"
                         " WHERE OC.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(OC.ENVIADA, 0) = 1 AND NVL(OC.APROVADO, 0) = 1 AND OC.DATA_BAIXA IS NULL\n"
                         "   AND ")
        + FamiliaDoEmitente(QStringLiteral("F"))
        + QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_COMPRA IC JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
                         "                WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA\n"
                         "                  AND IC.APROVADO = 1 AND NVL(IC.QUANTIDADE_RECEBIDA, 0) < IC.QUANTIDADE AND M.CODIGO_GRUPO IS NOT NULL)\n"
                         " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA");
    // Every value bound.
    const QVariantMap binds{{QStringLiteral("CODIGO_EMPRESA"), empresa},
                            {QStringLiteral("CGC_FORNECEDOR"), SomenteNumeros(cnpjEmitente)},
                            {QStringLiteral("DATA_EMISSAO"), entrada.isValid() ? QVariant(entrada) : QVariant()}};
    // A caller's own search gets exactly the statement and binds the window would get, so both
    // routes list the same orders.
    if (pesquisa)
        return pesquisa(sql, binds);
    // The window is widened before it opens, as the list has nine columns; its height is kept.
    F_PesquisaGlobal->resize(750, F_PesquisaGlobal->height());
    return PesquisaGlobal(sql, 1, false, binds);
}

// Answers for the whole list from a single order, the first by year and then number. With 2023/10
// direct and 2024/5 not direct, the result is 1. An empty list, or a null flag on that first
// order, gives 0.
int OrdemCompraDiretaListada()
{
    // The alias handed to OrdemListada must be the one the FROM clause gives the order table,
    // since the returned condition is pasted into this statement.
    auto q = NovaConsulta(QStringLiteral("SELECT NVL(O.DIRETA, 0) FROM NOVRA_MAT.ORDEM_COMPRA O WHERE ") + OrdemListada("O")
                          + QStringLiteral(" ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1 ? 1 : 0;
}

// Turns the value of each commitment and cost object pair into its share of the material's total
// over the listed orders. Groups worth 300 and 100 give 0.75 and 0.25. A caller must be ready for
// an empty vector, which comes back when no row is found or the values add up to zero.
std::vector<GrupoCusto> GruposCustoDasOrdens(double material, bool direta)
{
    auto q = NovaConsulta(QLatin1String(direta ? kGruposCusto : kGruposSolicitacao) + OrdemListada("I")
                          + QLatin1String(direta ? kGruposCustoFim : kGruposSolicitacaoFim));
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(material);
    q->Open();
    // The total has to be known before any share can be computed, so the open result is walked
    // twice instead of being queried again.
    double total = 0;
    for (q->First(); !q->Eof(); q->Next())
        total += q->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    std::vector<GrupoCusto> grupos;
    // Nothing ordered to spread: no share can be taken of it.
    if (total == 0)
        return grupos;
    // The first pass left the cursor at the end, so it goes back to the first row here.
    for (q->First(); !q->Eof(); q->Next()) {
        GrupoCusto g;
        g.empenho = q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat();
        g.descricaoEmpenho = q->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString();
        g.objeto = q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat();
        g.descricaoObjeto = q->FieldByName(QStringLiteral("DESCRICAO_OBJETO"))->AsString();
        // The shares add up to 1 apart from floating-point rounding, so amounts derived from them
        // and rounded to cents may miss the full value by a few cents.
        g.parte = q->FieldByName(QStringLiteral("VALOR"))->AsFloat() / total;
        grupos.push_back(g);
    }
    return grupos;
}

// Finds the account in the company itself or in a company that has the given one registered as its
// branch. If several match, the lowest CODIGO_CONTA_CONTABIL wins. On false, descricao keeps
// whatever the caller had in it.
bool DescricaoContaContabil(double conta, double empresa, QString &descricao)
{
    auto q = NovaConsulta(QStringLiteral("SELECT C.DESCRICAO FROM NOVRA_FIS.CONTA_CONTABIL C\n"
                                         " WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
                                         "       (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                                         " ORDER BY C.CODIGO_CONTA_CONTABIL"));
    // Going through a 64-bit integer writes the digits in full. Formatting the double directly
    // would turn 1101010001 into 1.10101e+09, which matches no account. A fractional part is
    // dropped.
    q->ParamByName(QStringLiteral("CONTA"))->SetAsString(QString::number(qint64(conta)));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q->Open();
    if (q->IsEmpty())
        return false;
    descricao = q->Fields(0)->AsString();
    return true;
}

// Takes the code as typed text. False means either that it is not a whole number or that no such
// cost object exists, and descricao is left untouched in both cases.
bool DescricaoObjetoCusto(const QString &codigo, QString &descricao)
{
    bool numero = false;
    // Surrounding blanks are accepted, so " 15 " is read as 15, while "15a", "12,5" and an empty
    // text stop here without a query.
    const qint64 n = codigo.trimmed().toLongLong(&numero);
    if (!numero)
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT O.DESCRICAO FROM NOVRA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO"));
    q->ParamByName(QStringLiteral("OBJETO"))->SetAsFloat(double(n));
    q->Open();
    if (q->IsEmpty())
        return false;
    descricao = q->Fields(0)->AsString();
    return true;
}

// Brings product codes to a number so that they compare by value: "0012" and " 12 " both become
// 12. Empty, non-numeric or overflowing text becomes 0, which means that all such codes compare
// equal to one another.
qint64 MaterialInteiro(const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Installs the two row filters that tie distribution rows to a product. The handlers keep the
// pointers themselves, so the items dataset and the double behind codigoProdutoAux must live as
// long as the filters are in use. The double is read anew for each row tested, so changing it
// changes what the auxiliary filter accepts.
void LigaFiltrosDistribuicao(TDataSet *distribuicao, TDataSet *auxiliar, TDataSet *itens, const double *codigoProdutoAux)
{
    distribuicao->OnFilterRecord = [itens](TDataSet *ds, bool &accept) {
        // With the items closed or empty the current product is an empty text, which compares as
        // 0. Rows of real products are then hidden, and only rows without a readable product code
        // pass.
        const QString atual = itens->Active() && !itens->IsEmpty() ? itens->FieldByName(QStringLiteral("ProdutoPara"))->AsString() : QString();
        accept = MaterialInteiro(ds->FieldByName(QStringLiteral("ProdutoPara"))->AsString()) == MaterialInteiro(atual);
    };
    auxiliar->OnFilterRecord = [codigoProdutoAux](TDataSet *ds, bool &accept) {
        accept = MaterialInteiro(ds->FieldByName(QStringLiteral("ProdutoPara"))->AsString()) == qint64(*codigoProdutoAux);
    };
}

// Adds an "Inclui" / "Exclui" pair below the group's present content and hands the buttons back
// through the references. The caller connects the clicks. The group must already have a layout,
// because it is used without a check; the group owns the new widgets.
void NovosBotoesDistribuicao(TGroupBox *grupo, TSpeedButton *&incluir, TSpeedButton *&excluir)
{
    auto *botoes = new QWidget(grupo);
    auto *l = new QHBoxLayout(botoes);
    l->setContentsMargins(0, 0, 0, 0);
    incluir = new TSpeedButton(botoes, QStringLiteral("Inclui"));
    incluir->setObjectName(QStringLiteral("BIncluirDistribuicao"));
    incluir->setToolTip(QStringLiteral("Inclui Distribuição Financeira"));
    excluir = new TSpeedButton(botoes, QStringLiteral("Exclui"));
    excluir->setObjectName(QStringLiteral("BExcluirDistribuicao"));
    excluir->setToolTip(QStringLiteral("Exclui Distribuição Financeira"));
    l->addWidget(incluir);
    l->addWidget(excluir);
    // The stretch takes up the spare width, which keeps both buttons at the left at their natural
    // size.
    l->addStretch();
    grupo->layout()->addWidget(botoes);
}

// Writes one distribution row for a cost group of the current item. The amount comes ready in
// valor; the group's share is not applied here. Either the row is posted or the insertion is
// cancelled and the error passed on.
void LinhaDistribuicaoDoGrupo(TDataSet *distribuicao, TDataSet *itens, double material, const GrupoCusto &g, double valor,
                              const std::function<void(TDataSet *)> &marca)
{
    TDataSet *d = distribuicao;
    d->Append();
    try {
        // The callback runs before the fields are filled, so a field set both there and below ends
        // with the value from below. In LinhaDistribuicaoPorMao it runs last, and there its values
        // win.
        if (marca)
            marca(d);
        // Valor stays at 0 while the other fields are written and gets its amount just before the
        // post, so code reacting to those earlier changes never meets the final amount on a
        // half-filled row.
        d->FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
        d->FieldByName(QStringLiteral("id_item"))->SetValue(itens->FieldByName(QStringLiteral("id_item"))->Value());
        // Fixed notation without decimals keeps the code readable as an integer. The default
        // format would give 1.23457e+06 for 1234567, which MaterialInteiro reads as 0, and the row
        // would fall out of its item's filter.
        d->FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QString::number(material, 'f', 0));
        d->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(itens->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
        // The group's commitment goes into the accounting account fields, code and description
        // alike; the distribution row has one pair of columns for both uses.
        d->FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(g.empenho);
        d->FieldByName(QStringLiteral("ContaContabil"))->SetAsString(g.descricaoEmpenho);
        // A group without a cost object leaves both fields unset instead of storing a code "0".
        if (g.objeto > 0) {
            d->FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(QString::number(g.objeto, 'f', 0));
            d->FieldByName(QStringLiteral("ObjetoCusto"))->SetAsString(g.descricaoObjeto);
        }
        d->FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        d->Post();
    } catch (...) {
        // If the failure left the row still being inserted, it is discarded so that the dataset
        // does not stay in insert state; the error then continues to the caller.
        if (d->State() == TDataSetState::dsInsert)
            d->Cancel();
        throw;
    }
}

// Starts an empty distribution row for the current item and puts the clerk in the grid's first
// column. Without a current item nothing is added, since the row takes its item id, product and
// warehouse from it.
void LinhaDistribuicaoPorMao(TDataSet *distribuicao, TDataSet *itens, TDBGrid *grade, const std::function<void(TDataSet *)> &marca)
{
    if (!itens->Active() || itens->IsEmpty())
        return;
    TDataSet *d = distribuicao;
    d->Append();
    d->FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
    d->FieldByName(QStringLiteral("id_item"))->SetValue(itens->FieldByName(QStringLiteral("id_item"))->Value());
    // The product text is copied as it stands, so the new row matches the current item in the
    // distribution filter and shows up in the grid.
    d->FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(itens->FieldByName(QStringLiteral("ProdutoPara"))->AsString());
    d->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(itens->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
    if (marca)
        marca(d);
    d->Post();
    // The first column is selected even when the grid is hidden; focus is taken only if it can be
    // seen.
    grade->SetSelectedIndex(0);
    if (grade->isVisible())
        grade->setFocus();
}

// Runs the caller's search for the given type and stores the chosen code in the current row: type
// 8 fills the accounting account, any other type the cost object. The row is left in edit state,
// to be posted later.
void PesquisaCodigoDistribuicao(TDataSet *distribuicao, int tipo, const std::function<QString(int)> &pesquisa)
{
    TDataSet *d = distribuicao;
    if (!d->Active() || d->IsEmpty())
        return;
    // The search comes before the row is put in edit, so giving it up leaves the dataset as it
    // was.
    const QString codigo = pesquisa(tipo).trimmed();
    if (codigo.isEmpty())
        return;
    // A row already being edited or inserted keeps its state, and with it the values typed so far.
    if (d->State() == TDataSetState::dsBrowse)
        d->Edit();
    if (tipo == 8)
        d->FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(codigo.toDouble());
    else
        d->FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(codigo);
}

// Posts a payable row with value 0 and instalment number "0" for the clerk to complete, with the
// supplier's code and name already filled in.
void TituloPorMao(TDataSet *titulos, const QString &dataEmissao, double fornecedor, const QString &nome, TDBGrid *grade)
{
    TDataSet *t = titulos;
    t->Append();
    t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
    t->FieldByName(QStringLiteral("NumeroDuplicata"))->SetAsString(QStringLiteral("0"));
    // The issue date serves as the initial due date. If the text does not give a valid date, the
    // due date is left unset.
    const QDate emissao = DataDeTexto(dataEmissao);
    if (emissao.isValid())
        t->FieldByName(QStringLiteral("DataVencimento"))->SetAsDate(emissao);
    t->FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(fornecedor);
    t->FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(nome);
    t->Post();
    grade->SetSelectedIndex(0);
    if (grade->isVisible())
        grade->setFocus();
}

}  // namespace importacao_xml
