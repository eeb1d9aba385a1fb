// The Lintaspe stand-alone invoice form: its golden page built here from the form's field map; the
// 20-line body; the notes of company 3 on the Zelmor form, each note on its own company's form;
// the empty selection, the reprint, the counter that never falls, the set-up cancelled, and the
// write-back kept inside the host's open transaction.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaLintaspe.h"

namespace {

class NotaAvulsaLintaspeTest : public NotaAvulsaTest {
protected:
    void itens(int nota, int quantos)
    {
        for (int i = 1; i <= quantos; ++i)
            item(nota * 100 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 12.34, 10, 10);
    }
    void setup() { dialogo(); }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_lintaspe, notas); }
    QStringList linhas(int p) { return pagina(p).split(QLatin1Char('\n')); }
    // The text at a line and column of a page, `largura` characters.
    QString em(int p, int linha, int coluna, int largura)
    {
        const QStringList l = linhas(p);
        return linha <= l.size() ? l[linha - 1].mid(coluna - 1, largura) : QString();
    }
};

// An item line of the field map: the code right-aligned to 7 at 11, the description at 20,
// quantity "00#.###" to 7 at 79, tax situation at 91, unit at 99, weight "#####.00" to 6 at 109,
// unit value "###,###,##0.0000" to 10 at 124, total "###,###,##0.00" to 10 at 145, ICMS "#0.0"
// at 157; every item here weighs 12,34 at 10,00 of one unit.
void itemLintaspe(Pagina &p, int l, const QString &codigo, const QString &descricao, const QString &unidade)
{
    p.em(l, 11, direita(codigo, 7));
    p.em(l, 20, descricao);
    p.em(l, 79, direita(QStringLiteral("001"), 7));
    p.em(l, 91, QStringLiteral("000"));
    p.em(l, 99, unidade);
    p.em(l, 109, direita(QStringLiteral("12,34"), 6));
    p.em(l, 124, direita(QStringLiteral("10,0000"), 10));
    p.em(l, 145, direita(QStringLiteral("10,00"), 10));
    p.em(l, 157, QStringLiteral("12,0"));
}

TEST_F(NotaAvulsaLintaspeTest, GoldenPageFromTheFieldMapAndItsWriteBack)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_lintaspe"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_lintaspe));
    const QString adicionais = QString(70, QLatin1Char('A')) + QString(70, QLatin1Char('B')) + QStringLiteral("FIM DO TEXTO");
    nota(7001, 789, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"),
         QStringLiteral("'ENTREGA NO CAIS 3', '%1'").arg(adicionais));
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    // 47 characters with an accent: 45 on the item's line, the last 2 on the next.
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PEÇAS DE 10 KG XY"), 1, 12.34, 10, 10);
    item(2, 7001, "P", 12, QStringLiteral("COSTELA"), 1, 12.34, 10, 10, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    titulo(902, 7001, QStringLiteral("000455-2"), QStringLiteral("10/02/2027"), 755.5);
    setup();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 100);
    EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 165);
    EXPECT_EQ(tela->RDprint->TamanhoQteLPP, TLpp::Oito);
    EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S20cpp);

    Pagina p(100, 165);
    p.em(7, 106, QStringLiteral("000789"));                                                 // number, mask 000000
    p.em(13, 12, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));    // operation, first 40
    p.em(13, 58, QStringLiteral("5.102"));                                                  // code with its point
    p.em(17, 12, QStringLiteral("1010 - ACOUGUE TESTE"));                                   // entity code " - " name
    p.em(17, 110, QStringLiteral("12.345.678/0001-95"));                                    // person type J form
    p.em(17, 149, QStringLiteral("16/12/2026"));                                            // issue date
    p.em(19, 149, QStringLiteral("17/12/2026"));                                            // exit date
    p.em(20, 12, QStringLiteral("RUA A 10"));                                               // street and number
    p.em(20, 86, QStringLiteral("CENTRO"));
    p.em(20, 120, QStringLiteral("77000000"));
    p.em(22, 12, QStringLiteral("PALMAS"));
    p.em(22, 66, QStringLiteral("6332150000"));
    p.em(22, 97, QStringLiteral("TO"));
    p.em(22, 104, QStringLiteral("290000000"));                                             // state registration
    // Two title slots at 59 and 85: number on 27, due date on 29, value on 30, each to 20.
    p.em(27, 59, direita(QStringLiteral("000455-1"), 20));
    p.em(29, 59, direita(QStringLiteral("10/01/2027"), 20));
    p.em(30, 59, direita(QStringLiteral("500,00"), 20));
    p.em(27, 85, direita(QStringLiteral("000455-2"), 20));
    p.em(29, 85, direita(QStringLiteral("10/02/2027"), 20));
    p.em(30, 85, direita(QStringLiteral("755,50"), 20));
    // Items from line 34, the description without its accent in pieces of 45.
    const QString descricao = QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PECAS DE 10 KG XY");
    itemLintaspe(p, 34, QStringLiteral("101"), descricao.left(45), QStringLiteral("KG"));
    p.em(35, 20, descricao.mid(45));
    itemLintaspe(p, 36, QStringLiteral("12"), QStringLiteral("COSTELA"), QStringLiteral("CX"));  // the item's own unit
    p.em(37, 20, QStringLiteral("ENTREGA NO CAIS 3"));                                      // body observation
    p.em(38, 20, QStringLiteral("ICMS CONFORME RICMS"));                                    // the tax rule's observation
    // Tax block, all "###,###,##0.00": line 60 base, ICMS, two zeros, products; line 63 freight
    // (FOB: the note's), insurance zero, expenses, IPI (the note's own when the function gives 0), total.
    const int colunas[5] = {23, 52, 83, 111, 141};
    const QString totais[10] = {QStringLiteral("1.205,00"), QStringLiteral("144,60"), QStringLiteral("0,00"),  QStringLiteral("0,00"),
                                QStringLiteral("1.255,00"), QStringLiteral("30,00"),  QStringLiteral("0,00"),  QStringLiteral("0,00"),
                                QStringLiteral("2,50"),     QStringLiteral("2.287,50")};
    for (int i = 0; i < 10; ++i)
        p.em(i < 5 ? 60 : 63, colunas[i % 5], totais[i]);
    // Transport block.
    p.em(67, 12, QStringLiteral("TRANSPORTES RIO"));
    p.em(67, 99, QStringLiteral("2"));                // freight type other than C
    p.em(67, 104, QStringLiteral("ABC1234"));         // plate, comp12
    p.em(67, 133, QStringLiteral("99888777000166"));  // the carrier's number as stored
    p.em(70, 12, QStringLiteral("AV B"));             // street and number (none stored)
    p.em(70, 87, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(70, 127, QStringLiteral("TO"));
    p.em(70, 133, QStringLiteral("29111"));
    p.em(72, 15, QStringLiteral("3"));
    p.em(72, 45, QStringLiteral("CAIXAS"));
    p.em(72, 120, QStringLiteral("130,500"));         // "###.000"
    p.em(72, 141, QStringLiteral("122,000"));
    // Additional data in pieces of 70 from line 79 at 12.
    p.em(79, 12, adicionais.mid(0, 70));
    p.em(80, 12, adicionais.mid(70, 70));
    p.em(81, 12, adicionais.mid(140, 70));
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());

    // Marked printed under its own number; each title keeps its instalment after the number.
    EXPECT_EQ(estado(7001), "I/789");
    EXPECT_EQ(titulos(7001), "789-1,789-2");
    EXPECT_EQ(sequencia(), 789);
    EXPECT_EQ(trabalhos.size(), 1u);
}

// Twenty body lines print, the last on line 53; a 21st refuses the note once its body is composed:
// the message, no job, and nothing of the run written, not even the note before it.
TEST_F(NotaAvulsaLintaspeTest, TheTwentyLineBody)
{
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA");
    struct Caso {
        int itens;
        bool observacao;
        bool imprime;
    };
    const Caso casos[] = {{20, false, true}, {19, true, true}, {21, false, false}, {20, true, false}};
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121);
        itens(7001, 1);
        nota(7002, 122, 1, QStringLiteral("OBSERVACOES_CORPO"), c.observacao ? QStringLiteral("'OBS FINAL'") : QStringLiteral("NULL"));
        itens(7002, c.itens);
        const size_t antes = trabalhos.size();
        dialogs->shown.clear();
        setup();
        roda({7001, 7002});
        const std::string caso = std::to_string(c.itens) + (c.observacao ? "+obs" : "");
        if (c.imprime) {
            ASSERT_EQ(erro.toStdString(), "") << caso;
            EXPECT_EQ(trabalhos.size(), antes + 1) << caso;
            ASSERT_EQ(tela->RDprint->PageCount(), 2) << caso;
            EXPECT_EQ(em(2, 53, 20, 10).trimmed(), c.observacao ? QStringLiteral("OBS FINAL") : QStringLiteral("ITEM 20")) << caso;
            EXPECT_EQ(estado(7001), "I/121") << caso;
            EXPECT_EQ(estado(7002), "I/122") << caso;
            EXPECT_EQ(sequencia(), 122) << caso;
        } else {
            EXPECT_EQ(erro, "abort") << caso;
            ASSERT_FALSE(dialogs->shown.empty()) << caso;
            EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!") << caso;
            EXPECT_EQ(trabalhos.size(), antes) << caso;
            EXPECT_FALSE(tela->RDprint->Aberto()) << caso;
            EXPECT_EQ(estado(7001), "D/121") << caso;
            EXPECT_EQ(estado(7002), "D/122") << caso;
            EXPECT_EQ(sequencia(), 120) << caso;
        }
        host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 120");
    }
}

// Each note on its own company's form: company 3 alone runs as the Zelmor form (its print dialog,
// its preview); mixed with another company, the job opens behind Lintaspe's set-up and only the
// company-3 note takes the Zelmor page. Zelmor's number stands at line 5 column 100, Lintaspe's at
// line 7 column 106.
TEST_F(NotaAvulsaLintaspeTest, EachNoteOnItsOwnCompanysForm)
{
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 100)");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 100)");
    struct Caso {
        std::vector<int> empresas;
        bool zelmorSozinha;
    };
    const Caso casos[] = {{{3}, true}, {{1, 3}, false}, {{3, 5}, false}, {{3, 3}, true}};
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        QVariantList notas;
        for (size_t i = 0; i < c.empresas.size(); ++i) {
            const int seq = 7001 + int(i);
            nota(seq, 121 + int(i), c.empresas[i]);
            itens(seq, 1);
            notas << seq;
        }
        // The host's component keeps the preview that a Zelmor run switched on; the host's own is off.
        tela->RDprint->OpcoesPreview.Preview = false;
        std::string caso;
        for (int e : c.empresas)
            caso += std::to_string(e) + " ";
        if (c.zelmorSozinha) {
            dialogo();
            preview(true);
        } else {
            setup();
        }
        roda(notas);
        ASSERT_EQ(erro.toStdString(), "") << caso;
        ASSERT_EQ(tela->RDprint->PageCount(), int(c.empresas.size())) << caso;
        for (size_t i = 0; i < c.empresas.size(); ++i) {
            const int pg = int(i) + 1;
            const QString numero = QStringLiteral("%1").arg(121 + int(i), 6, 10, QLatin1Char('0'));
            const bool zelmor = c.empresas[i] == 3;
            EXPECT_EQ(em(pg, 5, 100, 6), zelmor ? numero : QString()) << caso << i;
            EXPECT_EQ(em(pg, 7, 106, 6), zelmor ? QString() : numero) << caso << i;
            EXPECT_EQ(estado(7001 + int(i)), QStringLiteral("I/%1").arg(121 + int(i))) << caso << i;
        }
    }
}

// An empty selection opens the job behind the set-up and closes it without a page; a note
// already printed prints again under its number as a copy and changes nothing; a note printed as
// 120 leaves a counter at 150 as it stands; a cancelled set-up prints and writes nothing.
TEST_F(NotaAvulsaLintaspeTest, EmptySelectionReprintLowerNumberAndCancelledSetUp)
{
    nota(7001, 121);
    itens(7001, 1);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);

    setup();
    roda({});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_LE(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(pagina(1), QString());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/121");

    dialogo(false);
    roda({7001});
    EXPECT_EQ(erro, "abort");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(titulos(7001), "000455-1");

    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    setup();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(em(1, 7, 106, 6), QStringLiteral("000121"));
    EXPECT_EQ(titulos(7001), "000455-1");
    EXPECT_EQ(sequencia(), 120);

    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 150");
    setup();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1");
    EXPECT_EQ(sequencia(), 150);
}

// Inside the host's open transaction the run writes there and neither commits nor rolls back the
// host's own work: the host's uncommitted row stays uncommitted and goes with the host's rollback.
TEST_F(NotaAvulsaLintaspeTest, TheHostsOpenTransactionStaysTheHosts)
{
    nota(7001, 121);
    itens(7001, 1);
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    db->StartTransaction();
    host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'NP', 'Promissoria')");
    setup();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(estado(7001), "I/121");
    db->Rollback();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 2").toInt(), 0);
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(sequencia(), 120);
}

}  // namespace
