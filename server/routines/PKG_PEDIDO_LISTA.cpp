// The order list's operations on one order:
// NOVRA_VEN.PKG_PEDIDO.CANCELAR (order, date, reason): the order becomes cancelled ('C') on that
// date by the connected user, with its reason. Refused for an unknown or already cancelled order
// and for one with an outgoing note that is not cancelled.
// NOVRA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA (order, destination company): the order is copied,
// items included, into the destination company under a new key and number (its origin recorded),
// and cancelled in its own company with the destination written on it. Refused for an order on
// a load list, cancelled, open, or already of that company.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Fifteen significant digits keep a long key whole in the messages: 1234567 prints as 1234567,
// where the default six digits would give 1.23457e+06.
QString texto(double v) { return QString::number(v, 'g', 15); }

// The condition 1 = 0 makes the query return no rows but still describe its columns, so the list
// comes from the table as it stands. A column added to the table is then copied by
// MOVER_PEDIDO_EMPRESA without a change here. Names are upper-cased because the callers compare
// them with upper-case literals.
QStringList colunas(Session &s, const QString &tabela)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE 1 = 0"));
    QStringList nomes;
    for (const auto &c : r.result.columns)
        nomes << c.name.toUpper();
    return nomes;
}

// The constant exists for its initialiser: running the lambda is what enters both procedures in
// the registry, and the returned true only gives it a value.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.CANCELAR"), [](Session &s, Args &a) -> QVariant {
        const double pedido = a.value(0, "P_SEQUENCIAL_PEDIDO").toDouble();
        const QVariant data = a.value(1, "P_DATA");
        const QVariant motivo = a.value(2, "P_SEQUENCIAL_MOTIVO");
        const QVariantMap p{{QStringLiteral("p"), pedido}};
        // An order without a status reads as a blank, so it counts as not cancelled; an empty
        // result means the key does not exist. The two cases need separate tests, as the cell is
        // read only after a row is known to be there.
        const db::ExecResult r = s.exec(QStringLiteral("SELECT NVL(SITUACAO, ' ') FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"), p);
        if (r.result.rows.empty())
            raiseApplicationError(20311, QStringLiteral("Pedido %1 não encontrado.").arg(texto(pedido)));
        if (r.result.rows[0][0].toString() == QLatin1String("C"))
            raiseApplicationError(20312, QStringLiteral("O pedido %1 já está cancelado.").arg(texto(pedido)));
        // Without NVL a note whose status is null would compare as unknown in SQL, drop out of the
        // count and let the order be cancelled.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p AND NVL(SITUACAO, ' ') <> 'C'"), p).toInt() > 0)
            raiseApplicationError(20313, QStringLiteral("O pedido %1 possui nota fiscal não cancelada.").arg(texto(pedido)));
        // A null date falls back to the database's current time. The reason is written as
        // received, so a null one clears the column.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = NVL(:d, SYSDATE), USUARIO_CANCELAMENTO = USER, "
                              "SEQUENCIAL_MOTIVO_CANCELAMENTO = :m WHERE SEQUENCIAL_PEDIDO = :p"),
               {{QStringLiteral("p"), pedido}, {QStringLiteral("d"), data}, {QStringLiteral("m"), motivo}});
        return QVariant();
    });

    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA"), [](Session &s, Args &a) -> QVariant {
        const double pedido = a.value(0, "SEQUENCIAL_PEDIDO_ORIGEM").toDouble();
        const double destino = a.value(1, "CODIGO_EMPRESA_DESTINO").toDouble();
        const QVariantMap p{{QStringLiteral("p"), pedido}};
        // The defaults decide how nulls are judged below: a null FECHADO counts as open and is
        // refused, a null load list counts as none and passes.
        const db::ExecResult r = s.exec(QStringLiteral("SELECT NVL(SITUACAO, ' '), NVL(FECHADO, 0), NVL(SEQUENCIAL_ROMANEIO, 0), CODIGO_EMPRESA "
                                                       "FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"),
                                        p);
        if (r.result.rows.empty())
            raiseApplicationError(20321, QStringLiteral("Pedido %1 não encontrado.").arg(texto(pedido)));
        const auto &row = r.result.rows[0];
        // The tests run in a fixed order and the first that applies gives the error: a cancelled
        // order still on a load list is reported with 20322, not 20323.
        if (row[2].toDouble() > 0)
            raiseApplicationError(20322, QStringLiteral("O pedido %1 está no romaneio %2.").arg(texto(pedido), texto(row[2].toDouble())));
        if (row[0].toString() == QLatin1String("C"))
            raiseApplicationError(20323, QStringLiteral("O pedido %1 está cancelado.").arg(texto(pedido)));
        if (row[1].toInt() == 0)
            raiseApplicationError(20324, QStringLiteral("O pedido %1 está aberto.").arg(texto(pedido)));
        if (row[3].toDouble() == destino)
            raiseApplicationError(20325, QStringLiteral("O pedido %1 já é da empresa %2.").arg(texto(pedido), texto(destino)));
        // This is the last check, and all of them come before the sequence is drawn and the first
        // row is written.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e"), {{QStringLiteral("e"), destino}}).toInt() == 0)
            raiseApplicationError(20326, QStringLiteral("Empresa %1 não cadastrada.").arg(texto(destino)));

        // The key is drawn once and kept, because the new order row and its items must both be
        // bound to the same :n.
        const double novo = s.scalar(QStringLiteral("SELECT NOVRA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL")).toDouble();
        const QVariantMap pn{{QStringLiteral("p"), pedido}, {QStringLiteral("n"), novo}, {QStringLiteral("e"), destino}};
        QStringList nomes, valores;
        // The two lists grow in step: each name in nomes has its source expression at the same
        // position in valores. With columns SEQUENCIAL_PEDIDO, CODIGO_EMPRESA and SITUACAO the
        // statement selects :n, :e and SITUACAO. A column not named in the chain is copied
        // unchanged, so a new column that must differ in the copy needs its own branch.
        for (const QString &c : colunas(s, QStringLiteral("NOVRA_VEN.PEDIDO"))) {
            nomes << c;
            // The visible number is the key; the column holds a number, as the key does.
            if (c == QLatin1String("SEQUENCIAL_PEDIDO") || c == QLatin1String("NUMERO_PEDIDO"))
                valores << QStringLiteral(":n");
            else if (c == QLatin1String("CODIGO_EMPRESA"))
                valores << QStringLiteral(":e");
            else if (c == QLatin1String("SEQUENCIAL_PEDIDO_ORIGEM"))
                valores << QStringLiteral(":p");
            else if (c == QLatin1String("CODIGO_EMPRESA_DESTINO") || c == QLatin1String("DATA_DESTINO") || c == QLatin1String("USUARIO_DESTINO"))
                valores << QStringLiteral("NULL");
            else
                valores << c;
        }
        // The copy reads the source row, so it has to run before the update that cancels it;
        // otherwise the new order would be born with status 'C' and the destination's cancellation
        // data.
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (%1) SELECT %2 FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p")
                   .arg(nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
               pn);
        QStringList inomes, ivalores;
        // The same pairing of names and expressions serves the items; binding SEQUENCIAL_PEDIDO to
        // :n is what attaches the copies to the new order instead of the old one.
        for (const QString &c : colunas(s, QStringLiteral("NOVRA_VEN.ITEM_PEDIDO"))) {
            inomes << c;
            if (c == QLatin1String("SEQUENCIAL_ITEM_PEDIDO"))
                ivalores << QStringLiteral("NOVRA_VEN.SQ_ITEM_PEDIDO.NEXTVAL");
            else if (c == QLatin1String("SEQUENCIAL_PEDIDO"))
                ivalores << QStringLiteral(":n");
            else
                ivalores << c;
        }
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (%1) SELECT %2 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p "
                              "ORDER BY SEQUENCIAL_ITEM_PEDIDO")
                   .arg(inomes.join(QLatin1Char(',')), ivalores.join(QLatin1Char(','))),
               pn);
        // Unlike CANCELAR, this leaves the cancellation reason as it was; the destination company,
        // date and user tell that the order was moved.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = USER, "
                              "CODIGO_EMPRESA_DESTINO = :e, DATA_DESTINO = SYSDATE, USUARIO_DESTINO = USER WHERE SEQUENCIAL_PEDIDO = :p"),
               pn);
        return QVariant();
    });
    return true;
}();

}  // namespace
