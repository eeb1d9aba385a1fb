// Banestes: a two-digit nosso-número check and the ASBACE key as the free field.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

// First ASBACE digit: modulo 10 with weights 2, 1 (a product above 9 counts less 9).
QString CalcularPrimeiroDigitoASBACE(const QString &chave) { return M10(chave); }

// Second digit on the key and the first; a remainder of 1 moves the first digit on and retries.
QString CalcularSegundoDigitoASBACE(const QString &chave, int &primeiro)
{
    for (;;) {
        const int r = R11(chave + QString::number(primeiro), 7).toInt();
        if (r != 1)
            return QString::number(r == 0 ? 0 : 11 - r);
        primeiro = (primeiro + 1) % 10;
    }
}

QString CalcularDigitosASBACE(const QString &chave)
{
    int primeiro = CalcularPrimeiroDigitoASBACE(chave).toInt();
    const QString segundo = CalcularSegundoDigitoASBACE(chave, primeiro);
    return QString::number(primeiro) + segundo;
}

class TgbBanco021 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANESTES"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        const QString nn = Z(c.NN, 8);
        const QString d1 = M11(nn, 9);
        return d1 + M11(nn + d1, 10);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        const QString chave = NN(c, 8) + Z((c.Ct + c.DCt).left(11), 11) + "4" + "021";
        return chave + CalcularDigitosASBACE(chave);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ced, 11) + "-" + c.DCed;
        ANossoNumero = Z(c.NN, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(021)
