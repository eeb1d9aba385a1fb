// The order list's operations: cancel, move, hand the listed orders to load-list assembly, print
// the chosen ones, the checks the load-list forms ask of the list, and the removal routines.
#include "orders/U_DigitacaoPedido.h"

#include "db/DatabaseError.h"
#include "framework/U_Login_Confirmacao.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGridDetail.h"

namespace {

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

bool pergunta(const QString &texto) { return MessageBox(texto, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Binds each value as a float under its map key, so it suits numeric parameters only, and the keys
// must be the parameter names of the text without the colon. The texts passed in this file are
// PL/SQL blocks that end with their own COMMIT.
void executa(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetAsFloat(it.value().toDouble());
    q->ExecSQL();
}

}  // namespace

// Returns a reference to the one stored factory, so assigning to the result registers it and
// calling the result uses it. The static is built on the first call, which lets other units
// register during start-up whatever the order of initialisation. It stays empty until assigned,
// and B_CarregamentoClick tests for that.
TF_DigitacaoPedido::FabricaMontagemRomaneio &TF_DigitacaoPedido::MontagemRomaneio()
{
    static FabricaMontagemRomaneio fabrica;
    return fabrica;
}

// A link to an occurrence bulletin stops the cancellation outright. An order that is not
// "FATURADO" then goes straight to Cancela_Pedido, while a billed one first needs its outgoing
// invoices cancelled and a second confirmation. The list is refreshed after Cancela_Pedido
// returns, whether or not the dialog cancelled anything.
void TF_DigitacaoPedido::B_CancelaClick()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    if (!pergunta(QStringLiteral("Deseja cancelar o pedido selecionado ?")))
        return;
    const double pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    auto boletim = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ ID_BOLETIM_OCORRENCIA_DEV FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    boletim->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    boletim->Open();
    if (!boletim->IsEmpty()) {
        aviso(QStringLiteral("Não é possivel Cancelar o Pedido ") + TextoDoValor(pedido) + QStringLiteral(", ele esta vinculado ao Boletim de Ocorrencia ") +
              boletim->Fields(0)->AsString());
        Abort();
    }
    if (MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() != QLatin1String("FATURADO")) {
        Cancela_Pedido(pedido);
        AtualizaListaMantendoPosicao();
        return;
    }
    // NVL makes an invoice without a situation count as not cancelled. In a plain comparison NULL
    // <> 'C' is unknown, and such a row would drop out of the count.
    auto notas = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(SITUACAO, ' ') <> 'C'"));
    notas->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    notas->Open();
    if (notas->Fields(0)->AsInteger() > 0) {
        aviso(QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "));
        return;
    }
    if (pergunta(QStringLiteral("Confirma o cancelamento do pedido?"))) {
        Cancela_Pedido(pedido);
        AtualizaListaMantendoPosicao();
    }
}

// When an order has several router rows, the one with the lowest ID_RETORNO_ROTEIRIZADOR_PEDIDO is
// returned. Without a row the result keeps the struct's defaults; Cancela_Pedido takes an order as
// linked when idRoteirizador is above zero.
TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido)
{
    TRetornoPedido r;
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO\n"
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID_RETORNO_ROTEIRIZADOR_PEDIDO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(pedido);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa);
    q->Open();
    if (!q->IsEmpty()) {
        r.idRoteirizador = q->Fields(0)->AsInteger();
        r.idRoteirizadorPedido = q->Fields(1)->AsInteger();
    }
    return r;
}

// The company comes from the current row of MainTable and not from the argument, so the list must
// still stand on the order passed in. Declining the router question leaves through Abort, which
// also skips the caller's refresh.
void TF_DigitacaoPedido::Cancela_Pedido(double pedido)
{
    const TRetornoPedido r = verificaPedidoTemRoteirizador(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), int(pedido));
    if (r.idRoteirizador > 0 &&
        !pergunta(QStringLiteral("O pedido que está tentando cancelar está vinculado ao roteirizador ") + QString::number(r.idRoteirizador) +
                  QStringLiteral(", deseja realmente cancelar o pedido?")))
        Abort();
    auto *f = CreateForm<TF_DigitacaoPedidoCancelamento>(nullptr);
    F_DigitacaoPedidoCancelamento = f;
    // Frees the dialog on each way out, including an exception from ShowModal. The global is
    // cleared first, and only if it still points to this form, so a pointer set meanwhile for
    // another one is left alone.
    struct Libera {
        TF_DigitacaoPedidoCancelamento *f;
        ~Libera()
        {
            if (F_DigitacaoPedidoCancelamento == f)
                F_DigitacaoPedidoCancelamento = nullptr;
            delete f;
        }
    } libera{f};
    // Must be set before ShowModal, which returns only when the dialog has closed.
    f->vSequencialPedido = pedido;
    f->ShowModal();
}

// Runs the query again with the SQL text and parameters of the last search, unlike
// B_LocalizaClick, which rebuilds both from the screen. The bookmark is taken before Close and
// tested after Open, because the reopened result can lack the row: a newly cancelled order drops
// out when "Cancelados" was unticked in that search.
void TF_DigitacaoPedido::AtualizaListaMantendoPosicao()
{
    const TBookmark marca = MainTable->GetBookmark();
    MainTable->Close();
    MainTable->Open();
    if (MainTable->BookmarkValid(marca))
        MainTable->GotoBookmark(marca);
}

// The refusals run from the strongest tie to the weakest: already in a load list, cancelled, still
// open. An order that meets several of them gets the first message only. The mover dialog
// therefore starts with an order that is closed, not cancelled and in no load list.
void TF_DigitacaoPedido::B_MoverPedidoClick()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    const double romaneio = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    if (romaneio > 0) {
        aviso(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio ") + TextoDoValor(romaneio) +
              QStringLiteral("! Por favor verifique."));
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QLatin1String("CANCELADO")) {
        aviso(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."));
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 0) {
        aviso(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."));
        return;
    }
    auto *f = CreateForm<TF_DigitacaoPedidoMover>(this);
    F_DigitacaoPedidoMover = f;
    struct Libera {
        TF_DigitacaoPedidoMover *f;
        ~Libera()
        {
            if (F_DigitacaoPedidoMover == f)
                F_DigitacaoPedidoMover = nullptr;
            delete f;
        }
    } libera{f};
    f->ShowModal();
}

void TF_DigitacaoPedido::B_CarregamentoClick()
{
    // Asked for the database user at each click. A user without an employee row is refused just as
    // one whose flag is null or not 1.
    auto permissao = NovaConsulta(QStringLiteral("SELECT /*PRG# 0263*/ NVL(PERMITE_GERAR_ROM_TELA_PEDIDO, 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    permissao->Open();
    if (permissao->IsEmpty() || permissao->Fields(0)->AsInteger() != 1) {
        aviso(QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"));
        Abort();
    }
    // NOVRA.CLAUSULA_IN under key 2 is shared with B_PrintClick, so it is emptied before filling;
    // otherwise orders from an earlier print would be handed over as well.
    LimpaClausulaIn(2);
    int entregues = 0;
    if (MainTable->Active() && !MainTable->IsEmpty()) {
        const int chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
        // Walks the rows as the grid shows them and maps each to its record, so orders hidden by
        // the grid's own filter are not handed over. rowValue reads by record number, which leaves
        // the current row where it is.
        for (int r = 0; r < view_Pedido->ViewRowCount(); ++r) {
            const QVariant v = MainTable->rowValue(view_Pedido->ViewRowRecord(r), chave);
            if (v.isNull() || v.toString().isEmpty())
                continue;
            InsereClausulaIn(2, v.toDouble());
            ++entregues;
        }
        MainTable->First();
    }
    if (!Q_Parametros->Active())
        AbreParametros();
    const bool carregamento = Q_Parametros->FieldByName(QStringLiteral("UTILIZA_ORDEM_CARREGAMENTO"))->AsInteger() != 0;
    if (!MontagemRomaneio())
        throw Exception(QStringLiteral("Montagem de romaneio não disponível."));
    // The factory may return null: deleting a null pointer does nothing, and the method then ends
    // without running the search again.
    TForm *f = MontagemRomaneio()(this, carregamento);
    struct Libera {
        TForm *f;
        ~Libera() { delete f; }
    } libera{f};
    if (!f)
        return;
    // The assignment form takes the list's vFiltro_digitacao_pedido from the list it is made for;
    // its order queries are narrowed to the handed-over orders.
    if (entregues > 0)
        for (const char *nome : {"Q_PedidosRegiao", "Q_PedidosEquipe"})
            if (auto *q = f->findChild<TQuery *>(QString::fromLatin1(nome)))
                SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_PEDIDOS*/"),
                                  QStringLiteral(" AND EXISTS (SELECT 1 FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "));
    // The queries must be narrowed before this point, while the form is not yet shown.
    f->ShowModal();
    // Zero means no order to return to: the search is rebuilt and the list stays on its first row.
    pesquisaDepoisDeOperacao(0);
}

void TF_DigitacaoPedido::B_PrintClick(QObject *)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // Key 2 is also filled by B_CarregamentoClick, so what that left behind is removed before the
    // orders to print go in.
    LimpaClausulaIn(2);
    view_ItemPedido->CollapseAll();
    auto *f = CreateForm<TF_DigitacaoPedidoParametroRelatorio>(this);
    F_DigitacaoPedidoParametroRelatorio = f;
    struct Libera {
        TF_DigitacaoPedidoParametroRelatorio *f;
        ~Libera()
        {
            if (F_DigitacaoPedidoParametroRelatorio == f)
                F_DigitacaoPedidoParametroRelatorio = nullptr;
            delete f;
        }
    } libera{f};
    // The orders as the grid shows them (its own filter applied).
    const int chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
    const int sel = MainTable->FieldByName(QStringLiteral("SELECIONA"))->Index();
    // Ticked orders win; with no tick the current row alone is printed. With three visible rows
    // ticked three numbers are inserted, with none just one, so the EXISTS condition below has an
    // order to match in both cases. The count and the loop walk the same displayed rows, so a tick
    // hidden by the grid filter does not count.
    if (QuantidadeSelecionados() > 0) {
        for (int r = 0; r < view_Pedido->ViewRowCount(); ++r) {
            const int rec = view_Pedido->ViewRowRecord(r);
            if (MainTable->rowValue(rec, sel).toInt() == 1)
                InsereClausulaIn(2, MainTable->rowValue(rec, chave).toDouble());
        }
    } else {
        InsereClausulaIn(2, MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    }
    SubstituiTextoSQL(f->Q_Pedidos, QStringLiteral("/*FILTRO*/"),
                      QStringLiteral(" AND EXISTS (SELECT 1 FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "));
    f->ShowModal();
}

// GROUP BY yields one row per distinct freight mode, so a load list passes with none or one.
// Orders with modes 0, 0 and 1 give two rows and are refused; orders without a mode form a group
// of their own. Only orders that already carry the load-list number are seen, so a new order has
// to be assigned before the check can take it into account. The company parameter can switch the
// whole check off.
bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio)
{
    if (!Q_Parametros->Active())
        AbreParametros();
    if (Q_Parametros->FieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->AsInteger() == 0)
        return true;
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ CODIGO_MODALIDADE_FRETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " GROUP BY CODIGO_MODALIDADE_FRETE"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(pSequencialRomaneio);
    q->Open();
    if (q->RecordCount() <= 1)
        return true;
    MessageBox(QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    return false;
}

// User and date are taken from the members as they stand at the call, so the load-list form has to
// have set them beforehand.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente)
{
    return VerificaClienteDevedorRomaneio(codigoEmpresa, codigoCliente, usuarioInclusaoRomaneio, dataInclusaoRomaneio);
}

// The rows that refer to the order go first, items and then integration, and the order itself
// last, so that no step leaves them without their order. Each block commits on its own: the three
// steps are separate transactions, and work pending on the same session is committed with them.
void TF_DigitacaoPedido::excluiPedido(int codigoEmpresa, int sequencialPedido)
{
    const QVariantMap b{{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}};
    executa(QStringLiteral("BEGIN DELETE /*PRG# 0263*/ FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;"), b);
    executa(QStringLiteral("BEGIN DELETE /*PRG# 0263*/ FROM NOVRA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;"), b);
    executa(QStringLiteral("BEGIN DELETE /*PRG# 0263*/ FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA; "
                           "COMMIT; END;"),
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}, {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
}

// The company argument is unnamed because the order number alone selects the rows.
void TF_DigitacaoPedido::excluiIntegracao(int, int sequencialPedido)
{
    executa(QStringLiteral("BEGIN DELETE /*PRG# 0263*/ FROM NOVRA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;"),
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}});
}

// Expects the key of the link row, idRoteirizadorPedido from verificaPedidoTemRoteirizador, and
// not the router's own idRoteirizador.
void TF_DigitacaoPedido::excluiPedidoRoteirizador(int codigoEmpresa, int idRoteirizadorPedido)
{
    executa(QStringLiteral("BEGIN DELETE /*PRG# 0263*/ FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO WHERE ID_RETORNO_ROTEIRIZADOR_PEDIDO = :ID "
                           "AND CODIGO_EMPRESA = :CODIGO_EMPRESA; COMMIT; END;"),
            {{QStringLiteral("ID"), idRoteirizadorPedido}, {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
}
