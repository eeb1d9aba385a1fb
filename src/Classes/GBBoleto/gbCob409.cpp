// Unibanco.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
// The second digit covers the first one, so dv must be computed beforehand. The leading 1 is also
// the prefix printed before the number on the slip.
QString digitoComposto(const Campos &c, const QString &dv) { return M11("1" + Z(c.NN, 10) + dv, 9); }
}  // namespace

class TgbBanco409 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("UNIBANCO"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.NN, 10), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        const QString dv = CalcularDigitoNossoNumero(ATitulo);
        // 2 + 6 + 4 + 1 + 10 + 1 + 1 makes 25. The due date must be valid: an invalid QDate
        // formats as an empty string, and the field would lose six positions.
        return "04" + ATitulo.DataVencimento.toString(QStringLiteral("yyMMdd")) + Z(c.Ag, 4) + Z(c.DAg, 1) +
               NN(c, 10) + dv + digitoComposto(c, dv);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        const QString dv = CalcularDigitoNossoNumero(ATitulo);
        AAgenciaCodigoCedente = B(c.Ag, 4) + "-" + Z(c.DAg, 1) + "/" + Z(c.Ced, 6) + "-" + Z(c.DCed, 1);
        // Both digits are printed, built from the same dv as in the barcode, so slip and free
        // field agree.
        ANossoNumero = "1/" + Z(c.NN, 10) + dv + "/" + digitoComposto(c, dv);
        ACarteira = L(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(409)
