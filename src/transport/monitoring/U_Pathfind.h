#pragma once
// The Pathfind operations of the trip-monitoring workspace register themselves by name; the
// loading confirmation they post is reachable on its own.
#include <QString>

class TF_IntegracaoMonitoramentoViagens;

// The confirmation body of the workspace's load list and company, as "ConfirmarCarregamento" posts it.
QString CorpoConfirmacaoCarregamento(TF_IntegracaoMonitoramentoViagens &t);
