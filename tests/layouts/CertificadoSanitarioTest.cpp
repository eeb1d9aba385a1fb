// The certificate and permit parameter form and the full-page sanitary certificates of Masquedo,
// Sorvanta, Orlandil, Masquedo Trevala and Ernosta: the form's paths (no document, no items, the
// variant statement, preview and print, the configured names, the page of every geometry row,
// the note company's SIF), the shared methods, and pages whose expected text is written here from
// the position tables of the forms (P1 to P5) and the members' page variants.
#include "CertificadoFixture.h"
#include "layouts/CertificadoTexto.h"
#include "layouts/U_ImpressaoCertificadoSanitarioMasquedo.h"
#include "layouts/U_ImpressaoCertificadoSanitarioVacorina.h"
#include "layouts/U_ImpressaoGuiaTransitoMasquedo.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "framework/U_NumEdit.h"
#include "module/ExportacaoModulo.h"
#include "module/Rotinas.h"
#include "print/TextPrinter.h"
#include "sys/Settings.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace teste_certificado;

// The positions of the pre-printed forms, copied field by field from the footer-block table (line,
// column of P1 to P5, in its row order) and the item-line table (description, weight, quantity,
// package kind, observation columns); the members' first item line and area height stand in
// each test beside the table they use.
struct Tabela {
    L notas, serie, peso, qtd, graus, embarque, remetente, firma, consig, sif, embarcador, transporte, destino, hora, lacre, vias, local, dia, mes, ano;
    int cDesc, cPeso, cQtd, cVol, cObs;
};
const Tabela T1{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49}, {41, 106},
                {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}, 8, 80, 103, 122, 8};
const Tabela T2{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49}, {40, 106},
                {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150}, 8, 78, 100, 119, 8};
const Tabela T3{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40}, {37, 106},
                {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150}, 8, 85, 106, 130, 8};
const Tabela T4{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 115}, {42, 37}, {42, 115}, {44, 40}, {44, 115},
                {46, 34}, {46, 115}, {48, 49}, {48, 115}, {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150}, 8, 77, 100, 130, 8};
const Tabela T5{{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126}, {37, 41}, {37, 110}, {39, 41}, {39, 110}, {41, 53}, {41, 110},
                {43, 40}, {43, 110}, {45, 53}, {45, 110}, {47, 103}, {49, 57}, {49, 96}, {49, 112}, {49, 146}, 12, 84, 107, 126, 12};


// What the fixture's note 5001 (company 1, number 700) prints in its footer.
struct Rodape {
    QString notas = QStringLiteral("700");
    QString serie = QStringLiteral("2");
    double peso = 0, qtd = 0;
    QString graus = QStringLiteral("5 GRAUS");  // empty: not printed
    QString embarque = QStringLiteral("Araguaína - TO");
    QString remetente = QStringLiteral("Frigorífico Teste Ltda");
    QString consig = QStringLiteral("Açougue Teste");
    QString sif = QStringLiteral("SIF - 1234");
    QString transporte = QStringLiteral("CAMINHAO BAU");
    QString destino = QStringLiteral("Palmas - TO");
    QString hora = QStringLiteral("14:30:00");  // empty: not printed
    QString lacre = QStringLiteral("L-77");
    QString vias = QStringLiteral("03");
    bool anoCurto = false;
};

void rodape(Pagina &p, const Tabela &t, const Rodape &r)
{
    p.put(t.notas, r.notas);
    p.put(t.serie, r.serie);
    p.put(t.peso, direita(milhar(r.peso, 3), 15));
    p.put(t.qtd, direita(milhar(r.qtd, 2), 10));
    if (!r.graus.isEmpty())
        p.put(t.graus, r.graus);
    p.put(t.embarque, r.embarque);
    p.put(t.remetente, r.remetente);
    p.put(t.firma, QStringLiteral("MASQUEDO"));
    p.put(t.consig, r.consig);
    p.put(t.sif, r.sif);
    p.put(t.embarcador, r.remetente);
    p.put(t.transporte, r.transporte);
    p.put(t.destino, r.destino);
    if (!r.hora.isEmpty())
        p.put(t.hora, r.hora);
    p.put(t.lacre, r.lacre);
    p.put(t.vias, r.vias);
    const QDate hoje = QDate::currentDate();
    p.put(t.local, direita(r.embarque, 30));
    p.put(t.dia, QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')));
    p.put(t.mes, QString::fromUtf8(kMeses[hoje.month() - 1]));
    p.put(t.ano, r.anoCurto ? QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(hoje.year()));
}

void item(Pagina &p, const Tabela &t, int linha, const Item &i)
{
    p.put(linha, t.cDesc, i.descricao);
    p.put(linha, t.cPeso, direita(milhar(i.peso, 3), 15));
    p.put(linha, t.cQtd, direita(milhar(i.qtd, 2), 10));
    p.put(linha, t.cVol, i.volume);
}
void riscos(Pagina &p, const Tabela &t, int de, int ate)
{
    for (int l = de; l <= ate; ++l)
        p.put(l, t.cObs, QString(120, 'x'));
}


// P1 edible page (first item line 16, 18 lines): two items, an observation of 130 characters
// (two lines: the block is lines 32 and 33), strike-out lines 18 to 31, the footer at P1.
TEST_F(CertificadoSanitarioTest, MasquedoEdiblePageWithItsObservationBlockAndFooter)
{
    itemNota(5001, 101, QStringLiteral("Dianteiro"), 12, 1234.5);
    itemNota(5001, 102, QStringLiteral("Sebo"), 3, 40);
    abre();
    const QString obs = QString(100, 'A') + "\r\n" + QString(28, 'B');  // a line break counts as two of the 120
    form->Memo1->SetText(QStringLiteral("  ") + obs + QStringLiteral(" \n"));
    imprime();
    Pagina p;
    // Ordered by description: the product's certificate description, then the item's own.
    item(p, T1, 16, {QStringLiteral("CARNE BOVINA DIANTEIRO"), 1234.5, 12, QStringLiteral("CAIXAS")});
    item(p, T1, 17, {QStringLiteral("Sebo"), 40, 3, QStringLiteral("SACOS")});
    riscos(p, T1, 18, 31);
    QString o = obs;
    o.replace('\r', ' ').replace('\n', ' ');
    p.put(32, 8, o.left(120).trimmed());
    p.put(33, 8, o.mid(120).trimmed());
    Rodape r;
    r.peso = 1274.5;
    r.qtd = 15;
    rodape(p, T1, r);
    ASSERT_EQ(paginas().size(), 1u);
    EXPECT_EQ((paginas()[0]).toStdString(), p.texto().toStdString());
    EXPECT_EQ(spool.size(), 1);
    // Several rows of one customer: never "DIVERSOS".
    EXPECT_TRUE(form->ChecouDiversos);
    EXPECT_FALSE(form->ImprimeDiversos);
    // The page of the certificate's row.
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 57);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 155);
}

// 18 items without observation fill P1's area: one page, no strike-out line.
TEST_F(CertificadoSanitarioTest, EighteenItemsFillOnePage)
{
    const auto v = itens(18);
    abre();
    imprime();
    Pagina p;
    Rodape r;
    for (int i = 0; i < 18; ++i) {
        item(p, T1, 16 + i, v[size_t(i)]);
        r.peso += v[size_t(i)].peso;
        r.qtd += v[size_t(i)].qtd;
    }
    rodape(p, T1, r);
    ASSERT_EQ(paginas().size(), 1u);
    EXPECT_EQ(paginas()[0].toStdString(), p.texto().toStdString());
    EXPECT_FALSE(paginas()[0].contains(QStringLiteral("xxxx")));
}

// 18 items fill P1's area; the 19th goes on a second page with 17 strike-out lines; each footer
// has its own page's totals.
TEST_F(CertificadoSanitarioTest, NineteenItemsMakeASecondPageWithItsOwnTotals)
{
    const auto v = itens(19);
    abre();
    imprime();
    Pagina p1, p2;
    Rodape r1, r2;
    for (int i = 0; i < 18; ++i) {
        item(p1, T1, 16 + i, v[size_t(i)]);
        r1.peso += v[size_t(i)].peso;
        r1.qtd += v[size_t(i)].qtd;
    }
    rodape(p1, T1, r1);
    item(p2, T1, 16, v[18]);
    riscos(p2, T1, 17, 33);
    r2.peso = v[18].peso;
    r2.qtd = v[18].qtd;
    rodape(p2, T1, r2);
    const auto pg = paginas();
    ASSERT_EQ(pg.size(), 2u);
    EXPECT_EQ((pg[0]).toStdString(), p1.texto().toStdString());
    EXPECT_EQ((pg[1]).toStdString(), p2.texto().toStdString());
}

// With one observation line (k = 1): exactly 17 items end the page with the observation once;
// 18 items put it at the foot of the first page and again on the last; 35 items fill the last
// page, so a third page has strike-out lines, the observation and zero totals.
TEST_F(CertificadoSanitarioTest, TheObservationFollowsTheItemsAndRepeatsOnTheLastPage)
{
    const QString obs = QStringLiteral("PRODUTO INSPECIONADO");
    struct Caso {
        int itens;
        std::vector<std::vector<int>> porPagina;  // item numbers of each page
        std::vector<std::pair<int, int>> riscos;  // strike-out lines of each page (0, 0: none)
        std::vector<bool> observacao;             // the observation at line 33
    };
    const std::vector<Caso> casos = {
        {17, {{1, 17}}, {{0, 0}}, {true}},
        {18, {{1, 17}, {18, 18}}, {{0, 0}, {17, 32}}, {true, true}},
        {35, {{1, 17}, {18, 35}, {}}, {{0, 0}, {0, 0}, {16, 32}}, {true, false, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.itens);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        const auto v = itens(c.itens);
        abre();
        form->Memo1->SetText(obs);
        imprime();
        const auto pg = paginas();
        ASSERT_EQ(pg.size(), c.porPagina.size());
        for (size_t n = 0; n < pg.size(); ++n) {
            Pagina p;
            Rodape r;
            if (!c.porPagina[n].empty())
                for (int i = c.porPagina[n][0]; i <= c.porPagina[n][1]; ++i) {
                    item(p, T1, 16 + i - c.porPagina[n][0], v[size_t(i - 1)]);
                    r.peso += v[size_t(i - 1)].peso;
                    r.qtd += v[size_t(i - 1)].qtd;
                }
            if (c.riscos[n].first)
                riscos(p, T1, c.riscos[n].first, c.riscos[n].second);
            if (c.observacao[n])
                p.put(33, 8, obs);
            rodape(p, T1, r);
            EXPECT_EQ((pg[n]).toStdString(), p.texto().toStdString()) << "page " << n + 1;
        }
    }
}

// The number of observation lines by length: 1 to 120 one, 121 two, 960 eight; a longer text is
// cut at the block's end (nothing above the block start is overwritten).
TEST_F(CertificadoSanitarioTest, ObservationLinesByLengthAndALongerOneCut)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    QString texto;
    for (int i = 0; i < 1100; ++i)
        texto += QChar('a' + i % 26);
    for (int tamanho : {1, 120, 121, 960, 1100}) {
        SCOPED_TRACE(tamanho);
        abre();
        form->Memo1->SetText(texto.left(tamanho));
        imprime();
        const int k = std::min(8, (std::min(tamanho, 960) + 119) / 120);
        Pagina p;
        item(p, T1, 16, {QStringLiteral("Traseiro"), 10, 1, QStringLiteral("CAIXAS")});
        riscos(p, T1, 17, 33 - k);
        for (int i = 0; i < k; ++i)
            p.put(34 - k + i, 8, texto.left(std::min(tamanho, 960)).mid(120 * i, 120));
        Rodape r;
        r.peso = 10;
        r.qtd = 1;
        rodape(p, T1, r);
        ASSERT_EQ(paginas().size(), 1u);
        EXPECT_EQ((paginas()[0]).toStdString(), p.texto().toStdString());
    }
}

// Each member on its own form and page variant, with the footer's switches: degrees "0" not
// printed, no transport ("ROD: " and the plate), blank SIF (the company's), zero seal time
// (nothing, Orlandil "XXXXXX" and a two-digit year).
TEST_F(CertificadoSanitarioTest, EachMemberPrintsItsOwnPageVariant)
{
    itemNota(5001, 102, QStringLiteral("Sebo"), 3, 40);  // inedible
    struct Caso {
        const char *nome;
        const Tabela *t;
        int primeira, altura;
        bool orlandil;
    };
    const std::vector<Caso> casos = {
        {"ex_impressao_certificado_sanitario_masquedo", &T2, 19, 14, false},
        {"ex_impressao_certificado_sanitario_masquedo_sorvanta", &T3, 17, 12, false},
        {"ex_impressao_certificado_sanitario_masquedo_orlandil", &T4, 20, 16, true},
        {"ex_ImpressaoCertificadoSanitarioMasquedoTrevala", &T1, 16, 18, false},
        {"ex_impressao_certificado_sanitario_ernosta", &T2, 18, 14, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        configura(QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"), QString::fromLatin1(c.nome));
        abre();
        form->edGrau1->SetText(QStringLiteral("0"));
        form->edMeioTransporte->SetText(QString());
        form->EdtSif->SetText(QStringLiteral("   "));
        form->AdrockDateTimeEdit3->setTime(QTime(0, 0));
        imprime();
        Pagina p;
        Tabela t = *c.t;
        item(p, t, c.primeira, {QStringLiteral("Sebo"), 40, 3, QStringLiteral("SACOS")});
        riscos(p, t, c.primeira + 1, c.primeira + c.altura - 1);
        Rodape r;
        r.peso = 40;
        r.qtd = 3;
        r.graus.clear();
        r.transporte = QStringLiteral("ROD: ABC1D23");
        r.sif = QStringLiteral("SIF - 1234");
        r.hora = c.orlandil ? QStringLiteral("XXXXXX") : QString();
        r.anoCurto = c.orlandil;
        rodape(p, t, r);
        ASSERT_EQ(paginas().size(), 1u);
        EXPECT_EQ((paginas()[0]).toStdString(), p.texto().toStdString());
    }
    // Ernosta's edible page is P5 (first item line 18, 16 lines).
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    itemNota(5001, 103, QStringLiteral("Traseiro"), 2, 25);
    abre();
    imprime();
    Pagina p;
    item(p, T5, 18, {QStringLiteral("Traseiro"), 25, 2, QStringLiteral("CAIXAS")});
    riscos(p, T5, 19, 33);
    Rodape r;
    r.peso = 25;
    r.qtd = 2;
    rodape(p, T5, r);
    EXPECT_EQ((paginas().at(0)).toStdString(), p.texto().toStdString());
}

// A mixed note takes the edible page on every print; two companies' notes of the same number
// each take the page of their own items.
TEST_F(CertificadoSanitarioTest, TheEdibleCheckIsByTheNotesOwnItems)
{
    itemNota(5001, 102, QStringLiteral("Sebo"), 3, 40);
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    itemNota(5002, 102, QStringLiteral("Sebo"), 5, 50);
    abre();
    for (int i = 0; i < 3; ++i) {
        imprime();
        EXPECT_EQ(form->VerificaProdutoComestivelNaoComestivel(), 1);
        EXPECT_TRUE(paginas().at(0).section('\n', 15, 15).startsWith(QStringLiteral("       Sebo"))) << "the edible page's first item line is 16";
    }
    abre(5002);
    EXPECT_EQ(form->VerificaProdutoComestivelNaoComestivel(), 0);
    imprime();
    EXPECT_TRUE(paginas().at(0).section('\n', 18, 18).startsWith(QStringLiteral("       Sebo"))) << "the inedible page's first item line is 19";
    EXPECT_TRUE(paginas().at(0).contains(QStringLiteral("SIF - 5678"))) << "the SIF offered is the note's company's";
    EXPECT_EQ(form->EdtSif->Text(), "5678");
}

TEST_F(CertificadoSanitarioTest, FormShowLoadsTheNoteCompanysParameters)
{
    abre();
    EXPECT_EQ(form->edSerie->Text(), "2");
    EXPECT_EQ(form->edGrau1->Text(), "5");
    EXPECT_EQ(form->edVias->Value(), 3);
    EXPECT_FALSE(form->EdtSif->isHidden());
    EXPECT_EQ(form->EdtSif->Text(), "1234");
    // Without the SIF switch the field is hidden and empty; the company's defaults.
    host("UPDATE NOVRA_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = 0 WHERE CODIGO_EMPRESA = 2");
    abre(5002);
    EXPECT_TRUE(form->EdtSif->isHidden());
    EXPECT_TRUE(form->LblSIF->isHidden());
    EXPECT_EQ(form->EdtSif->Text(), "");
    EXPECT_EQ(form->edSerie->Text(), "1");
    EXPECT_EQ(form->edGrau1->Text(), "0");
    EXPECT_EQ(form->edVias->Value(), 3);
}

TEST_F(CertificadoSanitarioTest, NoDocumentChosenAndNoItemsPrintNothing)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    abre();
    form->B_Visualiza->OnClick(form->B_Visualiza);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), "Informe o tipo de Documento para imprimir!");
    // A note not in situation 'I' has no rows: the message, a silent abort, nothing printed.
    nota(5003, 701, 1, 10, "G");
    itemNota(5003, 103, QStringLiteral("Traseiro"), 1, 10);
    abre(5003);
    form->rgTipoDocumento->SetItemIndex(1);
    EXPECT_THROW(form->B_VisualizaClick(form->B_Imprime), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não há produtos para imprimir!");
    EXPECT_FALSE(form->RDprint1->Aberto());
    EXPECT_TRUE(spool.isEmpty());
    // The guard was released: the next print from the same form opens and prints.
    EXPECT_THROW(form->B_Imprime->OnClick(form->B_Imprime), EAbort);  // swallowed by the event dispatch
    EXPECT_FALSE(form->Guarda.BotaoClicado);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5003");
    imprime();
    EXPECT_EQ(spool.size(), 1);
}

// Items without a product: the item query has rows, the layout's edible check none; its message
// and abort drop the open document, and the next print opens again.
TEST_F(CertificadoSanitarioTest, ALayoutsAbortDropsTheOpenDocument)
{
    itemNota(5001, 999, QStringLiteral("Serviço de desossa"), 1, 10);
    abre();
    form->rgTipoDocumento->SetItemIndex(1);
    EXPECT_THROW(form->B_Imprime->OnClick(form->B_Imprime), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não há produtos para imprimir!");
    EXPECT_FALSE(form->RDprint1->Aberto());
    EXPECT_TRUE(spool.isEmpty());
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    imprime();
    EXPECT_EQ(spool.size(), 1);
}

// The layout called on an empty item query (the host's own call): one page of strike-out lines,
// the observation and a footer with zero totals and empty fields.
TEST_F(CertificadoSanitarioTest, ALayoutOnAnEmptyItemQueryPrintsOneBlankFormPage)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    abre();
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 5001");
    form->Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetValue(5001);
    form->Q_Relatorio->Open();
    form->Memo1->SetText(QStringLiteral("OBS"));
    form->RDprint1->TamanhoQteLinhas = 57;
    form->RDprint1->TamanhoQteColunas = 155;
    form->RDprint1->Abrir();
    Form *ref = form;
    ex_impressao_certificado_sanitario_masquedo(&ref);
    Pagina p;
    riscos(p, T1, 16, 32);
    p.put(33, 8, QStringLiteral("OBS"));
    Rodape r;
    r.notas = r.embarque = r.remetente = r.consig = r.destino = QString();
    r.sif = QStringLiteral("SIF - 1234");
    rodape(p, T1, r);
    ASSERT_EQ(paginas().size(), 1u);
    EXPECT_EQ((paginas()[0]).toStdString(), p.texto().toStdString());
    form->RDprint1->Descartar();
}

// "&Visualiza" previews (the preview's window shown), "&Imprime" spools; nothing is written.
TEST_F(CertificadoSanitarioTest, PreviewAndPrintWriteNothing)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QStringLiteral("ex_impressao_nota_saida_masquedo"));
    abre();
    const QString antes = dump();
    form->rgTipoDocumento->SetItemIndex(1);
    modal->expectClose(mrCancel);
    form->B_Visualiza->OnClick(form->B_Visualiza);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_TRUE(spool.isEmpty());
    EXPECT_EQ(form->RDprint1->PageCount(), 1);
    imprime(1);
    EXPECT_EQ(spool.size(), 1);
    // The permit's configured name is not a certificate or permit layout: its message, no page.
    form->rgTipoDocumento->SetItemIndex(0);
    form->B_Imprime->OnClick(form->B_Imprime);
    EXPECT_EQ(dialogs->lastText(), "Não foi possível executar a impressão da(s) guia(s) de transito!");
    EXPECT_EQ(spool.size(), 1);
    EXPECT_EQ(dump(), antes);
}

// Configured names: blanks around one still call it; another letter case, blank, empty, an
// outgoing-invoice export or a permit's name in the certificate column are refused with the
// message, the report discarded (no page reaches the printer), and the next print opens.
TEST_F(CertificadoSanitarioTest, ConfiguredNamesAreTrimmedAndMatchedExactly)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    abre();
    configura(QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"), QStringLiteral("  ex_impressao_certificado_sanitario_masquedo  "));
    imprime();
    EXPECT_EQ(spool.size(), 1);
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 57) << "its geometry row applies too";
    for (const QVariant &nome : {QVariant(QStringLiteral("EX_IMPRESSAO_CERTIFICADO_SANITARIO_MASQUEDO")), QVariant(QStringLiteral("   ")), QVariant(),
                                 QVariant(QStringLiteral("ex_impressao_nota_saida_masquedo")), QVariant(QStringLiteral("ex_impressao_boleto_quorvela"))}) {
        SCOPED_TRACE(nome.toString().toStdString());
        configura(QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"), nome);
        const int antes = int(dialogs->shown.size());
        imprime();
        ASSERT_EQ(int(dialogs->shown.size()), antes + 1);
        EXPECT_EQ(dialogs->lastText(), "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
        EXPECT_FALSE(form->RDprint1->Aberto());
        EXPECT_EQ(spool.size(), 1);
        // Any other name: 44 lines, the columns as they were.
        EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 44);
        EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 155);
    }
    EXPECT_THROW(ChamaExportacaoCertificado(QStringLiteral("ex_impressao_nota_saida_masquedo"), nullptr), ErroCarregandoDll);
}

// Every row of both geometry tables sets the page it names; a dash keeps what the component has.
TEST_F(CertificadoSanitarioTest, ThePageOfEveryGeometryRow)
{
    struct G {
        const char *nome;
        int linhas, colunas, lpp, cpp;  // 0: kept
    };
    const std::vector<G> guias = {
        {"ex_impressao_guia_transito_masquedo", 57, 155, 8, 20},
        {"ex_ImpressaoGuiaTransitoMasquedoTrevala", 57, 155, 8, 20},
        {"ex_impressao_guia_transito_masquedo_sorvanta", 57, 155, 8, 20},
        {"ex_impressao_guia_transito_trevala", 44, 136, 6, 20},
        {"ex_impressao_guia_transito_dorvinhal", 64, 160, 8, 17},
        {"ex_impressao_guia_transito_salvetrin", 51, 136, 6, 17},
        {"ex_impressao_guia_transito_vacorina", 64, 133, 8, 17},
        {"ex_impressao_guia_transito_kestrova_mirabuena", 48, 136, 0, 0},
        {"ex_impressao_guia_transito_kvd_alimentos", 44, 136, 6, 17},
        {"ex_impressao_guia_transito_fonsequi", 48, 136, 8, 0},
        {"ex_impressao_guia_transito_outra", 44, 136, 0, 0},
        {"EX_IMPRESSAO_GUIA_TRANSITO_MASQUEDO", 44, 136, 0, 0},
    };
    const std::vector<G> certificados = {
        {"ex_impressao_certificado_sanitario_masquedo", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_ernosta", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_masquedo_sorvanta", 57, 155, 8, 20},
        {"ex_ImpressaoCertificadoSanitarioMasquedoTrevala", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_masquedo_orlandil", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_dorvinhal", 64, 160, 8, 17},
        {"ex_impressao_certificado_sanitario_vacorina", 64, 133, 8, 17},
        {"ex_impressao_certificado_sanitario_avulso_tlwbeef", 44, 136, 6, 17},
        {"ex_impressao_certificado_sanitario_kvd_alimentos", 48, 136, 6, 17},
        {"outro", 44, 0, 0, 0},
    };
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    for (const auto &[tipo, tabela, coluna] : {std::tuple{0, &guias, "IMPRIME_GUIA_TRANSITO"}, std::tuple{1, &certificados, "IMPRIME_CERTIFICADO_INSPECAO"}})
        for (const G &g : *tabela) {
            SCOPED_TRACE(g.nome);
            configura(QString::fromLatin1(coluna), QString::fromLatin1(g.nome));
            abre();
            // Start from a page none of the rows sets, so a dash shows as kept.
            form->RDprint1->TamanhoQteColunas = 99;
            form->RDprint1->TamanhoQteLPP = TLpp::Oito;
            form->RDprint1->FonteTamanhoPadrao = TFonteTamanho::S10cpp;
            form->rgTipoDocumento->SetItemIndex(tipo);
            form->B_Imprime->OnClick(form->B_Imprime);
            TRDprint *r = form->RDprint1;
            EXPECT_EQ(r->TamanhoQteLinhas, g.linhas);
            EXPECT_EQ(r->TamanhoQteColunas, g.colunas ? g.colunas : 99);
            EXPECT_EQ(r->TamanhoQteLPP, g.lpp == 6 ? TLpp::Seis : TLpp::Oito);
            EXPECT_EQ(r->FonteTamanhoPadrao, g.cpp == 20 ? TFonteTamanho::S20cpp : g.cpp == 17 ? TFonteTamanho::S17cpp : TFonteTamanho::S10cpp);
        }
    // TLW: 63 x 140 at 8 for an edible note, 44 x 136 at 6 for an inedible one; KVD stores the check.
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QStringLiteral("ex_impressao_guia_transito_avulso_tlwbeef"));
    abre();
    form->rgTipoDocumento->SetItemIndex(0);
    form->B_Imprime->OnClick(form->B_Imprime);
    EXPECT_EQ(form->layout_comestivel, 1);
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 63);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 140);
    EXPECT_EQ(form->RDprint1->TamanhoQteLPP, TLpp::Oito);
    itemNota(5002, 102, QStringLiteral("Sebo"), 1, 1);
    abre(5002);
    form->rgTipoDocumento->SetItemIndex(0);
    form->B_Imprime->OnClick(form->B_Imprime);
    EXPECT_EQ(form->layout_comestivel, 0);
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 44);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 136);
    EXPECT_EQ(form->RDprint1->TamanhoQteLPP, TLpp::Seis);
    // A certificate printed after a permit keeps the permit's 136 columns when its row sets only
    // the lines.
    configura(QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"), QStringLiteral("outro"));
    form->rgTipoDocumento->SetItemIndex(1);
    form->B_Imprime->OnClick(form->B_Imprime);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 136);
}

// The Trevala permit's name switches the item query to the variant statement for both documents;
// an empty permit name does not stop the certificate.
TEST_F(CertificadoSanitarioTest, TheTrevalaPermitSwitchesTheItemQuery)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 1, 10);
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QVariant());
    abre();
    imprime();
    EXPECT_EQ(spool.size(), 1);
    EXPECT_NO_THROW(form->Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO")));
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QStringLiteral("ex_impressao_guia_transito_trevala"));
    imprime();
    EXPECT_EQ(spool.size(), 2);
    EXPECT_EQ(form->Q_Relatorio->FieldByName(QStringLiteral("CODIGO_PRODUTO_SIF"))->AsString(), "103/1234");
    EXPECT_EQ(form->Q_Relatorio->FindField(QStringLiteral("DATA_EMISSAO")), nullptr);
    EXPECT_EQ(form->Q_Relatorio->FieldByName(QStringLiteral("NOTAS"))->AsString(), "700");
    EXPECT_EQ(form->Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsInteger(), 1);
}

TEST_F(CertificadoSanitarioTest, SharedMethods)
{
    abre();
    EXPECT_EQ(form->RemoveChar(QStringLiteral("A\r\nB")), "A  B");
    EXPECT_EQ(form->RemoveChar(QStringLiteral(" A ")), " A ");
    // One row compared with itself: no "DIVERSOS".
    form->Q_Relatorio->SQL.SetText(QStringLiteral("SELECT 'A' CONSIGNATARIO, 'X' DESTINO FROM DUAL"));
    form->Q_Relatorio->Open();
    form->Consignatario_Ini = QStringLiteral("A");
    form->Destino_Ini = QStringLiteral("X");
    form->VerificaDiversos();
    EXPECT_FALSE(form->ImprimeDiversos);
    EXPECT_TRUE(form->ChecouDiversos);
    // Two rows of different customers and destinations: decided at the first item line, kept for
    // the life of the form.
    abre();
    form->Q_Relatorio->SQL.SetText(QStringLiteral("SELECT 'A' CONSIGNATARIO, 'X' DESTINO FROM DUAL UNION ALL SELECT 'B', 'Y' FROM DUAL"));
    form->Q_Relatorio->Open();
    form->Consignatario_Ini = QStringLiteral("A");
    form->Destino_Ini = QStringLiteral("X");
    form->Q_Relatorio->Next();
    form->VerificaDiversos();
    EXPECT_TRUE(form->ImprimeDiversos);
    form->Q_Relatorio->First();
    form->VerificaDiversos();
    EXPECT_TRUE(form->ImprimeDiversos);
    // No item: the message and a silent abort.
    abre(5002);
    EXPECT_THROW(form->VerificaProdutoComestivelNaoComestivel(), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não há produtos para imprimir!");
    EXPECT_EQ(certificado::TextoObservacao(QStringLiteral("\t OBS \r\n")), "OBS");
}

TEST_F(CertificadoSanitarioTest, TheFullPageAndFooterBlockExportsAreFoundByTheirExactNames)
{
    const std::vector<std::pair<QString, void *>> exportacoes = {
        {QStringLiteral("ex_impressao_certificado_sanitario_masquedo"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_masquedo)},
        {QStringLiteral("ex_impressao_certificado_sanitario_masquedo_sorvanta"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_masquedo_sorvanta)},
        {QStringLiteral("ex_impressao_certificado_sanitario_masquedo_orlandil"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_masquedo_orlandil)},
        {QStringLiteral("ex_ImpressaoCertificadoSanitarioMasquedoTrevala"), reinterpret_cast<void *>(&ex_ImpressaoCertificadoSanitarioMasquedoTrevala)},
        {QStringLiteral("ex_impressao_certificado_sanitario_ernosta"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_ernosta)},
        {QStringLiteral("ex_impressao_guia_transito_masquedo"), reinterpret_cast<void *>(&ex_impressao_guia_transito_masquedo)},
        {QStringLiteral("ex_impressao_guia_transito_masquedo_sorvanta"), reinterpret_cast<void *>(&ex_impressao_guia_transito_masquedo_sorvanta)},
        {QStringLiteral("ex_ImpressaoGuiaTransitoMasquedoTrevala"), reinterpret_cast<void *>(&ex_ImpressaoGuiaTransitoMasquedoTrevala)},
        {QStringLiteral("ex_impressao_guia_transito_fonsequi"), reinterpret_cast<void *>(&ex_impressao_guia_transito_fonsequi)},
        {QStringLiteral("ex_impressao_guia_transito_trevala"), reinterpret_cast<void *>(&ex_impressao_guia_transito_trevala)},
        {QStringLiteral("ex_impressao_certificado_sanitario_vacorina"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_vacorina)},
        {QStringLiteral("ex_impressao_certificado_sanitario_avulso_tlwbeef"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_avulso_tlwbeef)},
        {QStringLiteral("ex_impressao_certificado_sanitario_kvd_alimentos"), reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_kvd_alimentos)},
        {QStringLiteral("ex_impressao_guia_transito_vacorina"), reinterpret_cast<void *>(&ex_impressao_guia_transito_vacorina)},
        {QStringLiteral("ex_impressao_guia_transito_avulso_tlwbeef"), reinterpret_cast<void *>(&ex_impressao_guia_transito_avulso_tlwbeef)},
        {QStringLiteral("ex_impressao_guia_transito_kvd_alimentos"), reinterpret_cast<void *>(&ex_impressao_guia_transito_kvd_alimentos)},
    };
    QStringList nomes;
    for (const auto &[nome, endereco] : exportacoes) {
        nomes << nome;
        EXPECT_EQ(ExportacaoPropria(nome), endereco) << nome.toStdString();
        EXPECT_EQ(ExportacaoPropria(nome.toUpper()), nullptr);
    }
    for (const QString &nome : nomes)
        EXPECT_TRUE(ExportacoesImpressaoCertificado().contains(nome)) << nome.toStdString();
}

}  // namespace

namespace {

// The closing blocks of the item-line layouts: the text at its line and column by the M switch
// (calculo_faturamento "METODO_C"), D (IMPRIME_DADOS_CERTIFICADO) and "DIVERSOS".
class TotaisCertificadoTest : public CertificadoSanitarioTest {
protected:
    // Runs the block on the note's first item row with the page totals set; the page's text.
    QString bloco(void (Form::*metodo)())
    {
        abre();
        form->Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetValue(5001);
        form->Q_Relatorio->Open();
        form->Total_Peso = 1234.5;
        form->Total_Quantidade = 12;
        form->Consignatario_Ini = QStringLiteral("Açougue Teste");
        form->RDprint1->TamanhoQteLinhas = 64;
        form->RDprint1->TamanhoQteColunas = 160;
        form->RDprint1->Abrir();
        (form->*metodo)();
        const QString t = form->RDprint1->PageText(1);
        form->RDprint1->Descartar();
        return t;
    }
    static QString em(const QString &pagina, int linha, int coluna, int tamanho) { return pagina.section('\n', linha - 1, linha - 1).mid(coluna - 1, tamanho); }
};

TEST_F(TotaisCertificadoTest, TheBlocksPrintByTheirSwitches)
{
    itemNota(5001, 103, QStringLiteral("Traseiro"), 12, 1234.5);
    sys::setSetting(QStringLiteral("certificado/sif_dorvinhal"), QStringLiteral("4321"));
    sys::setSetting(QStringLiteral("certificado/sif_salvetrin"), QStringLiteral("999"));
    const QString peso = QStringLiteral("      1.234,500");  // ",0.000" right-aligned in 15
    struct Caso {
        const char *nome;
        void (Form::*metodo)();
        const char *calculo;  // calculo_faturamento
        int dados;            // IMPRIME_DADOS_CERTIFICADO
        int linha, coluna;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"Quorvela, M: the weight at 66", &Form::ImprimeTotaisCertificadoSanitario, "METODO_C", 0, 23, 66, peso},
        {"Quorvela, not M: the weight at 76", &Form::ImprimeTotaisCertificadoSanitario, "METODO_A", 0, 23, 76, peso},
        {"Quorvela, not M: the consignee at 26, 95", &Form::ImprimeTotaisCertificadoSanitario, nullptr, 0, 26, 95, QStringLiteral("Açougue Teste")},
        {"Quorvela, M: the firm at 27, 25", &Form::ImprimeTotaisCertificadoSanitario, "METODO_C", 0, 27, 25, QStringLiteral("KESTROVA")},
        {"Quorvela, D: transport by road", &Form::ImprimeTotaisCertificadoSanitario, nullptr, 1, 29, 39, QStringLiteral("Rodoviário - CAMINHAO BAU")},
        {"Kestrova, M: origin and SIF", &Form::ImprimeTotaisGuiaTransitoKestrova, "METODO_C", 0, 26, 41, QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234")},
        {"Kestrova, M: the place", &Form::ImprimeTotaisGuiaTransitoKestrova, "METODO_C", 0, 32, 25, QStringLiteral("               Araguaína,")},
        {"Dorvinhal, not D: origin and SIF", &Form::ImprimeTotaisCertificadoSanitarioDorvinhal, nullptr, 0, 43, 41, QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234")},
        // With D the company name prints over the plant number text.
        {"Dorvinhal, D: the company name over the plant text", &Form::ImprimeTotaisGuiaTransitoDorvinhal, nullptr, 1, 43, 41, QStringLiteral("Frigorífico Teste Ltda")},
        {"Salvetrin: the firm's plant text", &Form::ImprimeTotaisGuiaTransitoSalvetrin, nullptr, 0, 28, 26, QStringLiteral("SALVETRIN - S.I.F.: 999")},
        {"Salvetrin: the emission date", &Form::ImprimeTotaisGuiaTransitoSalvetrin, nullptr, 0, 35, 73, QStringLiteral("16")},
        {"Salvetrin: the emission month", &Form::ImprimeTotaisGuiaTransitoSalvetrin, nullptr, 0, 35, 96, QStringLiteral("Dezembro")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = :C", {{"C", c.calculo ? QVariant(QString::fromLatin1(c.calculo)) : QVariant()}});
        host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :D WHERE CODIGO_EMPRESA = 1", {{"D", c.dados}});
        const QString pagina = bloco(c.metodo);
        EXPECT_EQ(em(pagina, c.linha, c.coluna, int(c.texto.size())).toStdString(), c.texto.toStdString());
    }
    // Dorvinhal with D: the plant text's tail shows past the company name.
    host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_FALSE(bloco(&Form::ImprimeTotaisCertificadoSanitarioDorvinhal).contains(QStringLiteral("S.I.F. 4321")));
}

}  // namespace
