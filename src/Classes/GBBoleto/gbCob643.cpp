// Banco Pine S/A: the agreement layout of bank 212 with its own page texts.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco643 : public TgbBancoConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Pine S/A"); }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        const QString dv = CalcularDigitoNossoNumero(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ced, 7);
        ANossoNumero = Z(c.Ag, 4) + "/" + Z(c.Cart, 3) + "/" + Z(c.NN, 10) + dv;
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso;
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(643)
