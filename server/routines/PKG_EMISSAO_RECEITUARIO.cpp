// NOVRA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO: the agronomic prescriptions of an outgoing
// note, issued by an agronomist under the ART he has open. A sold item gets one prescription per
// crop its order names for the item's material sold by the unit, with what that product's label
// recommends for the crop.
#include "oracle/Registry.h"
#include "Linhas.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Short form for bind lists, so that a query and its values can be read together.
QVariantMap b(std::initializer_list<std::pair<const char *, QVariant>> l) { return routines::binds(l); }

// Each row comes back as a map read by column name. The code below depends on those names,
// including the alias CULTURA, and on taking columns by name out of a SELECT *.
std::vector<QVariantMap> rows(Session &s, const QString &sql, const QVariantMap &binds) { return routines::rowsByName(s, sql, binds); }

// Checks the agronomist, his ART and the note before anything is written, then inserts one
// prescription per item, product and crop. A missing recommendation can still refuse in the middle
// of the loop, after earlier prescriptions were inserted; nothing here commits or rolls back, so
// that is left to the caller's transaction.
void emiteReceituarios(Session &s, const QVariant &agronomo, const QVariant &nota)
{
    if (agronomo.isNull())
        raiseApplicationError(20001, QStringLiteral("Agrônomo não informado."));
    // A null ENCERRADO counts as open. The descending key puts the ART with the highest id first,
    // and that is the one used when several are open.
    const auto arts = rows(s,
                           QStringLiteral("SELECT NUMERO_ART FROM NOVRA_AGR.AGRONOMO_ART WHERE ID_AGRONOMO = :a AND NVL(ENCERRADO, 0) = 0 "
                                          "ORDER BY ID_AGRONOMO_ART DESC"),
                           b({{"a", agronomo}}));
    // This test must stay ahead of front(), which is undefined on an empty vector; the same holds
    // for the note and the recommendations below.
    if (arts.empty())
        raiseApplicationError(20002, QStringLiteral("O agrônomo informado não possui ART em aberto."));
    const QVariant art = arts.front().value(QStringLiteral("NUMERO_ART"));
    // The LEFT JOIN keeps a note that has no order, so such a note is found and not reported as
    // missing; only its rural property is null.
    const auto notas = rows(s,
                            QStringLiteral("SELECT NS.NOTA_SAIDA, NS.SITUACAO, P.ID_PROPRIEDADE_RURAL FROM NOVRA_MAT.NOTA_SAIDA NS "
                                           "LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                                           "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :n"),
                            b({{"n", nota}}));
    if (notas.empty())
        raiseApplicationError(20003, QStringLiteral("Nota fiscal de saída não encontrada."));
    // The status is checked ahead of the items, so a note in 'C' or 'R' is refused even if it has
    // nothing to prescribe.
    const QString situacao = notas.front().value(QStringLiteral("SITUACAO")).toString();
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R"))
        raiseApplicationError(20004, QStringLiteral("A nota fiscal ") + notas.front().value(QStringLiteral("NOTA_SAIDA")).toString() +
                                         QStringLiteral(" está cancelada ou denegada; não se emite receita para ela."));
    const QVariant propriedade = notas.front().value(QStringLiteral("ID_PROPRIEDADE_RURAL"));

    // Each sold item with the unit product of its material that the order sells for a crop.
    const auto receitas = rows(s,
                               QStringLiteral("SELECT DISTINCT I.ID_ITEM_SAIDA_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, IP.ID_CULTURA, "
                                              "       CU.DESCRICAO CULTURA "
                                              "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I "
                                              "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                                              "  JOIN NOVRA_VEN.PRODUTO PV ON PV.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                                              "  JOIN NOVRA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = PV.CODIGO_MATERIAL AND PR.QUANTIDADE_CAIXA = 1 "
                                              "       AND NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ') = NVL(PV.CODIGO_UNIDADE_MEDIDA, ' ') "
                                              "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                                              "       AND IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND IP.ID_CULTURA IS NOT NULL "
                                              "  LEFT JOIN NOVRA_AGR.CULTURA CU ON CU.ID_CULTURA = IP.ID_CULTURA "
                                              " WHERE I.SEQUENCIAL_NOTA_SAIDA = :n "
                                              " ORDER BY I.ID_ITEM_SAIDA_PRODUTO, IP.ID_CULTURA"),
                               b({{"n", nota}}));
    // DISTINCT merges order lines that repeat a product and crop, so each pass has its own item,
    // product and crop. An item sold as a box of 12 is matched to the product of the same material
    // and unit of measure whose QUANTIDADE_CAIXA is 1. When the order names no crop for it there
    // is no row, and the call ends without a prescription or an error.
    for (const QVariantMap &r : receitas) {
        // These three values identify a prescription. The same map serves the duplicate check, the
        // recommendation lookup, which names only :p and :c, and the start of the INSERT's binds.
        const QVariantMap chave = b({{"i", r.value(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))},
                                     {"p", r.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                     {"c", r.value(QStringLiteral("ID_CULTURA"))}});
        // Issued once: a second call leaves the item's prescriptions as they are.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_AGR.EMISSAO_RECEITUARIO WHERE ID_ITEM_SAIDA_PRODUTO = :i "
                                    "AND SEQUENCIAL_PRODUTO = :p AND ID_CULTURA = :c"),
                     chave)
                .toInt() > 0)
            continue;
        const auto recomendacoes = rows(s,
                                        QStringLiteral("SELECT * FROM NOVRA_AGR.RECOMENDACAO_PRODUTO WHERE SEQUENCIAL_PRODUTO = :p AND ID_CULTURA = :c "
                                                       "ORDER BY ID_RECOMENDACAO_PRODUTO"),
                                        chave);
        // Reached only for a prescription not yet issued, so a recommendation removed later does
        // not make a repeated call fail on prescriptions that exist.
        if (recomendacoes.empty())
            raiseApplicationError(20005, QStringLiteral("O produto ") + r.value(QStringLiteral("CODIGO_PRODUTO")).toString() +
                                             QStringLiteral(" não possui recomendação cadastrada para a cultura ") +
                                             r.value(QStringLiteral("CULTURA")).toString() + QLatin1Char('.'));
        // With several recommendations for the product and crop, the one with the lowest id is
        // used.
        const QVariantMap &rec = recomendacoes.front();
        // Prescriptions are numbered on within the ART they are issued under.
        const QVariant numero = s.scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_RECEITA), 0) + 1 FROM NOVRA_AGR.EMISSAO_RECEITUARIO WHERE NUMERO_ART = :art"),
                                         b({{"art", art}}));
        QVariantMap v = chave;
        // The highest number is read again on each pass and so takes in the row the previous pass
        // inserted: an ART that stands at 14 gives 15, then 16. An ART without prescriptions
        // starts at 1.
        v.insert(QStringLiteral("numero"), numero);
        v.insert(QStringLiteral("art"), art);
        v.insert(QStringLiteral("agronomo"), agronomo);
        v.insert(QStringLiteral("propriedade"), propriedade);
        // Each column is bound under its own name in lower case, UNIDADE_DOSE as :unidade_dose. A
        // column added here must also go into the INSERT's column list and, in lower case, into
        // its VALUES. A name the recommendation row lacks would be bound as an invalid QVariant,
        // not reported.
        for (const char *coluna : {"NOME_COMERCIAL", "ID_PRAGA", "DOSE", "UNIDADE_DOSE", "UNIDADE_AREA", "NUMERO_APLICACOES", "FORMULACAO",
                                   "FORMA_APLICACAO", "CONCENTRACAO", "EPOCA_APLICACAO", "INTERVALO_SEGURANCA", "MANEJO", "RECOMENDACAO"})
            v.insert(QString::fromLatin1(coluna).toLower(), rec.value(QString::fromLatin1(coluna)));
        // The recommendation is copied into the prescription, so later changes to
        // RECOMENDACAO_PRODUTO do not alter what was issued. TRUNC stores the issue date without a
        // time of day.
        s.exec(QStringLiteral("INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, NUMERO_ART, "
                              "  SEQUENCIAL_PRODUTO, NOME_COMERCIAL, ID_CULTURA, ID_PRAGA, ID_PROPRIEDADE_RURAL, ID_AGRONOMO, DOSE, UNIDADE_DOSE, "
                              "  UNIDADE_AREA, NUMERO_APLICACOES, FORMULACAO, FORMA_APLICACAO, CONCENTRACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, "
                              "  MANEJO, RECOMENDACAO, DATA_EMISSAO) "
                              "VALUES (NOVRA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, :i, :numero, :art, :p, :nome_comercial, :c, :id_praga, :propriedade, "
                              "  :agronomo, :dose, :unidade_dose, :unidade_area, :numero_aplicacoes, :formulacao, :forma_aplicacao, :concentracao, "
                              "  :epoca_aplicacao, :intervalo_seguranca, :manejo, :recomendacao, TRUNC(SYSDATE))"),
               v);
    }
}

const bool registered = [] {
    // The arguments are taken in the order agronomist, note; emiteReceituarios does all the
    // checking, nulls included.
    registerProcedure(QStringLiteral("NOVRA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO"), [](Session &s, Args &a) -> QVariant {
        emiteReceituarios(s, a.value(0, "ID_AGRONOMO"), a.value(1, "SEQUENCIAL_NOTA_SAIDA"));
        return QVariant();
    });
    return true;
}();

}  // namespace
