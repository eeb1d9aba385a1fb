#pragma once
// The Ravex billed-trip operations of the trip-monitoring workspace register themselves by name
// (with "SequenciaViagemFaturada", the send sequence of "Envia", and "openQuerys"); the bodies
// they post, from the current rows of their selections, are reachable on their own.
#include <QString>

class TF_IntegracaoMonitoramentoViagens;

QString CorpoViagemFaturada(TF_IntegracaoMonitoramentoViagens &t);
QString CorpoEntrega(TF_IntegracaoMonitoramentoViagens &t);
// The invoice of vSequencialNota, and the current item of its items.
QString CorpoNotaFiscal(TF_IntegracaoMonitoramentoViagens &t);
QString CorpoItemNotaFiscal(TF_IntegracaoMonitoramentoViagens &t);
