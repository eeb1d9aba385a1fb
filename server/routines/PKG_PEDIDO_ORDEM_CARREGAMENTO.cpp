// The loading sequence of a load list:
// NOVRA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO (load list, order): the order moves one place
// earlier: the orders holding the number just below its own take its number, it takes theirs.
// NOVRA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO (load list, order): one place later, the same
// way with the number just above. An order already first (number 1 or below) or already last
// (the highest number of the load list) stays. Refused for an order that is not on that load list.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

QString texto(double v) { return QString::number(v, 'g', 15); }

QVariant move(Session &s, Args &a, int passo)
{
    const double romaneio = a.value(0, "P_SEQUENCIAL_ROMANEIO").toDouble();
    const double pedido = a.value(1, "P_SEQUENCIAL_PEDIDO").toDouble();
    const QVariantMap b{{QStringLiteral("r"), romaneio}, {QStringLiteral("p"), pedido}};
    const db::ExecResult atual =
        s.exec(QStringLiteral("SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_ROMANEIO = :r"), b);
    if (atual.result.rows.empty())
        raiseApplicationError(20341, QStringLiteral("O pedido %1 não pertence ao romaneio %2.").arg(texto(pedido), texto(romaneio)));
    const int ordem = atual.result.rows[0][0].toInt();
    const int maior = s.scalar(QStringLiteral("SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r"), b).toInt();
    const int destino = ordem + passo;
    if (destino < 1 || (passo > 0 && ordem >= maior))
        return QVariant();
    QVariantMap t = b;
    t[QStringLiteral("o")] = ordem;
    t[QStringLiteral("d")] = destino;
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :o WHERE SEQUENCIAL_ROMANEIO = :r AND ORDEM_CARREGAMENTO = :d "
                          "AND SEQUENCIAL_PEDIDO <> :p"),
           t);
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :d WHERE SEQUENCIAL_PEDIDO = :p"), t);
    return QVariant();
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO"), [](Session &s, Args &a) { return move(s, a, -1); });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO"), [](Session &s, Args &a) { return move(s, a, +1); });
    return true;
}();

}  // namespace
