#pragma once
// The Trafegus operations of the trip-monitoring workspace register themselves by name; the trip
// document they send is reachable on its own.
#include <QString>

class TF_IntegracaoMonitoramentoViagens;

// The trip document of the workspace's load list and company, as "InserirViagem" posts it.
QString DocumentoViagemTrafegus(TF_IntegracaoMonitoramentoViagens &t);
