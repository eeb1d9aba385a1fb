/*
 * Entry form for a re-billing order raised from a goods return, built in code on top of the
 * assistant's order dataset, so this form and the assistant share one header row. Each header code
 * has an exit that checks the code and fills the dependent fields, and a search that writes the
 * chosen code and then runs that same exit. FormShow must run before the rest, because it checks
 * that the assistant exists, binds the controls and reads the settings and permissions that the
 * exits and searches use. On closing, the order saved in this showing is checked, dropped if it is
 * empty or abandoned with zero prices, and the remaining orders are put on one new load list.
 */
#include "returns/U_DevolucaoDigitacaoPedido.h"

#include "U_DevolucaoMercadoria.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The destructor sets this back to null when it points at the instance being destroyed, so code
// that tests it does not meet a dangling pointer.
TF_DevolucaoDigitacaoPedido *F_DevolucaoDigitacaoPedido = nullptr;

namespace {

// Formats a numeric key for use inside SQL text. The fixed format with no decimals matters: the
// default number format would turn 1234567 into 1.23457e+06, while this gives 1234567.
QString numero(double v) { return QString::number(v, 'f', 0); }

// Changes the background colour and nothing else. Callers must set the enabled or read-only state
// themselves, which is why the two calls appear side by side throughout the form.
void cor(QWidget *w, bool habilitado) { SetColor(w, habilitado ? clr::clWindow : clr::clMenu); }

// One statement with its binds, opened at once.
std::unique_ptr<TQuery> abre(const QString &sql, const QVariantMap &binds = {})
{
    // The caller owns the returned query, and fields read from it are valid only while that owner
    // lives. Each key of the map must match a parameter in the SQL, so an optional clause and its
    // bind have to be added under the same condition.
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// Counterpart of abre for statements that return no rows. Nothing is caught here, so an error
// reaches the caller and stops the steps that follow it.
void executa(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// The client code of an entity code, Null when the entity is no client.
QVariant clienteDaEntidade(const QVariant &entidade)
{
    // An entity may be registered without being a client; the inner join then yields no row, and
    // the Null returned makes the later comparisons on CODIGO_CLIENTE match nothing.
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ C.CODIGO_CLIENTE FROM NOVRA_FIN.CLIENTE C\n"
                                 "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :ENTIDADE"),
                  {{QStringLiteral("ENTIDADE"), entidade}});
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Same resolution for agents: Null when the entity has no agent record. It serves as the fallback
// in ClienteExit while the order has no agent code yet, and in EspeciePagamentoExit.
QVariant representanteDaEntidade(const QVariant &entidade)
{
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ R.CODIGO_REPRESENTANTE FROM NOVRA_FIN.REPRESENTANTE R\n"
                                 "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :ENTIDADE"),
                  {{QStringLiteral("ENTIDADE"), entidade}});
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// The company rule of order categories.
const char *kRegraEmpresa =
    "(NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM NOVRA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
    "   WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = %1)))";

// Builds the list of categories granted to an agent and allowed for the company. A category with
// PERMISSAO_EMPRESA null or 0 passes for every company; with 1 it needs a row for this company.
// With marcado a fourth column holding 'R' is added, which PesquisaCategoria needs to sort the two
// origins. CategoriaExit uses the same text without it.
QString categoriasRepresentante(double representante, double empresa, bool marcado)
{
    // The company rule has its own %1, so it is filled by a separate arg call and joined
    // afterwards. Joining the two texts first would make both %1 markers take the same value.
    return QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\", NVL(CR.PADRAO, 0) \"Default\"%1\n"
                          "  FROM NOVRA_VEN.CATEGORIA_PEDIDO C\n"
                          "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          " WHERE CR.CODIGO_REPRESENTANTE = %2 AND ")
               .arg(marcado ? QStringLiteral(", 'R' \"Tipo\"") : QString(), numero(representante))
        + QString::fromLatin1(kRegraEmpresa).arg(numero(empresa));
}

// Client version of categoriasRepresentante, with the origin marked 'C'. Both must keep the same
// columns in the same order, because they are joined with UNION. With the mark, a category granted
// to both the agent and the client stays as two rows.
QString categoriasCliente(double cliente, double empresa, bool marcado)
{
    return QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\", NVL(CC.PADRAO, 0) \"Default\"%1\n"
                          "  FROM NOVRA_VEN.CATEGORIA_PEDIDO C\n"
                          "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          " WHERE CC.CODIGO_CLIENTE = %2 AND ")
               .arg(marcado ? QStringLiteral(", 'C' \"Tipo\"") : QString(), numero(cliente))
        + QString::fromLatin1(kRegraEmpresa).arg(numero(empresa));
}

// Amounts in the credit box have two decimals and at least one digit before them, so zero is shown
// as a figure and not as an empty label.
QString formata(double v) { return FormatFloat(QStringLiteral("#,###,###,##0.00"), v); }

}  // namespace

// Creates the controls and queries and wires the events, but opens no query and binds no data
// source: the assistant's order is first touched in FormShow. Field names are assigned here,
// through liga, for the ten code edits; the discounts, dates, memos and description texts get
// theirs in FormShow.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    SetCaption(QStringLiteral("Digitação Pedido"));
    b_devolucao = ToolBar1->AddButton(QStringLiteral("b_devolucao"), QStringLiteral("&Devolução"), QStringLiteral("Detalhes da devolução"));
    // The button goes through this member at click time, so a caller can put another action in its
    // place after construction, or empty it to make the button do nothing.
    AbreDevolucao = [this] { TF_AprovacaoTituloPagarDetalhe::Abre(true, this); };
    b_devolucao->OnClick = [this](QObject *) {
        if (AbreDevolucao)
            AbreDevolucao();
    };

    auto *corpo = new QVBoxLayout(Panel_Client);
    Panel_Cabecalho = new TPanel(Panel_Client);
    Panel_Cabecalho->setObjectName(QStringLiteral("Panel_Cabecalho"));
    corpo->addWidget(Panel_Cabecalho);
    auto *g = new QGridLayout(Panel_Cabecalho);
    int linha = 0;
    // Lays out one code row in grid columns 0 to 3: label, edit, search button, description. The
    // tuple comes back as edit, button, text, and the std::tie calls below depend on that order.
    auto campoCodigo = [&](const QString &rotulo, const char *edit, const char *botao, const char *texto, QWidget *pai,
                           QGridLayout *grade, int l) {
        auto *e = new TDBEdit(pai);
        e->setObjectName(QString::fromLatin1(edit));
        auto *b = new TSpeedButton(pai, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(botao));
        b->setFixedWidth(24);
        auto *t = new TDBText(pai);
        t->setObjectName(QString::fromLatin1(texto));
        grade->addWidget(new TLabel(pai, rotulo), l, 0);
        grade->addWidget(e, l, 1);
        grade->addWidget(b, l, 2);
        grade->addWidget(t, l, 3);
        return std::tuple{e, b, t};
    };
    std::tie(DBEdit2, SpeedButton1, lbEmpresa) = campoCodigo(QStringLiteral("Empresa"), "DBEdit2", "SpeedButton1", "lbEmpresa", Panel_Cabecalho, g, linha);
    lbNumeroPedido = new TLabel(Panel_Cabecalho);
    lbNumeroPedido->setObjectName(QStringLiteral("lbNumeroPedido"));
    lbNumeroPedido->setStyleSheet(QStringLiteral("color: red; font-size: 18pt; font-weight: bold;"));
    g->addWidget(new TLabel(Panel_Cabecalho, QStringLiteral("Pedido")), linha, 4);
    g->addWidget(lbNumeroPedido, linha, 5);
    // From here linha counts the rows on the left while columns 4 and 5 hold the dates: the issue
    // date sits in row 1 beside the region, and the delivery date in row 2 beside the sales team.
    // The increments below lead to row 3 for the agent and row 9 for the payment type.
    ++linha;
    lbDataEmissao = new TDBText(Panel_Cabecalho);
    lbDataEmissao->setObjectName(QStringLiteral("lbDataEmissao"));
    g->addWidget(new TLabel(Panel_Cabecalho, QStringLiteral("Data")), linha, 4);
    g->addWidget(lbDataEmissao, linha, 5);
    CheckBox1 = new TCheckBox(Panel_Cabecalho, QStringLiteral("Data Entrega"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DataEntrega = new TDBDateEdit(Panel_Cabecalho);
    DataEntrega->setObjectName(QStringLiteral("DataEntrega"));
    g->addWidget(CheckBox1, linha + 1, 4);
    g->addWidget(DataEntrega, linha + 1, 5);

    // Region, sales team and section each get a panel of their own so that label, edit, button and
    // text can be hidden together. FormShow shows either the region or the team, and clienteAberto
    // decides about the section.
    Panel_Regiao = new TPanel(Panel_Cabecalho);
    Panel_Regiao->setObjectName(QStringLiteral("Panel_Regiao"));
    auto *gr = new QGridLayout(Panel_Regiao);
    gr->setContentsMargins(0, 0, 0, 0);
    std::tie(DBEdit7, SpeedButton2, lbRegiao) = campoCodigo(QStringLiteral("Região"), "DBEdit7", "SpeedButton2", "lbRegiao", Panel_Regiao, gr, 0);
    g->addWidget(Panel_Regiao, linha, 0, 1, 4);
    Panel_EquipeVenda = new TPanel(Panel_Cabecalho);
    Panel_EquipeVenda->setObjectName(QStringLiteral("Panel_EquipeVenda"));
    auto *ge = new QGridLayout(Panel_EquipeVenda);
    ge->setContentsMargins(0, 0, 0, 0);
    std::tie(dbEquipeVenda, b_EquipeVenda, lbEquipeVenda) =
        campoCodigo(QStringLiteral("Equipe Venda"), "dbEquipeVenda", "b_EquipeVenda", "lbEquipeVenda", Panel_EquipeVenda, ge, 0);
    g->addWidget(Panel_EquipeVenda, ++linha, 0, 1, 4);
    std::tie(DBEdit1, b_representante, lbRepresentante) =
        campoCodigo(QStringLiteral("Agente"), "DBEdit1", "b_representante", "lbRepresentante", Panel_Cabecalho, g, ++linha);
    std::tie(DBEdit4, b_Cliente, lbCliente) = campoCodigo(QStringLiteral("Cliente"), "DBEdit4", "b_Cliente", "lbCliente", Panel_Cabecalho, g, ++linha);
    Panel_Secao = new TPanel(Panel_Cabecalho);
    Panel_Secao->setObjectName(QStringLiteral("Panel_Secao"));
    auto *gs = new QGridLayout(Panel_Secao);
    gs->setContentsMargins(0, 0, 0, 0);
    std::tie(DBEdit9, b_secao, lbSecao) = campoCodigo(QStringLiteral("Seção"), "DBEdit9", "b_secao", "lbSecao", Panel_Secao, gs, 0);
    g->addWidget(Panel_Secao, ++linha, 0, 1, 4);
    std::tie(DBEdit3, B_Categoria, lbCategoria) =
        campoCodigo(QStringLiteral("Categoria"), "DBEdit3", "B_Categoria", "lbCategoria", Panel_Cabecalho, g, ++linha);
    std::tie(DBEdit5, B_TabelaPreco, lbTabelaPreco) =
        campoCodigo(QStringLiteral("Tabela Preço"), "DBEdit5", "B_TabelaPreco", "lbTabelaPreco", Panel_Cabecalho, g, ++linha);
    std::tie(DBEdit6, B_CondicaoPagamento, lbCondicaoPagamento) =
        campoCodigo(QStringLiteral("Cond. Pagamento"), "DBEdit6", "B_CondicaoPagamento", "lbCondicaoPagamento", Panel_Cabecalho, g, ++linha);
    std::tie(DBEdit11, B_EspeciePagamento, lbEspeciePagamento) =
        campoCodigo(QStringLiteral("Espécie Pagamento"), "DBEdit11", "B_EspeciePagamento", "lbEspeciePagamento", Panel_Cabecalho, g, ++linha);

    gbSituacaoCliente = new TGroupBox(Panel_Client, QStringLiteral("Situação do Cliente"));
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));
    auto *gc = new QGridLayout(gbSituacaoCliente);
    lbSituacao = new TLabel(gbSituacaoCliente);
    lbLimitePedido = new TLabel(gbSituacaoCliente);
    lbLimiteCredito = new TLabel(gbSituacaoCliente);
    lbDebito = new TLabel(gbSituacaoCliente);
    lbSaldo = new TLabel(gbSituacaoCliente);
    int lc = 0;
    // Title and value share a row: the first addWidget reads lc, and the second uses it and then
    // advances it, giving rows 0 to 4.
    for (auto [t, l] : {std::pair{"Situação", lbSituacao}, std::pair{"Limite p/ Pedido", lbLimitePedido},
                        std::pair{"Limite Crédito", lbLimiteCredito}, std::pair{"Débito", lbDebito}, std::pair{"Saldo", lbSaldo}}) {
        gc->addWidget(new TLabel(gbSituacaoCliente, QString::fromUtf8(t)), lc, 0);
        gc->addWidget(l, lc++, 1);
    }
    corpo->addWidget(gbSituacaoCliente);

    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);
    Tab_Produtos = new TTabSheet(PageControl1, QStringLiteral("&Produtos"));
    Tab_Observacoes = new TTabSheet(PageControl1, QStringLiteral("&Observações"));
    Tab_Descontos = new TTabSheet(PageControl1, QStringLiteral("Descontos"));
    // Needs SEQUENCIAL_PEDIDO bound before it is opened, which FormShow does. It reads the stored
    // items, so it has to be reopened to show another order.
    Q_Item_Pedido = new TQuery(this);
    Q_Item_Pedido->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Item_Pedido->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, I.TIPO_UNIDADE_MEDIDA,\n"
        "       I.QUANTIDADE, I.VALOR_UNITARIO\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    DS_Item_Pedido = new TDataSource(this);
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);
    auto *produtos = new QVBoxLayout(Tab_Produtos);
    grdItens = new TDBGrid(Tab_Produtos);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->SetDataSource(DS_Item_Pedido);
    // The grid displays the result of a join and is not an entry point for item changes.
    grdItens->SetReadOnly(true);
    produtos->addWidget(grdItens);
    // Sums the weight of the order. An item measured in 'P' counts its quantity as it stands, and
    // the others count quantity times net weight: 12.5 in 'P' plus 4 pieces of 2 each gives 12.5 +
    // 8 = 20.5. An order without items gives 0 through the outer NVL.
    Q_Peso = new TQuery(this);
    Q_Peso->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Peso->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #5122*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE P.PESO_LIQUIDO * I.QUANTIDADE END), 0) PESO\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));

    auto *obs = new QGridLayout(Tab_Observacoes);
    memoObsFaturamento = new TDBMemo(Tab_Observacoes);
    memoObsFaturamento->setObjectName(QStringLiteral("memoObsFaturamento"));
    memoObsExpedicao = new TDBMemo(Tab_Observacoes);
    memoObsExpedicao->setObjectName(QStringLiteral("memoObsExpedicao"));
    // Not bound to the order: its text is written to the load list's Observacoes by encerra and
    // stored nowhere else in this code.
    Memo1 = new TMemo(Tab_Observacoes);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    obs->addWidget(new TLabel(Tab_Observacoes, QStringLiteral("Obs. Faturamento")), 0, 0);
    obs->addWidget(memoObsFaturamento, 1, 0);
    obs->addWidget(new TLabel(Tab_Observacoes, QStringLiteral("Obs. Expedição")), 0, 1);
    obs->addWidget(memoObsExpedicao, 1, 1);
    obs->addWidget(new TLabel(Tab_Observacoes, QStringLiteral("Obs. Romaneio")), 0, 2);
    obs->addWidget(Memo1, 1, 2);

    auto *desc = new QGridLayout(Tab_Descontos);
    // Returns the label and the edit so that Visualiza_Descontos can hide or show the two
    // together. The data field is assigned later, in FormShow.
    auto desconto = [&](const QString &rotulo, const char *nome, int l) {
        auto *r = new TLabel(Tab_Descontos, rotulo);
        auto *e = new TDBEdit(Tab_Descontos);
        e->setObjectName(QString::fromLatin1(nome));
        desc->addWidget(r, l, 0);
        desc->addWidget(e, l, 1);
        desc->addWidget(new TLabel(Tab_Descontos, QStringLiteral("%")), l, 2);
        return std::pair{r, e};
    };
    std::tie(lbDescontoPromocional, edDescontoPromocional) = desconto(QStringLiteral("Desconto Promocional"), "edDescontoPromocional", 0);
    std::tie(lbDescontoEspecial, edDescontoEspecial) = desconto(QStringLiteral("Desconto Especial"), "edDescontoEspecial", 1);
    std::tie(lbDescontoFinanceiro, edDescontoFinanceiro) = desconto(QStringLiteral("Desconto Financeiro"), "edDescontoFinanceiro", 2);

    // The form is the parent of each query and so destroys it. The queries are only prepared here;
    // whoever uses one closes it, sets its parameters and opens it.
    auto consulta = [this](const QString &sql) {
        auto *q = new TQuery(this);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    // The user's name compared whole: a "_" or "%" in it matches no one else.
    Q_VerificaPermissao = consulta(QStringLiteral(
        "SELECT /*PRG #5122*/ NVL(F.VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS, NVL(F.ALTERAR_PEDIDOS, 0) ALTERAR_PEDIDOS\n"
        "  FROM NOVRA_RH.FUNCIONARIO F WHERE UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(:USUARIO))"));
    Q_Entidade = consulta(QStringLiteral("SELECT /*PRG #5122*/ ID_ENTIDADE FROM NOVRA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // The left join keeps a row for an entity that is not a client. TEM_SECAO is then 0, since no
    // section matches a null client code, so callers read the column as a count and need a default
    // only when the entity itself is unknown.
    Q_Cliente = consulta(QStringLiteral(
        "SELECT /*PRG #5122*/ E.ID_ENTIDADE, C.CGC_MATRIZ,\n"
        "       (SELECT COUNT(*) FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO\n"
        "  FROM NOVRA_VEN.ENTIDADE E LEFT JOIN NOVRA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // LIMITE_DEBITO is the sum of the client's open receivables, not a stored limit. SALDO is the
    // credit limit less that debt less the pending orders: 10000 - 2500 - 1000 = 6500. The inner
    // NVLs matter, because one null term would make the whole balance null. The calculation sits
    // in an outer SELECT because the aliases are not usable at the level that defines them.
    Q_Credito_Cliente = consulta(QStringLiteral(
        "SELECT /*PRG #5122*/ X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PENDENTES SALDO FROM (\n"
        "SELECT S.DESCRICAO, NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,\n"
        "       NVL((SELECT SUM(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)) FROM NOVRA_FIN.TITULO_RECEBER T\n"
        "             WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) LIMITE_DEBITO,\n"
        "       NVL(NOVRA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO), 0) PENDENTES\n"
        "  FROM NOVRA_FIN.CLIENTE C LEFT JOIN NOVRA_FIN.SITUACAO_CLIENTE S ON S.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X"));

    // Each call ties an edit to its order field, its check on leaving and its search. The exit
    // named here is the one the matching search method runs after a choice, so the pairs have to
    // stay together.
    liga(DBEdit2, SpeedButton1, "CODIGO_EMPRESA", &TF_DevolucaoDigitacaoPedido::EmpresaExit, &TF_DevolucaoDigitacaoPedido::PesquisaEmpresa);
    liga(DBEdit7, SpeedButton2, "SEQUENCIAL_REGIAO_VENDA", &TF_DevolucaoDigitacaoPedido::RegiaoExit, &TF_DevolucaoDigitacaoPedido::PesquisaRegiao);
    liga(dbEquipeVenda, b_EquipeVenda, "CODIGO_EQUIPE_VENDA", &TF_DevolucaoDigitacaoPedido::EquipeExit, &TF_DevolucaoDigitacaoPedido::PesquisaEquipe);
    liga(DBEdit1, b_representante, "CODIGO_ENTIDADE_REPRESENTANTE", &TF_DevolucaoDigitacaoPedido::RepresentanteExit,
         &TF_DevolucaoDigitacaoPedido::PesquisaRepresentante);
    liga(DBEdit4, b_Cliente, "CODIGO_ENTIDADE_CLIENTE", &TF_DevolucaoDigitacaoPedido::ClienteExit, &TF_DevolucaoDigitacaoPedido::PesquisaCliente);
    liga(DBEdit9, b_secao, "ID_SECAO_COMERCIAL", &TF_DevolucaoDigitacaoPedido::SecaoExit, &TF_DevolucaoDigitacaoPedido::PesquisaSecao);
    liga(DBEdit3, B_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", &TF_DevolucaoDigitacaoPedido::CategoriaExit,
         &TF_DevolucaoDigitacaoPedido::PesquisaCategoria);
    liga(DBEdit5, B_TabelaPreco, "NUMERO_TABELA", &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit, &TF_DevolucaoDigitacaoPedido::PesquisaTabelaPreco);
    liga(DBEdit6, B_CondicaoPagamento, "CODIGO_CONDICAO_PAGAMENTO", &TF_DevolucaoDigitacaoPedido::CondicaoPagamentoExit,
         &TF_DevolucaoDigitacaoPedido::PesquisaCondicaoPagamento);
    liga(DBEdit11, B_EspeciePagamento, "ID_ESPECIE_COBRANCA", &TF_DevolucaoDigitacaoPedido::EspeciePagamentoExit,
         &TF_DevolucaoDigitacaoPedido::PesquisaEspeciePagamento);
    // Esc in the client goes back to the agent.
    auto teclaCliente = DBEdit4->OnKeyDown;
    // Wraps the handler that liga installed and hands it all other keys, so F3 still opens the
    // client search. This must come after the liga call for DBEdit4, which would otherwise
    // overwrite it. Setting key to 0 marks Esc as used, so it does not act on the form as well.
    DBEdit4->OnKeyDown = [this, teclaCliente](QObject *s, int &key, Qt::KeyboardModifiers m) {
        if (key == VK_ESCAPE) {
            key = 0;
            SetActiveControl(DBEdit1);
            return;
        }
        teclaCliente(s, key, m);
    };
    CheckBox1->OnClick = [this](QObject *) { CheckBox1Click(); };
    configuraItens();
    FirstTabField = DBEdit2;
    resize(900, 680);
}

// The global is cleared only if it still points here, so destroying one instance does not drop the
// reference to another.
TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido()
{
    if (F_DevolucaoDigitacaoPedido == this)
        F_DevolucaoDigitacaoPedido = nullptr;
}

// Common wiring of a code field: data field, exit check, search button and F3 as a shortcut for
// that button. It assigns the handlers outright, so whatever an edit had before is replaced.
void TF_DevolucaoDigitacaoPedido::liga(TDBEdit *edit, TSpeedButton *botao, const char *nome, void (TF_DevolucaoDigitacaoPedido::*saida)(),
                                       void (TF_DevolucaoDigitacaoPedido::*busca)())
{
    edit->SetDataField(QString::fromLatin1(nome));
    edit->OnExit = [this, saida](QObject *) { (this->*saida)(); };
    botao->OnClick = [this, busca](QObject *) { (this->*busca)(); };
    edit->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
        // F3 is consumed even when the button is disabled, and the search then stays closed. This
        // keeps the shortcut under the same lock as the button, for example on a price list fixed
        // by travaTabela.
        if (key == VK_F3) {
            key = 0;
            if (botao->isEnabled())
                botao->Click();
        }
    };
}

// Read from the global at each call and not kept, so it follows the assistant that is open at the
// moment. It can be null; FormShow tests it before anything else uses it.
TF_DevolucaoMercadoriaAssistente *TF_DevolucaoDigitacaoPedido::assistente() const { return F_DevolucaoMercadoriaAssistente; }
// Precondition: the assistant exists. The accessors below all pass through here and make no test
// of their own.
TQuery *TF_DevolucaoDigitacaoPedido::pedido() const { return assistente()->Q_Pedido; }
TField *TF_DevolucaoDigitacaoPedido::campo(const char *nome) const { return pedido()->FieldByName(QString::fromLatin1(nome)); }
bool TF_DevolucaoDigitacaoPedido::inserindo() const { return pedido()->State() == TDataSetState::dsInsert; }
// Edit and insert both count, as either one accepts field values. Code that must tell a new order
// from an existing one asks inserindo instead.
bool TF_DevolucaoDigitacaoPedido::editando() const
{
    return pedido()->State() == TDataSetState::dsEdit || pedido()->State() == TDataSetState::dsInsert;
}
// Gate of the exits with costly checks or messages: tabbing through an unchanged order neither
// queries the database nor asks the user again.
bool TF_DevolucaoDigitacaoPedido::modificado() const { return DataSetModificado(pedido()); }

// Returns 0, the most restricted level, while the permission query is closed or when the user has
// no employee record. RegiaoExit and the searches distinguish zero from non-zero, while FormShow
// asks for exactly 1 before it opens the payment condition of an existing order.
int TF_DevolucaoDigitacaoPedido::visualizarPedidos() const
{
    if (!Q_VerificaPermissao->Active() || Q_VerificaPermissao->IsEmpty())
        return 0;
    return Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger();
}

// True for a setting that reads as the number 1. A missing setting, text that is no number and any
// other number all give false.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco()
{
    const QVariant v = ValorConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO"));
    bool ok = false;
    const int n = v.toInt(&ok);
    return !v.isNull() && ok && n == 1;
}

// Shared path of the ten searches. resultado is the position of the code column in the SELECT: 1
// when the code comes first, 2 in the lists that begin with the description. Changing the column
// order of a list therefore means changing this argument too.
void TF_DevolucaoDigitacaoPedido::pesquisa(TDBEdit *edit, const char *nome, const QString &sql, int resultado, int coluna, int operador,
                                           void (TF_DevolucaoDigitacaoPedido::*saida)())
{
    const QVariant r = F_PesquisaGlobal2->Open(sql, resultado, coluna, operador, pgWordSearch);
    // Null means that nothing was chosen; the order then keeps its code and is not even put into
    // edit.
    if (r.isNull())
        return;
    // Must precede the assignment, since a row in browse state takes no value, and the exit called
    // below returns early when the row is neither in edit nor changed.
    if (!editando())
        pedido()->Edit();
    campo(nome)->SetValue(r);
    // The exit runs after the focus is set because it may move the focus on, as ClienteExit does
    // to the section or category. In the opposite order that move would be lost.
    SetActiveControl(edit);
    (this->*saida)();
}

// Locks or frees the price list as a unit: edit, search button and colour. Used where the list
// follows from the client or the section and is not meant to be typed.
void TF_DevolucaoDigitacaoPedido::travaTabela(bool travada)
{
    DBEdit5->setEnabled(!travada);
    B_TabelaPreco->setEnabled(!travada);
    cor(DBEdit5, !travada);
}

// Reloads the client data for the entity code now in the header. The query is closed first because
// new parameter values take effect only on the next Open. ClienteExit later reads TEM_SECAO from
// the same open query.
void TF_DevolucaoDigitacaoPedido::abreCliente()
{
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Cliente->Open();
    clienteAberto();
}

// Adjusts the form to the client just loaded, and does nothing while the order is merely browsed.
// A client with sections gets the section panel.
void TF_DevolucaoDigitacaoPedido::clienteAberto()
{
    if (!editando())
        return;
    const int temSecao = Q_Cliente->IsEmpty() ? 0 : Q_Cliente->FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger();
    Panel_Secao->setVisible(temSecao > 0);
    // With sections, the price list comes from the section through SecaoExit, so on a new order it
    // is locked against typing. An existing order keeps the state it already has.
    if (inserindo())
        travaTabela(temSecao > 0);
}

// Fills the credit box from the client, company and order numbers in the header, so CODIGO_CLIENTE
// must already hold the current client. ClienteExit therefore calls it after writing that field.
void TF_DevolucaoDigitacaoPedido::abreCredito()
{
    Q_Credito_Cliente->Close();
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    Q_Credito_Cliente->Open();
    const bool vazio = Q_Credito_Cliente->IsEmpty();
    // A client without a row is shown with a blank status and zero amounts, which also wipes the
    // figures of the client shown before.
    auto valor = [&](const char *c) { return vazio ? 0.0 : Q_Credito_Cliente->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    lbSituacao->SetCaption(vazio ? QString() : Q_Credito_Cliente->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    lbLimitePedido->SetCaption(formata(valor("LIMITE_PEDIDO")));
    lbLimiteCredito->SetCaption(formata(valor("LIMITE_CREDITO")));
    lbDebito->SetCaption(formata(valor("LIMITE_DEBITO")));
    lbSaldo->SetCaption(formata(valor("SALDO")));
}

// Prepares the form for the order the assistant holds, and is run again by B_NovoClick for the
// next order. The order of the steps matters: bindings first, then the date box and the focus,
// then the queries, and the locking for read-only use at the end, so that it overrides the rules
// before it.
void TF_DevolucaoDigitacaoPedido::FormShow()
{
    TF_DetailGrid2::FormShow();
    // The assistant is needed in every case because it holds the order. The returns screen may be
    // missing only in read-only use, where its company is replaced by the order's own and no load
    // list is made on closing.
    if (!assistente() || (!F_DevolucaoMercadoria && !SomenteLeitura))
        throw Exception(QStringLiteral("A tela de Devolução de Produtos não está aberta."));
    const QVariant empresaDevolucao =
        F_DevolucaoMercadoria ? F_DevolucaoMercadoria->DBLookupComboBox1->KeyValue() : campo("CODIGO_EMPRESA")->Value();
    // Both filters are read for the company of the return. This one picks the origin of the
    // allowed categories: 0 the agent, 1 the client, 2 or 3 both; with other values CategoriaExit
    // and PesquisaCategoria do nothing.
    vFiltroCategoriaVenda = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                                       QStringLiteral("CODIGO_EMPRESA"), QString(), empresaDevolucao)
                                .toInt();
    // Decides how agents are found: 'E' goes through the sales teams of the user, 'R' through the
    // sales region. RepresentanteExit, PesquisaRepresentante and PesquisaCliente branch on it.
    vFiltro_digitacao_pedido = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), empresaDevolucao)
                                   .toString();
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    // The region panel is the opposite of the team panel. isVisibleTo is used because isVisible
    // gives false while the form itself is not yet on screen, which would show both panels.
    Panel_Regiao->setVisible(!Panel_EquipeVenda->isVisibleTo(this));
    Panel_Cabecalho->setMinimumHeight(262);

    // The inherited form works on MainTable, so it is pointed at the assistant's order and not at
    // a dataset of this form.
    MainTable = pedido();
    // Every header control shows the wizard's header row.
    for (TDBEdit *e : {DBEdit2, DBEdit7, dbEquipeVenda, DBEdit1, DBEdit4, DBEdit9, DBEdit3, DBEdit5, DBEdit6, DBEdit11, edDescontoPromocional,
                       edDescontoEspecial, edDescontoFinanceiro})
        e->SetDataSource(assistente()->DS_Pedido);
    edDescontoPromocional->SetDataField(QStringLiteral("DESCONTO_PROMOCIONAL"));
    edDescontoEspecial->SetDataField(QStringLiteral("DESCONTO_ESPECIAL"));
    edDescontoFinanceiro->SetDataField(QStringLiteral("DESCONTO_DUPLICATA"));
    // Descriptions are columns of the order row too. The exits write them next to the code, and
    // these texts then follow without further calls.
    for (auto [t, c] : {std::pair{lbEmpresa, "RAZAO_SOCIAL"}, std::pair{lbRegiao, "REGIAO_VENDA"}, std::pair{lbEquipeVenda, "DESCRICAO_EQUIPE_VENDA"},
                        std::pair{lbRepresentante, "NOME_FANTASIA_REPRESENTANTE"}, std::pair{lbCliente, "NOME_FANTASIA_CLIENTE"},
                        std::pair{lbSecao, "DESCRICAO_SECAO_COMERCIAL"}, std::pair{lbCategoria, "DESCRICAO_CATEGORIA"},
                        std::pair{lbTabelaPreco, "DESCRICAO_TABELA_PRECO"}, std::pair{lbCondicaoPagamento, "DESCRICAO_CONDICAO_PAGAMENTO"},
                        std::pair{lbEspeciePagamento, "DESCRICAO_ESPECIE_COBRANCA"}, std::pair{lbDataEmissao, "DATA_EMISSAO"}}) {
        t->SetDataSource(assistente()->DS_Pedido);
        t->SetDataField(QString::fromLatin1(c));
    }
    DataEntrega->SetDataSource(assistente()->DS_Pedido);
    DataEntrega->SetDataField(QStringLiteral("DATA_ENTREGA"));
    memoObsFaturamento->SetDataSource(assistente()->DS_Pedido);
    memoObsFaturamento->SetDataField(QStringLiteral("OBSERVACAO_NOTA"));
    memoObsExpedicao->SetDataSource(assistente()->DS_Pedido);
    memoObsExpedicao->SetDataField(QStringLiteral("OBSERVACAO"));
    lbNumeroPedido->SetCaption(campo("NUMERO_PEDIDO")->AsString());

    // Read for the company of the order, unlike the two filters above. With 1, price lists are
    // restricted to that company in both TabelaPrecoExit and PesquisaTabelaPreco.
    tabela_preco_descentralizada = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"),
                                              QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA")->Value())
                                       .toInt();
    LimiteItensPedido = ValorConfiguracao(QStringLiteral("LIMITE_ITENS_PEDIDO")).toInt();

    // An order in edit brings its own delivery date and discounts. For a new one the discount tab
    // stays hidden until an agent or client is entered, since Visualiza_Descontos depends on their
    // flags.
    if (pedido()->State() == TDataSetState::dsEdit) {
        // The box has to reflect the stored date before CheckBox1Click runs below: with the box
        // unticked, that method would clear the delivery date of the order.
        CheckBox1->SetChecked(!campo("DATA_ENTREGA")->IsNull());
        Visualiza_Descontos();
    } else {
        Tab_Descontos->SetTabVisible(false);
    }
    CheckBox1Click();
    // Comes after CheckBox1Click, which moves the focus itself, so that entry starts at the
    // company.
    SetActiveControl(DBEdit2);
    // Hidden as the starting state; clienteAberto, called through abreCliente, shows it again when
    // the order is being edited and the client has sections.
    Panel_Secao->setVisible(false);
    abreCliente();
    abreCredito();
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    Q_Item_Pedido->Open();
    // Has to be open before the payment condition rule further down, because visualizarPedidos
    // reports 0 while it is closed.
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    Q_VerificaPermissao->Open();

    const bool temItens = !Q_Item_Pedido->IsEmpty();
    DBEdit5->setEnabled(!temItens);
    B_TabelaPreco->setEnabled(!temItens);
    cor(DBEdit5, !temItens);
    Q_Peso->Close();
    Q_Peso->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    Q_Peso->Open();
    const bool semTabelaCliente = campo("TABELA_CLIENTE")->IsNull();
    DBEdit5->setEnabled(semTabelaCliente);
    B_TabelaPreco->setEnabled(semTabelaCliente);
    if (!semTabelaCliente)
        cor(DBEdit5, false);

    // On a new order anyone may choose the payment condition. On an existing one that takes
    // VISUALIZAR_PEDIDOS equal to 1.
    const bool condicao = inserindo() || visualizarPedidos() == 1;
    DBEdit6->setEnabled(condicao);
    B_CondicaoPagamento->setEnabled(condicao);
    SetColor(DBEdit6, condicao ? clr::clWhite : clr::clMenu);

    PageControl1->SetActivePage(Tab_Produtos);
    b_devolucao->setVisible(Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);

    // The query is a temporary that lives until the end of the full expression, so the value must
    // be taken out within this same statement. Keeping the field pointer for later would leave it
    // pointing into a destroyed query.
    const bool criterio = abre(QStringLiteral("SELECT /*PRG# 271*/ NVL(HABILITA_CRITERIO_FATURAMENTO, 0) H FROM NOVRA_VEN.PARAMETROS\n"
                                              " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                               {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->Value()}})
                              ->FieldByName(QStringLiteral("H"))
                              ->AsInteger()
                          == 1;
    // The columns are found by their titles, so renaming one in the grid set-up without changing
    // it here would leave it outside this rule.
    for (TColumn &c : grdItens->Columns)
        if (c.Title == QLatin1String("Unidade Faturamento") || c.Title == QLatin1String("Quantidade Faturamento")
            || c.Title == QStringLiteral("Vr. Unitário Faturamento"))
            c.Visible = criterio;

    // Finds out whether the user is an agent, by way of the employee record and its entity. No row
    // means an ordinary user.
    auto agente = abre(QStringLiteral(
        "SELECT /*PRG #5122*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA\n"
        "  FROM NOVRA_FIN.REPRESENTANTE R JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(:USUARIO))"),
                       {{QStringLiteral("USUARIO"), UsuarioBanco()}});
    vRepresentanteDigitando = !agente->IsEmpty();
    vTipoRepresentante = vRepresentanteDigitando ? agente->FieldByName(QStringLiteral("TIPO_AGENTE"))->AsString() : QString();
    // An agent working under the team filter is put on the new order as its agent. Types 'S' and
    // 'G' may then pick someone else, while the others find the field read-only and the search
    // disabled, which also stops F3.
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == QLatin1String("E")) {
        if (inserindo()) {
            campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(agente->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value());
            campo("CODIGO_REPRESENTANTE")->SetValue(agente->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
            campo("NOME_FANTASIA_REPRESENTANTE")->SetValue(agente->FieldByName(QStringLiteral("FANTASIA"))->Value());
        }
        const bool supervisor = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
        DBEdit1->setReadOnly(!supervisor);
        cor(DBEdit1, supervisor);
        b_representante->setEnabled(supervisor);
    } else if (!vRepresentanteDigitando) {
        // A new order of a user who is not an agent starts with no agent, so a choice has to be
        // made. An existing order keeps its agent, and the field is open in both cases.
        if (inserindo()) {
            campo("CODIGO_ENTIDADE_REPRESENTANTE")->Clear();
            campo("NOME_FANTASIA_REPRESENTANTE")->Clear();
            campo("CODIGO_REPRESENTANTE")->Clear();
        }
        DBEdit1->setReadOnly(false);
        cor(DBEdit1, true);
        b_representante->setEnabled(true);
    }
    // The rules above open fields; an order shown only to be read stays locked.
    if (SomenteLeitura) {
        HabilitaControles(this, false);
        // The exit button is enabled again after the general lock, so that the form can still be
        // left.
        B_Sair->setEnabled(true);
    }
}

// Makes the delivery date follow the box, both on a click and when FormShow calls it. Ticking
// opens the field and goes to it; unticking removes the date from the order.
void TF_DevolucaoDigitacaoPedido::CheckBox1Click()
{
    if (CheckBox1->Checked()) {
        DataEntrega->setEnabled(true);
        SetActiveControl(DataEntrega);
        return;
    }
    // Clears only a date that is there and only on a row being edited. An order without a date is
    // thus not touched, and a browsed one receives no assignment.
    if (editando() && !campo("DATA_ENTREGA")->IsNull())
        campo("DATA_ENTREGA")->Clear();
    DataEntrega->setEnabled(false);
    SetColor(DataEntrega, clr::clMenu);
    // A new order goes on to the agent, while an existing one goes to the category.
    SetActiveControl(inserindo() ? static_cast<QWidget *>(DBEdit1) : static_cast<QWidget *>(DBEdit3));
}

// Shows the discounts allowed for the agent and client in the header. Promotional and financial
// discounts depend on the agent alone; the special one needs the flag of the agent and that of the
// client. With agent flags P = 1, C = 0, E = 1 and a client without permission, only the
// promotional discount is shown.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos()
{
    auto rep = abre(QStringLiteral("SELECT /*PRG #5122*/ NVL(DESCONTO_PROMOCIONAL, 0) P, NVL(DESCONTO_CONCEDIDO, 0) C, NVL(DESCONTO_ESPECIAL, 0) E\n"
                                   "  FROM NOVRA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                    {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")->Value()}});
    const QVariant especialCliente = BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("PERMITIR_DESCONTO_ESPECIAL"),
                                                QStringLiteral("CODIGO_CLIENTE"), QString(), campo("CODIGO_CLIENTE")->Value());
    // Reading through this test makes an order without a known agent count as having no discount
    // rights, without asking an empty result for a value.
    const auto flag = [&](const char *c) { return !rep->IsEmpty() && rep->FieldByName(QString::fromLatin1(c))->AsInteger() == 1; };
    const bool promocional = flag("P");
    const bool concedido = flag("C");
    const bool especial = especialCliente.toInt() == 1 && flag("E");
    if (!promocional && !concedido && !especial) {
        Tab_Descontos->SetTabVisible(false);
        return;
    }
    Tab_Descontos->SetTabVisible(true);
    // A discount that is hidden while the order is edited is also set to 0, so that a percentage
    // entered for an earlier agent or client does not stay in the order unseen.
    const auto mostra = [&](TLabel *r, TDBEdit *e, bool visivel, const char *coluna) {
        r->setVisible(visivel);
        e->setVisible(visivel);
        if (!visivel && editando())
            campo(coluna)->SetAsFloat(0);
    };
    mostra(lbDescontoPromocional, edDescontoPromocional, promocional, "DESCONTO_PROMOCIONAL");
    mostra(lbDescontoFinanceiro, edDescontoFinanceiro, concedido, "DESCONTO_DUPLICATA");
    mostra(lbDescontoEspecial, edDescontoEspecial, especial, "DESCONTO_ESPECIAL");
}

// ---- exits ------------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::EmpresaExit()
{
    // Runs on every exit while the row is being edited, whether or not anything changed, so the
    // name shown is refreshed from the current company code each time.
    if (!editando())
        return;
    campo("RAZAO_SOCIAL")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("Razao_Social"),
                                               QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA")->Value()));
}

// Accepts the region and fills in its name. A refusal shows no message: the name is emptied and
// the focus goes back to the code, which stays as typed.
void TF_DevolucaoDigitacaoPedido::RegiaoExit()
{
    if (!editando())
        return;
    TField *codigo = campo("SEQUENCIAL_REGIAO_VENDA");
    // Deferred in a lambda so that the lookup runs only on the two paths that accept the region.
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("NOVRA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(),
                          codigo->Value());
    };
    // Users with any view permission skip the membership check. PesquisaRegiao applies the same
    // test, so the regions it offers are also accepted here.
    if (visualizarPedidos() != 0) {
        campo("REGIAO_VENDA")->SetValue(nome());
        return;
    }
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        campo("REGIAO_VENDA")->Clear();
        return;
    }
    // Without that permission the region must be assigned to the user. The comparison ignores case
    // on both sides.
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM NOVRA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :R AND UPPER(USUARIO) = UPPER(:U)"),
                  {{QStringLiteral("R"), codigo->Value()}, {QStringLiteral("U"), UsuarioBanco()}});
    if (q->IsEmpty()) {
        campo("REGIAO_VENDA")->Clear();
        SetActiveControl(DBEdit7);
        return;
    }
    campo("REGIAO_VENDA")->SetValue(nome());
}

// Resolves the typed team code to its internal id, provided that the user belongs to the team.
// Otherwise the id and the description are emptied without a message, so no id of an earlier team
// stays behind the new code.
void TF_DevolucaoDigitacaoPedido::EquipeExit()
{
    TField *codigo = campo("CODIGO_EQUIPE_VENDA");
    if (codigo->IsNull() || !modificado())
        return;
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM NOVRA_VEN.EQUIPE_VENDA EV\n"
                                 "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
                                 " WHERE EV.CODIGO_EQUIPE_VENDA = :C AND UPPER(U.USERNAME) = UPPER(:U)"),
                  {{QStringLiteral("C"), codigo->Value()}, {QStringLiteral("U"), UsuarioBanco()}});
    if (q->IsEmpty()) {
        campo("DESCRICAO_EQUIPE_VENDA")->Clear();
        campo("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    campo("DESCRICAO_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
}

// Checks the agent by the current filter and writes the agent code that the client, category,
// price list and payment checks rely on. Under any filter other than 'E' and 'R' the agent code is
// left alone, and just the order form and the discounts are refreshed.
void TF_DevolucaoDigitacaoPedido::RepresentanteExit()
{
    TField *entidade = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    if (entidade->IsNull() || entidade->AsFloat() == 0 || !modificado())
        return;
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        const QString equipe = campo("CODIGO_EQUIPE_VENDA")->AsString();
        // An empty code and "0" both mean that no team was chosen; the agent may then belong to
        // any team of the user. With team 7 given, membership in that very team is required.
        const bool porEquipe = !equipe.isEmpty() && equipe != QLatin1String("0");
        // The EQUIPE value is added under the same condition as the clause that uses it, keeping
        // binds and SQL in step.
        QVariantMap binds{{QStringLiteral("ENTIDADE"), entidade->Value()}, {QStringLiteral("U"), UsuarioBanco()}};
        if (porEquipe)
            binds[QStringLiteral("EQUIPE")] = campo("CODIGO_EQUIPE_VENDA")->Value();
        // Two memberships are combined: the agent must be a member of the team and the user must
        // be assigned to it. An agent found through several teams gives several rows with the same
        // code and name, so reading the first is enough.
        auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ R.CODIGO_REPRESENTANTE, E.FANTASIA FROM NOVRA_FIN.REPRESENTANTE R\n"
                                     "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                     "  JOIN NOVRA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                                     "  JOIN NOVRA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                                     "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND UPPER(U.USERNAME) = UPPER(:U)\n"
                                     " WHERE E.CODIGO_ENTIDADE = :ENTIDADE")
                          + (porEquipe ? QStringLiteral(" AND EV.CODIGO_EQUIPE_VENDA = :EQUIPE") : QString()),
                      binds);
        if (q->IsEmpty()) {
            MessageBox(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            // For a user who is an agent the field may be read-only under this filter, so the
            // focus is not forced back to it.
            if (!vRepresentanteDigitando)
                SetActiveControl(DBEdit1);
            // Leaves the method by a silent exception; the lines below count on that, since they
            // read from a result that is empty here.
            Abort();
        }
        campo("CODIGO_REPRESENTANTE")->SetValue(q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
        campo("NOME_FANTASIA_REPRESENTANTE")->SetValue(q->FieldByName(QStringLiteral("FANTASIA"))->Value());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        // Under the region filter the entity is resolved directly, first to its id and then to the
        // agent code and trade name. No team or region is checked at this point.
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(entidade->Value());
        Q_Entidade->Open();
        const QVariant id = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        campo("CODIGO_REPRESENTANTE")->SetValue(
            BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"), QString(), id));
        campo("NOME_FANTASIA_REPRESENTANTE")->SetValue(
            BuscaValor(QStringLiteral("NOVRA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"), QStringLiteral("ID_ENTIDADE"), QString(), id));
    }
    // The agent's usual sales form becomes that of the order, replacing an earlier value whenever
    // a changed order passes through here.
    campo("FORMA_PEDIDO")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                               QStringLiteral("CODIGO_REPRESENTANTE"), QString(), campo("CODIGO_REPRESENTANTE")->Value()));
    Visualiza_Descontos();
}

// Runs the client checks in turn and only then writes the client to the order: same-day order,
// block, link with the agent. Each refusal ends in Abort, so CODIGO_CLIENTE keeps its former
// value. After that, empty fields are filled with the client's defaults; those already filled in
// are respected.
void TF_DevolucaoDigitacaoPedido::ClienteExit()
{
    TField *entidade = campo("CODIGO_ENTIDADE_CLIENTE");
    if (entidade->IsNull() || !modificado())
        return;
    // Goes first because the section count it loads is needed again further down, and because the
    // section panel and the price list lock depend on it.
    abreCliente();
    // The checks go by the client and the agent themselves, not by their registry codes.
    const QVariant cliente = clienteDaEntidade(entidade->Value());
    // The agent code already resolved is preferred. The entity is looked up only while that code
    // is missing, for instance when the agent's exit has not filled it.
    const QVariant representante = campo("CODIGO_REPRESENTANTE")->IsNull()
                                       ? representanteDaEntidade(campo("CODIGO_ENTIDADE_REPRESENTANTE")->Value())
                                       : campo("CODIGO_REPRESENTANTE")->Value();
    // Midnight of the server's date, to compare with TRUNC(DATA_EMISSAO): an order issued at 14:35
    // truncates to 00:00 of its day and so matches. Using the server's clock keeps the result
    // independent of the workstation.
    const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
    // The order being entered is left out of the count. The NVL is needed for an order without a
    // number yet, because a comparison with null would be true for no row and hide the other
    // orders.
    auto mesmoDia = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) N FROM NOVRA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C\n"
                                        "   AND TRUNC(DATA_EMISSAO) = :HOJE AND SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, 0)"),
                         {{QStringLiteral("C"), cliente}, {QStringLiteral("HOJE"), hoje}, {QStringLiteral("PEDIDO"), campo("SEQUENCIAL_PEDIDO")->Value()}});
    if (mesmoDia->FieldByName(QStringLiteral("N"))->AsInteger() > 0
        && MessageBox(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), QStringLiteral("Confirmação"),
                      MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        Abort();
    // Only the newest history entry counts, with the higher id deciding between equal dates. A 'B'
    // followed by a later entry of another type no longer blocks the client, and neither does an
    // empty history.
    auto bloqueio = abre(QStringLiteral("SELECT /*PRG #5122*/ TIPO FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C\n"
                                        " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"),
                         {{QStringLiteral("C"), cliente}});
    if (!bloqueio->IsEmpty() && bloqueio->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B")) {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // The client must be linked to the agent. If either code is Null, the count is 0 and the
    // client is refused.
    auto vinculo = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) N FROM NOVRA_FIN.CLIENTE_REPRESENTANTE\n"
                                       " WHERE CODIGO_CLIENTE = :C AND CODIGO_REPRESENTANTE = :R"),
                        {{QStringLiteral("C"), cliente}, {QStringLiteral("R"), representante}});
    if (vinculo->FieldByName(QStringLiteral("N"))->AsInteger() == 0) {
        MessageBox(QStringLiteral("Esse Cliente não é desse Representante!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    campo("CODIGO_CLIENTE")->SetValue(cliente);
    auto ent = abre(QStringLiteral("SELECT /*PRG #5122*/ FANTASIA FROM NOVRA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :E"),
                    {{QStringLiteral("E"), entidade->Value()}});
    campo("NOME_FANTASIA_CLIENTE")->SetValue(ent->IsEmpty() ? QVariant() : ent->Fields(0)->Value());
    Visualiza_Descontos();
    // Placed after the assignment of CODIGO_CLIENTE, which it reads back from the header.
    abreCredito();

    const int temSecao = Q_Cliente->IsEmpty() ? 0 : Q_Cliente->FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger();
    // The client's own price list is proposed only when there are no sections, as a section brings
    // its own list, and when no list was chosen before. A cancelled list is ignored; a null cancel
    // mark counts as active.
    if (temSecao == 0 && campo("NUMERO_TABELA")->IsNull()) {
        auto tabela = abre(QStringLiteral("SELECT /*PRG #5122*/ T.NUMERO_TABELA FROM NOVRA_FIN.CLIENTE C\n"
                                          "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                                          " WHERE C.CODIGO_CLIENTE = :C AND NVL(T.CANCELADO, 0) <> 1"),
                           {{QStringLiteral("C"), cliente}});
        if (!tabela->IsEmpty()) {
            campo("NUMERO_TABELA")->SetValue(tabela->Fields(0)->Value());
            // The description is looked up by number and company together, and becomes Null when
            // the company of the order has no list with that number.
            auto desc = abre(QStringLiteral("SELECT /*PRG #5122*/ DESCRICAO FROM NOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N AND CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("N"), tabela->Fields(0)->Value()}, {QStringLiteral("E"), campo("CODIGO_EMPRESA")->Value()}});
            campo("DESCRICAO_TABELA_PRECO")->SetValue(desc->IsEmpty() ? QVariant() : desc->Fields(0)->Value());
            // A list that comes from the client is fixed; without one the user may choose.
            travaTabela(true);
        } else {
            travaTabela(false);
        }
    }
    if (campo("CODIGO_CONDICAO_PAGAMENTO")->IsNull()) {
        auto cond = abre(QStringLiteral("SELECT /*PRG #5122*/ CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n"
                                        "  JOIN NOVRA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO WHERE C.CODIGO_CLIENTE = :C"),
                         {{QStringLiteral("C"), cliente}});
        // Filled in only when the client's status allows exactly one condition. With none or
        // several, the field stays empty for the user to decide.
        if (cond->RecordCount() == 1) {
            campo("CODIGO_CONDICAO_PAGAMENTO")->SetValue(cond->Fields(0)->Value());
            campo("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(cond->Fields(1)->Value());
        }
    }
    if (campo("ID_ESPECIE_COBRANCA")->IsNull()) {
        // This result holds the client's default types only, while the count after it covers all
        // of the client's types. The two are needed separately: a client may have a list of its
        // own without a default in it.
        auto especies = abre(QStringLiteral("SELECT /*PRG #5122*/ EC.ID_ESPECIE_COBRANCA, E.DESCRICAO, NVL(EC.PADRAO, 0) PADRAO\n"
                                            "  FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
                                            "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
                                            " WHERE EC.CODIGO_CLIENTE = :C AND NVL(EC.PADRAO, 0) = 1"),
                             {{QStringLiteral("C"), cliente}});
        auto todas = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C"),
                          {{QStringLiteral("C"), cliente}});
        // Remembers for EspeciePagamentoExit and PesquisaEspeciePagamento which list governs the
        // payment type: 1 for the client's own, 0 for that of the agent.
        especie_pagamento_cliente = todas->Fields(0)->AsInteger() > 0 ? 1 : 0;
        if (especie_pagamento_cliente == 1 && especies->RecordCount() == 1) {
            campo("ID_ESPECIE_COBRANCA")->SetValue(especies->Fields(0)->Value());
            campo("DESCRICAO_ESPECIE_COBRANCA")->SetValue(especies->Fields(1)->Value());
        }
    }
    // Moves on to the next field to fill: the section when its panel is shown, otherwise the
    // category.
    if (Panel_Secao->isVisibleTo(this) && DBEdit9->isEnabled())
        SetActiveControl(DBEdit9);
    else if (DBEdit3->isEnabled())
        SetActiveControl(DBEdit3);
}

// Takes description and price list from the section, provided it belongs to the client of the
// order. A section that does not is passed over, leaving description and list as they were.
void TF_DevolucaoDigitacaoPedido::SecaoExit()
{
    TField *secao = campo("ID_SECAO_COMERCIAL");
    if (secao->IsNull() || !modificado())
        return;
    // The left join lets a section without a price list through; its null number then replaces the
    // list in the order. The columns are read by position below, so their order in the SELECT
    // matters.
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA\n"
                                 "  FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE SC JOIN NOVRA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL\n"
                                 "  LEFT JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
                                 " WHERE SC.CODIGO_CLIENTE = :C AND SC.ID_SECAO_COMERCIAL = :S"),
                  {{QStringLiteral("C"), campo("CODIGO_CLIENTE")->Value()}, {QStringLiteral("S"), secao->Value()}});
    if (q->IsEmpty())
        return;
    campo("DESCRICAO_SECAO_COMERCIAL")->SetValue(q->Fields(0)->Value());
    campo("NUMERO_TABELA")->SetValue(q->Fields(1)->Value());
    campo("DESCRICAO_TABELA_PRECO")->SetValue(q->Fields(2)->Value());
}

// Checks the category against the same lists that PesquisaCategoria offers for the current
// setting, so a category picked there is accepted here.
void TF_DevolucaoDigitacaoPedido::CategoriaExit()
{
    TField *categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (categoria->IsNull() || categoria->AsFloat() == 0 || !modificado())
        return;
    const double empresa = campo("CODIGO_EMPRESA")->AsFloat();
    QStringList listas;
    switch (vFiltroCategoriaVenda) {
    case 0:
        listas << categoriasRepresentante(campo("CODIGO_REPRESENTANTE")->AsFloat(), empresa, false);
        break;
    case 1:
        listas << categoriasCliente(campo("CODIGO_CLIENTE")->AsFloat(), empresa, false);
        break;
    case 2:
    case 3:
        // Settings 2 and 3 accept the same categories, as it is enough for the agent or the client
        // to have one. They differ only in the sort order of the search list.
        listas << categoriasRepresentante(campo("CODIGO_REPRESENTANTE")->AsFloat(), empresa, false)
               << categoriasCliente(campo("CODIGO_CLIENTE")->AsFloat(), empresa, false);
        break;
    default:
        return;  // no category rule for other settings
    }
    // The lists become a subquery filtered by their quoted alias, so the alias "Código" here has
    // to match the one in the two list functions, accent and case included.
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ \"Descrição\" FROM (") + listas.join(QStringLiteral("\nUNION\n"))
                      + QStringLiteral(") WHERE \"Código\" = :CATEGORIA"),
                  {{QStringLiteral("CATEGORIA"), categoria->Value()}});
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        SetActiveControl(DBEdit3);
        Abort();
    }
    campo("DESCRICAO_CATEGORIA")->SetValue(q->Fields(0)->Value());
}

// The list must be granted to the agent and not be cancelled. With tabela_preco_descentralizada
// equal to 1 it must also belong to the company of the order: list 10 of company 2 is then refused
// on an order of company 1.
void TF_DevolucaoDigitacaoPedido::TabelaPrecoExit()
{
    TField *tabela = campo("NUMERO_TABELA");
    if (tabela->IsNull() || tabela->AsFloat() == 0 || !modificado())
        return;
    const bool descentralizada = tabela_preco_descentralizada == 1;
    // E is bound only together with the clause that contains it, as with the team in
    // RepresentanteExit.
    QVariantMap binds{{QStringLiteral("N"), tabela->Value()}, {QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")->Value()}};
    if (descentralizada)
        binds[QStringLiteral("E")] = campo("CODIGO_EMPRESA")->Value();
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) N FROM NOVRA_VEN.TABELA_PRECO T\n"
                                 "  JOIN NOVRA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                 " WHERE T.NUMERO_TABELA = :N AND TR.CODIGO_REPRESENTANTE = :R AND NVL(T.CANCELADO, 0) <> 1")
                      + (descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :E") : QString()),
                  binds);
    if (q->FieldByName(QStringLiteral("N"))->AsInteger() == 0) {
        MessageBox(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    auto desc = abre(QStringLiteral("SELECT /*PRG #5122*/ DESCRICAO FROM NOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N AND CODIGO_EMPRESA = :E"),
                     {{QStringLiteral("N"), tabela->Value()}, {QStringLiteral("E"), campo("CODIGO_EMPRESA")->Value()}});
    campo("DESCRICAO_TABELA_PRECO")->SetValue(desc->IsEmpty() ? QVariant() : desc->Fields(0)->Value());
}

// The condition is authorised through the client's status: CONDICAO_SITUACAO ties conditions to a
// status, and the client has to be in one of those. The check is repeated on each exit while the
// order is edited, even if nothing changed.
void TF_DevolucaoDigitacaoPedido::CondicaoPagamentoExit()
{
    TField *condicao = campo("CODIGO_CONDICAO_PAGAMENTO");
    if (!editando() || condicao->IsNull() || condicao->AsString() == QLatin1String("0"))
        return;
    // The client of the order itself, resolved from the entity typed.
    const QVariant cliente = clienteDaEntidade(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
    auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ CP.DESCRICAO FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n"
                                 "  JOIN NOVRA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                 "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO\n"
                                 " WHERE C.CODIGO_CLIENTE = :C AND CP.CODIGO_CONDICAO_PAGAMENTO = :CP"),
                  {{QStringLiteral("C"), cliente}, {QStringLiteral("CP"), condicao->AsString()}});
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    campo("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(q->Fields(0)->Value());
}

// Checks the payment type against the client's list when the client has one, and against the
// agent's otherwise. The choice rests on especie_pagamento_cliente as it was last set in
// ClienteExit.
void TF_DevolucaoDigitacaoPedido::EspeciePagamentoExit()
{
    TField *especie = campo("ID_ESPECIE_COBRANCA");
    if (especie->IsNull() || especie->AsFloat() == 0 || !modificado())
        return;
    if (especie_pagamento_cliente == 1) {
        // Client and agent are resolved from the entity codes in the header, not from the codes
        // stored by the earlier exits.
        const QVariant cliente = clienteDaEntidade(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
        auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C AND ID_ESPECIE_COBRANCA = :E"),
                      {{QStringLiteral("C"), cliente}, {QStringLiteral("E"), especie->Value()}});
        if (q->Fields(0)->AsInteger() == 0) {
            MessageBox(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            Abort();
        }
    } else {
        const QVariant representante = representanteDaEntidade(campo("CODIGO_ENTIDADE_REPRESENTANTE")->Value());
        auto q = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :R AND ID_ESPECIE_COBRANCA = :E"),
                      {{QStringLiteral("R"), representante}, {QStringLiteral("E"), especie->Value()}});
        if (q->Fields(0)->AsInteger() == 0) {
            MessageBox(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            Abort();
        }
    }
    campo("DESCRICAO_ESPECIE_COBRANCA")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                             QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie->Value()));
}

// ---- searches -------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::PesquisaEmpresa()
{
    // Lists the companies that the permission function allows to the user. The second column joins
    // code and name, so company 3 reads "(3) " followed by its name, and the code can be found in
    // the same text.
    pesquisa(DBEdit2, "CODIGO_EMPRESA",
             QStringLiteral("SELECT /*PRG #5122*/ CODIGO_EMPRESA \"Código Empresa\", '(' || CODIGO_EMPRESA || ') ' || RAZAO_SOCIAL \"Razão Social\"\n"
                            "  FROM NOVRA_FIS.EMPRESA WHERE NOVRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
             1, 2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
}

// Offers all regions to users with a view permission and only the assigned ones to the others,
// matching the rule in RegiaoExit. USER here is the account of the database session.
void TF_DevolucaoDigitacaoPedido::PesquisaRegiao()
{
    QString sql = QStringLiteral("SELECT /*PRG #5122*/ R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Nome\" FROM NOVRA_FIN.REGIAO_VENDA R");
    if (visualizarPedidos() == 0)
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM NOVRA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
                              "   AND UPPER(U.USUARIO) = UPPER(USER))");
    pesquisa(DBEdit7, "SEQUENCIAL_REGIAO_VENDA", sql, 1, 2, 1, &TF_DevolucaoDigitacaoPedido::RegiaoExit);
}

// Restricted to the teams of the session user through the same assignment table that EquipeExit
// checks, so a team picked here also passes there.
void TF_DevolucaoDigitacaoPedido::PesquisaEquipe()
{
    pesquisa(dbEquipeVenda, "CODIGO_EQUIPE_VENDA",
             QStringLiteral("SELECT /*PRG #5122*/ EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" FROM NOVRA_VEN.EQUIPE_VENDA EV\n"
                            "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
                            " WHERE UPPER(U.USERNAME) = UPPER(USER) ORDER BY EV.DESCRICAO"),
             1, 2, 1, &TF_DevolucaoDigitacaoPedido::EquipeExit);
}

// Lists agents by region under the 'R' filter and by sales team under every other value. DISTINCT
// is needed in both forms, since an agent can be in several teams or appear more than once through
// the region join.
void TF_DevolucaoDigitacaoPedido::PesquisaRepresentante()
{
    QString sql;
    if (vFiltro_digitacao_pedido != QLatin1String("R")) {
        const QString equipe = campo("CODIGO_EQUIPE_VENDA")->AsString();
        sql = QStringLiteral("SELECT DISTINCT /*PRG #5122*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM NOVRA_FIN.REPRESENTANTE R\n"
                             "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                             "  JOIN NOVRA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                             "  JOIN NOVRA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                             "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND UPPER(U.USERNAME) = UPPER(USER)");
        // Narrows the list to the chosen team under the same test as RepresentanteExit: an empty
        // code or "0" leaves all teams of the user in.
        if (!equipe.isEmpty() && equipe != QLatin1String("0"))
            sql += QStringLiteral("\n WHERE EV.CODIGO_EQUIPE_VENDA = ") + numero(campo("CODIGO_EQUIPE_VENDA")->AsFloat());
    } else {
        sql = QStringLiteral("SELECT DISTINCT /*PRG #5122*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM NOVRA_FIN.REPRESENTANTE R\n"
                             "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                             "  JOIN NOVRA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                             " WHERE RR.SEQUENCIAL_REGIAO_VENDA = ")
              + numero(campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat());
        // On top of the region of the order, a user without view permission must be assigned to
        // that region, otherwise the list comes out empty.
        if (visualizarPedidos() == 0)
            sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
                                  "               AND UPPER(U.USUARIO) = UPPER(USER))");
    }
    pesquisa(DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE", sql, 1, 2, 1, &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
}

// Lists clients linked to an agent, narrowed to the agent of the order once it is known, and to
// the order's region under the 'R' filter. Without an agent a client can match through several
// links, hence the DISTINCT.
void TF_DevolucaoDigitacaoPedido::PesquisaCliente()
{
    // The condition 1 = 1 gives the text a WHERE from the start, so each optional filter can be
    // added with AND, whichever of them apply.
    QString sql = QStringLiteral(
        "SELECT DISTINCT /*PRG #5122*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
        "  FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        " WHERE 1 = 1");
    if (!campo("CODIGO_REPRESENTANTE")->IsNull())
        sql += QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = ") + numero(campo("CODIGO_REPRESENTANTE")->AsFloat());
    if (vFiltro_digitacao_pedido == QLatin1String("R"))
        sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = ") + numero(campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat());
    sql += QStringLiteral("\n ORDER BY 2");
    pesquisa(DBEdit4, "CODIGO_ENTIDADE_CLIENTE", sql, 1, 2, 1, &TF_DevolucaoDigitacaoPedido::ClienteExit);
}

// Uses CODIGO_CLIENTE, so the client must have passed ClienteExit first. The description comes
// first in this list, which is why the code is taken from column 2.
void TF_DevolucaoDigitacaoPedido::PesquisaSecao()
{
    pesquisa(DBEdit9, "ID_SECAO_COMERCIAL",
             QStringLiteral("SELECT /*PRG #5122*/ S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\" FROM NOVRA_VEN.SECAO_COMERCIAL S\n"
                            "  JOIN NOVRA_VEN.SECAO_COMERCIAL_CLIENTE SC ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL WHERE SC.CODIGO_CLIENTE = ")
                 + numero(campo("CODIGO_CLIENTE")->AsFloat()),
             2, 1, 3, &TF_DevolucaoDigitacaoPedido::SecaoExit);
}

// Offers the categories by the company's setting. Sorting is by column number: 3 is the default
// mark and 4, present only in the combined lists, is the origin.
void TF_DevolucaoDigitacaoPedido::PesquisaCategoria()
{
    const double empresa = campo("CODIGO_EMPRESA")->AsFloat();
    const double rep = campo("CODIGO_REPRESENTANTE")->AsFloat();
    const double cli = campo("CODIGO_CLIENTE")->AsFloat();
    QString sql;
    switch (vFiltroCategoriaVenda) {
    case 0:
        // Descending on the default mark, which is 1 or 0, brings the default categories to the
        // top.
        sql = categoriasRepresentante(rep, empresa, false) + QStringLiteral("\n ORDER BY 3 DESC");
        break;
    case 1:
        sql = categoriasCliente(cli, empresa, false) + QStringLiteral("\n ORDER BY 3 DESC");
        break;
    case 2:
        // Descending on the origin puts 'R' before 'C', so the agent's categories lead the list
        // and those of the client follow.
        sql = categoriasRepresentante(rep, empresa, true) + QStringLiteral("\nUNION\n") + categoriasCliente(cli, empresa, true)
              + QStringLiteral("\n ORDER BY 4 DESC, 3 DESC, 1 DESC");
        break;
    case 3:
        // The origin sorts ascending here, so the client's categories come before those of the
        // agent; the set of categories is the same as under setting 2.
        sql = categoriasRepresentante(rep, empresa, true) + QStringLiteral("\nUNION\n") + categoriasCliente(cli, empresa, true)
              + QStringLiteral("\n ORDER BY 4 ASC, 3 ASC, 1 DESC");
        break;
    default:
        return;  // no category list for other settings
    }
    pesquisa(DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO", sql, 1, 1, 3, &TF_DevolucaoDigitacaoPedido::CategoriaExit);
}

// Applies the conditions of TabelaPrecoExit: granted to the agent, not cancelled and, under
// tabela_preco_descentralizada, owned by the company of the order. A change to one of the two
// methods has to be made in the other as well.
void TF_DevolucaoDigitacaoPedido::PesquisaTabelaPreco()
{
    QString sql = QStringLiteral("SELECT /*PRG #5122*/ T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\" FROM NOVRA_VEN.Tabela_Preco T\n"
                                 "  JOIN NOVRA_VEN.Tabela_Preco_Representante TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                 " WHERE NVL(T.Cancelado, 0) <> 1 AND TR.CODIGO_REPRESENTANTE = ")
                  + numero(campo("CODIGO_REPRESENTANTE")->AsFloat());
    if (tabela_preco_descentralizada == 1)
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = ") + numero(campo("CODIGO_EMPRESA")->AsFloat());
    pesquisa(DBEdit5, "NUMERO_TABELA", sql, 2, 1, 1, &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit);
}

// Lists the conditions tied to the client's status, as CondicaoPagamentoExit checks them. Here the
// client is read from CODIGO_CLIENTE, which ClienteExit fills.
void TF_DevolucaoDigitacaoPedido::PesquisaCondicaoPagamento()
{
    pesquisa(DBEdit6, "CODIGO_CONDICAO_PAGAMENTO",
             QStringLiteral("SELECT /*PRG #5122*/ CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM NOVRA_VEN.Condicao_Pagamento CP\n"
                            "  JOIN NOVRA_FIN.Condicao_Situacao CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                            "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO WHERE C.CODIGO_CLIENTE = ")
                 + numero(campo("CODIGO_CLIENTE")->AsFloat()),
             2, 1, 1, &TF_DevolucaoDigitacaoPedido::CondicaoPagamentoExit);
}

// Chooses between the client's and the agent's payment types by the same flag as
// EspeciePagamentoExit. Both texts have the same columns, so one call with the code in column 2
// serves the two.
void TF_DevolucaoDigitacaoPedido::PesquisaEspeciePagamento()
{
    // A type outside the four listed is shown by its raw code, through the last argument of
    // DECODE.
    const QString tipo = QStringLiteral("DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', E.TIPO) \"Tipo\"");
    const QString sql =
        especie_pagamento_cliente == 1
            ? QStringLiteral("SELECT /*PRG #5122*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\", %1 FROM NOVRA_FIN.Especie_Cobranca_Cliente X\n"
                             "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA WHERE X.CODIGO_CLIENTE = %2")
                  .arg(tipo, numero(campo("CODIGO_CLIENTE")->AsFloat()))
            : QStringLiteral("SELECT /*PRG #5122*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\", %1 FROM NOVRA_FIN.Especie_Cobranca_Repres X\n"
                             "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA WHERE X.CODIGO_REPRESENTANTE = %2")
                  .arg(tipo, numero(campo("CODIGO_REPRESENTANTE")->AsFloat()));
    pesquisa(DBEdit11, "ID_ESPECIE_COBRANCA", sql, 2, 1, 1, &TF_DevolucaoDigitacaoPedido::EspeciePagamentoExit);
}

// ---- toolbar and closing --------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::B_NovoClick(QObject *)
{
    // Saves the current order and starts the next one in the same showing. The row is put into
    // edit first so that Grava finds it open for writing. If Grava throws, neither Novo nor
    // FormShow runs and the current order stays on screen.
    if (!editando())
        pedido()->Edit();
    Grava();
    Novo();
    b_adiciona->setEnabled(true);
    // Runs the whole set-up again, as the state of the controls, the item list and the credit box
    // still belong to the order just saved.
    FormShow();
}

// Saves and closes. The flag is set after Grava, so an exception there leaves it unset and the
// form open.
void TF_DevolucaoDigitacaoPedido::B_GravaClick(QObject *)
{
    if (!editando())
        pedido()->Edit();
    Grava();
    // Only a save that went through puts the orders on a load list when the form closes.
    efetivado = true;
    Close();
}

// Last checks before the form goes. Read-only use drops any pending change and closes. Otherwise
// the inherited check comes first and may refuse; then an order saved in this showing is removed
// if it has no items, or, with the user's consent, if it has zero prices. The load list comes
// last, so that it covers what is left.
void TF_DevolucaoDigitacaoPedido::FormCloseQuery(bool &canClose)
{
    if (SomenteLeitura) {
        TQuery *q = pedido();
        // Cancel discards the open row, while changes already posted to the cache need
        // CancelUpdates as well. canClose is left as it was received.
        q->Cancel();
        if (q->CachedUpdates())
            q->CancelUpdates();
        return;
    }
    TF_DetailGrid2::FormCloseQuery(canClose);
    if (!canClose)
        return;
    // Kept in a variable because the checks and deletes below all refer to this one order.
    const QVariant sequencial = campo("SEQUENCIAL_PEDIDO")->Value();
    // Only a re-billing order saved in this showing (handed over under key 0) is checked and may
    // go: a new header left unsaved puts the dataset back on the returned order, which stays.
    auto desta = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = :P"),
                      {{QStringLiteral("P"), sequencial.isNull() ? QVariant(0) : sequencial}});
    // The current row is not one of the saved re-billing orders, so it is neither checked nor
    // deleted. Orders saved earlier in this showing may still be waiting for their load list,
    // hence the call to encerra.
    if (desta->Fields(0)->AsInteger() == 0) {
        if (efetivado)
            encerra();
        return;
    }
    auto itens = abre(QStringLiteral("SELECT /*PRG #5122*/ VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P\n"
                                     " ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
                      {{QStringLiteral("P"), sequencial}});
    if (itens->IsEmpty()) {
        // The link to the return is deleted before the order it refers to. Both statements form
        // one block, so if the second fails, the first is undone with it.
        executa(QStringLiteral("BEGIN\n"
                               "  DELETE FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO;\n"
                               "  DELETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
                               "END;"),
                {{QStringLiteral("PEDIDO"), assistente()->pedido}, {QStringLiteral("DEVOLUCAO"), F_DevolucaoMercadoria->id_devolucao_pedido}});
    }
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // A price above zero is in order; zero and negative prices both lead to the question.
        if (itens->Fields(0)->AsFloat() > 0)
            continue;
        if (MessageBox(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"),
                       QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
            != IDYES) {
            // Answering no keeps the form open with the order intact, and returns before the load
            // list is made.
            canClose = false;
            return;
        }
        // Items go before the order, so that no item is left pointing to a missing order.
        executa(QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), {{QStringLiteral("P"), sequencial}});
        executa(QStringLiteral("DELETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), {{QStringLiteral("P"), sequencial}});
    }
    if (efetivado)
        encerra();
}

// Creates one load list for all re-billing orders under key 0 and attaches them to it. If 501 and
// 502 were saved and 502 was then deleted, one order is counted, the list is created and the
// update reaches 501 alone.
void TF_DevolucaoDigitacaoPedido::encerra()
{
    // A load list only for the re-billing orders that are still there.
    auto restantes = abre(QStringLiteral("SELECT /*PRG #5122*/ COUNT(*) FROM NOVRA_VEN.PEDIDO\n"
                                         " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)"));
    // With no order left there is nothing to load, and returning here also avoids using up a
    // sequence number.
    if (restantes->Fields(0)->AsInteger() == 0)
        return;
    // Taken before the insert because the same number is needed again to attach the orders.
    const double romaneio = ProximoSequencial(QStringLiteral("Novra_Ven.SQ_Romaneio"));
    // The returns screen supplies plate, seal and carrier. It is present here because FormShow
    // refuses to go on without it except in read-only use, and that never gets this far.
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    // Company, region and departure date come from the order that is current in the header, even
    // when the list receives several orders. The notes are those typed in Memo1.
    executa(QStringLiteral("INSERT /*PRG #5122*/ INTO NOVRA_VEN.ROMANEIO (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida,\n"
                           "  Sequencial_Regiao_Venda, Usuario_visto, Observacoes, placa_veiculo, numero_lacre, sequencial_transportadora, liberado)\n"
                           "VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :DATA_SAIDA, :REGIAO, USER, :OBSERVACOES, :PLACA, :LACRE, :TRANSPORTADORA, 1)"),
            {{QStringLiteral("ROMANEIO"), romaneio},
             {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA")->Value()},
             {QStringLiteral("DATA_SAIDA"), campo("DATA_EMISSAO")->Value()},
             {QStringLiteral("REGIAO"), campo("SEQUENCIAL_REGIAO_VENDA")->Value()},
             {QStringLiteral("OBSERVACOES"), Memo1->Text()},
             {QStringLiteral("PLACA"), tela->placa},
             {QStringLiteral("LACRE"), tela->lacre},
             {QStringLiteral("TRANSPORTADORA"), tela->transportadora}});
    // Attaches the orders by the same key 0 selection that was counted above, so the list and the
    // count refer to the same set. The loading position starts at 0 for each of them.
    executa(QStringLiteral("UPDATE /*PRG #5122*/ NOVRA_VEN.PEDIDO SET ordem_carregamento = 0, sequencial_romaneio = :ROMANEIO\n"
                           " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)"),
            {{QStringLiteral("ROMANEIO"), romaneio}});
}
