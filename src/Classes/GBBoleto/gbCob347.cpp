// Sudameris.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
// NN is part of the input, so this digit belongs to the title and not to the account: the agency
// and code text on the slip can differ from one title to the next.
QString digitoCedente(const Campos &c) { return M10(Z(c.NN, 13) + Z(c.Ag, 4) + Z(c.Ced, 7)); }

QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    // An unlisted type gives an empty text, so the slip shows no document type instead of a
    // catch-all code.
    default: return QString();
    }
}
}  // namespace

class TgbBanco347 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SUDAMERIS"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // Neither the free field nor the slip below uses this digit; both take digitoCedente(),
        // which has other inputs and widths.
        return M11(Z(c.Cart, 2) + Z(c.NN, 6), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // 4 + 7 + 1 + 13 fills the 25 free positions.
        return Z(c.Ag, 4) + Z(c.Ced, 7) + digitoCedente(c) + NN(c, 13);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "." + Z(c.Ced, 7) + "." + digitoCedente(c);
        ANossoNumero = Z(c.NN, 13);
        ACarteira = L(c.Cart, 2);
        AEspecieDocumento = especie(ATitulo.EspecieDocumento);
        AUsoBanco = c.Uso.trimmed();
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(347)
