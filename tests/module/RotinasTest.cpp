// Text, number, check-digit and digest routines, and the amount-in-words and CPF/CNPJ components.
#include "db/DatabaseError.h"
#include "module/CheckCPFCGC.h"
#include "module/Extenso.h"
#include "ExtensoCasos.h"
#include "module/Rotinas.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Turns the UTF-8 literals of this file into text, so accented letters count as one character each
// in the width tests.
QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// Restores the decimal separator a test changes.
struct SeparadorDecimal {
    // Saves the current separator in the initializer list, before the body overwrites it. The
    // setting is global to the program, so the destructor puts it back even when a test returns
    // early.
    explicit SeparadorDecimal(QChar c) : antes(sys::formatSettings().DecimalSeparator) { sys::formatSettings().DecimalSeparator = c; }
    ~SeparadorDecimal() { sys::formatSettings().DecimalSeparator = antes; }
    QChar antes;
};

}  // namespace

// Widths are minimums. AlinhaDireita(" ab", 5) counts three characters, adds two blanks and
// appends the trimmed "ab", which gives four characters in all. ApagaTexto counts positions from
// 1: deleting 3 from position 2 of "abcdef" leaves "aef", a count past the end is cut, and a start
// of 0 or past the text changes nothing.
TEST(Rotinas, FixedWidthText)
{
    // The calls run while the table is being built, so a failing row reports the obtained and the
    // expected text, not the call that produced them.
    struct Caso {
        QString obtido, esperado;
    } casos[] = {
        {AlinhaDireita("abc", 5), "  abc"},
        {AlinhaDireita(" ab", 5), "  ab"},  // width counted on the untrimmed text
        {AlinhaDireita("abcdef", 3), "abcdef"},  // never cut
        {AlinhaDireita("", 3), "   "},
        {AlinhaDireita(u("Ação"), 6), u("  Ação")},
        {AlinhaEsquerda(u("São "), 6), u("São  ")},
        {AlinhaEsquerda("", 2), "  "},
        {ZerosEsquerda("123", 6), "000123"},
        {ZerosEsquerda("1234567", 6), "1234567"},
        {RetiraEspacosEsquerda("    x"), "x"},
        {RetiraEspacosEsquerda("    "), ""},
        {RetiraEspacosDireita("x \t "), "x \t"},  // only U+0020 is a blank
        {RetiraEspacos(u("  Moóca  ")), u("Moóca")},
        {Replica('*', 3), "***"},
        {Replica('*', 0), ""},
        {Replica('*', -2), ""},
        {ReplicaTexto(" *", 3), " * * *"},
        {ReplicaTexto("ab", 0), ""},
        {Espacos(2), "  "},
        {ApagaTexto("abcdef", 2, 3), "aef"},
        {ApagaTexto("abcdef", 5, 10), "abcd"},
        {ApagaTexto("abcdef", 0, 2), "abcdef"},
        {ApagaTexto("abcdef", 7, 1), "abcdef"},
        {TrocaCaractere("12.345.678", '.', '-'), "12-345-678"},
        {SomenteNumeros(u("12.345-6/7 ç")), "1234567"},
        {SomenteNumeros(""), ""},
        {Numero15Digitos("12.345-6"), "000000000123456"},
        {Numero15Digitos("abc"), "000000000000000"},
        {Numero15Digitos("00042"), "000000000000042"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

// Each input goes through both routines because their tables differ. TiraAcentos also turns quotes
// and apostrophes into blanks and reduces signs such as "²" to "2". SubstituiAcentos leaves those
// alone but handles "Ü", "ü" and "ð", which the first one keeps.
TEST(Rotinas, AccentsAreReplacedByTheirTables)
{
    struct Caso {
        const char *entrada, *tiraAcentos, *substituiAcentos;
    } casos[] = {
        {"Ação", "Acao", "Acao"},
        {"", "", ""},
        {"ÁÉÍÓÚ áéíóú ÂÊÔ âêô ÃÕ ãõ Çç Ññ", "AEIOU aeiou AEO aeo AO ao Cc Nn", "AEIOU aeiou AEO aeo AO ao Cc Nn"},
        {"Ü ü ð", "Ü ü ð", "U u ð"},  // 220, 252 and 240 are not in the first table
        {"d'Ávila \"Sul\"", "d Avila  Sul ", "d'Avila \"Sul\""},
        {"º ª ° ² ³ ß ½ £ Œ Š Ž ž ƒ Ÿ ”", "o a o 2 3 b     R S Z z f Y  ", "º ª ° ² ³ ß ½ £ Œ Š Ž ž ƒ Ÿ ”"},
        {"Ø Æ æ ý ÿ", "O A a y y", "Ø Æ æ ý ÿ"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(TiraAcentos(u(c.entrada)), u(c.tiraAcentos)) << c.entrada;
        EXPECT_EQ(SubstituiAcentos(u(c.entrada)), u(c.substituiAcentos)) << c.entrada;
    }
}

TEST(Rotinas, TextToValueWithBrazilianSeparators)
{
    // With a comma as decimal separator the dots count as thousands separators and are dropped:
    // "1.234,56" is read as 1234.56. Text that is not a number returns the caller's default, here
    // -1. That includes "nan" and "inf", which Qt's own conversion would accept.
    SeparadorDecimal virgula(QLatin1Char(','));
    struct Caso {
        const char *texto;
        double esperado;
    } casos[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"1.234.567", 1234567}, {"-0,5", -0.5}, {" 12,5 ", 12.5},
        {"", -1}, {"abc", -1}, {"1,2,3", -1}, {"12,5x", -1}, {"nan", -1}, {"inf", -1},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(TextoParaValor(c.texto, -1), c.esperado) << c.texto;

    // Created while the first guard is still alive. The two are destroyed in reverse order, so
    // this one restores the comma and the first then restores the separator in force before the
    // test. With a dot as decimal separator, "1.234,56" is no longer a number and the default 0
    // comes back.
    SeparadorDecimal ponto(QLatin1Char('.'));
    EXPECT_EQ(TextoParaValor("1.234,56", 0), 0);
    EXPECT_EQ(TextoParaValor("12", 7), 7);
}

TEST(Rotinas, RoundingTiesToEvenOnCents)
{
    struct Caso {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {0.145, 2, 0.14}, {2.675, 2, 2.68}, {1.005, 2, 1.00}, {1.015, 2, 1.02},
        {-0.125, 2, -0.12}, {0.126, 2, 0.13}, {0.1249, 2, 0.12}, {1234567.895, 2, 1234567.90}, {2.5, 0, 2}, {3.5, 0, 4},
        {-2.5, 0, -2}, {10.0, 2, 10.0}, {1.23456, 3, 1.235}, {-0.001, 2, 0},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(ArredondaCasas(c.valor, quint8(c.casas)), c.esperado) << c.valor << " casas " << c.casas;
    // The comparison above treats -0.0 and 0.0 as equal, so the sign is tested separately. A
    // negative zero could be printed with a minus sign.
    EXPECT_FALSE(std::signbit(ArredondaCasas(-0.001, 2)));
}

TEST(Rotinas, DatesMonthsAndNvl)
{
    // Months are numbered from 1 and the array from 0, hence m - 1. Outside 1 to 12 the routine
    // returns an empty text, as the lines for 0 and 13 check.
    const char *meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MesPorExtenso(quint8(m)), u(meses[m - 1]));
    EXPECT_EQ(MesPorExtenso(0), QString());
    EXPECT_EQ(MesPorExtenso(13), QString());

    const QDateTime t(QDate(2024, 3, 17), QTime(14, 5, 9, 321));
    EXPECT_EQ(PrimeiroDiaMes(t), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    const TDataHoraDesmembrada d = DesmembraDataHora(t);
    EXPECT_EQ((std::vector<int>{d.Ano, d.Mes, d.Dia, d.Hora, d.Minuto, d.Segundo, d.Milissegundo}),
              (std::vector<int>{2024, 3, 17, 14, 5, 9, 321}));

    EXPECT_EQ(Nvl(QVariant(), 5).toInt(), 5);
    // A variant that has a type but no value counts as null too, as an empty numeric field would.
    // The plain 0 on the next line is a value and must survive.
    EXPECT_EQ(Nvl(QVariant(QMetaType(QMetaType::Double)), 5).toInt(), 5);
    EXPECT_EQ(Nvl(0, 5).toInt(), 0);
    EXPECT_FALSE(NomeArquivoModulo().isEmpty());
}

TEST(Rotinas, SlipBarcodeAndTypeableLine)
{
    // Barcode and its typeable line, three banks.
    const char *validos[][2] = {
        {"00196910000000123450000002812345678900000017", "00190000090281234567289000000177691000000012345"},
        {"23798100100001000001234567890123456789012345", "23791234546789012345767890123457810010000100000"},
        {"34194987700000000501090000000012345000100001", "34191090080000001234450001000012498770000000050"},
    };
    for (const auto &v : validos) {
        const QString barra = v[0], linha = v[1];
        EXPECT_TRUE(ValidaCodigoBarras(barra)) << v[0];
        EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << v[1];
        // One digit changed anywhere in the barcode is caught; in the line, within its three fields.
        for (int i = 0; i < 44; ++i) {
            // Adding 1 modulo 10 always yields a different digit, with 9 becoming 0, so each round
            // tests a real change. The original stays intact because a copy is altered.
            QString errado = barra;
            errado[i] = QLatin1Char(char('0' + (barra[i].unicode() - '0' + 1) % 10));
            EXPECT_FALSE(ValidaCodigoBarras(errado)) << v[0] << " digit " << i + 1;
        }
        // The three checked fields take 10, 11 and 11 characters, which makes 32. Characters after
        // them are not covered by the fields' check digits.
        for (int i = 0; i < 32; ++i) {
            QString errada = linha;
            errada[i] = QLatin1Char(char('0' + (linha[i].unicode() - '0' + 3) % 10));
            EXPECT_FALSE(ValidaLinhaDigitavel(errada)) << v[1] << " digit " << i + 1;
        }
        // The general check digit and the factor and amount are not part of the line's checks.
        QString resto = linha;
        // Index 40 lies beyond those 32 characters. The replacement is 9, or 0 where a 9 already
        // stands, so the line does change and is still accepted.
        resto[40] = resto[40] == QLatin1Char('9') ? QLatin1Char('0') : QLatin1Char('9');
        EXPECT_TRUE(ValidaLinhaDigitavel(resto));
    }
    // Other lengths are refused without reading past the end; a non-digit is a conversion error.
    EXPECT_FALSE(ValidaCodigoBarras(QString(validos[0][0]).left(43)));
    EXPECT_FALSE(ValidaCodigoBarras(QString()));
    EXPECT_FALSE(ValidaLinhaDigitavel(QString(validos[0][1]) + "0"));
    // A shorter line is tested as if the positions past its end were zeros: its three fields (up
    // to position 32) are all there from 32 characters on.
    for (int n : {45, 40, 32})
        EXPECT_TRUE(ValidaLinhaDigitavel(QString(validos[1][1]).left(n))) << n;
    // Cutting to 31 characters removes the third field's check digit, a 7 in this line. It is then
    // read as 0, which does not match, so the line is refused.
    EXPECT_FALSE(ValidaLinhaDigitavel(QString(validos[1][1]).left(31)));
    EXPECT_THROW(ValidaCodigoBarras(QString(validos[0][0]).replace(10, 1, "x")), Exception);
    EXPECT_THROW(ValidaLinhaDigitavel(QString(validos[0][1]).replace(3, 1, ".")), Exception);
}

TEST(Rotinas, ModuloRoutines)
{
    // The textbook examples of the bank documents: 261533-4 (modulo 10) and 261533-9 (modulo 11).
    EXPECT_EQ(DigitoModulo("261533", 10), 4);
    // From the right, with weights 2, 3, 4 and so on, 261533 gives 6 + 9 + 20 + 5 + 36 + 14 = 90.
    // 90 mod 11 is 2, and 11 - 2 is 9. For modulo 10 the weights alternate 2 and 1 and the digits
    // of each product are added: 6 + 3 + 1 + 1 + 3 + 2 = 16, and 4 is missing to 20.
    EXPECT_EQ(DigitoModulo("261533", 11), 9);
    EXPECT_EQ(DigitoModulo("26.15-33", 10), 4);  // non-digits skipped, no weight used up
    EXPECT_EQ(DigitoModulo("0123-4567", 11), 9);
    EXPECT_EQ(DigitoModulo("01230067896", 10), 3);
    EXPECT_EQ(DigitoModulo("0", 10), 0);
    // A modulus other than 10 or 11 has no rule here, and the expected answer is 0 rather than an
    // exception.
    EXPECT_EQ(DigitoModulo("261533", 9), 0);

    // An NF-e key's last digit is Modulo11 of the 43 before it, weights 2..9.
    const QString chave = "35240311222333000181550010000012341123456781";
    // The key has 44 digits. The last one is compared with what Modulo11 computes from the other
    // 43, so the key serves as both input and expected result.
    EXPECT_EQ(Modulo11(chave.left(43), 9, false), chave.right(1));
    // pesoMaximo is the weight after which the sequence starts again at 2. With modoResto true the
    // result is the remainder itself, otherwise 11 minus the remainder, and 0 where that would
    // have two digits: "6" gives 12, remainder 1, and 11 - 1 = 10 becomes "0". The empty text also
    // gives "0".
    struct Modulo {
        const char *digitos;
        int pesoMaximo;
        bool modoResto;
        const char *esperado;
    } modulos[] = {
        {"261533", 9, false, "9"},
        {"261533", 9, true, "2"},    // 90 mod 11
        {"1", 9, false, "9"},        // 2 mod 11 = 2 → 11 − 2
        {"5", 9, false, "1"},        // 10 → 11 − 10
        {"6", 9, false, "0"},        // 12 mod 11 = 1 → 0
        {"", 9, false, "0"},
        {"11111111", 3, true, "9"},  // weights 2, 3, 2, 3, ... : 20 mod 11
        {"11111111", 9, true, "0"},  // weights 2 to 9: 44 mod 11
    };
    for (const Modulo &m : modulos)
        EXPECT_EQ(Modulo11(m.digitos, m.pesoMaximo, m.modoResto), QString(m.esperado)) << m.digitos << " " << m.pesoMaximo;
    EXPECT_THROW(Modulo11("12a4", 9, false), Exception);

    // The expected digits agree with weights rising from 2 at the right. "1234" gives 8 + 9 + 8 +
    // 5 = 30, remainder 8, digit 3. "123456" gives 77, remainder 0, digit 0. Seven digits are
    // still accepted, while eight give an empty text instead of a digit.
    struct Caso {
        const char *numero, *digito;
    } agencias[] = {{"123456", "0"}, {"1234", "3"}, {"0000011", "6"}, {"", "0"}, {"12345678", ""}};
    for (const Caso &c : agencias)
        EXPECT_EQ(DigitoAgenciaConta(c.numero), QString(c.digito)) << c.numero;
    EXPECT_THROW(DigitoAgenciaConta("12-4"), Exception);
}

TEST(Rotinas, Sha1IsTheStandardDigestOfTheUtf8Text)
{
    struct Caso {
        QString texto;
        const char *hexa;
    } casos[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {u("Ação"), "d621dc82376bdd29d32bd90b5765ed1fd983acbd"},
    };
    for (const Caso &c : casos) {
        TSHA1Digest d{};
        SHA1Texto(c.texto, d);
        EXPECT_EQ(SHA1Hexa(d), QString(c.hexa));
    }
    // Fed in pieces, the same digest; the context is spent after the final step.
    TSHA1Context ctx;
    SHA1Init(ctx);
    // The split falls inside a block, so the context has to carry the buffered bytes and the
    // running length from one call to the next.
    SHA1Update(ctx, "a", 1);
    SHA1Update(ctx, "bc", 2);
    TSHA1Digest d{};
    SHA1Final(ctx, d);
    EXPECT_EQ(SHA1Hexa(d), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // After SHA1Final the context is marked as not started and its words are zeroed, so it no
    // longer holds the digest. Another message needs SHA1Init first.
    EXPECT_FALSE(ctx.iniciado);
    EXPECT_EQ(ctx.estado, (std::array<quint32, 5>{}));
    // FIPS 180's two-block message (448 bits: the length goes to a second block), and lengths
    // about the block's edges against the platform's own digest.
    SHA1Texto(QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"), d);
    EXPECT_EQ(SHA1Hexa(d), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // Padding needs one byte for the end mark and eight for the length. 55 bytes fill a block
    // exactly (55 + 1 + 8 = 64), while 56 need a second one. 63, 64 and 65 test the block's edge
    // itself, and 127 and 128 the next edge.
    for (int n : {55, 56, 63, 64, 65, 127, 128, 200}) {
        const QByteArray m(n, 'x');
        SHA1Texto(QString::fromLatin1(m), d);
        EXPECT_EQ(SHA1Hexa(d), QString::fromLatin1(QCryptographicHash::hash(m, QCryptographicHash::Sha1).toHex())) << n;
    }
}

// One compression of FIPS 180's padded block of "abc" from the initial values gives its digest
// as the chaining words, and leaves the block empty and cleared.
TEST(Rotinas, Sha1CompressIsOneCompressionOfTheBlock)
{
    TSHA1Context ctx;
    SHA1Init(ctx);
    // The block is built by hand as padding would leave it: the text, the 0x80 end mark, zeros,
    // and the length in bits in the last eight bytes, most significant first. A length of 24
    // therefore needs only byte 63.
    ctx.bloco = {};
    ctx.bloco[0] = 'a';
    ctx.bloco[1] = 'b';
    ctx.bloco[2] = 'c';
    ctx.bloco[3] = 0x80;
    ctx.bloco[63] = 24;  // 3 bytes, 24 bits
    // 64 marks the block as full. SHA1Compress is called directly here, without SHA1Update or
    // SHA1Final, and must bring the index back to 0 for the next block.
    ctx.indice = 64;
    SHA1Compress(ctx);
    EXPECT_EQ(ctx.estado, (std::array<quint32, 5>{0xa9993e36u, 0x4706816au, 0xba3e2571u, 0x7850c26cu, 0x9cd0d89du}));
    EXPECT_EQ(ctx.bloco, (std::array<quint8, 64>{}));
    EXPECT_EQ(ctx.indice, 0);
}

namespace {

// Reverses the six-bit encoding over an alphabet, to show nothing is lost.
QByteArray decodifica(const QString &texto, const QString &alfabeto)
{
    QByteArray r;
    quint32 acc = 0;
    int bits = 0;
    for (QChar c : texto) {
        // A character outside the alphabet gives -1 and is reported as a failure. The loop goes
        // on, so the bytes decoded after that mean nothing.
        const int i = int(alfabeto.indexOf(c));
        EXPECT_GE(i, 0);
        acc = (acc << 6) | quint32(i);
        bits += 6;
        // Bits collect until there is a whole byte. For "abc" the symbols 24 and 22 give 1558 in
        // 12 bits. The upper eight are 97, "a", and the lower four, worth 6, wait for the next
        // symbol. Masking them keeps the accumulator from growing. Bits left when the text ends
        // are the encoder's filling and are dropped.
        if (bits >= 8) {
            bits -= 8;
            r += char((acc >> bits) & 0xFF);
            acc &= (1u << bits) - 1;
        }
    }
    return r;
}

}  // namespace

TEST(Rotinas, SixBitEncodingRoundTripsWithItsOwnAlphabet)
{
    // The settings go to a file in a temporary directory before the first call that reads the
    // alphabet. The result therefore does not depend on the machine's own settings, and the
    // alphabets written below do not reach them.
    QTemporaryDir dir;
    const QString antes = sys::settingsFile();
    sys::setSettingsFile(dir.filePath("novra.ini"));

    const QString alfabeto = AlfabetoBase64();
    EXPECT_EQ(alfabeto.size(), 64);
    EXPECT_NE(alfabeto, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    for (const QByteArray &texto : {QByteArray(""), QByteArray("a"), QByteArray("ab"), QByteArray("abc"),
                                   QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d")}) {
        const QString codificado = CodificaBase64(QString::fromLatin1(texto));
        // One symbol carries six bits and the division rounds up: one byte gives (8 + 5) / 6 = 2
        // symbols, two bytes give 3 and three give 4.
        EXPECT_EQ(codificado.size(), (texto.size() * 8 + 5) / 6);  // no padding
        EXPECT_EQ(decodifica(codificado, alfabeto), texto);
    }
    // "abc" = 011000 010110 001001 100011: symbols 24, 22, 9 and 35 of the alphabet.
    EXPECT_EQ(CodificaBase64("abc"), QString() + alfabeto[24] + alfabeto[22] + alfabeto[9] + alfabeto[35]);

    // The order is a setting shared with the decoder; a broken one is refused, not half used.
    const QString padrao = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // With the usual alphabet configured the result is ordinary Base64 without its "=" signs. It
    // also shows that the setting is read again at each call, since the default order was in use
    // just before.
    sys::setSetting("codificacao/alfabeto_base64", padrao);
    EXPECT_EQ(CodificaBase64("abc"), "YWJj");
    EXPECT_EQ(CodificaBase64("ab"), "YWI");
    // Still 64 characters, but "A" appears twice and "/" is missing, so checking the length alone
    // would accept it. Two values would share one symbol and the text could not be decoded.
    sys::setSetting("codificacao/alfabeto_base64", padrao.left(63) + "A");
    EXPECT_THROW(CodificaBase64("abc"), Exception);

    sys::setSettingsFile(antes);
}

TEST(Rotinas, UrlEncoding)
{
    // A blank becomes "+", so a real plus sign has to be written as %2B. Other escaped characters
    // are written byte by byte from their UTF-8 form with capital hexadecimal digits: "ç" gives
    // %C3%A7 and the euro sign three groups. Signs such as "@", "!" and "$" pass unchanged.
    struct Caso {
        QString texto;
        const char *esperado;
    } casos[] = {
        {u("a b&ç"), "a+b%26%C3%A7"},
        {"", ""},
        {"AZaz09-._*", "AZaz09-._*"},
        {"a+b=c/d?e#f%~", "a%2Bb%3Dc%2Fd%3Fe%23f%25%7E"},
        {u("São Paulo €"), "S%C3%A3o+Paulo+%E2%82%AC"},
        {"a@b.c!$'()", "a@b.c!$'()"},
        {"l1\r\nl2;x,y:z", "l1%0D%0Al2%3Bx%2Cy%3Az"},
    };
    for (const Caso &c : casos) {
        // Both routines must give the same text for each row, so a change to one of them alone
        // shows up here.
        EXPECT_EQ(CodificaTextoURL(c.texto), QString(c.esperado)) << c.texto.toStdString();
        EXPECT_EQ(CodificaURL(c.texto), QString(c.esperado)) << c.texto.toStdString();
    }
}

TEST(Extenso, AmountsInWords)
{
    // One object serves the whole table, so Text() has to follow each new value and keep nothing
    // from the one before.
    TExtenso extenso;
    for (const extenso::Caso &c : extenso::casos()) {
        extenso.SetValue(QString::fromLatin1(c.valor).toDouble());
        EXPECT_EQ(extenso.Text(), u(c.texto)) << c.valor;
    }

    // Blank currency words: plain numbers, as for a due day or a year.
    TExtenso numeros;
    // All four words are blanked, singular and plural, units and cents. The rows cover 1 as well
    // as larger numbers, so a currency word left behind in either form would show.
    numeros.SetCurrencySingular("");
    numeros.SetCurrencyPlural("");
    numeros.SetCentsSingular("");
    numeros.SetCentsPlural("");
    struct Numero {
        double valor;
        const char *texto;
    } simples[] = {{1, "um"}, {15, "quinze"}, {2024, "dois mil e vinte e quatro"}, {1999, "mil, novecentos e noventa e nove"},
                   {1000000, "um milhão"}};
    for (const Numero &n : simples) {
        numeros.SetValue(n.valor);
        EXPECT_EQ(numeros.Text(), u(n.texto)) << n.valor;
    }
}

TEST(CheckCPFCGC, CheckDigitsMasksAndRepeatedDigits)
{
    TCheckCPF cpf;
    TCheckCGC cgc;
    // Numbers are accepted bare or with the usual mask, but not with other separators:
    // "529_982_247_25" has the right digits and is refused. Repeated digits such as 111.111.111-11
    // satisfy the check-digit arithmetic and have to be turned down by a rule of their own.
    struct Caso {
        const char *numero;
        bool valido;
    } cpfs[] = {
        {"52998224725", true}, {"529.982.247-25", true}, {"111.444.777-35", true},
        {"529.982.247-24", false}, {"52998224752", false}, {"5299822472", false}, {"529982247250", false},
        {"111.111.111-11", false}, {"00000000000", false}, {"", false}, {"529.982.247-2X", false}, {"529_982_247_25", false},
    };
    for (const Caso &c : cpfs)
        EXPECT_EQ(cpf.Check(c.numero), c.valido) << c.numero;
    // In the alphanumeric rows "A" counts 65 - 48 = 17, and digits keep their own value under the
    // same rule. Small letters are accepted as capitals. The last two places must be digits, which
    // is why "3F" and "_-35" fail.
    Caso cnpjs[] = {
        {"11222333000181", true}, {"11.222.333/0001-81", true}, {"00.000.000/0001-91", true},
        {"11.222.333/0001-80", false}, {"11.222.333/0001-18", false}, {"1122233300018", false},
        {"11.111.111/1111-11", false}, {"00000000000000", false}, {"", false}, {"52998224725", false},
        // Alphanumeric: letters count their code minus 48; the check digits stay numeric.
        {"12ABC34501DE35", true}, {"12.ABC.345/01DE-35", true}, {"12.abc.345/01de-35", true},
        {"12.ABC.345/01DE-36", false}, {"12.ABC.345/01DF-35", false}, {"12.ABC.345/01DE-3F", false}, {"12.ABC.345/01D_-35", false},
    };
    for (const Caso &c : cnpjs)
        EXPECT_EQ(cgc.Check(c.numero), c.valido) << c.numero;
    EXPECT_FALSE(cpf.Check("11222333000181"));
    EXPECT_FALSE(cpf.Check("529.982.24A-25"));  // a CPF stays numeric
}
