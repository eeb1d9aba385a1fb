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
