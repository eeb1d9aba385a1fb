#include "layouts/CertificadoTexto.h"

#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/CertificadoItens.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "print/TextPrinter.h"
#include "sys/FormatSettings.h"

#include <QDate>

namespace certificado {

const Posicoes P1{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
                  {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150},
                  8, 80, 103, 122, 8};
const Posicoes P2{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
                  {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150},
                  8, 78, 100, 119, 8};
const Posicoes P3{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40},
                  {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150},
                  8, 85, 106, 130, 8};
const Posicoes P4{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 115}, {42, 37}, {42, 115}, {44, 40},
                  {44, 115}, {46, 34}, {46, 115}, {48, 49}, {48, 115}, {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150},
                  8, 77, 100, 130, 8};
const Posicoes P5{{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126}, {37, 41}, {37, 110}, {39, 41}, {39, 110}, {41, 53},
                  {41, 110}, {43, 40}, {43, 110}, {45, 53}, {45, 110}, {47, 103}, {49, 57}, {49, 96}, {49, 112}, {49, 146},
                  12, 84, 107, 126, 12};

QString PesoFormatado(double v) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), v), 15); }
QString QuantidadeFormatada(double v) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v), 10); }

QString HoraLacreDigitada(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F)
{
    const QTime hora = F->AdrockDateTimeEdit3->time();
    return hora == QTime(0, 0) ? QString() : sys::formatDateTime(sys::formatSettings().LongTimeFormat, QDateTime(QDate(1899, 12, 30), hora));
}

namespace {

// One run of a layout: the page being filled and what its footer prints.
class Execucao {
public:
    Execucao(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Certificado &c, const Pagina &p)
        : F(F), c(c), pg(p), p(*p.posicoes), primeira(p.primeiraLinha), N(p.altura), Q(F->Q_Relatorio), R(F->RDprint1)
    {
    }

    void imprime()
    {
        linha = primeira;
        Q->First();
        consignatario = campo("CONSIGNATARIO");
        embarcador = campo("EMBARCADOR");
        const QString destino = campo("DESTINO");
        obs = TextoObservacao(F->Memo1->Text(), c.largura);
        const int k = linhasObservacao(obs);
        int inicioBloco = primeira + N - 1 - k;
        int itens = 0;
        while (!Q->Eof()) {
            ++itens;
            if (itens + k > N && linha - primeira == N)
                quebraPagina(Rodape::QuebraItens);
            if (p.cProdutoSif)
                imp(linha, p.cProdutoSif, campo("CODIGO_PRODUTO_SIF"));
            imp(linha, p.cDescricao, campo("DESCRICAO"));
            imp(linha, p.cPeso, PesoFormatado(Q->FieldByName(QStringLiteral("PESO"))->AsFloat()));
            imp(linha, p.cQuantidade, QuantidadeFormatada(Q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()));
            imp(linha, p.cVolume, campo("NATUREZA_VOLUME"));
            totalQuantidade += Q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            totalPeso += Q->FieldByName(QStringLiteral("PESO"))->AsFloat();
            // What the form's shared methods read: the page totals and the first row's parties.
            F->Total_Quantidade = totalQuantidade;
            F->Total_Peso = totalPeso;
            F->Consignatario_Ini = consignatario;
            F->Destino_Ini = destino;
            Q->Next();
            ++linha;
            F->VerificaDiversos();
            while (!obs.isEmpty() && itens == N - k)
                linhaObservacao();
        }
        // Items past the first page: the observation once more at the foot of the last one.
        if (itens != N - k)
            obs = TextoObservacao(F->Memo1->Text(), c.largura);
        if (pg.fimCompacto) {
            fimCompacto(inicioBloco);
            return;
        }
        while (!obs.isEmpty() || linha - primeira < N) {
            if (linha - primeira == N) {
                quebraPagina(Rodape::QuebraFim);
                if (k > 0)
                    inicioBloco = primeira + N - 1 - k;
            }
            if (linha - primeira < N && linha <= inicioBloco)
                risco(p.cRisco ? p.cRisco : p.cObservacao);
            if (linha > inicioBloco && linha - primeira < N)
                linhaObservacao();
        }
        rodape(Rodape::Ultimo);
    }

private:
    int linhasObservacao(const QString &texto) const { return int((texto.size() + c.largura - 1) / c.largura); }

    void risco(int coluna)
    {
        imp(linha, coluna, Replica(QLatin1Char('x'), c.largura));
        ++linha;
    }

    // The observation directly below the last item (on a further page when it has no room above
    // the block start), one strike-out line, the rest of the area left empty.
    void fimCompacto(int inicioBloco)
    {
        while (!obs.isEmpty()) {
            if (linha >= inicioBloco)
                quebraPagina(Rodape::QuebraFim);
            linhaObservacao();
        }
        if (linha - primeira < N - 1 && linha <= inicioBloco)
            risco(p.cRisco ? p.cRisco : p.cObservacao);
        rodape(Rodape::Ultimo);
    }

    QString campo(const char *nome) const { return Q->FieldByName(QString::fromLatin1(nome))->AsString(); }
    void imp(int l, int col, const QString &texto, TFonte fonte = TFonte::comp17) { R->ImpF(l, col, texto, fonte); }
    void imp(const Pos &pos, const QString &texto, TFonte fonte = TFonte::comp17) { imp(pos.linha, pos.coluna, texto, fonte); }

    void linhaObservacao()
    {
        imp(linha, p.cObservacao, F->RemoveChar(obs.left(c.largura).trimmed()));
        obs.remove(0, c.largura);
        ++linha;
    }

    void quebraPagina(Rodape tipo)
    {
        rodape(tipo);
        linha = primeira;
        R->Novapagina();
        totalQuantidade = totalPeso = 0;
    }

    void rodape(Rodape tipo)
    {
        const Posicoes *proprias = tipo == Rodape::QuebraItens ? pg.quebraItens : tipo == Rodape::QuebraFim ? pg.quebraFim : pg.ultimo;
        // This footer's own positions where they differ from the page's.
        const Posicoes &p = proprias ? *proprias : this->p;
        imp(p.notas, campo("NOTAS"));
        if (c.serieUmComoTres && F->edSerie->Text() == QLatin1String("1"))
            imp(p.serieTres.linha ? p.serieTres : p.serie, QStringLiteral("3"));
        else
            imp(p.serie, F->edSerie->Text());
        imp(p.peso, PesoFormatado(totalPeso));
        imp(p.quantidade, QuantidadeFormatada(totalQuantidade));
        if (F->edGrau1->Text() != QLatin1String("0"))
            imp(p.graus, F->edGrau1->Text() + QLatin1Char(' ') + F->edGrau2->Text());
        const QString embarque = campo("PONTO_EMBARQUE");
        imp(p.embarque, embarque);
        imp(p.remetente, campo("REMETENTE"));
        imp(p.firma, c.firmaDaMarca ? campo("MARCA") : c.firma);
        imp(p.consignatario, consignatario);
        imp(p.sif, QStringLiteral("SIF - ") + (c.sifDaLinha || F->EdtSif->Text().trimmed().isEmpty() ? campo("SIF") : F->EdtSif->Text()));
        imp(p.embarcador, embarcador);
        imp(p.transporte, F->edMeioTransporte->Text().isEmpty() ? QStringLiteral("ROD: ") + F->edPlaca->Text() : F->edMeioTransporte->Text());
        imp(p.destino, campo("DESTINO"));
        const QString hora = HoraLacreDigitada(F);
        if (!hora.isEmpty())
            imp(p.hora, hora);
        else if (c.horaZeroX)
            imp(p.hora, QStringLiteral("XXXXXX"));
        imp(p.lacre, F->edNumeroLacre->Text());
        imp(p.vias, FormatFloat(QStringLiteral("00"), F->edVias->Value()));
        const QDate hoje = QDate::currentDate();
        const TFonte data = p.dataNormal ? TFonte::normal : TFonte::comp17;
        imp(p.local, AlinhaDireita(embarque, 30), data);
        imp(p.dia, hoje.toString(QStringLiteral("dd")), data);
        imp(p.mes, MesPorExtenso(quint8(hoje.month())), data);
        imp(p.ano, hoje.toString(c.anoDoisDigitos ? QStringLiteral("yy") : QStringLiteral("yyyy")), data);
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao *F;
    const Certificado &c;
    const Pagina &pg;
    const Posicoes &p;
    const int primeira, N;
    TQuery *Q;
    TRDprint *R;
    int linha = 0;
    double totalQuantidade = 0, totalPeso = 0;
    QString consignatario, embarcador, obs;
};

}  // namespace

QString TextoObservacao(const QString &texto, int largura)
{
    // Line breaks as the pre-printed forms count them: two characters each.
    const QString memo = TextoDigitado(texto);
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
