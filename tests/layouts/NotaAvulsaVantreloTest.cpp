// The Vantrelo stand-alone invoice forms (main V, company-6 Q, KM K): golden pages built here from
// the forms' field map at exactly their page capacity and with one item more (the carried lines on
// a continuation page); three pages of V; V's text lines kept out of the carried total; a note
// whose description pieces outrun the foreseen pages still changing page; the company-6 notes on
// Q, note by note; Q's due dates, regime condition and observation line; the additional data.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaVantrelo.h"

namespace {

using layout::Mascara;

// One form's column of the field map (line/column; 0: not printed).
struct Mapa {
    const char *nome;
    Pos marca, natureza, cfop, nome_, documento, emissao, endereco, bairro, bairroContinuacao, cep, saida, cidade, fone, uf, inscricao;
    int primeiraLinha, capacidade, linhaDeTransporte;
    int cod, desc, peso, clas, cst, un, qtd, unit, total, icms, ipi, ipiValor;
    const char *icms12, *ipi0;  // the item's 12 % ICMS and 0 % IPI in the form's pictures
    bool ipiValorAlinhado;
    int obsCorpo, colObsCorpo, totais;
    Pos transporte[12];
    Pos resumo;  // the heading
    int colAdicionais, legenda, colLegenda, pe, colPeCliente, colPeValor;
    Pos numeroPe;
    // Masks of a page that continues, beyond the ten "******" over the totals.
    std::vector<Mascara> mascaras;
};

const Mapa kV{"V", {4, 106}, {9, 2}, {9, 49}, {12, 2}, {12, 104}, {12, 148}, {14, 4}, {14, 90}, {14, 90}, {14, 124}, {14, 148},
              {16, 4}, {16, 66}, {16, 95}, {16, 106},
              20, 12, 21,
              2, 12, 58, 70, 75, 81, 87, 100, 120, 136, 142, 150, "12,0", "0,0", true,
              35, 2, 39,
              {{44, 2}, {44, 98}, {44, 102}, {44, 128}, {46, 2}, {46, 82}, {46, 120}, {46, 128}, {48, 12}, {48, 20}, {48, 116}, {48, 142}},
              {50, 2}, 2, 57, 2, 61, 30, 95, {62, 142},
              {{44, 2, 16}, {44, 98, 2}, {44, 102, 8}, {44, 128, 8}, {46, 2, 16}, {46, 82, 16}, {46, 120, 3}, {46, 128, 9},
               {48, 12, 3}, {48, 20, 5}, {48, 116, 7}, {48, 142, 7}}};
const Mapa kQ{"Q", {4, 108}, {9, 5}, {9, 50}, {12, 5}, {12, 105}, {12, 148}, {14, 5}, {14, 90}, {14, 90}, {14, 124}, {14, 148},
              {16, 5}, {16, 66}, {16, 96}, {16, 106},
              20, 13, 20,
              6, 22, 0, 63, 67, 75, 82, 97, 112, 135, 142, 150, "12", "0", false,
              35, 4, 39,
              {{44, 4}, {44, 100}, {44, 104}, {44, 128}, {46, 4}, {46, 84}, {46, 122}, {46, 128}, {48, 12}, {48, 22}, {48, 118}, {48, 144}},
              {51, 3}, 3, 57, 3, 62, 31, 96, {62, 142},
              {{44, 4, 16}, {44, 100, 2}, {44, 104, 8}, {44, 128, 8}, {46, 4, 16}, {46, 84, 16}, {46, 122, 3}, {46, 128, 9},
               {48, 12, 3}, {48, 22, 5}, {48, 118, 7}, {48, 144, 7}}};
const Mapa kK{"K", {8, 102}, {14, 2}, {14, 49}, {17, 2}, {17, 104}, {17, 148}, {19, 4}, {19, 79}, {19, 90}, {19, 124}, {19, 148},
              {21, 4}, {21, 66}, {21, 95}, {21, 106},
              24, 10, 25,
              2, 12, 72, 83, 88, 94, 99, 119, 145, 156, 0, 0, "12,0", "", false,
              38, 2, 42,
              {{47, 2}, {47, 98}, {47, 102}, {47, 128}, {49, 2}, {49, 82}, {49, 120}, {49, 128}, {51, 12}, {51, 20}, {51, 116}, {51, 142}},
              {53, 2}, 2, 60, 2, 64, 30, 95, {63, 144},
              {{47, 2, 16}, {47, 98, 2}, {47, 102, 8}, {47, 128, 8}, {49, 2, 16}, {49, 82, 16}, {49, 120, 3}, {49, 128, 9},
               {51, 12, 3}, {51, 20, 5}, {51, 116, 7}, {51, 142, 7}}};

class NotaAvulsaVantreloTest : public NotaAvulsaTest {
protected:
    // How each form is reached: V behind its dialog and the printer's set-up, Q through V
    // (company 6), K behind its dialog.
    void roda(const Mapa &m, const QVariantList &notas)
    {
        dialogo();
        if (&m == &kV)
            dialogo();
        imprime(&m == &kK ? &ex_impressao_nota_avulsa_vantrelokm : &ex_impressao_nota_avulsa_vantrelo, notas);
    }
    int empresa(const Mapa &m) { return &m == &kQ ? 6 : 1; }
    void itens(int nota, int quantos)
    {
        for (int i = 1; i <= quantos; ++i)
            item(nota * 100 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 12.34, 10, 10);
    }
    void notaPadrao(const Mapa &m, const QString &adicionais)
    {
        nota(7001, 789, empresa(m), QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"),
             QStringLiteral("'ENTREGA NO CAIS 3', '%1'").arg(adicionais));
        tributo(70010, 7001, 1, 1205, 12, 144.6);
    }

    // Header and recipient of every page, and the note number at the foot.
    void cabecalho(const Mapa &m, Pagina &p, bool continuacao)
    {
        p.em(m.marca.linha, m.marca.coluna, QStringLiteral("XX"));                                // comp12
        p.em(4, 144, QStringLiteral("000789"));                                                    // "000000", comp12
        p.em(m.natureza.linha, m.natureza.coluna, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
        p.em(m.cfop.linha, m.cfop.coluna, QStringLiteral("5.102"));
        p.em(m.nome_.linha, m.nome_.coluna, QStringLiteral("1010 - ACOUGUE TESTE"));
        p.em(m.documento.linha, m.documento.coluna, QStringLiteral("12.345.678/0001-95"));
        p.em(m.emissao.linha, m.emissao.coluna, QStringLiteral("16/12/2026"));
        p.em(m.endereco.linha, m.endereco.coluna, QStringLiteral("RUA A 10"));
        const Pos bairro = continuacao ? m.bairroContinuacao : m.bairro;
        p.em(bairro.linha, bairro.coluna, QStringLiteral("CENTRO"));
        p.em(m.cep.linha, m.cep.coluna, QStringLiteral("77000000"));
        p.em(m.saida.linha, m.saida.coluna, QStringLiteral("17/12/2026"));
        p.em(m.cidade.linha, m.cidade.coluna, QStringLiteral("PALMAS"));
        p.em(m.fone.linha, m.fone.coluna, QStringLiteral("6332150000"));
        p.em(m.uf.linha, m.uf.coluna, QStringLiteral("TO"));
        p.em(m.inscricao.linha, m.inscricao.coluna, QStringLiteral("290000000"));
        p.em(m.numeroPe.linha, m.numeroPe.coluna, QStringLiteral("000789"));                      // expandido
    }
    // A one-line item of the fixture: code 101, 1 KG of 12,34 at 10,00, ICMS 12, no IPI.
    void linhaItem(const Mapa &m, Pagina &p, int l, const QString &descricao)
    {
        p.em(l, m.cod, direita(QStringLiteral("101"), 7));
        p.em(l, m.desc, descricao);
        if (m.peso)
            p.em(l, m.peso, direita(QStringLiteral("12,34"), 6));
        p.em(l, m.clas, QStringLiteral("A"));
        p.em(l, m.cst, QStringLiteral("000"));
        p.em(l, m.un, QStringLiteral("KG"));
        p.em(l, m.qtd, direita(QStringLiteral("001"), 7));
        p.em(l, m.unit, direita(QStringLiteral("10,0000"), 10));
        p.em(l, m.total, direita(QStringLiteral("10,00"), 10));
        p.em(l, m.icms, QString::fromLatin1(m.icms12));
        if (m.ipi) {
            p.em(l, m.ipi, QString::fromLatin1(m.ipi0));
            p.em(l, m.ipiValor, m.ipiValorAlinhado ? direita(QStringLiteral("0,00"), 8) : QStringLiteral("0,00"));
        }
    }
    void mascaras(const Mapa &m, Pagina &p)
    {
        for (int l : {m.totais, m.totais + 2})
            for (int c : {12, 44, 80, 110, 138})
                p.em(l, c, QStringLiteral("******"));
        for (const Mascara &k : m.mascaras)
            p.em(k.linha, k.coluna, QString(k.vezes, QLatin1Char('*')));
    }
    // The last page's blocks: the tax rule's observation from `obsGrupo`, the body observation,
    // totals, carrier and volumes, one summary row, the additional data after it, Q's due dates,
    // the legend and the foot.
    void fecho(const Mapa &m, Pagina &p, int obsGrupo, const QStringList &adicionais)
    {
        p.em(obsGrupo, 6, QStringLiteral("ICMS CONFORME RICMS"));
        p.em(m.obsCorpo, m.colObsCorpo, QStringLiteral("ENTREGA NO CAIS 3"));
        const int colunas[5] = {12, 44, 80, 110, 138};
        const QString totais[10] = {QStringLiteral("1.205,00"), QStringLiteral("144,60"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                    QStringLiteral("1.255,00"), QStringLiteral("30,00"),  QStringLiteral("0,00"), QStringLiteral("0,00"),
                                    QStringLiteral("2,50"),     QStringLiteral("2.287,50")};
        for (int i = 0; i < 10; ++i)
            p.em(i < 5 ? m.totais : m.totais + 2, colunas[i % 5], totais[i]);
        const QString transporte[12] = {QStringLiteral("TRANSPORTES RIO"), QStringLiteral("2"), QStringLiteral("ABC1234"), QStringLiteral("99888777000166"),
                                        QStringLiteral("AV B"), QStringLiteral("GURUPI DO NORTE DO TOCANTINS"), QStringLiteral("TO"), QStringLiteral("29111"),
                                        QStringLiteral("3"), QStringLiteral("CAIXAS"), QStringLiteral("130,500"), QStringLiteral("122,000")};
        for (int i = 0; i < 12; ++i)
            p.em(m.transporte[i].linha, m.transporte[i].coluna, transporte[i]);
        p.em(m.resumo.linha, m.resumo.coluna, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        const int r = m.resumo.linha + 1;
        p.em(r, 2, direita(QStringLiteral("5102"), 7));
        p.em(r, 11, direita(QStringLiteral("1.205,00"), 12));
        p.em(r, 49, direita(QStringLiteral("144,60"), 12));
        p.em(r, 66, QStringLiteral("12,00"));
        // The additional data from the line the summary leaves (53, 54 or 59: two below its row).
        for (int i = 0; i < adicionais.size(); ++i)
            p.em(r + 2 + (&m == &kK ? 3 : 0) + i, m.colAdicionais, adicionais[i]);
        if (&m == &kQ)
            p.em(56, 5, QStringLiteral("Data Vencimento: "));
        legendaEm(p, legendaDoBanco(7001), m.legenda, {m.colLegenda, 18, 34, 50}, 8);
        p.em(m.pe, m.colPeCliente, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
        p.em(m.pe, m.colPeValor, QStringLiteral("Valor Total: 2.287,50"));
    }
    // Where the tax rule's observation starts after the items: V 32, K 35; Q below a list that
    // ends above line 23, else 35.
    int linhaObsGrupo(const Mapa &m, int linhaAposItens) { return &m == &kV ? 32 : &m == &kK ? 35 : linhaAposItens < 23 ? linhaAposItens + 1 : 35; }
};

const QString kAdicionais = QString(70, QLatin1Char('A')) + QString(30, QLatin1Char('B'));

// Exactly the page capacity (12, 13, 10 lines) on one page, no carried lines; one item more
// carries the total: "A TRANSPORTAR" on the line after the last item line at 28, the masks, a new
// page with the header, "DE TRANSPORTE" at the form's line at 10, the last item below it, the
// closing blocks.
TEST_F(NotaAvulsaVantreloTest, GoldenPagesAtTheCapacityAndOneItemMore)
{
    for (const Mapa *m : {&kV, &kQ, &kK}) {
        for (int mais : {0, 1}) {
            SCOPED_TRACE(std::string(m->nome) + (mais ? " +1" : ""));
            host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
            host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
            host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
            notaPadrao(*m, kAdicionais);
            itens(7001, m->capacidade + mais);
            roda(*m, {7001});
            ASSERT_EQ(erro.toStdString(), "");
            ASSERT_EQ(tela->RDprint->PageCount(), 1 + mais);
            EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 66);
            EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 166);
            EXPECT_EQ(tela->RDprint->TamanhoQteLPP, TLpp::Seis);
            EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S20cpp);
            Pagina p1(66, 166);
            cabecalho(*m, p1, false);
            for (int i = 1; i <= m->capacidade; ++i)
                linhaItem(*m, p1, m->primeiraLinha + i - 1, QStringLiteral("ITEM %1").arg(i));
            const QStringList adicionais = {kAdicionais.left(70), kAdicionais.mid(70)};
            if (!mais) {
                fecho(*m, p1, linhaObsGrupo(*m, m->primeiraLinha + m->capacidade), adicionais);
                EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());
                EXPECT_EQ(estado(7001), "I/789");
                continue;
            }
            // The carried total of the page's items, "##,###,##0.00".
            const QString total = QStringLiteral("%1,00").arg(m->capacidade * 10);
            p1.em(m->primeiraLinha + m->capacidade, 28, QStringLiteral("A TRANSPORTAR....    ") + total);
            mascaras(*m, p1);
            EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());
            Pagina p2(66, 166);
            cabecalho(*m, p2, true);
            p2.em(m->linhaDeTransporte, 10, QStringLiteral("DE TRANSPORTE .....  ") + total);
            linhaItem(*m, p2, m->linhaDeTransporte + 1, QStringLiteral("ITEM %1").arg(m->capacidade + 1));
            fecho(*m, p2, linhaObsGrupo(*m, m->linhaDeTransporte + 2), adicionais);
            EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
            EXPECT_EQ(estado(7001), "I/789");
        }
    }
}

// V with 23 one-line items: 12 on the first page, 11 on the second (one line less after its
// carried line), a third page with only the carried line and the closing blocks.
TEST_F(NotaAvulsaVantreloTest, TwentyThreeItemsOnThreePages)
{
    notaPadrao(kV, QString());
    itens(7001, 23);
    roda(kV, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    EXPECT_EQ(em(1, 31, 12, 7), QStringLiteral("ITEM 12"));
    EXPECT_EQ(em(1, 32, 28, 27), QStringLiteral("A TRANSPORTAR....    120,00"));
    EXPECT_EQ(em(2, 21, 10, 27), QStringLiteral("DE TRANSPORTE .....  120,00"));
    EXPECT_EQ(em(2, 22, 12, 7), QStringLiteral("ITEM 13"));
    EXPECT_EQ(em(2, 32, 12, 7), QStringLiteral("ITEM 23"));
    EXPECT_EQ(em(2, 33, 28, 27), QStringLiteral("A TRANSPORTAR....    230,00"));
    EXPECT_EQ(em(3, 21, 10, 27), QStringLiteral("DE TRANSPORTE .....  230,00"));
    EXPECT_EQ(em(3, 22, 1, 166), QString());
    EXPECT_EQ(em(3, 41, 138, 8), QStringLiteral("2.287,50"));  // the closing blocks on the third page
    EXPECT_EQ(em(3, 61, 30, 29), QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    EXPECT_EQ(em(1, 61, 30, 9), QString());  // the foot line only on the last page
}

// V's text lines (quantity 0, type "S", a description over 200 characters) print their code and
// their description in pieces of 140 and no values, and stay out of the carried total; when only
// text lines stand before a break the carried total is 0,00, no "DE TRANSPORTE" starts the next
// page, whose first line is 21, and it prints below the first line of the first later priced item.
TEST_F(NotaAvulsaVantreloTest, TextLinesStayOutOfTheCarriedTotal)
{
    notaPadrao(kV, QString());
    const QString longa = QString(140, QLatin1Char('L')) + QString(70, QLatin1Char('M'));
    for (int i = 1; i <= 11; ++i)
        item(700100 + i, 7001, "S", 101, QStringLiteral("SERVICO %1").arg(i), 1, 1, 50, 50);
    item(700112, 7001, "P", 101, QStringLiteral("SEM QUANTIDADE"), 0, 1, 50, 50);
    item(700113, 7001, "P", 101, longa, 1, 1, 50, 50);
    item(700114, 7001, "P", 101, QStringLiteral("PRECIFICADO"), 1, 12.34, 10, 10);
    roda(kV, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    // A text line: its code and description, nothing at the values' columns.
    EXPECT_EQ(em(1, 20, 1, 166).trimmed(), QStringLiteral("101   SERVICO 1"));
    EXPECT_EQ(em(1, 31, 1, 166).trimmed(), QStringLiteral("101   SEM QUANTIDADE"));
    EXPECT_EQ(em(1, 32, 28, 25), QStringLiteral("A TRANSPORTAR....    0,00"));
    // The long description in pieces of 140 from line 21 of the next page; no carried line.
    EXPECT_EQ(em(2, 21, 12, 140), longa.left(140));
    EXPECT_EQ(em(2, 22, 12, 140).trimmed(), longa.mid(140));
    Pagina p(66, 166);
    linhaItem(kV, p, 23, QStringLiteral("PRECIFICADO"));
    EXPECT_EQ(em(2, 23, 1, 166), p.texto().split(QLatin1Char('\n'))[22]);
    EXPECT_EQ(em(2, 24, 10, 26), QStringLiteral("DE TRANSPORTE .....  10,00"));
}

// Description pieces raise the line count after the pages were foreseen: twelve items of three
// lines each (one page foreseen) still change page whenever a page is full, so no item line ever
// stands below the item area; every line printed once.
TEST_F(NotaAvulsaVantreloTest, PiecesBeyondTheForeseenPagesStillChangePage)
{
    notaPadrao(kV, QString());
    for (int i = 1; i <= 12; ++i)
        item(700100 + i, 7001, "P", 101, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QString(98, QLatin1Char('D')), 1, 12.34, 10, 10);
    roda(kV, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    // 36 lines: 12, 11, 11 and 2.
    ASSERT_EQ(tela->RDprint->PageCount(), 4);
    int pecas = 0;
    for (int pg = 1; pg <= 4; ++pg)
        for (int l = 1; l <= 66; ++l) {
            const QString t = em(pg, l, 12, 40);
            if (t.contains(QLatin1Char('D'))) {
                ++pecas;
                EXPECT_GE(l, 20) << pg;
                EXPECT_LE(l, pg == 1 ? 31 : 32) << pg;
            }
        }
    EXPECT_EQ(pecas, 36);
    EXPECT_EQ(em(4, 21, 10, 27), QStringLiteral("DE TRANSPORTE .....  120,00"));
    EXPECT_EQ(em(4, 23, 12, 20), QString(20, QLatin1Char('D')));  // the last item's third piece
}

// Each note on its own company's form: company 6 alone runs as Q (its dialog only), company 1
// alone as V (dialog and set-up), mixed the job opens as V and the company-6 note takes Q's
// page (its name at 12/5). K has no company dispatch.
TEST_F(NotaAvulsaVantreloTest, CompanySixNotesOnTheirOwnForm)
{
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (6, 100)");
    struct Caso {
        std::vector<int> empresas;
        int dialogos;
    };
    const Caso casos[] = {{{6}, 1}, {{1}, 2}, {{1, 6}, 2}, {{6, 1}, 2}};
    for (const Caso &c : casos) {
        std::string caso;
        for (int e : c.empresas)
            caso += std::to_string(e) + " ";
        SCOPED_TRACE(caso);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        QVariantList notas;
        for (size_t i = 0; i < c.empresas.size(); ++i) {
            nota(7001 + int(i), 121 + int(i), c.empresas[i]);
            itens(7001 + int(i), 1);
            notas << 7001 + int(i);
        }
        for (int i = 0; i < c.dialogos; ++i)
            dialogo();
        imprime(&ex_impressao_nota_avulsa_vantrelo, notas);
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), int(c.empresas.size()));
        for (size_t i = 0; i < c.empresas.size(); ++i) {
            const bool q = c.empresas[i] == 6;
            EXPECT_EQ(em(int(i) + 1, 12, q ? 5 : 2, 4), QStringLiteral("1010")) << i;
            EXPECT_EQ(em(int(i) + 1, 20, q ? 6 : 2, 7), direita(QStringLiteral("101"), 7)) << i;
            EXPECT_EQ(estado(7001 + int(i)), QStringLiteral("I/%1").arg(121 + int(i))) << i;
        }
    }
    // K prints company 6 on its own page.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
    nota(7001, 121, 6);
    itens(7001, 1);
    dialogo();
    imprime(&ex_impressao_nota_avulsa_vantrelokm, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(em(1, 24, 2, 7), direita(QStringLiteral("101"), 7));
}

// V asks its print dialog, then the printer's set-up: either cancelled ends the run silently with
// nothing printed or written; K asks only its dialog.
TEST_F(NotaAvulsaVantreloTest, CancelledDialogOrSetUpPrintsAndWritesNothing)
{
    nota(7001, 121);
    itens(7001, 1);
    struct Caso {
        TF_Nota_Avulsa::Exportacao exportacao;
        std::vector<bool> respostas;  // the dialog's, then the set-up's
    };
    const Caso casos[] = {{&ex_impressao_nota_avulsa_vantrelo, {false}},
                          {&ex_impressao_nota_avulsa_vantrelo, {true, false}},
                          {&ex_impressao_nota_avulsa_vantrelokm, {false}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respostas.size());
        for (bool r : c.respostas)
            dialogo(r);
        imprime(c.exportacao, {7001});
        EXPECT_TRUE(erro.isEmpty() || erro == QLatin1String("abort")) << erro.toStdString();
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_FALSE(tela->RDprint->Aberto());
        EXPECT_EQ(estado(7001), "D/121");
    }
    // Both confirmed: printed and written.
    dialogo();
    dialogo();
    imprime(&ex_impressao_nota_avulsa_vantrelo, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/121");
}

// Q's due dates at 56/5, its regime condition on the ICMS rules, and where its observations start.
TEST_F(NotaAvulsaVantreloTest, QuimicaDueDatesRegimeAndObservationLine)
{
    struct Vencimentos {
        std::vector<const char *> datas;
        const char *texto;
    };
    const Vencimentos vencimentos[] = {
        {{}, "Data Vencimento:"},
        {{"10/01/2027"}, "Data Vencimento: 10/01/2027"},
        {{"10/02/2027", "10/01/2027"}, "Data Vencimento:  / 10/01/2027 / 10/02/2027"},
    };
    for (const Vencimentos &v : vencimentos) {
        SCOPED_TRACE(v.texto);
        host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121, 6);
        itens(7001, 1);
        for (size_t i = 0; i < v.datas.size(); ++i)
            titulo(900 + int(i), 7001, QStringLiteral("121-%1").arg(i + 1), QString::fromLatin1(v.datas[i]), 10);
        dialogo();
        imprime(&ex_impressao_nota_avulsa_vantrelo, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        EXPECT_EQ(em(1, 56, 1, 166).trimmed(), QString::fromLatin1(v.texto));
    }
    // The rule of the decree's regime prints only for a client in it; an ordinary rule always.
    // After one item (line 20) the observations start on 22; after three, on 35.
    struct Regime {
        int regra, cliente, itens;
        int linha;  // 0: not printed
    };
    const Regime regimes[] = {{0, 0, 1, 22}, {1, 0, 1, 0}, {1, 1, 1, 22}, {0, 0, 2, 23}, {0, 0, 3, 35}};
    for (const Regime &r : regimes) {
        SCOPED_TRACE(std::to_string(r.regra) + "/" + std::to_string(r.cliente) + "/" + std::to_string(r.itens));
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET REGIME_RICMS_DECRETO_49113 = %1").arg(r.regra));
        host(QStringLiteral("UPDATE NOVRA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = %1").arg(r.cliente));
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121, 6);
        itens(7001, r.itens);
        dialogo();
        imprime(&ex_impressao_nota_avulsa_vantrelo, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        EXPECT_EQ(todas().contains(QStringLiteral("ICMS CONFORME RICMS")), r.linha != 0);
        if (r.linha)
            EXPECT_EQ(em(1, r.linha, 6, 19), QStringLiteral("ICMS CONFORME RICMS"));
    }
}

// The additional data from the current line, 70 a line: 70 characters on one line; 500 from line
// 50 (V without summary rows) on seven lines, the last 10 dropped; from 53 (V after a summary
// row) five lines; K after a summary row (59) four. ICMS rule observations of 139 characters take
// one line, of 140 two, the second with the last character.
TEST_F(NotaAvulsaVantreloTest, AdditionalDataAndRuleObservationPieces)
{
    // Without classifications: the legend is the one entry "-", on its first line only.
    host("UPDATE NOVRA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = NULL");
    QString quinhentos;
    for (int i = 0; i < 50; ++i)
        quinhentos += QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
    struct Caso {
        const Mapa *m;
        QString texto;
        bool resumo;
        int primeira, linhas;
    };
    const Caso casos[] = {
        {&kV, QString(70, QLatin1Char('A')), false, 50, 1},
        {&kV, quinhentos, false, 50, 7},
        {&kV, quinhentos, true, 53, 5},
        {&kK, quinhentos, true, 59, 4},
        {&kK, quinhentos, false, 53, 5},
        {&kQ, quinhentos, true, 54, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.m->nome) + " " + std::to_string(c.texto.size()) + (c.resumo ? " resumo" : ""));
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121, empresa(*c.m), QStringLiteral("OBSERVACOES_ADICIONAIS"), QLatin1Char('\'') + c.texto + QLatin1Char('\''));
        if (c.resumo)
            tributo(70010, 7001, 1, 1205, 12, 144.6);
        itens(7001, 1);
        roda(*c.m, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        for (int i = 0; i <= c.linhas; ++i) {
            const int l = c.primeira + i;
            // Q's due dates stand over the additional data on line 56.
            if (c.m == &kQ && l == 56)
                continue;
            QString esperado = (i < c.linhas ? c.texto.mid(i * 70, 70) : QString()).leftJustified(70);
            // The legend's "-" stands over the additional data at its column.
            const int legenda = c.m->colLegenda - c.m->colAdicionais;
            if (l == c.m->legenda && legenda >= 0 && legenda < 70)
                esperado[legenda] = QLatin1Char('-');
            EXPECT_EQ(em(1, l, c.m->colAdicionais, 70).trimmed(), esperado.trimmed()) << l;
        }
    }
    for (int tamanho : {139, 140}) {
        SCOPED_TRACE(tamanho);
        const QString regra = QString(tamanho - 1, QLatin1Char('R')) + QLatin1Char('Z');
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(regra));
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121);
        itens(7001, 1);
        roda(kV, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        EXPECT_EQ(em(1, 32, 6, 139), regra.left(139));
        EXPECT_EQ(em(1, 33, 1, 166).trimmed(), tamanho == 140 ? QStringLiteral("Z") : QString());
    }
}

// A CIF note prints its freight in the totals; two notes in one run each start their list, count
// and carried total afresh on a page of their own.
TEST_F(NotaAvulsaVantreloTest, FreightWhateverItsTypeAndTwoNotes)
{
    nota(7001, 121);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
    nota(7002, 122);
    itens(7001, 13);
    itens(7002, 12);
    roda(kV, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    EXPECT_EQ(em(2, 41, 12, 5), QStringLiteral("30,00"));
    EXPECT_EQ(em(2, 44, 98, 1), QStringLiteral("1"));
    // The second note: twelve lines on one page, no carried line.
    EXPECT_EQ(em(3, 20, 12, 6), QStringLiteral("ITEM 1"));
    EXPECT_EQ(em(3, 31, 12, 7), QStringLiteral("ITEM 12"));
    EXPECT_EQ(em(3, 32, 28, 13), QString());
    EXPECT_EQ(estado(7002), "I/122");
}

}  // namespace
