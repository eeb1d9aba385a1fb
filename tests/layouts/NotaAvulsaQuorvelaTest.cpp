// The Quorvela stand-alone invoice form: its golden pages (one page; three pages) built here from
// the form's field map; the print dialog, the forced preview and the numbers written only when the
// preview printed; another station's number taken during the preview; 14 item lines a page with
// the amount carried; the company's parameters (mark, IPI columns, freight service); the
// substitution zeros by business line; the body observation, the additional data, the company-6
// ICMS base, company 60's order line and the stub notice.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaQuorvela.h"

#include <QLocale>

namespace {

// Amounts as the workstation prints them (pt-BR), computed here on their own.
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
QString seis(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

const QString kNatureza = QStringLiteral("Venda de mercadoria adquirida de terceiros");

class NotaAvulsaQuorvelaTest : public NotaAvulsaTest {
protected:
    // Items "ITEM i" of code 101, 1 KG weighing 12,34, worth i each.
    void itens(int nota, int quantos, int primeiro = 1)
    {
        for (int i = primeiro; i < primeiro + quantos; ++i)
            item(nota * 1000 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 12.34, i, i);
    }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_quorvela, notas); }
    // The print dialog confirmed and the preview printed from its button (or closed).
    void confirma(bool imprimeDaPrevia = true)
    {
        dialogo();
        preview(imprimeDaPrevia);
    }
    QStringList linhas(int p) { return pagina(p).split(QLatin1Char('\n')); }
    QString em(int p, int linha, int coluna, int largura)
    {
        const QStringList l = linhas(p);
        return linha <= l.size() ? l[linha - 1].mid(coluna - 1, largura) : QString();
    }
    QString linha(int p, int l)
    {
        const QStringList ls = linhas(p);
        return l <= ls.size() ? ls[l - 1] : QString();
    }
    void parametros(int empresa, const QString &atribuicoes)
    {
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(empresa)).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (%1)").arg(empresa));
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = %2").arg(atribuicoes).arg(empresa));
    }
};

// The header of the field map, on every page: number "000000" expanded at 7/148, the mark at
// 8/105, the operation (40 characters) at 14/5 and its code as selected at 14/48, the client block
// on lines 17, 19 and 21.
void cabecalho(Pagina &p, int numero, bool marca)
{
    p.em(7, 148, seis(numero));
    if (marca)
        p.em(8, 105, QStringLiteral("XX"));
    p.em(14, 5, kNatureza.left(40));
    p.em(14, 48, QStringLiteral("5102"));
    p.em(17, 5, QStringLiteral("1010 - ACOUGUE TESTE"));   // the entity's code " - " its name
    p.em(17, 115, QStringLiteral("12.345.678/0001-95"));   // person type J
    p.em(17, 150, QStringLiteral("16/12/2026"));
    p.em(19, 5, QStringLiteral("RUA A 10"));
    p.em(19, 85, QStringLiteral("CENTRO"));
    p.em(19, 128, QStringLiteral("77000000"));
    p.em(19, 150, QStringLiteral("17/12/2026"));
    p.em(21, 5, QStringLiteral("PALMAS"));
    p.em(21, 70, QStringLiteral("6332150000"));
    p.em(21, 98, QStringLiteral("TO"));
    p.em(21, 120, QStringLiteral("290000000"));
}

// An item line without IPI columns: the code as TO_CHAR(,'9999999') (eight places) at 5, the
// description at 15, weight "#,###,###.000" to 12 at 77, tax situation at 92, unit at 97, quantity
// "00#.###" to 7 at 105, unit value and total "###,###,##0.00" to 10 at 121 and 147, ICMS "##0.00"
// at 159.
void itemQuorvela(Pagina &p, int l, const QString &codigo, const QString &descricao, double valor, const QString &unidade = QStringLiteral("KG"))
{
    p.em(l, 5, direita(codigo, 8));
    p.em(l, 15, descricao);
    p.em(l, 77, direita(QStringLiteral("12,340"), 12));
    p.em(l, 92, QStringLiteral("000"));
    p.em(l, 97, unidade);
    p.em(l, 105, direita(QStringLiteral("001"), 7));
    p.em(l, 121, direita(moeda(valor), 10));
    p.em(l, 147, direita(moeda(valor), 10));
    p.em(l, 159, QStringLiteral("12,00"));
}

// The masks of a page that continues and its number in the stub at 68/107.
void mascaras(Pagina &p, int numero)
{
    for (int l : {45, 47})
        for (int c : {26, 60, 90, 120, 148})
            p.em(l, c, QString(6, QLatin1Char('*')));
    const int outras[][3] = {{50, 9, 16}, {50, 94, 2}, {50, 103, 8}, {50, 138, 8}, {52, 9, 16}, {52, 79, 16},
                             {52, 122, 3}, {52, 138, 9}, {54, 20, 3}, {54, 34, 5}, {54, 130, 7}, {54, 152, 7}};
    for (const auto &m : outras)
        p.em(m[0], m[1], QString(m[2], QLatin1Char('*')));
    p.em(68, 107, seis(numero));
}

// The last page's blocks for the fixture's note (no substitution, no IPI columns): tax
// calculation on 45 and 47, transport on 50, 52 and 54, the tax summary from 57 (title, then the
// row of tax type 1), the stub notice and the number at 68/107.
void fecho(Pagina &p, int numero, int linhaAviso)
{
    const int c[5] = {26, 60, 85, 120, 148};
    const QString l45[5] = {moeda(1205), moeda(144.6), QStringLiteral("0,00"), QStringLiteral("0,00"), moeda(1255)};
    const QString l47[5] = {moeda(30), QStringLiteral("0,00"), QStringLiteral("0,00"), moeda(2.5), moeda(2287.5)};
    for (int i = 0; i < 5; ++i) {
        p.em(45, c[i], l45[i]);
        p.em(47, c[i], l47[i]);
    }
    p.em(50, 9, QStringLiteral("TRANSPORTES RIO"));
    p.em(50, 94, QStringLiteral("2"));  // freight other than C
    p.em(50, 103, QStringLiteral("ABC1234"));
    p.em(50, 138, QStringLiteral("99888777000166"));
    p.em(52, 9, QStringLiteral("AV B"));
    p.em(52, 79, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(52, 122, QStringLiteral("TO"));
    p.em(52, 138, QStringLiteral("29111"));
    p.em(54, 20, QStringLiteral("3"));
    p.em(54, 34, QStringLiteral("CAIXAS"));
    p.em(54, 130, QStringLiteral("130,500"));
    p.em(54, 152, QStringLiteral("122,000"));
    p.em(57, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
    p.em(58, 10, direita(QStringLiteral("5102"), 7));
    p.em(58, 19, direita(moeda(1205), 12));
    p.em(58, 57, direita(moeda(144.6), 12));
    p.em(58, 74, QStringLiteral("12,00"));
    p.em(linhaAviso, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    p.em(68, 107, seis(numero));
}

TEST_F(NotaAvulsaQuorvelaTest, GoldenOnePageFromTheFieldMapAndItsWriteBack)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_quorvela"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_quorvela));
    parametros(1, QStringLiteral("IMPRIME_TIPO_NOTA = 1"));
    const QString adicionais = QString(80, QLatin1Char('A')) + QStringLiteral("FIM DOS DADOS");
    nota(7001, 789, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NO CAIS 3', '%1'").arg(adicionais));
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    // 60 characters with an accent: 53 on the item's line, the last 7 on the next.
    const QString longa = QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PEÇAS DE 10 KG CADA UM, LOTE 12");
    item(1, 7001, "P", 101, longa, 1, 12.34, 10, 10);
    item(2, 7001, "P", 12, QStringLiteral("COSTELA"), 1, 12.34, 10, 10, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    titulo(902, 7001, QStringLiteral("000455-2"), QStringLiteral("10/02/2027"), 755.5);
    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    // The host's page as the screen designs it, the preview switched on.
    EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 72);
    EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 170);
    EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S20cpp);
    EXPECT_TRUE(tela->RDprint->OpcoesPreview.Preview);

    Pagina p(72, 170);
    cabecalho(p, 789, true);
    const QString semAcento = QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PECAS DE 10 KG CADA UM, LOTE 12");
    itemQuorvela(p, 28, QStringLiteral("101"), semAcento.left(53), 10);
    p.em(29, 15, semAcento.mid(53));
    itemQuorvela(p, 30, QStringLiteral("12"), QStringLiteral("COSTELA"), 10, QStringLiteral("CX"));
    p.em(41, 9, QStringLiteral("ENTREGA NO CAIS 3"));  // body observation, 120 characters or less: whole
    // Additional data from 61 at column 1 in pieces of 80; the notice on the line after the last.
    fecho(p, 789, 63);
    p.em(61, 1, adicionais.left(80));
    p.em(62, 1, adicionais.mid(80));
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());

    // Printed from the preview: stored under its number, titles renumbered, counter raised.
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/789");
    EXPECT_EQ(titulos(7001), "789-1,789-2");
    EXPECT_EQ(sequencia(), 789);
}

// 27 items: 14 on the first page (lines 28 to 41, "A TRANSPORTAR" on 42), 13 on the second
// ("DE TRANSPORTE" on 27, items 28 to 40, "A TRANSPORTAR" on 41), and the third holds only the
// "DE TRANSPORTE" line and the closing blocks.
TEST_F(NotaAvulsaQuorvelaTest, GoldenThreePagesFromTheFieldMap)
{
    parametros(1, QStringLiteral("IMPRIME_TIPO_NOTA = 3"));
    nota(7001, 790);
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    itens(7001, 27);
    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    auto soma = [](int n) { return double(n * (n + 1) / 2); };
    auto transportar = [](Pagina &p, int l, double v) {
        p.em(l, 28, QStringLiteral("A TRANSPORTAR....    ") + moeda(v));  // "##,###,##0.00"
    };
    auto deTransporte = [](Pagina &p, double v) { p.em(27, 10, QStringLiteral("DE TRANSPORTE .....  ") + moeda(v)); };

    Pagina p1(72, 170);
    cabecalho(p1, 790, true);
    for (int i = 1; i <= 14; ++i)
        itemQuorvela(p1, 27 + i, QStringLiteral("101"), QStringLiteral("ITEM %1").arg(i), i);
    mascaras(p1, 790);
    transportar(p1, 42, soma(14));
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(72, 170);
    cabecalho(p2, 790, true);
    deTransporte(p2, soma(14));
    for (int i = 15; i <= 27; ++i)
        itemQuorvela(p2, 13 + i, QStringLiteral("101"), QStringLiteral("ITEM %1").arg(i), i);
    mascaras(p2, 790);
    transportar(p2, 41, soma(27));
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());

    Pagina p3(72, 170);
    cabecalho(p3, 790, true);
    deTransporte(p3, soma(27));
    fecho(p3, 790, 62);
    EXPECT_EQ(pagina(3).toStdString(), p3.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/790");
}

// Each "A TRANSPORTAR" ends its page: a page holds 14 item lines, 13 after a "DE TRANSPORTE"
// line; a note ends on the page its last line leaves. The second note of a run starts afresh.
TEST_F(NotaAvulsaQuorvelaTest, ContinuationPagesByRealCapacity)
{
    struct Caso {
        std::vector<int> itens;  // per note
    };
    const Caso casos[] = {{{14}}, {{15}}, {{27}}, {{196}}, {{15, 2}}};
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        QVariantList notas;
        std::vector<int> paginas;  // expected pages per note
        for (size_t k = 0; k < c.itens.size(); ++k) {
            const int seq = 7001 + int(k);
            nota(seq, 800 + int(k));
            itens(seq, c.itens[k]);
            notas << seq;
            // 14 on the first page, 13 on every other; a page whose last line is used changes.
            const int n = c.itens[k];
            paginas.push_back(n <= 14 ? 1 : 2 + (n - 14) / 13);
        }
        std::string caso;
        for (int n : c.itens)
            caso += std::to_string(n) + " ";
        confirma();
        roda(notas);
        ASSERT_EQ(erro.toStdString(), "") << caso;
        int total = 0;
        for (int n : paginas)
            total += n;
        ASSERT_EQ(tela->RDprint->PageCount(), total) << caso;
        int pg = 0;
        for (size_t k = 0; k < c.itens.size(); ++k) {
            const int n = c.itens[k];
            int item = 1;
            for (int j = 0; j < paginas[k]; ++j) {
                ++pg;
                const bool ultima = j == paginas[k] - 1;
                const int cabe = j == 0 ? 14 : 13;
                // The carried line of a continuation page, with the sum of the items before it.
                const double antes = double((item - 1) * item / 2);
                if (j > 0)
                    EXPECT_EQ(linha(pg, 27).mid(9), QStringLiteral("DE TRANSPORTE .....  ") + moeda(antes)) << caso << pg;
                else
                    EXPECT_EQ(linha(pg, 27), QString()) << caso << pg;
                int l = 28;
                for (int i = 0; i < cabe && item <= n; ++i, ++item, ++l)
                    EXPECT_EQ(em(pg, l, 15, 10).trimmed(), QStringLiteral("ITEM %1").arg(item)) << caso << pg << " " << l;
                const int carregado = (item - 1) * item / 2;
                const QString transportar = QStringLiteral("A TRANSPORTAR....    ") + moeda(carregado);
                if (ultima) {
                    EXPECT_FALSE(pagina(pg).contains(QStringLiteral("A TRANSPORTAR"))) << caso << pg;
                    EXPECT_EQ(em(pg, 45, 148, 8), moeda(1255)) << caso << pg;  // the totals on the last page only
                } else {
                    EXPECT_EQ(pagina(pg).count(QStringLiteral("A TRANSPORTAR")), 1) << caso << pg;
                    EXPECT_EQ(em(pg, l, 28, int(transportar.size())), transportar) << caso << pg;
                    EXPECT_EQ(em(pg, 45, 148, 6), QStringLiteral("******")) << caso << pg;
                    EXPECT_EQ(em(pg, 68, 107, 6), seis(800 + int(k))) << caso << pg;
                }
            }
            EXPECT_EQ(item, n + 1) << caso;
        }
    }
}

// The company's parameters: the mark only with IMPRIME_TIPO_NOTA 1 or 3; IMPRIME_IPI_NOTA 1 moves
// the item columns left for the IPI rate and value, and the substitution value and IPI total to
// column 116.
TEST_F(NotaAvulsaQuorvelaTest, CompanyParametersSwitchTheMarkAndTheIpiColumns)
{
    nota(7001, 801);
    itens(7001, 1);
    host("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET IPI = 5, IPI_VALOR = 0.5");
    struct Caso {
        int tipo, ipi;
        bool marca;
    };
    const Caso casos[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}, {3, 1, true}};
    for (const Caso &c : casos) {
        parametros(1, QStringLiteral("IMPRIME_TIPO_NOTA = %1, IMPRIME_IPI_NOTA = %2").arg(c.tipo).arg(c.ipi));
        confirma();
        roda({7001});
        ASSERT_EQ(erro.toStdString(), "") << c.tipo;
        EXPECT_EQ(em(1, 8, 105, 2), c.marca ? QStringLiteral("XX") : QString()) << c.tipo;
        Pagina esperada(72, 170);
        esperada.em(28, 5, direita(QStringLiteral("101"), 8));
        esperada.em(28, 15, QStringLiteral("ITEM 1"));
        if (c.ipi == 1) {
            esperada.em(28, 70, direita(QStringLiteral("12,340"), 12));
            esperada.em(28, 86, QStringLiteral("000"));
            esperada.em(28, 92, QStringLiteral("KG"));
            esperada.em(28, 95, direita(QStringLiteral("001"), 7));
            esperada.em(28, 103, direita(moeda(1), 10));
            esperada.em(28, 127, direita(moeda(1), 10));
            esperada.em(28, 142, QStringLiteral("12,00"));
            esperada.em(28, 148, QStringLiteral("5,00"));
            esperada.em(28, 154, direita(QStringLiteral("0,50"), 8));  // "##0.00" right-aligned to 8
        } else {
            itemQuorvela(esperada, 28, QStringLiteral("101"), QStringLiteral("ITEM 1"), 1);
        }
        EXPECT_EQ(linha(1, 28).toStdString(), esperada.texto().split(QLatin1Char('\n'))[27].toStdString()) << c.tipo;
        const int coluna = c.ipi == 1 ? 116 : 120;
        EXPECT_EQ(em(1, 45, coluna, 4), QStringLiteral("0,00")) << c.tipo;  // substitution value
        EXPECT_EQ(em(1, 47, coluna, 4), moeda(2.5)) << c.tipo;             // IPI total
        EXPECT_EQ(em(1, 45, c.ipi == 1 ? 120 : 116, 4).trimmed(), QString()) << c.tipo;
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    }
}

// A substitution base prints "0,00" as ICMS base and value on a company that is not "SOAP"; on a
// "SOAP" company the base and value print. The substitution base and value are the note's.
TEST_F(NotaAvulsaQuorvelaTest, SubstitutionZeroesTheIcmsUnlessTheCompanyIsSoap)
{
    nota(7001, 801, 1, QStringLiteral("BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO"), QStringLiteral("400, 48"));
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    itens(7001, 1);
    for (const char *ramo : {"FRIG", "SOAP"}) {
        host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 1").arg(QString::fromLatin1(ramo)));
        confirma();
        roda({7001});
        ASSERT_EQ(erro.toStdString(), "") << ramo;
        const bool soap = QString::fromLatin1(ramo) == QLatin1String("SOAP");
        EXPECT_EQ(em(1, 45, 26, 10).trimmed(), soap ? moeda(1205) : QStringLiteral("0,00")) << ramo;
        EXPECT_EQ(em(1, 45, 60, 10).trimmed(), soap ? moeda(144.6) : QStringLiteral("0,00")) << ramo;
        EXPECT_EQ(em(1, 45, 85, 10).trimmed(), moeda(400)) << ramo;
        EXPECT_EQ(em(1, 45, 120, 10).trimmed(), moeda(48)) << ramo;
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    }
}

// With the company's freight printed (imprime_frete_nota 1, percentual_base 20) the freight-service
// block replaces the tax summary: freight 1000, base 20 % = 200,00, ICMS at 12 % of it = 24,00;
// the responsible firm's line and the first line of the additional data both on line 61.
TEST_F(NotaAvulsaQuorvelaTest, FreightServiceBlockOrTaxSummary)
{
    nota(7001, 801, 1, QStringLiteral("ALIQUOTA_FRETE, OBSERVACOES_ADICIONAIS"), QStringLiteral("12, 'DADOS'"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 1000");
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    itens(7001, 1);
    parametros(1, QStringLiteral("IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 20"));
    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    auto valor = [](double v) { return direita(moeda(v), 12); };
    EXPECT_EQ(linha(1, 57).mid(9), QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
    EXPECT_EQ(linha(1, 58).mid(9), QStringLiteral("VALOR DA PRESTACAO R$        ") + valor(1000));
    EXPECT_EQ(linha(1, 59).mid(9), QStringLiteral("BASE DE CALCULO    R$        ") + valor(1000 * 20 / 100.0));
    EXPECT_EQ(linha(1, 60).mid(9), QStringLiteral("ICMS A SER RETIDO  R$        ") + valor(12 * 200 / 100.0));
    // The additional data at column 1 over the start of the line, the firm's line from column 10.
    Pagina l61(1, 170);
    l61.em(1, 10, QStringLiteral("RESPONSAVEL PELO ICMS - KESTROVA EXPORT. DE ALIM. E LOGISTICA LTDA."));
    l61.em(1, 1, QStringLiteral("DADOS"));
    EXPECT_EQ(linha(1, 61), l61.texto());
    EXPECT_EQ(linha(1, 62).mid(9), QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    EXPECT_EQ(em(1, 47, 26, 8), moeda(1000));  // the note's freight in the totals

    // Without the freight switch (or without a base percentage) the tax summary stands there.
    for (const char *p : {"IMPRIME_FRETE_NOTA = 0, PERCENTUAL_BASE = 20", "IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 0"}) {
        parametros(1, QString::fromLatin1(p));
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
        confirma();
        roda({7001});
        ASSERT_EQ(erro.toStdString(), "") << p;
        EXPECT_EQ(linha(1, 57).mid(9), QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota")) << p;
        EXPECT_EQ(em(1, 58, 19, 12), direita(moeda(1205), 12)) << p;
        EXPECT_FALSE(pagina(1).contains(QStringLiteral("SERVICO DE TRANSPORTE"))) << p;
    }
}

// The tax table lists each operation by its whole part: rows of 5102.1 and 5102.2 with the same
// base, rate, tax and observation are one line "5102"; another base is a line of its own.
TEST_F(NotaAvulsaQuorvelaTest, TheTaxTableListsTheOperationByItsWholePart)
{
    nota(7001, 801, 1);
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    tributo(70011, 7001, 1, 1205, 12, 144.6);
    tributo(70012, 7001, 1, 300, 12, 36);
    host("UPDATE NOVRA_FIS.TRIBUTACAO_SAIDA SET CODIGO_NATUREZA_OPERACAO = 5102.1 WHERE ID_TRIBUTACAO_SAIDA = 70010");
    host("UPDATE NOVRA_FIS.TRIBUTACAO_SAIDA SET CODIGO_NATUREZA_OPERACAO = 5102.2 WHERE ID_TRIBUTACAO_SAIDA IN (70011, 70012)");
    itens(7001, 1);
    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    // In the order of operation and base: 300,00 first, then 1.205,00.
    EXPECT_EQ(em(1, 58, 10, 7), direita(QStringLiteral("5102"), 7));
    EXPECT_EQ(em(1, 58, 19, 12), direita(moeda(300), 12));
    EXPECT_EQ(em(1, 59, 10, 7), direita(QStringLiteral("5102"), 7));
    EXPECT_EQ(em(1, 59, 19, 12), direita(moeda(1205), 12));
    EXPECT_FALSE(linha(1, 60).contains(QStringLiteral("5102")));
}

// The body observation: 130 characters whole on line 41, nothing on 42; 200 as 150 on 41 and the
// rest on 42. The additional data in pieces of 80 (at most four), the company-6 ICMS base after
// them, then the notice; company 60's order line at 69/115; a person of type F without a
// property prints "ISENTO" as registration.
TEST_F(NotaAvulsaQuorvelaTest, ObservationsClosingLinesAndCompanyCases)
{
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (6, 600)");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (60, 6000)");
    const QString obs130 = QString(130, QLatin1Char('O'));
    const QString obs200 = QString(150, QLatin1Char('P')) + QString(50, QLatin1Char('Q'));
    const QString adicionais = QString(80, QLatin1Char('1')) + QString(80, QLatin1Char('2')) + QString(80, QLatin1Char('3')) +
                               QString(80, QLatin1Char('4')) + QStringLiteral("CORTADO");
    nota(7001, 801, 1, QStringLiteral("OBSERVACOES_CORPO"), QLatin1Char('\'') + obs130 + QLatin1Char('\''));
    nota(7002, 802, 6, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"),
         QStringLiteral("'%1', '%2'").arg(obs200, adicionais));
    nota(7003, 803, 60, QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("4455"));
    tributo(70020, 7002, 1, 1000, 12, 120);
    tributo(70021, 7002, 1, 205, 12, 24.6);
    tributo(70030, 7003, 1, 500, 12, 60);
    for (int seq : {7001, 7002, 7003})
        itens(seq, 1);
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678901' WHERE CODIGO_CLIENTE = 10");
    confirma();
    roda({7001, 7002, 7003});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    const QString aviso = QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    // Company 1: observation of 130 whole; no additional data, no ICMS line: the notice on 62.
    EXPECT_EQ(linha(1, 41).mid(8), obs130);
    EXPECT_EQ(linha(1, 42), QString());
    EXPECT_EQ(linha(1, 62).mid(9), aviso);
    EXPECT_EQ(em(1, 17, 115, 14), QStringLiteral("123.456.789-01"));  // person form
    EXPECT_EQ(em(1, 21, 120, 9), QStringLiteral("ISENTO"));
    EXPECT_EQ(linha(1, 69), QString());
    // Company 6: 150 + 50; additional data on 61 to 64 (the 321st on not printed), then the summed
    // base of its tax-type-1 rows and the notice.
    EXPECT_EQ(linha(2, 41).mid(8), obs200.left(150));
    EXPECT_EQ(linha(2, 42).mid(8), obs200.mid(150));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linha(2, 61 + i).left(80), adicionais.mid(i * 80, 80)) << i;
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("CORTADO")));
    EXPECT_EQ(linha(2, 65).mid(9), QStringLiteral("BASE ICMS(R$ ") + moeda(1205) + QLatin1Char(')'));
    EXPECT_EQ(linha(2, 66).mid(9), aviso);
    // Company 60: its tax rows print no ICMS line; the order line at 69/115.
    EXPECT_EQ(linha(3, 62).mid(9), aviso);
    EXPECT_EQ(em(3, 69, 115, 17), QStringLiteral("Pedido No. - 4455"));
}

// The print dialog gates the run; the number is allocated for the preview when controla_formulario
// is 0 and written (note, titles, counter) only once the preview printed; a reprint keeps its
// number; two notes of one company take consecutive numbers; a company without its counter row is
// refused by name; without the host's screen nothing happens.
TEST_F(NotaAvulsaQuorvelaTest, DialogPreviewAndNumbering)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4120");
    nota(7001, 0);
    itens(7001, 1);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);

    // Cancelled dialog: nothing selected, no preview, nothing printed or written.
    dialogo(false);
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_EQ(tela->RDprint->PageCount(), 0);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/0");

    // The preview closed without printing: the number was on the screen only.
    confirma(false);
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_EQ(em(1, 7, 148, 6), seis(4121));
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/0");
    EXPECT_EQ(titulos(7001), "000455-1");
    EXPECT_EQ(sequencia(), 4120);

    // Printed from the preview: 4121 in the note, its title and the counter.
    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/4121");
    EXPECT_EQ(titulos(7001), "4121-1");
    EXPECT_EQ(sequencia(), 4121);

    // A reprint prints its stored number and allocates nothing; two new notes take 4122 and 4123.
    nota(7002, 0);
    nota(7003, 0);
    itens(7002, 1);
    itens(7003, 1);
    confirma();
    roda({7001, 7002, 7003});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(em(1, 7, 148, 6), seis(4121));
    EXPECT_EQ(em(2, 7, 148, 6), seis(4122));
    EXPECT_EQ(em(3, 7, 148, 6), seis(4123));
    EXPECT_EQ(estado(7002), "I/4122");
    EXPECT_EQ(estado(7003), "I/4123");
    EXPECT_EQ(sequencia(), 4123);

    // A company without its counter row is refused by name; nothing printed.
    nota(7004, 0, 9);
    itens(7004, 1);
    dialogo();
    roda({7004});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A empresa 9 não possui numeração de notas cadastrada"))) << erro.toStdString();
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7004), "D/0");

    // Without the host's screen there is no dialog: nothing printed or written.
    TF_Nota_Avulsa *aberta = F_Nota_Avulsa;
    F_Nota_Avulsa = nullptr;
    TRDprint outra;
    LimpaClausulaIn(0);
    InsereClausulaIn(0, QVariantList{7004});
    ex_impressao_nota_avulsa_quorvela(tela, &outra);
    F_Nota_Avulsa = aberta;
    EXPECT_EQ(outra.PageCount(), 0);
    EXPECT_EQ(estado(7004), "D/0");
}

// Another station takes a number while the notes are in the preview: pressing print takes the
// lock, finds the number gone, cancels with a message and writes nothing; the lock is free again.
// Without the other station the same print goes through.
TEST_F(NotaAvulsaQuorvelaTest, AnotherStationsNumberDuringThePreviewCancelsThePrint)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4120");
    nota(7001, 0);
    itens(7001, 1);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    TDatabase &outra = outraEstacao();
    auto proximo = [&outra] {
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA + 1 WHERE CODIGO_EMPRESA = 1"),
                                   db::ParamList());
    };
    dialogo();
    modal->expect([&](TForm *f) {
        // The other station prints 4121 meanwhile.
        outra.StartTransaction();
        proximo();
        outra.Commit();
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    dialogs->shown.clear();
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "");
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Outra estação usou o número 4121 da empresa 1"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/0");
    EXPECT_EQ(titulos(7001), "000455-1");
    EXPECT_EQ(sequencia(), 4121);
    // The lock went with the cancelled print.
    outra.StartTransaction();
    proximo();
    outra.Rollback();

    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/4122");
    EXPECT_EQ(titulos(7001), "4122-1");
    EXPECT_EQ(sequencia(), 4122);
}

// Inside the host's open transaction the preview's print writes there: the host's uncommitted row
// stays uncommitted, and the host's rollback takes the note's write-back with it.
TEST_F(NotaAvulsaQuorvelaTest, TheHostsOpenTransactionStaysTheHosts)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4120");
    nota(7001, 0);
    itens(7001, 1);
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    db->StartTransaction();
    host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'NP', 'Promissoria')");
    confirma();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(estado(7001), "I/4121");
    db->Rollback();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 2").toInt(), 0);
    EXPECT_EQ(estado(7001), "D/0");
    EXPECT_EQ(sequencia(), 4120);
}

}  // namespace
