/*
 * Prints five sanitary certificates and a transit permit, one line per item, on pre-printed forms.
 * Each entry describes its page as an item area (first line, height, columns, footer, continuation
 * mark) and hands it to one of two routines: medio puts the observation after the items in pieces,
 * while ajustado keeps room for it inside the item area. Footers are static tables of rows with a
 * condition, line, column and text, and the texts are worked out from the page's context as they
 * print. A rule that rewrites that context therefore runs before the first item.
 */
#include "layouts/U_ImpressaoCertificadoSanitarioTuvalco.h"

#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/CertificadoItens.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"

using namespace certificado;

namespace {

const TFonteSet padrao = TFonteSet();  // the page's standard font

// A note of the company whose legal name is the town name set for the Tuvalco plants sends as
// company 3 and ships as the Tuvalco firm; any other note as its own company.
void remetenteTuvalco(Folha &f)
{
    const QString cidade = sys::setting(QStringLiteral("certificado/cidade_tuvalco")).toString();
    // The empty test comes first because an unset town would otherwise equal an empty sender and
    // trigger the replacement.
    if (cidade.isEmpty() || f.contexto.remetente != cidade)
        return;
    auto q = NovaConsulta(QStringLiteral("Select Razao_Social\n  from novra_fis.empresa\n where codigo_empresa = 3"));
    q->Open();
    // Without a row for company 3 the sender becomes empty, and the shipper below is still
    // replaced.
    f.contexto.remetente = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
    f.contexto.embarcador = QStringLiteral("FRIGORIFICO TUVALCO LTDA");
}

Fechamento rodape(const std::vector<Linha> &tabela)
{
    // The table is captured by reference and read each time the footer prints, long after this
    // function has returned. Pass only tables with static storage, as the functions below return;
    // a temporary would leave the reference dangling.
    return [&tabela](Folha &f) { Imprime(f.contexto, tabela, Condicoes(f.F)); };
}

const std::vector<Linha> &rodapeTuvalco()
{
    static const std::vector<Linha> t = {
        {Sempre, 24, 22, Notas}, {Sempre, 24, 52, Serie}, {Sempre, 24, 76, Peso}, {Sempre, 24, 97, Quantidade}, {Sempre, 24, 116, Graus},
        {Sempre, 26, 86, Remetente},
        {Sempre, 27, 86, Consignatario},
        {Sempre, 28, 86, Embarcador},
        {Sempre, 29, 29, [](const Contexto &c) { return Transporte(c) + QStringLiteral(" - ") + Placa(c); }},
        {Sempre, 29, 86, Destino},
        {Sempre, 30, 30, HoraLacre}, {Sempre, 30, 86, Lacre},
        {Sempre, 31, 61, Vias},
        {Sempre, 34, 76, Dia(Hoje), TFonte::normal}, {Sempre, 34, 86, Mes(Hoje), TFonte::normal}, {Sempre, 34, 126, Ano(Hoje, true), TFonte::normal},
    };
    return t;
}

// Tuvalco's block without the page totals, with its fixed sender and the note's shipper.
const std::vector<Linha> &rodapeTuvalcoNorte()
{
    static const std::vector<Linha> t = [] {
        std::vector<Linha> b;
        for (const Linha &l : rodapeTuvalco()) {
            if (l.linha == 24 && (l.coluna == 76 || l.coluna == 97))
                continue;
            b.push_back(l);
            if (l.linha == 26)
                b.back().texto = Fixo("OSTRAVELENSE DISTRIBUIDORA LTDA");
            if (l.linha == 28)
                b.back().texto = Coluna("EMBARCADOR");
        }
        return b;
    }();
    return t;
}

const std::vector<Linha> &rodapeVantrelo()
{
    // Sender and shipper come straight from the note's columns, which is why this certificate's
    // entry passes false for the sender rule.
    static const std::vector<Linha> t = {
        {Sempre, 24, 22, Notas}, {Sempre, 24, 52, Serie},
        {Sempre, 24, 110, [](const Contexto &c) { return QStringLiteral("Temp.: ") + Graus(c); }},
        {Sempre, 26, 90, Coluna("REMETENTE")},
        {Sempre, 27, 35, Coluna("MARCA")}, {Sempre, 27, 90, Consignatario},
        {Sempre, 28, 90, Coluna("EMBARCADOR")},
        {Sempre, 29, 50, Placa}, {Sempre, 29, 90, Destino},
        {Sempre, 30, 35, HoraLacre}, {Sempre, 30, 90, Lacre},
        {Sempre, 34, 55, [](const Contexto &c) { return c.F->Q_Relatorio->FieldByName(QStringLiteral("CIDADE"))->AsString() + QLatin1Char(','); }},
        {Sempre, 34, 88, Dia(Hoje), TFonte::normal}, {Sempre, 34, 102, Mes(Hoje), TFonte::normal}, {Sempre, 34, 129, Ano(Hoje, true), TFonte::normal},
    };
    return t;
}

const std::vector<Linha> &rodapeBrascorne()
{
    // Columns stay low, the last text starting at 89, because this page is only 94 characters
    // wide.
    static const std::vector<Linha> t = {
        {Sempre, 24, 12, Notas, padrao}, {Sempre, 24, 45, Serie, padrao}, {Sempre, 24, 75, Graus, padrao},
        {Sempre, 26, 18, Coluna("REMETENTE"), padrao}, {Sempre, 26, 56, Diversos(Coluna("CONSIGNATARIO")), padrao},
        {Sempre, 27, 17, [](const Contexto &c) { return QStringLiteral("BRASCORNE - SIF ") + c.F->Q_Relatorio->FieldByName(QStringLiteral("SIF"))->AsString(); }, padrao},
        {Sempre, 28, 23, Fixo("BRASCORNE"), padrao}, {Sempre, 28, 56, Coluna("REMETENTE"), padrao},
        {Sempre, 29, 18, Placa, padrao}, {Sempre, 29, 53, Destino, padrao},
        {ComHora, 30, 24, HoraLacre, padrao},
        {Sempre, 31, 13, Lacre, padrao},
        {Sempre, 32, 55, [](const Contexto &c) { return c.F->edVias->Text(); }, padrao},
        {Sempre, 34, 47, Esquerda(Coluna("PONTO_EMBARQUE"), 21)},
        {Sempre, 34, 66, Dia(Hoje), padrao}, {Sempre, 34, 71, Mes(Hoje), padrao}, {Sempre, 34, 89, Ano(Hoje, true), padrao},
    };
    return t;
}

const std::vector<Linha> &rodapeGuiaTuvalco()
{
    // The rows below capture this lambda by value: the table is static and outlives this local, so
    // a capture by reference would dangle after the first call.
    auto sif = [](const Contexto &c) { return c.F->Q_Relatorio->FieldByName(QStringLiteral("SIF"))->AsString(); };
    static const std::vector<Linha> t = {
        {Sempre, 27, 18, Notas}, {Sempre, 27, 58, Serie}, {Sempre, 27, 76, Peso},
        {Sempre, 27, 96, [](const Contexto &c) { return QuantidadeFormatada(c.F->Total_Quantidade, 9); }},
        {Sempre, 27, 122, Graus},
        {Sempre, 29, 28, Coluna("PONTO_EMBARQUE")}, {Sempre, 29, 84, Remetente},
        {Sempre, 31, 28, Fixo("CARIMBO OFICIAL")}, {Sempre, 31, 84, Consignatario},
        {Sempre, 32, 35,
         [sif](const Contexto &c) {
             const QString origem = c.F->Q_Relatorio->FieldByName(QStringLiteral("ESTABELECIMENTO_ORIGEM"))->AsString();
             // With no origin establishment the inspection number stands in: SIF 123 prints as
             // "S.I.F 123".
             return origem.isEmpty() ? QStringLiteral("S.I.F ") + sif(c) : origem;
         }},
        {Sempre, 32, 86, Embarcador},
        {Sempre, 34, 33, Transporte},
        {NaoDiv, 34, 84, Coluna("DESTINO")}, {Div, 34, 86, Fixo("DIVERSOS")},
        {Sempre, 35, 35, HoraLacre},
        {Sempre, 35, 84, [sif](const Contexto &c) { return Lacre(c) + QStringLiteral(" / S.I.F ") + sif(c); }},
        {Sempre, 37, 74, Vias},
        {Sempre, 39, 72, Coluna("CIDADE")},
        {Sempre, 39, 98, Dia(Hoje), TFonte::normal}, {Sempre, 39, 110, Mes(Hoje), TFonte::normal}, {Sempre, 39, 128, Ano(Hoje), TFonte::normal},
    };
    return t;
}

// The three-piece certificates: items, the closing row, the memo in pieces of `peca`, the footer.
void medio(Form *F, const AreaItens &pagina, const Repetida &fechamento, int peca, int colunaObservacao, TFonteSet fonte, bool regraRemetente)
{
    Folha f(F, pagina);
    // Has to come before the items, since a footer may print as soon as they fill a page.
    if (regraRemetente)
        remetenteTuvalco(f);
    f.Itens();
    // The same continuation mark serves all three breaks: before the closing row, before the first
    // piece and before the later ones.
    f.Observacao(fechamento, pagina.continua, peca, 3, colunaObservacao, fonte, pagina.continua, pagina.continua);
    f.Fecha();
}

const Continua kContinua{Continua::UltimoItem, 124};
const ColunasItem kItemTuvalco{9, 76, 97, 110};
const Repetida kFechamentoTuvalco{QLatin1Char('*'), 73, 9, TFonte::normal};

// The observation fitted into the foot of the item area: a line of asterisks, "Obs:" and the
// memo, as many lines of 126 as it takes, reserved at the foot of every page the items fill and
// printed below the last item, the rest of the area struck out.
void ajustado(Form *F, const AreaItens &pagina, int coluna)
{
    constexpr int largura = 126;
    Folha f(F, pagina);
    remetenteTuvalco(f);
    const QString memo = TextoDigitado(F->Memo1->Text()).trimmed();
    auto texto = [&memo] { return Replica(QLatin1Char('*'), largura) + QStringLiteral("Obs:") + memo; };
    QString observacao = texto();
    // Rounds up to whole lines, counting the 126 asterisks and "Obs:". A memo of 200 characters
    // gives 330 in all, (330 + 125) / 126 = 3 lines; a memo of one character already needs 2, and
    // an empty one reserves none.
    const int linhas = memo.isEmpty() ? 0 : int(observacao.size() + largura - 1) / largura;
    auto imprimeLinha = [&] {
        // Corta also shortens observacao, which is what lets the loop over the reserved lines end.
        f.Imp(f.linha, coluna, F->RemoveChar(Corta(observacao, largura, QLatin1Char('X')).trimmed()));
        ++f.linha;
    };
    f.Itens([&] {
        if (linhas > 0 && pagina.altura - linhas == f.linha - pagina.primeira) {
            // Its last character too, alone on the last reserved line.
            while (!observacao.isEmpty())
                imprimeLinha();
            // Restores the whole text for the next page; otherwise that page would start with it
            // used up.
            observacao = texto();
        }
    });
    // Without a memo a single line of asterisks closes the list, unless the area is full or the
    // page has no item yet.
    if (memo.isEmpty() && !f.Cheia() && f.linha != pagina.primeira) {
        f.Imp(f.linha, coluna, Replica(QLatin1Char('*'), largura));
        ++f.linha;
    }
    // memo never changes, so with a memo this loop stops only when the area is full. Once
    // observacao is used up, the further lines come from Corta's X filler and strike out the
    // remaining space.
    if (!f.Cheia() && f.linha != pagina.primeira)
        while (!memo.isEmpty() && !f.Cheia())
            imprimeLinha();
    f.Fecha();
}

}  // namespace

void OrdenaItensPorProduto(TQuery *Q)
{
    // Kept before the SQL is replaced and set again afterwards, so the sorted query opens for the
    // same note. No other parameter is carried over.
    const QVariant nota = Q->ParamByName(QStringLiteral("NOTA_SAIDA"))->Value();
    Q->Close();
    // The original select becomes a subquery, so it must return a PRODUTO column and carry no
    // closing semicolon.
    Q->SQL.SetText(QStringLiteral("SELECT * FROM ( ") + Q->SQL.Text() + QStringLiteral(" ) ORDER BY PRODUTO"));
    Q->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetValue(nota);
    Q->Open();
}

void ImpressaoCertificadoSanitarioTuvalco(Form **F)
{
    medio(*F, {11, 12, kItemTuvalco, rodape(rodapeTuvalco()), kContinua}, kFechamentoTuvalco, 126, 9, TFonte::comp17, true);
}
void ImpressaoCertificadoSanitarioTuvalcoNorte(Form **F)
{
    // No sender rule here: the derived footer has a fixed sender and reads the shipper from the
    // note.
    medio(*F, {11, 12, kItemTuvalco, rodape(rodapeTuvalcoNorte()), kContinua}, kFechamentoTuvalco, 126, 9, TFonte::comp17, false);
}
void ImpressaoCertificadoSanitarioVantrelo(Form **F)
{
    medio(*F, {14, 10, {6, 70, 83, 102}, rodape(rodapeVantrelo()), kContinua}, {QLatin1Char('*'), 73, 6, TFonte::normal}, 126, 6, TFonte::comp17,
          false);
}
void ImpressaoCertificadoSanitarioBrascorne(Form **F)
{
    // Its page (44 x 94 at 10 characters per inch) is set before the report opens.
    const ColunasItem item{4, 55, 66, 78, 10, 7, 50, TFonte::comp17, padrao};
    // Widths are cut to the 94-column page: 90 asterisks from column 3 end at 92, and pieces of 86
    // from column 4 end at 89.
    medio(*F, {12, 10, item, rodape(rodapeBrascorne()), {Continua::AbaixoUltimoItem, 4, padrao}}, {QLatin1Char('*'), 90, 3, padrao}, 86, 4, padrao,
          false);
}
// Same area and footer as the first certificate, but the observation shares the 12 item lines: one
// that needs 3 lines leaves 9 for items on a page that fills up.
void ImpressaoCertificadoSanitarioHondarvo(Form **F)
{
    // Always to the preview, whichever button started it.
    (*F)->RDprint1->OpcoesPreview.Preview = true;
    ajustado(*F, {11, 12, kItemTuvalco, rodape(rodapeTuvalco()), {Continua::LinhaAtual, 124}}, 9);
}
void ImpressaoGuiaTransitoTuvalco(Form **F)
{
    // Sorting reopens the dataset, so it has to happen before ajustado starts reading items from
    // the form.
    OrdenaItensPorProduto((*F)->Q_Relatorio);
    // The 15 item lines run from 12 to 26, right up to the footer's first row on 27.
    ajustado(*F, {12, 15, {5, 76, 96, 115, 15, 9}, rodape(rodapeGuiaTuvalco()), Continua{}}, 5);
}

// As with the other exports here, the argument is the address of the caller's form pointer, passed
// untyped and cast back unchecked.
void ex_impressao_certificado_sanitario_tuvalco(void *F) { ImpressaoCertificadoSanitarioTuvalco(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_tuvalconorte(void *F) { ImpressaoCertificadoSanitarioTuvalcoNorte(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_vantrelo(void *F) { ImpressaoCertificadoSanitarioVantrelo(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_brascorne(void *F) { ImpressaoCertificadoSanitarioBrascorne(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_hondarvo(void *F) { ImpressaoCertificadoSanitarioHondarvo(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_tuvalco(void *F) { ImpressaoGuiaTransitoTuvalco(static_cast<Form **>(F)); }
