// The workspace's interface to the trip-monitoring and traceability clients.
#include "edoc/U_eDoc_Viagem.h"
#include "transport/monitoring/U_IntegracaoMonitoramento.h"
#include "transport/traceability/WSIntegracaoSafeTrace.h"

namespace {

// Forwards each interface call unchanged to the free function of the same name. The leading :: is
// required: without it the name would find the member itself and the call would recurse.
class IntegracaoViagem final : public IIntegracaoViagem {
public:
    void EnviaViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Protocolo, double Empresa, double Romaneio, bool GravaRetorno,
                                  QString &Mensagem) override
    {
        ::EnviaViagemMonitoramento(XmlEnvio, XmlRetorno, Protocolo, Empresa, Romaneio, GravaRetorno, Mensagem);
    }
    void CancelaViagemMonitoramento(int IdViagem, const QString &Identificador, const QString &Cnpj, double Empresa, QString &XmlRetorno,
                                    int &Protocolo, bool GravaRetorno, QString &Mensagem) override
    {
        ::CancelaViagemMonitoramento(IdViagem, Identificador, Cnpj, Empresa, XmlRetorno, Protocolo, GravaRetorno, Mensagem);
    }
    void EnviaRomaneioSafeTrace(QString &Xml, bool GravaXml, double Empresa, double Romaneio) override
    {
        ::EnviaRomaneioSafeTrace(Xml, GravaXml, Empresa, Romaneio);
    }
};

}  // namespace

IIntegracaoViagem &IntegracaoViagemPadrao()
{
    // Built on the first call, and later calls return the same object. The class adds no fields,
    // so nothing is carried from one call to the next. The reference must not be deleted by
    // callers.
    static IntegracaoViagem padrao;
    return padrao;
}
