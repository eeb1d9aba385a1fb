#pragma once
// Statements of the order detail's header lookups that several handlers (and the item editor)
// share. Codes of the order are always binds.
#include <QString>
#include <QVariantMap>

namespace pedido_detalhe_sql {

// The categories linked to the agent (:CODIGO_REPRESENTANTE) and/or the client (:CODIGO_CLIENTE)
// by the company's filter (0 agent, 1 client, 2 agent then client, 3 client then agent), active,
// with "Código", "Descrição", "Padrão", "Principal", "Tipo", FATURAMENTO_PRODUTO_FALTA and the number
// of distinct categories CATEGORIA_PEDIDO. `empresa` restricts them to :CODIGO_EMPRESA, `uma` to
// the category :PEDIDO. Empty for another filter value.
QString Categorias(int filtro, bool empresa, bool uma);

// True (a row) when the price table number :NUMERO_TABELA accepts the condition whose sequence is
// the SQL expression `condicao`: a "CA" table listing it, a "CO" table with prices for it, a "UN" table.
QString TabelaAceitaCondicao(const QString &condicao);

// The tables the order may use: the client's own (:CODIGO_CLIENTE) when it has any, else the
// agent's (:CODIGO_REPRESENTANTE); not cancelled; of :CODIGO_EMPRESA when `descentralizada`.
// With `numero`, only the table :NUMERO_TABELA (the ownership check).
QString TabelasPermitidas(bool descentralizada, bool numero);

// The situation of the latest occurrence of the table number :NUMERO_TABELA (its own occurrences only).
QString SituacaoTabela();

// The global search dialog (word search unless told) over a statement whose binds take the values given.
QVariant Pesquisa(const QString &sql, const QVariantMap &valores, int resultado, int padrao, int operador, bool porPalavra = true);

}  // namespace pedido_detalhe_sql
