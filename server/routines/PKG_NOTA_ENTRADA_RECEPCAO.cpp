// NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA (invoice): per material of the invoice's items,
// ordered by its code, what the invoice says (pieces and kilos) against the lines of
// NOVRA_MAT.V_RECEPCAO_FISICA_NOTA: received, re-invoiced, carried by the bulletins' return
// batches (NF Saída), complemented, returned by an issued return invoice and adjusted.
//
//   difference = invoice + complement - return - received - re-invoiced - return batches
//                - entry adjustment + exit adjustment
//
// for pieces and for kilos. The material is measured in kilos when its items are in KG, else in
// pieces; DIFERENCA_AJUSTE_MANUAL is what of that difference lies beyond the material's
// tolerance (TOLERANCIA_RECEPCAO percent of the invoice's amount), and COMO_RESOLVER says what
// clears it.
#include "RecepcaoFisica.h"

#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QHash>
#include <cmath>

using namespace oracle;

namespace recepcao_fisica {

namespace {

double arredonda(double v)
{
    const double r = std::round(v * 10000) / 10000;
    return r == 0 ? 0 : r;  // no "-0"
}

// Drops the sign, because the sentence around it already says whether too much or too little was
// received. There are no thousands separators: 1234.5 with two decimals gives "1234,50".
QString numero(double v, int casas) { return QString::number(std::abs(v), 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Reads the differences and diferencaAjusteManual from the line, so divergenciaNota must have
// filled them in first, and kilos must be the choice it used for that amount.
QString comoResolver(const Linha &l, bool kilos)
{
    const double d = kilos ? l.diferencaPeso : l.diferencaQtde;
    if (d == 0)
        return QStringLiteral("Sem divergência.");
    // The difference is not zero at this point, so a zero here can only mean that the tolerance
    // absorbed it. Testing this before the case above would report an exact match as a tolerated
    // difference.
    if (l.diferencaAjusteManual == 0)
        return QStringLiteral("Diferença dentro da tolerância do material.");
    // States the whole difference, not just the part beyond the tolerance: -2.5 in kilos reads
    // "2,500 Kg" and in pieces "2,50 Pç".
    const QString quanto = kilos ? numero(d, 3) + QStringLiteral(" Kg") : numero(d, 2) + QStringLiteral(" Pç");
    if (d > 0)
        return QStringLiteral("Recebido a menos que a nota: lançar ajuste de saída ou emitir nota de devolução de ") + quanto + QLatin1Char('.');
    return QStringLiteral("Recebido a mais que a nota: solicitar nota complementar ou lançar ajuste de entrada de ") + quanto + QLatin1Char('.');
}

}  // namespace

// The names pair by position with the values listed in the table function below, so a column must
// be added or moved in both places. For the adjustments the plain name holds kilos and comes
// before its _PC column in pieces, the reverse of the other pairs.
QStringList colunas()
{
    return {QStringLiteral("CODIGO_MATERIAL"),     QStringLiteral("DESCRICAO_MATERIAL"),  QStringLiteral("UNIDADE_ENTRADA"),
            QStringLiteral("TOLERANCIA"),          QStringLiteral("QTDE_NOTA"),           QStringLiteral("PESO_NOTA"),
            QStringLiteral("QTDE_RECEPCAO"),       QStringLiteral("PESO_RECEPCAO"),       QStringLiteral("QTDE_REFATURAMENTO"),
            QStringLiteral("PESO_REFATURAMENTO"),  QStringLiteral("AJUSTE_ENTRADA"),      QStringLiteral("AJUSTE_ENTRADA_PC"),
            QStringLiteral("AJUSTE_SAIDA"),        QStringLiteral("AJUSTE_SAIDA_PC"),     QStringLiteral("QUANTIDADE_SAIDA"),
            QStringLiteral("PESO_SAIDA"),          QStringLiteral("QTDE_NF_COMPLEMENTO"), QStringLiteral("PESO_NF_COMPLEMENTO"),
            QStringLiteral("QTDE_NF_DEVOLUCAO"),   QStringLiteral("PESO_NF_DEVOLUCAO"),   QStringLiteral("DIFERENCA_QTDE"),
            QStringLiteral("DIFERENCA_PESO"),      QStringLiteral("DIFERENCA_AJUSTE_MANUAL"), QStringLiteral("COMO_RESOLVER")};
}

// Builds one line per material from the invoice's items, adds the amounts of the view to those
// lines, and only then works out the differences. Both the table function below and the invoice
// validation use it. An invoice without items gives an empty list.
std::vector<Linha> divergenciaNota(Session &s, double nota)
{
    const QVariantMap n{{QStringLiteral("n"), nota}};
    // The invoice's own amounts: an item in KG holds kilos, its pieces in QUANTIDADE_AUXILIAR.
    const db::ExecResult itens = s.exec(
            QStringLiteral("SELECT M.CODIGO_MATERIAL, MAX(M.DESCRICAO), MAX(UPPER(NVL(I.UNIDADE_ENTRADA, I.CODIGO_UNIDADE_MEDIDA))),\n"
                           "       MAX(NVL(M.TOLERANCIA_RECEPCAO, 0)),\n"
                           "       SUM(CASE WHEN UPPER(NVL(I.UNIDADE_ENTRADA, I.CODIGO_UNIDADE_MEDIDA)) = 'KG' THEN NVL(I.QUANTIDADE_AUXILIAR, 0) ELSE NVL(I.QUANTIDADE, 0) END),\n"
                           "       SUM(CASE WHEN UPPER(NVL(I.UNIDADE_ENTRADA, I.CODIGO_UNIDADE_MEDIDA)) = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE 0 END)\n"
                           "  FROM NOVRA_MAT.ITEM_ENTRADA I JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                           " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n\n"
                           " GROUP BY M.CODIGO_MATERIAL ORDER BY M.CODIGO_MATERIAL"),
            n);
    std::vector<Linha> linhas;
    // Holds positions in linhas rather than pointers, since the vector may move its elements as it
    // grows.
    QHash<qint64, size_t> porMaterial;
    for (const auto &r : itens.result.rows) {
        Linha l;
        l.codigoMaterial = r.at(0).toDouble();
        l.descricaoMaterial = r.at(1).toString();
        l.unidadeEntrada = r.at(2).toString();
        l.tolerancia = r.at(3).toDouble();
        l.qtdeNota = r.at(4).toDouble();
        l.pesoNota = r.at(5).toDouble();
        // The size before the push is the position the new line is about to take, so this must
        // stay ahead of push_back.
        porMaterial.insert(qint64(l.codigoMaterial), linhas.size());
        linhas.push_back(l);
    }
    const db::ExecResult fontes = s.exec(QStringLiteral("SELECT CODIGO_MATERIAL_PAI, ORIGEM, SUM(QUANTIDADE), SUM(PESO) FROM NOVRA_MAT.V_RECEPCAO_FISICA_NOTA\n"
                                                        " WHERE SEQUENCIAL_NOTA_ENTRADA = :n GROUP BY CODIGO_MATERIAL_PAI, ORIGEM"),
                                         n);
    for (const auto &r : fontes.result.rows) {
        const auto it = porMaterial.constFind(qint64(r.at(0).toDouble()));
        // A material that the view reports but the invoice does not list has no line to receive
        // it, and its amounts are left out.
        if (it == porMaterial.constEnd())
            continue;
        Linha &l = linhas[it.value()];
        // Each origin adds to its own pair of totals, pieces from q and kilos from p; an origin
        // not named below adds nothing. In the adjustments the Pc fields are the pieces.
        const QString origem = r.at(1).toString();
        const double q = r.at(2).toDouble(), p = r.at(3).toDouble();
        if (origem == QLatin1String("RECEPCAO"))
            l.qtdeRecepcao += q, l.pesoRecepcao += p;
        else if (origem == QLatin1String("REFATURAMENTO"))
            l.qtdeRefaturamento += q, l.pesoRefaturamento += p;
        else if (origem == QLatin1String("SAIDA"))
            l.quantidadeSaida += q, l.pesoSaida += p;
        else if (origem == QLatin1String("COMPLEMENTO"))
            l.qtdeComplemento += q, l.pesoComplemento += p;
        else if (origem == QLatin1String("DEVOLUCAO"))
            l.qtdeDevolucao += q, l.pesoDevolucao += p;
        else if (origem == QLatin1String("AJUSTE_E"))
            l.ajusteEntradaPc += q, l.ajusteEntrada += p;
        else if (origem == QLatin1String("AJUSTE_S"))
            l.ajusteSaidaPc += q, l.ajusteSaida += p;
    }
    // Runs after all the sources are added, as each difference needs the complete totals. With 100
    // pieces invoiced, 10 returned and 85 received, the result is 100 - 10 - 85 = 5, and a
    // negative result means more came in than was invoiced.
    for (Linha &l : linhas) {
        l.diferencaQtde = arredonda(l.qtdeNota + l.qtdeComplemento - l.qtdeDevolucao - l.qtdeRecepcao - l.qtdeRefaturamento - l.quantidadeSaida
                                    - l.ajusteEntradaPc + l.ajusteSaidaPc);
        l.diferencaPeso = arredonda(l.pesoNota + l.pesoComplemento - l.pesoDevolucao - l.pesoRecepcao - l.pesoRefaturamento - l.pesoSaida - l.ajusteEntrada
                                    + l.ajusteSaida);
        // The query has already put the unit in upper case, so a plain comparison is enough.
        const bool kilos = l.unidadeEntrada == QLatin1String("KG");
        const double d = kilos ? l.diferencaPeso : l.diferencaQtde;
        const double base = kilos ? l.pesoNota : l.qtdeNota;
        // The tolerance is a percentage of the invoice's own amount, before complements and
        // returns. On 100 kilos at 2 percent, a difference of -5 leaves 3 and one of 1.5 leaves 0.
        // The sign is lost here, so the direction must be read from the difference itself. With an
        // invoice amount of 0 nothing is tolerated.
        l.diferencaAjusteManual = arredonda(std::max(0.0, std::abs(d) - std::abs(base) * l.tolerancia / 100));
        // Must follow the line above, whose result it reads to tell a tolerated difference from
        // one to be cleared.
        l.comoResolver = comoResolver(l, kilos);
    }
    return linhas;
}

namespace {

const bool registered = [] {
    registerTableFunction(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA"), colunas(), [](Session &s, Args &a) -> QVariant {
        // Each row is wrapped in a QVariant so that it is appended as one element; a bare list
        // would have its values joined to the outer list one by one.
        QVariantList linhas;
        for (const Linha &l : divergenciaNota(s, a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA").toDouble()))
            linhas << QVariant(QVariantList{l.codigoMaterial,     l.descricaoMaterial,   l.unidadeEntrada,      l.tolerancia,       l.qtdeNota,
                                            l.pesoNota,           l.qtdeRecepcao,        l.pesoRecepcao,        l.qtdeRefaturamento, l.pesoRefaturamento,
                                            l.ajusteEntrada,      l.ajusteEntradaPc,     l.ajusteSaida,         l.ajusteSaidaPc,    l.quantidadeSaida,
                                            l.pesoSaida,          l.qtdeComplemento,     l.pesoComplemento,     l.qtdeDevolucao,    l.pesoDevolucao,
                                            l.diferencaQtde,      l.diferencaPeso,       l.diferencaAjusteManual, l.comoResolver});
        return linhas;
    });
    return true;
}();

}  // namespace

}  // namespace recepcao_fisica
