/*
 * Prints a full-page certificate whose observation has its lines reserved at the foot of the item
 * area. Imprime picks the page by the edible check and runs one Execucao, which lets a Folha print
 * the items and then fills the area with strike-out lines and the observation, or ends it
 * compactly. The pending observation is held in obs and shortened line by line. Breaks among the
 * items, breaks in the end phase and the last page can each have their own footer positions.
 */
#include "layouts/CertificadoTexto.h"

#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/CertificadoItens.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "print/TextPrinter.h"

#include <QDate>

namespace certificado {

namespace {

// One run of a layout on the item area's run: the observation reserved at the block's foot, the
// end phase and the footers of each kind.
class Execucao {
public:
    // Members are built in declaration order: rodape is called for area before f exists, so it may
    // read only pg and p then. Its closure uses f later, when a footer prints.
    Execucao(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Certificado &c, const Pagina &p)
        : F(F), c(c), pg(p), p(*p.posicoes),
          area{p.primeiraLinha, p.altura, {this->p.cDescricao, this->p.cPeso, this->p.cQuantidade, this->p.cVolume}, rodape(Rodape::QuebraItens), Continua{}},
          f(F, area)
    {
        // Still takes effect after f is built, because Folha holds area by reference.
        area.item.produtoSif = this->p.cProdutoSif;
        area.zeraTotaisDoForm = false;
    }

    void imprime()
    {
        const int N = area.altura;
        obs = TextoObservacao(F->Memo1->Text(), c.largura);
        const int k = linhasObservacao(obs);
        // The last line that is struck out. With a first line of 20, 15 lines, a width of 60 and
        // 130 characters, k is 3 and this is 31: after five items, 25 to 31 are struck out and the
        // observation takes 32 to 34.
        const int inicioBloco = area.primeira + N - 1 - k;
        int itens = 0;
        f.Itens([&] {
            ++itens;
            // itens counts over all pages, so this is met at most once, on the first page: after
            // item 12 in that example, the three observation lines fill the area.
            while (!obs.isEmpty() && itens == N - k)
                linhaObservacao();
        });
        // Items past the first page: the observation once more at the foot of the last one.
        if (itens != N - k)
            obs = TextoObservacao(F->Memo1->Text(), c.largura);
        if (pg.fimCompacto) {
            fimCompacto(inicioBloco);
            return;
        }
        while (!obs.isEmpty() || !f.Cheia()) {
            if (f.Cheia())
                f.Quebra(Continua{}, rodape(Rodape::QuebraFim));
            // Past the block start with no observation left, linhaObservacao still moves the line
            // on, so the loop ends with a full area.
            if (f.linha <= inicioBloco)
                risco();
            else
                linhaObservacao();
        }
        rodape(Rodape::Ultimo)(f);
    }

private:
    // Rounds up: at a width of 60, 130 characters give 3 lines, 120 give 2 and an empty text gives
    // 0.
    int linhasObservacao(const QString &texto) const { return int((texto.size() + c.largura - 1) / c.largura); }

    void risco()
    {
        f.Imp(f.linha, p.cRisco ? p.cRisco : p.cObservacao, Replica(QLatin1Char('x'), c.largura));
        ++f.linha;
    }

    // The observation directly below the last item (on a further page when it has no room above
    // the block start), one strike-out line, the rest of the area left empty.
    void fimCompacto(int inicioBloco)
    {
        while (!obs.isEmpty()) {
            if (f.linha >= inicioBloco)
                f.Quebra(Continua{}, rodape(Rodape::QuebraFim));
            linhaObservacao();
        }
        // The first test matters only without an observation: inicioBloco is then the area's last
        // line, and that line alone is not struck out.
        if (f.linha - area.primeira < area.altura - 1 && f.linha <= inicioBloco)
            risco();
        rodape(Rodape::Ultimo)(f);
    }

    void linhaObservacao()
    {
        // Trimmed only after the cut, so the number of lines stays the one reserved.
        f.Imp(f.linha, p.cObservacao, F->RemoveChar(obs.left(c.largura).trimmed()));
        obs.remove(0, c.largura);
        ++f.linha;
    }

    Fechamento rodape(Rodape tipo)
    {
        const Posicoes *proprias = tipo == Rodape::QuebraItens ? pg.quebraItens : tipo == Rodape::QuebraFim ? pg.quebraFim : pg.ultimo;
        // This footer's own positions where they differ from the page's.
        const Posicoes &posicoes = proprias ? *proprias : p;
        // The reference is to the layout's position table, not to a local, so the closure stays
        // valid after the return.
        return [this, &posicoes](Folha &) { imprimeRodape(posicoes); };
    }

    void imprimeRodape(const Posicoes &p)
    {
        auto campo = [this](const char *nome) { return F->Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString(); };
        auto imp = [this](const Pos &pos, const QString &texto, TFonte fonte = TFonte::comp17) { f.Imp(pos.linha, pos.coluna, texto, fonte); };
        imp(p.notas, campo("NOTAS"));
        const QString serie = c.serie(f.contexto);
        // A series other than the typed one goes to its own place, if the table gives that place a
        // line.
        imp(serie != F->edSerie->Text() && p.serieTres.linha ? p.serieTres : p.serie, serie);
        imp(p.peso, PesoFormatado(f.Peso()));
        imp(p.quantidade, QuantidadeFormatada(f.Quantidade()));
        if (F->edGrau1->Text() != QLatin1String("0"))
            imp(p.graus, F->edGrau1->Text() + QLatin1Char(' ') + F->edGrau2->Text());
        const QString embarque = campo("PONTO_EMBARQUE");
        imp(p.embarque, embarque);
        imp(p.remetente, campo("REMETENTE"));
        imp(p.firma, c.firma(f.contexto));
        imp(p.consignatario, f.consignatario);
        imp(p.sif, c.sif(f.contexto));
        imp(p.embarcador, f.contexto.embarcador);
        imp(p.transporte, F->edMeioTransporte->Text().isEmpty() ? QStringLiteral("ROD: ") + F->edPlaca->Text() : F->edMeioTransporte->Text());
        imp(p.destino, campo("DESTINO"));
        const QString hora = c.hora(f.contexto);
        if (!hora.isEmpty())
            imp(p.hora, hora);
        imp(p.lacre, F->edNumeroLacre->Text());
        imp(p.vias, FormatFloat(QStringLiteral("00"), F->edVias->Value()));
        const TFonte data = p.dataNormal ? TFonte::normal : TFonte::comp17;
        imp(p.local, AlinhaDireita(embarque, 30), data);
        imp(p.dia, Dia(Hoje)(f.contexto), data);
        imp(p.mes, Mes(Hoje)(f.contexto), data);
        imp(p.ano, c.ano(f.contexto), data);
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao *F;
    const Certificado &c;
    const Pagina &pg;
    const Posicoes &p;
    // Must stay declared before f, which reads it while being built.
    AreaItens area;
    Folha f;
    QString obs;
};

}  // namespace

QString TextoObservacao(const QString &texto, int largura)
{
    // Line breaks as the pre-printed forms count them: two characters each.
    const QString memo = TextoDigitado(texto);
    // Drops blanks and control characters at both ends, line breaks included, so they take up no
    // reserved lines.
    int inicio = 0, fim = int(memo.size());
    while (inicio < fim && memo.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && memo.at(fim - 1).unicode() <= ' ')
        --fim;
    // Nothing prints past the block's last line.
    return memo.mid(inicio, std::min(fim - inicio, largura * kLinhasObservacao));
}

void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Certificado &c)
{
    const bool comestivel = F->ComestivelNota(c.tag) == 1;
    Execucao(F, c, comestivel ? c.comestivel : c.naoComestivel).imprime();
}

}  // namespace certificado
