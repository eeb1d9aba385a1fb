#pragma once
// The bounds of a received XML (an NF-e or a CT-e from a file, the e-Doc service or the received
// documents), checked before any tree is built of it.
#include <QString>

// The largest XML an intake reads, in bytes: the setting nota_entrada/tamanho_maximo_xml_mb, 10 MB
// when unset (the largest NF-e the layout allows, 990 items with every tax group, is under 5 MB).
qint64 TamanhoMaximoXmlEntrada();
// The file's text, refused by its size before it is read.
QString LeArquivoXmlEntrada(const QString &caminho);
// Refuses (Exception) an empty text, one that is no XML, one over the size, and for an NF-e one of
// more than 990 items or with a negative note total, in one pass over the text.
void VerificaXmlEntrada(const QString &texto, bool nfe);
