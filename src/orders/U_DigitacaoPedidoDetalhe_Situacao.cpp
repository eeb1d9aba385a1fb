// The order's situation line (text and colour) and the screen state that follows the order:
// typed, closed, billed, cancelled, derived from a distribution, opened from billing or from an
// occurrence bulletin.
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/ValorItemPedido.h"
#include "db/DatabaseError.h"
#include "vcl/Dialogs.h"

#include <QPalette>

namespace {

// Q_BuscaSituacao: the order's figures the situation is decided from.
const char *const kSqlSituacao =
    "SELECT /*PRG# 0263*/ NVL(P.FECHADO, 0) FECHADO, NVL(PA.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO, P.SITUACAO, P.SITUACAO_SINTEGRA,\n"
    "       P.SEQUENCIAL_ROMANEIO, NVL(P.DESCONTO_ESPECIAL, 0) DESCONTO_ESPECIAL,\n"
    "       (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
    "       CASE WHEN NVL(P.PEDIDO_PLATAFORMA, 0) = 1 AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "            THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,\n"
    "       (SELECT NVL(SUM(%1), 0)\n"
    "          FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL,\n"
    "       NVL((SELECT MAX(E.PEDIDO_MINIMO) FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES E\n"
    "             WHERE E.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
    "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
    "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO,\n"
    "       (SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO, 0)), 0) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIDADE_PESO,\n"
    "       (SELECT NVL(SUM(NVL(I.QUANTIDADE_EXPEDIDO, 0)), 0) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIDADE_EXPEDIDO,\n"
    "       CASE WHEN T.VARIACAO_UNIDADE_VENDIDA = 1 AND T.TIPO_QTDE_NEGOCIADA = 'P' THEN 1 WHEN T.VARIACAO_UNIDADE_VENDIDA IN (0, 1) THEN 0 END PEDIDO_MIX\n"
    "  FROM NOVRA_VEN.PEDIDO P\n"
    "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
    "  LEFT JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Keeps an edit's background in step with its enabled state, window colour when it can be typed in
// and menu colour when it is locked; callers pass the same flag they gave setEnabled.
void cor(QWidget *w, bool habilitado) { SetColor(w, habilitado ? clr::clWindow : clr::clMenu); }

}  // namespace

// Decides three separate texts from one row of figures: SITUACAO_PED for the situation line, the
// short code SITUACAO_PEDIDO, and CONDICAO_PEDIDO, which drives the screen's locking. The result
// is an empty map when the query finds no row, so callers must test isEmpty before using it.
// Nothing is written here; atualizaSituacao stores what it needs.
QVariantMap TF_DigitacaoPedidoDetalhe::situacaoDoPedido()
{
    // Each item valued as the order list values it, by its average weight.
    pedidos::RegraValorItem regra;
    // The expression built from this rule is spliced into the VALOR_TOTAL subquery of
    // kSqlSituacao, so "I" and "PR" must stay the aliases used there for the item and the product.
    regra.item = QStringLiteral("I");
    regra.pesoExpedido = regra.pesoMedio = QStringLiteral("NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)");
    auto q = NovaConsulta(QString::fromLatin1(kSqlSituacao).arg(pedidos::valorItemSql(regra)));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    q->Open();
    QVariantMap r;
    // The price table is an inner join, so an order whose table is not found gives no row either,
    // just like an order not stored yet.
    if (q->IsEmpty())
        return r;
    auto n = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    const QString situacao = q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool fechado = n("FECHADO") == 1, corte = n("CORTE_AUTOMATICO_PEDIDO") == 1;
    const double itens = n("QUANTIA_ITENS"), valor = n("VALOR_TOTAL"), minimo = n("PEDIDO_MINIMO");
    // Only the presence of PEDIDO_MIX matters, not its value: the CASE gives 1 or 0 when
    // VARIACAO_UNIDADE_VENDIDA is 0 or 1, and null otherwise. Both 1 and 0 therefore make this
    // true.
    const bool mix = !q->FieldByName(QStringLiteral("PEDIDO_MIX"))->IsNull();
    // An order without items also passes this test (0 == 0), but the chain below has already
    // called such an order "Incompleto" before it looks at this flag.
    const bool todosExpedidos = n("COUNT_EXPEDIDO") == itens;
    // The first test that holds wins, so the order of the chain matters. A closed order in
    // situation E with 3 items, a value of 80 and a minimum of 100 fails "Pendente" and becomes
    // "Incompleto"; with the automatic cut on, the same order is "Pendente". In situation A that
    // cut order can only reach "Aprovado", because both shipping texts demand the minimum itself.
    // The text stays empty when no test holds, for example a closed E order that meets its minimum
    // but has a null PEDIDO_MIX.
    QString ped;
    if (fechado && situacao == QLatin1String("E") && itens > 0 && mix && (valor >= minimo || corte))
        ped = QStringLiteral("Pendente");
    else if (situacao != QLatin1String("C") &&
             (!fechado || itens == 0 || (valor < minimo && !corte) || q->FieldByName(QStringLiteral("SITUACAO_SINTEGRA"))->AsString() == QLatin1String("N")))
        ped = QStringLiteral("Incompleto");
    else if (situacao == QLatin1String("A") && (n("QUANTIDADE_PESO") != 0 || n("QUANTIDADE_EXPEDIDO") != 0) && todosExpedidos && valor >= minimo)
        ped = QStringLiteral("Em Expedição");
    else if (situacao == QLatin1String("A") && todosExpedidos && valor >= minimo)
        ped = QStringLiteral("Expedido");
    else if (situacao == QLatin1String("A"))
        ped = QStringLiteral("Aprovado");
    else if (situacao == QLatin1String("C"))
        ped = QStringLiteral("Cancelado");
    else if (situacao == QLatin1String("F"))
        ped = QStringLiteral("Faturado");
    else if (situacao == QLatin1String("R"))
        ped = QStringLiteral("Reprovado");
    r.insert(QStringLiteral("SITUACAO_PED"), ped);
    const bool cancelado = situacao == QLatin1String("C");
    // "C" here means an uncancelled order that has items and reaches the minimum, whereas "C" in
    // the SITUACAO column means cancelled. Closing and the automatic cut play no part in this
    // code.
    r.insert(QStringLiteral("SITUACAO_PEDIDO"), cancelado ? QStringLiteral("CA") : itens > 0 && valor >= minimo ? QStringLiteral("C") : QStringLiteral("E"));
    // Cancellation is tested first, so a cancelled order that has an invoice still reads
    // CANCELADO. An invoice, a platform order with distribution items, or a 100 percent special
    // discount in situation F each make it FATURADO. Only after these does the romaneio number
    // separate EXPEDIDO from ABERTO.
    QString condicao;
    if (cancelado)
        condicao = QStringLiteral("CANCELADO");
    else if (n("NOTA_SAIDA") > 0 || n("V_PEDIDO_PLATAFORMA") == 1 || (n("DESCONTO_ESPECIAL") == 100 && situacao == QLatin1String("F")))
        condicao = QStringLiteral("FATURADO");
    else
        condicao = q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull() ? QStringLiteral("ABERTO") : QStringLiteral("EXPEDIDO");
    r.insert(QStringLiteral("CONDICAO_PEDIDO"), condicao);
    return r;
}

// Recomputes the situation from the database, puts it in the record if that is being typed, and
// then redraws the screen. While merely browsing, the colour and the locks follow the values the
// record was loaded with.
void TF_DigitacaoPedidoDetalhe::atualizaSituacao()
{
    const QVariantMap s = situacaoDoPedido();
    // The fields are touched only in insert or edit state, and an empty result leaves their
    // present values alone.
    if (!s.isEmpty() && (inserindo() || editando())) {
        campo("SITUACAO_PED")->SetValue(s.value(QStringLiteral("SITUACAO_PED")));
        campo("CONDICAO_PEDIDO")->SetValue(s.value(QStringLiteral("CONDICAO_PEDIDO")));
    }
    // Both calls read SITUACAO_PED and CONDICAO_PEDIDO back from the record, so they must come
    // after the assignments above.
    atualizaCorSituacaoPedido();
    configuraTelaPedido();
}

// The lookup is an exact match, accents included, on the texts that situacaoDoPedido produces. A
// text without an entry gives an invalid QColor, which atualizaCorSituacaoPedido relies on; a new
// situation needs an entry here to get its own colour.
QColor TF_DigitacaoPedidoDetalhe::CorSituacao(const QString &situacao)
{
    static const QMap<QString, QColor> cores{{QStringLiteral("Pendente"), QColor(30, 144, 255)},  {QStringLiteral("Incompleto"), QColor(255, 0, 0)},
                                             {QStringLiteral("Em Expedição"), QColor(60, 179, 113)}, {QStringLiteral("Expedido"), QColor(0, 128, 0)},
                                             {QStringLiteral("Aprovado"), QColor(0, 0, 255)},      {QStringLiteral("Cancelado"), QColor(140, 0, 140)},
                                             {QStringLiteral("Faturado"), QColor(128, 128, 128)},  {QStringLiteral("Reprovado"), QColor(255, 111, 40)}};
    return cores.value(situacao);
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido()
{
    const QColor c = CorSituacao(campo("SITUACAO_PED")->AsString());
    if (!c.isValid())
        return;  // any other text keeps the colour it had
    // The label's own palette is copied and put back with one role changed, so its other colours
    // survive.
    QPalette p = lbSituacaoPedido->palette();
    p.setColor(QPalette::WindowText, c);
    lbSituacaoPedido->setPalette(p);
}

// Sets the enabled state in layers: first the whole form, then single controls, then the
// collection species, and last the restrictions of a derived order. Each layer overrides the one
// before it, so moving a general HabilitaControles call further down would undo the finer
// settings.
void TF_DigitacaoPedidoDetalhe::configuraTelaPedido()
{
    try {
        TF_DigitacaoPedido *l = lista();
        const QString origem = l ? l->origem : QString();
        // Without a list the origin is an empty string, which also ends here: everything is locked
        // except the way out.
        if (origem != QLatin1String("CA") && origem != QLatin1String("BO")) {
            HabilitaControles(this, false);
            B_Sair->setEnabled(true);
            return;
        }
        const QString condicao = campo("CONDICAO_PEDIDO")->AsString();
        const bool temOrigem = !campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
        const bool fechado = campo("FECHADO")->AsInteger() == 1;
        // A re-billed order (PEDIDO_REFATURADO = 1) counts as open only when the list's origin is
        // "BO"; from "CA" it takes the other branch even if it was never closed.
        const bool aberto = !fechado && condicao != QLatin1String("FATURADO") && condicao != QLatin1String("CANCELADO") &&
                            (campo("PEDIDO_REFATURADO")->AsInteger() != 1 || origem == QLatin1String("BO"));
        if (aberto) {
            // The caption tells the user which way the same button works: "Fechar" here, "Reabrir"
            // for a closed order. A derived order skips the general release that follows, so its
            // controls keep the state they had.
            B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
            if (!temOrigem)
                HabilitaControles(this, true);
            // A client query that is not open gets the benefit of the doubt. Once open, it must
            // hold a row whose CGC_MATRIZ is not blank.
            const bool matriz = !Q_Cliente->Active() || (!Q_Cliente->IsEmpty() && !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString().trimmed().isEmpty());
            cbDistribuicaoRede->setEnabled(!temOrigem && matriz);
            const bool secao = inserindo();
            b_secao_habilita(secao);
            HabilitaCondicaoPagamento();
            // The price table can be changed only while the order has no items. This has to follow
            // the general release, which would otherwise enable these controls again.
            const bool semItens = Q_Item_Pedido->IsEmpty();
            DBEdit5->setEnabled(semItens);
            b_tabela_preco->setEnabled(semItens);
            cor(DBEdit5, semItens);
        } else {
            // An order that is billed or cancelled but not closed skips this block, so only the
            // buttons set below change for it. A closed one is locked whole, and the item grid is
            // then given back so that it can still be browsed.
            if (fechado) {
                B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
                HabilitaControles(this, false);
                grdItens->setEnabled(true);
            }
            B_Sair->setEnabled(true);
            // A cancelled order loses the close/reopen button unless it is a chain distribution
            // (DISTRIBUICAO_REDE = 1), which goes to the other branch and keeps it.
            if (condicao == QLatin1String("CANCELADO") && campo("DISTRIBUICAO_REDE")->AsInteger() != 1)
                B_FecharPedido->setEnabled(false);
            else
                B_FecharPedido->setEnabled(condicao != QLatin1String("FATURADO"));
            exibeMensagem = false;
            // A denied invoice lets the order's observation be written again.
            auto negada = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA N JOIN NOVRA_NFE.NOTA_FISCAL F ON F.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                                      " WHERE N.SEQUENCIAL_PEDIDO = :P AND F.SITUACAO = 'D'"));
            negada->ParamByName(QStringLiteral("P"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
            negada->Open();
            if (!negada->IsEmpty()) {
                // In Qt a child stays disabled while its parent is, so the group box itself is
                // enabled as well as its contents. The save button goes with it, or the text could
                // not be stored.
                gbObsPedido->setEnabled(true);
                HabilitaControles(gbObsPedido, true);
                B_Grava->setEnabled(true);
                exibeMensagem = true;
            }
            Q_Item_PedidoAfterScroll(Q_Item_Pedido);
        }
        // The species: editable only when the client may choose among several.
        if (!campo("ID_ESPECIE_COBRANCA")->IsNull() && !fechado) {
            auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE E WHERE E.CODIGO_CLIENTE = :C\n"
                                                 "   AND NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :CP) = 1"));
            q->ParamByName(QStringLiteral("C"))->SetValue(campo("CODIGO_CLIENTE")->Value());
            q->ParamByName(QStringLiteral("CP"))->SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
            q->Open();
            // Only a count of exactly 1 locks the species. A count of 0 passes the test below just
            // as 2 does, leaving the derived-order and automatic-search conditions to decide.
            especie_pagamento_cliente = q->Fields(0)->AsInteger();
            const bool automatica = l && l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->AsInteger() != 0;
            const bool livre = especie_pagamento_cliente != 1 && !temOrigem && !automatica;
            DBEdit11->setEnabled(livre);
            b_especie_cobranca->setEnabled(livre);
            cor(DBEdit11, livre);
        }
        // Comes last so that it overrides the branches above: a derived order is never closed or
        // reopened here, and only its delivery date stays usable, until it is billed.
        // AdrockDBDateTimeEdit1PropertiesChange recognises this state by the disabled
        // B_FecharPedido.
        if (temOrigem) {
            B_FecharPedido->setEnabled(false);
            if (condicao != QLatin1String("FATURADO")) {
                CheckBox1->setChecked(!campo("DATA_ENTREGA")->IsNull());
                HabilitaControles(pnlDataEntrega, true);
                pnlDataEntrega->setEnabled(true);
                AdrockDBDateTimeEdit1->setEnabled(true);
            }
        }
    } catch (const std::exception &) {
        // The screen keeps whatever state it reached.
    }
}

void TF_DigitacaoPedidoDetalhe::b_secao_habilita(bool habilita)
{
    // The commercial section is chosen only while the order is being inserted.
    Panel_Secao->setEnabled(habilita);
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange(QObject *)
{
    // A derived order's delivery date is stored at once while the rest stays locked.
    if (!MainTable || campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() || B_FecharPedido->isEnabled() || !(inserindo() || editando()))
        return;
    // Without a real change there is nothing to store, so a change event that left the record as
    // it was stops here.
    if (!DataSetModificado(MainTable))
        return;
    // The record is put back into edit after saving, because the guard above ignores changes made
    // outside insert or edit state; without it the next date typed would not be stored.
    Grava();
    MainTable->Edit();
}
