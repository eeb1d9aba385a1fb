// The client's credit while a load list is completed: the panel "Situação do
// Cliente " and the checks an increase of an order's value must pass before its
// item is written, read from the finance functions or, when the company works
// with it, from the replicated limit history, which the database is asked to
// refresh first.
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_CreditoCliente.h"
#include "vcl/Dialogs.h"

namespace {

// The client's own columns both statements lead with.
QString colunasCliente(const QString &extra)
{
    // The text ends with a comma, so a caller must append at least one more column before the
    // FROM. `extra` goes in straight after a comma and must bring its own trailing one, as "
    // C.CODIGO_CLIENTE," does. The network limit is 0 when no client has the head office's CGC.
    return QStringLiteral(
               "SELECT /*PRG#4407*/ UPPER(TRIM(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', ''))) INSCRICAO_ESTADUAL,\n"
               "       C.UF, C.TIPO_PESSOA,%1 SC.DESCRICAO DESCRICAO_SITUACAO, C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE,\n"
               "       NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
               "       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM NOVRA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE,\n")
        .arg(extra);
}

// Both joins are outer joins, so a client without a status, or an order with a null or unknown
// category, still gives a row, with those columns null.
const char *kOrigem =
    "  FROM NOVRA_FIN.CLIENTE C\n"
    "  LEFT JOIN NOVRA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido\n";

QString creditoDireto()
{
    return colunasCliente(QString()) + credito_cliente::FigurasDiretas() + QString::fromLatin1(kOrigem)
        + QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
}

// Builds the order's value into the history figures. For an item not yet shipped, sold by unit
// with a product measured in KG, 10 units of 2.5 kg at 4.00 count as 100.00; without the weight
// rule they would count as 40.00. An order belonging to another client adds up to 0.
QString creditoReplicado()
{
    // The value of the order being viewed: shipped items by what was shipped, the others as
    // ordered.
    const QString valorPedido =
        QStringLiteral("(SELECT NVL(SUM(CASE WHEN NVL(IP.EXPEDIDO, 0) = 1 THEN (%1)\n"
                       "                     WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
                       "                       THEN NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0)\n"
                       "                     ELSE NVL(IP.QUANTIDADE, 0) END * NVL(IP.VALOR_UNITARIO, 0)), 0)\n"
                       "   FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                       "   JOIN NOVRA_VEN.PEDIDO PV ON PV.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                       "  WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido AND PV.CODIGO_CLIENTE = C.CODIGO_CLIENTE)")
            .arg(romaneio_sql::baseFechamento(QStringLiteral("IP"), QStringLiteral("PR")));
    return colunasCliente(QStringLiteral(" C.CODIGO_CLIENTE,")) + credito_cliente::FigurasHistorico(valorPedido) + QString::fromLatin1(kOrigem)
        + credito_cliente::UltimoHistorico(QStringLiteral("C.CODIGO_CLIENTE")) + QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
}

}  // namespace

// Opens the figures for the current item's client. It returns with the query closed when there is
// no item or the client is not in the client table, so callers must test Active() before reading a
// field.
void TF_Faturamento_Detalhe_Romaneio::AbreCreditoCliente()
{
    Q_Credito_Cliente->Close();
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    const QVariant cliente = Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    if (BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente)
            .isNull())
        return;
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    Q_Credito_Cliente->SQL.SetText(replicado ? creditoReplicado() : creditoDireto());
    // The refresh is asked for only while the flag is unset, so moving from item to item does not
    // repeat it.
    if (replicado && !vExecutouAtualizacaoLimiteCredCliente && !cliente.toString().trimmed().isEmpty()) {
        try {
            credito_cliente::AtualizaHistorico(cliente, Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        } catch (const EAbort &) {
            // An abort leaves before the flag is set, so the next opening asks for the refresh
            // again.
            throw;
        } catch (const std::exception &) {
            // The figures are still shown as the history has them.
        }
        // Set after a failed refresh as well, so the failure is not repeated at each item.
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    // Looked up with FindParam because :sequencial_pedido comes with the replicated statement's
    // order value and need not exist in the direct one.
    if (TParam *p = Q_Credito_Cliente->Params.FindParam(QStringLiteral("sequencial_pedido")))
        p->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("sequencial_categoria_pedido"))
        ->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    // The panel hears of the figures once their format is set.
    Q_Credito_Cliente->DisableControls();
    // Being a destructor, it attaches the controls again even when the opening or a field lookup
    // below throws.
    struct Controles {
        TDataSet *d;
        ~Controles() { d->EnableControls(); }
    } controles{Q_Credito_Cliente};
    Q_Credito_Cliente->Open();
    // Both statements must deliver all ten names. The two order limits come from colunasCliente,
    // the others from the credito_cliente figures.
    for (const char *c : {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO",
                          "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_TOTAL", "VALOR_DISPONIVEL",
                          "VALOR_DISPONIVEL_EXIBICAO"})
        Q_Credito_Cliente->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("#,###,###,##0.00");
}

// Exactly one of the two columns is visible: the client's own when there is no head office or its
// limit is to be ignored, otherwise the network's.
void TF_Faturamento_Detalhe_Romaneio::ExibeColunasCredito()
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    const bool cliente = Q_Item_Pedido->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull()
        || Q_Item_Pedido->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsInteger() == 1;
    colunaCliente->setVisible(cliente);
    colunaRede->setVisible(!cliente);
}

// True only when the category blocks by limit, the client is marked for blocking and `pendente` is
// above the available value. With 500.00 available, 500.00 passes and 500.01 does not. The direct
// figures are read again at each call; replicated ones already open are reused.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteCredito(double pendente)
{
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AbreCreditoCliente();
    // A client missing from the client table leaves the figures closed: the check cannot pass.
    if (!Q_Credito_Cliente->Active())
        throw EDatabaseError(QStringLiteral("Q_Credito_Cliente: Cannot perform this operation on a closed dataset"));
    const double disponivel = Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat();
    Q_Categoria->Close();
    Q_Categoria->SQL.SetText(
        QStringLiteral("SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO FROM NOVRA_VEN.CATEGORIA_PEDIDO\n"
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :c"));
    Q_Categoria->ParamByName(QStringLiteral("c"))->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    Q_Categoria->Open();
    // Fields(0) is BLOQUEIO_POR_LIMITE by its place in the SELECT, so the column order there
    // matters. A category that is not found does not block.
    return !Q_Categoria->IsEmpty() && Q_Categoria->Fields(0)->AsInteger() == 1
        && Q_Credito_Cliente->FieldByName(QStringLiteral("BLOQUEIO_LIMITE_CLIENTE"))->AsInteger() == 1 && pendente > disponivel;
}

namespace {

// Gives the client's limit per order, opening the figures if needed. Missing figures and ordinary
// errors both give 0, which UltrapassouLimitePedido takes as no limit; an abort is passed on.
double limitePedido(TF_Faturamento_Detalhe_Romaneio *f)
{
    try {
        if (!f->Q_Credito_Cliente->Active())
            f->AbreCreditoCliente();
        if (!f->Q_Credito_Cliente->Active() || f->Q_Credito_Cliente->IsEmpty())
            return 0;
        return f->Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"))->AsFloat();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        return 0;
    }
}

}  // namespace

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido(double)
{
    const double limite = limitePedido(this);
    // The comparison is strict: with a limit of 1000.00, an order of exactly 1000.00 passes. A
    // limit of 0 never stops an order.
    return limite > 0 && limite < Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->AsFloat();
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(double pendente)
{
    Q_Pedidos_Dia->Close();
    // Adds up the client's other orders issued on the same day, cancelled ones excluded, each item
    // rounded to two decimals before the sum. The replace touches only the inserted baseFechamento
    // text, so there the weight unit is used, falling back to the unit of measure; the statement
    // around it keeps its own columns.
    Q_Pedidos_Dia->SQL.SetText(
        QStringLiteral("SELECT NVL(SUM(ROUND(CASE WHEN NVL(IP.EXPEDIDO, 0) = 1 THEN (%1)\n"
                       "     WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'\n"
                       "       THEN NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0)\n"
                       "     ELSE NVL(IP.QUANTIDADE, 0) END * NVL(IP.VALOR_UNITARIO, 0), 2)), 0) VALOR_TOTAL\n"
                       "  FROM NOVRA_VEN.PEDIDO P\n"
                       "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                       "  JOIN (SELECT SEQUENCIAL_PRODUTO, PESO_LIQUIDO, CODIGO_UNIDADE_PESO,\n"
                       "               NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) UNIDADE, CODIGO_UNIDADE_MEDIDA\n"
                       "          FROM NOVRA_VEN.PRODUTO) PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                       " WHERE P.CODIGO_CLIENTE = :P_CODIGO_CLIENTE AND P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO\n"
                       "   AND TRUNC(P.DATA_EMISSAO) = :P_DATA_EMISSAO AND NVL(P.SITUACAO, ' ') <> 'C'")
            .arg(romaneio_sql::baseFechamento(QStringLiteral("IP"), QStringLiteral("PR"))
                     .replace(QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA"), QStringLiteral("PR.UNIDADE"))));
    Q_Pedidos_Dia->ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Pedidos_Dia->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))
        ->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    // The time is dropped because the statement compares with TRUNC(P.DATA_EMISSAO), which is
    // midnight.
    Q_Pedidos_Dia->ParamByName(QStringLiteral("P_DATA_EMISSAO"))
        ->SetAsDate(Q_Item_Pedido->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date());
    Q_Pedidos_Dia->Open();
    const double limite = limitePedido(this);
    const double usado = Q_Pedidos_Dia->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    if (limite - usado <= 0)
        return false;
    // The current order was left out of the sum, so its value is added here with the increase.
    // With a limit of 1000 and 300 used, 700 remain: an order of 500 plus 250 pending exceeds it,
    // while 500 plus 200 just fits.
    return limite - usado < Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat() + pendente;
}

// Returns normally only if the checks pass. A failed one shows its message and aborts, and that
// exception is what keeps the caller from going on to write the item.
void TF_Faturamento_Detalhe_Romaneio::VerificaCredito(double pendente)
{
    // Closing first forces the credit check to open the figures anew, even the replicated ones it
    // would otherwise reuse. The order and day limits below then read from that same opened query.
    Q_Credito_Cliente->Close();
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_Cliente->Open();
    // No row gives an empty type, which keeps the label as it was and is checked per order, like
    // any type other than "D".
    const QString tipo = Q_Cliente->IsEmpty() ? QString() : Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString();
    if (tipo == QLatin1String("P"))
        Label20->SetCaption(QStringLiteral("Limite p/ Pedido"));
    else if (tipo == QLatin1String("D"))
        Label20->SetCaption(QStringLiteral("Limite p/ Dia"));
    const QString titulo = QStringLiteral(".:: Advertência ::.");
    if (UltrapassouLimiteCredito(pendente)) {
        MessageBox(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"), titulo, MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (tipo != QLatin1String("D")) {
        if (UltrapassouLimitePedido(pendente)) {
            MessageBox(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"), titulo, MB_OK | MB_ICONWARNING);
            Abort();
        }
    } else if (UltrapassouLimiteDia(pendente)) {
        MessageBox(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"), titulo, MB_OK | MB_ICONWARNING);
        Abort();
    }
}
