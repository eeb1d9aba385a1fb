// Routines the order detail reads: NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA (1
// when a charge species may be used with a payment condition: it lists the condition, or it is
// limited to no condition), NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO (the weight of an order's items
// that are not cancelled: weight items by their quantity, the others by quantity times the
// product's weight per unit) and NOVRA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS (the due dates of a
// payment condition's instalments counted from a date, as text); the stock a material has for
// sale in a warehouse (NOVRA_MAT.PKG_SALDO_ESTOQUE.QTDE_DISPONIVEL and PESO_DISPONIVEL: its
// movements up to a date, less what open orders of the company still have to ship of it by the
// shipping date; no company, what open orders of every company ship), the same as one row for a
// material code (PPL_SALDO_DISPONIVEL for a company, PPL_SALDO_COMERCIAL_DISPONIVEL for every
// company), NOVRA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA (what is left of a
// product's sales quota of a company's day for a sales region: allocated and reallocated less
// sold) and NOVRA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO (the weight per unit of a product's stock
// entries in a warehouse up to a date).
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QStringList>

using namespace oracle;

namespace {

// Balance of a material's movements (entries less exits) up to a date, less what open orders
// still ship of it, as units or as weight.
QVariant disponivel(Session &s, Args &a, bool peso)
{
    const QVariantMap b{{QStringLiteral("e"), a.value(0)}, {QStringLiteral("a"), a.value(1)}, {QStringLiteral("m"), a.value(2)},
                        {QStringLiteral("d"), a.value(3)}, {QStringLiteral("x"), a.value(4)}};
    const QString coluna = peso ? QStringLiteral("PESO") : QStringLiteral("QUANTIDADE");
    const double saldo = s.scalar(QStringLiteral("SELECT NVL(SUM(CASE WHEN M.OPERACAO = 'S' THEN -1 ELSE 1 END * NVL(M.%1, 0)), 0)\n"
                                                 "  FROM NOVRA_MAT.MOVIMENTO_ESTOQUE M\n"
                                                 " WHERE M.ID_MATERIAL = :m AND (NVL(:a, 0) = 0 OR M.CODIGO_ALMOXARIFADO = :a)\n"
                                                 "   AND (M.DATA_MOVIMENTO IS NULL OR TRUNC(M.DATA_MOVIMENTO) <= TRUNC(:d))")
                                      .arg(coluna),
                                  b)
                             .toDouble();
    const QString pendente = peso ? QStringLiteral("CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) END")
                                  : QStringLiteral("CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)"
                                                   " ELSE NVL(I.QUANTIDADE, 0) * 1.0 / NULLIF(PR.PESO_LIQUIDO, 0) END");
    const double reservado = s.scalar(QStringLiteral("SELECT NVL(SUM(%1), 0) FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                                     "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                                     "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                                     " WHERE PR.ID_MATERIAL = :m AND (:e IS NULL OR P.CODIGO_EMPRESA = :e) AND NVL(I.EXPEDIDO, 0) = 0\n"
                                                     "   AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'F') AND NVL(I.ROTULO, ' ') <> 'CANCELADO'\n"
                                                     "   AND TRUNC(NVL(P.DATA_EMBARQUE, NVL(P.DATA_ENTREGA, P.DATA_EMISSAO))) <= TRUNC(NVL(:x, :d))")
                                          .arg(pendente),
                                      b)
                                 .toDouble();
    return saldo - reservado;
}

// The row of the stock for sale of a material code: units and weight; no row for an unknown
// material. The company is the first argument, or none (every company's orders).
QVariant linhaSaldo(Session &s, Args &a, bool comEmpresa)
{
    const int desloca = comEmpresa ? 0 : 1;
    const QVariant id = s.scalar(QStringLiteral("SELECT MIN(ID_MATERIAL) FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :c"),
                                 {{QStringLiteral("c"), a.value(2 - desloca)}});
    if (id.isNull())
        return QVariantList{};
    Args b;
    b.items.push_back(Arg{QString(), comEmpresa ? a.value(0) : QVariant(), QString()});
    b.items.push_back(Arg{QString(), a.value(1 - desloca), QString()});
    b.items.push_back(Arg{QString(), id, QString()});
    b.items.push_back(Arg{QString(), a.value(3 - desloca), QString()});
    b.items.push_back(Arg{QString(), a.value(4 - desloca), QString()});
    return QVariantList{QVariant(QVariantList{disponivel(s, b, false), disponivel(s, b, true)})};
}

const bool registered = [] {
    registerTableFunction(QStringLiteral("NOVRA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL"),
                          {QStringLiteral("QTDE_DISPONIVEL_PRODUCAO"), QStringLiteral("PESO_DISPONIVEL_PRODUCAO")},
                          [](Session &s, Args &a) -> QVariant { return linhaSaldo(s, a, true); });
    registerTableFunction(QStringLiteral("NOVRA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL"),
                          {QStringLiteral("QUANTIDADE_DISPONIVEL"), QStringLiteral("PESO_DISPONIVEL")},
                          [](Session &s, Args &a) -> QVariant { return linhaSaldo(s, a, false); });
    // (company, product, region, sector, day, FIFO campaign): the quota is kept per region; the
    // sector and the campaign do not split it.
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT NVL(SUM(NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) - NVL(D.VENDIDO, 0)), 0)\n"
                                       "  FROM NOVRA_VEN.DISPONIBILIDADE_VENDA DV\n"
                                       "  JOIN NOVRA_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA\n"
                                       "  JOIN NOVRA_VEN.DISPONIBILIDADE_REGIAO D ON D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
                                       " WHERE DV.CODIGO_EMPRESA = :e AND DP.SEQUENCIAL_PRODUTO = :p AND D.SEQUENCIAL_REGIAO_VENDA = :r\n"
                                       "   AND TRUNC(DV.DATA) = TRUNC(:d)"),
                        {{QStringLiteral("e"), a.value(0)}, {QStringLiteral("p"), a.value(1)}, {QStringLiteral("r"), a.value(2)},
                         {QStringLiteral("d"), a.value(4)}});
    });
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_SALDO_ESTOQUE.QTDE_DISPONIVEL"),
                     [](Session &s, Args &a) -> QVariant { return disponivel(s, a, false); });
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_SALDO_ESTOQUE.PESO_DISPONIVEL"),
                     [](Session &s, Args &a) -> QVariant { return disponivel(s, a, true); });
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT SUM(NVL(M.PESO, 0)) * 1.0 / NULLIF(SUM(NVL(M.QUANTIDADE, 0)), 0)\n"
                                       "  FROM NOVRA_MAT.MOVIMENTO_ESTOQUE M JOIN NOVRA_VEN.PRODUTO PR ON PR.ID_MATERIAL = M.ID_MATERIAL\n"
                                       " WHERE PR.SEQUENCIAL_PRODUTO = :p AND NVL(M.OPERACAO, 'E') <> 'S'\n"
                                       "   AND (NVL(:a, 0) = 0 OR M.CODIGO_ALMOXARIFADO = :a) AND (M.DATA_MOVIMENTO IS NULL OR M.DATA_MOVIMENTO <= :d)"),
                        {{QStringLiteral("p"), a.value(0)}, {QStringLiteral("d"), a.value(2)}, {QStringLiteral("a"), a.value(3)}});
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("e"), a.value(0)}, {QStringLiteral("c"), a.value(1)}};
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e"), b).toInt() == 0)
            return 0;
        const int limites =
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CONDICAO WHERE ID_ESPECIE_COBRANCA = :e"), b).toInt();
        if (limites == 0)
            return 1;
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CONDICAO\n"
                                       " WHERE ID_ESPECIE_COBRANCA = :e AND SEQUENCIAL_CONDICAO_PAGAMENTO = :c"),
                        b)
                       .toInt() > 0
            ? 1
            : 0;
    });
    registerFunction(QStringLiteral("NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0)\n"
                                       "  WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0)\n"
                                       "  ELSE NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END), 0)\n"
                                       "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                       " WHERE I.SEQUENCIAL_PEDIDO = :p AND NVL(I.ROTULO, ' ') <> 'CANCELADO'"),
                        {{QStringLiteral("p"), a.value(0)}});
    });
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS"), [](Session &s, Args &a) -> QVariant {
        const db::ExecResult r = s.exec(QStringLiteral("SELECT TO_CHAR(NVL(TRUNC(:d), TRUNC(SYSDATE)) + QUANTIDADE_DIAS, 'DD/MM/YYYY')\n"
                                                       "  FROM NOVRA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :c ORDER BY PARCELA, QUANTIDADE_DIAS"),
                                        {{QStringLiteral("d"), a.value(0)}, {QStringLiteral("c"), a.value(1)}});
        QStringList datas;
        for (const auto &linha : r.result.rows)
            datas << linha.at(0).toString();
        return datas.isEmpty() ? QVariant() : QVariant(datas.join(QStringLiteral(" - ")));
    });
    return true;
}();

}  // namespace
