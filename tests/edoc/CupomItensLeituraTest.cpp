// The coupon's item amounts: the writer reads the numbers as they are and formats them itself.
// The statement that formatted each amount in SQL (FORMAT_VALOR_NFCE per column) is kept here as
// the reference: over a generated set of items (halves at the last place, four-place quantities
// and rates, negatives, zeros, Nulls, every rule family of keys) every amount line the text
// writes holds the reference's value for that item, and every unconditional key is written
// exactly where the reference has a value.
#include "CupomEnvioFixture.h"

#include <map>

namespace {

const char *const kReferenciaItens =
    "SELECT I.ID_CUPOM_ITEM,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) QUANTIDADE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) VALOR_UNITARIO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.VALOR_TOTAL, 2) VALOR_TOTAL,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_BASE, 2) ICMS_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ALIQUOTA, 2) ICMS_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_VALOR, 2) ICMS_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_REDUCAO, 2) ICMS_REDUCAO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_MVA, 2) ICMS_ST_MVA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_BASE, 2) ICMS_ST_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_ALIQUOTA, 2) ICMS_ST_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ST_VALOR, 2) ICMS_ST_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_CREDITO_SN_ALIQUOTA, 2) ICMS_CREDITO_SN_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.ICMS_CREDITO_SN_VALOR, 2) ICMS_CREDITO_SN_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.VALOR_DESONERACAO_BENEFICIO, 2) VALOR_DESONERACAO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.IPI_BASE, 2) IPI_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.IPI_ALIQUOTA, 2) IPI_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.IPI_VALOR, 2) IPI_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.PIS_BASE, 2) PIS_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.PIS_ALIQUOTA, 2) PIS_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.PIS_VALOR, 2) PIS_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.COFINS_BASE, 2) COFINS_BASE,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.COFINS_ALIQUOTA, 2) COFINS_ALIQUOTA,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(I.COFINS_VALOR, 2) COFINS_VALOR,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0), 2) DESCONTO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0), 2) ACRESCIMO,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(I.VALOR_TRIBUTOS_APROXIMADO, 0) > 0 THEN I.VALOR_TRIBUTOS_APROXIMADO\n"
    "                                        ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END, 2) TRIBUTOS\n"
    "  FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "  LEFT JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "  LEFT JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    "  LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA\n"
    " WHERE I.ID_CUPOM = :P_ID_CUPOM\n"
    " ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM";

// Each amount key of an item and the reference column it writes; `sempre` for the keys written
// whatever the item's codes.
struct Chave {
    const char *chave;
    const char *coluna;
    bool sempre;
};
const Chave kChaves[] = {
    {"QCOM_I10", "QUANTIDADE", true},        {"QTRIB_I14", "QUANTIDADE", true},         {"VUNCOM_I10A", "VALOR_UNITARIO", true},
    {"VUNTRIB_I14A", "VALOR_UNITARIO", true}, {"VPROD_I11", "VALOR_TOTAL", true},         {"VTOTTRIB_M02", "TRIBUTOS", true},
    {"VBC_N15", "ICMS_BASE", false},          {"PICMS_N16", "ICMS_ALIQUOTA", false},      {"VICMS_N17", "ICMS_VALOR", false},
    {"PREDBC_N14", "ICMS_REDUCAO", false},    {"PMVAST_N19", "ICMS_ST_MVA", false},       {"VBCST_N21", "ICMS_ST_BASE", false},
    {"PICMSST_N22", "ICMS_ST_ALIQUOTA", false}, {"VICMSST_N23", "ICMS_ST_VALOR", false}, {"PCREDSN_N29", "ICMS_CREDITO_SN_ALIQUOTA", false},
    {"VCREDICMSSN_N30", "ICMS_CREDITO_SN_VALOR", false}, {"VICMSDESON_N28A", "VALOR_DESONERACAO", false}, {"VBC_O10", "IPI_BASE", false},
    {"PIPI_O13", "IPI_ALIQUOTA", false},      {"VIPI_O14", "IPI_VALOR", false},           {"VBC_Q07", "PIS_BASE", false},
    {"PPIS_Q08", "PIS_ALIQUOTA", false},      {"VPIS_Q09", "PIS_VALOR", false},           {"VBC_S07", "COFINS_BASE", false},
    {"PCOFINS_S08", "COFINS_ALIQUOTA", false}, {"VCOFINS_S11", "COFINS_VALOR", false},   {"VALIQPROD_Q11", "PIS_ALIQUOTA", false},
    {"QBCPROD_Q10", "QUANTIDADE", false},     {"VALIQPROD_S10", "COFINS_ALIQUOTA", false}, {"QBCPROD_S09", "QUANTIDADE", false},
    {"VDESC_I17", "DESCONTO", false},         {"VOUTRO_I17A", "ACRESCIMO", false},
};

}  // namespace

class CupomItensLeitura : public CupomEnvio {};

TEST_F(CupomItensLeitura, AmountsFormattedByTheWriterEqualThoseTheStatementFormatted)
{
    // Amounts at halves of their last written place, just below them, negative, zero and Null.
    const char *const valores[] = {"7.505", "7.5049", "-2.345", "0", "0.005", "567.8951", "NULL", "12.3449", "0.0049", "99.995", "-0.004"};
    const char *const quantidades[] = {"1.33335", "0.00005", "2.5", "1000", "-1.23455", "0.1234"};
    const char *const csts[] = {"'000'", "'010'", "'020'", "'201'", "'900'", "'101'", "'060'"};
    const char *const contribuicoes[] = {"'01'", "'03'", "'99'", "'02'"};
    const int n = 56;
    for (int i = 0; i < n; ++i) {
        auto v = [&](int k) { return QString::fromLatin1(valores[(i * 7 + k * 3) % std::size(valores)]); };
        // A Null where the column has no NOT NULL default of its own; totals are never Null.
        const QString resto =
            QStringLiteral("ICMS_MODALIDADE = '3', ICMS_BASE = %1, ICMS_ALIQUOTA = %2, ICMS_VALOR = %3, ICMS_REDUCAO = %4, ICMS_ST_MODALIDADE = '4', "
                           "ICMS_ST_MVA = %5, ICMS_ST_BASE = %6, ICMS_ST_ALIQUOTA = %7, ICMS_ST_VALOR = %8, ICMS_CREDITO_SN_ALIQUOTA = %9, "
                           "ICMS_CREDITO_SN_VALOR = %10, VALOR_DESONERACAO_BENEFICIO = %11, IPI_CST = '50', IPI_BASE = %12, IPI_ALIQUOTA = %13, "
                           "IPI_VALOR = %14, PIS_CST = %15, PIS_BASE = %16, PIS_ALIQUOTA = %17, PIS_VALOR = %18, COFINS_CST = %19, COFINS_BASE = %20, "
                           "COFINS_ALIQUOTA = %21, COFINS_VALOR = %22, VALOR_DESCONTO = %23, VALOR_DESCONTO_VENDA = %24, VALOR_ACRESCIMO = %25, "
                           "VALOR_TRIBUTOS_APROXIMADO = %26, VALOR_TOTAL_TRIBUTOS = %27")
                .arg(v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9))
                .arg(v(10), v(11), v(12), v(13), v(14), QString::fromLatin1(contribuicoes[i % std::size(contribuicoes)]), v(16), v(17), v(18))
                .arg(QString::fromLatin1(contribuicoes[(i / 2) % std::size(contribuicoes)]), v(20), v(21), v(22), i % 3 ? v(23) : QStringLiteral("0"),
                     i % 5 ? QStringLiteral("0") : v(24), i % 4 ? QStringLiteral("NULL") : v(25), i % 2 ? QStringLiteral("0") : v(26), v(27));
        const QString total = QString::fromLatin1(valores[i % std::size(valores)]);
        item(500 + i, 1, 10 + i, 100 + i % 3, QString::fromLatin1(csts[i % std::size(csts)]), i % 3, 1, 1, 1, resto);
        host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET QUANTIDADE = %1, VALOR_UNITARIO = %2, VALOR_TOTAL = %3 WHERE ID_CUPOM_ITEM = %4")
                 .arg(QString::fromLatin1(quantidades[i % std::size(quantidades)]), v(0), total == QLatin1String("NULL") ? QStringLiteral("0") : total)
                 .arg(500 + i));
    }
    conectado();
    // As an NFC-e and as an NF-e of 4.00 (the IPI keys are the NF-e's).
    std::vector<QStringList> textos{tx2(1).split(QLatin1Char('\n'))};
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '1', NUMERO_DOCUMENTO = 456, "
                        "CHAVE_ACESSO = '%1' WHERE ID_CUPOM = 1")
             .arg(QLatin1String(kChaveNFe)));
    textos.push_back(tx2(1, TTipoEnvioNFCe::TeNFE).split(QLatin1Char('\n')));

    const db::ResultSet ref = host(QString::fromLatin1(kReferenciaItens), {{QStringLiteral("P_ID_CUPOM"), 1}}).result;
    ASSERT_EQ(int(ref.rows.size()), n + 3);  // the fixture's three items first
    std::map<QString, int> coluna;
    for (int c = 0; c < int(ref.columns.size()); ++c)
        coluna[ref.columns[size_t(c)].name.toUpper()] = c;
    std::map<QString, int> escritas;
    for (const QStringList &linhas : textos) {
        int item = -1;
        for (const QString &l : linhas) {
            if (l == QLatin1String("INCLUIRITEM")) {
                ++item;
                continue;
            }
            if (item < 0 || l == QLatin1String("SALVARITEM"))
                continue;
            ASSERT_LT(item, int(ref.rows.size()));
            const QString chave = l.section(QLatin1Char('='), 0, 0);
            for (const Chave &k : kChaves)
                if (chave == QLatin1String(k.chave)) {
                    const QVariant esperado = ref.rows[size_t(item)][size_t(coluna.at(QString::fromLatin1(k.coluna)))];
                    EXPECT_EQ(l.section(QLatin1Char('='), 1), esperado.toString()) << "item " << item << ": " << k.chave;
                    ++escritas[chave];
                }
        }
        ASSERT_EQ(item + 1, int(ref.rows.size()));
        // The keys written whatever the codes: one per item with a reference value, none without.
        for (const Chave &k : kChaves) {
            if (!k.sempre)
                continue;
            int comValor = 0;
            for (const auto &r : ref.rows)
                comValor += r[size_t(coluna.at(QString::fromLatin1(k.coluna)))].isNull() ? 0 : 1;
            int linhasDaChave = 0;
            for (const QString &l : linhas)
                linhasDaChave += l.startsWith(QLatin1String(k.chave) + QLatin1Char('=')) ? 1 : 0;
            EXPECT_EQ(linhasDaChave, comValor) << k.chave;
        }
    }
    // Every key of the list met its reference somewhere in the set.
    for (const Chave &k : kChaves)
        EXPECT_GT(escritas[QString::fromLatin1(k.chave)], 0) << k.chave;
}
