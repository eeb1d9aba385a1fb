/*
 * Asks for a cancellation reason and cancels one sales order, undoing its card payment first when
 * it has one. Opening the form reloads the reasons and selects the blank one; confirming checks
 * the choice, runs the card steps against the Cielo checkout, and only then calls the database
 * cancellation. The order number in vSequencialPedido feeds both halves, so it must be set before
 * the user confirms. A refused or failed card step leaves by exception, so the database call is
 * never reached.
 */
#include "orders/U_DigitacaoPedidoCancelamento.h"

#include "module/U_NOVRA.h"
#include "orders/U_CieloCheckout.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>

TF_DigitacaoPedidoCancelamento *F_DigitacaoPedidoCancelamento = nullptr;

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoCancelamento"));
    SetCaption(QStringLiteral("Motivo Cancelamento Pedido"));
    B_Sair->setToolTip(QStringLiteral("Fechar tela"));
    btnConfirmar = ToolBar1->AddButton(QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"), QStringLiteral("Confirmar o Cancelamento"));
    btnConfirmar->OnClick = [this](QObject *) { btnConfirmarClick(); };
    // The added row with key 0 gives the list a blank entry, which FormShow selects and
    // btnConfirmarClick refuses. Reason 1 is kept out of the user's choices.
    Q_Motivo = NovaQuery(this, QStringLiteral("Q_Motivo"),
                         QStringLiteral("SELECT /*PRG# 0263*/ SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO FROM NOVRA_VEN.MOTIVO_CANCELAMENTO\n"
                                        " WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1\n"
                                        "UNION ALL\n"
                                        "SELECT 0, ' ' FROM DUAL\n"
                                        " ORDER BY 1"));
    DS_Motivo = new TDataSource(this);
    DS_Motivo->SetDataSet(Q_Motivo);
    // The left join keeps the order's row even when it has no collection type; TIPO is then null
    // and the order is treated as not paid by card.
    Q_Pedido = NovaQuery(this, QStringLiteral("Q_Pedido"),
                         QStringLiteral("SELECT /*PRG# 0263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, EC.TIPO, EC.TIPO_INTEGRACAO_API\n"
                                        "  FROM NOVRA_VEN.PEDIDO P\n"
                                        "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                                        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    auto *corpo = new QFormLayout(Panel_Client);
    cmbMotivo = new TDBLookupComboBox(Panel_Client);
    cmbMotivo->setObjectName(QStringLiteral("cmbMotivo"));
    cmbMotivo->ListSource = DS_Motivo;
    cmbMotivo->KeyField = QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO");
    cmbMotivo->ListField = QStringLiteral("DESCRICAO");
    corpo->addRow(new TLabel(Panel_Client, QStringLiteral("Motivo")), cmbMotivo);
    resize(460, 140);
}

void TF_DigitacaoPedidoCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    ToolBar1->Reorder({btnConfirmar, B_Sair});
    Q_Motivo->Close();
    Q_Motivo->Open();
    // The list is rebuilt from the freshly opened query before key 0 is selected, so a choice from
    // an earlier showing does not carry over.
    cmbMotivo->reloadList();
    cmbMotivo->SetKeyValue(0);
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick()
{
    const QVariant motivo = cmbMotivo->KeyValue();
    // Null and the blank row's key 0 both count as no reason. Abort leaves the method here, so the
    // form stays open for another choice.
    if (motivo.isNull() || motivo.toDouble() == 0) {
        MessageBox(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (CancelaPagamentoCartao(TextoDoValor(vSequencialPedido))) {
        // The block commits by itself, so the cancellation is permanent once ExecSQL returns; that
        // is why the card steps come before it.
        auto q = NovaConsulta(QStringLiteral("BEGIN /*PRG# 0263*/ NOVRA_VEN.PKG_PEDIDO.CANCELAR(:SEQUENCIAL_PEDIDO, :DATA, :SEQUENCIAL_MOTIVO); COMMIT; END;"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(vSequencialPedido);
        q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        q->ParamByName(QStringLiteral("SEQUENCIAL_MOTIVO"))->SetAsFloat(motivo.toDouble());
        q->ExecSQL();
    }
    Close();
}

namespace {

// A card step's failure, with the step's name in front of the message.
template <typename F>
QString passoCartao(const char *passo, F &&f)
{
    // EAbort is caught ahead of Exception, its base class, so that a silent abort passes through
    // unchanged instead of turning into an error message. For example, "timeout" in the step "
    // (CancelarTransacao)" becomes "Erro cancelamento Cielo (CancelarTransacao)", a carriage
    // return, then "timeout".
    try {
        return f();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Erro cancelamento Cielo") + QString::fromLatin1(passo) + QStringLiteral(" \r") + e.Message());
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Erro cancelamento Cielo") + QString::fromLatin1(passo) + QStringLiteral(" \r") + QString::fromUtf8(e.what()));
    }
}

// A refusal of the checkout stops the cancellation with its text: the order keeps its payment.
void recusaCartao(const QString &resultado, const QString &json)
{
    if (resultado == QLatin1String("OK"))
        return;
    // With an empty result the raw reply is shown, so the user still sees some text.
    MessageBox(resultado.isEmpty() ? json : resultado, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    Abort();
}

}  // namespace

// True lets the caller cancel the order: there was no card payment to undo, or the checkout
// accepted the steps. False means the user has been told that this card type is not integrated.
bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(const QString &sequencialPedido)
{
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsString(sequencialPedido);
    Q_Pedido->Open();
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("CT"))
        return true;
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsInteger() != 1) {
        MessageBox(QStringLiteral("A espécie de cobrança cartão deste pedido não é integrada ao Checkout Cielo: o pedido não foi cancelado!"),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Without a link id, no payment link is recorded to cancel or delete.
    if (Q_Pedido->FieldByName(QStringLiteral("ID_LINK"))->AsString().isEmpty())
        return true;
    QString orderNumber = Q_Pedido->FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString();
    if (orderNumber.isEmpty()) {
        QString json;
        // A reply other than OK is not a refusal here: orderNumber stays empty, the transaction
        // step is skipped and the link is still deleted. An exception does stop everything.
        const QString r = passoCartao(" (ConsultarPagamentoIDLink)", [&] { return TCieloCheckout().ConsultarPagamentoIDLink(sequencialPedido, json); });
        if (r == QLatin1String("OK"))
            orderNumber = TCieloCheckout::getCamposJsonString(json, QStringLiteral("orderNumber"));
    }
    // The number only shows that there is a transaction to cancel; the call itself identifies the
    // payment by the order's sequential.
    if (!orderNumber.isEmpty()) {
        QString json;
        const QString r = passoCartao(" (CancelarTransacao)", [&] { return TCieloCheckout().CancelarTransacao(sequencialPedido, json); });
        recusaCartao(r, json);
    }
    QString json;
    const QString r = passoCartao("(ExcluirLinkPagamento)", [&] { return TCieloCheckout().ExcluirLinkPagamento(sequencialPedido, json); });
    recusaCartao(r, json);
    return true;
}
