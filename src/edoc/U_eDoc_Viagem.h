#pragma once
// The trip-monitoring and traceability clients as the workspace reaches them: one interface, so
// tests can record the calls; without one set the workspace uses the clients themselves.
#include <QString>

class IIntegracaoViagem {
public:
    virtual ~IIntegracaoViagem() = default;
    // Sends the trip of a load list to monitoring: its protocol (below 1 when refused), message
    // and copies of the XML exchanged.
    virtual void EnviaViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Protocolo, double Empresa, double Romaneio,
                                          bool GravaRetorno, QString &Mensagem) = 0;
    // Cancels a sent trip: protocol below 1 when refused.
    virtual void CancelaViagemMonitoramento(int IdViagem, const QString &Identificador, const QString &Cnpj, double Empresa,
                                            QString &XmlRetorno, int &Protocolo, bool GravaRetorno, QString &Mensagem) = 0;
    // Sends a load list's traceability XML; raises on failure.
    virtual void EnviaRomaneioSafeTrace(QString &Xml, bool GravaXml, double Empresa, double Romaneio) = 0;
};

// The trip-monitoring (layout R) and traceability clients of the transport subsystem.
IIntegracaoViagem &IntegracaoViagemPadrao();
