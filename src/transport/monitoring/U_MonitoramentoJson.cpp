/*
 * Builds the pieces of a provider's request from the workspace's queries. Selecao finds or makes a
 * named query, ReabreSelecao binds it to the load list and company now held in the workspace, and
 * TextoCampo turns a column of its current row into text, through TextoDecimal for floating-point
 * values. Those texts go into a JsonOrdenado tree, which escreve walks recursively to produce the
 * document in insertion order. The queries are children of the workspace and keep their row
 * between calls, so what TextoCampo returns depends on where the caller left the cursor.
 */
#include "transport/monitoring/U_MonitoramentoJson.h"

#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "module/U_NOVRA.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <cmath>

// The search covers direct children only; a name that is neither a child nor in the table raises
// an exception.
TQuery *Selecao(TF_IntegracaoMonitoramentoViagens &t, const std::vector<SelecaoMonitoramento> &tabela, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    if (auto *q = t.findChild<TQuery *>(n, Qt::FindDirectChildrenOnly))
        return q;
    for (const SelecaoMonitoramento &s : tabela)
        if (n == QLatin1String(s.nome))
            return NovaQuery(&t, n, s.sql);
    throw Exception(QStringLiteral("Seleção ") + n + QStringLiteral(" desconhecida"));
}

// Closing first makes the new parameter values take effect. The extra keys are bound as
// floating-point numbers.
TQuery *ReabreSelecao(TF_IntegracaoMonitoramentoViagens &t, TQuery *q, const QList<QPair<const char *, QVariant>> &outros)
{
    q->Close();
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(t.vCodigoEmpresa);
    q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(t.vSequencialRomaneio);
    for (const auto &par : outros)
        q->ParamByName(QString::fromLatin1(par.first))->SetAsFloat(par.second.toDouble());
    q->Open();
    return q;
}

QString TextoDecimal(double d)
{
    // A double holds 15 significant digits faithfully; rounded there, a sum of stored decimals
    // (2.7 + 0.2 + 0.1) comes back as the decimal the columns add up to ("3"), never "3." or
    // "3.0000000000000004".
    const int inteiros = d == 0 ? 1 : int(std::floor(std::log10(std::fabs(d)))) + 1;
    // The decimals are what the integer digits leave of 15: 1234.5 has 4, so it is written with 11
    // decimals and then trimmed to "1234.5".
    QString r = QString::number(d, 'f', std::clamp(15 - inteiros, 0, 17));
    // Without a point nothing is trimmed, or the zeros of a whole number such as 100 would go too.
    if (r.contains(QLatin1Char('.'))) {
        while (r.endsWith(QLatin1Char('0')))
            r.chop(1);
        if (r.endsWith(QLatin1Char('.')))
            r.chop(1);
    }
    if (r == QLatin1String("-0"))
        r = QStringLiteral("0");
    return r;
}

QString TextoCampo(TQuery *q, const char *coluna)
{
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    TField *f = q->FindField(QString::fromLatin1(coluna));
    if (!f || f->IsNull())
        return QString();
    const QVariant v = f->Value();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoDecimal(v.toDouble());
    // Dates, strings and other types take the field's own text.
    default:
        return f->AsString();
    }
}

JsonOrdenado JsonOrdenado::texto(const QString &v)
{
    JsonOrdenado j;
    j.tipo = Texto;
    j.valor = v;
    return j;
}

JsonOrdenado JsonOrdenado::literal(const QString &v)
{
    JsonOrdenado j;
    j.tipo = Literal;
    j.valor = v;
    return j;
}

JsonOrdenado JsonOrdenado::lista()
{
    JsonOrdenado j;
    j.tipo = Lista;
    return j;
}

JsonOrdenado &JsonOrdenado::add(const QString &chave, const JsonOrdenado &v)
{
    // No check for duplicates: a key added twice is written twice.
    chaves.push_back(chave);
    itens.push_back(v);
    return itens.back();
}

namespace {

QString cadeia(const QString &s)
{
    // Qt escapes a string inside a document, so it is wrapped in a one-element array and the two
    // brackets are cut off again.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

}  // namespace

QString JsonOrdenado::escreve(bool indentado, int nivel) const
{
    const QString fim = indentado ? QStringLiteral("\n") : QString();
    const QString recuo = indentado ? QString(4 * (nivel + 1), QLatin1Char(' ')) : QString();
    const QString recuoFim = indentado ? QString(4 * nivel, QLatin1Char(' ')) : QString();
    if (tipo == Texto)
        return cadeia(valor);
    if (tipo == Literal)
        return valor;
    QStringList partes;
    if (tipo == Lista) {
        if (itens.empty())
            return QStringLiteral("[]");
        for (const JsonOrdenado &i : itens)
            partes << recuo + i.escreve(indentado, nivel + 1);
        return QStringLiteral("[") + fim + partes.join(QLatin1Char(',') + fim) + fim + recuoFim + QStringLiteral("]");
    }
    if (itens.empty())
        return QStringLiteral("{}");
    // Keys and values advance together, which holds while members are added through add().
    auto k = chaves.cbegin();
    for (const JsonOrdenado &v : itens)
        partes << recuo + cadeia(*k++) + (indentado ? QStringLiteral(": ") : QStringLiteral(":")) + v.escreve(indentado, nivel + 1);
    return QStringLiteral("{") + fim + partes.join(QLatin1Char(',') + fim) + fim + recuoFim + QStringLiteral("}");
}
