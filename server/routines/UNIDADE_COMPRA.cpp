// NOVRA_MAT.F_UNIDADE_COMPRA: the unit a material is bought in on a note - the unit the note's
// supplier last sold it in on another note, else the material's own unit.
// NOVRA_MAT.F_FATOR_CONVERSAO_COMPRA: how many stock units one unit of a purchase unit holds.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Initialising this constant runs the lambda while the program's static objects are set up, which
// is what registers both functions; nothing here calls them directly.
const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.F_UNIDADE_COMPRA"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "SEQUENCIAL_NOTA_ENTRADA#");
        const QVariant material = a.value(1, "CODIGO_MATERIAL#");
        if (material.isNull())
            return QVariant();
        // The newest entry date comes first, and the higher item sequence decides between items of
        // the same date. The note itself is left out, so a unit already typed on it does not
        // answer for the supplier's habit. A Null note stays Null in the bind instead of turning
        // into 0: both comparisons with :n then match no row, and the material's own unit is the
        // answer.
        const QVariant ultima = s.scalar(QStringLiteral("SELECT I.CODIGO_UNIDADE_MEDIDA FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                                        "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                                                        " WHERE I.CODIGO_MATERIAL = :m AND I.CODIGO_UNIDADE_MEDIDA IS NOT NULL\n"
                                                        "   AND N.SEQUENCIAL_NOTA_ENTRADA <> :n\n"
                                                        "   AND N.CODIGO_FORNECEDOR = (SELECT X.CODIGO_FORNECEDOR FROM NOVRA_MAT.NOTA_ENTRADA X\n"
                                                        "                               WHERE X.SEQUENCIAL_NOTA_ENTRADA = :n)\n"
                                                        " ORDER BY N.DATA_ENTRADA DESC, I.SEQUENCIAL_ITEM_ENTRADA DESC"),
                                         {{QStringLiteral("m"), material.toDouble()}, {QStringLiteral("n"), nota.isNull() ? QVariant() : QVariant(nota.toDouble())}});
        if (!ultima.isNull() && !ultima.toString().isEmpty())
            return ultima;
        return s.scalar(QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :m"),
                        {{QStringLiteral("m"), material.toDouble()}});
    });
    registerFunction(QStringLiteral("NOVRA_MAT.F_FATOR_CONVERSAO_COMPRA"), [](Session &s, Args &a) -> QVariant {
        const QVariant material = a.value(0, "P_CODIGO_MATERIAL");
        const QVariant unidade = a.value(1, "P_UNIDADE");
        if (material.isNull())
            return QVariant();
        // Needed only when no conversion row is found, to recognise the material's own unit.
        const QVariant propria = s.scalar(QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :m"),
                                          {{QStringLiteral("m"), material.toDouble()}});
        // MAX folds duplicate conversion rows into the largest factor and gives Null when there is
        // none.
        const QVariant fator = s.scalar(QStringLiteral("SELECT MAX(FATOR) FROM NOVRA_MAT.CONVERSAO_UNIDADE\n"
                                                       " WHERE CODIGO_MATERIAL = :m AND UNIDADE_MEDIDA_CONVERSAO = :u"),
                                        {{QStringLiteral("m"), material.toDouble()}, {QStringLiteral("u"), unidade.toString()}});
        // A stored factor is tested first, so it wins even when the unit asked for is the
        // material's own: a row with FATOR 12 answers 12, not 1.
        if (!fator.isNull())
            return fator.toDouble();
        // The material's own unit, or none chosen, counts one for one; another unit has no factor.
        if (unidade.isNull() || unidade.toString().isEmpty() || unidade.toString() == propria.toString())
            return 1.0;
        // Null, not 1, so that a caller can tell a missing conversion from a one-for-one unit.
        return QVariant();
    });
    return true;
}();

}  // namespace
