// The assembly screens' operations: creating or choosing the load list, adding and removing
// orders (each add and each removal in one transaction: a stop or an error writes nothing), the
// routing-integration lock, the moves of the loading order and the release to the expedition.
#include "orders/U_Adiciona_Pedido_Romaneio.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "framework/UnidadeTrabalho.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "vcl/Progress.h"
#include "vcl/Dialogs.h"

#include <QItemSelectionModel>
#include <memory>

namespace {

// Shared by adding and removing: both b_AdicionaClick and b_RemoveClick show it when their grid
// has no marked row, then stop.
const QString kSelecione = QStringLiteral("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
// Shown when the marked or listed orders would put a Marchant order together with another order,
// and also when the load list picked in CriaRomaneio already holds one.
const QString kMarchant = QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");
// Covers two cases: a batch that was empty from the start, and a batch in which each order was
// skipped while being written.
const QString kNenhumIncluido = QStringLiteral("Nenhum pedido foi incluído no romaneio.");

void erro(const QString &t) { MessageBox(t, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }
void informacao(const QString &t) { MessageBox(t, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION); }
void aviso(const QString &t) { MessageBox(t, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
// An answer other than Yes counts as a refusal.
bool pergunta(const QString &t) { return MessageBox(t, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Fixed notation with no decimals keeps long keys whole: 1234567 stays "1234567", where the
// default format would give "1.23457e+06". The result goes into IN lists and titles as well as
// messages.
QString numero(double v) { return QString::number(v, 'f', 0); }

// Null while there is no data module; b_EnviarClick tests for that before it touches the
// transaction.
TDatabase *banco() { return DataModule_Library ? DataModule_Library->Database1 : nullptr; }

// A copy of the fields that decide how an order is added. It is detached from the query, so the
// vectors of candidates stay usable after the cursor moves or the query is reopened.
struct Candidato {
    double pedido = 0;
    bool marchant = false;
    bool composicaoR = false;
    double qtdeMarchant = 0;
    double modalidadeFrete = 0;
    // Kept apart from modalidadeFrete because a missing freight mode and a mode of 0 are different
    // cases: the missing one makes CriaRomaneio fall back to the company's default.
    bool semModalidade = true;
};

// Reads the row the cursor is on and moves nothing, so the caller has to position the query first.
Candidato candidatoAtual(TDataSet *q)
{
    Candidato c;
    c.pedido = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    c.composicaoR = q->FieldByName(QStringLiteral("COMPOSICAO"))->AsString() == QLatin1String("R");
    c.qtdeMarchant = q->FieldByName(QStringLiteral("QTDE_MARCHANT"))->AsFloat();
    // Both conditions are needed: an order with COMPOSICAO "R" but QTDE_MARCHANT 0 is handled like
    // an ordinary order.
    c.marchant = c.composicaoR && c.qtdeMarchant > 0;
    c.semModalidade = q->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->IsNull();
    c.modalidadeFrete = q->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsFloat();
    return c;
}

// The marked rows of a grid, in list order, read with the focused row kept current.
std::vector<Candidato> marcados(TDBGrid *grid, TDataSet *q)
{
    std::vector<Candidato> r;
    const std::vector<TBookmark> linhas = grid->SelectedRows();
    // Leaves before the cursor is touched when nothing is marked.
    if (linhas.empty())
        return r;
    // The focused row is put back at the end because b_AdicionaClick and CriaRomaneio read the
    // current row afterwards; without it they would work from the last marked one.
    const TBookmark atual = q->GetBookmark();
    for (const TBookmark &b : linhas) {
        q->GotoBookmark(b);
        r.push_back(candidatoAtual(q));
    }
    q->GotoBookmark(atual);
    return r;
}

// Reads the whole query and leaves the cursor on the first row. CriaRomaneio then takes the
// company, dates and region of a new load list from that first order.
std::vector<Candidato> todos(TDataSet *q)
{
    std::vector<Candidato> r;
    for (q->First(); !q->Eof(); q->Next())
        r.push_back(candidatoAtual(q));
    q->First();
    return r;
}

// Runs one statement with its named binds; the map keys must match the parameter names in the
// text. It does not commit, so inside operacao the write stands or falls with the rest of the
// operation. An empty QVariant is how callers clear a column.
void executa(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// The marked Marchant orders named in the information, each followed by ", ".
QString textoMarchant(const std::vector<Candidato> &marchant)
{
    QString t;
    for (const Candidato &c : marchant)
        t += numero(c.pedido) + QStringLiteral(", ");
    return t;
}

// The trailing ", " of textoMarchant leads into the rest of the sentence: orders 101 and 103 read
// "Os pedidos: 101, 103, não serão incluidos no romaneio!".
void informaMarchantDeixados(const std::vector<Candidato> &marchant)
{
    informacao(QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: ") + textoMarchant(marchant) +
               QStringLiteral("não serão incluidos no romaneio!"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The load list of an add

QString TMontagemRomaneio::ObjetoCustoPedido(double pedido)
{
    // The IS NOT NULL filter folds two cases into one: an order without a matching category and a
    // category without a cost object both give no row, and so an empty string. CriaRomaneio turns
    // that into a null bind.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 0231*/ CODIGO_OBJETO_CUSTO\n"
                                         "  FROM NOVRA_VEN.CATEGORIA_PEDIDO C, NOVRA_VEN.PEDIDO P\n"
                                         " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                         "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                                         "   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Looks at the orders stored on the load list, not at the grid. An order counts when its
// representative has commission type 'R' and is the same entity as the customer. COUNT(*) returns
// a row even for an empty list, so no test for an empty result is needed.
bool TMontagemRomaneio::romaneioTemMarchant(const QString &romaneio)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 0231*/ COUNT(*) FROM NOVRA_VEN.PEDIDO PM\n"
                                         "  JOIN NOVRA_FIN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE\n"
                                         "  JOIN NOVRA_FIN.TIPO_COMISSAO TM ON TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO\n"
                                         "  JOIN NOVRA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE\n"
                                         " WHERE PM.SEQUENCIAL_ROMANEIO = :ROMANEIO AND TM.COMPOSICAO = 'R' AND RM.ID_ENTIDADE = CM.ID_ENTIDADE"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// Settles which load list the add will use and leaves its number in sequencial_romaneio and its
// highest loading order in m_m0. It works from the current row of Q_Pedidos, so the cursor must
// already be on the order that should supply the header data. False means no usable list was
// chosen; the callers answer with Abort, which undoes the operation.
bool TMontagemRomaneio::CriaRomaneio()
{
    // The tag is an SQL comment naming the screen; it changes nothing in what the statements do.
    const QString tag = Carregamento() ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/");
    // An earlier number must not survive into the choice. The create branch fills it below; the
    // other branch reads it once the dialog has closed, so the chosen number has to be in it by
    // then.
    sequencial_romaneio.clear();
    const Candidato c = candidatoAtual(Q_Pedidos);
    const double empresa = Q_Pedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    double frete = c.modalidadeFrete;
    // An order without a freight mode takes the company's FRETE_PADRAO, or 0 when the company has
    // no parameter row.
    if (c.semModalidade) {
        auto p = NovaConsulta(QStringLiteral("SELECT %1 P.FRETE_PADRAO FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA").arg(tag));
        p->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        p->Open();
        frete = p->IsEmpty() ? 0 : p->Fields(0)->AsFloat();
    }
    TF_DigitacaoPedido *l = lista();
    int alterarPedidos = 0;
    if (l) {
        // The permission query is opened once and then reused while it stays active. USUARIO is
        // bound before opening, and through FindParam so that a query text without that parameter
        // is accepted.
        if (!l->Q_VerificaPermissao->Active()) {
            if (TParam *p = l->Q_VerificaPermissao->Params.FindParam(QStringLiteral("USUARIO")))
                p->SetAsString(UsuarioBanco());
            l->Q_VerificaPermissao->Open();
        }
        if (!l->Q_VerificaPermissao->IsEmpty())
            alterarPedidos = l->Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger();
    }
    // The question appears just for users with ALTERAR_PEDIDOS = 1. For the others, and when there
    // is no list screen to ask for the permission, the short circuit goes straight to a new load
    // list.
    const bool cria = alterarPedidos != 1 || pergunta(QStringLiteral("Deseja gerar um novo romaneio? "));
    if (cria) {
        // The number is drawn before the insert because it serves both as the key of the row and
        // as the current load list of the screen.
        const double novo = ProximoSequencial(QStringLiteral("Novra_Ven.SQ_Romaneio"));
        // EXPEDIDO starts at 0: the screens take 0 as not yet released.
        executa(QStringLiteral("Insert %1 Into Novra_Ven.Romaneio (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, "
                               "USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE, EXPEDIDO)\n"
                               "Values (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, USER, :CODIGO_OBJETO_CUSTO, "
                               ":CODIGO_MODALIDADE_FRETE, 0)")
                    .arg(tag),
                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), novo},
                 {QStringLiteral("CODIGO_EMPRESA"), empresa},
                 {QStringLiteral("DATA_SAIDA"), Q_Pedidos->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value()},
                 {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value()},
                 {QStringLiteral("CODIGO_OBJETO_CUSTO"), [&] {
                      // An order without a cost object stores null rather than 0.
                      // ValidaObjetoCustoRomaneio treats the two alike when it compares.
                      const QString o = ObjetoCustoPedido(c.pedido);
                      return o.isEmpty() ? QVariant() : QVariant(o.toDouble());
                  }()},
                 {QStringLiteral("CODIGO_MODALIDADE_FRETE"), frete}});
        sequencial_romaneio = numero(novo);
    } else {
        std::unique_ptr<TF_DigitacaoPedidoSelecionaRomaneio> picker(CreateForm<TF_DigitacaoPedidoSelecionaRomaneio>(this));
        // The global pointer is valid just while the dialog exists. Limpa is declared after picker
        // and therefore destroyed before it, so the pointer is back to null before the form goes
        // away, also when Abort leaves this block.
        F_DigitacaoPedidoSelecionaRomaneio = picker.get();
        struct Limpa {
            ~Limpa() { F_DigitacaoPedidoSelecionaRomaneio = nullptr; }
        } limpa;
        picker->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        picker->ShowModal();
        if (picker->cancela)
            return false;
        // Raises Abort when routing has locked the chosen list for this user, so no order is added
        // to it.
        VerificaPermissaoRoteirizacao(sequencial_romaneio);
        // A load list holding a Marchant order takes no further order, whatever kind the new ones
        // are.
        if (romaneioTemMarchant(sequencial_romaneio)) {
            erro(kMarchant);
            return false;
        }
    }
    // The title changes before the orders are written; operacao puts the old one back if the add
    // fails later.
    grpRomaneio->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    // The highest loading order in use becomes the base for numbering the added orders: with a
    // base of 4, the orders k = 1 and k = 2 get 5 and 6.
    auto q = NovaConsulta(QStringLiteral("select %1 max(ordem_carregamento) ordem_carregamento from novra_ven.pedido where sequencial_romaneio = :romaneio").arg(tag));
    q->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(sequencial_romaneio.toDouble());
    q->Open();
    m_m0 = q->Fields(0)->AsInteger();
    return true;
}

// Stops the operation when an order's category has a different cost object from the load list. NVL
// turns a missing cost object into 0 on both sides: none against none passes, none against 7
// stops.
void TMontagemRomaneio::ValidaObjetoCustoRomaneio(const QString &lista, const QString &romaneio)
{
    QStringList numeros;
    // Each piece is parsed and written again as a whole number, so " 12" becomes 12 and a piece
    // that is not a number becomes 0.
    for (const QString &p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numeros << numero(p.trimmed().toDouble());
    // Without this return the statement would contain "IN ()", which is not valid SQL.
    if (numeros.isEmpty())
        return;
    auto q = NovaConsulta(QStringList{QStringLiteral("SELECT /*PRG# 0231*/ P.SEQUENCIAL_PEDIDO"), QStringLiteral("  FROM NOVRA_VEN.CATEGORIA_PEDIDO C, NOVRA_VEN.PEDIDO P"),
                                      QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
                                      QStringLiteral("   AND P.SEQUENCIAL_PEDIDO           IN (") + numeros.join(QLatin1Char(',')) + QStringLiteral(")"),
                                      QStringLiteral("   AND NVL(C.CODIGO_OBJETO_CUSTO,0)  <> (SELECT NVL(CODIGO_OBJETO_CUSTO,0) FROM NOVRA_VEN.ROMANEIO "
                                                     "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO)"),
                                      QStringLiteral(" ORDER BY P.SEQUENCIAL_PEDIDO")});
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    q->Open();
    // The rows are sorted by order number, so the message names the lowest order that does not
    // match.
    if (!q->IsEmpty()) {
        erro(QStringLiteral("A categoria do pedido (") + q->Fields(0)->AsString() + QStringLiteral(") não possui o mesmo objeto de custo do romaneio!"));
        Abort();
    }
}

// Attaches the orders in slots 1 to n of sequencialPedidosIncluir to the load list and returns how
// many were written. The parameter lista holds the same orders as text for the cost-object check.
// L is one loading order shared by the whole call, or -1 to leave that column alone. It must run
// inside operacao: an Abort here relies on the transaction to undo the orders already written.
int TMontagemRomaneio::GravaPedidosRomaneio(int n, int L, const QString &romaneio, const QString &lista)
{
    // Reached with 0 when the selection left no order to include, for example when the marked
    // orders were Marchant and the open list cannot take them.
    if (n <= 0) {
        informacao(kNenhumIncluido);
        Abort();
    }
    ValidaObjetoCustoRomaneio(lista, romaneio);
    TF_DigitacaoPedido *l = this->lista();
    int gravados = 0;
    // Slot 0 is unused, so the loop starts at 1. The size test keeps it inside the vector if n is
    // larger than what was filled.
    for (int k = 1; k <= n && k < int(sequencialPedidosIncluir.size()); ++k) {
        const double pedido = sequencialPedidosIncluir[size_t(k)];
        auto dados = NovaConsulta(QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_EMPRESA FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"));
        dados->ParamByName(QStringLiteral("P"))->SetAsFloat(pedido);
        dados->Open();
        // An order that no longer exists is skipped and not counted; the rest of the batch goes
        // on.
        if (dados->IsEmpty())
            continue;
        QString usuario = UsuarioBanco();
        QDateTime quando = DataHoraServidor();
        if (l) {
            // The query returns customer then company, while the check takes company then
            // customer, hence Fields(1) before Fields(0). A refused order is skipped like a
            // missing one.
            if (!l->validaClienteInadimplenteRomaneio(dados->Fields(1)->AsFloat(), dados->Fields(0)->AsFloat()))
                continue;
            // With the list screen present, the user and time recorded come from its fields and
            // replace the database user and server time set above.
            usuario = l->usuarioInclusaoRomaneio;
            quando = l->dataInclusaoRomaneio;
        }
        // The "is null" condition makes the claim atomic: if another session attached the order
        // after the grid was read, no row matches and RowsAffected shows it. The loading-order
        // column enters the text just for the loading screen with L of 0 or more, and its bind
        // below is set under the same condition because otherwise the parameter would not exist.
        auto u = NovaConsulta(QStringLiteral("update /*PRG# 0231*/ novra_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                                             "       usuario_inclusao_romaneio = :usuario_inclusao_romaneio, data_inclusao_romaneio = :data_inclusao_romaneio%1\n"
                                             " where sequencial_pedido = :sequencial_pedido\n"
                                             "   and sequencial_romaneio is null")
                                  .arg(Carregamento() && L >= 0 ? QStringLiteral(", ordem_carregamento = :ordem_carregamento") : QString()));
        u->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio.toDouble());
        u->ParamByName(QStringLiteral("usuario_inclusao_romaneio"))->SetAsString(usuario);
        u->ParamByName(QStringLiteral("data_inclusao_romaneio"))->SetAsDateTime(quando);
        u->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
        if (Carregamento() && L >= 0)
            u->ParamByName(QStringLiteral("ordem_carregamento"))->SetAsFloat(L);
        u->ExecSQL();
        // Unlike the skips above, a conflict stops the whole batch, and the orders written earlier
        // in this call are undone with it.
        if (u->RowsAffected() != 1) {
            // Another user put the order on a load list after this screen read it.
            erro(QStringLiteral("Atenção! O Pedido (") + numero(pedido) + QStringLiteral(") já foi incluído em outro romaneio. Verifique!"));
            Abort();
        }
        ++gravados;
    }
    return gravados;
}

// Writes the order by its own key and does not look at the load list, so the adds can call it
// before the order has been attached.
void TMontagemRomaneio::AtualizaOrdemCarregamento(double pedido, int ordemCarregamento)
{
    executa(QStringLiteral("update /*PRG# 0231*/ novra_ven.pedido set ordem_carregamento = :ordem_carregamento where sequencial_pedido = :sequencial_pedido"),
            {{QStringLiteral("ordem_carregamento"), ordemCarregamento}, {QStringLiteral("sequencial_pedido"), pedido}});
}

// Keeps the two forms of the batch in step: the comma text for SQL and the vector for the write
// loop. Slots count from 1, so adding 500 and then 501 to an empty batch gives "500,501" and {0,
// 500, 501}. The caller clears clausula_in first. The vector is not shrunk, which is why
// GravaPedidosRomaneio is told the count.
void TMontagemRomaneio::incluiPedido(int k, double pedido)
{
    if (!clausula_in.isEmpty())
        clausula_in += QLatin1Char(',');
    clausula_in += numero(pedido);
    if (int(sequencialPedidosIncluir.size()) <= k)
        sequencialPedidosIncluir.resize(size_t(k) + 1, 0);
    sequencialPedidosIncluir[size_t(k)] = pedido;
}

// Numbers the open load list 1, 2, 3... in the order the query shows it, closing gaps and
// separating equal numbers.
void TMontagemRomaneio::renumeraPorPosicao()
{
    const QString tag = Carregamento() ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/");
    // The keys are collected first so that the walk through the dataset is over before the first
    // update.
    std::vector<std::pair<double, int>> novas;
    int posicao = 0;
    for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
        novas.emplace_back(Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), ++posicao);
    for (const auto &[pedido, o] : novas)
        executa(QStringLiteral("update %1 novra_ven.pedido set ordem_carregamento = :ordem\n where sequencial_pedido = :pedido").arg(tag),
                {{QStringLiteral("ordem"), o}, {QStringLiteral("pedido"), pedido}});
    // Reopened so the grid shows the stored numbers, then left on the last row.
    AbrePedidoRomaneio();
    Q_Pedido_Romaneio->Last();
}

// Gives the orders of the open load list as "500,501,502", or an empty string when the query is
// closed. The cursor returns to its row if the bookmark is still valid.
QString TMontagemRomaneio::listaDoRomaneio()
{
    QStringList r;
    if (!Q_Pedido_Romaneio->Active())
        return QString();
    const TBookmark atual = Q_Pedido_Romaneio->GetBookmark();
    for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
        r << numero(Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    if (Q_Pedido_Romaneio->BookmarkValid(atual))
        Q_Pedido_Romaneio->GotoBookmark(atual);
    return r.join(QLatin1Char(','));
}

void TMontagemRomaneio::fimDaInclusao()
{
    // Up to here clausula_in described the add; now it becomes the whole load list, and this must
    // come before AtualizaPeso. b_RemoveClick uses the same sequence.
    clausula_in = listaDoRomaneio();
    AtualizaPeso();
    // While a load list is in work the screen offers the release instead of the exit;
    // fechaRomaneio and b_EnviarClick switch them back.
    B_Sair->setEnabled(false);
    b_Enviar->setEnabled(true);
    AtualizaContador();
}

void TMontagemRomaneio::fechaRomaneio()
{
    // Closing this query is what ends the work on the list. The adds decide by its Active state,
    // not by sequencial_romaneio, so the next one goes through CriaRomaneio again.
    Q_Pedido_Romaneio->Close();
    // The lock belonged to the list just closed and must not carry over to the next.
    m_integradoBloqueado = false;
    Label4->SetCaption(QStringLiteral("0"));
    Label5->SetCaption(QStringLiteral("0.000"));
    grpRomaneio->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_Enviar->setEnabled(false);
    if (!Carregamento()) {
        b_Remove->setEnabled(false);
        b_Remove_Todos->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Adding

namespace {

// Runs one add or removal in its transaction; on a stop or an error the screen shows again what
// the database holds.
template <class F>
void operacao(TMontagemRomaneio *f, F corpo)
{
    // Taken before the body runs, because the body may open the query, change the number and
    // rewrite the title.
    const bool tinha = f->Q_Pedido_Romaneio->Active();
    const QString numeroAntes = f->sequencial_romaneio;
    const QString tituloAntes = f->grpRomaneio->title();
    try {
        // Declared inside the try block so that it is destroyed before the handler starts. The
        // transaction is therefore over by the time the queries are reopened, and they do not show
        // the cancelled writes.
        UnidadeTrabalho unidade(banco(), QStringLiteral("MONTAGEM_ROMANEIO"));
        corpo();
        // Reached just when the body returns normally; Abort and database errors go past it.
        unidade.confirma();
    } catch (...) {
        // If no list was open before, the number is cleared, so a list whose insert was undone
        // does not remain as the current one.
        f->sequencial_romaneio = tinha ? numeroAntes : QString();
        f->grpRomaneio->setTitle(tituloAntes);
        // A failure while refreshing the screen is swallowed here so that it cannot replace the
        // original error, which is rethrown below.
        try {
            f->AbrePedidos();
            if (tinha)
                f->AbrePedidoRomaneio();
            else
                f->Q_Pedido_Romaneio->Close();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace

// Adds the marked orders in one transaction: split them by kind, settle the load list, choose
// which orders go in, write them, then number them. The two screens differ in the Marchant rule:
// the list screen may leave Marchant orders out and go on, while the loading screen refuses a
// mixed selection.
void TMontagemRomaneio::b_AdicionaClick()
{
    operacao(this, [this] {
        int gravados = 0;
        count = 0;
        clausula_in.clear();
        const std::vector<Candidato> marc = marcados(DBGrid1, Q_Pedidos);
        if (marc.empty()) {
            erro(kSelecione);
            Abort();
        }
        std::vector<Candidato> marchant, outros;
        for (const Candidato &c : marc)
            (c.marchant ? marchant : outros).push_back(c);
        // The focused row need not be one of the marked ones. For a list already in work the tests
        // below look at this row.
        const Candidato focado = candidatoAtual(Q_Pedidos);
        std::vector<Candidato> incluir;
        const bool emTrabalho = Q_Pedido_Romaneio->Active();
        if (!Carregamento()) {
            if (!emTrabalho) {
                // With no list open, marks {101 Marchant, 102} include just 102 after a notice,
                // {101 Marchant} gets a list of its own, and {101, 103}, both Marchant, stop here.
                if (marchant.size() > 1 && outros.empty()) {
                    erro(kMarchant);
                    Abort();
                }
                if (!marchant.empty() && !outros.empty())
                    informaMarchantDeixados(marchant);
                if (!CriaRomaneio())
                    Abort();
                // If outros is empty there is exactly one Marchant order at this point: no marks
                // at all and several Marchant orders have both been stopped above, so front() is
                // valid.
                incluir = outros.empty() ? std::vector<Candidato>{marchant.front()} : outros;
            } else {
                // A list that already holds a Marchant order is closed to further orders, ordinary
                // ones included.
                if (Q_Pedido_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsFloat() > 0) {
                    informacao(QStringLiteral("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
                    Abort();
                }
                if (focado.marchant) {
                    informaMarchantDeixados(marchant);
                    if (outros.empty())
                        Abort();
                }
                // CriaRomaneio sets this base for a new or picked list; with a list already open
                // it is not called, so the base is read here.
                m_m0 = maiorOrdem();
                incluir = outros;
            }
        } else {
            const size_t m = marchant.size();
            // Accepts either no Marchant order or a single one marked alone. One Marchant order
            // plus one ordinary order gives m = 1 with two marks and stops.
            if (!(m == 0 || (m == 1 && marc.size() == 1))) {
                erro(kMarchant);
                Abort();
            }
            if (!emTrabalho) {
                if (!CriaRomaneio())
                    Abort();
            } else {
                // Tests composicaoR rather than marchant, so here an order with COMPOSICAO "R" is
                // refused even when its QTDE_MARCHANT is 0.
                if (Q_Pedido_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsFloat() > 0 && focado.composicaoR) {
                    informacao(QStringLiteral("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! "));
                    Abort();
                }
                m_m0 = maiorOrdem();
            }
            incluir = marc;
        }
        clausula_in.clear();
        for (size_t i = 0; i < incluir.size(); ++i) {
            const int k = int(i) + 1;
            // For a list chosen through b_RomaneioClick on the loading screen the orders are
            // numbered on from m_m0. In the other case numbering waits until the list has been
            // reopened below.
            if (existe_romaneio)
                AtualizaOrdemCarregamento(incluir[i].pedido, m_m0 + k);
            incluiPedido(k, incluir[i].pedido);
        }
        count = int(incluir.size());
        gravados = GravaPedidosRomaneio(count, Carregamento() ? m_m0 + count : -1, sequencial_romaneio, clausula_in);
        // Abort also undoes the insert of a load list created a moment ago, so an add in which
        // each order was skipped leaves no empty list behind.
        if (gravados == 0) {
            informacao(kNenhumIncluido);
            Abort();
        }
        AbrePedidos();
        AbrePedidoRomaneio();
        if (!existe_romaneio) {
            // Orders added together to an open list share one loading order: a list of 5 that
            // receives 2 gives both of them 7. clausula_in must still hold just this batch here,
            // so fimDaInclusao, which replaces it with the whole list, comes later.
            if (Carregamento() && emTrabalho) {
                // The orders just added take the number of orders now on the load list.
                ordem = Q_Pedido_Romaneio->FieldByName(QStringLiteral("QUANTIDADE_REGISTROS"))->AsInteger();
                executa(QStringLiteral("update /*PRG# 6544*/ novra_ven.pedido set ordem_carregamento = :ordem where sequencial_pedido in (") + clausula_in +
                            QStringLiteral(")"),
                        {{QStringLiteral("ordem"), ordem}});
                AbrePedidoRomaneio();
                Q_Pedido_Romaneio->Last();
            } else {
                renumeraPorPosicao();
            }
        }
        fimDaInclusao();
    });
}

// Adds all the orders on offer. With no list open they are written as one batch; with a list in
// work they go in one at a time, so that each can take its number from the list as it stands then.
void TMontagemRomaneio::b_Adiciona_TodosClick()
{
    operacao(this, [this] {
        int gravados = 0;
        if (Carregamento() && Q_Pedidos->Active() && !Q_Pedidos->IsEmpty() &&
            Q_Pedidos->FieldByName(QStringLiteral("QTDE_MARCHANT"))->AsFloat() > 1) {
            erro(kMarchant);
            Abort();
        }
        clausula_in.clear();
        count = 0;
        // Read again so the batch reflects the database now rather than when the grid was last
        // filled. An empty result ends the operation without a message.
        AbrePedidos();
        const std::vector<Candidato> cands = todos(Q_Pedidos);
        if (cands.empty())
            Abort();
        if (Carregamento())
            DBGrid1->selectAll();
        std::vector<Candidato> marchant, outros;
        for (const Candidato &c : cands)
            (c.marchant ? marchant : outros).push_back(c);
        const bool emTrabalho = Q_Pedido_Romaneio->Active();
        if (!emTrabalho) {
            std::vector<Candidato> incluir;
            if (!Carregamento()) {
                // Same rule as for marked orders: a Marchant order goes in when it is the sole
                // candidate, and is left out with a notice when ordinary orders are present.
                if (marchant.size() > 1 && outros.empty()) {
                    erro(kMarchant);
                    Abort();
                }
                if (!marchant.empty() && !outros.empty())
                    informaMarchantDeixados(marchant);
                incluir = outros.empty() ? std::vector<Candidato>{marchant.front()} : outros;
            } else {
                incluir = cands;
            }
            if (!CriaRomaneio())
                Abort();
            TProgresso progresso(QStringLiteral("Incluindo pedidos no romaneio:"), int(incluir.size()));
            for (size_t i = 0; i < incluir.size(); ++i) {
                const int k = int(i) + 1;
                progresso.Passo();
                incluiPedido(k, incluir[i].pedido);
                // The list screen writes a provisional number for each order; renumeraPorPosicao
                // then replaces it with the position in the list.
                if (!Carregamento() || existe_romaneio)
                    AtualizaOrdemCarregamento(incluir[i].pedido, m_m0 + k);
            }
            count = int(incluir.size());
            gravados = GravaPedidosRomaneio(count, Carregamento() ? m_m0 + count : -1, sequencial_romaneio, clausula_in);
            if (gravados == 0) {
                informacao(kNenhumIncluido);
                Abort();
            }
            AbrePedidos();
            AbrePedidoRomaneio();
            if (!existe_romaneio)
                renumeraPorPosicao();
        } else {
            std::vector<Candidato> incluir = cands;
            if (!Carregamento()) {
                // Unlike the loading screen, the list screen checks here that the open list has no
                // Marchant order and leaves the Marchant candidates out.
                if (Q_Pedido_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsFloat() > 0) {
                    informacao(QStringLiteral("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
                    Abort();
                }
                if (cands.front().marchant) {
                    informaMarchantDeixados(marchant);
                    if (outros.empty())
                        Abort();
                }
                incluir = outros;
            }
            m_m0 = maiorOrdem();
            clausula_in.clear();
            for (size_t i = 0; i < incluir.size(); ++i) {
                const int k = int(i) + 1;
                // Reopened on each pass so that the order attached by the previous pass is already
                // in the query when the last row is read.
                AbrePedidoRomaneio();
                // Used as it stands when existe_romaneio is set. It follows the candidate's place,
                // so a skipped order leaves a gap: with a base of 7 the third candidate gets 10
                // even if the second was not attached.
                int ordemK = m_m0 + k;
                QString romaneio = sequencial_romaneio;
                if (!Q_Pedido_Romaneio->IsEmpty() && romaneio.isEmpty())
                    romaneio = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
                if (!existe_romaneio) {
                    // Without a row there is neither a list number nor a last loading order to
                    // continue from, so this order is passed over.
                    if (Q_Pedido_Romaneio->IsEmpty())
                        continue;
                    Q_Pedido_Romaneio->Last();
                    // Continues from the last row: if that is 7, this order gets 8, and the next
                    // pass reads 8 and gives 9.
                    ordemK = Q_Pedido_Romaneio->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger() + 1;
                    romaneio = numero(Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
                    sequencial_romaneio = romaneio;
                }
                // A batch of one: slot 0 stays unused and slot 1 holds the order, which is what
                // the write loop expects for n = 1.
                sequencialPedidosIncluir.assign(2, 0);
                sequencialPedidosIncluir[1] = incluir[i].pedido;
                // The list screen writes the number separately; the loading screen passes it on in
                // the next call, which stores it in the same update that attaches the order.
                if (!Carregamento())
                    AtualizaOrdemCarregamento(incluir[i].pedido, ordemK);
                // The cost object is checked per order on this path. A mismatch on a later order
                // still undoes the earlier ones, as they share one transaction.
                gravados += GravaPedidosRomaneio(1, Carregamento() ? ordemK : -1, romaneio, numero(incluir[i].pedido));
            }
            if (gravados == 0) {
                informacao(kNenhumIncluido);
                Abort();
            }
            AbrePedidos();
            AbrePedidoRomaneio();
        }
        fimDaInclusao();
    });
}

// ---------------------------------------------------------------------------------------------
// Removing

void TMontagemRomaneio::removeMarcados(const std::vector<TBookmark> &linhas)
{
    // Nothing is written when one of the orders is invoiced.
    std::vector<double> pedidos;
    // The marked rows are all read and checked before the first update. The bookmark brings the
    // user's row back if it is still valid.
    const TBookmark atual = Q_Pedido_Romaneio->GetBookmark();
    for (const TBookmark &b : linhas) {
        Q_Pedido_Romaneio->GotoBookmark(b);
        const double p = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        // "F" marks an invoiced order, which cannot leave its load list; the message names the
        // first one found.
        if (Q_Pedido_Romaneio->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F")) {
            erro(QStringLiteral("Operação não Permitida! O Pedido (") + numero(p) + QStringLiteral("), está Faturado!"));
            Abort();
        }
        pedidos.push_back(p);
    }
    if (Q_Pedido_Romaneio->BookmarkValid(atual))
        Q_Pedido_Romaneio->GotoBookmark(atual);
    // Nothing to remove. On the loading screen going on would also build an empty IN list.
    if (pedidos.empty())
        return;
    if (Carregamento()) {
        clausula_in.clear();
        for (double p : pedidos)
            clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + numero(p);
        // The empty QVariant binds null, which makes the orders free for another load list, since
        // adding requires sequencial_romaneio to be null. The loading order goes back to 0 with
        // it.
        executa(QStringLiteral("update /*PRG# 6544*/ novra_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                               "ordem_carregamento = 0\n"
                               "where sequencial_pedido in (") + clausula_in + QStringLiteral(")"),
                {{QStringLiteral("sequencial_romaneio"), QVariant()}});
    } else {
        // This branch passes the orders through the table novra.clausula_in under key 0. The
        // callers clear that key first; numbers left there would otherwise be taken off their load
        // lists too.
        for (double p : pedidos)
            InsereClausulaIn(0, p);
        executa(QStringLiteral("update /*PRG# 0231*/ novra_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                               "ordem_carregamento = 0\n"
                               "where sequencial_pedido in (select numero from novra.clausula_in where chave = 0)"),
                {{QStringLiteral("sequencial_romaneio"), QVariant()}});
    }
}

namespace {

// Deletes the load list if it was created by the current database user and no order refers to it.
// When a condition fails the statement matches no row and the list simply stays.
void excluiRomaneioVazio(bool carregamento, const QString &romaneio)
{
    QString sql = QStringLiteral("delete %1 from novra_ven.romaneio\n"
                                 " where sequencial_romaneio = :romaneio\n"
                                 "   and usuario_visto = USER\n"
                                 "   and not exists (select 1 from novra_ven.pedido p where p.sequencial_romaneio = :romaneio)")
                      .arg(carregamento ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/"));
    // The loading screen also requires that the list has no rows in item_romaneio.
    if (carregamento)
        sql += QStringLiteral("\n   and not exists (select 1 from novra_ven.item_romaneio i where i.sequencial_romaneio = :romaneio)");
    executa(sql, {{QStringLiteral("romaneio"), romaneio.toDouble()}});
}

}  // namespace

// Takes the marked orders off the load list, then either renumbers what is left or, if nothing is
// left, deletes the list and closes it on the screen.
void TMontagemRomaneio::b_RemoveClick()
{
    operacao(this, [this] {
        if (!Carregamento())
            LimpaClausulaIn(0);
        const std::vector<TBookmark> linhas = DBGrid2->SelectedRows();
        if (linhas.empty()) {
            erro(kSelecione);
            Abort();
        }
        removeMarcados(linhas);
        AbrePedidos();
        AbrePedidoRomaneio();
        if (!Q_Pedido_Romaneio->IsEmpty()) {
            // AtualizaPeso runs after clausula_in has been set to the orders that remain, so the
            // removed ones are no longer in it.
            clausula_in = listaDoRomaneio();
            AtualizaPeso();
            AbrePedidos();
            AbrePedidoRomaneio();
            const QString tag = Carregamento() ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/");
            int o = 0;
            std::vector<double> restantes;
            for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
                restantes.push_back(Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
            // Closes the gaps: after removing the second of 1, 2, 3, 4, the rest become 1, 2, 3.
            // The keys were collected above, so the updates do not run during the walk.
            for (double p : restantes)
                executa(QStringLiteral("update %1 novra_ven.pedido set ordem_carregamento = :ordem\n where sequencial_pedido = :pedido").arg(tag),
                        {{QStringLiteral("ordem"), ++o}, {QStringLiteral("pedido"), p}});
            AbrePedidoRomaneio();
        } else {
            // The row is deleted while sequencial_romaneio still holds its number; fechaRomaneio
            // then returns the screen to having no list.
            excluiRomaneioVazio(Carregamento(), sequencial_romaneio);
            fechaRomaneio();
            b_Romaneio->setEnabled(false);
            b_Romaneio->setVisible(false);
        }
        // Leaves key 0 empty again at the end of the operation.
        if (!Carregamento())
            LimpaClausulaIn(0);
    });
}

void TMontagemRomaneio::b_Remove_TodosClick()
{
    // With no list open there is nothing to remove, so no transaction is started.
    if (!Q_Pedido_Romaneio->Active())
        return;
    operacao(this, [this] {
        if (!Carregamento()) {
            LimpaClausulaIn(0);
            DBGrid2->selectAll();
        } else {
            QItemSelectionModel *sel = DBGrid2->selectionModel();
            // Found once, as the loop addresses the rows by number instead of moving the cursor.
            const int coluna = Q_Pedido_Romaneio->FieldByName(QStringLiteral("QDTE_EXPEDIDO"))->Index();
            // On the loading screen orders with a shipped quantity are not marked here: with
            // quantities 0, 5 and 0, the first and third rows are.
            for (int r = 0; r < Q_Pedido_Romaneio->rowCount(); ++r)
                if (Q_Pedido_Romaneio->rowValue(r, coluna).toDouble() == 0)
                    sel->select(DBGrid2->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // An invoiced order among the marked ones stops the whole removal, not just its own row.
        removeMarcados(DBGrid2->SelectedRows());
        AbrePedidos();
        AbrePedidoRomaneio();
        // Orders with a shipped quantity may remain on the loading screen, so the list is deleted
        // just when the reopened query is empty.
        if (Q_Pedido_Romaneio->IsEmpty())
            excluiRomaneioVazio(Carregamento(), sequencial_romaneio);
        // The list is closed on the screen even if orders remain on it; it can be opened again
        // through b_RomaneioClick while it is not released.
        fechaRomaneio();
        b_Romaneio->setEnabled(false);
        b_Romaneio->setVisible(false);
        if (!Carregamento())
            LimpaClausulaIn(0);
    });
}

// Reopens a load list of the current user that has not been released (expedido = 0). Leaving the
// search without a choice keeps the screen as it was.
void TMontagemRomaneio::b_RomaneioClick()
{
    if (!F_PesquisaGlobal5)
        return;
    const QVariant escolha = F_PesquisaGlobal5->Open(QStringLiteral("SELECT %1 sequencial_romaneio \"Romaneio\", data \"Data\"   FROM novra_ven.romaneio "
                                                                    "WHERE usuario_visto = USER AND expedido = 0")
                                                         .arg(Carregamento() ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/")),
                                                     1, 1, 1, pgWordSearch);
    if (escolha.isNull() || escolha.toString().isEmpty())
        return;
    sequencial_romaneio = numero(escolha.toDouble());
    // From here on, adds on the loading screen number the orders from the highest one in use
    // instead of renumbering the list.
    if (Carregamento())
        existe_romaneio = true;
    AbrePedidoRomaneio();
    grpRomaneio->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    // A list locked by routing can still be opened here, with its editing buttons off; the picker
    // in CriaRomaneio aborts instead.
    BloqueiaRomaneioIntegrado(sequencial_romaneio);
    B_Sair->setEnabled(false);
    b_Enviar->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Routing-integration lock

bool TMontagemRomaneio::RomaneioIntegradoBloqueado(const QString &romaneio, QString *roteirizador)
{
    // True when the list is locked for this user. MAX makes a single order with situation 'E' or
    // 'R' enough: P, P, E gives 0, 0, 1 and so 1. The outer joins keep orders without an
    // integration row, which count as 'P'.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT MAX(CASE WHEN NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R') THEN 1 ELSE 0 END) POSSUI_ROTEIRIZACAO,\n"
        "       MAX(DECODE(NVL(PA.LAYOUT_EXPORTACAO_DADOS, 0), 1, 'Roteirizador', 2, 'Roteirizador Visilog', 3, 'Pathfind', '')) ROTEIRIZADOR\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  LEFT JOIN NOVRA_VEN.PEDIDO_INTEGRACAO PI ON PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    q->Open();
    if (q->Fields(0)->AsInteger() != 1)
        return false;
    // An employee with PERMITE_ALTERAR_ROM_INTEGRADO = 1 is exempt from the lock. A user with no
    // employee row is not.
    auto p = NovaConsulta(QStringList{QStringLiteral("SELECT PERMITE_ALTERAR_ROM_INTEGRADO   "), QStringLiteral("  FROM NOVRA_RH.FUNCIONARIO  "),
                                      QStringLiteral(" WHERE USERNAME = USER ")});
    p->Open();
    if (!p->IsEmpty() && p->Fields(0)->AsInteger() == 1)
        return false;
    // Filled just when the list is locked; callers that don't need the name pass null.
    if (roteirizador)
        *roteirizador = q->Fields(1)->AsString();
    return true;
}

// The version for operations: a locked list produces the warning and Abort, so the caller goes on
// just when it may change the list.
void TMontagemRomaneio::VerificaPermissaoRoteirizacao(const QString &romaneio)
{
    QString roteirizador;
    if (!RomaneioIntegradoBloqueado(romaneio, &roteirizador))
        return;
    aviso(QStringLiteral("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no ") + roteirizador +
          QStringLiteral("! Verifique!"));
    Abort();
}

void TMontagemRomaneio::BloqueiaRomaneioIntegrado(const QString &romaneio)
{
    // The version for display: it stops nothing but sets the state of the add, remove and move
    // buttons. They are switched both ways, so choosing an unlocked list enables them again.
    const bool bloqueado = RomaneioIntegradoBloqueado(romaneio);
    m_integradoBloqueado = bloqueado;
    for (TButton *b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->setEnabled(!bloqueado);
}

// ---------------------------------------------------------------------------------------------
// Loading order and release

void TMontagemRomaneio::b_SobeClick()
{
    // Without a current order there is no key to pass to the procedure.
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    // The block commits by itself, which is why it runs outside operacao: called inside an open
    // transaction it would also commit that transaction's other writes.
    executa(QStringLiteral("BEGIN\nNOVRA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);\nCOMMIT;\nEND;"),
            {{QStringLiteral("SEQUENCIAL_ROMANEIO"), Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()},
             {QStringLiteral("SEQUENCIAL_PEDIDO"), Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()}});
    ReposicionaRegistro();
}

void TMontagemRomaneio::b_DesceClick()
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    // The counterpart of b_SobeClick, with the same commit inside the block.
    executa(QStringLiteral("BEGIN\nNOVRA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);\nCOMMIT;\nEND;"),
            {{QStringLiteral("SEQUENCIAL_ROMANEIO"), Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()},
             {QStringLiteral("SEQUENCIAL_PEDIDO"), Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()}});
    ReposicionaRegistro();
}

void TMontagemRomaneio::ReposicionaRegistro()
{
    // The key is saved before reopening, because the moved order comes back at another position;
    // Locate then finds it by number, so repeated clicks keep moving the same order.
    const QVariant pedido = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    AbrePedidoRomaneio();
    Q_Pedido_Romaneio->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    Q_Pedido_RomaneioAfterScroll();
    AtualizaContador();
}

// Releases the load list to the expedition. The checks and questions come first and the
// transaction starts after them, so it is not held open while a dialog waits. The screen is reset
// once the commit is done; a failure leaves the list in work.
void TMontagemRomaneio::b_EnviarClick()
{
    const double romaneio = sequencial_romaneio.toDouble();
    TF_DigitacaoPedido *l = lista();
    if (l && !l->ValidaTipoFretePedidoRomaneio(romaneio))
        Abort();
    {
        std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(this));
        // Taken from the open list's row when there is one, otherwise from the number the screen
        // holds.
        const double daLinha = Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty()
                                   ? Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()
                                   : romaneio;
        consulta->gerenciaConsultaClienteSefaz(daLinha);
        // A blocked customer ends the release with no choice for the user.
        if (consulta->bloqueado) {
            erro(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + numero(romaneio) + QStringLiteral(") possui Cliente(s) Bloqueado(s). ") +
                 QStringLiteral("\r") + consulta->sMsg);
            Abort();
        }
        // Orders that could not be checked are less strict: the user may go on, but
        // validarPedidosSemConsulta must accept them too.
        if (consulta->qtdeNaoConsultado > 0) {
            if (!pergunta(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?")))
                Abort();
            if (!consulta->validarPedidosSemConsulta())
                Abort();
        }
    }
    TDatabase *db = banco();
    // The release commits only what it started itself.
    if (db && db->InTransaction()) {
        erro(QStringLiteral("Existe uma transação em andamento nesta conexão. O romaneio não foi enviado para expedição."));
        Abort();
    }
    // With no database object the statements below still run, but without a transaction started
    // here.
    if (db)
        db->StartTransaction();
    try {
        if (!Carregamento()) {
            auto p = NovaConsulta(QStringList{QStringLiteral(" select /*PRG# 0231*/ utiliza_ordem_entrega "), QStringLiteral("   from novra_ven.parametros  "),
                                              QStringLiteral("  where codigo_empresa = :codigo_empresa ")});
            // Without the list screen the company is 0; if no parameter row matches, the warning
            // below ends the release.
            p->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(l ? l->EmpresaSelecionada() : 0);
            p->Open();
            if (p->IsEmpty()) {
                aviso(QStringLiteral("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. "));
                Abort();
            }
            // Reverses the numbering: orders A, B, C at 1, 2, 3 are read as C, B, A and stored as
            // C = 1, B = 2, A = 3. Equal numbers are put in sequence by sequencial_pedido.
            if (p->Fields(0)->AsInteger() == 1) {
                // The last to load becomes the first.
                auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 0231*/ sequencial_pedido FROM novra_ven.pedido WHERE sequencial_romaneio = :p_sequencial_romaneio\n"
                                                     " ORDER BY ordem_carregamento DESC, sequencial_pedido"));
                q->ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
                q->Open();
                // The sequence is fixed in memory before the updates, which change the very column
                // it was sorted by.
                std::vector<double> pedidos;
                for (; !q->Eof(); q->Next())
                    pedidos.push_back(q->Fields(0)->AsFloat());
                int o = 0;
                for (double pedido : pedidos)
                    executa(QStringLiteral("UPDATE /*PRG# 0231*/ novra_ven.pedido SET ordem_carregamento = :ordem WHERE sequencial_pedido = :pedido"),
                            {{QStringLiteral("ordem"), ++o}, {QStringLiteral("pedido"), pedido}});
            }
        }
        // Setting expedido to 1 is the release itself, and takes the list out of the search in
        // b_RomaneioClick. The observations are stored in the same update.
        executa(QStringList{Carregamento() ? QStringLiteral("update /*PRG# 6544*/ novra_ven.romaneio set expedido = 1, ")
                                           : QStringLiteral(" update /*PRG# 0231*/ novra_ven.romaneio set expedido = 1, "),
                            QStringLiteral("  observacoes = :observacoes "), QStringLiteral("where sequencial_romaneio = :romaneio")}
                    .join(QLatin1Char('\n')),
                {{QStringLiteral("observacoes"), Edit1->text()}, {QStringLiteral("romaneio"), romaneio}});
        if (db && db->InTransaction())
            db->Commit();
    } catch (...) {
        // Undoes the reversed numbering together with the release; otherwise a second attempt
        // would reverse the orders back.
        if (db && db->InTransaction())
            db->Rollback();
        throw;
    }
    Q_Pedido_Romaneio->Close();
    grpRomaneio->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_Enviar->setEnabled(false);
    AtualizaBotaoRomaneio();
    // Cleared so the observations of this list are not stored with the next one.
    Edit1->clear();
}
