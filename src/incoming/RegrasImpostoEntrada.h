#pragma once
// The ICMS, IPI and PIS/COFINS entry rules that apply to an incoming item, and the configuration
// switch of the automatic entry taxes. Plain routines: each call runs one query on the module's
// database and keeps nothing.
#include <QDateTime>
#include <QVariant>
#include <QVariantList>

// One element per column of the chosen rule, its key first (Null where the column is null); the
// single element 0 when no rule applies.
using TRetornaRegra = QVariantList;

// Database errors are raised to the caller: a lookup that could not run is not an item without rules.
TRetornaRegra RetornaRegraICMS(int sequencial_categoria_entrada, const QString &uf_origem, const QString &uf_destino,
                               int natureza_estabelecimento, int enquadramento_estabelecimento, int id_classificacao_fiscal,
                               const QDateTime &data_entrada);
TRetornaRegra RetornaRegraIPI(int sequencial_categoria_entrada, int id_classificacao_fiscal, int id_entidade, const QDateTime &data_entrada);
TRetornaRegra RetornaRegraPISCOFINS(int sequencial_categoria_entrada, int id_classificacao_fiscal, int enquadramento_estabelecimento,
                                    int id_entidade, const QDateTime &data_entrada);

// Whether the automatic entry taxes are on (the configuration holds their start date).
bool ImpostoEntradaAutomatico();
// Their first entry date; Null without a configuration row, the zero date 30/12/1899 when unset.
QVariant InicioImpostoEntradaAutomatico();

// The own PIS/COFINS situation's default rates as the columns ALIQ_PIS_DEFAULT and
// ALIQ_COFINS_DEFAULT of a statement over the situation S and the company E: non-cumulative unless
// the company levies them cumulatively.
QString ColunasAliquotaPisCofinsPadrao();

// The lookups' statements (for their plan test): one union of the levels each, in level order.
namespace regras_imposto_entrada_sql {
const QString &icms();
const QString &ipi();
const QString &piscofins();
}  // namespace regras_imposto_entrada_sql
