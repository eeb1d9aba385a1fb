// NOVRA_VEN.PKG_SUPPLIER_PAY: the supplier-payment service's steps for one note of a sale paid
// through it (its order's transaction). The stand-in keeps the state on the note; a transaction
// listed in NOVRA_VEN.SUPPLIER_PAY_RECUSA is refused with its message, as the service would.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// The note's transaction; raises when the note is no supplier-payment sale or is refused.
QString transacao(Session &s, const QVariant &nota)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT MAX(P.SUPPLIER_CODIGO_TRANSACAO) FROM NOVRA_MAT.NOTA_SAIDA NS "
                                                   "JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                                                   "WHERE NS.ID_NOTA_FISCAL = :n"),
                                    {{QStringLiteral("n"), nota.toDouble()}});
    const QString codigo = r.result.rows.empty() ? QString() : r.result.rows[0][0].toString();
    if (codigo.isEmpty())
        raiseApplicationError(20101, QStringLiteral("A nota %1 não é uma venda Supplier Pay.").arg(QString::number(nota.toDouble(), 'g', 15)));
    const db::ExecResult recusa = s.exec(QStringLiteral("SELECT MENSAGEM FROM NOVRA_VEN.SUPPLIER_PAY_RECUSA WHERE SUPPLIER_CODIGO_TRANSACAO = :c"),
                                         {{QStringLiteral("c"), codigo}});
    if (!recusa.result.rows.empty())
        raiseApplicationError(20102, recusa.result.rows[0][0].toString());
    return codigo;
}

void passo(const char *nome, const char *situacao, bool cancela)
{
    const QString estado = QString::fromLatin1(situacao);
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_SUPPLIER_PAY.") + QString::fromLatin1(nome), [estado, cancela](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_ID_NOTA_FISCAL");
        transacao(s, nota);
        s.exec(cancela ? QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_SITUACAO = :e, SUPPLIER_PAY_DATA_CANCELADA = SYSDATE "
                                        "WHERE ID_NOTA_FISCAL = :n")
                       : QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_SITUACAO = :e WHERE ID_NOTA_FISCAL = :n"),
               {{QStringLiteral("e"), estado}, {QStringLiteral("n"), nota.toDouble()}});
        return QVariant();
    });
}

const bool registered = [] {
    passo("REVALIDARPREAUTORIZACAO", "V", false);
    passo("ENVIARFATURAMENTO", "F", false);
    passo("SOLICITARBOLETOS", "B", false);
    passo("CANCELARFATURAMENTO", "C", true);
    return true;
}();

}  // namespace
