// The fixed assets of an incoming item, in NOVRA_MAT.PKG_ITEM_ENTRADA:
// - GERA_ITEM_ENTRADA_BEM (item, quantity): the item's unit rows (NOVRA_MAT.ITEM_ENTRADA_BEM)
//   brought to the quantity: missing rows added after the others, rows beyond it removed from
//   the last; the serials of the rows that stay are kept.
// - EXCLUIR_BEM (item): the assets registered for the item go, and its unit rows no longer
//   point at an asset.
// - INCLUIR_BEM (note, quantity, item, description, ..., original CIAP value: 27 values): one
//   asset per unit in the note's company, coded from the given code on (a code some asset already
//   has is passed over), each unit row pointing at its asset in order.
// Ids follow the highest of their table, as the item's trigger that registers the assets of a
// written item takes them. None commits: the caller's unit of work decides.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

int unidades(const QVariant &quantidade) { return quantidade.isNull() ? 0 : std::max(0, int(std::floor(quantidade.toDouble() + 1e-9))); }

QVariant numero(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

QVariant texto(const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toString()); }

// The item's unit rows in order.
QVariantList idsUnidades(Session &s, double item)
{
    const db::ExecResult r = s.exec(
        QStringLiteral("SELECT ID_ITEM_ENTRADA_BEM FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i ORDER BY ID_ITEM_ENTRADA_BEM"),
        {{QStringLiteral("i"), item}});
    QVariantList ids;
    for (const auto &l : r.result.rows)
        ids << l[0];
    return ids;
}

void ajustaUnidades(Session &s, double item, int quantas)
{
    QVariantList ids = idsUnidades(s, item);
    for (int n = int(ids.size()); n < quantas; ++n)
        s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) "
                              "SELECT COALESCE(MAX(ID_ITEM_ENTRADA_BEM), 0) + 1, :i FROM NOVRA_MAT.ITEM_ENTRADA_BEM"),
               {{QStringLiteral("i"), item}});
    for (int n = int(ids.size()) - 1; n >= quantas; --n)
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = :id"), {{QStringLiteral("id"), ids[n]}});
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = numero(a.value(0, "SEQUENCIAL_ITEM_ENTRADA"));
        if (item.isNull())
            return QVariant();
        ajustaUnidades(s, item.toDouble(), unidades(numero(a.value(1, "QUANTIDADE_NEW"))));
        return QVariant();
    });

    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = numero(a.value(0, "SEQUENCIAL_ITEM_ENTRADA"));
        if (item.isNull())
            return QVariant();
        const QVariantMap chave{{QStringLiteral("i"), item.toDouble()}};
        s.exec(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = :i"), chave);
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i"), chave);
        return QVariant();
    });

    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = numero(a.value(0, "SEQUENCIAL_NOTA_ENTRADA"));
        const int quantas = unidades(numero(a.value(1, "QUANTIDADE")));
        const QVariant item = numero(a.value(2, "SEQUENCIAL_ITEM_ENTRADA"));
        const QVariant inicial = numero(a.value(18, "CODIGO_BEM_INICIAL"));
        if (item.isNull() || inicial.isNull() || quantas == 0)
            return QVariant();
        const QVariant empresa = nota.isNull() ? QVariant()
                                               : s.scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"),
                                                          {{QStringLiteral("n"), nota.toDouble()}});
        ajustaUnidades(s, item.toDouble(), std::max(quantas, int(idsUnidades(s, item.toDouble()).size())));
        const QVariantList ids = idsUnidades(s, item.toDouble());
        // The asset's values, as the item gives them.
        QVariantMap valores{
            {QStringLiteral("item"), item.toDouble()},
            {QStringLiteral("empresa"), empresa},
            {QStringLiteral("descricao"), texto(a.value(3, "DESCRICAO_BEM"))},
            {QStringLiteral("complemento"), texto(a.value(4, "COMPLEMENTO_BEM"))},
            {QStringLiteral("categoria"), numero(a.value(5, "ID_CATEGORIA_BEM"))},
            {QStringLiteral("marca"), numero(a.value(6, "ID_MARCA_BEM"))},
            {QStringLiteral("modelo"), numero(a.value(7, "ID_MODELO_BEM"))},
            {QStringLiteral("aquisicao"), numero(a.value(8, "VALOR_TOTAL"))},
            {QStringLiteral("base"), numero(a.value(9, "VALOR_BASE_DEPRECIACAO_BEM"))},
            {QStringLiteral("vida"), numero(a.value(10, "VIDA_UTIL_BEM"))},
            {QStringLiteral("taxa"), numero(a.value(11, "TAXA_DEPRECIACAO_BEM"))},
            {QStringLiteral("acumulada"), numero(a.value(12, "VALOR_DEPRECIACAO_ACUMULADA"))},
            {QStringLiteral("objeto"), numero(a.value(13, "CODIGO_OBJETO_CUSTO_BEM"))},
            {QStringLiteral("local"), numero(a.value(14, "ID_LOCAL_BEM"))},
            {QStringLiteral("responsavel"), texto(a.value(15, "RESPONSAVEL_BEM"))},
            {QStringLiteral("observacao"), texto(a.value(17, "OBSERVACAO_LOCAL_BEM"))},
            {QStringLiteral("ciap"), numero(a.value(19, "VALOR_BASE_CIAP"))},
            {QStringLiteral("credita_pis"), numero(a.value(20, "CREDITA_PIS"))},
            {QStringLiteral("aliquota_pis"), numero(a.value(21, "ALIQUOTA_PIS"))},
            {QStringLiteral("credita_cofins"), numero(a.value(22, "CREDITA_COFINS"))},
            {QStringLiteral("aliquota_cofins"), numero(a.value(23, "ALIQUOTA_COFINS"))},
            {QStringLiteral("parcelas"), numero(a.value(25, "NUMERO_PARCELA_CIAP_BEM"))},
            {QStringLiteral("original"), numero(a.value(26, "VALOR_ORIGINAL_CIAP_BEM"))},
        };
        double codigo = inicial.toDouble();
        for (int n = 0; n < quantas; ++n) {
            while (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.BEM WHERE CODIGO_BEM = :c"), {{QStringLiteral("c"), codigo}}).toInt() > 0)
                codigo += 1;
            const QVariant id = s.scalar(QStringLiteral("SELECT COALESCE(MAX(ID_BEM), 0) + 1 FROM NOVRA_FIS.BEM"));
            valores[QStringLiteral("id")] = id;
            valores[QStringLiteral("codigo")] = codigo;
            s.exec(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO, COMPLEMENTO, "
                                  "ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, VALOR_AQUISICAO, VALOR_BASE_DEPRECIACAO, VIDA_UTIL, TAXA_DEPRECIACAO, "
                                  "VALOR_DEPRECIACAO_ACUMULADA, CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, OBSERVACAO_LOCAL, VALOR_BASE_CIAP, "
                                  "CREDITA_PIS, ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS, NUMERO_PARCELA_CIAP, VALOR_ORIGINAL_CIAP) "
                                  "VALUES (:id, :codigo, :empresa, :item, :descricao, :complemento, :categoria, :marca, :modelo, :aquisicao, :base, "
                                  ":vida, :taxa, :acumulada, :objeto, :local, :responsavel, :observacao, :ciap, :credita_pis, :aliquota_pis, "
                                  ":credita_cofins, :aliquota_cofins, :parcelas, :original)"),
                   valores);
            s.exec(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = :b WHERE ID_ITEM_ENTRADA_BEM = :u"),
                   {{QStringLiteral("b"), id}, {QStringLiteral("u"), ids[n]}});
            codigo += 1;
        }
        return QVariant();
    });
    return true;
}();

}  // namespace
