#pragma once
// The trip-monitoring and traceability clients as the workspace reaches them: one interface, so
// the clients of their own subsystem plug in and tests record the calls.
#include <QString>

class IIntegracaoViagem {
public:
    virtual ~IIntegracaoViagem() = default;
    // Sends the trip of a load list to monitoring: its protocol (below 1 when refused) and message.
    virtual void EnviaViagemMonitoramento(double romaneio, double empresa, double &protocolo, QString &mensagem) = 0;
    // Sends a load list's traceability XML; raises on failure.
    virtual void EnviaRomaneioSafeTrace(double romaneio, double empresa) = 0;
};
