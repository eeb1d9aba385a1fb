/*
 * Prints outgoing invoices on the text printer at the positions of a form, and marks a note as
 * printed only once its job was handed over. Impressao runs a Formulario in one of four ways: all
 * notes in one job, a job per note under its stored number, sheets of fixed capacity, or a job per
 * note that may take a new form number. ImpressaoLista runs the forms that are tables of fields
 * and title slots. Both walk the note list open in Q_Imprime_Nota, so its current row is the note
 * that header, items, totals and write-back read. The functions at the end are used by both
 * engines: numbering per company under one unit of work, the page loop, carried totals and
 * document masks.
 */
#include "layouts/NotaSaidaTexto.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QTime>

#include <algorithm>
#include <map>
#include <optional>

namespace layout {
namespace {

// The mask for amounts: thousands grouped, two decimals in every case and at least one digit
// before them, so a value below one still shows its zero.
const QString kMoeda = QStringLiteral("###,###,##0.00");

QString valor(double v) { return FormatFloat(kMoeda, v); }
// A null date becomes empty text, so a missing date leaves its field blank instead of showing the
// zero date.
QString data(TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

// The printed number of a title: the form number followed by its old number from the first "-".
// Shown so on every print; stored only by the write-back of a printed note.
QString numeroTitulo(double nota, const QString &antigo)
{
    // With form number 1234 an old title number "998-2" becomes "1234-2" and "998" becomes "1234".
    // The cast to an integer keeps the number free of decimals and exponent.
    const int traco = antigo.indexOf(QLatin1Char('-'));
    return QString::number(qint64(nota)) + (traco < 0 ? QString() : antigo.mid(traco));
}

// `sql` opened with its numeric parameters bound.
std::unique_ptr<TQuery> ConsultaAberta(const QString &sql, std::initializer_list<std::pair<const char *, double>> parametros = {})
{
    // The caller owns the query that comes back, and with it the fields: values must be read
    // before the pointer goes out of scope. Each name in the list has to be a parameter of the
    // statement.
    auto q = NovaConsulta(sql);
    // Inside this loop `valor` is the number of the pair and hides the formatting function of the
    // same name above.
    for (const auto &[nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome))->SetAsFloat(valor);
    q->Open();
    return q;
}

// The fiscal classes of a note's products: code and NCM, in code order.
struct Classe {
    QString codigo, ncm;
};
std::vector<Classe> classesFiscais(const QString &tag, double nota)
{
    // DISTINCT over code and NCM gives one entry for a class that several products of the note
    // share, so the lists printed from it do not grow with the number of items.
    auto cf = ConsultaAberta(QStringLiteral(" SELECT /*PRG#%1*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, \n"
                                            "CF.CODIGO_NCM Classificacao_Fiscal\n"
                                            "  FROM NOVRA_FIS.CLASSIFICACAO_FISCAL CF\n"
                                            "  JOIN NOVRA_VEN.PRODUTO P ON P.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL\n"
                                            "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                                            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                            " ORDER BY 1, 2").arg(tag), {{"SEQ_NOTA", nota}});
    std::vector<Classe> r;
    for (cf->First(); !cf->Eof(); cf->Next())
        r.push_back({cf->FieldByName(QStringLiteral("Codigo_Classificacao"))->AsString(), cf->FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString()});
    return r;
}

double tabelaPauta(const QString &tag)
{
    // The price table that holds the guideline prices. Callers bind it to Q_VerificaPauta for each
    // product; without a configuration row they bind 0.
    auto tabela = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ C.tabela_pauta\nFROM novra.config_novra C").arg(tag));
    return tabela->IsEmpty() ? 0 : tabela->FieldByName(QStringLiteral("tabela_pauta"))->AsFloat();
}

// The page allowance of a continued note: `capacidade` rows a page, one fewer once a total was
// brought forward. A page closes only while rows remain, so a carried total always turns the page
// and no row runs on below the item area.
struct Paginacao {
    // Callers ask `traz` before a row and `fecha` after it. With a capacity of 20 and 45 rows of
    // positive value the first page takes 20, the second 19 because the carried line uses one, and
    // the third the last 6.
    int capacidade;
    int naPagina = 0;
    // `pendente` is set when a page closes and cleared once its total is brought forward.
    // `trazido` stays set from the first carried line on, which is why every later page holds one
    // row less.
    bool trazido = false, pendente = false;
    double total = 0;
    // Where a full page closes after the last row too: the note's rows, and the page changes
    // left (-1: no bound). A page closing with none left stays the page the rows go on (`muda`).
    int linhas = 0, trocas = -1;
    // `aposUltima` selects the other closing rule, under which a full page closes even when no row
    // follows it, provided the note has more rows than one page holds.
    bool aposUltima = false, muda = false;
    Paginacao(int c, bool aposUltimaLinha = false, int linhasDaNota = 0) : capacidade(c), linhas(linhasDaNota), aposUltima(aposUltimaLinha)
    {
        // The page changes allowed are the rows divided by the capacity, rounded up: 45 rows at 20
        // give 3. A capacity of zero gives none instead of a division by zero.
        if (aposUltima)
            trocas = c > 0 ? (linhas + c - 1) / c : 0;
    }
    // Before a row: whether it opens with the brought-forward line.
    bool traz()
    {
        // A total of zero or less is not brought forward and takes no row from the page's
        // capacity.
        if (!pendente || total <= 0)
            return false;
        pendente = false;
        trazido = true;
        return true;
    }
    // After a row worth `valor`: whether its page closes.
    bool fecha(double valor, bool restam)
    {
        // The row is counted and added before the decision, so the total carried at the foot
        // includes the row that filled the page.
        ++naPagina;
        total += valor;
        // A page closes when it is full and, by the plain rule, rows remain. Under `aposUltima`
        // the test is on the note's whole row count instead, so 20 rows at a capacity of 20 do not
        // close, while 39 rows close after the 20th and again after the 39th.
        if (!(aposUltima ? linhas > capacidade : restam) || naPagina < capacidade - (trazido ? 1 : 0))
            return false;
        pendente = true;
        // `trocas` is -1 without a bound, so `muda` is then true. With a bound it can run out: 400
        // rows at 20 allow 20 changes, the closings fall on rows 20, 39, 58 and so on, and the
        // twenty-first, on row 400, has none left and stays on its page.
        muda = trocas != 0;
        if (muda) {
            naPagina = 0;
            if (trocas > 0)
                --trocas;
        }
        return true;
    }
};

// The notes handed over under key 0, `nota` on each, after `antes` (given the open list); a
// failing note drops the open document.
void CadaNotaSelecionada(TF_Nota_Faturada *F, TRDprint *P, const std::function<void()> &nota,
                         const std::function<void(TQuery *)> &antes = {})
{
    // Drops whatever document was still open on the printer component before the run starts its
    // own.
    P->Descartar();
    TQuery *q = AbreNotasSelecionadas(F);
    try {
        if (antes)
            antes(q);
        // The list is rewound here because `antes` may have moved through it, as porNota does when
        // it looks for a form that needs the dialog.
        for (q->First(); !q->Eof(); q->Next())
            nota();
    } catch (...) {
        P->Descartar();
        q->Close();
        throw;
    }
    q->Close();
}

// A column of the company's parameters row; 0 without the row.
double ParametroDaEmpresa(TQuery *q, const QString &coluna) { return q->Active() && !q->IsEmpty() ? q->FieldByName(coluna)->AsFloat() : 0; }

void LigaNumeroNota(TQuery *w, const NotaNumerada &g)
{
    // Binds the four values from the record, not from the note list, so it also works after the
    // list has moved on or closed. It does not execute: GravaNumeroNota and grava do, the latter
    // after adding series and species for one of its two statements.
    w->Close();
    w->ParamByName(QStringLiteral("nota"))->SetAsFloat(g.numero);
    w->ParamByName(QStringLiteral("empresa"))->SetAsFloat(g.empresa);
    w->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(g.pedido);
    w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(g.nota);
}

// One run of a form over the selected notes. Its methods hand the print position on through
// `linha`: a block starts where the one before it stopped, unless the form gives it a line of its
// own, so the order of the calls is part of the layout.
class Impressao {
public:
    Impressao(TF_Nota_Faturada *form, Formulario f) : F(form), L(std::move(f)), P(form->RDprint) {}

    void executa();

private:
    TF_Nota_Faturada *F;
    // Held by value because naFormaDaNota swaps another form in for the length of one note.
    Formulario L;
    TRDprint *P;
    // The current print line, shared by all blocks of the note.
    int linha = 0;
    int corpo = 0;        // body lines of the note
    int corpoPagina = 0;  // body lines of the current page (continuous forms)
    // Running total of the rows already printed on a continuous form. corpoDaNota clears it at the
    // start of each note.
    double transportado = 0;
    bool semSelo = false;  // continuation pages repeat the header without the seal line
    std::optional<QuebraDeFolha> quebraContinua;  // the page break of the note of a continuous form

    // A form with a page limit for its body is a continuous one: its body flows over as many pages
    // as it needs. Without the limit the body must fit one page.
    bool continua() const { return L.limitePagina > 0; }
    // These three read the row the note list stands on, so they are valid only while the list is
    // open on the note being printed.
    TField *n(const QString &c) const { return F->Q_Imprime_Nota->FieldByName(c); }
    QString s(const QString &c) const { return n(c)->AsString(); }
    double d(const QString &c) const { return n(c)->AsFloat(); }
    // `q` opened on the current note, under the text of `modelo` when given (else its own).
    TQuery *abreDaNota(TQuery *q, TQuery *modelo = nullptr)
    {
        // The text taken from `modelo` stays in `q`, so a later opening without a model runs that
        // same text again.
        return AbreNaNota(q, d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")), modelo ? modelo->SQL.Text() : QString());
    }
    void imp(Pos p, const QString &t) { P->Imp(p.linha, p.coluna, t); }
    NotaSaidaAberta aberta(double numero) { return {F->Q_Imprime_Nota, P, linha, L, numero, F->Q_Parametros, F}; }
    // The normal font goes through Imp, which takes no font; any other font goes through ImpF.
    void impF(Pos p, const QString &t, TFonte f) { f == TFonte::normal ? imp(p, t) : P->ImpF(p.linha, p.coluna, t, f); }
    // A row's fields at the current line from left to right, each read only where the form prints
    // it (column 0: not printed): a field running into the next one leaves it to that one.
    using CampoDaLinha = std::pair<int, std::function<QString()>>;
    // The texts come as functions so that a column the form leaves at 0 never touches its field. A
    // form can thus work with an item query that lacks some of the fields listed by its caller.
    void camposDaLinha(std::vector<CampoDaLinha> campos)
    {
        // The stable sort keeps fields of the same column in the order listed, so the later one of
        // the list is printed last there.
        std::stable_sort(campos.begin(), campos.end(), [](const CampoDaLinha &a, const CampoDaLinha &b) { return a.first < b.first; });
        for (const auto &[coluna, texto] : campos)
            if (coluna)
                P->Imp(linha, coluna, texto());
    }
    bool linhaDoCorpo(TQuery *it, bool suframa);

    void nota();
    // Each note goes on the form of its own company (its plant form, else this one).
    Formulario formaDaNota() const;
    void naFormaDaNota(const std::function<void()> &passo);
    void porNota();
    void notaPorNota();
    void portaDoTipoFaturamento();
    void gravaImpressa(const QString &serie);
    bool suframaVigente() const;
    void folhasPorNota();
    void notaFolhas();
    void cabecalhoFolhas(double numero, bool primeira);
    void parcelasFolhas();
    void linhaFolhas(TQuery *it, bool suframa);
    void continuaFolhas(double numero, int pagina, int paginas);
    void pesFolhas(double numero);
    void ultimaFolha(int paginas);
    void textosIcms();
    // The note's fiscal classes as "code-NCM" from line `l`, one at each of `colunas` before the
    // next line; at most `maximo` (0: all).
    void classificacoes(int l, const std::vector<int> &colunas, int maximo, TFonte fonte = TFonte::normal);
    QString documentoTransportadora() const;
    void impC(const CampoSaida &c, const QString &t) { impF({c.linha, c.coluna}, t, c.fonte); }
    void paginaPorNota(double numero);
    double itensPorNota(double numero, int &tipoFrete);
    void rodapeContinua(double numero, int pagina, double paginas);
    void rodape(double numero, bool ultima = false);
    void emPartes(const QString &texto);
    void observacoesPorNota();
    void destinoPorNota(double paginas);
    void resumoIcms();
    void pautaReducao(double paginas);
    void mudancaEndereco();
    void exportacao();
    void vencimentos();
    void umTrabalho();
    void paginaUmTrabalho(const QString &calculo, double numero);
    int itensUmTrabalho(TQuery *it, int &tipoFrete);
    void observacoesUmTrabalho(int itens, const std::vector<ObservacaoDaNota> &textos);
    std::vector<ObservacaoDaNota> observacoesDaNota();
    void abreBlocosDaNota(int tipoFrete);
    void totaisUmTrabalho(double frete);
    bool semFrete() const;
    double parametro(const char *coluna) const;
    void reabreParametros();
    void abreObservacao();
    void transportadora();
    // What the write-back of a printed note stores.
    struct Gravacao : NotaNumerada {
        // The values are copied while the list stands on the note. In the one-job run the write
        // happens only after the last page, when the list is no longer on it.
        QString serie, especie;
    };
    Gravacao gravacao(double numero) const;
    void grava(const Gravacao &g);
    double proximoNumero(bool trava);
    void cabecalho(double numero);
    void titulos(double numero);
    void corpoDaNota(bool suframa, int &tipoFrete);
    void observacoes();
    void clausulaFrete(int tipoFrete);
    void novaLinhaCorpo();
    void verificaQuebra();
    void imprimeTextoLinhas(const QString &texto);
    void abreFrete(int tipoFrete);
    void totais();
    void adicionais(bool suframa);
    void segundaLista();
};

void Impressao::novaLinhaCorpo()
{
    // The line is advanced before anything prints on it, so the first body row lands one below
    // `linhaCorpo`. `corpo` counts for the whole note and is tested against the body limit, while
    // `corpoPagina` starts again with each page.
    ++linha;
    ++corpo;
    ++corpoPagina;
    // Last, after the counters moved: when the new line no longer fits, the break moves `linha` to
    // the next page and the caller prints its row there.
    verificaQuebra();
}

// A full page of a continuous form ends with the carried total over its asterisk fill; the next
// page repeats the header and opens with the total brought forward.
void Impressao::verificaQuebra()
{
    // With a limit of 30 the first page takes 30 body lines and the call for the 31st turns the
    // page.
    if (!continua() || corpoPagina <= L.limitePagina)
        return;
    if (!quebraContinua) {
        LinhasTransporte t;
        const QString brancos(11, QLatin1Char(' '));
        t.aTransportar = {10, QStringLiteral("A TRANSPORTAR....") + brancos, QStringLiteral("##,###,##0.00")};
        t.deTransporte = {10, QStringLiteral("DE TRANSPORTE....") + brancos, QStringLiteral("##,###,##0.00")};
        t.mascaras = L.asteriscos;
        // The fill first, so the carried total stays legible where the fill shares its line.
        t.mascarasAntes = true;
        t.retomada = Retomada::Sempre;
        // The header step prints under F->numero_nota_inicial, which nota() has set to the number
        // in use before any body line. On a continuous form cabecalho also puts `linha` back to
        // the line below the header. There is no foot step.
        quebraContinua.emplace(P, t, QuebraDeFolha::Passos{nullptr, [this] { cabecalho(F->numero_nota_inicial); }});
    }
    // The carried total goes on the line that the row would have taken; that row is printed on the
    // next page instead.
    quebraContinua->quebra(linha, transportado);
    ++linha;
    quebraContinua->retoma(linha, transportado);
    // Counts the brought-forward line and the row about to be printed. At a limit of 30 a later
    // page therefore holds the carried line and 29 rows. The result of `retoma` is not looked at,
    // so its line counts as used in either case.
    corpoPagina = 2;
    ++linha;
}

void Impressao::imprimeTextoLinhas(const QString &texto)
{
    // Text without a carriage return is printed as one piece on the current line.
    QString t = TiraAcentos(texto);
    if (!t.contains(QLatin1Char('\r'))) {
        P->Imp(linha, L.colTexto, t);
        return;
    }
    // Line feeds are dropped and the text is split at the carriage returns, so "A\r\nB" gives "A"
    // and "B" without a stray character between them.
    t.remove(QLatin1Char('\n'));
    const QStringList partes = t.split(QLatin1Char('\r'));
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0)
            novaLinhaCorpo();
        // The first piece uses the line the caller already opened; each further one asks for a new
        // body line and may turn the page in the middle of the text.
        P->Imp(linha, L.colTexto, partes[i]);
    }
}

// With `trava` the company's counter is locked while the number is taken. nota() passes its
// `escreve` here, so a preview or a reprint locks nothing.
double Impressao::proximoNumero(bool trava) { return ProximoNumeroFormulario(L.tag, d(QStringLiteral("CODIGO_EMPRESA")), trava); }

void Impressao::executa()
{
    // The first switch that is set decides, in this order: one job, a job per note, sheets of
    // fixed capacity. A form with none of them gets a job per note through nota().
    if (L.umTrabalho) {
        umTrabalho();
        return;
    }
    if (L.porNota) {
        porNota();
        return;
    }
    if (L.folhas.capacidade) {
        folhasPorNota();
        return;
    }
    // This run and porNota move to the plant form of each note's company; the one-job and the
    // sheet runs keep the form they were given.
    PercorreNotasSaida(F, L.linhas, L.colunas, L.lpp, [this] { naFormaDaNota([this] { nota(); }); });
}

Formulario Impressao::formaDaNota() const
{
    // `planta` is filled by the form's dispatch function. When there is none, or it declines the
    // company, the note stays on a copy of the current form.
    Formulario planta;
    return L.planta && L.planta(int(d(QStringLiteral("CODIGO_EMPRESA"))), planta) ? planta : L;
}

void Impressao::naFormaDaNota(const std::function<void()> &passo)
{
    // The form is worked out before the swap, because formaDaNota reads the dispatch function from
    // the form that is still in L.
    Formulario propria = formaDaNota();
    std::swap(L, propria);
    // Swaps the first form back on every way out, an abort from inside `passo` included, so the
    // next note again starts from the form of the run.
    struct Restaura {
        Impressao *i;
        Formulario &f;
        ~Restaura() { std::swap(i->L, f); }
    } restaura{this, propria};
    passo();
}

void Impressao::cabecalho(double numero)
{
    // The number is padded to six digits: 123 prints as 000123.
    impF(L.numero, FormatFloat(QStringLiteral("000000"), numero), L.numeroExpandido ? TFonte::expandido : TFonte::normal);
    // A form with a step for the mark prints the XX only when that step returns true.
    if (!L.passos.marca || L.passos.marca(aberta(numero)))
        imp(L.marca, QStringLiteral("XX"));
    impF(L.natureza, s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(L.corteNatureza), L.fonteNatureza);
    const QString op = s(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).trimmed();
    // With the point, an operation code 5101 prints as 5.101. Without it the field is printed as
    // stored, not even trimmed.
    imp(L.operacao, L.operacaoComPonto ? op.left(1) + QLatin1Char('.') + op.mid(1, 15) : s(QStringLiteral("CODIGO_NATUREZA_OPERACAO")));
    const QString tipo = s(QStringLiteral("TIPO_PESSOA"));
    // Under `documentoPorJuridica` there are two kinds of customer: type "J" gets the CNPJ mask,
    // all others the CPF mask and "ISENTO" for the registration. Without the switch only type "E"
    // is exempt, and its document is the fixed text of DocumentoCliente.
    const bool juridica = tipo == QLatin1String("J");
    imp(L.nome, s(L.campoNome));
    // An export customer has no document: only the separators are printed.
    imp(L.documento, DocumentoCliente(L.documentoPorJuridica && !juridica ? QStringLiteral("F") : tipo, s(QStringLiteral("CGC_CLIENTE"))));
    imp(L.emissao, data(n(QStringLiteral("DATA_EMISSAO"))));
    imp(L.endereco, s(QStringLiteral("ENDERECO_CLIENTE")));
    imp(L.bairro, s(QStringLiteral("BAIRRO_CLIENTE")));
    imp(L.cep, s(QStringLiteral("CEP_CLIENTE")));
    imp(L.saida, data(n(QStringLiteral("DATA_SAIDA"))));
    imp(L.cidade, s(QStringLiteral("CIDADE_CLIENTE")));
    imp(L.fone, s(QStringLiteral("FONE_CLIENTE")));
    imp(L.uf, s(QStringLiteral("UF_CLIENTE")));
    const bool isento = L.documentoPorJuridica ? !juridica : tipo == QLatin1String("E");
    // The formatting is a database call, made again for each page that repeats this header. The
    // stored registration goes in whatever the customer type; "ISENTO" is not substituted on this
    // branch.
    if (L.inscricaoFormatada)
        imp(L.inscricao, InscricaoFormatada(s(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")), tipo, s(QStringLiteral("UF_CLIENTE"))));
    else
        imp(L.inscricao, isento ? QStringLiteral("ISENTO") : s(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")));
    // Needs three things: a position on the form, a first page, and the company parameter at 1.
    // While the parameters query is closed or empty the parameter reads as 0 and the line is left
    // out.
    if (L.selo.linha && !semSelo && parametro("UTILIZA_SELO_FISCAL") == 1)
        imp(L.selo, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + s(QStringLiteral("SELO_FISCAL")));
    imp(L.hora, s(QStringLiteral("HORA_SAIDA")));
    P->ImpF(L.numeroCabecalho.linha, L.numeroCabecalho.coluna, FormatFloat(QStringLiteral("000000"), numero), TFonte::expandido);
    // On a continuous form the header also resets the place of the body. verificaQuebra relies on
    // this when the header is repeated in the middle of a note.
    if (continua()) {
        linha = L.linhaCabecalho;
        corpoPagina = 0;
    }
}

void Impressao::nota()
{
    // Set for each note because the form may be the one of the note's own plant, with another page
    // size.
    PreparaPagina(P, {L.linhas, L.colunas, L.lpp});
    P->Abrir();
    P->Setup();  // a cancel raises the form's silent abort
    // Read only after the set-up dialog, where the user can switch the job to the preview.
    const bool preview = P->OpcoesPreview.Preview;
    // A preview writes nothing back, so its print button is switched off; otherwise the note could
    // go to paper from there without being marked as printed.
    P->OpcoesPreview.BotaoImprimir = preview ? TBotaoImprimir::Inativo : TBotaoImprimir::Ativo;
    const bool impressa = s(QStringLiteral("SITUACAO")) == QLatin1String("I");
    const bool escreve = !preview && !impressa;

    // The lock of the allocation and the write-back belong to one unit of work, which leaves the
    // connection's other open work as it was.
    std::optional<UnidadeTrabalho> trabalho;
    if (escreve)
        trabalho.emplace(F->Q_Imprime_Nota->database(), QStringLiteral("IMPRESSAO_NOTA_SAIDA"));
    // The number typed by the user, kept so that a reprint, which borrows the same field for its
    // stored number, can put it back.
    const double digitado = F->numero_nota_inicial;
    try {
        // A printed note prints again under the number it is stored with and takes none.
        if (impressa)
            F->numero_nota_inicial = d(QStringLiteral("NOTA_SAIDA"));
        else if (F->controla_formulario == 0)
            F->numero_nota_inicial = proximoNumero(escreve);
        // With controlled forms and a note not yet printed neither branch above applies, and the
        // typed number is the one used.
        const double numero = F->numero_nota_inicial;
        cabecalho(numero);

        const bool suframa = suframaVigente();

        // Amount in words in pieces of 80 from its first line.
        linha = L.linhaExtenso;
        // The component turns the total into words. Text of 170 characters takes three lines of
        // 80, 80 and 10 from `linhaExtenso` on.
        if (L.linhaExtenso) {
            F->Extenso1->SetValue(d(QStringLiteral("VALOR_TOTAL")));
            F->extenso = F->Extenso1->Text().toUpper();
            for (int i = 0; L.pecasExtenso == 0 || i < L.pecasExtenso; ++i) {
                // A blank piece ends the loop. With `pecasExtenso` at 0 this is the only end, so
                // the text takes as many lines as it needs.
                const QString pedaco = TiraAcentos(F->extenso.mid(i * 80, 80));
                if (pedaco.trimmed().isEmpty())
                    break;
                // `linha` stays on the last piece printed, and titulos starts on that line when
                // the titles follow one another.
                linha = L.linhaExtenso + i;
                P->Imp(linha, L.colExtenso, pedaco);
            }
        }
        titulos(numero);

        // Filled by corpoDaNota from the item rows and needed by the two steps after the
        // observations, so the body has to come before them.
        int tipoFrete = 0;
        corpoDaNota(suframa, tipoFrete);
        observacoes();
        clausulaFrete(tipoFrete);
        // Opens Q_Frete, which totais reads to decide whether the freight is shown. clausulaFrete
        // opens it only in one of its cases, so this call cannot be left to it.
        abreFrete(tipoFrete);
        totais();
        adicionais(suframa);

        // Receipt stub.
        if (L.linhaCanhoto) {
            // A form without a line for the stub skips the whole block, and within it the date and
            // the number depend on their own columns.
            if (L.cData)
                P->Imp(L.linhaCanhoto, L.cData, data(n(QStringLiteral("DATA_EMISSAO"))));
            P->Imp(L.linhaCanhoto, L.cCliente, (QStringLiteral("Cliente: ") + s(QStringLiteral("NOME_CLIENTE"))).left(L.corteCliente));
            P->Imp(L.linhaCanhoto, L.cValor, QStringLiteral("Valor Total: ") + valor(d(QStringLiteral("VALOR_TOTAL"))));
            if (L.cNumero)
                P->ImpF(L.linhaCanhoto, L.cNumero, FormatFloat(QStringLiteral("000000"), numero), TFonte::expandido);
        }
        imp(L.numeroCanhotoNormal, FormatFloat(QStringLiteral("000000"), numero));
        if (L.segundaLista)
            segundaLista();

        // The paper first: a note the printer refused is not marked printed.
        P->Fechar();
        // A reprint took none of the typed numbers, so the next note gets the one the user typed.
        if (impressa && F->controla_formulario > 0)
            F->numero_nota_inicial = digitado;
        // Only a job that reached the printer writes back; otherwise the unit of work gives the
        // number back.
        if (escreve && P->Enviado()) {
            grava(gravacao(numero));
            trabalho->confirma();
            // The typed number advances only after the write-back was confirmed; a note that
            // failed or was only previewed leaves it for the next one.
            if (F->controla_formulario > 0)
                F->numero_nota_inicial += 1;
        }
    } catch (...) {
        if (impressa && F->controla_formulario > 0)
            F->numero_nota_inicial = digitado;
        throw;
    }
}

// Marks the current note printed under `numero` with its category's series and species, its
// order's print date, its renumbered titles, the company's counter and its current-account
// entries.
Impressao::Gravacao Impressao::gravacao(double numero) const
{
    // Reads everything from the current row, so it has to be called before the list moves to the
    // next note.
    return {{d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")), d(QStringLiteral("CODIGO_EMPRESA")), d(QStringLiteral("SEQUENCIAL_PEDIDO")), numero},
            s(QStringLiteral("SERIE_CATEGORIA")),
            s(QStringLiteral("ESPECIE_CATEGORIA"))};
}

void Impressao::grava(const Gravacao &g)
{
    // Two statements do the same job. Only the second has the parameters for series and species,
    // so they are bound for that one alone.
    TQuery *w = L.atualizaSemSerie ? F->Q_Atualiza_Nota : F->Q_Atualiza_NotaC;
    LigaNumeroNota(w, g);
    if (!L.atualizaSemSerie) {
        w->ParamByName(QStringLiteral("serie"))->SetAsString(g.serie);
        w->ParamByName(QStringLiteral("especie"))->SetAsString(g.especie);
    }
    w->ExecSQL();
}

// The one-job run: nothing before the print dialog; then every note of the run in one job, a
// new page between notes, the numbers taken under the lock (the next one kept per company), and
// the write-backs only once the whole job was handed over. A failing note drops the job: nothing
// printed, nothing written.
void Impressao::umTrabalho()
{
    const QString calculo = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    // A cancelled dialog ends the run before a document, a query or a number was opened.
    if (!F->PrintDialog1->Execute())
        return;
    TWaitCursor espera;
    P->NomeImpressora = F->PrintDialog1->Setup.printer;
    // A form with 0 lines leaves the page as the printer component is already set up.
    if (L.linhas)
        PreparaPagina(P, {L.linhas, L.colunas, L.lpp, L.fonte});
    P->Descartar();
    P->Abrir();
    TQuery *q = AbreNotasSelecionadas(F);
    // The last argument keeps numbers ending in six zeros in use here; ImpressaoLista passes true
    // and skips them.
    NumeracaoDasNotas numeros(q->database(), L.tag, QStringLiteral("IMPRESSAO_NOTAS_SAIDA"), false);
    std::vector<Gravacao> gravacoes;
    // The first function answers with the number of the current note, and an empty answer means
    // the typed one. The second prints its page, and the third runs once, after the job was handed
    // over.
    NotasNoTrabalho(
        F, P, q,
        [&]() -> std::optional<double> {
            // A printed note prints under its stored number and takes none.
            if (s(QStringLiteral("SITUACAO")) == QLatin1String("I"))
                return d(QStringLiteral("NOTA_SAIDA"));
            if (F->controla_formulario == 0)
                return numeros.proximo(d(QStringLiteral("CODIGO_EMPRESA")));
            return std::nullopt;
        },
        [&](double numero) {
            // The page comes first: a note enters the list of write-backs only when its printing
            // did not fail, and a note already in situation "I" does not enter it.
            paginaUmTrabalho(calculo, numero);
            if (s(QStringLiteral("SITUACAO")) != QLatin1String("I"))
                gravacoes.push_back(gravacao(numero));
        },
        [&] {
            // The note list is no longer on these notes, so the write works from the copied
            // values.
            for (const Gravacao &g : gravacoes)
                grava(g);
            numeros.trabalho().confirma();
        },
        F->controla_formulario > 0);
}

// The header, the items, the observations, the totals, the block below them and the closing lines,
// each block the form's own step where it has one.
void Impressao::paginaUmTrabalho(const QString &calculo, double numero)
{
    cabecalho(numero);
    // For the calculation methods named by the form, the text of Q_Item_Nota_MetodoC is placed in
    // Q_Item_Nota. The results are thus read from Q_Item_Nota in both cases.
    TQuery *it = abreDaNota(F->Q_Item_Nota, L.metodoItens.contains(calculo) ? F->Q_Item_Nota_MetodoC : nullptr);
    NotaSaidaAberta a = aberta(numero);
    int tipoFrete = 0;
    // Returns the number of rows and leaves `linha` below the last one. Both feed the placing of
    // the observations.
    const int itens = itensUmTrabalho(it, tipoFrete);
    if (L.passos.aposItens)
        L.passos.aposItens(a, itens);
    // Gathered before the choice, so the form's own step and the engine's block work from the same
    // list in the same order.
    const std::vector<ObservacaoDaNota> textos = observacoesDaNota();
    if (L.passos.observacoes)
        L.passos.observacoes(a, itens, textos);
    else
        observacoesUmTrabalho(itens, textos);

    // Has to come before the totals, which read the company parameters, the freight and the items'
    // weight opened here.
    abreBlocosDaNota(tipoFrete);
    F->Q_PesquisaEmpresa->Close();
    F->Q_PesquisaEmpresa->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(d(QStringLiteral("CODIGO_EMPRESA")));
    F->Q_PesquisaEmpresa->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    F->Q_PesquisaEmpresa->Open();
    const double frete = d(QStringLiteral("FRETE"));

    if (!n(QStringLiteral("OBSERVACOES"))->IsNull())
        imp(L.observacoesNota, s(QStringLiteral("OBSERVACOES")));
    if (L.passos.totais)
        L.passos.totais(a, frete);
    else
        totaisUmTrabalho(frete);
    if (L.passos.resumo)
        L.passos.resumo(a, frete);
    if (L.passos.linhasFinais)
        L.passos.linhasFinais(a);
}

// One line per item from the first item line; the column set follows IMPRIME_IPI_NOTA where the
// form has one for it. Only the METODO_C and METODO_F item query carries the fiscal class and the
// products' total. A note of more rows than the form's item area holds is refused.
int Impressao::itensUmTrabalho(TQuery *it, int &tipoFrete)
{
    // Checked before the first row is printed. The abort reaches NotasNoTrabalho, which drops the
    // job, so one note that is too long stops the whole run with nothing printed. A limit of 0
    // accepts any number of rows.
    if (L.maxItens && it->RecordCount() > L.maxItens) {
        MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    imp(L.cabecalhoNcm, QStringLiteral("NCM"));
    // The second set of columns is used only when the company prints the IPI and the form gives
    // that set a description column.
    const ColunasItem &c = parametro("IMPRIME_IPI_NOTA") == 1 && L.colItemIpi.desc ? L.colItemIpi : L.colItem;
    auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
    auto numero = [&f](const char *campo, const QString &formato) { return FormatFloat(formato, f(campo)->AsFloat()); };
    // Each entry is a column and the way to get its text. The fiscal class and the IPI fields are
    // read only on forms with a column for them.
    const std::vector<CampoDaLinha> campos = {
        {c.cod, [&] { return F->RetRec(numero("CODIGO_PRODUTO", c.formatoCodigo), c.largCodigo); }},
        {c.desc, [&] { return f("DESCRICAO")->AsString().left(40); }},
        {c.ncm, [&] { return F->RetRec(f("CODIGO_NCM")->AsString(), 8); }},
        {c.peso, [&] { return F->RetRec(numero("PESO_LIQUIDO", c.formatoPeso), c.largPeso); }},
        {c.cst, [&] { return f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(); }},
        {c.un, [&] { return f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3); }},
        {c.qtd, [&] { return F->RetRec(numero("QUANTIDADE", QStringLiteral("00#.###")), 7); }},
        {c.unit, [&] { return F->RetRec(numero("VALOR_UNITARIO", c.formatoUnit), c.largUnit); }},
        {c.total, [&] { return F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10); }},
        {c.aliq, [&] { return numero("ALIQUOTA_ICMS", c.formatoAliq); }},
        {c.aliqIpi, [&] { return numero("ALIQUOTA_IPI", QStringLiteral("##0.00")); }},
        {c.valorIpi, [&] { return AlinhaDireita(numero("VALOR_IPI", QStringLiteral("##0.00")), 8); }},
    };
    int itens = 0;
    linha = L.linhaItem;
    // The freight type is overwritten by each row, so the last one counts. After the loop `linha`
    // is the line below the last item.
    for (it->First(); !it->Eof(); it->Next(), ++linha, ++itens) {
        camposDaLinha(campos);
        tipoFrete = f("TIPO_FRETE")->AsInteger();
    }
    return itens;
}

// The body observation in three pieces, then each tax observation in three, one piece a line,
// from line 11 below the first item line (13 past twelve items; ten items go on where they stand).
void Impressao::observacoesUmTrabalho(int itens, const std::vector<ObservacaoDaNota> &textos)
{
    if (itens < 10 || itens == 11 || itens == 12)
        linha = L.linhaItem + 11;
    else if (itens > 12)
        linha = L.linhaItem + 13;
    // The text is joined into one line and then cut into at most three pieces; what goes beyond
    // three times the size is not printed. An empty piece takes no line, so the next observation
    // follows directly.
    auto pedacos = [this](const QString &texto, int tamanho) {
        const QString t = JuntaLinhas(texto);
        for (int i = 0; i < 3; ++i) {
            const QString pedaco = t.mid(i * tamanho, tamanho);
            if (pedaco.isEmpty())
                continue;
            P->Imp(linha, L.colObsRodada, pedaco);
            ++linha;
        }
    };
    for (const ObservacaoDaNota &o : textos)
        pedacos(o.texto, o.corpo ? L.pedacoCorpo : L.pedacoObs);
}

// The note's body observation (when it has one), then each of its tax observations.
std::vector<ObservacaoDaNota> Impressao::observacoesDaNota()
{
    // The flag marks the body observation, which is cut at `pedacoCorpo`, while the tax
    // observations are cut at `pedacoObs`.
    std::vector<ObservacaoDaNota> textos;
    abreObservacao();
    if (!n(QStringLiteral("OBSERVACOES_CORPO"))->IsNull())
        textos.push_back({s(QStringLiteral("OBSERVACOES_CORPO")), true});
    TQuery *ob = F->Q_Observacao;
    for (ob->First(); !ob->Eof(); ob->Next())
        textos.push_back({ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), false});
    return textos;
}

// The note-level queries of the blocks below the observations: the company's parameters, the
// freight of `tipoFrete` and the items' weight.
void Impressao::abreBlocosDaNota(int tipoFrete)
{
    reabreParametros();
    abreFrete(tipoFrete);
    abreDaNota(F->Q_PesoNota);
}

// The tax totals, carrier and volumes. With ICMS substitution the own ICMS is zero, except for a
// company of the "SOAP" line.
void Impressao::totaisUmTrabalho(double frete)
{
    // The line of business is asked for only when the note has a substitution base at all, because
    // the comparison before it already settles the other case.
    const bool substituicao = d(QStringLiteral("BASE_ICMS_SUBSTITUICAO")) > 0 &&
                              RamoAtividadeEmpresa(d(QStringLiteral("CODIGO_EMPRESA"))) != QLatin1String("SOAP");
    const bool ipi = parametro("IMPRIME_IPI_NOTA") == 1;
    const QString zero = QStringLiteral("0,00");
    const int l1 = L.linhaTotais1, l2 = L.linhaTotais2;
    // When the company prints the IPI, and the form has a place for it, the fourth column of both
    // lines moves there. The substitution tax above it moves too, so the two values stay in line.
    const int cIpi = ipi && L.colIpiTotais ? L.colIpiTotais : L.tCol[3];
    P->Imp(l1, L.tCol[0], substituicao ? zero : valor(d(QStringLiteral("BASE_ICMS"))));
    // The ICMS amount needs DESTACA_ICMS at 1 besides, so a note can show its base with a tax of
    // zero.
    P->Imp(l1, L.tCol[1], substituicao || d(QStringLiteral("DESTACA_ICMS")) != 1 ? zero : valor(d(QStringLiteral("IMPOSTO_ICMS"))));
    P->Imp(l1, L.tCol[2], valor(d(QStringLiteral("BASE_ICMS_SUBSTITUICAO"))));
    P->Imp(l1, cIpi, valor(d(QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"))));
    P->Imp(l1, L.tCol[4], valor(d(QStringLiteral("TOTAL_PRODUTOS"))));
    // The freight appears only for an order category with CATEGORIA_SEROSA at 1; the other notes
    // print zero here whatever freight they carry.
    P->Imp(l2, L.tCol[0], d(QStringLiteral("CATEGORIA_SEROSA")) == 1 ? valor(frete) : zero);
    P->Imp(l2, L.tCol[1], zero);
    P->Imp(l2, L.tCol[2], valor(d(QStringLiteral("DESPESAS_ACESSORIAS"))));
    P->Imp(l2, cIpi, valor(d(QStringLiteral("VALOR_TOTAL_IPI"))));
    P->Imp(l2, L.tCol[4], valor(d(QStringLiteral("VALOR_TOTAL"))));

    transportadora();
    imp(L.volumes, s(QStringLiteral("QUANTIDADE_VOLUMES")));
    const QString especie = s(QStringLiteral("ESPECIE_VOLUMES"));
    imp(L.especie, especie.trimmed().isEmpty() ? QStringLiteral("DIVERSOS") : especie);
    imp(L.bruto, FormatFloat(QStringLiteral("###.000"), d(QStringLiteral("PESO_BRUTO"))));
    // The weight summed from the items wins when it is above zero; otherwise the net weight stored
    // on the note is printed.
    const double pesoItens = F->Q_PesoNota->IsEmpty() ? 0 : F->Q_PesoNota->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat();
    imp(L.liquido, FormatFloat(QStringLiteral("###.000"), pesoItens > 0 ? pesoItens : d(QStringLiteral("PESO_LIQUIDO"))));
}

// A job per note: the page set in code, each note on its own job (on the port of its billing
// type), the series checked before anything of the note is printed, and the note written back
// only once its job was handed over. A failing note's job is dropped, never sent.
void Impressao::porNota()
{
    // Stays empty until the print dialog, if there is one, has been answered, so the wait cursor
    // does not cover the dialog.
    std::optional<TWaitCursor> espera;
    CadaNotaSelecionada(F, P, [this] { naFormaDaNota([this] { notaPorNota(); }); }, [&](TQuery *q) {
        // A form behind the print dialog asks it once, before the first job of the run.
        bool dialogo = L.dialogo;
        // Looks ahead through the list, since each note may belong to another plant form. The
        // search ends at the first form that wants the dialog, and its answer then serves all
        // notes of the run.
        for (q->First(); !q->Eof() && !dialogo; q->Next())
            dialogo = formaDaNota().dialogo;
        if (dialogo) {
            if (!F->PrintDialog1->Execute())
                Abort();
            P->NomeImpressora = F->PrintDialog1->Setup.printer;
        }
        espera.emplace();
    });
}

void Impressao::notaPorNota()
{
    // Order matters in this method: page and port are set before the job opens, the series is
    // checked before anything prints, and the write-back waits for the job to be handed over.
    const double empresa = d(QStringLiteral("CODIGO_EMPRESA"));
    PreparaPagina(P, {L.linhas, L.colunas, L.lpp, TFonteTamanho::S20cpp});
    // A form that picks the port by billing type bypasses the print queue, unless it asks for both
    // the queue and the port.
    P->UsaGerenciadorImpr = !L.portaPorTipo || L.filaComPorta;
    if (L.portaPorTipo)
        portaDoTipoFaturamento();
    // The series first: a company without one gets nothing of its note on paper.
    auto serie = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ serie FROM NOVRA_VEN.PARAMETROS WHERE codigo_empresa = :empresa").arg(L.tag),
                                {{"empresa", empresa}});
    if (serie->IsEmpty() || serie->FieldByName(QStringLiteral("serie"))->IsNull()) {
        MessageBox(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa ") +
                       QString::number(empresa) + QLatin1Char('.'),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    const QString serieEmpresa = serie->FieldByName(QStringLiteral("serie"))->AsString();

    P->Abrir();
    if (L.filaComPorta)
        P->Setup();  // a cancel discards the job and raises the form's silent abort
    // The note already has its number here: none is taken from the counter, and the write-back
    // below leaves it alone.
    const double numero = d(QStringLiteral("NOTA_SAIDA"));
    F->numero_nota_inicial = numero;
    paginaPorNota(numero);
    P->Fechar();
    // A job that was not sent leaves its note unmarked, and the run goes on with the next note.
    if (!P->Enviado())
        return;
    gravaImpressa(serieEmpresa);
}
// The printer port of the note's billing type: 4 for species "NS" of category 99, 5 for "NA" of
// category 150, 3 for any other. A type without a port, or a name that is no printer port, stops
// the run before the note's job is opened.
void Impressao::portaDoTipoFaturamento()
{
    const QString especie = s(QStringLiteral("ESPECIE")), categoria = s(QStringLiteral("CATEGORIA_PEDIDO_NOTA"));
    const int tipo = especie == QLatin1String("NS") && categoria == QLatin1String("99")   ? 4
                     : especie == QLatin1String("NA") && categoria == QLatin1String("150") ? 5
                                                                                            : 3;
    auto porta = NovaConsulta(QStringLiteral("SELECT /*PRG#%1*/ porta_impressora FROM NOVRA_VEN.TIPO_FATURAMENTO\n"
                                             " WHERE id_tipo_faturamento = :tipo_faturamento").arg(L.tag));
    porta->ParamByName(QStringLiteral("tipo_faturamento"))->SetAsInteger(tipo);
    porta->Open();
    if (porta->IsEmpty() || porta->FieldByName(QStringLiteral("porta_impressora"))->AsString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    const QString nome = porta->FieldByName(QStringLiteral("porta_impressora"))->AsString();
    TRDprint::PortDevice(nome);  // a name that is no printer port stops here, before the job
    P->PortaComunicacao = nome;
}

// The note printed under this series, its order's print date; in a unit of work of its own.
void Impressao::gravaImpressa(const QString &serie)
{
    // Both updates travel in one block, so a single execution does them together. An error before
    // `confirma` leaves the unit of work unconfirmed.
    UnidadeTrabalho trabalho(F->Q_Imprime_Nota->database(), QStringLiteral("IMPRESSAO_NOTA_SAIDA"));
    auto w = NovaConsulta(QStringLiteral("BEGIN /*PRG#%1*/\n"
                                         "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                                         "UPDATE NOVRA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n"
                                         "END;").arg(L.tag));
    w->ParamByName(QStringLiteral("serie"))->SetAsString(serie);
    w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    w->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_PEDIDO")));
    w->ExecSQL();
    trabalho.confirma();
}

// The customer's SUFRAMA code is in force on the issue date for an order category that checks it.
bool Impressao::suframaVigente() const
{
    // Only the days are compared, so the code still holds on the last day of its validity. A
    // missing code, or one without an expiry date, counts as not in force.
    return d(QStringLiteral("VALIDA_SUFRAMA")) != 0 && !n(QStringLiteral("SUFRAMA"))->IsNull() && !n(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->IsNull() &&
           n(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date() <= n(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->AsDateTime().date();
}

// A job per note in the preview, under the note's own number, its rows over pages of the form's
// capacity. A page changes only while rows remain, so the page count is the pages printed and the
// last page always holds rows. The note is written back only when its job reached the printer.
void Impressao::folhasPorNota()
{
    PreparaPagina(P, {L.linhas, L.colunas, L.lpp, L.fonte, true, true});
    P->OpcoesPreview.BotaoImprimir = TBotaoImprimir::Ativo;
    CadaNotaSelecionada(F, P, [this] { notaFolhas(); });
}

void Impressao::notaFolhas()
{
    const FolhasSaida &C = L.folhas;
    // The port has to be chosen before the job opens. When the billing type has none, the note
    // stops here with nothing started.
    if (C.portaPorTipo)
        portaDoTipoFaturamento();
    P->Abrir();
    // Setup reports a cancel by returning false. The abort makes CadaNotaSelecionada drop the
    // document and close the list, which ends the run for the notes still to come as well.
    if (!P->Setup())
        Abort();
    const double numero = d(QStringLiteral("NOTA_SAIDA"));
    F->numero_nota_inicial = numero;
    const bool suframa = suframaVigente();
    cabecalhoFolhas(numero, true);
    parcelasFolhas();

    TQuery *it = abreDaNota(F->Q_Item_Nota, C.itensGeral ? F->Q_Item_Nota_Geral : F->Q_Item_Nota_Brascorne);
    const int linhas = it->RecordCount();
    // The rows divided by the capacity, rounded up: 45 rows at 20 give 3 sheets. In contrast to
    // Paginacao, the carried line takes no row from the capacity, so the later sheets also hold 20
    // rows.
    const int paginas = (linhas + C.capacidade - 1) / C.capacidade;

    // The carried lines of both forms: 43 full stops, the running total right-aligned.
    const QString pontos = Replica(QLatin1Char('.'), 43);
    LinhasTransporte transporte;
    transporte.aTransportar = {8, QStringLiteral("A TRANSPORTAR") + pontos, QStringLiteral("##,###,##0.00"), 66, 9, TFonte::comp12};
    transporte.deTransporte = {8, QStringLiteral("DE TRANSPORTE") + pontos, kMoeda, 65, 10, TFonte::comp12};
    transporte.mascaras = C.asteriscos;
    // The first step gets the number of the sheet being left and prints its legal text, label and
    // foot. The second prints the header of the next one. Both read the note list, which stays on
    // this note throughout.
    QuebraDeFolha quebra(P, transporte, {[&](int folha) { continuaFolhas(numero, folha, paginas); }, [&] { cabecalhoFolhas(numero, false); }});
    linha = C.linhaItens;
    int naPagina = 0, feitas = 0;
    double total = 0;
    int tipoFrete = 0;
    for (it->First(); !it->Eof(); it->Next()) {
        ++linha;
        // A brought-forward line takes the line meant for the row, and the row moves one below it.
        if (quebra.retoma(linha, total))
            ++linha;
        ++naPagina;
        ++feitas;
        linhaFolhas(it, suframa);
        // Added after the row is printed, so a line brought forward above it shows the total of
        // the earlier sheets only.
        total += it->FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
        tipoFrete = it->FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger();
        // `feitas < linhas` keeps a last sheet that is exactly full from turning: 40 rows at 20
        // change once, after the 20th, which agrees with the two sheets counted above.
        if (naPagina >= C.capacidade && feitas < linhas) {
            ++linha;
            quebra.quebra(linha, total);
            linha = C.linhaItens;
            naPagina = 0;
        }
    }

    // The texts get a fixed line, and the line below it becomes the start of the observations
    // whether or not anything was printed here.
    if (C.textosIcms) {
        linha = C.linhaIcms;
        textosIcms();
        ++linha;
    }
    if (C.observacoes) {
        TQuery *ob = abreDaNota(F->Q_Observacao, F->Q_Observacao_MetodoC);
        // The tax observations appear only when the ICMS base differs from the products' total.
        // Equal amounts print none of them.
        if (d(QStringLiteral("TOTAL_PRODUTOS")) != d(QStringLiteral("BASE_ICMS")))
            for (ob->First(); !ob->Eof(); ob->Next())
                emPartes(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
    }
    if (paginas > 1)
        impC(C.legal, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    if (!C.parametrosSoComPaginas || paginas > 1)
        reabreParametros();
    // ultimaFolha asks semFrete, which reads Q_Frete, so the freight has to be open before it. The
    // type is the one of the last item row.
    abreFrete(tipoFrete);
    ultimaFolha(paginas);
    pesFolhas(numero);

    P->Fechar();
    // Written only once the job reached the printer; a note printed before keeps what it has.
    if (!P->Enviado() || s(QStringLiteral("SITUACAO")) == QLatin1String("I"))
        return;
    auto par = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ controla_numeracao_nota, serie FROM NOVRA_VEN.PARAMETROS WHERE codigo_empresa = :empresa").arg(L.tag),
                              {{"empresa", d(QStringLiteral("CODIGO_EMPRESA"))}});
    // A company that controls its own numbering has its notes stored under the series of its
    // parameters. The others, and a company without a parameters row, get series "1".
    const bool propria = !par->IsEmpty() && par->FieldByName(QStringLiteral("controla_numeracao_nota"))->AsFloat() != 0;
    gravaImpressa(propria ? par->FieldByName(QStringLiteral("serie"))->AsString() : QStringLiteral("1"));
}

void Impressao::cabecalhoFolhas(double numero, bool primeira)
{
    const FolhasSaida &C = L.folhas;
    impC(C.marca, QStringLiteral("XX"));
    impC(C.numero, FormatFloat(QStringLiteral("000000"), numero));
    impC(C.natureza, s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(40));
    const QString op = s(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).trimmed();
    // Here the point is not optional: 5101 prints as 5.101 on all forms of this kind.
    impC(C.operacao, op.left(1) + QLatin1Char('.') + op.mid(1, 15));
    auto corte = [](const QString &t, int n) { return n ? t.left(n) : t; };
    impC(C.nome, corte(s(QStringLiteral("NOME_CLIENTE")), C.corteNome));
    const QString tipo = s(QStringLiteral("TIPO_PESSOA"));
    const bool exterior = tipo == QLatin1String("E");
    // A foreign customer gets a fixed text of the form in place of a document, and the form may
    // give the later sheets another text than the first.
    impC(C.documento, exterior ? (primeira ? C.documentoExterior : C.documentoExteriorContinua) : DocumentoCliente(tipo, s(QStringLiteral("CGC_CLIENTE"))));
    impC(C.emissao, data(n(QStringLiteral("DATA_EMISSAO"))));
    impC(C.endereco, corte(s(QStringLiteral("ENDERECO_CLIENTE")), C.corteEndereco));
    impC(C.bairro, corte(s(QStringLiteral("BAIRRO_CLIENTE")), C.corteBairro));
    impC(C.cep, s(QStringLiteral("CEP_CLIENTE")));
    impC(C.saida, data(n(QStringLiteral("DATA_SAIDA"))));
    impC(C.cidade, s(QStringLiteral("CIDADE_CLIENTE")));
    impC(C.fone, s(QStringLiteral("FONE_CLIENTE")));
    impC(C.uf, s(QStringLiteral("UF_CLIENTE")));
    impC(C.inscricao, exterior ? QStringLiteral("ISENTO") : s(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")));
    // The time comes from the server at the moment of printing, not from the note. When it is
    // repeated on later sheets it is read again for each of them.
    if (primeira || C.horaTodasPaginas)
        impC(C.hora, DataHoraServidor().time().toString(QStringLiteral("HH:mm:ss")));
    if (primeira && C.selo.linha && parametro("UTILIZA_SELO_FISCAL") == 1)
        impC(C.selo, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + s(QStringLiteral("SELO_FISCAL")));
}

// The installments in a cycle of the form's slots; the first slot of a further line takes the
// shorter amount mask.
void Impressao::parcelasFolhas()
{
    const FolhasSaida &C = L.folhas;
    TQuery *t = abreDaNota(F->Q_Fatura);
    int l = C.linhaParcelas;
    size_t slot = 0;
    // The test for empty slots lets a form without installments skip the loop, since the body
    // indexes the slots without a check.
    for (t->First(); !t->Eof() && !C.parcelas.empty(); t->Next(), ++slot) {
        if (slot == C.parcelas.size()) {
            slot = 0;
            ++l;
        }
        // With three slots the fourth installment goes to the first slot one line down and takes
        // the shorter mask. The amounts are right-aligned in ten characters either way.
        const bool curta = slot == 0 && l > C.linhaParcelas;
        const QString v = FormatFloat(curta ? QStringLiteral("###,##0.00") : kMoeda, t->FieldByName(QStringLiteral("valor"))->AsFloat());
        P->Imp(l, C.parcelas[slot].first, data(t->FieldByName(QStringLiteral("data_vencimento"))));
        P->Imp(l, C.parcelas[slot].second, AlinhaDireita(v, 10));
    }
    t->Close();
}

// A product row, a text row or a description row; the load list's seal only on the note of its
// first order.
void Impressao::linhaFolhas(TQuery *it, bool suframa)
{
    const FolhasSaida &C = L.folhas;
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    // Column 0 prints nothing. In contrast to camposDaLinha the text is already built when this is
    // called, so the item query must have the fields named below even where the form leaves out
    // the column.
    auto em = [this, &C](int coluna, const QString &t) {
        if (coluna)
            impF({linha, coluna}, t, C.fonteLinha);
    };
    auto quantidade = [](double v) { return FormatFloat(QStringLiteral("##,###.000"), v); };
    // The three kinds of row are told apart by their fields: a product code makes a product row, a
    // body observation makes a text row, and what is left is a description row.
    if (!f("CODIGO_PRODUTO")->IsNull()) {
        const bool kg = f("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
        const QString descricao = f("DESCRICAO")->AsString();
        em(C.cCod, F->RetRec(FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), 5));
        // A row in KG on such a form gives twenty characters to the description and appends the
        // quantity; other rows use the form's own cut.
        em(C.cDesc, C.descricaoKg && kg ? descricao.left(20) + QStringLiteral(" - ") + FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat())
                                        : descricao.left(C.corteDescricao));
        em(C.cNat, f("CODIGO_NATUREZA_OPERACAO")->AsString().left(25));
        em(C.cClas, f("CODIGO_CLASSIFICACAO")->AsString().left(4));
        em(C.cCst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        em(C.cUn, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
        // One column shared by two meanings: the net weight for a row in KG, the quantity for any
        // other unit. `cPeso` and `cQtd` serve the forms that print them apart.
        em(C.cPesoOuQtd, F->RetRec(quantidade(kg ? f("PESO_LIQUIDO")->AsFloat() : f("QUANTIDADE")->AsFloat()), 12));
        em(C.cPeso, F->RetRec(quantidade(f("PESO_LIQUIDO")->AsFloat()), 12));
        em(C.cQtd, F->RetRec(quantidade(f("QUANTIDADE")->AsFloat()), 12));
        em(C.cUnit, F->RetRec(valor(f("VALOR_UNITARIO")->AsFloat()), 9));
        em(C.cTotal, F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10));
        if (!suframa)
            em(C.cAliq, F->RetRec(FormatFloat(QStringLiteral("#0"), f("ALIQUOTA_ICMS")->AsFloat()), 2));
    } else if (!f("OBSERVACAO_CORPO")->IsNull()) {
        impC({linha, C.texto.coluna, C.texto.fonte}, JuntaLinhas(f("OBSERVACAO_CORPO")->AsString()));
        if (f("DESCONTO_SUFRAMA")->AsFloat() != 0)
            em(C.cValorTexto, F->RetRec(valor(f("DESCONTO_SUFRAMA")->AsFloat()), 10));
    } else {
        // The caller has already moved the line and counted the row, so a seal row left out here
        // keeps an empty line and still uses one place of the sheet's capacity.
        const bool lacre = f("TIPO")->AsInteger() == 3;
        if (lacre && d(QStringLiteral("ORDEM_CARREGAMENTO")) != d(QStringLiteral("MENOR_ORDEM_CARREGAMENTO")))
            return;
        em(lacre ? C.cDescricaoLacre : C.cDescricaoOutras, f("DESCRICAO")->AsString().left(40));
        if (f("TOTAL_ITEM")->AsFloat() > 0)
            em(C.cValorTexto, F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10));
    }
}

// A page that continues, after its masks: the legal text, its label, its foot.
void Impressao::continuaFolhas(double numero, int pagina, int paginas)
{
    const FolhasSaida &C = L.folhas;
    impC(C.legalContinua, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    // The form's label takes the sheet as %1 and the number of sheets as %2, both padded to two
    // digits, such as 01 and 03.
    imp(C.folha, QString(C.folhaContinua).arg(FormatFloat(QStringLiteral("00"), pagina), FormatFloat(QStringLiteral("00"), paginas)));
    pesFolhas(numero);
}

// The foot of every page: customer, total, form number, trade name, plate.
void Impressao::pesFolhas(double numero)
{
    const FolhasSaida &C = L.folhas;
    impC(C.rodapeNome, s(QStringLiteral("NOME_CLIENTE")).left(60));
    impC(C.rodapeValor, F->RetRec(FormatFloat(QStringLiteral("#0.00"), d(QStringLiteral("VALOR_TOTAL"))), 10));
    impC(C.rodapeFantasia, s(QStringLiteral("NOME_FANTAZIA")));
    impC(C.rodapePlaca, s(QStringLiteral("PLACA_VEICULO")));
    impC(C.rodapeNumero, FormatFloat(QStringLiteral("000000"), numero));
}

QString Impressao::documentoTransportadora() const
{
    return DocumentoTransportadora(s(QStringLiteral("CGC_TRANSPORTADORA")), s(QStringLiteral("TIPO_PESSOA_TRANSP")));
}

// The last page: totals, carrier, volumes, salesman and order, classifications, the page label.
void Impressao::ultimaFolha(int paginas)
{
    const FolhasSaida &C = L.folhas;
    auto r10 = [this](double v) { return F->RetRec(valor(v), 10); };
    imp(C.base, r10(d(QStringLiteral("BASE_ICMS"))));
    imp(C.icms, r10(d(QStringLiteral("IMPOSTO_ICMS"))));
    imp(C.produtos, r10(d(QStringLiteral("TOTAL_PRODUTOS"))));
    imp(C.frete, semFrete() ? F->RetRec(QStringLiteral("0,00"), 10) : r10(d(QStringLiteral("FRETE"))));
    imp(C.despesas, r10(d(QStringLiteral("DESPESAS_ACESSORIAS"))));
    imp(C.ipi, r10(d(QStringLiteral("VALOR_TOTAL_IPI"))));
    imp(C.total, r10(d(QStringLiteral("VALOR_TOTAL"))));
    impC(C.transp, s(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")));
    impC(C.tipoFrete, s(QStringLiteral("TIPO_FRETE")));
    impC(C.placa, s(QStringLiteral("PLACA_VEICULO")));
    impC(C.cgcTransp, documentoTransportadora());
    impC(C.endTransp, s(QStringLiteral("ENDERECO_TRANSPORTADORA")));
    impC(C.cidTransp, s(QStringLiteral("CIDADE_TRANSPORTADORA")));
    impC(C.ufTransp, s(QStringLiteral("UF_TRANSPORTADORA")));
    const QString ie = s(QStringLiteral("INSCRICAO_ESTADUAL_TRANSP"));
    // A registration of "0" is treated like a missing one, and the field stays blank.
    if (!n(QStringLiteral("INSCRICAO_ESTADUAL_TRANSP"))->IsNull() && ie != QLatin1String("0"))
        impC(C.ieTransp, ie);
    impC(C.volumes, s(QStringLiteral("QUANTIDADE_VOLUMES")));
    impC(C.especie, s(QStringLiteral("ESPECIE_VOLUMES")));
    impC(C.marcaVol, s(QStringLiteral("MARCA")));
    auto peso = [this](const char *c) { return F->RetRec(FormatFloat(QStringLiteral("###.00"), d(QString::fromLatin1(c))), 10); };
    // The gross weight is printed for foreign customers only, the net weight for everyone.
    if (s(QStringLiteral("TIPO_PESSOA")) == QLatin1String("E"))
        impC(C.bruto, peso("PESO_BRUTO"));
    impC(C.liquido, peso("PESO_LIQUIDO"));
    impC(C.vendedor, QStringLiteral("Vendedor: ") + s(QStringLiteral("NOME_FANTASIA_REPRESENTANTE")).left(30) + s(QStringLiteral("FONE_REPRESENTANTE")));
    impC(C.pedido, s(QStringLiteral("NUMERO_PEDIDO")));
    impC(C.representante, s(QStringLiteral("CODIGO_REPRESENTANTE")));
    imp(C.sequencia, QStringLiteral("Seq.") + FormatFloat(QStringLiteral("000"), d(QStringLiteral("ORDEM_CARREGAMENTO"))));

    // The classifications from the current line (or the form's own), one further for several pages.
    int l = C.linhaClass ? C.linhaClass : linha;
    if (paginas > 1)
        ++l;
    classificacoes(l, C.clCol, C.maxClass, C.fonteClass);
    if (paginas > 1)
        imp(C.folha, QString(C.folhaFinal).arg(FormatFloat(QStringLiteral("00"), paginas), FormatFloat(QStringLiteral("00"), paginas)));
}

void Impressao::classificacoes(int l, const std::vector<int> &colunas, int maximo, TFonte fonte)
{
    const std::vector<Classe> classes = classesFiscais(L.tag, d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    const int porLinha = int(colunas.size());
    // Fills a line from left to right before going down. With three columns the fifth class, index
    // 4, lands on the second line in the second column. `colunas` must not be empty when the note
    // has classes, since its size is the divisor.
    for (int i = 0; i < int(classes.size()) && (maximo == 0 || i < maximo); ++i)
        impF({l + i / porLinha, colunas[size_t(i % porLinha)]}, classes[size_t(i)].codigo + QLatin1Char('-') + classes[size_t(i)].ncm, fonte);
}

// A sale to a public body states the ICMS given off (the base less its reduction, at the rate of
// each item's ICMS rule); any other note the bases of its reduced-base rates.
void Impressao::textosIcms()
{
    const FolhasSaida &C = L.folhas;
    const double chave = d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The joins from an item to its ICMS rule, shared by the two statements below: the product's
    // group, the order category (the note's own when there is no order) and the region of the
    // customer's state select the rule.
    const QString regra = QStringLiteral(
        "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_MAT.ESTADO E ON E.UF = C.UF\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
        "                                 AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(P.SEQUENCIAL_CATEGORIA_PEDIDO, NS.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
        "                                 AND G.DESTINO = E.CODIGO_REGIAO_UF\n");
    // An item of 1000.00 with a reduction of 10 and a rate of 12 gives a base of 900.00 and a tax
    // of 108.00. The rounding is done item by item before the sum, so the result can differ by
    // cents from a tax worked out on the total.
    if (d(QStringLiteral("VENDA_ORGAO_PUBLICO")) != 0) {
        // The item's value is its ICMS base.
        auto q = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ SUM(ROUND((B.BASE_CALCULO - ROUND(B.BASE_CALCULO * NVL(B.REDUCAO, 0) / 100, 2)) * B.ALIQUOTA / 100, 2)) VALOR_ICMS\n"
                                               "  FROM (SELECT ROUND(NVL(I.VALOR_TOTAL, NVL(I.PESO, 0) * NVL(I.VALOR_UNITARIO, 0)), 2) BASE_CALCULO, G.REDUCAO, G.ALIQUOTA\n")
                                    .arg(L.tag) +
                                regra + QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND G.ALIQUOTA > 0) B"),
                                {{"sequencial_nota_saida", chave}});
        const double icms = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("VALOR_ICMS"))->AsFloat();
        // A tax of zero, as when no item has a rule with a rate, prints no text at all.
        if (icms > 0)
            P->ImpF(linha, C.icmsCol[0], QStringLiteral("Valor do ICMS descontado R$ ") + FormatFloat(QStringLiteral("#,###,##0.00"), icms), TFonte::comp12);
        return;
    }
    // Takes the note's tax records that carry an observation and a rate, and only when some item
    // falls under a rule with a base reduction. Records with the same rate and base count once,
    // and the bases are then added up by rate.
    auto q = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ T.ALIQUOTA, SUM(T.BASE_CALCULO) BASE_CALCULO\n"
                                           "  FROM (SELECT DISTINCT TS.ALIQUOTA, TS.BASE_CALCULO FROM NOVRA_FIS.TRIBUTACAO_SAIDA TS\n"
                                           "         WHERE TS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND LENGTH(TRIM(TS.OBSERVACOES)) > 0 AND TS.ALIQUOTA > 0\n"
                                           "           AND EXISTS (SELECT 1\n").arg(L.tag) +
                            regra + QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = TS.SEQUENCIAL_NOTA_SAIDA AND G.REDUCAO > 0)) T\n"
                                                   " GROUP BY T.ALIQUOTA ORDER BY T.ALIQUOTA"), {{"sequencial_nota_saida", chave}});
    bool primeira = true;
    for (q->First(); !q->Eof(); q->Next(), primeira = false) {
        const double aliquota = q->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat();
        const QString texto = QStringLiteral("Base C.Reduz.") + QString::number(aliquota) + QStringLiteral("%.R$");
        // The lowest rate takes the first pair of columns and the next one the second pair, both
        // on the same line.
        P->ImpF(linha, C.icmsCol[primeira ? 0 : 2], texto, TFonte::comp17);
        P->ImpF(linha, C.icmsCol[primeira ? 1 : 3], F->RetRec(valor(q->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat()), 10), TFonte::comp17);
    }
}


void Impressao::paginaPorNota(double numero)
{
    cabecalho(numero);
    int tipoFrete = 0;
    // The page count is needed for what follows: the legal text, the room of the guideline block,
    // the sheet label. The items also set the freight type and leave `linha` where the NCM list
    // goes on.
    const double paginas = itensPorNota(numero, tipoFrete);

    QStringList ncm;
    for (const Classe &c : classesFiscais(L.tag, d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))))
        ncm << c.ncm;
    ++linha;
    P->Imp(linha, L.colNcm, QStringLiteral("NCM: ") + ncm.join(QStringLiteral(" / ")));

    observacoesPorNota();
    if (paginas > 1)
        imp(L.legal, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));

    // Has to precede abreFrete's users and destinoPorNota: both the freight rule in totais and the
    // PERCENTUAL_BASE test read this query.
    reabreParametros();
    abreFrete(tipoFrete);
    if (!n(QStringLiteral("OBSERVACOES"))->IsNull())
        imp(L.observacoesNota, s(QStringLiteral("OBSERVACOES")));
    totais();
    imp(L.pedido, QStringLiteral("Pedido No. - ") + s(QStringLiteral("NUMERO_PEDIDO")));
    destinoPorNota(paginas);

    if (paginas > 1) {
        // Both numbers are the page count, because this label is only printed on the last sheet.
        // Sheets that continue get theirs from rodapeContinua.
        const QString folha = QStringLiteral("Folha ") + FormatFloat(QStringLiteral("00"), paginas) + QStringLiteral(" / ") + FormatFloat(QStringLiteral("00"), paginas);
        if (L.folhaFixa.linha)
            imp(L.folhaFixa, folha);
        else
            P->Imp(linha, 2, folha);
    }
    // destinoPorNota has just set `linha` to a fixed line for domestic or export notes, so the
    // classes start one below that line and not below the text printed last.
    classificacoes(++linha, L.clCol, L.maxClass);
    rodape(numero, true);
}

// The item rows from the line below `linhaItens`, a page closed with the carried total and the
// masks of a continued page; returns the note's page count.
double Impressao::itensPorNota(double numero, int &tipoFrete)
{
    TQuery *it = abreDaNota(F->Q_Item_Nota, F->Q_Item_Nota_Frig);
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    // Recognises a seal row without a number by its exact text. The same test is used for the
    // count and for the printing, otherwise the number of pages on the label would not match the
    // pages printed.
    auto pula = [&] { return L.pulaLacreVazio && f("DESCRICAO")->AsString() == QLatin1String("NUMERO DO LACRE..........:  ."); };

    // The rows counted, and the pages they take, before anything prints.
    std::vector<double> valores;
    for (it->First(); !it->Eof(); it->Next())
        if (!pula())
            valores.push_back(f("TOTAL_ITEM")->AsFloat());
    // A note with no row to print reports 0 pages, any other starts from 1. The value is only
    // compared with 1 and formatted for the labels.
    double paginas = valores.empty() ? 0 : 1;
    {
        // A rehearsal: the same allowance runs over the row values without printing, and each page
        // change it reports adds a page. The labels need the total from the first sheet on, before
        // the rows have been printed.
        Paginacao conta(L.itensPagina, L.fechaAposUltima, int(valores.size()));
        for (size_t i = 0; i < valores.size(); ++i) {
            conta.traz();
            if (conta.fecha(valores[i], i + 1 < valores.size()) && conta.muda)
                ++paginas;
        }
    }

    Paginacao pg(L.itensPagina, L.fechaAposUltima, int(valores.size()));
    // The foot of a page being left gets its sheet number and the page count. The other step
    // repeats the header for the page that follows.
    QuebraDeFolha quebra(P, TransporteSaida(L.colATransportar, L.colTransporte, L.asteriscos),
                         {[&](int folha) { rodapeContinua(numero, folha, paginas); },
                          [&] {
                              // Set only around the repeated header, so that the seal line stays
                              // on the first page of the note.
                              semSelo = true;
                              cabecalho(numero);
                              semSelo = false;
                          }});
    // Hands the bound on page changes to the break. An allowance without a bound, -1, goes over as
    // 0.
    quebra.inicia(std::max(pg.trocas, 0));
    size_t k = 0;
    linha = L.linhaItens;
    for (it->First(); !it->Eof(); it->Next()) {
        if (pula())
            continue;
        ++linha;
        // `retoma` is asked only when the allowance brings a total forward. A line printed there
        // pushes the row one line down.
        if (pg.traz() && quebra.retoma(linha, pg.total))
            ++linha;
        // SUFRAMA is passed as false, so these forms print the ICMS rate on every product row that
        // has a column for it. A body observation is refused by linhaDoCorpo and printed here.
        if (!linhaDoCorpo(it, false))
            imprimeTextoLinhas(f("OBSERVACAO_CORPO")->AsString());
        tipoFrete = f("TIPO_FRETE")->AsInteger();
        ++k;
        // `k` counts printed rows, skipped ones left out, so the comparison with the collected
        // values tells whether a row is still to come.
        if (pg.fecha(f("TOTAL_ITEM")->AsFloat(), k < valores.size())) {
            ++linha;
            // Only a break that really turned the page sends `linha` back to the top. Otherwise
            // the rows go on below the carried line.
            if (quebra.quebra(linha, pg.total))
                linha = L.linhaItens;
        }
    }
    return paginas;
}

// Up to three pieces of an observation, one a line from the current line.
void Impressao::emPartes(const QString &texto)
{
    const QString t = JuntaLinhas(texto);
    // The start advances by the width of the piece just taken, and only then does `i` move. Widths
    // of 60, 70 and 70 make the pieces begin at 0, 60 and 130. Text beyond the third piece is
    // dropped.
    for (int i = 0, inicio = 0; i < 3; inicio += L.obsPedaco[i], ++i) {
        const QString pedaco = t.mid(inicio, L.obsPedaco[i]);
        if (pedaco.isEmpty())
            continue;
        impF({linha, L.obsColuna[i]}, pedaco, L.fonteObs);
        ++linha;
    }
}

void Impressao::observacoesPorNota()
{
    linha = L.linhaObsFiscal;
    abreObservacao();
    // A form with `obsFiscalSeDifere` prints the tax observations only when the products' total
    // and the ICMS base differ; the others print them every time.
    if (!L.obsFiscalSeDifere || d(QStringLiteral("TOTAL_PRODUTOS")) != d(QStringLiteral("BASE_ICMS"))) {
        TQuery *ob = F->Q_Observacao;
        for (ob->First(); !ob->Eof(); ob->Next())
            emPartes(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
    }
    // The order's body observation is a courtesy: the page goes on without it.
    try {
        // The text is cleaned of carriage returns and cut to `corteObsCorpo` in the database. The
        // escape in the string sends a real carriage return between the quotes, not a backslash
        // and a letter.
        auto ob = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ SUBSTR(REPLACE(P.OBSERVACAO_CORPO_NOTA, '\r', ''), 1, %2) OBSERVACAO\n"
                                                "  FROM NOVRA_VEN.PEDIDO P\n"
                                                "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida")
                                     .arg(L.tag)
                                     .arg(L.corteObsCorpo), {{"Sequencial_Nota_Saida", d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}});
        if (!ob->IsEmpty()) {
            // The line moves to the place of the body observation only when a row came back.
            // Without one it stays below the tax observations.
            linha = L.linhaObsCorpo;
            for (ob->First(); !ob->Eof(); ob->Next())
                emPartes(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
        }
    } catch (const Exception &) {
    }
}

// Domestic customers: the ICMS summary, the price-list block and the due dates; export
// customers: contract, order observation and exchange rate.
void Impressao::destinoPorNota(double paginas)
{
    // A customer without a state is taken as a foreign one. This alone chooses between the two
    // layouts.
    if (!s(QStringLiteral("UF_CLIENTE")).isEmpty()) {
        // A missing parameters row reads as 0 and prints the summary too, whereas adicionais asks
        // for the row to exist.
        if (parametro("PERCENTUAL_BASE") == 0)
            resumoIcms();
        // On forms that have the group of settings, a note of species "NS" and category 99 shows
        // the change of address in place of the guideline prices, as both blocks use the same
        // area.
        if (!L.grupoMudancaEndereco.isEmpty() && s(QStringLiteral("ESPECIE")) == QLatin1String("NS") && d(QStringLiteral("CATEGORIA_PEDIDO_NOTA")) == 99)
            mudancaEndereco();
        else
            pautaReducao(paginas);
        if (L.vencimento.linha)
            vencimentos();
        // Fixes the line for the sheet label and the classes, however many lines the blocks above
        // have used.
        linha = L.linhaFinalInterno;
    } else {
        exportacao();
        linha = L.linhaFinalExporta;
    }
}

void Impressao::resumoIcms()
{
    imp(L.cabecalhoResumo, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    // The rows start one below the heading. `linha` ends on the last of them, and pautaReducao
    // looks at it to keep clear of the summary.
    linha = L.cabecalhoResumo.linha;
    TQuery *r = abreDaNota(F->Q_Resumo);
    for (r->First(); !r->Eof(); r->Next())
        LinhaDoResumo(P, L, r, ++linha);
}

// The products whose guideline price lies above their unit price, with the ICMS on the difference
// after the base reduction of their ICMS rule.
void Impressao::pautaReducao(double paginas)
{
    const int inicio = linha == L.pautaInicio ? L.pautaInicio + 1 : L.pautaInicio;
    linha = inicio;
    const double pauta = tabelaPauta(L.tag);
    // On a note of several pages the block gives up its last line.
    const int ultima = paginas <= 1 ? L.pautaFim : L.pautaFim - 1;
    bool primeira = true;
    TQuery *it = F->Q_Item_Nota;
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    for (it->First(); !it->Eof(); it->Next()) {
        // Rows without a product, such as text rows, have no guideline price to compare.
        if (f("SEQUENCIAL_PRODUTO")->IsNull())
            continue;
        TQuery *r = F->Q_VerificaReducao;
        r->Close();
        r->ParamByName(QStringLiteral("Sequencial_Produto"))->SetAsFloat(f("SEQUENCIAL_PRODUTO")->AsFloat());
        r->ParamByName(QStringLiteral("Sequencial_Pedido"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_PEDIDO")));
        r->Open();
        TQuery *v = F->Q_VerificaPauta;
        v->Close();
        v->ParamByName(QStringLiteral("Sequencial_Produto"))->SetAsFloat(f("SEQUENCIAL_PRODUTO")->AsFloat());
        v->ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetAsFloat(pauta);
        v->Open();
        // Passes over a product without a guideline price, or with one not above the price
        // charged, and over all further products once the area is full. `linha` counts only the
        // lines really printed.
        if (v->IsEmpty() || v->FieldByName(QStringLiteral("PRECO"))->AsFloat() <= f("VALOR_UNITARIO")->AsFloat() || linha >= ultima)
            continue;
        ++linha;
        // The guideline value is worked out on the net weight. For 100 kg at a guideline of 12.00
        // and an item total of 1000.00 the difference is 200.00; a reduction of 30 leaves a base
        // of 140.00, and a rate of 12 gives 16.80.
        const double lista = f("PESO_LIQUIDO")->AsFloat() * v->FieldByName(QStringLiteral("PRECO"))->AsFloat();
        const double diferenca = lista - f("TOTAL_ITEM")->AsFloat();
        // Both figures of the rule must be present. If either is missing both count as zero, so
        // the whole difference is shown as the base with a tax of zero.
        const bool comRegra = !r->IsEmpty() && !r->FieldByName(QStringLiteral("REDUCAO"))->IsNull() && !r->FieldByName(QStringLiteral("ALIQUOTA"))->IsNull();
        const double reducao = comRegra ? r->FieldByName(QStringLiteral("REDUCAO"))->AsFloat() / 100 : 0;
        const double aliquota = comRegra ? r->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() / 100 : 0;
        const double base = diferenca - diferenca * reducao;
        // The heading waits for the first product that qualifies, so a note without any shows no
        // empty block.
        if (primeira)
            P->Imp(inicio, 2, QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"));
        primeira = false;
        P->Imp(linha, L.pautaCol[0], AlinhaDireita(f("CODIGO_PRODUTO")->AsString(), 7));
        P->Imp(linha, L.pautaCol[1], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), base), 12));
        // The ICMS field starts inside the base's: its leading blanks must not wipe the base.
        const QString icms = AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), base * aliquota), 12);
        // An amount of five characters in a field of twelve has seven leading blanks, so it is
        // printed seven columns further right without them.
        const int brancos = int(icms.size() - QString(icms).trimmed().size());
        P->Imp(linha, L.pautaCol[2] + brancos, icms.mid(brancos));
    }
}

// The issuing plant's new registration and address, as the installation keeps them.
void Impressao::mudancaEndereco()
{
    const QString g = L.grupoMudancaEndereco + QLatin1Char('/');
    // The three lines follow directly below whatever was printed last; there is no fixed position
    // for this block. Their texts come from the settings under the form's group.
    P->Imp(++linha, 2, QStringLiteral("NOVA INSCRIÇÃO ESTADUAL: ") + sys::setting(g + QStringLiteral("nova_inscricao_estadual")).toString());
    P->Imp(++linha, 2, QStringLiteral("NOVO ENDEREÇO: ") + sys::setting(g + QStringLiteral("novo_endereco")).toString());
    P->Imp(++linha, 2, sys::setting(g + QStringLiteral("novo_bairro_cidade_uf_cep")).toString());
}

void Impressao::exportacao()
{
    linha = L.linhaExporta;
    auto c = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ NOVRA_PCP.NUMERO_CONTRATO(NS.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO\n"
                                           "  FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota_saida").arg(L.tag),
                            {{"seq_nota_saida", d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}});
    if (!c->IsEmpty())
        imp(L.contrato, c->FieldByName(QStringLiteral("NUMERO_CONTRATO"))->AsString());
    auto o = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ REPLACE(P.OBSERVACAO_NOTA, '\r', '') observacao\n"
                                           "  FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :sequencial").arg(L.tag),
                            {{"sequencial", d(QStringLiteral("SEQUENCIAL_PEDIDO"))}});
    if (!o->IsEmpty()) {
        const QString t = o->FieldByName(QStringLiteral("observacao"))->AsString();
        // Pieces of 73 characters, one a line, until the text or the form's count of pieces is
        // used up. A text of exactly 146 gives two, as the third would start at its end.
        for (int i = 0; i < L.pecasExporta && t.size() > i * 73; ++i)
            P->Imp(linha + i, 2, t.mid(i * 73, 73));
    }
    // The exchange rate is that of the sales order reached from the order through its container
    // and invoice. The first row is the one printed, and without a row the line stays out.
    auto x = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ 'COTACAO ' || IX.DESCRICAO || ' R$' desc_cotacao, OV.VALOR_TAXA_CAMBIO valor_cotacao\n"
                                           "  FROM NOVRA_VEN.CONTAINER_PRODUTO CP\n"
                                           "  JOIN NOVRA_VEN.CONTAINER C ON C.ID_CONTAINER = CP.ID_CONTAINER\n"
                                           "  JOIN NOVRA_VEN.INVOICE I ON I.ID_INVOICE = C.ID_INVOICE\n"
                                           "  JOIN NOVRA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
                                           "  JOIN NOVRA_FIN.INDICE IX ON IX.CODIGO_INDICE = OV.CODIGO_INDICE\n"
                                           " WHERE C.SEQUENCIAL_PEDIDO = :sequencial").arg(L.tag),
                            {{"sequencial", d(QStringLiteral("SEQUENCIAL_PEDIDO"))}});
    if (!x->IsEmpty())
        imp(L.cotacao, x->FieldByName(QStringLiteral("desc_cotacao"))->AsString() +
                           FormatFloat(QStringLiteral("###,###,##0.000"), x->FieldByName(QStringLiteral("valor_cotacao"))->AsFloat()));
}

// The note's due dates in date order: one alone after the label, several each after " / ".
void Impressao::vencimentos()
{
    // Grouping by date gives several titles due on the same day a single entry.
    auto v = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ T.DATA_VENCIMENTO Data_Vencimento\n"
                                           "  FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                           "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                           "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                                           " WHERE N.CODIGO_EMPRESA = :empresa AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                                           " GROUP BY T.DATA_VENCIMENTO ORDER BY T.DATA_VENCIMENTO").arg(L.tag),
                            {{"empresa", d(QStringLiteral("CODIGO_EMPRESA"))}, {"sequencial_nota_saida", d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}});
    QStringList datas;
    for (v->First(); !v->Eof(); v->Next())
        datas << data(v->FieldByName(QStringLiteral("Data_Vencimento")));
    QString texto = QStringLiteral("Data Vencimento: ");
    // One date follows the label directly. With several, each is preceded by " / ", the first one
    // included.
    if (datas.size() == 1)
        texto += datas.front();
    else
        for (const QString &dt : datas)
            texto += QStringLiteral(" / ") + dt;
    linha = L.vencimento.linha;
    // The 60 characters hold the label of 17 and three dates of 13 each with their separators.
    imp(L.vencimento, texto.left(60));
}

// After the masks where the last page prints its totals: the legal text, the label of a page that
// continues, the footer.
void Impressao::rodapeContinua(double numero, int pagina, double paginas)
{
    imp(L.legalContinua, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    imp(L.folhaContinua, QStringLiteral("Folha ") + FormatFloat(QStringLiteral("00"), pagina) + QStringLiteral(" / ") + FormatFloat(QStringLiteral("00"), paginas) +
                             QStringLiteral(" - Continua..."));
    rodape(numero);
}

void Impressao::rodape(double numero, bool ultima)
{
    P->Imp(L.linhaCanhoto, L.cCliente, (QStringLiteral("Cliente: ") + s(QStringLiteral("NOME_CLIENTE"))).left(L.corteCliente));
    // The label before the total may differ on the last page, where the form supplies its own
    // text.
    P->Imp(L.linhaCanhoto, L.cValor, (ultima ? L.rotuloTotalFinal : QStringLiteral("Valor Total: ")) + valor(d(QStringLiteral("VALOR_TOTAL"))));
    if (!n(QStringLiteral("FILIAL_LOCAL_ENTREGA"))->IsNull())
        imp(L.localEntrega, TiraAcentos((QStringLiteral("Local de Entrega: ") + s(QStringLiteral("FILIAL_LOCAL_ENTREGA"))).left(70)));
    P->ImpF(L.numeroRodape.linha, L.numeroRodape.coluna, FormatFloat(QStringLiteral("000000"), numero), TFonte::expandido);
}

void Impressao::titulos(double numero)
{
    // Opened for all three layouts. The number shown joins the form number in use with the part of
    // the old title number after its dash, since the stored titles are renumbered only by the
    // write-back.
    TQuery *t = abreDaNota(F->Q_Fatura);
    auto campo = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c)); };
    if (L.modoTitulos == Titulos::LadoALado) {
        // Entries are strung along a line with ten blanks between them, and one that would run
        // past column 146 starts the next line. Entries of 40 characters stand at columns 1, 51
        // and 101, and the fourth opens a new line.
        int l = L.titulos.front().linha, coluna = 1;
        for (t->First(); !t->Eof(); t->Next()) {
            const QString entrada = numeroTitulo(numero, campo("numero_titulo")->AsString()) + QStringLiteral("  ") + data(campo("data_vencimento")) +
                                    QStringLiteral("  ") + valor(campo("valor")->AsFloat());
            if (int(entrada.size()) + coluna > 146) {
                ++l;
                coluna = 1;
            }
            P->Imp(l, coluna, entrada);
            coluna += int(entrada.size()) + 10;
        }
        t->Close();
        return;
    }
    if (L.modoTitulos == Titulos::Empilhados) {
        // Here a title is a stack: its number on its own line, the dates on one line common to all
        // titles and the amounts on another. Titles beyond the form's slots are not printed.
        size_t i = 0;
        for (t->First(); !t->Eof() && i < L.titulos.size(); t->Next(), ++i) {
            const Titulo &p = L.titulos[i];
            P->Imp(p.linha, p.cNumero, AlinhaDireita(numeroTitulo(numero, campo("numero_titulo")->AsString()), 20));
            P->Imp(L.linhaDataTitulo, p.cData, AlinhaDireita(data(campo("data_vencimento")), 20));
            P->Imp(L.linhaValorTitulo, p.cValor, AlinhaDireita(valor(campo("valor")->AsFloat()), 20));
        }
        t->Close();
        return;
    }
    // When the titles follow one another, a single slot gives the columns and the lines count on
    // from the current one. Otherwise each title has its own slot, and the number of slots is the
    // limit.
    const int maximo = L.modoTitulos == Titulos::Seguidos ? L.maxTitulos : int(L.titulos.size());
    int i = 0;
    for (t->First(); !t->Eof() && i < maximo; t->Next(), ++i) {
        Titulo p = L.modoTitulos == Titulos::Seguidos ? L.titulos.front() : L.titulos[size_t(i)];
        if (L.modoTitulos == Titulos::Seguidos)
            p.linha = linha + i;
        P->Imp(p.linha, p.cNumero, numeroTitulo(numero, campo("numero_titulo")->AsString()));
        P->Imp(p.linha, p.cData, data(campo("data_vencimento")));
        P->Imp(p.linha, p.cValor, AlinhaDireita(valor(campo("valor")->AsFloat()), 10));
    }
}

// A product row or a text row at the current line (the ICMS rate left out under SUFRAMA); false
// for a body-observation row, which it leaves to the caller.
bool Impressao::linhaDoCorpo(TQuery *it, bool suframa)
{
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    // A row without a product code is either a body observation, left to the caller because it may
    // need several lines, or a plain text with an optional amount.
    if (f("CODIGO_PRODUTO")->IsNull()) {
        if (!f("OBSERVACAO_CORPO")->IsNull())
            return false;
        // On forms with `semPonto` a description of a single point is not printed, but the row
        // keeps its line and its amount.
        if (!L.semPonto || f("DESCRICAO")->AsString() != QLatin1String("."))
            P->Imp(linha, L.cDescTexto ? L.cDescTexto : L.colTexto, f("DESCRICAO")->AsString().left(L.corteDescTexto));
        if (f("TOTAL_ITEM")->AsFloat() > 0)
            P->Imp(linha, L.cTotalTexto ? L.cTotalTexto : L.cTotal, F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10));
        return true;
    }
    const double quantidade = f("QUANTIDADE")->AsFloat();
    // Shared by two columns: the quantity itself and, on some forms, the weight column.
    auto qtd = [&] { return F->RetRec(FormatFloat(QStringLiteral("00#.###"), quantidade), L.largQtd); };
    auto numero = [&f](const char *campo, const QString &formato) { return FormatFloat(formato, f(campo)->AsFloat()); };
    // Giving a column as 0 switches a field off for this one row: the quantity when it is zero,
    // the ICMS rate while SUFRAMA applies.
    camposDaLinha({
        {L.cCod, [&] { return F->RetRec(numero("CODIGO_PRODUTO", L.formatoCodigo), L.largCodigo); }},
        {L.cDesc, [&] { return f("DESCRICAO")->AsString().left(L.corteDesc); }},
        {quantidade != 0 ? L.cQtd : 0, qtd},
        {L.cClas, [&] { return f("CODIGO_CLASSIFICACAO")->AsString().left(L.corteClas); }},
        {L.cCst, [&] { return f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(); }},
        {L.cUn, [&] { return f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3); }},
        // The billed quantity for a unit of its own where the form says so, else the net weight.
        {L.cPeso, [&] {
             return L.pesoOuQuantidade && !f("CODIGO_UNIDADE_MEDIDA_FATURAM")->IsNull() ? qtd()
                                                                                          : F->RetRec(numero("PESO_LIQUIDO", QStringLiteral("#####.00")), L.largPeso);
         }},
        {L.cUnit, [&] { return F->RetRec(valor(f("VALOR_UNITARIO")->AsFloat()), 10); }},
        {L.cTotal, [&] { return F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10); }},
        {suframa ? 0 : L.cAliq, [&] { return numero("ALIQUOTA_ICMS", L.formatoAliq); }},
        {L.cAliqIpi, [&] { return numero("ALIQUOTA_IPI", QStringLiteral("#0")); }},
        {L.cValorIpi, [&] { return valor(f("VALOR_IPI")->AsFloat()); }},
    });
    return true;
}

void Impressao::corpoDaNota(bool suframa, int &tipoFrete)
{
    // The texts of the item query come from Q_Item_Nota_Frig, and Q_Item_Nota stays open
    // afterwards: adicionais and segundaLista walk through it again.
    TQuery *it = abreDaNota(F->Q_Item_Nota, F->Q_Item_Nota_Frig);
    linha = L.linhaCorpo;
    corpo = 0;
    corpoPagina = 0;
    transportado = 0;
    // Drops the break of the note before, so that each note builds its own with the form it is
    // printed on.
    quebraContinua.reset();
    for (it->First(); !it->Eof(); it->Next()) {
        novaLinhaCorpo();
        auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
        // Body observations, even those that print a SUFRAMA discount in the amount column, stay
        // out of the carried total.
        bool soma = true;
        if (!linhaDoCorpo(it, suframa)) {
            imprimeTextoLinhas(f("OBSERVACAO_CORPO")->AsString());
            if (f("DESCONTO_SUFRAMA")->AsFloat() != 0)
                P->Imp(linha, L.cTotalTexto ? L.cTotalTexto : L.cTotal, F->RetRec(valor(f("DESCONTO_SUFRAMA")->AsFloat()), 10));
            soma = false;
        }
        // Added after the row printed: a break before it carries the total without it.
        if (soma)
            transportado += f("TOTAL_ITEM")->AsFloat();
        // A null freight type leaves the earlier one in place, so the last row that has a type
        // decides.
        if (!f("TIPO_FRETE")->IsNull())
            tipoFrete = f("TIPO_FRETE")->AsInteger();
    }
    // On a one-page form the line is moved below the last row for the observations. On a
    // continuous form novaLinhaCorpo moves it before each piece instead.
    if (!continua())
        ++linha;
}

// The tax observations of the note: cut shorter for a meat trader's or a distribution load list.
void Impressao::abreObservacao()
{
    TQuery *ob = F->Q_Observacao;
    ob->Close();
    ob->SQL.Clear();
    // The longer text needs both load-list checks open and at zero. If either query is closed, or
    // finds something, the other statement is used.
    const bool simples = F->Q_VerificaMarchant->Active() && F->Q_VerificaDistribuicao->Active() &&
                         F->Q_VerificaMarchant->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0 &&
                         F->Q_VerificaDistribuicao->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0;
    // A form may bring its own pair of statements. If it has none, the texts are taken from the
    // two model queries of the screen.
    if (!L.sqlObsCliente.isEmpty())
        ob->SQL.SetText(simples ? L.sqlObsCliente : L.sqlObsPedido);
    else
        ob->SQL.SetText((simples ? F->Q_Observacao_MetodoC : F->Q_ObservacaoMarchant)->SQL.Text());
    ob->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    ob->Open();
}

void Impressao::observacoes()
{
    abreObservacao();
    TQuery *ob = F->Q_Observacao;
    const int coluna = L.colObs ? L.colObs : L.colTexto;
    for (ob->First(); !ob->Eof(); ob->Next()) {
        const QString t = JuntaLinhas(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
        // Cuts the joined text at the form's piece size until it ends, or until the form's count
        // of pieces is reached when that is not 0.
        for (int i = 0; L.pecasObs == 0 || i < L.pecasObs; ++i) {
            const QString pedaco = t.mid(i * L.pedaco, L.pedaco);
            if (pedaco.isEmpty())
                break;
            // The continuous form asks for a new line, which may turn the page, and skips blank
            // pieces so they use no space. The one-page form prints first and moves on afterwards,
            // counting the line for the body limit.
            if (continua()) {
                if (pedaco.trimmed().isEmpty())
                    continue;
                novaLinhaCorpo();
                P->Imp(linha, coluna, pedaco);
            } else {
                P->Imp(linha, coluna, pedaco);
                ++linha;
                ++corpo;
            }
        }
    }
}

void Impressao::abreFrete(int tipoFrete)
{
    // Binds the freight type first; abreDaNota then binds the note and opens the query. Both
    // parameters have to be set by the time it opens.
    F->Q_Frete->Close();
    F->Q_Frete->ParamByName(QStringLiteral("tipo_frete"))->SetAsInteger(tipoFrete);
    abreDaNota(F->Q_Frete);
}

void Impressao::clausulaFrete(int tipoFrete)
{
    const double frete = d(QStringLiteral("FRETE"));
    const QString cif = QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                        FormatFloat(QStringLiteral("#,###,##0.00"), frete);
    if (!continua()) {
        // Leaves an empty line before the clause while there is room: with a limit of 20, up to 18
        // body lines get it and 19 do not.
        if (corpo < L.limiteCorpo - 1)
            ++linha;
        if (L.frete != Frete::Nenhuma && frete > 0) {
            ++corpo;
            P->Imp(linha, L.colTexto, cif);
        }
        // Tested after the clause was counted, so the clause takes part in the limit. Passing it
        // aborts the note: its document is dropped and a number taken for it is not confirmed.
        if (corpo > L.limiteCorpo) {
            MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
            Abort();
        }
        return;
    }
    if (L.frete == Frete::Nenhuma || frete <= 0)
        return;
    novaLinhaCorpo();
    // The state of the note's own company decides the form of the clause.
    QString uf;
    // The state is looked up only on forms whose clause depends on it. On the others `uf` stays
    // empty and the plain clause is printed.
    if (L.frete == Frete::CifOuMS) {
        auto e = ConsultaAberta(QStringLiteral(" SELECT /*PRG#6197*/ e.uf\nFROM novra_fis.empresa e\nWHERE e.codigo_empresa = :empresa"),
                                {{"empresa", d(QStringLiteral("CODIGO_EMPRESA"))}});
        uf = e->IsEmpty() ? QString() : e->FieldByName(QStringLiteral("uf"))->AsString();
    }
    if (uf != QLatin1String("MS")) {
        P->Imp(linha, L.colTexto, cif);
        return;
    }
    // Opened at this point because the rate is needed for the clause, while nota() opens the
    // freight only after it.
    abreFrete(tipoFrete);
    const double aliquota = F->Q_Frete->IsEmpty() ? 0 : F->Q_Frete->FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->AsFloat();
    P->Imp(linha, L.colTexto, QStringLiteral("Base Cálculo FRETE:"));
    P->Imp(linha, 30, AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), frete), 9));
    P->Imp(linha, 42, QStringLiteral("Valor ICMS Frete:"));
    // A freight of 500.00 at a rate of 12 shows 60.00. Without a freight row the rate is zero and
    // so is the tax.
    P->Imp(linha, 58, AlinhaDireita(FormatFloat(QStringLiteral("##,##0.00"), frete * aliquota / 100), 9));
    P->Imp(linha, 67, QStringLiteral(" Aliq:"));
    P->Imp(linha, 74, FormatFloat(QStringLiteral("##0.00"), aliquota));
}

// The freight left out of the totals: the company does not print it and the note's freight is
// not of type 1 (nor is there any).
bool Impressao::semFrete() const { return FreteForaDosTotais(F); }

// The print parameters of the session's company.
void Impressao::reabreParametros() { ReabreParametros(F); }

double Impressao::parametro(const char *coluna) const { return ParametroDaEmpresa(F->Q_Parametros, QString::fromLatin1(coluna)); }

// The carrier block does not use the note's number, so 0 is passed in its place.
void Impressao::transportadora() { aberta(0).transportadora(); }

void Impressao::totais()
{
    reabreParametros();
    // Worked out after the parameters were reopened, and it relies on Q_Frete as abreFrete left
    // it: both queries enter the decision.
    const bool semFrete = this->semFrete();
    const double totais1[5] = {d(QStringLiteral("BASE_ICMS")), d(QStringLiteral("IMPOSTO_ICMS")),
                               L.substituicaoZero ? 0 : d(QStringLiteral("BASE_ICMS_SUBSTITUICAO")),
                               L.substituicaoZero ? 0 : d(QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO")), d(QStringLiteral("TOTAL_PRODUTOS"))};
    // The second line mixes fixed and computed texts, so it is built as text, whereas the first
    // line is formatted in the loop. Its second value is a fixed zero.
    const QString totais2[5] = {semFrete ? QStringLiteral("0,00") : valor(d(QStringLiteral("FRETE"))), QStringLiteral("0,00"),
                                valor(d(QStringLiteral("DESPESAS_ACESSORIAS"))), valor(d(QStringLiteral("VALOR_TOTAL_IPI"))),
                                valor(d(QStringLiteral("VALOR_TOTAL")))};
    // A form whose second line starts at column 0 uses the columns of the first line for both.
    const int *col2 = L.tCol2[0] ? L.tCol2 : L.tCol;
    for (int i = 0; i < 5; ++i) {
        P->Imp(L.linhaTotais1, L.tCol[i], valor(totais1[i]));
        P->Imp(L.linhaTotais2, col2[i], totais2[i]);
    }

    // Carrier and volumes.
    transportadora();
    if (d(QStringLiteral("QUANTIDADE_VOLUMES")) != 0)
        imp(L.volumes, s(QStringLiteral("QUANTIDADE_VOLUMES")));
    imp(L.especie, s(QStringLiteral("ESPECIE_VOLUMES")));
    const QString especieNota = s(QStringLiteral("ESPECIE"));
    const double categoria = d(QStringLiteral("CATEGORIA_PEDIDO_NOTA"));
    // With `marcaPorEspecie` any one of the two species or the two categories is enough to leave
    // the brand out.
    if (!L.marcaPorEspecie || (especieNota != QLatin1String("NS") && especieNota != QLatin1String("NA") && categoria != 99 && categoria != 150))
        imp(L.marcaVol, s(QStringLiteral("MARCA")));
    auto peso = [this](const char *c) {
        const QString t = FormatFloat(QStringLiteral("###.00"), d(QString::fromLatin1(c)));
        return L.largPesoVol ? AlinhaDireita(t, L.largPesoVol) : t;
    };
    imp(L.bruto, peso("PESO_BRUTO"));
    imp(L.liquido, peso("PESO_LIQUIDO"));
}

void Impressao::adicionais(bool suframa)
{
    imp(L.pedido, QStringLiteral("Pedido No. - ") + s(QStringLiteral("NUMERO_PEDIDO")));
    // When the SUFRAMA line and the producer text share a position, the producer moves one line
    // down so that it does not overwrite the registration.
    int linhaProdutor = L.produtor.linha;
    if (suframa && L.suframa.linha) {
        imp(L.suframa, QStringLiteral("CADASTRO SUFRAMA Nº ") + s(QStringLiteral("SUFRAMA")));
        if (L.suframa.linha == linhaProdutor && L.suframa.coluna == L.produtor.coluna)
            ++linhaProdutor;
    }
    // The producer of this note, from its own company.
    if (L.produtor.linha && !n(QStringLiteral("SIF"))->IsNull()) {
        // The form may name the producer itself. Otherwise the name goes by the company of the
        // note, with the company's own name for the codes that have no fixed text.
        const QString produtor = L.passos.produtor ? L.passos.produtor(aberta(F->numero_nota_inicial))
                                                   : NomeProdutor(int(d(QStringLiteral("CODIGO_EMPRESA"))), false, s(QStringLiteral("RAZAO_SOCIAL_EMPRESA")));
        const QString texto = JuntaLinhas(QStringLiteral("MERCADORIA PRODUZIDA POR ") + produtor + QStringLiteral(" SIF ") + s(QStringLiteral("SIF")));
        // A size of 0 prints the text whole on one line; otherwise it is cut into up to three
        // pieces on consecutive lines.
        if (L.pedacoProdutor == 0) {
            P->Imp(linhaProdutor, L.produtor.coluna, texto);
        } else {
            for (int i = 0, l = linhaProdutor; i < 3; ++i) {
                const QString pedaco = texto.mid(i * L.pedacoProdutor, L.pedacoProdutor);
                if (!pedaco.isEmpty())
                    P->Imp(l++, L.produtor.coluna, pedaco);
            }
        }
    }
    const bool exterior = s(QStringLiteral("UF_CLIENTE")).isEmpty();
    if (!suframa && !exterior && L.linhaResumo) {
        // Needs a parameters row with PERCENTUAL_BASE at 0. The heading is printed only when the
        // summary has rows.
        if (!F->Q_Parametros->IsEmpty() && F->Q_Parametros->FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
            TQuery *r = abreDaNota(F->Q_Resumo);
            int l = L.linhaResumo;
            if (!r->IsEmpty())
                imp(L.tituloResumo, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
            for (r->First(); !r->Eof(); r->Next(), ++l)
                LinhaDoResumo(P, L, r, l);
        }
    }
    if (!suframa && !exterior && L.linhaPauta) {
        const double pauta = tabelaPauta(L.tag);
        int contados = 0;
        // Walks through the item query still open from the body, so this block must come after
        // corpoDaNota and in the same note.
        TQuery *it = F->Q_Item_Nota;
        for (it->First(); !it->Eof() && contados < 12; it->Next()) {
            if (it->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull())
                continue;
            F->Q_VerificaPauta->Close();
            F->Q_VerificaPauta->ParamByName(QStringLiteral("Sequencial_Produto"))->SetAsFloat(it->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
            F->Q_VerificaPauta->ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetAsFloat(pauta);
            F->Q_VerificaPauta->Open();
            if (F->Q_VerificaPauta->IsEmpty())
                continue;
            const double preco = F->Q_VerificaPauta->FieldByName(QStringLiteral("PRECO"))->AsFloat();
            if (preco <= it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat())
                continue;
            if (L.pautaEmLinha) {
                if (contados == 0) {
                    P->Imp(L.linhaPauta, L.pCol[0][0], QStringLiteral("Pauta Fiscal:"));
                    P->Imp(L.linhaPauta + 1, L.pCol[0][0], QStringLiteral("Produto   Valor Pauta"));
                }
                // Past the sixth product the entries run beyond the page's edge, where the
                // printer cuts them.
                const int l = L.linhaPauta + (contados == 0 ? 2 : 3), desloca = 24 * contados;
                P->Imp(l, L.pCol[0][0] + desloca, AlinhaDireita(it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), 7));
                P->Imp(l, L.pCol[0][1] + desloca, AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), preco), 12));
                ++contados;
                continue;
            }
            // Products are laid out in blocks of four side by side. The sixth one, with `contados`
            // at 5, goes to the second block on its second row, two lines plus one below the
            // heading. The limit of twelve products makes three blocks.
            const int bloco = contados / 4;
            if (contados == 0)
                P->Imp(L.linhaPauta, L.pCol[0][0], QStringLiteral("Pauta Fiscal:"));
            // The first product of each block also prints the block's column titles.
            if (contados % 4 == 0)
                P->Imp(L.linhaPauta + 1, L.pCol[bloco][0], QStringLiteral("Produto   Valor Pauta"));
            const int l = L.linhaPauta + 2 + contados % 4;
            P->Imp(l, L.pCol[bloco][0], AlinhaDireita(it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), 7));
            P->Imp(l, L.pCol[bloco][1], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), preco), 12));
            ++contados;
        }
    }
    if (L.linhaClass)
        classificacoes(L.linhaClass, L.clCol, L.maxClass);
    if (L.motorista.linha) {
        // The entity's document is kept as typed: only its digits are formatted.
        auto mot = ConsultaAberta(QStringLiteral(" SELECT /*PRG#%1*/ R.SEQUENCIAL_ROMANEIO, \n"
                                                 "R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, NOVRA.SO_NUMERO(E.CNPJ_CPF) CPF_CNPJ, E.TIPO_ENTIDADE\n"
                                                 "  FROM NOVRA_VEN.ROMANEIO R JOIN NOVRA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
                                                 "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                                 " WHERE R.SEQUENCIAL_ROMANEIO = :romaneio").arg(L.tag),
                                  {{"romaneio", d(QStringLiteral("SEQUENCIAL_ROMANEIO"))}});
        if (!mot->IsEmpty()) {
            imp(L.motorista, (L.rotuloMotorista + mot->FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString()).left(L.corteMotorista));
            const QString doc = mot->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString();
            if (L.documentoMotorista.linha && !doc.isEmpty())
                imp(L.documentoMotorista,
                    DocumentoCliente(mot->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F"), doc));
        }
    }
}

// The positions are fixed, so only a form of this page layout can switch this list on. It reads
// the item query left open by the body.
void Impressao::segundaLista()
{
    const QString nome = s(QStringLiteral("NOME_CLIENTE"));
    P->Imp(70, 11, nome.left(52));
    P->Imp(70, 75, (s(QStringLiteral("SEQUENCIAL_ROMANEIO")) + QLatin1Char('/') + FormatFloat(QStringLiteral("000000"), F->numero_nota_inicial)).left(52));
    P->Imp(70, 114, data(n(QStringLiteral("DATA_EMISSAO"))));
    TQuery *it = F->Q_Item_Nota;
    int l = 72;
    for (it->First(); !it->Eof(); it->Next(), ++l) {
        // `continue` still advances the line, so a row without a product leaves a gap here.
        if (it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
            continue;
        P->Imp(l, 9, F->RetRec(FormatFloat(QStringLiteral("#######"), it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsFloat()), 7));
        P->Imp(l, 17, it->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(70));
        P->Imp(l, 101, F->RetRec(FormatFloat(QStringLiteral("#####.00"), it->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()), 7));
        P->Imp(l, 108, F->RetRec(valor(it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()), 10));
        P->Imp(l, 122, F->RetRec(valor(it->FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat()), 10));
    }
}

}  // namespace

bool FreteForaDosTotais(TF_Nota_Faturada *F)
{
    // Both conditions must hold. Freight of type 1 stays in the totals even when the company does
    // not print it, and a missing row in either query counts toward leaving the freight out.
    return (F->Q_Parametros->IsEmpty() || F->Q_Parametros->FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0) &&
           (F->Q_Frete->IsEmpty() || F->Q_Frete->FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
}

TQuery *AbreNaNota(TQuery *q, double nota, const QString &sql)
{
    // Closed before its text or parameters change, then bound and opened on the note. An empty
    // `sql` keeps the text the query already has. The statement must have the parameter
    // SEQUENCIAL_NOTA_SAIDA.
    q->Close();
    if (!sql.isEmpty()) {
        q->SQL.Clear();
        q->SQL.SetText(sql);
    }
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

void ReabreParametros(TF_Nota_Faturada *F)
{
    F->Q_Parametros->Close();
    // The company is that of the session, which in a run over several companies need not be the
    // one of the note being printed.
    F->Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaAtual().toDouble());
    F->Q_Parametros->Open();
}

// A whole code prints without decimals, 5101 as "5101", and a fractional one with a single
// decimal, 5.1 as "5.1".
QString CodigoNaturezaResumo(double op) { return op == qint64(op) ? QString::number(qint64(op)) : QString::number(op, 'f', 1); }

// One row of the ICMS summary at line `l`, in the five columns of the form. The two last arguments
// are taken off the base and the tax of the row, for a caller that shows a part of them elsewhere.
void LinhaDoResumo(TRDprint *P, const Formulario &L, TQuery *resumo, int l, double menosBase, double menosImposto)
{
    auto r = [resumo](const char *c) { return resumo->FieldByName(QString::fromLatin1(c)); };
    auto valor12 = [](double v) { return AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), v), 12); };
    P->Imp(l, L.rCol[0], AlinhaDireita(CodigoNaturezaResumo(r("CODIGO_NATUREZA_OPERACAO")->AsFloat()), 7));
    P->Imp(l, L.rCol[1], valor12(r("BASE_CALCULO")->AsFloat() - menosBase));
    P->Imp(l, L.rCol[2], AlinhaEsquerda(r("OBSERVACAO")->AsString(), L.largObs));
    P->Imp(l, L.rCol[3], valor12(r("IMPOSTO_DEBITADO")->AsFloat() - menosImposto));
    P->Imp(l, L.rCol[4], FormatFloat(QStringLiteral("##0.00"), r("ALIQUOTA")->AsFloat()));
}

// Some company codes have a fixed name, and code 9 only when the caller asks for it. All others
// use the name passed in. The engine above passes false.
QString NomeProdutor(int empresa, bool comEmpresa9, const QString &razaoSocial)
{
    if (empresa == 2)
        return QStringLiteral("FRIGORIFICO TERVALDO S/A");
    if (empresa == 6)
        return QStringLiteral("IND. COM. ALIM. QUIRANTE LTDA");
    if (empresa == 9 && comEmpresa9)
        return QStringLiteral("ZELMARO IND. COM. ALIM. LTDA.");
    return razaoSocial;
}

// Wraps at blanks and tabs but keeps a quoted stretch in one piece. A word longer than the width
// is not cut: it gets a line of its own.
QStringList QuebraTexto(const QString &texto, int largura)
{
    // The pieces between break points, each with the blank or tab that ends it (if any).
    struct Pedaco {
        QString texto;
        bool comSeparador;
    };
    std::vector<Pedaco> pedacos;
    QString atual;
    // The quote currently open, or null outside quotes. Only the same character closes it, so the
    // other kind of quote may stand inside. A quote left open holds the rest of the text together.
    QChar aspa;
    for (const QChar ch : texto) {
        atual += ch;
        if (!aspa.isNull()) {
            if (ch == aspa)
                aspa = QChar();
        } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            aspa = ch;
        } else if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) {
            pedacos.push_back({atual, true});
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        pedacos.push_back({atual, false});
    QStringList linhas;
    QString linha;
    for (const Pedaco &p : pedacos) {
        // The separator at the end of a piece does not count against the width, so a line may end
        // with a blank beyond it.
        const int proprio = int(p.texto.size()) - (p.comSeparador ? 1 : 0);
        // At a width of 10, "abc defg hijk" becomes "abc defg " and "hijk", because the nine
        // characters already there plus four would pass the limit. The first piece of a line goes
        // in without a test.
        if (!linha.isEmpty() && int(linha.size()) + proprio > largura) {
            linhas << linha;
            linha.clear();
        }
        linha += p.texto;
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

QString DocumentoTransportadora(QString documento, const QString &tipoPessoa)
{
    // A number without any digit is returned as stored, so no empty mask gets printed. The same
    // goes for a person type other than "J" or "F".
    if (documento == QLatin1String(".") || SomenteNumeros(documento).isEmpty())
        return documento;
    if (tipoPessoa == QLatin1String("J"))
        return FormataCNPJ(documento);
    if (tipoPessoa == QLatin1String("F"))
        return FormataCPF(documento);
    return documento;
}

QString InscricaoFormatada(const QString &inscricao, const QString &tipoPessoa, const QString &uf)
{
    // The format rules by state are in a database function. DUAL yields exactly one row, so the
    // field is read without a test for an empty result.
    auto ie = NovaConsulta(QStringLiteral("Select novra.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "));
    ie->ParamByName(QStringLiteral("inscricao"))->SetAsString(inscricao);
    ie->ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(tipoPessoa);
    ie->ParamByName(QStringLiteral("uf"))->SetAsString(uf);
    ie->Open();
    return ie->FieldByName(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE"))->AsString();
}

void ImprimeNotasSaida(TF_Nota_Faturada *F, const Formulario &form) { Impressao(F, form).executa(); }

TQuery *AbreNotasSelecionadas(TF_Nota_Faturada *F)
{
    TQuery *q = F->Q_Imprime_Nota;
    q->Close();
    q->SQL.Clear();
    // The added lines begin with AND, so the screen's statement must already have a WHERE clause
    // and no ORDER BY. The notes wanted have to be in the key table under 0 before this call. The
    // caller closes the query.
    q->SQL.SetText(F->sql_impressao);
    q->SQL.Add(QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)"));
    q->SQL.Add(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    q->Open();
    return q;
}

void PercorreNotasSaida(TF_Nota_Faturada *F, int linhas, int colunas, TLpp lpp, const std::function<void()> &nota)
{
    TRDprint *P = F->RDprint;
    // Sets the page once for the run. nota() sets it again for each note, since a plant form may
    // have other measures.
    PreparaPagina(P, {linhas, colunas, lpp, TFonteTamanho::S20cpp, true});
    CadaNotaSelecionada(F, P, nota);
}

LinhasTransporte TransporteSaida(int aTransportar, int deTransporte, std::vector<TextoFolha> mascaras)
{
    LinhasTransporte t;
    // The carried and the brought-forward line have their own columns and masks; the fills of a
    // continued page are handed over by the caller and moved in.
    t.aTransportar = {aTransportar, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    t.deTransporte = {deTransporte, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,###,##0.00")};
    t.mascaras = std::move(mascaras);
    return t;
}

QString TextoAliquota(TField *aliquota)
{
    // In a mask "#" shows no digit for zero while "0" forces one. A missing rate thus prints
    // without a figure, and a stored rate of zero as 0%.
    return aliquota->IsNull() ? FormatFloat(QStringLiteral("##%"), 0) : FormatFloat(QStringLiteral("0%"), aliquota->AsFloat());
}

QStringList DeclaracaoEmbalagemVescadura()
{
    const QString t = QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
                      QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
                      QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
                      sys::setting(QStringLiteral("vescadura/coleta_embalagens")).toString();
    // The list has seven entries in every case: six of 60 characters and one of 40, 400 in all.
    // Pieces beyond the end of the text are empty, so a caller can print the seven by index.
    QStringList pecas;
    for (int k = 0; k < 7; ++k)
        pecas << t.mid(k * 60, k < 6 ? 60 : 40);
    return pecas;
}

bool AbreNotasDaLista(TF_Nota_Faturada *F, const std::function<QString(const QString &binds)> &sql)
{
    QList<qint64> chaves;
    // Entries that are not whole numbers are dropped, so "10, 20,x" selects 10 and 20. The keys
    // reach the database as parameters, not as text.
    for (const QString &parte : F->clausula_in.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = parte.trimmed().toLongLong(&ok);
        if (ok)
            chaves << v;
    }
    TQuery *q = F->Q_Imprime_Nota;
    q->Close();
    if (!chaves.isEmpty()) {
        QStringList binds;
        for (int i = 0; i < chaves.size(); ++i)
            binds << QStringLiteral(":n%1").arg(i);
        // The statement is built by the caller from the list of parameter names, such as ":n0,
        // :n1", and each name is then bound to the key of the same index.
        q->SQL.Clear();
        q->SQL.SetText(sql(binds.join(QStringLiteral(", "))));
        for (int i = 0; i < chaves.size(); ++i)
            q->ParamByName(QStringLiteral("n%1").arg(i))->SetAsFloat(double(chaves[i]));
        q->Open();
    }
    // No usable key and no note found end the same way: query closed, message shown, false
    // returned. On true the query is open and the caller has to close it.
    if (chaves.isEmpty() || q->IsEmpty()) {
        q->Close();
        MessageBox(QStringLiteral("Nenhuma nota selecionada para impressão!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

namespace {

// Runs a form described by lists of fields, with functions for what a list cannot say. All
// selected notes go into one job, and numbers, titles and marks are confirmed together after it
// was handed over.
class ImpressaoLista {
public:
    ImpressaoLista(TF_Nota_Faturada *f, const FormularioLista &l) : F(f), L(l), P(f->*l.impressora) {}
    void executa();

private:
    TF_Nota_Faturada *F;
    // Only a reference: the form has to outlive the run, which holds because
    // ImprimeFormularioLista builds and runs the object in one statement.
    const FormularioLista &L;
    TRDprint *P;
    QString numero;  // the printed form number

    TField *n(const QString &c) const { return F->Q_Imprime_Nota->FieldByName(c); }
    QString s(const char *c) const { return n(QString::fromLatin1(c))->AsString(); }
    double d(const char *c) const { return n(QString::fromLatin1(c))->AsFloat(); }
    void campos(const std::vector<CampoLista> &campos);
    void nota(double formulario);
    void titulos();
    int linhas(TQuery *it);
};


void ImpressaoLista::executa()
{
    // Copied before the query is opened; the form's own function turns it and the parameter names
    // into the full statement.
    const QString base = F->sql_impressao;
    // The numbers are taken under the lock and stored with the notes in one unit of work that is
    // confirmed only once the document was handed over: a failing page, spooler or write-back
    // leaves counter, notes, titles and movements as they were.
    if (!AbreNotasDaLista(F, [this, &base](const QString &binds) { return L.sql(base, binds); }))
        return;
    TQuery *q = F->Q_Imprime_Nota;
    PreparaPagina(P, {66, L.colunas, std::nullopt, L.fonte});
    // The list is already open at this point, so both a cancel and an error have to close it.
    // After the job has begun NotasNoTrabalho takes over that duty.
    try {
        // A cancelled set-up ends the run silently.
        if (!AbreTrabalho(P, true)) {
            q->Close();
            return;
        }
    } catch (...) {
        P->Descartar();
        q->Close();
        throw;
    }
    TWaitCursor espera;
    NumeracaoDasNotas numeros(q->database(), L.tag, L.unidade, true);
    std::vector<NotaNumerada> gravacoes;
    // Carries one fact from `proprio` to `pagina`: that the current note has just received a new
    // number. It works because NotasNoTrabalho calls the two in turn for each note, and `pagina`
    // clears it again.
    bool numerada = false;
    auto proprio = [&]() -> std::optional<double> {
        // Under controlled forms the typed number; a printed note keeps its number.
        if (F->controla_formulario != 0)
            return std::nullopt;
        // A form that does not number its notes, and a note already printed, use the stored number
        // and leave the counter alone.
        if (!L.numeraPropria || s("SITUACAO") == QLatin1String("I"))
            return d("NOTA_SAIDA");
        numerada = true;
        return numeros.proximo(d("CODIGO_EMPRESA"));
    };
    auto pagina = [&](double formulario) {
        const NotaNumerada g{d("SEQUENCIAL_NOTA_SAIDA"), d("CODIGO_EMPRESA"), d("SEQUENCIAL_PEDIDO"), formulario};
        // Numbered before its page, which shows the titles under their new numbers.
        if (numerada)
            GravaNumeroNota(F, g);
        numerada = false;
        nota(formulario);
        gravacoes.push_back(g);
    };
    // The notes printed (series "U" under controlled forms) and what the form writes with them.
    auto entregue = [&] {
        // The series is touched only under controlled forms; otherwise this part of the statement
        // is empty and the stored series stays.
        const QString serie = F->controla_formulario == 0 ? QString() : QStringLiteral(", SERIE = 'U'");
        for (const NotaNumerada &g : gravacoes) {
            auto w = NovaConsulta(QStringLiteral("BEGIN /*PRG#%1*/\n"
                                                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I'%2 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                                                 "%3END;")
                                      .arg(L.tag, serie, L.gravacaoAdicional));
            w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(g.nota);
            // The note's number is a parameter only of the form's own addition to the block, so it
            // is bound only when there is one.
            if (!L.gravacaoAdicional.isEmpty())
                w->ParamByName(QStringLiteral("nota_saida"))->SetAsFloat(g.numero);
            w->ExecSQL();
        }
        numeros.trabalho().confirma();
    };
    NotasNoTrabalho(F, P, q, proprio, pagina, entregue, F->controla_formulario != 0);
}

void ImpressaoLista::campos(const std::vector<CampoLista> &campos)
{
    for (const CampoLista &c : campos) {
        QString t;
        switch (c.valor) {
        case ValorLista::Texto: t = n(c.campo)->AsString(); break;
        case ValorLista::Linhas: t = JuntaLinhas(n(c.campo)->AsString()); break;
        case ValorLista::Data: t = data(n(c.campo)); break;
        case ValorLista::Valor: t = FormatFloat(c.formato, n(c.campo)->AsFloat()); break;
        // For a fixed text the field name is the text itself, and no column is read.
        case ValorLista::Fixo: t = c.campo; break;
        case ValorLista::Documento: t = DocumentoCnpjCpf(s("TIPO_PESSOA") == QLatin1String("J"), s("CGC_CLIENTE")); break;
        case ValorLista::Transportadora:
            t = DocumentoEntidadeTransportadora(L.tag, n(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")), s("CGC_TRANSPORTADORA"));
            break;
        case ValorLista::Numero: t = numero; break;
        case ValorLista::Hora: t = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); break;
        }
        // Aligned before the label goes in front, so the width covers the value alone and the
        // label moves the whole to the right.
        if (c.largura)
            t = AlinhaDireita(t, c.largura);
        t.prepend(c.rotulo);
        if (c.fonte == TFonte::normal)
            P->Imp(c.linha, c.coluna, t);
        else
            P->ImpF(c.linha, c.coluna, t, c.fonte);
    }
}

void ImpressaoLista::nota(double formulario)
{
    numero = QString::number(qint64(formulario));
    // The form has room for six digits, so 1234567 is shown as 234567. The number stored keeps all
    // its digits.
    if (numero.size() > 6)
        numero = numero.right(6);
    TQuery *it = F->Q_Item_Pedido;
    it->Close();
    it->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    it->Open();
    campos(L.cabecalho);
    titulos();
    // The line below the last row, which the form's own step needs to continue from there. Foot
    // and totals have fixed positions.
    const int linha = linhas(it);
    if (L.depoisDasLinhas)
        L.depoisDasLinhas(F, P, linha);
    campos(L.rodape);
    campos(L.totais);
    if (L.finais)
        L.finais(F, P);
}

void ImpressaoLista::titulos()
{
    TQuery *t = F->Q_TituloNota;
    t->Close();
    t->ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    t->Open();
    // A form may scale the title amounts, for example to show them in another unit; without a
    // function they are printed as they are.
    const double fator = L.fatorTitulos ? L.fatorTitulos(F) : 1;
    // With three slots the fifth title, index 4, takes the second slot one line down. Titles go
    // past the slots only with `titulosSeguem`, which needs at least one slot because their number
    // is the divisor.
    const int vagas = int(L.titulos.size());
    int i = 0;
    for (t->First(); !t->Eof() && (L.titulosSeguem || i < vagas); t->Next(), ++i) {
        const SlotTitulo &p = L.titulos[size_t(i % vagas)];
        const int l = p.linha + i / vagas;
        P->Imp(l, p.numero, t->FieldByName(QStringLiteral("numero_titulo"))->AsString());
        P->Imp(l, p.vencimento, t->FieldByName(QStringLiteral("vencimento"))->AsString());
        P->Imp(l, p.valor, AlinhaDireita(FormatFloat(kMoeda, t->FieldByName(QStringLiteral("valor_parcela"))->AsFloat() * fator), p.largura));
    }
    t->Close();
}

// The rows, a full form turned with the carried total, its fills, its foot and the next form's
// header; returns the line below the last row.
int ImpressaoLista::linhas(TQuery *it)
{
    // A first pass through the rows adds up the lines they will take and counts them. The decision
    // to turn a page after a row depends on these totals.
    int estimativa = 0, registros = 0;
    for (it->First(); !it->Eof(); it->Next(), ++registros)
        estimativa += L.linhasDaLinha(it);
    QuebraDeFolha quebra(P, L.transporte, {[this](int) { campos(L.rodape); }, [this] { campos(L.cabecalho); }});
    LinhaDaLista l{F, P, L.primeiraLinha, 0, 0, L.capacidade};
    int contadas = 0;
    // Worked out anew on each use, because once a total was carried over the later pages lose one
    // line to it.
    auto capacidade = [&] { return L.capacidade - (quebra.transportou() ? 1 : 0); };
    auto muda = [&] {
        // The carried line may be set some lines below the last row. After the break the rows
        // resume at the form's line for continued pages, and the count of the page starts again.
        l.linha += L.pulaAntesDoTransporte;
        quebra.quebra(l.linha, l.total);
        l.linha = L.linhaContinua;
        l.naPagina = 0;
    };
    for (it->First(); !it->Eof(); it->Next()) {
        // Turns the page ahead of a row of several lines that would not fit. A page still empty is
        // not turned, so a row larger than a whole page is printed there instead of turning pages
        // without end.
        if (L.ocupa && l.naPagina > 0 && l.naPagina + L.ocupa(it) > capacidade())
            muda();
        if (quebra.retoma(l.linha, l.total))
            ++l.linha;
        l.capacidade = capacidade();
        // The form's own function prints the row and answers with the lines it used, which count
        // toward the page and toward the estimate.
        const int usadas = L.linha(l, it);
        l.naPagina += usadas;
        contadas += usadas;
        // A full page turns after the row as follows: counting by lines, only while the estimate
        // says lines are still to come; counting by rows, whenever the note has at least as many
        // rows as the capacity, even after its last one.
        if (l.naPagina >= capacidade() && (L.porLinhas ? contadas < estimativa : registros > L.capacidade - 1))
            muda();
    }
    return l.linha;
}

}  // namespace

void ImprimeFormularioLista(TF_Nota_Faturada *F, const FormularioLista &f) { ImpressaoLista(F, f).executa(); }

void Mascaras(LinhasTransporte &t, std::initializer_list<Asteriscos> mascaras) { Mascaras(t.mascaras, mascaras); }

void Mascaras(std::vector<TextoFolha> &m, std::initializer_list<Asteriscos> mascaras)
{
    // The fills are appended, so several calls can build up one list for the same form.
    for (const Asteriscos &a : mascaras)
        m.push_back({a.linha, a.coluna, QString(a.largura, QLatin1Char('*'))});
}

void Mascaras(std::vector<TextoFolha> &m, std::initializer_list<int> linhas, const std::vector<int> &colunas, int largura)
{
    // One fill at each crossing of a line and a column, all of the same width.
    for (int l : linhas)
        for (int c : colunas)
            m.push_back({l, c, QString(largura, QLatin1Char('*'))});
}

QString NotaSaidaAberta::texto(const QString &campo) const { return nota->FieldByName(campo)->AsString(); }
double NotaSaidaAberta::numero(const QString &campo) const { return nota->FieldByName(campo)->AsFloat(); }
// Without a parameters query the answer is 0, the same as for a query that is closed or empty.
double NotaSaidaAberta::parametro(const QString &campo) const { return parametros ? ParametroDaEmpresa(parametros, campo) : 0; }
void NotaSaidaAberta::transportadora() const
{
    // The carrier's tax number goes out as stored, in contrast to ultimaFolha, which puts it in
    // its mask.
    const Formulario &L = form;
    ImprimeCampo(impressora, L.transp, texto(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")));
    ImprimeCampo(impressora, L.tipoFrete, texto(QStringLiteral("TIPO_FRETE")));
    ImprimeCampo(impressora, L.placa, texto(QStringLiteral("PLACA_VEICULO")), L.placaComp12 ? TFonte::comp12 : TFonte::normal);
    ImprimeCampo(impressora, L.cgcTransp, texto(QStringLiteral("CGC_TRANSPORTADORA")));
    ImprimeCampo(impressora, L.endTransp, texto(QStringLiteral("ENDERECO_TRANSPORTADORA")));
    ImprimeCampo(impressora, L.cidTransp, texto(QStringLiteral("CIDADE_TRANSPORTADORA")));
    ImprimeCampo(impressora, L.ufTransp, texto(QStringLiteral("UF_TRANSPORTADORA")));
    ImprimeCampo(impressora, L.ieTransp, texto(QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")));
}

bool NotaSaidaAberta::semFrete() const { return FreteForaDosTotais(tela); }

TQuery *NotaSaidaAberta::abreDaNota(TQuery *q) const { return AbreNaNota(q, numero(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))); }

void GravaNumeroNota(TF_Nota_Faturada *F, const NotaNumerada &g)
{
    // Executes the write but confirms nothing: it belongs to whatever unit of work the caller has
    // open.
    LigaNumeroNota(F->Q_Atualiza_Nota, g);
    F->Q_Atualiza_Nota->ExecSQL();
}

NumeracaoDasNotas::NumeracaoDasNotas(TDatabase *db, QString tag, QString unidade, bool pulaSeisZeros, bool trava)
    : m_db(db), m_tag(std::move(tag)), m_unidade(std::move(unidade)), m_pula(pulaSeisZeros), m_trava(trava)
{
}

// Defined here, where UnidadeTrabalho is a complete type, because destroying the object also
// destroys the unit of work it holds.
NumeracaoDasNotas::~NumeracaoDasNotas() = default;

double NumeracaoDasNotas::proximo(double empresa)
{
    // The counter is read once per company. If it gives 41, the first note takes 41 and the map
    // keeps 42 for the next note of that company, without another read.
    auto p = m_proxima.find(empresa);
    if (p == m_proxima.end()) {
        // The unit of work is opened before the counter is read, so the lock belongs to it and
        // lasts until it is confirmed or given up.
        if (m_trava)
            trabalho();
        p = m_proxima.emplace(empresa, ProximoNumeroFormulario(m_tag, empresa, m_trava)).first;
    }
    // The skip is applied on taking a number and not on storing the next one, so it also covers a
    // first number read from the database.
    const double numero = m_pula ? PulaSeisZeros(p->second) : p->second;
    p->second = numero + 1;
    return numero;
}

UnidadeTrabalho &NumeracaoDasNotas::trabalho()
{
    // Opened on first use, by the first number taken under the lock or by the caller's
    // confirmation, so a run that ends before either leaves none open.
    if (!m_trabalho)
        m_trabalho = std::make_unique<UnidadeTrabalho>(m_db, m_unidade);
    return *m_trabalho;
}

void NotasNoTrabalho(TF_Nota_Faturada *F, TRDprint *P, TQuery *q, const std::function<std::optional<double>()> &proprio,
                     const std::function<void(double numero)> &pagina, const std::function<void()> &entregue, bool avancaDigitado)
{
    // Restored whenever the run does not complete, so the screen again shows the number it had
    // before.
    const double inicial = F->numero_nota_inicial;
    try {
        double digitado = inicial;
        PaginasDasNotas(P, q, [&] {
            const std::optional<double> seu = proprio();
            // Only a note without a number of its own uses up a typed one. With 100 typed and a
            // printed note in second place, the first and third notes get 100 and 101.
            const double numero = seu ? *seu : digitado++;
            // Set before the page is printed, because steps of the page read the number from the
            // screen object.
            F->numero_nota_inicial = numero;
            pagina(numero);
        });
        P->Fechar();
        // A job that was not sent skips `entregue`, so nothing is written and the numbers taken
        // stay unconfirmed.
        if (!P->Enviado()) {
            F->numero_nota_inicial = inicial;
            return;
        }
        // Still inside the try block: an error in the write-back also restores the number on the
        // screen and is passed on, although the pages have already gone to the printer.
        entregue();
        if (avancaDigitado)
            F->numero_nota_inicial = digitado;
    } catch (...) {
        P->Descartar();
        q->Close();
        F->numero_nota_inicial = inicial;
        throw;
    }
}

void PaginasDasNotas(TRDprint *P, TQuery *q, const std::function<void()> &pagina)
{
    try {
        for (q->First(); !q->Eof();) {
            pagina();
            // The list moves on before the page changes, so the last note is not followed by an
            // empty page. An empty list calls `pagina` not once.
            q->Next();
            if (!q->Eof())
                P->Novapagina();
        }
    } catch (...) {
        P->Descartar();
        q->Close();
        throw;
    }
    q->Close();
}

QString DocumentoCliente(const QString &tipoPessoa, const QString &numero)
{
    // A foreign customer gets this fixed text whatever number is stored; type "J" takes the CNPJ
    // mask and everyone else the CPF mask.
    if (tipoPessoa == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    return DocumentoCnpjCpf(tipoPessoa == QLatin1String("J"), numero);
}

// Expects digits only: 11222333000144 gives 11.222.333/0001-44 and 11122233344 gives
// 111.222.333-44. Missing digits are not filled up, so an empty number prints just the separators.
QString DocumentoCnpjCpf(bool cnpj, const QString &d)
{
    if (cnpj)
        return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
}

QString DocumentoEntidadeTransportadora(const QString &tag, TField *transportadora, const QString &cgc)
{
    // The carrier's entity has priority, as its type tells which mask applies. The text stays
    // empty when the note has no carrier or the carrier no entity.
    QString texto;
    if (!transportadora->IsNull()) {
        auto e = ConsultaAberta(QStringLiteral("SELECT /*PRG#%1*/ E.TIPO_ENTIDADE, NOVRA.SO_NUMERO(E.CNPJ_CPF) CPF_CNPJ\n"
                                               "  FROM NOVRA_VEN.TRANSPORTADORA T JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
                                               " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP").arg(tag),
                                {{"SEQUENCIAL_TRANSP", transportadora->AsFloat()}});
        if (!e->IsEmpty())
            texto = DocumentoCnpjCpf(e->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("J"),
                                     e->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
    }
    // The number stored on the note is the fallback, and it takes the CNPJ mask since no type is
    // known for it here.
    return texto.isEmpty() ? DocumentoCnpjCpf(true, cgc) : texto;
}

}  // namespace layout
