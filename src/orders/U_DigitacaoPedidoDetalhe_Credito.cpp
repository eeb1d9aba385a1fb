// The order detail's client row and credit figures: loading them (with the refresh of the
// replicated history when the company works with it), the client or head-office column of the
// credit panel, the credit and per-order limit tests and the minimum order value of the payment
// species for the agent.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_CreditoCliente.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Dialogs.h"

#include <QBoxLayout>
#include <QLocale>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The query belongs to `dono`, so nothing here deletes it. The SQL may be left out:
// Q_Credito_Cliente starts without text because CarregaCreditoCliente gives it one of two
// statements just before each opening.
TQuery *consulta(QObject *dono, const char *nome, const QString &sql = QString())
{
    auto *q = new TQuery(dono);
    q->SetName(QString::fromLatin1(nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    if (!sql.isEmpty())
        q->SQL.SetText(sql);
    return q;
}

// Builds a label bound to one column of the data source, so it follows the dataset with no code to
// copy values. The object name is "lb" plus the column name exactly as passed;
// Q_Credito_ClienteAfterOpen finds the balance labels by that name, so renaming a column here also
// means changing the names it looks for. The name is not unique: VALOR_CREDITO_TOTAL gets a label
// in both columns of the panel.
TDBText *valor(QWidget *pai, TDataSource *ds, const char *campo)
{
    auto *t = new TDBText(pai);
    t->setObjectName(QStringLiteral("lb") + QString::fromLatin1(campo));
    t->SetDataSource(ds);
    t->SetDataField(QString::fromLatin1(campo));
    return t;
}

}  // namespace

// Must run before criaDescontos, which hooks an event on Q_Credito_Cliente and places its own
// controls in the layout that holds lbObservacaoAtualizacao; both are created here.
void TF_DigitacaoPedidoDetalhe::criaCredito()
{
    // The left join returns a row for an entity that has no client record, with the CLIENTE
    // columns null. A non-empty Q_Cliente therefore proves that the entity exists, not that
    // CODIGO_CLIENTE has a value. NVL turns an unset IGNORAR_LIMITE_CREDITO_MATRIZ into 0, meaning
    // the head-office limit is not ignored.
    Q_Cliente = consulta(this, "Q_Cliente",
                         QStringLiteral(
                             "SELECT /*PRG#270*/ ENTIDADE.ID_ENTIDADE, CLIENTE.CGC_MATRIZ, CLIENTE.TIPO_LIMITE_PEDIDO, CLIENTE.CODIGO_CLIENTE,\n"
                             "       CLIENTE.UF, NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(CLIENTE.CODIGO_CLIENTE, :CODIGO_EMPRESA) NOME,\n"
                             "       CLIENTE.EXIGE_INF_PEDIDO_COMPRA_XML,\n"
                             "       (SELECT COUNT(*) FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE) TEM_SECAO,\n"
                             "       NVL(CLIENTE.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ\n"
                             "  FROM NOVRA_VEN.ENTIDADE ENTIDADE\n"
                             "  LEFT JOIN NOVRA_FIN.CLIENTE CLIENTE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE\n"
                             " WHERE ENTIDADE.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    Q_Entidade = consulta(this, "Q_Entidade",
                          QStringLiteral("SELECT /*PRG#270*/ ENTIDADE.ID_ENTIDADE FROM NOVRA_VEN.ENTIDADE ENTIDADE\n"
                                         " WHERE ENTIDADE.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // The labels are bound to this one query through DS_Credito_Cliente. The two queries after it
    // serve here as holders of SQL text: CarregaCreditoCliente copies the text of one of them into
    // this query, so the source of the figures can change without rebinding a single label.
    Q_Credito_Cliente = consulta(this, "Q_Credito_Cliente");
    Q_CreditoCliente = consulta(this, "Q_CreditoCliente", credito_cliente::Direto());
    Q_CreditoClienteRPL = consulta(this, "Q_CreditoClienteRPL", credito_cliente::Replicado());
    Q_Categoria = consulta(this, "Q_Categoria",
                           QStringLiteral("SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, GERAR_NOTA_REMESSA,\n"
                                          "       INFORMAR_QTDE_AUX_MOV_ESTOQUE, UTILIZA_COTA_ESTOQUE\n"
                                          "  FROM NOVRA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"));
    // UltrapassouLimiteCredito closes and reopens this query at each test that gets that far, so
    // the handler runs again each time and not just when the category changes.
    Q_Categoria->AfterOpen = [this](TDataSet *d) { Q_CategoriaAfterOpen(d); };
    DS_Credito_Cliente = new TDataSource(this);
    DS_Credito_Cliente->SetDataSet(Q_Credito_Cliente);

    auto *grupo = new QHBoxLayout(gbSituacaoCliente);
    // Makes one panel of caption and value pairs, one grid row per pair, and adds it to the
    // horizontal layout of the group box. The order of the pairs is the order on screen.
    auto coluna = [&](const char *nome, std::initializer_list<std::pair<const char *, const char *>> campos) {
        auto *p = new TPanel(gbSituacaoCliente);
        p->setObjectName(QString::fromLatin1(nome));
        auto *l = new QGridLayout(p);
        int linha = 0;
        for (const auto &[rotulo, campo] : campos) {
            l->addWidget(new TLabel(p, QString::fromUtf8(rotulo)), linha, 0);
            l->addWidget(valor(p, DS_Credito_Cliente, campo), linha, 1);
            ++linha;
        }
        grupo->addWidget(p);
        return p;
    };
    pnlColunaCliente = coluna("pnlColunaCliente", {{"Crédito Total", "VALOR_CREDITO_TOTAL"},
                                                   {"Tolerância", "VALOR_TOLERANCIA_CTG"},
                                                   {"Disponível", "VALOR_DISPONIVEL"},
                                                   {"Limite", "VALOR_LIMITE_PEDIDO"},
                                                   {"Pedidos Pendentes", "VALOR_DEBITO_PEDIDOS_PENDENTES"}});
    // Both columns read the same credit row and differ just in the fields they show. This one
    // displays VALOR_DISPONIVEL_EXIBICAO, while the credit test always compares against
    // VALOR_DISPONIVEL, whichever column is visible.
    pnlColunaRede = coluna("pnlColunaRede", {{"Crédito Rede", "VALOR_CREDITO_TOTAL"},
                                             {"Tolerância Rede", "VALOR_TOLERANCIA_CTG"},
                                             {"Débito Rede", "VALOR_DEBITO_FINANCEIRO"},
                                             {"Disponível Rede", "VALOR_DISPONIVEL_EXIBICAO"},
                                             {"Limite Rede", "VALOR_LIMITE_PEDIDO_REDE"},
                                             {"Pendentes Rede", "VALOR_DEBITO_PED_EXIBICAO"}});
    auto *comum = new TPanel(gbSituacaoCliente);
    auto *lc = new QVBoxLayout(comum);
    lbLimitePedido = new TLabel(comum, QStringLiteral("Limite p/ Pedido"));
    lbLimitePedido->setObjectName(QStringLiteral("lbLimitePedido"));
    lc->addWidget(lbLimitePedido);
    lc->addWidget(new TLabel(comum, QStringLiteral("Débito Financeiro")));
    lc->addWidget(valor(comum, DS_Credito_Cliente, "VALOR_DEBITO_FINANCEIRO"));
    lbObservacaoAtualizacao = valor(comum, DS_Credito_Cliente, "OBSERVACAO_ATUALIZACAO");
    lc->addWidget(lbObservacaoAtualizacao);
    pnlSituacao = new TPanel(comum);
    pnlSituacao->setObjectName(QStringLiteral("pnlSituacao"));
    lc->addWidget(pnlSituacao);
    pnlVencimentos = new TPanel(comum);
    pnlVencimentos->setObjectName(QStringLiteral("pnlVencimentos"));
    auto *lv = new QHBoxLayout(pnlVencimentos);
    lv->addWidget(valor(pnlVencimentos, DS_Credito_Cliente, "VENCIMENTOS"));
    btnSolicitaCredito = new TButton(pnlVencimentos, QStringLiteral("Solicitar &Crédito"));
    btnSolicitaCredito->setObjectName(QStringLiteral("btnSolicitaCredito"));
    btnSolicitaCredito->hide();  // shown by the credit row for companies with the credit analysis
    lv->addWidget(btnSolicitaCredito);
    lc->addWidget(pnlVencimentos);
    grupo->addWidget(comum);
    // The client column is the starting state; ExibeLimiteRede later shows exactly one of the two.
    pnlColunaRede->hide();
}

// Recomputes the heights from what is shown at the moment of the call, so it has to run again
// after a control in the panel is shown or hidden. isVisibleTo(this) asks whether a widget would
// show along with the form, which gives the right answer even before the form itself is on screen.
void TF_DigitacaoPedidoDetalhe::AjustaPainelCredito()
{
    // With the button shown the strip is 35 high. Without it the button's height is taken off, so
    // a button 25 high leaves 10, and a button taller than 35 leaves 0 rather than a negative
    // height.
    pnlVencimentos->setFixedHeight(btnSolicitaCredito->isVisibleTo(this) ? 35 : std::max(0, 35 - btnSolicitaCredito->height()));
    pnlSituacao->setFixedHeight(116);
    int altura = 168;
    if (pnlSituacaoPagamento->isVisibleTo(this))
        altura += pnlSituacaoPagamento->height();
    if (pnlVencimentos->isVisibleTo(this))
        altura += pnlVencimentos->height();
    // Raising the minimum makes Qt enlarge the box at once if it is smaller, so the next line can
    // use its new height to place gbConsultaSefaz right below it.
    gbSituacaoCliente->setMinimumHeight(altura);
    gbConsultaSefaz->move(gbConsultaSefaz->x(), gbSituacaoCliente->y() + gbSituacaoCliente->height());
}

// Reloads the client row first and the credit row second, because the credit query needs the
// client code found by the first. On an early return Q_Credito_Cliente stays closed, and the limit
// tests then count with an available credit of 0 and no per-order limit.
void TF_DigitacaoPedidoDetalhe::CarregaCreditoCliente()
{
    AjustaPainelCredito();
    Q_Credito_Cliente->Close();
    Q_Cliente->Close();
    if (!MainTable)
        return;
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Cliente->Open();
    if (Q_Cliente->IsEmpty())
        return;
    const QVariant cliente = Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    if (vUtilizaLimiteCreditoRpl.toInt() == 1 && !vUtilizaLimiteCreditoRpl.isNull()) {
        Q_Credito_Cliente->SQL.Assign(Q_CreditoClienteRPL->SQL.Lines());
        // The refresh runs once and the flag then keeps later reloads from repeating it;
        // btnAtualizaLimiteCreditoClick clears the flag when the user asks for another. The flag
        // is also set when the refresh fails, so a failing refresh is not tried again at each
        // reload.
        if (!vExecutouAtualizacaoLimiteCredCliente && !campo("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty()) {
            try {
                credito_cliente::AtualizaHistorico(cliente, campo("CODIGO_EMPRESA")->Value());
            } catch (const EAbort &) {
                // An abort is handled apart from other errors: it goes on to the caller and ends
                // the load, with the flag already set so that the next load does not start the
                // refresh again.
                vExecutouAtualizacaoLimiteCredCliente = true;
                throw;
            } catch (const std::exception &) {
                // The figures are still shown as the history has them.
            }
            vExecutouAtualizacaoLimiteCredCliente = true;
        }
    } else {
        Q_Credito_Cliente->SQL.Assign(Q_CreditoCliente->SQL.Lines());
    }
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    // This parameter is looked up with FindParam and skipped if the chosen SQL text does not have
    // it. The other parameters are fetched by name, so both texts must declare them.
    if (TParam *p = Q_Credito_Cliente->Params.FindParam(QStringLiteral("sequencial_pedido")))
        p->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    // An order without a delivery date sends a null, so that the query does not receive an empty
    // field converted to some real date.
    TParam *entrega = Q_Credito_Cliente->ParamByName(QStringLiteral("data_entrega"));
    if (campo("DATA_ENTREGA")->IsNull())
        entrega->SetValue(QVariant());
    else
        entrega->SetAsDateTime(campo("DATA_ENTREGA")->AsDateTime());
    Q_Credito_Cliente->ParamByName(QStringLiteral("sequencial_condicao_pagamento"))->SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    // Once criaDescontos has run, this opening also fires Q_Credito_ClienteAfterOpen, which
    // formats the amounts, sets the colours and decides which credit buttons appear.
    Q_Credito_Cliente->Open();
}

// Works from the Q_Cliente row already loaded and opens nothing itself, so it belongs after
// CarregaCreditoCliente. The head-office column needs a filled CGC_MATRIZ and a client that does
// not ignore the head-office limit; a closed or empty query falls back to the client column.
void TF_DigitacaoPedidoDetalhe::ExibeLimiteRede()
{
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() && !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull()
        && Q_Cliente->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsInteger() != 1;
    pnlColunaRede->setVisible(rede);
    pnlColunaCliente->setVisible(!rede);
    if (rede) {
        // An order that came from another order cannot have its distribution choice changed,
        // though the box keeps its present state. Without a head office, below, the box is cleared
        // as well as disabled, so no earlier tick stays behind.
        cbDistribuicaoRede->setEnabled(campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    } else {
        cbDistribuicaoRede->setChecked(false);
        cbDistribuicaoRede->setEnabled(false);
    }
}

// Tells whether the pending value is above the client's available credit and, on request, records
// that credit in the current item. Species of type CT leave before anything is loaded or written,
// so for them the item keeps its old LIMITE_CREDITO_CLIENTE.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    if (campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"))
        return false;
    // Without the replicated history the figures are read again at each test, so they are current.
    // With it, an open credit row is reused, and a change of client, payment condition or delivery
    // date counts only after CarregaCreditoCliente has run.
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        CarregaCreditoCliente();
    const double disponivel = Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()
        ? Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat()
        : 0;
    // The limit is stored whatever the outcome of the test. The item must be in edit or insert
    // state before a field is assigned; an edit started here is left open for the caller to post
    // or cancel.
    if (atualizaItem && Q_Item_Pedido->Active()) {
        if (Q_Item_Pedido->State() != TDataSetState::dsEdit && Q_Item_Pedido->State() != TDataSetState::dsInsert)
            Q_Item_Pedido->Edit();
        Q_Item_Pedido->FieldByName(QStringLiteral("LIMITE_CREDITO_CLIENTE"))->SetAsFloat(disponivel);
    }
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Categoria->Open();
    const bool bloqueiaCategoria = !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName(QStringLiteral("BLOQUEIO_POR_LIMITE"))->AsInteger() == 1;
    const bool bloqueiaCliente = Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()
        && Q_Credito_Cliente->FieldByName(QStringLiteral("BLOQUEIO_LIMITE_CLIENTE"))->AsInteger() == 1;
    // All three conditions must hold: the order category blocks by limit, the client's credit row
    // blocks too, and the value is strictly greater. With 1000.00 available, 1000.00 passes and
    // 1000.01 is over. With no credit row `disponivel` is 0, yet the result is false because
    // bloqueiaCliente is false.
    return bloqueiaCategoria && bloqueiaCliente && valorPendente > disponivel;
}

// Compares the order's total plus the pending value with the limit for a single order, where a
// limit of 0 means there is none. The credit test, by contrast, looks at the pending value alone.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    if (campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"))
        return false;
    double limite = 0;
    // The loading is inside the try as well, so a database error while fetching the figures also
    // ends as "no limit" and does not stop the user. An abort is passed on.
    try {
        if (!Q_Credito_Cliente->Active())
            CarregaCreditoCliente();
        if (Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()) {
            // The client's own limit wins when it is above 0. Exactly 0 falls back to the
            // head-office limit, and a negative one means no limit at all, even if the head office
            // has one.
            const double proprio = Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"))->AsFloat();
            const double rede = Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"))->AsFloat();
            if (proprio > 0)
                limite = proprio;
            else if (proprio == 0)
                limite = rede > 0 ? rede : 0;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        limite = 0;  // limits that cannot be read mean none
    }
    // Example: own limit 0, head-office limit 5000, order total 4800. A pending value of 200 gives
    // 5000 and passes; 300 gives 5100 and is over.
    return limite > 0 && limite < campo("VALOR_TOTAL")->AsFloat() + valorPendente;
}

// Returns the message for the first limit exceeded, or an empty string when none is. Credit is
// tested first; after it comes either the daily or the per-order limit, never both.
QString TF_DigitacaoPedidoDetalhe::LimiteUltrapassado(double valorPendente, bool atualizaItem)
{
    // The client row is opened here because the credit test may not do it: it returns at once for
    // type CT and can reuse an open credit row. TIPO_LIMITE_PEDIDO, read below, would then come
    // from a closed query or from an earlier client.
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Cliente->Open();
    if (UltrapassouLimiteCredito(valorPendente, atualizaItem))
        return QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // Just "D" selects the daily limit. Another value, a null or a missing client row leads to the
    // per-order limit.
    const bool porDia = !Q_Cliente->IsEmpty() && Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QLatin1String("D");
    if (porDia)
        return UltrapassouLimiteDia(valorPendente) ? QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !") : QString();
    return UltrapassouLimitePedido(valorPendente) ? QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !") : QString();
}

// Counts what the item table holds in the database, which can differ from the rows shown in
// Q_Item_Pedido while an item is still being typed.
double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido)
{
    auto q = NovaConsulta(QStringLiteral("select /*PRG#4189*/ count(1) QTD_ITENS from novra_ven.item_pedido where sequencial_pedido = :p"));
    q->ParamByName(QStringLiteral("p"))->SetAsFloat(seqPedido);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

double TF_DigitacaoPedidoDetalhe::Truncar(double Valor)
{
    const double inteiro = std::trunc(Valor);
    // The small offset makes up for binary fractions that fall just short: 0.29 * 100 comes out
    // slightly below 29, and trunc would turn it into 28 cents. It is far too small to change the
    // third decimal of an ordinary amount.
    const double produto = (Valor - inteiro) * 100 + 0.0001;
    const double centavos = std::trunc(produto);
    const double terceira = std::trunc((produto - centavos) * 10);
    double r = inteiro + centavos / 100;
    // The extra cent can carry into the whole part: 0.995 has centavos 99 and terceira 5, which
    // gives 0.99 + 0.01 = 1.00.
    if (terceira >= 5)
        r += 0.01;
    return r;
}

// There are three ways out. True means the caller may go on, false means the user gave up the
// order and its items were deleted, and an abort means the user stays in the order. Callers must
// let the abort through, since the flags are already set for continued typing.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo()
{
    // Both fields are reset before the first return, so a call that skips the check does not leave
    // the results of an earlier one.
    qtd_item_expedido = 0;
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0)
        return true;
    const double pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
    {
        // Counts the items marked as EXPEDIDO whose QUANTIDADE_EXPEDIDO is 0. One such item is
        // enough to waive the minimum, since the tests below both require this count to be 0. A
        // COUNT without grouping always yields a row, so the field can be read without an
        // emptiness test.
        auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*)QTD_ITEM_EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO\n"
                                             " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        q->Open();
        qtd_item_expedido = q->Fields(0)->AsInteger();
    }
    auto regra = NovaConsulta(QStringLiteral("SELECT /*PRG# 0263*/ PEDIDO_MINIMO FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES\n"
                                             " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    regra->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetValue(campo("ID_ESPECIE_COBRANCA")->Value());
    regra->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
    regra->Open();
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    // With no minimum registered for this species and agent, or no items to add up, there is
    // nothing to compare. This return skips the save and leaves permiteFechar as it was; with a
    // count above 0 the code goes on to the closing steps instead.
    if ((regra->IsEmpty() || semItens) && qtd_item_expedido == 0)
        return true;
    const double minimo = regra->IsEmpty() ? 0 : regra->FieldByName(QStringLiteral("PEDIDO_MINIMO"))->AsFloat();
    const double total = semItens ? 0 : Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->AsFloat();
    // The minimum itself is accepted: with 500.00 required, 500.00 passes and 499.99 does not. The
    // check bites just while the order is being saved or closed, so a low total does not disturb
    // the user between items.
    if (minimo > total && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const QString texto = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ")
            + FormatFloat(QStringLiteral("##,###,##0.00"), minimo) + QStringLiteral(" ) para a Espécie Pagamento ( ")
            + campo("ID_ESPECIE_COBRANCA")->AsString() + QStringLiteral(" )!");
        if (!sair) {
            MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            // The flags have to be cleared before Abort, because nothing after it in this method
            // runs. Left set, they would make the next action look like a save or a close still in
            // progress.
            GravandoPedido = permiteFechar = FechandoPedido = false;
            Abort();
        }
        // The user was leaving the form. OK means keep typing, so the leaving is called off, sair
        // included, and the abort stops the close. Cancel falls through to the deletion.
        if (MessageBox(texto + QStringLiteral("\nDeseja continuar digitando o pedido?"), QStringLiteral("Confirmação"),
                       MB_OKCANCEL | MB_ICONQUESTION)
            == IDOK) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            Abort();
        }
        // Removes all items of the order but not the order itself. The COMMIT inside the block
        // makes this final at once, along with whatever else is pending in the same database
        // session, so cancelling the form afterwards does not bring the items back.
        auto exclui = NovaConsulta(QStringLiteral("BEGIN DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;"));
        exclui->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        exclui->ExecSQL();
        permiteFechar = true;
        FechandoPedido = false;
        exibeMensagem = false;
        return false;
    }
    // Saves pending changes of the order unless the user is leaving. If the save took the table
    // out of edit state it is put back, so the user can go on changing the order.
    if ((inserindo() || editando()) && !sair) {
        Grava();
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    }
    permiteFechar = true;
    exibeMensagem = false;
    return true;
}

// ---- Credit panel ------------------------------------------------------------------------------

namespace {

// Changes just the text colour: the palette is copied, one role is replaced and the copy is set
// again, which leaves the widget's other colours as they were.
void corTexto(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QColor corTexto(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

}  // namespace

// Runs after criaCredito, whose query and labels it uses. Everything that
// Q_Credito_ClienteAfterOpen touches must exist before the first opening of Q_Credito_Cliente, so
// this has to come before the first CarregaCreditoCliente.
void TF_DigitacaoPedidoDetalhe::criaDescontos()
{
    Q_LogoAnaliseCredito = consulta(this, "Q_LogoAnaliseCredito",
                                    QStringLiteral("SELECT /*PRG#270*/ T.ID_TIPO_ANALISE_CREDITO, T.SUPPLIER_LOGOTIPO FROM NOVRA_FIN.TIPO_ANALISE_CREDITO T\n"
                                                   " WHERE T.ID_TIPO_ANALISE_CREDITO = :FORMA_ANALISE_CREDITO"));
    // USER is the database login of the session. The left join keeps the company's parameter row
    // when that login has no permission row; SOLICITAR_CREDITO is then null, which shows the
    // request button but leaves it disabled.
    Q_ValidaBotaoSolicitaCredito = consulta(this, "Q_ValidaBotaoSolicitaCredito",
                                            QStringLiteral("SELECT /*PRG#270*/ P.ATIVAR_CONTROLE_ANALI_CREDITO, AC.SOLICITAR_CREDITO\n"
                                                           "  FROM NOVRA_VEN.PARAMETROS P\n"
                                                           "  LEFT JOIN NOVRA_VEN.PERMISSAO_ANALISE_CREDITO AC ON AC.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND AC.USUARIO = USER\n"
                                                           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // A null column in a rule means "applies to any", so a rule with just the client filled holds
    // for that client with every company, agent, species, condition and section. If the order's
    // own value is null, the equality is never true and just the rules with that column null
    // match.
    Q_CondicaoDesconto = consulta(this, "Q_CondicaoDesconto",
                                  QStringLiteral("SELECT /*PRG#270*/ D.ID_CONDICAO_DESCONTO, D.DESCONTO_FINANCEIRO, D.DESCONTO_INSTRUCAO,\n"
                                                 "       D.DESCONTO_FINANCEIRO_ACRESCIDO, D.DESCONTO_INSTRUCAO_ACRESCIDO, D.INCLUIR_REDE\n"
                                                 "  FROM NOVRA_VEN.CONDICAO_DESCONTO D\n"
                                                 " WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :p_codigo_empresa)\n"
                                                 "   AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :p_codigo_cliente)\n"
                                                 "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :p_codigo_representante)\n"
                                                 "   AND (D.ID_ESPECIE_COBRANCA IS NULL OR D.ID_ESPECIE_COBRANCA = :p_seq_especie_cobranca)\n"
                                                 "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :p_seq_condicao_pagamento)\n"
                                                 "   AND (D.ID_SECAO_COMERCIAL IS NULL OR D.ID_SECAO_COMERCIAL = :p_id_secao_comercial)\n"
                                                 " ORDER BY D.ID_CONDICAO_DESCONTO"));
    // The parameters are bound at the moment of opening, so whoever opens the query gets the
    // order's present values without setting them first.
    Q_CondicaoDesconto->BeforeOpen = [this](TDataSet *d) { Q_CondicaoDescontoBeforeOpen(d); };
    Q_Credito_Cliente->AfterOpen = [this](TDataSet *d) { Q_Credito_ClienteAfterOpen(d); };

    // The synchronisation button and the bureau's logo sit by the synchronisation note.
    auto *coluna = qobject_cast<QBoxLayout *>(lbObservacaoAtualizacao->parentWidget()->layout());
    btnAtualizaLimiteCredito = new TButton(lbObservacaoAtualizacao->parentWidget(), QStringLiteral("Atualizar Situação do Cliente"));
    btnAtualizaLimiteCredito->setObjectName(QStringLiteral("btnAtualizaLimiteCredito"));
    pnlLogoAnaliseCredito = new TPanel(lbObservacaoAtualizacao->parentWidget());
    pnlLogoAnaliseCredito->setObjectName(QStringLiteral("pnlLogoAnaliseCredito"));
    imgFoto = new TLabel(pnlLogoAnaliseCredito);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    (new QHBoxLayout(pnlLogoAnaliseCredito))->addWidget(imgFoto);
    pnlLogoAnaliseCredito->hide();
    // The cast gives null if the parent has no box layout. The controls still exist in that case,
    // so the code that shows and hides them keeps working.
    if (coluna) {
        coluna->addWidget(btnAtualizaLimiteCredito);
        coluna->addWidget(pnlLogoAnaliseCredito);
    }
    // Hidden until a credit row arrives; Q_Credito_ClienteAfterOpen shows both when the replicated
    // history is in use.
    btnAtualizaLimiteCredito->hide();
    lbObservacaoAtualizacao->hide();
    btnAtualizaLimiteCredito->OnClick = [this](QObject *s) { btnAtualizaLimiteCreditoClick(s); };

    // "&Descontos": promotional (or Suframa), special and financial discounts.
    auto *grade = new QGridLayout(TabSheet1);
    // Creates a caption, an edit and a percent sign in one grid row. The pointers come in by
    // reference, so the call itself fills the form's members, which Visualiza_Descontos later
    // shows, hides and locks.
    auto linha = [&](int l, TLabel *&rotulo, const char *nomeRotulo, const QString &texto, TDBEdit *&edit, const char *nomeEdit, TLabel *&perc) {
        rotulo = new TLabel(TabSheet1, texto);
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        edit = new TDBEdit(TabSheet1);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        perc = new TLabel(TabSheet1, QStringLiteral("%"));
        grade->addWidget(rotulo, l, 0);
        grade->addWidget(edit, l, 1);
        grade->addWidget(perc, l, 2);
    };
    linha(0, Label14, "Label14", QStringLiteral("Desconto Promocional"), DBEdit2, "DBEdit2", lbPercPromocional);
    linha(1, Label15, "Label15", QStringLiteral("Desconto Especial"), DBEdit7, "DBEdit7", lbPercEspecial);
    linha(2, Label16, "Label16", QStringLiteral("Desconto Financeiro"), DBEdit8, "DBEdit8", lbPercFinanceiro);
    Label34 = new TLabel(TabSheet1, QStringLiteral("* Desconto referênte ao Suframa"));
    Label34->setObjectName(QStringLiteral("Label34"));
    Label34->hide();
    grade->addWidget(Label34, 0, 3);
    // The empty row 3 takes the spare height and keeps the three discount rows together at the
    // top.
    grade->setRowStretch(3, 1);
}

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(TDataSet *d)
{
    // FindField is used because the direct and the replicated statements need not return the same
    // columns; one that is missing is skipped and the opening goes on.
    for (const char *f : {"valor_limite_pedido_rede", "valor_limite_pedido", "valor_debito_total", "valor_credito_total", "valor_disponivel",
                          "valor_disponivel_exibicao", "valor_debito_financeiro", "valor_tolerancia_ctg", "valor_debito_pedidos_pendentes",
                          "VALOR_DEBITO_PED_EXIBICAO"})
        if (TField *campoCredito = d->FindField(QString::fromLatin1(f)))
            campoCredito->DisplayFormat = QStringLiteral("#,###,###,##0.00");
    if (d->IsEmpty())
        return;
    corTexto(lbObservacaoAtualizacao, d->FieldByName(QStringLiteral("situacao_atualizacao"))->AsInteger() != 0 ? clr::clBlack : clr::clRed);
    // A balance of exactly 0 is already red; 0.01 is navy. Both balance labels take their colour
    // from valor_disponivel, even the head-office one, which displays a different field.
    const QColor saldo = d->FieldByName(QStringLiteral("valor_disponivel"))->AsFloat() <= 0 ? clr::clRed : clr::clNavy;
    for (const char *nome : {"lbVALOR_DISPONIVEL", "lbVALOR_DISPONIVEL_EXIBICAO"})
        for (QWidget *w : findChildren<TDBText *>(QString::fromLatin1(nome)))
            corTexto(w, saldo);

    // For this form of analysis the logo takes the place of the synchronisation note and both
    // buttons. The return skips the permission query, which would otherwise show the request
    // button again.
    if (d->FieldByName(QStringLiteral("forma_analise_credito"))->AsString() == QLatin1String("2")) {
        pnlLogoAnaliseCredito->show();
        Q_LogoAnaliseCredito->Close();
        Q_LogoAnaliseCredito->ParamByName(QStringLiteral("FORMA_ANALISE_CREDITO"))->SetValue(d->FieldByName(QStringLiteral("forma_analise_credito"))->Value());
        Q_LogoAnaliseCredito->Open();
        // With no row or no readable image the pixmap stays null, and setting it clears the logo
        // left by an earlier client.
        QPixmap logo;
        if (!Q_LogoAnaliseCredito->IsEmpty())
            logo.loadFromData(Q_LogoAnaliseCredito->FieldByName(QStringLiteral("SUPPLIER_LOGOTIPO"))->Value().toByteArray());
        imgFoto->setPixmap(logo);
        for (QWidget *w : {static_cast<QWidget *>(lbObservacaoAtualizacao), static_cast<QWidget *>(btnAtualizaLimiteCredito),
                           static_cast<QWidget *>(btnSolicitaCredito)})
            w->hide();
        return;
    }
    pnlLogoAnaliseCredito->hide();
    if (vUtilizaLimiteCreditoRpl.toInt() == 1) {
        lbObservacaoAtualizacao->show();
        btnAtualizaLimiteCredito->show();
    }
    // The permission is read for the company given by EmpresaAtual(), not for the order's
    // CODIGO_EMPRESA. The company's setting decides whether the button is seen, the user's
    // permission whether it can be pressed.
    Q_ValidaBotaoSolicitaCredito->Close();
    Q_ValidaBotaoSolicitaCredito->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito->Open();
    const bool linha = !Q_ValidaBotaoSolicitaCredito->IsEmpty();
    btnSolicitaCredito->setVisible(linha && Q_ValidaBotaoSolicitaCredito->FieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"))->AsInteger() == 1);
    btnSolicitaCredito->setEnabled(linha && Q_ValidaBotaoSolicitaCredito->FieldByName(QStringLiteral("SOLICITAR_CREDITO"))->AsInteger() == 1);
    // The hint says what the button now allows (read before the change, it would name the
    // state of the previous client).
    btnSolicitaCredito->setToolTip(btnSolicitaCredito->isEnabled() ? QStringLiteral("Criar Solicitação de Crédito")
                                                                    : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(QObject *)
{
    if (MessageBox(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), QStringLiteral(".:: Atenção ::."),
                   MB_YESNO | MB_ICONWARNING)
        != IDYES)
        return;
    // MainTable is tested first because campo() reads the order's record. Without a client there
    // is nothing to synchronise, so the focus goes to the client field.
    if (!MainTable || campo("CODIGO_CLIENTE")->AsString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("É necessário informar o cliente para poder atualizar a Situação !!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        focoCliente();
        return;
    }
    // The question appears just when the refresh has already run. Yes clears the flag, so the call
    // below refreshes the history again; No still reloads the panel, but from the history as it
    // stands.
    if (vExecutouAtualizacaoLimiteCredCliente
        && MessageBox(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?"),
                      QStringLiteral(".:: Atenção ::."), MB_YESNO | MB_ICONWARNING)
            == IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    CarregaCreditoCliente();
}

// ---- Discounts tab ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos()
{
    if (!MainTable)
        return;
    // The client is joined by parameter and the agent by the WHERE clause, so a missing agent or
    // client yields no row at all. MAX gives a null Suframa rate when no tax group matches the
    // category and the region of the client's state.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ R.DESCONTO_PROMOCIONAL, R.DESCONTO_CONCEDIDO, R.DESCONTO_ESPECIAL,\n"
        "       C.PERMITIR_DESCONTO_ESPECIAL CLIENTE_PERMITE_ESPECIAL, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
        "       NOVRA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(:E, :R, :C, :S, :P) VALOR_DESCONTO_PROMOCIONAL,\n"
        "       NOVRA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:E, :R, :C, :S, :P) DESCONTO_PROMOCIONAL_ATE,\n"
        "       NOVRA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(:E, :R, :C, :S, :P) VALOR_DESCONTO_ESPECIAL,\n"
        "       NOVRA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:E, :R, :C, :S, :P) DESCONTO_ESPECIAL_ATE,\n"
        "       NOVRA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:E, :R, :C, :S, :P) DESCONTO_FINANCEIRO,\n"
        "       NOVRA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:E, :R, :C, :S, :P) DESCONTO_FINANCEIRO_ATE,\n"
        "       (SELECT MAX(I.DESCONTO_SUFRAMA) FROM NOVRA_VEN.ITEM_GRUPO_ICMS I\n"
        "         WHERE I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND I.DESTINO = UF.CODIGO_REGIAO_UF) ALIQUOTA_SUFRAMA\n"
        "  FROM NOVRA_FIN.REPRESENTANTE R\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :C\n"
        "  LEFT JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF\n"
        " WHERE R.CODIGO_REPRESENTANTE = :R"));
    q->ParamByName(QStringLiteral("E"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    q->ParamByName(QStringLiteral("R"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
    q->ParamByName(QStringLiteral("C"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    q->ParamByName(QStringLiteral("S"))->SetValue(campo("ID_ESPECIE_COBRANCA")->Value());
    q->ParamByName(QStringLiteral("P"))->SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    q->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    q->Open();
    // These two readers turn an empty result into 0 and false, so an order without client or agent
    // passes through the rules below as one without any discount.
    auto valor = [&](const char *f) { return q->IsEmpty() ? 0.0 : q->FieldByName(QString::fromLatin1(f))->AsFloat(); };
    auto marcado = [&](const char *f) { return !q->IsEmpty() && q->FieldByName(QString::fromLatin1(f))->AsInteger() == 1; };
    // Set before the tab may be hidden, so these three members always belong to the current order
    // and do not keep the values of the one before.
    promocional_ate = valor("DESCONTO_PROMOCIONAL_ATE");
    especial_ate = valor("DESCONTO_ESPECIAL_ATE");
    financeiro_ate = valor("DESCONTO_FINANCEIRO_ATE");
    // Needs a registration, an expiry date and an issue date not later than it. Comparing dates
    // without the time lets an order issued on the afternoon of the last valid day still qualify.
    const bool suframa = !q->IsEmpty() && !q->FieldByName(QStringLiteral("SUFRAMA"))->IsNull()
        && !q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->IsNull()
        && campo("DATA_EMISSAO")->AsDateTime().date() <= q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->AsDateTime().date();
    const bool especialPermitido = marcado("CLIENTE_PERMITE_ESPECIAL") && marcado("DESCONTO_ESPECIAL");

    // With no discount granted, calculated or due, the tab disappears. The return comes before any
    // write, so the discounts already stored in the order stay as they are.
    if (!marcado("DESCONTO_PROMOCIONAL") && valor("VALOR_DESCONTO_PROMOCIONAL") <= 0 && !marcado("DESCONTO_CONCEDIDO") && valor("DESCONTO_FINANCEIRO") <= 0
        && !suframa && !especialPermitido) {
        TabSheet1->SetTabVisible(false);
        return;
    }
    TabSheet1->SetTabVisible(true);
    // An invoiced order keeps the discounts it was billed with.
    TF_DigitacaoPedido *l = lista();
    // The status shown in the order list is preferred when that table is open; the order's own
    // field is used otherwise.
    const bool faturado = (l && l->MainTable && l->MainTable->Active() ? l->MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString()
                                                                        : campo("SITUACAO")->AsString())
        == QLatin1String("F");
    // The one place where this method writes to the order. For an invoiced order it does nothing,
    // although the fields are still shown and locked as usual. Edit state is entered just for a
    // real difference, so looking at an order whose discounts are right does not mark it as
    // changed.
    auto grava = [&](const char *f, double v) {
        // A null discount is stored as 0: only a different value touches the record.
        if (faturado || campo(f)->AsFloat() == v)
            return;
        if (!inserindo() && !editando())
            MainTable->Edit();
        campo(f)->SetAsFloat(v);
    };
    auto mostra = [](std::initializer_list<QWidget *> ws, bool visivel) {
        for (QWidget *w : ws)
            w->setVisible(visivel);
    };

    // The Suframa rate takes over the promotional discount and is locked: a rate of 7 puts 7 in
    // DESCONTO_PROMOCIONAL whatever the agent's permission or the discount rules say.
    if (suframa) {
        mostra({Label14, DBEdit2, lbPercPromocional, Label34}, true);
        DBEdit2->SetReadOnly(true);
        grava("DESCONTO_PROMOCIONAL", valor("ALIQUOTA_SUFRAMA"));
    } else {
        Label34->hide();
        const bool promocional = marcado("DESCONTO_PROMOCIONAL");
        mostra({Label14, DBEdit2, lbPercPromocional}, promocional);
        // The lock is lifted first because an earlier call, for other data, may have set it.
        DBEdit2->SetReadOnly(false);
        if (!promocional)
            grava("DESCONTO_PROMOCIONAL", 0);
        // A calculated discount overrides the permission. For an agent without it and a calculated
        // 5, the field is first set to 0, then to 5, and appears locked. For an agent with
        // permission and nothing calculated, the field stays open and the typed value is kept. The
        // financial and special discounts below follow the same steps.
        if (valor("VALOR_DESCONTO_PROMOCIONAL") > 0) {
            grava("DESCONTO_PROMOCIONAL", valor("VALOR_DESCONTO_PROMOCIONAL"));
            mostra({Label14, DBEdit2, lbPercPromocional}, true);
            DBEdit2->SetReadOnly(true);
        }
    }

    const bool concedido = marcado("DESCONTO_CONCEDIDO");
    mostra({Label16, DBEdit8, lbPercFinanceiro}, concedido);
    DBEdit8->SetReadOnly(false);
    // The financial discount is kept in the order under DESCONTO_DUPLICATA, not under the name of
    // the query column that supplies it.
    if (!concedido)
        grava("DESCONTO_DUPLICATA", 0);
    if (valor("DESCONTO_FINANCEIRO") > 0) {
        grava("DESCONTO_DUPLICATA", valor("DESCONTO_FINANCEIRO"));
        mostra({Label16, DBEdit8, lbPercFinanceiro}, true);
        DBEdit8->SetReadOnly(true);
    }

    mostra({Label15, DBEdit7, lbPercEspecial}, especialPermitido);
    DBEdit7->SetReadOnly(false);
    // Clearing comes before the calculated value is applied; in the opposite order a client
    // without the permission would lose a discount that the rules grant.
    if (!especialPermitido)
        grava("DESCONTO_ESPECIAL", 0);
    if (valor("VALOR_DESCONTO_ESPECIAL") > 0) {
        grava("DESCONTO_ESPECIAL", valor("VALOR_DESCONTO_ESPECIAL"));
        mostra({Label15, DBEdit7, lbPercEspecial}, true);
        DBEdit7->SetReadOnly(true);
    }
}

void TF_DigitacaoPedidoDetalhe::Q_CondicaoDescontoBeforeOpen(TDataSet *)
{
    // The company selected in the order list has priority, and the order's own company is used
    // when there is no list or its Q_Empresa is closed or empty. The parameters after it come from
    // the order, and a null one matches just the rules that leave that column open.
    TF_DigitacaoPedido *l = lista();
    Q_CondicaoDesconto->ParamByName(QStringLiteral("p_codigo_empresa"))
        ->SetValue(l && l->Q_Empresa->Active() && !l->Q_Empresa->IsEmpty() ? l->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                                                                           : campo("CODIGO_EMPRESA")->Value());
    Q_CondicaoDesconto->ParamByName(QStringLiteral("p_codigo_cliente"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    Q_CondicaoDesconto->ParamByName(QStringLiteral("p_codigo_representante"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
    Q_CondicaoDesconto->ParamByName(QStringLiteral("p_seq_especie_cobranca"))->SetValue(campo("ID_ESPECIE_COBRANCA")->Value());
    Q_CondicaoDesconto->ParamByName(QStringLiteral("p_seq_condicao_pagamento"))->SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    Q_CondicaoDesconto->ParamByName(QStringLiteral("p_id_secao_comercial"))->SetValue(campo("ID_SECAO_COMERCIAL")->Value());
}
