// The warehouse shipment of a load list: NOVRA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA checks one
// line of the warehouse's file (or, with p_valida_totais, one order and product's totals) against
// the load list's orders and records what does not match in ROMANEIO_DIVERGENCIA (type 'O':
// mandatory); IMPORTACAO_REMESSA writes the imported quantities and weights into the order items;
// DESFAZER_IMPORTACAO_REMESSA puts the load list back as before the import and commits.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Records the mismatch and returns, so the check goes on and one line can leave several entries.
// The text is cut to 400 characters before the insert, which matters because product and order
// come from the caller and may be of any length.
void divergencia(Session &s, const QVariant &romaneio, const QString &descricao)
{
    s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO)\n"
                          "VALUES (NOVRA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :r, 'O', :d)"),
           {{QStringLiteral("r"), romaneio}, {QStringLiteral("d"), descricao.left(400)}});
}

// No row and a null value both read as 0, so a caller cannot tell them from a real zero.
double escalar(Session &s, const QString &sql, const QVariantMap &binds)
{
    const auto r = s.exec(sql, binds);
    return r.result.rows.empty() ? 0 : r.result.rows[0][0].toDouble();
}

// The layout's line size: the sum of its field sizes.
double tamanhoLinha(Session &s, const QVariant &romaneio)
{
    // The inner joins give no rows when the load list has no warehouse or the warehouse no return
    // layout; the sum is then 0, which the caller takes as no size to check.
    return escalar(s,
                   QStringLiteral("SELECT NVL(SUM(C.TAMANHO), 0) FROM NOVRA_VEN.ROMANEIO R\n"
                                  "  JOIN NOVRA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO\n"
                                  "  JOIN NOVRA_VEN.LAYOUT_IMP_REGISTRO LR ON LR.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT\n"
                                  "  JOIN NOVRA_VEN.LAYOUT_IMP_CAMPO C ON C.ID_LAYOUT_IMP_REGISTRO = LR.ID_LAYOUT_IMP_REGISTRO\n"
                                  " WHERE R.SEQUENCIAL_ROMANEIO = :r"),
                   {{QStringLiteral("r"), romaneio}});
}

const bool registered = [] {
    // (p_sequencial_romaneio, p_sequencial_pedido, p_quantidade_caracteres, p_codigo_produto, p_quantidade, p_peso,
    //  p_codigo_barras, p_linha, p_quantidade_expedido, p_quantidade_peso, p_quantidade_nota, p_peso_nota,
    //  p_valida_totais, p_valida_total_geral)
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA"), [](Session &s, Args &a) -> QVariant {
        // Arguments are read by position, so the order in the signature above is what callers
        // depend on.
        const QVariant romaneio = a.value(0), pedido = a.value(1), produto = a.value(3);
        const int linha = a.value(7).toInt();
        const bool totais = a.value(12).toInt() == 1;
        const QVariantMap chave = {{QStringLiteral("r"), romaneio}, {QStringLiteral("p"), pedido}, {QStringLiteral("c"), produto}};
        // The count ties load list, order and product together, so a product of an order on
        // another load list gives 0. The code is compared as text: a stored number 123 matches
        // '123' but not '00123'.
        const double itens = escalar(s,
                                     QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P\n"
                                                    "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                                    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                                    " WHERE P.SEQUENCIAL_ROMANEIO = :r AND P.SEQUENCIAL_PEDIDO = :p AND TO_CHAR(PR.CODIGO_PRODUTO) = :c"),
                                     chave);
        if (!totais) {
            // Only a short line is recorded: with a layout of 80, a line of 78 characters is a
            // mismatch, while 80 or 95 pass.
            const double tamanho = tamanhoLinha(s, romaneio);
            if (tamanho > 0 && a.value(2).toDouble() < tamanho)
                divergencia(s, romaneio, QStringLiteral("Linha %1: a linha tem %2 caracteres e o layout %3.").arg(linha).arg(a.value(2).toInt()).arg(tamanho));
            // This is tested even when the line was short, so both faults of one line are recorded
            // in the same call.
            if (itens == 0)
                divergencia(s, romaneio,
                            QStringLiteral("Linha %1: o produto %2 não pertence ao pedido %3 do romaneio.").arg(linha).arg(produto.toString(), pedido.toString()));
            return QVariant();
        }
        // A product foreign to the order is recorded by the per-line check; repeating it for the
        // totals would enter it twice.
        if (itens == 0)
            return QVariant();
        // The group's shipped quantity against what the order item asks.
        const double pedida = escalar(s,
                                      QStringLiteral("SELECT NVL(SUM(I.QUANTIDADE), 0) FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                                     "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                                     " WHERE I.SEQUENCIAL_PEDIDO = :p AND TO_CHAR(PR.CODIGO_PRODUTO) = :c"),
                                      chave);
        // The asked quantity is summed because an order may hold the same product in more than one
        // item, while the shipped one arrives already totalled for the group.
        const double expedida = a.value(8).toDouble();
        // Only an excess counts: against 100 asked, 120 shipped is recorded, and 100 or 80 is
        // accepted as full or partial shipment.
        if (expedida > pedida)
            divergencia(s, romaneio,
                        QStringLiteral("Pedido %1, produto %2: expedido %3, acima do pedido (%4).")
                            .arg(pedido.toString(), produto.toString(), QString::number(expedida), QString::number(pedida)));
        return QVariant();
    });

    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0);
        // The lines must be summed first, since the update below sets the quantity instead of
        // adding to it: lines of 10 and 15 give 25, where writing them one by one would leave 15.
        // The query takes the whole work table; the load list is applied in the update.
        const auto grupos = s.exec(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, CODIGO_PRODUTO, SUM(QUANTIDADE), SUM(PESO)\n"
                                                  "  FROM NOVRA_VEN.TEMP_REMESSA_ARMAZENAGEM GROUP BY SEQUENCIAL_PEDIDO, CODIGO_PRODUTO"));
        // A group whose order is not on this load list, or whose product is not in the order,
        // updates no row and raises no error. The shipped quantity also becomes the quantity to
        // invoice, which the freight calculation uses for items without a stored gross weight.
        for (const auto &g : grupos.result.rows)
            s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :q, QUANTIDADE_FATURAR = :q, QUANTIDADE_PESO = :w, EXPEDIDO = 1\n"
                                  " WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r)\n"
                                  "   AND SEQUENCIAL_PRODUTO IN (SELECT SEQUENCIAL_PRODUTO FROM NOVRA_VEN.PRODUTO WHERE TO_CHAR(CODIGO_PRODUTO) = :c)"),
                   {{QStringLiteral("q"), g[2]}, {QStringLiteral("w"), g[3]}, {QStringLiteral("p"), g[0]}, {QStringLiteral("c"), g[1]},
                    {QStringLiteral("r"), romaneio}});
        // The work table is emptied after the groups are written, so that the next import does not
        // sum these lines again.
        s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.TEMP_REMESSA_ARMAZENAGEM"));
        return QVariant();
    });

    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0);
        // The reset reaches the items of all orders on the load list, including those the file did
        // not mention.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0, EXPEDIDO = 0\n"
                              " WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r)"),
               {{QStringLiteral("r"), romaneio}});
        // The recorded mismatches go with the import they describe, so a new check of the file
        // starts from none.
        s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :r"), {{QStringLiteral("r"), romaneio}});
        // There is no filter by load list: the whole work table is emptied, as in the import.
        s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.TEMP_REMESSA_ARMAZENAGEM"));
        // Clearing this column removes the load list's mark of an imported file.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :r"), {{QStringLiteral("r"), romaneio}});
        return QVariant();
    });
    return true;
}();

}  // namespace
