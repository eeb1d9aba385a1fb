// HSBC, registered and unregistered collection.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

class TgbBanco399 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("HSBC"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // Registered titles use NN at width 10 and limit 7; the others pass NN at its own length
        // with limit 9.
        if (ATitulo.CobrancaRegistrada != 0)
            return M11(Z(c.NN, 10), 7);
        return M11(c.NN, 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        if (ATitulo.CobrancaRegistrada != 0) {
            // Correspondent 637 writes the account digit as it stands.
            QString conta = Z(c.Ct, 5) + Z(c.DCt, 2);
            // The account part must stay 7 characters long: a one-character DCt goes with Ct at 6,
            // a two-character one with Ct at 5.
            if (c.Corr == QLatin1String("637"))
                conta = (c.DCt.size() == 1 ? Z(c.Ct, 6) : Z(c.Ct, 5)) + c.DCt;
            // 10 + 1 + 4 + 7 + 3 makes 25.
            return NN(c, 10) + M11(NN(c, 10), 7) + Z(c.Ag, 4) + conta + "001";
        }
        NN(c, 16);  // its last three digits stay off the free field
        // 7 + 13 + 4 + 1 also makes 25. qMax matters for an NN under three characters: left()
        // returns the whole string for a negative count.
        return Z(c.Ced, 7) + Z(c.NN.left(qMax(0, int(c.NN.size()) - 3)), 13) + Z(ATitulo.DataJuliana, 4) + "2";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AEspecieDocumento.clear();
        // Unless the value is 1, only AEspecieDocumento is changed and the other texts stay as the
        // caller passed them.
        if (ATitulo.CobrancaRegistrada != 1)
            return;
        const bool seis = c.Corr == QLatin1String("637") && c.DCt.size() == 1;
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + (seis ? Z(c.Ct, 6) + "-" + c.DCt : Z(c.Ct, 5) + "-" + Z(c.DCt, 2));
        ANossoNumero = Z(c.NN, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(399)
