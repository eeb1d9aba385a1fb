// The order list's own screen: company, period, search and situation filters, the two-level grid
// of orders and their items, selection for printing and opening the order detail.
#include "orders/U_DigitacaoPedido.h"

#include "db/DatabaseError.h"
#include "framework/C_EntryGrid.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedido_SQL.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGridDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The situation colours are given to the check boxes in MontaTela, and CorSituacao reads them back
// from there for the grid text, so a change here reaches the legend and the rows together.
// "Incompletos" has no constant and uses clRed. The last two entries are row backgrounds of the
// grid.
const QColor kPendentes(30, 144, 255);
const QColor kAprovados(0, 0, 255);
const QColor kEmExpedicao(0, 255, 128);
const QColor kFaturados(128, 128, 128);
const QColor kCancelados(140, 0, 140);
const QColor kReprovados(255, 111, 40);
const QColor kExpedidos(0, 128, 0);
const QColor kLinhaImpar(244, 244, 244);
const QColor kSelecionada(10, 36, 106);

// The box starts ticked, so without saved preferences no situation is filtered out. The colour
// goes into WindowText because CorSituacao takes the grid's text colour from that palette role.
TCheckBox *caixa(QWidget *pai, const char *nome, const QString &titulo, const QColor &cor)
{
    auto *c = new TCheckBox(pai, titulo);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, cor);
    c->setPalette(p);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    return c;
}

TSpeedButton *botao(QWidget *pai, const char *nome, const QString &titulo)
{
    auto *b = new TSpeedButton(pai, titulo);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The search text as the number a numeric column is compared with, failing as the database's
// conversion does.
double numeroDe(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("ORA-01722: invalid number"));
    return v;
}

// True when the user looks for one known order or load list. B_LocalizaClick then leaves out the
// period and the situations, and Word_SearchChange greys those filters. "Número Pedido" is
// compared through QStringLiteral because of its accent: QLatin1String would read the UTF-8 bytes
// one by one and not match.
bool pesquisaDireta(const QString &campo, const QString &texto)
{
    return (campo == QStringLiteral("Número Pedido") || campo == QLatin1String("Romaneio")) && !texto.trimmed().isEmpty();
}

}  // namespace

// Builds the controls from top to bottom and hooks up most handlers at the end, once the pointers
// they use have been assigned. The inherited panel, popup menu, toolbar buttons and data sources
// must exist before the call.
void TF_DigitacaoPedido::MontaTela()
{
    auto *raiz = new QVBoxLayout(Panel_Client);
    auto *grade = new QGridLayout;
    raiz->addLayout(grade);
    ComboEmpresa = new TDBLookupComboBox(Panel_Client);
    ComboEmpresa->setObjectName(QStringLiteral("ComboEmpresa"));
    ComboEmpresa->ListSource = DS_Empresa;
    ComboEmpresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    ComboEmpresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    ComboEmpresa->setMaxVisibleItems(5);
    auto *lEmpresa = new TLabel(Panel_Client, QStringLiteral("Emp&resa"));
    lEmpresa->setBuddy(ComboEmpresa);
    grade->addWidget(lEmpresa, 0, 0);
    grade->addWidget(ComboEmpresa, 0, 1, 1, 3);

    ComboTipoData = new TComboBox(Panel_Client);
    ComboTipoData->setObjectName(QStringLiteral("ComboTipoData"));
    // The position is the value passed to filtroData: 0 for issued, 1 for billed.
    ComboTipoData->SetItems({QStringLiteral("Emitidos"), QStringLiteral("Faturados")});
    ComboPeriodo = new TComboBox(Panel_Client);
    ComboPeriodo->setObjectName(QStringLiteral("ComboPeriodo"));
    // The positions are used as numbers: 0 to 5 are the cases of PeriodoPesquisa, and 6, the
    // custom period, is tested in B_LocalizaClick and ComboPeriodoCloseUp. A new entry in the
    // middle would shift them all.
    ComboPeriodo->SetItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Esta Semana"), QStringLiteral("Semana Passada"),
                            QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"), QStringLiteral("Periodo Personalizado")});
    pnlData = new TPanel(Panel_Client);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    auto *datas = new QHBoxLayout(pnlData);
    datas->setContentsMargins(0, 0, 0, 0);
    Data = new TDateTimePicker(pnlData);
    Data->setObjectName(QStringLiteral("Data"));
    Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Data->SetDate(QDate::currentDate());
    DataFinal = new TDateTimePicker(pnlData);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    DataFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DataFinal->SetDate(QDate::currentDate());
    datas->addWidget(Data);
    datas->addWidget(new TLabel(pnlData, QStringLiteral("a")));
    datas->addWidget(DataFinal);
    // Hidden until ComboPeriodoCloseUp sees the custom period chosen.
    pnlData->hide();
    auto *lPeriodo = new TLabel(Panel_Client, QStringLiteral("Perío&do"));
    lPeriodo->setObjectName(QStringLiteral("lbPeriodo"));
    lPeriodo->setBuddy(ComboTipoData);
    grade->addWidget(lPeriodo, 1, 0);
    grade->addWidget(ComboTipoData, 1, 1);
    grade->addWidget(ComboPeriodo, 1, 2);
    grade->addWidget(pnlData, 1, 3);

    ComboCampo = new TComboBox(Panel_Client);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    // These captions are also the keys by which the code recognises the field: the column table in
    // B_LocalizaClick, pesquisaDireta, ComboCampoCloseUp and Word_SearchExit compare with them
    // literally. A caption changed only here would search without its condition.
    ComboCampo->SetItems({QStringLiteral("Número Pedido"), QStringLiteral("Categoria"), QStringLiteral("Romaneio"), QStringLiteral("Cliente"),
                          QStringLiteral("CNPJ/CPF Cliente"), QStringLiteral("Equipe de Venda"), QStringLiteral("Região de Venda")});
    ComboOperador = new TComboBox(Panel_Client);
    ComboOperador->setObjectName(QStringLiteral("ComboOperador"));
    ComboOperador->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                             QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    // Position 3 is "=", the operator with which Word_SearchKeyDown opens a single order found.
    // ComboCampoCloseUp goes back to the same position.
    ComboOperador->SetItemIndex(3);
    Word_Search = new TEdit(Panel_Client);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->SetCharCase(TEditCharCase::ecUpperCase);
    auto *lPesquisa = new TLabel(Panel_Client, QStringLiteral("&Pesquisa"));
    lPesquisa->setBuddy(ComboCampo);
    grade->addWidget(lPesquisa, 2, 0);
    grade->addWidget(ComboCampo, 2, 1);
    grade->addWidget(ComboOperador, 2, 2);
    grade->addWidget(Word_Search, 2, 3);
    auto *nomes = new QHBoxLayout;
    btnPesquisaCliente = botao(Panel_Client, "btnPesquisaCliente", QStringLiteral("..."));
    lbCliente = new TLabel(Panel_Client);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    btnPesqEquipeVendas = botao(Panel_Client, "btnPesqEquipeVendas", QStringLiteral("..."));
    lbEquipeVendas = new TLabel(Panel_Client, QStringLiteral("-"));
    lbEquipeVendas->setObjectName(QStringLiteral("lbEquipeVendas"));
    btnPesqRegiaoVenda = botao(Panel_Client, "btnPesqRegiaoVenda", QStringLiteral("..."));
    lbRegiaoVenda = new TLabel(Panel_Client, QStringLiteral("-"));
    lbRegiaoVenda->setObjectName(QStringLiteral("lbRegiaoVenda"));
    // The casts give the list one element type, which a braced list of different pointer types
    // could not deduce. The widgets start hidden; ComboCampoCloseUp shows the button and label
    // that belong to the chosen field.
    for (QWidget *w : {static_cast<QWidget *>(btnPesquisaCliente), static_cast<QWidget *>(lbCliente), static_cast<QWidget *>(btnPesqEquipeVendas),
                       static_cast<QWidget *>(lbEquipeVendas), static_cast<QWidget *>(btnPesqRegiaoVenda), static_cast<QWidget *>(lbRegiaoVenda)}) {
        nomes->addWidget(w);
        w->hide();
    }
    nomes->addStretch(1);
    grade->addLayout(nomes, 2, 4);
    pnlLiberacao = new TPanel(Panel_Client);
    pnlLiberacao->setObjectName(QStringLiteral("pnlLiberacao"));
    auto *lib = new QHBoxLayout(pnlLiberacao);
    lib->setContentsMargins(0, 0, 0, 0);
    cb_somente_aguardando_liberacao = new TCheckBox(pnlLiberacao, QStringLiteral("Somente Pedidos aguardando li&beração de preço"));
    cb_somente_aguardando_liberacao->setObjectName(QStringLiteral("cb_somente_aguardando_liberacao"));
    lib->addWidget(cb_somente_aguardando_liberacao);
    pnlLiberacao->hide();
    grade->addWidget(pnlLiberacao, 3, 1, 1, 3);

    gbSituacoes = new TGroupBox(Panel_Client);
    gbSituacoes->setObjectName(QStringLiteral("gbSituacoes"));
    auto *sit = new QHBoxLayout(gbSituacoes);
    cbSituacoes = caixa(gbSituacoes, "cbSituacoes", QStringLiteral(" &Todas Situações "), clr::clBlack);
    cbIncompletos = caixa(gbSituacoes, "cbIncompletos", QStringLiteral(" Incompletos"), clr::clRed);
    cbPendentes = caixa(gbSituacoes, "cbPendentes", QStringLiteral(" Pendentes"), kPendentes);
    cbAprovados = caixa(gbSituacoes, "cbAprovados", QStringLiteral(" Aprovados"), kAprovados);
    cbEmExpedicao = caixa(gbSituacoes, "cbEmExpedicao", QStringLiteral(" Em Expedição"), kEmExpedicao);
    cbFaturados = caixa(gbSituacoes, "cbFaturados", QStringLiteral(" Faturados"), kFaturados);
    cbCancelados = caixa(gbSituacoes, "cbCancelados", QStringLiteral(" Cancelados"), kCancelados);
    cbReprovados = caixa(gbSituacoes, "cbReprovados", QStringLiteral(" Reprovados"), kReprovados);
    cbExpedidos = caixa(gbSituacoes, "cbExpedidos", QStringLiteral(" Expedidos"), kExpedidos);
    for (TCheckBox *c : {cbSituacoes, cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos})
        sit->addWidget(c);
    // Saves the state of the boxes in this group through cxButton1Click; it is created hidden.
    cxButton1 = new TButton(gbSituacoes, QStringLiteral("Salvar"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->hide();
    sit->addStretch(1);
    raiz->addWidget(gbSituacoes);

    grd_Pedido = new TcxGrid(Panel_Client);
    grd_Pedido->setObjectName(QStringLiteral("grd_Pedido"));
    view_Pedido = AddBandedView(grd_Pedido);
    view_Pedido->setObjectName(QStringLiteral("view_Pedido"));
    cxGridBandTV = view_Pedido;
    {
        TcxGridDBBandedTableView *v = view_Pedido;
        // AddColumn takes the band's position in this sequence, 0 to 8, as its first argument. Two
        // of the nine bands have no title: the leading one and the one that holds "Imprime". A
        // band added in between would move the columns behind it under the wrong heading.
        v->AddBand(QString());
        v->AddBand(QStringLiteral("Pedido"));
        v->AddBand(QStringLiteral("Condições Comerciais"));
        v->AddBand(QStringLiteral("Cliente"));
        v->AddBand(QStringLiteral("Faturamento"));
        v->AddBand(QStringLiteral("Criação"));
        v->AddBand(QStringLiteral("Alteração"));
        v->AddBand(QStringLiteral("Cancelamento"));
        v->AddBand(QString());
        v->AddColumn(0, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Emp."), 50);
        TcxGridDBColumn &numero = v->AddColumn(0, QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Nº Pedido"), 80);
        // The number shown below this column is not a sum of order numbers: the function given to
        // footer_Pedido replaces it with a count of orders.
        numero.FooterKind = TcxSummaryKind::skSum;
        v->AddColumn(0, QStringLiteral("SITUACAO_PED"), QStringLiteral("Situação"), 90);
        v->AddColumn(1, QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 70);
        v->AddColumn(1, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Categoria"), 65);
        v->AddColumn(1, QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60);
        v->AddColumn(1, QStringLiteral("NOME_CLIENTE"), QStringLiteral("Nome Fantasia"), 200);
        v->AddColumn(1, QStringLiteral("DATA_ENTREGA"), QStringLiteral("Data Entrega"), 80);
        // The reference returned by AddColumn is used before the next column is added, as with the
        // other columns set up this way, so the code does not depend on it staying valid while the
        // list grows.
        TcxGridDBColumn &peso = v->AddColumn(1, QStringLiteral("PESO"), QStringLiteral("Peso Total"), 80);
        peso.FooterKind = TcxSummaryKind::skSum;
        peso.FooterFormat = QStringLiteral(",,0.000");
        TcxGridDBColumn &valor = v->AddColumn(1, QStringLiteral("VALOR_TOTAL_GRID"), QStringLiteral("Valor Total"), 90);
        valor.FooterKind = TcxSummaryKind::skSum;
        valor.FooterFormat = QStringLiteral(",,0.00");
        TcxGridDBColumn &desconto = v->AddColumn(1, QStringLiteral("TOTAL_DESCONTOS"), QStringLiteral("Desconto"), 70);
        desconto.FooterKind = TcxSummaryKind::skSum;
        desconto.FooterFormat = QStringLiteral(",,0.00");
        v->AddColumn(2, QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Agente Vendas"), 70);
        v->AddColumn(2, QStringLiteral("NOME_FANTASIA_REPRESENTANTE"), QStringLiteral("Nome"), 140);
        v->AddColumn(2, QStringLiteral("DESCRICAO_TABELA_PRECO"), QStringLiteral("Tabela de Preço"), 140);
        v->AddColumn(2, QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), QStringLiteral("Condição Pagamento"), 120);
        v->AddColumn(2, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), QStringLiteral("Espécie Cobrança"), 120);
        v->AddColumn(3, QStringLiteral("REGIAO_VENDA"), QStringLiteral("Região de Venda"), 120);
        v->AddColumn(3, QStringLiteral("CGC_CLIENTE"), QStringLiteral("CNPJ/CPF"), 120);
        v->AddColumn(3, QStringLiteral("TIPO_PESSOA"), QStringLiteral("Tipo Pessoa"), 70);
        v->AddColumn(3, QStringLiteral("CLIENTE_CEP"), QStringLiteral("CEP"), 70);
        v->AddColumn(3, QStringLiteral("CLIENTE_CIDADE"), QStringLiteral("Cidade"), 110);
        v->AddColumn(3, QStringLiteral("CLIENTE_UF"), QStringLiteral("UF"), 30);
        v->AddColumn(4, QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("Data"), 80);
        v->AddColumn(4, QStringLiteral("NR_NF"), QStringLiteral("Nota Fiscal"), 70);
        v->AddColumn(4, QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 50);
        v->AddColumn(4, QStringLiteral("SERIE"), QStringLiteral("Série"), 40);
        v->AddColumn(4, QStringLiteral("SITUACAO_NF"), QStringLiteral("Situação"), 80);
        v->AddColumn(4, QStringLiteral("MODELO_NF"), QStringLiteral("Modelo"), 50);
        v->AddColumn(5, QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário"), 90);
        v->AddColumn(5, QStringLiteral("DATA_CRIACAO_TRATADA"), QStringLiteral("Data"), 110);
        v->AddColumn(6, QStringLiteral("USUARIO_ALTERACAO"), QStringLiteral("Usuário"), 90);
        v->AddColumn(6, QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data"), 110);
        v->AddColumn(7, QStringLiteral("USUARIO_CANCELAMENTO"), QStringLiteral("Usuário"), 90);
        v->AddColumn(7, QStringLiteral("DATA_CANCELAMENTO"), QStringLiteral("Data"), 80);
        TcxGridDBColumn &imprime = v->AddColumn(8, QStringLiteral("SELECIONA"), QStringLiteral("Imprime"), 55);
        imprime.CheckBox = true;
        v->ImmediatePost = true;
        // Rows are counted from 0: rows 1, 3 and 5 are grey, and the others return an invalid
        // colour, which names no background of their own.
        v->RowColor = [](TDataSet *, int row) { return row % 2 == 1 ? kLinhaImpar : QColor(); };
        v->SetDataSource(DS_MainTable);
        v->BandsChanged();
        v->ColumnsChanged();
    }
    view_ItemPedido = new TcxGridDetailLevel(view_Pedido, QStringLiteral("SEQUENCIAL_PEDIDO"));
    view_Pedido->SelectedColor = kSelecionada;
    // Gets the record being painted, which is usually not the current one, and so reads through
    // rowValue instead of the field's own value. A dataset without SITUACAO_PED yields an invalid
    // colour.
    view_Pedido->TextColor = [this](TDataSet *ds, int record) {
        TField *f = ds->FindField(QStringLiteral("SITUACAO_PED"));
        return f ? CorSituacao(ds->rowValue(record, f->Index()).toString()) : QColor();
    };
    view_ItemPedido->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 60);
    view_ItemPedido->AddColumn(QStringLiteral("NOME"), QStringLiteral("Descrição"), 240);
    TcxGridDBColumn &qtde = view_ItemPedido->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
    qtde.FooterKind = TcxSummaryKind::skSum;
    qtde.FooterFormat = QStringLiteral(",,0.000");
    TcxGridDBColumn &pesoItem = view_ItemPedido->AddColumn(QStringLiteral("PESO_LIQUIDO"), QStringLiteral("Peso"), 80);
    pesoItem.FooterKind = TcxSummaryKind::skSum;
    pesoItem.FooterFormat = QStringLiteral(",,0.000");
    view_ItemPedido->AddColumn(QStringLiteral("TIPO_UNIDADE"), QStringLiteral("Und."), 45);
    view_ItemPedido->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário"), 70);
    TcxGridDBColumn &total = view_ItemPedido->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"), 80);
    total.FooterKind = TcxSummaryKind::skSum;
    total.FooterFormat = QStringLiteral(",,0.00");
    TcxGridDBColumn &original = view_ItemPedido->AddColumn(QStringLiteral("QUANTIDADE_ORIGINAL"), QStringLiteral("Qtde Original"), 80);
    original.FooterKind = TcxSummaryKind::skSum;
    original.FooterFormat = QStringLiteral(",,0.000");
    // Items are tied to their order by SEQUENCIAL_PEDIDO, the same key the detail level was
    // created with; the two must agree.
    view_ItemPedido->SetDataSource(DS_ItemPedido, QStringLiteral("SEQUENCIAL_PEDIDO"));
    raiz->addWidget(grd_Pedido, 1);
    // Works out the footer text of a column. Column 0 carries the label, and the order number and
    // the order value get their own totals below; the rest fall back to the view's footer kind and
    // format. The loops walk the displayed rows, so the totals follow the grid's filter.
    footer_Pedido = new TcxGridFooter(view_Pedido, [this](int c) {
        if (c == 0)
            return QStringLiteral("Quantidade->");
        if (view_Pedido->Columns[size_t(c)].FieldName == QLatin1String("NUMERO_PEDIDO")) {
            // Adds QTD_PEDIDOS instead of counting rows: three rows holding 1, 1 and 0 give "2
            // Pedidos". A closed table or a sum of 0 shows nothing.
            int n = 0;
            for (int r = 0; r < view_Pedido->ViewRowCount(); ++r)
                n += MainTable->Active() ? MainTable->rowValue(view_Pedido->ViewRowRecord(r), MainTable->FieldByName(QStringLiteral("QTD_PEDIDOS"))->Index()).toInt() : 0;
            return n == 0 ? QString() : QString::number(n) + QStringLiteral(" Pedidos");
        }
        if (view_Pedido->Columns[size_t(c)].FieldName == QLatin1String("VALOR_TOTAL_GRID")) {
            // The order value summed is VALOR_TOTAL.
            double v = 0;
            if (MainTable->Active())
                for (int r = 0; r < view_Pedido->ViewRowCount(); ++r)
                    v += MainTable->rowValue(view_Pedido->ViewRowRecord(r), MainTable->FieldByName(QStringLiteral("VALOR_TOTAL"))->Index()).toDouble();
            return FormatFloat(QStringLiteral(",0.00"), v);
        }
        return view_Pedido->FooterText(c);
    }, Panel_Client);
    footer_Pedido->setObjectName(QStringLiteral("footer_Pedido"));
    raiz->addWidget(footer_Pedido);

    auto *barra = new QHBoxLayout;
    b_SelecionarTodos = botao(Panel_Client, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao(Panel_Client, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao(Panel_Client, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    b_Expandir = botao(Panel_Client, "b_Expandir", QStringLiteral("Expandir Ítens"));
    b_Retrair = botao(Panel_Client, "b_Retrair", QStringLiteral("Retrair Ítens"));
    btnExportaExcel = botao(Panel_Client, "btnExportaExcel", QStringLiteral("Exportar para Excel"));
    for (QWidget *w : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, b_Expandir, b_Retrair, btnExportaExcel})
        barra->addWidget(w);
    barra->addStretch(1);
    raiz->addLayout(barra);
    auto *operacoes = new QHBoxLayout;
    btnGerarRomaneio = new TButton(Panel_Client, QStringLiteral("&Gerar Romaneio"));
    btnGerarRomaneio->setObjectName(QStringLiteral("btnGerarRomaneio"));
    btnCancela = new TButton(Panel_Client, QStringLiteral("&Cancela"));
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnMover = new TButton(Panel_Client, QStringLiteral("&Mover"));
    btnMover->setObjectName(QStringLiteral("btnMover"));
    operacoes->addWidget(btnGerarRomaneio);
    operacoes->addWidget(btnCancela);
    operacoes->addWidget(btnMover);
    operacoes->addStretch(1);
    raiz->addLayout(operacoes);

    B_Pesquisa_Principal->show();
    Localiza1 = PopupMenu1->Add(QStringLiteral("Localiza"));
    Estoque1 = PopupMenu1->Add(QStringLiteral("Estoque"));

    // Handlers.
    ComboEmpresa->OnCloseUp = [this](QObject *, int) { ComboEmpresaCloseUp(); };
    ComboPeriodo->OnCloseUp = [this](QObject *, int) { ComboPeriodoCloseUp(); };
    ComboCampo->OnCloseUp = [this](QObject *, int) { ComboCampoCloseUp(); };
    // textEdited fires for typing only, not for text set by code. The lookup buttons and
    // ComboCampoCloseUp change the text without passing here, which is why the latter enables the
    // filters itself.
    connect(Word_Search, &QLineEdit::textEdited, this, [this] { DispatchEvent([this] { Word_SearchChange(); }); });
    Word_Search->OnEnter = [this](QObject *) { Word_SearchEnter(); };
    Word_Search->OnExit = [this](QObject *) { Word_SearchExit(); };
    Word_Search->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) { Word_SearchKeyDown(key); };
    btnPesquisaCliente->OnClick = [this](QObject *) { btnPesquisaClienteClick(); };
    btnPesqEquipeVendas->OnClick = [this](QObject *) { btnPesqEquipeVendasClick(); };
    btnPesqRegiaoVenda->OnClick = [this](QObject *) { btnPesqRegiaoVendaClick(); };
    // c is captured by value, so each box passes itself on after the loop variable is gone.
    for (TCheckBox *c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos})
        c->OnClick = [this, c](QObject *) { cbSituacaoClick(c); };
    cbSituacoes->OnClick = [this](QObject *) { cbSituacoesClick(); };
    // Ticking or unticking runs the search at once, with no need to press the search button.
    cb_somente_aguardando_liberacao->OnClick = [this](QObject *) { B_LocalizaClick(cb_somente_aguardando_liberacao); };
    cxButton1->OnClick = [this](QObject *) { cxButton1Click(); };
    B_Pesquisa_Principal->OnClick = [this](QObject *s) { B_Pesquisa_PrincipalClick(s); };
    Localiza1->OnClick = [this](QObject *) { B_LocalizaClick(B_Localiza); };
    Estoque1->OnClick = [this](QObject *s) { B_Pesquisa_PrincipalClick(s); };
    // A double click obeys the same rule as the button: view_PedidoFocusedRecordChanged disables
    // B_Altera for an order tied to a contract.
    view_Pedido->OnDblClick = [this](QObject *) {
        if (B_Altera->isEnabled())
            B_AlteraClick(view_Pedido);
    };
    // The tick of "Imprime" is a selection, not a change of the order.
    MainTable->AddField(QStringLiteral("SELECIONA"), TFieldType::Integer)->OnChange = [this](TField *) { vSelecao = true; };
    b_SelecionarTodos->OnClick = [this](QObject *) { MarcaSelecao(1); };
    b_DesmarcarTodos->OnClick = [this](QObject *) { MarcaSelecao(0); };
    b_InverterSelecao->OnClick = [this](QObject *) { InverteSelecao(); };
    b_Expandir->OnClick = [this](QObject *) { view_ItemPedido->ExpandAll(); };
    b_Retrair->OnClick = [this](QObject *) { view_ItemPedido->CollapseAll(); };
    btnExportaExcel->OnClick = [this](QObject *) {
        if (!MainTableOriginal.isEmpty())
            ExportaGridExcel(view_Pedido);
    };
    btnCancela->OnClick = [this](QObject *) { B_CancelaClick(); };
    btnMover->OnClick = [this](QObject *) { B_MoverPedidoClick(); };
    btnGerarRomaneio->OnClick = [this](QObject *) {
        if (btnGerarRomaneio->isEnabled())
            B_CarregamentoClick();
    };
    // Runs on each change of the current row, also during loops in code; the handler itself sorts
    // those out by testing ControlsDisabled.
    MainTable->AfterScroll = [this](TDataSet *) { view_PedidoFocusedRecordChanged(); };
    Q_Empresa->AfterOpen = [this](TDataSet *ds) {
        Q_EmpresaAfterScroll(ds);
        // The caption follows the selected company's row.
        if (!ds->IsEmpty())
            ds->Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada(), 0);
        // The index is used unchecked, so the grid must keep a column for NOME_CLIENTE. Its
        // heading follows the company's choice: "R" shows the legal name, other values the trade
        // name.
        const int c = view_Pedido->ColumnIndex(QStringLiteral("NOME_CLIENTE"));
        view_Pedido->Columns[size_t(c)].Caption =
            ds->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R") ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
        view_Pedido->ColumnsChanged();
    };
    resize(1200, 720);
}

// The item query's text is kept and both dates are set to today before the base class shows the
// form, so they are in place for whatever it starts. The company parameter, the settings and the
// permissions are read after it.
void TF_DigitacaoPedido::FormShow()
{
    SqlItemPedido = Q_ItemPedido->SQL.Text();
    // "CA" is the editing mode, in which B_AlteraClick applies its permission checks. "CO" makes
    // B_LocalizaClick bind CONSULTA as 1. The value is reset on each show, so another mode has to
    // be set afterwards.
    origem = QStringLiteral("CA");
    Data->SetDate(QDate::currentDate());
    DataFinal->SetDate(QDate::currentDate());
    TF_EntryGrid5::FormShow();
    Log.clear();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    v_controla_numeracao_pedido = ValorConfiguracao(QStringLiteral("controla_numeracao_pedido")).toInt();
    vCalculoFaturamento = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    // The box is unticked whether or not the panel is visible, so a user who cannot see it does
    // not search with a filter left ticked earlier.
    pnlLiberacao->setVisible(Q_Funcionario->FieldByName(QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA"))->AsInteger() == 1);
    cb_somente_aguardando_liberacao->setChecked(false);
    ChamadaTelaDetalhe = false;
    // Saved ticks are a convenience: if reading them fails, the screen opens with the boxes as
    // they are.
    try {
        CarregaPreferenciaUsuario(objectName(), gbSituacoes);
    } catch (const std::exception &) {
    }
}

// Fills inicio and fim with the first and last day of the chosen period, both included. The
// current week and month end today and not on their last day.
void TF_DigitacaoPedido::PeriodoPesquisa(int periodo, const QDate &hoje, QDate &inicio, QDate &fim)
{
    // Qt counts Monday as 1 and Sunday as 7, so weeks start on Monday. On Wednesday the 15th this
    // gives 15 + 1 - 3 = 13; "Esta Semana" is then the 13th to the 15th and "Semana Passada" the
    // 6th to the 12th. On a Sunday it goes back six days.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    switch (periodo) {
    case 0: inicio = fim = hoje; break;
    case 1: inicio = fim = hoje.addDays(-1); break;
    case 2: inicio = segunda, fim = hoje; break;
    case 3: inicio = segunda.addDays(-7), fim = segunda.addDays(-1); break;
    case 4: inicio = QDate(hoje.year(), hoje.month(), 1), fim = hoje; break;
    case 5: {
        // Counting from the first of the month avoids the uneven month lengths. From a day in
        // March, addMonths(-1) gives 1 February and addDays(-1) the last day of February, 28 or
        // 29; in January both fall in December of the year before.
        const QDate primeiro(hoje.year(), hoje.month(), 1);
        inicio = primeiro.addMonths(-1), fim = primeiro.addDays(-1);
        break;
    }
    // The custom period, or no choice at all, leaves the dates the caller passed in.
    default: break;
    }
}

// Rebuilds the order query from the screen and opens it: take the template text, put conditions in
// place of its placeholders, bind the parameters, open, then set the cancel button for the first
// row. A placeholder that is not replaced stays as an SQL comment and filters nothing. Most of the
// screen's searches end up here, including the refresh after the detail form.
void TF_DigitacaoPedido::B_LocalizaClick(QObject *sender)
{
    TF_EntryGrid5::B_LocalizaClick(sender);
    const TWaitCursor wait;
    MainTable->Close();
    // Each search starts from the template. The previous one had replaced its placeholders, so
    // without this the old conditions would remain and the new ones would find no place to go.
    MainTable->SQL.SetText(MainTableOriginal);
    for (const char *n : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
        MainTable->ParamByName(QString::fromLatin1(n))->DataType = TFieldType::Float;

    const QString campo = ComboCampo->Text();
    QString texto = Word_Search->Text().trimmed();
    // Leaves only the digits of a team code: "EQ-012" becomes "012", which "=" then binds as the
    // number 12.
    if (campo == QLatin1String("Equipe de Venda"))
        texto.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // The field and the operator come from the screen's own lists; the text is always bound.
    // `semelhanca` is the column as LIKE reads it; a comparison reads `coluna` with a bound
    // number unless the column itself holds text.
    struct Coluna {
        const char *campo, *coluna, *semelhanca, *marcador;
        bool texto;
    };
    static const Coluna colunas[] = {
        // The order number's column holds a number: "<" "100" must not find order 1000.
        {"Número Pedido", "PEDIDO.NUMERO_PEDIDO", "TO_CHAR(PEDIDO.NUMERO_PEDIDO)", "/*FILTRO_PEDIDO*/", false},
        {"Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/", false},
        {"Romaneio", "ROMANEIO.SEQUENCIAL_ROMANEIO", "ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/", false},
        {"Cliente", "CODIGO_CLIENTE", "CODIGO_CLIENTE", "/*FILTRO*/", false},
        {"CNPJ/CPF Cliente", "CGC_CLIENTE", "CGC_CLIENTE", "/*FILTRO*/", true},
        {"Equipe de Venda", "CODIGO_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", "/*FILTRO*/", false},
        {"Região de Venda", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/", false},
    };
    // The operator is joined into the SQL text, so it has to be one of these six; other text
    // leaves the condition empty and nothing is inserted.
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    if (!texto.isEmpty()) {
        // Stays null when the combo holds none of the table's captions; the search then runs
        // without a text condition.
        const Coluna *c = nullptr;
        for (const Coluna &k : colunas)
            if (campo == QString::fromUtf8(k.campo))
                c = &k;
        const QString operador = ComboOperador->Text();
        if (c) {
            QString condicao;
            QVariant valor;
            if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") || operador == QLatin1String("Finalizado")) {
                condicao = QStringLiteral(" AND ") + QString::fromLatin1(c->semelhanca) + QStringLiteral(" LIKE :PESQUISA ");
                // With "AB", "Contendo" binds "%AB%", "Iniciado" "AB%" and "Finalizado" "%AB". A %
                // or _ typed by the user also works as a wildcard, since no escape is declared.
                valor = (operador == QLatin1String("Iniciado") ? QString() : QStringLiteral("%")) + texto +
                        (operador == QLatin1String("Finalizado") ? QString() : QStringLiteral("%"));
            } else if (comparacoes.contains(operador)) {
                condicao = QStringLiteral(" AND ") + QString::fromLatin1(c->coluna) + QLatin1Char(' ') + operador + QStringLiteral(" :PESQUISA ");
                // A CNPJ or CPF is bound as text, which keeps leading zeros and punctuation as
                // typed. The other fields are bound as numbers: "<" with "100" on the order number
                // becomes PEDIDO.NUMERO_PEDIDO < :PESQUISA with 100. Text that is no number stops
                // the search here, with MainTable already closed.
                valor = c->texto ? QVariant(texto) : QVariant(numeroDe(texto));
            }
            if (!condicao.isEmpty()) {
                SubstituiTextoSQL(MainTable, QString::fromLatin1(c->marcador), condicao);
                // PESQUISA occurs only in the condition just inserted, so it can be fetched only
                // after the replacement.
                TParam *p = MainTable->ParamByName(QStringLiteral("PESQUISA"));
                if (valor.typeId() == QMetaType::Double)
                    p->SetAsFloat(valor.toDouble());
                else
                    p->SetAsString(valor.toString());
            }
        }
    }

    MainTable->ParamByName(QStringLiteral("DATA"))->DataType = TFieldType::DateTime;
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->DataType = TFieldType::DateTime;
    // The pickers supply the dates by default; a preset period overwrites them below. Both are
    // bound in each search, including a direct one.
    QDate inicio = Data->Date(), fim = DataFinal->Date();
    // A direct search leaves the date and situation placeholders alone, so an order is found by
    // its number however old it is and whatever its situation.
    if (!pesquisaDireta(campo, Word_Search->Text())) {
        // The date kind picks the column in the text: a choice bound as a parameter would leave the
        // planner no index to read the period by.
        SubstituiTextoSQL(MainTable, QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(std::max(0, ComboTipoData->ItemIndex())));
        // Preset periods count from the server's day, so a workstation with a wrong clock still
        // gets the right "Hoje".
        if (ComboPeriodo->ItemIndex() != 6)
            PeriodoPesquisa(ComboPeriodo->ItemIndex(), DataHoraServidor().date(), inicio, fim);

        // The texts must match the values of SITUACAO_PED exactly, accents included; CorSituacao
        // uses the same eight.
        const std::pair<TCheckBox *, const char *> situacoes[] = {
            {cbIncompletos, "Incompleto"}, {cbPendentes, "Pendente"},   {cbExpedidos, "Expedido"}, {cbEmExpedicao, "Em Expedição"},
            {cbAprovados, "Aprovado"},     {cbCancelados, "Cancelado"}, {cbFaturados, "Faturado"}, {cbReprovados, "Reprovado"},
        };
        QStringList nomes;
        for (const auto &[caixa, nome] : situacoes)
            if (caixa->isChecked())
                nomes << QLatin1Char('\'') + QString::fromUtf8(nome) + QLatin1Char('\'');
        // No box ticked and all eight ticked both mean no condition, so unticking everything does
        // not empty the list. With "Pendente" and "Faturado" ticked the text is SITUACAO_PED IN (
        // 'Pendente','Faturado' ). The 8 must keep step with the table above.
        if (!nomes.isEmpty() && nomes.size() < 8)
            SubstituiTextoSQL(MainTable, QStringLiteral("/*FILTRO_SITUACAO*/"),
                              QStringLiteral(" AND (SITUACAO_PED IN ( ") + nomes.join(QLatin1Char(',')) + QStringLiteral(" ) ) "));
    }
    MainTable->ParamByName(QStringLiteral("DATA"))->SetAsDate(inicio);
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(fim);
    // isEnabled matters because HabilitaFiltrosPeriodo greys this box during a direct search
    // without unticking it; a greyed tick counts as 0.
    MainTable->ParamByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        ->SetAsFloat(cb_somente_aguardando_liberacao->isEnabled() && cb_somente_aguardando_liberacao->isChecked() ? 1 : 0);
    // Read again before opening, since the cancel button below depends on CANCELAR_PEDIDO.
    BuscaPermissaoUsuario();
    MainTable->ParamByName(QStringLiteral("CONSULTA"))->SetAsFloat(origem == QLatin1String("CO") ? 1 : 0);
    // The choice of region or team travels through the text condition above, so these two
    // parameters are bound with a constant 0.
    MainTable->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetAsFloat(0);
    MainTable->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsFloat(0);
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    MainTable->Open();
    MainTable->First();

    auto campoTexto = [this](const char *n) { return MainTable->FieldByName(QString::fromLatin1(n))->AsString(); };
    // An order counts as cancelled here when three fields agree. view_PedidoFocusedRecordChanged
    // makes the same test for the rows visited later, so a change belongs in both places.
    const bool cancelado = !MainTable->IsEmpty() && campoTexto("SITUACAO") == QLatin1String("C") && campoTexto("SITUACAO_PEDIDO") == QLatin1String("CA") &&
                           campoTexto("CONDICAO_PEDIDO") == QLatin1String("CANCELADO");
    btnCancela->setEnabled(!MainTable->IsEmpty() && !cancelado &&
                           Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
}

// Closes and reopens so that a permission changed meanwhile takes effect without restarting the
// screen. Callers then read Q_VerificaPermissao directly and rely on it being open.
void TF_DigitacaoPedido::BuscaPermissaoUsuario()
{
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    Q_VerificaPermissao->Open();
}

// The parameters are loaded again because other methods open Q_Parametros only when it is not
// active and would otherwise go on using those of the previous company.
void TF_DigitacaoPedido::ComboEmpresaCloseUp()
{
    B_LocalizaClick(ComboEmpresa);
    AbreParametros();
}

// Only shows or hides the date pickers; the list changes at the next search.
void TF_DigitacaoPedido::ComboPeriodoCloseUp()
{
    if (ComboPeriodo->ItemIndex() == 6) {
        pnlData->show();
        Data->setFocus();
    } else {
        pnlData->hide();
        ComboPeriodo->setFocus();
    }
}

// The typed text and the names shown belong to the previous field, so they are dropped before the
// widgets of the new one appear.
void TF_DigitacaoPedido::ComboCampoCloseUp()
{
    Word_Search->clear();
    lbCliente->clear();
    lbEquipeVendas->clear();
    lbRegiaoVenda->clear();
    const QString campo = ComboCampo->Text();
    btnPesquisaCliente->setVisible(campo == QLatin1String("Cliente"));
    lbCliente->setVisible(campo == QLatin1String("Cliente"));
    btnPesqEquipeVendas->setVisible(campo == QLatin1String("Equipe de Venda"));
    lbEquipeVendas->setVisible(campo == QLatin1String("Equipe de Venda"));
    btnPesqRegiaoVenda->setVisible(campo == QStringLiteral("Região de Venda"));
    lbRegiaoVenda->setVisible(campo == QStringLiteral("Região de Venda"));
    // clear() does not emit textEdited, so Word_SearchChange has not run. Without this call the
    // filters would stay grey after leaving a direct search.
    HabilitaFiltrosPeriodo(true);
    ComboOperador->SetItemIndex(3);
    Word_Search->setFocus();
}

// The period label is found by its object name because no member holds it.
// cb_somente_aguardando_liberacao has to be in the list: B_LocalizaClick reads its enabled state
// to decide whether the tick counts.
void TF_DigitacaoPedido::HabilitaFiltrosPeriodo(bool habilita)
{
    for (QWidget *w : Panel_Client->findChildren<QWidget *>(QStringLiteral("lbPeriodo")))
        w->setEnabled(habilita);
    for (QWidget *w : {static_cast<QWidget *>(ComboTipoData), static_cast<QWidget *>(ComboPeriodo), static_cast<QWidget *>(pnlData),
                       static_cast<QWidget *>(Data), static_cast<QWidget *>(DataFinal), static_cast<QWidget *>(cb_somente_aguardando_liberacao),
                       static_cast<QWidget *>(gbSituacoes)})
        w->setEnabled(habilita);
    for (TCheckBox *c : {cbSituacoes, cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos})
        c->setEnabled(habilita);
}

// Typing the first character of an order or load-list number greys the period and situation
// filters, and deleting the text brings them back, so the screen shows which filters the next
// search will use.
void TF_DigitacaoPedido::Word_SearchChange()
{
    HabilitaFiltrosPeriodo(!pesquisaDireta(ComboCampo->Text(), Word_Search->Text()));
}

// Word_SearchExit reads VISUALIZAR_PEDIDOS when the region field is left, so the permissions are
// fetched when the edit is entered.
void TF_DigitacaoPedido::Word_SearchEnter()
{
    const QString campo = ComboCampo->Text();
    if (campo == QLatin1String("Equipe de Venda") || campo == QStringLiteral("Região de Venda"))
        BuscaPermissaoUsuario();
}

// Shows the name that belongs to the typed code, so the user can check it before searching. An
// unknown code gives an empty caption. The lookup buttons call it directly after filling in the
// code.
void TF_DigitacaoPedido::Word_SearchExit()
{
    const QString campo = ComboCampo->Text();
    const QString texto = Word_Search->Text().trimmed();
    // The SQL passed in must have the parameter CODIGO and return the name as its first column.
    auto nome = [](const QString &sql, const QVariant &valor) {
        auto q = NovaConsulta(sql);
        q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(valor.toString());
        q->Open();
        return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    };
    if (campo == QLatin1String("Cliente")) {
        if (texto.isEmpty()) {
            lbCliente->clear();
            return;
        }
        // Same rule as the grid heading: "R" in the company's row means the legal name. With
        // Q_Empresa closed the trade name is used.
        const bool razao = Q_Empresa->Active() && Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R");
        lbCliente->SetCaption(nome(QStringLiteral("SELECT /*PRG# 0263*/ ") + (razao ? QStringLiteral("RAZAO_SOCIAL") : QStringLiteral("NOME_FANTAZIA")) +
                                       QStringLiteral(" FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"),
                                   texto));
    } else if (campo == QLatin1String("Equipe de Venda")) {
        // The join on the database user means that the code of a team the user does not belong to
        // shows no name.
        lbEquipeVendas->SetCaption(nome(QStringLiteral(
                                            "SELECT /*PRG# 0263*/ EQP.DESCRICAO FROM NOVRA_VEN.EQUIPE_VENDA EQP\n"
                                            "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND EU.USERNAME = USER\n"
                                            " WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO"),
                                        texto));
    } else if (campo == QStringLiteral("Região de Venda")) {
        // With VISUALIZAR_PEDIDOS set, the name is looked up among all regions, otherwise among
        // those assigned to the user. If the permissions have not been read yet, the narrower
        // query is used.
        const bool todas = Q_VerificaPermissao->Active() && Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger() != 0;
        lbRegiaoVenda->SetCaption(nome(todas ? QStringLiteral("SELECT /*PRG# 0263*/ NOME FROM NOVRA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :CODIGO")
                                             : QStringLiteral("SELECT /*PRG# 0263*/ RV.NOME FROM NOVRA_FIN.REGIAO_VENDA RV\n"
                                                              "  JOIN NOVRA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
                                                              "       AND RU.USUARIO = USER\n"
                                                              " WHERE RV.SEQUENCIAL_REGIAO_VENDA = :CODIGO"),
                                       texto));
    }
}

// Enter and Tab run the search when there is text. The key is not changed, so Tab is not swallowed
// here.
void TF_DigitacaoPedido::Word_SearchKeyDown(int &key)
{
    if ((key != VK_RETURN && key != VK_TAB) || Word_Search->Text().trimmed().isEmpty())
        return;
    B_LocalizaClick(Word_Search);
    // An exact order number that finds one row opens that order directly. With "<" or another
    // field a single hit stays in the list. ChamadaTelaDetalhe is true while
    // pesquisaDepoisDeOperacao refreshes the list, which keeps the detail form from being opened
    // again by its own refresh.
    if (!ChamadaTelaDetalhe && ComboCampo->Text() == QStringLiteral("Número Pedido") && ComboOperador->Text() == QLatin1String("=") &&
        MainTable->Active() && MainTable->RecordCount() == 1)
        B_AlteraClick(Word_Search);
}

namespace {

// Gives a null value when the search form has not been created, which the three callers treat like
// a lookup without a choice.
QVariant pesquisaGlobal(const QString &sql)
{
    if (!F_PesquisaGlobal5)
        return QVariant();
    return F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch);
}

}  // namespace

void TF_DigitacaoPedido::btnPesquisaClienteClick()
{
    const bool razao = Q_Empresa->Active() && Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R");
    const QVariant v = pesquisaGlobal(QStringLiteral("SELECT /*PRG# 0263*/ DISTINCT C.CODIGO_CLIENTE \"Código\", ") +
                                      (razao ? QStringLiteral("C.RAZAO_SOCIAL \"Razão Social\"") : QStringLiteral("C.NOME_FANTAZIA \"Nome Fantasia\"")) +
                                      QStringLiteral(" FROM NOVRA_FIN.CLIENTE C"));
    if (v.isNull())
        return;
    // SetText does not leave the edit, so Word_SearchExit is called by hand to show the name. The
    // list itself is not searched yet.
    Word_Search->SetText(v.toString());
    Word_SearchExit();
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick()
{
    // Offers only the teams the database user belongs to, the same restriction Word_SearchExit
    // applies to a typed code.
    const QVariant v = pesquisaGlobal(QStringLiteral(
        "SELECT /*PRG# 0263*/ EQP.CODIGO_EQUIPE_VENDA \"Código\", EQP.DESCRICAO \"Descrição\" FROM NOVRA_VEN.EQUIPE_VENDA EQP\n"
        "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND EU.USERNAME = USER\n"
        " ORDER BY EQP.DESCRICAO"));
    if (v.isNull())
        return;
    Word_Search->SetText(v.toString());
    Word_SearchExit();
}

void TF_DigitacaoPedido::btnPesqRegiaoVendaClick()
{
    // The button can be pressed without the edit ever having had the focus, so the permissions are
    // read here and not left to Word_SearchEnter.
    BuscaPermissaoUsuario();
    const bool todas = Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger() != 0;
    // The first SELECT adds a "< Todas >" row with code 0 and, as in any UNION, gives the result
    // its column names; both queries must return a number and a name in that order.
    const QVariant v = pesquisaGlobal(
        QStringLiteral("SELECT /*PRG# 0263*/ 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL\nUNION ALL\n") +
        (todas ? QStringLiteral("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Nome\" FROM NOVRA_FIN.REGIAO_VENDA RV")
               : QStringLiteral("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Nome\" FROM NOVRA_FIN.REGIAO_VENDA RV\n"
                                "  JOIN NOVRA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER")));
    if (v.isNull())
        return;
    Word_Search->SetText(v.toString());
    Word_SearchExit();
}

// Keeps "Todas Situações" in step with the single boxes: unticking "Faturados" also unticks it,
// and ticking the last missing box ticks it again.
void TF_DigitacaoPedido::cbSituacaoClick(TCheckBox *box)
{
    // The other boxes' handlers do not run: states are set without signals.
    if (!box->isChecked()) {
        const QSignalBlocker b(cbSituacoes);
        cbSituacoes->setChecked(false);
    }
    verificaTodasSituacoes();
}

// One unticked box is enough to leave "Todas" as it is; this method only sets the tick, and
// removing it is up to cbSituacaoClick.
void TF_DigitacaoPedido::verificaTodasSituacoes()
{
    for (TCheckBox *c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos})
        if (!c->isChecked())
            return;
    const QSignalBlocker b(cbSituacoes);
    cbSituacoes->setChecked(true);
}

void TF_DigitacaoPedido::cbSituacoesClick()
{
    for (TCheckBox *c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos}) {
        // Without the blocker each of the eight changes could run cbSituacaoClick, which writes to
        // the very box whose state is being copied.
        const QSignalBlocker b(c);
        c->setChecked(cbSituacoes->isChecked());
    }
}

// Stored under the form's object name and the situation group, the same pair FormShow loads with;
// changing one side alone would lose the saved ticks.
void TF_DigitacaoPedido::cxButton1Click()
{
    if (MessageBox(QStringLiteral("Deseja salvar as personalização de filtros da tela?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        SalvaPreferenciaUsuario(objectName(), gbSituacoes);
}

// Takes the colour from the check box of the same situation, so rows and legend cannot differ. An
// unknown situation gives an invalid colour. fromUtf8 is needed for "Em Expedição".
QColor TF_DigitacaoPedido::CorSituacao(const QString &s) const
{
    const std::pair<const char *, TCheckBox *> cores[] = {
        {"Pendente", cbPendentes},   {"Incompleto", cbIncompletos}, {"Em Expedição", cbEmExpedicao}, {"Expedido", cbExpedidos},
        {"Aprovado", cbAprovados},   {"Cancelado", cbCancelados},   {"Faturado", cbFaturados},       {"Reprovado", cbReprovados},
    };
    for (const auto &[nome, caixa] : cores)
        if (s == QString::fromUtf8(nome))
            return caixa->palette().color(QPalette::WindowText);
    return QColor();
}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged()
{
    // Rows walked in code (selection, refresh) are not the user's moves.
    if (!MainTable->Active() || MainTable->IsEmpty() || MainTable->State() != TDataSetState::dsBrowse || MainTable->ControlsDisabled())
        return;
    // One query per row visited, so that the buttons reflect the permissions as they are now.
    BuscaPermissaoUsuario();
    auto texto = [this](const char *n) { return MainTable->FieldByName(QString::fromLatin1(n))->AsString(); };
    // Disabled only when the order is in a load list and that list has been dispatched; a number
    // without ROM_EXPEDIDO still allows the button. The cancelled case below can take it away as
    // well.
    btnGerarRomaneio->setEnabled(!(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() > 0 &&
                                   MainTable->FieldByName(QStringLiteral("ROM_EXPEDIDO"))->AsInteger() != 0));
    if (texto("SITUACAO") == QLatin1String("C") && texto("SITUACAO_PEDIDO") == QLatin1String("CA") && texto("CONDICAO_PEDIDO") == QLatin1String("CANCELADO")) {
        btnCancela->setEnabled(false);
        btnGerarRomaneio->setEnabled(false);
    } else {
        btnCancela->setEnabled(Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    }
    // An order tied to a contract cannot be altered from here. This also enables the button again
    // after B_AlteraClick had disabled it for a row without permission.
    B_Altera->setEnabled(MainTable->FieldByName(QStringLiteral("ID_CONTRATO"))->IsNull());
    Altera1->setEnabled(B_Altera->isEnabled());
}

// Sets the tick of the displayed rows to 1 or 0, or inverts it when valor is negative. It works in
// two passes: first it notes the order numbers and their new ticks, then it edits them. Rows
// hidden by the grid's filter keep their tick.
void TF_DigitacaoPedido::MarcaSelecao(int valor)
{
    if (!MainTable->Active())
        return;
    const int atual = MainTable->RecNo();
    // Puts things back on each way out, exceptions included. EnableControls has to come last: the
    // jump back to the old row fires AfterScroll, and view_PedidoFocusedRecordChanged ignores it
    // only while the controls are disabled.
    struct Fim {
        TF_DigitacaoPedido *f;
        int recno;
        ~Fim()
        {
            f->vSelecao = false;
            if (f->MainTable->Active() && recno > 0)
                f->MainTable->SetRecNo(recno);
            f->MainTable->EnableControls();
        }
    } fim{this, atual};
    MainTable->DisableControls();
    const int sel = MainTable->FieldByName(QStringLiteral("SELECIONA"))->Index();
    const int chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
    // Keyed by order number and not by row, since posting a tick may rearrange the displayed rows.
    // Only changes are kept: with ticks 1, 0, 0, "select all" notes two orders and "invert" three,
    // with new values 0, 1, 1.
    std::vector<std::pair<QVariant, int>> linhas;
    for (int r = 0; r < view_Pedido->ViewRowCount(); ++r) {
        const int rec = view_Pedido->ViewRowRecord(r);
        const int agora = MainTable->rowValue(rec, sel).toInt();
        const int novo = valor < 0 ? (agora == 1 ? 0 : 1) : valor;
        if (agora != novo)
            linhas.emplace_back(MainTable->rowValue(rec, chave), novo);
    }
    for (const auto &[pedido, novo] : linhas) {
        // An order that can no longer be found is passed over, so that the edit does not hit
        // whichever row is current.
        if (!MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, 0))
            continue;
        MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(novo);
        vSelecao = true;
        MainTable->Post();
    }
    // The ticks are the screen's own; no order is written for them.
    MainTable->CommitUpdates();
}

void TF_DigitacaoPedido::InverteSelecao() { MarcaSelecao(-1); }

// Counts ticks among the displayed rows only, matching the rows B_PrintClick goes through; a
// closed table gives 0.
int TF_DigitacaoPedido::QuantidadeSelecionados() const
{
    if (!MainTable->Active())
        return 0;
    int n = 0;
    const int col = view_Pedido->ColumnIndex(QStringLiteral("SELECIONA"));
    for (int r = 0; r < view_Pedido->ViewRowCount(); ++r)
        if (view_Pedido->ViewCellValue(r, col).toString() == QLatin1String("1"))
            ++n;
    return n;
}

// Runs the search again after another form has worked on the orders and returns to the given one.
// With 0, or when the order no longer matches the filters, the list stays on the first row.
void TF_DigitacaoPedido::pesquisaDepoisDeOperacao(double pedido)
{
    ChamadaTelaDetalhe = true;
    // Holds a reference to the member, so the flag drops again even if the search throws.
    struct Limpa {
        bool &f;
        ~Limpa() { f = false; }
    } limpa{ChamadaTelaDetalhe};
    B_LocalizaClick(B_Localiza);
    if (pedido > 0)
        MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, 0);
}

// Opens the detail form for a new order or the current one, then refreshes the list and goes to
// that order. The guard is declared before the form is created and works on the global, so the
// form is freed after the refresh at the end, when the global is also cleared.
void TF_DigitacaoPedido::abreDetalhe(bool novoPedido)
{
    struct Libera {
        ~Libera()
        {
            delete F_DigitacaoPedidoDetalhe;
            F_DigitacaoPedidoDetalhe = nullptr;
        }
    } libera;
    F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>(this);
    // Set before NovoRegistro or AlteraRegistro hands the form its record.
    F_DigitacaoPedidoDetalhe->realiza_consulta = 1;
    F_DigitacaoPedidoDetalhe->btnHabilitaPedido->setEnabled(false);
    double pedido = 0;
    if (novoPedido) {
        novo = true;
        altera = false;
        F_DigitacaoPedidoDetalhe->NovoRegistro(MainTable);
    } else {
        // For an existing order the number is read before the detail form works on MainTable,
        // which may move the current row. A new order has no number until NovoRegistro has
        // returned, so it is read afterwards.
        pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        F_DigitacaoPedidoDetalhe->AlteraRegistro(MainTable);
    }
    if (novoPedido && MainTable->Active())
        pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    pesquisaDepoisDeOperacao(pedido);
}

void TF_DigitacaoPedido::B_NovoClick(QObject *) { abreDetalhe(true); }

// Prepares the log text, checks the permissions and opens the current order. The button, the
// grid's double click and the search by number all arrive here, so the checks cover the three
// routes.
void TF_DigitacaoPedido::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid5::B_AlteraClick(sender);
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    auto texto = [this](const char *n) { return MainTable->FieldByName(QString::fromLatin1(n))->AsString(); };
    // Describes the order as it was before the change, so it has to be built before the detail
    // form opens.
    Log = QStringLiteral("(Alteração): Pedido: ") + texto("NUMERO_PEDIDO") + QStringLiteral(" - Usuário: ") + UsuarioBanco() +
          QStringLiteral("; Data: ") + DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("; Cliente: ") +
          texto("CODIGO_CLIENTE") + QLatin1Char('-') + texto("NOME_FANTASIA_CLIENTE") + QStringLiteral("; Agente: ") + texto("CODIGO_REPRESENTANTE") +
          QLatin1Char('-') + texto("NOME_FANTASIA_REPRESENTANTE") + QStringLiteral("; Valor: ") + texto("VALOR_TOTAL") + QStringLiteral("; Cond Pagto: ") +
          texto("CODIGO_CONDICAO_PAGAMENTO") + QLatin1Char('-') + texto("DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral("; Peso: ") + texto("PESO") +
          QStringLiteral("; Qtde Itens: ") + texto("QUANTIA_ITENS") + QStringLiteral("; Categoria Pedido: ") + texto("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Rights and permissions are both read again before the checks, so they do not depend on the
    // last row move.
    LeDireitosUsuario(NO_Insert, NO_Update, NO_Delete);
    BuscaPermissaoUsuario();
    // The checks belong to the "CA" mode; in another mode the detail form opens without them.
    if (origem == QLatin1String("CA")) {
        // Either sign is enough: an order whose condition is not yet "EXPEDIDO" is treated as
        // dispatched once MODO_EMBARQUE is above zero.
        const bool expedido = texto("CONDICAO_PEDIDO") == QLatin1String("EXPEDIDO") || MainTable->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsInteger() > 0;
        if (!expedido) {
            // Refused when the category requires approval, the order is approved in both SITUACAO
            // and SITUACAO_PED, and the user lacks ALTERA_PEDIDO_APROVADO. A category without that
            // requirement can be altered even when approved. A dispatched order skips this test
            // and depends on ALTERAR_PEDIDOS instead.
            if (texto("CATG_NECESSITA_APROVACAO") == QLatin1String("S") && texto("SITUACAO") == QLatin1String("A") &&
                texto("SITUACAO_PED") == QLatin1String("Aprovado") &&
                Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERA_PEDIDO_APROVADO"))->AsInteger() != 1) {
                MessageBox(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do funcionário!"),
                           QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                // The button stays off until the next row move or refresh, when
                // view_PedidoFocusedRecordChanged sets it again.
                B_Altera->setEnabled(false);
                return;
            }
        } else if (Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger() != 1) {
            MessageBox(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!"),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            B_Altera->setEnabled(false);
            return;
        }
    }
    abreDetalhe(false);
}

// Opened from the inherited search button and from "Estoque" in the popup menu. The dialog is
// modal and returns nothing to the list, so no refresh follows.
void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(QObject *)
{
    auto *f = CreateForm<TF_DigitacaoPedidoConsultaSaldo>(this);
    F_DigitacaoPedidoConsultaSaldo = f;
    // Clears the global before the form is freed, and only if it still points to this one, so it
    // is not left pointing to a deleted form.
    struct Libera {
        TF_DigitacaoPedidoConsultaSaldo *f;
        ~Libera()
        {
            if (F_DigitacaoPedidoConsultaSaldo == f)
                F_DigitacaoPedidoConsultaSaldo = nullptr;
            delete f;
        }
    } libera{f};
    f->ShowModal();
}
