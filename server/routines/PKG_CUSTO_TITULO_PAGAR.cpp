// Cost lines of payable titles: NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR (the
// title's lines from its incoming note's cost lines, or its items' cost lines when the note has
// none, in proportion to the title's value),
// novra_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar (the lines by a rateio table's
// percentages), its incluir_nota_entrada_custo (an incoming invoice's lines the same way) and
// incluir_distribuicao_entrada (an incoming item's lines), NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE (a freight note's lines from
// the goods notes it covers), NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS and
// NOVRA_FIN.PROCURA_CONTA_EMPENHO.
// Both generators replace the title's lines; the last line takes what rounding left, so the
// lines always add up to the title's value. Neither commits: the caller's transaction decides.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>
#include <vector>

using namespace oracle;
using routines::centavos;

namespace {

struct Parte {
    QVariant empenho, objeto;
    double peso = 0;
};

// Each part's share of a value by its weight, in cents; the last takes what rounding left.
std::vector<double> reparte(double valor, const std::vector<Parte> &partes, double total)
{
    std::vector<double> out;
    double distribuido = 0;
    for (size_t i = 0; i < partes.size(); ++i) {
        const double v = i + 1 == partes.size() ? centavos(valor - distribuido) : centavos(valor * partes[i].peso / total);
        distribuido += v;
        out.push_back(v);
    }
    return out;
}

// Writes the title's lines of its value: each part's share by its weight, the last the rest.
// The lines it had go first (`semLinhas`: the caller's read of this unit of work found none).
void substituiLinhas(Session &s, const QVariant &titulo, double valor, const std::vector<Parte> &partes, double total, const QString &origem,
                     bool semLinhas = false)
{
    if (!semLinhas)
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"), {{QStringLiteral("t"), titulo}});
    if (partes.empty() || total == 0)
        return;
    const std::vector<double> valores = reparte(valor, partes, total);
    for (size_t i = 0; i < partes.size(); ++i) {
        const double v = valores[i];
        s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                              "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (NOVRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :t, :e, :o, :v, :origem)"),
               {{QStringLiteral("t"), titulo}, {QStringLiteral("e"), partes[i].empenho}, {QStringLiteral("o"), partes[i].objeto},
                {QStringLiteral("v"), v}, {QStringLiteral("origem"), origem}});
    }
}

// The same, the title's value read from it (no trigger writes a title when its lines change).
void gravaLinhas(Session &s, const QVariant &titulo, const std::vector<Parte> &partes, double total, const QString &origem)
{
    const double valor = s.scalar(QStringLiteral("SELECT NVL(VALOR, 0) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"),
                                  {{QStringLiteral("t"), titulo}}).toDouble();
    substituiLinhas(s, titulo, valor, partes, total, origem);
}

// A part of a read's row (cost object, commitment, weight), counted when its weight is not zero.
void somaParte(std::vector<Parte> &partes, double &total, const std::vector<QVariant> &linha, size_t primeira)
{
    Parte p{linha[primeira], linha[primeira + 1], linha[primeira + 2].toDouble()};
    if (p.peso == 0)
        return;
    total += p.peso;
    partes.push_back(p);
}

std::vector<Parte> partes(Session &s, const QString &sql, const QVariant &chave, double &total)
{
    std::vector<Parte> out;
    total = 0;
    const db::ExecResult r = s.exec(sql, {{QStringLiteral("k"), chave}});
    for (const auto &l : r.result.rows)
        somaParte(out, total, l, 0);
    return out;
}

// The items of a rateio table, which must exist, with their percentages as weights.
std::vector<Parte> partesDaTabela(Session &s, const QVariant &tabela, double &total)
{
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :k"), {{QStringLiteral("k"), tabela}}).toInt() == 0)
        raiseApplicationError(20001, QStringLiteral("Tabela de rateio inexistente."));
    return partes(s,
                  QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM NOVRA_GER.TABELA_RATEIO_ITEM "
                                 "WHERE ID_TABELA_RATEIO = :k ORDER BY ID_TABELA_RATEIO_ITEM"),
                  tabela, total);
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA"), titulo = a.value(1, "P_SEQUENCIAL_TITULO_PAGAR");
        // One read: the title's value (source 0), the note's own cost lines (1) and its items'
        // (2), each source in the order of its expense and cost object, and how many lines the
        // title has (3: a title new in this unit of work has none to delete).
        const db::ExecResult r =
            s.exec(QStringLiteral("SELECT 1 FONTE, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, SUM(NVL(VALOR, 0)) VALOR FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO "
                                  "WHERE SEQUENCIAL_NOTA_ENTRADA = :k GROUP BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO "
                                  "UNION ALL SELECT 2, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, SUM(NVL(VALOR, 0)) FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                  "WHERE SEQUENCIAL_NOTA_ENTRADA = :k GROUP BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO "
                                  "UNION ALL SELECT 0, NULL, NULL, NVL(VALOR, 0) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t "
                                  "UNION ALL SELECT 3, NULL, NULL, COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t "
                                  "ORDER BY 1, 2, 3"),
                   {{QStringLiteral("k"), nota}, {QStringLiteral("t"), titulo}});
        double valor = 0, daNota = 0, dosItens = 0;
        bool semLinhas = false;
        std::vector<Parte> proprias, deItens;
        for (const auto &l : r.result.rows) {
            const int fonte = l[0].toInt();
            if (fonte == 0)
                valor = l[3].toDouble();
            else if (fonte == 3)
                semLinhas = l[3].toDouble() == 0;
            else
                somaParte(fonte == 1 ? proprias : deItens, fonte == 1 ? daNota : dosItens, l, 1);
        }
        // A note without cost lines of its own (an imported one) costs as its items' lines.
        if (proprias.empty())
            substituiLinhas(s, titulo, valor, deItens, dosItens, QStringLiteral("N"), semLinhas);
        else
            substituiLinhas(s, titulo, valor, proprias, daNota, QStringLiteral("N"), semLinhas);
        return QVariant();
    });
    // A freight note's generated lines (ORIGEM 'A'): what its typed lines leave of its value,
    // spread as the goods notes it covers spread theirs; the last line takes what rounding left.
    // Without covered lines nothing changes.
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA");
        const QVariantMap chave{{QStringLiteral("k"), nota}};
        const db::ExecResult r = s.exec(QStringLiteral("SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, SUM(NVL(C.VALOR, 0))\n"
                                                       "  FROM NOVRA_MAT.FRETE_NOTA_ENTRADA F\n"
                                                       "  JOIN NOVRA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA\n"
                                                       " WHERE F.SEQUENCIAL_NOTA_FRETE = :k\n"
                                                       " GROUP BY C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL\n"
                                                       " ORDER BY C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL"),
                                        chave);
        double total = 0;
        std::vector<std::vector<QVariant>> partes;
        for (const auto &l : r.result.rows)
            if (l[3].toDouble() != 0) {
                total += l[3].toDouble();
                partes.push_back(l);
            }
        if (partes.empty() || total == 0)
            return QVariant();
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :k AND NVL(ORIGEM, 'A') = 'A'"), chave);
        const double valor = s.scalar(QStringLiteral("SELECT NVL(N.VALOR_TOTAL, 0) - NVL((SELECT SUM(NVL(C.VALOR, 0)) FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO C "
                                                     "WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) "
                                                     "FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :k"),
                                      chave)
                                 .toDouble();
        if (valor <= 0)
            return QVariant();
        double distribuido = 0;
        for (size_t i = 0; i < partes.size(); ++i) {
            const std::vector<QVariant> &p = partes[i];
            const double v = i + 1 == partes.size() ? centavos(valor - distribuido) : centavos(valor * p[3].toDouble() / total);
            distribuido += v;
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                                  "CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) "
                                  "VALUES (NOVRA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :k, :e, :o, :c, :v, 'A')"),
                   {{QStringLiteral("k"), nota}, {QStringLiteral("e"), p[0]}, {QStringLiteral("o"), p[1]}, {QStringLiteral("c"), p[2]},
                    {QStringLiteral("v"), v}});
        }
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR"), [](Session &s, Args &a) -> QVariant {
        double total = 0;
        const auto p = partesDaTabela(s, a.value(0, "P_ID_TABELA_RATEIO"), total);
        // The percentages are read as given: a table whose items do not add up to 100 still
        // leaves lines that add up to the title's value.
        gravaLinhas(s, a.value(1, "P_SEQUENCIAL_TITULO_PAGAR"), p, total, QStringLiteral("R"));
        return QVariant();
    });
    // An incoming invoice's typed lines replaced by a rateio table's: its value by the table's
    // percentages, the last line taking what rounding left. The lines that mirror the items'
    // distribution (ORIGEM 'A') stay.
    registerProcedure(QStringLiteral("NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(1, "P_SEQUENCIAL_NOTA_ENTRADA");
        const QVariantMap chave{{QStringLiteral("k"), nota}};
        double total = 0;
        const auto p = partesDaTabela(s, a.value(0, "P_ID_TABELA_RATEIO"), total);
        const QVariant valor = s.scalar(QStringLiteral("SELECT NVL(VALOR_TOTAL, 0) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :k"), chave);
        if (valor.isNull())
            raiseApplicationError(20002, QStringLiteral("Nota de entrada inexistente."));
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :k AND NVL(ORIGEM, 'M') <> 'A'"), chave);
        if (p.empty() || total == 0)
            return QVariant();
        const std::vector<double> valores = reparte(valor.toDouble(), p, total);
        for (size_t i = 0; i < p.size(); ++i)
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                                  "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (NOVRA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :k, :e, :o, :v, 'M')"),
                   {{QStringLiteral("k"), nota}, {QStringLiteral("e"), p[i].empenho}, {QStringLiteral("o"), p[i].objeto}, {QStringLiteral("v"), valores[i]}});
        return QVariant();
    });
    // An incoming item's distribution lines replaced by a rateio table's: the item's value
    // (goods, expenses and freight as stored) by the table's percentages, the last line taking
    // what rounding left. The item is the one named by its key when given, otherwise the first
    // of the note with that material and warehouse.
    registerProcedure(QStringLiteral("NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA"), [](Session &s, Args &a) -> QVariant {
        double total = 0;
        const auto p = partesDaTabela(s, a.value(0, "P_ID_TABELA_RATEIO"), total);
        QVariantMap chave{{QStringLiteral("a"), a.value(1, "P_CODIGO_ALMOXARIFADO")}, {QStringLiteral("m"), a.value(2, "P_CODIGO_MATERIAL")},
                          {QStringLiteral("n"), a.value(3, "P_SEQUENCIAL_NOTA_ENTRADA")}};
        const QVariant dado = a.value(4, "P_SEQUENCIAL_ITEM_ENTRADA");
        QString onde = QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n AND I.CODIGO_MATERIAL = :m AND I.CODIGO_ALMOXARIFADO = :a");
        if (!dado.isNull()) {
            onde += QStringLiteral(" AND I.SEQUENCIAL_ITEM_ENTRADA = :i");
            chave.insert(QStringLiteral("i"), dado);
        }
        const db::ExecResult r = s.exec(QStringLiteral("SELECT I.SEQUENCIAL_ITEM_ENTRADA, NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)\n"
                                                       "  FROM NOVRA_MAT.ITEM_ENTRADA I\n")
                                            + onde + QStringLiteral(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"),
                                        chave);
        if (r.result.rows.empty())
            raiseApplicationError(20003, QStringLiteral("Item da nota de entrada inexistente."));
        const QVariant item = r.result.rows.front()[0];
        const double valor = r.result.rows.front()[1].toDouble();
        QVariantMap linha = chave;
        linha.insert(QStringLiteral("i"), item);
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :i"), {{QStringLiteral("i"), item}});
        if (p.empty() || total == 0)
            return QVariant();
        const std::vector<double> valores = reparte(valor, p, total);
        for (size_t k = 0; k < p.size(); ++k) {
            linha.insert(QStringLiteral("e"), p[k].empenho);
            linha.insert(QStringLiteral("o"), p[k].objeto);
            linha.insert(QStringLiteral("v"), valores[k]);
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, "
                                  "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
                                  "VALUES (NOVRA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL, :i, :n, :m, :a, :e, :o, :v)"),
                   linha);
        }
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), [](Session &s, Args &a) -> QVariant {
        const int filhos = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :k"),
                                    {{QStringLiteral("k"), a.value(0, "P_CODIGO_CONTA_CONTABIL")}}).toInt();
        return filhos > 0 ? 1 : 0;
    });
    // The ledger account number of a commitment with a cost object in a company: the link's own
    // account when it names one, otherwise the commitment's code when that is an account number.
    registerFunction(QStringLiteral("NOVRA_FIN.PROCURA_CONTA_EMPENHO"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("e"), a.value(0, "P_CODIGO_EMPENHO")}, {QStringLiteral("emp"), a.value(1, "P_CODIGO_EMPRESA")},
                            {QStringLiteral("o"), a.value(2, "P_CODIGO_OBJETO_CUSTO")}};
        const QVariant conta = s.scalar(QStringLiteral("SELECT MAX(CONTA) FROM NOVRA_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :e "
                                                       "AND CODIGO_EMPRESA = :emp AND CODIGO_OBJETO_CUSTO = NVL(:o, 0)"), b);
        if (!conta.isNull() && !conta.toString().isEmpty())
            return conta;
        return s.scalar(QStringLiteral("SELECT MAX(CONTA) FROM NOVRA_FIS.CONTA_CONTABIL WHERE CONTA = TO_CHAR(:e)"), b);
    });
    return true;
}();

}  // namespace
