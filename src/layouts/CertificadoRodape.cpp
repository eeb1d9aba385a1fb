/*
 * Prints a certificate or permit whose pages each end in a footer block. ImprimeBloco picks the
 * page by the edible result, builds the item area with rodape as its closing block and lets a
 * Folha print the items, the observation and the asterisk lines. rodape runs at each page break
 * and once more at the end, with the totals the Folha holds for that page.
 */
#include "layouts/CertificadoRodape.h"

#include "layouts/CertificadoItens.h"

#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "print/TextPrinter.h"

#include <QDate>

namespace certificado {

namespace {

const Continua kContinuaUltimoItem{Continua::UltimoItem, 125};

// The footer block with the page's own totals; it moves the current row on by the page's advance.
void rodape(Folha &f, const Bloco &b, const PaginaBloco &p)
{
    Form *F = f.F;
    const PosicoesBloco &r = *p.rodape;
    auto campo = [F](const char *nome) { return F->Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString(); };
    auto imp = [&f](const Pos &pos, const QString &texto, TFonte fonte = TFonte::comp17) { f.Imp(pos.linha, pos.coluna, texto, fonte); };
    const bool dados = F->ImprimeDadosCertificado();
    imp(r.notas, campo("NOTAS"));
    imp(r.serie, F->edSerie->Text());
    imp(r.peso, PesoFormatado(f.Peso()));
    // With quantidadeDoItem, 12.5 prints with two decimals in ten places; otherwise it takes the
    // weight's three decimals, in nine places.
    imp(r.quantidade, b.quantidadeDoItem ? QuantidadeFormatada(f.Quantidade()) : PesoFormatado(f.Quantidade(), 9));
    imp(r.graus, F->edGrau1->Text() + QLatin1Char(' ') + F->edGrau2->Text());
    imp(r.embarque, campo("PONTO_EMBARQUE"));
    imp(r.remetente, campo("REMETENTE"));
    const QString marca = campo("MARCA");
    imp(r.marca, b.marca(f.contexto));
    imp(r.consignatario, F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : f.consignatario);
    // The mark here is the row's own column, even where b.marca puts another text at the mark's
    // place.
    imp(r.origem, dados ? marca + QStringLiteral(" - S.I.F ") + campo("SIF") : campo("ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + F->EdtSif->Text());
    imp(r.embarcador, campo("EMBARCADOR"));
    imp(r.transporte, TransporteRodoviario(f.contexto));
    imp(r.destino, F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO"));
    const QString hora = HoraLacreDigitada(F);
    if (!hora.isEmpty())
        imp(r.hora, hora);
    imp(r.lacre, F->edNumeroLacre->Text());
    imp(r.vias, FormatFloat(QStringLiteral("00"), F->edVias->Value()));
    if (r.cidade.linha)
        imp(r.cidade, AlinhaDireita(campo("CIDADE"), 24) + QLatin1Char(','), TFonte::normal);
    // Read once, so day, month and year belong to the same date even if midnight passes meanwhile.
    const QDate hoje = QDate::currentDate();
    imp(r.dia, hoje.toString(QStringLiteral("dd")), TFonte::normal);
    imp(r.mes, MesPorExtenso(quint8(hoje.month())), TFonte::normal);
    imp(r.ano, hoje.toString(QStringLiteral("yy")), TFonte::normal);
    f.linha += p.avanco;
}

}  // namespace

void ImprimeBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Bloco &b)
{
    if (b.verifica)
        F->ComestivelNota(b.tag);
    const PaginaBloco &p = F->layout_comestivel != 0 ? b.comestivel : b.naoComestivel;
    // The closure refers to b and p, and the Folha below to this area, so all three must last
    // until the final Fecha.
    const AreaItens area{p.primeiraLinha, p.altura, {p.cDescricao, p.cPeso, p.cQuantidade, p.cVolume}, [&b, &p](Folha &f) { rodape(f, b, p); },
                         kContinuaUltimoItem, false};
    Folha f(F, area);
    // Cut before Itens runs, because Itens hands this text to the form after each item.
    if (b.consignatario > 0)
        f.consignatario = f.consignatario.left(b.consignatario);
    f.Itens();
    // A memo of blank lines alone counts as typed here.
    const Continua naObservacao = b.continuaNaObservacao ? Continua{Continua::LinhaAtual, 125} : Continua{};
    f.ObservacaoPreenchida(p.cDescricao, p.largura, naObservacao, b.quebraAntesObservacao ? &kContinuaUltimoItem : nullptr);
    // Prints the last footer without starting another sheet.
    f.Fecha();
}

}  // namespace certificado
