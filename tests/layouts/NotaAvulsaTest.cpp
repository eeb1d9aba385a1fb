// The stand-alone invoice forms called by the host with its manual-invoice screen as owner and
// its printer: golden pages of Zelmor and of both Tuvalco forms built here from the forms' field
// maps, the item loop that always ends, the capacity refusal, the write-back only of notes whose
// job reached the printer, and the note numbers under the numbering lock.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaMasquedo.h"
#include "layouts/U_ImpressaoNotaAvulsaMasquedoContinuo.h"
#include "layouts/U_ImpressaoNotaAvulsaTuvalco.h"
#include "layouts/U_ImpressaoNotaAvulsaZelmor.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"
#include "sys/FormatSettings.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// ---- Zelmor -------------------------------------------------------------------------------------

// Zelmor's header and recipient block (field map of the form) for note 121 of client 10.
void cabecalhoZelmor(Pagina &p, const QString &numero)
{
    p.em(7, 102, QStringLiteral("XX"));
    p.em(5, 100, numero);
    p.em(12, 12, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(12, 58, QStringLiteral("5.102"));
    p.em(15, 12, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(15, 110, QStringLiteral("12.345.678/0001-95"));
    p.em(15, 144, QStringLiteral("16/12/2026"));
    p.em(17, 12, QStringLiteral("RUA A 10"));
    p.em(17, 86, QStringLiteral("CENTRO"));
    p.em(17, 120, QStringLiteral("77000000"));
    p.em(17, 144, QStringLiteral("17/12/2026"));
    p.em(19, 12, QStringLiteral("PALMAS"));
    p.em(19, 80, QStringLiteral("6332150000"));
    p.em(19, 97, QStringLiteral("TO"));
    p.em(19, 104, QStringLiteral("290000000"));
}

// A product line at the columns of the form: code own 7 at 7, description at 16, quantity own 7
// at 64, classification at 73, tax situation at 78, unit at 84, weight own 6 at 91, unit value
// own 9 at 104, total own 10 at 125, ICMS at 139, IPI at 144.
void produtoZelmor(Pagina &p, int l, const QString &codigo, const QString &descricao, const QString &qtd, const QString &clas, const QString &cst,
                   const QString &un, const QString &peso, const QString &unit, const QString &total, const QString &icms, const QString &ipi)
{
    if (!codigo.isEmpty())
        p.em(l, 7, direita(codigo, 7));
    p.em(l, 64, direita(qtd, 7));
    p.em(l, 73, clas);
    p.em(l, 78, cst);
    p.em(l, 84, un);
    p.em(l, 91, direita(peso, 6));
    p.em(l, 104, direita(unit, 9));
    p.em(l, 125, direita(total, 10));
    p.em(l, 139, icms);
    p.em(l, 144, ipi);
    p.em(l, 16, descricao);
}

void totaisZelmor(Pagina &p)
{
    // Tax totals (66 and 68), carrier (71, 73) and volumes (75) of the fixture's note.
    p.em(66, 23, QStringLiteral("1.205,00"));
    p.em(66, 52, QStringLiteral("144,60"));
    p.em(66, 83, QStringLiteral("0,00"));
    p.em(66, 111, QStringLiteral("0,00"));
    p.em(66, 141, QStringLiteral("1.255,00"));
    p.em(68, 23, QStringLiteral("30,00"));
    p.em(68, 52, QStringLiteral("0,00"));
    p.em(68, 83, QStringLiteral("0,00"));
    p.em(68, 111, QStringLiteral("2,50"));  // the tax lines hold no IPI: the note's own
    p.em(68, 141, QStringLiteral("2.287,50"));
    p.em(71, 12, QStringLiteral("TRANSPORTES RIO"));
    p.em(71, 93, QStringLiteral("2"));
    p.em(71, 98, QStringLiteral("ABC1234"));
    p.em(71, 130, QStringLiteral("99888777000166"));
    p.em(73, 12, QStringLiteral("AV B"));
    p.em(73, 87, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(73, 114, QStringLiteral("TO"));
    p.em(73, 133, QStringLiteral("29111"));
    p.em(75, 15, QStringLiteral("3"));
    p.em(75, 30, QStringLiteral("CAIXAS"));
    p.em(75, 116, QStringLiteral("130,500"));
    p.em(75, 141, QStringLiteral("122,000"));
}

// The ICMS summary of the fixture's tax line: the code through AlinhaDireita 7 at 93 is covered
// from 97 by the base, as the form's columns overlap.
void resumoZelmor(Pagina &p, const QString &obs = QString())
{
    p.em(78, 92, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
    p.em(79, 93, direita(QStringLiteral("5102"), 7));
    p.em(79, 97, direita(QStringLiteral("1.205,00"), 12));
    p.em(79, 111, obs.leftJustified(22));
    p.em(79, 129, direita(QStringLiteral("144,60"), 12));
    p.em(79, 146, QStringLiteral("12,00"));
}

TEST_F(NotaAvulsaTest, ZelmorOnePageGoldenWithProductsServiceTitlesSummaryAndLegend)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_zelmor"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_zelmor));
    nota(7001, 121, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NO CAIS 3', 'PEDIDO 77'"));
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO BOVINO"), 2, 120.5, 10, 1205);
    // 100 characters after the accents go: three lines of 45, 45 and 10.
    const QString longa = QStringLiteral("Peça ") + QString(95, QLatin1Char('P'));
    item(2, 7001, "P", QVariant(), longa, 1, 1.5, 50, 50, 0, 0, 5, QStringLiteral("040"), QStringLiteral("UN"));
    item(3, 7001, "S", QVariant(), QStringLiteral("MANUTENCAO DE CAMARA"), 1, 0, 1000, 1000, 15);
    titulo(901, 7001, QStringLiteral("501-2"), QStringLiteral("10/02/2027"), 400);
    titulo(900, 7001, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 600);
    tributo(1, 7001, 1, 1205, 12, 144.6, QStringLiteral("VENDA"));
    tributo(2, 7001, 11, 1000, 5, 50);
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(trabalhos.size(), 1u);

    Pagina p(100, 165);
    cabecalhoZelmor(p, QStringLiteral("000121"));
    // Titles by due date: number, due date two lines lower, value three lines lower, width 20.
    p.em(26, 59, direita(QStringLiteral("501-1"), 20));
    p.em(28, 59, direita(QStringLiteral("10/01/2027"), 20));
    p.em(29, 59, direita(QStringLiteral("600,00"), 20));
    p.em(26, 85, direita(QStringLiteral("501-2"), 20));
    p.em(28, 85, direita(QStringLiteral("10/02/2027"), 20));
    p.em(29, 85, direita(QStringLiteral("400,00"), 20));
    produtoZelmor(p, 30, QStringLiteral("101"), QStringLiteral("DIANTEIRO BOVINO"), QStringLiteral("002"), QStringLiteral("A"), QStringLiteral("000"),
                  QStringLiteral("KG"), QStringLiteral("120,50"), QStringLiteral("10,00"), QStringLiteral("1.205,00"), QStringLiteral("12"),
                  QStringLiteral("0,0"));
    const QString semAcento = QStringLiteral("Peca ") + QString(95, QLatin1Char('P'));
    produtoZelmor(p, 31, QString(), semAcento.left(45), QStringLiteral("001"), QString(), QStringLiteral("040"), QStringLiteral("UN"),
                  QStringLiteral("1,50"), QStringLiteral("50,00"), QStringLiteral("50,00"), QStringLiteral("0"), QStringLiteral("5,0"));
    p.em(32, 16, semAcento.mid(45, 45));
    p.em(33, 16, semAcento.mid(90));
    // The service at 52 and its withheld tax below it: 15% of 1000.
    p.em(52, 8, direita(QStringLiteral("001"), 7));
    p.em(52, 108, direita(QStringLiteral("1.000,00"), 9));
    p.em(52, 125, direita(QStringLiteral("1.000,00"), 10));
    p.em(52, 20, QStringLiteral("MANUTENCAO DE CAMARA"));
    p.em(53, 8, QStringLiteral("Imposto de Renda Retido na Fonte 15% : 150,00"));
    // Observations from the second line after the last product line.
    p.em(35, 16, QStringLiteral("ENTREGA NO CAIS 3"));
    p.em(36, 16, QStringLiteral("ICMS CONFORME RICMS"));
    // Service totals: ISS rate, ISS value of the tax lines, services total.
    p.em(56, 144, direita(QStringLiteral("5,0"), 10));
    p.em(59, 144, direita(QStringLiteral("50,00"), 10));
    p.em(62, 144, direita(QStringLiteral("1.000,00"), 10));
    totaisZelmor(p);
    p.em(78, 12, QStringLiteral("PEDIDO 77"));
    resumoZelmor(p, QStringLiteral("VENDA"));
    // The legend: the distinct classifications of every item row, in the order the database
    // gives them; the product-less item and the service have none and stand as "-".
    const QStringList legenda = legendaDoBanco(7001);
    ASSERT_EQ(legenda.size(), 2);
    EXPECT_TRUE(legenda.contains(QStringLiteral("A-02012010")) && legenda.contains(QStringLiteral("-"))) << legenda.join(QLatin1Char(',')).toStdString();
    for (int i = 0; i < legenda.size(); ++i)
        p.em(85, 91 + 16 * i, legenda[i]);
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());

    // Printed from the preview: marked, titles renumbered after the note, the counter raised.
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1,121-2");
    EXPECT_EQ(sequencia(), 121);
}

TEST_F(NotaAvulsaTest, ZelmorTwelveProductsContinueOnASecondPageWithCarriedTotalsAndMasks)
{
    nota(7001, 121);
    tributo(1, 7001, 1, 1205, 12, 144.6);
    for (int i = 0; i < 12; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10);
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    auto linha = [](Pagina &p, int l, int i) {
        produtoZelmor(p, l, QStringLiteral("101"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("000"),
                      QStringLiteral("KG"), QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("12"),
                      QStringLiteral("0,0"));
    };
    Pagina p1(100, 165);
    cabecalhoZelmor(p1, QStringLiteral("000121"));
    for (int i = 1; i <= 10; ++i)
        linha(p1, 29 + i, i);
    p1.em(40, 28, QStringLiteral("A TRANSPORTAR....    100,00"));
    // The masks of a page that continues, without the two that need service rows.
    for (int l : {47, 49})
        for (int c : {2, 20, 36, 50, 67})
            p1.em(l, c, QString(10, QLatin1Char('*')));
    p1.em(52, 2, QString(20, QLatin1Char('*')));
    p1.em(52, 53, QString(10, QLatin1Char('*')));
    p1.em(52, 63, QStringLiteral("**"));
    p1.em(52, 67, QString(10, QLatin1Char('*')));
    p1.em(54, 2, QString(20, QLatin1Char('*')));
    p1.em(54, 44, QString(20, QLatin1Char('*')));
    p1.em(54, 63, QStringLiteral("**"));
    p1.em(54, 67, QString(10, QLatin1Char('*')));
    p1.em(56, 2, QStringLiteral("**"));
    for (int c : {15, 33, 44, 57, 71})
        p1.em(56, c, QString(10, QLatin1Char('*')));
    p1.em(69, 71, QStringLiteral("000121"));
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(100, 165);
    cabecalhoZelmor(p2, QStringLiteral("000121"));
    p2.em(26, 8, QStringLiteral("DE TRANSPORTE ..... 100,00"));
    linha(p2, 27, 11);
    linha(p2, 28, 12);
    p2.em(30, 16, QStringLiteral("ICMS CONFORME RICMS"));
    totaisZelmor(p2);
    resumoZelmor(p2);
    p2.em(85, 91, QStringLiteral("A-02012010"));
    EXPECT_EQ(semHora(pagina(2), 19, 114, 8).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
}

TEST_F(NotaAvulsaTest, ZelmorItemLoopAlwaysEndsWithEveryRowPrintedOnce)
{
    struct Caso {
        int produtos, servicos;
    };
    for (const Caso c : {Caso{1, 14}, Caso{11, 13}, Caso{0, 7}, Caso{3, 1}}) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121);
        for (int i = 0; i < c.produtos; ++i)
            item(100 + i, 7001, "P", 101, QStringLiteral("PRODUTO%1X").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
        for (int i = 0; i < c.servicos; ++i)
            item(200 + i, 7001, "S", QVariant(), QStringLiteral("SERVICO%1X").arg(i, 2, 10, QLatin1Char('0')), 1, 0, 1, 1);
        dialogo();
        preview(true);
        imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
        ASSERT_EQ(erro.toStdString(), "") << c.produtos << "/" << c.servicos;
        // The masks of a page that continues cover the first characters of the service lines on
        // 52, 54 and 56 (up to column 24): what follows them is counted.
        const QString t = todas();
        for (int i = 0; i < c.produtos; ++i)
            EXPECT_EQ(t.count(QStringLiteral("PRODUTO%1X").arg(i, 2, 10, QLatin1Char('0'))), 1) << c.produtos << "/" << c.servicos << " product " << i;
        for (int i = 0; i < c.servicos; ++i)
            EXPECT_EQ(t.count(QStringLiteral("CO%1X").arg(i, 2, 10, QLatin1Char('0'))), 1) << c.produtos << "/" << c.servicos << " service " << i;
        if (c.produtos == 0) {
            // Services only: five a page from line 52.
            EXPECT_EQ(tela->RDprint->PageCount(), 2);
            EXPECT_EQ(pagina(1).section('\n', 52, 52).mid(19, 10), "SERVICO01X");
        }
    }
}

TEST_F(NotaAvulsaTest, ZelmorRefusesTwentyOneObservationLinesAndPrintsAndWritesNothingOfTheRun)
{
    nota(7001, 121);
    nota(7002, 122);
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    titulo(900, 7002, QStringLiteral("502-1"), QStringLiteral("10/01/2027"), 10);
    // Two body pieces of 133 and 19 group observations of one line: 21 lines.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 7002").arg(QString(200, QLatin1Char('O'))));
    for (int i = 0; i < 19; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                            "CODIGO_SITUACAO_TRIBUTARIA) VALUES (%1, 1, 1, 17, '000')")
                 .arg(100 + i));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (%1, 12, 'OBS %2')")
                 .arg(100 + i)
                 .arg(i, 2, 10, QLatin1Char('0')));
    }
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA WHERE ID_ITEM_GRUPO_ICMS = 1");
    item(2, 7002, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001, 7002});
    EXPECT_EQ(erro, "abort");
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(estado(7002), "D/122");
    EXPECT_EQ(titulos(7002), "502-1");

    // Twenty lines fit.
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA WHERE ID_ITEM_GRUPO_ICMS = 118");
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001, 7002});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_EQ(estado(7002), "I/122");
    EXPECT_EQ(titulos(7002), "122-1");
}

TEST_F(NotaAvulsaTest, ZelmorWritesOnlyWhatReachedThePrinter)
{
    nota(7001, 121);
    nota(7002, 122);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    titulo(900, 7002, QStringLiteral("9-1"), QStringLiteral("10/01/2027"), 10);
    // The dialog cancelled: nothing printed, nothing written.
    dialogo(false);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/121");
    // The preview closed without printing.
    dialogo();
    preview(false);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/121");
    // The printer fails from the preview's button: nothing is written.
    falhaImpressao = true;
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    EXPECT_EQ(estado(7001), "D/121");
    falhaImpressao = false;
    // An outgoing note (ORIGEM other than "M") under the same key is not this form's.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    EXPECT_EQ(estado(7001), "D/121");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
    // A reprint of a printed note writes nothing; the other note of the run is written.
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001, 7002});
    EXPECT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7002), "9-1");
    // The screen closed: no dialog, nothing printed.
    delete tela;
    tela = nullptr;
    EXPECT_EQ(F_Nota_Avulsa, nullptr);
    TRDprint impressora;
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    ImpressaoNotaAvulsaZelmor(nullptr, &impressora);
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_FALSE(impressora.Aberto());
    tela = new TF_Nota_Avulsa;
}

TEST_F(NotaAvulsaTest, ZelmorRecipientTitlesFreightAndLongTexts)
{
    // A foreign client, five titles, CIF freight, a description of 200 and additional data of 500.
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 10");
    nota(7001, 121, 1, QStringLiteral("OBSERVACOES_ADICIONAIS"), QStringLiteral("'%1'").arg(QString(500, QLatin1Char('D'))));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
    QString descricao;
    for (int i = 0; i < 20; ++i)
        descricao += QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
    item(1, 7001, "P", 101, descricao, 1, 1, 1, 1);
    for (int i = 0; i < 5; ++i)
        titulo(900 + i, 7001, QStringLiteral("501-%1").arg(i + 1), QStringLiteral("1%1/01/2027").arg(i), 10);
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    const QStringList l = pagina(1).split(QLatin1Char('\n'));
    EXPECT_EQ(l[14].mid(109, 18), "00.000.000/0000-00");
    EXPECT_EQ(l[18].mid(103), "ISENTO");
    // Four titles; the fifth is not printed (nor renumbered into print).
    EXPECT_EQ(l[25].mid(138).trimmed(), "501-4");
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("501-5")));
    // Four lines of 45, the last 20 characters lost.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l[29 + i].mid(15, 45), descricao.mid(i * 45, 45)) << i;
    EXPECT_FALSE(pagina(1).contains(descricao.right(20)));
    // CIF freight prints "0,00".
    EXPECT_EQ(l[67].mid(22, 5), "0,00 ");
    // Six lines of 70 from line 78.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l[77 + i].mid(11, 70), QString(70, QLatin1Char('D'))) << i;
    EXPECT_EQ(l[83].left(20).trimmed(), QString());
    // Every title renumbered after the note.
    EXPECT_EQ(titulos(7001), "121-1,121-2,121-3,121-4,121-5");

    // A person's CPF and a shorter stored number keep the separators in place.
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678901' WHERE CODIGO_CLIENTE = 10");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    dialogo();
    preview(false);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    EXPECT_EQ(pagina(1).split(QLatin1Char('\n'))[14].mid(109, 14), "123.456.789-01");
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '1234567' WHERE CODIGO_CLIENTE = 10");
    dialogo();
    preview(false);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001});
    EXPECT_EQ(pagina(1).split(QLatin1Char('\n'))[14].mid(109, 11), "12.345.67/-");
}

TEST_F(NotaAvulsaTest, ZelmorTwoNotesStartTheirCountersCarriedTotalsAndWithheldTaxAfresh)
{
    nota(7001, 121);
    nota(7002, 122);
    for (int i = 0; i < 11; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10);
    // Two services withholding 15% of 1000 and of 200: the second line shows the sum.
    item(30, 7001, "S", QVariant(), QStringLiteral("SERVICO A"), 1, 0, 1000, 1000, 15);
    item(31, 7001, "S", QVariant(), QStringLiteral("SERVICO B"), 1, 0, 200, 200, 15);
    item(40, 7002, "P", 101, QStringLiteral("ITEM UNICO"), 1, 10, 10, 10);
    item(41, 7002, "S", QVariant(), QStringLiteral("SERVICO C"), 1, 0, 100, 100, 10);
    dialogo();
    preview(true);
    imprime(&ex_impressao_nota_avulsa_zelmor, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    const QStringList segunda = pagina(2).split(QLatin1Char('\n'));
    // The first service printed on the first page (the last waits for the page of the last
    // product); both carried totals brought forward.
    EXPECT_EQ(pagina(1).split(QLatin1Char('\n'))[52].mid(7).trimmed(), "Imposto de Renda Retido na Fonte 15% : 150,00");
    EXPECT_EQ(segunda[25].trimmed(), "DE TRANSPORTE ..... 100,00");
    EXPECT_EQ(segunda[51].left(40).trimmed(), "DE TRANSPORTE ..... 1.000,00");
    EXPECT_TRUE(segunda[52].contains(QStringLiteral("SERVICO B")));
    EXPECT_EQ(segunda[53].mid(7, 45).trimmed(), "Imposto de Renda Retido na Fonte 15% : 180,00");
    // The second note on a page of its own: its first product on line 30, nothing carried, its
    // own withheld tax only.
    const QStringList terceira = pagina(3).split(QLatin1Char('\n'));
    EXPECT_EQ(terceira[4].trimmed(), "000122");
    EXPECT_TRUE(terceira[29].contains(QStringLiteral("ITEM UNICO")));
    EXPECT_FALSE(pagina(3).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_FALSE(pagina(3).contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_EQ(terceira[52].mid(7).trimmed(), "Imposto de Renda Retido na Fonte 10% : 10,00");
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");
}

// ---- Tuvalco ------------------------------------------------------------------------------------

// Tuvalco's header and recipient (field map of the form) for client 10; the state registration
// as novra.formata_rg_inscricao gives it for TO.
void cabecalhoTuvalco(Pagina &p, const QString &numero, const QString &inscricao)
{
    p.em(3, 60, QStringLiteral("XX"));
    p.em(3, 86, numero);
    p.em(8, 2, QStringLiteral("5102-Venda de mercadoria adquirida de terceiros").left(25));
    p.em(8, 30, QStringLiteral("5102"));
    p.em(11, 2, QStringLiteral("ACOUGUE TESTE"));
    p.em(11, 62, QStringLiteral("12.345.678/0001-95"));
    p.em(11, 85, QStringLiteral("16/12/2026"));
    p.em(13, 2, QStringLiteral("RUA A 10"));
    p.em(13, 53, QStringLiteral("CENTRO"));
    p.em(13, 73, QStringLiteral("77000000"));
    p.em(13, 85, QStringLiteral("17/12/2026"));
    p.em(15, 2, QStringLiteral("PALMAS"));
    p.em(15, 38, QStringLiteral("6332150000"));
    p.em(15, 57, QStringLiteral("TO"));
    p.em(15, 62, inscricao);
}

// An item line: code own 5 at 1, description at 7, tax situation at 51, unit at 55, quantity own
// 7 at 57, weight own 6 at 65, unit value own 8 at 72, total own 10 at 83, ICMS at 94.
void itemTuvalco(Pagina &p, int l, const QString &descricao, const QString &total)
{
    p.em(l, 1, direita(QStringLiteral("101"), 5));
    p.em(l, 51, QStringLiteral("000"));
    p.em(l, 55, QStringLiteral("KG"));
    p.em(l, 57, direita(QStringLiteral("001"), 7));
    p.em(l, 65, direita(QStringLiteral("10,00"), 6));
    p.em(l, 72, direita(QStringLiteral("10,00"), 8));
    p.em(l, 83, direita(total, 10));
    p.em(l, 94, QStringLiteral("12"));
    p.em(l, 7, descricao);
}

void inferioresTuvalco(Pagina &p, const QString &numero)
{
    p.em(41, 8, QStringLiteral("1.205,00"));
    p.em(41, 24, QStringLiteral("144,60"));
    p.em(41, 50, QStringLiteral("0,00"));
    p.em(41, 70, QStringLiteral("0,00"));
    p.em(41, 82, QStringLiteral("1.255,00"));
    p.em(43, 8, QStringLiteral("30,00"));
    p.em(43, 24, QStringLiteral("0,00"));
    p.em(43, 50, QStringLiteral("0,00"));
    p.em(43, 70, QStringLiteral("2,50"));
    p.em(43, 82, QStringLiteral("2.287,50"));
    p.em(46, 2, QStringLiteral("TRANSPORTES RIO"));
    p.em(46, 56, QStringLiteral("2"));
    p.em(46, 59, QStringLiteral("ABC1234"));
    p.em(46, 75, QStringLiteral("99888777000166"));
    p.em(48, 2, QStringLiteral("AV B"));
    p.em(48, 48, QStringLiteral("GURUPI DO NORTE DO TOCANTINS").left(18));
    p.em(48, 71, QStringLiteral("TO"));
    p.em(48, 75, QStringLiteral("29111"));
    p.em(50, 10, QStringLiteral("3"));
    p.em(50, 20, QStringLiteral("CAIXAS"));
    p.em(50, 67, QStringLiteral("130,500"));
    p.em(50, 84, QStringLiteral("122,000"));
    p.em(61, 86, numero);
}

class NotaAvulsaTuvalcoTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        tributos(7001);
    }
    void tributos(int nota) { tributo(nota * 10, nota, 1, 1205, 12, 144.6); }
    QString inscricao()
    {
        return hostScalar("SELECT NOVRA.FORMATA_RG_INSCRICAO('290000000', 'J', 'TO') FROM DUAL").toString();
    }
};

TEST_F(NotaAvulsaTuvalcoTest, GoldenPagesOfOneAndOfTwoPagesWithAllocatedNumbers)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_tuvalco"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_tuvalco));
    nota(7001, 0, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'%1', '%2'").arg(QString(100, QLatin1Char('B')), QString(50, QLatin1Char('A'))));
    // 15 single-line items: the fifteenth on a second page.
    for (int i = 0; i < 15; ++i)
        item(10 + i, 7001, i % 2 ? "S" : "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(trabalhos.size(), 1u);
    const QString ie = inscricao();

    Pagina p1(66, 96);
    cabecalhoTuvalco(p1, QStringLiteral("000121"), ie);
    for (int i = 1; i <= 14; ++i)
        itemTuvalco(p1, 18 + i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,00"));
    // The asterisk runs over the totals, carrier and volumes of the page that continues.
    for (const Pos t : {Pos{41, 8}, Pos{41, 24}, Pos{41, 50}, Pos{41, 70}, Pos{41, 82}, Pos{43, 8}, Pos{43, 24}, Pos{43, 50}, Pos{43, 70}, Pos{43, 82}})
        p1.em(t.linha, t.coluna, QStringLiteral("******"));
    struct Run {
        int l, c, n;
    };
    for (const Run r : {Run{46, 2, 16}, Run{46, 56, 2}, Run{46, 59, 8}, Run{46, 75, 8}, Run{48, 2, 16}, Run{48, 48, 16}, Run{48, 71, 3}, Run{48, 75, 9},
                        Run{50, 10, 3}, Run{50, 20, 5}, Run{50, 67, 7}, Run{50, 84, 7}})
        p1.em(r.l, r.c, QString(r.n, QLatin1Char('*')));
    p1.em(33, 28, QStringLiteral("A TRANSPORTAR....    140,00"));
    p1.em(61, 86, QStringLiteral("000121"));
    EXPECT_EQ(semHora(pagina(1), 14, 86, 5).toStdString(), p1.texto().toStdString());

    Pagina p2(66, 96);
    cabecalhoTuvalco(p2, QStringLiteral("000121"), ie);
    p2.em(19, 10, QStringLiteral("DE TRANSPORTE .....  140,00"));
    itemTuvalco(p2, 20, QStringLiteral("ITEM 15"), QStringLiteral("10,00"));
    // Observations of 100: 90 and 10 from line 34; additional data of 50: 42 and 8 from line 53.
    p2.em(34, 7, QString(90, QLatin1Char('B')));
    p2.em(35, 7, QString(10, QLatin1Char('B')));
    p2.em(53, 1, QString(42, QLatin1Char('A')));
    p2.em(54, 1, QString(8, QLatin1Char('A')));
    inferioresTuvalco(p2, QStringLiteral("000121"));
    EXPECT_EQ(semHora(pagina(2), 14, 86, 5).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(sequencia(), 121);

    // Tuvalco Norte: its own positions for the same note, one page of 11 items.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 20");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D', OBSERVACOES_CORPO = NULL, OBSERVACOES_ADICIONAIS = NULL");
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalconorte, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    Pagina n(66, 166);
    n.em(2, 61, QStringLiteral("XX"));
    n.em(2, 88, QStringLiteral("000122"));
    n.em(7, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(28));
    n.em(7, 31, QStringLiteral("5102"));
    n.em(10, 2, QStringLiteral("ACOUGUE TESTE"));
    n.em(10, 62, QStringLiteral("12.345.678/0001-95"));
    n.em(10, 86, QStringLiteral("16/12/2026"));
    n.em(12, 2, QStringLiteral("RUA A 10"));
    n.em(12, 53, QStringLiteral("CENTRO"));
    n.em(12, 73, QStringLiteral("77000000"));
    n.em(12, 86, QStringLiteral("17/12/2026"));
    n.em(14, 2, QStringLiteral("PALMAS"));
    n.em(14, 37, QStringLiteral("6332150000"));
    n.em(14, 57, QStringLiteral("TO"));
    n.em(14, 62, ie);
    for (int i = 1; i <= 11; ++i)
        itemTuvalco(n, 21 + i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,00"));
    n.em(40, 14, QStringLiteral("1.205,00"));
    n.em(40, 30, QStringLiteral("144,60"));
    n.em(40, 55, QStringLiteral("0,00"));
    n.em(40, 70, QStringLiteral("0,00"));
    n.em(40, 82, QStringLiteral("1.255,00"));
    n.em(42, 14, QStringLiteral("30,00"));
    n.em(42, 30, QStringLiteral("0,00"));
    n.em(42, 55, QStringLiteral("0,00"));
    n.em(42, 70, QStringLiteral("2,50"));
    n.em(42, 82, QStringLiteral("2.287,50"));
    n.em(45, 4, QStringLiteral("TRANSPORTES RIO"));
    n.em(45, 57, QStringLiteral("2"));
    n.em(45, 59, QStringLiteral("ABC1234"));
    n.em(45, 75, QStringLiteral("99888777000166"));
    n.em(47, 4, QStringLiteral("AV B"));
    n.em(47, 48, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    n.em(47, 70, QStringLiteral("TO"));
    n.em(47, 75, QStringLiteral("29111"));
    n.em(49, 10, QStringLiteral("3"));
    n.em(49, 20, QStringLiteral("CAIXAS"));
    n.em(49, 67, QStringLiteral("130,500"));
    n.em(49, 84, QStringLiteral("122,000"));
    n.em(61, 86, QStringLiteral("000122"));
    EXPECT_EQ(semHora(pagina(1), 14, 86, 5).toStdString(), n.texto().toStdString());
}

// The exit time is the server's current time written in the active long time format, of which
// the first five characters print: with "hh.nn.ss" the hours and minutes stand with a dot.
TEST_F(NotaAvulsaTuvalcoTest, ExitTimeIsTheServerTimeInTheActiveTimeFormat)
{
    struct Formato {
        QString salvo = sys::formatSettings().LongTimeFormat;
        ~Formato() { sys::formatSettings().LongTimeFormat = salvo; }
    } formato;
    sys::formatSettings().LongTimeFormat = QStringLiteral("hh.nn.ss");
    nota(7001, 0);
    item(10, 7001, "P", 101, QStringLiteral("ITEM 1"), 1, 10, 10, 10);
    for (auto exportacao : {&ex_impressao_nota_avulsa_tuvalco, &ex_impressao_nota_avulsa_tuvalconorte}) {
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D', NOTA_SAIDA = 0");
        dialogo();
        const QTime antes = DataHoraServidor().time();
        imprime(exportacao, {7001});
        const QTime depois = DataHoraServidor().time();
        ASSERT_EQ(erro.toStdString(), "");
        const QString hora = pagina(1).split(QLatin1Char('\n'))[13].mid(85, 5);
        EXPECT_TRUE(hora == antes.toString(QStringLiteral("HH.mm")) || hora == depois.toString(QStringLiteral("HH.mm"))) << hora.toStdString();
    }
}

TEST_F(NotaAvulsaTuvalcoTest, TuvalcoNorteContinuesAfterElevenItems)
{
    nota(7001, 0);
    for (int i = 0; i < 12; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalconorte, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const QStringList p1 = pagina(1).split(QLatin1Char('\n'));
    const QStringList p2 = pagina(2).split(QLatin1Char('\n'));
    // Items 22 to 32, the carried amount on 33; the page that continues covered from line 40 and
    // numbered at its foot; the next page carries on 22 and goes on on 23.
    EXPECT_EQ(p1[21].mid(6, 6), "ITEM 1");
    EXPECT_EQ(p1[31].mid(6, 7), "ITEM 11");
    EXPECT_EQ(p1[32].mid(27), "A TRANSPORTAR....    110,00");
    EXPECT_EQ(p1[39].mid(13, 6), "******");
    EXPECT_EQ(p1[44].mid(3, 16), QString(16, QLatin1Char('*')));
    EXPECT_EQ(p1[60].mid(85), "000121");
    EXPECT_EQ(p2[1].mid(87), "000121");
    EXPECT_EQ(p2[21].mid(9), "DE TRANSPORTE .....  110,00");
    EXPECT_EQ(p2[22].mid(6, 7), "ITEM 12");
    EXPECT_EQ(p2[39].mid(13, 8), "1.205,00");
}

TEST_F(NotaAvulsaTuvalcoTest, ThreeNotesTakeConsecutiveNumbersAndTheirTitlesFollow)
{
    for (int seq : {7001, 7002, 7003})
        nota(seq, 0);
    titulo(900, 7001, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 10);
    titulo(901, 7001, QStringLiteral("501-2"), QStringLiteral("10/02/2027"), 10);
    titulo(902, 7002, QStringLiteral("502"), QStringLiteral("10/01/2027"), 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001, 7002, 7003});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 3u);
    EXPECT_EQ(pagina(1).section('\n', 2, 2).mid(85, 6), "000123");  // the last job
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");
    EXPECT_EQ(estado(7003), "I/123");
    EXPECT_EQ(titulos(7001), "121-1,121-2");
    EXPECT_EQ(titulos(7002), "122");
    EXPECT_EQ(sequencia(), 123);

    // Already printed: its own number, no lock, nothing written.
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7002});
    EXPECT_EQ(pagina(1).section('\n', 2, 2).mid(85, 6), "000122");
    EXPECT_EQ(sequencia(), 123);

    // Numbering by configuration: the note's own number, and the counter never goes down.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1");
    nota(7004, 50);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7004});
    EXPECT_EQ(estado(7004), "I/50");
    EXPECT_EQ(sequencia(), 123);
    nota(7005, 130);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7005});
    EXPECT_EQ(sequencia(), 130);
}

TEST_F(NotaAvulsaTuvalcoTest, SevenDigitNumbersAndTheSkippedMillion)
{
    struct Caso {
        int sequencia;
        TF_Nota_Avulsa::Exportacao exportacao;
        int linha, coluna;
        const char *impresso;
        const char *gravado;
    };
    const Caso casos[] = {
        {999999, &ex_impressao_nota_avulsa_tuvalco, 3, 86, "000001", "I/1000001"},
        {1234566, &ex_impressao_nota_avulsa_tuvalco, 3, 86, "234567", "I/1234567"},
        {999999, &ex_impressao_nota_avulsa_tuvalconorte, 2, 88, "1000000", "I/1000000"},
    };
    for (const Caso &c : casos) {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1").arg(c.sequencia));
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 0);
        dialogo();
        imprime(c.exportacao, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        EXPECT_EQ(pagina(1).section('\n', c.linha - 1, c.linha - 1).mid(c.coluna - 1).trimmed(), c.impresso) << c.impresso;
        EXPECT_EQ(pagina(1).section('\n', 60, 60).mid(85).trimmed(), c.impresso);
        EXPECT_EQ(estado(7001), c.gravado);
    }
}

TEST_F(NotaAvulsaTuvalcoTest, ListPagesCarryTheirAmountsAndDescriptionsWrapAtForty)
{
    // 27 single-line items: 14, then 13 below the carried line, then a page of the lower blocks.
    nota(7001, 0);
    for (int i = 0; i < 27; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    EXPECT_EQ(pagina(2).section('\n', 18, 18).trimmed(), "DE TRANSPORTE .....  140,00");
    EXPECT_TRUE(pagina(2).section('\n', 31, 31).contains(QStringLiteral("ITEM 27")));
    EXPECT_EQ(pagina(3).section('\n', 18, 18).trimmed(), "DE TRANSPORTE .....  270,00");
    EXPECT_EQ(pagina(3).section('\n', 40, 40).mid(7, 8), "1.205,00");

    // Items of value 0 on the first page: no carried line until an amount is there.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    for (int i = 0; i < 16; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, i < 15 ? 0 : 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("DE TRANSPORTE")) && pagina(2).section('\n', 18, 18).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_TRUE(pagina(2).section('\n', 18, 18).contains(QStringLiteral("ITEM 15")));
    EXPECT_EQ(pagina(2).section('\n', 20, 20).trimmed(), "DE TRANSPORTE .....  10,00");

    // 150 characters: 40, 40, 40 and 30.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    QString d;
    for (int i = 0; i < 15; ++i)
        d += QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
    item(10, 7001, "P", 101, d, 1, 10, 10, 10);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pagina(1).section('\n', 18 + i, 18 + i).mid(6, 40).trimmed(), d.mid(i * 40, 40)) << i;
}

TEST_F(NotaAvulsaTuvalcoTest, AForeignClientPrintsItsNumberThroughTheCpfMaskAndItsRegistrationAsTheDatabaseGivesIt)
{
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'E', CGC = NULL WHERE CODIGO_CLIENTE = 10");
    nota(7001, 0);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    const QStringList l = pagina(1).split(QLatin1Char('\n'));
    EXPECT_EQ(l[10].mid(61, 4), "..- ");
    EXPECT_EQ(l[14].mid(61).trimmed(), hostScalar("SELECT NOVRA.FORMATA_RG_INSCRICAO('290000000', 'E', 'TO') FROM DUAL").toString());
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("ISENTO")));
}

TEST_F(NotaAvulsaTuvalcoTest, ACompanyWithoutNumberingIsRefusedByName)
{
    nota(7001, 0);
    nota(7002, 0, 2);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001, 7002});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A empresa 2 não possui numeração de notas cadastrada"))) << erro.toStdString();
    // The first note printed and kept its number; the refused one is neither printed nor numbered.
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_FALSE(tela->RDprint->Aberto());
}

TEST_F(NotaAvulsaTuvalcoTest, TwoWorkstationsAndFailuresAfterTheLock)
{
    nota(7001, 0);
    titulo(900, 7001, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 10);
    TDatabase &outra = outraEstacao();
    auto proximo = [&outra] {
        const db::ParamList none;
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 1"), none);
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(outra.DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"));
        q->Open();
        return q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
    };

    // While the note's job is with the printer, the other station cannot take the number.
    QString bloqueio;
    duranteImpressao = [&] {
        outra.StartTransaction();
        try {
            proximo();
        } catch (const EDatabaseError &e) {
            bloqueio = e.Message();
        }
        if (outra.InTransaction())
            outra.Rollback();
    };
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_FALSE(bloqueio.isEmpty());
    EXPECT_EQ(estado(7001), "I/121");
    duranteImpressao = nullptr;
    // Committed: the other station takes the next one.
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 122);
    outra.Rollback();

    // The printer refuses the job: note, titles and counter as they were, the lock free.
    nota(7002, 0);
    titulo(901, 7002, QStringLiteral("502-1"), QStringLiteral("10/01/2027"), 10);
    falhaImpressao = true;
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7002});
    EXPECT_EQ(erro, "Impressora desligada");
    falhaImpressao = false;
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_EQ(titulos(7002), "502-1");
    EXPECT_EQ(sequencia(), 121);
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 122);
    outra.Rollback();

    // A failing write-back (the other station holds the note's title) gives everything back too.
    // The embedded server locks its whole file for the other station's write, so there the
    // failure comes already at the numbering lock, before the job.
    outra.StartTransaction();
    outra.connection().execute(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 901"), db::ParamList());
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7002});
    outra.Rollback();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_LE(trabalhos.size(), 2u);
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_EQ(titulos(7002), "502-1");
    EXPECT_EQ(sequencia(), 121);
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 122);
    outra.Rollback();

    // Inside the caller's open transaction: written there, and the transaction stays the caller's.
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    db->StartTransaction();
    dialogo();
    imprime(&ex_impressao_nota_avulsa_tuvalco, {7002});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(estado(7002), "D/0");
}

// ---- Masquedo ----------------------------------------------------------------------------------

class NotaAvulsaMasquedoTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA_FIS.EMPRESA SET SIF = '111' WHERE CODIGO_EMPRESA = 2");
        for (int e : {4, 5, 6, 7, 9, 15})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, SIF) VALUES (%1, 'EMPRESA %1 ALIMENTOS', "
                                "'11.222.333/00%2-00', 'TO', %3)")
                     .arg(e)
                     .arg(e, 2, 10, QLatin1Char('0'))
                     .arg(e == 7 ? QStringLiteral("NULL") : QStringLiteral("'%1%1'").arg(e)));
        for (int e : {2, 4, 5, 6, 7, 9, 15})
            host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (%1, 100)").arg(e));
        // The product's weight unit prints instead of the item's own.
        host("UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = 'KG' WHERE CODIGO_PRODUTO = 101");
    }
    // The fixture note of the company with substitution figures, body and additional data.
    void notaMasquedo(int seq, int numero, int empresa, const QString &adicionais = QStringLiteral("PEDIDO 77"))
    {
        nota(seq, numero, empresa, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS, BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO"),
             QStringLiteral("'ENTREGA NO CAIS 3', '%1', 500, 60").arg(adicionais));
        item(seq * 10 + 1, seq, "P", 101, QStringLiteral("DIANTEIRO BOVINO"), 2, 120.5, 10, 1205, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
        item(seq * 10 + 2, seq, "S", QVariant(), QStringLiteral("Peça ") + QString(115, QLatin1Char('P')), 1, 1.5, 50, 50, 0, 0, 5, QStringLiteral("040"),
             QStringLiteral("UN"));
        tributo(seq, seq, 1, 1205, 12, 144.6, QStringLiteral("VENDA"));
    }
    void titulos5(int seq, int n = 5)
    {
        for (int i = 1; i <= n; ++i)
            titulo(seq * 10 + i, seq, QStringLiteral("501-%1").arg(i), QStringLiteral("10/%1/2027").arg(i, 2, 10, QLatin1Char('0')), 100 * i);
    }
    // The printer component's own set-up, confirmed.
    void setup() { modal->expectClose(mrOk); }
    // The run's pages as one text, for looking up where a text went.
    int linhaDe(int pagina, const QString &texto)
    {
        const QStringList ls = this->pagina(pagina).split(QLatin1Char('\n'));
        for (int i = 0; i < ls.size(); ++i)
            if (ls[i].contains(texto))
                return i + 1;
        return 0;
    }
};

// What the plant forms print alike, at the Velquira (v) or Pescoba positions of their field map.
void cabecalhoPlanta(Pagina &p, bool v, const QString &numero)
{
    p.em(v ? 3 : 2, v ? 87 : 85, QStringLiteral("XX"));
    p.em(v ? 3 : 2, 120, numero);
    p.em(v ? 8 : 7, 5, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(v ? 8 : 7, v ? 48 : 47, QStringLiteral("5.102"));
    p.em(v ? 11 : 10, 5, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(11, v ? 92 : 88, QStringLiteral("12.345.678/0001-95"));
    p.em(11, 123, QStringLiteral("16/12/2026"));
    p.em(v ? 13 : 12, 5, QStringLiteral("RUA A 10"));
    p.em(13, 81, QStringLiteral("CENTRO"));
    p.em(13, v ? 104 : 103, QStringLiteral("77000000"));
    p.em(13, 123, QStringLiteral("17/12/2026"));
    p.em(v ? 15 : 14, 5, QStringLiteral("PALMAS"));
    p.em(15, 61, QStringLiteral("6332150000"));
    p.em(15, v ? 83 : 81, QStringLiteral("TO"));
    p.em(15, 92, QStringLiteral("290000000"));
}

// The fixture titles in their slots (line; number, due date and value columns), by due date.
void titulosPlanta(Pagina &p, int quantos)
{
    const int vagas[5][4] = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
    for (int i = 0; i < quantos; ++i) {
        p.em(vagas[i][0], vagas[i][1], QStringLiteral("501-%1").arg(i + 1));
        p.em(vagas[i][0], vagas[i][2], QStringLiteral("10/%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        p.em(vagas[i][0], vagas[i][3], direita(QStringLiteral("%1,00").arg(100 * (i + 1)), 10));
    }
}

// The two fixture items from the first item line: the product with its weight unit, the service
// of 120 characters in pieces of 50, 50 and 20.
void itensPlanta(Pagina &p, bool v, int l)
{
    const int cQtd = v ? 68 : 72, cCst = v ? 78 : 83, cUn = v ? 82 : 87, cUnit = v ? 104 : 100, cTotal = v ? 122 : 118, cIcms = v ? 134 : 133;
    p.em(l, 6, direita(QStringLiteral("101"), 7));
    p.em(l, cQtd, direita(QStringLiteral("002"), 7));
    p.em(l, cCst, QStringLiteral("000"));
    p.em(l, cUn, QStringLiteral("KG"));
    p.em(l, 91, direita(QStringLiteral("120,50"), 6));
    p.em(l, cUnit, direita(QStringLiteral("10,0000"), 12));
    p.em(l, cTotal, direita(QStringLiteral("1.205,00"), 10));
    p.em(l, cIcms, QStringLiteral("12,0"));
    p.em(l, 16, QStringLiteral("DIANTEIRO BOVINO"));
    const QString servico = QStringLiteral("Peca ") + QString(115, QLatin1Char('P'));
    p.em(l + 1, cQtd, direita(QStringLiteral("001"), 7));
    p.em(l + 1, cCst, QStringLiteral("040"));
    p.em(l + 1, cUn, QStringLiteral("UN"));
    p.em(l + 1, 91, direita(QStringLiteral("1,50"), 6));
    p.em(l + 1, cUnit, direita(QStringLiteral("50,0000"), 12));
    p.em(l + 1, cTotal, direita(QStringLiteral("50,00"), 10));
    p.em(l + 1, cIcms, QStringLiteral("0,0"));
    p.em(l + 1, 16, servico.left(50));
    p.em(l + 2, 16, servico.mid(50, 50));
    p.em(l + 3, 16, servico.mid(100));
}

// Totals (substitution figures of the note, FOB freight), carrier and volumes in "###.00".
void inferioresPlanta(Pagina &p, bool v)
{
    const int t1 = v ? 43 : 39, t2 = v ? 45 : 41;
    p.em(t1, 21, QStringLiteral("1.205,00"));
    p.em(t1, 46, QStringLiteral("144,60"));
    p.em(t1, 75, QStringLiteral("500,00"));
    p.em(t1, 101, QStringLiteral("60,00"));
    p.em(t1, 126, QStringLiteral("1.255,00"));
    p.em(t2, 21, QStringLiteral("30,00"));
    p.em(t2, 46, QStringLiteral("0,00"));
    p.em(t2, 75, QStringLiteral("0,00"));
    p.em(t2, 101, QStringLiteral("2,50"));
    p.em(t2, 126, QStringLiteral("2.287,50"));
    p.em(v ? 48 : 44, 5, QStringLiteral("TRANSPORTES RIO"));
    p.em(v ? 48 : 45, 89, QStringLiteral("2"));
    p.em(v ? 48 : 45, v ? 92 : 91, QStringLiteral("ABC1234"));
    p.em(v ? 48 : 45, 120, QStringLiteral("99888777000166"));
    p.em(v ? 50 : 46, 5, QStringLiteral("AV B"));
    p.em(v ? 50 : 47, 74, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(v ? 50 : 47, 102, QStringLiteral("TO"));
    p.em(v ? 50 : 47, 120, QStringLiteral("29111"));
    p.em(v ? 52 : 48, 11, QStringLiteral("3"));
    p.em(v ? 52 : 48, 32, QStringLiteral("CAIXAS"));
    p.em(v ? 52 : 49, 100, QStringLiteral("130,50"));
    p.em(v ? 52 : 49, 120, QStringLiteral("122,00"));
}

// Summary row without heading from the line after 54 (Velquira) or 51 (Pescoba), the legend on 62
// or 59, the foot on 66 or 64.
void pePlanta(Pagina &p, bool v, const QString &numero, const QStringList &legenda)
{
    const int r = v ? 55 : 52;
    p.em(r, 54, direita(QStringLiteral("5102"), 7));
    p.em(r, 63, direita(QStringLiteral("1.205,00"), 12));
    p.em(r, 76, QStringLiteral("VENDA").leftJustified(22));
    p.em(r, 95, direita(QStringLiteral("144,60"), 12));
    p.em(r, 111, QStringLiteral("12,00"));
    legendaEm(p, legenda, v ? 62 : 59, {54, 70, 86, 102}, 8);
    const int l = v ? 66 : 64;
    p.em(l, 20, QStringLiteral("16/12/2026"));
    p.em(l, 36, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    p.em(l, 90, QStringLiteral("Valor Total: 2.287,50"));
    p.em(l, 118, numero);
}

// The Velquira page of the fixture note of company 4 (SIF "44"), five titles.
QString paginaVelquira(const QString &numero, const QStringList &legenda)
{
    Pagina p(96, 150);
    cabecalhoPlanta(p, true, numero);
    // Five title slots: 17 left and right, 18 left and right, the fifth on 19 at the right.
    titulosPlanta(p, 5);
    itensPlanta(p, true, 22);
    // The body observation and the group observation follow the items; six body lines, so a blank
    // line and no clause (FOB).
    p.em(26, 16, QStringLiteral("ENTREGA NO CAIS 3"));
    p.em(27, 16, QStringLiteral("ICMS CONFORME RICMS"));
    inferioresPlanta(p, true);
    // Inspection line from 55 in pieces of 48, the additional data below it.
    const QString inspecao = QStringLiteral("MERCADORIA PRODUZIDA POR EMPRESA 4 ALIMENTOS SIF 44");
    p.em(55, 5, inspecao.left(48));
    p.em(56, 5, inspecao.mid(48));
    p.em(57, 5, QStringLiteral("PEDIDO 77"));
    pePlanta(p, true, numero, legenda);
    // The item copy: name, number and date on 70, the items from 72.
    p.em(70, 11, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(70, 75, numero);
    p.em(70, 114, QStringLiteral("16/12/2026"));
    p.em(72, 9, direita(QStringLiteral("101"), 7));
    p.em(72, 17, QStringLiteral("DIANTEIRO BOVINO"));
    p.em(72, 101, direita(QStringLiteral("120,50"), 6));
    p.em(72, 108, direita(QStringLiteral("10,0000"), 12));
    p.em(72, 122, direita(QStringLiteral("1.205,00"), 10));
    p.em(73, 17, (QStringLiteral("Peca ") + QString(115, QLatin1Char('P'))).left(50));
    p.em(73, 101, direita(QStringLiteral("1,50"), 6));
    p.em(73, 108, direita(QStringLiteral("50,0000"), 12));
    p.em(73, 122, direita(QStringLiteral("50,00"), 10));
    return p.texto();
}

TEST_F(NotaAvulsaMasquedoTest, VelquiraGoldenPagesOfARunOfTwoNotes)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_masquedo_velquira"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_masquedo_velquira));
    notaMasquedo(7101, 121, 4);
    titulos5(7101);
    notaMasquedo(7102, 122, 4);
    titulos5(7102);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_velquira, {7101, 7102});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(trabalhos.size(), 1u);
    // The exit time is the database's, the same on both notes.
    const QString hora = pagina(1).split(QLatin1Char('\n'))[14].mid(122, 8);
    EXPECT_EQ(pagina(2).split(QLatin1Char('\n'))[14].mid(122, 8), hora);
    EXPECT_EQ(semHora(pagina(1), 15, 123, 8).toStdString(), paginaVelquira(QStringLiteral("000121"), legendaDoBanco(7101)).toStdString());
    EXPECT_EQ(semHora(pagina(2), 15, 123, 8).toStdString(), paginaVelquira(QStringLiteral("000122"), legendaDoBanco(7102)).toStdString());
    EXPECT_EQ(estado(7101), "I/121");
    EXPECT_EQ(titulos(7101), "121-1,121-2,121-3,121-4,121-5");
    EXPECT_EQ(estado(7102), "I/122");
    EXPECT_EQ(sequencia(4), 122);
}

// The Pescoba page of the fixture note of company 5 (SIF "55"), four of five titles.
QString paginaPescoba(const QString &numero, const QStringList &legenda)
{
    Pagina p(96, 150);
    cabecalhoPlanta(p, false, numero);
    // Four slots; the fifth title is not printed.
    titulosPlanta(p, 4);
    itensPlanta(p, false, 21);
    p.em(25, 16, QStringLiteral("ENTREGA NO CAIS 3"));
    p.em(26, 16, QStringLiteral("ICMS CONFORME RICMS"));
    inferioresPlanta(p, false);
    const QString inspecao = QStringLiteral("MERCADORIA PRODUZIDA POR EMPRESA 5 ALIMENTOS SIF 55");
    p.em(51, 5, inspecao.left(48));
    p.em(52, 5, inspecao.mid(48));
    p.em(53, 5, QStringLiteral("PEDIDO 77"));
    pePlanta(p, false, numero, legenda);
    return p.texto();
}

TEST_F(NotaAvulsaMasquedoTest, PescobaGoldenPageWithFourTitlesAndItsOwnCarrierLines)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_masquedo_pescoba"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_masquedo_pescoba));
    notaMasquedo(7101, 121, 5);
    titulos5(7101);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_pescoba, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(semHora(pagina(1), 15, 123, 8).toStdString(), paginaPescoba(QStringLiteral("000121"), legendaDoBanco(7101)).toStdString());
    EXPECT_EQ(estado(7101), "I/121");
}

// A run of two notes: a page each, the second with its own number and its own titles.
TEST_F(NotaAvulsaMasquedoTest, PescobaGoldenPagesOfARunOfTwoNotes)
{
    for (int seq : {7101, 7102}) {
        notaMasquedo(seq, seq - 6980, 5);
        titulos5(seq);
    }
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_pescoba, {7101, 7102});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(semHora(pagina(1), 15, 123, 8).toStdString(), paginaPescoba(QStringLiteral("000121"), legendaDoBanco(7101)).toStdString());
    EXPECT_EQ(semHora(pagina(2), 15, 123, 8).toStdString(), paginaPescoba(QStringLiteral("000122"), legendaDoBanco(7102)).toStdString());
    EXPECT_EQ(estado(7102), "I/122");
}

// The fixed body: a blank line before the clause while fewer than 19 lines were counted, 20
// lines at most on the Velquira form, 18 on the Pescoba form (its totals stand on line 39).
TEST_F(NotaAvulsaMasquedoTest, PlantBodiesCountTheirLinesAndRefuseWhatPassesTheirLast)
{
    struct Caso {
        bool velquira;
        int itens;
        bool cif;
        double frete;
        int linhaClausula;  // 0: no clause; -1: refused
    };
    const Caso casos[] = {
        {true, 18, true, 30, 41},   // 18 items on 22-39, a blank 40, the clause 41
        {true, 19, true, 30, 41},   // no blank line
        {true, 20, true, 30, -1},   // 21 lines
        {true, 20, false, 30, 0},   // 20 lines, FOB: no clause
        {true, 10, true, 0, 0},     // CIF without freight: no clause
        {false, 18, false, 30, 0},  // 21 to 38
        {false, 19, false, 30, -1}, // a 19th line would print over the totals
        {false, 17, true, 30, 38},  // the blank would push the clause onto the totals
        {false, 16, true, 30, 38},  // 16 items on 21-36, a blank 37, the clause 38
    };
    int seq = 7200;
    for (const Caso &c : casos) {
        ++seq;
        SCOPED_TRACE(QStringLiteral("%1 itens %2 %3").arg(c.velquira ? "Velquira" : "Pescoba").arg(c.itens).arg(c.cif ? "CIF" : "FOB").toStdString());
        nota(seq, seq - 7000, c.velquira ? 4 : 5);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = '%1', FRETE = %2 WHERE SEQUENCIAL_NOTA_SAIDA = %3")
                 .arg(c.cif ? "C" : "F")
                 .arg(c.frete)
                 .arg(seq));
        for (int i = 1; i <= c.itens; ++i)
            item(seq * 100 + i, seq, "S", QVariant(), QStringLiteral("ITEM %1").arg(i), 1, 1, 1, 1);
        setup();
        imprime(c.velquira ? &ex_impressao_nota_avulsa_masquedo_velquira : &ex_impressao_nota_avulsa_masquedo_pescoba, {seq});
        if (c.linhaClausula < 0) {
            EXPECT_EQ(erro, "abort");
            EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
            EXPECT_TRUE(trabalhos.empty());
            EXPECT_EQ(estado(seq), QStringLiteral("D/%1").arg(seq - 7000));
            continue;
        }
        ASSERT_EQ(erro.toStdString(), "");
        const int primeira = c.velquira ? 22 : 21;
        EXPECT_EQ(linhaDe(1, QStringLiteral("ITEM %1").arg(c.itens)), primeira + c.itens - 1);
        const QString clausula = QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 30,00");
        EXPECT_EQ(linhaDe(1, clausula), std::max(0, c.linhaClausula));
        if (c.linhaClausula > 0)
            EXPECT_EQ(pagina(1).split(QLatin1Char('\n'))[c.linhaClausula - 1].indexOf(clausula), 15);
        // The freight box: the note's freight only when FOB.
        const QString frete = pagina(1).split(QLatin1Char('\n'))[c.velquira ? 44 : 40].mid(20, 5);
        EXPECT_EQ(frete, c.cif ? QStringLiteral("0,00 ") : QStringLiteral("30,00"));
        EXPECT_EQ(estado(seq), QStringLiteral("I/%1").arg(seq - 7000));
        trabalhos.clear();
    }
}

// The inspection line names the firm configured for companies 2 and 6, else the company itself; a
// company without SIF has none, and its additional data starts below the body.
TEST_F(NotaAvulsaMasquedoTest, PlantInspectionLineByCompany)
{
    struct Caso {
        int empresa;
        const char *produtor;  // nullptr: no line
    };
    const Caso casos[] = {
        {2, "FRIGORIFICO TERVALDO S/A SIF 111"},
        {6, "IND. COM. ALIM. QUIRANTE LTDA SIF 66"},
        {9, "EMPRESA 9 ALIMENTOS SIF 99"},
        {7, nullptr},
    };
    int seq = 7300;
    for (const Caso &c : casos) {
        ++seq;
        SCOPED_TRACE(c.empresa);
        notaMasquedo(seq, seq - 7000, c.empresa, QString(60, QLatin1Char('A')));
        setup();
        imprime(&ex_impressao_nota_avulsa_masquedo_velquira, {seq});
        ASSERT_EQ(erro.toStdString(), "");
        const QStringList ls = pagina(1).split(QLatin1Char('\n'));
        if (c.produtor) {
            const QString texto = QStringLiteral("MERCADORIA PRODUZIDA POR ") + QString::fromUtf8(c.produtor);
            EXPECT_EQ(ls[54].mid(4, 48), texto.left(48));
            EXPECT_EQ(ls[55].mid(4, 48).trimmed(), texto.mid(48).trimmed());
            // Additional data in pieces of 48 right below.
            EXPECT_EQ(ls[56].mid(4, 48), QString(48, QLatin1Char('A')));
            EXPECT_EQ(ls[57].mid(4).trimmed(), QString(12, QLatin1Char('A')));
        } else {
            EXPECT_FALSE(pagina(1).contains(QStringLiteral("MERCADORIA PRODUZIDA")));
            // Items 22-25, observations 26 and 27, the blank 28: the additional data from 29.
            EXPECT_EQ(ls[28].mid(4, 48), QString(48, QLatin1Char('A')));
            EXPECT_EQ(ls[29].mid(4, 12), QString(12, QLatin1Char('A')));
        }
    }
}

// The main form's page of a note of company 9: the amount in words in two pieces from line 25,
// the five titles from the line of the last piece, the items from 33 with classification and IPI.
// The Masquedo page of the fixture note of company 9 with the total 1.234.567,89 and five titles.
QString paginaMasquedo(const QString &numero, const QStringList &legenda)
{
    Pagina p(86, 160);
    p.em(6, 98, QStringLiteral("XX"));
    p.em(4, 98, numero);
    p.em(12, 1, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(12, 52, QStringLiteral("5.102"));
    p.em(16, 1, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(16, 96, QStringLiteral("12.345.678/0001-95"));
    p.em(16, 140, QStringLiteral("16/12/2026"));
    p.em(19, 1, QStringLiteral("RUA A 10"));
    p.em(19, 83, QStringLiteral("CENTRO"));
    p.em(19, 112, QStringLiteral("77000000"));
    p.em(19, 140, QStringLiteral("17/12/2026"));
    p.em(21, 1, QStringLiteral("PALMAS"));
    p.em(21, 61, QStringLiteral("6332150000"));
    p.em(21, 89, QStringLiteral("TO"));
    p.em(21, 96, QStringLiteral("290000000"));
    // The words of 1.234.567,89 in capitals without accents, 80 and 25 characters.
    const QString extenso =
        QStringLiteral("UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS");
    p.em(25, 14, extenso.left(80));
    p.em(26, 14, extenso.mid(80));
    for (int i = 0; i < 5; ++i) {
        p.em(26 + i, 101, QStringLiteral("501-%1").arg(i + 1));
        p.em(26 + i, 123, QStringLiteral("10/%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        p.em(26 + i, 145, direita(QStringLiteral("%1,00").arg(100 * (i + 1)), 10));
    }
    const QString servico = QStringLiteral("Peca ") + QString(115, QLatin1Char('P'));
    struct Item {
        int linha;
        const char *cod, *qtd, *clas, *cst, *un, *peso, *unit, *total, *icms, *ipi;
        QString descricao;
    };
    const Item itens[] = {{33, "101", "002", "A", "000", "KG", "120,50", "10,0000", "1.205,00", "12,0", "0,0", QStringLiteral("DIANTEIRO BOVINO")},
                          {34, "", "001", "", "040", "UN", "1,50", "50,0000", "50,00", "0,0", "5,0", servico.left(50)}};
    for (const Item &i : itens) {
        if (*i.cod)
            p.em(i.linha, 1, direita(QString::fromLatin1(i.cod), 7));
        p.em(i.linha, 60, direita(QString::fromLatin1(i.qtd), 7));
        p.em(i.linha, 70, QString::fromLatin1(i.clas));
        p.em(i.linha, 76, QString::fromLatin1(i.cst));
        p.em(i.linha, 84, QString::fromLatin1(i.un));
        p.em(i.linha, 97, direita(QString::fromLatin1(i.peso), 6));
        p.em(i.linha, 113, direita(QString::fromLatin1(i.unit), 10));
        p.em(i.linha, 135, direita(QString::fromLatin1(i.total), 10));
        p.em(i.linha, 149, QString::fromLatin1(i.icms));
        p.em(i.linha, 155, QString::fromLatin1(i.ipi));
        p.em(i.linha, 11, i.descricao);
    }
    p.em(35, 11, servico.mid(50, 50));
    p.em(36, 11, servico.mid(100));
    p.em(37, 11, QStringLiteral("ENTREGA NO CAIS 3"));
    p.em(38, 11, QStringLiteral("ICMS CONFORME RICMS"));
    const char *totais[2][5] = {{"1.205,00", "144,60", "500,00", "60,00", "1.255,00"}, {"30,00", "0,00", "0,00", "2,50", "1.234.567,89"}};
    const int colunas[5] = {19, 50, 85, 115, 145};
    for (int i = 0; i < 5; ++i) {
        p.em(56, colunas[i], QString::fromLatin1(totais[0][i]));
        p.em(59, colunas[i], QString::fromLatin1(totais[1][i]));
    }
    p.em(63, 2, QStringLiteral("TRANSPORTES RIO"));
    p.em(63, 95, QStringLiteral("2"));
    p.em(63, 100, QStringLiteral("ABC1234"));
    p.em(63, 126, QStringLiteral("99888777000166"));
    p.em(65, 2, QStringLiteral("AV B"));
    p.em(65, 90, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(65, 120, QStringLiteral("TO"));
    p.em(65, 126, QStringLiteral("29111"));
    p.em(68, 11, QStringLiteral("3"));
    p.em(68, 20, QStringLiteral("CAIXAS"));
    p.em(68, 120, QStringLiteral("130,50"));
    p.em(68, 146, QStringLiteral("122,00"));
    p.em(71, 2, QStringLiteral("MERCADORIA PRODUZIDA POR EMPRESA 9 ALIMENTOS SIF 99"));
    p.em(72, 81, direita(QStringLiteral("5102"), 7));
    p.em(72, 90, direita(QStringLiteral("1.205,00"), 12));
    p.em(72, 103, QStringLiteral("VENDA").leftJustified(22));
    p.em(72, 128, direita(QStringLiteral("144,60"), 12));
    p.em(72, 145, QStringLiteral("12,00"));
    // The additional data after the summary's last row.
    p.em(73, 2, QStringLiteral("PEDIDO 77"));
    legendaEm(p, legenda, 77, {84, 100, 116, 132}, 8);
    p.em(86, 36, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    p.em(86, 104, QStringLiteral("Valor Total: 1.234.567,89"));
    return p.texto();
}

TEST_F(NotaAvulsaMasquedoTest, MasquedoGoldenPageWithTheAmountInWords)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_masquedo"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_masquedo));
    notaMasquedo(7101, 121, 9);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234567.89 WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    titulos5(7101);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);

    EXPECT_EQ(semHora(pagina(1), 21, 140, 8).toStdString(), paginaMasquedo(QStringLiteral("000121"), legendaDoBanco(7101)).toStdString());
    EXPECT_EQ(estado(7101), "I/121");
}

// A run of two notes: a page each, the second with its own number and nothing carried over.
TEST_F(NotaAvulsaMasquedoTest, MasquedoGoldenPagesOfARunOfTwoNotes)
{
    for (int seq : {7101, 7102}) {
        notaMasquedo(seq, seq - 6980, 9);
        titulos5(seq);
    }
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234567.89");
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo, {7101, 7102});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(semHora(pagina(1), 21, 140, 8).toStdString(), paginaMasquedo(QStringLiteral("000121"), legendaDoBanco(7101)).toStdString());
    EXPECT_EQ(semHora(pagina(2), 21, 140, 8).toStdString(), paginaMasquedo(QStringLiteral("000122"), legendaDoBanco(7102)).toStdString());
    EXPECT_EQ(estado(7101), "I/121");
    EXPECT_EQ(estado(7102), "I/122");
    EXPECT_EQ(titulos(7102), "122-1,122-2,122-3,122-4,122-5");
}

// Each note on the form of its own company: 4 Velquira (number at 3,120), 5 Pescoba (2,120),
// any other the main form (4,98); one job for the run.
TEST_F(NotaAvulsaMasquedoTest, MasquedoSendsEachNoteToTheFormOfItsCompany)
{
    const std::vector<std::vector<int>> selecoes = {{4}, {5}, {7}, {1, 4}, {4, 5}, {5, 7}};
    int seq = 7400;
    for (const std::vector<int> &empresas : selecoes) {
        QVariantList notas;
        std::vector<int> numeros;
        for (int e : empresas) {
            ++seq;
            nota(seq, seq - 7000, e);
            item(seq * 10, seq, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
            notas << seq;
            numeros.push_back(seq - 7000);
        }
        setup();
        imprime(&ex_impressao_nota_avulsa_masquedo, notas);
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), int(empresas.size()));
        EXPECT_EQ(trabalhos.size(), 1u);
        for (size_t i = 0; i < empresas.size(); ++i) {
            const int e = empresas[i];
            SCOPED_TRACE(e);
            const int linha = e == 4 ? 3 : e == 5 ? 2 : 4, coluna = e == 4 || e == 5 ? 120 : 98;
            const QString numero = QStringLiteral("%1").arg(numeros[i], 6, 10, QLatin1Char('0'));
            EXPECT_EQ(pagina(int(i) + 1).split(QLatin1Char('\n'))[linha - 1].mid(coluna - 1, 6), numero);
            EXPECT_EQ(estado(notas[int(i)].toInt()), QStringLiteral("I/%1").arg(numeros[i]));
        }
        trabalhos.clear();
    }
}

// The continuous form's header and recipient block (both pages) for the fixture client.
void cabecalhoContinuo(Pagina &p, const QString &numero)
{
    p.em(3, 103, QStringLiteral("XX"));
    p.em(4, 149, numero);
    p.em(85, 149, numero);
    p.em(10, 3, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(10, 55, QStringLiteral("5.102"));
    p.em(13, 3, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(13, 104, QStringLiteral("12.345.678/0001-95"));
    p.em(13, 150, QStringLiteral("16/12/2026"));
    p.em(15, 3, QStringLiteral("RUA A 10"));
    p.em(15, 90, QStringLiteral("CENTRO"));
    p.em(15, 119, QStringLiteral("77000000"));
    p.em(15, 150, QStringLiteral("17/12/2026"));
    p.em(17, 3, QStringLiteral("PALMAS"));
    p.em(17, 66, QStringLiteral("6332150000"));
    p.em(17, 95, QStringLiteral("TO"));
    p.em(17, 103, QStringLiteral("290000000"));
}

// An item line of the continuous form: code own 8 at 2, description at 14, quantity 8 at 61,
// classification at 71, tax situation at 79, unit at 89, weight 10 at 100, unit value 10 at 120,
// total 10 at 140, ICMS at 153, IPI at 157.
void itemContinuo(Pagina &p, int l, const QString &codigo, const QString &clas, const QString &descricao)
{
    if (!codigo.isEmpty())
        p.em(l, 2, direita(codigo, 8));
    p.em(l, 14, descricao);
    p.em(l, 61, direita(QStringLiteral("001"), 8));
    p.em(l, 71, clas);
    p.em(l, 79, QStringLiteral("000"));
    p.em(l, 89, QStringLiteral("KG"));
    p.em(l, 100, direita(QStringLiteral("1,00"), 10));
    p.em(l, 120, direita(QStringLiteral("1,0000"), 10));
    p.em(l, 140, direita(QStringLiteral("1,00"), 10));
    p.em(l, 153, QStringLiteral("12,0"));
    p.em(l, 157, QStringLiteral("0,0"));
}

// 26 one-line items: 25 on the first page (28 to 52), the carried total on 53 and the masks; the
// second page brings it forward on 28, the 26th item on 29, and the closing blocks.
TEST_F(NotaAvulsaMasquedoTest, ContinuoGoldenPagesOfANoteOfTwentySixItems)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_masquedo_continuo"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_masquedo_continuo));
    nota(7101, 121, 9, QStringLiteral("OBSERVACOES_ADICIONAIS, BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO"), QStringLiteral("'PEDIDO 77', 500, 60"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234 WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    item(710100, 7101, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    for (int i = 2; i <= 26; ++i)
        item(710100 + i, 7101, "S", QVariant(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
    titulos5(7101);
    tributo(7101, 7101, 1, 1205, 12, 144.6, QStringLiteral("VENDA"));
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_continuo, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);

    Pagina p1(88, 165);
    cabecalhoContinuo(p1, QStringLiteral("000121"));
    p1.em(20, 17, QStringLiteral("MIL, DUZENTOS E TRINTA E QUATRO REAIS"));
    // Four titles on 21 to 24; the fifth is not printed.
    for (int i = 0; i < 4; ++i) {
        p1.em(21 + i, 107, QStringLiteral("501-%1").arg(i + 1));
        p1.em(21 + i, 130, QStringLiteral("10/%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        p1.em(21 + i, 149, direita(QStringLiteral("%1,00").arg(100 * (i + 1)), 10));
    }
    itemContinuo(p1, 28, QStringLiteral("101"), QStringLiteral("A"), QStringLiteral("DIANTEIRO"));
    for (int i = 2; i <= 25; ++i)
        itemContinuo(p1, 27 + i, QString(), QString(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')));
    const QString oito(8, QLatin1Char('*'));
    for (int c : {19, 50, 85, 115, 145}) {
        p1.em(57, c, oito);
        p1.em(59, c, oito);
    }
    p1.em(63, 3, oito), p1.em(63, 99, QStringLiteral("*")), p1.em(63, 107, oito), p1.em(63, 133, oito);
    p1.em(65, 3, oito), p1.em(65, 96, oito), p1.em(65, 126, QStringLiteral("**")), p1.em(65, 133, oito);
    for (int c : {5, 23, 128, 151})
        p1.em(67, c, oito);
    p1.em(53, 10, QStringLiteral("A TRANSPORTAR....           25,00"));
    EXPECT_EQ(semHora(pagina(1), 17, 150, 8).toStdString(), p1.texto().toStdString());

    Pagina p2(88, 165);
    cabecalhoContinuo(p2, QStringLiteral("000121"));
    p2.em(28, 10, QStringLiteral("DE TRANSPORTE....           25,00"));
    itemContinuo(p2, 29, QString(), QString(), QStringLiteral("ITEM 26"));
    // The product's group observation follows the items in the item area.
    p2.em(30, 14, QStringLiteral("ICMS CONFORME RICMS"));
    const char *totais[2][5] = {{"1.205,00", "144,60", "500,00", "60,00", "1.255,00"}, {"30,00", "0,00", "0,00", "2,50", "1.234,00"}};
    const int colunas[5] = {19, 50, 85, 115, 145};
    for (int i = 0; i < 5; ++i) {
        p2.em(57, colunas[i], QString::fromLatin1(totais[0][i]));
        p2.em(59, colunas[i], QString::fromLatin1(totais[1][i]));
    }
    p2.em(63, 3, QStringLiteral("TRANSPORTES RIO"));
    p2.em(63, 99, QStringLiteral("2"));
    p2.em(63, 107, QStringLiteral("ABC1234"));
    p2.em(63, 133, QStringLiteral("99888777000166"));
    p2.em(65, 3, QStringLiteral("AV B"));
    p2.em(65, 96, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p2.em(65, 127, QStringLiteral("TO"));
    p2.em(65, 130, QStringLiteral("29111"));
    p2.em(67, 11, QStringLiteral("3"));
    p2.em(67, 23, QStringLiteral("CAIXAS"));
    p2.em(67, 125, direita(QStringLiteral("130,50"), 10));
    p2.em(67, 149, direita(QStringLiteral("122,00"), 10));
    p2.em(71, 3, QStringLiteral("MERCADORIA PRODUZIDA POR EMPRESA 9 ALIMENTOS SIF 99"));
    p2.em(72, 3, QStringLiteral("PEDIDO 77"));
    p2.em(72, 87, direita(QStringLiteral("5102"), 7));
    p2.em(72, 93, direita(QStringLiteral("1.205,00"), 12));
    p2.em(72, 110, QStringLiteral("VENDA").leftJustified(22));
    p2.em(72, 125, direita(QStringLiteral("144,60"), 12));
    p2.em(72, 143, QStringLiteral("12,00"));
    legendaEm(p2, legendaDoBanco(7101), 76, {88, 104, 120, 136}, 0);
    p2.em(85, 40, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    p2.em(85, 108, QStringLiteral("Valor Total: 1.234,00"));
    EXPECT_EQ(semHora(pagina(2), 17, 150, 8).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7101), "I/121");
    EXPECT_EQ(titulos(7101), "121-1,121-2,121-3,121-4,121-5");
}

// 25 items fit the first page; a note of company 4 in the same run prints on the Velquira form.
TEST_F(NotaAvulsaMasquedoTest, ContinuoTwentyFiveItemsOnOnePageAndTheDispatch)
{
    nota(7101, 121, 4);
    item(710101, 7101, "S", QVariant(), QStringLiteral("VELQUIRA"), 1, 1, 1, 1);
    nota(7102, 122, 7);
    for (int i = 1; i <= 25; ++i)
        item(710200 + i, 7102, "S", QVariant(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_continuo, {7101, 7102});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(linhaDe(1, QStringLiteral("VELQUIRA")), 22);
    EXPECT_EQ(pagina(1).split(QLatin1Char('\n'))[2].mid(119, 6), "000121");
    EXPECT_EQ(linhaDe(2, QStringLiteral("ITEM 01")), 28);
    EXPECT_EQ(linhaDe(2, QStringLiteral("ITEM 25")), 52);
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("********")));
    EXPECT_EQ(estado(7102), "I/122");
}

// Sorvanta: 24 item lines on 28-51, the 25th carried over (52, then 28 and 29 of the next page);
// four titles on 22-25, no amount in words, no CIF clause, the producer of company 6.
TEST_F(NotaAvulsaMasquedoTest, SorvantaCarriesTheTwentyFifthItemOverAndPrintsItsOwnDifferences)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_masquedo_sorvanta"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_masquedo_sorvanta));
    nota(7101, 121, 6, QStringLiteral("OBSERVACOES_ADICIONAIS"), QStringLiteral("'PEDIDO 77'"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    for (int i = 1; i <= 25; ++i)
        item(710100 + i, 7101, "S", QVariant(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
    titulos5(7101);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_sorvanta, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const QStringList p1 = pagina(1).split(QLatin1Char('\n')), p2 = pagina(2).split(QLatin1Char('\n'));
    EXPECT_EQ(linhaDe(1, QStringLiteral("ITEM 01")), 28);
    EXPECT_EQ(linhaDe(1, QStringLiteral("ITEM 24")), 51);
    EXPECT_EQ(p1[51].mid(9, 33), QStringLiteral("A TRANSPORTAR....           24,00"));
    EXPECT_EQ(p2[27].mid(9, 33), QStringLiteral("DE TRANSPORTE....           24,00"));
    EXPECT_EQ(linhaDe(2, QStringLiteral("ITEM 25")), 29);
    EXPECT_EQ(p2[28].indexOf(QStringLiteral("ITEM 25")), 9);
    // The masks of the first row of totals on 53 (first page); the totals themselves on the last.
    EXPECT_EQ(p1[52].mid(17, 8), QStringLiteral("********"));
    EXPECT_EQ(p2[55].mid(18, 4), QStringLiteral("0,00"));  // CIF: no freight in the box
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p1[21 + i].mid(21, 5), QStringLiteral("501-%1").arg(i + 1));
        EXPECT_EQ(p1[21 + i].mid(33, 10), QStringLiteral("10/%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(p1[21 + i].mid(62, 10), direita(QStringLiteral("%1,00").arg(100 * (i + 1)), 10));
    }
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("501-5")));
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("REAIS")));
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("CLAUSULA CIF")));
    EXPECT_EQ(p2[67].mid(2), QStringLiteral("MERCADORIA PRODUZIDA POR IND. COM. ALIM. QUIRANTE LTDA SIF 66"));
    EXPECT_EQ(p2[69].mid(2, 9), QStringLiteral("PEDIDO 77"));
    // The number at the top and at the foot of both pages.
    for (const QStringList *p : {&p1, &p2}) {
        EXPECT_EQ((*p)[0].mid(146, 6), QStringLiteral("000121"));
        EXPECT_EQ((*p)[80].mid(146, 6), QStringLiteral("000121"));
    }
    EXPECT_EQ(p2[83].mid(1, 29), QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    EXPECT_EQ(p2[83].mid(67, 21), QStringLiteral("Valor Total: 2.287,50"));
    EXPECT_EQ(estado(7101), "I/121");
}

// Orlandil: 25 item lines on 27-51; the carried total of the 26th prints on line 52 over the
// masks of the first totals row and stays legible; six of seven titles; the number three times
// on the last page and twice on the one that continues; company 9's producer.
TEST_F(NotaAvulsaMasquedoTest, OrlandilCarriedTotalStaysLegibleOnTheLineOfTheMasks)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_masquedo_orlandil"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_masquedo_orlandil));
    nota(7101, 121, 9);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234, TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    for (int i = 1; i <= 26; ++i)
        item(710100 + i, 7101, "S", QVariant(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
    titulos5(7101, 7);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_orlandil, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const QStringList p1 = pagina(1).split(QLatin1Char('\n')), p2 = pagina(2).split(QLatin1Char('\n'));
    EXPECT_EQ(linhaDe(1, QStringLiteral("ITEM 01")), 27);
    EXPECT_EQ(linhaDe(1, QStringLiteral("ITEM 25")), 51);
    // Line 52: the masks at 19, 50, 85, 115 and 145, then the carried total from column 10 over them.
    Pagina linha52(1, 165);
    for (int c : {19, 50, 85, 115, 145})
        linha52.em(1, c, QString(8, QLatin1Char('*')));
    linha52.em(1, 10, QStringLiteral("A TRANSPORTAR....           25,00"));
    EXPECT_EQ(p1[51].toStdString(), linha52.texto().toStdString());
    EXPECT_EQ(p2[26].mid(9, 33), QStringLiteral("DE TRANSPORTE....           25,00"));
    EXPECT_EQ(linhaDe(2, QStringLiteral("ITEM 26")), 28);
    EXPECT_EQ(p2[27].indexOf(QStringLiteral("ITEM 26")), 13);
    // The amount in words from 19, the titles on 19 to 24.
    EXPECT_EQ(p1[18].mid(16, 37), QStringLiteral("MIL, DUZENTOS E TRINTA E QUATRO REAIS"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p1[18 + i].mid(106, 5), QStringLiteral("501-%1").arg(i + 1));
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("501-7")));
    // The CIF clause, the last line of the item area.
    EXPECT_EQ(p2[28].mid(10, 24), QStringLiteral("VENDA SOB. CLAUSULA CIF."));
    EXPECT_EQ(p2[63].mid(2), QStringLiteral("MERCADORIA PRODUZIDA POR ZELMARO IND. COM. ALIM. LTDA. SIF 99"));
    EXPECT_EQ(pagina(1).count(QStringLiteral("000121")), 2);
    EXPECT_EQ(pagina(2).count(QStringLiteral("000121")), 3);
    EXPECT_EQ(p2[68].mid(107, 6), QStringLiteral("000121"));
    EXPECT_EQ(p2[51].mid(144, 8), QStringLiteral("1.255,00"));
    EXPECT_EQ(estado(7101), "I/121");
}

// A description of 230 characters takes four lines of 50 and loses its last 30; a note already
// marked printed prints again and writes nothing back.
TEST_F(NotaAvulsaMasquedoTest, PlantDescriptionPiecesAndAReprint)
{
    nota(7101, 121, 4);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    titulo(71011, 7101, QStringLiteral("77-1"), QStringLiteral("10/01/2027"), 10);
    QString descricao;
    for (char c = 'A'; c < 'A' + 23; ++c)
        descricao += QString(10, QLatin1Char(c));
    item(710101, 7101, "S", QVariant(), descricao, 1, 1, 1, 1);
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_velquira, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    const QStringList ls = pagina(1).split(QLatin1Char('\n'));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ls[21 + i].mid(15, 50), descricao.mid(50 * i, 50));
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("UUUUU")));
    EXPECT_EQ(estado(7101), "I/121");
    EXPECT_EQ(titulos(7101), "77-1");
}

// ---- Whole pages of the Sorvanta and Orlandil forms ---------------------------------------------

// An item of quantity 1, weight 1, unit value 1 and total 1 at the form's columns: code aligned
// 8, quantity "00#.###" aligned 8, classification, tax situation, unit, weight aligned 10, unit
// value "#,##0.0000" aligned 10, total aligned 10, ICMS "#0.0", IPI "#0.0" (0: not printed), the
// description. The aligned fields stand by their characters, so Sorvanta's weight, whose ten
// positions reach the unit value's first column, keeps its last digit.
struct ColunasItem {
    int cod, desc, qtd, clas, cst, un, peso, unit, total, icms, ipi;
};
void itemMasquedo(Pagina &p, const ColunasItem &c, int l, bool produto, const QString &descricao)
{
    if (produto)
        alinhadoEm(p, l, c.cod, QStringLiteral("101"), 8);
    alinhadoEm(p, l, c.qtd, QStringLiteral("001"), 8);
    if (produto)
        p.em(l, c.clas, QStringLiteral("A"));
    p.em(l, c.cst, QStringLiteral("000"));
    p.em(l, c.un, QStringLiteral("KG"));  // the product's weight unit, or the item's own
    alinhadoEm(p, l, c.peso, QStringLiteral("1,00"), 10);
    alinhadoEm(p, l, c.unit, QStringLiteral("1,0000"), 10);
    alinhadoEm(p, l, c.total, QStringLiteral("1,00"), 10);
    p.em(l, c.icms, QStringLiteral("12,0"));
    if (c.ipi)
        p.em(l, c.ipi, QStringLiteral("0,0"));
    p.em(l, c.desc, descricao);
}

// Sorvanta, a company-6 note of 25 items (one product), five titles, CIF freight: the first page
// with 24 items, the carried total on 52 and the masks of 22.106; the second with the 25th item,
// the group observation, the closing blocks at Sorvanta's lines.
TEST_F(NotaAvulsaMasquedoTest, SorvantaWholeGoldenPagesOfANoteOfTwentyFiveItems)
{
    nota(7101, 121, 6, QStringLiteral("OBSERVACOES_ADICIONAIS, BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO"), QStringLiteral("'PEDIDO 77', 500, 60"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    item(710101, 7101, "P", 101, QStringLiteral("ITEM 01"), 1, 1, 1, 1, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    for (int i = 2; i <= 25; ++i)
        item(710100 + i, 7101, "S", QVariant(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
    titulos5(7101);
    tributo(7101, 7101, 1, 1205, 12, 144.6, QStringLiteral("VENDA"));
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_sorvanta, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const ColunasItem c{1, 10, 53, 64, 70, 75, 79, 88, 110, 132, 136};
    auto cabecalho = [](Pagina &p) {
        p.em(3, 104, QStringLiteral("XX"));
        p.em(1, 147, QStringLiteral("000121"));
        p.em(81, 147, QStringLiteral("000121"));
        p.em(9, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
        p.em(9, 48, QStringLiteral("5.102"));
        p.em(13, 3, QStringLiteral("1010 - ACOUGUE TESTE"));
        p.em(13, 104, QStringLiteral("12.345.678/0001-95"));
        p.em(13, 150, QStringLiteral("16/12/2026"));
        p.em(16, 3, QStringLiteral("RUA A 10"));
        p.em(16, 90, QStringLiteral("CENTRO"));
        p.em(16, 119, QStringLiteral("77000000"));
        p.em(16, 150, QStringLiteral("17/12/2026"));
        p.em(19, 3, QStringLiteral("PALMAS"));
        p.em(19, 66, QStringLiteral("6332150000"));
        p.em(19, 95, QStringLiteral("TO"));
        p.em(19, 103, QStringLiteral("290000000"));
    };

    Pagina p1(88, 165);
    cabecalho(p1);
    // Four of five titles on 22 to 25: number at 22, due date at 34, value aligned 10 at 63.
    for (int i = 0; i < 4; ++i) {
        p1.em(22 + i, 22, QStringLiteral("501-%1").arg(i + 1));
        p1.em(22 + i, 34, QStringLiteral("10/%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        p1.em(22 + i, 63, direita(QStringLiteral("%1,00").arg(100 * (i + 1)), 10));
    }
    for (int i = 1; i <= 24; ++i)
        itemMasquedo(p1, c, 27 + i, i == 1, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')));
    const QString oito(8, QLatin1Char('*'));
    for (int col : {18, 45, 80, 110, 145})
        p1.em(53, col, oito);
    for (int col : {19, 45, 80, 110, 145})
        p1.em(56, col, oito);
    p1.em(60, 2, oito), p1.em(60, 92, QStringLiteral("*")), p1.em(60, 98, oito), p1.em(60, 133, oito);
    p1.em(62, 3, oito), p1.em(62, 80, oito), p1.em(62, 119, QStringLiteral("**")), p1.em(62, 133, oito);
    for (int col : {5, 23, 117, 145})
        p1.em(65, col, oito);
    p1.em(52, 10, QStringLiteral("A TRANSPORTAR....           24,00"));
    EXPECT_EQ(semHora(pagina(1), 19, 150, 8).toStdString(), p1.texto().toStdString());

    Pagina p2(88, 165);
    cabecalho(p2);
    p2.em(28, 10, QStringLiteral("DE TRANSPORTE....           24,00"));
    itemMasquedo(p2, c, 29, false, QStringLiteral("ITEM 25"));
    p2.em(30, 10, QStringLiteral("ICMS CONFORME RICMS"));  // the product's group observation, no CIF line
    const char *totais[2][5] = {{"1.205,00", "144,60", "500,00", "60,00", "1.255,00"}, {"0,00", "0,00", "0,00", "2,50", "2.287,50"}};
    const int col1[5] = {18, 45, 80, 110, 145}, col2[5] = {19, 45, 80, 110, 145};
    for (int i = 0; i < 5; ++i) {
        p2.em(53, col1[i], QString::fromLatin1(totais[0][i]));
        p2.em(56, col2[i], QString::fromLatin1(totais[1][i]));  // CIF: the freight box "0,00"
    }
    p2.em(60, 3, QStringLiteral("TRANSPORTES RIO"));
    p2.em(60, 92, QStringLiteral("1"));
    p2.em(60, 98, QStringLiteral("ABC1234"));
    p2.em(60, 133, QStringLiteral("99888777000166"));
    p2.em(62, 3, QStringLiteral("AV B"));
    p2.em(62, 80, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p2.em(62, 119, QStringLiteral("TO"));
    p2.em(62, 133, QStringLiteral("29111"));
    p2.em(65, 11, QStringLiteral("3"));
    p2.em(65, 23, QStringLiteral("CAIXAS"));
    p2.em(65, 117, direita(QStringLiteral("130,50"), 10));
    p2.em(65, 145, direita(QStringLiteral("122,00"), 10));
    p2.em(68, 3, QStringLiteral("MERCADORIA PRODUZIDA POR IND. COM. ALIM. QUIRANTE LTDA SIF 66"));  // company 6's fixed producer
    p2.em(70, 3, QStringLiteral("PEDIDO 77"));
    // The summary row from line 71: code aligned 7 at 3, base aligned 12 at 10, observation left
    // 22 at 26, tax aligned 12 at 44, rate at 60.
    p2.em(71, 3, direita(QStringLiteral("5102"), 7));
    p2.em(71, 10, direita(QStringLiteral("1.205,00"), 12));
    p2.em(71, 26, QStringLiteral("VENDA").leftJustified(22));
    p2.em(71, 44, direita(QStringLiteral("144,60"), 12));
    p2.em(71, 60, QStringLiteral("12,00"));
    legendaEm(p2, legendaDoBanco(7101), 73, {3}, 0);  // the legend, one entry a line from 73
    p2.em(84, 2, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    p2.em(84, 68, QStringLiteral("Valor Total: 2.287,50"));
    EXPECT_EQ(semHora(pagina(2), 19, 150, 8).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7101), "I/121");
}

// Orlandil, a company-9 note of 26 items (one product), seven titles, CIF freight, total 1234: the
// amount in words and six titles on the first page, the carried total legible over the masks of
// line 52; the second page with the 26th item, the group observation, the CIF line and the closing
// blocks at Orlandil's lines, the number also on line 69.
TEST_F(NotaAvulsaMasquedoTest, OrlandilWholeGoldenPagesWithTheAmountInWords)
{
    nota(7101, 121, 9, QStringLiteral("OBSERVACOES_ADICIONAIS, BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO"), QStringLiteral("'PEDIDO 77', 500, 60"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234, TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    item(710101, 7101, "P", 101, QStringLiteral("ITEM 01"), 1, 1, 1, 1, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    for (int i = 2; i <= 26; ++i)
        item(710100 + i, 7101, "S", QVariant(), QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
    titulos5(7101, 7);
    tributo(7101, 7101, 1, 1205, 12, 144.6, QStringLiteral("VENDA"));
    setup();
    imprime(&ex_impressao_nota_avulsa_masquedo_orlandil, {7101});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const ColunasItem c{2, 14, 61, 71, 79, 89, 100, 120, 140, 153, 0};
    auto cabecalho = [](Pagina &p) {
        p.em(2, 102, QStringLiteral("XX"));
        p.em(3, 147, QStringLiteral("000121"));
        p.em(83, 147, QStringLiteral("000121"));
        p.em(9, 3, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
        p.em(9, 55, QStringLiteral("5.102"));
        p.em(12, 3, QStringLiteral("1010 - ACOUGUE TESTE"));
        p.em(12, 104, QStringLiteral("12.345.678/0001-95"));
        p.em(12, 150, QStringLiteral("16/12/2026"));
        p.em(14, 3, QStringLiteral("RUA A 10"));
        p.em(14, 90, QStringLiteral("CENTRO"));
        p.em(14, 119, QStringLiteral("77000000"));
        p.em(14, 150, QStringLiteral("17/12/2026"));
        p.em(16, 3, QStringLiteral("PALMAS"));
        p.em(16, 66, QStringLiteral("6332150000"));
        p.em(16, 95, QStringLiteral("TO"));
        p.em(16, 103, QStringLiteral("290000000"));
    };

    Pagina p1(88, 165);
    cabecalho(p1);
    // The amount of 1234 in words, capitals without accents, from line 19 at column 17.
    p1.em(19, 17, QStringLiteral("MIL, DUZENTOS E TRINTA E QUATRO REAIS"));
    // Six of seven titles on 19 to 24: number at 107, due date at 130, value aligned 10 at 149.
    for (int i = 0; i < 6; ++i) {
        p1.em(19 + i, 107, QStringLiteral("501-%1").arg(i + 1));
        p1.em(19 + i, 130, QStringLiteral("10/%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        p1.em(19 + i, 149, direita(QStringLiteral("%1,00").arg(100 * (i + 1)), 10));
    }
    for (int i = 1; i <= 25; ++i)
        itemMasquedo(p1, c, 26 + i, i == 1, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')));
    const QString oito(8, QLatin1Char('*'));
    for (int col : {19, 50, 85, 115, 145}) {
        p1.em(52, col, oito);
        p1.em(54, col, oito);
    }
    p1.em(58, 3, oito), p1.em(58, 99, QStringLiteral("*")), p1.em(58, 107, oito), p1.em(58, 133, oito);
    p1.em(60, 3, oito), p1.em(60, 96, oito), p1.em(60, 126, QStringLiteral("**")), p1.em(60, 133, oito);
    for (int col : {11, 23, 125, 149})
        p1.em(62, col, oito);
    p1.em(52, 10, QStringLiteral("A TRANSPORTAR....           25,00"));  // after the masks of its line
    EXPECT_EQ(semHora(pagina(1), 16, 150, 8).toStdString(), p1.texto().toStdString());

    Pagina p2(88, 165);
    cabecalho(p2);
    p2.em(27, 10, QStringLiteral("DE TRANSPORTE....           25,00"));
    itemMasquedo(p2, c, 28, false, QStringLiteral("ITEM 26"));
    p2.em(29, 14, QStringLiteral("ICMS CONFORME RICMS"));
    p2.em(30, 11, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 30,00"));
    const char *totais[2][5] = {{"1.205,00", "144,60", "500,00", "60,00", "1.255,00"}, {"0,00", "0,00", "0,00", "2,50", "1.234,00"}};
    const int colunas[5] = {19, 50, 85, 115, 145};
    for (int i = 0; i < 5; ++i) {
        p2.em(52, colunas[i], QString::fromLatin1(totais[0][i]));
        p2.em(54, colunas[i], QString::fromLatin1(totais[1][i]));
    }
    p2.em(58, 3, QStringLiteral("TRANSPORTES RIO"));
    p2.em(58, 99, QStringLiteral("1"));
    p2.em(58, 107, QStringLiteral("ABC1234"));
    p2.em(58, 133, QStringLiteral("99888777000166"));
    p2.em(60, 3, QStringLiteral("AV B"));
    p2.em(60, 96, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p2.em(60, 127, QStringLiteral("TO"));
    p2.em(60, 130, QStringLiteral("29111"));
    p2.em(62, 11, QStringLiteral("3"));
    p2.em(62, 23, QStringLiteral("CAIXAS"));
    p2.em(62, 125, direita(QStringLiteral("130,50"), 10));
    p2.em(62, 149, direita(QStringLiteral("122,00"), 10));
    p2.em(64, 3, QStringLiteral("MERCADORIA PRODUZIDA POR ZELMARO IND. COM. ALIM. LTDA. SIF 99"));  // the third fixed firm, company 9
    p2.em(66, 3, QStringLiteral("PEDIDO 77"));
    // The summary row from line 69: columns 3, 12, 26, 46 and 65.
    p2.em(69, 3, direita(QStringLiteral("5102"), 7));
    p2.em(69, 12, direita(QStringLiteral("1.205,00"), 12));
    p2.em(69, 26, QStringLiteral("VENDA").leftJustified(22));
    p2.em(69, 46, direita(QStringLiteral("144,60"), 12));
    p2.em(69, 65, QStringLiteral("12,00"));
    p2.em(69, 108, QStringLiteral("000121"));  // the number once more on the last page
    legendaEm(p2, legendaDoBanco(7101), 71, {3}, 0);
    p2.em(84, 40, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    p2.em(84, 108, QStringLiteral("Valor Total: 1.234,00"));
    EXPECT_EQ(semHora(pagina(2), 16, 150, 8).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7101), "I/121");
}

}  // namespace
