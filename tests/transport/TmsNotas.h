#pragma once
// An NF-e file as the transport-management service receives it: the access key and the minimal
// nfeProc of a number, from one issuer to one recipient.
#include <QByteArray>
#include <QString>

namespace tmsnotas {

inline const QString EMITENTE = QStringLiteral("11222333000181");
inline const QString DEST = QStringLiteral("44555666000199");

inline QString chaveNFe(int numero)
{
    return QStringLiteral("352612") + EMITENTE + QStringLiteral("55001") + QString::number(numero).rightJustified(9, QLatin1Char('0')) + QStringLiteral("1000000017");
}

inline QByteArray arquivoNFe(int numero)
{
    const QString xml = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\">"
                                       "<ide><serie>1</serie><nNF>%2</nNF><dhEmi>2026-12-17T08:00:00-03:00</dhEmi></ide>"
                                       "<emit><CNPJ>%3</CNPJ></emit><dest><CNPJ>%4</CNPJ></dest></infNFe></NFe></nfeProc>")
                            .arg(chaveNFe(numero))
                            .arg(numero)
                            .arg(EMITENTE, DEST);
    return xml.toUtf8();
}

}  // namespace tmsnotas
