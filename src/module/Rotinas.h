#pragma once
// Free text, number, check-digit and digest routines. The print layouts position every field with
// the fixed-width ones; none of them keeps state. A "blank" here is U+0020 only.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

// Fixed-width text. The padding count comes from the untrimmed length, and nothing is ever cut.
QString RetiraEspacosDireita(const QString &texto);
QString RetiraEspacosEsquerda(const QString &texto);
QString RetiraEspacos(const QString &texto);
QString AlinhaDireita(const QString &texto, int largura);
QString AlinhaEsquerda(const QString &texto, int largura);
QString ZerosEsquerda(const QString &texto, int largura);
QString Replica(QChar caractere, int quantidade);
QString ReplicaTexto(const QString &texto, int quantidade);
QString Espacos(int quantidade);
// Removes quantidade characters from the 1-based posicao (as the string Delete does).
QString ApagaTexto(const QString &texto, int posicao, int quantidade);
QString TrocaCaractere(const QString &texto, QChar de, QChar para);

// Clean-up and numbers
QString SomenteNumeros(const QString &texto);
QString Numero15Digitos(const QString &texto);
QString TiraAcentos(const QString &texto);
QString SubstituiAcentos(const QString &texto);
// Reads a number written with the module's separators (thousands points allowed); padrao otherwise.
double TextoParaValor(const QString &texto, double padrao);
// Rounds to casas decimals, ties to even (the client-side rounding of amounts).
double ArredondaCasas(double valor, quint8 casas);
QVariant Nvl(const QVariant &valor, const QVariant &padrao);
// "Janeiro" .. "Dezembro"; an empty text outside 1 to 12.
QString MesPorExtenso(quint8 mes);
QDateTime PrimeiroDiaMes(const QDateTime &data);

struct TDataHoraDesmembrada {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};
TDataHoraDesmembrada DesmembraDataHora(const QDateTime &dataHora);

// The file of the module (or of the program it is linked into).
QString NomeArquivoModulo();

// Check digits. Barcode (44), typeable line (32 to 47: its fields end at position 32) and
// agency/account refuse other lengths (false or an empty digit); a non-digit character in them
// raises a conversion error.
bool ValidaCodigoBarras(const QString &codigoBarras);
bool ValidaLinhaDigitavel(const QString &linhaDigitavel);
QString DigitoAgenciaConta(const QString &numero);
QString Modulo11(const QString &digitos, int pesoMaximo, bool modoResto);
// Weights 2, 1, 2 ... from the right, each product counted by its digits; 10 minus the remainder
// (0 for none). A non-digit raises the conversion error.
QString Modulo10(const QString &digitos);
// Modulus 10 or 11; characters that are not digits are skipped; any other modulus gives 0.
int DigitoModulo(const QString &digitos, int modulo);

// SHA-1 (FIPS 180): the five chaining words, the 64-byte block being filled, how many of its
// bytes are filled and the message length in bits.
using TSHA1Digest = std::array<quint8, 20>;
struct TSHA1Context {
    std::array<quint32, 5> estado{};
    std::array<quint8, 64> bloco{};
    int indice = 0;
    quint64 bits = 0;
    bool iniciado = false;
};
void SHA1Init(TSHA1Context &contexto);
void SHA1Update(TSHA1Context &contexto, const void *dados, qsizetype quantidade);
void SHA1Final(TSHA1Context &contexto, TSHA1Digest &digest);
// One compression of the context's full block into its chaining words; the block (and the
// message schedule) are cleared afterwards and the block starts empty again.
void SHA1Compress(TSHA1Context &contexto);
// The digest of the text's UTF-8 bytes.
void SHA1Texto(const QString &texto, TSHA1Digest &digest);
QString SHA1Hexa(const TSHA1Digest &digest);

// Six bits per symbol over the module's own symbol order (setting "codificacao/alfabeto_base64",
// shared with whoever decodes the text); not standard Base64, no padding.
QString CodificaBase64(const QString &texto);
QString AlfabetoBase64();
// The run-time library's URL encoding: letters, digits and ! $ ' ( ) * - . @ _ kept, a blank as
// "+", every other byte of the UTF-8 form as "%XX". Both names are the same routine.
QString CodificaURL(const QString &texto);
QString CodificaTextoURL(const QString &texto);
