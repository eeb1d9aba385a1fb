// NOVRA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM (note): the note's generated tax lines
// (ORIGEM 'A') from its stored items, by nature of operation and rate: ICMS taxed where the items
// carry ICMS, the items' value as "Outras" where they carry none; IPI, PIS, COFINS and ISS where
// they carry them. The note's earlier generated lines are replaced; typed lines (ORIGEM 'M') stay.
// It does not commit: the caller's unit of work decides.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;
using routines::centavos;

namespace {

struct Imposto {
    int tipo;
    const char *base, *aliquota, *valor;
};

// Tax types 1 ICMS, 2 IPI, 3 PIS, 4 COFINS, 11 ISS with the item columns that carry them. The
// ICMS rate is the item's own (an item keyed by hand has no stated NF-e rate), else the stated.
const Imposto kImpostos[] = {{1, "BASE_CALCULO_ICMS", "NVL(ICMS, ALIQUOTA_ICMS_NFE)", "VALOR_ICMS_NFE"},
                             {2, "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE"},
                             {3, "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE"},
                             {4, "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"},
                             {11, "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS"}};

void insereLinha(Session &s, const QVariant &nota, int tipo, int tributacao, const QVariant &natureza, double base, double aliquota,
                 double imposto)
{
    s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                          "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, "
                          "REDUCAO_BASE_ICMS, ORIGEM) VALUES (NOVRA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :n, :t, :tr, :nat, :b, :a, :v, :v, 0, 'A')"),
           {{QStringLiteral("n"), nota}, {QStringLiteral("t"), tipo}, {QStringLiteral("tr"), tributacao}, {QStringLiteral("nat"), natureza},
            {QStringLiteral("b"), centavos(base)}, {QStringLiteral("a"), aliquota}, {QStringLiteral("v"), centavos(imposto)}});
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA");
        const QVariantMap chave{{QStringLiteral("n"), nota}};
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND NVL(ORIGEM, 'A') = 'A'"), chave);
        for (const Imposto &i : kImpostos) {
            const QString base = QString::fromLatin1(i.base), aliquota = QString::fromLatin1(i.aliquota), valor = QString::fromLatin1(i.valor);
            const db::ExecResult r = s.exec(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO, NVL(%2, 0), SUM(NVL(%1, 0)), SUM(NVL(%3, 0))\n"
                                                           "  FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND NVL(%3, 0) <> 0\n"
                                                           " GROUP BY CODIGO_NATUREZA_OPERACAO, NVL(%2, 0) ORDER BY 1, 2")
                                                .arg(base, aliquota, valor),
                                            chave);
            for (const auto &l : r.result.rows)
                insereLinha(s, nota, i.tipo, 1, l[0], l[2].toDouble(), l[1].toDouble(), l[3].toDouble());
            if (i.tipo != 1)
                continue;
            // Items without ICMS: their value as "Outras" of their nature.
            const db::ExecResult outras = s.exec(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO, SUM(NVL(VALOR_TOTAL, 0))\n"
                                                                "  FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND NVL(%1, 0) = 0\n"
                                                                " GROUP BY CODIGO_NATUREZA_OPERACAO ORDER BY 1")
                                                     .arg(valor),
                                                 chave);
            for (const auto &l : outras.result.rows)
                insereLinha(s, nota, 1, 3, l[0], l[1].toDouble(), 0, 0);
        }
        return QVariant();
    });
    return true;
}();

}  // namespace
