// The Hondarvo stand-alone invoice form: golden pages of one and of two pages built here from the
// form's field map, the rural property's description and district as the recipient's address,
// the one-decimal weight, no exit time, the observations below a full item area, and a run of two
// notes numbered one after the other.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaHondarvo.h"

namespace {

class NotaAvulsaHondarvoTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (5, 'GURUPI', 'TO')");
        // A property with description and district, one with neither.
        host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, INSCRICAO_PRODUTOR, ENDERECO, NUMERO, CEP, CODIGO_CIDADE, "
             "BAIRRO, DESCRICAO) VALUES (1, '2900001', 'ESTRADA VICINAL', 'KM 4', '77400000', 5, 'ZONA RURAL', 'FAZENDA BOA VISTA')");
        host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, INSCRICAO_PRODUTOR, ENDERECO, NUMERO, CEP, CODIGO_CIDADE) "
             "VALUES (2, '2900002', 'ESTRADA VICINAL', 'KM 9', '77400000', 5)");
    }
    void notaHondarvo(int seq, const QString &colunas = QString(), const QString &valores = QString())
    {
        nota(seq, 0, 1, colunas, valores);
        tributo(seq * 10, seq, 1, 1205, 12, 144.6);
    }
    QString inscricao(const char *ie)
    {
        return hostScalar(QStringLiteral("SELECT NOVRA.FORMATA_RG_INSCRICAO('%1', 'J', 'TO') FROM DUAL").arg(QLatin1String(ie))).toString();
    }
};

// Header and recipient at the form's positions, for client 10 on property 1.
void cabecalhoHondarvo(Pagina &p, const QString &numero, const QString &inscricao)
{
    p.em(4, 60, QStringLiteral("XX"));
    p.em(4, 86, numero);
    p.em(9, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(28));
    p.em(9, 30, QStringLiteral("5102"));
    p.em(12, 2, QStringLiteral("ACOUGUE TESTE"));                // the entity's name alone
    p.em(12, 62, QStringLiteral("12.345.678/0001-95"));           // CGC 12345678000195 through the CNPJ mask
    p.em(12, 86, QStringLiteral("16/12/2026"));
    p.em(14, 2, QStringLiteral("FAZENDA BOA VISTA"));             // the property's description, no street number
    p.em(14, 52, QStringLiteral("ZONA RURAL"));                   // the property's district
    p.em(14, 73, QStringLiteral("77400000"));                     // the property's postal code
    p.em(14, 86, QStringLiteral("17/12/2026"));
    p.em(16, 2, QStringLiteral("GURUPI"));                        // the property's city
    p.em(16, 37, QStringLiteral("6332150000"));
    p.em(16, 56, QStringLiteral("TO"));                           // the city's state
    p.em(16, 62, inscricao);                                      // the producer's registration, formatted by the database
}

// An item: code own 5 at 1, tax situation at 50, unit at 54, quantity "00#.###" own 7 at 56,
// weight "#####.0" own 6 at 64, unit value "###,##0.00" own 8 at 72, total own 10 at 83, ICMS "#0"
// at 94, the description's first 40 at 7. The weight 12.34 keeps one decimal.
void itemHondarvo(Pagina &p, int l, const QString &descricao)
{
    p.em(l, 1, direita(QStringLiteral("101"), 5));
    p.em(l, 50, QStringLiteral("000"));
    p.em(l, 54, QStringLiteral("KG"));
    p.em(l, 56, direita(QStringLiteral("001"), 7));
    p.em(l, 64, direita(QStringLiteral("12,3"), 6));
    p.em(l, 72, direita(QStringLiteral("10,00"), 8));
    p.em(l, 83, direita(QStringLiteral("10,00"), 10));
    p.em(l, 94, QStringLiteral("12"));
    p.em(l, 7, descricao);
}

const Pos kTotais[] = {{42, 8}, {42, 24}, {42, 50}, {42, 70}, {42, 82}, {44, 8}, {44, 24}, {44, 50}, {44, 70}, {44, 82}};
const Pos kTransporte[] = {{47, 4}, {47, 55}, {47, 59}, {47, 75}, {49, 4}, {49, 48}, {49, 70}, {49, 75}, {51, 10}, {51, 20}, {51, 67}, {51, 84}};

// Totals in "###,###,##0.00" (ICMS base and value from the note's taxation, freight whatever its
// type), the carrier and the volumes, the note number at the foot.
void inferioresHondarvo(Pagina &p, const QString &numero)
{
    const char *totais[] = {"1.205,00", "144,60", "0,00", "0,00", "1.255,00", "30,00", "0,00", "0,00", "2,50", "2.287,50"};
    for (int i = 0; i < 10; ++i)
        p.em(kTotais[i].linha, kTotais[i].coluna, QString::fromLatin1(totais[i]));
    const char *transporte[] = {"TRANSPORTES RIO", "2", "ABC1234", "99888777000166", "AV B", "GURUPI DO NORTE DO TOCANTINS", "TO", "29111", "3",
                                "CAIXAS", "130,500", "122,000"};
    for (int i = 0; i < 12; ++i)
        p.em(kTransporte[i].linha, kTransporte[i].coluna, QString::fromLatin1(transporte[i]));
    p.em(63, 86, numero);
}

// Asterisk runs of a page that continues: 6 over each total; 16, 2, 8, 8, 16, 16, 3, 9, 3, 5, 7, 7
// over the carrier and volume fields.
void mascarasHondarvo(Pagina &p)
{
    for (const Pos t : kTotais)
        p.em(t.linha, t.coluna, QStringLiteral("******"));
    const int vezes[] = {16, 2, 8, 8, 16, 16, 3, 9, 3, 5, 7, 7};
    for (int i = 0; i < 12; ++i)
        p.em(kTransporte[i].linha, kTransporte[i].coluna, QString(vezes[i], QLatin1Char('*')));
}

TEST_F(NotaAvulsaHondarvoTest, GoldenPagesOfOneAndOfTwoPages)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_hondarvo"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_hondarvo));
    const QString ie = inscricao("2900001");
    const QString obs(100, QLatin1Char('B')), adicionais(50, QLatin1Char('A'));

    // 14 items fill lines 20 to 33: one page, the observations from line 34, below the last item.
    notaHondarvo(7001, QStringLiteral("ID_PROPRIEDADE_RURAL, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("1, '%1', '%2'").arg(obs, adicionais));
    for (int i = 0; i < 14; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 12.34, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_hondarvo, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    Pagina u(66, 166);
    cabecalhoHondarvo(u, QStringLiteral("000121"), ie);
    for (int i = 1; i <= 14; ++i)
        itemHondarvo(u, 19 + i, QStringLiteral("ITEM %1").arg(i));
    u.em(34, 7, obs.left(90));  // pieces of 90
    u.em(35, 7, obs.mid(90));
    u.em(54, 1, adicionais.left(42));  // pieces of 42 from line 54
    u.em(55, 1, adicionais.mid(42));
    inferioresHondarvo(u, QStringLiteral("000121"));
    EXPECT_EQ(pagina(1).toStdString(), u.texto().toStdString());  // no exit time anywhere
    EXPECT_EQ(estado(7001), "I/121");

    // A fifteenth item goes to the second page, below the carried amount on line 20.
    notaHondarvo(7002, QStringLiteral("ID_PROPRIEDADE_RURAL, OBSERVACOES_CORPO"), QStringLiteral("1, '%1'").arg(obs.left(20)));
    for (int i = 0; i < 15; ++i)
        item(100 + i, 7002, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 12.34, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_hondarvo, {7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    Pagina p1(66, 166);
    cabecalhoHondarvo(p1, QStringLiteral("000122"), ie);
    for (int i = 1; i <= 14; ++i)
        itemHondarvo(p1, 19 + i, QStringLiteral("ITEM %1").arg(i));
    p1.em(34, 28, QStringLiteral("A TRANSPORTAR....    140,00"));
    mascarasHondarvo(p1);
    p1.em(63, 86, QStringLiteral("000122"));
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());
    Pagina p2(66, 166);
    cabecalhoHondarvo(p2, QStringLiteral("000122"), ie);
    p2.em(20, 10, QStringLiteral("DE TRANSPORTE .....  140,00"));
    itemHondarvo(p2, 21, QStringLiteral("ITEM 15"));
    p2.em(33, 7, obs.left(20));  // a short text on line 33, the item area not full
    inferioresHondarvo(p2, QStringLiteral("000122"));
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7002), "I/122");
    EXPECT_EQ(sequencia(), 122);
}

TEST_F(NotaAvulsaHondarvoTest, TheAddressComesFromThePropertyWhereItHasOne)
{
    struct Caso {
        const char *propriedade;
        const char *endereco, *bairro, *cidade, *cep;
    };
    const Caso casos[] = {
        {"1", "FAZENDA BOA VISTA", "ZONA RURAL", "GURUPI", "77400000"},  // description and district
        {"2", "RUA A 10", "CENTRO", "GURUPI", "77400000"},              // neither: the entity's street, number and district
        {"NULL", "RUA A 10", "CENTRO", "PALMAS", "77000000"},           // no property: the entity's
    };
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        notaHondarvo(7001, QStringLiteral("ID_PROPRIEDADE_RURAL"), QString::fromLatin1(c.propriedade));
        dialogo();
        imprime(&ex_impressao_nota_avulsa_hondarvo, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        const QStringList l = pagina(1).split(QLatin1Char('\n'));
        EXPECT_EQ(l[13].mid(1, 50).trimmed(), QLatin1String(c.endereco)) << c.propriedade;
        EXPECT_EQ(l[13].mid(51, 21).trimmed(), QLatin1String(c.bairro)) << c.propriedade;
        EXPECT_EQ(l[13].mid(72, 13).trimmed(), QLatin1String(c.cep)) << c.propriedade;
        EXPECT_EQ(l[15].mid(1, 35).trimmed(), QLatin1String(c.cidade)) << c.propriedade;
    }
}

TEST_F(NotaAvulsaHondarvoTest, ARunOfTwoNotesStartsTheSecondAfresh)
{
    notaHondarvo(7001);
    for (int i = 0; i < 15; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 12.34, 10, 10);
    notaHondarvo(7002);
    item(50, 7002, "P", 101, QStringLiteral("UNICO"), 1, 12.34, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_hondarvo, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 2u);
    // The second note's job: its own number, its item on the first item line, nothing carried.
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    const QStringList l = pagina(1).split(QLatin1Char('\n'));
    EXPECT_EQ(l[3].mid(85), "000122");
    EXPECT_EQ(l[19].mid(6, 5), "UNICO");
    EXPECT_FALSE(pagina(1).contains(QStringLiteral(" TRANSPORTAR")));
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_EQ(l[62].mid(85), "000122");
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");
}

}  // namespace
