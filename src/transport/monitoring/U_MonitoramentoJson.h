#pragma once
// What the REST providers' operations share to build their requests: the selections they open for
// the workspace's load list, a column's text as the provider receives it, and a JSON document
// written in the order its keys are given (Qt's object model sorts them).
#include "db/Query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <list>
#include <vector>

class TF_IntegracaoMonitoramentoViagens;

// A provider's selection: a child query of the workspace, made on first use.
struct SelecaoMonitoramento {
    const char *nome;
    QString sql;
};
TQuery *Selecao(TF_IntegracaoMonitoramentoViagens &t, const std::vector<SelecaoMonitoramento> &tabela, const char *nome);
// Reopens a selection for the workspace's load list and company (and the extra keys given).
TQuery *ReabreSelecao(TF_IntegracaoMonitoramentoViagens &t, TQuery *q, const QList<QPair<const char *, QVariant>> &outros = {});

// A number as the database writes it: plain decimals with a point, whatever the workstation's
// locale, whole numbers bare.
QString TextoDecimal(double d);
// The text of a column of the current row: empty for Null (or no row); numbers as TextoDecimal.
QString TextoCampo(TQuery *q, const char *coluna);

struct JsonOrdenado {
    // A literal is written as it stands: a number, true, false or null.
    enum Tipo { Texto, Literal, Lista, Objeto } tipo = Objeto;
    QString valor;
    // An object's keys, its values at the same place in itens; a list (not a vector) so that the
    // reference add() hands back stays good while more members are added.
    std::vector<QString> chaves;
    std::list<JsonOrdenado> itens;

    static JsonOrdenado texto(const QString &v);
    static JsonOrdenado literal(const QString &v);
    static JsonOrdenado nulo() { return literal(QStringLiteral("null")); }
    static JsonOrdenado logico(bool v) { return literal(v ? QStringLiteral("true") : QStringLiteral("false")); }
    static JsonOrdenado lista();
    JsonOrdenado &add(const QString &chave, const JsonOrdenado &v);
    JsonOrdenado &add(const char *chave, const QString &v) { return add(QString::fromLatin1(chave), texto(v)); }
    JsonOrdenado &add(const char *chave, const JsonOrdenado &v) { return add(QString::fromLatin1(chave), v); }

    QString escreve(bool indentado, int nivel = 0) const;
};
