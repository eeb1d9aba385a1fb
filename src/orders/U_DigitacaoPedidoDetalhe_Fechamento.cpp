// Saving, renewing and leaving the order detail, its tab changes, the client's purchase-order
// check, closing an order through the server's validation (a card order gets its payment link first) and
// reopening it under the user's rights, and the automatic close of an order on a load list.
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "oracle/Functions.h"
#include "orders/U_CieloCheckout.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Dialogs.h"

#include <functional>

namespace {

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// A null dataset counts as not editing, so callers can pass MainTable or a grid's query without
// testing the pointer first.
bool emEdicao(TDataSet *d) { return d && (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert); }

// Only prepares the query and binds the order; the caller decides between Open and ExecSQL. The
// SQL has to name its parameter SEQUENCIAL_PEDIDO.
std::unique_ptr<TQuery> consultaPedido(const QString &sql, const QVariant &pedido)
{
    auto q = NovaConsulta(sql);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    return q;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::ligaFechamento()
{
    // The sender is handed on because B_FecharPedidoClick compares it with the button to decide
    // whether the form closes afterwards.
    B_FecharPedido->OnClick = [this](QObject *s) { B_FecharPedidoClick(s); };
    // The date reaches the record as the edit is left.
    AdrockDBDateTimeEdit1->OnExit = [this](QObject *s) { AdrockDBDateTimeEdit1PropertiesChange(s); };
    FConsultaRomaneio = FEdicaoDoRomaneio = v_gerado_automatico_ordem_transferencia = false;
    promocional_ate = especial_ate = financeiro_ate = 0;
}

QVariant TF_DigitacaoPedidoDetalhe::sequencialPedido() const { return campo("SEQUENCIAL_PEDIDO")->Value(); }

// Applies only when vExigeInfPedidoCompraXML is 1 and the order has items; otherwise it returns
// with sair and permiteFechar as they were. "S/N" counts as not informed, just like a blank. On
// failure it shows the error and raises EAbort, which also stops the method that called it.
void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    if (vExigeInfPedidoCompraXML != 1 || Q_Item_Pedido->IsEmpty())
        return;
    const QString pedidoCliente = campo("PEDIDO_CLIENTE")->AsString().trimmed();
    if (!pedidoCliente.isEmpty() && pedidoCliente != QLatin1String("S/N")) {
        sair = permiteFechar = true;
        return;
    }
    erro(QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"));
    // The flags are cleared before Abort because the exception jumps over the callers' own reset
    // of GravandoPedido at their end.
    GravandoPedido = sair = permiteFechar = false;
    Abort();
}

// An order already on a load list gets no question here, since ValidaFecharAutomatico handles
// those. Answering No leaves the order open and returns normally, so the caller goes on to save
// it.
void TF_DigitacaoPedidoDetalhe::perguntaFechar()
{
    if (!campo("SEQUENCIAL_ROMANEIO")->IsNull())
        return;
    if (MessageBox(QStringLiteral("Fechar o pedido?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The link comes before the close: if the checkout fails, the exception leaves here and
    // fecharPedido is not reached, so no card order is closed without its link.
    GeraSuperLinkCartao();
    fecharPedido();
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(QObject *)
{
    // Rows still being typed in the grids are posted first, so that the checks below see them.
    postaGradesEmEdicao();
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    if (emEdicao(MainTable))
        perguntaFechar();
    // fecharPedido puts the record back in edit after a successful close, so this save runs for a
    // closed order as well as for one left open.
    if (emEdicao(MainTable))
        Grava();
    Close();
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(QObject *)
{
    for (QWidget *w : {static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(b_representante), static_cast<QWidget *>(DBEdit4),
                       static_cast<QWidget *>(B_Cliente)})
        w->setEnabled(true);
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    if (TF_DigitacaoPedido *l = lista())
        l->altera = false;
    // With the filter "R" typing starts in DBEdit1, otherwise in dbEquipeVenda. The focus is moved
    // only if that control is enabled and visible.
    QWidget *foco = vFiltro_digitacao_pedido != QLatin1String("R") ? static_cast<QWidget *>(dbEquipeVenda) : static_cast<QWidget *>(DBEdit1);
    if (foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    realiza_consulta = Q_Item_Pedido->IsEmpty() ? 1 : 0;
    // Has to run before ValidaFecharAutomatico, which reads the button's caption to know whether
    // the order is open; this call brings the caption in line with FECHADO.
    atualizaControlesFechamento();
    ValidaFecharAutomatico();
    if (emEdicao(MainTable))
        perguntaFechar();
    if (emEdicao(MainTable))
        Grava();
    // The current order must be saved by now, because from here on the form works on a new record.
    Novo();
    FormShow();
    realiza_consulta = 1;
    GravandoPedido = false;
    if (TF_DigitacaoPedido *l = lista()) {
        l->novo = true;
        l->altera = false;
    }
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(QObject *)
{
    postaGradesEmEdicao();
    GravandoPedido = false;
    sair = true;
    Close();
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(bool &canClose)
{
    sair = GravandoPedido = true;
    try {
        // A closed order skips both checks and leaves on permiteFechar alone. For an open one the
        // checks run first and may change permiteFechar or abort.
        if (campo("FECHADO")->AsInteger() == 1) {
            canClose = permiteFechar;
        } else {
            ValidaPedidoMinimo();
            ValidaPedidoCliente();
            canClose = permiteFechar;
        }
    } catch (const EAbort &) {
        // An aborted check has already told the user what is missing, so the form just stays open.
        canClose = false;
        return;
    }
    TF_DigitacaoPedido *l = lista();
    // Only orders coming from "BO" are scanned for items without a price.
    if (canClose && l && l->origem == QLatin1String("BO") && Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()) {
        // A half-typed item is dropped before the scan, so the loop judges the rows as they stood
        // before that edit.
        if (emEdicao(Q_Item_Pedido))
            Q_Item_Pedido->Cancel();
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            // A null price reads as 0 and is caught along with zero and negative ones.
            if (Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat() > 0)
                continue;
            if (MessageBox(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"),
                           QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
                canClose = false;
                return;
            }
            // The re-billing order goes with its items and its bulletin links, in one block.
            const QVariant pedido = sequencialPedido();
            TDatabase *db = Q_Item_Pedido->database();
            UnidadeTrabalho t(db, QStringLiteral("FECHA_PEDIDO"));
            // The bulletin links and the items refer to the order, so they are deleted before it.
            // If one statement throws, confirma is not reached and the order stays whole.
            for (const char *sql : {"DELETE /*PRG# 8339*/ FROM novra_ven.boletim_pedido_refaturado WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                    "DELETE /*PRG# 8339*/ FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                    "DELETE /*PRG# 8339*/ FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"})
                consultaPedido(QString::fromLatin1(sql), pedido)->ExecSQL();
            t.confirma();
            // The row no longer exists in the database, so the pending edit and the cached updates
            // are thrown away; otherwise a later save could try to write the deleted order.
            if (emEdicao(MainTable))
                MainTable->Cancel();
            MainTable->CancelUpdates();
            // One answer covers the whole order: once it is deleted there is nothing left to ask
            // about further items.
            break;
        }
    }
    // exibeMensagem is turned off by fecharPedido and on by reabrirPedido, so after a close the
    // base class's own query is skipped.
    if (canClose && exibeMensagem)
        TF_DetailGrid5::FormCloseQuery(canClose);
}

void TF_DigitacaoPedidoDetalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid5::FormClose(action);
    // The form is already closing, so an Abort raised by the automatic close is swallowed here.
    // Other exceptions still go up.
    try {
        ValidaFecharAutomatico();
    } catch (const EAbort &) {
    }
    TF_DigitacaoPedido *l = lista();
    if (l && (l->origem == QLatin1String("CA") || l->origem == QLatin1String("BO"))) {
        sair = true;
        if (l->origem == QLatin1String("CA"))
            for (QWidget *w : {static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(b_representante), static_cast<QWidget *>(DBEdit4),
                               static_cast<QWidget *>(B_Cliente)})
                w->setEnabled(true);
    }
}

// ---- Closing and reopening ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(QObject *sender)
{
    // The caption serves as the state: "&Fechar" means the order is open and the click closes it,
    // anything else reopens it. Changing the caption text means changing each comparison with it.
    if (B_FecharPedido->Caption() != QLatin1String("&Fechar")) {
        reabrirPedido();
    } else {
        postaGradesEmEdicao();
        // Resets FechandoPedido on every way out of this branch, including the Abort of a failed
        // check, so the flag cannot stay set after an unsuccessful close.
        struct Limpa {
            bool &flag;
            ~Limpa() { flag = false; }
        } limpa{FechandoPedido};
        FechandoPedido = true;
        ValidaPedidoMinimo();
        GeraSuperLinkCartao();
        fecharPedido();
        // The form closes only if the order really ended up closed and the call came with the
        // button as sender, which ValidaFecharAutomatico also passes. Another sender closes the
        // order and keeps the form open.
        if (campo("FECHADO")->AsInteger() == 1 && sender == B_FecharPedido) {
            if (campo("DISTRIBUICAO_REDE")->AsInteger() == 1) {
                // The situation is looked up after the close because the server may have changed
                // it while generating the distribution.
                const QString situacao = situacaoDoPedido().value(QStringLiteral("SITUACAO_PED")).toString();
                if (situacao == QLatin1String("Pendente"))
                    aviso(QStringLiteral("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da aprovação a distribuição será "
                                         "gerada automativamente!"));
                else if (situacao == QLatin1String("Cancelado"))
                    MessageBox(QStringLiteral("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."), QStringLiteral("Informação"),
                               MB_OK | MB_ICONINFORMATION);
            }
            Close();
        }
        if (gbAdicionaItensBO->isVisibleTo(this)) {
            // Marks only the bulletin with the highest id among those linked to the order, and
            // only if at least one item has MODO_EMBARQUE 'B'. With links to bulletins 10 and 12,
            // just 12 becomes pending.
            auto q = consultaPedido(QStringLiteral(
                                        "UPDATE /*PRG# 0263*/ NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1\n"
                                        " WHERE ID_BOLETIM_OCORRENCIA_DEV = (SELECT MAX(B.ID_BOLETIM_OCORRENCIA_DEV) FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO B\n"
                                        "                                     WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
                                        "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'B')"),
                                    sequencialPedido());
            q->ExecSQL();
        }
    }
    atualizaControlesFechamento();
    Q_Item_PedidoAfterScroll(Q_Item_Pedido);
    // Reads the caption, so it must come after atualizaControlesFechamento. The button is enabled
    // only for an open order that has no origin order.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->Caption() == QLatin1String("&Fechar") && campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    atualizaSituacao();
    if (FEdicaoDoRomaneio)
        B_Novo->setEnabled(false);
}

// Does its work only with the record in edit; otherwise it merely turns exibeMensagem off. Any
// check that fails inside leaves by exception, so that last line is reached only when nothing went
// wrong.
void TF_DigitacaoPedidoDetalhe::fecharPedido()
{
    if (emEdicao(MainTable)) {
        TF_DigitacaoPedido *l = lista();
        const bool mix = l && l->vExibirQtdeNegociadaMixProduto;
        // With the box unchecked the delivery date is saved as null, whatever the field held.
        if (!CheckBox1->isChecked())
            campo("DATA_ENTREGA")->Clear();
        // One transaction from the first save to the second: a failure anywhere leaves the
        // order open in the database and the screen editing it.
        TDatabase *db = MainTable->database();
        // Taken before the first Grava, because once saved the record no longer says that it was
        // an insert, and the catch below needs to know.
        const bool novo = MainTable->UpdateStatus() == TUpdateStatus::usInserted;
        UnidadeTrabalho t(db, QStringLiteral("FECHA_PEDIDO"));
        try {
            // The validation and distribution routines on the server receive only the order's
            // number, so the record has to be in the table before they are called.
            Grava();
            MainTable->Edit();
            // Both a null and a zero client fail here, but only while the remittance tab is
            // visible.
            if (tabRemessaContaOrdem->TabVisible() && campo("CODIGO_CLIENTE_REMESSA")->AsFloat() <= 0) {
                aviso(QStringLiteral("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."));
                Abort();
            }
            // Opening the items gives an empty query one more chance before the order is refused
            // for having none.
            if (Q_Item_Pedido->IsEmpty())
                AbreItens();
            if (Q_Item_Pedido->IsEmpty()) {
                aviso(QStringLiteral("Atenção! É Necessário informar os itens do pedido."));
                Abort();
            }
            // The total is a column of the item row itself, which is why the empty check has to
            // come first.
            const double total = Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat();
            // Only a planned quantity above the total stops the close. With 100 planned and 98 in
            // the items it aborts; with 95 planned it goes on, and the planned quantity becomes 98
            // further down.
            if (mix && campo("QUANTIDADE_PREVISTA")->AsFloat() > total) {
                erro(QStringLiteral("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para realizar o Fechamento do "
                                    "Pedido!"));
                Abort();
            }
            const QVariant pedido = sequencialPedido();
            auto valida = consultaPedido(QStringLiteral("SELECT /*PRG# 0263*/ SUBSTR(NOVRA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO), 1, 250) FROM DUAL"), pedido);
            valida->Open();
            // VALIDAR_PEDIDO answers null when it has no objection; any text is the reason for
            // refusal. It is thrown as a database error with code 20001, so the catch below undoes
            // the first save too.
            if (!valida->Fields(0)->IsNull())
                throw EDatabaseError(QStringLiteral("ORA-20001: ") + valida->Fields(0)->AsString(), 20001);
            // REVALIDAR_PEDIDO goes back to 0 here; reopening an order without distribution sets
            // it to 1.
            consultaPedido(QStringLiteral("UPDATE /*PRG# 0263*/ NOVRA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"), pedido)
                ->ExecSQL();
            consultaPedido(QStringLiteral("BEGIN NOVRA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO); END;"), pedido)->ExecSQL();
            // What the server changed stays when the record is saved again.
            auto depois = consultaPedido(QStringLiteral("SELECT SITUACAO, DATA_CANCELAMENTO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"), pedido);
            depois->Open();
            // The values are taken by position, so the order of the columns in the SELECT above
            // matters.
            campo("SITUACAO")->SetValue(depois->Fields(0)->Value());
            campo("DATA_CANCELAMENTO")->SetValue(depois->Fields(1)->Value());
            // Rounds a half to the even neighbour: a total of 97.5 gives 98, and 98.5 gives 98
            // too.
            if (mix)
                campo("QUANTIDADE_PREVISTA")->SetAsFloat(oracle::roundHalfEven(total, 0));
            campo("FECHADO")->SetAsInteger(1);
            Grava();
            t.confirma();
        } catch (...) {
            // Grava may have taken the record out of edit before the failure. It returns to edit
            // so FECHADO can be set back and the user can go on from what was typed. The unit of
            // work t is declared outside the try, so it is still alive here and ends only as the
            // rethrow leaves the function.
            if (!emEdicao(MainTable))
                MainTable->Edit();
            // The rollback takes a new order's INSERT with it: the next save inserts it again.
            if (novo)
                MainTable->RestoreInsert();
            campo("FECHADO")->SetAsInteger(0);
            throw;
        }
        // Callers test emEdicao after the close, so the record is put back in edit for their own
        // save.
        MainTable->Edit();
        campo("FECHADO")->SetAsInteger(1);
        btnCalcular->setEnabled(false);
        B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
    }
    exibeMensagem = false;
}

// All refusals come before the first write: the user's right, a card payment under way, an order
// born of a transfer, and a sealed load list. Each shows its message and aborts, so a refused
// order keeps its state and its caption.
void TF_DigitacaoPedidoDetalhe::reabrirPedido()
{
    if (emEdicao(MainTable)) {
        const QVariant pedido = sequencialPedido();
        if (BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("PERMITE_REABRIR_PEDIDO"), QStringLiteral("USERNAME"), QString(), UsuarioBanco()).toInt() != 1) {
            aviso(QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"));
            Abort();
        }
        const QString tipo = BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                        campo("ID_ESPECIE_COBRANCA")->Value())
                                 .toString();
        // The card situation is read from the table and not from the record on screen, which may
        // have been loaded before it changed.
        const QString cartao = BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("CARTAO_SITUACAO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), pedido)
                                   .toString()
                                   .trimmed();
        // Both conditions are needed: a CT order whose card situation is still blank can be
        // reopened.
        if (tipo == QLatin1String("CT") && !cartao.isEmpty()) {
            erro(QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de Cartão de Crédito, porque já foi "
                                "enviado Requisição de Pré-Autorização para a Operadora do Cartão!"));
            Abort();
        }
        auto transf = consultaPedido(QStringLiteral("SELECT 1 FROM novra_pcp.ordem_transferencia WHERE TRANSF_SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"), pedido);
        transf->Open();
        if (!transf->IsEmpty()) {
            erro(QStringLiteral("Operação não permitida! O Pedido ") + campo("NUMERO_PEDIDO")->AsString() +
                 QStringLiteral(" é proveniente de uma transferência e não pode ser alterado nesta tela."));
            Abort();
        }
        // The seal check is skipped while gbAdicionaItensBO is visible. Elsewhere it blocks only
        // when the load list has both a plate and a seal number; with just one of them the order
        // can be reopened.
        if (!gbAdicionaItensBO->isVisibleTo(this)) {
            auto lacre = consultaPedido(QStringLiteral("SELECT 1 FROM NOVRA_VEN.ROMANEIO R JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                                                       " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND R.PLACA_VEICULO IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL"),
                                        pedido);
            lacre->Open();
            if (!lacre->IsEmpty()) {
                erro(QStringLiteral("Operação não permitida! O Pedido ") + campo("NUMERO_PEDIDO")->AsString() + QStringLiteral(" já teve seu romaneio encerrado ao receber o lacre."));
                Abort();
            }
        }
        TDatabase *db = MainTable->database();
        // An order with distribution also loses its cancellation and returns to situation 'A'.
        // Reopening it and undoing the distribution share one unit of work, so neither is kept
        // without the other.
        if (possuiPedidosDistribuicao()) {
            UnidadeTrabalho t(db, QStringLiteral("FECHA_PEDIDO"));
            consultaPedido(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0\n"
                                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                           pedido)
                ->ExecSQL();
            consultaPedido(QStringLiteral("BEGIN NOVRA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO); END;"), pedido)->ExecSQL();
            t.confirma();
            // The screen's fields follow only after confirma; if the server fails, they still show
            // the closed order.
            campo("SITUACAO")->SetAsString(QStringLiteral("A"));
            campo("DATA_CANCELAMENTO")->Clear();
            campo("FECHADO")->SetAsInteger(0);
        } else {
            consultaPedido(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"), pedido)->ExecSQL();
            campo("FECHADO")->SetAsInteger(0);
            // An order with an origin order gets back only the delivery date panel; the others get
            // the whole form and the item grid.
            if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
                HabilitaControles(this, true);
                HabilitaControles(grdItens, true);
            } else {
                HabilitaControles(pnlDataEntrega, true);
            }
            consultaPedido(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"), pedido)->ExecSQL();
            if (!emEdicao(MainTable))
                MainTable->Edit();
        }
        btnCalcular->setEnabled(false);
        // Only an order that was reopened turns the button back.
        B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
    }
    exibeMensagem = true;
}

// Closes an open order that is on a load list without asking. It does nothing when
// gbAdicionaItensBO is visible, when there is no MainTable, or when the button does not read
// "&Fechar".
void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico()
{
    if (gbAdicionaItensBO->isVisibleTo(this) || !MainTable)
        return;
    // Read from the table, so a load list assigned after the record was loaded is noticed too. A
    // null converts to 0 and counts as no load list.
    const double romaneio = BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QString(),
                                       sequencialPedido())
                                .toDouble();
    if (B_FecharPedido->Caption() != QLatin1String("&Fechar") || romaneio <= 0)
        return;
    // fecharPedido ignores a record that is not in edit, so without this the click would leave the
    // order open.
    if (!emEdicao(MainTable))
        MainTable->Edit();
    B_FecharPedidoClick(B_FecharPedido);
}

void TF_DigitacaoPedidoDetalhe::atualizaControlesFechamento()
{
    TF_DigitacaoPedido *l = lista();
    const bool origem = !campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    // The planned quantity is shown only for an order without an origin, and only if the list form
    // exists and has the option on.
    const bool mostra = !origem && l && l->vExibirQtdeNegociadaMixProduto;
    const bool fechado = campo("FECHADO")->AsInteger() == 1;
    gbQtdeNegociadaMixProduto->setVisible(mostra);
    if (mostra) {
        QuantidadePrevista_OK = campo("QUANTIDADE_PREVISTA")->AsFloat() > 0;
        btnCalcular->setEnabled(!fechado && Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty());
        edtQuantidadePrevista->setReadOnly(fechado);
        SetColor(edtQuantidadePrevista, fechado ? clr::clBtnFace : clr::clWindow);
    } else {
        // With the group hidden the user has no quantity to fill in, so the flag must not hold the
        // order back.
        QuantidadePrevista_OK = true;
    }
    // This is where the caption is derived from FECHADO; B_FecharPedidoClick and
    // ValidaFecharAutomatico then decide by it.
    B_FecharPedido->SetCaption(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}

// Null, closed and merely browsing datasets are passed over. A Post that raises stops the caller
// before its checks and its save.
void TF_DigitacaoPedidoDetalhe::postaGradesEmEdicao()
{
    for (TDataSet *d : {static_cast<TDataSet *>(Q_ItemDistribuicaoRede), static_cast<TDataSet *>(Q_Item_Pedido)})
        if (d && d->Active() && emEdicao(d))
            d->Post();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(TDataSet *d)
{
    for (const char *c : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        d->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("###,###0.00");
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(QObject *)
{
    PageControl1->setFocus();
    // Once the order has a billing date, both memos can be read but not changed. Without a
    // MainTable they stay editable and the method ends below.
    const bool faturado = MainTable && !campo("DATA_FATURAMENTO")->IsNull();
    for (TDBMemo *m : {DBMemo5, DBMemo6})
        m->setReadOnly(faturado);
    if (!MainTable)
        return;
    if (PageControl1->ActivePage() == tabDistribuicaoRede) {
        montaGridDistribuicaoRede();
    } else if (PageControl1->ActivePage() == tabComissao) {
        // The query is closed so that it runs again with the current order; each visit to the tab
        // therefore shows fresh rows.
        Q_ItemComissao->Close();
        Q_ItemComissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencialPedido());
        Q_ItemComissao->Open();
    }
}

// ---- Card payment link -------------------------------------------------------------------------

namespace {

// TIPO and TIPO_INTEGRACAO_API of the order's species (empty when it has none).
std::pair<QString, int> especieCartao(const QVariant &especie)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 0263*/ TIPO, TIPO_INTEGRACAO_API FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetValue(especie);
    q->Open();
    // With no matching species, which includes a null id, the pair is an empty text and 0, so
    // callers see it as not being a card.
    return q->IsEmpty() ? std::pair<QString, int>() : std::pair<QString, int>{q->Fields(0)->AsString(), q->Fields(1)->AsInteger()};
}

// One call of the checkout: anything but "OK", or any failure, is one error with the prefix.
void comunicaCielo(const std::function<QString(TCieloCheckout &, QString &)> &chamada)
{
    try {
        TCieloCheckout checkout;
        QString retorno;
        const QString r = chamada(checkout, retorno);
        // Thrown inside the try on purpose: a refusal from the checkout passes through the same
        // catch and gets the same prefix as a failure in communication.
        if (r != QLatin1String("OK"))
            throw Exception(r);
    } catch (const std::exception &e) {
        // Exception carries its text as a QString in Message; other standard exceptions offer only
        // what(), which is converted from the local encoding.
        const auto *ex = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Erro ao comunicar com a Cielo \r") + (ex ? ex->Message() : QString::fromLocal8Bit(e.what())));
    }
}

}  // namespace

// Returns true only when a link was created. A species other than CT, or an integration other than
// 1, gives false with no call to the checkout, and a failed call leaves as an exception.
bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao()
{
    if (emEdicao(MainTable)) {
        // Happens for every order in edit, card or not. The checkout is given only the order's
        // number, so what was typed has to be saved first; Edit then restores the state
        // fecharPedido requires.
        Grava();
        MainTable->Edit();
    }
    const auto [tipo, integracao] = especieCartao(campo("ID_ESPECIE_COBRANCA")->Value());
    if (tipo != QLatin1String("CT") || integracao != 1)
        return false;
    const QString pedido = TextoDoValor(sequencialPedido());
    comunicaCielo([&](TCieloCheckout &c, QString &retorno) { return c.CriarLinkPagamento(pedido, retorno); });
    return true;
}

bool TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao()
{
    // The species decides first: anything but CT returns false before the order is looked up.
    const auto [tipo, integracao] = especieCartao(campo("ID_ESPECIE_COBRANCA")->Value());
    if (tipo != QLatin1String("CT"))
        return false;
    if (!BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("ORDER_NUMBER_LINK"), QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), sequencialPedido())
             .toString()
             .trimmed()
             .isEmpty())
        throw Exception(QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de Cartão de Crédito, porque "
                                       "já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"));
    if (integracao != 1)
        return false;
    const QString pedido = TextoDoValor(sequencialPedido());
    comunicaCielo([&](TCieloCheckout &c, QString &retorno) { return c.ExcluirLinkPagamento(pedido, retorno); });
    return true;
}
