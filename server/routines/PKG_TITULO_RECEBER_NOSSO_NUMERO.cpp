// NOVRA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO (p_sequencial_titulo_receber): gives the title the
// next nosso número of its bank (numbering per bank, TIPO_NUMERACAO_BOLETO 'B' or Null) or of its
// account ('C'), starting at the account's NOSSO_NUMERO_INI, and stores it in NUMERO_TITULO_BANCO.
// A title that already has its number keeps it. The counter row is written before it is read, so
// the write lock is taken first and held until the caller's transaction ends: two workstations
// never read the same last number, and a rollback gives the number back with everything else.
// It commits nothing of the caller's; outside a transaction it commits its own work only.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

QVariant primeiro(Session &s, const QString &sql, const QVariantMap &binds)
{
    const db::ExecResult r = s.exec(sql, binds);
    return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
}

void gerar(Session &s, const QVariant &titulo)
{
    // A write first: the lock is taken before anything is read (a session that waits for it
    // holds nothing meanwhile).
    s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NUMERO_TITULO_BANCO "
                          "WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
           {{QStringLiteral("t"), titulo}});
    const db::ExecResult t = s.exec(QStringLiteral(
        "SELECT T.NUMERO_TITULO_BANCO, T.CODIGO_BANCO, T.BANCO_CORRESPONDENTE, T.SEQ_CONTA_CORRESPONDENTE, "
        "NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) "
        "FROM NOVRA_FIN.TITULO_RECEBER T LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :t"),
        {{QStringLiteral("t"), titulo}});
    if (t.result.rows.empty())
        raiseApplicationError(20001, QStringLiteral("Título a receber %1 não encontrado.").arg(titulo.toString()));
    const auto &row = t.result.rows[0];
    // "." is the mark of a slip not numbered yet, as the receivables screens leave it.
    const QString atual = row[0].isNull() ? QString() : row[0].toString().trimmed();
    if (!atual.isEmpty() && atual != QLatin1String("."))
        return;
    // The range of a title with a correspondent is the correspondent's.
    const bool correspondente = !row[2].isNull();
    const QVariant banco = correspondente ? row[2] : row[1];
    const QVariant conta = correspondente ? row[3] : row[4];
    if (banco.isNull())
        raiseApplicationError(20001, QStringLiteral("O título %1 não está relacionado a nenhum banco.").arg(titulo.toString()));
    const QString tipo = primeiro(s, QStringLiteral("SELECT NVL(TIPO_NUMERACAO_BOLETO, 'B') FROM NOVRA_FIN.BANCO WHERE CODIGO_BANCO = :b"),
                                  {{QStringLiteral("b"), banco}})
                             .toString();
    const QVariant inicio = primeiro(s, QStringLiteral("SELECT NVL(NOSSO_NUMERO_INI, 1) FROM NOVRA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :c"),
                                     {{QStringLiteral("c"), conta}});
    const QVariantMap binds{{QStringLiteral("b"), banco}, {QStringLiteral("c"), conta},
                            {QStringLiteral("i"), inicio.isNull() ? QVariant(1.0) : inicio}};
    QString tabela, onde;
    if (tipo == QLatin1String("C")) {
        tabela = QStringLiteral("NOVRA_FIN.CONTA_CORRENTE");
        onde = QStringLiteral("SEQUENCIAL_CONTA_CORRENTE = :c");
    } else {
        tabela = QStringLiteral("NOVRA_FIN.BANCO");
        onde = QStringLiteral("CODIGO_BANCO = :b");
    }
    const db::ExecResult u = s.exec(QStringLiteral("UPDATE %1 SET NUMERO_BOLETO = GREATEST(NVL(NUMERO_BOLETO, 0), :i - 1) + 1 WHERE %2")
                                        .arg(tabela, onde),
                                    binds);
    if (u.rowsAffected == 0)
        raiseApplicationError(20001, tipo == QLatin1String("C")
                                         ? QStringLiteral("Conta corrente do título %1 não encontrada.").arg(titulo.toString())
                                         : QStringLiteral("Banco %1 não encontrado.").arg(banco.toString()));
    const QVariant numero = primeiro(s, QStringLiteral("SELECT NUMERO_BOLETO FROM %1 WHERE %2").arg(tabela, onde), binds);
    s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :n WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
           {{QStringLiteral("n"), QString::number(qlonglong(numero.toDouble()))}, {QStringLiteral("t"), titulo}});
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO"), [](Session &s, Args &a) -> QVariant {
        const QVariant titulo = a.value(0, "P_SEQUENCIAL_TITULO_RECEBER");
        const bool propria = !s.inTransaction();
        if (propria)
            s.startTransaction();
        try {
            gerar(s, titulo);
        } catch (...) {
            if (propria)
                s.rollback();
            throw;
        }
        if (propria)
            s.commit();
        return QVariant();
    });
    return true;
}();

}  // namespace
