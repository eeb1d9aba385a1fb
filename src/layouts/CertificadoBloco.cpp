/*
 * Turns position tables into printed text. Condicoes folds the form's switches into a bit set, and
 * Imprime walks a table and prints the rows whose bits are all in it. The row texts are functions
 * that run only at that moment, so they show the form's fields and the report row the query stands
 * on then. Coluna, Fixo, Dia and the like return closures for such rows, while the plain functions
 * read the form or the Contexto directly.
 */
#include "layouts/CertificadoBloco.h"

#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

namespace certificado {

namespace {
QString linha(const Contexto &c, const char *coluna) { return c.F->Q_Relatorio->FieldByName(QString::fromLatin1(coluna))->AsString(); }
}  // namespace

QString PesoFormatado(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), v), largura); }
QString QuantidadeFormatada(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v), largura); }

QString HoraLacreDigitada(Form *F)
{
    // Midnight stands for no time typed, so a seal time of 00:00 comes out empty. The 1899 date
    // only carries the time into the format call.
    const QTime hora = F->AdrockDateTimeEdit3->time();
    return hora == QTime(0, 0) ? QString() : sys::formatDateTime(sys::formatSettings().LongTimeFormat, QDateTime(QDate(1899, 12, 30), hora));
}

bool MetodoC()
{
    const QVariant calculo = ValorConfiguracao(QStringLiteral("calculo_faturamento"));
    return !calculo.isNull() && calculo.toString() == QLatin1String("METODO_C");
}

unsigned Condicoes(Form *F)
{
    // The four choices here each set exactly one bit of their pair, so a row can ask for either
    // side. E and NaoE are not set: the caller has to add one, or rows that ask for them stay out.
    unsigned c = MetodoC() ? M : NaoM;
    c |= F->ImprimeDadosCertificado() ? D : NaoD;
    c |= F->ImprimeDiversos ? Div : NaoDiv;
    c |= F->edtEstabelecimentoOrigem->Text().isEmpty() ? SemEstab : ComEstab;
    if (F->AdrockDateTimeEdit3->time() != QTime(0, 0))
        c |= ComHora;
    return c;
}

void Imprime(const Contexto &c, const std::vector<Linha> &bloco, unsigned condicoes, int linha, int coluna)
{
    // A row is skipped if it asks for a bit that is missing. With 102 (NaoM, D, NaoDiv, ComEstab),
    // a row of D and ComHora, 1028, leaves 1024 and is skipped; a row of D alone leaves 0 and
    // prints, as does Sempre.
    for (const Linha &l : bloco)
        if ((l.condicao & ~condicoes) == 0)
            c.F->RDprint1->ImpF(linha + l.linha, coluna + l.coluna, l.texto(c), l.fonte);
}

Texto Coluna(const char *nome)
{
    // Keeps the pointer, not a copy of the name, so the name must outlive the table, as a string
    // literal does.
    return [nome](const Contexto &c) { return linha(c, nome); };
}
Texto Fixo(const char *texto)
{
    return [texto](const Contexto &) { return QString::fromUtf8(texto); };
}
Texto Esquerda(Texto t, int tamanho)
{
    return [t, tamanho](const Contexto &c) { return t(c).left(tamanho); };
}
Texto Diversos(Texto t)
{
    return [t](const Contexto &c) { return c.F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : t(c); };
}

QString Notas(const Contexto &c) { return linha(c, "NOTAS"); }
QString Serie(const Contexto &c) { return c.F->edSerie->Text(); }
QString Peso(const Contexto &c) { return PesoFormatado(c.F->Total_Peso); }
QString Quantidade(const Contexto &c) { return QuantidadeFormatada(c.F->Total_Quantidade); }
QString Graus(const Contexto &c) { return c.F->edGrau1->Text() + QLatin1Char(' ') + c.F->edGrau2->Text(); }
QString HoraLacre(const Contexto &c)
{
    return sys::formatDateTime(sys::formatSettings().LongTimeFormat, QDateTime(QDate(1899, 12, 30), c.F->AdrockDateTimeEdit3->time()));
}
QString Lacre(const Contexto &c) { return c.F->edNumeroLacre->Text(); }
QString Vias(const Contexto &c) { return FormatFloat(QStringLiteral("00"), c.F->edVias->Value()); }
QString Transporte(const Contexto &c) { return c.F->edMeioTransporte->Text(); }
QString Placa(const Contexto &c) { return c.F->edPlaca->Text(); }
QString TransporteRodoviario(const Contexto &c)
{
    const QString meio = Transporte(c), placa = Placa(c);
    QString t;
    if (c.F->ImprimeDadosCertificado()) {
        t = QStringLiteral("RODOVIARIO");
        if (!meio.trimmed().isEmpty())
            t += QStringLiteral(" - ") + meio;
    } else if (!meio.trimmed().isEmpty()) {
        t = meio;
    }
    if (!placa.trimmed().isEmpty()) {
        // A plate alone still gets the word, as in "RODOVIARIO - ABC1234"; with neither typed and
        // no certificate data the text stays empty.
        if (t.isEmpty())
            t = QStringLiteral("RODOVIARIO");
        t += QStringLiteral(" - ") + placa;
    }
    return t;
}
// Folha::Itens sets Consignatario_Ini after each item line, so it holds this run's value only once
// an item has printed.
QString Consignatario(const Contexto &c) { return c.F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : c.F->Consignatario_Ini; }
QString Destino(const Contexto &c) { return c.F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : linha(c, "DESTINO"); }
QString Remetente(const Contexto &c) { return c.remetente; }
QString Embarcador(const Contexto &c) { return c.embarcador; }
QString CidadeEmpresa(const Contexto &c) { return c.F->CidadeEmpresa(); }
QString NomeEmpresa(const Contexto &c) { return c.F->NomeEmpresa(); }
QString OrigemSif(const Contexto &c) { return linha(c, "ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + c.F->EdtSif->Text(); }
QString Local(const Contexto &c) { return AlinhaDireita(linha(c, "CIDADE"), 24) + QLatin1Char(','); }

QString SifPlanta(const char *bloco) { return sys::setting(QStringLiteral("certificado/sif_%1").arg(QLatin1String(bloco))).toString().trimmed(); }
Texto MarcaOuSifPlanta(const char *bloco)
{
    // The blank test trims, but a mark that passes it prints with its own blanks.
    return [bloco](const Contexto &c) {
        const QString marca = linha(c, "MARCA");
        return marca.trimmed().isEmpty() ? QStringLiteral("SIF ") + SifPlanta(bloco) : marca;
    };
}
QString SifDigitado(const Contexto &c)
{
    const QString digitado = c.F->EdtSif->Text();
    return QStringLiteral("SIF - ") + (digitado.trimmed().isEmpty() ? linha(c, "SIF") : digitado);
}
QString HoraDigitada(const Contexto &c) { return HoraLacreDigitada(c.F); }

QDate Hoje(const Contexto &) { return QDate::currentDate(); }
QDate Emissao(const Contexto &c) { return c.F->Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date(); }
Texto Dia(QDate (*data)(const Contexto &))
{
    // The date function is called at print time. An invalid QDate gives an empty text here and in
    // Ano, while Mes passes month 0 on.
    return [data](const Contexto &c) { return data(c).toString(QStringLiteral("dd")); };
}
Texto Mes(QDate (*data)(const Contexto &))
{
    return [data](const Contexto &c) { return MesPorExtenso(quint8(data(c).month())); };
}
Texto Ano(QDate (*data)(const Contexto &), bool doisDigitos)
{
    return [data, doisDigitos](const Contexto &c) { return data(c).toString(doisDigitos ? QStringLiteral("yy") : QStringLiteral("yyyy")); };
}

}  // namespace certificado
