/*
 * Edits the released prices of many products at once under one header: company, client,
 * representative, price table, payment condition and two dates. Leaving a header field turns the
 * typed code into an internal key, 0 meaning unresolved. Opening the product query copies the
 * header into m_lido, and saving and deleting use that copy, so rows are written under the header
 * they were read with. Edits wait in the query's cache until GravaPlanilha writes them in one unit
 * of work, so reabreProdutos saves first and stops if the save is refused.
 */
#include "orders/U_LiberacaoPrecoProduto.h"

#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoProdutoPadrao.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_LiberacaoPrecoProduto *F_LiberacaoPrecoProduto = nullptr;

using namespace liberacao_preco;

namespace {

// GravaPlanilha and B_ExcluiClick both open their unit of work under this name.
const QString kUnidade = QStringLiteral("planilha_liberacao");

// A release matches the header when its keys are the header's and its period holds both dates.
const QString kLiberacaoDoCabecalho = QStringLiteral(
    "L.CODIGO_EMPRESA = :empresa AND L.CODIGO_REPRESENTANTE = :representante AND L.CODIGO_CLIENTE = :cliente\n"
    "   AND L.SEQUENCIAL_TABELA_PRECO = :tabela_preco AND NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :condicao_pagamento\n"
    "   AND TRUNC(:data_vencimento) BETWEEN TRUNC(L.DATA_VENCIMENTO) AND TRUNC(NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO))\n"
    "   AND TRUNC(:data_vencimento_final) BETWEEN TRUNC(L.DATA_VENCIMENTO) AND TRUNC(NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO))");

// Joins three row sets: standard products that have a release under the header (PADRAO 1),
// standard products that have none yet, offered with their minimum table price and a released
// price of 0 (also PADRAO 1), and other products that have a release (PADRAO 0). A standard
// product is therefore listed whether or not it was released, while another product appears after
// a reload only if a release is stored for it.
QString sqlProdutos()
{
    // Template for the two released sets: %1 is the PADRAO value, %2 is empty or NOT before
    // EXISTS, and %3 is the header condition. Releases of one product that share condition and
    // forced-sale flag collapse into one row, with the lowest prices and the highest commission
    // and weight. Two releases at 9.50 and 9.00 show as a single row at 9.00.
    const QString agrupadas = QStringLiteral(
        "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, TO_NUMBER(SUBSTR(NOVRA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM, P.DESCRICAO,\n"
        "       MIN(L.PRECO_ANTERIOR) PRECO_ANTERIOR, MIN(L.PRECO_LIBERADO) PRECO_LIBERADO, MAX(L.ALTERA_COMISSAO) ALTERA_COMISSAO,\n"
        "       MAX(L.COMISSAO) COMISSAO, MAX(L.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "       NVL(L.VENDA_LIBERADA, 0) VENDA_LIBERADA, %1 PADRAO\n"
        "  FROM NOVRA_VEN.LIBERACAO_PRECO L JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        " WHERE %2 EXISTS (SELECT 1 FROM NOVRA_VEN.LIBERACAO_PRECO_PRODUTO LP WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
        "   AND %3\n"
        " GROUP BY P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO, NVL(L.VENDA_LIBERADA, 0)\n");
    // UNION ALL takes its column names from the first branch and matches the rest by position, so
    // the literals in the middle branch must keep the order of the template's columns.
    // LIBERADO_PRECO_FORA_ALCADA is a constant 0 here: the stored flag is not read back, and
    // GravaPlanilha works it out again for the rows it writes. Sorting on the numeric ORDEM puts 9
    // before 10, which text order would reverse.
    return QStringLiteral("SELECT /*PRG #6575*/ X.*, 0 LIBERADO_PRECO_FORA_ALCADA FROM (\n")
           + agrupadas.arg(QStringLiteral("1"), QString(), kLiberacaoDoCabecalho)
           + QStringLiteral(
               "UNION ALL\n"
               "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, TO_NUMBER(SUBSTR(NOVRA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM, P.DESCRICAO,\n"
               "       NOVRA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente, :condicao_pagamento,\n"
               "           :data_vencimento, P.SEQUENCIAL_LINHA,\n"
               "           (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente), :representante) PRECO_ANTERIOR,\n"
               "       0, 0, 0, 0, NULL, 0, 1\n"
               "  FROM NOVRA_VEN.LIBERACAO_PRECO_PRODUTO LP JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LP.SEQUENCIAL_PRODUTO\n"
               " WHERE NOT EXISTS (SELECT 1 FROM NOVRA_VEN.LIBERACAO_PRECO L WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND ")
           + kLiberacaoDoCabecalho + QStringLiteral(")\nUNION ALL\n") + agrupadas.arg(QStringLiteral("0"), QStringLiteral("NOT"), kLiberacaoDoCabecalho)
           + QStringLiteral(") X\n ORDER BY X.ORDEM");
}

// Sub-select of the release ids for one product under the header, shared by the UPDATE and the
// DELETE so that both hit what the grid showed. The caller binds :produto and the header
// parameters. A release from 1 to 31 May matches a header of 10 to 20 May, but not one of 20 May
// to 5 June, whose end falls outside. A release without a final date covers its single start day.
QString liberacoesDoProduto()
{
    return QStringLiteral("(SELECT L.ID_LIBERACAO_PRECO FROM NOVRA_VEN.LIBERACAO_PRECO L WHERE L.SEQUENCIAL_PRODUTO = :produto AND ") + kLiberacaoDoCabecalho
           + QLatin1Char(')');
}

TDatabase *banco() { return DataModule_Library->Database1; }

// True while the current row is being inserted or edited, the two states in which this form sets
// fields and posts.
bool editandoDs(TDataSet *ds) { return ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit; }

}  // namespace

// The queries and data sources come before the widgets because the company combo and the grid bind
// to them, and the header and button handlers are attached near the end, once the widgets they
// touch exist.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoProduto"));
    SetCaption(QStringLiteral("Planilha de Liberação"));
    QEmpresa = NovaQuery(this, QStringLiteral("QEmpresa"), SqlEmpresas(true));
    DS_QEmpresa = new TDataSource(this);
    DS_QEmpresa->SetDataSet(QEmpresa);
    Q_Entidade = NovaQuery(this, QStringLiteral("Q_Entidade"),
                           QStringLiteral("SELECT /*PRG #6575*/ E.ID_ENTIDADE, E.FANTASIA FROM NOVRA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"),
                             QStringLiteral("SELECT /*PRG #6575*/ NVL(P.LIBERAR_PRECO_ACORDO_QTDE_NEG, 0) LIBERAR_PRECO_ACORDO_QTDE_NEG\n"
                                            "  FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Produtos = NovaQuery(this, QStringLiteral("Q_Produtos"), sqlProdutos());
    // The rows come from a union of grouped selects, so there is no single table row behind them
    // to update. Posted changes stay in the cache, with an update status per row, until
    // GravaPlanilha turns them into its own UPDATE or INSERT.
    Q_Produtos->SetCachedUpdates(true);
    // Binding the parameters in this hook means that code which opens the query need not set them,
    // and that m_lido is refreshed on each open.
    Q_Produtos->BeforeOpen = [this](TDataSet *) { Q_ProdutosBeforeOpen(); };
    Q_Produtos->AfterOpen = [this](TDataSet *) { Q_ProdutosAfterOpen(); };
    Q_Produtos->AfterScroll = [this](TDataSet *) { Q_ProdutosAfterScroll(); };
    // A row added by hand starts as non-standard, which lets B_Exclui be enabled for it, and with
    // its flags at 0 instead of null.
    Q_Produtos->AfterInsert = [this](TDataSet *ds) {
        for (const char *c : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA", "LIBERADO_PRECO_FORA_ALCADA"})
            ds->FieldByName(QString::fromLatin1(c))->SetAsInteger(0);
    };
    Q_Produtos->BeforePost = [this](TDataSet *) { Q_ProdutosBeforePost(); };
    DS_Produtos = new TDataSource(this);
    DS_Produtos->SetDataSet(Q_Produtos);

    auto *l = new QVBoxLayout(Panel_Client);
    auto *g = new QGridLayout;
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")), 0, 0);
    dblEmpresa = new TDBLookupComboBox(Panel_Client);
    dblEmpresa->setObjectName(QStringLiteral("dblEmpresa"));
    dblEmpresa->ListSource = DS_QEmpresa;
    dblEmpresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    dblEmpresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    // Choosing another company reloads the grid. Rows still pending are first saved under the
    // company they were read with, because GravaPlanilha takes it from m_lido and not from the
    // combo.
    QObject::connect(dblEmpresa, qOverload<int>(&QComboBox::activated), this, [this](int) { DispatchEvent([this] { b_executeClick(b_execute); }); });
    g->addWidget(dblEmpresa, 0, 1, 1, 3);
    // Builds one header line of label, edit, search button and description label. The button and
    // the description label are created here and handed back through the reference parameters, so
    // the members are assigned by this call and must not be used before it.
    auto linha = [&](int r, const char *rotulo, TEdit *e, TSpeedButton *&b, const char *nomeBotao, const char *dica, TLabel *&rot, const char *nomeRotulo) {
        g->addWidget(new TLabel(Panel_Client, QString::fromUtf8(rotulo)), r, 0);
        g->addWidget(e, r, 1);
        b = new TSpeedButton(Panel_Client, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(nomeBotao));
        b->setToolTip(QString::fromUtf8(dica));
        g->addWidget(b, r, 2);
        rot = new TLabel(Panel_Client);
        rot->setObjectName(QString::fromLatin1(nomeRotulo));
        g->addWidget(rot, r, 3);
        // The key handler outlives this call, so it captures a copy of the button pointer and not
        // the reference parameter. F3 then acts like a click, and does nothing while the button is
        // disabled, as SpeedButton4 is for a table with a single price.
        TSpeedButton *botao = b;
        e->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && botao->isEnabled())
                botao->Click();
        };
    };
    NumEdit2 = new TNumEdit(Panel_Client);
    NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    NumEdit2->SetDecimals(0);
    NumEdit2->ShowSeparator = false;
    NumEdit1 = new TNumEdit(Panel_Client);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->ShowSeparator = false;
    NumEdit3 = new TEdit(Panel_Client);
    NumEdit3->setObjectName(QStringLiteral("NumEdit3"));
    NumEdit4 = new TEdit(Panel_Client);
    NumEdit4->setObjectName(QStringLiteral("NumEdit4"));
    linha(1, "Cliente", NumEdit2, SpeedButton8, "SpeedButton8", "Pesquisa Clientes", Label5, "Label5");
    linha(2, "Representante", NumEdit1, SpeedButton2, "SpeedButton2", "Pesquisa Representantes", Label2, "Label2");
    linha(3, "Tabela de Preço", NumEdit3, SpeedButton3, "SpeedButton3", "Pesquisa Tabela de Preços", Label6, "Label6");
    linha(4, "Condição", NumEdit4, SpeedButton4, "SpeedButton4", "Pesquisa Condições de Pagamento", Label9, "Label9");
    CheckBox1 = new TCheckBox(Panel_Client, QStringLiteral("Rede"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g->addWidget(CheckBox1, 5, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Data")), 6, 0);
    AdrockDateTimeEdit1 = new TDateTimePicker(Panel_Client);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit2 = new TDateTimePicker(Panel_Client);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    AdrockDateTimeEdit2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(AdrockDateTimeEdit1, 6, 1);
    g->addWidget(AdrockDateTimeEdit2, 6, 2, 1, 2);
    b_execute = new TSpeedButton(Panel_Client, QStringLiteral("Execute"));
    b_execute->setObjectName(QStringLiteral("b_execute"));
    b_execute->setShortcut(QKeySequence(Qt::Key_F9));
    g->addWidget(b_execute, 6, 4);
    l->addLayout(g);

    auto *corpo = new QHBoxLayout;
    auto *grupo = new TGroupBox(Panel_Client, QStringLiteral(" Produtos "));
    auto *gl = new QVBoxLayout(grupo);
    Grid = new TcxGrid(grupo);
    Grid->setObjectName(QStringLiteral("Grid"));
    DTVProduto = Grid->AddView();
    DTVProduto->setObjectName(QStringLiteral("DTVProduto"));
    DTVProduto->SetDataSource(DS_Produtos);
    // Column order matters beyond looks: other code addresses the product code as column 0, the
    // minimum weight as 2 and the forced sale as 5. A column inserted ahead of these shifts them,
    // and the validators, the F3 search, the caption change and the hint below the grid must
    // follow.
    DTVProduto->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 70).Editing = true;
    DTVProduto->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    DTVProduto->AddColumn(QStringLiteral("PESO_MINIMO_LIBERACAO"), QStringLiteral("Peso Mínimo"), 90).Editing = true;
    DTVProduto->AddColumn(QStringLiteral("PRECO_ANTERIOR"), QStringLiteral("Preço Tabela"), 90);
    DTVProduto->AddColumn(QStringLiteral("PRECO_LIBERADO"), QStringLiteral("Preço Liberado"), 90).Editing = true;
    TcxGridDBColumn &venda = DTVProduto->AddColumn(QStringLiteral("VENDA_LIBERADA"), QStringLiteral("Forçar Venda Liberada"), 80);
    venda.Editing = true;
    venda.CheckBox = true;
    TcxGridDBColumn &altera = DTVProduto->AddColumn(QStringLiteral("ALTERA_COMISSAO"), QString(), 24);
    altera.Editing = true;
    altera.CheckBox = true;
    DTVProduto->AddColumn(QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 70).Editing = true;
    // A code typed is looked up while the row is being edited.
    DTVProduto->Columns[0].OnValidate = [this](QVariant &v, QString &) {
        if (!editandoDs(Q_Produtos))
            return true;
        Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(v);
        CarregaProdutoPlanilha();
        // An unknown code makes CarregaProdutoPlanilha cancel the row, so the field may be read
        // back only if the dataset is still editing. Otherwise the cell gets an empty value, not
        // the code of whichever row is now current.
        v = Q_Produtos->Active() && editandoDs(Q_Produtos) ? Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value() : QVariant();
        return true;
    };
    DTVProduto->Columns[2].OnValidate = [this](QVariant &v, QString &) {
        // With a variation of 1 this column holds an expected quantity, and the table price
        // depends on it, so a new quantity fetches the price again. In other cases the typed value
        // is accepted without touching the price.
        if (v_variacao_unidade_vendida != 1 || !editandoDs(Q_Produtos))
            return true;
        double quantidade = 0;
        // Text that is not a number counts as quantity 0 and does not reject the cell. When no
        // price is found, PRECO_ANTERIOR keeps its earlier value.
        if (!sys::strToFloat(v.toString(), quantidade))
            quantidade = 0;
        if (auto preco = ConsultaPrecoTabela(v_sequencial_tabela_preco, Q_Produtos->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value(),
                                             v_sequencial_condicao_pagamento, quantidade))
            Q_Produtos->FieldByName(QStringLiteral("PRECO_ANTERIOR"))->SetAsFloat(preco->preco);
        return true;
    };
    DTVProduto->ColumnsChanged();
    DTVProduto->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        const int coluna = DTVProduto->currentIndex().column();
        if (key == VK_F3 && coluna == 0)
            DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
        // Leaving the commission of a new row starts the next one.
        if ((key == VK_TAB || key == VK_RETURN) && coluna == DTVProduto->ColumnIndex(QStringLiteral("COMISSAO"))
            && Q_Produtos->State() == TDataSetState::dsInsert) {
            // Post runs BeforePost, which may abort. Append is then not reached and the row with
            // the problem stays the one in hand. After a successful post the cursor goes back to
            // the code column, and zeroing the key keeps the grid from also handling Tab or Enter
            // and moving on once more.
            Q_Produtos->Post();
            Q_Produtos->Append();
            DTVProduto->setCurrentIndex(DTVProduto->model()->index(DTVProduto->currentIndex().row(), 0));
            key = 0;
        }
    };
    // Column 5 is VENDA_LIBERADA. The explanation shows while the cursor is in that column and is
    // cleared on moving to another.
    QObject::connect(DTVProduto->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &atual) {
        Panel1->SetCaption(atual.column() == 5 ? QStringLiteral("* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar "
                                                                "bloqueada na tabela de preço")
                                               : QString());
    });
    gl->addWidget(Grid, 1);
    Panel1 = new TLabel(grupo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    gl->addWidget(Panel1);
    corpo->addWidget(grupo, 1);
    auto *botoes = new QVBoxLayout;
    B_Adiciona = new TSpeedButton(Panel_Client, QStringLiteral("&Incluir"));
    B_Adiciona->setObjectName(QStringLiteral("B_Adiciona"));
    B_Exclui = new TSpeedButton(Panel_Client, QStringLiteral("&Excluir"));
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->setEnabled(false);
    b_produtos = new TSpeedButton(Panel_Client, QStringLiteral("&Produtos Padrão"));
    b_produtos->setObjectName(QStringLiteral("b_produtos"));
    for (QWidget *b : std::initializer_list<QWidget *>{B_Adiciona, B_Exclui, b_produtos})
        botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    l->addLayout(corpo, 1);

    NumEdit2->OnExit = [this](QObject *s) { NumEdit2Exit(s); };
    NumEdit1->OnExit = [this](QObject *s) { NumEdit1Exit(s); };
    NumEdit3->OnExit = [this](QObject *s) { NumEdit3Exit(s); };
    NumEdit4->OnExit = [this](QObject *s) { NumEdit4Exit(s); };
    SpeedButton8->OnClick = [this](QObject *s) { SpeedButton8Click(s); };
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    // Leaving the final date runs the same action as the Execute button, so tabbing through the
    // header ends with the grid loaded.
    AdrockDateTimeEdit2->OnExit = [this](QObject *) { b_executeClick(b_execute); };
    b_execute->OnClick = [this](QObject *s) { b_executeClick(s); };
    B_Adiciona->OnClick = [this](QObject *s) { B_AdicionaClick(s); };
    B_Exclui->OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    b_produtos->OnClick = [this](QObject *s) { b_produtosClick(s); };
    setTabOrder(dblEmpresa, NumEdit2);
    setTabOrder(NumEdit2, NumEdit1);
    setTabOrder(NumEdit1, NumEdit3);
    setTabOrder(NumEdit3, NumEdit4);
    setTabOrder(NumEdit4, CheckBox1);
    setTabOrder(CheckBox1, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, AdrockDateTimeEdit2);
    resize(900, 560);
}

// Reads the company from the combo, so it follows the user's choice, whereas v_codigo_empresa is
// set in FormShow as the starting value. With nothing selected the null key converts to 0.
double TF_LiberacaoPrecoProduto::empresaSelecionada() const { return dblEmpresa->KeyValue().toDouble(); }

// The emptiness test comes before the field is read, so a company without a parameter row counts
// as having the option off.
bool TF_LiberacaoPrecoProduto::liberaQuantidadeNegociada() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("LIBERAR_PRECO_ACORDO_QTDE_NEG"))->AsInteger() == 1;
}

// The payment condition is left out on purpose of the check: key 0 is a valid header and stands
// for releases without a condition. This result decides whether the grid, B_Adiciona and B_Exclui
// can be enabled.
bool TF_LiberacaoPrecoProduto::cabecalhoCompleto() const
{
    return v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0;
}

// Runs in FormShow and before each open of the product query, so the option read by
// liberaQuantidadeNegociada belongs to the company being shown.
void TF_LiberacaoPrecoProduto::abreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaSelecionada());
    Q_Parametros->Open();
}

// The dates and the company are set before Q_Produtos opens because its BeforeOpen hook reads them
// from the widgets. The query is opened even though the header may still be blank: AfterOpen then
// finds the header incomplete and leaves the grid disabled, with the field formats already in
// place.
void TF_LiberacaoPrecoProduto::FormShow()
{
    TF_Single_Form5::FormShow();
    v_codigo_empresa = EmpresaAtual().toDouble();
    const QDate hoje = DataHoraServidor().date();
    AdrockDateTimeEdit1->SetDate(hoje);
    AdrockDateTimeEdit2->SetDate(hoje);
    QEmpresa->Close();
    QEmpresa->Open();
    dblEmpresa->reloadList();
    dblEmpresa->SetKeyValue(v_codigo_empresa);
    Q_Produtos->Close();
    Q_Produtos->Open();
    if (dblEmpresa->isEnabled())
        dblEmpresa->setFocus();
    abreParametros();
    Panel1->SetCaption(QString());
}

// ---- Header ----

void TF_LiberacaoPrecoProduto::NumEdit1Exit(QObject *)
{
    // The key is cleared first, so each early return leaves the header incomplete instead of
    // keeping the previous representative. The number typed is an entity code; it leads to
    // ID_ENTIDADE, and that to CODIGO_REPRESENTANTE, which is the key the releases use.
    v_codigo_representante = 0;
    Q_Entidade->Close();
    Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsFloat(NumEdit1->Value());
    Q_Entidade->Open();
    Label2->SetCaption(Q_Entidade->IsEmpty() ? QString() : Q_Entidade->FieldByName(QStringLiteral("FANTASIA"))->AsString());
    if (Q_Entidade->IsEmpty())
        return;
    const QVariant id = Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    const QVariant codigo = BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"), QString(), id);
    if (codigo.isNull())
        return;
    v_codigo_representante = codigo.toDouble();
    // The key was filled just above, so it has to go back to 0 before the abort; otherwise an
    // inactive representative would count as resolved in cabecalhoCompleto.
    if (EntidadeAtiva(id.toDouble()) == 0) {
        Erro(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        v_codigo_representante = 0;
        Abort();
    }
}

void TF_LiberacaoPrecoProduto::NumEdit2Exit(QObject *)
{
    // Resolves the client and then fills the rest of the header from it in a fixed order:
    // representative, then price table, then condition. The table lookup filters by the
    // representative found, and the condition is checked against both client and table, so the
    // order cannot be changed. An abort in one step skips the later ones.
    v_codigo_cliente = 0;
    Q_Entidade->Close();
    Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsFloat(NumEdit2->Value());
    Q_Entidade->Open();
    Label5->SetCaption(Q_Entidade->IsEmpty() ? QString() : Q_Entidade->FieldByName(QStringLiteral("FANTASIA"))->AsString());
    if (Q_Entidade->IsEmpty())
        return;
    const QVariant id = Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    const QVariant codigo = BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("ID_ENTIDADE"), QString(), id);
    if (!codigo.isNull())
        v_codigo_cliente = codigo.toDouble();
    if (EntidadeAtiva(id.toDouble()) == 0) {
        Erro(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        v_codigo_cliente = 0;
        Abort();
    }
    // The links still in force are the ones with neither an exclusion date nor an exclusion user.
    // With descending order the first row has the highest entity code, so a client linked to
    // representatives 12 and 40 gets 40 proposed; the user can pick the other through
    // SpeedButton2.
    auto reps = NovaConsulta(QStringLiteral("SELECT /*PRG #6575*/ DISTINCT E.CODIGO_ENTIDADE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                                            "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                                            "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                            " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
                                            " ORDER BY E.CODIGO_ENTIDADE DESC"));
    reps->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(v_codigo_cliente);
    reps->Open();
    if (reps->IsEmpty()) {
        Erro(QStringLiteral("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!"));
        Abort();
    }
    // The value is set from code, without the focus passing through the field, so its exit handler
    // is called by hand to resolve the key and the label. The same is done for the table below.
    NumEdit1->SetValue(reps->Fields(0)->AsFloat());
    NumEdit1Exit(NumEdit1);
    auto tabela = NovaConsulta(QStringLiteral("SELECT /*PRG #6575*/ T.NUMERO_TABELA FROM NOVRA_VEN.TABELA_PRECO T\n"
                                              "  JOIN NOVRA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                              " WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND T.CODIGO_EMPRESA = :EMPRESA AND NVL(T.CANCELADO, 0) <> 1"));
    tabela->ParamByName(QStringLiteral("REPRESENTANTE"))->SetAsFloat(v_codigo_representante);
    tabela->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresaSelecionada());
    tabela->Open();
    // Without a table for this representative and company the number is left blank, and
    // NumEdit3Exit then tries the client's own table.
    NumEdit3->SetText(tabela->IsEmpty() ? QString() : tabela->Fields(0)->AsString());
    NumEdit3Exit(NumEdit3);
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit(QObject *)
{
    // Looks the typed number up within the selected company. When it is found, the table also
    // decides the quantity variation and whether a payment condition applies, and a condition is
    // proposed. When it is not found, the client's own table replaces what was typed.
    v_sequencial_tabela_preco = 0;
    auto q = NovaConsulta(SqlTabelaPorNumero(true));
    q->ParamByName(QStringLiteral("NUMERO"))->SetValue(NumEdit3->Text().trimmed());
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresaSelecionada());
    q->Open();
    if (!q->IsEmpty()) {
        v_sequencial_tabela_preco = q->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat();
        Label6->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        v_variacao_unidade_vendida = q->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsFloat();
        // A table of price type UN has no condition to choose: the field and its search button are
        // disabled and the field is emptied. NumEdit4Exit then sees the blank code and sets the
        // condition key to 0.
        const bool unica = q->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() == QLatin1String("UN");
        NumEdit4->setEnabled(!unica);
        SpeedButton4->setEnabled(!unica);
        if (unica) {
            NumEdit4->clear();
        } else {
            // The proposed condition is the one tied to the client's situation. If there is none,
            // the field stays blank and the key becomes 0.
            auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #6575*/ CP.CODIGO_CONDICAO_PAGAMENTO FROM NOVRA_FIN.CLIENTE C\n"
                                                 "  JOIN NOVRA_FIN.CONDICAO_SITUACAO CS ON CS.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
                                                 "  JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                                 " WHERE C.CODIGO_CLIENTE = :CLIENTE"));
            c->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(v_codigo_cliente);
            c->Open();
            NumEdit4->SetText(c->IsEmpty() ? QString() : c->Fields(0)->AsString());
        }
        // Runs after the table key is set, because the condition is validated against that key. A
        // valid condition also reloads the grid from there.
        NumEdit4Exit(NumEdit4);
        return;
    }
    // Fallback for a blank or unknown number: the client's own table, if it is not cancelled.
    // Without one, the key goes to 0 and the number and description are blanked, which leaves the
    // header incomplete.
    auto propria = NovaConsulta(QStringLiteral("SELECT /*PRG #6575*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM NOVRA_FIN.CLIENTE C\n"
                                               "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                                               " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1"));
    propria->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(v_codigo_cliente);
    propria->Open();
    v_sequencial_tabela_preco = propria->IsEmpty() ? 0 : propria->Fields(0)->AsFloat();
    NumEdit3->SetText(propria->IsEmpty() ? QString() : propria->Fields(1)->AsString());
    Label6->SetCaption(propria->IsEmpty() ? QString() : propria->Fields(2)->AsString());
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit(QObject *)
{
    // Has three outcomes. A blank code means no condition, key 0, and returns without reloading
    // the grid. An unknown code, or one that is not valid for this client and table, leaves key 0,
    // warns and puts the focus back on the field. A valid code stores the key, shows its
    // description and reloads the grid.
    v_sequencial_condicao_pagamento = 0;
    const QString codigo = NumEdit4->Text().trimmed();
    if (codigo.isEmpty()) {
        Label9->SetCaption(QString());
        return;
    }
    const QVariant seq = BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                    QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    if (seq.isNull()) {
        MessageBox(QStringLiteral("Condição não informada ou não cadastrada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        SetActiveControl(NumEdit4);
        return;
    }
    v_sequencial_condicao_pagamento = seq.toDouble();
    if (CondicaoValidaTabela(v_codigo_cliente, v_sequencial_tabela_preco, seq)) {
        Label9->SetCaption(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                      QString(), seq)
                               .toString());
        // The key must already be stored here, since the reload binds it to the query. Pending
        // rows are saved first under the earlier header held in m_lido, and a refused save aborts
        // before the grid is closed.
        reabreProdutos();
        return;
    }
    Aviso(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
    v_sequencial_condicao_pagamento = 0;
    SetActiveControl(NumEdit4);
    Label9->SetCaption(QString());
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click(QObject *)
{
    // Offers just the clients that have a representative link in force, the same condition
    // NumEdit2Exit demands, so a client picked here does not run into its message about a missing
    // representative. An empty result means the search was left without a choice, and the header
    // stays as it was.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG #6575*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
                       "  FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                       " WHERE EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                       "                  AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)\n"
                       " ORDER BY E.FANTASIA"),
        {}, 1, 2, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    NumEdit2->SetValue(v.toDouble());
    NumEdit2Exit(NumEdit2);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click(QObject *)
{
    // Limited to the representatives linked to the current client, so the client has to be
    // resolved first: with key 0 the search looks for links of client 0.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG #6575*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
                       "  FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                       "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                       "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                       " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL ORDER BY E.FANTASIA"),
        {{QStringLiteral("CLIENTE"), v_codigo_cliente}}, 1, 2, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    NumEdit1->SetValue(v.toDouble());
    NumEdit1Exit(NumEdit1);
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click(QObject *)
{
    // Uses the same filter as the table proposed in NumEdit2Exit: linked to the representative, of
    // the selected company and not cancelled.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG #6575*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\" FROM NOVRA_VEN.TABELA_PRECO T\n"
                       "  JOIN NOVRA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                       " WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND T.CODIGO_EMPRESA = :EMPRESA AND NVL(T.CANCELADO, 0) <> 1"),
        {{QStringLiteral("REPRESENTANTE"), v_codigo_representante}, {QStringLiteral("EMPRESA"), empresaSelecionada()}}, 1, 1, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    NumEdit3->SetText(v.toString());
    NumEdit3Exit(NumEdit3);
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click(QObject *)
{
    const QVariant v = pedido_detalhe_sql::Pesquisa(SqlCondicoesValidas(), {{QStringLiteral("CLIENTE"), v_codigo_cliente}, {QStringLiteral("TABELA"), v_sequencial_tabela_preco}},
                                                    2, 1, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    NumEdit4->SetText(v.toString());
    NumEdit4Exit(NumEdit4);
}

void TF_LiberacaoPrecoProduto::CheckBox1Click(QObject *) { atualizaColunaPeso(); }

// ---- Grid ----

void TF_LiberacaoPrecoProduto::atualizaColunaPeso()
{
    // Changing the Rede box can get here while the query is closed, when its fields cannot be
    // relied on, so nothing is done then. AfterOpen calls this again once the data is there.
    if (!Q_Produtos->Active())
        return;
    TField *peso = Q_Produtos->FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"));
    // The weight can be typed when the company's option is on and Rede is not ticked, or when the
    // table has a quantity variation, whatever the other two say. With the option on, Rede ticked
    // and variation 0 the field is read-only; with variation 1 it becomes editable again, as an
    // expected quantity without decimals.
    peso->ReadOnly = !((!CheckBox1->isChecked() && liberaQuantidadeNegociada()) || v_variacao_unidade_vendida != 0);
    TcxGridDBColumn &coluna = DTVProduto->Columns[2];
    if (v_variacao_unidade_vendida == 1) {
        coluna.Caption = QStringLiteral("Qtde Prevista");
        peso->DisplayFormat = QStringLiteral(",0");
    } else if (!CheckBox1->isChecked() && liberaQuantidadeNegociada()) {
        coluna.Caption = QStringLiteral("Peso Mínimo");
        peso->DisplayFormat = QStringLiteral(",0.000");
    }
    DTVProduto->ColumnsChanged();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen()
{
    // Takes the snapshot that GravaPlanilha and B_ExcluiClick work with later. The values go in by
    // position and five of them are plain numbers, so a swapped pair would still compile. The
    // parameters below are bound from the snapshot and not from the widgets, which keeps the rows
    // read and the keys written in step.
    m_lido = Cabecalho{empresaSelecionada(), v_codigo_representante, v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento,
                       AdrockDateTimeEdit1->Date(), AdrockDateTimeEdit2->Date()};
    Q_Produtos->ParamByName(QStringLiteral("empresa"))->SetAsFloat(m_lido.empresa);
    Q_Produtos->ParamByName(QStringLiteral("representante"))->SetAsFloat(m_lido.representante);
    Q_Produtos->ParamByName(QStringLiteral("cliente"))->SetAsFloat(m_lido.cliente);
    Q_Produtos->ParamByName(QStringLiteral("tabela_preco"))->SetAsFloat(m_lido.tabela);
    Q_Produtos->ParamByName(QStringLiteral("condicao_pagamento"))->SetAsFloat(m_lido.condicao);
    Q_Produtos->ParamByName(QStringLiteral("data_vencimento"))->SetAsDate(m_lido.inicio);
    Q_Produtos->ParamByName(QStringLiteral("data_vencimento_final"))->SetAsDate(m_lido.fim);
    abreParametros();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen()
{
    // Adding and editing are possible only with client, representative and table resolved, because
    // the releases written from the grid are keyed by them.
    const bool completo = cabecalhoCompleto();
    B_Adiciona->setEnabled(completo);
    Grid->setEnabled(completo);
    // Called directly so that B_Exclui is also set right when the query returns no rows.
    Q_ProdutosAfterScroll();
    for (const char *c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        Q_Produtos->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.00");
    // This general weight format has to come before atualizaColunaPeso, which replaces it with a
    // whole-number format when the column holds an expected quantity.
    Q_Produtos->FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->DisplayFormat = QStringLiteral(",0.000");
    atualizaColunaPeso();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll()
{
    // Standard products cannot be deleted here: they belong to the list kept through b_produtos
    // and would come back on the next reload. The emptiness test precedes the field read because
    // there may be no current row.
    B_Exclui->setEnabled(cabecalhoCompleto() && !Q_Produtos->IsEmpty() && Q_Produtos->FieldByName(QStringLiteral("PADRAO"))->AsInteger() == 0);
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick()
{
    // Standard products are left out of the search because the grid already lists them, released
    // or not.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG #6575*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM NOVRA_VEN.PRODUTO P\n"
                       " WHERE NOT EXISTS (SELECT 1 FROM NOVRA_VEN.LIBERACAO_PRECO_PRODUTO LP WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
                       " ORDER BY P.DESCRICAO"),
        {}, 1, 2, 1);
    if (v.isNull() || v.toString().isEmpty())
        return;
    // A field can be set only in edit or insert state. A row already being inserted is kept; a
    // browsed row is put into edit first.
    if (!editandoDs(Q_Produtos))
        Q_Produtos->Edit();
    Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(v);
    CarregaProdutoPlanilha();
}

void TF_LiberacaoPrecoProduto::CarregaProdutoPlanilha()
{
    // Fills the current row from the product code in it: key, description and minimum table price
    // for the header and its start date. Both the F3 search and a code typed into the grid end up
    // here, and both have the dataset in edit or insert state before the call.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #6575*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO,\n"
        "       NOVRA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:TABELA, P.SEQUENCIAL_PRODUTO, :EMPRESA, :CLIENTE, :CONDICAO, :DATA, P.SEQUENCIAL_LINHA,\n"
        "           (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE)) PRECO_MINIMO\n"
        "  FROM NOVRA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO"));
    q->ParamByName(QStringLiteral("TABELA"))->SetAsFloat(v_sequencial_tabela_preco);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresaSelecionada());
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(v_codigo_cliente);
    q->ParamByName(QStringLiteral("CONDICAO"))->SetAsFloat(v_sequencial_condicao_pagamento);
    q->ParamByName(QStringLiteral("DATA"))->SetAsDate(AdrockDateTimeEdit1->Date());
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value());
    q->Open();
    if (q->IsEmpty()) {
        Erro(QStringLiteral("Produto não encontrado!"));
        // An unknown product is dropped through the posting rules: with the code cleared,
        // BeforePost cancels the row and raises EAbort. That abort is expected and ends here,
        // while other exceptions go on to the caller.
        Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
        try {
            Q_Produtos->Post();  // an empty code drops the row
        } catch (const EAbort &) {
        }
        return;
    }
    Q_Produtos->FieldByName(QStringLiteral("DESCRICAO"))->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Q_Produtos->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    Q_Produtos->FieldByName(QStringLiteral("PRECO_ANTERIOR"))->SetAsFloat(q->FieldByName(QStringLiteral("PRECO_MINIMO"))->AsFloat());
    // A new product starts without a release, so a price or commission typed for the previous code
    // in this row is not carried over to it.
    for (const char *c : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        Q_Produtos->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost()
{
    // Checked first, since a row without a product has nothing worth validating. Cancel throws the
    // row away and Abort stops the Post that was under way; CarregaProdutoPlanilha relies on both.
    if (Q_Produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().trimmed().isEmpty()) {
        Q_Produtos->Cancel();
        Abort();
    }
    // Commission belongs to a released price, so a price of 0 clears both the value and its flag.
    // A row with price 0 and commission 3 is posted with commission 0.
    if (Q_Produtos->FieldByName(QStringLiteral("PRECO_LIBERADO"))->AsFloat() == 0) {
        Q_Produtos->FieldByName(QStringLiteral("COMISSAO"))->SetAsFloat(0);
        Q_Produtos->FieldByName(QStringLiteral("ALTERA_COMISSAO"))->SetAsFloat(0);
    }
    // Key 0 means no condition and needs no check. Otherwise the pair of table and condition is
    // tested again on each post, and a mismatch leaves the row in edit state.
    if (v_sequencial_condicao_pagamento != 0 && !CondicaoValidaTabela(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento)) {
        Aviso(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
        Abort();
    }
}

bool TF_LiberacaoPrecoProduto::GravaPlanilha()
{
    // Writes the pending rows and returns true when they were stored or when there was nothing to
    // store. It returns false after a refused price, with the message already shown, and callers
    // must then neither reload nor close. Other failures undo the work and are thrown on.
    if (!Q_Produtos->Active())
        return true;
    // The row still being edited does not count as a pending update until it is posted, so this
    // comes before the UpdatesPending test.
    if (editandoDs(Q_Produtos))
        Q_Produtos->Post();
    if (!Q_Produtos->UpdatesPending())
        return true;
    TWaitCursor espera;
    auto valor = [this](const char *c) { return Q_Produtos->FieldByName(QString::fromLatin1(c)); };
    const int rede = CheckBox1->isChecked() ? 1 : 0;
    // The keys carry the names of the SQL parameters, so the loops below can bind by name. Values
    // come from m_lido, with the time of day at midnight because QDateTime treats an invalid QTime
    // that way when the date is valid.
    const QVariantMap cabecalho{{QStringLiteral("empresa"), m_lido.empresa},
                                {QStringLiteral("representante"), m_lido.representante},
                                {QStringLiteral("cliente"), m_lido.cliente},
                                {QStringLiteral("tabela_preco"), m_lido.tabela},
                                {QStringLiteral("condicao_pagamento"), m_lido.condicao},
                                {QStringLiteral("data_vencimento"), QDateTime(m_lido.inicio, QTime())},
                                {QStringLiteral("data_vencimento_final"), QDateTime(m_lido.fim, QTime())}};
    // Remembers the user's row, since the loop moves the cursor through the whole set. It is
    // restored after success; after a refusal the cursor stays on the product the message names.
    const TBookmark atual = Q_Produtos->GetBookmark();
    UnidadeTrabalho unidade(banco(), kUnidade);
    // Keeps the grid from following the cursor during the loop. Refusal, exception and success
    // each have their own EnableControls call, and a new way out of the loop needs one too.
    Q_Produtos->DisableControls();
    try {
        for (Q_Produtos->First(); !Q_Produtos->Eof(); Q_Produtos->Next()) {
            const TUpdateStatus estado = Q_Produtos->UpdateStatus();
            // Rows that were not touched are skipped, as are rows with a released price of 0,
            // because there is no release to store for them.
            if ((estado != TUpdateStatus::usModified && estado != TUpdateStatus::usInserted) || valor("PRECO_LIBERADO")->AsFloat() == 0)
                continue;
            // Each row is judged on its own, against the band that covers its reduction.
            const double anterior = valor("PRECO_ANTERIOR")->AsFloat(), liberado = valor("PRECO_LIBERADO")->AsFloat();
            int foraAlcada = 0;
            // Only a reduction is checked. From 10.00 to 9.00 the band decides; from 10.00 to
            // 10.50 the row passes unchecked with the flag at 0.
            if (anterior > liberado) {
                const ResultadoFaixa r = VerificaFaixaLiberacao(anterior, liberado);
                // One refused product undoes the rows already written in this run, so either the
                // full set is stored or none of it. The rows stay pending in the cache, and the
                // user can correct the price and save again.
                if (r.aprovacao == Aprovacao::Recusada) {
                    unidade.desfaz();
                    Q_Produtos->EnableControls();
                    Aviso(QStringLiteral("Produto %1 - %2: %3").arg(valor("CODIGO_PRODUTO")->AsString(), valor("DESCRICAO")->AsString(), r.mensagem));
                    return false;
                }
                // A reduction outside the band but not refused is still saved, with the flag set
                // to 1 so the release can be told apart later.
                foraAlcada = r.aprovacao == Aprovacao::ForaDaFaixa ? 1 : 0;
            }
            // A fresh copy per row, so that the id and the values added for one product do not
            // reach the next.
            QVariantMap v = cabecalho;
            v[QStringLiteral("produto")] = valor("SEQUENCIAL_PRODUTO")->Value();
            v[QStringLiteral("preco_anterior")] = anterior;
            v[QStringLiteral("preco_liberado")] = liberado;
            // With Rede ticked the weight is stored as null, whatever the row holds.
            v[QStringLiteral("peso")] = rede == 1 ? QVariant() : valor("PESO_MINIMO_LIBERACAO")->Value();
            v[QStringLiteral("comissao")] = valor("COMISSAO")->AsFloat();
            v[QStringLiteral("altera_comissao")] = valor("ALTERA_COMISSAO")->AsFloat();
            v[QStringLiteral("rede")] = rede;
            v[QStringLiteral("venda_liberada")] = valor("VENDA_LIBERADA")->AsFloat();
            v[QStringLiteral("fora_alcada")] = foraAlcada;
            v[QStringLiteral("usuario")] = UsuarioBanco();
            // Update first and insert only if nothing matched. Since the grid merges several
            // releases of a product into one row, the UPDATE can reach more than one and gives
            // them the same values. It also sets both dates to the header's, so a release that
            // covered a longer period ends up with the header's period.
            auto atualiza = NovaConsulta(QStringLiteral(
                                             "UPDATE /*PRG #6575*/ NOVRA_VEN.LIBERACAO_PRECO SET PRECO_ANTERIOR = :preco_anterior, PRECO_LIBERADO = :preco_liberado,\n"
                                             "       PESO_MINIMO_LIBERACAO = :peso, DATA_VENCIMENTO = :data_vencimento, DATA_VENCIMENTO_FINAL = :data_vencimento_final,\n"
                                             "       COMISSAO = :comissao, ALTERA_COMISSAO = :altera_comissao, REDE = :rede, VENDA_LIBERADA = :venda_liberada,\n"
                                             "       LIBERADO_PRECO_FORA_ALCADA = :fora_alcada, USUARIO = :usuario\n"
                                             " WHERE ID_LIBERACAO_PRECO IN ")
                                         + liberacoesDoProduto());
            for (auto it = v.begin(); it != v.end(); ++it)
                if (TParam *p = atualiza->Params.FindParam(it.key()))
                    p->SetValue(it.value());
            atualiza->ExecSQL();
            if (atualiza->RowsAffected() > 0)
                continue;
            v[QStringLiteral("id")] = ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_LIBERACAO_PRECO"));
            // Key 0 is stored as null, the counterpart of NVL(..., 0) in the header condition: a
            // release saved without a condition is found again by a header whose condition is 0.
            v[QStringLiteral("condicao")] = m_lido.condicao == 0 ? QVariant() : QVariant(m_lido.condicao);
            auto insere = NovaConsulta(QStringLiteral(
                "INSERT /*PRG #6575*/ INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE,\n"
                "       SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO,\n"
                "       DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, REDE, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, USUARIO)\n"
                "VALUES (:id, :cliente, :empresa, :representante, :tabela_preco, :condicao, :produto, :preco_anterior, :preco_liberado, :peso,\n"
                "       :data_vencimento, :data_vencimento_final, :comissao, :altera_comissao, :rede, :venda_liberada, :fora_alcada, :usuario)"));
            // The map still holds condicao_pagamento, which this INSERT does not name. FindParam
            // returns null for it and the value is passed over.
            for (auto it = v.begin(); it != v.end(); ++it)
                if (TParam *p = insere->Params.FindParam(it.key()))
                    p->SetValue(it.value());
            insere->ExecSQL();
        }
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        Q_Produtos->EnableControls();
        throw;
    }
    // Comes after the confirmation, so a failed save keeps its rows pending. Clearing the update
    // status here makes an immediate second call return early at UpdatesPending instead of writing
    // the same rows again.
    Q_Produtos->CommitUpdates();
    Q_Produtos->EnableControls();
    if (Q_Produtos->BookmarkValid(atual))
        Q_Produtos->GotoBookmark(atual);
    return true;
}

void TF_LiberacaoPrecoProduto::postaLinha()
{
    // Moves the row in hand into the cache without writing to the database. An abort raised by
    // BeforePost passes through, so the calling handler ends before its next step.
    if (Q_Produtos->Active() && editandoDs(Q_Produtos))
        Q_Produtos->Post();
}

void TF_LiberacaoPrecoProduto::reabreProdutos()
{
    // The save has to come before Close, which would throw away the cached edits. A refusal
    // aborts, so the rows stay on screen and the steps after the call are not run.
    if (!GravaPlanilha())
        Abort();
    Q_Produtos->Close();
    Q_Produtos->Open();
}

void TF_LiberacaoPrecoProduto::b_executeClick(QObject *) { reabreProdutos(); }

void TF_LiberacaoPrecoProduto::B_AdicionaClick(QObject *)
{
    // The row in hand must pass BeforePost before a new one is started, and an abort there keeps
    // Append from running.
    postaLinha();
    Q_Produtos->Append();
    DTVProduto->setFocus();
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick(QObject *)
{
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (Q_Produtos->State() == TDataSetState::dsInsert)
        Q_Produtos->Cancel();
    else if (Q_Produtos->State() == TDataSetState::dsEdit)
        Q_Produtos->Post();
    // The product key is read before the save, which walks the cursor through the rows. The save
    // itself is needed because the reload at the end would drop pending edits of other products;
    // if it is refused, nothing is deleted.
    const QVariant produto = Q_Produtos->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    if (!GravaPlanilha())
        return;
    // Deletes by product and header snapshot, not by a single id, so the releases that the grid
    // had merged into this row go together.
    auto apaga = NovaConsulta(QStringLiteral("DELETE /*PRG #6575*/ FROM NOVRA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO IN ") + liberacoesDoProduto());
    apaga->ParamByName(QStringLiteral("produto"))->SetValue(produto);
    apaga->ParamByName(QStringLiteral("empresa"))->SetAsFloat(m_lido.empresa);
    apaga->ParamByName(QStringLiteral("representante"))->SetAsFloat(m_lido.representante);
    apaga->ParamByName(QStringLiteral("cliente"))->SetAsFloat(m_lido.cliente);
    apaga->ParamByName(QStringLiteral("tabela_preco"))->SetAsFloat(m_lido.tabela);
    apaga->ParamByName(QStringLiteral("condicao_pagamento"))->SetAsFloat(m_lido.condicao);
    apaga->ParamByName(QStringLiteral("data_vencimento"))->SetAsDate(m_lido.inicio);
    apaga->ParamByName(QStringLiteral("data_vencimento_final"))->SetAsDate(m_lido.fim);
    {
        // The block ends the unit of work before the grid is read again, so the reload sees the
        // confirmed state.
        UnidadeTrabalho unidade(banco(), kUnidade);
        apaga->ExecSQL();
        unidade.confirma();
    }
    Q_Produtos->Close();
    Q_Produtos->Open();
}

void TF_LiberacaoPrecoProduto::b_produtosClick(QObject *)
{
    {
        // The form has this one as owner but is released at the end of the block, before the
        // reload; destroying a Qt child removes it from its owner, so it is not freed twice. The
        // global pointer is set for the time the dialog is open and cleared before the form goes.
        std::unique_ptr<TF_LiberacaoPrecoProdutoPadrao> padrao(CreateForm<TF_LiberacaoPrecoProdutoPadrao>(this));
        F_LiberacaoPrecoProdutoPadrao = padrao.get();
        padrao->ShowModal();
        F_LiberacaoPrecoProdutoPadrao = nullptr;
    }
    // The list of standard products decides which rows the grid offers, so it is read again after
    // the dialog, with pending edits saved first.
    reabreProdutos();
}

void TF_LiberacaoPrecoProduto::B_SairClick(QObject *s)
{
    // Posting before the base handler lets a row that fails BeforePost stop the exit while the
    // form is still open. The database save follows in FormCloseQuery.
    postaLinha();
    TF_Single_Form5::B_SairClick(s);
}

void TF_LiberacaoPrecoProduto::FormCloseQuery(bool &canClose)
{
    // The base class decides first; if it already refuses to close, nothing is saved.
    TF_Single_Form5::FormCloseQuery(canClose);
    // Nothing typed is lost on closing: it is saved, or the form stays open after a refusal.
    if (canClose && !GravaPlanilha())
        canClose = false;
}
