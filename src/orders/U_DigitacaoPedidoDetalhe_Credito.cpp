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

#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

namespace {

TQuery *consulta(QObject *dono, const char *nome, const QString &sql = QString())
{
    auto *q = new TQuery(dono);
    q->SetName(QString::fromLatin1(nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    if (!sql.isEmpty())
        q->SQL.SetText(sql);
    return q;
}

TDBText *valor(QWidget *pai, TDataSource *ds, const char *campo)
{
    auto *t = new TDBText(pai);
    t->setObjectName(QStringLiteral("lb") + QString::fromLatin1(campo));
    t->SetDataSource(ds);
    t->SetDataField(QString::fromLatin1(campo));
    return t;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::criaCredito()
{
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
    Q_Credito_Cliente = consulta(this, "Q_Credito_Cliente");
    Q_CreditoCliente = consulta(this, "Q_CreditoCliente", credito_cliente::Direto());
    Q_CreditoClienteRPL = consulta(this, "Q_CreditoClienteRPL", credito_cliente::Replicado());
    Q_Categoria = consulta(this, "Q_Categoria",
                           QStringLiteral("SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, GERAR_NOTA_REMESSA,\n"
                                          "       INFORMAR_QTDE_AUX_MOV_ESTOQUE, UTILIZA_COTA_ESTOQUE\n"
                                          "  FROM NOVRA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q_Categoria->AfterOpen = [this](TDataSet *d) { Q_CategoriaAfterOpen(d); };
    DS_Credito_Cliente = new TDataSource(this);
    DS_Credito_Cliente->SetDataSet(Q_Credito_Cliente);

    auto *grupo = new QHBoxLayout(gbSituacaoCliente);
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
    btnSolicitaCredito = new TButton(pnlVencimentos, QStringLiteral("Solicitar Crédito"));
    btnSolicitaCredito->setObjectName(QStringLiteral("btnSolicitaCredito"));
    btnSolicitaCredito->hide();  // the credit-limit request screens are not part of this module yet
    lv->addWidget(btnSolicitaCredito);
    lc->addWidget(pnlVencimentos);
    grupo->addWidget(comum);
    pnlColunaRede->hide();
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelCredito()
{
    pnlVencimentos->setFixedHeight(btnSolicitaCredito->isVisibleTo(this) ? 35 : std::max(0, 35 - btnSolicitaCredito->height()));
    pnlSituacao->setFixedHeight(116);
    int altura = 168;
    if (pnlSituacaoPagamento->isVisibleTo(this))
        altura += pnlSituacaoPagamento->height();
    if (pnlVencimentos->isVisibleTo(this))
        altura += pnlVencimentos->height();
    gbSituacaoCliente->setMinimumHeight(altura);
    gbConsultaSefaz->move(gbConsultaSefaz->x(), gbSituacaoCliente->y() + gbSituacaoCliente->height());
}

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
        if (!vExecutouAtualizacaoLimiteCredCliente && !campo("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty()) {
            try {
                credito_cliente::AtualizaHistorico(cliente, campo("CODIGO_EMPRESA")->Value());
            } catch (const EAbort &) {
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
    if (TParam *p = Q_Credito_Cliente->Params.FindParam(QStringLiteral("sequencial_pedido")))
        p->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    TParam *entrega = Q_Credito_Cliente->ParamByName(QStringLiteral("data_entrega"));
    if (campo("DATA_ENTREGA")->IsNull())
        entrega->SetValue(QVariant());
    else
        entrega->SetAsDateTime(campo("DATA_ENTREGA")->AsDateTime());
    Q_Credito_Cliente->ParamByName(QStringLiteral("sequencial_condicao_pagamento"))->SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Credito_Cliente->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Credito_Cliente->Open();
}

void TF_DigitacaoPedidoDetalhe::ExibeLimiteRede()
{
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() && !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull()
        && Q_Cliente->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsInteger() != 1;
    pnlColunaRede->setVisible(rede);
    pnlColunaCliente->setVisible(!rede);
    if (rede) {
        cbDistribuicaoRede->setEnabled(campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    } else {
        cbDistribuicaoRede->setChecked(false);
        cbDistribuicaoRede->setEnabled(false);
    }
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    if (campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"))
        return false;
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        CarregaCreditoCliente();
    const double disponivel = Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()
        ? Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat()
        : 0;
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
    return bloqueiaCategoria && bloqueiaCliente && valorPendente > disponivel;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    if (campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"))
        return false;
    double limite = 0;
    try {
        if (!Q_Credito_Cliente->Active())
            CarregaCreditoCliente();
        if (Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()) {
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
    return limite > 0 && limite < campo("VALOR_TOTAL")->AsFloat() + valorPendente;
}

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
    const double produto = (Valor - inteiro) * 100 + 0.0001;
    const double centavos = std::trunc(produto);
    const double terceira = std::trunc((produto - centavos) * 10);
    double r = inteiro + centavos / 100;
    if (terceira >= 5)
        r += 0.01;
    return r;
}

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo()
{
    qtd_item_expedido = 0;
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0)
        return true;
    const double pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
    {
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
    if ((regra->IsEmpty() || semItens) && qtd_item_expedido == 0)
        return true;
    const double minimo = regra->IsEmpty() ? 0 : regra->FieldByName(QStringLiteral("PEDIDO_MINIMO"))->AsFloat();
    const double total = semItens ? 0 : Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->AsFloat();
    if (minimo > total && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const QString texto = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ")
            + FormatFloat(QStringLiteral("##,###,##0.00"), minimo) + QStringLiteral(" ) para a Espécie Pagamento ( ")
            + campo("ID_ESPECIE_COBRANCA")->AsString() + QStringLiteral(" )!");
        if (!sair) {
            MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            GravandoPedido = permiteFechar = FechandoPedido = false;
            Abort();
        }
        if (MessageBox(texto + QStringLiteral("\nDeseja continuar digitando o pedido?"), QStringLiteral("Confirmação"),
                       MB_OKCANCEL | MB_ICONQUESTION)
            == IDOK) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            Abort();
        }
        auto exclui = NovaConsulta(QStringLiteral("BEGIN DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;"));
        exclui->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        exclui->ExecSQL();
        permiteFechar = true;
        FechandoPedido = false;
        exibeMensagem = false;
        return false;
    }
    if ((inserindo() || editando()) && !sair) {
        Grava();
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    }
    permiteFechar = true;
    exibeMensagem = false;
    return true;
}
