// DAYCOVAL: the agreement layout of bank 212 with its own page texts.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco707 : public TgbBancoConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral("DAYCOVAL"); }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        const QString dv = CalcularDigitoNossoNumero(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "-" + c.DAg + "/" + Z(c.Ced, 7) + "-" + c.DCed;
        ANossoNumero = Z(c.Ag, 4) + c.DAg + "/" + Z(c.Cart, 3) + "/" + Z(c.NN, 10) + "-" + dv;
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso;
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { return false; }
};

GBCOB_MODULO(707)
