#pragma once
// A batch's statement of which groups each document has rows in, run beside the former statement
// that counted them (kept in the test as the reference): the same documents, the same columns
// under the same names, each group's column 1 where the former counted rows and 0 where it counted
// none, every other column equal. Neither statement orders its rows: they are matched by the key.
#include "TestDatabase.h"
#include "db/Driver.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include <gtest/gtest.h>

// The rows of a batch's statement (the batch named "(:LOTE)") for the documents `ids`, with the
// statement's other binds `outros`.
inline db::ExecResult lePresencaLote(db::Connection &conexao, QString sql, const QList<int> &ids, db::ParamList outros = {})
{
    QStringList lugares;
    db::ParamList binds = std::move(outros);
    for (int i = 0; i < ids.size(); ++i) {
        lugares << QStringLiteral(":L%1").arg(i);
        binds.push_back(db::Param{QStringLiteral("L%1").arg(i), ids[i]});
    }
    sql.replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return conexao.execute(sql, binds);
}

// Compares the two statements over `ids`, `grupos` naming the group columns, `deixadas` the
// former's columns the new one no longer gives (their answers come from elsewhere) and `novas` the
// new one's columns the former did not give (checked by their callers); returns how many of the
// group values were 1 (so a caller can see the set reached both answers).
inline int conferePresenca(db::Connection &conexao, const QString &antes, const QString &agora, const QList<int> &ids, const QSet<QString> &grupos,
                           const QSet<QString> &deixadas = {}, const QSet<QString> &novas = {})
{
    const db::ExecResult a = lePresencaLote(conexao, antes, ids), b = lePresencaLote(conexao, agora, ids);
    QStringList nomesAntes, nomesAgora;
    std::vector<size_t> deAntes;  // the former's place of each column kept
    for (size_t c = 0; c < a.result.columns.size(); ++c)
        if (!deixadas.contains(a.result.columns[c].name.toUpper())) {
            nomesAntes << a.result.columns[c].name.toUpper();
            deAntes.push_back(c);
        }
    std::vector<size_t> deAgora;  // the new one's place of each column compared
    for (size_t c = 0; c < b.result.columns.size(); ++c)
        if (!novas.contains(b.result.columns[c].name.toUpper())) {
            nomesAgora << b.result.columns[c].name.toUpper();
            deAgora.push_back(c);
        }
    EXPECT_EQ(nomesAgora, nomesAntes);
    EXPECT_EQ(a.result.rows.size(), b.result.rows.size());
    QHash<int, const std::vector<QVariant> *> porChave;
    for (const auto &linha : a.result.rows)
        porChave.insert(linha[0].toInt(), &linha);
    int sim = 0;
    for (const auto &linha : b.result.rows) {
        const std::vector<QVariant> *anterior = porChave.value(linha[0].toInt());
        EXPECT_NE(anterior, nullptr) << "document " << linha[0].toInt();
        if (!anterior || nomesAgora != nomesAntes)
            continue;
        for (int c = 0; c < nomesAgora.size(); ++c) {
            const QVariant &v = linha[deAgora[size_t(c)]], &former = (*anterior)[deAntes[size_t(c)]];
            if (grupos.contains(nomesAgora[c])) {
                const int esperado = former.toDouble() > 0 ? 1 : 0;
                EXPECT_EQ(v.toInt(), esperado) << qPrintable(nomesAgora[c]) << " of document " << linha[0].toInt() << " (counted " << former.toDouble() << ")";
                sim += esperado;
            } else {
                EXPECT_EQ(v.toString(), former.toString()) << qPrintable(nomesAgora[c]) << " of document " << linha[0].toInt();
            }
        }
    }
    return sim;
}

// The same over every document of the demo (`chaves` lists their keys), in batches of fifty.
inline void conferePresencaNaDemo(const QString &chaves, const QString &antes, const QString &agora, const QSet<QString> &grupos,
                                  const QSet<QString> &deixadas = {}, const QSet<QString> &novas = {})
{
    TestDatabase demo(true);
    QList<int> ids;
    for (const auto &linha : demo.host().connection().execute(chaves, {}).result.rows)
        ids << linha[0].toInt();
    ASSERT_FALSE(ids.isEmpty());
    for (qsizetype i = 0; i < ids.size(); i += 50)
        conferePresenca(demo.host().connection(), antes, agora, ids.mid(i, 50), grupos, deixadas, novas);
}
