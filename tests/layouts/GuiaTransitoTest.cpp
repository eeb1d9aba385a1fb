// The full-page transit permits of Masquedo, Sorvanta, Masquedo Trevala, Fonsequi and Trevala
// printed from the parameter form: pages whose expected text is written here from the permit
// footer table (G1 to G6 with its notes), the item-line table and the members' page variants,
// on one-page and multi-page notes of both variants.
#include "CertificadoFixture.h"
#include "layouts/U_ImpressaoGuiaTransitoMasquedo.h"

namespace {

using namespace teste_certificado;

// Copied field by field from the permit footer table (line, column, in its row order) and the
// item-line table (product code and inspection number, description, weight, quantity, package,
// observation and strike-out columns).
struct G {
    L notas, serie, peso, qtd, graus, embarque, remetente, firma, consig, sif, embarcador, transporte, destino, hora, lacre, vias, local, dia, mes, ano;
    int cCodigo, cDesc, cPeso, cQtd, cVol, cObs, cRisco;
};
const G G1{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 107}, {39, 37}, {39, 107}, {42, 49}, {42, 107},
           {44, 36}, {44, 107}, {46, 49}, {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}, 0, 8, 80, 103, 122, 8, 8};
const G G2{{36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122}, {38, 37}, {38, 107}, {40, 37}, {40, 107}, {42, 49}, {42, 107},
           {44, 37}, {44, 107}, {46, 49}, {46, 107}, {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150}, 0, 8, 80, 103, 122, 8, 8};
const G G3{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107}, {35, 37}, {35, 107}, {37, 40}, {37, 107},
           {39, 34}, {39, 107}, {41, 49}, {41, 107}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150}, 0, 8, 85, 106, 130, 8, 8};
const G G4{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49}, {41, 106},
           {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}, 0, 8, 80, 103, 122, 8, 8};
const G G5{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83}, {38, 22}, {38, 83}, {40, 32}, {40, 83},
           {42, 25}, {42, 83}, {44, 42}, {44, 83}, {46, 81}, {49, 33}, {49, 73}, {49, 83}, {49, 123}, 0, 1, 68, 86, 108, 1, 1};
const G G6{{27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40}, {31, 104},
           {32, 40}, {32, 104}, {33, 40}, {33, 104}, {34, 89}, {40, 49}, {40, 99}, {40, 113}, {40, 143}, 7, 20, 80, 101, 122, 8, 8};

const Folha kMasquedo{155, 20}, kFonsequi{136, k17}, kTrevala{136, 20};

// What the fixture's note 5001 prints in a permit's footer.
struct RodapeG {
    QString notas = QStringLiteral("700");
    QString serie = QStringLiteral("2");
    L serieEm{0, 0};  // where the series prints when not at the table's place
    double peso = 0, qtd = 0;
    QString firma = QStringLiteral("MASQUEDO");
    QString sif = QStringLiteral("SIF - 1234");
    bool anoCurto = false;
    bool dataNormal = false;
};

void rodape(PaginaEsperada &p, const G &t, const RodapeG &r)
{
    p.escreve(t.notas, r.notas);
    p.escreve(r.serieEm.l ? r.serieEm : t.serie, r.serie);
    p.escreve(t.peso, direita(milhar(r.peso, 3), 15));
    p.escreve(t.qtd, direita(milhar(r.qtd, 2), 10));
    p.escreve(t.graus, QStringLiteral("5 GRAUS"));
    p.escreve(t.embarque, QStringLiteral("Araguaína - TO"));
    p.escreve(t.remetente, QStringLiteral("Frigorífico Teste Ltda"));
    p.escreve(t.firma, r.firma);
    p.escreve(t.consig, QStringLiteral("Açougue Teste"));
    p.escreve(t.sif, r.sif);
    p.escreve(t.embarcador, QStringLiteral("Frigorífico Teste Ltda"));
    p.escreve(t.transporte, QStringLiteral("CAMINHAO BAU"));
    p.escreve(t.destino, QStringLiteral("Palmas - TO"));
    p.escreve(t.hora, QStringLiteral("14:30:00"));
    p.escreve(t.lacre, QStringLiteral("L-77"));
    p.escreve(t.vias, QStringLiteral("03"));
    const QDate hoje = QDate::currentDate();
    p.escreve(t.local, direita(QStringLiteral("Araguaína - TO"), 30), r.dataNormal);
    p.escreve(t.dia, QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')), r.dataNormal);
    p.escreve(t.mes, QString::fromUtf8(kMeses[hoje.month() - 1]), r.dataNormal);
    p.escreve(t.ano, r.anoCurto ? QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(hoje.year()), r.dataNormal);
}

// Items v[de-1 .. ate-1] from line `linha` on (the product code and plant of the fixture's
// products 102, in "SACOS", and 103); their totals into r.
void linhasItens(PaginaEsperada &p, const G &t, int linha, const std::vector<Item> &v, int de, int ate, RodapeG &r)
{
    for (int i = de; i <= ate; ++i, ++linha) {
        const Item &it = v[size_t(i - 1)];
        if (t.cCodigo)
            p.escreve(linha, t.cCodigo, it.volume == QLatin1String("SACOS") ? QStringLiteral("102/1234") : QStringLiteral("103/1234"));
        p.escreve(linha, t.cDesc, it.descricao);
        p.escreve(linha, t.cPeso, direita(milhar(it.peso, 3), 15));
        p.escreve(linha, t.cQtd, direita(milhar(it.qtd, 2), 10));
        p.escreve(linha, t.cVol, it.volume);
        r.peso += it.peso;
        r.qtd += it.qtd;
    }
}
void riscos(PaginaEsperada &p, int coluna, int de, int ate, int largura = 120)
{
    for (int l = de; l <= ate; ++l)
        p.escreve(l, coluna, QString(largura, 'x'));
}

QString letras(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar('a' + i % 26);
    return s;
}

class GuiaTransitoTest : public CertificadoSanitarioTest {
protected:
    // The permit of the configured export, printed from the form.
    std::vector<QString> guia(const char *nome, const QString &obs = QString(), const QString &serie = QStringLiteral("2"))
    {
        configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(nome));
        abre();
        form->edSerie->SetText(serie);
        form->Memo1->SetText(obs);
        imprime(0);
        return paginas();
    }
};

// Masquedo, edible note (G2, lines 17 to 34): 18 items fill one page, footer on lines 36 to 51;
// 19 items put the 19th on line 17 of a second page with strike-out lines 18 to 34; each footer
// has its own page's totals.
TEST_F(GuiaTransitoTest, MasquedoEdiblePageOfEighteenLines)
{
    const auto v = itens(19);
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO = 'ITEM 19'");
    {
        PaginaEsperada p(kMasquedo);
        RodapeG r;
        linhasItens(p, G2, 17, v, 1, 18, r);
        rodape(p, G2, r);
        conferePaginas(guia("ex_impressao_guia_transito_masquedo"), {p});
        EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 57);
        EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 155);
    }
    itemNota(5001, 103, v[18].descricao, v[18].qtd, v[18].peso);
    PaginaEsperada p1(kMasquedo), p2(kMasquedo);
    RodapeG r1, r2;
    linhasItens(p1, G2, 17, v, 1, 18, r1);
    rodape(p1, G2, r1);
    linhasItens(p2, G2, 17, v, 19, 19, r2);
    riscos(p2, 8, 18, 34);
    rodape(p2, G2, r2);
    conferePaginas(guia("ex_impressao_guia_transito_masquedo"), {p1, p2});
}

// Masquedo, inedible note (G1, 17 lines from 17): 17 items on lines 17 to 33, footer on lines 35
// to 50 with the transport at column 36; 18 items make a second page; 16 items and an
// observation of 100 characters: the observation on line 33, no strike-out line, printed once.
TEST_F(GuiaTransitoTest, MasquedoInediblePageOfSeventeenLines)
{
    const auto v = itens(18, 5001, 102);
    const QString obs = letras(100);
    struct Caso {
        int itens;
        QString obs;
    };
    for (const Caso &c : std::vector<Caso>{{17, {}}, {18, {}}, {16, obs}}) {
        SCOPED_TRACE(c.itens);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        itens(c.itens, 5001, 102);
        std::vector<PaginaEsperada> e;
        PaginaEsperada p(kMasquedo);
        RodapeG r;
        linhasItens(p, G1, 17, v, 1, std::min(c.itens, 17), r);
        if (!c.obs.isEmpty())
            p.escreve(33, 8, c.obs);
        rodape(p, G1, r);
        e.push_back(p);
        if (c.itens == 18) {
            PaginaEsperada p2(kMasquedo);
            RodapeG r2;
            linhasItens(p2, G1, 17, v, 18, 18, r2);
            riscos(p2, 8, 18, 33);
            rodape(p2, G1, r2);
            e.push_back(p2);
        }
        conferePaginas(guia("ex_impressao_guia_transito_masquedo", c.obs), e);
        EXPECT_EQ(paginas().at(0).section('\n', 43, 43).mid(35, 12), "CAMINHAO BAU") << "transport at line 44, column 36";
    }
}

// An observation of one character takes one line, right above the footer of the area.
TEST_F(GuiaTransitoTest, AnObservationOfOneCharacterTakesOneLine)
{
    const auto v = itens(1);
    PaginaEsperada p(kMasquedo);
    RodapeG r;
    linhasItens(p, G2, 17, v, 1, 1, r);
    riscos(p, 8, 18, 33);
    p.escreve(34, 8, QStringLiteral("X"));
    rodape(p, G2, r);
    conferePaginas(guia("ex_impressao_guia_transito_masquedo", QStringLiteral("X")), {p});
}

// The series: Masquedo, Sorvanta and Trevala print "3" for "1" and the text as typed otherwise
// ("01", nothing for an empty one); Masquedo Trevala and Fonsequi always as typed.
TEST_F(GuiaTransitoTest, TheSeriesOnePrintsAsThreeOnThreeOfThePermits)
{
    itens(1);
    struct Caso {
        const char *nome;
        L serie;
        QString digitada, impressa;
    };
    const std::vector<Caso> casos = {
        {"ex_impressao_guia_transito_masquedo", G2.serie, "1", "3"},
        {"ex_impressao_guia_transito_masquedo", G2.serie, "01", "01"},
        {"ex_impressao_guia_transito_masquedo", G2.serie, "", ""},
        {"ex_impressao_guia_transito_masquedo_sorvanta", G3.serie, "1", "3"},
        {"ex_impressao_guia_transito_masquedo_sorvanta", G3.serie, "01", "01"},
        {"ex_impressao_guia_transito_trevala", G6.serie, "1", "3"},
        {"ex_impressao_guia_transito_trevala", G6.serie, "", ""},
        {"ex_ImpressaoGuiaTransitoMasquedoTrevala", G4.serie, "1", "1"},
        {"ex_impressao_guia_transito_fonsequi", G5.serie, "1", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.digitada.toStdString());
        const auto pg = guia(c.nome, QString(), c.digitada);
        ASSERT_EQ(pg.size(), 1u);
        // The series' place and the two columns after it.
        EXPECT_EQ(pg[0].section('\n', c.serie.l - 1, c.serie.l - 1).mid(c.serie.c - 1, 4).trimmed().toStdString(), c.impressa.toStdString());
    }
}

// Fonsequi (G5, 14 lines from 17, 48 lines at 8 per inch set before the document opens): items,
// observation and strike-out lines from column 1, observation lines of 131 characters (131 take
// one line, 132 two), the firm "VIZIVAREDURA", and the place and date on line 49 of the 48-line
// page; 15 items make a second page.
TEST_F(GuiaTransitoTest, FonsequiPermitOfObservationLinesOf131AndItsDateOnLine49)
{
    const auto v = itens(15);
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO = 'ITEM 15'");
    const QString texto = letras(262);
    for (int tamanho : {131, 132}) {
        SCOPED_TRACE(tamanho);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO <> 'ITEM 01'");
        const int k = tamanho == 131 ? 1 : 2;
        PaginaEsperada p(kFonsequi);
        RodapeG r;
        r.firma = QStringLiteral("VIZIVAREDURA");
        linhasItens(p, G5, 17, v, 1, 1, r);
        riscos(p, 1, 18, 30 - k, 131);
        p.escreve(31 - k, 1, texto.left(131));
        if (k == 2)
            p.escreve(30, 1, texto.mid(131, 1));
        rodape(p, G5, r);
        conferePaginas(guia("ex_impressao_guia_transito_fonsequi", texto.left(tamanho)), {p});
        EXPECT_EQ(paginas()[0].count('\n'), 48) << "the date is the 49th line";
        EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 48);
        EXPECT_EQ(form->RDprint1->TamanhoQteLPP, TLpp::Oito);
        EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 136);
        // The date reaches the printer before the page's form feed.
        ASSERT_EQ(spool.size(), 1);
        const QByteArray ano = QByteArray::number(QDate::currentDate().year());
        EXPECT_LT(spool.last().indexOf(ano), spool.last().indexOf('\f'));
        spool.clear();
    }
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    itens(15);
    PaginaEsperada p1(kFonsequi), p2(kFonsequi);
    RodapeG r1, r2;
    r1.firma = r2.firma = QStringLiteral("VIZIVAREDURA");
    linhasItens(p1, G5, 17, v, 1, 14, r1);
    rodape(p1, G5, r1);
    linhasItens(p2, G5, 17, v, 15, 15, r2);
    riscos(p2, 1, 18, 30, 131);
    rodape(p2, G5, r2);
    conferePaginas(guia("ex_impressao_guia_transito_fonsequi"), {p1, p2});
}

// Sorvanta (G3, 12 lines from 17 on both pages): 12 items of either kind fill one page; 10 items
// and 200 characters put the observation on lines 27 and 28 (block start 26); 23 items and 100
// characters: items 1 to 11 and the observation on line 28, items 12 to 23 with their own
// totals, then a page of strike-out lines 17 to 27, the observation and zero totals.
TEST_F(GuiaTransitoTest, SorvantaPages)
{
    for (int produto : {103, 102}) {
        SCOPED_TRACE(produto);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        const auto v = itens(12, 5001, produto);
        PaginaEsperada p(kMasquedo);
        RodapeG r;
        linhasItens(p, G3, 17, v, 1, 12, r);
        rodape(p, G3, r);
        conferePaginas(guia("ex_impressao_guia_transito_masquedo_sorvanta"), {p});
    }
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    auto v = itens(10);
    const QString obs = letras(200);
    {
        PaginaEsperada p(kMasquedo);
        RodapeG r;
        linhasItens(p, G3, 17, v, 1, 10, r);
        p.escreve(27, 8, obs.left(120));
        p.escreve(28, 8, obs.mid(120));
        rodape(p, G3, r);
        conferePaginas(guia("ex_impressao_guia_transito_masquedo_sorvanta", obs), {p});
    }
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    v = itens(23);
    PaginaEsperada p1(kMasquedo), p2(kMasquedo), p3(kMasquedo);
    RodapeG r1, r2, r3;
    linhasItens(p1, G3, 17, v, 1, 11, r1);
    p1.escreve(28, 8, obs.left(100));
    rodape(p1, G3, r1);
    linhasItens(p2, G3, 17, v, 12, 23, r2);
    rodape(p2, G3, r2);
    riscos(p3, 8, 17, 27);
    p3.escreve(28, 8, obs.left(100));
    rodape(p3, G3, r3);
    conferePaginas(guia("ex_impressao_guia_transito_masquedo_sorvanta", obs.left(100)), {p1, p2, p3});
}

// Masquedo Trevala (G4, 18 lines from 16 on both pages): the footer printed at the item loop's
// page break has the consignee at column 107 (the inedible page's the sender too), the last
// footer both at 106; the series as typed; 18 items make one page.
TEST_F(GuiaTransitoTest, MasquedoTrevalaItemLoopFooterShiftsTheConsignee)
{
    for (int produto : {103, 102}) {
        SCOPED_TRACE(produto);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        const auto v = itens(19, 5001, produto);
        G quebra = G4;
        quebra.consig.c = 107;
        if (produto == 102)
            quebra.remetente.c = 107;
        PaginaEsperada p1(kMasquedo), p2(kMasquedo);
        RodapeG r1, r2;
        r1.serie = r2.serie = QStringLiteral("1");
        linhasItens(p1, G4, 16, v, 1, 18, r1);
        rodape(p1, quebra, r1);
        linhasItens(p2, G4, 16, v, 19, 19, r2);
        riscos(p2, 8, 17, 33);
        rodape(p2, G4, r2);
        conferePaginas(guia("ex_ImpressaoGuiaTransitoMasquedoTrevala", QString(), QStringLiteral("1")), {p1, p2});
        // 18 items: one page, its only footer the last one.
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO = 'ITEM 19'");
        PaginaEsperada p(kMasquedo);
        RodapeG r;
        linhasItens(p, G4, 16, v, 1, 18, r);
        rodape(p, G4, r);
        conferePaginas(guia("ex_ImpressaoGuiaTransitoMasquedoTrevala"), {p});
    }
}

// Trevala's edible page (G6, 13 lines from 15): product code and plant at column 7, the
// observation right below the last item, one strike-out line at column 7, the rest empty; the
// note's brand at the firm's place, "SIF - " and the row's plant whatever EdtSif holds, the place
// and date in the normal font; the year at column 143 lies past the 136-column page's edge.
TEST_F(GuiaTransitoTest, TrevalaEdiblePageWithItsOwnEndPhase)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET MARCA = 'BOI DOURADO' WHERE SEQUENCIAL_NOTA_SAIDA = 5001");
    const auto v = itens(3);
    const QString obs = letras(100);
    auto imprimeTrevala = [&](const QString &o, const QString &serie) {
        configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QStringLiteral("ex_impressao_guia_transito_trevala"));
        abre();
        form->EdtSif->SetText(QStringLiteral("9999"));
        form->edSerie->SetText(serie);
        form->Memo1->SetText(o);
        imprime(0);
        return paginas();
    };
    RodapeG base;
    base.firma = QStringLiteral("BOI DOURADO");
    base.anoCurto = true;
    {
        PaginaEsperada p(kTrevala);
        RodapeG r = base;
        r.dataNormal = true;
        linhasItens(p, G6, 15, v, 1, 3, r);
        p.escreve(18, 8, obs);
        riscos(p, 7, 19, 19);
        rodape(p, G6, r);
        conferePaginas(imprimeTrevala(obs, QStringLiteral("2")), {p});
        EXPECT_EQ(paginas()[0].section('\n', 29, 29).mid(39, 11), "BOI DOURADO");
        EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 136);
        EXPECT_EQ(form->RDprint1->FonteTamanhoPadrao, TFonteTamanho::S20cpp);
    }
    // 14 items and the series "1": the item loop's footer has its "3" at column 60 and the place
    // and date in [comp17]; the last page one item, one strike-out line and the "3" at 53.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    const auto w = itens(14);
    PaginaEsperada p1(kTrevala), p2(kTrevala);
    RodapeG r1 = base, r2 = base;
    r1.serie = r2.serie = QStringLiteral("3");
    r1.serieEm = {27, 60};
    r2.dataNormal = true;
    linhasItens(p1, G6, 15, w, 1, 13, r1);
    rodape(p1, G6, r1);
    linhasItens(p2, G6, 15, w, 14, 14, r2);
    riscos(p2, 7, 16, 16);
    rodape(p2, G6, r2);
    conferePaginas(imprimeTrevala(QString(), QStringLiteral("1")), {p1, p2});
    // 11 items and one observation line leave no room above the block start (line 26): the
    // observation goes on a further page, whose footer shows zero totals.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    const auto u = itens(11);
    PaginaEsperada q1(kTrevala), q2(kTrevala);
    RodapeG s1 = base, s2 = base;
    s1.dataNormal = s2.dataNormal = true;
    linhasItens(q1, G6, 15, u, 1, 11, s1);
    rodape(q1, G6, s1);
    q2.escreve(15, 8, obs);
    riscos(q2, 7, 16, 16);
    rodape(q2, G6, s2);
    conferePaginas(imprimeTrevala(obs, QStringLiteral("2")), {q1, q2});
}

// Trevala's inedible page holds 12 item lines (15 to 26, above its footer at 27): 12 items fill
// it; the 13th goes on a second page with strike-out lines 16 to 26. The item loop's footer has
// the place and date in [normal] and the copies at 89; the last footer [comp17] and copies at 104.
TEST_F(GuiaTransitoTest, TrevalaInediblePageOfTwelveLines)
{
    const auto v = itens(13, 5001, 102);
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO = 'ITEM 13'");
    G ultimo = G6;
    ultimo.vias.c = 104;
    RodapeG base;
    base.firma = QString();
    base.anoCurto = true;
    {
        PaginaEsperada p(kTrevala);
        RodapeG r = base;
        linhasItens(p, G6, 15, v, 1, 12, r);
        rodape(p, ultimo, r);
        conferePaginas(guia("ex_impressao_guia_transito_trevala"), {p});
    }
    itemNota(5001, 102, v[12].descricao, v[12].qtd, v[12].peso);
    PaginaEsperada p1(kTrevala), p2(kTrevala);
    RodapeG r1 = base, r2 = base;
    r1.dataNormal = true;
    linhasItens(p1, G6, 15, v, 1, 12, r1);
    rodape(p1, G6, r1);
    linhasItens(p2, G6, 15, v, 13, 13, r2);
    riscos(p2, 8, 16, 26);
    rodape(p2, ultimo, r2);
    conferePaginas(guia("ex_impressao_guia_transito_trevala"), {p1, p2});
}

// A note of edible and inedible products prints all its items on one page variant, the edible
// one (Masquedo's G2 from line 17).
TEST_F(GuiaTransitoTest, AMixedNoteIsNotSplit)
{
    itemNota(5001, 102, QStringLiteral("Sebo"), 3, 40);
    itemNota(5001, 103, QStringLiteral("Traseiro"), 2, 25);
    const std::vector<Item> v = {{QStringLiteral("Sebo"), 40, 3, QStringLiteral("SACOS")}, {QStringLiteral("Traseiro"), 25, 2, QStringLiteral("CAIXAS")}};
    PaginaEsperada p(kMasquedo);
    RodapeG r;
    linhasItens(p, G2, 17, v, 1, 2, r);
    riscos(p, 8, 19, 34);
    rodape(p, G2, r);
    conferePaginas(guia("ex_impressao_guia_transito_masquedo"), {p});
}

}  // namespace
