// Around the order detail's header and item list: enabling an order without the taxpayer query
// (reason, approver's login, client occurrence), items from an occurrence bulletin under
// re-billing, a product replaced by its components, the cut screens, the card history, the
// reserved invoice number panel, the price index and the transfer-order lock.
#include "db/DatabaseError.h"
#include "framework/U_Login_Confirmacao.h"
#include "module/U_Erro.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "oracle/Functions.h"
#include "orders/U_CortePedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "orders/U_MotivoSintegra.h"
#include "returns/U_BoletimRefaturamento.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <functional>

namespace {

// Shared by the two places that refuse for lack of the right: the user who clicks the button and
// the person who logs in as approver.
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Habilitar o Pedido");

// Reads the right from the employee table on each call, so a change there takes effect without a
// new session. The name is trimmed and upper-cased first because the comparison with f.username is
// exact. A user with no row gets false, as does one whose flag is anything but 1.
bool liberaSemSintegra(const QString &usuario)
{
    auto q = NovaConsulta(QStringLiteral(" SELECT f.libera_pedido_sem_sintegra, f.username from novra_rh.funcionario f where f.username = trim(:USUARIO)"));
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario.trimmed().toUpper());
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

void aviso(const QString &t) { MessageBox(t, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

}  // namespace

// Creates the controls, queries and handlers that the rest of the code here uses. It has to run
// before mostraMixDistribuicaoHabilitacao, which binds DBNotaDevolucao and lbDescEntradaDev, and
// before any click that opens Q_Composicao or the two re-billing queries, since those pointers are
// filled here.
void TF_DigitacaoPedidoDetalhe::criaMixDistribuicaoHabilitacao()
{
    btnHabilitaPedido->OnClick = [this](QObject *s) { btnHabilitaPedidoClick(s); };

    auto *bo = new QHBoxLayout(gbAdicionaItensBO);
    B_AdicionaItens = new TButton(gbAdicionaItensBO, QStringLiteral("Adicionar Itens"));
    B_AdicionaItens->setObjectName(QStringLiteral("B_AdicionaItens"));
    B_AdicionaItens->setToolTip(QStringLiteral("Inclui Produto do Boletim de Ocorrência"));
    b_Composicao = new TButton(gbAdicionaItensBO, QStringLiteral("Composição"));
    b_Composicao->setObjectName(QStringLiteral("b_Composicao"));
    b_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    // Starts disabled; b_ComposicaoClick tests this state itself and does nothing while the button
    // stays so.
    b_Composicao->setEnabled(false);
    bo->addWidget(B_AdicionaItens);
    bo->addWidget(b_Composicao);
    bo->addStretch(1);
    B_AdicionaItens->OnClick = [this](QObject *s) { B_AdicionaItensClick(s); };
    b_Composicao->OnClick = [this](QObject *s) { b_ComposicaoClick(s); };
    // The menu entries press the button instead of calling the handler, so button and menu share
    // one path and any change to the handler serves both.
    miIncluirProdutoBoletim->OnClick = [this](QObject *) { B_AdicionaItens->Click(); };
    miIncluirProdutoComposicao->OnClick = [this](QObject *) { b_Composicao->Click(); };

    btnListaCortesProdutos->setToolTip(QStringLiteral("Lista de Cortes de Produtos"));
    btnCortarProdutoPedido->setToolTip(QStringLiteral("Cortar Produto do Pedido"));
    btnListaCortesProdutos->OnClick = [this](QObject *s) { btnListaCortesProdutosClick(s); };
    btnCortarProdutoPedido->OnClick = [this](QObject *s) { btnCortarProdutoPedidoClick(s); };
    miListaCortes->OnClick = [this](QObject *) { btnListaCortesProdutos->Click(); };
    miCortarProduto->OnClick = [this](QObject *) { btnCortarProdutoPedido->Click(); };

    auto *pagamento = new QHBoxLayout(pnlSituacaoPagamento);
    btnSituacaoPagamento = new TButton(pnlSituacaoPagamento, QStringLiteral("Histórico Pagamento"));
    btnSituacaoPagamento->setObjectName(QStringLiteral("btnSituacaoPagamento"));
    btnSituacaoPagamento->setToolTip(QStringLiteral("Consultar Histórico das Transações de Pagamento"));
    btnSituacaoPagamento->OnClick = [this](QObject *s) { btnSituacaoPagamentoClick(s); };
    pagamento->addStretch(1);
    pagamento->addWidget(btnSituacaoPagamento);

    Q_boletim_ocorrencia_dev_item = new TQuery(this);
    Q_boletim_ocorrencia_dev_item->SetName(QStringLiteral("Q_boletim_ocorrencia_dev_item"));
    Q_boletim_ocorrencia_dev_item->SetDatabaseName(QStringLiteral("Data_Base"));
    // Gives one row per product, unit price, unit and destination client of the bulletin, taking
    // lines meant for this client and lines with no destination. The line total multiplies the
    // price by weight or by count depending on the unit: a line with weight 12.5, quantity 2 and
    // price 10 is worth 125 when its unit is KG or null, and 20 in any other unit. The price of
    // the original order item wins over the bulletin's when that item is found.
    Q_boletim_ocorrencia_dev_item->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 8339*/ BI.SEQUENCIAL_PRODUTO, BI.ID_BOLETIM_OCORRENCIA ID_BOLETIM_OCORRENCIA_DEV,\n"
        "       SUM(NVL(BI.PESO, 0)) PESO_BO, SUM(NVL(BI.QUANTIDADE, 0)) QUANTIDADE_BO, BI.VALOR_UNITARIO VALOR_UNITARIO_BO,\n"
        "       SUM(CASE WHEN NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') = 'KG' THEN NVL(BI.PESO, 0) ELSE NVL(BI.QUANTIDADE, 0) END * NVL(BI.VALOR_UNITARIO, 0)) VALOR_TOTAL_BO,\n"
        "       NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') CODIGO_UNIDADE_MEDIDA_BO, NVL(MAX(IT.TIPO_UNIDADE_MEDIDA), 'P') TIPO_UNIDADE_MEDIDA,\n"
        "       MAX(IT.QUANTIDADE_EXPEDIDO) QUANTIDADE_EXPEDIDO, MAX(IT.UNIDADE_MEDIDA_FATURAMENTO) UNIDADE_MEDIDA_FATURAMENTO,\n"
        "       MAX(IT.PERMITE_CARREGAR_PRODUCAO_DIA) PERMITE_CARREGAR_PRODUCAO_DIA, MAX(IT.QUANTIDADE_FATURAMENTO) QUANTIDADE_FATURAMENTO,\n"
        "       NVL(MAX(IT.VALOR_UNITARIO), BI.VALOR_UNITARIO) VALOR_UNITARIO, MAX(IT.VALOR_UNITARIO_FATURAMENTO) VALOR_UNITARIO_FATURAMENTO,\n"
        "       MAX(IT.VALOR_UNITARIO_TABELA) VALOR_UNITARIO_TABELA, MAX(IT.SEQUENCIAL_PRODUTO_FATURAMENTO) SEQUENCIAL_PRODUTO_FATURAMENTO,\n"
        "       MAX(IT.MODO_EMBARQUE) MODO_EMBARQUE, MAX(PR.QUANTIDADE_EMBALAGEM) QUANTIDADE_EMBALAGEM, B.TIPO_REFATURAMENTO,\n"
        "       NVL(PA.RASTREABILIDADE_REFATURAMENTO, 0) RASTREABILIDADE_REFATURAMENTO, BI.CLIENTE_DESTINO_REFATURAMENTO\n"
        "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
        "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = B.CODIGO_EMPRESA\n"
        "  LEFT JOIN NOVRA_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO\n"
        " WHERE BI.ID_BOLETIM_OCORRENCIA = :ID_BOLETIM_OCORRENCIA_DEV\n"
        "   AND (BI.CLIENTE_DESTINO_REFATURAMENTO = :CLIENTE_REFATURAMENTO OR BI.CLIENTE_DESTINO_REFATURAMENTO IS NULL)\n"
        " GROUP BY BI.SEQUENCIAL_PRODUTO, BI.ID_BOLETIM_OCORRENCIA, BI.VALOR_UNITARIO, NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG'), B.TIPO_REFATURAMENTO,\n"
        "          PA.RASTREABILIDADE_REFATURAMENTO, BI.CLIENTE_DESTINO_REFATURAMENTO\n"
        " ORDER BY BI.SEQUENCIAL_PRODUTO"));

    // One list feeds the SELECT, the column list of the INSERT and its values, so the three cannot
    // drift apart. A column added here is bound to the field of the same name, and
    // B_AdicionaItensClick then has to fill it or leave it null.
    const QStringList colunas{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                              QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_UNITARIO"), QStringLiteral("TIPO_UNIDADE_MEDIDA"),
                              QStringLiteral("MODO_EMBARQUE"), QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"), QStringLiteral("EXPEDIDO"),
                              QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), QStringLiteral("QUANTIDADE_FATURAMENTO"),
                              QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO"), QStringLiteral("VALOR_UNITARIO_TABELA"), QStringLiteral("QUANTIDADE_EXPEDIDO"),
                              QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("QUANTIDADE_PESO_BRUTO"), QStringLiteral("TRAVA_QTDE_ITEM_REFATURADO")};
    Q_IncluirItemRefaturamento = new TQuery(this);
    Q_IncluirItemRefaturamento->SetName(QStringLiteral("Q_IncluirItemRefaturamento"));
    Q_IncluirItemRefaturamento->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_IncluirItemRefaturamento->SQL.SetText(QStringLiteral("SELECT /*PRG# 8339*/ %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO")
                                                .arg(colunas.join(QStringLiteral(", "))));
    // With cached updates, Post keeps the new row in memory; it reaches the table when the
    // AfterPost handler applies it through the update object. That object is given just an insert
    // statement, so this query serves to add items, not to change or delete them.
    Q_IncluirItemRefaturamento->SetCachedUpdates(true);
    UPD_IncluirItemRefaturamento = new TUpdateSQL(this);
    QStringList valores;
    // Each value is the parameter named after its column, with two exceptions: EXPEDIDO is written
    // as the constant 1 whatever the dataset holds, and QUANTIDADE_EXPEDIDO is made a whole number
    // by the database, so 2.4 is stored as 2.
    for (const QString &c : colunas)
        valores << (c == QLatin1String("EXPEDIDO") ? QStringLiteral("1")
                    : c == QLatin1String("QUANTIDADE_EXPEDIDO") ? QStringLiteral("ROUND(ROUND(:QUANTIDADE_EXPEDIDO)+0.499)")
                                                                 : QLatin1Char(':') + c);
    UPD_IncluirItemRefaturamento->InsertSQL.SetText(
        QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (%1)\nVALUES (%2)").arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    Q_IncluirItemRefaturamento->SetUpdateObject(UPD_IncluirItemRefaturamento);
    // The pair splits the work of a Post: the first checks the credit limit and can stop it, the
    // second sends the row to the database. A refused item therefore never gets as far as the
    // table.
    Q_IncluirItemRefaturamento->BeforePost = [this](TDataSet *d) { Q_IncluirItemRefaturamentoBeforePost(d); };
    Q_IncluirItemRefaturamento->AfterPost = [this](TDataSet *d) { Q_IncluirItemRefaturamentoAfterPost(d); };

    Q_Composicao = new TQuery(this);
    Q_Composicao->SetName(QStringLiteral("Q_Composicao"));
    Q_Composicao->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Composicao->SQL.SetText(QStringLiteral("SELECT /*PRG# 8339*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE FROM NOVRA_VEN.COMPOSICAO C\n"
                                             " WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ORDER BY C.SEQUENCIAL_PRODUTO_FILHO"));
    // The loop runs before the edit, button and text below are created, so it moves just the
    // labels the panel already had into the layout, and they come out to the left of the new
    // controls.
    auto *nota = new QHBoxLayout(pnlNotaDevolucao);
    for (TLabel *rotulo : pnlNotaDevolucao->findChildren<TLabel *>(Qt::FindDirectChildrenOnly))
        nota->addWidget(rotulo);
    DBNotaDevolucao = new TDBEdit(pnlNotaDevolucao);
    DBNotaDevolucao->setObjectName(QStringLiteral("DBNotaDevolucao"));
    b_nota_dev = new TSpeedButton(pnlNotaDevolucao, QStringLiteral("..."));
    b_nota_dev->setObjectName(QStringLiteral("b_nota_dev"));
    b_nota_dev->setFixedWidth(24);
    lbDescEntradaDev = new TDBText(pnlNotaDevolucao);
    lbDescEntradaDev->setObjectName(QStringLiteral("DESC_ENTRADA_DEV"));
    nota->addWidget(DBNotaDevolucao);
    nota->addWidget(b_nota_dev);
    nota->addWidget(lbDescEntradaDev, 1);
    DBNotaDevolucao->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBNotaDevolucaoKeyDown(s, k, m); };
    DBNotaDevolucao->OnExit = [this](QObject *s) { DBNotaDevolucaoExit(s); };
    b_nota_dev->OnClick = [this](QObject *s) { b_nota_devClick(s); };

    criaMix();
    criaDistribuicao();
}

void TF_DigitacaoPedidoDetalhe::mostraMixDistribuicaoHabilitacao()
{
    // Without an open order or its list there is nothing to bind to, and the campo calls further
    // down would have no dataset behind them.
    if (!MainTable || !lista())
        return;
    // The note's key and its description are both shown from the list's data source.
    // DBNotaDevolucaoExit writes DESC_ENTRADA_DEV, and the text beside the edit follows that
    // field.
    DBNotaDevolucao->SetDataSource(lista()->DS_MainTable);
    DBNotaDevolucao->SetDataField(QStringLiteral("NOTA_DEVOLUCAO"));
    lbDescEntradaDev->SetDataSource(lista()->DS_MainTable);
    lbDescEntradaDev->SetDataField(QStringLiteral("DESC_ENTRADA_DEV"));
    ExibeNumeroReservado();
    ValidaIndiceDolar();
    mostraMix();
    if (cbDistribuicaoRede->isChecked() && PageControl1->ActivePage() == tabDistribuicaoRede)
        montaGridDistribuicaoRede();
    // Last: nothing after it may give the controls back.
    VerificaOrdemTransferencia(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    // Acts on the flag that the call just before it has set for this order. In the reverse order
    // it would lock or free the screen by the answer for the order shown previously.
    BloqueiaPedidoOrdemTransferencia();
}

// ---- Enabling without the registry query ------------------------------------------------------

QString TF_DigitacaoPedidoDetalhe::aprovadorSemSintegra()
{
    // An empty result means no approval, for two different reasons: the login was not completed,
    // which is silent, or the person lacks the right, which shows the warning. Callers test just
    // for empty and must not add a message of their own.
    std::unique_ptr<TF_Login_Confirmacao> login(CreateForm<TF_Login_Confirmacao>(this));
    login->ShowModal();
    if (!login->conectou)
        return QString();
    // The one who logs in approves: the right is theirs, not the typist's.
    const QString aprovador = login->current_user.trimmed().toUpper();
    if (!liberaSemSintegra(aprovador)) {
        aviso(kSemPermissao);
        return QString();
    }
    return aprovador;
}

// Two people may be involved: the user of the session needs the right even to start, and then
// whoever logs in needs it too. After that come the reason, the change of SITUACAO_SINTEGRA to F,
// the client occurrence and the saving of the order.
void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(QObject *)
{
    if (!liberaSemSintegra(UsuarioBanco())) {
        aviso(kSemPermissao);
        return;
    }
    try {
        const QString aprovador = aprovadorSemSintegra();
        if (aprovador.isEmpty())
            return;
        {
            // The inner block destroys the reason dialog before Grava runs. A dialog closed
            // without ok changes nothing on the order, but the flow still goes on to Grava below.
            std::unique_ptr<TF_MotivoSintegra> motivo(CreateForm<TF_MotivoSintegra>(this));
            motivo->ShowModal();
            if (motivo->ok) {
                // Caption and situation are kept before they are changed, because the handler
                // below has to put both back if the occurrence cannot be written.
                const QString legenda = lbSituacaoSefaz->Caption();
                lbSituacaoSefaz->SetCaption(QStringLiteral("HABILITADO PELO USUÁRIO"));
                if (!inserindo() && !editando())
                    MainTable->Edit();
                // Kept as a variant, not as text, so the field gets back the value it had,
                // including an empty one.
                const QVariant situacao = campo("SITUACAO_SINTEGRA")->Value();
                campo("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
                try {
                    // The occurrence is written before the order is saved. F is so far just in the
                    // dataset, so a failure here can still be undone by restoring the field, with
                    // nothing to reverse in the order's table. The button is disabled after the
                    // insert, hence it stays usable when the insert fails.
                    RegistraOcorrenciaCliente(motivo->Memo1->Text(), campo("CODIGO_CLIENTE")->AsFloat());
                    btnHabilitaPedido->setEnabled(false);
                } catch (const std::exception &) {
                    // Without its occurrence the order is not enabled: it stays as it was and the
                    // failure is told.
                    campo("SITUACAO_SINTEGRA")->SetValue(situacao);
                    lbSituacaoSefaz->SetCaption(legenda);
                    MessageBox(QStringLiteral("Não foi possível registrar a ocorrência do cliente; o pedido não foi habilitado.\n") +
                                   MensagemDaExcecao(std::current_exception()),
                               QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
                }
            }
        }
        // Reached both with the situation changed and with it restored or untouched. Once saved,
        // the order is put back into edit so that the user can go on typing.
        Grava();
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    } catch (...) {
        // The enabling dialogs end the action silently.
    }
}

// Writes the reason as an entry in the client's history, with the key drawn from the sequence and
// the dates from the server clock. USUARIO is Oracle's USER, the database user of the session that
// runs the insert; the approver's name is not a parameter. Errors are left to the caller, which
// depends on the exception to undo the enabling.
void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaCliente(const QString &texto, double codigoCliente)
{
    auto q = NovaConsulta(QStringLiteral(
        "INSERT INTO NOVRA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO,\n"
        "       DATA_CRIACAO, USUARIO)\n"
        "VALUES (NOVRA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'O', 0, :HISTORICO, SYSDATE, USER)"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(codigoCliente);
    q->ParamByName(QStringLiteral("HISTORICO"))->SetAsString(texto);
    q->ExecSQL();
}

// ---- Items of an occurrence bulletin ----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(QObject *)
{
    // Works in stages: save the order, prepare the re-billing, settle the client's situation, copy
    // the bulletin lines, reload the grid. The button's state is read once here, so a later step
    // that changes it does not alter the course. With the button disabled, just the situation
    // check and the reload remain.
    const bool habilitado = B_AdicionaItens->isEnabled();
    bool preparado = false;
    // Read before the save below, so a new order must already carry its key at this point; the
    // same value is used for every item and for the final update.
    const double pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
    if (habilitado) {
        if (inserindo() || editando()) {
            try {
                // The order is saved first because the items are inserted in their own table under
                // its key. If saving fails, the action ends here with nothing prepared.
                Grava();
            } catch (...) {
                return;
            }
            // vRefaturamento is shared with b_ComposicaoClick and is created by whichever runs
            // first. When the order was being edited, its dataset and bulletin are refreshed here;
            // otherwise an existing object is kept as it stands and a new one is made just when
            // there is none.
            if (!vRefaturamento)
                vRefaturamento = std::make_shared<TRefaturamento>();
            vRefaturamento->Q_Pedido = MainTable;
            vRefaturamento->idBoletimOcorrenciaDev = vIdBoletimOcorrenciaDev;
            if (MainTable->State() != TDataSetState::dsEdit)
                MainTable->Edit();
        }
        if (!vRefaturamento) {
            vRefaturamento = std::make_shared<TRefaturamento>();
            vRefaturamento->Q_Pedido = MainTable;
            vRefaturamento->idBoletimOcorrenciaDev = vIdBoletimOcorrenciaDev;
        }
        try {
            GeraRomaneioRefaturamento(*vRefaturamento, pedido, vIdBoletimOcorrenciaDev);
        } catch (const EAbort &) {
            // A deliberate stop passes straight through: it neither undoes the re-billing nor
            // shows the error box, unlike the other exceptions handled below.
            throw;
        } catch (const std::exception &e) {
            DesfazPedidoRefaturamento(*vRefaturamento, pedido);
            MessageBox(QStringLiteral("Não foi possível incluir o pedido. ") + QLatin1Char('\r') + QString::fromUtf8(e.what()), QStringLiteral("Erro"),
                       MB_OK | MB_ICONERROR);
            return;
        }
        preparado = true;
    }
    // B ends the action, N asks the user and then requires an approver, and any other value goes
    // straight on. Since an approval turns N into F, the next click on the same order asks
    // nothing.
    const QString sintegra = campo("SITUACAO_SINTEGRA")->AsString();
    if (sintegra == QLatin1String("B")) {
        MessageBox(QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    if (sintegra == QLatin1String("N")) {
        if (MessageBox(QStringLiteral("Não foi possível consultar o Cliente na Sefaz.") + QLatin1Char('\r') + QStringLiteral("Deseja continuar a digitação do pedido?") +
                           QLatin1Char('\r') + QStringLiteral("Obs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição."),
                       QString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Enabled by a user means by someone allowed to, who logs in to say so.
        if (aprovadorSemSintegra().isEmpty())
            return;
        if (!inserindo() && !editando())
            MainTable->Edit();
        // Changed in the dataset alone; this method does not save the order again, so the new
        // situation is stored with the next save.
        campo("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
    }
    // The items are copied after both conditions hold: the button was enabled at the start and the
    // preparation ended without error.
    if (habilitado && preparado) {
        Q_boletim_ocorrencia_dev_item->Close();
        Q_boletim_ocorrencia_dev_item->ParamByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(vIdBoletimOcorrenciaDev);
        Q_boletim_ocorrencia_dev_item->ParamByName(QStringLiteral("CLIENTE_REFATURAMENTO"))->SetValue(campo("CODIGO_CLIENTE")->Value());
        Q_boletim_ocorrencia_dev_item->Open();
        TQuery *bo = Q_boletim_ocorrencia_dev_item;
        // Short accessor for the current bulletin line. Its counterpart g, further down, addresses
        // the new item, so a line such as g(c) from f(c) copies from bulletin to order.
        auto f = [bo](const char *c) { return bo->FieldByName(QString::fromLatin1(c)); };
        for (bo->First(); !bo->Eof(); bo->Next()) {
            const double produto = f("SEQUENCIAL_PRODUTO")->AsFloat();
            // The production-day permission is taken from the product as it is now, not from the
            // original item, although the bulletin query brings that one too. A product that is
            // not found leaves it null.
            auto permite = NovaConsulta(QStringLiteral(" Select /*PRG #270*/ permite_carregar_producao_dia from novra_ven.produto  where sequencial_produto = :P"));
            permite->ParamByName(QStringLiteral("P"))->SetAsFloat(produto);
            permite->Open();
            const QVariant permiteDia = permite->IsEmpty() ? QVariant() : permite->Fields(0)->Value();
            QVariant existente;
            try {
                auto ja = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :P AND SEQUENCIAL_PEDIDO = :PEDIDO"));
                ja->ParamByName(QStringLiteral("P"))->SetAsFloat(produto);
                ja->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
                ja->Open();
                if (!ja->IsEmpty())
                    existente = ja->Fields(0)->Value();
            } catch (const EAbort &) {
                // Just a deliberate stop leaves the loop here. After any other error in the
                // lookup, existente stays null and the product is treated as not yet in the order.
                throw;
            } catch (...) {
            }
            // A product already in the order is left as it is, so the button can be pressed again
            // without doubling items. With bulletin products 10, 11 and 12 and an order that
            // already holds 11, just 10 and 12 go on. Another bulletin row for the same product,
            // at a different price for instance, is skipped for the same reason once the first has
            // been written.
            if (!existente.isNull())
                continue;
            // The quantity and weight of the new item come from this procedure, not from the sums
            // of the bulletin query; those sums serve just for the billing quantity further down.
            auto sp = NovaConsulta(QStringLiteral(
                "BEGIN NOVRA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO(:p_id_boletim_ocorrencia, :p_sequencial_produto,\n"
                "  :p_sequencial_pedido_refatura, :p_cliente_destino, :p_quantidade_refaturar, :p_peso_refaturar, :p_qtde_peso_bruto_refatura); END;"));
            sp->ParamByName(QStringLiteral("p_id_boletim_ocorrencia"))->SetAsFloat(vIdBoletimOcorrenciaDev);
            sp->ParamByName(QStringLiteral("p_sequencial_produto"))->SetAsFloat(produto);
            sp->ParamByName(QStringLiteral("p_sequencial_pedido_refatura"))->SetAsFloat(0);
            sp->ParamByName(QStringLiteral("p_cliente_destino"))->SetValue(f("CLIENTE_DESTINO_REFATURAMENTO")->Value());
            // These three carry the results back. They are declared as input and output, so each
            // needs a value before the call and starts at 0.
            for (const char *saida : {"p_quantidade_refaturar", "p_peso_refaturar", "p_qtde_peso_bruto_refatura"}) {
                TParam *p = sp->ParamByName(QString::fromLatin1(saida));
                p->ParamType = TParamType::ptInputOutput;
                p->SetAsFloat(0);
            }
            sp->ExecSQL();
            const double quantidade = sp->ParamByName(QStringLiteral("p_quantidade_refaturar"))->AsFloat();
            const double peso = sp->ParamByName(QStringLiteral("p_peso_refaturar"))->AsFloat();
            // Both figures must be above zero. A product that comes back with quantity 3 and
            // weight 0 adds no item, and the loop moves on to the next line.
            if (quantidade <= 0 || peso <= 0)
                continue;
            TQuery *it = Q_IncluirItemRefaturamento;
            try {
                // Opened when the first item is really needed and kept open for the following
                // ones. The order parameter is set just at this moment, which is why the query has
                // to be closed at the end.
                if (!it->Active()) {
                    it->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
                    it->Open();
                }
                auto g = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
                it->Append();
                // The key is fetched beforehand because the insert statement takes it from the
                // field instead of calling the sequence itself.
                g("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_ITEM_PEDIDO")));
                g("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
                g("SEQUENCIAL_PRODUTO")->SetAsFloat(produto);
                // P means the item is measured by weight. With weight 25.5 and quantity 3, a P
                // item gets QUANTIDADE 25.5 and any other gets 3. The bulletin query turns a
                // missing type into P, so a line without an original item counts as weight.
                const bool pesoItem = f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P");
                g("QUANTIDADE")->SetAsFloat(pesoItem ? peso : quantidade);
                g("QUANTIDADE_PESO_BRUTO")->SetAsFloat(sp->ParamByName(QStringLiteral("p_qtde_peso_bruto_refatura"))->AsFloat());
                g("VALOR_UNITARIO")->SetValue(f("VALOR_UNITARIO")->Value());
                g("TIPO_UNIDADE_MEDIDA")->SetValue(f("TIPO_UNIDADE_MEDIDA")->Value());
                g("VALOR_UNITARIO_TABELA")->SetValue(f("VALOR_UNITARIO_TABELA")->Value());
                g("PERMITE_CARREGAR_PRODUCAO_DIA")->SetValue(permiteDia);
                // An item is traced when the company's parameter is on and its original shipping
                // mode was not B. For quantity 4 and weight 40, a traced item gets mode L, the
                // lock flag 1 and shipped figures of 0 and 0; an untraced one gets mode B, flag 0
                // and shipped figures of 4 and 40. These four fields depend on each other and have
                // to change together.
                const bool rastreia = f("RASTREABILIDADE_REFATURAMENTO")->AsInteger() != 0 && f("MODO_EMBARQUE")->AsString() != QLatin1String("B");
                g("MODO_EMBARQUE")->SetAsString(rastreia ? QStringLiteral("L") : QStringLiteral("B"));
                g("TRAVA_QTDE_ITEM_REFATURADO")->SetAsInteger(rastreia ? 1 : 0);
                g("QUANTIDADE_EXPEDIDO")->SetAsFloat(rastreia ? 0 : quantidade);
                g("QUANTIDADE_PESO")->SetAsFloat(rastreia ? 0 : peso);
                for (const char *c : {"UNIDADE_MEDIDA_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO_FATURAMENTO"})
                    g(c)->SetValue(f(c)->Value());
                // The original billing quantity just decides whether there is one. If it was null
                // it stays null; otherwise the bulletin's own total replaces it. An original 100
                // with 30 kg in the bulletin gives 30.
                if (f("QUANTIDADE_FATURAMENTO")->IsNull())
                    g("QUANTIDADE_FATURAMENTO")->Clear();
                else
                    g("QUANTIDADE_FATURAMENTO")->SetAsFloat(f("CODIGO_UNIDADE_MEDIDA_BO")->AsString() != QLatin1String("KG") ? f("QUANTIDADE_BO")->AsFloat()
                                                                                                                          : f("PESO_BO")->AsFloat());
                // Triggers both handlers in turn: the credit check with the addition to the order
                // total, then the insert into the table.
                it->Post();
            } catch (...) {
                // When the credit limit refused the item, the handler has already cancelled it and
                // the dataset is back in browse, so there is nothing to cancel; other errors may
                // leave the row half entered. The break drops the remaining bulletin lines, while
                // the items posted before stay in the order.
                if (it->State() != TDataSetState::dsBrowse)
                    it->Cancel();
                AbreItens();
                break;
            }
        }
        if (!bo->IsEmpty()) {
            // The loop leaves the cursor past the last line, so it goes back to the first before
            // the company's parameter is read.
            bo->First();
            if (f("RASTREABILIDADE_REFATURAMENTO")->AsInteger() == 0) {
                // Without tracing, the order as a whole is marked as shipped. The update goes
                // directly to the table, so the open MainTable does not show it until it is read
                // again.
                auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #270*/ NOVRA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
                q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
                q->ExecSQL();
            }
        }
        // Closed so that the next click sets the order parameter anew; left open, the query would
        // be taken as ready and stay on the rows of the earlier order.
        Q_IncluirItemRefaturamento->Close();
    }
    AbreItens();
    ReabrePeso();
}

// Runs before each bulletin item is stored, checks its value against the client's limit and adds
// it to the order total. For 12.5 at 3.30 the value is 41.25, and a total of 100.00 becomes
// 141.25.
void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(TDataSet *d)
{
    const double valor = oracle::roundHalfEven(d->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() * d->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 2);
    // Just new rows with a positive value count. An item priced at zero passes without a credit
    // check and leaves the total alone.
    if (d->State() != TDataSetState::dsInsert || valor <= 0)
        return;
    // The credit is reloaded for each item, ahead of the test. LimiteUltrapassado answers with the
    // text of the refusal, and an empty text means the item may go in.
    CarregaCreditoCliente();
    const QString recusa = LimiteUltrapassado(valor, true);
    if (!recusa.isEmpty()) {
        MessageBox(recusa, QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        // The row is dropped first and then Abort raises the exception that stops the Post. The
        // catch in B_AdicionaItensClick takes it, ends the loop and still reaches the reload.
        // Without the Abort the Post would carry on after the refusal.
        d->Cancel();
        Abort();
    }
    // A field can be changed just while the dataset is in edit or insert. An order already in one
    // of these states is left there, so what the user has typed is kept.
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    campo("VALOR_TOTAL")->SetAsFloat(campo("VALOR_TOTAL")->AsFloat() + valor);
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost(TDataSet *d)
{
    // The cast holds because this handler is attached to Q_IncluirItemRefaturamento alone, which
    // is a TQuery; attaching it to another kind of dataset would break it.
    auto *q = static_cast<TQuery *>(d);
    if (q->UpdatesPending()) {
        // The first call sends the cached row through the insert statement and the second empties
        // the cache. Both are needed after every Post, or the next item would send the earlier one
        // again.
        q->ApplyUpdates();
        q->CommitUpdates();
    }
}

// ---- Composition ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick(QObject *)
{
    // There must be a stored item to replace, so an empty list or a row still being inserted ends
    // the action.
    if (!b_Composicao->isEnabled() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == TDataSetState::dsInsert)
        return;
    if (inserindo() || editando()) {
        // Not wrapped in a try, unlike in B_AdicionaItensClick: an error in saving leaves the
        // method before the item is deleted.
        Grava();
        if (!vRefaturamento)
            vRefaturamento = std::make_shared<TRefaturamento>();
        vRefaturamento->Q_Pedido = MainTable;
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    }
    Q_Composicao->Close();
    Q_Composicao->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    Q_Composicao->Open();
    // Tested before the deletion, so a product without components keeps its item in the order.
    if (Q_Composicao->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não possui composição!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The components take the unit of the bulletin line being re-billed; without one, the
    // replaced item's.
    QVariant tipo;
    // Has to be settled before the Delete below, because afterwards the current row is no longer
    // the replaced item. The bulletin query is still open here if B_AdicionaItensClick loaded it
    // earlier.
    if (Q_boletim_ocorrencia_dev_item->Active() && !Q_boletim_ocorrencia_dev_item->IsEmpty())
        tipo = Q_boletim_ocorrencia_dev_item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->Value();
    else
        tipo = Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("KG") ? QStringLiteral("P") : QStringLiteral("U");
    // The components were already selected by the product of this row, so the loop does not depend
    // on it any more.
    Q_Item_Pedido->Delete();
    for (Q_Composicao->First(); !Q_Composicao->Eof(); Q_Composicao->Next()) {
        const QVariant filho = Q_Composicao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FILHO"))->Value();
        auto permite = NovaConsulta(QStringLiteral(" SELECT /*PRG# 8339*/ PERMITE_CARREGAR_PRODUCAO_DIA FROM NOVRA_VEN.PRODUTO  WHERE SEQUENCIAL_PRODUTO = :P"));
        permite->ParamByName(QStringLiteral("P"))->SetValue(filho);
        permite->Open();
        // Each component goes directly into the table with quantity and price 0 and shipping mode
        // B. The handlers of Q_IncluirItemRefaturamento are not involved, so there is no credit
        // check and the order total does not change. The grid shows the new rows after AbreItens.
        auto q = NovaConsulta(QStringLiteral(
            " INSERT INTO /*PRG# 8339*/ NOVRA_VEN.ITEM_PEDIDO  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,\n"
            "       TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)\n"
            "VALUES (NOVRA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, 0, 0, :TIPO, 'B', :PERMITE)"));
        q->ParamByName(QStringLiteral("PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
        q->ParamByName(QStringLiteral("PRODUTO"))->SetValue(filho);
        q->ParamByName(QStringLiteral("TIPO"))->SetValue(tipo);
        q->ParamByName(QStringLiteral("PERMITE"))->SetValue(permite->IsEmpty() ? QVariant() : permite->Fields(0)->Value());
        q->ExecSQL();
    }
    AbreItens();
    ReabrePeso();
}

// ---- Cuts and the card history ----------------------------------------------------------------

namespace {

// A cut screen shown modally; the items, weight and credit are reloaded after it, also after an error.
template <class Tela>
void mostraCorte(TF_DigitacaoPedidoDetalhe *d, const std::function<Tela *()> &cria)
{
    std::exception_ptr erro;
    try {
        // The screen belongs to this block, so it is already destroyed when the reload starts. The
        // error is stored instead of handled on the spot, which lets the normal and the failed
        // path share the same three calls.
        std::unique_ptr<Tela> f(cria());
        f->ShowModal();
    } catch (...) {
        erro = std::current_exception();
    }
    d->AbreItens();
    d->ReabrePeso();
    d->CarregaCreditoCliente();
    // Raised again after the reload, so the caller still sees the original error. Should one of
    // the reloading calls fail, its own exception leaves instead.
    if (erro)
        std::rethrow_exception(erro);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(QObject *)
{
    if (!btnListaCortesProdutos->isEnabled())
        return;
    // The screen is created by the lambda, inside the try of mostraCorte, so an error while
    // creating it is also followed by the reload.
    mostraCorte<TF_DigitacaoPedidoListaCortesProdutos>(this, [this] { return CreateForm<TF_DigitacaoPedidoListaCortesProdutos>(this, this); });
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(QObject *)
{
    if (!btnCortarProdutoPedido->isEnabled() || Q_Item_Pedido->IsEmpty())
        return;
    // Asked before the screen opens. PodeCortarProduto shows its own message when it refuses, so
    // nothing more is told here.
    if (!PodeCortarProduto(Q_Item_Pedido->FieldByName(QStringLiteral("NOME"))->AsString(),
                           Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat()))
        return;
    mostraCorte<TF_DigitacaoPedidoCorteProduto>(
        this, [this] { return CreateForm<TF_DigitacaoPedidoCorteProduto>(this, static_cast<TDataSet *>(Q_Item_Pedido)); });
}

// An item may be cut while no lot is tied to it. The first argument is not used: the message takes
// code and description from the query. An item that is not found is also allowed through.
bool TF_DigitacaoPedidoDetalhe::PodeCortarProduto(const QString &, double item)
{
    // The LEFT JOIN keeps an item without lots in the result, and COUNT over the lot's key skips
    // the null it brings, so such an item gives 0. COUNT(*) would give 1 and refuse every item. An
    // item with two lots gives 2 and is refused.
    auto q = NovaConsulta(QStringLiteral("SELECT ip.expedido, p.codigo_produto || ' - ' || p.descricao produto, COUNT(ipl.id_item_pedido_lote) lotes\n"
                                         "  FROM novra_ven.item_pedido ip\n"
                                         "  JOIN novra_ven.produto p ON p.sequencial_produto = ip.sequencial_produto\n"
                                         "  LEFT JOIN novra_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
                                         " WHERE ip.sequencial_item_pedido = :ITEM\n"
                                         " GROUP BY ip.expedido, p.codigo_produto, p.descricao"));
    q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("lotes"))->AsInteger() == 0)
        return true;
    MessageBox(QStringLiteral("ATENÇÃO: O produto ") + q->FieldByName(QStringLiteral("produto"))->AsString() +
                   QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(QObject *)
{
    std::unique_ptr<TF_HistoricoTransacaoPagamento> f(CreateForm<TF_HistoricoTransacaoPagamento>(this));
    // The history screen has to know the order before it is shown, as ShowModal does not return
    // until it is closed.
    f->SetSequencialPedido(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    f->ShowModal();
}

// ---- Return note ----------------------------------------------------------------------------

namespace {

// Open entry notes of the company whose category asks for an occurrence bulletin.
const char *const kNotasDevolucao =
    "  FROM novra_mat.nota_entrada t\n"
    "  JOIN novra_mat.categoria_nota_entrada ce ON ce.sequencial_categoria_entrada = t.sequencial_categoria_entrada\n"
    "  JOIN novra_fin.cliente c ON c.codigo_cliente = t.codigo_cliente\n"
    " WHERE t.codigo_empresa = :CODIGO_EMPRESA AND NVL(t.situacao, ' ') NOT IN ('F', 'C') AND ce.SOLICITAR_BOLETIM_OCORRENCIA = 1\n";

}  // namespace

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // F3 follows the state of the button, so the search cannot be opened from the keyboard while
    // it is disabled.
    if (key == VK_F3 && b_nota_dev->isEnabled())
        b_nota_dev->Click();
}

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(QObject *)
{
    SetActiveControl(DBNotaDevolucao);
    // Uses the same conditions as the check in DBNotaDevolucaoExit, through the shared text, so a
    // note offered here is one that the check also accepts. In them, a null situation is turned
    // into a blank and counts as open; compared directly, NOT IN would drop it.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#270*/ t.sequencial_nota_entrada \"Chave\", t.especie \"Espécie\", t.serie \"Série\", t.nota_entrada \"Documento\",\n"
                       "       t.data_emissao \"Data Emissão\", t.data_entrada \"Data Entrada\", c.codigo_cliente \"Código Cliente\",\n"
                       "       c.razao_social \"Razão Social\", c.cgc \"CNPJ\"\n") +
            QString::fromLatin1(kNotasDevolucao) + QStringLiteral(" ORDER BY t.data_entrada DESC"),
        {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->Value()}}, 1, 4, 2);
    if (escolha.isNull() || !escolha.isValid())
        return;
    // Needed for the assignment below and for the check after it, which returns at once unless the
    // order is being edited.
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("NOTA_DEVOLUCAO")->SetValue(escolha);
    // Called by hand because setting the field from code does not make the focus leave it; this
    // fills the description and validates the choice.
    DBNotaDevolucaoExit(DBNotaDevolucao);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(QObject *)
{
    // Without a note, or while the order is just being viewed, nothing is checked and
    // NotaDevolucao_Ok keeps its earlier value.
    if (!MainTable || campo("NOTA_DEVOLUCAO")->AsFloat() == 0 || (!inserindo() && !editando()))
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ 'Nota: ' || NVL(t.nota_entrada, '') || ' Série: ' || NVL(t.serie, '') descricao, t.nota_entrada\n") +
                          QString::fromLatin1(kNotasDevolucao) + QStringLiteral("   AND t.sequencial_nota_entrada = :NOTA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(campo("NOTA_DEVOLUCAO")->Value());
    q->Open();
    if (q->IsEmpty()) {
        // The flag is cleared before the message, and Abort then stops the method, so neither the
        // description nor the automatic start of the items is reached with a refused note.
        NotaDevolucao_Ok = false;
        MessageBox(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor Verifique!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // The first column is the text shown beside the edit: note 1234 of series 1 gives Nota: 1234
    // Série: 1. The second is the document number, kept apart from NOTA_DEVOLUCAO, which holds the
    // note's key.
    campo("DESC_ENTRADA_DEV")->SetValue(q->Fields(0)->Value());
    campo("NRO_NOTA_DEV")->SetAsString(q->Fields(1)->AsString());
    // Set before the items are started, so that code called from there already finds the note
    // accepted.
    NotaDevolucao_Ok = true;
    InicioAutomaticoItens();
}

// ---- Order-level checks -----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ExibeNumeroReservado()
{
    // For any other configured country the panel is left as it was, neither shown nor hidden here.
    if (ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() != 5860)
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) FROM NOVRA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"));
    q->ParamByName(QStringLiteral("C"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    q->Open();
    // Shown just when the order's category exists and has the option at 1; a null option counts as
    // 0, and an order without a category hides the panel.
    pnlNumeroReservado->setVisible(!q->IsEmpty() && q->Fields(0)->AsInteger() == 1);
}

// Keeps the index of the order's price table in CodigoIndicePedido. The inner join means that a
// table without an index gives no row, just like a table that does not exist, and both end as 0.
// For another country the field is not touched.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar()
{
    if (ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() != 5860)
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT I.CODIGO_INDICE FROM NOVRA_VEN.TABELA_PRECO T JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                         " WHERE T.NUMERO_TABELA = :NUMERO AND T.CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("NUMERO"))->SetValue(campo("NUMERO_TABELA")->Value());
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    q->Open();
    CodigoIndicePedido = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Records whether a transfer order refers to this order, for BloqueiaPedidoOrdemTransferencia to
// read. COUNT without grouping returns one row even when nothing matches, so there is no need to
// test for an empty result.
void TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double pedido)
{
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM novra_pcp.ordem_transferencia WHERE transf_sequencial_pedido = :P"));
    q->ParamByName(QStringLiteral("P"))->SetAsFloat(pedido);
    q->Open();
    v_gerado_automatico_ordem_transferencia = q->Fields(0)->AsInteger() > 0;
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoOrdemTransferencia()
{
    if (!v_gerado_automatico_ordem_transferencia)
        return;
    // Everything on the form is disabled first and the exit button is given back afterwards. In
    // the other order the exit button would be disabled along with the rest.
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    MessageBox(QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar os dados"),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}
