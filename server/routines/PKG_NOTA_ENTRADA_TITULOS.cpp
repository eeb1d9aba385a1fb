// The payable titles of an incoming invoice: NOVRA_FIN.COMPLEMENTO_TITULO (the number a new title
// of the invoice takes) and NOVRA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO (the
// invoice's withheld-tax titles due with its first remaining ordinary title) and
// NOVRA_MAT.PKG_NOTA_ENTRADA_TITULO.EXCLUI_TITULOS_NOTA (every title taken off the invoice: its
// advances and contract titles detached, its own titles deleted). None commits:
// the caller's transaction decides.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;
using routines::binds;

namespace {

QString inteiro(const QVariant &v) { return v.isNull() ? QString() : QString::number(qint64(v.toDouble())); }

const bool registered = [] {
    // The invoice's number, followed by its complement when the company's rule asks for it
    // (P_COMPLEMENTO_TITULO = 1 and a complement other than 0), then "/" and the first instalment
    // number from the count of its own titles that no title of the invoice carries yet, so that
    // every instalment is told apart.
    registerProcedure(QStringLiteral("NOVRA_FIN.COMPLEMENTO_TITULO"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA");
        const QVariantMap b = binds({{"k", nota}});
        const db::ExecResult r = s.exec(QStringLiteral("SELECT NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :k"), b);
        if (r.result.rows.empty())
            raiseApplicationError(20001, QStringLiteral("Nota de entrada inexistente."));
        QString base = inteiro(r.result.rows[0][0]);
        const QVariant complemento = a.value(2, "P_NUMERO_COMPLEMENTO");
        if (a.value(1, "P_COMPLEMENTO_TITULO").toInt() == 1 && !complemento.isNull() && complemento.toDouble() != 0)
            base += QLatin1Char('-') + inteiro(complemento);
        // The invoice's own instalments count; its advances and contract titles are not of them.
        int parcela = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :k "
                                              "AND NVL(ORIGEM, 'M') NOT IN ('A', 'T')"),
                               b)
                          .toInt()
                      + 1;
        auto existe = [&](int n) {
            return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :k AND NUMERO_TITULO = :n"),
                            binds({{"k", nota}, {"n", base + QLatin1Char('/') + QString::number(n)}}))
                       .toInt() > 0;
        };
        while (existe(parcela))
            ++parcela;
        a.setOut(3, base + QLatin1Char('/') + QString::number(parcela), "P_COMPLEMENTO_TITULO_NUMERO");
        return QVariant();
    });
    // The invoice's open withheld-tax titles (of one tax line when it is given, of the company
    // when it is not 0) fall due with the earliest open ordinary title of the invoice; without
    // one they stay as they are.
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA");
        QVariant linha = a.value(1, "P_SEQ_TRIBUTACAO_ENTRADA");
        if (!linha.isNull() && linha.toDouble() == 0)
            linha = QVariant();
        const double empresa = a.value(2, "P_CODIGO_EMPRESA").toDouble();
        QVariantMap b = binds({{"k", nota}});
        QString daEmpresa;
        if (empresa != 0) {
            daEmpresa = QStringLiteral(" AND CODIGO_EMPRESA = :e");
            b.insert(QStringLiteral("e"), empresa);
        }
        const QVariant primeiro = s.scalar(QStringLiteral("SELECT MIN(DATA_VENCIMENTO) FROM NOVRA_FIN.TITULO_PAGAR\n"
                                                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :k AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL AND DATA_BAIXA IS NULL")
                                               + daEmpresa,
                                           b);
        if (primeiro.isNull())
            return QVariant();
        b.insert(QStringLiteral("d"), primeiro);
        QString daLinha;
        if (!linha.isNull()) {
            daLinha = QStringLiteral(" AND SEQUENCIAL_TRIBUTACAO_ENTRADA = :l");
            b.insert(QStringLiteral("l"), linha);
        }
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :d\n"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :k AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL AND DATA_BAIXA IS NULL")
                   + daEmpresa + daLinha,
               b);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA_TITULO.EXCLUI_TITULOS_NOTA"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b = binds({{"k", a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA")}});
        const QString ligados = QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :k");
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                              " WHERE ORIGEM IN ('A', 'T') AND (SEQUENCIAL_NOTA_ENTRADA = :k OR SEQUENCIAL_TITULO_PAGAR IN (") + ligados + QStringLiteral("))"),
               b);
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :k"), b);
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN\n"
                              " (SELECT SEQUENCIAL_TITULO_PAGAR FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :k)"),
               b);
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :k"), b);
        return QVariant();
    });
    return true;
}();

}  // namespace
