/*
 * Runs the outgoing billing window, which finds load lists and MDF-e documents by company, period
 * and state and lets the user tick rows for the later steps. The constructor builds datasets,
 * controls and handlers in that order, since each step uses objects of the one before. Period,
 * state, page and F9 all lead to b_executaClick, which picks the search by the active page; a
 * search closes its query, fills the parameters from the controls and reopens it, and dataset
 * events refresh buttons, footer and notes. The current row of Q_Empresa and the switches in
 * Q_Parametros steer much of this, so both must follow the chosen company.
 */
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"

#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_Faturamento_SQL.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "db/DatabaseError.h"
#include "edoc/nfe_txt/U_NFe.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Application.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

TF_Faturamento *F_Faturamento = nullptr;

namespace {

// The first four colours go to state check boxes, and the grids read them back from those boxes.
// Changing one here therefore changes the box and its rows together.
const QColor kAptosFaturar(62, 158, 255);
const QColor kVerde(0, 128, 0);
const QColor kCinza(128, 128, 128);
const QColor kCancelados(255, 146, 36);
const QColor kFundoSelecionado(10, 36, 106);
const QColor kMoneyGreen(192, 220, 192);

// Runs a handler as the event dispatch does: a silent abort ends it, anything else reaches the
// application's exception handler.
template <class F>
void executa(F &&f)
{
    // Declared outside the try, so it lasts until the exception handling below has finished too.
    const TWaitCursor espera;
    try {
        f();
    } catch (const EAbort &) {
    } catch (...) {
        // Errors end here because Qt does not support exceptions that pass through its event loop,
        // and many of these handlers are called straight from signals.
        Application()->HandleException(std::current_exception());
    }
}

// Clicks on panels and labels, which have no click of their own.
class CliqueFiltro : public QObject {
public:
    // The watched widget is also the parent, so the filter is deleted with it and callers need not
    // keep the pointer.
    CliqueFiltro(QWidget *w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            executa(m_f);
            // Consumes the release. A click on a caption or a count thus does not go on to the
            // panel around it, whose own filter would run the same action a second time.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

// The bar receives the button through addControl, so buttons stand in the order of the calls,
// while the tag is a separate number kept on the button.
TSpeedButton *botaoBarra(TToolBar *bar, const QString &name, const QString &caption, int tag, const QString &hint = QString())
{
    auto *b = new TSpeedButton(bar, caption);
    b->setObjectName(name);
    b->Tag = tag;
    if (!hint.isEmpty())
        b->setToolTip(hint);
    bar->addControl(b);
    return b;
}

TButton *botao(QWidget *parent, QLayout *layout, const QString &name, const QString &caption, const QString &hint = QString())
{
    auto *b = new TButton(parent, caption);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    layout->addWidget(b);
    return b;
}

TSpeedButton *botaoRapido(QWidget *parent, QLayout *layout, const QString &name, const QString &caption, const QString &hint = QString())
{
    auto *b = new TSpeedButton(parent, caption);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    layout->addWidget(b);
    return b;
}

// The colour is stored in the palette's WindowText role and not in a style sheet, because corTexto
// reads it from that role to paint the grid rows. An invalid colour leaves the default palette in
// place.
TCheckBox *caixaEstado(QWidget *parent, QLayout *layout, const QString &name, const QString &caption, const QColor &cor)
{
    auto *c = new TCheckBox(parent, caption);
    c->setObjectName(name);
    if (cor.isValid()) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, cor);
        c->setPalette(p);
    }
    layout->addWidget(c);
    return c;
}

// Counterpart of caixaEstado: the grid colour methods call this, so each row matches the check box
// of its state.
QColor corTexto(const TCheckBox *box)
{
    return box->palette().color(QPalette::WindowText);
}

TcxDateEdit *editData(QWidget *parent, const QString &name)
{
    auto *d = new TcxDateEdit(parent);
    d->setObjectName(name);
    // The earliest date stands for an edit left empty.
    d->setMinimumDate(QDate(1899, 12, 30));
    // QDateTimeEdit shows the special text in place of the date when the value equals the minimum,
    // so an edit at its minimum looks blank. DataVazia and LimpaData rely on the same convention.
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

TF_Faturamento::TF_Faturamento(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Faturamento"));
    SetCaption(QStringLiteral("Faturamento de Saída"));
    criaDados();
    criaControles();
    ligaEventos();
}

// Order matters here. The helper forms go first, then the timer and the data source signals are
// silenced, and then the datasets close. QObject would delete the children only after this body,
// when the members used by the handlers are already gone.
TF_Faturamento::~TF_Faturamento()
{
    FormDestroy();
    // The datasets close while the grids and labels that show them are still there.
    Timer1->SetEnabled(false);
    // Closing a dataset can signal its data source, and those signals would otherwise reach
    // handlers such as atualizaRodape during the teardown.
    disconnect(DS_Romaneio, nullptr, this, nullptr);
    disconnect(DS_Pedido_RomaneioTMP, nullptr, this, nullptr);
    // Direct children only: these are the datasets created with this form as owner. Datasets that
    // belong to a child widget are not touched.
    for (TDataSet *ds : findChildren<TDataSet *>(Qt::FindDirectChildrenOnly))
        ds->Close();
    // Clears the global only if it still points to this window, so destroying an older instance
    // does not disconnect a newer one.
    if (F_Faturamento == this)
        F_Faturamento = nullptr;
}

// Creates the datasets and their data sources without opening any of them. FormCreate opens
// Q_Empresa, and the others open when the show, a search or a handler needs them.
void TF_Faturamento::criaDados()
{
    // The form owns each query, which is what lets the destructor find it among its direct
    // children. The same lambda is handed to criaDadosPesagem, so the queries made there follow
    // the same pattern.
    auto query = [this](const QString &name, const QString &sql) {
        auto *q = new TQuery(this);
        q->SetName(name);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    auto source = [this](const QString &name, TDataSet *ds) {
        auto *s = new TDataSource(this);
        s->SetName(name);
        s->SetDataSet(ds);
        return s;
    };
    Q_Empresa = query(QStringLiteral("Q_Empresa"), faturamento_sql::empresas());
    DS_Empresa = source(QStringLiteral("DS_Empresa"), Q_Empresa);
    Q_Parametros = query(QStringLiteral("Q_Parametros"), faturamento_sql::parametros());
    Q_Romaneio = query(QStringLiteral("Q_Romaneio"), faturamento_sql::romaneios());
    // With cached updates, a Post changes the row in memory and does not write to the database by
    // itself. Ticking SELECAO_EDOC in many rows depends on this.
    Q_Romaneio->SetCachedUpdates(true);
    // Dates computed inside the statement reach us as day numbers: the fields keep them dates.
    Q_Romaneio->AddField(QStringLiteral("DATA_ROMANEIO"), TFieldType::DateTime);
    Q_Romaneio->AddField(QStringLiteral("DATA_FATURAMENTO"), TFieldType::DateTime);
    Upd_Romaneio = new TUpdateSQL(this);
    Upd_Romaneio->SetName(QStringLiteral("Upd_Romaneio"));
    // Only the modify statement is set; no insert or delete statement is given for this query.
    Upd_Romaneio->ModifySQL.SetText(faturamento_sql::gravaRomaneio());
    Q_Romaneio->SetUpdateObject(Upd_Romaneio);
    DS_Romaneio = source(QStringLiteral("DS_Romaneio"), Q_Romaneio);
    Q_MDFe = query(QStringLiteral("Q_MDFe"), faturamento_sql::mdfe());
    Q_MDFe->SetCachedUpdates(true);
    DS_MDFe = source(QStringLiteral("DS_MDFe"), Q_MDFe);
    Q_ObservacaoFaturamento = query(QStringLiteral("Q_ObservacaoFaturamento"), faturamento_sql::observacoesFaturamento());
    // The notes query takes its parameters from the current load list, so it shows the
    // observations of that row. pesquisaRomaneios still reopens it after each search.
    Q_ObservacaoFaturamento->SetDataSource(DS_Romaneio);
    DS_ObservacaoFaturamento = source(QStringLiteral("DS_ObservacaoFaturamento"), Q_ObservacaoFaturamento);
    Q_Painel = query(QStringLiteral("Q_Painel"), faturamento_sql::painel());
    DS_Painel = source(QStringLiteral("DS_Painel"), Q_Painel);
    Q_ControleDataFaturamento = query(QStringLiteral("Q_ControleDataFaturamento"), faturamento_sql::controleDataFaturamento());
    Q_ControleDataFaturamento->SetCachedUpdates(true);
    DS_ControleDataFaturamento = source(QStringLiteral("DS_ControleDataFaturamento"), Q_ControleDataFaturamento);
    Q_Log_Novra = query(QStringLiteral("Q_Log_Novra"), faturamento_sql::logNovra());
    criaDadosPesagem(query);
    criaDadosExpedicao();
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    // Milliseconds: 60000 is one tick per minute. The timer starts disabled, and mostra,
    // combo_empresasCloseUp or ReativaTimer turns it on when PESQUISA_AUTOMATICA_ROMANEIO is 1.
    Timer1->SetInterval(60000);
}

// Builds all widgets by hand and sets their first state. No handler is connected yet, so ticking a
// box, choosing a period or activating a page here starts no search. Controls that depend on a
// company switch are created hidden and are shown later by mostra and the methods it calls.
void TF_Faturamento::criaControles()
{
    // Toolbar: the base's "&Sair" first, then the workspace's own buttons.
    B_Sair->Tag = 3;
    B_Localiza = botaoBarra(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), 1, QStringLiteral("Localizar Romaneio"));
    b_frete = botaoBarra(ToolBar1, QStringLiteral("b_frete"), QStringLiteral("Fre&te"), 4);
    b_frete->hide();
    b_distribuir = botaoBarra(ToolBar1, QStringLiteral("b_distribuir"), QStringLiteral("Dis&tribuir"), 5);
    b_distribuir->hide();
    b_ordem_entrega = botaoBarra(ToolBar1, QStringLiteral("b_ordem_entrega"), QStringLiteral("&Ordem Entrega"), 2,
                                 QStringLiteral("Imprime Ordem de Entrega"));
    SpeedButton2 = botaoBarra(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("Seleciona &Todos"), 6);
    SpeedButton2->hide();

    auto *client = new QVBoxLayout(Panel_Client);
    client->setContentsMargins(4, 4, 4, 4);

    // Top panel: company, billing date, dashboard.
    pnlTopoPrincipalFaturamento = new TPanel(Panel_Client);
    pnlTopoPrincipalFaturamento->setObjectName(QStringLiteral("pnlTopoPrincipalFaturamento"));
    pnlTopoPrincipalFaturamento->setFixedHeight(68);
    client->addWidget(pnlTopoPrincipalFaturamento);
    auto *topo = new QHBoxLayout(pnlTopoPrincipalFaturamento);
    topo->setContentsMargins(0, 0, 0, 0);
    auto *colunaEmpresa = new QVBoxLayout;
    topo->addLayout(colunaEmpresa);
    lblEmpresa = new TLabel(pnlTopoPrincipalFaturamento, QStringLiteral("Empresa"));
    colunaEmpresa->addWidget(lblEmpresa);
    combo_empresas = new TDBLookupComboBox(pnlTopoPrincipalFaturamento);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setMinimumWidth(320);
    combo_empresas->ListSource = DS_Empresa;
    combo_empresas->KeyField = QStringLiteral("CODIGO_EMPRESA");
    combo_empresas->ListField = QStringLiteral("RAZAO_SOCIAL");
    colunaEmpresa->addWidget(combo_empresas);

    // Two panels serve the billing date: this one, with a plain date, and pnl_DataFaturamento,
    // with the opening and closing of the day. ajustaPainelData chooses between them by the
    // company's switch.
    pnl_dataFaturamentoOriginal = new TPanel(pnlTopoPrincipalFaturamento);
    pnl_dataFaturamentoOriginal->setObjectName(QStringLiteral("pnl_dataFaturamentoOriginal"));
    auto *original = new QVBoxLayout(pnl_dataFaturamentoOriginal);
    original->setContentsMargins(0, 0, 0, 0);
    original->addWidget(new TLabel(pnl_dataFaturamentoOriginal, QStringLiteral("Data Faturamento")));
    AdrockDateTimeEdit3 = editData(pnl_dataFaturamentoOriginal, QStringLiteral("AdrockDateTimeEdit3"));
    SetTabStop(AdrockDateTimeEdit3, false);
    original->addWidget(AdrockDateTimeEdit3);
    colunaEmpresa->addWidget(pnl_dataFaturamentoOriginal);
    colunaEmpresa->addStretch(1);

    pnl_DataFaturamento = new TPanel(pnlTopoPrincipalFaturamento);
    pnl_DataFaturamento->setObjectName(QStringLiteral("pnl_DataFaturamento"));
    pnl_DataFaturamento->hide();
    auto *controlada = new QGridLayout(pnl_DataFaturamento);
    controlada->setContentsMargins(0, 0, 0, 0);
    controlada->addWidget(new TLabel(pnl_DataFaturamento, QStringLiteral("Data Faturamento")), 0, 0);
    AdrockDateTimeEdit3_new = editData(pnl_DataFaturamento, QStringLiteral("AdrockDateTimeEdit3_new"));
    controlada->addWidget(AdrockDateTimeEdit3_new, 1, 0);
    pnl_EtiquetaSituacaoFat = new TPanel(pnl_DataFaturamento);
    pnl_EtiquetaSituacaoFat->setObjectName(QStringLiteral("pnl_EtiquetaSituacaoFat"));
    pnl_EtiquetaSituacaoFat->setAutoFillBackground(true);
    auto *etiqueta = new QHBoxLayout(pnl_EtiquetaSituacaoFat);
    etiqueta->setContentsMargins(6, 2, 6, 2);
    lblEtiquetaSituacaoFat = new TLabel(pnl_EtiquetaSituacaoFat);
    lblEtiquetaSituacaoFat->setAlignment(Qt::AlignCenter);
    QFont negrito = lblEtiquetaSituacaoFat->font();
    negrito.setBold(true);
    lblEtiquetaSituacaoFat->setFont(negrito);
    lblEtiquetaSituacaoFat->setStyleSheet(QStringLiteral("color: white"));
    etiqueta->addWidget(lblEtiquetaSituacaoFat);
    pnl_EtiquetaSituacaoFat->hide();
    controlada->addWidget(pnl_EtiquetaSituacaoFat, 1, 1);
    auto *botoesDia = new QHBoxLayout;
    btn_abrir = botaoRapido(pnl_DataFaturamento, botoesDia, QStringLiteral("btn_abrir"), QStringLiteral("Abrir"), QStringLiteral("Abrir Data Faturamento"));
    btn_Fechar = botaoRapido(pnl_DataFaturamento, botoesDia, QStringLiteral("btn_Fechar"), QStringLiteral("Fechar"), QStringLiteral("Fechar Data Faturamento"));
    btnAtualizar = botaoRapido(pnl_DataFaturamento, botoesDia, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar"),
                               QStringLiteral("Atualiza Controle Data Faturamento"));
    controlada->addLayout(botoesDia, 2, 0, 1, 2);
    pnl_dadosFaturamento = new TPanel(pnl_DataFaturamento);
    pnl_dadosFaturamento->setObjectName(QStringLiteral("pnl_dadosFaturamento"));
    auto *dados = new QGridLayout(pnl_dadosFaturamento);
    dados->setContentsMargins(0, 0, 0, 0);
    dados->addWidget(new TLabel(pnl_dadosFaturamento, QStringLiteral("Abertura:")), 0, 0);
    DBTXT_Abertura = new TDBText(pnl_dadosFaturamento);
    DBTXT_Abertura->setObjectName(QStringLiteral("DBTXT_Abertura"));
    DBTXT_Abertura->SetDataSource(DS_ControleDataFaturamento);
    DBTXT_Abertura->SetDataField(QStringLiteral("DESC_ABERTURA"));
    dados->addWidget(DBTXT_Abertura, 0, 1);
    dados->addWidget(new TLabel(pnl_dadosFaturamento, QStringLiteral("Fechamento:")), 1, 0);
    DBTXT_Fechamento = new TDBText(pnl_dadosFaturamento);
    DBTXT_Fechamento->setObjectName(QStringLiteral("DBTXT_Fechamento"));
    DBTXT_Fechamento->SetDataSource(DS_ControleDataFaturamento);
    DBTXT_Fechamento->SetDataField(QStringLiteral("DESC_FECHAMENTO"));
    dados->addWidget(DBTXT_Fechamento, 1, 1);
    // As wide as who opened the day and when (no fixed minimum below it): the text is never cut.
    controlada->addWidget(pnl_dadosFaturamento, 3, 0, 1, 2);
    controlada->setRowStretch(4, 1);
    topo->addWidget(pnl_DataFaturamento);

    pnlDashBoard = new TPanel(pnlTopoPrincipalFaturamento);
    pnlDashBoard->setObjectName(QStringLiteral("pnlDashBoard"));
    auto *painel = new QHBoxLayout(pnlDashBoard);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(2);
    // One row per dashboard cell. The first two members are addresses of the form's own pointers,
    // so the loop can store the widgets it creates; field is the column of Q_Painel to show, and
    // criterio is the code passed on when the cell is clicked.
    struct Celula {
        TPanel **panel;
        TDBText **count;
        const char *panelName;
        const char *countName;
        QString caption;
        QString field;
        QString criterio;
        QString hint;
        bool vermelho;
    };
    const Celula celulas[] = {
        {&pnl_faturados, &DBTXT_Faturadas, "pnl_faturados", "DBTXT_Faturadas", QStringLiteral("Faturadas"), QStringLiteral("QTD_FATURADA"),
         QStringLiteral("F"), QStringLiteral("Clique aqui para visualizar as notas Faturadas"), false},
        {&pnl_autorizadas, &DBTXT_Autorizadas, "pnl_autorizadas", "DBTXT_Autorizadas", QStringLiteral("Autorizadas"),
         QStringLiteral("QTD_AUTORIZADA"), QStringLiteral("A"), QStringLiteral("Clique aqui para visualizar as notas Autorizadas"), false},
        {&pnl_digitacao, &DBTXT_Digitacao, "pnl_digitacao", "DBTXT_Digitacao", QStringLiteral("Digitação"), QStringLiteral("QTD_DIGITACAO"),
         QStringLiteral("DI"), QStringLiteral("Clique aqui para visualizar as notas em Digitação"), true},
        {&pnl_processamento, &DBTXT_Processamento, "pnl_processamento", "DBTXT_Processamento", QStringLiteral("Processamento"),
         QStringLiteral("QTD_PROCESSAMENTO"), QStringLiteral("P"), QStringLiteral("Clique aqui para visualizar as notas em Processamento"), true},
        {&pnl_contingencia, &DBTXT_Contingencia, "pnl_contingencia", "DBTXT_Contingencia", QStringLiteral("Contingências"),
         QStringLiteral("QTD_CONTINGENCIA"), QStringLiteral("CO"), QStringLiteral("Clique aqui para visualizar as notas em Contingência"), true},
        {&pnl_anteriores, &DBTXT_Anteriores, "pnl_anteriores", "DBTXT_Anteriores", QStringLiteral("Anteriores"), QStringLiteral("QTD_ANTERIORES"),
         QStringLiteral("COA"), QStringLiteral("Clique aqui para visualizar as Contingências Anteriores"), true},
        {&pnl_Denegadas, &DBTXT_Denegadas, "pnl_Denegadas", "DBTXT_Denegadas", QStringLiteral("Denegadas"), QStringLiteral("QTD_DENEGADA"),
         QStringLiteral("D"), QStringLiteral("Clique aqui para visualizar as notas Denegadas"), false},
        {&pnl_Canceladas, &DBTXT_Canceladas, "pnl_Canceladas", "DBTXT_Canceladas", QStringLiteral("Canceladas"), QStringLiteral("QTD_CANCELADA"),
         QStringLiteral("C"), QStringLiteral("Clique aqui para visualizar as notas Canceladas"), false},
    };
    for (const Celula &c : celulas) {
        auto *p = new TPanel(pnlDashBoard);
        p->setObjectName(QString::fromLatin1(c.panelName));
        p->setFrameShape(QFrame::StyledPanel);
        p->setToolTip(c.hint);
        // Compares addresses of the member pointers to recognise the cell, since the panel itself
        // has not been stored yet at this point.
        if (c.panel == &pnl_faturados) {
            p->setAutoFillBackground(true);
            SetColor(p, kMoneyGreen);
        }
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(4, 2, 4, 2);
        // Eight of them beside the company and the day, 1366 pixels wide in all: each as wide as
        // the others and never narrower than its caption.
        l->addSpacerItem(new QSpacerItem(74, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        auto *caption = new TLabel(p, c.caption);
        caption->setAlignment(Qt::AlignCenter);
        caption->setToolTip(c.hint);
        l->addWidget(caption);
        auto *n = new TDBText(p);
        n->setObjectName(QString::fromLatin1(c.countName));
        n->setAlignment(Qt::AlignCenter);
        n->setToolTip(c.hint);
        QFont f = n->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 4);
        n->setFont(f);
        if (c.vermelho)
            n->setStyleSheet(QStringLiteral("color: red"));
        n->SetDataSource(DS_Painel);
        n->SetDataField(c.field);
        l->addWidget(n);
        painel->addWidget(p);
        *c.panel = p;
        *c.count = n;
        // Copied so that the lambdas can hold it by value. The table of cells is local and is gone
        // by the time anyone clicks.
        const QString criterio = c.criterio;
        n->OnClick = [this, criterio](QObject *) { ExibeDocumentosInconsistentes(criterio); };
        auto clique = [this, criterio] { ExibeDocumentosInconsistentes(criterio); };
        // Panel, count and caption each get a filter, so the whole cell reacts wherever it is
        // clicked.
        new CliqueFiltro(p, clique);
        new CliqueFiltro(n, clique);
        new CliqueFiltro(caption, clique);
    }
    pnlDashBoard->hide();
    topo->addWidget(pnlDashBoard);
    topo->addStretch(1);

    // Pages, the Faturamento tab active as designed.
    pgcPrincipal = new TPageControl(Panel_Client);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    client->addWidget(pgcPrincipal, 1);
    tbsExpedicao = new TTabSheet(pgcPrincipal, QStringLiteral(" Expedição "));
    tbsExpedicao->setObjectName(QStringLiteral("tbsExpedicao"));
    tbsRomaneio = new TTabSheet(pgcPrincipal, QStringLiteral(" Romaneio "));
    tbsRomaneio->setObjectName(QStringLiteral("tbsRomaneio"));
    tbsFaturamento = new TTabSheet(pgcPrincipal, QStringLiteral(" Faturamento "));
    tbsFaturamento->setObjectName(QStringLiteral("tbsFaturamento"));
    tbsMDFe = new TTabSheet(pgcPrincipal, QStringLiteral(" MDFe "));
    tbsMDFe->setObjectName(QStringLiteral("tbsMDFe"));

    edtPedidoExpedicao = new TEdit(tbsExpedicao);
    edtPedidoExpedicao->setObjectName(QStringLiteral("edtPedidoExpedicao"));

    auto *romaneio = new QVBoxLayout(tbsRomaneio);
    pgcRomaneio = new TPageControl(tbsRomaneio);
    pgcRomaneio->setObjectName(QStringLiteral("pgcRomaneio"));
    auto *pedidos = new TTabSheet(pgcRomaneio, QStringLiteral("Pedidos"));
    new TTabSheet(pgcRomaneio, QStringLiteral("Transporte"));
    romaneio->addWidget(pgcRomaneio);
    auto *pedidosLayout = new QVBoxLayout(pedidos);
    pnlBackgroudPedidoRomaneio = new TPanel(pedidos);
    pnlBackgroudPedidoRomaneio->setObjectName(QStringLiteral("pnlBackgroudPedidoRomaneio"));
    pedidosLayout->addWidget(pnlBackgroudPedidoRomaneio);
    auto *fundo = new QHBoxLayout(pnlBackgroudPedidoRomaneio);
    pnlRomaneioPedidosExpedido = new TPanel(pnlBackgroudPedidoRomaneio);
    pnlRomaneioPedidosExpedido->setObjectName(QStringLiteral("pnlRomaneioPedidosExpedido"));
    fundo->addWidget(pnlRomaneioPedidosExpedido);

    // Faturamento tab.
    auto *fat = new QVBoxLayout(tbsFaturamento);
    auto *filtros = new QHBoxLayout;
    fat->addLayout(filtros);
    filtros->addWidget(new TLabel(tbsFaturamento, QStringLiteral("Período")));
    // Both period boxes use this list, and the positions carry meaning: 0 to 5 are the cases of
    // DatasDoPeriodo, and 6 is the free range that shows the date edits and is checked by
    // validaPeriodo. A new entry or another order means changing those places too.
    const QStringList periodos = {QStringLiteral("Hoje"),          QStringLiteral("Ontem"),       QStringLiteral("Esta Semana"),
                                  QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"),    QStringLiteral("Mês Passado"),
                                  QStringLiteral("Periodo Personalizado")};
    ComboPeriodo = new TComboBox(tbsFaturamento);
    ComboPeriodo->setObjectName(QStringLiteral("ComboPeriodo"));
    ComboPeriodo->SetItems(periodos);
    ComboPeriodo->SetItemIndex(0);
    filtros->addWidget(ComboPeriodo);
    pnData = new TPanel(tbsFaturamento);
    pnData->setObjectName(QStringLiteral("pnData"));
    auto *datas = new QHBoxLayout(pnData);
    datas->setContentsMargins(0, 0, 0, 0);
    DataInicial = editData(pnData, QStringLiteral("DataInicial"));
    DataFinal = editData(pnData, QStringLiteral("DataFinal"));
    datas->addWidget(DataInicial);
    datas->addWidget(new TLabel(pnData, QStringLiteral("a")));
    datas->addWidget(DataFinal);
    pnData->hide();
    filtros->addWidget(pnData);
    cbPendentes = caixaEstado(tbsFaturamento, filtros, QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"), clr::clBlack);
    // Pending is the only state ticked at the start, so the first search asks for pending load
    // lists alone.
    cbPendentes->SetChecked(true);
    cbAptosFaturar = caixaEstado(tbsFaturamento, filtros, QStringLiteral("cbAptosFaturar"), QStringLiteral("Aptos a Faturar"), kAptosFaturar);
    cbFaturados = caixaEstado(tbsFaturamento, filtros, QStringLiteral("cbFaturados"), QStringLiteral("Faturados"), clr::clNavy);
    cbAutorizados = caixaEstado(tbsFaturamento, filtros, QStringLiteral("cbAutorizados"), QStringLiteral("Autorizados"), kVerde);
    filtros->addStretch(1);
    b_SelecionarTodos = botaoRapido(tbsFaturamento, filtros, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botaoRapido(tbsFaturamento, filtros, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botaoRapido(tbsFaturamento, filtros, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));

    cxGrid1 = new TcxGrid(tbsFaturamento);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = cxGrid1->AddView();
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    {
        TcxGridDBTableView *v = cxGrid1DBTableView1;
        TcxGridDBColumn &sel = v->AddColumn(QStringLiteral("SELECAO_EDOC"), QString(), 24);
        sel.CheckBox = true;
        // The position of the tick column, used by QtdRomaneiosSelecionados. It must stay in step
        // with the AddColumn calls: a column inserted before this one makes 0 wrong.
        cxRomaneio = 0;
        TcxGridDBColumn &numero = v->AddColumn(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 70);
        // Column 1 counts its rows in the footer. atualizaRodape asks for the footer text by that
        // same number.
        numero.FooterKind = TcxSummaryKind::skCount;
        numero.FooterFormat = QStringLiteral("Romaneios: ,0");
        v->AddColumn(QStringLiteral("DATA_ROMANEIO"), QStringLiteral("Data"), 80);
        v->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 65);
        v->AddColumn(QStringLiteral("TIPO_ROMANEIO"), QStringLiteral("Situação"), 100);
        v->AddColumn(QStringLiteral("PLACA_VEICULO"), QStringLiteral("Placa"), 70);
        v->AddColumn(QStringLiteral("UF_PLACA"), QStringLiteral("UF"), 30);
        v->AddColumn(QStringLiteral("NUMERO_LACRE"), QStringLiteral("Lacre"), 95);
        v->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Transportadora"), 180);
        v->AddColumn(QStringLiteral("MOTORISTA_NOME"), QStringLiteral("Motorista"), 140);
        v->AddColumn(QStringLiteral("PEDIDOS"), QStringLiteral("Pedidos"), 60);
        v->AddColumn(QStringLiteral("PEDIDOS_FATURADOS"), QStringLiteral("Faturados"), 70);
        v->AddColumn(QStringLiteral("NOTAS_FISCAIS"), QStringLiteral("Notas"), 50);
        v->AddColumn(QStringLiteral("NOTAS_IMPRESSAS"), QStringLiteral("Impressas"), 75);
        v->AddColumn(QStringLiteral("TOTAL_FRETE_ROMANEIO"), QStringLiteral("Total Frete"), 80);
        v->AddColumn(QStringLiteral("GERA_MDFE_AUTOMATICO"), QStringLiteral("MDF-e Aut."), 80);
        v->AddColumn(QStringLiteral("OBSERVACOES_ROMANEIO"), QStringLiteral("Observações"), 220);
        // Taken before AddColumn, so the current size is the position the new column will get.
        // With 17 columns in front, numbered 0 to 16, this is 17, and Monitoramento becomes 18.
        // ajustaMultiCTe and tbsFaturamentoShow use these numbers to show or hide the columns.
        cxGrid1DBTVMultiCTe = int(v->Columns.size());
        v->AddColumn(QStringLiteral("SITUACAO_MULTI_CTE"), QStringLiteral("Multi CTe"), 70);
        Monitoramento = int(v->Columns.size());
        v->AddColumn(QStringLiteral("MONITORAMENTO"), QStringLiteral("Monitoramento"), 140);
        v->Columns[size_t(cxGrid1DBTVMultiCTe)].Visible = false;
        v->Columns[size_t(Monitoramento)].Visible = false;
        v->SetDataSource(DS_Romaneio);
        v->ColumnsChanged();
        // The text colour of each row's state, drawn by the grid's own cells (one shaping of
        // each text, where a delegate of the style lays every cell out anew).
        v->TextColor = [this](TDataSet *, int record) { return cxGrid1DBTableView1CustomDrawCell(record, false); };
        v->SelectedColor = kFundoSelecionado;
        // The selected colour does not depend on the record, so it is asked for once, with -1 as a
        // row that stands for none.
        v->SelectedText = cxGrid1DBTableView1CustomDrawCell(-1, true);
    }
    fat->addWidget(cxGrid1, 1);
    auto *rodape = new QHBoxLayout;
    lblTotalRomaneios = new TLabel(tbsFaturamento);
    lblTotalRomaneios->setObjectName(QStringLiteral("lblTotalRomaneios"));
    rodape->addWidget(lblTotalRomaneios);
    LblMensagem = new TLabel(tbsFaturamento);
    LblMensagem->setObjectName(QStringLiteral("LblMensagem"));
    LblMensagem->setAlignment(Qt::AlignCenter);
    LblMensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LblMensagem->hide();
    rodape->addWidget(LblMensagem, 1);
    fat->addLayout(rodape);

    gpbObservacoesFaturamento = new TGroupBox(tbsFaturamento, QStringLiteral("Observações p/ faturamento"));
    gpbObservacoesFaturamento->setObjectName(QStringLiteral("gpbObservacoesFaturamento"));
    auto *obs = new QVBoxLayout(gpbObservacoesFaturamento);
    grdObservacoes = new TcxGrid(gpbObservacoesFaturamento);
    grdObservacoesDBTableView1 = grdObservacoes->AddView();
    grdObservacoesDBTableView1->ReadOnly = true;
    grdObservacoesDBTableView1->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
    grdObservacoesDBTableView1->AddColumn(QStringLiteral("OBSERVACAO_NOTA"), QStringLiteral("Observação"), 500);
    // Shows the query tied to the current load list. The group box around it appears only when
    // that query returns rows, which the AfterOpen handler decides.
    grdObservacoesDBTableView1->SetDataSource(DS_ObservacaoFaturamento);
    grdObservacoesDBTableView1->ColumnsChanged();
    grdObservacoes->setMaximumHeight(110);
    obs->addWidget(grdObservacoes);
    gpbObservacoesFaturamento->hide();
    fat->addWidget(gpbObservacoesFaturamento);

    pnlBotoesFuncoes = new TPanel(tbsFaturamento);
    pnlBotoesFuncoes->setObjectName(QStringLiteral("pnlBotoesFuncoes"));
    auto *funcoes = new QHBoxLayout(pnlBotoesFuncoes);
    funcoes->setContentsMargins(0, 0, 0, 0);
    b_Pedidos = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_Pedidos"), QStringLiteral("Pe&didos"));
    b_fechamento = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_fechamento"), QStringLiteral("Fec&hamento"));
    b_faturar = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_faturar"), QStringLiteral("&Faturar"),
                      QStringLiteral("Gerar Notas Fiscais para os Pedidos do Romaneio"));
    b_eDoc = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_eDoc"), QStringLiteral("&eDoc"));
    b_Agrupar = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_Agrupar"), QStringLiteral("&Agrupar"),
                      QStringLiteral("Agrupar romaneios faturados em único romaneio"));
    b_Monitoramento = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_Monitoramento"), QStringLiteral("Monitoramento"));
    b_Monitoramento->hide();
    funcoes->addStretch(1);
    // At the panel's right edge.
    b_MultiCTe = botao(pnlBotoesFuncoes, funcoes, QStringLiteral("b_MultiCTe"), QStringLiteral("&Multi CTe"));
    b_MultiCTe->hide();
    fat->addWidget(pnlBotoesFuncoes);

    // MDFe tab.
    auto *mdfe = new QVBoxLayout(tbsMDFe);
    auto *filtrosMDFe = new QHBoxLayout;
    mdfe->addLayout(filtrosMDFe);
    filtrosMDFe->addWidget(new TLabel(tbsMDFe, QStringLiteral("Período")));
    comboPeriodoMDfe = new TComboBox(tbsMDFe);
    comboPeriodoMDfe->setObjectName(QStringLiteral("comboPeriodoMDfe"));
    comboPeriodoMDfe->SetItems(periodos);
    comboPeriodoMDfe->SetItemIndex(0);
    filtrosMDFe->addWidget(comboPeriodoMDfe);
    pnDataMDFe = new TPanel(tbsMDFe);
    pnDataMDFe->setObjectName(QStringLiteral("pnDataMDFe"));
    auto *datasMDFe = new QHBoxLayout(pnDataMDFe);
    datasMDFe->setContentsMargins(0, 0, 0, 0);
    DataIniMDFe = editData(pnDataMDFe, QStringLiteral("DataIniMDFe"));
    DataFimMDFe = editData(pnDataMDFe, QStringLiteral("DataFimMDFe"));
    datasMDFe->addWidget(DataIniMDFe);
    datasMDFe->addWidget(new TLabel(pnDataMDFe, QStringLiteral("a")));
    datasMDFe->addWidget(DataFimMDFe);
    pnDataMDFe->hide();
    filtrosMDFe->addWidget(pnDataMDFe);
    cbMDFeAbertos = caixaEstado(tbsMDFe, filtrosMDFe, QStringLiteral("cbMDFeAbertos"), QStringLiteral("Abertos"), clr::clBlack);
    // The issued state takes the desktop's highlight colour, so its rows follow the user's theme
    // and not a constant of this file.
    cbMDFeEmitidos = caixaEstado(tbsMDFe, filtrosMDFe, QStringLiteral("cbMDFeEmitidos"), QStringLiteral("Emitidos"),
                                 QApplication::palette().color(QPalette::Highlight));
    cbMDFeDenegados = caixaEstado(tbsMDFe, filtrosMDFe, QStringLiteral("cbMDFeDenegados"), QStringLiteral("Denegados"), kCinza);
    cbMDFeEncerrados = caixaEstado(tbsMDFe, filtrosMDFe, QStringLiteral("cbMDFeEncerrados"), QStringLiteral("Encerrados"), kVerde);
    cbSemMDFe = caixaEstado(tbsMDFe, filtrosMDFe, QStringLiteral("cbSemMDFe"), QStringLiteral("Sem MDFe"), clr::clRed);
    cbSemMDFe->SetChecked(true);
    cbMDFeCancelados = caixaEstado(tbsMDFe, filtrosMDFe, QStringLiteral("cbMDFeCancelados"), QStringLiteral("Cancelados"), kCancelados);
    filtrosMDFe->addStretch(1);
    SpeedButton11 = botaoRapido(tbsMDFe, filtrosMDFe, QStringLiteral("SpeedButton11"), QStringLiteral("Selecionar Todos"), QStringLiteral("Selecionar Todos"));
    SpeedButton10 = botaoRapido(tbsMDFe, filtrosMDFe, QStringLiteral("SpeedButton10"), QStringLiteral("Desmarcar Todos"), QStringLiteral("Desmarcar Todos"));
    SpeedButton9 = botaoRapido(tbsMDFe, filtrosMDFe, QStringLiteral("SpeedButton9"), QStringLiteral("Inverter Seleção"), QStringLiteral("Inverter Seleção"));
    grdMDFe = new TcxGrid(tbsMDFe);
    grdMDFe->setObjectName(QStringLiteral("grdMDFe"));
    grdMDFeDBTableView1 = grdMDFe->AddView();
    grdMDFeDBTableView1->setObjectName(QStringLiteral("grdMDFeDBTableView1"));
    {
        TcxGridDBTableView *v = grdMDFeDBTableView1;
        TcxGridDBColumn &sel = v->AddColumn(QStringLiteral("SELECAO"), QString(), 24);
        sel.CheckBox = true;
        // The tick column is first here as well; QtdMDFeSelecionados and SelecionaMDFe read it by
        // this number.
        DBTVSelecao = 0;
        v->AddColumn(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 70);
        v->AddColumn(QStringLiteral("DATA_ROMANEIO"), QStringLiteral("Data"), 80);
        v->AddColumn(QStringLiteral("PLACA_VEICULO"), QStringLiteral("Placa"), 70);
        v->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Transportadora"), 180);
        v->AddColumn(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 50);
        v->AddColumn(QStringLiteral("NUMERO_MDFE"), QStringLiteral("Número"), 60);
        v->AddColumn(QStringLiteral("SERIE"), QStringLiteral("Série"), 40);
        v->AddColumn(QStringLiteral("SITUACAO_DESCRICAO"), QStringLiteral("Situação"), 80);
        v->AddColumn(QStringLiteral("DESC_SITUACAO"), QStringLiteral("Encerramento"), 80);
        v->AddColumn(QStringLiteral("DESC_FORMA_EMISSAO"), QStringLiteral("Emissão"), 80);
        v->AddColumn(QStringLiteral("DESC_TIPO_TRANSPORTADOR"), QStringLiteral("Tipo Transportador"), 110);
        // Again the size before the call: twelve columns come first, so the access key has
        // position 12. grdMDFeDBTableView1CustomDrawCell uses it to find the field that tells
        // whether a row has a document.
        DBTVChave = int(v->Columns.size());
        v->AddColumn(QStringLiteral("CHAVE_ACESSO"), QStringLiteral("Chave"), 300);
        v->SetDataSource(DS_MDFe);
        v->ColumnsChanged();
        v->TextColor = [this](TDataSet *, int record) { return grdMDFeDBTableView1CustomDrawCell(record, false); };
        v->SelectedColor = kFundoSelecionado;
        v->SelectedText = grdMDFeDBTableView1CustomDrawCell(-1, true);
    }
    mdfe->addWidget(grdMDFe, 1);
    auto *botoesMDFe = new QHBoxLayout;
    b_eDocMDFe = botao(tbsMDFe, botoesMDFe, QStringLiteral("b_eDocMDFe"), QStringLiteral("e&Doc"));
    btnGerarMDFe = botao(tbsMDFe, botoesMDFe, QStringLiteral("btnGerarMDFe"), QStringLiteral("&Gerar MDFe"));
    botoesMDFe->addStretch(1);
    mdfe->addLayout(botoesMDFe);

    criaExpedicao();
    // Selects the billing page through the guarded path, as the later calls do.
    ativaPagina(tbsFaturamento);

    // Menus: the form's own (with its shortcuts) and the one the invoice-generation grids use.
    Faturar1 = PopupMenu3->Add(QStringLiteral("&Faturar"), QStringLiteral("Ctrl+F"));
    Pedidos1 = PopupMenu3->Add(QStringLiteral("&Pedidos"), QStringLiteral("Ctrl+P"));
    eDoc1 = PopupMenu3->Add(QStringLiteral("e&Doc"), QStringLiteral("Ctrl+D"));
    Fechamento1 = PopupMenu3->Add(QStringLiteral("F&echamento"), QStringLiteral("Ctrl+E"));
    Frete1 = PopupMenu3->Add(QStringLiteral("Fre&te"), QStringLiteral("Ctrl+T"));
    // Follows b_frete, which is hidden as well; HabilitaBotoesRomaneio hides the two together.
    Frete1->setVisible(false);
    ExecutaConsulta1 = PopupMenu3->Add(QStringLiteral("Executa Consulta"), QStringLiteral("F9"));
    ExecutaConsulta1->setObjectName(QStringLiteral("ExecutaConsulta1"));
    PopupMenu1 = new TPopupMenu(this);
    // Its shortcuts serve the grids of the invoice-generation screen it is attached to, not this form.
    PopupMenu1->ControlsOnly = true;
    for (const auto &[caption, atalho] : {std::pair{QStringLiteral("&Faturar"), QStringLiteral("Alt+F")},
                                          std::pair{QStringLiteral("Detalhes"), QString()},
                                          std::pair{QStringLiteral("Selecionar &Todos"), QStringLiteral("Alt+T")},
                                          std::pair{QStringLiteral("Distribuir"), QStringLiteral("Ctrl+D")}}) {
        TMenuItem *item = PopupMenu1->Add(caption);
        // An item without a shortcut text gets 0, as "Detalhes" does.
        item->ShortCut = atalho.isEmpty() ? 0 : ShortCutFromText(atalho);
    }
    resize(1280, 760);
}

// Connects datasets, buttons, menus and edits to their handlers. It runs after criaControles, so
// values set while building the window do not count as user actions. The lambdas capture the form,
// which owns the objects they are attached to.
void TF_Faturamento::ligaEventos()
{
    Q_Empresa->AfterScroll = [this](TDataSet *ds) { Q_EmpresaAfterScroll(ds); };
    Q_Romaneio->AfterOpen = [this](TDataSet *ds) { Q_RomaneioAfterOpen(ds); };
    Q_Romaneio->AfterEdit = [this](TDataSet *ds) { Q_RomaneioAfterEdit(ds); };
    Q_Romaneio->BeforePost = [this](TDataSet *ds) { Q_RomaneioBeforePost(ds); };
    Q_Romaneio->AfterPost = [this](TDataSet *ds) { Q_RomaneioAfterPost(ds); };
    b_fechamento->OnClick = [this](QObject *s) { b_fechamentoClick(s); };
    b_frete->OnClick = [this](QObject *s) { b_freteClick(s); };
    b_distribuir->OnClick = [this](QObject *s) { b_distribuirClick(s); };
    b_Agrupar->OnClick = [this](QObject *s) { b_AgruparClick(s); };
    b_Monitoramento->OnClick = [this](QObject *s) { b_MonitoramentoClick(s); };
    b_MultiCTe->OnClick = [this](QObject *s) { b_MultiCTeClick(s); };
    b_ordem_entrega->OnClick = [this](QObject *s) { b_ordem_entregaClick(s); };
    btnGerarMDFe->OnClick = [this](QObject *s) { btnGerarMDFeClick(s); };
    ligaEventosExpedicao();
    // A double click on a load list opens its closing, the same subject as the Fechamento button.
    cxGrid1DBTableView1->OnDblClick = [this](QObject *) { FechamentoRomaneioAtual(); };
    // The grid's focused row follows the dataset, except while its controls are off.
    Q_Romaneio->AfterScroll = [this](TDataSet *ds) {
        if (!ds->ControlsDisabled())
            cxGrid1DBTableView1FocusedRecordChanged();
    };
    Q_Painel->BeforeOpen = [this](TDataSet *ds) { Q_PainelBeforeOpen(ds); };
    Q_ControleDataFaturamento->BeforeOpen = [this](TDataSet *ds) { Q_ControleDataFaturamentoBeforeOpen(ds); };
    // Hides the whole notes area when the current load list has no observations, which leaves the
    // room to the grid.
    Q_ObservacaoFaturamento->AfterOpen = [this](TDataSet *ds) { gpbObservacoesFaturamento->setVisible(!ds->IsEmpty()); };
    // Both signals are needed to keep the footer right: one for changes of the dataset as a whole,
    // the other for changes of a record.
    connect(DS_Romaneio, &TDataSource::dataChanged, this, [this] { atualizaRodape(); });
    connect(DS_Romaneio, &TDataSource::recordChanged, this, [this] { atualizaRodape(); });

    // Fires on every change, also one made by code. It moves Q_Empresa to the chosen company,
    // which codigoEmpresaDaLista and leDataFaturamento depend on. The search stays out of it, so
    // setting the company in mostra does not start one here.
    connect(combo_empresas, &QComboBox::currentIndexChanged, this, [this] {
        if (!Q_Empresa->Active())
            return;
        // Q_EmpresaAfterScroll is called directly so that vRamoAtividade is set even if Locate
        // finds the cursor already on that company.
        executa([this] {
            if (Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), combo_empresas->KeyValue()))
                Q_EmpresaAfterScroll(Q_Empresa);
        });
    });
    // Qt emits activated only for a choice by the user and after currentIndexChanged, so Q_Empresa
    // already stands on the new company when combo_empresasCloseUp runs.
    connect(combo_empresas, &QComboBox::activated, this, [this] { executa([this] { combo_empresasCloseUp(combo_empresas); }); });

    B_Localiza->OnClick = [this](QObject *s) { b_executaClick(s); };
    ExecutaConsulta1->OnClick = [this](QObject *s) { ExecutaConsulta1Click(s); };
    // The menu items click the buttons and do not call the methods, so menu and button share one
    // path.
    Faturar1->OnClick = [this](QObject *) { b_faturar->Click(); };
    Pedidos1->OnClick = [this](QObject *) { b_Pedidos->Click(); };
    eDoc1->OnClick = [this](QObject *) { b_eDoc->Click(); };
    b_eDoc->OnClick = [this](QObject *s) { b_eDocClick(s); };
    b_eDocMDFe->OnClick = [this](QObject *s) { b_eDocMDFeClick(s); };
    b_faturar->OnClick = [this](QObject *s) { b_faturarClick(s); };
    b_Pedidos->OnClick = [this](QObject *s) { b_PedidosClick(s); };
    Fechamento1->OnClick = [this](QObject *) { b_fechamento->Click(); };
    Frete1->OnClick = [this](QObject *) { b_frete->Click(); };
    PopupMenu1->Items().at(0)->OnClick = [this](QObject *) { b_faturar->Click(); };
    PopupMenu1->Items().at(1)->OnClick = [this](QObject *) { MostraNotasFaturadas(); };
    // Until the invoice-generation screen exists, its "Detalhes" sits on the load-list grid.
    auto *detalhes = new TPopupMenu(this);
    detalhes->ControlsOnly = true;
    detalhes->Add(QStringLiteral("Detalhes"))->OnClick = [this](QObject *) { MostraNotasFaturadas(); };
    detalhes->AttachTo(cxGrid1DBTableView1);
    PopupMenu1->Items().at(3)->OnClick = [this](QObject *s) { DistribuirClick(s); };
    PopupMenu1->Items().at(2)->OnClick = [this](QObject *) {
        // Walks the list to past its end; nothing is ticked.
        Q_Romaneio->DisableControls();
        Q_Romaneio->First();
        while (!Q_Romaneio->Eof())
            Q_Romaneio->Next();
        Q_Romaneio->EnableControls();
    };
    Timer1->OnTimer = [this](QObject *s) { Timer1Timer(s); };

    pgcPrincipal->OnChange = [this](QObject *s) {
        // The layout of the billing page is refreshed on every page change, also one made by
        // ativaPagina. Only the search below is held back in that case.
        if (pgcPrincipal->ActivePage() == tbsFaturamento)
            tbsFaturamentoShow(tbsFaturamento);
        if (!m_trocandoPagina)
            pgcPrincipalChange(s);
    };

    // activated comes only from the user and also when the same entry is picked again, so choosing
    // "Hoje" twice searches twice, while setting the index by code searches not at all.
    connect(ComboPeriodo, &QComboBox::activated, this, [this] { executa([this] { ComboPeriodoCloseUp(ComboPeriodo); }); });
    connect(comboPeriodoMDfe, &QComboBox::activated, this, [this] { executa([this] { comboPeriodoMDfeCloseUp(comboPeriodoMDfe); }); });
    // A change of a state box, by the user or by code, searches again.
    for (TCheckBox *box : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados, cbMDFeAbertos, cbMDFeEmitidos, cbMDFeDenegados,
                           cbMDFeEncerrados, cbSemMDFe, cbMDFeCancelados})
        connect(box, &QCheckBox::toggled, this, [this, box] { executa([this, box] { b_executaClick(box); }); });

    // 1 ticks and 0 clears; the same values are used for the MDF-e buttons below.
    b_SelecionarTodos->OnClick = [this](QObject *) { SelecionaRomaneios(1); };
    b_DesmarcarTodos->OnClick = [this](QObject *) { SelecionaRomaneios(0); };
    b_InverterSelecao->OnClick = [this](QObject *) { InverteSelecaoRomaneios(); };
    SpeedButton11->OnClick = [this](QObject *) { SelecionaMDFe(1); };
    SpeedButton10->OnClick = [this](QObject *) { SelecionaMDFe(0); };
    SpeedButton9->OnClick = [this](QObject *) { InverteSelecaoMDFe(); };

    btn_abrir->OnClick = [this](QObject *s) { btn_abrirClick(s); };
    btn_Fechar->OnClick = [this](QObject *s) { btn_FecharClick(s); };
    btnAtualizar->OnClick = [this](QObject *s) { btnAtualizarClick(s); };
    AdrockDateTimeEdit3_new->OnExit = [this](QObject *s) { AdrockDateTimeEdit3_newExit(s); };
    // Reacts to each change of the date. leDataFaturamento blocks the edit's signals while it
    // writes the stored date, so only a change from elsewhere reaches the handler.
    connect(AdrockDateTimeEdit3_new, &QDateTimeEdit::dateChanged, this, [this] {
        if (AdrockDateTimeEdit3_new->signalsBlocked())
            return;
        executa([this] { AdrockDateTimeEdit3_newPropertiesChange(AdrockDateTimeEdit3_new); });
    });
}

// Changes the page without a search. OnChange sees m_trocandoPagina and skips pgcPrincipalChange,
// so callers such as mostra decide themselves whether and when to search.
void TF_Faturamento::ativaPagina(TTabSheet *page)
{
    m_trocandoPagina = true;
    pgcPrincipal->SetActivePage(page);
    m_trocandoPagina = false;
}

// Opens the company list and creates the two helper forms that FormDestroy deletes. It runs before
// the show, which needs the companies to be loaded.
void TF_Faturamento::FormCreate()
{
    TF_Single_Form::FormCreate();
    Timer1->SetEnabled(false);
    Q_Empresa->Open();
    // The combo lists the rows of Q_Empresa, so it can be filled only after the query is open.
    combo_empresas->reloadList();
    F_Nota_Faturada = CreateForm<TF_Nota_Faturada>(nullptr);
    // Gives the invoice form a way to start the NF-e generation without knowing this module. The
    // lambda captures nothing and reads the global F_Nota_Faturada when it is called.
    F_Nota_Faturada->gerarNFe = [](const std::vector<int> &chaves, int quantidade, const QString &tpnf, double nfini, int funcaoEmissor) {
        GeraNFeNotasFaturadas(F_Nota_Faturada, chaves, quantidade, tpnf, nfini, funcaoEmissor);
    };
    F_Faturamento_Impressao_Parametros = CreateForm<TF_Faturamento_Impressao_Parametros>(nullptr);
    // Starts in the normal mode, in which Timer1Timer may search; the list of dashboard notes sets
    // it to 1.
    setExibindoNotasPaineis(0);
    // Centred on the screen's free area and no larger than it, for when no window manager maximises it.
    if (QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a free area of 1366 by 728 the designed 1280 by 760 becomes 1280 by 728, and the left
        // edge lies 43 pixels in, half of the 86 left over.
        resize(std::min(width(), area.width()), std::min(height(), area.height()));
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    setWindowState(Qt::WindowMaximized);
}

// Deletes the forms made in FormCreate. They have no parent, so nobody else would. The destructor
// calls this method too; the pointers are set to null so that another pass deletes nothing, as
// delete on null does nothing.
void TF_Faturamento::FormDestroy()
{
    TF_Single_Form::FormDestroy();
    delete F_Nota_Faturada;
    F_Nota_Faturada = nullptr;
    delete F_Faturamento_Impressao_Parametros;
    F_Faturamento_Impressao_Parametros = nullptr;
}

// ---- show, company and switches ---------------------------------------------------------------

int TF_Faturamento::parametroInteiro(const QString &coluna) const
{
    // Reads one company switch. A closed or empty Q_Parametros, a column that does not exist and a
    // null value all give 0, so callers that compare with 1 treat a missing switch as off.
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return 0;
    TField *f = Q_Parametros->FindField(coluna);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The parameters belong to one company at a time. Whoever changes the company has to call this
// before asking parametroInteiro, or the answers are still those of the previous company.
void TF_Faturamento::reabreParametros(const QVariant &codigo)
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(codigo.toDouble());
    Q_Parametros->Open();
}

// The company shown in the combo, with 0 when none is chosen. The searches pass this value on as
// it is, including the 0.
double TF_Faturamento::EmpresaSelecionada() const
{
    const QVariant k = combo_empresas->KeyValue();
    return k.isNull() ? 0 : k.toDouble();
}

// The company an action works on: the chosen one, otherwise the current company of the
// application. Unlike EmpresaSelecionada, it does not pass on an empty choice as 0.
double TF_Faturamento::EmpresaDaAcao() const
{
    const double k = EmpresaSelecionada();
    return k != 0 ? k : EmpresaAtual().toDouble();
}

// Reads the company from the current row of the list and not from the combo, and gives 0 when the
// list is closed or empty. The two agree as long as the currentIndexChanged handler has moved the
// row.
static QVariant codigoEmpresaDaLista(TQuery *q)
{
    if (!q->Active() || q->IsEmpty())
        return 0;
    return q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

// Asks the database for the billing date of the company on the current row of Q_Empresa and writes
// it to one of the two edits. With paraControlada true it fills the edit of the controlled day,
// otherwise the plain one.
void TF_Faturamento::leDataFaturamento(bool paraControlada)
{
    auto q = NovaConsulta(QStringLiteral("select novra_ven.pkg_nota_saida.data_faturamento(:codigo_empresa) DATA_FATURAMENTO from dual"));
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(codigoEmpresaDaLista(Q_Empresa).toDouble());
    q->Open();
    TField *f = q->FieldByName(QStringLiteral("DATA_FATURAMENTO"));
    // The function's result may arrive as a date or as a day number, so both are accepted. A null
    // gives an invalid date, which is turned into the edit's minimum below and therefore looks
    // blank.
    const QDate dia = f->IsNull() ? QDate() : (f->DataType() == TFieldType::DateTime ? f->AsDateTime().date()
                                                                                     : sys::daysToDateTime(f->AsFloat()).date());
    if (paraControlada) {
        // Without the blocker, writing the stored date would fire dateChanged and run
        // AdrockDateTimeEdit3_newPropertiesChange as if the user had typed it. The plain edit has
        // no such handler and needs none.
        const QSignalBlocker bloqueio(AdrockDateTimeEdit3_new);
        AdrockDateTimeEdit3_new->SetDate(dia.isValid() ? dia : AdrockDateTimeEdit3_new->minimumDate());
    } else {
        AdrockDateTimeEdit3->SetDate(dia.isValid() ? dia : AdrockDateTimeEdit3->minimumDate());
    }
}

// Shows button and column together or not at all. Call it after reabreParametros, since the switch
// is read from the open parameters.
void TF_Faturamento::ajustaMultiCTe()
{
    const bool multi = parametroInteiro(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")) == 1;
    b_MultiCTe->setVisible(multi);
    cxGrid1DBTableView1->Columns[size_t(cxGrid1DBTVMultiCTe)].Visible = multi;
    cxGrid1DBTableView1->ColumnsChanged();
}

// 0 shows the plain date alone; 1 shows the controlled day and the dashboard, which needs the
// taller panel. FparametroControleDataFaturamento must be read before this runs.
void TF_Faturamento::ajustaPainelData()
{
    pnl_dataFaturamentoOriginal->setVisible(FparametroControleDataFaturamento == 0);
    pnl_DataFaturamento->setVisible(FparametroControleDataFaturamento == 1);
    pnlDashBoard->setVisible(FparametroControleDataFaturamento == 1);
    pnlTopoPrincipalFaturamento->setFixedHeight(FparametroControleDataFaturamento != 0 ? 130 : 68);
}

void TF_Faturamento::FormShow()
{
    TF_Single_Form::FormShow();
    // Runs from the window's show: its failures go to the application's handler.
    executa([this] { mostra(); });
}

// Prepares the window for the current company each time it is shown. The order counts: settings,
// company, parameters, page, first search, and then the billing date and dashboard, since later
// steps read what earlier ones have stored.
void TF_Faturamento::mostra()
{
    calculo_faturamento = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    Metodo_Faturamento = ValorConfiguracao(QStringLiteral("Calculo_Faturamento")).toString();
    Calculo_Mora = ValorConfiguracao(QStringLiteral("calculo_mora")).toString();
    Utiliza_Liberacao_Romaneio = ValorConfiguracao(QStringLiteral("Utiliza_Liberacao_Romaneio")).toDouble();
    utiliza_pedido_balcao = ValorConfiguracao(QStringLiteral("utiliza_pedido_balcao")).toDouble();
    forma_faturamento = ValorConfiguracao(QStringLiteral("forma_faturamento")).toString();

    const QDate hoje = DataHoraServidor().date();
    // A first range of yesterday to today. It lasts until a search with a preset period, which
    // recalculates both edits.
    DataInicial->SetDate(hoje.addDays(-1));
    DataFinal->SetDate(hoje);

    // Setting the key changes the combo, which moves Q_Empresa to that company. Only then does
    // codigoEmpresaDaLista below give the right code for the parameters.
    combo_empresas->SetKeyValue(EmpresaAtual());
    reabreParametros(codigoEmpresaDaLista(Q_Empresa));
    ProcessoSimplificadoExpedicaoManual = parametroInteiro(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA")) == 1;
    // Both pages exist in every case, but are offered only to companies with the simplified manual
    // dispatch.
    tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        ativaPagina(tbsExpedicao);
        // Checked first because a control that is hidden or disabled cannot take the focus.
        if (edtPedidoExpedicao->isEnabled() && edtPedidoExpedicao->isVisible())
            SetActiveControl(edtPedidoExpedicao);
    } else {
        ativaPagina(tbsFaturamento);
        if (ComboPeriodo->isEnabled() && ComboPeriodo->isVisible())
            SetActiveControl(ComboPeriodo);
        // Either the timer or a direct search, not both: with automatic search on, nothing is
        // searched at this point. combo_empresasCloseUp differs, as it searches at once and then
        // starts the timer.
        if (parametroInteiro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO")) == 1)
            Timer1->SetEnabled(true);
        else
            b_executaClick(this);
    }
    // Page 0 is "Pedidos", the first sheet created.
    pgcRomaneio->setCurrentIndex(0);
    empresa = EmpresaDaAcao();
    b_ordem_entrega->setVisible(vRamoAtividade.toUpper() == QLatin1String("AGRI"));
    // Read after the search above, so on a first show that search does not yet refresh the
    // dashboard through this switch; AtualizaPainel below does it.
    FparametroControleDataFaturamento = parametroInteiro(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"));
    ajustaPainelData();
    if (FparametroControleDataFaturamento == 1) {
        leDataFaturamento(true);
        AtualizaPainel();
        AtualizaSituacaoDataFaturamento();
    } else {
        leDataFaturamento(false);
    }
    // Left until the parameters of the company are loaded, as the grid column depends on them.
    ajustaMultiCTe();
    // Comes after the toolbar buttons have been shown or hidden above.
    OrganizaBarraFerramentas(ToolBar1);
    // The billing tab shows with the form when it is the active page.
    if (pgcPrincipal->ActivePage() == tbsFaturamento)
        tbsFaturamentoShow(tbsFaturamento);
}

// Repeats the company part of mostra for a new choice by the user. The settings from
// ValorConfiguracao are not read again, and FparametroControleDataFaturamento keeps the value from
// the last show.
void TF_Faturamento::combo_empresasCloseUp(QObject *)
{
    empresa = EmpresaDaAcao();
    // Relies on Q_Empresa already standing on the new company, which the currentIndexChanged
    // handler has done by now.
    leDataFaturamento(FparametroControleDataFaturamento == 1);
    reabreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual = parametroInteiro(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA")) == 1;
    ajustaMultiCTe();
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        ativaPagina(tbsExpedicao);
        if (edtPedidoExpedicao->isEnabled() && edtPedidoExpedicao->isVisible())
            SetActiveControl(edtPedidoExpedicao);
    } else {
        ativaPagina(tbsFaturamento);
        if (ComboPeriodo->isEnabled() && ComboPeriodo->isVisible())
            SetActiveControl(ComboPeriodo);
        // The page was changed without a search, so it is started here. It uses the parameters
        // reopened above.
        b_executaClick(this);
        if (parametroInteiro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO")) == 1)
            Timer1->SetEnabled(true);
    }
}

void TF_Faturamento::Q_EmpresaAfterScroll(TDataSet *ds)
{
    const double codigo = ds->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // Code 0 falls back to the application's current company. The result is cached in
    // vRamoAtividade, which the search, the timer and the show compare with codes such as "FRIG".
    vRamoAtividade = RamoAtividadeEmpresa(codigo == 0 ? EmpresaAtual().toDouble() : codigo);
}

// Searches when the user enters a page, so the billing and MDF-e pages open with fresh rows. The
// dispatch page has no case here and nothing is loaded for it.
void TF_Faturamento::pgcPrincipalChange(QObject *)
{
    TTabSheet *page = pgcPrincipal->ActivePage();
    if (page == tbsFaturamento || page == tbsMDFe) {
        b_executaClick(pgcPrincipal);
    } else if (page == tbsRomaneio) {
        abaRomaneioAtiva();
    }
}

// Adjusts the monitoring button and column to the company. It can run before any search, so it
// opens the parameters itself if they are closed.
void TF_Faturamento::tbsFaturamentoShow(QObject *)
{
    if (!Q_Parametros->Active())
        reabreParametros(codigoEmpresaDaLista(Q_Empresa));
    const QString layout = Q_Parametros->IsEmpty() ? QString() : Q_Parametros->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString();
    // Two conditions must hold: the switch is 1 and the integration layout is one of P, T, R or X.
    // An empty parameter row gives an empty layout, which is not in the list, so monitoring stays
    // hidden.
    const bool monitora = parametroInteiro(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM")) == 1
                          && QStringList({QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("X")}).contains(layout);
    b_Monitoramento->setVisible(monitora);
    cxGrid1DBTableView1->Columns[size_t(Monitoramento)].Visible = monitora;
    cxGrid1DBTableView1->ColumnsChanged();
}

// The base sees the key first. F9 searches on whichever page is active, while F5 works only on the
// dispatch page, where it concludes the dispatch.
void TF_Faturamento::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_Single_Form::FormKeyDown(key, shift);
    if (key == 120)  // F9
        b_executaClick(this);
    if (key == 116 && pgcPrincipal->ActivePage() == tbsExpedicao)  // F5
        btnConcluirExpedicaoClick(btnConcluirExpedicao);
}

void TF_Faturamento::ExecutaConsulta1Click(QObject *sender) { b_executaClick(sender); }

void TF_Faturamento::AdrockDateTimeEdit2Exit(QObject *) { empresa = EmpresaDaAcao(); }

// Turns the timer on only if the company wants automatic search. It does not turn a running timer
// off.
void TF_Faturamento::ReativaTimer()
{
    if (parametroInteiro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO")) == 1)
        Timer1->SetEnabled(true);
}

// One tick a minute. It settles the company, searches again for two lines of business and reads
// the billing date again.
void TF_Faturamento::Timer1Timer(QObject *)
{
    // The company of the current row goes before the one in the combo, since the list may hold
    // load lists of several companies.
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        empresa = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    else
        empresa = EmpresaDaAcao();
    const QString ramo = vRamoAtividade.toUpper();
    // With exibindoNotasPaineis not 0 the grid holds the lists brought from the dashboard, and an
    // automatic search would replace them under the user's eyes.
    if ((ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) && exibindoNotasPaineis() == 0)
        b_executaClick(Timer1);
    leDataFaturamento(false);
}

void TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged() { HabilitaBotoesRomaneio(); }

// Sets buttons and menu to match the current load list. It runs when the focused row changes, and
// the bulk methods call it once at the end, because the AfterScroll handler does nothing while the
// controls are off.
void TF_Faturamento::HabilitaBotoesRomaneio()
{
    b_frete->hide();
    Frete1->setVisible(false);
    // Caption and hint go back to their standard text first, before the checks that may leave the
    // method early.
    b_faturar->SetCaption(QStringLiteral("&Faturar"));
    b_faturar->setToolTip(QStringLiteral("Gerar Notas Fiscais para os Pedidos do Romaneio"));
    TMenuItem *distribuir = PopupMenu1->Items().at(3);
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    // Uses the company of the row and not vRamoAtividade, which belongs to the company in the
    // combo; the two can differ.
    const QString ramo = RamoAtividadeEmpresa(Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP"))
        return;
    // A load list counts for distribution if MARCHANT is above 0 or DISTRIBUIR is "C". Either one
    // is enough.
    const bool marchant = Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsFloat() > 0
                          || Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == QLatin1String("C");
    // Distribution is also limited to pending lists: MARCHANT 0, DISTRIBUIR "C" and TIPO_ROMANEIO
    // "P" allow it, while the same list with "F" does not.
    const bool pode = marchant && Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString() == QLatin1String("P");
    b_distribuir->setVisible(pode);
    distribuir->setEnabled(pode);
}

// ---- load-list search --------------------------------------------------------------------------

void TF_Faturamento::DatasDoPeriodo(int indice, const QDate &hoje, QDate &inicio, QDate &fim)
{
    // Qt counts Monday as 1 and Sunday as 7. On a Wednesday the 15th this is 15 + 1 - 3, Monday
    // the 13th; on a Monday the offset is 0.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());  // weeks begin on Monday
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    switch (indice) {
    case 0: inicio = fim = hoje; break;
    case 1: inicio = fim = hoje.addDays(-1); break;
    case 2: inicio = segunda; fim = hoje; break;
    case 3: {
        // Last week ends the day before this Monday. With Monday the 13th, fim is Sunday the 12th
        // and inicio is 12 + 1 - 7, the 6th: a full week, whatever day today is.
        fim = segunda.addDays(-1);
        inicio = fim.addDays(1 - fim.dayOfWeek());
        break;
    }
    case 4: inicio = primeiro; fim = hoje; break;
    case 5: {
        // Stepping back one day from the first of the month gives the last day of the month
        // before, so month lengths, leap years and the change of year need no special case.
        fim = primeiro.addDays(-1);
        inicio = QDate(fim.year(), fim.month(), 1);
        break;
    }
    // For the free range and for no selection the dates stay as they came in. The searches call
    // this only for 0 to 5, since they pass in unset dates.
    default: break;
    }
}

// An edit cannot hold "no date", so its minimum takes that role, as editData sets it up. Compare
// with this method and not with isValid() alone, which is true for the minimum.
bool TF_Faturamento::DataVazia(const TcxDateEdit *edit) { return !edit->date().isValid() || edit->date() == edit->minimumDate(); }

void TF_Faturamento::LimpaData(TcxDateEdit *edit) { edit->setDate(edit->minimumDate()); }

// The common entry for searches. The sender is ignored; only the active page decides. On the
// dispatch page the call does nothing, so F9 there has no effect through this method.
void TF_Faturamento::b_executaClick(QObject *)
{
    TTabSheet *page = pgcPrincipal->ActivePage();
    if (page == tbsRomaneio) {
        AtualizaPedidosExpedidos();
        return;
    }
    if (page == tbsFaturamento)
        pesquisaRomaneios();
    else if (page == tbsMDFe)
        pesquisaMDFe();
}

// Checks only the free range. It returns true or leaves by Abort and gives no false, so callers
// need not test the result. Equal dates pass as a range of one day, while an end one day before
// the start is refused.
static bool validaPeriodo(TF_Faturamento *form, TComboBox *periodo, TcxDateEdit *ini, TcxDateEdit *fim, TQuery *query)
{
    if (periodo->ItemIndex() != 6)
        return true;
    QString texto;
    if (TF_Faturamento::DataVazia(ini) || TF_Faturamento::DataVazia(fim))
        texto = QStringLiteral("Data Inicial e Data Final não podem ser nulas !");
    else if (fim->date() < ini->date())
        texto = QStringLiteral("Data inicial não pode ser maior que a final !");
    else
        return true;
    MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    form->SetActiveControl(ini);
    // Closed so that the grid does not go on showing rows of an earlier search next to a range
    // that was refused.
    query->Close();
    // Raises the silent abort, which ends the whole search. executa catches it without a further
    // message, as the user has already been told.
    Abort();
}

// Reloads the load lists with the current filters. Closing the query drops the rows in memory,
// ticks included, so the ticks have to be set again after a search.
void TF_Faturamento::pesquisaRomaneios()
{
    // Comes before the dates are read, so an edit the user is still typing in loses the focus
    // first.
    ClearFocus();
    // Has to be kept before the query closes, because the field has no row to read afterwards.
    QVariant lembrado;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        lembrado = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    if (cxGrid1DBTableView1->isVisible())
        cxGrid1DBTableView1->setFocus();
    validaPeriodo(this, ComboPeriodo, DataInicial, DataFinal, Q_Romaneio);
    empresa = EmpresaDaAcao();
    Q_Romaneio->Close();
    // The preset range is worked out anew at each search, from the server's clock and not the
    // workstation's. A window left open overnight on "Hoje" therefore moves on to the new day. For
    // the free range the edits stay as typed.
    if (ComboPeriodo->ItemIndex() >= 0 && ComboPeriodo->ItemIndex() <= 5) {
        QDate ini, fim;
        DatasDoPeriodo(ComboPeriodo->ItemIndex(), DataHoraServidor().date(), ini, fim);
        DataInicial->SetDate(ini);
        DataFinal->SetDate(fim);
    }
    Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(DataInicial->date(), QTime(0, 0, 0)));
    // The last day counts in full: the range runs from 00:00:00 on the first day to 23:59:59 on
    // the last, so a time in the afternoon of the final day is still included.
    Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(DataFinal->date(), QTime(23, 59, 59)));
    // The combo's own value, so 0 is passed when no company is chosen; empresa above has the
    // fallback and serves the actions.
    Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_Romaneio->ParamByName(QStringLiteral("PENDENTES"))->SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("APTOS"))->SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("FATURADOS"))->SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("AURORIZADOS"))->SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();
    const QString ramo = vRamoAtividade.toUpper();
    if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"))
        Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), lembrado.isNull() ? QVariant(0) : lembrado);
    // Reopened after the cursor has found its place, so the observations belong to the row now
    // current.
    Q_ObservacaoFaturamento->Close();
    Q_ObservacaoFaturamento->Open();
    HabilitaBotoesRomaneio();
    if (FparametroControleDataFaturamento == 1)
        AtualizaPainel();
}

// Same steps as pesquisaRomaneios on the MDF-e controls, but without remembering the row and
// without touching the dashboard.
void TF_Faturamento::pesquisaMDFe()
{
    ClearFocus();
    if (grdMDFeDBTableView1->isVisible())
        grdMDFeDBTableView1->setFocus();
    validaPeriodo(this, comboPeriodoMDfe, DataIniMDFe, DataFimMDFe, Q_MDFe);
    empresa = EmpresaDaAcao();
    Q_MDFe->Close();
    if (comboPeriodoMDfe->ItemIndex() >= 0 && comboPeriodoMDfe->ItemIndex() <= 5) {
        QDate ini, fim;
        DatasDoPeriodo(comboPeriodoMDfe->ItemIndex(), DataHoraServidor().date(), ini, fim);
        DataIniMDFe->SetDate(ini);
        DataFimMDFe->SetDate(fim);
    }
    // Passed as plain dates, without the times of day that the load-list search adds.
    Q_MDFe->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(DataIniMDFe->date());
    Q_MDFe->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(DataFimMDFe->date());
    Q_MDFe->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_MDFe->ParamByName(QStringLiteral("SEM_MDFE"))->SetAsInteger(cbSemMDFe->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("ABERTO"))->SetAsInteger(cbMDFeAbertos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("EMITIDO"))->SetAsInteger(cbMDFeEmitidos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("DENEGADO"))->SetAsInteger(cbMDFeDenegados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("CANCELADO"))->SetAsInteger(cbMDFeCancelados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("ENCERRADO"))->SetAsInteger(cbMDFeEncerrados->Checked() ? 1 : 0);
    Q_MDFe->Open();
}

// Entry 6 only shows the date edits and waits, since the range is not known yet; the search
// follows through F9, the button or a state box. The other entries hide the edits and search at
// once.
void TF_Faturamento::ComboPeriodoCloseUp(QObject *)
{
    if (ComboPeriodo->ItemIndex() == 6) {
        pnData->show();
        SetActiveControl(DataInicial);
        return;
    }
    pnData->hide();
    SetActiveControl(ComboPeriodo);
    b_executaClick(ComboPeriodo);
}

// Counterpart of ComboPeriodoCloseUp for the MDF-e page, with its own panel and edits, so the two
// pages can hold different periods.
void TF_Faturamento::comboPeriodoMDfeCloseUp(QObject *)
{
    if (comboPeriodoMDfe->ItemIndex() == 6) {
        pnDataMDFe->show();
        SetActiveControl(DataIniMDFe);
        return;
    }
    pnDataMDFe->hide();
    SetActiveControl(comboPeriodoMDfe);
    b_executaClick(comboPeriodoMDfe);
}

// Runs after each opening of the load lists, including those made by SelecionaRomaneios and
// ReabreRomaneio. It sets formats and display texts on the fields and then the state of two
// buttons.
void TF_Faturamento::Q_RomaneioAfterOpen(TDataSet *ds)
{
    // Looks the field up with FindField, so a column that the statement does not return is passed
    // over without an error.
    auto formato = [ds](const char *campo, const QString &f) {
        if (TField *field = ds->FindField(QString::fromLatin1(campo)))
            field->DisplayFormat = f;
    };
    formato("QUANTIDADE_GANCHO", QStringLiteral("##,##0"));
    formato("QUANTIDADE_PALLET", QStringLiteral("##,##0"));
    formato("VALOR_FRETE", QStringLiteral("##,##0.0000"));
    formato("VALOR_FRETE_TABELA", QStringLiteral("##,##0.0000"));
    for (const char *campo : {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO", "CAPACIDADE_CARGA"})
        formato(campo, QStringLiteral("##,##0.00"));
    formato("DESPESA_ADICIONAL_FRETE", QStringLiteral(",0.00"));
    if (TField *tipo = ds->FindField(QStringLiteral("TIPO_ROMANEIO")))
        tipo->OnGetText = [](TField *f, QString &text, bool displayText) {
            // Only the text for display is replaced. The stored letter stays, and the row colours
            // and HabilitaBotoesRomaneio compare with that letter.
            if (!displayText)
                return;
            const QString t = f->AsString();
            text = t == QLatin1String("P")   ? QStringLiteral("Pendente")
                   : t == QLatin1String("A") ? QStringLiteral("Apto a Faturar")
                   : t == QLatin1String("F") ? QStringLiteral("Faturado")
                   : t == QLatin1String("I") ? QStringLiteral("Autorizado")
                                             : t;
        };
    // Loads the parameters of the company on the current row of the list, so switches read after a
    // search match it.
    reabreParametros(codigoEmpresaDaLista(Q_Empresa));
    if (!ds->IsEmpty()) {
        b_ordem_entrega->setEnabled(true);
        if (ds->FieldByName(QStringLiteral("NOTAS_FISCAIS"))->AsFloat() <= 0) {
            // A first row without invoices makes its company the one for the next action. This
            // replaces the value that pesquisaRomaneios set just before opening.
            empresa = ds->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
            SpeedButton2->setEnabled(true);
        } else {
            // With invoices present, the button stays available only while none has been printed:
            // 3 invoices and 0 printed leave it enabled, 1 printed disables it.
            SpeedButton2->setEnabled(ds->FieldByName(QStringLiteral("NOTAS_IMPRESSAS"))->AsFloat() == 0);
        }
    } else {
        SpeedButton2->setEnabled(false);
        b_ordem_entrega->setEnabled(false);
    }
}

void TF_Faturamento::atualizaRodape()
{
    // Column 1 is the load-list number, whose footer is the row count.
    lblTotalRomaneios->SetCaption(cxGrid1DBTableView1->FooterText(1));
}

// Here row is a record number of the dataset and not a line of the view. rowValue reads that
// record without moving the cursor, so painting does not set off AfterScroll.
QColor TF_Faturamento::cxGrid1DBTableView1CustomDrawCell(int row, bool selected) const
{
    if (selected)
        return clr::clWhite;
    // The grid may ask for a row while the query is closed or after it has become shorter; black
    // is the answer then. The -1 used for the selected colour has already returned above.
    if (!Q_Romaneio->Active() || row < 0 || row >= Q_Romaneio->rowCount())
        return clr::clBlack;
    TField *f = Q_Romaneio->FindField(QStringLiteral("TIPO_ROMANEIO"));
    const QString tipo = f ? Q_Romaneio->rowValue(row, f->Index()).toString() : QString();
    if (tipo == QLatin1String("A"))
        return corTexto(cbAptosFaturar);
    if (tipo == QLatin1String("P"))
        return corTexto(cbPendentes);
    if (tipo == QLatin1String("F"))
        return corTexto(cbFaturados);
    if (tipo == QLatin1String("I"))
        return corTexto(cbAutorizados);
    return clr::clBlack;
}

// Works like the load-list version, with one more step: a row whose letter matches none of the
// states is coloured by whether it has an access key.
QColor TF_Faturamento::grdMDFeDBTableView1CustomDrawCell(int row, bool selected) const
{
    if (selected)
        return clr::clWhite;
    if (!Q_MDFe->Active() || row < 0 || row >= Q_MDFe->rowCount())
        return clr::clBlack;
    TField *f = Q_MDFe->FindField(QStringLiteral("SITUACAO_MDFE"));
    const QString s = f ? Q_MDFe->rowValue(row, f->Index()).toString() : QString();
    // D and P share the colour of the open state. The other letters each have their own box: A
    // issued, G denied, C cancelled, E closed.
    if (s == QLatin1String("D") || s == QLatin1String("P"))
        return corTexto(cbMDFeAbertos);
    if (s == QLatin1String("A"))
        return corTexto(cbMDFeEmitidos);
    if (s == QLatin1String("G"))
        return corTexto(cbMDFeDenegados);
    if (s == QLatin1String("C"))
        return corTexto(cbMDFeCancelados);
    if (s == QLatin1String("E"))
        return corTexto(cbMDFeEncerrados);
    TField *chave = Q_MDFe->FindField(grdMDFeDBTableView1->Columns[size_t(DBTVChave)].FieldName);
    // A key of blanks counts as none, since the text is trimmed. A row with no known state and no
    // key gets the "Sem MDFe" colour; the same row with a key is black.
    const bool semChave = !chave || Q_MDFe->rowDisplayText(row, chave->Index()).trimmed().isEmpty();
    return semChave ? corTexto(cbSemMDFe) : clr::clBlack;
}

// ---- selection ---------------------------------------------------------------------------------

QStringList TF_Faturamento::chavesDaVisao(const TcxGridDBTableView *view, const QString &campo) const
{
    // Collects the keys of the rows the view shows, in its order. The copy is made before the
    // caller edits, so edits that change the view cannot disturb the walk.
    QStringList chaves;
    const int col = view->ColumnIndex(campo);
    for (int r = 0; r < view->ViewRowCount(); ++r)
        chaves << view->ViewCellValue(r, col).toString();
    return chaves;
}

// Compares with the column's own ValueChecked, so the test follows the definition of the tick
// column and not a fixed 1.
static bool marcado(const TcxGridDBTableView *view, int viewRow, int column)
{
    return view->ViewCellValue(viewRow, column).toString() == view->Columns[size_t(column)].ValueChecked;
}

int TF_Faturamento::QtdRomaneiosSelecionados() const
{
    // Counts the rows of the view. A ticked row that the view does not show is not included.
    int n = 0;
    for (int r = 0; r < cxGrid1DBTableView1->ViewRowCount(); ++r)
        if (marcado(cxGrid1DBTableView1, r, cxRomaneio))
            ++n;
    return n;
}

int TF_Faturamento::QtdMDFeSelecionados() const
{
    // Same count as QtdRomaneiosSelecionados, taken from the MDF-e view and its own tick column.
    int n = 0;
    for (int r = 0; r < grdMDFeDBTableView1->ViewRowCount(); ++r)
        if (marcado(grdMDFeDBTableView1, r, DBTVSelecao))
            ++n;
    return n;
}

// Writes the same tick into every row the view shows; rows outside the view keep what the reopened
// query gave them. The cursor is not put back: it stays on the last row written.
void TF_Faturamento::SelecionaRomaneios(int valor)
{
    // Runs the query again with the parameters of the last search, so the ticks go onto fresh rows
    // and earlier ones are gone. The record numbers must be taken after this, as the old ones may
    // no longer fit.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Q_Romaneio->First();
    // The rows the view shows, each reached through the view's own record (no search per key).
    const std::vector<int> registros = cxGrid1DBTableView1->ViewRecords();
    // Keeps the grid and the AfterScroll handler quiet during the loop. With 200 rows,
    // HabilitaBotoesRomaneio would otherwise look up the line of business 200 times.
    Q_Romaneio->DisableControls();
    try {
        TField *sel = Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"));
        for (const int registro : registros) {
            Q_Romaneio->setCurrentRow(registro);
            Q_Romaneio->Edit();
            sel->SetAsInteger(valor);
            // Each row is posted before the next becomes current. AfterEdit, BeforePost and
            // AfterPost are wired to this query and run for every row.
            Q_Romaneio->Post();
        }
    } catch (...) {
        // The controls must come back on even when a row fails, or the grid would stay frozen. The
        // error then goes on to the caller.
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
    HabilitaBotoesRomaneio();
}

// Turns the tick of each visible row around and, unlike SelecionaRomaneios, does not reopen the
// query, because it needs the present ticks. A closed or empty list is left alone.
void TF_Faturamento::InverteSelecaoRomaneios()
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const int recNo = Q_Romaneio->RecNo();
    const std::vector<int> registros = cxGrid1DBTableView1->ViewRecords();
    Q_Romaneio->DisableControls();
    try {
        TField *sel = Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"));
        for (const int registro : registros) {
            Q_Romaneio->setCurrentRow(registro);
            // Read before Edit: 1 becomes 0, and any other value becomes 1.
            const int novo = sel->AsInteger() == 1 ? 0 : 1;
            Q_Romaneio->Edit();
            sel->SetAsInteger(novo);
            Q_Romaneio->Post();
        }
        // Returns to the user's row while the controls are still off, so the window shows no jump.
        Q_Romaneio->SetRecNo(recNo);
    } catch (...) {
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
    HabilitaBotoesRomaneio();
}

// Ticks or clears the visible MDF-e rows. It keeps the query open and finds each row by its
// load-list number, in two passes: first the keys, then the changes.
void TF_Faturamento::SelecionaMDFe(int valor)
{
    if (!Q_MDFe->Active())
        return;
    const int recNo = Q_MDFe->RecNo();
    QStringList chaves;
    const int colNumero = grdMDFeDBTableView1->ColumnIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // Takes only rows that need a change. With valor 1 and ticks of 1, 0 and 1, only the second
    // row is edited and posted. The comparison is made on text, so an empty cell is different from
    // "0" and gets the 0 written.
    for (int r = 0; r < grdMDFeDBTableView1->ViewRowCount(); ++r)
        if (grdMDFeDBTableView1->ViewCellValue(r, DBTVSelecao).toString() != QString::number(valor))
            chaves << grdMDFeDBTableView1->ViewCellValue(r, colNumero).toString();
    Q_MDFe->DisableControls();
    try {
        for (const QString &chave : chaves) {
            // A number that can no longer be found is passed over and the rest goes on.
            if (!Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), chave))
                continue;
            Q_MDFe->Edit();
            Q_MDFe->FieldByName(QStringLiteral("SELECAO"))->SetAsInteger(valor);
            Q_MDFe->Post();
        }
        // With no current record there is no position to return to, so the number is checked
        // first.
        if (recNo > 0)
            Q_MDFe->SetRecNo(recNo);
    } catch (...) {
        Q_MDFe->EnableControls();
        throw;
    }
    Q_MDFe->EnableControls();
}

void TF_Faturamento::InverteSelecaoMDFe()
{
    if (!Q_MDFe->Active())
        return;
    const int recNo = Q_MDFe->RecNo();
    // All visible rows change in this case, so the full list of keys is taken without a test of
    // the ticks.
    const QStringList chaves = chavesDaVisao(grdMDFeDBTableView1, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    Q_MDFe->DisableControls();
    try {
        for (const QString &chave : chaves) {
            if (!Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), chave))
                continue;
            TField *sel = Q_MDFe->FieldByName(QStringLiteral("SELECAO"));
            // The same rule as for the load lists: only 1 counts as ticked.
            const int novo = sel->AsInteger() == 1 ? 0 : 1;
            Q_MDFe->Edit();
            sel->SetAsInteger(novo);
            Q_MDFe->Post();
        }
        if (recNo > 0)
            Q_MDFe->SetRecNo(recNo);
    } catch (...) {
        Q_MDFe->EnableControls();
        throw;
    }
    Q_MDFe->EnableControls();
}

// Reloads the lists after an action and goes back to one of them. The parameters of the last
// search are used again, so new filter settings have no effect until b_executaClick runs.
void TF_Faturamento::ReabreRomaneio(double sequencial)
{
    Q_Romaneio->DisableControls();
    try {
        if (sequencial == 0 && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
            sequencial = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
        Q_Romaneio->Close();
        Q_Romaneio->Open();
        // If the list no longer meets the filters, for instance because its state has changed,
        // Locate does not find it and no error follows.
        Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencial);
    } catch (...) {
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
    HabilitaBotoesRomaneio();
}

// ---- small operations --------------------------------------------------------------------------

double TF_Faturamento::RetornaMaterial(double ASequencial)
{
    // Goes from the product to its material through CODIGO_MATERIAL. The inner join means that a
    // product without a material gives no row, just as an unknown product does.
    auto q = NovaConsulta(QStringLiteral("SELECT M.CODIGO_MATERIAL FROM NOVRA_MAT.MATERIAL M "
                                     "JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                                     "WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(ASequencial);
    q->Open();
    // 0 stands for "no material", so callers have to treat it as missing and not as a code.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Tells whether any order item of the load list is tied to an entry in conta_corrente_produto and
// also has at least one lot with an existing product. The joins are inner, so an item whose
// product, material or item type is missing does not count.
bool TF_Faturamento::RomaneioPossuiReclassificacao(double romaneio)
{
    auto q = NovaConsulta(QStringLiteral(
        "SELECT COUNT(*) QTD FROM NOVRA_VEN.PEDIDO P "
        "JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN novra_ven.conta_corrente_produto CCP ON CCP.SEQ_CONTA_CORRENTE_PRODUTO = IP.seq_conta_corrente_entrada "
        "JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO "
        "JOIN novra_mat.material M ON M.ID_MATERIAL = PR.ID_MATERIAL "
        "JOIN novra_fis.tipo_item_efd T ON T.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "AND EXISTS (SELECT 1 FROM novra_ven.item_pedido_lote L JOIN novra_ven.produto LP ON LP.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
        "            WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    // COUNT without grouping returns exactly one row, with 0 when nothing matches, so no test for
    // an empty result is needed.
    return q->Fields(0)->AsInteger() > 0;
}
