// Citibank.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco745 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("CITIBANK"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.NN, 11), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return "3" + Z(c.Cart, 3) + Z(c.Conv.trimmed(), 9) + NN(c, 11) + CalcularDigitoNossoNumero(ATitulo);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Conv.trimmed(), 9);
        ANossoNumero = NN(c, 10, DestinoNN::Boleto) + "-" + CalcularDigitoNossoNumero(ATitulo);
        if (ATitulo.EspecieDocumento == edDuplicataMercantil)
            AEspecieDocumento = QStringLiteral("DM");
        else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
            AEspecieDocumento = QStringLiteral("DMI");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(745)
