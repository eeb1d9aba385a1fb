/*
 * Fills the module's scratch database through its host session with fixed rows whose keys are
 * literals repeated from one function to the next. cadastroPedidos writes the shared rows,
 * clientesPedidos the clients that point at its status 1, and pedido one order that points at
 * both, so they are meant to be called in that order. None of them begins or commits a
 * transaction.
 */
#pragma once
// The orders the order-screen benchmarks read: a user who sees and cancels orders, one company
// with its agent, category, price table, condition, species and two products, 200 clients, and
// closed orders of today numbered 1..n (their items are each benchmark's own).
#include "BenchModulo.h"

namespace bench {

inline void cadastroPedidos(Modulo &m)
{
    // The employee row must carry the name this very session is logged in as, so it is asked of
    // the server instead of being fixed.
    const QString usuario = m.exec(QStringLiteral("SELECT USER FROM DUAL")).result.rows[0][0].toString();
    m.exec(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, CANCELAR_PEDIDO) "
                          "VALUES (1, 'Bench', :U, 100, 1, 1)"),
           {db::Param{QStringLiteral("U"), usuario}});
    // The keys 1, 20, 5, 7, 8, 9 and 0 come back as literals in pedido's INSERT; change them in
    // both places. The texts hold accented letters, hence fromUtf8 below.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Bench')",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'F')",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (200, 'Agente', 'Agente', 200)",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (20, 200)",
             "INSERT INTO NOVRA_FIN.SITUACAO_CLIENTE (CODIGO_SITUACAO, DESCRICAO) VALUES (1, 'Normal')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (5, 'Venda')",
             "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, VARIACAO_UNIDADE_VENDIDA) VALUES (7, 70, 'Atacado', 0)",
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (8, '30D', '30 dias')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Boleto', 'BO')",
             "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (0, '-')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (50, 500, 'Contrafilé', 2.5, 'KG')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (51, 510, 'Caixa', 10, 'CX')",
         })
        m.exec(QString::fromUtf8(sql));
}

// Inside the caller's transaction.
inline void clientesPedidos(Modulo &m)
{
    // Client codes run 1..200 and their entities 1000..1199, clear of the agent's entity 200.
    for (int c = 0; c < 200; ++c) {
        m.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE, UF) VALUES (:E, :N, :N, :E, 'SP')"),
               {db::Param{QStringLiteral("E"), 1000 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1").arg(c)}});
        m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO, UF) "
                              "VALUES (:C, :N, :N, :E, 'J', 1, 'SP')"),
               {db::Param{QStringLiteral("C"), c + 1}, db::Param{QStringLiteral("E"), 1000 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1").arg(c)}});
    }
}

// The caller gives each order its own p, which becomes both its key and its number. Clients are
// dealt in turn by 1 + p % 200: order 1 goes to client 2, 199 to client 200, and 200 back to
// client 1.
inline void pedido(Modulo &m, int p)
{
    // TRUNC(SYSDATE) is today at midnight by the server's clock, so a load that runs past midnight
    // spreads its orders over two days.
    m.exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                          "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                          "SEQUENCIAL_REGIAO_VENDA, SITUACAO, FECHADO, DATA_EMISSAO) VALUES (:P, :P, 1, :C, 20, 5, 7, 8, 9, 0, 'A', 1, TRUNC(SYSDATE))"),
           {db::Param{QStringLiteral("P"), p}, db::Param{QStringLiteral("C"), 1 + p % 200}});
}

}  // namespace bench
