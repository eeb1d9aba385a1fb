/*
 * Writes amounts in Portuguese words and offers the same service to SQL. Text rounds the value,
 * splits it into whole units and cents, and has Numero spell each part before the currency words
 * are added. Numero cuts a number into classes of three digits, which classe and centenas turn
 * into words. The SQL function is registered while the library loads.
 */
#include "module/Extenso.h"

#include "module/Rotinas.h"
#include "oracle/Registry.h"

#include <QStringList>
#include <cmath>

namespace {

// Takes 0 to 999; 0 gives an empty string, so callers leave zero classes out. 214 becomes
// "duzentos e quatorze": the hundreds word, then one word for a remainder below 20.
QString centenas(int n)
{
    static const char *const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                           "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                           "dezoito", "dezenove"};
    static const char *const dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const char *const cents[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                        "setecentos", "oitocentos", "novecentos"};
    // Exactly 100 has its own word; the table's "cento" serves 101 to 199.
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(cents[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(dezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(unidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

QString classe(int grupo, int escala)
{
    static const char *const singular[] = {"", "mil", "milhão", "bilhão", "trilhão", "quatrilhão", "quintilhão"};
    static const char *const plural[] = {"", "mil", "milhões", "bilhões", "trilhões", "quatrilhões", "quintilhões"};
    if (escala == 0)
        return centenas(grupo);
    // One thousand is plain "mil", without "um", unlike "um milhão".
    if (escala == 1)
        return grupo == 1 ? QStringLiteral("mil") : centenas(grupo) + QStringLiteral(" mil");
    return centenas(grupo) + QLatin1Char(' ') + QString::fromUtf8(grupo == 1 ? singular[escala] : plural[escala]);
}

QString comPalavra(const QString &numero, const QString &palavra)
{
    return palavra.isEmpty() ? numero : numero + QLatin1Char(' ') + palavra;
}

}  // namespace

QString TExtenso::Numero(qint64 numero)
{
    if (numero == 0)
        return QStringLiteral("zero");
    if (numero < 0)
        return QStringLiteral("menos ") + Numero(-numero);
    struct Grupo {
        int valor;
        int escala;
    };
    // 1234 gives {1, 1} and {234, 0}, read as "mil, duzentos e trinta e quatro". 1000020 gives {1,
    // 2} and {20, 0}, so the empty thousands vanish and the text is "um milhão e vinte".
    QList<Grupo> grupos;  // highest class first, zero classes left out
    for (int escala = 0; numero > 0; ++escala, numero /= 1000)
        if (numero % 1000)
            grupos.prepend(Grupo{int(numero % 1000), escala});
    QString texto;
    for (int i = 0; i < grupos.size(); ++i) {
        const Grupo &g = grupos[i];
        if (i > 0) {
            // "e" before the last class when it is below a hundred or a round hundred
            // ("mil e vinte", "mil e trezentos"); classes are otherwise set apart by commas.
            const bool ultimo = i == grupos.size() - 1;
            texto += (ultimo && (g.valor < 100 || g.valor % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        texto += classe(g.valor, g.escala);
    }
    return texto;
}

QString TExtenso::Text() const
{
    // Below 9e15 a double still holds every whole number exactly (the limit is 2^53, about
    // 9.007e15). Larger values, infinities and NaN give an empty text.
    if (!std::isfinite(m_value) || std::fabs(m_value) >= 9e15)
        return QString();
    const double arredondado = ArredondaCasas(std::fabs(m_value), 2);
    qint64 inteiro = qint64(std::floor(arredondado));
    // Rounded, not truncated: the binary fraction times 100 may land just under the whole cent. A
    // result of 100 is carried into the units below, so cents stay within 0 to 99.
    qint64 centavos = std::llround((arredondado - double(inteiro)) * 100);
    if (centavos >= 100) {
        ++inteiro;
        centavos -= 100;
    }
    // The sign is decided after rounding, so -0.001 reads "zero reais" and not "menos zero reais".
    const QString sinal = (m_value < 0 && (inteiro > 0 || centavos > 0)) ? QStringLiteral("menos ") : QString();
    if (inteiro == 0 && centavos == 0)
        return comPalavra(QStringLiteral("zero"), m_moedaPlural);

    QString texto;
    if (inteiro > 0) {
        const QString moeda = inteiro == 1 ? m_moedaSingular : m_moedaPlural;
        texto = Numero(inteiro);
        // "um milhão de reais", but "um milhão e cem mil reais".
        if (!moeda.isEmpty() && inteiro % 1000000 == 0)
            texto += QStringLiteral(" de ") + moeda;
        else
            texto = comPalavra(texto, moeda);
    }
    // With no whole part the cents stand alone: 0.01 is "um centavo", while 1.50 is "um real e
    // cinquenta centavos".
    if (centavos > 0) {
        const QString parte = comPalavra(Numero(centavos), centavos == 1 ? m_centavoSingular : m_centavoPlural);
        texto = texto.isEmpty() ? parte : texto + QStringLiteral(" e ") + parte;
    }
    return sinal + texto;
}

void registraExtensoBanco()
{
    // The function-local static makes repeated calls register the function only once.
    static const bool registrado = [] {
        oracle::registerFunction(QStringLiteral("NOVRA.EXTENSO"), [](oracle::Session &, oracle::Args &a) -> QVariant {
            // SQL null in, null out; any other argument is spelled with the default real and
            // centavo words.
            if (a.value(0).isNull())
                return QVariant();
            TExtenso e;
            e.SetValue(a.value(0).toDouble());
            return e.Text();
        });
        return true;
    }();
    (void)registrado;
}

namespace {
// Registered before any session opens, as the database's own function is there from the start.
const bool extensoRegistrado = (registraExtensoBanco(), true);
}  // namespace
