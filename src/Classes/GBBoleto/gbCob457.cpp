// UY3: Bradesco's layout.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco457 : public TgbBancoLeiauteBradesco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("UY3"); }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "-" + c.DAg + "/" + Z(c.Ced, qMax(7, int(c.Ced.size()))) + "-" + c.DCed;
        ANossoNumero = Z(c.Cart, 2) + "/" + Z(c.NN, 11) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso;
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { return false; }
};

GBCOB_MODULO(457)
