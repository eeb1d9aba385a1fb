#pragma once
// What every caller of the document-manager service shares: the scheme it is reached over and
// the request that keeps the window painting while the service answers.
#include "net/HttpClient.h"

#include <QString>

// "http" (as the service speaks) or "https" from the edoc/esquema setting; any other raises.
QString EsquemaManagerEdoc();
// The request runs beside the interface thread, which keeps repainting (no user input) until the
// answer or the client's time-out arrives, under the wait cursor.
net::HttpResponse EnviaManagerSemCongelar(const net::HttpClient &cliente, const net::HttpRequest &requisicao);
// The base address of the service from a stored host and port: a host written with its scheme
// (in any letter case, blanks around it dropped) keeps it, "https" or "http"; any other host
// takes the installation's scheme.
QString EnderecoManagerEdoc(const QString &host, const QString &porta);
// The service reads some values as they are sent, nothing decoded: true when a line break or one
// of `separadores` in the value would end it early and start another field.
bool AlteraCamposManagerEdoc(const QString &valor, const QString &separadores);
// The account's Cookie line value ("ManagerAPIWeb=cnpj=...;"), each value as stored; a line
// break or a ";" in any of them is refused.
QByteArray CookieManagerEdoc(const QString &cnpj, const QString &grupo, const QString &usuario, const QString &senha);
