// Banco Indusval (Voiter). Its remittance and return files follow the CNAB 400 layout of Itaú.
#include "Classes/GBBoleto/gbCobArquivo.h"

using namespace gbcob;

class TgbBanco653 : public TgbLeiauteItau400 {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M10(Z(c.NN, 8));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return "30000" + NN(c, 8) + Z(c.Emp, 8) + "0000";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ced, 9) + "-" + c.DCed;
        ANossoNumero = Z(c.NN, 8);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }
};

GBCOB_MODULO(653)
