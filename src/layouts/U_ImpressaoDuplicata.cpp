/*
 * Prints bills for receivable titles in two ways. Three layouts build fixed blocks of 36 text
 * lines in memory and send them to the print queue as one job; two others place each bill on the
 * form's RDPrintDup as a job of its own. The form lends the queries, the printer and the component
 * that writes amounts in words, whose pieces are overwritten for each bill. The keys to print must
 * stand in NOVRA.CLAUSULA_IN before the selections that read it are opened. Hondarvo, Quorvela and
 * Lodrinha mark their titles as printed, after delivery.
 */
#include "layouts/U_ImpressaoDuplicata.h"

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/ExecucaoTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/TextPrinter.h"
#include "vcl/Dialogs.h"

#include <functional>
#include <vector>

namespace {

// Upper case of the ASCII letters only: accented letters stay as they are.
QString maiusculas(QString t)
{
    // The text is a copy, so the caller's string stays unchanged. Small and capital ASCII letters
    // lie 32 apart: 'a' is 97 and 'A' is 65.
    for (QChar &c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return t;
}

// A null date gives an empty text, so its place on the bill stays blank.
QString data(const TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }
// Zero gives an empty text, which is what a field in column 1 needs from espacos(coluna - 1).
QString espacos(int n) { return QString(n, QLatin1Char(' ')); }
// Cuts and pads to exactly n characters, so whatever follows starts in a fixed column: "Rua A"
// with n = 8 becomes "Rua A" and three blanks.
QString exato(const QString &t, int n) { return t.trimmed().left(n).leftJustified(n, QLatin1Char(' ')); }

// The amount in words of the form's component cut into three printed pieces.
void extenso(TF_Nota_Faturada *F, double valor, int tamanho, bool asteriscos)
{
    // The component turns the number into words, so the value has to be set before its text is
    // read.
    F->Extenso1->SetValue(valor);
    F->extenso = F->Extenso1->Text();
    // The 135 asterisks exceed the 129 characters of three lines of 43, so no line keeps free
    // space behind the amount, however short the words are. The trim removes the joining blank
    // when there are no words.
    if (asteriscos)
        F->extenso = (F->extenso + QLatin1Char(' ') + QString(135, QLatin1Char('*'))).trimmed();
    // The cut goes by length and can fall inside a word. Pieces past the end of the text come out
    // empty, and text beyond three pieces is not printed: 270 characters at a size of 90, 129 at
    // 43.
    F->texto1 = F->extenso.mid(0, tamanho);
    F->texto2 = F->extenso.mid(tamanho, tamanho);
    F->texto3 = F->extenso.mid(2 * tamanho, tamanho);
}

// ---- text-stream bills -------------------------------------------------------------------

using Texto = std::function<QString(TDataSet *d, TF_Nota_Faturada *F)>;

// One printed line, with its text worked out from the query's current row at print time. Two
// entries with the same line do not merge: the later one replaces the earlier.
struct LinhaTexto {
    int linha;
    // Counts from 1; column 48 means 47 blanks before the text.
    int coluna;
    Texto texto;
};

// A bill's block of 36 lines: the condensed print code on its first line, the amount in words in
// three pieces of 90 from a line and column of the form, and the form's other lines.
struct LeiauteTexto {
    std::vector<LinhaTexto> linhas;
    layout::Pos extenso;
    bool marca;  // the printed bill's title goes from 'G' to 'I'
};

Texto campo(const char *c)
{
    // The lambda keeps the bare pointer and reads it when a bill is printed, so the name must be a
    // string literal or live as long as the layout.
    return [c](TDataSet *d, TF_Nota_Faturada *) { return d->FieldByName(QString::fromLatin1(c))->AsString(); };
}

// Note number, value, title number and due date, with the blanks between them of the form.
Texto linhaValores(int entreTituloEData)
{
    // Note 1234 becomes "001234". Started in column 39 it fills 39 to 44, 17 blanks follow, and
    // the value begins in column 62.
    return [entreTituloEData](TDataSet *d, TF_Nota_Faturada *) {
        return FormatFloat(QStringLiteral("000000"), d->FieldByName(QStringLiteral("nota_saida"))->AsFloat()) + espacos(17) +
               FormatFloat(QStringLiteral("###,###,##0.00"), d->FieldByName(QStringLiteral("valor"))->AsFloat()) + espacos(17) +
               d->FieldByName(QStringLiteral("numero_titulo"))->AsString() + espacos(entreTituloEData) +
               data(d->FieldByName(QStringLiteral("data_vencimento")));
    };
}
Texto emissao() { return [](TDataSet *d, TF_Nota_Faturada *) { return data(d->FieldByName(QStringLiteral("data_emissao"))); }; }
Texto une(std::initializer_list<Texto> partes)
{
    // The parts are copied into a vector because the array behind an initializer_list ends with
    // the calling expression, while the returned lambda runs much later.
    std::vector<Texto> v(partes);
    return [v](TDataSet *d, TF_Nota_Faturada *F) {
        QString s;
        for (const Texto &p : v)
            s += p(d, F);
        return s;
    };
}
Texto fixo(const QString &t) { return [t](TDataSet *, TF_Nota_Faturada *) { return t; }; }
// Works like campo but trims the value, so blanks padding the column do not push the following
// part to the right.
Texto aparado(const char *c) { return [c](TDataSet *d, TF_Nota_Faturada *) { return d->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); }; }

// Opens the first line of each bill, while its counterpart below is sent once, after the last
// bill.
const QString kCondensado = QStringLiteral("\x1b\x0f");
const QString kFimCondensado = QStringLiteral("\x1b\x12");

const LeiauteTexto &hondarvo()
{
    static const LeiauteTexto l{{
                                    {6, 91, emissao()},
                                    {10, 39, linhaValores(9)},
                                    {17, 48, campo("razao_social")},
                                    {18, 48, campo("endereco")},
                                    {19, 48, une({aparado("descricao"), fixo(espacos(54)), campo("uf")})},
                                    {20, 48, une({campo("descricao"), fixo(QStringLiteral(" - ")), campo("uf"), fixo(espacos(43)), campo("cep")})},
                                    {21, 48, campo("endereco")},
                                    {22, 48, une({campo("cgc"), fixo(espacos(43)), campo("inscricao_estadual")})},
                                },
                                {25, 48},
                                true};
    return l;
}

const LeiauteTexto &quorvela()
{
    static const LeiauteTexto l{{
                                    {8, 91, emissao()},
                                    {11, 39, linhaValores(9)},
                                    {16, 48, campo("razao_social")},
                                    {17, 48, campo("endereco")},
                                    {18, 48, une({aparado("descricao"), fixo(espacos(11)), campo("uf"), fixo(espacos(8)), campo("cep")})},
                                    {19, 48, une({campo("descricao"), fixo(QStringLiteral(" - ")), campo("uf")})},
                                    {20, 48, une({campo("cgc"), fixo(espacos(43)), campo("inscricao_estadual")})},
                                },
                                {22, 48},
                                true};
    return l;
}

// Reads the neighbourhood as well, which kSqlOstravelense selects. Titles are not marked here:
// that selection also holds rows with a zero key for notes without a title.
const LeiauteTexto &ostravelense()
{
    static const LeiauteTexto l{
        {
            {7, 99, emissao()},
            {11, 36, linhaValores(13)},
            {16, 40, campo("razao_social")},
            {17, 40, [](TDataSet *d, TF_Nota_Faturada *) { return exato(d->FieldByName(QStringLiteral("endereco"))->AsString(), 66) + espacos(10) + d->FieldByName(QStringLiteral("bairro"))->AsString(); }},
            {18, 40, [](TDataSet *d, TF_Nota_Faturada *) {
                 // The city is held at 62 characters so the state lands in a fixed place: columns
                 // 40 to 101 for the city, three blanks, the state at 105. After a two-letter
                 // state and eight blanks the postal code starts at 115.
                 return exato(d->FieldByName(QStringLiteral("descricao"))->AsString(), 62) + espacos(3) + d->FieldByName(QStringLiteral("uf"))->AsString() +
                        espacos(8) + d->FieldByName(QStringLiteral("cep"))->AsString();
             }},
            {19, 40, une({campo("descricao"), fixo(QStringLiteral(" - ")), campo("uf")})},
            {20, 40, une({campo("cgc"), fixo(espacos(44)), campo("inscricao_estadual")})},
        },
        {22, 40},
        false};
    return l;
}

// Ostravelense's own selection: the titles of the notes and, for notes whose order has no title,
// one bill per instalment of its payment condition.
const QString kSqlOstravelense = QStringLiteral(
    "SELECT * FROM (\n"
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,\n"
    "       CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
    "       T.DESCONTO, T.VALOR, T.DATA_DESCONTO, nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, C.RAZAO_SOCIAL,\n"
    "       C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, CI.DESCRICAO, CI.UF, C.BAIRRO, 'titulo' TIPO\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA nf ON nf.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
    "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CA'\n"
    "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = C.CEP\n"
    "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
    "UNION ALL\n"
    "SELECT 0, nf.DATA_EMISSAO, TO_CHAR(nf.NOTA_SAIDA), nf.DATA_EMISSAO + PC.QUANTIDADE_DIAS, nf.DESCONTO, nf.VALOR_TOTAL, NULL,\n"
    "       nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO, C.CEP, C.CGC, C.INSCRICAO_ESTADUAL,\n"
    "       C.CIDADE, C.UF, C.BAIRRO, 'nota_fiscal'\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA nf\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = nf.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.PARCELA_CONDICAO PC ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
    " WHERE NOT EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_PEDIDO = nf.SEQUENCIAL_PEDIDO)\n"
    ") X WHERE X.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY X.NOTA_SAIDA");

// Appends the key filter and the order to a statement. The given SQL must therefore already have a
// WHERE, end in white space or a line break, and name the note table nf.
void abreSelecao(TQuery *q, const QString &sql, const char *chave)
{
    q->Close();
    // arg belongs to the appended literal alone, so a percent sign in the given SQL is left
    // untouched.
    q->SQL.SetText(sql + QStringLiteral("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = %1) \n"
                                        "order by nf.nota_saida")
                             .arg(QLatin1String(chave)));
    q->Open();
}

// Without titles, the bills of a meat trader's load list come from its notes' payment conditions.
bool semTitulosDeMarchant(TF_Nota_Faturada *F)
{
    // The load list is taken from the form's current note, not from the bills selected, so
    // Q_Nota_Fiscal must stand on the right row. Closing first makes the query run again with the
    // new parameter.
    TQuery *v = F->Q_VerificaMarchant;
    v->Close();
    v->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(F->Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    v->Open();
    return v->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
}

void marcaDuplicata(const QVariant &titulo)
{
    if (titulo.isNull() || titulo.toDouble() == 0)
        return;  // a bill of a note without titles has none to mark
    // The 'G' condition limits the change to titles still in that state: marking one twice does
    // nothing more, and any other state is kept. The callers provide the unit of work around it.
    auto u = NovaConsulta(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'\n"
                                         " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND SITUACAO_DUPLICATA = 'G'"));
    u->ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    u->ExecSQL();
}

// Runs in a fixed order: select, compose all bills, deliver the job, then mark. With
// selecaoPropria the form's SQL is ignored, and so is the fallback for notes without titles.
void imprimeTexto(const LeiauteTexto &L, TF_Nota_Faturada *F, bool selecaoPropria)
{
    TQuery *q = F->Q_Impressao_Duplicata;
    if (selecaoPropria) {
        q->Close();
        // The second half of the union takes its column names from the first, so columns must be
        // added to both halves at the same place. Its due date is the emission date plus the
        // instalment's days: terms of 30 and 60 days give two rows.
        q->SQL.SetText(kSqlOstravelense);
        q->Open();
    } else {
        abreSelecao(q, F->sql_impressao_duplicata, "0");
        // The check on the load list runs just when the first selection found nothing, so titles
        // take precedence over payment conditions.
        if (q->IsEmpty() && semTitulosDeMarchant(F)) {
            // The form's own statement is replaced, not just the query's, so a later print from
            // the same form starts from this selection.
            F->sql_impressao_duplicata = F->Q_DuplicataSemTitulo->SQL.Text();
            abreSelecao(q, F->sql_impressao_duplicata, "0");
        }
    }
    // The whole job is built in memory and handed to the print queue as it is: no file between.
    QByteArray job;
    // Holds the keys until the job is delivered, since the loop over the query is over by then.
    std::vector<QVariant> impressos;
    for (q->First(); !q->Eof(); q->Next()) {
        // Must come before the pieces are read below, as they live in the form and still hold the
        // previous bill's amount.
        extenso(F, q->FieldByName(QStringLiteral("valor"))->AsFloat(), 90, false);
        // Lines no entry fills stay empty but are still sent, so each bill is exactly 36 lines
        // long and the next starts at the same height. No form feed is used, so the count alone
        // keeps the paper in step.
        std::vector<QString> bloco(36);
        bloco[0] = kCondensado;
        // Line and column turn into an index and leading blanks: the emission date of Hondarvo at
        // {6, 91} goes to bloco[5] behind 90 blanks.
        for (const LinhaTexto &l : L.linhas)
            bloco[size_t(l.linha - 1)] = espacos(l.coluna - 1) + l.texto(q, F);
        int linha = L.extenso.linha - 1;
        for (const QString &pedaco : {F->texto1, F->texto2, F->texto3})
            bloco[size_t(linha++)] = espacos(L.extenso.coluna - 1) + maiusculas(pedaco);
        // Latin-1 has one byte per character, so the columns counted in characters hold in the
        // byte stream. UTF-8 would shift the text behind each accented letter.
        for (const QString &linha : bloco)
            job += linha.toLatin1() + "\r\n";
        if (L.marca)
            impressos.push_back(q->FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value());
    }
    // Takes the printer out of condensed print for whatever job follows. With no bill selected,
    // the job consists of this line alone.
    job += kFimCondensado.toLatin1() + "\r\n";
    TRDprint::Spooler()(F->RDPrintDup->NomeImpressora, F->RDPrintDup->TitulodoRelatorio, job);
    // Marked once the queue has the bills: a job it refused leaves every title as it was.
    UnidadeTrabalho unidade(q->database(), QStringLiteral("marca_duplicatas"));
    // All titles of the job share one unit of work. An exception on the way skips the confirmation
    // below, so the marks stand or fall together.
    for (const QVariant &titulo : impressos)
        marcaDuplicata(titulo);
    unidade.confirma();
}

// ---- page bills --------------------------------------------------------------------------

QString documento(const QString &cgc, const QString &tipoPessoa)
{
    QString t = cgc;
    // "J" alone selects the CNPJ format; any other type, an empty one included, is formatted as a
    // CPF.
    return tipoPessoa != QLatin1String("J") ? FormataCPF(t) : FormataCNPJ(t);
}

// Writes the date as two-digit day, month name in capitals and four-digit year, joined by " DE ".
// It makes no test for null, unlike data, so it suits a date that is filled, such as the emission
// date.
QString diaMesAno(const TField *f)
{
    const QDate d = f->AsDateTime().date();
    return d.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + maiusculas(MesPorExtenso(quint8(d.month()))) + QStringLiteral(" DE ") +
           d.toString(QStringLiteral("yyyy"));
}

QString vencimento(TDataSet *d)
{
    const TField *v = d->FieldByName(QStringLiteral("data_vencimento"));
    const TField *e = d->FieldByName(QStringLiteral("data_emissao"));
    // Compares the days without the time, so a bill due on its day of emission reads "C/Apresen."
    // at any hour. If either date is null the test fails, and data prints the due date or nothing.
    if (!v->IsNull() && !e->IsNull() && v->AsDateTime().date() == e->AsDateTime().date())
        return QStringLiteral("C/Apresen.");
    return data(v);
}

// Gives two decimals and thousands separators before aligning, so 1234.5 takes eight characters
// and a width of 10 leaves two blanks in front.
QString direita(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v), largura); }

// The amount in words filled with asterisks, in three lines of 43 from `linha`, in capitals
// without accents.
void imprimeExtenso(TRDprint *P, TF_Nota_Faturada *F, double valor, int linha, int coluna)
{
    // Replaces the pieces kept in the form, so two amounts cannot be composed at the same time.
    extenso(F, valor, 43, true);
    // Accents go first because maiusculas changes ASCII letters alone: "três" becomes "tres" and
    // then "TRES". The other way round, the accented letter would miss its capital.
    for (const QString &pedaco : {F->texto1, F->texto2, F->texto3})
        P->Imp(linha++, coluna, maiusculas(TiraAcentos(pedaco)));
}

// The factor of the title's index on its note's emission day; a title without an index value
// keeps its own amount.
double fatorIndice(double titulo)
{
    // The inner join on the index drops titles without one, so they return no row. The note is
    // found through the order of the title's relation.
    auto q = NovaConsulta(QStringLiteral("SELECT novra_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,\n"
                                         "       t.codigo_indice\n"
                                         "  FROM NOVRA_FIN.TITULO_RECEBER t\n"
                                         "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
                                         "  JOIN NOVRA_MAT.NOTA_SAIDA n ON n.sequencial_pedido = r.sequencial_pedido\n"
                                         "  JOIN NOVRA_FIN.INDICE i ON i.codigo_indice = t.codigo_indice\n"
                                         " WHERE t.sequencial_titulo_receber = :titulo"));
    q->ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    q->Open();
    // No row, a null and a zero all become 1, so the caller can multiply without a test. A factor
    // of 1.05 turns 1000.00 into 1050.00, while a missing one leaves 1000.00 and never a bill of
    // zero.
    if (q->IsEmpty() || q->Fields(0)->IsNull() || q->Fields(0)->AsFloat() == 0)
        return 1;
    return q->Fields(0)->AsFloat();
}

// Prints each row as a separate job from either of two selections with different columns.
// FindField, which gives null for a missing column, lets one layout serve both.
void imprimeVescadura(TF_Nota_Faturada *F)
{
    TQuery *q = F->Q_Impressao_Duplicata_Vescadura;
    q->Close();
    q->Open();
    // The fallback puts another statement into this same query, so from here on the columns of
    // Vescadura's own selection may be absent.
    if (q->IsEmpty() && semTitulosDeMarchant(F))
        abreSelecao(q, F->Q_DuplicataSemTitulo->SQL.Text(), "0");
    TRDprint *P = F->RDPrintDup;
    const TFonteSet c12 = TFonte::comp12, c17 = TFonte::comp17;
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); };
        auto n = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
        const TField *seq = q->FindField(QStringLiteral("sequencial_titulo_receber"));
        // The null test on the pointer has to come first, as the column itself may be missing. A
        // row without a title key gets a factor of 1.
        const double fator = seq && !seq->IsNull() ? fatorIndice(seq->AsFloat()) : 1;
        const double valorNota = q->FindField(QStringLiteral("valor_nota_saida")) ? n("valor_nota_saida") : n("valor");
        // The index factor applies to the bill alone; the note's value above is printed as stored.
        const double valor = (q->FindField(QStringLiteral("valor_duplicata")) ? n("valor_duplicata") : n("valor")) * fator;
        // Chooses by whether the column exists, not by its content: an empty billing address
        // prints empty. The alternative is read with FieldByName and must exist whenever the first
        // one does not.
        auto opcional = [q](const char *c, const char *alternativa) {
            const TField *f = q->FindField(QString::fromLatin1(c));
            return f ? f->AsString() : q->FieldByName(QString::fromLatin1(alternativa))->AsString();
        };
        // A bill whose job does not open is skipped, and the loop goes on with the next.
        if (!layout::AbreTrabalho(P, true))
            continue;
        // The lambda captures by reference and reads the query's current row, so it has to run
        // before the loop moves on. Its result is not used here, as these titles are not marked.
        layout::EntregaTrabalho(P, [&] {
            P->Imp(7, 39, diaMesAno(q->FieldByName(QStringLiteral("data_emissao"))));
            P->Imp(12, 3, QStringLiteral("R$"));
            P->Imp(12, 5, direita(valorNota, 10));
            P->Imp(12, 16, s("nota_saida"));
            P->Imp(12, 28, QStringLiteral("R$"));
            P->Imp(12, 30, direita(valor, 10));
            P->Imp(12, 41, s("numero_titulo"));
            P->ImpF(12, 53, vencimento(q), c12);
            P->Imp(14, 28, s("desconto"));
            P->ImpF(14, 43, QStringLiteral("_"), c12);
            const QString desconto = data(q->FieldByName(QStringLiteral("data_desconto")));
            // A missing discount date gets an underscore, so the box does not stay blank.
            P->ImpF(14, 50, desconto.isEmpty() ? QStringLiteral("_") : desconto, c12);
            P->Imp(18, 27, s("razao_social"));
            P->Imp(19, 27, opcional("endereco_cobranca", "endereco"));
            P->Imp(20, 27, opcional("praca_pagamento", "descricao"));
            P->ImpF(20, 63, opcional("uf_cobranca", "uf") + QLatin1Char(' '), c17);
            P->Imp(21, 27, opcional("praca_pagamento", "descricao"));
            P->ImpF(21, 63, opcional("cep_cobranca", "cep"), c17);
            const TField *tipo = q->FindField(QStringLiteral("tipo_pessoa"));
            // A selection without the person type counts as "J", so its document is formatted as a
            // CNPJ.
            P->ImpF(22, 27, documento(s("cgc"), tipo ? tipo->AsString() : QStringLiteral("J")), c17);
            P->ImpF(22, 59, s("inscricao_estadual"), c17);
            imprimeExtenso(P, F, valor, 24, 28);
            // The daily interest is printed just when the selection has that column, so the
            // fallback may leave it out.
            if (q->FindField(QStringLiteral("mora_diaria")))
                P->Imp(30, 27, direita(n("mora_diaria"), 5));
            // The form has separate spaces for day, month and year, so the emission date is split
            // into three.
            const QDate emissao = q->FieldByName(QStringLiteral("data_emissao"))->AsDateTime().date();
            P->Imp(32, 23, emissao.toString(QStringLiteral("dd")));
            P->Imp(32, 29, emissao.toString(QStringLiteral("MM")));
            P->Imp(32, 35, emissao.toString(QStringLiteral("yyyy")));
            return true;
        });
    }
}

// Lodrinha's selection: the open titles under key 2 with their customer, species, representative
// and the note of their relation.
const QString kSqlLodrinha = QStringLiteral(
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,\n"
    "       CASE WHEN CFG.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
    "       T.VALOR, T.DESCONTO, T.DATA_DESCONTO, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, C.RAZAO_SOCIAL,\n"
    "       C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC, C.TIPO_PESSOA, C.INSCRICAO_ESTADUAL,\n"
    "       C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA\n"
    "         || CASE WHEN C.CEP_COBRANCA IS NOT NULL THEN ' - CEP.' || C.CEP_COBRANCA END\n"
    "         || CASE WHEN C.CIDADE_COBRANCA IS NOT NULL THEN ' - ' || C.CIDADE_COBRANCA END\n"
    "         || CASE WHEN CIC.UF IS NOT NULL THEN '-' || CIC.UF END PRACA_PAGAMENTO,\n"
    "       NVL(C.BAIRRO_COBRANCA, NVL(C.BAIRRO, ' - ')) BAIRRO_COBRANCA, CI.DESCRICAO, CI.UF,\n"
    "       CASE WHEN R.CODIGO_REPRESENTANTE IS NOT NULL THEN R.CODIGO_REPRESENTANTE || ' - ' || R.NOME END REPRESENTANTE,\n"
    "       CASE WHEN B.CODIGO_BANCO IS NOT NULL THEN B.CODIGO_BANCO || ' - ' || B.NOME END BANCO,\n"
    "       TO_CHAR(NS.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  JOIN NOVRA.CONFIG_NOVRA CFG ON 1 = 1\n"
    "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = C.CEP\n"
    "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_FIN.CEP CEC ON CEC.CEP = C.CEP_COBRANCA\n"
    "  LEFT JOIN NOVRA_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEC.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    "  LEFT JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");

// The abatement of a title: its collection instructions that change the amount, their numeric
// complements summed (a decimal point or comma both read as the decimals).
double abatimento(double titulo)
{
    // The complement is fetched as text and added up here rather than in SQL, since its decimals
    // may be written either way.
    auto q = NovaConsulta(QStringLiteral("SELECT IT.COMPLEMENTO FROM NOVRA_FIN.INSTRUCAO_TITULO IT\n"
                                         "  JOIN NOVRA_FIN.INSTRUCAO_COBRANCA I ON I.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
                                         " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :titulo AND I.CAMPO_MODIFICACAO = 'A'"));
    q->ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    q->Open();
    double soma = 0;
    // "12,50" and "3.25" add up to 15.75. Text that is no number converts to 0 and so leaves the
    // sum as it is.
    for (; !q->Eof(); q->Next())
        soma += q->Fields(0)->AsString().remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return soma;
}

// Tells whether the title has an amount-changing instruction and also an order with a contractual
// discount on some item. It uses the same instruction filter as abatimento, so keep the two alike.
bool acordoComercial(double titulo)
{
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO IT\n"
                                         "  JOIN NOVRA_FIN.INSTRUCAO_COBRANCA I ON I.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
                                         " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :titulo AND I.CAMPO_MODIFICACAO = 'A'\n"
                                         "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                                         "                 JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
                                         "                WHERE RT.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER AND IP.DESCONTO_CONTRATUAL > 0)"));
    q->ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    q->Open();
    // COUNT returns one row even when nothing matches, so the field can be read without an empty
    // test.
    return q->Fields(0)->AsInteger() > 0;
}

void imprimeLodrinha(TF_Nota_Faturada *F)
{
    // The question is asked once per form: the flag stays set, so later prints reuse CondEspeciais
    // until something outside this function clears it.
    if (!F->VerificouCondEspeciais) {
        QString resposta = QStringLiteral("5,00%");
        // Cancelling puts the default back, whatever was typed. Confirming an empty answer is
        // different: it leaves the condition line blank.
        if (!InputQuery(QStringLiteral("Condições Especiais"), QString(), resposta))
            resposta = QStringLiteral("5,00%");
        // An answer of "3,00%" ends the sentence as "DE 3,00% AO MES"; the percent sign has to be
        // typed, as none is added.
        F->CondEspeciais = resposta.trimmed().isEmpty() ? QString() : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta);
        F->VerificouCondEspeciais = true;
    }
    TQuery *q = F->Q_Impressao_Duplicata;
    q->Close();
    q->SQL.SetText(kSqlLodrinha);
    q->Open();
    // Statement set once here and run again in the loop for each title with a new parameter.
    TQuery *obs = F->Q_Titulo_Observacao;
    obs->Close();
    obs->SQL.SetText(QStringLiteral("select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,\n"
                                    "t.observacao2, t.observacao3, t.observacao4\n"
                                    " From Novra_fin.titulo_receber_observacao t\n"
                                    " Where t.sequencial_titulo_receber =:sequencial_titulo_receber"));
    // Finds the rural property behind a title through its point-of-sale sale. Titles without such
    // a sale return no row and keep the customer's data.
    auto produtor = NovaConsulta(QStringLiteral("SELECT PR.INSCRICAO_PRODUTOR, PR.ENDERECO, PR.CIDADE, PR.CEP, PR.UF\n"
                                                "  FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                                                "  JOIN novra_fin.venda_pdv V ON V.ID_VENDA_PDV = RT.ID_VENDA_PDV\n"
                                                "  JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL\n"
                                                " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber"));
    TRDprint *P = F->RDPrintDup;
    const TFonteSet c12 = TFonte::comp12, c17 = TFonte::comp17;
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); };
        // A plain copy of the key, so the steps below do not depend on where the query stands.
        const double titulo = q->FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat();
        // The bill is composed, then confirmed in the set-up dialog, and marked only once it reached
        // the printer, from the preview too.
        layout::AbreTrabalho(P, false);
        // The result decides on the marking: a refused set-up returns false, and the title stays
        // open for printing again.
        const bool enviado = layout::EntregaTrabalho(P, [&] {
            const QString acordo = acordoComercial(titulo) ? QStringLiteral("REF. ACORDO COMERCIAL") : QString();
            produtor->Close();
            produtor->ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
            produtor->Open();
            // Each column falls back on its own. A property with an address but a blank postal
            // code prints its own address with the customer's code.
            auto doProdutor = [&](const char *coluna, const QString &cliente) {
                const QString v = produtor->IsEmpty() ? QString() : produtor->FieldByName(QString::fromLatin1(coluna))->AsString();
                return v.trimmed().isEmpty() ? cliente : v;
            };
            const QDate emissao = q->FieldByName(QStringLiteral("data_emissao"))->AsDateTime().date();
            P->Imp(7, 56, diaMesAno(q->FieldByName(QStringLiteral("data_emissao"))));
            P->Imp(9, 7, maiusculas(MesPorExtenso(quint8(emissao.month()))));
            P->Imp(9, 22, emissao.toString(QStringLiteral("yyyy")));
            P->ImpF(11, 29, s("numero_titulo"), c17);
            P->Imp(11, 38, QStringLiteral("R$"));
            P->Imp(11, 41, direita(q->FieldByName(QStringLiteral("valor"))->AsFloat(), 10));
            P->ImpF(11, 53, s("numero_titulo"), c17);
            P->ImpF(11, 62, vencimento(q), c12);
            const double abat = abatimento(titulo);
            if (abat > 0) {
                P->ImpF(13, 36, QStringLiteral("R$ ") + FormatFloat(QStringLiteral(",0.00"), abat) + QLatin1Char(' ') + acordo, c17);
            } else if (q->FieldByName(QStringLiteral("desconto"))->AsFloat() > 0) {
                P->Imp(13, 38, s("desconto"));
                P->Imp(13, 60, data(q->FieldByName(QStringLiteral("data_desconto"))));
            }
            obs->Close();
            obs->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
            obs->Open();
            int linha = 13;
            // Each observation row takes one line from 13 down: three rows use 13, 14 and 15. They
            // keep to the left, with the last number 10 wide from column 17, beside the discount
            // that starts at 36 or 38.
            for (; !obs->Eof(); obs->Next(), ++linha) {
                P->Imp(linha, 2, obs->FieldByName(QStringLiteral("observacao1"))->AsString());
                P->Imp(linha, 5, obs->FieldByName(QStringLiteral("observacao2"))->AsString());
                P->Imp(linha, 13, obs->FieldByName(QStringLiteral("observacao3"))->AsString());
                P->Imp(linha, 17, AlinhaDireita(FormatFloat(QStringLiteral("0.00"), obs->FieldByName(QStringLiteral("observacao4"))->AsFloat()), 10));
            }
            P->ImpF(14, 38, F->CondEspeciais, c17);
            P->Imp(15, 39, s("razao_social"));
            P->Imp(16, 39, doProdutor("ENDERECO", s("endereco")));
            P->Imp(17, 39, doProdutor("CIDADE", s("descricao")));
            P->ImpF(17, 66, doProdutor("CEP", s("cep")), c17);
            P->ImpF(17, 77, doProdutor("UF", s("uf")) + QLatin1Char(' '), c17);
            // The place of payment is joined in SQL from street, postal code, city and state, so
            // it can grow long; the cut keeps it to 70 characters in the condensed font.
            P->ImpF(18, 39, s("praca_pagamento").left(70), c17);
            P->ImpF(19, 39, s("bairro_cobranca").left(50), c17);
            P->ImpF(20, 39, documento(s("cgc"), s("tipo_pessoa")), c17);
            P->ImpF(20, 66, doProdutor("INSCRICAO_PRODUTOR", s("inscricao_estadual")), c17);
            imprimeExtenso(P, F, q->FieldByName(QStringLiteral("valor"))->AsFloat(), 22, 38);
            // The note comes from an outer join, so a title without one has no departure day and
            // the space stays blank.
            if (!s("nota_dia_saida").trimmed().isEmpty())
                P->Imp(31, 29, s("nota_dia_saida"));
            P->Imp(32, 29, s("descricao_especie_cobranca"));
            // The cut covers the label too: its 16 characters leave 36 for the representative's
            // code and name.
            P->Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + s("representante")).left(52));
            // The dialog comes after the whole bill is composed, and its answer becomes the result
            // of the lambda.
            return P->Setup();
        });
        // The key is captured by value, so the callback stays valid even if it runs after this
        // pass of the loop.
        if (enviado)
            layout::GravaSeEnviado(P, q->database(), QStringLiteral("marca_duplicata"), [titulo] { marcaDuplicata(titulo); });
    }
}

}  // namespace

// Reads its titles under key 2, where the text bills use key 0, so the caller must fill the list
// under the matching key.
void ImpressaoDuplicataLodrinha(TF_Nota_Faturada **F) { imprimeLodrinha(*F); }

void ImpressaoDuplicataHondarvo(TF_Nota_Faturada **F) { imprimeTexto(hondarvo(), *F, false); }
void ImpressaoDuplicataQuorvela(TF_Nota_Faturada **F) { imprimeTexto(quorvela(), *F, false); }
// The true selects kSqlOstravelense in place of the form's statement; the layout depends on that
// selection.
void ImpressaoDuplicataOstravelense(TF_Nota_Faturada **F) { imprimeTexto(ostravelense(), *F, true); }
void ImpressaoDuplicataVescadura(TF_Nota_Faturada **F) { imprimeVescadura(*F); }

// The exported entries expect the address of a form pointer, not the form itself. The cast from
// void* cannot verify this, so the caller has to get it right.
void ex_impressao_duplicata_hondarvo(void *F) { ImpressaoDuplicataHondarvo(static_cast<TF_Nota_Faturada **>(F)); }
void ex_impressao_duplicata_quorvela(void *F) { ImpressaoDuplicataQuorvela(static_cast<TF_Nota_Faturada **>(F)); }
void ex_impressao_duplicata_ostravelense(void *F) { ImpressaoDuplicataOstravelense(static_cast<TF_Nota_Faturada **>(F)); }
void ex_impressao_duplicata_lodrinha(void *F) { ImpressaoDuplicataLodrinha(static_cast<TF_Nota_Faturada **>(F)); }
void ex_impressao_duplicata_vescadura(void *F) { ImpressaoDuplicataVescadura(static_cast<TF_Nota_Faturada **>(F)); }
