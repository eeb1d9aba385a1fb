// QI SCD: Bradesco's layout.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

// The digit and the free field come from TgbBancoLeiauteBradesco, so a change there also changes
// this bank; only the name, slip texts and file results are set here.
class TgbBanco329 : public TgbBancoLeiauteBradesco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("QI SCD"); }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente =
            Z(c.Ag, 4) + "/" + Z(c.Ced, qMax(7, int(c.Ced.size()))) + "-" + c.DCed;
        // A longer NN is cut to its first eleven characters before printing.
        ANossoNumero = Z(c.NN.left(11), 11) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        // AUsoBanco keeps the caller's value when Uso is blank.
        if (!c.Uso.trimmed().isEmpty())
            AUsoBanco = Z(c.Uso, 7);
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { return false; }
};

GBCOB_MODULO(329)
