#pragma once
// A file fetched from an address into a local path (the stand-in for URLDownloadToFile), limited
// to the service that gave the address: an http or https address on the origin's host and port,
// whose content begins as one of the accepted kinds. Anything else is refused before a byte is
// written.
#include "net/HttpClient.h"

#include <QByteArrayList>
#include <QString>

namespace net {

// The kinds a downloaded document may be: a PDF ("%PDF") or an XML text ("<", after any byte-order
// mark and blanks).
bool ConteudoPdf(const QByteArray &corpo);
bool ConteudoXml(const QByteArray &corpo);

enum class TipoDownload { Pdf, Xml, PdfOuXml };

// GETs `url` (with `headers`) and writes the body to `arquivo`. Raises Exception when the address
// is not http/https on the host and port of `origem`, when the answer is not 2xx, when the body is
// not of the kind asked, or when the file cannot be written.
void URLDownloadToFile(const HttpClient &cliente, const QString &url, const QString &origem, const QString &arquivo, TipoDownload tipo,
                       const HttpHeaders &headers = {});

// Whether `url` is http or https on the same host and port as `origem` (default ports by scheme).
bool MesmaOrigem(const QString &url, const QString &origem);

}  // namespace net
