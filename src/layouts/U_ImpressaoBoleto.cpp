/*
 * Prints bank payment slips on a text printer, one page per row of the caller's query, and records
 * on each title the number its slip carried. A bank's form is pure data: a table of fields, each
 * with a position and a small function that yields its text from the current row. One routine
 * opens the query, sets the page, walks the rows through the table, and updates the titles only
 * after the job was delivered. The entry points at the end differ just in the table they pass, and
 * can be called directly or through their exported names.
 */
#include "layouts/U_ImpressaoBoleto.h"

#include "db/Database.h"
#include "db/Query.h"
#include "layouts/ExecucaoTexto.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "print/TextPrinter.h"

#include <functional>
#include <vector>

namespace {

// What one slip prints from: its row, the number it carries and the invoice list of its title.
struct Boleto {
    // Not a copy of the row: each accessor reads the data set where it stands now, so a slip's
    // texts must be taken before the data set moves on.
    TDataSet *d;
    qint64 numero;
    QString notas;
    QString texto(const char *coluna) const { return d->FieldByName(QString::fromLatin1(coluna))->AsString(); }
    double valor(const char *coluna) const { return d->FieldByName(QString::fromLatin1(coluna))->AsFloat(); }
    QString data(const char *coluna) const
    {
        // A null date becomes an empty text, which the print loop skips, instead of an invalid
        // date being formatted.
        const TField *f = d->FieldByName(QString::fromLatin1(coluna));
        return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    }
};

QString numero(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
QString moeda(double v) { return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), v); }

using Conteudo = std::function<QString(const Boleto &)>;

// One write of the page map: at a line and column, or right-aligned to end at `fim`. An empty
// text is not written, so a conditional line leaves its place blank.
struct Campo {
    // `fim` above 0 selects right alignment and `coluna` is then ignored, which is why such
    // entries carry column 0: {6, 0, VALOR, {}, 80} ends the amount at column 80 whatever its
    // length.
    int linha;
    int coluna;
    Conteudo texto;
    TFonteSet fonte = TFonteSet();
    int fim = 0;
};

// `linhas` and `lpp` are read only when `definePagina` is true. `listaNotas` costs one more query
// per slip, so it is set just on the forms whose fields use `notasParte`.
struct Leiaute {
    bool definePagina;  // false: the caller's page as it is
    int linhas;
    TLpp lpp;
    bool listaNotas;    // the titles' invoice list, when the cooperative code is set
    std::vector<Campo> campos;
};

// The factories from here on keep the bare pointer, not a copy of the name or text. The tables
// live until the program ends, so pass string literals only.
Conteudo col(const char *c) { return [c](const Boleto &b) { return b.texto(c); }; }
Conteudo dat(const char *c) { return [c](const Boleto &b) { return b.data(c); }; }
// Decoded as UTF-8 because some of the fixed lines hold accented letters; column names go through
// Latin-1.
Conteudo fixo(const char *t) { return [t](const Boleto &) { return QString::fromUtf8(t); }; }
// The parts are joined without checking for empty ones, so a fixed separator stays: with BAIRRO
// empty the address still ends in " - ", and the field counts as non-empty and is written.
Conteudo junta(std::initializer_list<Conteudo> partes)
{
    // Copied into a vector because the initializer list's storage ends with the call, while the
    // returned function runs later, at each slip.
    std::vector<Conteudo> v(partes);
    return [v](const Boleto &b) {
        QString s;
        for (const Conteudo &p : v)
            s += p(b);
        return s;
    };
}
Conteudo valorNumero(const char *c) { return [c](const Boleto &b) { return numero(b.valor(c)); }; }
Conteudo valorMoeda(const char *c) { return [c](const Boleto &b) { return moeda(b.valor(c)); }; }
Conteudo numeroBoleto() { return [](const Boleto &b) { return FormatFloat(QStringLiteral("#,##0"), double(b.numero)); }; }
// `inicio` counts from zero and `tamanho` is a length, not an end position: (0, 55) gives
// characters 0 to 54 and (55, 111) up to 111 more from character 55. A list of 55 characters or
// fewer leaves the second piece empty, so its line stays blank.
Conteudo notasParte(int inicio, int tamanho) { return [=](const Boleto &b) { return b.notas.mid(inicio, tamanho); }; }

const TFonteSet kVencimento{TFonte::negrito, TFonte::comp12};

// Leaves the page to the caller, so its 0 lines never reach the printer. The late charge is worked
// out here as MORA times VALOR (0.002 on 1500 prints 3.00), whereas other forms take MORA_DIARIA
// ready from the query.
const Leiaute &quorvela()
{
    // Built at the first call and reused by later runs. The fields hold no row data, only column
    // names and constants, so sharing the table between runs changes nothing.
    static const Leiaute l{false, 0, TLpp::Seis, false, {
        {2, 2, col("CIDADE")}, {2, 62, dat("DATA_VENCIMENTO")},
        {6, 2, dat("DATA_EMISSAO")}, {6, 14, col("NUMERO_TITULO")}, {6, 30, fixo("DUPL.")}, {6, 39, fixo("N")},
        {7, 0, valorNumero("VALOR"), {}, 71},
        {9, 36, [](const Boleto &b) { return moeda(b.valor("MORA") * b.valor("VALOR")); }},
        {11, 2, fixo("PROTESTAR APOS 03 DIAS DO VENCIMENTO")},
        {12, 2, fixo("NAO EFETUAR DEPOSITOS")},
        {16, 9, col("NOME_CGC_CLIENTE")},
        {17, 9, junta({col("ENDERECO"), fixo(" - "), col("BAIRRO")})},
        {18, 9, junta({col("CEP"), fixo(" - "), col("CIDADE")})},
    }};
    return l;
}

const Leiaute &bancoDoBrasil()
{
    static const Leiaute l{true, 24, TLpp::Seis, false, {
        {2, 67, dat("DATA_VENCIMENTO"), kVencimento},
        {5, 2, dat("DATA_EMISSAO")}, {5, 14, col("NUMERO_TITULO")}, {5, 38, fixo("DM")}, {5, 47, fixo("N")}, {5, 51, dat("DATA_EMISSAO")},
        {6, 0, valorNumero("VALOR"), {}, 80},
        {8, 2, numeroBoleto()},
        {9, 2, junta({fixo("Permanencia por dia: "), valorMoeda("MORA_DIARIA")})},
        {10, 2, fixo("Apos o vencimento pagar somente no Banco do Brasil.")},
        {11, 2, junta({fixo("CNPJ cedente : "), col("CNPJ")})},
        {12, 2, fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
        {15, 6, col("NOME_CGC_CLIENTE")},
        {16, 6, junta({col("ENDERECO"), fixo(" - "), col("BAIRRO")})},
        {17, 6, junta({col("CEP"), fixo(" - "), col("CIDADE")})},
        {17, 0, col("CODIGO_CLIENTE_REPRESENTANTE"), {}, 80},
    }};
    return l;
}

// The only form with a conditional line, a discount and the title's OBSERVACAO_ESPECIE.
const Leiaute &bradesco()
{
    static const Leiaute l{true, 24, TLpp::Seis, false, {
        {1, 68, dat("DATA_VENCIMENTO"), kVencimento},
        {2, 1, col("CIDADE")},
        {5, 1, dat("DATA_EMISSAO")}, {5, 13, col("NUMERO_TITULO")}, {5, 43, dat("DATA_EMISSAO")},
        {6, 0, valorNumero("VALOR"), {}, 77},
        {8, 1, valorMoeda("VALOR_DESCONTO")}, {8, 23, dat("DATA_DESCONTO")}, {8, 35, valorMoeda("MORA_DIARIA")},
        {10, 1, numeroBoleto()},
        {11, 1, junta({fixo("CNPJ cedente: "), col("CNPJ")})},
        {12, 1, fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
        {13, 1, [](const Boleto &b) {
             return b.valor("VALOR_MINIMO_BOLETO") > b.valor("VALOR")
                        ? QStringLiteral("Taxa Adicional: ") + FormatFloat(QStringLiteral("###,##0.00"), b.valor("TAXA_ADICIONAL"))
                        : QString();
         }},
        {14, 1, col("OBSERVACAO_ESPECIE")},
        {15, 5, junta({col("RAZAO_SOCIAL"), fixo(" - "), col("CNPJ_CLIENTE")})},
        {16, 5, junta({col("ENDERECO"), fixo(" - "), col("BAIRRO")})},
        {17, 5, junta({col("CEP"), fixo(" - "), col("CIDADE"), fixo(" - "), col("UF")})},
        {17, 0, junta({col("CODIGO_CLIENTE"), fixo("/"), col("CODIGO_REPRESENTANTE")}), {}, 77},
    }};
    return l;
}

// The tallest page, 32 lines at eight to the inch. The invoice list takes two lines in the small
// font and stays blank when no cooperative code is configured.
const Leiaute &credinosp()
{
    static const Leiaute l{true, 32, TLpp::Oito, true, {
        {3, 62, dat("DATA_VENCIMENTO"), kVencimento},
        {7, 1, dat("DATA_EMISSAO")}, {7, 13, col("NUMERO_TITULO")}, {7, 44, dat("DATA_EMISSAO"), TFonte::comp17},
        {9, 0, valorNumero("VALOR"), {}, 69},
        {12, 1, fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), TFonte::comp12},
        {13, 1, fixo("DE 5% AO MES"), TFonte::comp12},
        {15, 1, notasParte(0, 55), TFonte::comp20},
        {16, 1, notasParte(55, 111), TFonte::comp20},
        {21, 3, junta({col("RAZAO_SOCIAL"), fixo(" - "), col("CNPJ_CLIENTE")}), TFonte::comp20},
        {22, 3, junta({col("ENDERECO"), fixo(" - "), col("BAIRRO")}), TFonte::comp20},
        {23, 3, junta({col("CEP"), fixo(" - "), col("CIDADE"), fixo(" - "), col("UF")}), TFonte::comp20},
    }};
    return l;
}

const Leiaute &real()
{
    static const Leiaute l{true, 24, TLpp::Seis, true, {
        {2, 1, col("CIDADE")}, {2, 68, dat("DATA_VENCIMENTO"), kVencimento},
        {6, 1, dat("DATA_EMISSAO")}, {6, 13, col("NUMERO_TITULO")}, {6, 47, dat("DATA_EMISSAO")},
        {7, 0, valorNumero("VALOR"), {}, 77},
        {9, 1, fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")},
        {10, 1, fixo("AO MES")},
        {12, 1, notasParte(0, 55), TFonte::comp20},
        {13, 1, notasParte(55, 111), TFonte::comp20},
        {15, 5, junta({col("RAZAO_SOCIAL"), fixo(" - "), col("CNPJ_CLIENTE")}), TFonte::comp20},
        {16, 5, junta({col("ENDERECO"), fixo(" - "), col("BAIRRO")}), TFonte::comp20},
        {17, 5, junta({col("CEP"), fixo(" - "), col("CIDADE"), fixo(" - "), col("UF")}), TFonte::comp20},
    }};
    return l;
}

// "Nota Fiscal: " and the invoices recorded in the title's observation rows, in their order.
QString listaNotas(double titulo)
{
    auto q = NovaConsulta(QStringLiteral("Select Observacao2 from Novra_Fin.Titulo_Receber_Observacao  where sequencial_titulo_receber = :seq "));
    q->ParamByName(QStringLiteral("seq"))->SetAsInteger(int(titulo));
    q->Open();
    if (q->IsEmpty())
        return QString();
    // The first row goes with the label and later ones are joined by a slash, so rows 101, 102 and
    // 103 give "Nota Fiscal: 101/102/103". A title without rows returned empty above, so the label
    // never prints alone.
    QString lista = QStringLiteral("Nota Fiscal: ") + q->Fields(0)->AsString();
    for (q->Next(); !q->Eof(); q->Next())
        lista += QLatin1Char('/') + q->Fields(0)->AsString();
    return lista;
}

// The number a title already printed with keeps it; empty when it has none yet.
QString numeroImpresso(double titulo)
{
    // Looks for exactly what the update at the end of `imprime` writes, the number together with
    // SITUACAO 'I'. Change one and the other must follow, or reprints would take new numbers.
    auto q = NovaConsulta(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER\n"
                                         " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND SITUACAO = 'I' AND NUMERO_TITULO_BANCO IS NOT NULL"));
    q->ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString().trimmed();
}

void imprime(const Leiaute &L, TQuery *dados, TRDprint *P)
{
    dados->Open();
    dados->First();
    // The starting number is read once, from the first row; the same column on later rows is
    // ignored. An empty query has no row to read, hence the 0.
    qint64 proximo = dados->IsEmpty() ? 0 : qint64(dados->FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsFloat());
    if (L.definePagina) {
        P->TamanhoQteLinhas = L.linhas;
        P->TamanhoQteColunas = 82;
        P->FonteTamanhoPadrao = TFonteTamanho::S12cpp;
        // Only the eight-line pitch is written; a form of six lines to the inch keeps the pitch
        // the printer object already has.
        if (L.lpp == TLpp::Oito)
            P->TamanhoQteLPP = TLpp::Oito;
    }
    const QVariant cooperativa = ValorConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    // The list needs both the form's flag and a configured code above 0; a null or non-numeric
    // setting turns it off.
    const bool comNotas = L.listaNotas && !cooperativa.isNull() && cooperativa.toDouble() > 0;

    struct Numerado {
        double titulo;
        qint64 numero;
    };
    // Collected while the pages are drawn and stored after delivery, because by then the query has
    // moved past its rows.
    std::vector<Numerado> numerados;
    layout::AbreTrabalho(P, false);
    // What the titles record is what reached the printer: a cancelled set-up, a preview closed
    // without printing or a job the printer refused numbers nothing.
    const bool enviado = layout::EntregaTrabalho(P, [&] {
        while (!dados->Eof()) {
            const double titulo = dados->FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat();
            // A reprint carries the number the slip was printed with; a new slip takes the next one.
            bool ok = false;
            // An empty or non-numeric stored number fails the conversion, and the title is then
            // treated as new.
            const qint64 anterior = numeroImpresso(titulo).toLongLong(&ok);
            // The counter advances only for new slips. Starting at 100, a new title, a reprint
            // numbered 57 and another new title print 100, 57 and 101, with no gap left by the
            // reprint.
            const qint64 numeroSlip = ok ? anterior : proximo++;
            numerados.push_back({titulo, numeroSlip});
            const Boleto b{dados, numeroSlip, comNotas ? listaNotas(titulo) : QString()};
            for (const Campo &c : L.campos) {
                const QString t = c.texto(b);
                if (t.isEmpty())
                    continue;
                if (c.fim > 0)
                    P->ImpD(c.linha, c.fim, t, c.fonte);
                else
                    P->ImpF(c.linha, c.coluna, t, c.fonte);
            }
            dados->Next();
            // Checked after moving on, so a page change comes only between slips and the last one
            // is not followed by a blank page.
            if (!dados->Eof())
                P->Novapagina();
        }
        return P->Setup();
    });
    // `numerados` may be filled although nothing was delivered, so both are tested; an empty query
    // has nothing to record either.
    if (!enviado || numerados.empty())
        return;
    auto u = NovaConsulta({QStringLiteral("update NOVRA_FIN.TITULO_RECEBER"),
                           QStringLiteral("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"),
                           QStringLiteral("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber")});
    layout::GravaSeEnviado(P, u->database(), QStringLiteral("numera_boletos"), [&] {
        // One statement is executed again for each slip with new parameters. Reprints are included
        // and get the number they already had.
        for (const Numerado &n : numerados) {
            u->ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsString(QString::number(n.numero));
            u->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(n.titulo);
            u->ExecSQL();
        }
    });
}

}  // namespace

// These take pointers to the caller's pointers and dereference them at the call, so both must
// already point to live objects.
void ImpressaoBoletoQuorvela(TQuery **Dados, TRDprint **Impressora) { imprime(quorvela(), *Dados, *Impressora); }
void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery **Dados, TRDprint **Impressora) { imprime(bancoDoBrasil(), *Dados, *Impressora); }
void ImprimeBoletosNotaSaidaBradesco(TQuery **Dados, TRDprint **Impressora) { imprime(bradesco(), *Dados, *Impressora); }
void ImprimeBoletosNotaSaidaCredinosp(TQuery **Dados, TRDprint **Impressora) { imprime(credinosp(), *Dados, *Impressora); }
void ImprimeBoletosNotaSaidaReal(TQuery **Dados, TRDprint **Impressora) { imprime(real(), *Dados, *Impressora); }

// The closed list of names that `ChamaExportacaoBoleto` accepts. A new form needs its name here,
// an `ex_` function spelled the same, and its wrapper.
const QStringList &ExportacoesImpressaoBoleto()
{
    static const QStringList nomes = {
        QStringLiteral("ex_impressao_boleto_quorvela"),
        QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"),
        QStringLiteral("ex_imprime_boletos_nota_saida_bradesco"),
        QStringLiteral("ex_imprime_boletos_nota_saida_credinosp"),
        QStringLiteral("ex_imprime_boletos_nota_saida_real"),
    };
    return nomes;
}

// Runs a form by its exported name. Surrounding blanks are dropped, but the comparison is
// case-sensitive; an unlisted name and a listed one whose symbol is not found raise the same
// error.
void ChamaExportacaoBoleto(const QString &nome, TQuery **Dados, TRDprint **Impressora)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || !ExportacoesImpressaoBoleto().contains(n))
        throw ErroCarregandoDll();
    void *simbolo = ExportacaoPropria(n);
    if (!simbolo)
        throw ErroCarregandoDll();
    // The cast fixes the signature: every listed function must take two untyped pointers and
    // return nothing, as the compiler can't check it here.
    reinterpret_cast<void (*)(void *, void *)>(simbolo)(Dados, Impressora);
}

// The untyped arguments are the addresses of the caller's pointers, as passed by
// `ChamaExportacaoBoleto`. Handing over the query or printer object itself would compile and then
// be read as a pointer to a pointer.
void ex_impressao_boleto_quorvela(void *Dados, void *Impressora)
{
    ImpressaoBoletoQuorvela(static_cast<TQuery **>(Dados), static_cast<TRDprint **>(Impressora));
}
void ex_imprime_boletos_nota_saida_banco_do_brasil(void *Dados, void *Impressora)
{
    ImprimeBoletosNotaSaidaBancoDoBrasil(static_cast<TQuery **>(Dados), static_cast<TRDprint **>(Impressora));
}
void ex_imprime_boletos_nota_saida_bradesco(void *Dados, void *Impressora)
{
    ImprimeBoletosNotaSaidaBradesco(static_cast<TQuery **>(Dados), static_cast<TRDprint **>(Impressora));
}
void ex_imprime_boletos_nota_saida_credinosp(void *Dados, void *Impressora)
{
    ImprimeBoletosNotaSaidaCredinosp(static_cast<TQuery **>(Dados), static_cast<TRDprint **>(Impressora));
}
void ex_imprime_boletos_nota_saida_real(void *Dados, void *Impressora)
{
    ImprimeBoletosNotaSaidaReal(static_cast<TQuery **>(Dados), static_cast<TRDprint **>(Impressora));
}
