// Caixa Econômica Federal. Its remittance and return files are kept with the file engine.
#include "Classes/GBBoleto/gbCobModulo.h"

using namespace gbcob;

namespace {
QString cedente(const Campos &c, bool seteposicoes)
{
    return seteposicoes ? Z(c.Ced, 7) : Z(c.Ced, 6) + Z(c.DCed, 1);
}

QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return QString();
    }
}
}  // namespace

class TgbBanco104 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.NN, 17), 9);
    }

    // Beneficiary code, then the nosso número with its two type digits moved between its groups.
    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        const QString n = Z(c.NN, 17);
        const QString k = cedente(c, ATitulo.Cedente.Cedente7posicoes) + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) +
                          n.mid(1, 1) + n.mid(8, 9);
        return k + M11(k, 9);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        const bool sete = ATitulo.Cedente.Cedente7posicoes;
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + (sete ? Z(c.Ced, 7) : Z(c.Ced, 6)) + "-" + c.DCed;
        ANossoNumero = Z(c.NN, 17) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = L(c.Cart, 2);
        AEspecieDocumento = especie(ATitulo.EspecieDocumento);
        AUsoBanco = c.Uso.trimmed();
    }
};

GBCOB_MODULO(104)
