/*
 * Loads one order into an unshown list form and hands that form's query to the detail form, which
 * edits the order modally. The list form has to outlive the detail, because the detail works
 * directly on the list's MainTable.
 */
#include "orders/U_EditarPedido.h"

#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Dialogs.h"

void EditarPedidoRomaneio(QWidget *owner, double codigoEmpresa, double sequencialPedido, const QDate &dataEmissao)
{
    // Both globals are cleared on every way out, an error included.
    struct Libera {
        // Runs on return and on exceptions. The detail goes first because its MainTable points at
        // the query of the list form deleted after it.
        ~Libera()
        {
            delete F_DigitacaoPedidoDetalhe;
            F_DigitacaoPedidoDetalhe = nullptr;
            delete F_DigitacaoPedido;
            F_DigitacaoPedido = nullptr;
        }
    } libera;
    F_DigitacaoPedido = CreateForm<TF_DigitacaoPedido>(owner);
    F_DigitacaoPedido->origem = QStringLiteral("CA");
    TQuery *pedido = F_DigitacaoPedido->MainTable;
    pedido->Close();
    // The markers are replaced while the query is closed and before parameters are set, since the
    // inserted text names :DATA and :SEQUENCIAL_PEDIDO.
    SubstituiTextoSQL(pedido, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
    SubstituiTextoSQL(pedido, QStringLiteral("/*FILTRO_PEDIDO*/"), QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
    for (const char *zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        pedido->ParamByName(QString::fromLatin1(zero))->SetAsFloat(0);
    pedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    pedido->ParamByName(QStringLiteral("DATA"))->SetAsDate(dataEmissao);
    // Both date parameters take the issue date, so the range is a single day.
    pedido->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(dataEmissao);
    pedido->Open();
    // Editing an empty list would start a new order instead.
    if (pedido->IsEmpty()) {
        MessageBox(QStringLiteral("Pedido ") + TextoDoValor(sequencialPedido) + QStringLiteral(" não encontrado!"), QStringLiteral("Atenção"),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>(owner);
    F_DigitacaoPedidoDetalhe->MainTable = pedido;
    // The row is already in edit state when the detail appears.
    pedido->Edit();
    F_DigitacaoPedidoDetalhe->FEdicaoDoRomaneio = true;
    F_DigitacaoPedidoDetalhe->ShowModal();
}
