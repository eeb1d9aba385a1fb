// - NOVRA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE (CT-e): for each freight letter of the CT-e
//   that has no incoming invoice yet, one NOVRA_MAT.NOTA_ENTRADA booking the subcontracted freight
//   (the letter's total) against the CT-e's company, dated today and linked to the letter;
// - NOVRA_FIS.PKG_CTE.DESFATURAR_CTE (trip, CT-e) and DESFATURAR_CTE_ROMANEIO (0, CT-e): a CT-e
//   not yet authorised goes back to open (not closed), and its load-list trip links go with it.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Registers three procedures while the program's static objects are initialised, so their names
// are known without any explicit call. The generating one checks the CT-e and then books with a
// single insert. The two undoing ones share one helper and differ by a flag, and its checks come
// before its first write. No procedure commits here.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE"), [](Session &s, Args &a) -> QVariant {
        const double cte = a.value(0, "P_ID_CTE").toDouble();
        // The count tells a missing CT-e from one that merely has no freight letters, which passes
        // and inserts nothing. Fifteen digits keep a long id readable: 1234567 would print as
        // 1.23457e+06 with the default six.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE WHERE ID_CTE = :c"), {{QStringLiteral("c"), cte}}).toInt() == 0)
            raiseApplicationError(20207, QStringLiteral("CTe %1 não encontrado.").arg(QString::number(cte, 'g', 15)));
        const QVariant empresa = s.scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM NOVRA_FIS.CTE WHERE ID_CTE = :c"), {{QStringLiteral("c"), cte}});
        // NOT EXISTS makes a repeat call harmless: with three letters and one already linked, two
        // notes are added, and the next call adds none. A linked note counts whatever its
        // SITUACAO.
        s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, DATA_EMISSAO, VALOR_SERVICO, "
                              "TOTAL_PRODUTOS, SITUACAO, SEQUENCIAL_CARTA_FRETE) "
                              "SELECT NOVRA_MAT.SQ_NOTA_ENTRADA_CARTA_FRETE.NEXTVAL, :e, TRUNC(SYSDATE), TRUNC(SYSDATE), NVL(F.TOTAL_SUBCONTRATACAO, 0), 0, 'D', "
                              "F.SEQUENCIAL_CARTA_FRETE FROM NOVRA_FIS.CTE_CARTA_FRETE F WHERE F.ID_CTE = :c AND NOT EXISTS "
                              "(SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_CARTA_FRETE = F.SEQUENCIAL_CARTA_FRETE)"),
               {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), cte}});
        return QVariant();
    });
    const auto desfatura = [](Session &s, const QVariant &viagem, double cte, bool romaneio) {
        // NVL turns an empty status into 'D', so a null result can only mean that no such CT-e
        // exists.
        const QVariant situacao = s.scalar(QStringLiteral("SELECT NVL(SITUACAO, 'D') FROM NOVRA_FIS.CTE WHERE ID_CTE = :c"), {{QStringLiteral("c"), cte}});
        if (situacao.isNull())
            raiseApplicationError(20208, QStringLiteral("CTe %1 não encontrado.").arg(QString::number(cte, 'g', 15)));
        if (situacao.toString() == QLatin1String("A") || situacao.toString() == QLatin1String("C"))
            raiseApplicationError(20209, QStringLiteral("CTe %1 autorizado ou cancelado não pode ter o faturamento desfeito.").arg(QString::number(cte, 'g', 15)));
        // A null or zero trip skips this check. With a trip given, a CT-e that has no trip is
        // refused too, since the count is then 0.
        if (!romaneio && viagem.toDouble() > 0 &&
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE WHERE ID_CTE = :c AND ID_CTE_VIAGEM = :v"),
                     {{QStringLiteral("c"), cte}, {QStringLiteral("v"), viagem}}).toInt() == 0)
            raiseApplicationError(20210, QStringLiteral("CTe %1 não pertence à viagem %2.").arg(QString::number(cte, 'g', 15), viagem.toString()));
        s.exec(QStringLiteral("UPDATE NOVRA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = :c"), {{QStringLiteral("c"), cte}});
        // Only the load-list variant deletes links, and it deletes them for every trip of the
        // CT-e.
        if (romaneio)
            s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :c"), {{QStringLiteral("c"), cte}});
    };
    // The helper is captured by copy because it is local to this initialiser, and a reference
    // would dangle once the initialiser returns.
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_CTE.DESFATURAR_CTE"), [desfatura](Session &s, Args &a) -> QVariant {
        desfatura(s, a.value(0, "P_ID_VIAGEM"), a.value(1, "P_ID_CTE").toDouble(), false);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO"), [desfatura](Session &s, Args &a) -> QVariant {
        desfatura(s, a.value(0, "P_ID_VIAGEM"), a.value(1, "P_ID_CTE").toDouble(), true);
        return QVariant();
    });
    return true;
}();

}  // namespace
