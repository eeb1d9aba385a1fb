// Santander; nosso números of more than seven digits are written with twelve.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
// Builds Santander slips whose nosso número has two widths. A number of up to seven digits is
// written with 7 positions and a longer one, say of eight digits, with 12. The check digit and the
// printed number share this choice, while the free field repeats the test.
QString nossoNumero(const Campos &c) { return c.NN.size() > 7 ? Z(c.NN, 12) : Z(c.NN, 7); }
}  // namespace

class TgbBanco033 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Santander"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(nossoNumero(c), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // The short number gets five zeros in front, so both cases take 12 positions and the free
        // field stays at 25: 1 + 7 + 12 + 1 + 1 + 3.
        const QString nn = c.NN.size() > 7 ? NN(c, 12) : "00000" + NN(c, 7);
        return "9" + Z(c.Ced, 7) + nn + CalcularDigitoNossoNumero(ATitulo) + "0" + Z(c.Cart, 3);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + (c.Ced.size() > 7 ? Z(c.Ced, 9) : Z(c.Ced, 7));
        ANossoNumero = nossoNumero(c) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(033)
