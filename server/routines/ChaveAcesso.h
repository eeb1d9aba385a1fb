#pragma once
// The 44-digit access key of an electronic document (NF-e 55, NFC-e 65, CT-e 57, MDF-e 58), one
// rule for every kind: state code, year and month of the emission, the emitter's CNPJ, model,
// series, number, emission type, numeric code and the modulo-11 check digit. NOVRA_NFE.CHAVE_ACESSO
// is the same rule for SQL (and has its PostgreSQL twin, CHAVE_ACESSO.pg.sql).
#include <QDate>
#include <QString>

namespace oracle {
class Session;
}

namespace server {

// The key; empty when a part cannot be written (no state code, a CNPJ that is not 14 characters,
// a number, series or code out of its width).
QString chaveAcesso(int codigoUf, const QDate &emissao, const QString &cnpj, int modelo, int serie, qint64 numero, int tipoEmissao,
                    qint64 codigoNumerico);

// The check digit of the first 43 characters: weights 2 to 9 from the right, remainder 0 or 1
// gives 0. A letter of an alphanumeric CNPJ counts its code minus 48.
// A CNPJ's own characters, upper case: digits and, in an alphanumeric CNPJ, letters.
QString cnpjCaracteres(const QString &texto);
int digitoChaveAcesso(const QString &chave43);

// The numeric code from a candidate: its last 8 digits, moved on by one when they equal the
// document's number (the rule forbids the two being equal).
qint64 codigoNumerico(qint64 numero, qint64 candidato);

// A fresh random numeric code for a document's number.
qint64 novoCodigoNumerico(qint64 numero);

// What the key takes from the emitting company: its state code (the state's IBGE code, else the
// first two digits of its municipality's) and its CNPJ as written in the key.
struct EmitenteChave {
    int codigoUf = 0;
    QString cnpj;
};
EmitenteChave emitenteChave(oracle::Session &s, double codigoEmpresa);

}  // namespace server
