// Freight charged to the client reaches the NF-e: a load list billed with freight gives a text
// whose totals add up, with each item carrying its share of the freight in its value and its
// ICMS base, and the document manager authorises it.
#include "EstradaFixture.h"

#include <cmath>

namespace {

using FreteNaNFe = EstradaFixture;

qint64 centavos(const QMap<QString, QString> &campos, const char *nome)
{
    return std::llround(campos.value(QString::fromLatin1(nome)).toDouble() * 100);
}

TEST_F(FreteNaNFe, ALoadListBilledWithFreightSendsTotalsThatAddUp)
{
    // Order 4102 (two items) charges the client 50.00 of freight, as typed in its freight box.
    sql(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1, VALOR_FRETE = 50 WHERE SEQUENCIAL_PEDIDO = 8002"));
    TF_Faturamento *f = workspace();
    fatura(f, 7002);
    const int nota = valor(QStringLiteral("SELECT ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 8002")).toInt();
    ASSERT_GT(nota, 0);
    const QString log = envia(f, {7002});
    const QString chave = chaveDe(nota);
    const Documento d = sim->documentos(cnpj, grupo).value(chave);
    ASSERT_FALSE(d.tx2.isEmpty()) << log.toStdString();
    const ManagerEdocSimulator::CamposTx2 t = ManagerEdocSimulator::camposTx2(d.tx2);
    ASSERT_EQ(t.itens.size(), 2) << d.tx2.toStdString();

    // The note's freight is the order's; the items' shares are by their values, the last taking
    // the cents left, and add up to it.
    const qint64 frete = 5000;
    EXPECT_EQ(centavos(t.nota, "VFRETE_W08"), frete);
    qint64 produtos = 0;
    for (const auto &i : t.itens)
        produtos += centavos(i, "VPROD_I11");
    EXPECT_EQ(centavos(t.nota, "VPROD_W07"), produtos);
    const qint64 primeira = std::llround(double(frete) * double(centavos(t.itens[0], "VPROD_I11")) / double(produtos));
    const qint64 partes[] = {primeira, frete - primeira};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const auto &i = t.itens[n];
        EXPECT_EQ(centavos(i, "VFRETE_I15"), partes[n]);
        // A taxed item's ICMS base is its value with its freight share.
        if (i.value(QStringLiteral("CST_N12")).right(2) == QLatin1String("00")) {
            EXPECT_EQ(centavos(i, "VBC_N15"), centavos(i, "VPROD_I11") + partes[n]);
            EXPECT_EQ(centavos(i, "VICMS_N17"), std::llround(double(centavos(i, "VBC_N15")) * i.value(QStringLiteral("PICMS_N16")).toDouble() / 100.0));
        }
    }
    // The note's total: goods, freight and what is charged on top of them.
    EXPECT_EQ(centavos(t.nota, "VNF_W16"), produtos + frete + centavos(t.nota, "VST_W06") + centavos(t.nota, "VFCPST_W06A") +
                                               centavos(t.nota, "VIPI_W12") - centavos(t.nota, "VDESC_W10"));
    // The authority takes it.
    EXPECT_EQ(d.situacao, QStringLiteral("AUTORIZADA")) << d.motivo.toStdString() << "\n" << log.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota)).toString(), QStringLiteral("A"));
}

}  // namespace
