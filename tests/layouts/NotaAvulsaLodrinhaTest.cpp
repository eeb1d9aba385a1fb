// The Lodrinha stand-alone invoice forms, earlier and new: golden pages of one and of two pages
// built here from the forms' field maps, the property chosen on the host screen, the numbering in
// a unit of work of each note with the recipient's state, what is never numbered (an outgoing
// note, a configuration that leaves the number to the note, a note without number), and, for the
// Hondarvo form as well, two workstations and failures after the numbering lock.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaHondarvo.h"
#include "layouts/U_ImpressaoNotaAvulsaLodrinha.h"
#include "layouts/U_ImpressaoNotaAvulsaTuvalco.h"
#include "sys/Settings.h"

namespace {

class NotaAvulsaLodrinhaTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        // The client's own recipient columns, which these forms print.
        host("UPDATE NOVRA_FIN.CLIENTE SET ENDERECO = 'RUA DO CLIENTE', NUMERO = '20', BAIRRO = 'VILA NOVA', CIDADE = 'PORTO NACIONAL', "
             "CEP = '77500000', INSCRICAO_ESTADUAL = '291111111', FONE = '6333330000' WHERE CODIGO_CLIENTE = 10");
        // A property without district, state or city, with its own tax number.
        host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, INSCRICAO_PRODUTOR, ENDERECO, CEP, CNPJ) "
             "VALUES (3, '2900003', 'FAZENDA SAO JOSE', '77600000', '11222333000144')");
        sys::setSetting(QStringLiteral("lodrinha/posto_fiscal"), QStringLiteral("123-4"));
    }
    void notaLodrinha(int seq, int numero = 0, const QString &colunas = QString(), const QString &valores = QString())
    {
        nota(seq, numero, 1, QStringLiteral("BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO") + (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas),
             QStringLiteral("100, 17") + (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        tributo(seq * 10, seq, 1, 1205, 12, 144.6);
    }
    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
};


const TF_Nota_Avulsa::Exportacao kFormas[] = {&ex_impressao_nota_avulsa_lodrinha, &ex_ImpressaoNotaAvulsaLodrinhaNovo};

// Header and recipient of client 10; `continuacao`: the postal code as 99999-999.
void cabecalhoLodrinha(Pagina &p, const QString &numero, bool continuacao)
{
    p.em(3, 104, QStringLiteral("X"));
    p.em(3, 130, numero);                                                  // decimal, no leading zeros
    p.em(8, 24, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(25));
    p.em(8, 50, QStringLiteral("5102"));                                   // as it comes, no point
    p.em(11, 24, QStringLiteral("10- Açougue Teste"));                     // code, hyphen, blank, legal name
    p.em(11, 101, QStringLiteral("12345678000195"));                       // as stored, no mask
    p.em(11, 126, QStringLiteral("16/12/2026"));
    p.em(13, 24, QStringLiteral("RUA DO CLIENTE 20"));
    p.em(13, 81, QStringLiteral("VILA NOVA"));
    p.em(13, 109, continuacao ? QStringLiteral("77500-000") : QStringLiteral("77500000"));
    p.em(13, 126, QStringLiteral("17/12/2026"));                           // the exit date's first 10
    p.em(15, 24, QStringLiteral("PORTO NACIONAL"));
    p.em(15, 75, QStringLiteral("6333330000"));
    p.em(15, 92, QStringLiteral("TO"));
    p.em(15, 102, QStringLiteral("291111111"));                            // as it comes
}

// An item of quantity 1, unit value 10, total 10, ICMS 12 (and, on the new form, IPI 5 and its
// value 0,50): code aligned 7 at 24, description at 33, the rest at each form's columns.
void itemLodrinha(Pagina &p, bool novo, int l, const QString &descricao)
{
    alinhadoEm(p, l, 24, QStringLiteral("101"), 7);
    p.em(l, novo ? 80 : 89, QStringLiteral("000"));
    p.em(l, novo ? 88 : 93, QStringLiteral("KG"));
    alinhadoEm(p, l, novo ? 88 : 95, QStringLiteral("1,00"), 10);
    alinhadoEm(p, l, novo ? 96 : 105, QStringLiteral("10,00"), 12);
    alinhadoEm(p, l, novo ? 111 : 120, QStringLiteral("10,00"), 11);
    alinhadoEm(p, l, novo ? 123 : 133, QStringLiteral("12%"), novo ? 3 : 5);
    if (novo) {
        alinhadoEm(p, l, 127, QStringLiteral("5%"), 3);
        alinhadoEm(p, l, 129, QStringLiteral("0,50"), 9);
    }
    p.em(l, 33, descricao);
}

// The lower blocks of the note's last page.
void inferioresLodrinha(Pagina &p, const QString &numero)
{
    alinhadoEm(p, 41, 24, QStringLiteral("1.205,00"), 15);   // ICMS base of the taxation
    alinhadoEm(p, 41, 41, QStringLiteral("144,60"), 15);     // ICMS value
    alinhadoEm(p, 41, 72, QStringLiteral("100,00"), 15);     // substitution base of the note
    alinhadoEm(p, 41, 102, QStringLiteral("17,00"), 15);     // substitution value
    alinhadoEm(p, 41, 105, QStringLiteral("1.255,00"), 21);  // products
    alinhadoEm(p, 43, 24, QStringLiteral("30,00"), 15);      // freight, whatever its type
    p.em(43, 52, QStringLiteral("0,00"));                                          // insurance
    alinhadoEm(p, 43, 94, QStringLiteral("2,50"), 12);       // the note's own IPI
    alinhadoEm(p, 43, 105, QStringLiteral("2.287,50"), 21);  // note total
    p.em(46, 24, QStringLiteral("TRANSPORTES RIO"));
    p.em(46, 91, QStringLiteral("2"));
    p.em(46, 95, QStringLiteral("ABC1234"));
    p.em(46, 109, QStringLiteral("TO"));
    p.em(46, 114, QStringLiteral("99888777000166"));
    p.em(48, 24, QStringLiteral("AV B"));
    p.em(48, 81, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(48, 114, QStringLiteral("29111"));
    p.em(50, 30, QStringLiteral("3"));
    p.em(50, 46, QStringLiteral("CAIXAS"));
    p.em(50, 64, QStringLiteral("DIVERSAS"));
    alinhadoEm(p, 50, 102, QStringLiteral("130,500"), 9);     // "#,##0.000"
    alinhadoEm(p, 50, 119, QStringLiteral("122,000"), 9);
    p.em(53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: 123-4"));
    p.em(64, 124, numero);
}

void mascarasLodrinha(Pagina &p)
{
    for (int c : {24, 52, 72, 94, 115})
        p.em(41, c, QStringLiteral("******"));
    for (int c : {24, 52, 94, 115})
        p.em(43, c, QStringLiteral("******"));
    p.em(46, 24, QString(16, QLatin1Char('*')));
    p.em(46, 95, QStringLiteral("***"));
    p.em(46, 114, QString(8, QLatin1Char('*')));
    p.em(48, 24, QString(16, QLatin1Char('*')));
    p.em(48, 81, QString(7, QLatin1Char('*')));
    p.em(48, 114, QString(9, QLatin1Char('*')));
    p.em(50, 30, QStringLiteral("***"));
    p.em(50, 46, QStringLiteral("*****"));
    p.em(50, 64, QStringLiteral("DIVERSAS"));
    for (int c : {83, 102, 119})
        p.em(50, c, QString(7, QLatin1Char('*')));
    p.em(53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: 123-4"));
}

TEST_F(NotaAvulsaLodrinhaTest, GoldenPagesOfOneAndOfTwoPagesOnBothForms)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_lodrinha"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_lodrinha));
    EXPECT_EQ(ExportacaoPropria("ex_ImpressaoNotaAvulsaLodrinhaNovo"), reinterpret_cast<void *>(&ex_ImpressaoNotaAvulsaLodrinhaNovo));
    const QString grupo = QStringLiteral("ICMS DIFERIDO CONFORME REGULAMENTO DO ICMS DO ESTADO, ART 12");  // 60 characters
    ASSERT_EQ(grupo.size(), 60);
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(grupo));
    const QString obs(100, QLatin1Char('B'));
    int seq = 7001, proximo = 121;
    for (bool novo : {false, true}) {
        const TF_Nota_Avulsa::Exportacao forma = kFormas[novo ? 1 : 0];
        // One page: two items, the group observation below a blank line, the first title.
        notaLodrinha(seq, 0, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'%1'").arg(obs));
        item(seq * 10, seq, "P", 101, QStringLiteral("ITEM 1"), 1, 10, 10, 10, 0, 12, 5);
        item(seq * 10 + 1, seq, "P", 101, QStringLiteral("ITEM 2"), 1, 10, 10, 10, 0, 12, 5);
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET IPI_VALOR = 0.5 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq));
        titulo(seq * 10, seq, QStringLiteral("501-2"), QStringLiteral("10/02/2027"), 150);
        titulo(seq * 10 + 1, seq, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 150.5);
        imprime(forma, {seq});
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), 1);
        const QString n = QString::number(proximo);
        Pagina u(68, 137);
        cabecalhoLodrinha(u, n, false);
        // Only the title falling due first, under the note's new number, its value as plain text.
        u.em(16, 45, QStringLiteral("Titulo : %1-1  VENC : 10/01/2027 Valor : 150,5").arg(n));
        itemLodrinha(u, novo, 19, QStringLiteral("ITEM 1"));
        itemLodrinha(u, novo, 20, QStringLiteral("ITEM 2"));
        u.em(22, 24, grupo.left(55));  // line 21 stays blank
        u.em(23, 24, grupo.mid(55));
        u.em(35, 33, obs.left(80));  // the body observation in pieces of 80 from line 35
        u.em(36, 33, obs.mid(80));
        inferioresLodrinha(u, n);
        EXPECT_EQ(pagina(1).toStdString(), u.texto().toStdString()) << novo;
        EXPECT_EQ(estado(seq), QStringLiteral("I/%1").arg(n));
        EXPECT_EQ(titulos(seq), QStringLiteral("%1-2,%1-1").arg(n));
        ++seq;
        ++proximo;

        // Two pages: 15 items, the fifteenth below the carried amount.
        notaLodrinha(seq, 0);
        for (int i = 0; i < 15; ++i)
            item(seq * 100 + i, seq, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10, 0, 12, 5);
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET IPI_VALOR = 0.5 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq));
        host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA");
        imprime(forma, {seq});
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), 2);
        const QString m = QString::number(proximo);
        Pagina p1(68, 137);
        cabecalhoLodrinha(p1, m, false);
        for (int i = 1; i <= 14; ++i)
            itemLodrinha(p1, novo, 18 + i, QStringLiteral("ITEM %1").arg(i));
        p1.em(34, 32, QStringLiteral("A TRANSPORTAR....    140,00"));
        mascarasLodrinha(p1);
        p1.em(64, 124, m);
        EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString()) << novo;
        Pagina p2(68, 137);
        cabecalhoLodrinha(p2, m, true);
        p2.em(18, 32, QStringLiteral("DE TRANSPORTE .....  140,00"));
        itemLodrinha(p2, novo, 19, QStringLiteral("ITEM 15"));
        inferioresLodrinha(p2, m);
        EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString()) << novo;
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (1, 12, '%1')").arg(grupo));
        ++seq;
        ++proximo;
    }
    EXPECT_EQ(sequencia(), 124);
}

TEST_F(NotaAvulsaLodrinhaTest, NumbersAndWhatPrintsThem)
{
    struct Caso {
        const char *nome;
        int sequencia;      // the company's counter
        int controla;       // controla_formulario
        int propria;        // the note's own number
        const char *situacao;
        const char *impresso;  // header 3,130 and foot 64,124
        const char *gravado;
    };
    const Caso casos[] = {
        {"allocated", 120, 0, 0, "D", "121", "I/121"},
        {"the million skipped", 999999, 0, 0, "D", "000001", "I/1000001"},
        {"seven digits: the last six", 1234566, 0, 0, "D", "234567", "I/1234567"},
        {"four digits without zeros", 1233, 0, 0, "D", "1234", "I/1234"},
        {"a reprint keeps its number", 120, 0, 77, "I", "77", "I/77"},
        {"the note's own number by configuration, nothing written", 120, 1, 50, "D", "50", "D/50"},
    };
    for (const Caso &c : casos) {
        for (TF_Nota_Avulsa::Exportacao forma : kFormas) {
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1").arg(c.sequencia));
            host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
            host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
            host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
            notaLodrinha(7001, c.propria);
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = '%1'").arg(QLatin1String(c.situacao)));
            imprime(forma, {7001});
            ASSERT_EQ(erro.toStdString(), "") << c.nome;
            EXPECT_EQ(linha(pagina(1), 3).mid(129).toStdString(), c.impresso) << c.nome;
            EXPECT_EQ(linha(pagina(1), 64).mid(123).toStdString(), c.impresso) << c.nome;
            EXPECT_EQ(estado(7001).toStdString(), c.gravado) << c.nome;
            // Only an allocation moves the counter.
            const bool alocado = c.controla == 0 && QLatin1String(c.situacao) != QLatin1String("I");
            EXPECT_EQ(sequencia(), alocado ? QString::fromLatin1(c.gravado).mid(2).toInt() : c.sequencia) << c.nome;
        }
    }

    // Left to its own number, a note without one is refused: nothing printed, nothing written.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1");
    host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
    host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
    notaLodrinha(7001, 0);
    imprime(&ex_impressao_nota_avulsa_lodrinha, {7001});
    EXPECT_EQ(erro, "abort");
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não possui número"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(trabalhos.empty() || tela->RDprint->PageCount() == 0 || !tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/0");
}

TEST_F(NotaAvulsaLodrinhaTest, EveryNoteUnderTheKeyIsNumberedAndTheStateIsARealOne)
{
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX', RAZAO_SOCIAL = 'Importadora' WHERE CODIGO_CLIENTE = 11");
    notaLodrinha(7001, 0, QStringLiteral("UF"), QStringLiteral("'GO'"));  // client 10, of TO
    notaLodrinha(7002, 0, QStringLiteral("UF"), QStringLiteral("'GO'"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 11 WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
    imprime(&ex_impressao_nota_avulsa_lodrinha, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");
    auto uf = [this](int seq) { return hostScalar(QStringLiteral("SELECT UF FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString(); };
    EXPECT_EQ(uf(7001), "TO");  // the recipient's state
    EXPECT_EQ(uf(7002), "GO");  // a foreign client: kept
    // The foreign client's tax number, registration, postal code and state print empty.
    EXPECT_EQ(linha(pagina(1), 11).mid(100, 20).trimmed(), "");
    EXPECT_EQ(linha(pagina(1), 15).mid(91, 30).trimmed(), "");

    // A note of another origin the host put under the key prints and is numbered like any other.
    notaLodrinha(7003, 0);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 7003");
    imprime(&ex_impressao_nota_avulsa_lodrinha, {7003});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(estado(7003), "I/123");

    // A property chosen on the screen: its address, "." for a missing district, city and state,
    // its own tax number; a state of "." is not stored.
    tela->id_propriedade_rural = 3;
    notaLodrinha(7004, 0, QStringLiteral("UF"), QStringLiteral("'GO'"));
    imprime(&ex_ImpressaoNotaAvulsaLodrinhaNovo, {7004});
    ASSERT_EQ(erro.toStdString(), "");
    const QString p = pagina(1);
    EXPECT_EQ(linha(p, 13).mid(23, 57).trimmed(), "FAZENDA SAO JOSE");
    EXPECT_EQ(linha(p, 13).mid(80, 28).trimmed(), ".");
    EXPECT_EQ(linha(p, 13).mid(108, 17).trimmed(), "77600000");
    EXPECT_EQ(linha(p, 11).mid(100, 25).trimmed(), "11222333000144");
    EXPECT_EQ(linha(p, 15).mid(23, 51).trimmed(), ".");
    EXPECT_EQ(linha(p, 15).mid(91, 10).trimmed(), ".");
    EXPECT_EQ(linha(p, 15).mid(101, 24).trimmed(), "2900003");
    EXPECT_EQ(estado(7004), "I/124");
    EXPECT_EQ(uf(7004), "GO");
}

TEST_F(NotaAvulsaLodrinhaTest, TheExitTimeQuantitiesAndRatesAtEachFormsColumns)
{
    notaLodrinha(7001, 0);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET DATA_SAIDA = TO_DATE('17/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS')");
    item(10, 7001, "P", 101, QStringLiteral("ITEM"), 1234.5, 10, 10, 10);
    host("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL, IPI = NULL");
    struct Caso {
        TF_Nota_Avulsa::Exportacao forma;
        int quantidade;  // column the quantity's ten positions start at (the new form's unit there too)
        int icms, larguraIcms;
    };
    const Caso casos[] = {{&ex_impressao_nota_avulsa_lodrinha, 95, 133, 5}, {&ex_ImpressaoNotaAvulsaLodrinhaNovo, 88, 123, 3}};
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
        imprime(c.forma, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        const QString item = linha(pagina(1), 19);
        EXPECT_EQ(item.mid(c.quantidade - 1 + 2, 8), QStringLiteral("1.234,50"));  // ending at the tenth position
        // A missing rate prints the per-cent sign alone.
        EXPECT_EQ(item.mid(c.icms - 1, c.larguraIcms), QString(c.larguraIcms - 1, QLatin1Char(' ')) + QLatin1Char('%'));
        EXPECT_EQ(linha(pagina(1), 13).mid(125, 10), "17/12/2026");
        EXPECT_EQ(linha(pagina(1), 15).mid(125), " 08:30:00");
    }
}

TEST_F(NotaAvulsaLodrinhaTest, ARunOfTwoNotesStartsTheSecondAfresh)
{
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA");
    notaLodrinha(7001, 0);
    for (int i = 0; i < 15; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i + 1), 1, 10, 10, 10);
    notaLodrinha(7002, 0);
    for (int i = 0; i < 14; ++i)
        item(50 + i, 7002, "P", 101, QStringLiteral("OUTRO %1").arg(i + 1), 1, 10, 10, 10);
    imprime(&ex_impressao_nota_avulsa_lodrinha, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 2u);
    // The second note's job: 14 lines on one page, from line 19, nothing carried.
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(linha(pagina(1), 19).mid(32, 7), "OUTRO 1");
    EXPECT_EQ(linha(pagina(1), 32).mid(32, 8), "OUTRO 14");
    EXPECT_FALSE(pagina(1).contains(QStringLiteral(" TRANSPORTAR")));
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_EQ(estado(7002), "I/122");
}

// ---- Numbering under the lock, for each form that allocates in a unit of work of its note ----

// A form that numbers its notes, and whether the screen's print dialog comes first.
struct Forma {
    const char *nome;
    TF_Nota_Avulsa::Exportacao exportacao;
    bool dialogo;
};

TEST_F(NotaAvulsaLodrinhaTest, TwoWorkstationsAndFailuresAfterTheLock)
{
    const Forma formas[] = {{"hondarvo", &ex_impressao_nota_avulsa_hondarvo, true},
                            {"lodrinha", &ex_impressao_nota_avulsa_lodrinha, false},
                            {"lodrinha novo", &ex_ImpressaoNotaAvulsaLodrinhaNovo, false}};
    TDatabase &outra = outraEstacao();
    auto proximo = [&outra] {
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 1"),
                                   db::ParamList());
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(outra.DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"));
        q->Open();
        return q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
    };
    auto livre = [&] {
        outra.StartTransaction();
        const int n = proximo();
        outra.Rollback();
        return n;
    };
    int seq = 7001, esperado = 121;
    for (const Forma &f : formas) {
        auto roda = [&](int nota) {
            if (f.dialogo)
                dialogo();
            imprime(f.exportacao, {nota});
        };
        // While the note's job is with the printer the other station waits for the number; once
        // committed it takes the next one.
        notaLodrinha(seq, 0);
        titulo(seq, seq, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 10);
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
        roda(seq);
        duranteImpressao = nullptr;
        ASSERT_EQ(erro.toStdString(), "") << f.nome;
        EXPECT_FALSE(bloqueio.isEmpty()) << f.nome;
        EXPECT_EQ(estado(seq), QStringLiteral("I/%1").arg(esperado)) << f.nome;
        EXPECT_EQ(titulos(seq), QStringLiteral("%1-1").arg(esperado)) << f.nome;
        EXPECT_EQ(livre(), esperado + 1) << f.nome;

        // The printer refuses the job: note, titles and counter as they were, the lock free.
        ++seq;
        notaLodrinha(seq, 0);
        titulo(seq, seq, QStringLiteral("502-1"), QStringLiteral("10/01/2027"), 10);
        falhaImpressao = true;
        roda(seq);
        falhaImpressao = false;
        EXPECT_EQ(erro, "Impressora desligada") << f.nome;
        EXPECT_EQ(estado(seq), "D/0") << f.nome;
        EXPECT_EQ(titulos(seq), "502-1") << f.nome;
        EXPECT_EQ(sequencia(), esperado) << f.nome;
        EXPECT_EQ(livre(), esperado + 1) << f.nome;

        // The write-back fails (the other station holds the note's title): all given back.
        outra.StartTransaction();
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 11 WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq),
                                   db::ParamList());
        roda(seq);
        outra.Rollback();
        EXPECT_FALSE(erro.isEmpty()) << f.nome;
        EXPECT_EQ(estado(seq), "D/0") << f.nome;
        EXPECT_EQ(titulos(seq), "502-1") << f.nome;
        EXPECT_EQ(sequencia(), esperado) << f.nome;
        EXPECT_EQ(livre(), esperado + 1) << f.nome;

        // Inside the caller's open transaction: written there, the transaction stays the caller's.
        TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        db->StartTransaction();
        roda(seq);
        EXPECT_EQ(erro.toStdString(), "") << f.nome;
        EXPECT_TRUE(db->InTransaction()) << f.nome;
        EXPECT_EQ(estado(seq), QStringLiteral("I/%1").arg(esperado + 1)) << f.nome;
        db->Rollback();
        EXPECT_EQ(estado(seq), "D/0") << f.nome;
        host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq));
        ++seq;
        ++esperado;
    }
}

// A note of these forms waiting in the component's preview holds no numbering lock: its number is
// only read, and taken under the lock when the preview sends the job. Closed unprinted it writes
// nothing; a number another station took meanwhile cancels the print; printed, it is stored.
TEST_F(NotaAvulsaLodrinhaTest, APreviewHoldsNoLockAndTakesTheNumberWhenItSends)
{
    const Forma formas[] = {{"tuvalco", &ex_impressao_nota_avulsa_tuvalco, true},
                            {"hondarvo", &ex_impressao_nota_avulsa_hondarvo, true},
                            {"lodrinha", &ex_impressao_nota_avulsa_lodrinha, false}};
    TDatabase &outra = outraEstacao();
    auto executa = [&outra](const QString &sql) { outra.connection().execute(sql, db::ParamList()); };
    // The other station's numbering: the lock statement and the next number, or the lock's refusal.
    QString bloqueio;
    auto livre = [&]() -> int {
        outra.StartTransaction();
        try {
            executa(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 1"));
            auto q = std::make_unique<TQuery>();
            q->SetDatabaseName(outra.DatabaseName());
            q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"));
            q->Open();
            const int n = q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
            outra.Rollback();
            return n;
        } catch (const EDatabaseError &e) {
            bloqueio = e.Message();
        }
        if (outra.InTransaction())
            outra.Rollback();
        return 0;
    };
    tela->RDprint->OpcoesPreview.Preview = true;
    int seq = 7001, sequenciaAntes = 120;
    for (const Forma &f : formas) {
        auto roda = [&](std::function<void(TForm *)> naPrevia) {
            if (f.dialogo)
                dialogo();
            modal->expect([naPrevia](TForm *janela) {
                naPrevia(janela);
                return mrCancel;
            });
            trabalhos.clear();
            dialogs->shown.clear();
            imprime(f.exportacao, {seq});
        };
        auto imprimeDaPrevia = [](TForm *janela) { qobject_cast<TReportPreviewForm *>(janela)->B_Imprimir->Click(); };
        notaLodrinha(seq, 0);
        titulo(seq, seq, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 10);

        // While the preview waits, the other station numbers freely; closed, nothing is written.
        int naPrevia = 0;
        bloqueio.clear();
        roda([&](TForm *) { naPrevia = livre(); });
        ASSERT_EQ(erro.toStdString(), "") << f.nome;
        EXPECT_EQ(bloqueio.toStdString(), "") << f.nome;
        EXPECT_EQ(naPrevia, sequenciaAntes + 1) << f.nome;
        EXPECT_TRUE(trabalhos.empty()) << f.nome;
        EXPECT_EQ(estado(seq), "D/0") << f.nome;
        EXPECT_EQ(titulos(seq), "501-1") << f.nome;
        EXPECT_EQ(sequencia(), sequenciaAntes) << f.nome;

        // The other station prints the next number meanwhile: the print is cancelled, nothing written.
        roda([&](TForm *janela) {
            outra.StartTransaction();
            executa(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA + 1 WHERE CODIGO_EMPRESA = 1"));
            outra.Commit();
            imprimeDaPrevia(janela);
        });
        ++sequenciaAntes;
        ASSERT_EQ(erro.toStdString(), "") << f.nome;
        ASSERT_FALSE(dialogs->shown.empty()) << f.nome;
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Outra estação usou o número %1 da empresa 1 enquanto a nota estava na visualização")
                                                       .arg(sequenciaAntes)))
            << f.nome << ": " << dialogs->lastText().toStdString();
        EXPECT_TRUE(trabalhos.empty()) << f.nome;
        EXPECT_EQ(estado(seq), "D/0") << f.nome;
        EXPECT_EQ(titulos(seq), "501-1") << f.nome;
        EXPECT_EQ(sequencia(), sequenciaAntes) << f.nome;
        // The lock went with the cancelled print.
        EXPECT_EQ(livre(), sequenciaAntes + 1) << f.nome;

        // Printed from the preview: the next number, taken then, is on the job and stored.
        roda(imprimeDaPrevia);
        ++sequenciaAntes;
        ASSERT_EQ(erro.toStdString(), "") << f.nome;
        EXPECT_EQ(trabalhos.size(), 1u) << f.nome;
        EXPECT_EQ(estado(seq), QStringLiteral("I/%1").arg(sequenciaAntes)) << f.nome;
        EXPECT_EQ(titulos(seq), QStringLiteral("%1-1").arg(sequenciaAntes)) << f.nome;
        EXPECT_EQ(sequencia(), sequenciaAntes) << f.nome;
        ++seq;
    }
}

}  // namespace
