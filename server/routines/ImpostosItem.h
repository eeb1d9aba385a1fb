#pragma once
// The taxes of one NF-e item, computed once for every routine that writes NF-e items (the
// billing run, the meat-trader notes and the rebuild of an edited note's items): what the item
// is taxed by (its situation and rates, read from the rows that hold them) and the values that
// follow. A value that no row gives stays null, and the text leaves its field out.
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace oracle {
class Session;
}

namespace server {

// What one item is taxed by. Rates are percents; a null rate is one no row gives.
struct RegraImpostos {
    QString cstIcms;  // three digits: origin-free situation as the rules keep it ("000", "020", ...)
    QVariant aliquotaIcms, reducao, mvaSt, aliquotaSt, reducaoSt, aliquotaFcp, aliquotaFcpSt, diferimento, motivoDesoneracao;
    QVariant codigoBeneficio;
    bool calculaRetido = false;                      // CST 060 with the retained ICMS of earlier entries
    QVariant baseRetidaUnitaria, icmsRetidoUnitario;  // per unit, from the entries of the product
    QVariant ncm, cest, extipi, origem;
    QString cstIpi;
    QVariant enquadramentoIpi, aliquotaIpi;
    QString cstPis, cstCofins;
    QVariant aliquotaPis, aliquotaCofins;
    // An interstate sale to a consumer who does not contribute: the destination state's share.
    bool partilha = false;
    QVariant aliquotaUfDestino, aliquotaFcpUfDestino;
};

// The item's amounts: value of the goods, discount, freight, insurance, other charges, quantity.
struct ValoresItem {
    double valor = 0, desconto = 0, frete = 0, seguro = 0, outros = 0, quantidade = 0;
};

// The ITEM_NOTA columns the taxes fill, in the order of `valores`.
const std::vector<const char *> &colunasImpostos();

struct Impostos {
    std::vector<QVariant> valores;  // one per colunasImpostos()
    QVariant valor(const char *coluna) const;
    double numero(const char *coluna) const { return valor(coluna).toDouble(); }
};

// Base times rate, rounded to cents; the base reduced by the reduction percent first.
Impostos calculaImpostos(const RegraImpostos &regra, const ValoresItem &item);

// Reads what an item is taxed by: the ICMS rule of the product's group for the order category and
// the client's region, the product's fiscal classification, the company's PIS/COFINS (which the
// product may replace) and the retained ICMS of the company's entries of the product. Rows read
// once per call through `cache`.
struct ChaveRegra {
    double empresa = 0, produto = 0, categoria = 0, cliente = 0;
    bool operator==(const ChaveRegra &o) const
    {
        return empresa == o.empresa && produto == o.produto && categoria == o.categoria && cliente == o.cliente;
    }
};
inline size_t qHash(const ChaveRegra &k, size_t seed = 0) { return qHashMulti(seed, k.empresa, k.produto, k.categoria, k.cliente); }
struct CacheImpostos {
    QHash<QString, QVariantMap> linhas;         // each row read, by what it was read for
    QHash<ChaveRegra, RegraImpostos> regras;  // by company, product, category and client
};
const RegraImpostos &regraImpostos(oracle::Session &s, CacheImpostos &cache, double empresa, const QVariant &produto, const QVariant &categoria,
                            double cliente);

}  // namespace server
