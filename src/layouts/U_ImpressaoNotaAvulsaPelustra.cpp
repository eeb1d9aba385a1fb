/*
 * Prints the selected notes as raw Latin-1 text, without the form engine. The entry function runs
 * one query over the notes, and for each one a Nota object reads the items, discounts and titles
 * and returns its pages as bytes. The bytes of all notes are gathered into a single job, queued
 * once, and only then are the notes marked. Sheets are kept in register by counting lines, as no
 * form feed is sent, so each line added or dropped in Nota shifts everything after it. Nota
 * supplies the sheet operations that QuebraDeFolha calls at a page break.
 */
#include "layouts/U_ImpressaoNotaAvulsaPelustra.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/ExecucaoTexto.h"
#include "layouts/NotaAvulsaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/TextPrinter.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QStringConverter>
#include <cmath>
#include <vector>

namespace layout {

// The last argument makes leftJustified cut as well as pad: at width 5, "ABC" gains two blanks and
// "ABCDEF" becomes "ABCDE". The fixed columns depend on this, because fields are joined one after
// the other.
QString PreencheDireita(const QString &texto, int largura) { return texto.leftJustified(largura, QLatin1Char(' '), true); }

namespace {

const char kEsc = '\x1b';

// The notes come from the rows of NOVRA.CLAUSULA_IN with CHAVE 0, which must be in place before
// the query opens. A note needs its CLIENTE row to appear, while a missing carrier or client type
// does not drop it.
QString sqlNotas()
{
    return QStringLiteral(
        "SELECT /*PRG#PELUSTRA*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.DATA_EMISSAO,\n"
        "       NVL(NOTA_SAIDA.VALOR_TOTAL, 0) VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA, NOTA_SAIDA.SITUACAO,\n"
        "       NOVRA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
        "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE,\n"
        "       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE, CLIENTE.CEP CEP_CLIENTE,\n"
        "       CLIENTE.CGC CGC_CLIENTE, CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, CLIENTE.TIPO_PESSOA,\n"
        "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA\n"
        "  FROM NOVRA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
        "  JOIN NOVRA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE\n"
        "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TIPO_CLIENTE ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
        " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND NOTA_SAIDA.ORIGEM = 'M'\n"
        " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
}

// Items (I), discounts (D) and the titles by due date and amount (T), in this order; the titles
// by due date, those without one last.
QString sqlItens()
{
    // The three parts share the column names of the first, so VALOR_UNITARIO holds a unit price
    // for I, a percentage for D and the title's amount for T, where VALOR_TOTAL is 0. Column 6 of
    // the ORDER BY is that amount. A title without due date gets the key 99999999, above any real
    // date such as 20240305. Titles with equal date and amount come out as one row.
    return QStringLiteral(
        "SELECT /*PRG#PELUSTRA*/ 1 ORDEM, I.SEQUENCIAL_ITEM_NOTA_SERVICO CHAVE, 'I' TIPO, I.DESCRICAO,\n"
        "       NVL(I.QUANTIDADE, 0) QUANTIDADE, NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.VALOR_TOTAL, 0) VALOR_TOTAL\n"
        "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        "UNION ALL\n"
        "SELECT 2, D.ID_NOTA_SAIDA_DESCONTO, 'D',\n"
        "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',\n"
        "              'TR', 'DESCONTO PROMOCIONAL **', NULL),\n"
        "       0, NVL(D.PERCENTUAL, 0), NVL(D.VALOR, 0)\n"
        "  FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        "UNION ALL\n"
        "SELECT 3, NVL(TO_NUMBER(TO_CHAR(T.DATA_VENCIMENTO, 'YYYYMMDD')), 99999999), 'T',\n"
        "       DECODE(T.DATA_VENCIMENTO, NULL, 'C/APRES', TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')), 0, NVL(T.VALOR, 0), 0\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        " GROUP BY T.DATA_VENCIMENTO, T.VALOR\n"
        " ORDER BY 1, 2, 6");
}

// The carried lines bring their own control code (ESC DC2 before "A TRANSPORTAR", as on the
// number's line) and take the amount right-aligned in 12; the brought-forward line waits for a
// row with an amount not 0.
LinhasTransporte transporte()
{
    const QString formato = QStringLiteral("##,###,##0.00");
    LinhasTransporte t;
    // Five blanks, the 13 letters and 40 blanks put the amount after 58 characters; with its width
    // of 12 it ends at column 70, as do the item totals, the discounts and the note's total.
    t.aTransportar = {1, QString(QLatin1Char(kEsc)) + QLatin1Char('\x12') + Espacos(5) + QStringLiteral("A TRANSPORTAR") + Espacos(40), formato, 0, 12};
    t.deTransporte = {8, QStringLiteral("DE TRANSPORTE") + Espacos(40), formato, 0, 12};
    t.retomada = Retomada::TotalNaoZero;
    return t;
}

// One note's pages, line by line; the page break writes its lines into the same stream, the
// sheet's change being seven empty lines (no form feed).
class Nota : public FolhaDaQuebra {
public:
    // folha holds a reference to this object and a callback that captures it, so a Nota must not
    // be copied or moved. folha is declared last, hence built after the counters that the callback
    // touches.
    Nota(TQuery *nota, TQuery *itens, double numero)
        : Q(nota), I(itens), numero(numero), folha(*this, transporte(), QuebraDeFolha::Passos{nullptr, [this] { cabecalho(true); }})
    {
    }
    // Good for one call per object: the output, the counters and the titles flag are set at
    // construction and not reset here.
    QByteArray pagina();

private:
    // The break's texts, each as the stream's next line from its column.
    void escreve(int, int coluna, const QString &texto, TFonte) override { linha(Espacos(coluna - 1) + texto); }
    // With the 16 lines of the header, 12 rows and the carried line, these seven complete a sheet
    // of 36.
    void novaFolha() override { PulaLinhas(7); }

    TQuery *Q, *I;
    double numero;
    QString documento;
    QByteArray saida;
    // Sum of the item rows since the last brought-forward line.
    double acumulado = 0;
    // contador follows the position on the sheet and decides how many filler lines are needed;
    // area counts the rows used of the 12 a page takes. A line written among the rows has to raise
    // both.
    int contador = 0, area = 0;
    bool primeiroTitulo = true;
    QuebraDeFolha folha;

    QString s(const char *c) const { return Q->FieldByName(QString::fromLatin1(c))->AsString(); }
    // Latin-1 gives one byte for each character, so a width counted in characters is also the
    // width in bytes.
    void linha(const QString &t)
    {
        QByteArray b = QStringEncoder(QStringConverter::Latin1).encode(t);
        saida += b + "\r\n";
    }
    // The sequence goes out as a line with its own line end, so each control call also uses up one
    // of the sheet's 36 lines.
    void controle(char c, const QString &resto = QString()) { linha(QString(QLatin1Char(kEsc)) + QLatin1Char(c) + resto); }
    void PulaLinhas(int quantidade)
    {
        for (int i = 0; i < quantidade; ++i)
            linha(QString());
    }
    // aposQuebra is true for a header repeated after a page break; it affects only the blanks
    // before the CEP.
    void cabecalho(bool aposQuebra);
    void fecho();
};

void Nota::cabecalho(bool aposQuebra)
{
    // These are the ESC/P codes for line spacing (0 is 1/8 inch, 2 is 1/6 inch) and for
    // double-strike on (G) and off (H), so the note's number prints in double-strike.
    controle('0');
    controle('2');
    controle('G');
    controle('\x12', Espacos(69) + PreencheEsquerda(FormatFloat(QStringLiteral("#######0"), numero), 8));
    controle('H');
    linha(QString());
    linha(Espacos(60) + PreencheDireita(s("CODIGO_NATUREZA_OPERACAO"), 7));
    TField *emissao = Q->FieldByName(QStringLiteral("DATA_EMISSAO"));
    // A null date still writes its line, only without text, so the lines below stay in place.
    linha(Espacos(60) + (emissao->IsNull() ? QString() : emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))));
    PulaLinhas(2);
    // The CEP follows 56 characters in the first header and 65 in a repeated one.
    linha(Espacos(8) + PreencheDireita(s("RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(aposQuebra ? 13 : 4) + s("CEP_CLIENTE"));
    linha(Espacos(8) + PreencheDireita(s("ENDERECO_CLIENTE"), 35) + Espacos(13) + PreencheDireita(s("BAIRRO_CLIENTE"), 17));
    linha(Espacos(8) + PreencheDireita(s("CIDADE_CLIENTE"), 27) + Espacos(21) + s("UF_CLIENTE"));
    linha(Espacos(8) + PreencheDireita(documento, 23) + Espacos(24) + PreencheDireita(s("INSCRICAO_ESTADUAL_CLIENTE"), 16));
    PulaLinhas(2);
    // A fixed mark and not a count of the 16 lines written above. The limits 34 in pagina and 43
    // in fecho are measured from this 21, so the three values change together.
    contador = 21;
}

void Nota::fecho()
{
    const QString obs = JuntaLinhas(s("OBSERVACAO_NOTA"));
    const QString total = PreencheEsquerda(FormatFloat(QStringLiteral("#,###,##0.00"), Q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()), 12);
    // The joined observation is cut into three pieces of 55, and text past 165 characters is not
    // printed: 120 characters give 55, 55 and 10. Both branches write exactly three lines with the
    // total on the third, so the foot has the same height with or without an observation.
    if (!obs.isEmpty()) {
        linha(QLatin1Char(' ') + obs.mid(0, 55));
        linha(QLatin1Char(' ') + PreencheDireita(obs.mid(55, 55), 55));
        linha(QLatin1Char(' ') + PreencheDireita(obs.mid(110, 55), 55) + QLatin1Char(' ') + total);
    } else {
        PulaLinhas(2);
        linha(Espacos(58) + total);
    }
    // When contador arrives as 35 it becomes 41, and three empty lines follow. A note of one sheet
    // thus has 16 header lines, 14 for rows and filler, 3 here and 3 at the end: 36.
    contador += 6;
    while (contador <= 43) {
        linha(QString());
        ++contador;
    }
}

QByteArray Nota::pagina()
{
    // Set before the first cabecalho, which prints it, and kept for the repeated headers.
    documento = DocumentoAvulso(s("TIPO_PESSOA"), s("CGC_CLIENTE"));
    // One assignment by name serves the three parts of the query and has to precede Open, since
    // the same query object is used again for each note.
    I->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(Q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    I->Open();
    const int linhas = I->RecordCount();
    // Rounds up to whole pages of 12 rows: 12 rows expect one page, 13 expect two, none expects
    // zero. The heading of the titles and the brought-forward lines are not in this number.
    folha.inicia((linhas + 11) / 12);
    cabecalho(false);
    int lidas = 0;
    for (I->First(); !I->Eof(); I->Next()) {
        ++lidas;
        auto f = [this](const char *c) { return I->FieldByName(QString::fromLatin1(c)); };
        // The running amount starts again after the brought-forward line, which takes a row.
        if (folha.retoma(contador, acumulado)) {
            acumulado = 0;
            ++area;
        }
        ++area;
        const QString tipo = f("TIPO")->AsString();
        if (tipo == QLatin1String("I")) {
            linha(QLatin1Char(' ') + PreencheEsquerda(FormatFloat(QStringLiteral("#,###,##0"), f("QUANTIDADE")->AsFloat()), 8) + QLatin1Char(' ') +
                  PreencheDireita(f("DESCRICAO")->AsString(), 38) + QLatin1Char(' ') +
                  PreencheEsquerda(FormatFloat(QStringLiteral("##,###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()), 9) + Espacos(2) +
                  PreencheEsquerda(FormatFloat(QStringLiteral("#,###,##0.00"), f("VALOR_TOTAL")->AsFloat()), 10));
            // Item rows alone feed the running amount; discounts and titles print without changing
            // it.
            acumulado += f("VALOR_TOTAL")->AsFloat();
        } else if (tipo == QLatin1String("D")) {
            // The longest text of the query, "DESCONTO PROMOCIONAL **", has 23 characters; with
            // the percentage in 7 and the brackets it makes 34, so the cut at 40 does not touch
            // it.
            linha(Espacos(2) +
                  PreencheDireita(f("DESCRICAO")->AsString() + QStringLiteral(" (") +
                                      PreencheEsquerda(FormatFloat(QStringLiteral("##0.00%"), f("VALOR_UNITARIO")->AsFloat()), 7) + QStringLiteral(" )"),
                                  40) +
                  Espacos(16) + PreencheEsquerda(FormatFloat(QStringLiteral("##,###,##0.00"), f("VALOR_TOTAL")->AsFloat()), 12));
        } else {
            // The heading prints once for each note, so titles that go on to another page appear
            // there without it. It is an extra line, which is why both counters move here and
            // again for the title itself.
            if (primeiroTitulo) {
                linha(Espacos(12) + QStringLiteral("VENCIMENTO(s):"));
                ++area;
                ++contador;
                primeiroTitulo = false;
            }
            linha(Espacos(13) + f("DESCRICAO")->AsString() + QStringLiteral("  -  ") +
                  PreencheEsquerda(FormatFloat(QStringLiteral("##,###,##0.00"), f("VALOR_UNITARIO")->AsFloat()), 12));
        }
        // The heading of the titles can take the count past 12 in one row. The carried amount
        // closes the item area; a new page follows while pages are expected or rows remain, so
        // no page runs past its 36 lines.
        if (area >= 12 && folha.quebra(contador, acumulado, lidas < linhas))
            area = 0;
        ++contador;
    }
    // Closed here so that the next note can set its parameter and open the query again.
    I->Close();
    // Fills the rest of the item area, so that the foot starts at the same line however few rows
    // the note has; a note without rows gets 14 empty lines.
    while (contador <= 34) {
        linha(QString());
        ++contador;
    }
    fecho();
    return saida;
}

}  // namespace
}  // namespace layout

void ImpressaoNotaAvulsaPelustra(QObject *dono, TRDprint *)
{
    using namespace layout;
    // Stands in as owner of the queries when dono is null and ends with this call.
    QObject proprio;
    QObject *o = dono ? dono : &proprio;
    TQuery *Q = NovaQuery(o, QStringLiteral("Q_Nota_Pelustra"), sqlNotas());
    TQuery *I = NovaQuery(o, QStringLiteral("Q_Itens_Pelustra"), sqlItens());
    const TWaitCursor espera;
    QByteArray trabalho;
    std::vector<double> impressas;
    // A module that controls its forms marks the series too.
    const bool serie = ControlaFormulario();
    Q->Open();
    for (Q->First(); !Q->Eof(); Q->Next()) {
        const double numero = Q->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat();
        // Whatever the configuration, the note prints and keeps its own number; none is no number.
        if (numero == 0) {
            // Read before Q is closed, as the field belongs to the open row. The loop counts on
            // RecusaNotaSemNumero not returning, because Q is closed by then. At this point
            // nothing has been queued or marked, not even the notes already built.
            const double sequencial = Q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
            Q->Close();
            RecusaNotaSemNumero(sequencial);
        }
        trabalho += Nota(Q, I, numero).pagina();
        // The keys are kept because the marking takes place after Q has been closed.
        impressas.push_back(Q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    }
    Q->Close();
    // With no note selected, no empty job is sent and no unit of work is opened.
    if (impressas.empty())
        return;
    // The queue first: a refused job marks nothing.
    TRDprint::Spooler()(QString(), QStringLiteral("Nota"), trabalho);
    // All marks belong to one unit of work, confirmed only after the last note has been marked.
    UnidadeTrabalho unidade(TDatabase::FindDatabase(QStringLiteral("Data_Base")), QStringLiteral("NOTA_AVULSA_PELUSTRA"));
    for (double sequencial : impressas)
        MarcaNotaAvulsaComSerie(QStringLiteral("PELUSTRA"), sequencial, serie);
    unidade.confirma();
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_pelustra, ImpressaoNotaAvulsaPelustra)
