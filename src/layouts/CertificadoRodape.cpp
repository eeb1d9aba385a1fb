#include "layouts/CertificadoRodape.h"

#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA_Controles.h"
#include "print/TextPrinter.h"
#include "sys/Settings.h"

#include <QDate>

namespace certificado {

namespace {

const QString kContinua = QStringLiteral("CONTINUA...");
constexpr int kColunaContinua = 125;

class ExecucaoBloco {
public:
    ExecucaoBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Bloco &b, const PaginaBloco &p)
        : F(F), b(b), p(p), r(*p.rodape), fim(p.primeiraLinha + p.altura), Q(F->Q_Relatorio), R(F->RDprint1)
    {
    }

    void imprime()
    {
        linha = p.primeiraLinha;
        Q->First();
        consignatario = campo("CONSIGNATARIO");
        if (b.consignatario > 0)
            consignatario = consignatario.left(b.consignatario);
        const QString destino = campo("DESTINO");
        int ultimaItem = linha;
        while (!Q->Eof()) {
            if (linha == fim)
                quebraItens(ultimaItem);
            imp(linha, p.cDescricao, campo("DESCRICAO"));
            imp(linha, p.cPeso, PesoFormatado(valor("PESO")));
            imp(linha, p.cQuantidade, QuantidadeFormatada(valor("QUANTIDADE")));
            imp(linha, p.cVolume, campo("NATUREZA_VOLUME"));
            totalQuantidade += valor("QUANTIDADE");
            totalPeso += valor("PESO");
            Q->Next();
            ultimaItem = linha++;
            F->Consignatario_Ini = consignatario;
            F->Destino_Ini = destino;
            F->Total_Quantidade = totalQuantidade;
            F->Total_Peso = totalPeso;
            F->VerificaDiversos();
        }
        // The memo's own lines count here, blank ones too.
        if (b.quebraAntesObservacao && !F->Memo1->Lines().isEmpty() && linha == fim)
            quebraItens(ultimaItem);
        QString obs = JuntaLinhas(F->Memo1->Text().trimmed());
        if (!obs.trimmed().isEmpty())
            obs = QStringLiteral("OBS: ") + obs;
        while (!obs.isEmpty()) {
            if (linha == fim) {
                rodape();
                if (b.continuaNaObservacao)
                    imp(linha, kColunaContinua, kContinua);
                novaPagina();
            }
            const QString pedaco = obs.left(p.largura);
            obs.remove(0, p.largura);
            imp(linha++, p.cDescricao, pedaco + Replica(QLatin1Char('*'), p.largura - int(pedaco.size())));
        }
        while (linha < fim)
            imp(linha++, p.cDescricao, Replica(QLatin1Char('*'), p.largura));
        rodape();
    }

private:
    QString campo(const char *nome) const { return Q->FieldByName(QString::fromLatin1(nome))->AsString(); }
    double valor(const char *nome) const { return Q->FieldByName(QString::fromLatin1(nome))->AsFloat(); }
    void imp(int l, int c, const QString &texto, TFonte fonte = TFonte::comp17) { R->ImpF(l, c, texto, fonte); }
    void imp(const Pos &pos, const QString &texto, TFonte fonte = TFonte::comp17) { imp(pos.linha, pos.coluna, texto, fonte); }

    void novaPagina()
    {
        linha = p.primeiraLinha;
        R->Novapagina();
        totalQuantidade = totalPeso = 0;
    }

    // A full item area: the footer, "CONTINUA..." on the last item row, a new page.
    void quebraItens(int ultimaItem)
    {
        rodape();
        imp(ultimaItem, kColunaContinua, kContinua);
        novaPagina();
    }

    void rodape()
    {
        const bool dados = F->ImprimeDadosCertificado();
        imp(r.notas, campo("NOTAS"));
        imp(r.serie, F->edSerie->Text());
        imp(r.peso, PesoFormatado(totalPeso));
        imp(r.quantidade, b.quantidadeDoItem ? QuantidadeFormatada(totalQuantidade) : AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), totalQuantidade), 9));
        imp(r.graus, F->edGrau1->Text() + QLatin1Char(' ') + F->edGrau2->Text());
        imp(r.embarque, campo("PONTO_EMBARQUE"));
        imp(r.remetente, campo("REMETENTE"));
        const QString marca = campo("MARCA");
        imp(r.marca, b.marcaPadrao && marca.trimmed().isEmpty() ? QStringLiteral("SIF ") + sys::setting(QStringLiteral("certificado/sif_vacorina")).toString().trimmed()
                                                               : marca);
        imp(r.consignatario, F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        imp(r.origem, dados ? marca + QStringLiteral(" - S.I.F ") + campo("SIF")
                            : campo("ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + F->EdtSif->Text());
        imp(r.embarcador, campo("EMBARCADOR"));
        imp(r.transporte, transporte(dados));
        imp(r.destino, F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO"));
        const QString hora = HoraLacreDigitada(F);
        if (!hora.isEmpty())
            imp(r.hora, hora);
        imp(r.lacre, F->edNumeroLacre->Text());
        imp(r.vias, FormatFloat(QStringLiteral("00"), F->edVias->Value()));
        if (r.cidade.linha)
            imp(r.cidade, AlinhaDireita(campo("CIDADE"), 24) + QLatin1Char(','), TFonte::normal);
        const QDate hoje = QDate::currentDate();
        imp(r.dia, hoje.toString(QStringLiteral("dd")), TFonte::normal);
        imp(r.mes, MesPorExtenso(quint8(hoje.month())), TFonte::normal);
        imp(r.ano, hoje.toString(QStringLiteral("yy")), TFonte::normal);
        linha += p.avanco;
    }

    QString transporte(bool dados) const
    {
        const QString meio = F->edMeioTransporte->Text();
        const QString placa = F->edPlaca->Text();
        QString t;
        if (dados) {
            t = QStringLiteral("RODOVIARIO");
            if (!meio.trimmed().isEmpty())
                t += QStringLiteral(" - ") + meio;
        } else if (!meio.trimmed().isEmpty()) {
            t = meio;
        }
        if (!placa.trimmed().isEmpty()) {
            if (t.isEmpty())
                t = QStringLiteral("RODOVIARIO");
            t += QStringLiteral(" - ") + placa;
        }
        return t;
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao *F;
    const Bloco &b;
    const PaginaBloco &p;
    const PosicoesBloco &r;
    const int fim;  // the row below the item area
    TQuery *Q;
    TRDprint *R;
    int linha = 0;
    double totalQuantidade = 0, totalPeso = 0;
    QString consignatario;
};

}  // namespace

void ImprimeBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Bloco &b)
{
    if (b.verifica)
        F->ComestivelNota(b.tag);
    ExecucaoBloco(F, b, F->layout_comestivel != 0 ? b.comestivel : b.naoComestivel).imprime();
}

}  // namespace certificado
