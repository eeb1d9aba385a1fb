#pragma once
// Report layouts kept as data (a blob of a table): a line-based text of ours that writes a report's
// page, bands, groups and components and builds the report again. Each line is a keyword and
// key=value pairs with percent-encoded values; a sub-report's own report sits between "begin" and
// "end". Datasets are named pipelines, looked up by name when the layout is loaded.
#include <QByteArray>
#include <QHash>
#include <QString>

class TCustomReport;
class TDataSet;

namespace rpt {

using Pipelines = QHash<QString, TDataSet *>;

// The report as layout text; the datasets it uses are written by their pipeline names.
QByteArray saveTemplate(TCustomReport *report, const Pipelines &pipelines);
// Builds the layout into an empty report; raises on a malformed layout or an unknown pipeline.
void loadTemplate(TCustomReport *report, const QByteArray &text, const Pipelines &pipelines);

}  // namespace rpt
