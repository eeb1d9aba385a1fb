#pragma once
// The traceability export (Safe Trace): for each order of a load list whose client takes part,
// one XML document with the boxes shipped and the animals behind their production batches,
// stored, sent through the service's client, with a status per load list and a warning e-mail
// when the export fails.
#include <QColor>
#include <QString>

class TRichEdit;

namespace WSIntegracaoSafeTrace {

// The same log line as the trip monitoring's.
void AdicionaLinhaLog(TRichEdit *Edit, const QString &Texto, const QColor &Cor);

}  // namespace WSIntegracaoSafeTrace

// Raises on a missing parameter, and "Falha no envio do XML. Erro: ..." after marking the load
// list pending and queuing the warning e-mail. Xml is never written.
void EnviaRomaneioSafeTrace(QString &Xml, bool GravaXml, double Empresa, double Romaneio);
