// The earlier import form's own steps of the save (NF-e 2.00, CT-e 1.04): a direct-application
// item's cost distribution from the listed purchase orders, written right after the item, and
// the end of the save after its commit.
#include "incoming/ImportacaoXmlGravacao.h"

#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

using namespace importacao_xml_grava;

// The item's material in the listed orders (handed over by the save's direct-order check), per
// commitment and cost object: a direct order by its cost rows, another by its items' requests.
// Each share of the item's value, discount, expenses and freight is taken to the cent.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaRateioCusto(double sequencial, double material, double almoxarifado, double valor, double desconto,
                                                                double despesas, double frete)
{
    const QString listadas = importacao_xml::OrdemListada("I");
    const QString sql = ordemCompraDireta == 1
                            ? QStringLiteral("SELECT I.CODIGO_MATERIAL, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, SUM(C.VALOR) VALOR_TOTAL\n"
                                             "  FROM NOVRA_MAT.ITEM_COMPRA_CUSTO C\n"
                                             "  JOIN NOVRA_MAT.ITEM_COMPRA I ON I.ID_ITEM_COMPRA = C.ID_ITEM_COMPRA\n"
                                             " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ")
                                  + listadas
                                  + QStringLiteral("\n GROUP BY I.CODIGO_MATERIAL, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO\n"
                                                   " ORDER BY C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO")
                            : QStringLiteral("SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL\n"
                                             "  FROM NOVRA_MAT.ITEM_COMPRA I\n"
                                             "  LEFT JOIN NOVRA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
                                             " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ")
                                  + listadas
                                  + QStringLiteral("\n GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO\n"
                                                   " ORDER BY S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO");
    const auto linhas = Linhas(sql, {{QStringLiteral("MATERIAL"), material}});
    double total = 0;
    for (const auto &l : linhas)
        total += l[3].toDouble();
    // Without any value in the orders there is no share to give.
    if (total == 0)
        return;
    for (const auto &l : linhas) {
        const double rateio = l[3].toDouble() / total;
        const double objeto = l[2].toDouble();
        InsereLinha(QStringLiteral("NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"),
                    {{QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                     {QStringLiteral("CODIGO_MATERIAL"), l[0]},
                     {QStringLiteral("CODIGO_ALMOXARIFADO"), almoxarifado},
                     {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial},
                     {QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto == 0 ? QVariant() : QVariant(objeto)},
                     {QStringLiteral("CODIGO_EMPENHO"), l[1]},
                     {QStringLiteral("VALOR"),
                      Centavos(valor * rateio) - Centavos(desconto * rateio) + Centavos(despesas * rateio) + Centavos(frete * rateio)}});
    }
}

// After the commit: the boxes, the intake's key cleared for the next document, the form closed.
// No detail screen: the clerk completes the invoice from the workspace.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::terminaFormaAnterior()
{
    if (ImportacaoAutomatica)
        return;
    MessageBox(QStringLiteral("Dados Importados com sucesso."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    if (itensAplicacaoDireta > 0)
        MessageBox(QStringLiteral("No documento importado existem itens de aplicação direta.\r"
                                  "Antes de fechar esta nota de entrada deverá ser informado a distribuição de custos do item."),
                   QStringLiteral("Importação XML"), MB_OK | MB_ICONINFORMATION);
    if (F_Dados_XML_Novo)
        F_Dados_XML_Novo->edt_ChaveAcesso->SetText(QString());
    Close();
}
