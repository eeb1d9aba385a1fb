/*
 * Lays out manual service notes as one text document and, when the run was not a preview, updates
 * a status for each printed note. A single Servico object does the run: executa opens the
 * document, walks the notes and prints items, observation and tax line, calling cabecalho whenever
 * the line counter may have left the item area. The counter and the first-header flag are the
 * state these methods share. Keys of finished notes are collected on the way and used only after
 * the document is closed.
 */
#include "layouts/U_ImpressaoNotaSaidaAvulsaServicoFonsequis.h"

#include "db/Database.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/TextPrinter.h"

#include <vector>

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");

// Holds the screen and the printer without owning them, so both must outlive the call to executa.
class Servico {
public:
    Servico(TF_Nota_Avulsa *tela, TRDprint *p) : T(tela), P(p) {}
    void executa();

private:
    TF_Nota_Avulsa *T;
    TRDprint *P;
    // Line the next print goes to; a value of 46 or more makes cabecalho print a header.
    int linha = 0;
    // False until the current note has its first header. While false, cabecalho uses the page
    // already open; once true, it starts a new page first.
    bool cabecalhoImpresso = false;

    // Reads the row the note query stands on, so that query must not move while the note's items
    // can still call for a header.
    QString s(const char *c) const { return T->Q_NotaSaida->FieldByName(QString::fromLatin1(c))->AsString(); }
    void cabecalho();
    void imprimeTextoLinhas(const QString &texto);
};

// Past the item area: a new page (unless this is the note's first header) with the header again.
void Servico::cabecalho()
{
    if (linha < 46)
        return;
    if (!T->Q_NotaSaida->Eof() && cabecalhoImpresso)
        P->Novapagina();
    P->Imp(13, 2, AlinhaEsquerda(s("DESCRICAO_NATUREZA_OPERACAO"), 30));
    P->Imp(13, 42, s("CODIGO_NATUREZA_OPERACAO"));
    TField *emissao = T->Q_NotaSaida->FieldByName(QStringLiteral("DATA_EMISSAO"));
    P->Imp(13, 60, emissao->IsNull() ? QString() : emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    P->ImpF(13, 140, s("NOTA_SAIDA"), TFonte::comp17);
    P->Imp(16, 13, s("NOME_CLIENTE"));
    P->Imp(17, 13, s("ENDERECO_CLIENTE"));
    P->Imp(17, 100, s("CIDADE_CLIENTE"));
    P->Imp(17, 150, s("UF_CLIENTE"));
    P->Imp(18, 13, layout::DocumentoCnpjCpf(s("TIPO_PESSOA") == QLatin1String("J"), s("CNPJ_CLIENTE")));
    P->Imp(18, 75, s("INSCRICAO_ESTADUAL_CLIENTE"));
    linha = 22;
}

// Carriage returns split the text and line feeds are dropped, so a CR LF pair counts as one break.
// The counter stays on the last part: two parts printed from 47 leave it at 48, and the caller
// goes on from there.
void Servico::imprimeTextoLinhas(const QString &texto)
{
    QString t = TiraAcentos(texto);
    t.remove(QLatin1Char('\n'));
    const QStringList partes = t.split(QLatin1Char('\r'));
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0)
            ++linha;
        P->Imp(linha, 2, partes[i]);
    }
}

void Servico::executa()
{
    P->TamanhoQteLinhas = 64;
    P->TamanhoQteColunas = 165;
    P->TamanhoQteLPP = TLpp::Oito;
    P->FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    P->UsaGerenciadorImpr = true;
    P->Descartar();
    P->Abrir();
    // A cancelled set-up prints nothing and marks nothing.
    if (!P->Setup())
        return;
    TQuery *q = T->Q_NotaSaida;
    std::vector<double> impressas;
    try {
        q->Close();
        q->Open();
        q->First();
        while (!q->Eof()) {
            const double chave = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
            // 55 is past the item area, so the call below prints a header; the cleared flag keeps
            // it on the page already open.
            linha = 55;
            cabecalhoImpresso = false;
            cabecalho();
            cabecalhoImpresso = true;

            TQuery *it = layout::AbreNaNota(T->Q_Itens, chave);
            for (it->First(); !it->Eof(); it->Next()) {
                const QString descricao = JuntaLinhas(TiraAcentos(it->FieldByName(QStringLiteral("DESCRICAO"))->AsString()));
                P->Imp(linha, 1, AlinhaDireita(it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), 7));
                const double quantidade = it->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
                if (quantidade != 0)
                    P->Imp(linha, 20, AlinhaDireita(FormatFloat(QStringLiteral("00#.###"), quantidade), 7));
                P->Imp(linha, 31, AlinhaEsquerda(descricao.left(84), 84));
                // A description takes at most four lines of 84: one of 200 characters is cut at 0,
                // 84 and 168, and text past 336 is left out. Checking the header on each line lets
                // a long description run on to a new page.
                for (int i = 1; i < 4 && descricao.size() > i * 84; ++i) {
                    ++linha;
                    cabecalho();
                    P->Imp(linha, 31, descricao.mid(i * 84, 84));
                }
                // The amounts go on the description's last line: a three-line row begun on 30 has
                // its code on 30 and its amounts on 32.
                P->Imp(linha, 124, AlinhaDireita(FormatFloat(kMoeda, it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()), 10));
                P->Imp(linha, 150, AlinhaDireita(FormatFloat(kMoeda, it->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()), 10));
                ++linha;
                cabecalho();
            }
            it->Close();

            // The observation has a fixed start below the item area, however few items were
            // printed.
            linha = 47;
            TField *obs = q->FieldByName(QStringLiteral("OBSERVACOES_CORPO"));
            if (!obs->IsNull()) {
                // Each further piece starts on the line below the last line of the one before; the
                // tax line then goes on the observation's last line when that is past line 54.
                for (int i = 0; i < 3; ++i) {
                    // Pieces are cut by length, not at words: 300 characters give 140, 140 and 20,
                    // and text past 420 is left out.
                    const QString pedaco = obs->AsString().mid(i * 140, 140);
                    if (pedaco.isEmpty())
                        break;
                    if (i > 0)
                        ++linha;
                    imprimeTextoLinhas(pedaco);
                }
            }
            if (linha < 54)
                linha = 54;
            TQuery *tr = layout::AbreNaNota(T->Q_Tributacao, chave);
            // A note without ISS prints zeros in the three boxes.
            auto iss = [tr](const char *coluna) { return tr->IsEmpty() ? 0.0 : tr->FieldByName(QString::fromLatin1(coluna))->AsFloat(); };
            P->Imp(linha, 30, AlinhaDireita(FormatFloat(kMoeda, iss("BASE_CALCULO")), 7));
            P->Imp(linha, 48, AlinhaDireita(FormatFloat(QStringLiteral("00#.###"), iss("ALIQUOTA")), 7));
            P->Imp(linha, 79, AlinhaDireita(FormatFloat(kMoeda, iss("IMPOSTO_DEBITADO")), 10));
            // Closed only after the three boxes above, because the lambda reads the open query.
            tr->Close();
            P->Imp(linha, 150, AlinhaDireita(FormatFloat(kMoeda, q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()), 10));
            impressas.push_back(chave);

            q->Next();
            // Breaking only between notes avoids a blank page at the end.
            if (!q->Eof()) {
                P->Novapagina();
                cabecalhoImpresso = false;
            }
        }
        q->Close();
    } catch (...) {
        // A failure discards the whole document, including notes already laid out, and the rethrow
        // skips the updates.
        P->Descartar();
        q->Close();
        throw;
    }
    const bool preview = P->OpcoesPreview.Preview;
    if (impressas.empty()) {
        P->Descartar();
        return;
    }
    P->Fechar();
    // Marked once the document went to the printer: never from a preview.
    if (preview)
        return;
    // The subquery goes from the note's key to its electronic record; a note without one matches
    // no row and changes nothing.
    for (double chave : impressas) {
        auto w = NovaConsulta(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A'\n"
                                             " WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA\n"
                                             "                          WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)"));
        w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        w->ExecSQL();
    }
}

}  // namespace

void ImpressaoNotaSaidaAvulsaServicoFonsequis(TF_Nota_Avulsa *tela, TRDprint *impressora) { Servico(tela, impressora).executa(); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_saida_avulsa_servico_Fonsequis, ImpressaoNotaSaidaAvulsaServicoFonsequis)
