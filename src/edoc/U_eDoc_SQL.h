#pragma once
// The statements of the electronic-document workspace's queries.
#include <QString>

namespace edoc_sql {

QString parametros();
QString parametrosVendas();
QString nfe();
QString romaneio();
QString ordemCompra();
QString nfeSelecionada();
QString observacoes();

}  // namespace edoc_sql
