// NOVRA_VEN.PKG_PEDIDO.COMISSAO (order, product, price table): the commission percentage the
// order's agent earns on the product, as the price table configures it for that product; the
// order's own table when the item names none. Null when the table gives the product no commission.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.COMISSAO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT MAX(IP.COMISSAO) FROM NOVRA_VEN.PEDIDO P\n"
                                       "  JOIN NOVRA_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_TABELA_PRECO = NVL(:t, P.SEQUENCIAL_TABELA_PRECO)\n"
                                       " WHERE P.SEQUENCIAL_PEDIDO = :p AND IP.SEQUENCIAL_PRODUTO = :r"),
                        {{QStringLiteral("p"), a.value(0)}, {QStringLiteral("r"), a.value(1)}, {QStringLiteral("t"), a.value(2)}});
    });
    return true;
}();

}  // namespace
