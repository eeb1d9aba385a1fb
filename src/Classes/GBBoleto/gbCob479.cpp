// BankBoston.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco479 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Bank Boston"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.NN, 8), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return Z(c.Ced, 9) + NN(c, 14) + CalcularDigitoNossoNumero(ATitulo) + "8";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = c.Ag + "/" + c.Ced;
        ANossoNumero = B(c.NN, 14) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = L(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(479)
