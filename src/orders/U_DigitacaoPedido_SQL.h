#pragma once
// The SQL texts of the order list's queries (statement tag PRG# 0263).
#include <QString>

namespace digitacao_pedido_sql {

// The orders of :CODIGO_EMPRESA with their derived columns and display situation. Placeholders:
// "/*FILTRO_DATA*/", "/*FILTRO_PEDIDO*/", "/*FILTRO_ROMANEIO*/" (both branches), "/*FILTRO*/" and
// "/*FILTRO_SITUACAO*/" (outer). Parameters DATA, DATA_FINAL, REGIAO_VENDA, CODIGO_EQUIPE_VENDA,
// CODIGO_EMPRESA, SOMENTE_AGUARDANDO_LIBERACAO, CONSULTA.
QString principal();
// The period condition for "/*FILTRO_DATA*/": the orders issued (tipoData 0) or billed (1) from the
// day of :DATA through the day of :DATA_FINAL, as a range on the column itself so that the
// company's date index serves it.
QString filtroData(int tipoData);
QString insercao();
QString alteracao();
QString exclusao();
QString itens();
QString empresas();
QString observacoes();
QString gravaObservacoes();
QString parametros();
QString verificaPermissao();
QString funcionario();

}  // namespace digitacao_pedido_sql
