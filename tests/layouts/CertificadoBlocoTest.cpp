// The sanitary certificates and transit permits of Vacorina, TLW and KVD with a footer block on
// every page, printed from the parameter form: pages whose expected text is written here from the
// members' constants and footer tables (the TLW permit on both of its pages), and the footer's
// rules (mark, origin, transport, "DIVERSOS", consignee cut, seal time, loading city).
#include "CertificadoFixture.h"
#include "db/DatabaseError.h"
#include "layouts/U_ImpressaoCertificadoSanitarioVacorina.h"
#include "sys/Settings.h"

namespace {

using namespace teste_certificado;

// A footer table, copied field by field (line, column); a loading city on line 0 is not printed.
struct B {
    L notas, serie, peso, qtd, graus, embarque, remetente, marca, consig, origem, embarcador, transporte, destino, hora, lacre, vias, cidade, dia, mes, ano;
};
const B kRodCertVacorina{{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
                         {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {0, 0}, {44, 76}, {44, 100}, {44, 120}};
const B kRodCertTLW{{24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94}, {28, 28},
                    {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {0, 0}, {33, 95}, {33, 105}, {33, 134}};
const B kRodCertKVD{{24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89}, {28, 32},
                    {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {0, 0}, {34, 87}, {34, 95}, {34, 132}};
const B kRodGuiaVacorina{{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
                         {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {44, 39}, {44, 84}, {44, 105}, {44, 130}};
const B kRodGuiaTLWNao{{25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92}, {28, 30}, {28, 97}, {29, 37},
                       {29, 95}, {31, 30}, {31, 90}, {32, 39}, {32, 92}, {34, 78}, {36, 50}, {36, 95}, {36, 108}, {36, 134}};
const B kRodGuiaTLW{{29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98}, {33, 26}, {33, 103}, {35, 35},
                    {35, 102}, {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75}, {49, 50}, {49, 92}, {49, 103}, {49, 134}};
const B kRodGuiaKVD{{24, 33}, {24, 64}, {24, 75}, {24, 95}, {24, 119}, {25, 36}, {25, 100}, {26, 34}, {26, 104}, {27, 44},
                    {27, 102}, {28, 36}, {28, 97}, {29, 45}, {29, 101}, {30, 87}, {33, 38}, {33, 84}, {33, 95}, {33, 132}};

// The member constants: export, document (0 permit, 1 certificate), page lines and columns, L0,
// N, description, weight, quantity and packing columns, W, consignee characters kept, default
// mark, row of "CONTINUA..." at an observation break (0: none), footer.
struct Membro {
    const char *nome;
    int documento, linhas, colunas, L0, N, cDesc, cPeso, cQtd, cVol, W, corte;
    bool marcaPadrao;
    int continuaObs;
    const B *rodape;
};
const Membro kCertVacorina{"ex_impressao_certificado_sanitario_vacorina", 1, 64, 133, 14, 16, 5, 76, 97, 110, 132, 0, true, 33, &kRodCertVacorina};
const Membro kCertTLW{"ex_impressao_certificado_sanitario_avulso_tlwbeef", 1, 44, 136, 14, 10, 5, 78, 95, 111, 132, 0, false, 25, &kRodCertTLW};
const Membro kCertKVD{"ex_impressao_certificado_sanitario_kvd_alimentos", 1, 48, 136, 12, 11, 7, 75, 95, 120, 130, 34, false, 25, &kRodCertKVD};
const Membro kGuiaVacorina{"ex_impressao_guia_transito_vacorina", 0, 64, 133, 14, 16, 5, 76, 97, 110, 132, 0, true, 0, &kRodGuiaVacorina};
const Membro kGuiaTLWNao{"ex_impressao_guia_transito_avulso_tlwbeef", 0, 44, 136, 15, 9, 8, 70, 90, 110, 128, 0, false, 0, &kRodGuiaTLWNao};
const Membro kGuiaTLW{"ex_impressao_guia_transito_avulso_tlwbeef", 0, 63, 140, 16, 12, 8, 70, 90, 114, 128, 0, false, 0, &kRodGuiaTLW};
const Membro kGuiaKVD{"ex_impressao_guia_transito_kvd_alimentos", 0, 44, 136, 12, 12, 13, 75, 95, 119, 125, 34, false, 0, &kRodGuiaKVD};

// What the fixture's note 5001 prints in the footer.
struct RodapeB {
    double peso = 0, qtd = 0;
    QString consig = QStringLiteral("Açougue Teste");
    QString destino = QStringLiteral("Palmas - TO");
    QString marca = QStringLiteral("SIF 4455");  // Vacorina's default mark; the others print the note's blank mark
    QString origem = QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234");
    QString transporte = QStringLiteral("CAMINHAO BAU - ABC1D23");
    QString hora = QStringLiteral("14:30:00");
    QString cidade = QStringLiteral("               Araguaína,");  // right-aligned in 24, then the comma
};

void rodape(PaginaEsperada &p, const Membro &m, const RodapeB &r)
{
    const B &t = *m.rodape;
    p.escreve(t.notas, QStringLiteral("700"));
    p.escreve(t.serie, QStringLiteral("2"));
    p.escreve(t.peso, direita(milhar(r.peso, 3), 15));
    // Certificates: three decimals in 9; permits as the item lines, two in 10.
    p.escreve(t.qtd, m.documento == 1 ? direita(milhar(r.qtd, 3), 9) : direita(milhar(r.qtd, 2), 10));
    p.escreve(t.graus, QStringLiteral("5 GRAUS"));
    p.escreve(t.embarque, QStringLiteral("Araguaína - TO"));
    p.escreve(t.remetente, QStringLiteral("Frigorífico Teste Ltda"));
    p.escreve(t.marca, m.marcaPadrao ? r.marca : QStringLiteral(" "));
    p.escreve(t.consig, r.consig);
    p.escreve(t.origem, r.origem);
    p.escreve(t.embarcador, QStringLiteral("Frigorífico Teste Ltda"));
    p.escreve(t.transporte, r.transporte);
    p.escreve(t.destino, r.destino);
    p.escreve(t.hora, r.hora);
    p.escreve(t.lacre, QStringLiteral("L-77"));
    p.escreve(t.vias, QStringLiteral("03"));
    if (t.cidade.l)
        p.escreve(t.cidade, r.cidade, true);
    const QDate hoje = QDate::currentDate();
    p.escreve(t.dia, QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')), true);
    p.escreve(t.mes, QString::fromUtf8(kMeses[hoje.month() - 1]), true);
    p.escreve(t.ano, QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0')), true);
}

// The observation as printed: "OBS: " and the text, in chunks of W, the last completed with
// asterisks.
QStringList pedacos(const QString &texto, int W)
{
    QStringList out;
    const QString t = QStringLiteral("OBS: ") + texto;
    for (int i = 0; i < t.size(); i += W)
        out << t.mid(i, W).leftJustified(W, '*');
    return out;
}

// A page: items v[de-1 .. ate-1] from L0, then the observation chunks, lines of asterisks down to
// L0+N-1, the footer, and "CONTINUA..." at column 125 of row `continua` (0: none).
PaginaEsperada pagina(const Membro &m, const std::vector<Item> &v, int de, int ate, const QStringList &obs, int continua, RodapeB r = RodapeB())
{
    PaginaEsperada p(Folha{m.colunas, k17});
    int linha = m.L0;
    for (int i = de; i <= ate; ++i, ++linha) {
        const Item &it = v[size_t(i - 1)];
        p.escreve(linha, m.cDesc, it.descricao);
        p.escreve(linha, m.cPeso, direita(milhar(it.peso, 3), 15));
        p.escreve(linha, m.cQtd, direita(milhar(it.qtd, 2), 10));
        p.escreve(linha, m.cVol, it.volume);
        r.peso += it.peso;
        r.qtd += it.qtd;
    }
    for (const QString &o : obs)
        p.escreve(linha++, m.cDesc, o);
    for (; linha < m.L0 + m.N; ++linha)
        p.escreve(linha, m.cDesc, QString(m.W, '*'));
    rodape(p, m, r);
    if (continua)
        p.escreve(continua, 125, QStringLiteral("CONTINUA..."));
    return p;
}

class CertificadoBlocoTest : public CertificadoSanitarioTest {
protected:
    void SetUp() override
    {
        CertificadoSanitarioTest::SetUp();
        sys::setSetting(QStringLiteral("certificado/sif_vacorina"), QStringLiteral("4455"));
    }
    std::vector<QString> imprimeMembro(const Membro &m, const QString &obs = QString())
    {
        configura(m.documento == 1 ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(m.nome));
        abre();
        form->Memo1->SetText(obs);
        imprime(m.documento);
        EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, m.linhas) << m.nome;
        EXPECT_EQ(form->RDprint1->TamanhoQteColunas, m.colunas) << m.nome;
        return paginas();
    }
    static QString em(const QString &pagina, int linha, int coluna, int tamanho) { return pagina.section('\n', linha - 1, linha - 1).mid(coluna - 1, tamanho); }
};

// Every member on the note kinds that choose its page (the TLW permit's edible page for an edible
// note, its inedible page otherwise; KVD the same for both): N items fill one page without a fill
// line; N + 1 items put "CONTINUA..." at column 125 of the last item row (cut at the page's edge
// on Vacorina's 133 columns) and a second page with one item, the observation, lines of
// asterisks and that item's totals.
TEST_F(CertificadoBlocoTest, EachMemberOnOneAndOnTwoPages)
{
    struct Caso {
        const Membro *m;
        int produto;
    };
    const std::vector<Caso> casos = {{&kCertVacorina, 103}, {&kCertTLW, 102}, {&kCertKVD, 103}, {&kGuiaVacorina, 102},
                                     {&kGuiaTLW, 103},      {&kGuiaTLWNao, 102}, {&kGuiaKVD, 103}, {&kGuiaKVD, 102}};
    const QString obs = QStringLiteral("PRODUTO INSPECIONADO");
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.m->nome) + " " + std::to_string(c.produto));
        const Membro &m = *c.m;
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        const auto v = itens(m.N + 1, 5001, c.produto);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO = 'ITEM %1'").arg(m.N + 1, 2, 10, QLatin1Char('0')));
        conferePaginas(imprimeMembro(m), {pagina(m, v, 1, m.N, {}, 0)});
        EXPECT_EQ(form->layout_comestivel, m.documento == 0 && m.nome != kGuiaVacorina.nome ? (c.produto == 103 ? 1 : 0) : 0);
        itemNota(5001, c.produto, v[size_t(m.N)].descricao, v[size_t(m.N)].qtd, v[size_t(m.N)].peso);
        conferePaginas(imprimeMembro(m, obs), {pagina(m, v, 1, m.N, {}, m.L0 + m.N - 1), pagina(m, v, m.N + 1, m.N + 1, pedacos(obs, m.W), 0)});
    }
}

// A full item area and an observation. Certificates: the observation loop breaks the page at
// once, "CONTINUA..." on the row the footer routine leaves (Vacorina 33, TLW 25, KVD 25).
// Permits: the page breaks before the observation, "CONTINUA..." on the last item row. The next
// page holds the observation and lines of asterisks, and its footer shows zero totals (its own
// page's).
TEST_F(CertificadoBlocoTest, AFullItemAreaAndAnObservation)
{
    const QString obs = QStringLiteral("PRODUTO INSPECIONADO");
    for (const Membro *m : {&kCertVacorina, &kCertTLW, &kCertKVD, &kGuiaVacorina, &kGuiaTLW, &kGuiaKVD}) {
        SCOPED_TRACE(m->nome);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        const auto v = itens(m->N);
        const int continua = m->documento == 1 ? m->continuaObs : m->L0 + m->N - 1;
        conferePaginas(imprimeMembro(*m, obs), {pagina(*m, v, 1, m->N, {}, continua), pagina(*m, v, 1, 0, pedacos(obs, m->W), 0)});
        // Cut at the page's edge: 9 of its characters from column 125 of 133.
        if (m->colunas == 133) {
            EXPECT_EQ(em(paginas().at(0), continua, 125, 20), "CONTINUA.");
        }
    }
    EXPECT_EQ(paginas().at(0).section('\n', 22, 22).mid(124), "CONTINUA...") << "KVD permit: row 23";
}

// A memo of blank lines prints no "OBS: " line. On the certificates a full area then closes the
// one page; the permits count the memo's lines and break the page anyway: the next page holds N
// lines of asterisks and zero totals. With room left, the rest of the area is asterisks.
TEST_F(CertificadoBlocoTest, AMemoOfBlankLines)
{
    const QString memo = QStringLiteral("   \n\n  ");
    for (const Membro *m : {&kCertVacorina, &kCertKVD, &kGuiaVacorina, &kGuiaTLW, &kGuiaKVD}) {
        SCOPED_TRACE(m->nome);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        const auto v = itens(m->N);
        if (m->documento == 1)
            conferePaginas(imprimeMembro(*m, memo), {pagina(*m, v, 1, m->N, {}, 0)});
        else
            conferePaginas(imprimeMembro(*m, memo), {pagina(*m, v, 1, m->N, {}, m->L0 + m->N - 1), pagina(*m, v, 1, 0, {}, 0)});
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE DESCRICAO <> 'ITEM 01'"));
        conferePaginas(imprimeMembro(*m, memo), {pagina(*m, v, 1, 1, {}, 0)});
    }
}

// An observation longer than W prints in chunks of W on consecutive rows, only the last completed
// with asterisks (one of exactly W gets none); memo lines are joined by one blank. On the TLW
// inedible permit it breaks the page after row 23 (L0+N-1) without "CONTINUA...", and goes on at
// row 15; on the TLW certificate the observation break prints "CONTINUA..." on row 25.
TEST_F(CertificadoBlocoTest, AnObservationInChunksAcrossTheItemArea)
{
    QString texto;
    for (int i = 0; i < 700; ++i)
        texto += QChar('a' + i % 26);
    const auto v = itens(5, 5001, 102);
    {
        // "OBS: " and 123 characters: exactly one chunk of 128, no asterisk.
        const QString t = texto.left(123);
        const QStringList ch = pedacos(t, 128);
        ASSERT_EQ(ch.size(), 1);
        ASSERT_FALSE(ch[0].contains('*'));
        conferePaginas(imprimeMembro(kGuiaTLWNao, t), {pagina(kGuiaTLWNao, v, 1, 5, ch, 0)});
    }
    // Two memo lines joined, 5 + 600 characters in five chunks: rows 20 to 23, then row 15.
    const QString memo = QStringLiteral("  ") + texto.left(300) + QStringLiteral("  \n  ") + texto.mid(300, 299) + QStringLiteral(" ");
    const QStringList ch = pedacos(texto.left(300) + QLatin1Char(' ') + texto.mid(300, 299), 128);
    ASSERT_EQ(ch.size(), 5);
    conferePaginas(imprimeMembro(kGuiaTLWNao, memo), {pagina(kGuiaTLWNao, v, 1, 5, ch.mid(0, 4), 0), pagina(kGuiaTLWNao, v, 1, 0, ch.mid(4), 0)});
    // The TLW certificate (10 rows from 14): 5 items and five chunks of 132 on rows 19 to 23 fill
    // the page; one chunk more breaks it with "CONTINUA..." on row 25.
    const QStringList cc = pedacos(texto.left(300) + QLatin1Char(' ') + texto.mid(300, 299), 132);
    ASSERT_EQ(cc.size(), 5);
    conferePaginas(imprimeMembro(kCertTLW, memo), {pagina(kCertTLW, v, 1, 5, cc, 0)});
    // 700 characters: six chunks, five on rows 19 to 23, the sixth on a new page.
    const QStringList seis = pedacos(texto, 132);
    ASSERT_EQ(seis.size(), 6);
    conferePaginas(imprimeMembro(kCertTLW, texto), {pagina(kCertTLW, v, 1, 5, seis.mid(0, 5), kCertTLW.continuaObs), pagina(kCertTLW, v, 1, 0, seis.mid(5), 0)});
}

// The footer's rules, on the first page of one item.
TEST_F(CertificadoBlocoTest, TheFooterRules)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 2, 25);
    // A blank mark: Vacorina prints its default; a mark of the note prints as it is.
    auto pagina1 = [&](const Membro &m) { return imprimeMembro(m).at(0); };
    EXPECT_EQ(em(pagina1(kGuiaVacorina), 35, 34, 8), "SIF 4455");
    EXPECT_EQ(em(pagina1(kCertVacorina), 35, 34, 8), "SIF 4455");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET MARCA = 'BOI DOURADO' WHERE SEQUENCIAL_NOTA_SAIDA = 5001");
    EXPECT_EQ(em(pagina1(kCertVacorina), 35, 34, 11), "BOI DOURADO");
    EXPECT_EQ(em(pagina1(kGuiaKVD), 26, 34, 11), "BOI DOURADO");
    // With IMPRIME_DADOS_CERTIFICADO 1: the origin is the mark and the company's SIF, and the
    // transport starts with "RODOVIARIO".
    struct Transporte {
        int dados;
        QString meio, placa, linha;
    };
    const std::vector<Transporte> transportes = {
        {0, "CAMINHAO BAU", "ABC1D23", "CAMINHAO BAU - ABC1D23"}, {0, "CAMINHAO BAU", "  ", "CAMINHAO BAU"},
        {0, " ", "ABC1D23", "RODOVIARIO - ABC1D23"},             {0, "", "", ""},
        {1, "CAMINHAO BAU", "ABC1D23", "RODOVIARIO - CAMINHAO BAU - ABC1D23"},
        {1, "", "ABC1D23", "RODOVIARIO - ABC1D23"},              {1, "", "", "RODOVIARIO"},
    };
    for (const Transporte &t : transportes) {
        SCOPED_TRACE((t.meio + "/" + t.placa).toStdString());
        host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :D WHERE CODIGO_EMPRESA = 1", {{"D", t.dados}});
        configura(QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"), QString::fromLatin1(kCertTLW.nome));
        abre();
        form->edMeioTransporte->SetText(t.meio);
        form->edPlaca->SetText(t.placa);
        imprime(1);
        const QString p = paginas().at(0);
        EXPECT_EQ(em(p, 29, 25, 60).trimmed().toStdString(), t.linha.toStdString());
        EXPECT_EQ(em(p, 28, 28, 40).trimmed().toStdString(), t.dados ? "BOI DOURADO - S.I.F 1234" : "FRIGORIFICO TESTE- S.I.F 1234");
    }
    // A zero seal time prints no time; the seal number still prints.
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(kGuiaKVD.nome));
    abre();
    form->AdrockDateTimeEdit3->setTime(QTime(0, 0));
    imprime(0);
    EXPECT_EQ(em(paginas().at(0), 29, 45, 8), "        ");
    EXPECT_EQ(em(paginas().at(0), 29, 101, 4), "L-77");
    // "DIVERSOS" for consignee and destination together once the form has decided it.
    abre();
    form->ImprimeDiversos = form->ChecouDiversos = true;
    imprime(0);
    EXPECT_EQ(em(paginas().at(0), 26, 104, 8), "DIVERSOS");
    EXPECT_EQ(em(paginas().at(0), 28, 97, 8), "DIVERSOS");
    // KVD keeps the first 34 characters of the consignee; the others all of it.
    host("UPDATE NOVRA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Supermercados Reunidos do Tocantins Ltda' WHERE CODIGO_CLIENTE = 10");
    EXPECT_EQ(em(pagina1(kCertKVD), 27, 89, 48).trimmed(), "Supermercados Reunidos do Tocantin");
    EXPECT_EQ(em(pagina1(kCertKVD), 27, 89, 48).trimmed().size(), 34);
    EXPECT_EQ(em(pagina1(kCertTLW), 27, 94, 48).trimmed(), "Supermercados Reunidos do Tocantins Ltda");
    // The permits' loading city: right-aligned in 24 and the comma; a longer one whole.
    EXPECT_EQ(em(pagina1(kGuiaKVD), 33, 38, 25), "               Araguaína,");
    host("UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Santa Maria das Barreiras do Norte' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(em(pagina1(kGuiaKVD), 33, 38, 35), "Santa Maria das Barreiras do Norte,");
}

// A page without item lines shows zero totals, whatever the form's running totals hold.
TEST_F(CertificadoBlocoTest, APageWithoutItemsShowsZeroTotals)
{
    const auto v = itens(kGuiaVacorina.N);
    const auto pg = imprimeMembro(kGuiaVacorina, QStringLiteral("OBS"));
    ASSERT_EQ(pg.size(), 2u);
    EXPECT_EQ(em(pg[1], 31, 76, 15), direita(milhar(0, 3), 15));
    EXPECT_EQ(em(pg[1], 31, 97, 10), direita(milhar(0, 2), 10));
    double total = 0;
    for (const Item &i : v)
        total += i.peso;
    EXPECT_EQ(form->Total_Peso, total) << "the form's field keeps the last item page's totals";
}

// The layouts read nothing but the form: a note whose items have no product stops at the edible
// check of the Vacorina layouts (their own) and of the TLW and KVD permits (the form's), with
// the message, and nothing is printed.
TEST_F(CertificadoBlocoTest, NoProductMeansNothingToPrint)
{
    itemNota(5001, 999, QStringLiteral("Serviço de desossa"), 1, 10);
    for (const Membro *m : {&kCertVacorina, &kCertKVD, &kGuiaVacorina, &kGuiaTLW, &kGuiaKVD}) {
        SCOPED_TRACE(m->nome);
        configura(m->documento == 1 ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(m->nome));
        abre();
        form->rgTipoDocumento->SetItemIndex(m->documento);
        EXPECT_THROW(form->B_Imprime->OnClick(form->B_Imprime), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Não há produtos para imprimir!");
        EXPECT_FALSE(form->RDprint1->Aberto());
    }
    EXPECT_TRUE(spool.isEmpty());
}

// Each full-page and footer-block certificate and permit name reaches its own layout through the
// form (its first item at that layout's first item line and description column); a name that is
// no certificate or permit layout gives the form's message and no page.
TEST_F(CertificadoBlocoTest, EveryNameBuiltReachesItsLayoutThroughTheForm)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 2, 25);
    struct Caso {
        const char *nome;
        int documento, linha, coluna;
    };
    const std::vector<Caso> casos = {
        {"ex_impressao_certificado_sanitario_masquedo", 1, 16, 8},
        {"ex_impressao_certificado_sanitario_masquedo_sorvanta", 1, 17, 8},
        {"ex_impressao_certificado_sanitario_masquedo_orlandil", 1, 20, 8},
        {"ex_ImpressaoCertificadoSanitarioMasquedoTrevala", 1, 16, 8},
        {"ex_impressao_certificado_sanitario_ernosta", 1, 18, 12},
        {"ex_impressao_certificado_sanitario_vacorina", 1, 14, 5},
        {"ex_impressao_certificado_sanitario_avulso_tlwbeef", 1, 14, 5},
        {"ex_impressao_certificado_sanitario_kvd_alimentos", 1, 12, 7},
        {"ex_impressao_guia_transito_masquedo", 0, 17, 8},
        {"ex_impressao_guia_transito_masquedo_sorvanta", 0, 17, 8},
        {"ex_ImpressaoGuiaTransitoMasquedoTrevala", 0, 16, 8},
        {"ex_impressao_guia_transito_fonsequi", 0, 17, 1},
        {"ex_impressao_guia_transito_trevala", 0, 15, 20},
        {"ex_impressao_guia_transito_vacorina", 0, 14, 5},
        {"ex_impressao_guia_transito_avulso_tlwbeef", 0, 16, 8},
        {"ex_impressao_guia_transito_kvd_alimentos", 0, 12, 13},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        configura(c.documento == 1 ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(c.nome));
        abre();
        const size_t mensagens = dialogs->shown.size();
        const int jobs = int(spool.size());
        imprime(c.documento);
        EXPECT_EQ(dialogs->shown.size(), mensagens);
        EXPECT_EQ(int(spool.size()), jobs + 1);
        EXPECT_EQ(em(paginas().at(0), c.linha, c.coluna, 8), "Traseiro");
    }
    // An outgoing-invoice layout of the module is not one of them.
    for (const int documento : {1, 0}) {
        const char *nome = "ex_impressao_nota_saida_masquedo";
        SCOPED_TRACE(documento);
        configura(documento == 1 ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(nome));
        abre();
        const int jobs = int(spool.size());
        imprime(documento);
        EXPECT_EQ(dialogs->lastText(), documento == 1 ? "Não foi possível executar a impressão do(s) certificado(s) sanitário!"
                                                      : "Não foi possível executar a impressão da(s) guia(s) de transito!");
        EXPECT_EQ(int(spool.size()), jobs);
    }
}

}  // namespace
