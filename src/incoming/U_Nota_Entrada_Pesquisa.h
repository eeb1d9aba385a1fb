#pragma once
// The search line of the incoming-invoice workspace: one field, one operator of a fixed list and
// one content, turned into one condition for the marker /*FILTRO*/ of a list. Only the operator
// enters the SQL text; the content always travels bound.
#include <QString>
#include <QVariant>

// The text reduced to its digits.
QString SomenteDigitos(const QString &texto);

namespace pesquisa_nota_entrada {

enum Campo { Documento = 0, ChaveAcesso = 1, CodigoEmitente = 2, CpfCnpjEmitente = 3, NomeEmitente = 4 };

// The captions of the fields, in their index order, and of the operators.
QStringList campos();
QStringList operadores();

struct Criterio {
    bool valido = true;        // false: the content does not convert for the field
    QString mensagem;          // the information text when not valid
    QString condicao;          // " AND <column> <operator> :PESQUISA", empty without a content
    QVariant valor;            // the bound content (text pattern, text or number)
};

// The condition over the column for the field (the column text is the caller's own, never the
// user's); an operator outside the fixed list is refused.
Criterio monta(int campo, const QString &operador, const QString &conteudo, const QString &coluna);

// The column for each field in the notes list, the received documents (MDE the stored document)
// and the multi-CT-e list (I the CT-e row, N the note, C its client).
QString colunaNotas(int campo);
QString colunaImportaXML(int campo);
QString colunaMultiCTe(int campo);

}  // namespace pesquisa_nota_entrada
