/*
 * Builds the barcode of a bank title with its typed line and bar image, and carries the title
 * data, the list that owns the titles and the default behaviour of a bank. A title looks up the
 * module of its account's bank code in a registry of factories filled on first use. That module
 * supplies the 25-position free field, which MontarCodigoBarra joins to bank code, due date factor
 * and amount before it inserts the check digit; TgbCobCodBar then only reads the finished digits.
 * Input that cannot give a valid barcode is refused with an Exception worded for the user.
 */
#include "Classes/GBBoleto/gbCobranca.h"

#include "Classes/GBBoleto/gbCobModulo.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "module/Rotinas.h"
#include "sys/FormatSettings.h"

#include <QHash>
#include <QPainter>

#include <cmath>

// ---- the bank modules ---------------------------------------------------------------------------

#define GBCOB_BANCOS(X)                                                                            \
    X(001) X(004) X(021) X(033) X(104) X(212) X(224) X(237) X(246) X(275) X(329) X(341) X(347)     \
    X(356) X(399) X(409) X(422) X(453) X(457) X(479) X(604) X(643) X(653) X(707) X(745) X(748)     \
    X(756)

// Each code in the list gets a factory declaration here and a registry entry below; the definition
// comes from GBCOB_MODULO in the bank's own module. A code added without that definition fails at
// link time. The codes are used only as tokens, pasted or turned into text, so their leading zeros
// survive.
#define GBCOB_DECLARA(codigo) std::unique_ptr<TgbBanco> CriarTgbBanco##codigo();
GBCOB_BANCOS(GBCOB_DECLARA)
#undef GBCOB_DECLARA

namespace {

// The table is built on the first call and then shared. Being a local static, it does not depend
// on the order in which global objects of different source files are constructed.
const QHash<QString, TgbFabricaBanco> &registroBancos()
{
    static const QHash<QString, TgbFabricaBanco> registro = [] {
        QHash<QString, TgbFabricaBanco> r;
// The key must be spelled exactly as Modulo builds it: the prefix followed by the three digits of
// the code.
#define GBCOB_REGISTRA(codigo) r.insert(QStringLiteral("TgbBanco" #codigo), &CriarTgbBanco##codigo);
        GBCOB_BANCOS(GBCOB_REGISTRA)
#undef GBCOB_REGISTRA
        return r;
    }();
    return registro;
}

// Day zero of the due date factor; CalcularFatorVencimento counts days from here.
const QDate kBaseFator(1997, 10, 7);
// One weight per position, read from the left. The first weight is 0, so the first digit of a
// number does not count, and the 21 weights set the longest number CalcularModulo10Pesos takes.
const QString kPesos10 = QStringLiteral("019731973197319731973");

// Tests plain ASCII ranges, since QChar's own letter test would also accept accented letters and
// other scripts.
bool letraOuDigitoAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Replaces one character by one character, so the length of the text does not change. The table
// holds capitals only, because Formatar converts to upper case before it calls this; a character
// not in the table becomes a blank.
QChar dobraAcento(QChar c)
{
    static const QHash<QChar, QChar> dobras = [] {
        QHash<QChar, QChar> d;
        const auto grupo = [&d](const char *letras, char base) {
            for (const QChar l : QString::fromUtf8(letras))
                d.insert(l, QLatin1Char(base));
        };
        grupo("ÀÁÂÃÄ", 'A');
        grupo("Ç", 'C');
        grupo("ÈÉÊË", 'E');
        grupo("ÌÍÎÏ", 'I');
        grupo("Ñ", 'N');
        grupo("ÒÓÔÕÖ", 'O');
        grupo("ÙÚÛÜ", 'U');
        return d;
    }();
    return dobras.value(c, QLatin1Char(' '));
}

// Amount with a decimal comma and no thousands separator, for the wording of an error message.
QString valorMonetario(Currency valor)
{
    return QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// ---- text helpers -------------------------------------------------------------------------------

QString Formatar(const QString &texto, int tamanho, bool esquerda, QChar preenchimento)
{
    // A filler other than an ASCII letter or digit is replaced by a blank, so asking for '-' pads
    // with blanks.
    if (!letraOuDigitoAscii(preenchimento))
        preenchimento = QLatin1Char(' ');
    // Upper case has to come before the accents are folded, and before the length is measured,
    // since the conversion can lengthen a text.
    QString t = texto.toUpper();
    qsizetype inicio = 0, fim = t.size();
    // Trims blanks and control characters only. A no-break space at either end stays for now and
    // turns into a blank in the loop below, still taking up its position.
    while (inicio < fim && t.at(inicio) <= QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && t.at(fim - 1) <= QLatin1Char(' '))
        --fim;
    t = t.mid(inicio, fim - inicio);
    // Brings the text down to printable ASCII: "São" arrives here as "SÃO" and leaves as "SAO". A
    // question mark is blanked as well.
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == '?')
            c = dobraAcento(c);
    }
    // A negative width counts as zero and gives an empty text. The side that is filled is also the
    // side that is cut: with width 3 and aligned right, "7" filled with zeros gives "007" and
    // "12345" gives "345"; aligned left, "12345" gives "123".
    const int largura = qMax(0, tamanho);
    const QString falta(qMax(0, largura - int(t.size())), preenchimento);
    const QString resultado = esquerda ? t.left(largura) + falta : falta + t.right(largura);
    // The filler may be a lower-case letter, which the first conversion never saw.
    return resultado.toUpper();
}

QString FormatarMascara(const QString &texto, const QString &mascara)
{
    // A short value leaves blanks (the mask's last section) where digits are missing: at the
    // left with a mask that begins with "!", at the right otherwise.
    const QStringList secoes = mascara.split(QLatin1Char(';'));
    // Only a mask of three sections whose second is "0" is padded here; any other goes to
    // FormatMaskText with the text untouched.
    if (secoes.size() == 3 && secoes.at(1) == QLatin1String("0")) {
        int posicoes = 0;
        const QString &m = secoes.first();
        // Counts the positions that take a character of the value. A backslash makes the next
        // character a literal, so both are skipped: "#####\-###" has eight positions, and a
        // seven-character postal code gets one blank on the right.
        for (int i = 0; i < m.size(); ++i) {
            if (m.at(i) == QLatin1Char('\\'))
                ++i;
            else if (QStringLiteral("LlAaCc09#").contains(m.at(i)))
                ++posicoes;
        }
        const QChar branco = secoes.at(2).isEmpty() ? QLatin1Char(' ') : secoes.at(2).at(0);
        if (texto.size() < posicoes)
            return FormatMaskText(mascara, m.startsWith(QLatin1Char('!')) ? texto.rightJustified(posicoes, branco)
                                                                           : texto.leftJustified(posicoes, branco));
    }
    return FormatMaskText(mascara, texto);
}

// Cuts everything before the first digit from 1 to 9 or the first minus sign, not zeros alone:
// "00120" gives "120" and "00A12" gives "12". A text with neither, such as "000", gives an empty
// text rather than "0".
QString RemoverZerosEsquerda(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
            return texto.mid(i);
    }
    return QString();
}

// ---- check digits -------------------------------------------------------------------------------

QString gbcob::NN(const Campos &c, int n, DestinoNN destino)
{
    // This copy serves only to count the significant digits. With n = 8, "0000012345" has five and
    // passes, while "123456789" has nine and is refused.
    QString digitos = c.NN.trimmed();
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    if (digitos.size() > n) {
        const TgbBanco &banco = c.titulo.Cedente->ContaBancaria->Banco;
        // The rule is the same for the three destinations; only the end of the message changes, to
        // tell the user which output was stopped.
        const QString consequencia = destino == DestinoNN::Remessa  ? QStringLiteral("a remessa não pode ser gerada.")
                                     : destino == DestinoNN::Boleto ? QStringLiteral("o boleto não pode ser impresso.")
                                                                    : QStringLiteral("o código de barras não pode ser gerado.");
        throw Exception(QStringLiteral("O nosso número %1 tem %2 dígitos e o banco %3 - %4 aceita no máximo %5: %6")
                            .arg(c.NN.trimmed())
                            .arg(digitos.size())
                            .arg(banco.Codigo(), banco.Nome())
                            .arg(n)
                            .arg(consequencia));
    }
    // Starts again from the original text. After the test above, what Z cuts off at the left can
    // only be zeros, so "0000012345" in eight positions becomes "00012345".
    return Z(c.NN, n);
}

// The index must lie inside the text; it is not checked here. The range test admits ASCII digits
// only, which is what makes the subtraction yield 0 to 9.
int gbcob::Algarismo(const QString &texto, int indice)
{
    const QChar c = texto.at(indice);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    return c.unicode() - '0';
}

QString CalcularFatorVencimento(const QDate &data)
{
    // Has to be tested before the count, because daysTo gives 0 for an invalid date and the title
    // would get the factor of the base day itself.
    if (!data.isValid())
        throw Exception(QStringLiteral("Título sem data de vencimento: o código de barras não pode ser gerado."));
    const qint64 dias = kBaseFator.daysTo(data);
    if (dias < 0)
        throw Exception(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997, a base do fator de "
                                       "vencimento: o código de barras não pode ser gerado.")
                            .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    // After 9999 the factor starts again at 1000 (the interbank restart of 2025-02-22).
    const qint64 fator = dias < 1000 ? dias : (dias - 1000) % 9000 + 1000;
    // The bar code has four positions for the factor, so day 45 becomes "0045". Day 9999 gives
    // 8999 % 9000 + 1000 = 9999, and day 10000 gives 9000 % 9000 + 1000 = 1000.
    return QString::number(fator).rightJustified(4, QLatin1Char('0'));
}

QString CalcularModulo10(const QString &numero) { return Modulo10(numero); }

// With resto true the caller gets the bare remainder instead of the check digit, for rules that
// turn the remainder into a digit in their own way.
QString CalcularModulo11(const QString &numero, int base, bool resto) { return Modulo11(numero, base, resto); }

QString CalcularModulo11Safra(const QString &numero, int base, bool resto)
{
    // Asks for the remainder and applies its own table: 0 gives 1, 1 gives 0, and the rest are
    // taken from 11, so 4 gives 7 and 10 gives 1. The result is always a single digit. With resto
    // true the remainder is returned as it is.
    const int r = Modulo11(numero, base, true).toInt();
    if (resto)
        return QString::number(r);
    return QString::number(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
}

QString CalcularModulo10Pesos(const QString &numero)
{
    // Refuses a number longer than the weight table, which the loop would otherwise read past its
    // end.
    if (numero.size() > kPesos10.size())
        throw Exception(QStringLiteral("O número %1 tem mais de %2 dígitos.").arg(numero).arg(kPesos10.size()));
    // Weights are matched from the left, so a missing leading zero shifts them all and changes the
    // digit. Example: "123" gives 1*0 + 2*1 + 3*9 = 29, so the digit is 9. It is the last digit of
    // the sum itself, not its complement to ten.
    int soma = 0;
    for (int i = 0; i < numero.size(); ++i)
        soma += gbcob::Algarismo(numero, i) * (kPesos10.at(i).unicode() - '0');
    return QString::number(soma % 10);
}

// ---- model --------------------------------------------------------------------------------------

void TgbEndereco::Assign(const TgbEndereco &origem)
{
    // The Assign methods of the model copy member by member. A member not named in them keeps the
    // value the target already had, so a new field has to be added by hand to travel with a copied
    // title.
    Rua = origem.Rua;
    Numero = origem.Numero;
    Complemento = origem.Complemento;
    Bairro = origem.Bairro;
    Cidade = origem.Cidade;
    EMail = origem.EMail;
    Estado = origem.Estado;
    CEP = origem.CEP;
}

void TgbContaBancaria::Assign(const TgbContaBancaria &origem)
{
    Banco.Assign(origem.Banco);
    CodigoAgencia = origem.CodigoAgencia;
    DigitoAgencia = origem.DigitoAgencia;
    PostoAgencia = origem.PostoAgencia;
    NumeroConta = origem.NumeroConta;
    DigitoConta = origem.DigitoConta;
    NomeCliente = origem.NomeCliente;
    TipoConta = origem.TipoConta;
    UsoBanco = origem.UsoBanco;
    TipoContrato = origem.TipoContrato;
    NumeroContrato = origem.NumeroContrato;
    DigitoContrato = origem.DigitoContrato;
}

void TgbPessoa::Assign(const TgbPessoa &origem)
{
    TipoInscricao = origem.TipoInscricao;
    NumeroCPFCGC = origem.NumeroCPFCGC;
    Nome = origem.Nome;
    RazaoSocial = origem.RazaoSocial;
    Endereco.Assign(origem.Endereco);
    ContaBancaria.Assign(origem.ContaBancaria);
    EnderecoCedente = origem.EnderecoCedente;
}

void TgbCedente::Assign(const TgbCedente &origem)
{
    // The inherited part is copied first, address and bank account included; the lines below add
    // what only a beneficiary has.
    TgbPessoa::Assign(origem);
    CodigoConvenio = origem.CodigoConvenio;
    CodigoCedente = origem.CodigoCedente;
    DigitoCodigoCedente = origem.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = origem.LinhaDigitavelRecibPagador;
    Cedente7posicoes = origem.Cedente7posicoes;
}

// ---- TgbBanco -----------------------------------------------------------------------------------

void TgbBanco::SetCodigo(const QString &codigo)
{
    // Stores three digits or nothing: "1" becomes "001" and "0341" becomes "341". An empty text
    // and any form of zero end as "000" and are kept as an empty code, which means no bank.
    const QString normalizado = Formatar(codigo, 3, false, QLatin1Char('0'));
    m_codigo = normalizado == QLatin1String("000") ? QString() : normalizado;
}

QString TgbBanco::Digito() const { return m_codigo.isEmpty() ? QString() : Modulo11(m_codigo, 9, false); }

QString TgbBanco::Nome() const
{
    // A TgbBanco held by an account may be no more than a code, so the name is asked of a module
    // created for this call. A code without a module raises an exception here.
    return Modulo(m_codigo, QStringLiteral("O banco %s não está disponível"))->GetNomeBanco();
}

// Finds the factory for a bank code and returns a new module that belongs to the caller. semModulo
// is the message for an unknown bank, with %s standing for the code.
std::unique_ptr<TgbBanco> TgbBanco::Modulo(const QString &codigo, const QString &semModulo)
{
    // The code is normalised as in SetCodigo, except that an empty one stays "000" and fails the
    // lookup.
    QString texto = Formatar(codigo, 3, false, QLatin1Char('0'));
    const auto fabrica = registroBancos().constFind(QStringLiteral("TgbBanco") + texto);
    if (fabrica == registroBancos().constEnd()) {
        // Accounts of bank 229 are Bradesco's correspondents; the message names Bradesco.
        if (texto == QLatin1String("229"))
            texto = QStringLiteral("237");
        // The message is copied first because replace changes the string it is called on, and
        // semModulo is constant.
        throw Exception(QString(semModulo).replace(QLatin1String("%s"), texto));
    }
    return (*fabrica)();
}

QString TgbBanco::GetNomeBanco() const
{
    // The base versions of these operations refuse and name the bank code; a module overrides the
    // ones its bank supports. A call that gets here means the module has no rule for it.
    throw Exception(QStringLiteral("O nome do banco %1 não está disponível").arg(m_codigo));
}

QString TgbBanco::CalcularDigitoNossoNumero(const TgbTitulo &) const
{
    throw Exception(
        QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível").arg(m_codigo));
}

QString TgbBanco::GetCampoLivreCodigoBarra(const TgbTitulo &) const
{
    throw Exception(
        QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível").arg(m_codigo));
}

// Unlike the operations around it, this one does nothing by default, so the texts the caller
// passed in stay on the page unchanged.
void TgbBanco::FormatarBoleto(const TgbTitulo &, QString &, QString &, QString &, QString &, QString &) const {}

bool TgbBanco::GerarRemessa(TgbCobranca &, QStringList &) const
{
    throw Exception(
        QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(m_codigo));
}

bool TgbBanco::LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const
{
    throw Exception(
        QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(m_codigo));
}

// Lets callers with ordinary strings use the reader that works on Latin-1 views. Each character
// becomes one byte, which keeps the column positions of the fixed-width records.
bool TgbBanco::LerRetorno(TgbCobranca &ACobranca, const QStringList &Retorno) const
{
    // Owns the bytes that the views in linhas point to, so it has to live until the inner call
    // returns.
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(Retorno.size()));
    TgbLinhasRetorno linhas;
    linhas.reserve(Retorno.size());
    for (const QString &linha : Retorno) {
        bytes.push_back(linha.toLatin1());
        linhas << QLatin1StringView(bytes.back());
    }
    // Picks the overload for views, which is where a module puts its own reader; the base version
    // raises an exception.
    return LerRetorno(ACobranca, linhas);
}

void TgbBanco::RemessaNaoDisponivel() const
{
    // For a module that has a name but no remittance. It takes the name from GetNomeBanco, the
    // module's own override, without a new lookup in the registry.
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(m_codigo, GetNomeBanco()));
}

void TgbBanco::RetornoNaoDisponivel() const
{
    throw Exception(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                        .arg(m_codigo, GetNomeBanco()));
}

QString TgbBanco::MontarCodigoBarra(const TgbTitulo &ATitulo) const
{
    // Worked out first, so a missing or too early due date is reported before any problem with
    // amount or free field.
    const QString fator = CalcularFatorVencimento(ATitulo.DataVencimento);
    // Four decimals first, as the amount is kept, then whole cents.
    const qint64 decimos = std::llround(ATitulo.ValorDocumento * 10000.0);
    // Adding half a cent before the integer division rounds half away from zero: 10.005 is 100050
    // ten-thousandths, plus 50 gives 100100, and divided by 100 gives 1001 cents.
    const qint64 centavos = (decimos + (decimos < 0 ? -50 : 50)) / 100;
    // Ten positions hold at most 99999999.99. A larger amount would lengthen the code and shift
    // every field after it.
    if (centavos < 0 || centavos > Q_INT64_C(9999999999))
        throw Exception(QStringLiteral("O valor do documento (%1) não cabe nas dez posições de valor do código de "
                                       "barras: o código de barras não pode ser gerado.")
                            .arg(valorMonetario(ATitulo.ValorDocumento)));
    const QString valor = QString::number(centavos).rightJustified(10, QLatin1Char('0'));
    const QString campoLivre = GetCampoLivreCodigoBarra(ATitulo);
    // The free field comes from the bank's module and is built from account data of varying
    // length. A length other than 25 would break the fixed positions LinhaDigitavel reads later.
    if (campoLivre.size() != 25)
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 posições em vez de 25: "
                                       "confira agência, conta, carteira e nosso número do título.")
                            .arg(m_codigo)
                            .arg(campoLivre.size()));
    // The 43 digits without the check digit: 3 + 1 + 4 + 10 + 25.
    const QString corpo = m_codigo + QLatin1Char('9') + fator + valor + campoLivre;
    QString digito = Modulo11(corpo, 9, false);
    // Zero is not used as the general check digit of this barcode; 1 takes its place.
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("1");
    // The check digit goes in as the fifth character, which completes the 44 digits.
    return corpo.left(4) + digito + corpo.mid(4);
}

// ---- TgbCobCodBar -------------------------------------------------------------------------------

QString TgbCobCodBar::LinhaDigitavel() const
{
    // The offsets below expect the 44 digits made by MontarCodigoBarra; the length is not checked,
    // and a shorter code gives shorter fields.
    const QString &c = Codigo;
    // Adds the modulo-10 digit of the field and only then places the dot, so the digit is computed
    // on the bare digits.
    const auto campo = [](const QString &digitos, int antesDoPonto) {
        const QString comDigito = digitos + CalcularModulo10(digitos);
        return comDigito.left(antesDoPonto) + QLatin1Char('.') + comDigito.mid(antesDoPonto);
    };
    // The first field takes the four digits before the check digit and the first five of the free
    // field; the other two take the remaining twenty, ten each. They come out with 10, 11 and 11
    // digits.
    const QString campo1 = campo(c.mid(0, 4) + c.mid(19, 5), 5);
    const QString campo2 = campo(c.mid(24, 10), 5);
    const QString campo3 = campo(c.mid(34, 10), 5);
    // The general check digit stands alone as the fourth group, and factor and amount, 14 digits,
    // close the line without a digit of their own.
    return campo1 + QLatin1Char(' ') + campo2 + QLatin1Char(' ') + campo3 + QLatin1Char(' ') + c.mid(4, 1) +
           QLatin1Char(' ') + c.mid(5, 14);
}

// Encodes the digits as Interleaved 2 of 5, where 1 is a wide element and 0 a narrow one, and bars
// and spaces alternate from the first character on.
QString TgbCobCodBar::PadraoBarras() const
{
    static const char *const padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};
    // The word returned here is a marker that Imagem compares literally; the two must stay the
    // same.
    for (const QChar c : Codigo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Erro");
    // Digits are encoded in pairs, so an odd count gets a zero in front, which leaves the number's
    // value unchanged.
    QString digitos = Codigo;
    if (digitos.size() % 2 != 0)
        digitos.prepend(QLatin1Char('0'));
    // The start mark, four narrow elements. Its even length keeps the bars on even positions, as
    // Imagem expects.
    QString padrao = QStringLiteral("0000");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        const char *barras = padroes[digitos.at(i).unicode() - '0'];
        const char *espacos = padroes[digitos.at(i + 1).unicode() - '0'];
        // The first digit of the pair goes into the bars and the second into the spaces between
        // them. For "12", 10001 and 01001 interleave to 1001000011.
        for (int k = 0; k < 5; ++k) {
            padrao += QLatin1Char(barras[k]);
            padrao += QLatin1Char(espacos[k]);
        }
    }
    return padrao + QStringLiteral("100");
}

QImage TgbCobCodBar::Imagem() const
{
    const int altura = 50;
    const QString padrao = PadraoBarras();
    // An invalid code gives a small picture with the error word instead of an exception, so the
    // page can still be drawn.
    if (padrao == QLatin1String("Erro")) {
        QImage erro(60, altura, QImage::Format_RGB32);
        erro.fill(Qt::white);
        QPainter p(&erro);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, erro.width(), altura), Qt::AlignLeft | Qt::AlignTop, padrao);
        p.end();
        return erro.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }
    // Wide elements take three pixels and narrow ones one. Each digit has two wide and three
    // narrow elements, 9 pixels, so 44 digits take 396, and with 4 for the start and 5 for the
    // stop mark the image is 405 pixels wide.
    int largura = 0;
    for (const QChar e : padrao)
        largura += e == QLatin1Char('1') ? 3 : 1;
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    int x = 0;
    for (qsizetype k = 0; k < padrao.size(); ++k) {
        const int w = padrao.at(k) == QLatin1Char('1') ? 3 : 1;
        // Even positions are bars and odd ones spaces; a space is only the white background, but x
        // still has to move past it.
        if (k % 2 == 0)
            p.fillRect(x, 0, w, altura, Qt::black);
        x += w;
    }
    // The painter has to let go of the image before it is converted. The drawing has only black
    // and white, so the threshold conversion to one bit per pixel loses nothing.
    p.end();
    return imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// ---- TgbTitulo ----------------------------------------------------------------------------------

TgbTitulo::TgbTitulo(QObject *AOwner)
    : TComponent(AOwner), LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

// Titles come from a pool of blocks of exactly this size. A derived class of another size does not
// fit the blocks and is taken from the general heap.
void *TgbTitulo::operator new(std::size_t tamanho)
{
    return tamanho == sizeof(TgbTitulo) ? gbcob::ReservaBlocos::DoTamanho<sizeof(TgbTitulo)>().Obter()
                                        : ::operator new(tamanho);
}

void TgbTitulo::operator delete(void *titulo, std::size_t tamanho) noexcept
{
    // Must make the same choice as operator new, because a block has to go back to the place it
    // came from.
    if (tamanho == sizeof(TgbTitulo))
        gbcob::ReservaBlocos::Devolver(titulo);
    else
        ::operator delete(titulo);
}

void TgbTitulo::Assign(const TgbTitulo &ATitulo)
{
    // Parties are copied through their own Assign, so the two titles share no party object. The Qt
    // parent is not copied, and neither is ChaveASBACE, which CodigoBarra sets.
    OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
    TipoOcorrencia = ATitulo.TipoOcorrencia;
    MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
    Cedente.Assign(ATitulo.Cedente);
    Sacado.Assign(ATitulo.Sacado);
    SacadoAvalista.Assign(ATitulo.SacadoAvalista);
    LocalPagamento = ATitulo.LocalPagamento;
    SeuNumero = ATitulo.SeuNumero;
    NossoNumero = ATitulo.NossoNumero;
    NumeroDocumento = ATitulo.NumeroDocumento;
    Carteira = ATitulo.Carteira;
    AceiteDocumento = ATitulo.AceiteDocumento;
    ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
    EspecieDocumento = ATitulo.EspecieDocumento;
    DataProcessamento = ATitulo.DataProcessamento;
    DataDocumento = ATitulo.DataDocumento;
    DataVencimento = ATitulo.DataVencimento;
    DataOcorrencia = ATitulo.DataOcorrencia;
    DataCredito = ATitulo.DataCredito;
    DataAbatimento = ATitulo.DataAbatimento;
    DataDesconto = ATitulo.DataDesconto;
    DataMoraJuros = ATitulo.DataMoraJuros;
    DataProtesto = ATitulo.DataProtesto;
    DataBaixa = ATitulo.DataBaixa;
    ValorDocumento = ATitulo.ValorDocumento;
    DescontoAbatimento = ATitulo.DescontoAbatimento;
    ValorCobrado = ATitulo.ValorCobrado;
    ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
    ValorAbatimento = ATitulo.ValorAbatimento;
    ValorDesconto = ATitulo.ValorDesconto;
    ValorMoraJuros = ATitulo.ValorMoraJuros;
    ValorIOF = ATitulo.ValorIOF;
    ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
    ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
    Instrucoes = ATitulo.Instrucoes;
    EmissaoBoleto = ATitulo.EmissaoBoleto;
    Parcela = ATitulo.Parcela;
    TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
    CobrancaRegistrada = ATitulo.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
}

QString TgbTitulo::CalcularDigitoNossoNumero() const
{
    return TgbBanco::Modulo(Cedente->ContaBancaria->Banco.Codigo(),
                            QStringLiteral("Os boletos para o banco %s não estão disponíveis"))
        ->CalcularDigitoNossoNumero(*this);
}

TgbCobCodBar TgbTitulo::CodigoBarra()
{
    // The module is looked up before the nosso número is tested, so an unknown bank is the first
    // thing reported.
    const auto modulo = TgbBanco::Modulo(Cedente->ContaBancaria->Banco.Codigo(),
                                         QStringLiteral("Os boletos para o banco %s não estão disponíveis"));
    if (NossoNumero.trimmed().isEmpty())
        throw Exception(QStringLiteral("O título não tem nosso número: o código de barras não pode ser gerado."));
    TgbCobCodBar codigoBarra;
    codigoBarra.Codigo = modulo->MontarCodigoBarra(*this);
    // For bank 021 this keeps the free field, the 25 digits from offset 19. For any other bank it
    // is cleared, so a title whose bank was changed carries no old key. This assignment is why the
    // method is not const; when the barcode is refused, the former value stays.
    ChaveASBACE = modulo->Codigo() == QLatin1String("021") ? codigoBarra.Codigo.mid(19) : QString();
    return codigoBarra;
}

void TgbTitulo::FormatarBoleto(QString &AAgenciaCodigoCedente, QString &ANossoNumero, QString &ACarteira,
                               QString &AEspecieDocumento, QString &AUsoBanco) const
{
    std::unique_ptr<TgbBanco> modulo;
    // Only the lookup is covered: a bank without a module leaves the page texts as they are, while
    // an error inside the module's own formatting still reaches the caller. The message is never
    // shown, so a bare %s is enough.
    try {
        modulo = TgbBanco::Modulo(Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("%s"));
    } catch (const Exception &) {
        return;  // the page goes on with its own texts
    }
    modulo->FormatarBoleto(*this, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

QString TgbTitulo::ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3) const
{
    // Returns the plain sum of the three numbers as text: "10", "20" and "5" give "35". A double
    // holds whole numbers exactly up to 2^53, about 15 digits. A text that is not a number raises
    // an exception.
    double soma = 0;
    for (const QString &texto : {Valor1, Valor2, Valor3}) {
        double valor = 0;
        if (!sys::strToFloat(texto, valor))
            throw Exception(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
        soma += valor;
    }
    return sys::floatToStr(soma);
}

// ---- TgbTituloList ------------------------------------------------------------------------------

namespace {
// Marked as never returning, so the callers can use it as a guard and go straight on to the
// access.
[[noreturn]] void indiceForaDaLista(int indice)
{
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(indice));
}
}  // namespace

// Stores a copy, so the caller keeps its own title and later changes to it do not reach the list.
// Returns the position of the copy.
int TgbTituloList::Add(const TgbTitulo &ATitulo)
{
    auto copia = std::make_unique<TgbTitulo>();
    copia->Assign(ATitulo);
    m_itens.push_back(std::move(copia));
    return int(m_itens.size()) - 1;
}

void TgbTituloList::Insert(int Index, TgbTitulo *ATitulo)
{
    // Index equal to Count() is allowed and appends. On a bad index the exception comes before the
    // list takes the title, which then still belongs to the caller. ATitulo must not be null.
    if (Index < 0 || Index > Count())
        indiceForaDaLista(Index);
    if (ATitulo->parent())
        ATitulo->setParent(nullptr);  // the list owns it now, not a former owner as well
    m_itens.insert(m_itens.begin() + Index, std::unique_ptr<TgbTitulo>(ATitulo));
}

void TgbTituloList::Substituir(std::vector<std::unique_ptr<TgbTitulo>> &&ATitulos)
{
#ifndef QT_NO_DEBUG
    // Every title handed over must exist and have no Qt parent, or it would be destroyed twice.
    // The check runs in debug builds only.
    for (const auto &titulo : ATitulos)
        Q_ASSERT(titulo && !titulo->parent());
#endif
    // The former titles are destroyed here, so pointers obtained earlier from Items are no longer
    // valid. The source is then cleared to leave it empty in a defined way.
    m_itens = std::move(ATitulos);
    ATitulos.clear();
}

int TgbTituloList::Remove(TgbTitulo *ATitulo)
{
    // Removal also destroys the title, and ATitulo must not be used afterwards. The result is the
    // position it had, or -1 when it was not in the list and nothing changed.
    const int indice = IndexOf(ATitulo);
    if (indice >= 0)
        m_itens.erase(m_itens.begin() + indice);
    return indice;
}

int TgbTituloList::IndexOf(const TgbTitulo *ATitulo) const
{
    // Compares addresses, not contents: a title passed to Add is not found here, since the list
    // holds its copy.
    for (int i = 0; i < Count(); ++i)
        if (m_itens[size_t(i)].get() == ATitulo)
            return i;
    return -1;
}

// The title stays the property of the list; the pointer is good until the title is removed or
// replaced.
TgbTitulo *TgbTituloList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        indiceForaDaLista(Index);
    return m_itens[size_t(Index)].get();
}

void TgbTituloList::SetItem(int Index, TgbTitulo *ATitulo)
{
    if (Index < 0 || Index >= Count())
        indiceForaDaLista(Index);
    // Setting the title already in that place must do nothing, because reset with the same pointer
    // would delete it and keep the dead address. Otherwise the old title is destroyed, and the new
    // one is first detached from its Qt parent so that it has one owner.
    if (m_itens[size_t(Index)].get() != ATitulo) {
        ATitulo->setParent(nullptr);
        m_itens[size_t(Index)].reset(ATitulo);
    }
}

int TgbTituloList::FindInstanceOf(const QMetaObject *AClass, bool AExact, int AStartAt) const
{
    // A negative start counts as zero, and a start past the end finds nothing. inherits is also
    // true for the class itself, so without AExact both AClass and its subclasses match.
    for (int i = qMax(0, AStartAt); i < Count(); ++i) {
        const QMetaObject *classe = m_itens[size_t(i)]->metaObject();
        if (AExact ? classe == AClass : classe->inherits(AClass))
            return i;
    }
    return -1;
}
