// Bradesco; its rules follow the correspondent bank of the beneficiary's account.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

// R11 gives the remainder r, and the digit is 11 - r: r = 4 gives 7. Two remainders would give two
// characters and are handled apart: r = 1 would be 10 and becomes P, r = 0 would be 11 and becomes
// 0.
QString gbcob::DigitoBradesco(const QString &base)
{
    const int r = R11(base, 7).toInt();
    if (r == 1)
        return QStringLiteral("P");
    return r == 0 ? QStringLiteral("0") : QString::number(11 - r);
}

QString TgbBancoLeiauteBradesco::CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const
{
    const Campos c(ATitulo);
    return DigitoBradesco(Z(c.Cart, 2) + Z(c.NN, 11));
}

QString TgbBancoLeiauteBradesco::GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const
{
    const Campos c(ATitulo);
    // 4 + 2 + 11 + 7 + 1 fills the 25 positions. The check digit of the number has no place here.
    return Z(c.Ag, 4) + Z(c.Cart, 2) + NN(c, 11) + Z(c.Ct, 7) + QLatin1Char('0');
}

namespace {

// Correspondent 422 numbers by the year of issue, so a reprint keeps its barcode.
QString anoEmissao(const TgbTitulo &t)
{
    // Without a valid DataDocumento the current year is used. A year such as 2005 leaves 5 after
    // the modulo, padded to 05 to keep the prefix two characters long.
    const QDate data = t.DataDocumento.isValid() ? t.DataDocumento : QDate::currentDate();
    return QString::number(data.year() % 100).rightJustified(2, QLatin1Char('0'));
}

// YY + NN (8) + its Safra digit: the nosso número of correspondent 422.
QString nossoNumeroSafra(const Campos &c)
{
    // Year (2), number (8) and digit (1) make 11 characters, the same length as the plain number
    // this replaces, so the fields around it keep their positions.
    const QString nn8 = NN(c, 8);
    return anoEmissao(c.titulo) + nn8 + S11(nn8, 9);
}

}  // namespace

// The correspondent in c.Corr chooses the rule separately in the digit, the free field and the
// slip, so a new one must be checked against all three. A code without a branch in a method takes
// that method's last, general case.
class TgbBanco237 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BRADESCO S.A."); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // Two characters of CodigoAgenciaCorrespondente plus nine of NN again make 11, so the
        // digit still covers 13 characters with Cart. Cedente and its ContaBancaria must be set.
        if (c.Corr == QLatin1String("320"))
            return DigitoBradesco(Z(c.Cart, 2) + Z(ATitulo.Cedente->ContaBancaria->CodigoAgenciaCorrespondente, 2) +
                                  Z(c.NN, 9));
        if (c.Corr == QLatin1String("422"))
            return DigitoBradesco(Z(c.Cart, 2) + nossoNumeroSafra(c));
        return DigitoBradesco(Z(c.Cart, 2) + Z(c.NN, 11));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // These six characters are common to all branches; each then adds 11 + 7 + 1 to reach 25.
        // Correspondents 229 and 707 differ from the general case by placing Ced where the others
        // place Ct.
        const QString inicio = Z(c.Ag, 4) + Z(c.Cart, 2);
        if (c.Corr == QLatin1String("229") || c.Corr == QLatin1String("707"))
            return inicio + NN(c, 11) + Z(c.Ced, 7) + QLatin1Char('0');
        if (c.Corr == QLatin1String("422"))
            return inicio + nossoNumeroSafra(c) + Z(c.Ct, 7) + QLatin1Char('0');
        return inicio + NN(c, 11) + Z(c.Ct, 7) + QLatin1Char('0');
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        // The width grows with the code: a Ced of 9 characters asks for 9, one of 5 asks for 7.
        const int larguraCedente = qMax(7, int(c.Ced.size()));
        AAgenciaCodigoCedente = Z(c.Ag, 4) + QLatin1Char('-') + c.DAg + QLatin1Char('/') + Z(c.Ced, larguraCedente) +
                                QLatin1Char('-') + c.DCed;
        const QString dv = CalcularDigitoNossoNumero(ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        if (c.Corr.isEmpty() && ATitulo.Cedente->ContaBancaria->NossoNumeroRegraPadrao == 1) {
            ANossoNumero = Z(c.Cart, 3) + QLatin1Char('/') + Z(c.NN.left(4), 4) + QLatin1Char('/') + Z(c.NN, 7) +
                           QLatin1Char('-') + dv;
            ACarteira = Z(c.Cart, 3);
            // With a blank Uso the parameter is not written, so the caller's own text stays in
            // AUsoBanco.
            if (!c.Uso.trimmed().isEmpty())
                AUsoBanco = Z(c.Uso, 7);
        } else if (c.Corr == QLatin1String("422")) {
            ANossoNumero = Z(c.Cart, 2) + QLatin1Char('/') + nossoNumeroSafra(c) + QLatin1Char('-') + dv;
            ACarteira = Z(c.Cart, 2);
            AUsoBanco = c.Uso.trimmed().isEmpty() ? QStringLiteral("CIP130") : c.Uso.trimmed();
        } else {
            ANossoNumero = Z(c.Cart, 2) + QLatin1Char('/') + Z(c.NN, 11) + QLatin1Char('-') + dv;
            ACarteira = Z(c.Cart, 2);
            AUsoBanco = c.Uso;
        }
    }

    // Both file operations report false and leave their arguments untouched, so the caller has to
    // test the result.
    bool GerarRemessa(TgbCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { return false; }
};

GBCOB_MODULO(237)
