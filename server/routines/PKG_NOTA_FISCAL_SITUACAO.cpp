// The NF-e situation routines the workspace calls while sending: NOVRA_NFE.PKG_NOTA_FISCAL.
// DENEGAR_NFE_FACADE (a denied note), VALIDAREGRATRANSPORTADORA (a note whose freight is the
// carrier's names one) and SETARFORMAEMISSAO (the emission form and contingency reason of a
// note); and NOVRA_PDV.DATAVIGENCIANOTATECNICA, the date a technical note comes into force.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Three procedures work on one NF-e row, and a separate function looks up a date with its own
// query. The procedures all begin here, where a null or unknown id is refused and the row comes
// back by position: 0 situation, 1 freight mode, 2 carrier, 3 document number. Changing the order
// of the SELECT list therefore means changing every index the callers use. Denying a note and
// setting its emission form write to the row, while the carrier check only reads and answers by
// raising an error or returning quietly.
std::vector<QVariant> notaOuErro(Session &s, const QVariant &id)
{
    if (id.isNull())
        raiseApplicationError(20001, QStringLiteral("Nota fiscal não informada."));
    // A null freight mode is read as 9, which is outside the 0 to 2 range that demands a carrier,
    // so such a note passes the carrier check.
    const db::ExecResult r = s.exec(QStringLiteral("SELECT SITUACAO, NVL(MODALIDADE_FRETE, 9), SEQUENCIAL_TRANSPORTADORA, NUMERO_DOCUMENTO "
                                                   "FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n"),
                                    {{QStringLiteral("n"), id.toDouble()}});
    if (r.result.rows.empty())
        raiseApplicationError(20001, QStringLiteral("Nota fiscal %1 não encontrada.").arg(QString::number(id.toDouble(), 'g', 15)));
    return r.result.rows[0];
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE"), [](Session &s, Args &a) -> QVariant {
        const QVariant id = a.value(0, "P_ID_NOTA");
        // Reading the row first supplies both the situation to test and the number for the
        // message. A note already at 'G' is not refused; the update just writes the same letter
        // again.
        const std::vector<QVariant> nota = notaOuErro(s, id);
        // Only a note the service still has in hand can be denied; an authorised or cancelled one stays.
        if (nota.at(0).toString() == QLatin1String("A") || nota.at(0).toString() == QLatin1String("C"))
            raiseApplicationError(20002, QStringLiteral("A nota %1 já está %2 e não pode ser denegada.")
                                             .arg(nota.at(3).toString(), nota.at(0).toString() == QLatin1String("A") ? QStringLiteral("autorizada")
                                                                                                                    : QStringLiteral("cancelada")));
        s.exec(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :n"), {{QStringLiteral("n"), id.toDouble()}});
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA"), [](Session &s, Args &a) -> QVariant {
        const std::vector<QVariant> nota = notaOuErro(s, a.value(0, "P_ID_NOTA"));
        // Freight by the issuer (0), the addressee (1) or a third party (2) travels with a carrier.
        const int modalidade = nota.at(1).toInt();
        // Mode 1 without a carrier is refused, mode 1 with one passes, and mode 9 passes either
        // way.
        if ((modalidade == 0 || modalidade == 1 || modalidade == 2) && nota.at(2).isNull())
            raiseApplicationError(20003, QStringLiteral("A nota %1 tem frete por conta de terceiros, emitente ou destinatário e não tem transportadora.")
                                             .arg(nota.at(3).toString()));
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO"), [](Session &s, Args &a) -> QVariant {
        const QVariant id = a.value(0, "P_ID_NOTA");
        // The returned row is not used; the call is there for its checks. Without it an unknown id
        // would update no rows and the procedure would end as if it had worked.
        notaOuErro(s, id);
        // A null or non-numeric argument converts to 0, which is not in the list below and is
        // refused.
        const int forma = a.value(1, "P_FORMA_EMISSAO").toInt();
        // The accepted values have a gap: 2 is refused just like 0 or 9.
        static const QList<int> validas = {1, 3, 4, 5, 6, 7, 8};
        if (!validas.contains(forma))
            raiseApplicationError(20004, QStringLiteral("Forma de emissão %1 inválida.").arg(forma));
        const QString justificativa = a.value(2, "P_JUSTIFICATIVA").toString().trimmed();
        // Form 1 clears the contingency reason and date. The other forms keep a date already
        // present, so going from 5 to 7 preserves the first moment, while going from 5 to 1 and
        // back to 5 stamps a new one. The reason is replaced on each call.
        if (forma == 1)
            s.exec(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1, JUSTIFICATIVA_CONTINGENCIA = NULL, DATA_CONTINGENCIA = NULL "
                                  "WHERE ID_NOTA_FISCAL = :n"),
                   {{QStringLiteral("n"), id.toDouble()}});
        else
            s.exec(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :f, JUSTIFICATIVA_CONTINGENCIA = :j, "
                                  "DATA_CONTINGENCIA = NVL(DATA_CONTINGENCIA, SYSDATE) WHERE ID_NOTA_FISCAL = :n"),
                   {{QStringLiteral("n"), id.toDouble()}, {QStringLiteral("f"), forma}, {QStringLiteral("j"), justificativa}});
        return QVariant();
    });
    // The company's own date first, then the one for every company; Null when none is set.
    registerFunction(QStringLiteral("NOVRA_PDV.DATAVIGENCIANOTATECNICA"), [](Session &s, Args &a) -> QVariant {
        // The sort puts the company's row ahead of the general one whatever their dates: a general
        // date of 1 March and a company date of 1 May give 1 May. Within the same level the
        // earliest date wins. Only the first letter of the environment is compared, ignoring case,
        // so "producao" matches a stored "P".
        const db::ExecResult r =
            s.exec(QStringLiteral("SELECT DATA_VIGENCIA FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA "
                                  " WHERE CODIGO_NOTA_TECNICA = :c AND VERSAO = :v AND MODELO_DOCUMENTO = :m AND UPPER(AMBIENTE) = UPPER(:a) "
                                  "   AND (CODIGO_EMPRESA = :e OR CODIGO_EMPRESA IS NULL) "
                                  " ORDER BY CASE WHEN CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END, DATA_VIGENCIA"),
                   {{QStringLiteral("c"), a.value(0, "P_CODTECNICO").toString()},
                    {QStringLiteral("e"), a.value(1, "P_EMPRESA").toDouble()},
                    {QStringLiteral("m"), a.value(2, "P_MODELO_DOCUMENTO").toString()},
                    {QStringLiteral("v"), a.value(3, "P_VERSAO").toDouble()},
                    {QStringLiteral("a"), a.value(4, "P_AMBIENTE").toString().left(1)}});
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    });
    return true;
}();

}  // namespace
