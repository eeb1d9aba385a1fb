// The item editor's units and quantities, the billing criteria, and the controls and queries these
// rules add to the form.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// The units the material of the product :PD_PRODUTO converts to.
const char *const kUnidadesDeConversao =
    "  FROM NOVRA_MAT.UNIDADE_MEDIDA U\n"
    "  JOIN NOVRA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
    " WHERE PR.CODIGO_PRODUTO = :PD_PRODUTO\n";

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::montaCamposNovos()
{
    btnAtualizaEstoque = new TSpeedButton(gbEstoqueVirtual, S("↻"));
    btnAtualizaEstoque->setObjectName(S("btnAtualizaEstoque"));
    btnAtualizaEstoque->setToolTip(S("Atualizar Situação do Cliente"));
    if (auto *g = qobject_cast<QGridLayout *>(gbEstoqueVirtual->layout()))
        g->addWidget(btnAtualizaEstoque, 0, 2);
    btnAtualizaEstoque->OnClick = [this](QObject *s) { btnAtualizaEstoqueClick(s); };
    auto *fat = qobject_cast<QGridLayout *>(TabSheet3->layout());
    b_DescFaturamento = new TSpeedButton(TabSheet3, S("..."));
    b_DescFaturamento->setObjectName(S("b_DescFaturamento"));
    btnUnidade = new TSpeedButton(TabSheet3, S("..."));
    btnUnidade->setObjectName(S("btnUnidade"));
    if (fat) {
        fat->addWidget(b_DescFaturamento, 0, 2);
        fat->addWidget(btnUnidade, 1, 2);
    }
    b_DescFaturamento->OnClick = [this](QObject *s) { b_DescFaturamentoClick(s); };
    btnUnidade->OnClick = [this](QObject *s) { btnUnidadeClick(s); };
    DBEdit4->OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    DBEdit6->OnExit = [this](QObject *s) { DBEdit6Exit(s); };
    DBEdit7->OnExit = [this](QObject *) { CalculaValorFaturamento(); };
    DBEdit8->OnExit = [this](QObject *) { CalculaValorFaturamento(); };
    DBEdit4->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            b_DescFaturamento->Click();
    };
    DBEdit6->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            btnUnidade->Click();
    };
    for (TDBEdit *e : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        e->OnEnter = [this](QObject *s) { DBEdit2Enter(s); };
        e->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    }
    dbRgTipoUnidadeMedida->OnClick = [this](QObject *s) { dbRgTipoUnidadeMedidaClick(s); };
    dbRgTipoUnidadeMedida->OnExit = [this](QObject *s) { dbRgTipoUnidadeMedidaExit(s); };
    AdrockDBRadioGroup2->OnClick = [this](QObject *s) { AdrockDBRadioGroup2Click(s); };

    Q_TabelaPreco = new TQuery(this);
    Q_TabelaPreco->SetName(S("Q_TabelaPreco"));
    Q_TabelaPreco->SetDatabaseName(S("Data_Base"));
    dsTabelaPreco = new TDataSource(this);
    dsTabelaPreco->SetDataSet(Q_TabelaPreco);
    auto *lt = new QHBoxLayout(pnlTabelaPreco);
    lt->addWidget(new TLabel(pnlTabelaPreco, S("Tabela de Preço")));
    cmbTabelaPreco = new TDBLookupComboBox(pnlTabelaPreco);
    cmbTabelaPreco->setObjectName(S("cmbTabelaPreco"));
    cmbTabelaPreco->ListSource = dsTabelaPreco;
    cmbTabelaPreco->KeyField = S("SEQUENCIAL_TABELA_PRECO");
    cmbTabelaPreco->ListField = S("DESCRICAO");
    lt->addWidget(cmbTabelaPreco, 1);
    cmbTabelaPreco->OnCloseUp = [this](QObject *s, int) { cmbTabelaPrecoCloseUp(s); };
    cmbTabelaPreco->OnExit = [this](QObject *s) { cmbTabelaPrecoExit(s); };

    // The prices of the product in the table, as the database computes them.
    Q_PPL_TABELA_PRECO = new TQuery(this);
    Q_PPL_TABELA_PRECO->SetName(S("Q_PPL_TABELA_PRECO"));
    Q_PPL_TABELA_PRECO->SetDatabaseName(S("Data_Base"));
    const QString args = S("(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA,"
                           " :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO,"
                           " :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)");
    QStringList colunas;
    for (const char *c : {"PRECO_MINIMO", "PRECO_TABELA", "PRECO_LIBERADO", "PRECO_PROMOCAO", "PRECO_ACORDO"})
        colunas << S("NOVRA_VEN.PKG_TABELA_PRECO.%1%2 %1").arg(S(c), args);
    Q_PPL_TABELA_PRECO->SQL.SetText(S("SELECT /*PRG# 271*/ ") + colunas.join(S(",\n       ")) + S("\n  FROM DUAL"));
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(QObject *)
{
    if (item())
        item()->FieldByName(S("quantidade"))->Clear();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(QObject *)
{
    TQuery *it = item();
    if (!it)
        return;
    if (inserindo() || editando()) {
        it->FieldByName(S("QUANTIDADE"))->DisplayFormat = S("###,###,##0.000");
        it->FieldByName(S("DESC_UNIDADE"))->SetAsString(it->FieldByName(S("TIPO_UNIDADE_MEDIDA"))->AsString() != QLatin1String("U") ? S("QUILOS")
                                                                                                                              : S("UNIDADE"));
        CalculaMedia();
    }
    const QVariant nome = BuscaValor(S("NOVRA_VEN.PRODUTO"), S("DESCRICAO"), S("CODIGO_PRODUTO"), QString(), Codigo_Produto->Text().trimmed());
    if (inserindo() || editando())
        it->FieldByName(S("NOME"))->SetValue(nome);
    DBText1->SetCaption(nome.toString());
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(QObject *)
{
    TQuery *it = item();
    if (!it)
        return;
    vUnidadeMedida = it->FieldByName(S("tipo_unidade_medida"))->AsString() != QLatin1String("U") ? S("KG") : S("UN");
    if (Codigo_Produto->Text().trimmed().isEmpty() && Codigo_Produto->isEnabled())
        SetActiveControl(Codigo_Produto);
    Old_quantidade = it->FieldByName(S("QUANTIDADE"))->AsFloat();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(QObject *sender)
{
    TQuery *it = item();
    if (!it)
        return;
    // Leaving the window (or the program) does not check the shipped quantity yet.
    QWidget *foco = QApplication::focusWidget();
    if (foco && foco != sender && isAncestorOf(foco))
        VerificaExpedicao();
    New_quantidade = it->FieldByName(S("QUANTIDADE"))->AsFloat();
    if ((inserindo() || editando()) && New_quantidade != Old_quantidade) {
        precoNaSaidaDaQuantidade();
        Valor_Total();
    }
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(QObject *)
{
    SetActiveControl(DBEdit4);
    const QVariant v = pedido_detalhe_sql::Pesquisa(S("SELECT /*PRG# 271*/ Descricao \"Descrição\", Codigo_Produto \"Cod. Produto\"\n"
                                                      "  FROM NOVRA_VEN.Produto ORDER BY Descricao"),
                                                    {}, 2, 2, 3);
    if (v.isNull() || !v.isValid())
        return;
    item()->FieldByName(S("codigo_produto_faturamento"))->SetValue(v);
    DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(QObject *)
{
    TField *codigo = item()->FieldByName(S("codigo_produto_faturamento"));
    item()->FieldByName(S("nome_produto_faturamento"))
        ->SetValue(codigo->IsNull() ? QVariant() : BuscaValor(S("novra_ven.produto"), S("descricao"), S("codigo_produto"), QString(), codigo->Value()));
}

namespace {

// The billing product when one is given, else the item's product.
QVariant produtoDasConversoes(TQuery *it)
{
    TField *fat = it->FieldByName(S("CODIGO_PRODUTO_FATURAMENTO"));
    return fat->AsString().trimmed().isEmpty() ? it->FieldByName(S("CODIGO_PRODUTO"))->Value() : fat->Value();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(QObject *)
{
    SetActiveControl(DBEdit6);
    const QVariant v = pedido_detalhe_sql::Pesquisa(S("SELECT /*PRG# 271*/ U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA \"Código\"\n")
                                                        + S(kUnidadesDeConversao),
                                                    {{S("PD_PRODUTO"), produtoDasConversoes(item())}}, 2, 2, 1, false);
    if (v.isNull() || !v.isValid())
        return;
    item()->FieldByName(S("unidade_medida_faturamento"))->SetValue(v);
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(QObject *)
{
    TQuery *it = item();
    TField *desc = it->FieldByName(S("DESC_UNIDADE_MEDIDA_FAT"));
    const QString unidade = it->FieldByName(S("UNIDADE_MEDIDA_FATURAMENTO"))->AsString().trimmed();
    if (unidade.isEmpty()) {
        desc->Clear();
        return;
    }
    auto q = NovaConsulta(S("SELECT /*PRG# 271*/ U.DESCRICAO\n") + S(kUnidadesDeConversao) + S("   AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
    q->ParamByName(S("PD_PRODUTO"))->SetValue(produtoDasConversoes(it));
    q->ParamByName(S("UNIDADE"))->SetAsString(unidade);
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(S("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do cadastro de produto."),
                   S("Atenção"), MB_OK | MB_ICONWARNING);
        desc->Clear();
        Abort();
    }
    desc->SetValue(q->Fields(0)->Value());
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento()
{
    TQuery *it = item();
    it->FieldByName(S("VALOR_TOTAL_FATURAMENTO"))
        ->SetAsFloat(it->FieldByName(S("QUANTIDADE_FATURAMENTO"))->AsFloat() * it->FieldByName(S("VALOR_UNITARIO_FATURAMENTO"))->AsFloat());
}
