// The NF-e 3.10 / CT-e 2.00 import's save: the document rows grouped into one item per material,
// and each item written with its IPI, ICMS and PIS/COFINS columns and its purchase-unit quantity.
#include "incoming/ImportacaoXmlGravacao.h"

#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

using nota_entrada::campo;
using namespace importacao_xml_grava;

namespace {

// Shows the message and then throws it as an exception, so the calling save goes no further.
// Because it never returns, the checks in agrupaItens and insereItens need no else branch after
// calling it.
[[noreturn]] void para(const QString &mensagem, const QString &titulo)
{
    MessageBox(mensagem, titulo, MB_OK | MB_ICONINFORMATION);
    throw Exception(mensagem);
}

}  // namespace

// One row of RxMemoryDataAux per run of rows of the same material (sorted with the ticked rows
// last): the values summed, a ticked row's quantity replacing the running one, the firm's codes
// of the last unticked row.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::agrupaItens()
{
    TRxMemoryData *g = RxMemoryData;
    TRxMemoryData *a = RxMemoryDataAux;
    // The grouping below compares neighbouring rows, so it depends on this order. Unsorted, one
    // material could come out as several items, and a ticked row could be followed by unticked
    // ones that add to the quantity it has just replaced.
    g->SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial"));
    if (!a->Active())
        a->Open();
    // The grouped rows are built from nothing at each call. Rows left from an earlier attempt
    // would otherwise be inserted as items a second time.
    a->EmptyTable();
    btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
    const bool complemento = campo(q_CategoriaEntrada, "NOTA_COMPLEMENTO")->AsInteger() != 0;
    const bool cte = vTipoDocumento == QLatin1String("CTe");
    const char *const somas[] = {"ReducaoIcms", "BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS", "BaseCalculoCofins",
                                 "ValorPIS", "ValorCofins", "BaseCalculoIcms", "ValorIcms", "DescontoItem", "DespesasAcessorias"};
    const char *const aliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};
    importacao_xml::TSemControles semControles(g);
    g->First();
    while (!g->Eof()) {
        // Held as a copy, since the inner loop moves the cursor and compares each following row
        // with this value.
        const QString material = texto(g, "ProdutoPara");
        const bool marcada = texto(g, "AgruparMaterial") == QLatin1String("S");
        // The earlier form refuses an empty quantity whatever the category.
        const bool vazia = FormaAnterior && campo(g, "QuantidadeConvertida")->IsNull();
        // Outside the earlier form's test for null, a quantity of 0 is refused unless the category
        // is a complement one or the row is ticked. A complement invoice may thus bring a value
        // with no quantity: 0 passes there, and in another category it stops the save.
        if (vazia || (!complemento && numero(g, "QuantidadeConvertida") == 0 && !marcada))
            para(comNota(QStringLiteral(" - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade esteja "
                                              "preenchida! Por Favor Verifique os itens!")),
                 QStringLiteral("Informação"));
        // The grouped row opened here stays in insert state through the inner loop, which writes
        // codes and units straight into it, until the Post at the end of the group.
        a->Append();
        for (const char *f : {"id_item", "ProdutoPara", "ProdutoDescricao", "DescricaoProdutoPara", "FatorConversao", "QuantidadeCompra", "AplicacaoDireta"})
            campo(a, f)->SetValue(campo(g, f)->Value());
        // In the automatic mode the ids of the three tax rules come from the group's first row.
        // insereItens hands them to LiberacaoItem with the item.
        if (vImpostoEntradaAutomatico)
            for (const char *f : {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS"})
                campo(a, f)->SetValue(campo(g, f)->Value());
        // The earlier form keeps its group's first row's codes, units, warehouse and flag.
        const char *const primeiros[] = {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara", "UnidadeMedida", "UnidadeMaterial", "CodigoAlmoxarifado"};
        if (FormaAnterior) {
            for (const char *f : primeiros)
                campo(a, f)->SetValue(campo(g, f)->Value());
            // The member follows the warehouse of the rows as they are read, so after the last
            // group it holds the one taken last.
            ultimoAlmoxarifado = numero(g, "CodigoAlmoxarifado");
        }
        // Rates are percentages and are not summed. A CT-e group keeps its first row's rates, any
        // other document the rates of the last row read: rows at 12 and 18 give 12 on a CT-e and
        // 18 on an NF-e.
        double taxas[5] = {};
        if (cte)
            for (int i = 0; i < 5; ++i)
                taxas[i] = numero(g, aliquotas[i]);
        // One total for each name in somas, matched by position. A column added to that list needs
        // the size here and the bounds of both loops over it raised as well.
        double soma[13] = {};
        double valor = 0, quantidade = 0, convertida = 0;
        // This loop does the advancing for the outer one too. It stops on the first row of the
        // next material or at the end, which is why the outer while has no Next of its own. The
        // end is tested first, before the row is read.
        for (; !g->Eof() && texto(g, "ProdutoPara") == material; g->Next()) {
            valor += numero(g, "ProdutoValor");
            for (int i = 0; i < 13; ++i)
                soma[i] += numero(g, somas[i]);
            if (!cte)
                for (int i = 0; i < 5; ++i)
                    taxas[i] = numero(g, aliquotas[i]);
            if (texto(g, "AgruparMaterial") == QLatin1String("S")) {
                // Assigned and not added. With unticked rows of 10 and 5 and then a ticked row of
                // 3, the item has a quantity of 3, while its value is still the sum of the three
                // rows. Of several ticked rows the last one read counts.
                quantidade = numero(g, "ProdutoQtde");
                convertida = numero(g, "QuantidadeConvertida");
                // A ticked row without a warehouse leaves the one already taken from the rows
                // before it. The units below follow the same rule, an empty one replacing nothing.
                if (numero(g, "CodigoAlmoxarifado") > 0) {
                    campo(a, "CodigoAlmoxarifado")->SetAsFloat(numero(g, "CodigoAlmoxarifado"));
                    ultimoAlmoxarifado = numero(g, "CodigoAlmoxarifado");
                }
                for (const char *f : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
                    if (!texto(g, f).isEmpty())
                        campo(a, f)->SetAsString(texto(g, f));
            } else if (FormaAnterior) {
                // The earlier form adds up the quantities as the branch below does, but leaves the
                // codes, units and warehouse alone, since those were fixed from the first row
                // before the loop.
                quantidade += numero(g, "ProdutoQtde");
                convertida += numero(g, "QuantidadeConvertida");
                campo(a, "ValorFrete")->SetValue(campo(g, "ValorFrete")->Value());
            } else {
                quantidade += numero(g, "ProdutoQtde");
                // The stock quantity of the rows together, as their value is.
                convertida += numero(g, "QuantidadeConvertida");
                campo(a, "CodigoAlmoxarifado")->SetValue(campo(g, "CodigoAlmoxarifado")->Value());
                ultimoAlmoxarifado = numero(g, "CodigoAlmoxarifado");
                // Each unticked row overwrites these fields, so the last one's values remain.
                // Ticked rows come after them and do not touch the four codes.
                for (const char *f : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara", "ValorFrete"})
                    campo(a, f)->SetValue(campo(g, f)->Value());
            }
        }
        // By now the source cursor stands on the next material or at the end. Whatever is written
        // from here on has to come from the local totals, not from the source row.
        campo(a, "ProdutoValor")->SetAsFloat(valor);
        campo(a, "ProdutoQtde")->SetAsFloat(quantidade);
        campo(a, "QuantidadeConvertida")->SetAsFloat(convertida);
        for (int i = 0; i < 5; ++i)
            campo(a, aliquotas[i])->SetAsFloat(taxas[i]);
        for (int i = 0; i < 13; ++i)
            campo(a, somas[i])->SetAsFloat(soma[i]);
        // The unit value is worked out from the group's totals and not taken from a row: 300.00
        // over a quantity of 12 gives 25.00. A complement item with quantity 0 gets 0 instead of a
        // division by zero.
        campo(a, "ProdutoUnitario")->SetAsFloat(quantidade > 0 ? valor / quantidade : 0.0);
        a->Post();
    }
}

// Gives the quantity in the purchase unit. With calcula_qtd set, the converted quantity is
// returned as it stands; otherwise the database's factor for the material and unit multiplies the
// document's quantity, so a factor of 12 and a quantity of 5 give 60.
double TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida, const QString &unidade)
{
    if (calcula_qtd != 0)
        return qtdeConvertida;
    // A factor the database has none for counts as 0.
    const QVariant fator = Valor(QStringLiteral("SELECT novra_mat.f_fator_conversao_compra(:cod_material, :unidade) FATOR_CONVERSAO FROM Dual"),
                                 {{QStringLiteral("cod_material"), codigoMaterial}, {QStringLiteral("unidade"), unidade}});
    return (fator.isNull() ? 0.0 : fator.toDouble()) * produtoQtde;
}

// One invoice item per grouped row.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::insereItens(double sequencial)
{
    // Reads the rows agrupaItens posted, so that method has to run first. Each row is checked,
    // completed with its tax bases and values, posted, and then copied into the column map that is
    // inserted.
    TDataSet *a = RxMemoryDataAux;
    const bool cte = vTipoDocumento == QLatin1String("CTe");
    SituacoesTributarias situacoes;
    // Counted anew for each save. It grows only in the earlier form, once per item of direct
    // application.
    itensAplicacaoDireta = 0;
    for (a->First(); !a->Eof(); a->Next()) {
        const double item = ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_ITEM_ENTRADA"));
        const double material = importacao_xml::ValorDoXml(texto(a, "ProdutoPara"));
        // The text is empty when there is nothing to object to; any other text is shown and stops
        // the save. The check runs row by row, so items of earlier rows have already been inserted
        // when a later one is refused.
        const QString almoxarifado = textoAlmoxarifadoMaterial(material, numero(a, "CodigoAlmoxarifado"));
        if (!almoxarifado.isEmpty())
            para(almoxarifado, QStringLiteral("Informação"));
        const QString unidade = texto(a, "UnidadeMaterial");
        const QString semUnidade = textoUnidadeMedida(unidade);
        if (!semUnidade.isEmpty())
            para(semUnidade, QStringLiteral("Nota Entrada"));

        // The tax steps below write bases and values back into the row, which needs edit state.
        // The test avoids a second Edit on a row already being changed.
        if (a->State() == TDataSetState::dsBrowse)
            a->Edit();
        const double valorProduto = numero(a, "ProdutoValor");
        const double desconto = numero(a, "DescontoItem");
        // A base of 0 becomes the item's value, less its discount, plus its expenses and freight,
        // each to the cent; the row keeps it.
        const double baseCalculada = Centavos(valorProduto) - Centavos(desconto) + Centavos(numero(a, "DespesasAcessorias")) + Centavos(numero(a, "ValorFrete"));
        // Returns the row's base, filling it in first when it is 0: value 100.00, discount 10.00,
        // expenses 5.00 and freight 20.00 give 115.00. As it may write to the row, it has to be
        // called before the Post below.
        const auto base = [&](const char *f) {
            if (numero(a, f) == 0)
                campo(a, f)->SetAsFloat(baseCalculada);
            return numero(a, f);
        };
        // The earlier form computes the IPI and ICMS bases of a CT-e item too.
        const bool baseDaLinha = cte && !FormaAnterior;

        // IPI. A CT-e item's bases are its own row's share of the service, as the lookup spread them.
        const Situacao ipi = situacoes.ipi(texto(a, "IpiPara"));
        // Taken before the row's ValorIPI may be recomputed. VALOR_IPI is built from this document
        // value, and VALOR_IPI_NFE from what the row holds afterwards.
        const double valorIpiDocumento = numero(a, "ValorIPI");
        int creditaIpi = 0;
        double aliquotaIpi = 0, baseIpi = 0;
        // A situation the lookup does not find is treated like type 1 and gives credit. For any
        // other the flag, rate and base stay 0 in the columns made from them.
        if (!ipi.existe || ipi.tipo == 1) {
            creditaIpi = 1;
            aliquotaIpi = numero(a, "AliquotaIPI");
            baseIpi = baseDaLinha ? numero(a, "BaseCalculoIPI") : base("BaseCalculoIPI");
            // Raised by any tax that gives credit, and not lowered in this loop.
            // atualizaDadosCustoMedioUnitario returns at once without it, so one such item is
            // enough for the whole invoice's costs to be updated.
            geraCustoMedio = true;
        }
        // The value follows the base just settled: 200.00 at 5 gives 10.00. At rate 0 the row
        // keeps the document's value.
        if (aliquotaIpi > 0 && !FormaAnterior)
            campo(a, "ValorIPI")->SetAsFloat(baseIpi * aliquotaIpi / 100.0);

        // ICMS.
        const Situacao icms = situacoes.icms(texto(a, "IcmsPara"));
        // Unlike IPI, PIS and COFINS, the ICMS value is not recomputed from base and rate. A
        // credited item takes the row's own value, the others 0.
        double aliquotaIcms = 0, valorIcms = 0;
        int creditaIcms = 0;
        if (!icms.existe || icms.tipo == 1) {
            aliquotaIcms = numero(a, "AliquotaIcms");
            valorIcms = numero(a, "ValorIcms");
            creditaIcms = 1;
            geraCustoMedio = true;
        }
        // Here an unknown situation does not count: substitution credit needs a situation that was
        // found and is marked for it.
        const int creditaIcmsSt = icms.existe && icms.substituicao == 1 ? 1 : 0;
        if (creditaIcmsSt)
            geraCustoMedio = true;
        // The base is settled whether or not the item gives credit, so an uncredited item can
        // carry a base beside a rate and value of 0.
        const double baseIcms = baseDaLinha ? numero(a, "BaseCalculoIcms") : base("BaseCalculoIcms");

        // PIS and COFINS: a situation the table does not have counts as credited.
        const Situacao pis = situacoes.pisCofins(texto(a, "CofinsPara"));
        // One flag serves both taxes, as both are keyed by CofinsPara. A known situation gives
        // credit only with type 1 and without the zero-rate mark.
        const bool creditaPis = !pis.existe || (pis.tipo == 1 && pis.aliquotaZero != 1);
        if (creditaPis)
            geraCustoMedio = true;
        const double aliquotaPis = creditaPis ? numero(a, "AliquotaPis") : 0.0;
        const double aliquotaCofins = creditaPis ? numero(a, "AliquotaCofins") : 0.0;
        // The earlier form takes the row's PIS/COFINS bases and values as they are.
        const double basePis = cte || FormaAnterior ? numero(a, "BaseCalculoPIS") : base("BaseCalculoPIS");
        const double baseCofins = cte || FormaAnterior ? numero(a, "BaseCalculoCofins") : base("BaseCalculoCofins");
        // A base of 1000.00 at 1.65 gives 16.50. The value stays in the row and is read back for
        // the item's columns after the Post.
        if (aliquotaPis > 0 && !FormaAnterior)
            campo(a, "ValorPIS")->SetAsFloat(basePis * aliquotaPis / 100.0);
        if (aliquotaCofins > 0 && !FormaAnterior)
            campo(a, "ValorCofins")->SetAsFloat(baseCofins * aliquotaCofins / 100.0);
        a->Post();

        const double convertida = numero(a, "QuantidadeConvertida");
        // A group of ticked rows alone has none of the firm's codes.
        const QVariant cfop = texto(a, "CfopPara").isEmpty() ? QVariant() : QVariant(importacao_xml::ValorDoXml(texto(a, "CfopPara")));
        // Without a CFOP the credit type and credit base stay null as well, and no lookup is made
        // with a code of 0.
        const auto credito = cfop.isNull() ? std::pair<QVariant, QVariant>() : situacoes.creditoDoCfop(cfop.toDouble());
        // Collects the item's row by column name. The later steps rely on the map being filled by
        // then, and the insert comes last.
        QVariantMap c;
        c.insert(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item);
        c.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
        c.insert(QStringLiteral("CODIGO_MATERIAL"), material);
        c.insert(QStringLiteral("CODIGO_ALMOXARIFADO"), numero(a, "CodigoAlmoxarifado"));
        c.insert(QStringLiteral("APLICACAO_DIRETA"), campo(a, "AplicacaoDireta")->AsInteger());
        c.insert(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), unidade);
        c.insert(QStringLiteral("UNIDADE_ENTRADA"), texto(a, FormaAnterior ? "UnidadeMaterial" : "UnidadeEstoque"));
        // QUANTIDADE takes the converted quantity and QUANTIDADE_CONVERSAO the document's own,
        // which the names alone might suggest the other way round.
        c.insert(QStringLiteral("QUANTIDADE"), convertida);
        c.insert(QStringLiteral("QUANTIDADE_CONVERSAO"), numero(a, "ProdutoQtde"));
        c.insert(QStringLiteral("QUANTIDADE_UND"), FormaAnterior ? convertida : retornaQtd(material, numero(a, "ProdutoQtde"), convertida, unidade));
        c.insert(QStringLiteral("VALOR_MERCADORIA"), valorProduto - desconto);
        c.insert(QStringLiteral("VALOR_TOTAL"), valorProduto - desconto);
        // The value before discount over the converted quantity, while the next column divides by
        // the document's quantity: 1200.00 for 2 boxes holding 24 pieces gives 50.00 here and
        // 600.00 there. With no converted quantity the whole value stands as the unit value.
        c.insert(QStringLiteral("VALOR_UNITARIO"), convertida > 0 ? valorProduto / convertida : valorProduto);
        c.insert(QStringLiteral("VALOR_UNITARIO_ITEM"), numero(a, "ProdutoUnitario"));
        c.insert(QStringLiteral("VALOR_DESCONTO_ITEM"), desconto);
        c.insert(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), cfop);
        c.insert(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), texto(a, "IcmsPara"));
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"), texto(a, "IcmsPara"));
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), texto(a, "IpiPara"));
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), texto(a, "CofinsPara"));
        c.insert(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), texto(a, "CofinsPara"));
        c.insert(QStringLiteral("REDUCAO_ICMS"), numero(a, "ReducaoIcms"));
        c.insert(QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"), numero(a, "ReducaoIcms"));
        c.insert(QStringLiteral("BASE_CALCULO_ICMS_ST"), numero(a, "BaseCalculoIcmsST"));
        c.insert(QStringLiteral("ALIQUOTA_ICMS_ST"), numero(a, "AliquotaIcmsST"));
        c.insert(QStringLiteral("VALOR_ICMS_ST"), numero(a, "ValorIcmsST"));
        // The row's rate goes here even without credit; ALIQUOTA_IPI_NFE takes the one that is 0
        // for an uncredited item.
        c.insert(QStringLiteral("IPI"), numero(a, "AliquotaIPI"));
        // The earlier form: a credited item's IPI is none of its cost.
        c.insert(QStringLiteral("VALOR_IPI"), FormaAnterior && creditaIpi ? 0.0 : valorIpiDocumento);
        c.insert(QStringLiteral("CREDITA_IPI"), creditaIpi);
        c.insert(QStringLiteral("ALIQUOTA_IPI_NFE"), aliquotaIpi);
        c.insert(QStringLiteral("BASE_CALCULO_IPI"), baseIpi);
        c.insert(QStringLiteral("VALOR_IPI_NFE"), numero(a, "ValorIPI"));
        c.insert(QStringLiteral("ICMS"), aliquotaIcms);
        c.insert(QStringLiteral("CREDITA_ICMS"), creditaIcms);
        c.insert(QStringLiteral("ALIQUOTA_ICMS_NFE"), aliquotaIcms);
        c.insert(QStringLiteral("VALOR_ICMS_NFE"), valorIcms);
        c.insert(QStringLiteral("CREDITA_ICMS_ST"), creditaIcmsSt);
        c.insert(QStringLiteral("BASE_CALCULO_ICMS"), baseIcms);
        c.insert(QStringLiteral("ALIQUOTA_PIS"), aliquotaPis);
        c.insert(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), aliquotaPis);
        c.insert(QStringLiteral("ALIQUOTA_COFINS"), aliquotaCofins);
        c.insert(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), aliquotaCofins);
        // An uncredited item is written with 0, even where the row still holds the document's PIS
        // and COFINS values.
        c.insert(QStringLiteral("VALOR_PIS_NFE"), creditaPis ? numero(a, "ValorPIS") : 0.0);
        c.insert(QStringLiteral("VALOR_COFINS_NFE"), creditaPis ? numero(a, "ValorCofins") : 0.0);
        c.insert(QStringLiteral("CREDITA_PIS"), creditaPis ? 1 : 0);
        c.insert(QStringLiteral("CREDITA_COFINS"), creditaPis ? 1 : 0);
        c.insert(QStringLiteral("BASE_CALCULO_PIS"), basePis);
        c.insert(QStringLiteral("BASE_CALCULO_COFINS"), baseCofins);
        c.insert(QStringLiteral("DESPESAS_ACESSORIAS"), numero(a, "DespesasAcessorias"));
        c.insert(QStringLiteral("VALOR_FRETE"), numero(a, "ValorFrete"));
        c.insert(QStringLiteral("CODIGO_TIPO_CREDITO"), credito.first);
        c.insert(QStringLiteral("CODIGO_BASE_CREDITO"), credito.second);
        // Works on the finished map and not on the row, so it also reaches the IPI base left at 0
        // for want of credit. Unlike the row's computed base, it takes in neither expenses nor
        // freight.
        if (FormaAnterior)
            // A base still 0 is the item's value less its discount.
            for (const char *b : {"BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "BASE_CALCULO_ICMS", "BASE_CALCULO_ICMS_ST", "BASE_CALCULO_IPI"})
                if (c.value(QString::fromLatin1(b)).toDouble() == 0)
                    c.insert(QString::fromLatin1(b), valorProduto - desconto);
        LiberacaoItem(c, vImpostoEntradaAutomatico, nuloSeVazio(a, "id_parametro_imp_ent_ICMS"), nuloSeVazio(a, "id_parametro_imp_ent_IPI"),
                      nuloSeVazio(a, "id_parametro_imp_ent_PISCOFINS"));
        ZerosItem(c);
        InsereLinha(QStringLiteral("NOVRA_MAT.ITEM_ENTRADA"), c);
        // The cost apportionment is written after its item, from the same value, discount,
        // expenses and freight.
        if (FormaAnterior && campo(a, "AplicacaoDireta")->AsInteger() == 1) {
            ++itensAplicacaoDireta;
            gravaRateioCusto(sequencial, material, numero(a, "CodigoAlmoxarifado"), valorProduto, desconto, numero(a, "DespesasAcessorias"),
                             numero(a, "ValorFrete"));
        }

        // Keeps what the clerk settled for this freight component under its description. The rates
        // stored are those after the credit rules, so a tax without credit is remembered at 0.
        // gravaParametrosCte adds the category.
        if (cte) {
            importacao_xml::ParametroCte p;
            p.descricao = texto(a, "ProdutoDescricao");
            p.codigoMaterial = material;
            p.unidadeMedida = unidade;
            p.cstIcms = texto(a, "IcmsPara");
            p.aliquotaIcms = aliquotaIcms;
            p.cstIpi = texto(a, "IpiPara");
            p.aliquotaIpi = aliquotaIpi;
            p.cstPisCofins = texto(a, "CofinsPara");
            p.aliquotaPis = aliquotaPis;
            p.aliquotaCofins = aliquotaCofins;
            gravaParametrosCte(p);
        }
    }
}
