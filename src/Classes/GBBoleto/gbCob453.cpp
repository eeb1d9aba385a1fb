// Banco Rural: the nosso número is checked together with the contract.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
QString contrato(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente->ContaBancaria;
    return Z(conta.TipoContrato, 2) + Z(conta.NumeroContrato, 7) + Z(conta.DigitoContrato, 1);
}
}  // namespace

class TgbBanco453 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO RURAL"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        const int r = CalcularModulo10Pesos(Z(c.Ag, 4) + contrato(ATitulo) + Z(c.NN, 7)).toInt();
        return QString::number(r == 0 ? 0 : 10 - r);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return "0" + Z(c.Ag, 3) + contrato(ATitulo) + NN(c, 7) + Z(CalcularDigitoNossoNumero(ATitulo), 1) + "000";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente =
            Z(c.Ag, 4) + " " + Z(ATitulo.Cedente->ContaBancaria->TipoConta, 2) + "." + Z(c.Ct, 7) + "-" + c.DCt;
        ANossoNumero = Z(c.NN, 7) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = QStringLiteral("CV");
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = Z(c.Uso, 10);
    }

    bool GerarRemessa(TgbCobranca &, QStringList &) const override { RemessaNaoDisponivel(); }
    bool LerRetorno(TgbCobranca &, const TgbLinhasRetorno &) const override { RetornoNaoDisponivel(); }
};

GBCOB_MODULO(453)
