// The promissory note of receivable titles, printed through the function the receipt screen and
// the conversion call, read back from the preview's pages as text in drawing order: one text
// line per row of the note's layout.
#include "TituloReceberFixture.h"

#include "../print/PrintTestSupport.h"
#include "finance/receipts/U_RRelatorioNotaPromissoria.h"
#include "framework/U_Preview.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The filler that ends a line of words: how many " *" fit depends on the measured width of the
// words, so it is matched as one run.
const QString kEnchimento = QStringLiteral("( \\*)+");
// A line of filler only (the wrap drops the blank it breaks at).
const QString kSoEnchimento = QStringLiteral("\\*( \\*)*");

QString literal(const char *texto) { return QRegularExpression::escape(QString::fromUtf8(texto)); }

struct NotaPromissoria : TituloReceberFixture {
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Campo Grande', UF = 'MS', CGC = '12.345.678/0001-90' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '28.123.456-7', ENDERECO = 'Rua das Acácias', "
                 "NUMERO = '120', BAIRRO = 'Centro', CIDADE = 'Dourados', UF = 'MS' WHERE CODIGO_CLIENTE = 20",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '123.456.789-09', INSCRICAO_ESTADUAL = '4455667', ENDERECO = 'Av. Brasil', "
                 "NUMERO = '9', BAIRRO = 'Vila Nova', CIDADE = 'Maracaju', UF = 'MS' WHERE CODIGO_CLIENTE = 21",
             })
            host(QString::fromUtf8(sql));
    }

    // A title due and issued on the given days (DD/MM/YYYY).
    void nota(int chave, const char *numero, double valor, const char *vencimento, const char *emissao, int cliente = 20)
    {
        titulo(chave, {{"NUMERO_TITULO", QString::fromUtf8(numero)}, {"VALOR", valor}, {"CODIGO_CLIENTE", cliente},
                       {"DATA_VENCIMENTO", QStringLiteral("SQL:TO_DATE('%1', 'DD/MM/YYYY')").arg(QLatin1String(vencimento))},
                       {"DATA_EMISSAO", QStringLiteral("SQL:TO_DATE('%1', 'DD/MM/YYYY')").arg(QLatin1String(emissao))}});
    }

    // A bank receipt of a settled title (net amount) that the note's title stands for.
    void liquidado(int nota, int recebimento, int titulo, double liquido)
    {
        host("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, "
             "VALOR_LIQUIDO, DATA) VALUES (:r, :m, :t, :l, :l, TRUNC(SYSDATE))",
             {{"r", recebimento}, {"m", 900 + recebimento}, {"t", titulo}, {"l", liquido}});
        host("INSERT INTO NOVRA_FIN.LINK_RECEBIMENTO_NOTA (ID_LINK_RECEBIMENTO_NOTA, SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO) VALUES (:i, :n, :r)",
             {{"i", recebimento}, {"n", nota}, {"r", recebimento}});
    }

    // Prints the notes of the titles; the PDF of what the preview showed.
    QString imprime(const QList<double> &titulos)
    {
        const QString pdf = dir.filePath(QStringLiteral("nota%1.pdf").arg(++impressos));
        modal->expect([pdf](TForm *form) {
            auto *p = qobject_cast<TF_Preview *>(form);
            EXPECT_NE(p, nullptr);
            if (p && p->ppViewer1->Report())
                p->ppViewer1->Report()->PrintToPdf(pdf);
            return mrCancel;
        });
        ImprimeNotasPromissorias(titulos);
        EXPECT_EQ(modal->shown.size(), impressos);
        EXPECT_EQ(modal->shown.value(impressos - 1), QStringLiteral("TF_Preview"));
        return pdf;
    }

    // The page's text lines, blank ones left out.
    static QStringList linhas(const QString &pdf, int pagina = 0)
    {
        QStringList out;
        for (const QString &l : pdfText(pdf, pagina, true).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                out << l.trimmed();
        return out;
    }

    // Each line matched whole by its pattern, in order.
    static void confere(const QStringList &obtidas, const QStringList &padroes)
    {
        ASSERT_GE(obtidas.size(), padroes.size()) << obtidas.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < padroes.size(); ++i) {
            const QRegularExpression re(QStringLiteral("^") + padroes[i] + QStringLiteral("$"));
            EXPECT_TRUE(re.match(obtidas[i]).hasMatch()) << "line " << i + 1 << ": " << obtidas[i].toStdString() << "\n  expected: " << padroes[i].toStdString();
        }
    }

    QTemporaryDir dir;
    int impressos = 0;
};

TEST_F(NotaPromissoria, TheNoteWrittenFromItsLayoutRows)
{
    nota(1, "CV-1/1", 1234.56, "28/09/2026", "05/03/2026");
    const QString pdf = imprime({1});
    // Its own paper: 210 x 140 mm.
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    EXPECT_TRUE(pdfInfo(pdf, "Page size").startsWith(QStringLiteral("595 x 397"))) << pdfInfo(pdf, "Page size").toStdString();
    confere(linhas(pdf),
            {
                // top 12: "Vencimento", the due day, "de", the month in Portuguese, "de", the year
                literal("Vencimento 28 de SETEMBRO de 2026"),
                // top 45: "Nº" and the title number; the amount with the mask "R$,0.00"
                literal("Nº CV-1/1 R$1.234,56"),
                // top 75: "Ao (s)" and line one of the due date in words: the day in words, "dia(s) do
                // mês de ", the month, " do ano de ", the year in words, then the filler
                literal("Ao (s) vinte e oito dia(s) do mês de SETEMBRO do ano de dois mil e vinte e seis") + kEnchimento,
                // top 96: line two of the due date, filler only (the words fit line one), and at the
                // right "pagarei por esta única via de NOTA PROMISSÓRIA"
                kSoEnchimento + literal(" pagarei por esta única via de NOTA PROMISSÓRIA"),
                // top 117: "ao", the company's name, "CPF/CNPJ", its tax number
                literal("ao Frigorífico Modelo CPF/CNPJ 12.345.678/0001-90"),
                // top 144: "ou à sua ordem, a quantia de" and line one of 1,234.56 in words
                literal("ou à sua ordem, a quantia de mil, duzentos e trinta e quatro reais e cinquenta e seis centavos") + kEnchimento,
                // top 165: line two of the amount: the words fit line one, filler only
                kSoEnchimento,
                // top 189: "em moeda corrente deste país, pagável em " and the company's city/state
                literal("em moeda corrente deste país, pagável em Campo Grande/MS"),
                // top 223: "Emitente:", the client's name; the place and date of issue
                literal("Emitente: CARNES BOI LTDA Campo Grande/MS, 05/03/2026"),
                // top 244: "CPF/CNPJ:", the client's tax number, "RG: " and the client's state registration
                literal("CPF/CNPJ: 11.222.333/0001-81 RG: 28.123.456-7"),
                // top 263: "Endereço:", street, number, " - ", district, " - ", city/state
                literal("Endereço: Rua das Acácias 120 - Centro - Dourados/MS"),
                // below the note, the header of its settled titles: "Número Título", "Valor Título",
                // "Valor Liquidado"; no title is linked, so no title line follows
                literal("Número Título Valor Título Valor Liquidado"),
            });
    EXPECT_EQ(linhas(pdf).size(), 12);
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("referente ao(s)")));
}

// Below each note the titles it settled: number, value and net value with ",0.00"; the label
// "Nota Promissória referente ao(s) Título(s) :" at the first title line of each note only.
TEST_F(NotaPromissoria, EachNoteListsTheTitlesItSettled)
{
    nota(10, "CV-10", 1680, "10/05/2027", "10/04/2027");
    nota(11, "CV-11", 90, "10/06/2027", "10/04/2027");
    nota(12, "CV-12", 75, "10/07/2027", "10/04/2027");
    titulo(5, {{"NUMERO_TITULO", "NF-5/1"}, {"VALOR", 500}});
    titulo(6, {{"NUMERO_TITULO", "NF-6/1"}, {"VALOR", 1200}});
    titulo(7, {{"NUMERO_TITULO", "NF-7/2"}, {"VALOR", 1234.5}});
    liquidado(10, 1, 6, 1200);
    liquidado(10, 2, 5, 480);
    liquidado(11, 3, 7, 90);
    liquidado(13, 4, 7, 1);  // another note's
    const QString pdf = imprime({10, 11, 12});
    ASSERT_EQ(pdfInfo(pdf, "Pages"), "3");
    // After the note's eleven rows: the list's header, then one line per title, by title number.
    const QStringList p1 = linhas(pdf, 1), p2 = linhas(pdf, 2), p3 = linhas(pdf, 3);
    ASSERT_EQ(p1.size(), 14) << p1.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p1[11], QStringLiteral("Número Título Valor Título Valor Liquidado"));
    EXPECT_EQ(p1[12], QStringLiteral("Nota Promissória referente ao(s) Título(s) : NF-5/1 500,00 480,00"));
    EXPECT_EQ(p1[13], QStringLiteral("NF-6/1 1.200,00 1.200,00"));
    // The label comes back for the next note's first title.
    ASSERT_EQ(p2.size(), 13) << p2.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p2[1], QStringLiteral("Nº CV-11 R$90,00"));
    EXPECT_EQ(p2[12], QStringLiteral("Nota Promissória referente ao(s) Título(s) : NF-7/2 1.234,50 90,00"));
    // A note with no settled titles: the header and the closing rule only.
    ASSERT_EQ(p3.size(), 12) << p3.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p3[1], QStringLiteral("Nº CV-12 R$75,00"));
    EXPECT_EQ(p3[11], QStringLiteral("Número Título Valor Título Valor Liquidado"));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral(" 1,00")));
}

// Words longer than line one go on in line two; whatever the measured widths, the two lines hold
// every word once, in order, line two ending in filler.
TEST_F(NotaPromissoria, WordsThatDoNotFitLineOneGoOnInLineTwo)
{
    nota(1, "CV-9", 987654321.99, "01/02/2031", "01/12/2030");
    const QString pdf = imprime({1});
    const QStringList l = linhas(pdf);
    ASSERT_GE(l.size(), 7) << l.join(QLatin1Char('\n')).toStdString();
    const QString palavras = QStringLiteral(
        "novecentos e oitenta e sete milhões, seiscentos e cinquenta e quatro mil, trezentos e vinte e um reais e noventa e nove centavos");
    // Line one ends in filler only where a " *" still fits after its last word.
    const QRegularExpression um(QStringLiteral("^ou à sua ordem, a quantia de (.+?)( \\*)*$"));
    const QRegularExpression dois(QStringLiteral("^([^*].*?)") + kEnchimento + QStringLiteral("$"));
    const QRegularExpressionMatch m1 = um.match(l[5]), m2 = dois.match(l[6]);
    ASSERT_TRUE(m1.hasMatch()) << l[5].toStdString();
    ASSERT_TRUE(m2.hasMatch()) << l[6].toStdString();
    EXPECT_EQ(m1.captured(1) + QLatin1Char(' ') + m2.captured(1), palavras);
    // The due date of a short month and a year that is one word after the thousand.
    EXPECT_EQ(l[0], QStringLiteral("Vencimento 01 de FEVEREIRO de 2031"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Ao (s) um dia(s) do mês de FEVEREIRO do ano de dois mil e trinta e um *"))) << l[2].toStdString();
}

// Several titles under key 0 give several notes in one preview, in title order, each on its page
// with its own client and amount; what key 0 held before is cleared first.
TEST_F(NotaPromissoria, SeveralTitlesGiveSeveralNotesInOrder)
{
    nota(3, "CV-3", 30, "10/01/2027", "02/01/2027");
    nota(1, "CV-1", 10.01, "10/03/2027", "02/01/2027", 21);
    nota(2, "CV-2", 2, "10/12/2027", "02/01/2027");
    nota(4, "CV-4", 40, "10/12/2027", "02/01/2027");
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 4)");
    const QString pdf = imprime({3, 1, 2});
    ASSERT_EQ(pdfInfo(pdf, "Pages"), "3");
    struct Esperado {
        const char *numero, *valor, *vencimento, *extenso, *emitente, *documento;
    };
    const Esperado notas[] = {
        {"CV-1", "R$10,01", "10 de MARÇO de 2027", "dez reais e um centavo", "Açougue Sul, Filial \"Centro\"", "CPF/CNPJ: 123.456.789-09 RG: 4455667"},
        {"CV-2", "R$2,00", "10 de DEZEMBRO de 2027", "dois reais", "CARNES BOI LTDA", "CPF/CNPJ: 11.222.333/0001-81 RG: 28.123.456-7"},
        {"CV-3", "R$30,00", "10 de JANEIRO de 2027", "trinta reais", "CARNES BOI LTDA", "CPF/CNPJ: 11.222.333/0001-81 RG: 28.123.456-7"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(notas[i].numero);
        const Esperado &e = notas[i];
        const QStringList l = linhas(pdf, i + 1);
        confere(l, {
                       literal("Vencimento ") + literal(e.vencimento),
                       literal("Nº ") + literal(e.numero) + QLatin1Char(' ') + literal(e.valor),
                       literal("Ao (s) dez dia(s) do mês de ") + QStringLiteral("\\S+") + literal(" do ano de dois mil e vinte e sete") + kEnchimento,
                       kSoEnchimento + literal(" pagarei por esta única via de NOTA PROMISSÓRIA"),
                       literal("ao Frigorífico Modelo CPF/CNPJ 12.345.678/0001-90"),
                       literal("ou à sua ordem, a quantia de ") + literal(e.extenso) + kEnchimento,
                       kSoEnchimento,
                       literal("em moeda corrente deste país, pagável em Campo Grande/MS"),
                       literal("Emitente: ") + literal(e.emitente) + literal(" Campo Grande/MS, 02/01/2027"),
                       literal(e.documento),
                   });
    }
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("CV-4")));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 3);
}

// The two lines of words, table-tested on the labels themselves: each shows what fits of its line
// at its font and width and runs to the label's end with filler (line one may end in a word when
// the next word and even one " *" do not fit), and the two lines hold the words once, in order.
TEST_F(NotaPromissoria, EachLineRunsToItsLabelsEnd)
{
    TF_RRelatorioNotaPromissoria r;
    struct Caso {
        const char *texto;
        bool segundaSoEnchimento;
    };
    const Caso casos[] = {
        {"", true},
        {"dois reais", true},
        {"novecentos e noventa e nove milhões, novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos", false},
    };
    const QRegularExpression enchimentoFinal(QStringLiteral("( ?\\*)+$"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        TF_RRelatorioNotaPromissoria::DivideEmDuasLinhas(QString::fromUtf8(c.texto), r.QRL_Extenso1, r.QRL_Extenso2);
        QStringList palavras;
        for (TQRLabel *l : {r.QRL_Extenso1, r.QRL_Extenso2}) {
            EXPECT_LE(prn::textWidth(l->Font, l->Caption), l->Width) << l->Caption.toStdString();
            EXPECT_GT(prn::textWidth(l->Font, l->Caption + QStringLiteral(" *")), l->Width) << l->Caption.toStdString();
            const QString semEnchimento = QString(l->Caption).remove(enchimentoFinal).trimmed();
            if (!semEnchimento.isEmpty())
                palavras << semEnchimento;
        }
        EXPECT_TRUE(r.QRL_Extenso2->Caption.endsWith(QStringLiteral("* *")));
        EXPECT_EQ(QRegularExpression(QStringLiteral("^") + kSoEnchimento + QStringLiteral("$")).match(r.QRL_Extenso2->Caption).hasMatch(), c.segundaSoEnchimento)
            << r.QRL_Extenso2->Caption.toStdString();
        EXPECT_EQ(palavras.join(QLatin1Char(' ')), QString::fromUtf8(c.texto));
    }
}

}  // namespace
