// The NF-e text layout record by record: each expected text is written here from the layout, one
// record a line of the literal, its fields in the layout's order; the rows fed in carry the
// field values as the queries give them (formatted, a blank for an empty field).
#include "edoc/nfe_txt/NFeTexto.h"

#include <gtest/gtest.h>

namespace {

using nfe_txt::Linha;

// The records joined by carriage returns, each ending in one.
QString registros(std::initializer_list<const char *> linhas)
{
    QString s;
    for (const char *l : linhas)
        s += QString::fromUtf8(l) + QLatin1Char('\r');
    return s;
}

Linha linha(std::initializer_list<std::pair<const char *, const char *>> campos)
{
    Linha l;
    for (const auto &c : campos)
        l.insert(QString::fromLatin1(c.first).toUpper(), QString::fromUtf8(c.second));
    return l;
}

// A header row: a company, a customer, a carrier, totals; the parts a case changes are set by it.
Linha cabecalho()
{
    return linha({{"versao", "2.00"}, {"id", "NFe17261211222333000181550010000000551000010005"}, {"cUF", "17"}, {"cNF", "000001000"},
                  {"natOp", "Venda de producao"}, {"indPag", "1"}, {"mod", "55"}, {"serie", "1"}, {"dEmi", "2026-12-19"},
                  {"dSaiEnt", "2026-12-19"}, {"tpNF", "1"}, {"cMunFG", "1702109"}, {"tpImp", "1"}, {"tpEmis", "1"}, {"cDV", "5"},
                  {"tpAmb", "2"}, {"finNFe", "1"}, {"procEmi", "3"}, {"verProc", "NOVRA 1.0"}, {"xNome", "Frigorifico"}, {"xFant", "Boi"},
                  {"IE", "290000000"}, {"IEST", " "}, {"IM", " "}, {"CNAE", " "}, {"CNPJ", "11222333000181"}, {"xLgr", "Rodovia"},
                  {"nro", "SN"}, {"xCpl", " "}, {"xBairro", "Centro"}, {"cMun", "1702109"}, {"xMun", "Araguaina"}, {"UF", "TO"},
                  {"CEP", "77800000"}, {"cPais", "1058"}, {"xPais", "BRASIL"}, {"fone", "6334110000"}, {"xNomedest", "Carnes Boi"},
                  {"IEdest", "123456789"}, {"ISUF", " "}, {"TAG_E02_03", "02"}, {"CNPJdest", "60701190000104"}, {"xLgrdest", "Rua A"},
                  {"nrodest", "10"}, {"xCpldest", " "}, {"xBairrodest", "Vila"}, {"cMundest", "1721000"}, {"xMundest", "Palmas"},
                  {"UFdest", "TO"}, {"CEPdest", "77001002"}, {"cPaisdest", "1058"}, {"xPaisdest", "BRASIL"}, {"fonedest", " "},
                  {"LOCAL_ENTREGA", "0"}, {"vBC_ICMS", "1005.00"}, {"vICMS", "120.60"}, {"vBCST_ICMS", "0.00"}, {"vST", "0.00"},
                  {"vProd", "1005.00"}, {"vFrete", "0.00"}, {"vSeg", " "}, {"vDesc", "0.00"}, {"vII", " "}, {"vIPI", "0.00"},
                  {"vPIS", "16.58"}, {"vCOFINS", "76.38"}, {"vOutro", "0.00"}, {"vNF", "1005.00"}, {"modFrete", "1"},
                  {"xNome_TRANS", "Transp"}, {"IE_TRANS", "987654321"}, {"xEnder_TRANS", "Av B"}, {"UF_TRANS", "GO"},
                  {"xMun_TRANS", "Goiania"}, {"CPF_CNPJ_TRANS", "X04|33009911002506"}, {"placa", "ABC1234"}, {"UF_placa", "TO"},
                  {"RNTC", " "}, {"qVol", "3"}, {"esp", "CAIXA"}, {"marca", " "}, {"nVol", " "}, {"pesoL", "100.500"},
                  {"pesoB", "110.000"}, {"nLacre", "L-9"}, {"infAdFisco", " "}, {"infCpl", "Romaneio: 300. "}});
}

// An item of CST 00 and PIS and COFINS 01.
Linha item()
{
    return linha({{"infAdProd", " "}, {"cProd", "101"}, {"cEAN", " "}, {"xProd", "Picanha (100.5)"}, {"NCM", "02013000"}, {"EX_TIPI", " "},
                  {"genero", " "}, {"CFOP", "5101"}, {"uCom", "KG"}, {"qCom", "100.5000"}, {"vUnCom", "10.0000"}, {"vProd", "1005.00"},
                  {"cEANtrib", " "}, {"uTrib", "KG"}, {"qTrib", "100.5000"}, {"vUnTrib", "10.0000"}, {"vFrete", " "}, {"vSeg", " "},
                  {"vDesc", " "}, {"orig", "0"}, {"CST", "00"}, {"modBC", "3"}, {"vBC", "1005.00"}, {"pICMS", "12.00"},
                  {"vICMS", "120.60"}, {"pRedBC", " "}, {"modBCST", " "}, {"pMVast", " "}, {"pRedBCST", " "}, {"vBCST", " "},
                  {"pICMSST", " "}, {"vICMSST", " "}, {"CRIA_TAG_O", "NAO"}, {"CST_PIS", "01"}, {"vBC_PIS", "1005.00"},
                  {"pPIS", "1.65"}, {"vPIS", "16.58"}, {"qBCProd", "100.5000"}, {"vAliqProd", "16.5800"}, {"CST_CONFINS", "01"},
                  {"vBC_COFINS", "1005.00"}, {"pCOFINS", "7.60"}, {"vCOFINS", "76.38"}, {"qBCProd_COFINS", "100.5000"},
                  {"vAliqProd_COFINS", "76.3800"}});
}

nfe_txt::Nota nota(const Linha &c = cabecalho(), std::vector<Linha> itens = {item()})
{
    nfe_txt::Nota n;
    n.tipo = QStringLiteral("F");
    n.cabecalho = c;
    n.itens = std::move(itens);
    n.numero = 55;
    return n;
}

// The records of the one item, between E05 and W.
QString registrosDoItem(const QString &texto)
{
    const qsizetype h = texto.indexOf(QStringLiteral("\rH|"));
    const qsizetype w = texto.indexOf(QStringLiteral("\rW|"));
    return h < 0 || w < 0 ? QString() : texto.mid(h + 1, w - h);
}

// A whole invoice of one CST 00 / PIS 01 item with two titles: every record of the layout in
// its order, the fields as the rows give them, the NF-e number the generator's.
TEST(NFeTexto, OneItemSaleWithTwoTitlesHasEveryRecordInOrder)
{
    nfe_txt::Nota n = nota();
    n.titulos = {linha({{"NFAT", "55"}, {"VOrig", "1005.00"}, {"VDesc", " "}, {"VLiq", "1005.00"}, {"NDup", "55/1"}, {"DVenc", "2027-01-18"},
                        {"VDup", "502.50"}}),
                 linha({{"NFAT", "55"}, {"VOrig", "1005.00"}, {"VDesc", " "}, {"VLiq", "1005.00"}, {"NDup", "55/2"}, {"DVenc", "2027-02-17"},
                        {"VDup", "502.50"}})};
    n.observacoes = QStringLiteral("Nat. Op.: 5101; ");
    QString recusa;
    EXPECT_EQ(nfe_txt::textoNota(n, &recusa),
              registros({
                  "A|2.00|NFe17261211222333000181550010000000551000010005|",
                  // cUF cNF natOp indPag mod serie nNF dEmi dSaiEnt tpNF cMunFG tpImp tpEmis cDV tpAmb finNFe procEmi verProc
                  "B|17|000001000|Venda de producao|1|55|1|55|2026-12-19|2026-12-19|1|1702109|1|1|5|2|1|3|NOVRA 1.0|",
                  "C|Frigorifico|Boi|290000000| | | |",
                  "C02|11222333000181|",
                  "C05|Rodovia|SN| |Centro|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|",
                  "E|Carnes Boi|123456789| |",
                  "E02|60701190000104|",
                  "E05|Rua A|10| |Vila|1721000|Palmas|TO|77001002|1058|BRASIL| |",
                  "H|1| |",
                  "I|101| |Picanha (100.5)|02013000| | |5101|KG|100.5000|10.0000|1005.00| |KG|100.5000|10.0000| | | |",
                  "M|",
                  "N|",
                  "N02|0|00|3|1005.00|12.00|120.60|",
                  "Q|",
                  "Q02|01|1005.00|1.65|16.58|",
                  "R|16.58|",
                  "R02|1005.00|1.65|",
                  "S|",
                  "S02|01|1005.00|7.60|76.38|",
                  "W|",
                  // vBC vICMS vBCST vST vProd vFrete vSeg vDesc vII vIPI vPIS vCOFINS vOutro vNF
                  "W02|1005.00|120.60|0.00|0.00|1005.00|0.00| |0.00| |0.00|16.58|76.38|0.00|1005.00|",
                  "X|1|",
                  "X03|Transp|987654321|Av B|GO|Goiania|",
                  "X04|33009911002506|",
                  "X18|ABC1234|TO| |",
                  "X26|3|CAIXA| | |100.500|110.000|",
                  "X33|L-9|",
                  "Y|",
                  "Y02|55|1005.00| |1005.00|",
                  "Y07|55/1|2027-01-18|502.50|",
                  "Y07|55/2|2027-02-17|502.50|",
                  "Z| |Romaneio: 300. Nat. Op.: 5101; |",
              }));
    EXPECT_TRUE(recusa.isEmpty());
}

// The emitter's layout differs from the published 2.00 one, and the text keeps its way: B holds
// the nine-digit internal number as cNF and no hSaiEnt, dhCont or xJust (18 fields, not 21).
TEST(NFeTexto, RecordBKeepsTheEmittersNineDigitCodeAndNoContingencyFields)
{
    const QString texto = nfe_txt::textoNota(nota(), nullptr);
    const QString b = texto.section(QLatin1Char('\r'), 1, 1);
    EXPECT_EQ(b.count(QLatin1Char('|')), 19) << b.toStdString();
    EXPECT_EQ(b.section(QLatin1Char('|'), 2, 2), QStringLiteral("000001000"));
}

// Lines end with a carriage return only: no line feed anywhere, one record per CR.
TEST(NFeTexto, RecordsEndInACarriageReturnOnly)
{
    const QString texto = nfe_txt::textoNota(nota(), nullptr);
    EXPECT_FALSE(texto.contains(QLatin1Char('\n')));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("|\r")));
    for (const QString &r : texto.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
        EXPECT_TRUE(r.endsWith(QLatin1Char('|'))) << r.toStdString();
    EXPECT_EQ(nfe_txt::cabecalhoArquivo(3), QStringLiteral("NOTA FISCAL|3|\r"));
}

// An item's ICMS, PIS and COFINS records by situation, as the layout's tables give them.
TEST(NFeTexto, TaxRecordsOfAnItemBySituation)
{
    struct Caso {
        const char *nome;
        std::vector<std::pair<const char *, const char *>> campos;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"ICMS 41: orig and CST only", {{"CST", "41"}},
         registros({"H|1| |", "I|101| |Picanha (100.5)|02013000| | |5101|KG|100.5000|10.0000|1005.00| |KG|100.5000|10.0000| | | |", "M|", "N|",
                    "N06|0|41|", "Q|", "Q02|01|1005.00|1.65|16.58|", "R|16.58|", "R02|1005.00|1.65|", "S|", "S02|01|1005.00|7.60|76.38|"})},
        {"ICMS 20: the reduction before the base", {{"CST", "20"}, {"pRedBC", "10.00"}, {"vBC", "904.50"}, {"vICMS", "108.54"}},
         QStringLiteral("N04|0|20|3|10.00|904.50|12.00|108.54|\r")},
        {"ICMS 60: the substitution's base and value", {{"CST", "60"}, {"vBCST", "0"}, {"vICMSST", "0"}},
         QStringLiteral("N08|0|60|0|0|\r")},
        {"ICMS 10: own ICMS, then the substitution's fields", {{"CST", "10"}},
         QStringLiteral("N03|0|10|3|1005.00|12.00|120.60| | | | | | |\r")},
        {"PIS 99: Q05 with the value, Q07 with base and rate, then R and R02", {{"CST_PIS", "99"}},
         registros({"Q|", "Q05|99|16.58|", "Q07|1005.00|1.65|", "R|16.58|", "R02|1005.00|1.65|", "S|"})},
        {"PIS 07: no R records", {{"CST_PIS", "07"}}, registros({"Q|", "Q04|07|", "S|"})},
        {"PIS 03: quantity and rate by unit", {{"CST_PIS", "03"}}, registros({"Q|", "Q03|03|100.5000|16.5800|16.58|", "R|16.58|"})},
        {"COFINS 99: S05 then S07", {{"CST_CONFINS", "99"}}, registros({"S|", "S05|99|76.38|", "S07|1005.00|7.60|"})},
        {"IPI of a recovering company, CST 50", {{"CRIA_TAG_O", "SIM"}, {"clEnq", " "}, {"CNPJProd", " "}, {"cSelo", " "}, {"qSelo", " "},
                                                 {"cEnq", "999"}, {"CST_IPI", "50"}, {"vIPI", "50.25"}, {"vBCIPI", "1005.00"}, {"pIPI", "5.00"}},
         registros({"N02|0|00|3|1005.00|12.00|120.60|", "O| | | | |999|", "O07|50|50.25|", "O10|1005.00|5.00|", "Q|"})},
        {"IPI CST 52: the situation alone", {{"CRIA_TAG_O", "SIM"}, {"cEnq", "999"}, {"CST_IPI", "52"}}, registros({"|999|", "O08|52|", "Q|"})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Linha i = item();
        for (const auto &campo : c.campos)
            i.insert(QString::fromLatin1(campo.first).toUpper(), QString::fromUtf8(campo.second));
        QString recusa;
        const QString texto = registrosDoItem(nfe_txt::textoNota(nota(cabecalho(), {i}), &recusa));
        EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        EXPECT_TRUE(texto.contains(c.esperado)) << texto.toStdString();
    }
}

// A situation the layout has no record for refuses the invoice with the reason: nothing of it
// is written, so no record runs into the next one.
TEST(NFeTexto, SituationOutsideTheLayoutRefusesTheInvoice)
{
    const struct {
        const char *campo, *valor, *motivo;
    } casos[] = {
        {"CST", "45", "Item 2: CST do ICMS 45 sem registro no leiaute NF-e"},
        {"CST_PIS", "05", "Item 2: CST do PIS 05 sem registro no leiaute NF-e"},
        {"CST_PIS", "49", "Item 2: CST do PIS 49 sem registro no leiaute NF-e"},
        {"CST_CONFINS", "50", "Item 2: CST da COFINS 50 sem registro no leiaute NF-e"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        Linha segundo = item();
        segundo.insert(QString::fromLatin1(c.campo), QString::fromLatin1(c.valor));
        QString recusa;
        EXPECT_TRUE(nfe_txt::textoNota(nota(cabecalho(), {item(), segundo}), &recusa).isEmpty());
        EXPECT_EQ(recusa, QString::fromUtf8(c.motivo));
    }
}

// The header's cases: a carrier "ISENTO" gets a single blank, a foreign customer E03 with a blank
// document, no carrier an empty X05 field, a delivery place the G record, no titles an empty Y02,
// and line breaks of the observations are taken out.
TEST(NFeTexto, HeaderCases)
{
    struct Caso {
        const char *nome;
        std::vector<std::pair<const char *, const char *>> campos;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"carrier ISENTO", {{"IE_TRANS", "ISENTO"}}, QStringLiteral("\rX03|Transp| |Av B|GO|Goiania|\r")},
        {"foreign customer", {{"TAG_E02_03", "03"}, {"CNPJdest", " "}}, QStringLiteral("\rE03| |\r")},
        {"no carrier", {{"CPF_CNPJ_TRANS", "X05|"}}, QStringLiteral("\rX05||\r")},
        {"delivery place",
         {{"LOCAL_ENTREGA", "1"}, {"CNPJentr", "60701190000104"}, {"xLgrentr", "Rua D"}, {"nroentr", "SN"}, {"xCplentr", " "},
          {"xBairroentr", "Sul"}, {"cMunentr", "1721000"}, {"xMunentr", "Palmas"}, {"UFentr", "TO"}},
         QStringLiteral("\rE05|Rua A|10| |Vila|1721000|Palmas|TO|77001002|1058|BRASIL| |\rG|60701190000104|Rua D|SN| |Sul|1721000|Palmas|TO|\rH|")},
        {"no titles", {}, QStringLiteral("\rY|\rY02|||||\rZ|")},
        {"observations with line breaks", {{"infAdFisco", "linha 1\r\nlinha 2"}, {"infCpl", "Romaneio: 300.\r\n "}},
         QStringLiteral("\rZ|linha 1linha 2|Romaneio: 300. |\r")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Linha h = cabecalho();
        for (const auto &campo : c.campos)
            h.insert(QString::fromLatin1(campo.first).toUpper(), QString::fromUtf8(campo.second));
        const QString texto = nfe_txt::textoNota(nota(h), nullptr);
        EXPECT_TRUE(texto.contains(c.esperado)) << texto.toStdString();
    }
    // Without a delivery place there is no G record.
    EXPECT_FALSE(nfe_txt::textoNota(nota(), nullptr).contains(QStringLiteral("\rG|")));
}

// The reference label by kind and the first row's type, the rows' observations for "A" and "DS"
// only, and the merge: trimmed observations, a blank, the trimmed reference text, trimmed.
TEST(NFeTexto, ReferenceLabelByKindAndFirstRow)
{
    const Linha c = linha({{"TIPO", "C"}, {"observacao", " Nota fiscal Nro. 55 emitida em: 19/12/2026"}});
    const Linha d = linha({{"TIPO", "D"}, {"observacao", " Nota fiscal Nro. 300 emitida em: 01/12/2026"}});
    const struct {
        const char *tipo;
        std::vector<Linha> linhas;
        const char *observacoes;
        const char *esperado;
    } casos[] = {
        {"A", {c}, " Obs. ", "Obs. Nota Complementar referente a: Nota fiscal Nro. 55 emitida em: 19/12/2026"},
        {"A", {d, c}, "", "Saída devolução referente a: Nota fiscal Nro. 300 emitida em: 01/12/2026 Nota fiscal Nro. 55 emitida em: 19/12/2026"},
        {"DS", {d}, "Obs.", "Obs. Entrada devolução referente a: Nota fiscal Nro. 300 emitida em: 01/12/2026"},
        // Another kind: the label of a complement, the rows' observations left out; none for "D".
        {"DE", {c}, "Obs.", "Obs. Nota Complementar referente a:"},
        {"DE", {d}, " Obs.  ", "Obs."},
        {"A", {}, " Obs.  ", "Obs."},
    };
    for (const auto &k : casos)
        EXPECT_EQ(nfe_txt::observacoesComReferencias(QString::fromLatin1(k.tipo), QString::fromUtf8(k.observacoes), k.linhas),
                  QString::fromUtf8(k.esperado))
            << k.tipo << " " << k.esperado;
    // Cut at 4344 characters.
    const QString longa(5000, QLatin1Char('x'));
    EXPECT_EQ(nfe_txt::observacoesComReferencias(QStringLiteral("A"), longa, {c}), longa.left(4344));
}

// A referenced invoice with a key gives B13 with the key trimmed; one without, B14 with its
// state, year and month, CNPJ, model, series and number; both right after record B.
TEST(NFeTexto, ReferencedInvoicesFollowRecordB)
{
    nfe_txt::Nota nota;
    nota.tipo = QStringLiteral("A");
    nota.cabecalho = cabecalho();
    nota.numero = 55;
    nota.referenciadas = {linha({{"refNFe", " 17261211222333000181550010000000551000010005 "}}),
                          linha({{"refNFe", " "}, {"cUF", "17"}, {"AAMM", "2611"}, {"CNPJ", "07526557000100"}, {"mod", "01"}, {"serie", "3"},
                                 {"nNF", "1501"}})};
    const QStringList r = nfe_txt::textoNota(nota, nullptr).split(QLatin1Char('\r'));
    ASSERT_GT(r.size(), 4);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("B|")));
    EXPECT_EQ(r[2], QStringLiteral("B13|17261211222333000181550010000000551000010005|"));
    EXPECT_EQ(r[3], QStringLiteral("B14|17|2611|07526557000100|01|3|1501|"));
    EXPECT_TRUE(r[4].startsWith(QStringLiteral("C|")));
}

}  // namespace
