// Banco do Nordeste.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

// Builds Banco do Nordeste slips around a nosso número of seven positions. The check digit is
// calculated from that number alone, and both the free field and the printed number call the same
// method for it, so bar code and slip agree.
class TgbBanco004 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO DO NORDESTE"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.NN, 7), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // The widths add up to the 25 positions of the free field: 4 + 7 + 1 + 7 + 1 + 2 + 3.
        // Widening one part means narrowing another.
        return Z(c.Ag, 4) + Z(c.Ct, 7) + Z(c.DCt, 1) + NN(c, 7) + Z(CalcularDigitoNossoNumero(ATitulo), 1) +
               Z(c.Cart, 2) + "000";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "-" + c.DAg + "/" + Z(c.Ced, 7) + "-" + c.DCed;
        ANossoNumero = Z(c.NN, 7) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(004)
