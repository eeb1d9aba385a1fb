// Sicoob.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco756 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SICOOB"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return CalcularDigitoSicoob(Z(c.Ag, 4), Z(c.Ced, 9) + Z(c.DCed, 1), Z(c.NN, 7));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return Z(c.Cart, 1) + Z(c.Ag, 4) + Z(c.Cart, 2) + Z(RemoverZerosEsquerda(c.Ced), 6) + Z(c.DCed, 1) +
               NN(c, 7) + Z(CalcularDigitoNossoNumero(ATitulo), 1) +
               Formatar(ATitulo.Parcela, 3, true, QLatin1Char('0'));  // "1" gives "100"
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(RemoverZerosEsquerda(c.Ced), 6) + c.DCed;
        ANossoNumero = Z(c.NN, 7);
        if (ATitulo.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1)
            ANossoNumero += "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 1);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { return false; }

private:
    // Branch, beneficiary code with its digit and nosso número weighted 3, 1, 9, 7 from the left.
    static QString CalcularDigitoSicoob(const QString &agencia, const QString &cedente, const QString &nossoNumero)
    {
        static const int pesos[4] = {3, 1, 9, 7};
        const QString digitos = agencia + cedente + nossoNumero;
        int soma = 0;
        for (int i = 0; i < digitos.size(); ++i)
            soma += Algarismo(digitos, i) * pesos[i % 4];
        const int dv = 11 - soma % 11;
        return QString::number(dv >= 10 ? 0 : dv);
    }
};

GBCOB_MODULO(756)
