#pragma once
// The XML layer's failures as a clerk reads them. The reader (Qt's) describes a document it
// cannot read in English, and the binding's own failures keep the platform's texts ("Interface
// not supported", "Node "x" not found", ...), which programs and logs compare. What reaches a
// message box or a log the clerk reads goes through XmlErrorForClerk once.
#include <QString>

// A reader's description of why a document does not parse, in Portuguese; a description this
// table does not know becomes a plain "estrutura XML inválida".
QString XmlReaderErrorText(const QString &readerError);

// The parse failure of a document: where it stopped and why, in Portuguese.
QString XmlParseErrorText(qint64 line, qint64 column, const QString &readerError);

// A failure's text with every text of the XML layer it holds said in Portuguese; any other
// text is returned as it is.
QString XmlErrorForClerk(const QString &text);
