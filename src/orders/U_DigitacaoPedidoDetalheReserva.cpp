// Pallet and box reservations of an order item: the " Reservas " group of the item editor's
// shipping tab with its figures, and the two selection dialogs that write the reservations.
#include "orders/U_DigitacaoPedidoDetalheReserva.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

const char *const kDataCaixa = "NVL(T.DATA_IMPRESSA, NVL(T.DATA_ETIQUETA, T.DATA_PRODUCAO))";
const char *const kQuantidadeCaixa = "CASE WHEN PR.FORMA_MOVIMENTACAO = 'L' THEN NVL(T.QUANTIDADE, 0) ELSE 1 END";

// A box of the product on a closed or stocked pallet, rested, in a chamber that sells, of a
// company with sales parameters and outside its separation chamber, neither shipped nor cancelled,
// its pallet without an open separation occurrence, and neither it nor its pallet reserved by any
// order (a cancelled reservation still holds it).
QString corpoCandidatos()
{
    return S("  FROM NOVRA_PCP.LOTE_ENTRADA T\n"
             "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
             "  JOIN NOVRA_PCP.PALLET TMP ON TMP.ID_PALLET = T.ID_PALLET\n"
             "  JOIN NOVRA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = NVL(TMP.ID_ENDERECO_ALMOXARIFADO, T.ID_ENDERECO_ALMOXARIFADO)\n"
             "  JOIN NOVRA_MAT.CAMARA CA ON CA.ID_CAMARA = EA.ID_CAMARA\n"
             "  JOIN NOVRA_MAT.ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = CA.CODIGO_ALMOXARIFADO\n"
             "  JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = AL.CODIGO_EMPRESA\n"
             " WHERE T.SEQUENCIAL_PRODUTO = :sequencial_produto AND NVL(PR.PRINCIPAL, 0) = 1\n"
             "   AND ")
        + S(kDataCaixa)
        + S(" <= SYSDATE - NVL(PR.TEMPO_INCUBACAO, 0) / 24\n"
            "   AND TMP.SITUACAO IN ('C', 'I') AND NVL(CA.NAO_DISPONIVEL_VENDA, 0) = 0 AND CA.ID_CAMARA <> NVL(PA.ID_CAMARA_SEPARACAO, -1)\n"
            "   AND NVL(T.EXPEDIDO, 0) = 0 AND NVL(T.CANCELADO, 0) = 0\n"
            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.LOTE_SEPARACAO_OCORRENCIA O WHERE O.ID_PALLET = T.ID_PALLET AND O.DATA_ESTORNO IS NULL)\n"
            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_RESERVA_PALLET RP WHERE RP.ID_PALLET = T.ID_PALLET)\n"
            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_RESERVA_CAIXA RC WHERE RC.ID_LOTE_ENTRADA = T.ID_LOTE_ENTRADA)\n");
}

}  // namespace

namespace reserva_item {

QString SqlCandidatos(bool porPallet, const QString &filtro)
{
    if (porPallet)
        return S("SELECT /*PRG# 271*/ TMP.ID_PALLET, 0 SELECIONADO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,\n"
                 "       CA.DESCRICAO CAMARA_DESCRICAO, EA.DESCRICAO ENDERECO_DESCRICAO, MIN(")
            + S(kDataCaixa) + S(") DATA_PRODUCAO, MIN(T.DATA_VALIDADE) DATA_VALIDADE,\n       SUM(") + S(kQuantidadeCaixa) + S(") QUANTIDADE\n")
            + corpoCandidatos() + filtro
            + S(" GROUP BY TMP.ID_PALLET, PR.CODIGO_PRODUTO, PR.DESCRICAO, CA.DESCRICAO, EA.DESCRICAO\n ORDER BY TMP.ID_PALLET");
    return S("SELECT /*PRG# 271*/ 0 SELECIONADO, T.ID_LOTE_ENTRADA, T.NUMERO_CAIXA, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,\n"
             "       ")
        + S(kDataCaixa)
        + S(" DATA_PRODUCAO, T.DATA_VALIDADE, CA.CODIGO_CAMARA, CA.ID_CAMARA, CA.DESCRICAO CAMARA_DESCRICAO,\n"
            "       EA.DESCRICAO ENDERECO_DESCRICAO, T.ID_PALLET, EA.ID_ENDERECO_ALMOXARIFADO\n")
        + corpoCandidatos() + filtro + S(" ORDER BY T.ID_LOTE_ENTRADA");
}

void ReservaPallet(const QVariant &item, const QVariant &pallet, double quantidade)
{
    auto q = NovaConsulta(S("INSERT INTO novra_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, data_reserva, usuario_reserva, quantidade_reservada)\n"
                            "VALUES (:item, :pallet, sysdate, user, :quantidade)"));
    q->ParamByName(S("item"))->SetValue(item);
    q->ParamByName(S("pallet"))->SetValue(pallet);
    q->ParamByName(S("quantidade"))->SetAsFloat(quantidade);
    q->ExecSQL();
}

void ReservaCaixa(const QVariant &item, const QVariant &loteEntrada)
{
    // What another session reserved meanwhile is left to the database's own keys.
    auto q = NovaConsulta(S("INSERT INTO novra_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_Entrada, data_reserva, usuario_reserva)\n"
                            "VALUES (:item, :lote, sysdate, user)"));
    q->ParamByName(S("item"))->SetValue(item);
    q->ParamByName(S("lote"))->SetValue(loteEntrada);
    q->ExecSQL();
}

}  // namespace reserva_item

// ---- The selection dialogs --------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaBase::TF_DigitacaoPedidoDetalheReservaBase(TF_DigitacaoPedidoDetalheProduto *editor, bool porPallet)
    : TF_DetailGrid5(editor), m_editor(editor), m_porPallet(porPallet)
{
    B_Novo->hide();
    Novo1->setEnabled(false);
    B_Grava->setText(S("&Reservar"));
    Q_Selecao = NovaQuery(this, S("Q_Selecao"), reserva_item::SqlCandidatos(porPallet));
    Q_Selecao->SetCachedUpdates(true);  // the marks stay in memory
    Upd_Selecao = new TUpdateSQL(this);
    Q_Selecao->SetUpdateObject(Upd_Selecao);
    DS_Selecao = new TDataSource(this);
    DS_Selecao->SetDataSet(Q_Selecao);
    SQL_Original = Q_Selecao->SQL.Text();

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *barra = new QHBoxLayout;
    Word_Search = nomeado(new TEdit(Panel_Client), "Word_Search");
    B_Pesquisa = nomeado(new TSpeedButton(Panel_Client, porPallet ? S("&Pesquisar Pallet") : S("&Pesquisar Caixa")), "B_Pesquisa");
    b_SelecionarTodos = nomeado(new TButton(Panel_Client, S("Selecionar Todos")), "b_SelecionarTodos");
    b_DesmarcarTodos = nomeado(new TButton(Panel_Client, S("Desmarcar Todos")), "b_DesmarcarTodos");
    barra->addWidget(Word_Search, 1);
    barra->addWidget(B_Pesquisa);
    barra->addWidget(b_SelecionarTodos);
    barra->addWidget(b_DesmarcarTodos);
    corpo->addLayout(barra);
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    Word_Search->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_RETURN) {
            key = 0;
            B_Pesquisa->Click();
        }
    };
    b_SelecionarTodos->OnClick = [this](QObject *s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject *s) { b_DesmarcarTodosClick(s); };

    grid_Selecao = nomeado(new TcxGrid(Panel_Client), "grid_Selecao");
    view_Selecao = grid_Selecao->AddView();
    view_Selecao->setObjectName(S("view_Selecao"));
    view_Selecao->ImmediatePost = true;
    auto &marca = view_Selecao->AddColumn(S("SELECIONADO"), QString(), 24);
    marca.CheckBox = true;
    marca.Editing = true;
    if (porPallet) {
        view_Selecao->AddColumn(S("ID_PALLET"), S("Pallet"), 70);
        view_Selecao->AddColumn(S("CAMARA_DESCRICAO"), S("Câmara"), 120);
        view_Selecao->AddColumn(S("ENDERECO_DESCRICAO"), S("Endereço"), 120);
        view_Selecao->AddColumn(S("DATA_PRODUCAO"), S("Menor Data Produção"), 110);
        view_Selecao->AddColumn(S("DATA_VALIDADE"), S("Menor Data Validade"), 110);
        view_Selecao->AddColumn(S("QUANTIDADE"), S("Disponível"), 80).Editing = true;  // the user may take less
    } else {
        view_Selecao->AddColumn(S("NUMERO_CAIXA"), S("Caixa"), 90);
        view_Selecao->AddColumn(S("ID_PALLET"), S("Pallet"), 70);
        view_Selecao->AddColumn(S("CAMARA_DESCRICAO"), S("Câmara"), 120);
        view_Selecao->AddColumn(S("ENDERECO_DESCRICAO"), S("Endereço"), 120);
        view_Selecao->AddColumn(S("DATA_PRODUCAO"), S("Data Produção"), 110);
        view_Selecao->AddColumn(S("DATA_VALIDADE"), S(" Data Validade"), 110);
    }
    view_Selecao->ColumnsChanged();
    view_Selecao->SetDataSource(DS_Selecao);
    corpo->addWidget(grid_Selecao, 1);
    resize(720, 420);
}

void TF_DigitacaoPedidoDetalheReservaBase::FormKeyPress(QChar &) {}

void TF_DigitacaoPedidoDetalheReservaBase::AbreSelecao(double sequencialProduto)
{
    m_produto = sequencialProduto;
    Q_Selecao->Close();
    Q_Selecao->ParamByName(S("sequencial_produto"))->SetAsFloat(sequencialProduto);
    Q_Selecao->Open();
    // Production date, then address.
    view_Selecao->SortBy(view_Selecao->ColumnIndex(S("ENDERECO_DESCRICAO")), Qt::AscendingOrder);
    view_Selecao->SortBy(view_Selecao->ColumnIndex(S("DATA_PRODUCAO")), Qt::AscendingOrder);
}

void TF_DigitacaoPedidoDetalheReservaBase::B_PesquisaClick(QObject *)
{
    Q_Selecao->Close();
    const QString palavra = Word_Search->text().trimmed();
    QString filtro;
    if (!palavra.isEmpty())
        filtro = S("   AND (T.NUMERO_CAIXA LIKE :PALAVRA OR TO_CHAR(TMP.ID_PALLET) LIKE :PALAVRA)\n");
    Q_Selecao->SQL.SetText(filtro.isEmpty() ? SQL_Original : reserva_item::SqlCandidatos(m_porPallet, filtro));
    if (!palavra.isEmpty())
        Q_Selecao->ParamByName(S("PALAVRA"))->SetAsString(QLatin1Char('%') + palavra + QLatin1Char('%'));
    Q_Selecao->ParamByName(S("sequencial_produto"))->SetAsFloat(m_produto);
    Q_Selecao->Open();
}

void TF_DigitacaoPedidoDetalheReservaBase::marca(int valor)
{
    const QString chave = m_porPallet ? S("ID_PALLET") : S("ID_LOTE_ENTRADA");
    const int coluna = m_porPallet ? view_Selecao->ColumnIndex(S("ID_PALLET")) : -1;
    QVariantList chaves;
    for (int r = 0; r < view_Selecao->ViewRowCount(); ++r) {
        if (coluna >= 0) {
            chaves << view_Selecao->ViewCellValue(r, coluna);
        } else {
            Q_Selecao->GotoBookmark(view_Selecao->ViewRowBookmark(r));
            chaves << Q_Selecao->FieldByName(chave)->Value();
        }
    }
    Q_Selecao->DisableControls();
    for (const QVariant &k : chaves) {
        if (!Q_Selecao->Locate(chave, k))
            continue;
        Q_Selecao->Edit();
        Q_Selecao->FieldByName(S("SELECIONADO"))->SetAsInteger(valor);
        Q_Selecao->Post();
    }
    Q_Selecao->EnableControls();
}

void TF_DigitacaoPedidoDetalheReservaBase::b_SelecionarTodosClick(QObject *) { marca(1); }
void TF_DigitacaoPedidoDetalheReservaBase::b_DesmarcarTodosClick(QObject *) { marca(0); }

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto *editor)
    : TF_DigitacaoPedidoDetalheReservaBase(editor, true)
{
    setObjectName(S("F_DigitacaoPedidoDetalheReservaPallet"));
    SetCaption(S("Detalhe - Seleção de Pallet"));
}

void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick(QObject *)
{
    if (MessageBox(S("Deseja incluir os Pallet's selecionados na reserva?"), S("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TQuery *it = m_editor->MainTable;
    const double reservado = m_editor->Q_Reserva->Active() ? m_editor->Q_Reserva->FieldByName(S("total_reserva"))->AsFloat() : 0;
    double restante = std::round(it->FieldByName(S("QUANTIDADE"))->AsFloat()) - std::round(reservado);
    const QVariant item = it->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    try {
        // The rows as the database returned them, not as the grid sorts them.
        for (Q_Selecao->First(); !Q_Selecao->Eof() && restante > 0; Q_Selecao->Next()) {
            if (Q_Selecao->FieldByName(S("SELECIONADO"))->AsInteger() != 1)
                continue;
            const double disponivel = Q_Selecao->FieldByName(S("QUANTIDADE"))->AsFloat();
            reserva_item::ReservaPallet(item, Q_Selecao->FieldByName(S("ID_PALLET"))->Value(), disponivel <= restante ? disponivel : restante);
            restante -= std::round(disponivel);
        }
    } catch (...) {
        m_editor->AtualizaDadosReserva();
        Close();
        throw;
    }
    m_editor->AtualizaDadosReserva();
    Close();
}

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto *editor)
    : TF_DigitacaoPedidoDetalheReservaBase(editor, false)
{
    setObjectName(S("F_DigitacaoPedidoDetalheReservaCaixa"));
    SetCaption(S("Detalhe - Seleção de Caixas"));
}

void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick(QObject *)
{
    if (MessageBox(S("Deseja incluir as Caixas selecionados na reserva?"), S("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QVariant item = m_editor->MainTable->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    for (Q_Selecao->First(); !Q_Selecao->Eof(); Q_Selecao->Next())
        if (Q_Selecao->FieldByName(S("SELECIONADO"))->AsInteger() == 1)
            reserva_item::ReservaCaixa(item, Q_Selecao->FieldByName(S("ID_LOTE_ENTRADA"))->Value());
    m_editor->AtualizaDadosReserva();
    Close();
}

// ---- The item editor's reservations -----------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::montaReservas()
{
    Q_ReservaPallet = NovaQuery(this, S("Q_ReservaPallet"), S(
        "SELECT /*PRG# 271*/ R.ID_ITEM_RESERVA_PALLET, R.SEQUENCIAL_ITEM_PEDIDO, R.ID_PALLET, R.DATA_RESERVA, R.USUARIO_RESERVA,\n"
        "       R.QUANTIDADE_RESERVADA, R.ID_LOTE_SEPARACAO_LEITURA, R.DATA_CANCELAMENTO, R.USUARIO_CANCELAMENTO,\n"
        "       CA.DESCRICAO camara_Descricao, EA.DESCRICAO endereco_Descricao,\n"
        "       (SELECT NVL(SUM(CASE WHEN PR.FORMA_MOVIMENTACAO = 'L' THEN NVL(L.QUANTIDADE, 0) ELSE 1 END), 0)\n"
        "          FROM NOVRA_PCP.LOTE_ENTRADA L JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "         WHERE L.ID_PALLET = R.ID_PALLET AND L.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO) quantidade\n"
        "  FROM novra_ven.item_reserva_pallet R\n"
        "  JOIN NOVRA_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO\n"
        "  LEFT JOIN NOVRA_PCP.PALLET P ON P.ID_PALLET = R.ID_PALLET\n"
        "  LEFT JOIN NOVRA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = P.ID_ENDERECO_ALMOXARIFADO\n"
        "  LEFT JOIN NOVRA_MAT.CAMARA CA ON CA.ID_CAMARA = EA.ID_CAMARA\n"
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido\n"
        " ORDER BY R.ID_ITEM_RESERVA_PALLET"));
    Q_ReservaCaixa = NovaQuery(this, S("Q_ReservaCaixa"), S(
        "SELECT /*PRG# 271*/ R.ID_ITEM_RESERVA_CAIXA, R.SEQUENCIAL_ITEM_PEDIDO, R.ID_LOTE_ENTRADA, R.DATA_RESERVA, R.USUARIO_RESERVA,\n"
        "       R.ID_LOTE_SEPARACAO_LEITURA, R.DATA_CANCELAMENTO, R.USUARIO_CANCELAMENTO, L.ID_PALLET,\n"
        "       CA.DESCRICAO camara_Descricao, EA.DESCRICAO endereco_Descricao\n"
        "  FROM novra_ven.item_reserva_caixa R\n"
        "  LEFT JOIN NOVRA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA\n"
        "  LEFT JOIN NOVRA_PCP.PALLET P ON P.ID_PALLET = L.ID_PALLET\n"
        "  LEFT JOIN NOVRA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = NVL(P.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)\n"
        "  LEFT JOIN NOVRA_MAT.CAMARA CA ON CA.ID_CAMARA = EA.ID_CAMARA\n"
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido\n"
        " ORDER BY R.ID_ITEM_RESERVA_CAIXA"));
    Q_Reserva = NovaQuery(this, S("Q_Reserva"), S(
        "SELECT /*PRG# 271*/ NVL((SELECT SUM(RP.QUANTIDADE_RESERVADA) FROM novra_ven.item_reserva_pallet RP WHERE RP.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido), 0)\n"
        "     + (SELECT COUNT(*) FROM novra_ven.item_reserva_caixa RC WHERE RC.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido) total_reserva FROM DUAL"));
    DS_ReservaPallet = new TDataSource(this);
    DS_ReservaPallet->SetDataSet(Q_ReservaPallet);
    DS_ReservaCaixa = new TDataSource(this);
    DS_ReservaCaixa->SetDataSet(Q_ReservaCaixa);

    GroupBox2 = nomeado(new TGroupBox(TabSheet2, S(" Reservas ")), "GroupBox2");
    auto *g = new QGridLayout(GroupBox2);
    auto botao = [&](TSpeedButton *&b, const char *nome, const char *dica, void (TF_DigitacaoPedidoDetalheProduto::*acao)(QObject *)) {
        b = nomeado(new TSpeedButton(GroupBox2, QString()), nome);
        b->setToolTip(S(dica));
        b->setText(S(dica));
        b->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
        return b;
    };
    auto *bp = new QHBoxLayout;
    bp->addWidget(new TLabel(GroupBox2, S("Pallets")));
    bp->addWidget(botao(btnReservaPallet, "btnReservaPallet", "Inclui Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick));
    bp->addWidget(botao(btnExcluiReservaPallet, "btnExcluiReservaPallet", "Exclui Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick));
    bp->addStretch(1);
    auto *bc = new QHBoxLayout;
    bc->addWidget(new TLabel(GroupBox2, S("Caixas")));
    bc->addWidget(botao(btnReservaCaixa, "btnReservaCaixa", "Inclui Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick));
    bc->addWidget(botao(btnExcluiReservaCaixa, "btnExcluiReservaCaixa", "Exclui Itens Pedido", &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick));
    bc->addStretch(1);
    g->addLayout(bp, 0, 0);
    g->addLayout(bc, 0, 1);
    DBGridResrvaPallet = nomeado(new TDBGrid(GroupBox2), "DBGridResrvaPallet");
    DBGridResrvaPallet->SetReadOnly(true);
    DBGridResrvaPallet->AddColumn(S("ID_PALLET"), S("Pallet"), 60);
    DBGridResrvaPallet->AddColumn(S("CAMARA_DESCRICAO"), S("Câmara"), 90);
    DBGridResrvaPallet->AddColumn(S("ENDERECO_DESCRICAO"), S("Endereço"), 90);
    DBGridResrvaPallet->AddColumn(S("QUANTIDADE"), S("Qtde."), 50);
    DBGridResrvaPallet->AddColumn(S("QUANTIDADE_RESERVADA"), S("Reserva"), 50);
    DBGridResrvaPallet->SetDataSource(DS_ReservaPallet);
    DBGridReservaCaixas = nomeado(new TDBGrid(GroupBox2), "DBGridReservaCaixas");
    DBGridReservaCaixas->SetReadOnly(true);
    DBGridReservaCaixas->AddColumn(S("ID_LOTE_ENTRADA"), S("Número Caixa"), 80);
    DBGridReservaCaixas->AddColumn(S("ID_PALLET"), S("Pallet"), 60);
    DBGridReservaCaixas->AddColumn(S("CAMARA_DESCRICAO"), S("Câmara"), 90);
    DBGridReservaCaixas->AddColumn(S("ENDERECO_DESCRICAO"), S("Endereço"), 90);
    DBGridReservaCaixas->SetDataSource(DS_ReservaCaixa);
    g->addWidget(DBGridResrvaPallet, 1, 0);
    g->addWidget(DBGridReservaCaixas, 1, 1);
    auto *totais = new QHBoxLayout;
    lblTotalDoItem = nomeado(new TLabel(GroupBox2, S("Total do Ítem:")), "lblTotalDoItem");
    lblTotalDoITemValor = nomeado(new TLabel(GroupBox2), "lblTotalDoITemValor");
    lblFaltam = nomeado(new TLabel(GroupBox2, S("Faltam:")), "lblFaltam");
    lblFaltamValor = nomeado(new TLabel(GroupBox2), "lblFaltamValor");
    lblFaltamValor->setStyleSheet(S("font-weight: bold; color: red;"));
    for (QWidget *w : {static_cast<QWidget *>(lblTotalDoItem), static_cast<QWidget *>(lblTotalDoITemValor), static_cast<QWidget *>(lblFaltam),
                       static_cast<QWidget *>(lblFaltamValor)})
        totais->addWidget(w);
    totais->addStretch(1);
    g->addLayout(totais, 2, 0, 1, 2);
    qobject_cast<QVBoxLayout *>(TabSheet2->layout())->addWidget(GroupBox2, 1);
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva()
{
    TQuery *it = item();
    if (!it)
        return;
    const QVariant sequencial = it->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    for (TQuery *q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        q->Close();
        q->ParamByName(S("sequencial_item_pedido"))->SetValue(sequencial);
        q->Open();
    }
    const double quantidade = std::round(it->FieldByName(S("QUANTIDADE"))->AsFloat());
    const double restante = quantidade - std::round(Q_Reserva->FieldByName(S("total_reserva"))->AsFloat());
    lblFaltamValor->SetCaption(restante < 1 ? S("0") : FormatFloat(S("00"), restante));
    lblTotalDoITemValor->SetCaption(FormatFloat(S("00"), quantidade));
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(QObject *)
{
    auto *f = new TF_DigitacaoPedidoDetalheReservaPallet(this);
    f->AbreSelecao(item()->FieldByName(S("SEQUENCIAL_PRODUTO"))->AsFloat());
    f->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(QObject *)
{
    auto *f = new TF_DigitacaoPedidoDetalheReservaCaixa(this);
    f->AbreSelecao(item()->FieldByName(S("SEQUENCIAL_PRODUTO"))->AsFloat());
    f->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(QObject *)
{
    if (!Q_ReservaPallet->Active() || Q_ReservaPallet->IsEmpty())
        return;
    if (MessageBox(S("Deseja excluir o Pallet da reserva?"), S("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto q = NovaConsulta(S("DELETE FROM novra_ven.item_reserva_pallet WHERE id_item_reserva_pallet = :id"));
    q->ParamByName(S("id"))->SetValue(Q_ReservaPallet->FieldByName(S("ID_ITEM_RESERVA_PALLET"))->Value());
    q->ExecSQL();
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(QObject *)
{
    if (!Q_ReservaCaixa->Active() || Q_ReservaCaixa->IsEmpty())
        return;
    if (MessageBox(S("Deseja excluir a Caixa da reserva?"), S("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto q = NovaConsulta(S("DELETE FROM novra_ven.item_reserva_caixa WHERE id_item_reserva_caixa = :id"));
    q->ParamByName(S("id"))->SetValue(Q_ReservaCaixa->FieldByName(S("ID_ITEM_RESERVA_CAIXA"))->Value());
    q->ExecSQL();
    AtualizaDadosReserva();
}
