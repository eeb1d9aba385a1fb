#pragma once
// The trip monitoring of layout "R": a load list's trip (deliveries, invoices, items) sent to the
// SOAP trip-monitoring service and cancelled there, with the outcome recorded on the load list.
// The routines return a protocol (-1 when no answer came), a message and copies of the XML
// instead of raising, so that the caller logs one load list and goes on with the next.
#include <QColor>
#include <QString>

class TRichEdit;

namespace U_IntegracaoMonitoramento {

// Appends a line to a log pane in that colour (bold unless black) and lets the screen repaint.
void AdicionaLinhaLog(TRichEdit *Edit, const QString &Texto, const QColor &Cor);

}  // namespace U_IntegracaoMonitoramento

void EnviaViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Protocolo, double Empresa, double Romaneio, bool GravaRetorno,
                              QString &Mensagem);
void CancelaViagemMonitoramento(int IdViagem, const QString &Identificador, const QString &Cnpj, double Empresa, QString &XmlRetorno,
                                int &Protocolo, bool GravaRetorno, QString &Mensagem);
