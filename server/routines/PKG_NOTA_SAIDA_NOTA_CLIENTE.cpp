// Routines of the notes made by hand per client: the next NF-e number of a company, a note's ICMS
// lines, and the numbers of notes and orders of a load list.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QMap>
#include <algorithm>
#include <cmath>

using namespace oracle;

namespace {

// Works on cents: 0.125 becomes 12.5, rounds to 13 and returns as 0.13, while -0.125 gives -0.13.
// TRIBUTACAO applies it to each line's base and tax, so the note's totals are sums of amounts
// already rounded.
double arredonda(double v) { return std::round(v * 100) / 100; }  // halves away from zero, as SQL's ROUND

// Initialising this constant runs the lambda, which enters the routines in the registry under
// their schema-qualified names; the stored value carries no other information.
const bool registered = [] {
    // The next number of the company's series and species of a kind of note: past the highest
    // outgoing note and own-issued entry (origin "D") of that series and species; outgoing notes
    // ("NS", or no kind) also past the last form number. "NE" raw-material entries, "DS" return
    // notes and "NEP" rural-producer entries have series and species of their own.
    registerFunction(QStringLiteral("NOVRA_MAT.GERAR_NUMERO_NFE"), [](Session &s, Args &a) -> QVariant {
        // Trimmed and upper-cased so that " ne " still selects the raw-material series.
        const QString tipo = a.value(1, "P_TIPO").toString().trimmed().toUpper();
        // These are column expressions on the alias P, not values. They are spliced into the SQL
        // text, so each query compares the notes with the series and species held in the company's
        // PARAMETROS row.
        QString serie = QStringLiteral("P.SERIE"), especie = QStringLiteral("P.ESPECIE");
        if (tipo == QLatin1String("NE")) {
            serie = QStringLiteral("P.SERIE_MATERIA_PRIMA");
            especie = QStringLiteral("P.ESPECIE_MATERIA_PRIMA");
        } else if (tipo == QLatin1String("DS")) {
            serie = QStringLiteral("P.SERIE_DEVOLUCAO_SAIDA");
            especie = QStringLiteral("P.ESPECIE_DEVOLUCAO_SAIDA");
        } else if (tipo == QLatin1String("NEP")) {
            serie = QStringLiteral("P.SERIE_NFE_ENT_PRODUTOR_RURAL");
            especie = QStringLiteral("P.ESPECIE_NFE_ENT_PRODUTOR_RURAL");
        }
        // Derived from the chosen column rather than from the kind, so "NS", an empty kind and an
        // unrecognised one all count as outgoing.
        const bool saida = serie == QLatin1String("P.SERIE");
        const QVariantMap b{{QStringLiteral("e"), a.value(0, "P_CODIGO_EMPRESA").toDouble()}};
        // MAX without GROUP BY yields one row even when no note matches or the company has no
        // parameters, and NVL turns its null into 0.
        const double maior = s.scalar(QStringLiteral("SELECT NVL(MAX(N.NOTA_SAIDA), 0) FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                                     "  JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                                                     " WHERE N.CODIGO_EMPRESA = :e AND N.SERIE = %1 AND N.ESPECIE = %2")
                                          .arg(serie, especie),
                                      b)
                                 .toDouble();
        // Entries are searched for every kind, outgoing included, because a number already used by
        // an own-issued entry of the same series and species must not be given out again.
        const double entrada = s.scalar(QStringLiteral("SELECT NVL(MAX(N.NOTA_ENTRADA), 0) FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                                       "  JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                                                       " WHERE N.CODIGO_EMPRESA = :e AND N.ORIGEM = 'D' AND N.SERIE = %1 AND N.ESPECIE = %2")
                                            .arg(serie, especie),
                                        b)
                                   .toDouble();
        // This table is filtered by company alone, with no series or species, so the kinds with a
        // series of their own leave it out; otherwise outgoing forms would push their numbering
        // forward.
        const double sequencia =
            saida ? s.scalar(QStringLiteral("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e"), b).toDouble() : 0;
        // With 120, 95 and 123 the result is 124; with nothing stored it is 1. Nothing is written
        // here, so repeated calls return the same number until a higher one is stored.
        return std::max({maior, entrada, sequencia}) + 1;
    });

    // The note's ICMS debit per operation: the items' values at the rate of their ICMS group for the
    // note's category and the client's region; its totals go into the note.
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("n"), a.value(0, "P_SEQUENCIAL_NOTA_SAIDA").toDouble()}};
        // One row per item: operation, value and rate. MAX in the subquery keeps several matching
        // group rows from multiplying the item, and the left joins keep items whose product or
        // client is not found; those get rate 0 instead of dropping out.
        const db::ExecResult r = s.exec(
            QStringLiteral("SELECT S.CODIGO_NATUREZA_OPERACAO, NVL(S.VALOR_TOTAL, 0),\n"
                           "       NVL((SELECT MAX(GN.ALIQUOTA_ICMS) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
                           "              JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
                           "             WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                           "               AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                           "               AND G.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM NOVRA_MAT.ESTADO E WHERE E.UF = C.UF)), 0)\n"
                           "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S\n"
                           "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
                           "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO\n"
                           "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                           " WHERE S.SEQUENCIAL_NOTA_SAIDA = :n"),
            b);
        // Accumulates the items that share an operation and a rate. The operation stays a QVariant
        // so that it is written back as it was read, null included.
        struct Linha {
            QVariant natureza;
            double base = 0, aliquota = 0;
        };
        QMap<QString, Linha> linhas;
        for (const auto &row : r.result.rows) {
            // The first item of a key creates a zeroed line and later ones add to it, so one
            // operation at 12 and at 18 makes two lines. The separator matters: without it, 510 at
            // 112 and 5101 at 12 would share the key "510112".
            Linha &l = linhas[row[0].toString() + QLatin1Char('|') + row[2].toString()];
            l.natureza = row[0];
            l.base += row[1].toDouble();
            l.aliquota = row[2].toDouble();
        }
        // Old lines go before the new ones are inserted, so a repeated run replaces them. A note
        // without items ends up with no lines and zero totals.
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n"), b);
        double base = 0, icms = 0;
        for (const Linha &l : linhas) {
            // Tax comes from the unrounded sum of the line, not item by item: 1000.55 at 12
            // percent is 120.066, stored as 120.07.
            const double imposto = arredonda(l.base * l.aliquota / 100);
            s.exec(QStringLiteral("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO,\n"
                                  "  TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)\n"
                                  "VALUES (:id, :n, :natureza, 1, 1, :base, :aliquota, :imposto)"),
                   {{QStringLiteral("id"), s.nextVal(QStringLiteral("NOVRA_FIS.SQ_TRIBUTACAO_SAIDA"))},
                    {QStringLiteral("n"), b.value(QStringLiteral("n"))},
                    {QStringLiteral("natureza"), l.natureza},
                    {QStringLiteral("base"), arredonda(l.base)},
                    {QStringLiteral("aliquota"), l.aliquota},
                    {QStringLiteral("imposto"), imposto}});
            // Lines at rate 0 are stored but stay out of the note's base: 1000 at 12 percent plus
            // 200 at 0 gives base 1000 and ICMS 120.
            if (l.aliquota > 0)
                base += arredonda(l.base);
            icms += imposto;
        }
        s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET BASE_ICMS = :base, VALOR_ICMS = :icms WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
               {{QStringLiteral("base"), base}, {QStringLiteral("icms"), icms}, {QStringLiteral("n"), b.value(QStringLiteral("n"))}});
        return QVariant();
    });

    // NVL makes a note with null SITUACAO count; a plain comparison of null with 'C' is not true
    // in SQL and would leave it out.
    registerFunction(QStringLiteral("NOVRA_VEN.QUANTIDADE_NOTAS_ROMANEIO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO, ' ') <> 'C'"),
                        {{QStringLiteral("r"), a.value(0, "P_SEQUENCIAL_ROMANEIO").toDouble()}});
    });
    // Same rule as for the notes, applied to the orders: null SITUACAO counts, 'C' does not, and a
    // load list without orders gives 0.
    registerFunction(QStringLiteral("NOVRA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO, ' ') <> 'C'"),
                        {{QStringLiteral("r"), a.value(0, "P_SEQUENCIAL_ROMANEIO").toDouble()}});
    });
    return true;
}();

}  // namespace
