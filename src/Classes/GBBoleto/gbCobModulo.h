#pragma once
// What the bank modules share: the title's fields under the short names the bank rules use, the
// field widths, and the rule families that several banks follow.
#include "Classes/GBBoleto/gbCobranca.h"

namespace gbcob {

// X (n): right-aligned, zero-filled, the rightmost n characters kept.
inline QString Z(const QString &x, int n) { return Formatar(x, n, false, QLatin1Char('0')); }
// X (n, blank) and X (n, left).
inline QString B(const QString &x, int n) { return Formatar(x, n, false, QLatin1Char(' ')); }
inline QString L(const QString &x, int n) { return Formatar(x, n, true, QLatin1Char(' ')); }
inline QString M10(const QString &x) { return CalcularModulo10(x); }
inline QString M11(const QString &x, int base) { return CalcularModulo11(x, base, false); }
inline QString R11(const QString &x, int base) { return CalcularModulo11(x, base, true); }
inline QString S11(const QString &x, int base) { return CalcularModulo11Safra(x, base, false); }

// The beneficiary's account and codes of a title.
struct Campos {
    explicit Campos(const TgbTitulo &t)
        : titulo(t),
          Ag(t.Cedente->ContaBancaria->CodigoAgencia),
          DAg(t.Cedente->ContaBancaria->DigitoAgencia),
          Posto(t.Cedente->ContaBancaria->PostoAgencia),
          Ct(t.Cedente->ContaBancaria->NumeroConta),
          DCt(t.Cedente->ContaBancaria->DigitoConta),
          Corr(t.Cedente->ContaBancaria->BancoCorrespondente),
          Ced(t.Cedente->CodigoCedente),
          DCed(t.Cedente->DigitoCodigoCedente),
          Conv(t.Cedente->CodigoConvenio),
          Emp(t.Cedente->CodigoEmpresaBanco),
          NN(t.NossoNumero),
          Cart(t.Carteira),
          Uso(t.Cedente->ContaBancaria->UsoBanco)
    {
    }
    const TgbTitulo &titulo;
    QString Ag, DAg, Posto, Ct, DCt, Corr, Ced, DCed, Conv, Emp, NN, Cart, Uso;
};

// Where a nosso número is written, for the words of its refusal.
enum class DestinoNN { CodigoBarra, Remessa, Boleto };

// NN (n) of the barcode's free field, a remittance line or the page. A nosso número whose digits
// (leading zeros aside) do not fit in the n positions is refused: cut to its last digits it would
// be another title's number.
QString NN(const Campos &c, int n, DestinoNN destino = DestinoNN::CodigoBarra);

// One digit of a digit text as a number; any other character raises the conversion error.
int Algarismo(const QString &texto, int indice);

// The Bradesco check digit on a 13-digit base: remainder of weights 2 to 7; 1 gives "P".
QString DigitoBradesco(const QString &base);

// Banks whose free field is branch, portfolio, agreement and a ten-digit nosso número with its
// modulo-10 digit (212, 224, 246, 604, 643, 707); each keeps its own page texts.
class TgbBancoConvenio : public TgbBanco {
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override;
};

// Banks that follow Bradesco's layout without correspondent rules (329, 457).
class TgbBancoLeiauteBradesco : public TgbBanco {
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override;
};

}  // namespace gbcob

// One factory per bank module, registered under "TgbBanco" + the code.
#define GBCOB_MODULO(codigo)                                                                   \
    std::unique_ptr<TgbBanco> CriarTgbBanco##codigo()                                          \
    {                                                                                          \
        auto modulo = std::make_unique<TgbBanco##codigo>();                                    \
        modulo->SetCodigo(QStringLiteral(#codigo));                                            \
        return modulo;                                                                         \
    }
