// What closing an incoming invoice asks of the server:
// - NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA (invoice): the invoice's divergences written again
//   from its rows: its pending rows replaced, its resolved ones kept (a finding equal to a resolved
//   one is not written again). Items' goods values against the header's products ('O'), payable titles against
//   VALOR_TOTAL ('A'), the cost distribution against VALOR_TOTAL while the cost system applies to
//   the entry date ('O').
// - NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO / APAGAR_ITENS_OBS_TITULO (invoice): the
//   line "Itens NF <number>: <code - description, ...>" added to (or removed from) the OBSERVACAO
//   of the invoice's payable titles.
// - NOVRA_FIS.PKG_MDE.FN_SITUACAO_CHAVE (company, kind, key): "<kind>|<key>|<situation>" from the
//   latest received-document row of the key ("NAO ENCONTRADA" without one).
#include "RecepcaoFisica.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDateTime>
#include <algorithm>
#include <QLocale>
#include <QStringList>
#include <cmath>

using namespace oracle;

namespace {

// The invoice's payable titles: those linked through VENCIMENTOS_NOTA, else those pointing at it.
const QString kTitulosDaNota = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR FROM NOVRA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :n)\n"
        "    OR (T.SEQUENCIAL_NOTA_ENTRADA = :n\n"
        "        AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :n))");

// Gives two decimals with Brazilian separators, so 1234.5 becomes "1.234,50". validarNota stores
// this text and also compares it with the VALOR_A and VALOR_B already in the table, so a change of
// format would make resolved findings stop matching and be written again.
QString valorTexto(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Compares in whole cents, so that sums of doubles apart only by rounding noise count as equal:
// 100.004 and 100.00 both give 10000, while 100.01 gives 10001 and differs.
bool difere(double a, double b)
{
    return std::llround(a * 100) != std::llround(b * 100);
}

// One finding, held in memory by validarNota until the old rows have been deleted. The values a
// and b become VALOR_A and VALOR_B, in the order in which the description names the two sides.
struct Achado {
    // Written to TIPO as it stands, "O" or "A". It points at a string literal, so nothing has to
    // be freed.
    const char *tipo;
    QString descricao;
    double a, b;
    // Stays null for the findings on totals and is then stored as NULL, which the delete in
    // validarNota reads as 'NE'. "RF" marks a physical-reception finding, the kind that the delete
    // may have to spare.
    const char *tipoDivergencia = nullptr;
};

// This text is both the start of the items line and the key by which semItens finds it again, so a
// change here would leave lines already written in place. The colon closes the number: the prefix
// of invoice 12 does not match the line of invoice 123.
QString prefixoItens(const QVariant &numero)
{
    return QStringLiteral("Itens NF ") + QString::number(numero.toLongLong()) + QStringLiteral(": ");
}

// The observation without the invoice's items line.
QString semItens(const QString &observacao, const QString &prefixo)
{
    // Lines are dropped by their prefix alone, whatever items they list, so a line written before
    // the invoice's items changed goes too. Other invoices' lines and text typed by hand stay in
    // their order.
    QStringList linhas = observacao.split(QLatin1Char('\n'));
    linhas.erase(std::remove_if(linhas.begin(), linhas.end(), [&](const QString &l) { return l.startsWith(prefixo); }), linhas.end());
    return linhas.join(QLatin1Char('\n'));
}

// Serves both observation procedures. The invoice's old line is removed from each title in either
// case, and with acrescenta a fresh one is put at the end, so a second run replaces the line
// instead of doubling it. An unknown invoice is passed over without an error, unlike in
// validarNota.
void reescreveObservacoes(Session &s, double nota, bool acrescenta)
{
    const QVariantMap n{{QStringLiteral("n"), nota}};
    const db::ExecResult cab = s.exec(QStringLiteral("SELECT NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), n);
    if (cab.result.rows.empty())
        return;
    const QString prefixo = prefixoItens(cab.result.rows.front().front());
    // Stays empty when the line is only to be removed, and also when the invoice has no items; the
    // loop over the titles then just takes the old line away.
    QString linha;
    if (acrescenta) {
        const db::ExecResult itens = s.exec(QStringLiteral("SELECT I.CODIGO_MATERIAL, M.DESCRICAO FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                                           "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                                                           " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"),
                                            n);
        QStringList partes;
        for (const auto &r : itens.result.rows) {
            QString p = QString::number(r.at(0).toLongLong());
            // The left join keeps an item whose material is not registered, and such an item is
            // listed by its code alone.
            if (!r.at(1).toString().isEmpty())
                p += QStringLiteral(" - ") + r.at(1).toString();
            partes << p;
        }
        if (!partes.isEmpty())
            linha = prefixo + partes.join(QStringLiteral(", "));
    }
    const db::ExecResult titulos = s.exec(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR, OBSERVACAO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (")
                                                  + kTitulosDaNota + QStringLiteral(") ORDER BY SEQUENCIAL_TITULO_PAGAR"),
                                          n);
    for (const auto &t : titulos.result.rows) {
        // A NULL observation reads as empty text, so that title gets the line alone, with no line
        // break before it.
        const QString antes = t.at(1).toString();
        QString depois = semItens(antes, prefixo);
        if (!linha.isEmpty())
            depois = depois.isEmpty() ? linha : depois + QLatin1Char('\n') + linha;
        // A title whose text comes out the same is not updated, for instance when the line is
        // already last and up to date.
        if (depois == antes)
            continue;
        // Text left empty goes back as NULL. Longer text keeps its first 4000 characters, and as
        // the items line stands last, it is the first to be cut.
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET OBSERVACAO = :o WHERE SEQUENCIAL_TITULO_PAGAR = :t"),
               {{QStringLiteral("o"), depois.isEmpty() ? QVariant() : QVariant(depois.left(4000))}, {QStringLiteral("t"), t.at(0)}});
    }
}

// Works in three steps: collect the findings, delete the rows that may be replaced, then insert
// the findings that no remaining row already states. An unknown invoice raises before anything is
// deleted. An invoice that now agrees ends with its old pending rows gone and none added.
void validarNota(Session &s, double nota)
{
    const QVariantMap n{{QStringLiteral("n"), nota}};
    // A service note holds its items' value as services, not products.
    const db::ExecResult cab = s.exec(QStringLiteral("SELECT NVL(TOTAL_PRODUTOS, 0) + NVL(VALOR_SERVICO, 0), NVL(VALOR_TOTAL, 0), DATA_ENTRADA, UPPER(ESPECIE)\n"
                                                     "  FROM NOVRA_MAT.NOTA_ENTRADA\n"
                                                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :n"),
                                      n);
    if (cab.result.rows.empty())
        raiseApplicationError(20001, QStringLiteral("Nota de entrada não encontrada."));
    const auto &nf = cab.result.rows.front();
    const double total = nf.at(1).toDouble();
    // A CT-e states no goods (its import writes no products total): its items are the freight's
    // components, which make up the service's total.
    const double produtos = nf.at(3).toString() == QLatin1String("CTE") ? total : nf.at(0).toDouble();
    std::vector<Achado> achados;

    // The header's products are the goods before the items' own discounts and without their IPI
    // or ICMS-ST: each item counts its goods value with its discount put back (a percentage one
    // from the net value, as the item editor keeps it).
    const double itens = s.scalar(QStringLiteral("SELECT NVL(SUM(CASE WHEN NVL(PERCENTUAL_DESCONTO_ITEM, 0) > 0 AND PERCENTUAL_DESCONTO_ITEM < 100\n"
                                                 "                     THEN NVL(VALOR_MERCADORIA, 0) / ((100 - PERCENTUAL_DESCONTO_ITEM) / 100)\n"
                                                 "                     ELSE NVL(VALOR_MERCADORIA, 0) + NVL(VALOR_DESCONTO_ITEM, 0) END), 0)\n"
                                                 "  FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"),
                                  n)
                                 .toDouble();
    // An item of net value 90 counts as 90 / 0.9 = 100 with a 10 percent discount, and as 90 + 10
    // = 100 with a discount of 10 in money. A percentage of 100 takes the second way, as the first
    // would divide by zero.
    if (difere(itens, produtos))
        achados.push_back({"O", QStringLiteral("Total dos itens difere do total de produtos da nota"), itens, produtos});

    const db::ExecResult tit = s.exec(QStringLiteral("SELECT COUNT(*), NVL(SUM(T.VALOR), 0) FROM NOVRA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR IN (")
                                              + kTitulosDaNota + QLatin1Char(')'),
                                      n);
    const double titulos = tit.result.rows.front().at(1).toDouble();
    // The count is tested as well as the sum, because an invoice without titles sums to 0 and
    // would otherwise be reported against any total other than zero.
    if (tit.result.rows.front().at(0).toInt() > 0 && difere(titulos, total))
        achados.push_back({"A", QStringLiteral("Valor dos títulos a pagar difere do valor total da nota"), titulos, total});

    const QVariant desde = s.scalar(QStringLiteral("SELECT MAX(DATA_SISTEMA_CUSTO_NE) FROM NOVRA.CONFIG_NOVRA"));
    const QVariant entrada = nf.at(2);
    // Without a configured start date or an entry date the distribution is not checked. The dates
    // are compared without their time, so an invoice entered on the start day itself is checked
    // whatever the hour.
    if (!desde.isNull() && !entrada.isNull() && desde.toDateTime().date() <= entrada.toDateTime().date()) {
        const double custo = s.scalar(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), n).toDouble();
        if (difere(custo, total))
            achados.push_back({"O", QStringLiteral("Distribuição financeira difere do valor total da nota"), custo, total});
    }

    // One of the category's three flags is enough. An invoice without a category joins no row,
    // counts 0 and skips the reception comparison.
    const int recepcao = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                                 "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                                 " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n AND (NVL(C.POSSUI_RECEPCAO_FISICA, 0) = 1\n"
                                                 "       OR NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0) = 1 OR NVL(C.POSSUI_RECEPCAO_MATERIAL, 0) = 1)"),
                                  n)
                                 .toInt();
    if (recepcao > 0) {
        for (const recepcao_fisica::Linha &l : recepcao_fisica::divergenciaNota(s, nota)) {
            // This amount is already net of the material's tolerance and never below zero, so zero
            // covers both an exact match and a tolerated difference.
            if (l.diferencaAjusteManual <= 0)
                continue;
            // Must choose the measure as divergenciaNota does, since the amount tested above was
            // worked out in that measure.
            const bool kilos = l.unidadeEntrada == QLatin1String("KG");
            const double base = kilos ? l.pesoNota : l.qtdeNota;
            const double d = kilos ? l.diferencaPeso : l.diferencaQtde;
            // The second value is what the other documents account for: 100 pieces on the invoice
            // with a difference of 5 are stored as "100,00" and "95,00", and a difference of -5
            // gives "105,00". The whole difference is used here, not only the part beyond the
            // tolerance.
            achados.push_back({"A",
                               QStringLiteral("Recepção física difere da nota: material ") + QString::number(qint64(l.codigoMaterial))
                                       + QStringLiteral(" - ") + l.descricaoMaterial,
                               base, base - d, "RF"});
        }
    }

    // A physical-reception finding the purchasing console took over stays as it is.
    s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND SITUACAO <> 'R'\n"
                          "   AND (NVL(TIPO_DIVERGENCIA, 'NE') <> 'RF' OR NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM O\n"
                          "        WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA = NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA.ID_NOTA_ENTRADA_DIVERGENCIA))"),
           n);
    // The delete has to come before this loop: the check below counts whatever rows the invoice
    // still has, and a pending row left there would pass for a resolved one.
    for (const Achado &a : achados) {
        const QVariantMap b{{QStringLiteral("n"), nota}, {QStringLiteral("d"), a.descricao}, {QStringLiteral("a"), valorTexto(a.a)},
                            {QStringLiteral("b"), valorTexto(a.b)}, {QStringLiteral("t"), QString::fromLatin1(a.tipo)},
                            {QStringLiteral("k"), a.tipoDivergencia ? QVariant(QString::fromLatin1(a.tipoDivergencia)) : QVariant()}};
        // Resolved, or kept by the console: what is left of this note's rows is not written again.
        const int resolvidas = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :n\n"
                                                       "   AND DESCRICAO = :d AND VALOR_A = :a AND VALOR_B = :b AND TIPO = :t"),
                                        b)
                                       .toInt();
        // Both values must match as well as the text, so a finding resolved at "100,00" against
        // "95,00" does not hold back a new one at "100,00" against "90,00".
        if (resolvidas > 0)
            continue;
        s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, VALOR_A, VALOR_B,\n"
                              "       TIPO, SITUACAO, TIPO_DIVERGENCIA) VALUES (NOVRA_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA.NEXTVAL, :n, :d, :a, :b, :t, 'P', :k)"),
               b);
    }
}

// The lambda runs when this unit's static objects are initialized, and that is what enters the
// routines in the registry; the value true only gives the constant something to hold.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA"), [](Session &s, Args &a) {
        validarNota(s, a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA").toDouble());
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO"), [](Session &s, Args &a) {
        reescreveObservacoes(s, a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA").toDouble(), true);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO"), [](Session &s, Args &a) {
        reescreveObservacoes(s, a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA").toDouble(), false);
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_MDE.FN_SITUACAO_CHAVE"), [](Session &s, Args &a) -> QVariant {
        // Put in upper case because the query compares it with an upper-cased column.
        const QString tipo = a.value(1, "PV_TIPO_CONSULTA").toString().trimmed().toUpper();
        const QString chave = a.value(2, "PV_CHAVE").toString().trimmed();
        // Company, key and kind are filtered inside the MAX, so the row chosen is the latest among
        // those that match. A row without a kind counts as NFE, and a blank kind asks for NFE.
        const QVariant situacao = s.scalar(QStringLiteral("SELECT UPPER(M.SITUACAO_NFE) FROM NOVRA_FIS.MDE_CONSULTARETORNO M\n"
                                                          " WHERE M.ID_MDECONSULTARETORNO = (SELECT MAX(M2.ID_MDECONSULTARETORNO) FROM NOVRA_FIS.MDE_CONSULTARETORNO M2\n"
                                                          "   WHERE M2.CHAVE = :c AND M2.CODIGO_EMPRESA = TO_NUMBER(:e) AND UPPER(NVL(M2.TIPO_CONSULTA, 'NFE')) = :t)"),
                                           {{QStringLiteral("c"), chave},
                                            {QStringLiteral("e"), a.value(0, "PN_COD_EMPRESA").toString().trimmed()},
                                            {QStringLiteral("t"), tipo.isEmpty() ? QStringLiteral("NFE") : tipo}});
        // A row whose situation is NULL or blank answers like no row at all: kind NFE and key 123
        // give "NFE|123|NAO ENCONTRADA".
        return tipo + QLatin1Char('|') + chave + QLatin1Char('|')
               + (situacao.toString().trimmed().isEmpty() ? QStringLiteral("NAO ENCONTRADA") : situacao.toString().trimmed());
    });
    return true;
}();

}  // namespace
