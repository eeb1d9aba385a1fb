/*
 * Pads and cleans text, reads and rounds amounts, computes check digits and produces SHA-1 digests
 * and encoded text. The padding routines rest on Replica, and the strict check-digit routines read
 * characters through digito, which raises on a non-digit, while DigitoModulo skips such
 * characters. A SHA-1 digest runs SHA1Init, SHA1Update as often as needed and then SHA1Final over
 * one context owned by the caller, with SHA1Compress consuming the block whenever 64 bytes are in
 * it. CodificaBase64 takes its symbols from AlfabetoBase64, which checks the configured order
 * first.
 */
#include "module/Rotinas.h"

#include "db/DatabaseError.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <cfloat>
#include <cmath>
#include <dlfcn.h>

namespace {

const QChar kBranco = QLatin1Char(' ');

// Never returns, so digito can go on to its subtraction knowing that the character is in range.
[[noreturn]] void erroConversao(const QString &texto)
{
    throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

// One digit read as a number, as the conversion of a single character does.
int digito(const QString &texto, int indice)
{
    // at() needs an index inside the text, so callers settle the length or loop over size()
    // beforehand.
    const QChar c = texto.at(indice);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        erroConversao(QString(c));
    return c.unicode() - '0';
}

// A product of two digits counts as the sum of its digits.
int somaAlgarismos(int n) { return n / 10 + n % 10; }

const QString &alfabetoPadraoBase64()
{
    static const QString alfabeto = QStringLiteral("0A1B2C3D4E5F6G7H89IJKlMnOPqRsTuVWXyZabcdefghijkLmNopQrStUvwxYz+/");
    return alfabeto;
}

}  // namespace

// ---- fixed-width text -----------------------------------------------------------------------

QString RetiraEspacosDireita(const QString &texto)
{
    // The scan stops at zero, so a text made of blanks alone comes out empty.
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == kBranco)
        --fim;
    return texto.left(fim);
}

QString RetiraEspacosEsquerda(const QString &texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == kBranco)
        ++inicio;
    return texto.mid(inicio);
}

QString RetiraEspacos(const QString &texto)
{
    return RetiraEspacosEsquerda(RetiraEspacosDireita(texto));
}

// With largura 5, "ab" becomes three blanks and "ab". Blanks around the text count towards the
// width and are then dropped: " 7" also gets three blanks and comes out four characters long.
QString AlinhaDireita(const QString &texto, int largura)
{
    return Replica(kBranco, largura - int(texto.size())) + RetiraEspacos(texto);
}

QString AlinhaEsquerda(const QString &texto, int largura)
{
    return RetiraEspacos(texto) + Replica(kBranco, largura - int(texto.size()));
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    return Replica(QLatin1Char('0'), largura - int(texto.size())) + RetiraEspacos(texto);
}

// A zero or negative count gives an empty text. The padding routines count on this, since largura
// minus the length drops below zero for a text longer than its column.
QString Replica(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString &texto, int quantidade)
{
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade)
{
    return Replica(kBranco, quantidade);
}

QString ApagaTexto(const QString &texto, int posicao, int quantidade)
{
    // A start outside the text, position 0 included, or a count below 1 leaves the text as it is.
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    QString r = texto;
    // remove counts from 0 and stops at the end of the text when the count runs past it: "abcdef"
    // with 2 and 3 gives "aef".
    r.remove(posicao - 1, quantidade);
    return r;
}

QString TrocaCaractere(const QString &texto, QChar de, QChar para)
{
    QString r = texto;
    r.replace(de, para);
    return r;
}

// ---- clean-up and numbers -------------------------------------------------------------------

QString SomenteNumeros(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString Numero15Digitos(const QString &texto)
{
    // Written as the number: leading zeros of the text go, then the 15-digit mask fills them in.
    QString digitos = SomenteNumeros(texto);
    // The last digit is kept, so "000" ends as "0" and not as an empty text.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    // "00123" ends as twelve zeros and "123"; a number of more than 15 digits gets no padding and
    // is returned whole.
    return Replica(QLatin1Char('0'), 15 - int(digitos.size())) + digitos;
}

// Swaps characters one for one, symbols becoming blanks instead of vanishing, so the length and
// the column positions stay the same. Characters missing from the table pass unchanged.
QString TiraAcentos(const QString &texto)
{
    // The lambda fills the table on the first call only; later calls search the same constant
    // table.
    static const QHash<char16_t, QChar> tabela = [] {
        QHash<char16_t, QChar> t;
        auto faixa = [&t](char16_t de, char16_t ate, char por) {
            for (char16_t c = de; c <= ate; ++c)
                t.insert(c, QLatin1Char(por));
        };
        for (int c : {34, 39, 163, 164, 169, 172, 177, 182, 222, 247, 254, 8221, 8224, 8225})
            t.insert(char16_t(c), QLatin1Char(' '));
        faixa(188, 191, ' ');
        faixa(192, 198, 'A');
        faixa(224, 230, 'a');
        t.insert(166, QLatin1Char('a'));
        t.insert(170, QLatin1Char('a'));
        t.insert(199, QLatin1Char('C'));
        t.insert(162, QLatin1Char('c'));
        t.insert(231, QLatin1Char('c'));
        t.insert(208, QLatin1Char('D'));
        faixa(200, 203, 'E');
        faixa(232, 235, 'e');
        t.insert(161, QLatin1Char('I'));
        faixa(204, 207, 'I');
        faixa(236, 239, 'i');
        t.insert(209, QLatin1Char('N'));
        t.insert(241, QLatin1Char('n'));
        faixa(210, 214, 'O');
        t.insert(216, QLatin1Char('O'));
        for (int c : {167, 176, 186, 248})
            t.insert(char16_t(c), QLatin1Char('o'));
        faixa(242, 246, 'o');
        faixa(217, 219, 'U');
        t.insert(181, QLatin1Char('u'));
        faixa(249, 251, 'u');
        t.insert(221, QLatin1Char('Y'));
        t.insert(376, QLatin1Char('Y'));
        for (int c : {165, 253, 255})
            t.insert(char16_t(c), QLatin1Char('y'));
        t.insert(223, QLatin1Char('b'));
        t.insert(178, QLatin1Char('2'));
        t.insert(179, QLatin1Char('3'));
        t.insert(338, QLatin1Char('R'));
        t.insert(339, QLatin1Char('S'));
        t.insert(352, QLatin1Char('S'));
        t.insert(381, QLatin1Char('Z'));
        t.insert(382, QLatin1Char('z'));
        t.insert(402, QLatin1Char('f'));
        return t;
    }();
    QString r = texto;
    for (QChar &c : r) {
        const auto it = tabela.constFind(c.unicode());
        if (it != tabela.constEnd())
            c = *it;
    }
    return r;
}

// Replaces accented letters only: 169 and 176, which TiraAcentos turns into a blank and "o", stay
// here. The letter ranges differ too: 197 becomes "A" there and stays here, while 220 becomes "U"
// here and stays there, so the two routines are not interchangeable.
QString SubstituiAcentos(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        char por = 0;
        if (u >= 192 && u <= 196) por = 'A';
        else if (u == 199) por = 'C';
        else if (u >= 200 && u <= 203) por = 'E';
        else if (u >= 204 && u <= 207) por = 'I';
        else if (u == 209) por = 'N';
        else if (u >= 210 && u <= 214) por = 'O';
        else if (u >= 217 && u <= 220) por = 'U';
        else if (u >= 224 && u <= 228) por = 'a';
        else if (u == 231) por = 'c';
        else if (u >= 232 && u <= 235) por = 'e';
        else if (u >= 236 && u <= 239) por = 'i';
        else if (u == 241) por = 'n';
        else if (u >= 242 && u <= 246) por = 'o';
        else if (u >= 249 && u <= 252) por = 'u';
        // Zero means that no range matched, and the character stays.
        if (por)
            c = QLatin1Char(por);
    }
    return r;
}

// Rewrites the text to the form the C locale reads: "1.234,56" loses its point, then its comma
// becomes one, and 1234.56 is parsed. Empty and malformed texts share the result padrao, so a
// caller that must tell them from a real value needs a padrao outside its own range.
double TextoParaValor(const QString &texto, double padrao)
{
    // The steps below take the comma as the decimal sign; with any other separator nothing is
    // parsed.
    if (sys::formatSettings().DecimalSeparator != QLatin1Char(','))
        return padrao;
    QString s = RetiraEspacos(texto);
    // Points go wherever they stand, with no check for groups of three: "1.5" is read as 15.
    s.remove(QLatin1Char('.'));
    if (s.isEmpty() || s.count(QLatin1Char(',')) > 1)
        return padrao;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return padrao;
    return v;
}

// Scales, rounds to a whole number and scales back. With two decimals 2.675 becomes about 267.5,
// whose floor 267 is odd, so it goes up to 268 and gives 2.68; 2.665 has the even floor 266 and
// gives 2.66.
double ArredondaCasas(double valor, quint8 casas)
{
    const double fator = std::pow(10.0, casas);
    const double escalado = valor * fator;
    // floor goes down for negative values too, so one tie test serves both signs: -2.5 without
    // decimals has floor -3 and fraction 0.5, and ends at -2.
    const double piso = std::floor(escalado);
    const double fracao = escalado - piso;
    // A decimal tie (2.675) is rarely exact in binary: a fraction this close to one half is a tie.
    const double tolerancia = std::max(1e-9, std::fabs(escalado) * 8 * DBL_EPSILON);
    double inteiro;
    if (std::fabs(fracao - 0.5) <= tolerancia)
        inteiro = std::fmod(piso, 2.0) == 0 ? piso : piso + 1;
    else
        inteiro = std::round(escalado);
    const double r = inteiro / fator;
    return r == 0 ? 0.0 : r;  // no negative zero
}

// A variant without a value and one holding a null both give padrao; zero and false are values and
// are kept.
QVariant Nvl(const QVariant &valor, const QVariant &padrao)
{
    return (!valor.isValid() || valor.isNull()) ? padrao : valor;
}

QString MesPorExtenso(quint8 mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return QString();
    // The table counts from 0, hence mes - 1, and the ç of "Março" needs the UTF-8 reading.
    return QString::fromUtf8(nomes[mes - 1]);
}

// The result is midnight in local time, whatever time zone data itself carries.
QDateTime PrimeiroDiaMes(const QDateTime &data)
{
    const QDate d = data.date();
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
}

TDataHoraDesmembrada DesmembraDataHora(const QDateTime &dataHora)
{
    TDataHoraDesmembrada r;
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    r.Ano = quint16(d.year());
    r.Mes = quint16(d.month());
    r.Dia = quint16(d.day());
    r.Hora = quint16(t.hour());
    r.Minuto = quint16(t.minute());
    r.Segundo = quint16(t.second());
    r.Milissegundo = quint16(t.msec());
    return r;
}

QString NomeArquivoModulo()
{
    // dladdr finds the loaded object that contains the address of this very function, so a library
    // gets its own name and not that of the program that loaded it. A failed lookup gives an empty
    // text.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&NomeArquivoModulo), &info) == 0 || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

// ---- check digits ---------------------------------------------------------------------------

bool ValidaCodigoBarras(const QString &codigoBarras)
{
    if (codigoBarras.size() != 44)
        return false;
    // Weights run from 2 to 9, right to left, and start over. The position skipped at index 4 uses
    // up no weight: index 5 gets 8 and index 3 gets 9.
    int soma = 0;
    int peso = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4)
            continue;  // the general check digit itself
        soma += digito(codigoBarras, i) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 2 to 10 give 9 down to 1, and 0 and 1 both give 1, so a barcode with 0 at index 4
    // never passes. A sum of 20 leaves 9 and asks for 2.
    const int dv = (resto == 0 || resto == 1) ? 1 : 11 - resto;
    return dv == digito(codigoBarras, 4);
}

bool ValidaLinhaDigitavel(const QString &linhaDigitavel)
{
    // The three fields end at position 32: a shorter line has no field check digits to test;
    // a line of 32 to 46 characters is tested as if the positions past its end were zeros,
    // which the fields never reach.
    if (linhaDigitavel.size() < 32 || linhaDigitavel.size() > 47)
        return false;
    // Fields as (first digit, last digit, check digit), 0-based.
    static const int campos[3][3] = {{0, 8, 9}, {10, 19, 20}, {21, 30, 31}};
    bool valida = true;
    // The weights restart at 2 on the last digit of each field. A product of two digits adds both:
    // 7 times 2 is 14 and counts 5.
    for (const auto &campo : campos) {
        int soma = 0;
        int peso = 2;
        for (int i = campo[1]; i >= campo[0]; --i) {
            soma += somaAlgarismos(digito(linhaDigitavel, i) * peso);
            peso = peso == 2 ? 1 : 2;
        }
        // The outer remainder turns 10 into 0: a sum of 27 asks for 3, a sum of 30 for 0.
        const int dv = (10 - soma % 10) % 10;
        // A wrong digit does not end the loop, so a non-digit in a later field still raises.
        if (dv != digito(linhaDigitavel, campo[2]))
            valida = false;
    }
    return valida;
}

QString DigitoAgenciaConta(const QString &numero)
{
    if (numero.size() > 7)
        return QString();
    // Zeros on the left give each digit the weight of its distance from the right end. "1234" sums
    // 1*5 + 2*4 + 3*3 + 4*2 = 30, leaves 8 and gives "3"; an empty number counts as seven zeros
    // and gives "0".
    const QString n = Replica(QLatin1Char('0'), 7 - int(numero.size())) + numero;
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 7; ++i)
        soma += digito(n, i) * pesos[i];
    const int resto = soma % 11;
    return QString::number((resto == 0 || resto == 1) ? 0 : 11 - resto);
}

// Weights climb from 2 at the last digit to pesoMaximo and start over. "1234" with pesoMaximo 9
// sums 30 and leaves 8, which gives "3", or "8" with modoResto. The bare remainder can be "10", so
// modoResto may return two characters.
QString Modulo11(const QString &digitos, int pesoMaximo, bool modoResto)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(digitos.size()) - 1; i >= 0; --i) {
        soma += digito(digitos, i) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (modoResto)
        return QString::number(resto);
    // Remainder 1 would give 10, which is not a single digit, so it shares the 0 of remainder 0.
    return QString::number(resto > 1 ? 11 - resto : 0);
}

// "1234" sums 8 + 3 + 4 + 1 = 16 and gives "4"; an empty text gives "0".
QString Modulo10(const QString &digitos)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(digitos.size()) - 1; i >= 0; --i) {
        soma += somaAlgarismos(digito(digitos, i) * peso);
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return QString::number(resto == 0 ? 0 : 10 - resto);
}

int DigitoModulo(const QString &digitos, int modulo)
{
    // 0 is also a regular check digit, so the result alone does not tell the caller that the
    // modulus was refused.
    if (modulo != 10 && modulo != 11)
        return 0;
    int soma = 0;
    int peso = 2;
    for (int i = int(digitos.size()) - 1; i >= 0; --i) {
        const QChar c = digitos.at(i);
        // A skipped character does not move the weight on, so "12-34" gives the same as "1234": 4
        // with modulus 10 and 3 with modulus 11.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int d = c.unicode() - '0';
        if (modulo == 10) {
            soma += somaAlgarismos(d * peso);
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += d * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    if (modulo == 10) {
        const int resto = soma % 10;
        return resto == 0 ? 0 : 10 - resto;
    }
    const int resto = soma % 11;
    return (resto == 0 || resto == 1) ? 0 : 11 - resto;
}

// ---- digest and encodings -------------------------------------------------------------------

void SHA1Init(TSHA1Context &contexto)
{
    // Called in the middle of a message, this discards what was fed so far. The flag iniciado lets
    // SHA1Update and SHA1Final tell a started context from a fresh one, which they start
    // themselves.
    contexto.estado = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    contexto.bloco.fill(0);
    contexto.indice = 0;
    contexto.bits = 0;
    contexto.iniciado = true;
}

namespace {
// n must lie between 1 and 31, since a shift by 32 is undefined for a 32-bit value.
quint32 rotacao(quint32 v, int n) { return (v << n) | (v >> (32 - n)); }
}  // namespace

// Expects all 64 bytes of bloco to be filled and does not check indice.
void SHA1Compress(TSHA1Context &contexto)
{
    std::array<quint32, 80> w;
    // The bytes are joined big-endian whatever the machine's own order. The casts come before the
    // shifts because a quint8 is promoted to int, where a shift by 24 could reach the sign bit.
    for (int t = 0; t < 16; ++t)
        w[size_t(t)] = quint32(contexto.bloco[size_t(4 * t)]) << 24 | quint32(contexto.bloco[size_t(4 * t + 1)]) << 16 |
                       quint32(contexto.bloco[size_t(4 * t + 2)]) << 8 | quint32(contexto.bloco[size_t(4 * t + 3)]);
    for (size_t t = 16; t < 80; ++t)
        w[t] = rotacao(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    quint32 a = contexto.estado[0], b = contexto.estado[1], c = contexto.estado[2], d = contexto.estado[3], e = contexto.estado[4];
    for (size_t t = 0; t < 80; ++t) {
        quint32 f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        // Computed before the variables move down, since it needs the old a and e. The sum relies
        // on unsigned arithmetic wrapping at 32 bits.
        const quint32 temp = rotacao(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rotacao(b, 30);
        b = a;
        a = temp;
    }
    // Adding to the earlier words instead of replacing them makes the result depend on the blocks
    // before this one.
    contexto.estado[0] += a;
    contexto.estado[1] += b;
    contexto.estado[2] += c;
    contexto.estado[3] += d;
    contexto.estado[4] += e;
    // Nothing of the message stays behind in the block or the schedule.
    contexto.bloco.fill(0);
    w.fill(0);
    // SHA1Update and SHA1Final go on writing from this index without resetting it themselves.
    contexto.indice = 0;
}

void SHA1Update(TSHA1Context &contexto, const void *dados, qsizetype quantidade)
{
    if (!contexto.iniciado)
        SHA1Init(contexto);
    const auto *p = static_cast<const quint8 *>(dados);
    for (qsizetype i = 0; i < quantidade; ++i) {
        // The block is compressed the moment it is full, so between calls indice stays below 64
        // and SHA1Final has room for its 0x80. How the message is split over calls does not change
        // the digest.
        contexto.bloco[size_t(contexto.indice++)] = p[i];
        contexto.bits += 8;
        if (contexto.indice == 64)
            SHA1Compress(contexto);
    }
}

void SHA1Final(TSHA1Context &contexto, TSHA1Digest &digest)
{
    if (!contexto.iniciado)
        SHA1Init(contexto);
    // Padding goes straight into the block without being counted, so this is the length of the
    // message alone.
    const quint64 bits = contexto.bits;
    // The byte 80 hex, zeros up to 56 bytes of a block, then the length in bits, big-endian.
    contexto.bloco[size_t(contexto.indice++)] = 0x80;
    // The length takes the last 8 bytes of a block. A message of 55 bytes brings indice to 56 and
    // fits in one block; 56 bytes bring it to 57, and the length needs a second one.
    if (contexto.indice > 56) {
        while (contexto.indice < 64)
            contexto.bloco[size_t(contexto.indice++)] = 0;
        SHA1Compress(contexto);
    }
    while (contexto.indice < 56)
        contexto.bloco[size_t(contexto.indice++)] = 0;
    for (int i = 0; i < 8; ++i)
        contexto.bloco[size_t(56 + i)] = quint8(bits >> (56 - 8 * i));
    contexto.indice = 64;
    SHA1Compress(contexto);
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = 0; j < 4; ++j)
            digest[4 * i + j] = quint8(contexto.estado[i] >> (24 - 8 * j));
    // With iniciado false again, the next SHA1Update starts a new message by itself.
    contexto = TSHA1Context{};  // the context is spent
}

void SHA1Texto(const QString &texto, TSHA1Digest &digest)
{
    TSHA1Context contexto;
    SHA1Init(contexto);
    // The array must outlive SHA1Update, which reads through its raw pointer.
    const QByteArray bytes = texto.toUtf8();
    SHA1Update(contexto, bytes.constData(), bytes.size());
    SHA1Final(contexto, digest);
}

// The high half of each byte comes first, so 0x0A becomes "0a"; the 20 bytes give 40 lower-case
// characters.
QString SHA1Hexa(const TSHA1Digest &digest)
{
    static const char hexa[] = "0123456789abcdef";
    QString r;
    r.reserve(40);
    for (quint8 b : digest) {
        r += QLatin1Char(hexa[b >> 4]);
        r += QLatin1Char(hexa[b & 0x0F]);
    }
    return r;
}

QString AlfabetoBase64()
{
    const QString alfabeto = sys::setting(QStringLiteral("codificacao/alfabeto_base64"), alfabetoPadraoBase64()).toString();
    // CodificaBase64 indexes up to 63, so a shorter alphabet would be read past its end, and a
    // repeated symbol could not be decoded to one value.
    if (alfabeto.size() != 64 || QSet<QChar>(alfabeto.begin(), alfabeto.end()).size() != 64)
        throw Exception(QStringLiteral("O alfabeto de codificação configurado (codificacao/alfabeto_base64) deve ter 64 símbolos distintos."));
    return alfabeto;
}

QString CodificaBase64(const QString &texto)
{
    const QString alfabeto = AlfabetoBase64();
    // Characters up to 255 count by their code; any other by the bytes of its UTF-8 form, so every
    // group of six bits stays inside the alphabet.
    QByteArray bytes;
    // "é" goes in as the single byte E9 but "€" as the three bytes E2 82 AC, so the encoded bytes
    // are not plain UTF-8.
    for (QChar c : texto) {
        if (c.unicode() <= 0xFF)
            bytes += char(c.unicode());
        else
            bytes += QString(c).toUtf8();
    }
    QString r;
    quint32 acumulador = 0;
    int bits = 0;
    for (char b : bytes) {
        // At most 4 bits are left from the byte before, so the accumulator never holds more than
        // 12.
        acumulador = (acumulador << 8) | quint8(b);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            r += alfabeto.at(int(acumulador >> bits));
            // Drops the bits already written; left in, they would push the next index beyond 63.
            acumulador &= (1u << bits) - 1;
        }
    }
    // The 2 or 4 bits left over are filled with zeros on the right. "A" (0x41) gives index 16,
    // then its last bits 01 become 010000, again index 16.
    if (bits > 0)
        r += alfabeto.at(int(acumulador << (6 - bits)));
    return r;
}

QString CodificaURL(const QString &texto)
{
    static const char hexa[] = "0123456789ABCDEF";
    static const QByteArray mantidos = QByteArrayLiteral("!$'()*-.@_");
    QString r;
    for (char b : texto.toUtf8()) {
        // char may be signed, and a byte above 7F would then give a negative index into hexa.
        const quint8 u = quint8(b);
        // "+" is not among the kept characters and becomes "%2B", so it cannot be confused with a
        // blank. "ç" takes two bytes and becomes "%C3%A7".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || mantidos.contains(char(u)))
            r += QLatin1Char(char(u));
        else if (u == ' ')
            r += QLatin1Char('+');
        else {
            r += QLatin1Char('%');
            r += QLatin1Char(hexa[u >> 4]);
            r += QLatin1Char(hexa[u & 0x0F]);
        }
    }
    return r;
}

QString CodificaTextoURL(const QString &texto) { return CodificaURL(texto); }
