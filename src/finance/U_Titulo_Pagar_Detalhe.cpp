/*
 * Builds and runs the detail screen of one payable title, whose controls edit the current row of
 * MainTable. The constructor creates controls and handlers, FormCreate adds the helper forms and
 * the list of origins, LigaDados binds controls to columns, and FormShow loads the side queries
 * for the title on show. Saving goes through Gravar or the base class, and m_gravou records that
 * it was done. FormCloseQuery reads that flag to decide whether to ask about changes, checks the
 * apportionment and the minimum term, and then resets captions, controls and flags for the next
 * showing.
 */
#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"
#include "framework/LimiteMemo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// One field in a grid of three-cell slots: its caption, its control and its search button; without
// a button the control takes the button's cell too, so the slots of every row stay aligned.
template <class C>
C *poeCampo(TFormBuilder &f, TLabel *rotulo, const char *nome, TSpeedButton **botao = nullptr, const char *nomeBotao = nullptr)
{
    f.Poe(rotulo);
    auto *c = new C(f.Container());
    c->setObjectName(QString::fromLatin1(nome));
    if (!botao) {
        // With the caption this makes three cells, the same as caption, control and button. Two
        // slots therefore fill columns 0 to 5 and four fill 0 to 11, which the column stretches
        // set elsewhere rely on.
        f.Poe(c, 2);
        return c;
    }
    f.Poe(c);
    *botao = f.Lupa(nomeBotao);
    return c;
}

template <class C>
C *poeCampo(TFormBuilder &f, const char *rotulo, const char *nome, TSpeedButton **botao = nullptr, const char *nomeBotao = nullptr)
{
    // Captions hold accented letters and are read as UTF-8; object names are plain ASCII, so
    // Latin-1 does for them.
    return poeCampo<C>(f, new TLabel(f.Container(), QString::fromUtf8(rotulo)), nome, botao, nomeBotao);
}

// For captions that stay in a member, so they can be changed or hidden later. The parent widget
// owns the label.
TLabel *rotulo(QWidget *pai, const char *nome, const char *texto)
{
    auto *l = new TLabel(pai, QString::fromUtf8(texto));
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The grid keeps its slots at their natural width, on top: the room left goes to the right and below.
void fechaGrade(QWidget *container, int colunas)
{
    // The cast is unchecked, so a TFormBuilder must already have given the container its grid.
    auto *g = static_cast<QGridLayout *>(container->layout());
    // colunas is the number of columns in use, which as an index is the first free one: 6 for two
    // slots. rowCount() likewise points at the row after the last, so the stretch falls on empty
    // space.
    g->setColumnStretch(colunas, 1);
    g->setRowStretch(g->rowCount(), 1);
}

}  // namespace

// The steps build on one another: panels come before the builders that fill them, pages before the
// tab width is measured, and controls before the handlers attached to them. No title is read here;
// that waits for FormShow.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    // The header: whose title it is, its number and where it comes from, the origin beside the
    // fields so that the pages below keep the height of the screen.
    Panel1 = new TPanel(Panel_Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    raiz->addWidget(Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    auto *identificacao = new TPanel(Panel1);
    identificacao->setObjectName(QStringLiteral("pnlIdentificacao"));
    topo->addWidget(identificacao, 1);
    {
        TFormBuilder h(identificacao);
        DBEdit20 = poeCampo<TDBEdit>(h, "Empresa", "DBEdit20", &b_Empresa, "b_Empresa");
        DBEdit13 = poeCampo<TDBEdit>(h, "Local", "DBEdit13", &B_Local, "B_Local");
        h.Linha();
        DBEdit15 = poeCampo<TDBEdit>(h, "Espécie", "DBEdit15", &B_Especie, "B_Especie");
        DBEdit1 = poeCampo<TDBEdit>(h, "Número", "DBEdit1");
        h.Linha();
        DBEdit2 = poeCampo<TDBEdit>(h, "Fornecedor", "DBEdit2", &b_Fornecedor, "b_Fornecedor");
        // It has no control of its own, so it takes all three cells of its slot.
        Label32 = h.Poe(rotulo(identificacao, "Label32", "Nota Entrada"), 3);
        h.Linha();
        // Shown by the origin: the contract of a contract title, the enrolment of an academic one.
        Label40 = rotulo(identificacao, "Label40", "Contrato");
        DBEdit18 = poeCampo<TDBEdit>(h, Label40, "DBEdit18", &B_Contrato, "B_Contrato");
        lblDocumento = rotulo(identificacao, "lblDocumento", "Documento");
        dbdtDocumento = poeCampo<TDBEdit>(h, lblDocumento, "dbdtDocumento", &b_Matricula, "b_Matricula");
        for (QWidget *w : std::initializer_list<QWidget *>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula})
            w->setVisible(false);
        fechaGrade(identificacao, 6);
    }
    RG_Origem = new TRadioGroup(Panel1, QStringLiteral("Origem"));
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    // Its items one under the other, close together: the group sets the header's height.
    RG_Origem->layout()->setSpacing(0);
    RG_Origem->layout()->setContentsMargins(6, 2, 6, 2);
    topo->addWidget(RG_Origem, 0, Qt::AlignTop);

    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    auto pagina = [this](const char *nome, const char *legenda) {
        auto *p = new TTabSheet(PageControl1, QString::fromUtf8(legenda));
        p->setObjectName(QString::fromLatin1(nome));
        return p;
    };
    // The pages are created in this order, which is not that of their numbers: TabSheet4 comes
    // before TabSheet3. Code elsewhere compares page pointers, not positions, and should go on
    // doing so.
    TabSheet1 = pagina("TabSheet1", "Documento");
    TabSheet2 = pagina("TabSheet2", "Distribuição Financeira");
    tbFavorecido = pagina("tbFavorecido", "Favorecido");
    TabSheet4 = pagina("TabSheet4", "Modalidade Pagamento");
    TabSheet3 = pagina("TabSheet3", "Histórico Pagamento");
    TabSheet5 = pagina("TabSheet5", "Ocorrências");
    tabAnexos = pagina("tabAnexos", "Anexos");
    TabSheet6 = pagina("TabSheet6", "Nota Entrada");
    TabSheet7 = pagina("TabSheet7", "Histórico Cancelamento PagFor");
    {
        // "Documento": dates, currency and amounts in four slots a row, the observations below.
        TFormBuilder d(TabSheet1);
        lblEmissao = rotulo(TabSheet1, "lblEmissao", "Emissão");
        DBDateEdit1 = poeCampo<TDBDateEdit>(d, lblEmissao, "DBDateEdit1");
        DBDateEdit1->setEnabled(false);
        DBDateEdit2 = poeCampo<TDBDateEdit>(d, "Vencimento Original", "DBDateEdit2");
        DBDateEdit3 = poeCampo<TDBDateEdit>(d, "Vencimento", "DBDateEdit3");
        DBEdit4 = poeCampo<TDBEdit>(d, "Moeda", "DBEdit4", &b_indice, "b_indice");
        d.Linha();
        DBEdit7 = poeCampo<TDBEdit>(d, "Valor", "DBEdit7");
        dbMultaPerc = poeCampo<TDBEdit>(d, "Multa %", "dbMultaPerc");
        DBEdit8 = poeCampo<TDBEdit>(d, "Multa", "DBEdit8");
        DBEdit14 = poeCampo<TDBEdit>(d, "Despesas", "DBEdit14");
        d.Linha();
        dbMoraPerc = poeCampo<TDBEdit>(d, "Mora %", "dbMoraPerc");
        DBEdit9 = poeCampo<TDBEdit>(d, "Mora Diária", "DBEdit9");
        DBEdit12 = poeCampo<TDBEdit>(d, "Valor Juros", "DBEdit12");
        dbEdtTaxaBoleto = poeCampo<TDBEdit>(d, "Taxa de Boleto", "dbEdtTaxaBoleto");
        d.Linha();
        AdrockDBCalcEdit4 = poeCampo<TDBEdit>(d, "Desconto", "AdrockDBCalcEdit4");
        DBComboBox1 = poeCampo<TDBComboBox>(d, "Tipo Desconto", "DBComboBox1");
        DBComboBox1->SetItems({QStringLiteral("%"), QStringLiteral("$")});
        DBDateEdit4 = poeCampo<TDBDateEdit>(d, "Até", "DBDateEdit4");
        DBEdit16 = poeCampo<TDBEdit>(d, "Desconto Diário", "DBEdit16");
        d.Linha();
        DBEdit10 = poeCampo<TDBEdit>(d, "Banco Portador", "DBEdit10", &b_Banco, "b_Banco");
        DBEdit11 = poeCampo<TDBEdit>(d, "Nº Título Banco", "DBEdit11");
        lblCotacaoDia = rotulo(TabSheet1, "lblCotacaoDia", "Cotação Dia");
        txtCotacaoDia = poeCampo<TDBText>(d, lblCotacaoDia, "txtCotacaoDia");
        d.Linha();
        // The tuples hold the addresses of the members so that one loop can fill them. Each entry
        // takes a caption and two texts, three cells, so the four entries fill the twelve columns
        // of the row.
        const std::tuple<const char *, TDBText **, const char *, TDBText **, const char *> quem[] = {
            {"Criação", &txtUsuarioCriacao, "txtUsuarioCriacao", &txtDataCriacao, "txtDataCriacao"},
            {"Visto", &txtUsuarioVisto, "txtUsuarioVisto", &txtDataVisto, "txtDataVisto"},
            {"Aprovação", &txtUsuarioAprovacao, "txtUsuarioAprovacao", &txtDataAprovacao, "txtDataAprovacao"},
            {"Redirecionamento", &txtUsuarioRedirecionamento, "txtUsuarioRedirecionamento", &txtDataRedirecionamento, "txtDataRedirecionamento"}};
        for (const auto &[legenda, usuario, nomeUsuario, data, nomeData] : quem) {
            d.Rotulo(QString::fromUtf8(legenda));
            *usuario = d.Texto(nomeUsuario, "");
            *data = d.Texto(nomeData, "");
        }
        d.Linha();
        pnlFechamentoCambio = d.Painel("pnlFechamentoCambio", 9);
        {
            TFormBuilder c(pnlFechamentoCambio);
            c.Rotulo(QStringLiteral("Fechamento Câmbio"));
            cxDBDateEdit1 = c.Poe(new TcxDBDateEdit(pnlFechamentoCambio));
            cxDBDateEdit1->setObjectName(QStringLiteral("cxDBDateEdit1"));
            DBEdit3 = c.Poe(new TDBEdit(pnlFechamentoCambio));
            DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
            static_cast<QGridLayout *>(pnlFechamentoCambio->layout())->setContentsMargins(0, 0, 0, 0);
            // The panel has its own grid of caption, date and amount in columns 0 to 2, so column
            // 3 takes the spare width.
            static_cast<QGridLayout *>(pnlFechamentoCambio->layout())->setColumnStretch(3, 1);
        }
        d.Linha();
        // Thirteen cells: the twelve columns of the slots plus the stretching column 12, so the
        // notes use the full width of the page.
        pgcObservacao = d.Paginas("pgcObservacao", 13);
        tbsObservacao = NovaAba(pgcObservacao, QStringLiteral("Observação"), "tbsObservacao");
        edmObservacao = TFormBuilder(tbsObservacao).Memo(QString(), "edmObservacao", "OBSERVACAO");
        tbsObservacaoPagEletronico = NovaAba(pgcObservacao, QStringLiteral("Observação Pagamento Eletrônico"), "tbsObservacaoPagEletronico");
        edmObservacaoPagEletronico = TFormBuilder(tbsObservacaoPagEletronico).Memo(QString(), "edmObservacaoPagEletronico", "OBSERVACAO_PAGFOR");
        // What the title's columns take.
        LimitaMemo(edmObservacao, 1024);
        LimitaMemo(edmObservacaoPagEletronico, 40);
        auto *g = static_cast<QGridLayout *>(TabSheet1->layout());
        g->setColumnStretch(12, 1);
        // Here the last row in use stretches, not the one after it as in fechaGrade: the notes are
        // meant to take the height left over.
        g->setRowStretch(g->rowCount() - 1, 1);
    }
    {
        auto *g = new QGridLayout(tbFavorecido);
        g->addWidget(new TLabel(tbFavorecido, QStringLiteral("Favorecido")), 0, 0);
        edtFavorecido = new TDBEdit(tbFavorecido);
        edtFavorecido->setObjectName(QStringLiteral("edtFavorecido"));
        g->addWidget(edtFavorecido, 0, 1);
        btnFavorecido = new TSpeedButton(tbFavorecido, QStringLiteral("..."));
        btnFavorecido->setObjectName(QStringLiteral("btnFavorecido"));
        g->addWidget(btnFavorecido, 0, 2);
        lblCgcFavorecido = new TLabel(tbFavorecido, QStringLiteral("CNPJ"));
        lblCgcFavorecido->setObjectName(QStringLiteral("lblCgcFavorecido"));
        g->addWidget(lblCgcFavorecido, 1, 0);
        edtCgcFavorecido = new TDBEdit(tbFavorecido);
        edtCgcFavorecido->setObjectName(QStringLiteral("edtCgcFavorecido"));
        edtCgcFavorecido->setReadOnly(true);
        g->addWidget(edtCgcFavorecido, 1, 1);
    }
    {
        auto *g = new QGridLayout(TabSheet3);
        b_imprimir = new TSpeedButton(TabSheet3, QStringLiteral("&Imprimir"));
        b_imprimir->setObjectName(QStringLiteral("b_imprimir"));
        g->addWidget(b_imprimir, 0, 0);
        lblMoedaNacional = new TLabel(TabSheet3, QStringLiteral("Moeda Nacional"));
        lblMoedaNacional->setObjectName(QStringLiteral("lblMoedaNacional"));
        g->addWidget(lblMoedaNacional, 1, 0);
    }
    // The payment history of the title; "/*FILTRO*/" takes a condition of the total paid.
    Q_Baixa = NovaQuery(this, QStringLiteral("Q_Baixa"), SqlHistoricoPagamento());
    // Keeps the text with its marker untouched, so that AbreHistoricoPagamento can put it back
    // before each opening.
    sql_baixa = Q_Baixa->SQL.Text();

    b_parcela = ToolBar1->AddButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"));
    // These calls must come before the loop below: it hides tbs_Conversao and
    // tabTitulosAdiantamento, which nothing above creates.
    MontaDistribuicao();
    MontaPaginasTitulo();
    MontaConversao();
    MontaModalidade();
    // The tabs every title has stay in view, without the row's arrows: the pages only some titles
    // show (with rows of their own, decided on every show) are left out of that width.
    for (TTabSheet *p : {TabSheet7, tbs_Conversao, tabTitulosAdiantamento})
        p->SetTabVisible(false);
    // Measured after the hiding, because the size hint counts only visible tabs. A hint of 900
    // with a frame of 2 gives 900 + 4 + 4 = 908.
    PageControl1->setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
    ligaCabecalho();
    DBEdit1->OnExit = [this](QObject *) { NumeroExit(); };
    DBEdit15->OnExit = [this](QObject *) { EspecieExit(); };
    DBEdit2->OnExit = [this](QObject *) { FornecedorExit(); };
    // Money fields keep each other consistent as they are left.
    DBEdit7->OnExit = [this](QObject *) { ValorExit(); };
    // The exchange-closing amount goes through the same step as the title's own amount, so a
    // change to ValorExit affects both fields.
    DBEdit3->OnExit = [this](QObject *) { ValorExit(); };
    dbMultaPerc->OnExit = [this](QObject *) { JurosMultaExit(); };
    dbMoraPerc->OnExit = [this](QObject *) { JurosMoraExit(); };
    DBEdit12->OnExit = [this](QObject *) { ValorJurosExit(); };
    DBEdit16->OnExit = [this](QObject *) { DescontoDiarioExit(); };
    AdrockDBCalcEdit4->OnExit = [this](QObject *) { DescontoExit(); };
    DBEdit8->OnExit = [this](QObject *) { MultaExit(); };
    DBDateEdit4->OnExit = [this](QObject *) { MultaExit(); };
    DBEdit4->OnExit = [this](QObject *) { IndiceExit(); };
    DBComboBox1->OnExit = [this](QObject *) { TipoDescontoExit(); };
    // Connected only now because QTabWidget emits currentChanged while pages are being added, and
    // PageControl1Change would then run on a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    DBEdit9->OnExit = [this](QObject *) { Calcula_Valor_Liquido(); };
    dbEdtTaxaBoleto->OnExit = [this](QObject *) {
        // The field may be left with no table open, hence the tests before the field is read. A
        // fee of zero triggers no new calculation.
        if (MainTable && MainTable->Active() && MainTable->FieldByName(QStringLiteral("TAXA_BOLETO"))->AsFloat() != 0)
            Calcula_Valor_Liquido();
    };
    FirstTabField = DBEdit20;
}

// The one table that pairs controls with columns of the title. A control added to the screen needs
// an entry here, or it stays unbound.
void TF_Titulo_Pagar_Detalhe::LigaDados(TDataSource *fonte)
{
    DS_TituloPagar = fonte;
    const std::pair<QWidget *, const char *> ligacoes[] = {
        {DBEdit20, "CODIGO_EMPRESA"}, {DBEdit15, "CODIGO_ESPECIE"}, {DBEdit1, "NUMERO_TITULO"},
        {DBEdit2, "CODIGO_FORNECEDOR"}, {DBDateEdit1, "DATA_EMISSAO"}, {DBDateEdit3, "DATA_VENCIMENTO"},
        {DBEdit7, "VALOR"}, {AdrockDBCalcEdit4, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"},
        {edmObservacao, "OBSERVACAO"}, {DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL"}, {DBEdit13, "CODIGO_EMPRESA_LOCAL"},
        {DBEdit4, "CODIGO_INDICE"}, {dbMultaPerc, "JUROS_MULTA"}, {DBEdit8, "MULTA"}, {dbMoraPerc, "JUROS_MORA"},
        {DBEdit9, "MORA_DIARIA"}, {DBEdit12, "VALOR_JUROS"}, {DBEdit14, "DESPESAS"}, {DBEdit16, "DESCONTO_DIARIO"},
        {dbEdtTaxaBoleto, "TAXA_BOLETO"}, {DBEdit11, "NUMERO_TITULO_BANCO"}, {edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR"},
        {DBEdit10, "CODIGO_BANCO"}, {DBEdit18, "ID_CONTRATO"}, {dbdtDocumento, "DOCUMENTO"}, {edtFavorecido, "CODIGO_FAVORECIDO"},
        {edtCgcFavorecido, "CGC_FAVORECIDO"}, {cxDBDateEdit1, "DATA_FECHAMENTO_CAMBIO"}, {DBEdit3, "VALOR_FECHAMENTO_CAMBIO"},
        {DBComboBox1, "DESC_TIPO_DESCONTO"}, {txtCotacaoDia, "COTACAO_DIA"},
        {txtUsuarioCriacao, "USUARIO_CRIACAO"}, {txtDataCriacao, "DATA_CRIACAO"}, {txtUsuarioVisto, "USUARIO_VISTO"},
        {txtDataVisto, "DATA_VISTO"}, {txtUsuarioAprovacao, "USUARIO_APROVACAO"}, {txtDataAprovacao, "DATA_APROVACAO"},
        {txtUsuarioRedirecionamento, "USUARIO_REDIRECIONAMENTO"}, {txtDataRedirecionamento, "DATA_HORA_REDIRECIONAMENTO"},
    };
    // The table holds plain widgets, so each is tried against the known data-aware classes. One
    // that is neither of these classes nor derived from one is passed over silently; a new kind of
    // control needs a branch of its own.
    for (const auto &[w, f] : ligacoes) {
        if (auto *e = qobject_cast<TDBEdit *>(w)) {
            e->SetDataSource(fonte);
            e->SetDataField(QString::fromLatin1(f));
        } else if (auto *d = qobject_cast<TDBDateEdit *>(w)) {
            d->SetDataSource(fonte);
            d->SetDataField(QString::fromLatin1(f));
        } else if (auto *m = qobject_cast<TDBMemo *>(w)) {
            m->SetDataSource(fonte);
            m->SetDataField(QString::fromLatin1(f));
        } else if (auto *c = qobject_cast<TDBComboBox *>(w)) {
            c->SetDataSource(fonte);
            c->SetDataField(QString::fromLatin1(f));
        } else if (auto *t = qobject_cast<TDBText *>(w)) {
            t->SetDataSource(fonte);
            t->SetDataField(QString::fromLatin1(f));
        }
    }
}

void TF_Titulo_Pagar_Detalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    nao_gravou = false;
    // The helper forms live in global pointers, filled here and freed in FormDestroy. A second
    // instance of this screen would overwrite them, so only one may exist at a time.
    F_Titulo_Pagar_Detalhe_Custo = CreateForm<TF_Titulo_Pagar_Detalhe_Custo>();
    F_Titulo_Pagar_Detalhe_Modalidade = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
    F_GerarParcelasContasPagar = CreateForm<TF_GerarParcelasContasPagar>();
    F_Titulo_Pagar_Detalhe_Ocorrencia = CreateForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>();
    F_Titulo_Pagar_Detalhe_Anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>();
    QStringList itens{QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"), QStringLiteral("Adiantamento"),
                      QStringLiteral("Outras Despesas"), QStringLiteral("Previsões")};
    // Runs parallel to itens: the code at a position belongs to the caption at that position, so
    // both lists must grow together. With the academic item "O" sits at 6, without it at 5;
    // positions must therefore be looked up through IndiceOrigem and not written as fixed numbers.
    CodigosOrigem = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("P")};
    if (ValorConfiguracao(QStringLiteral("utiliza_academico")).toDouble() == 1) {
        itens << QStringLiteral("Acadêmico");
        CodigosOrigem << QStringLiteral("C");
    }
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    CodigosOrigem << QStringLiteral("O") << QStringLiteral("L");
    // The radio buttons have to exist before HabilitaItemOrigem can reach one of them.
    RG_Origem->SetItems(itens);
    // Advance titles are not created here.
    HabilitaItemOrigem(QStringLiteral("A"), false);
}

// Relies on the group's buttons being found in the order of its items. An index outside the list
// is ignored, so an origin that is not offered changes nothing.
void TF_Titulo_Pagar_Detalhe::HabilitaItemOrigem(const QString &codigo, bool habilita)
{
    const QList<QRadioButton *> botoes = RG_Origem->findChildren<QRadioButton *>();
    const int i = IndiceOrigem(codigo);
    if (i >= 0 && i < botoes.size())
        botoes[i]->setEnabled(habilita);
}

bool TF_Titulo_Pagar_Detalhe::ItemOrigemHabilitado(const QString &codigo) const
{
    const QList<QRadioButton *> botoes = RG_Origem->findChildren<QRadioButton *>();
    const int i = IndiceOrigem(codigo);
    // The single button and the group as a whole must both be enabled for the origin to count as
    // selectable.
    return i >= 0 && i < botoes.size() && botoes[i]->isEnabled() && RG_Origem->isEnabled();
}

// Prepares the screen for the current title. The flags are reset first, since the form is reused
// between titles; without an open table only the flags, the notes tab and the first field are set.
void TF_Titulo_Pagar_Detalhe::FormShow()
{
    gerou_parcela = 0;
    m_gravou = false;
    m_removeNotas = false;
    pgcObservacao->SetActivePage(tbsObservacao);
    if (MainTable && MainTable->Active()) {
        PageControl1->SetActivePage(TabSheet1);
        // The other money fields take the format of VALOR, so the amounts on the screen show
        // alike.
        const QString formato = MainTable->FieldByName(QStringLiteral("VALOR"))->DisplayFormat;
        for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
            MainTable->FieldByName(QString::fromLatin1(c))->DisplayFormat = formato;
        MostraCotacaoDia(false);
        // The symbol is added to the design text, which the close puts back.
        const QVariant nacional = ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        const QString cifra = nacional.isNull() ? QString() : CifraMoeda(nacional);
        if (!cifra.isEmpty())
            lblMoedaNacional->SetCaption(lblMoedaNacional->Caption() + QStringLiteral(" (") + cifra + QStringLiteral(") "));
        AbreHistoricoPagamento();
        // Read before the cost lines open, because it decides whether the apportionment panel
        // shows and what the third grid column, index 2, is called.
        plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
        pnlRateio->setVisible(plano_contas_unificado == 1);
        GridCusto->Columns[2].Title = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
        AbreCustoTitulo();
        AbrePaginasTitulo();
        AbreConversaoAdiantamentos();
        AbreModalidade();
        AplicaEstado();
        // Set after AplicaEstado. RG_OrigemChange is then called directly, so it runs even when
        // this title has the same origin as the last one, and oldOrigem is stored last, to hold
        // the origin the title was loaded with.
        RG_Origem->SetItemIndex(IndiceOrigem(MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString()));
        RG_OrigemChange();
        oldOrigem = RG_Origem->ItemIndex();
        AbreCotacao();
    }
    // Takes the first enabled field in this order; DBEdit15 is the fallback and is not tested. It
    // has to come after the states set above and before the base FormShow.
    FirstTabField = RG_Origem->isEnabled() ? static_cast<QWidget *>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget *>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget *>(DBEdit20)
                                            : static_cast<QWidget *>(DBEdit15);
    TF_DetailGrid2::FormShow();
}

QList<TForm *> TF_Titulo_Pagar_Detalhe::Satelites() const
{
    // The entries are the global pointers, so after FormDestroy the list holds nulls.
    return {F_Titulo_Pagar_Detalhe_Custo, F_Titulo_Pagar_Detalhe_Modalidade, F_GerarParcelasContasPagar, F_Titulo_Pagar_Detalhe_Ocorrencia,
            F_Titulo_Pagar_Detalhe_Anexos};
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() { FormDestroy(); }

void TF_Titulo_Pagar_Detalhe::FormDestroy()
{
    // Takes the pointer by reference so that the global itself becomes null. The destructor calls
    // FormDestroy too, and on a second pass deleting null does nothing.
    auto libera = [](auto *&f) {
        delete f;
        f = nullptr;
    };
    libera(F_Titulo_Pagar_Detalhe_Custo);
    libera(F_Titulo_Pagar_Detalhe_Modalidade);
    libera(F_GerarParcelasContasPagar);
    libera(F_Titulo_Pagar_Detalhe_Ocorrencia);
    libera(F_Titulo_Pagar_Detalhe_Anexos);
    TF_DetailGrid2::FormDestroy();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject *sender)
{
    TDataSet *ds = MainTable;
    // Abort raises a silent exception, so nothing after a failed check runs and the checks need no
    // return.
    auto para = [](const QString &texto, int tipo, const QString &titulo) {
        MessageBox(texto, titulo, MB_OK | tipo);
        Abort();
    };
    // Trimmed, so a number made only of blanks counts as missing; null reads as empty text and
    // fails as well.
    if (ds->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed().isEmpty())
        para(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), MB_ICONERROR, QStringLiteral("Erro"));
    if (ds->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed().isEmpty())
        para(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), MB_ICONERROR, QStringLiteral("Erro"));
    if (ds->State() != TDataSetState::dsInsert && ds->State() != TDataSetState::dsEdit)
        ds->Edit();
    if (Contexto.utiliza_devolucao == 1) {
        // In this mode the base save is bypassed. m_gravou is set after Gravar and before Close:
        // if Gravar throws, the form stays open and the title still counts as unsaved, and if it
        // succeeds FormCloseQuery has no reason to ask.
        Gravar(MainTable);
        m_gravou = true;
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// Posts the row to the cache, sends the cache to the database, applies the note removals and only
// then clears the cache. If a step before CommitUpdates fails, the changes are still pending and
// the save can be tried again. On success the table is left in edit state.
void TF_Titulo_Pagar_Detalhe::Gravar(TQuery *tabela)
{
    try {
        if (tabela->State() == TDataSetState::dsInsert || tabela->State() == TDataSetState::dsEdit)
            tabela->Post();
        tabela->ApplyUpdates();
        AplicaRemocaoNotas();
        // Cleared only once the removals have gone through, so a failure keeps the request for the
        // next try.
        m_removeNotas = false;
        tabela->CommitUpdates();
        tabela->Edit();
    } catch (...) {
        // The failed step may have left the table out of edit state. It is put back so that the
        // user can go on correcting, and the error is passed on to the caller.
        if (tabela->State() != TDataSetState::dsInsert && tabela->State() != TDataSetState::dsEdit)
            tabela->Edit();
        throw;
    }
}

// Tells FormCloseQuery whether the term between issue and due date is long enough; false keeps the
// form open. Issued on 1 March and due on 8 March makes 7 days: a minimum of 5 passes, one of 10
// shows the message.
bool TF_Titulo_Pagar_Detalhe::PrazoMinimoPermite()
{
    TDataSet *ds = MainTable;
    const QVariant chave = ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) AS MINIMO FROM NOVRA_FIN.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA"));
    // This minimum comes from the parameters of the local company, while the commitments below are
    // looked up through the title's own company.
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(ds->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value());
    q->Open();
    int minimo = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("MINIMO"))->AsInteger();
    const QDate emissao = ds->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    const QDate vencimento = ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date();
    // A missing date counts as 0 days, which falls short of any minimum above zero.
    const int dias = q->IsEmpty() || !emissao.isValid() || !vencimento.isValid() ? 0 : int(emissao.daysTo(vencimento));
    const bool pendente = ds->CachedUpdates() && (ds->UpdatesPending() || DataSetModificado(ds));
    // The term is enforced only when something is waiting to be saved, so a title that was merely
    // looked at can be closed whatever its dates.
    if (!pendente)
        return true;
    // The commitments of the stored cost lines may set a term of their own.
    auto empenho = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) AS MINIMO FROM NOVRA_FIN.CUSTO_TITULO_PAGAR C"),
        QStringLiteral("  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  JOIN NOVRA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("  JOIN NOVRA_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO"),
        QStringLiteral(" WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE")});
    empenho->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    empenho->Open();
    // An aggregate without GROUP BY gives one row even over no lines, so the field can be read
    // without an empty test. -1 means that no commitment sets a term.
    const int minimoEmpenho = empenho->FieldByName(QStringLiteral("MINIMO"))->AsInteger();
    // Zero is a real term here and replaces the company's: with 10 for the company and 0 for a
    // commitment the check is off. Among several commitments the smallest applies.
    if (minimoEmpenho >= 0)
        minimo = minimoEmpenho;
    if (minimo <= 0 || dias >= minimo)
        return true;
    // A title that is the destination of a conversion is exempt from the term.
    auto conv = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) AS N FROM NOVRA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"));
    conv->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    conv->Open();
    // The row's buffer still holds an unposted change: the post rules will judge the dates.
    const bool bufferAlterado = ds->Modified();
    if (conv->FieldByName(QStringLiteral("N"))->AsInteger() > 0 || bufferAlterado)
        return true;
    MessageBox(QStringLiteral("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + QStringLiteral(" dias!"),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    FocaDocumento(DBDateEdit2);
    return false;
}

void TF_Titulo_Pagar_Detalhe::FocaDocumento(QWidget *campo)
{
    // The page has to be in front first, since a widget on a hidden page cannot take the focus at
    // once.
    PageControl1->SetActivePage(TabSheet1);
    campo->setFocus();
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    // The flags change only after the base save returns. If it throws, m_gravou stays as it was
    // and closing still asks about the changes.
    TF_DetailGrid2::Grava();
    m_gravou = true;
    m_removeNotas = false;
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento()
{
    Q_Baixa->Close();
    // Puts the unfiltered text back, dropping any condition placed at the marker since the last
    // opening. The parameters are set after it because they belong to the text.
    Q_Baixa->SQL.SetText(sql_baixa);
    Q_Baixa->ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    // Today is taken from the server and cut to midnight, so the workstation clock has no say in
    // the result.
    Q_Baixa->ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_Baixa->Open();
    b_imprimir->setEnabled(!Q_Baixa->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change()
{
    desabilita_origem_avulso();
    if (!MainTable || !MainTable->Active())
        return;
    TTabSheet *pagina = PageControl1->ActivePage();
    if (pagina == TabSheet4)
        AbreModalidade();
    // The cost lines are generated on entering the page. B_NovoClick calls the same method, so
    // they also exist for a user who never opens this page.
    if (pagina == TabSheet2)
        GeraCustoTituloPagar();
    if (pagina == TabSheet3) {
        TDataSet *ds = MainTable;
        // Today's rate is zeroed when nothing is left open, but only if the row is already being
        // edited: looking at the history must not by itself put the title into edit state.
        if (ds->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat() == 0 &&
            (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit))
            ds->FieldByName(QStringLiteral("COTACAO_HOJE"))->SetAsFloat(0);
    } else if (pagina == tbFavorecido) {
        RotuloCgcFavorecido();
    }
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject *sender)
{
    // The current title is settled before a new one starts: its cost lines are generated first,
    // because Verifica_Rateio judges them, and a failed check aborts while that title is still on
    // screen.
    GeraCustoTituloPagar();
    if (!Verifica_Rateio())
        Abort();
    if (MainTable->State() != TDataSetState::dsInsert && MainTable->State() != TDataSetState::dsEdit)
        MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(sender);
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled())
        RG_Origem->setFocus();
    // The previous title's state may have locked these fields, so they are opened again for the
    // new one.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit20, b_Empresa, AdrockDBCalcEdit4, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico})
        w->setEnabled(true);
    DBEdit20->setReadOnly(false);
    SetColor(DBEdit20, clr::clWhite);
}

void TF_Titulo_Pagar_Detalhe::FormCloseQuery(bool &canClose)
{
    // Taken before anything is saved, since the base call below may clear the pending changes and
    // the outcome could then no longer be told.
    const bool pendente = MainTable && MainTable->Active() && MainTable->CachedUpdates() &&
                          (MainTable->UpdatesPending() || DataSetModificado(MainTable));
    if (Contexto.utiliza_devolucao == 1) {
        // m_gravou is tested before the box, so a title saved through Gravar closes without a
        // question. Answering No lets the close go on, and the open edit is cancelled at the end.
        if (pendente && !m_gravou && MessageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Confirmação"),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (MainTable->State() == TDataSetState::dsInsert || MainTable->State() == TDataSetState::dsEdit)
                MainTable->Post();
            MainTable->ApplyUpdates();
        }
    } else if (!m_gravou) {
        m_gravou = false;
        // m_gravou is false on entry to this branch, so if it is true after the call, Grava ran
        // inside it. That is how a saved close is told from one where the changes were given up.
        TF_DetailGrid2::FormCloseQuery(canClose);
        if (!canClose)
            return;
        // Closed with changes that were neither saved nor kept: the user answered No.
        if (pendente && !m_gravou && !NO_Update)
            nao_gravou = true;
    }
    // A refusal returns before the resets at the end, so the title stays on screen as it was and
    // can be corrected.
    if (AtivaOuDesativa && !Contexto.juntoNotaEntrada && !Verifica_Rateio()) {
        canClose = false;
        return;
    }
    if (AtivaOuDesativa && gerou_parcela == 1 && Contexto.pesquisaParcelas) {
        // Cleared before the callback, so one batch of generated instalments is announced once,
        // even if the check below then refuses the close.
        gerou_parcela = 0;
        Contexto.pesquisaParcelas();
    }
    if (AtivaOuDesativa && MainTable && MainTable->Active() && !PrazoMinimoPermite()) {
        canClose = false;
        return;
    }
    // Reached only when the close goes ahead: the flags, the caption FormShow extended and the
    // enabled states go back to their starting point. Without the caption reset the next showing
    // would add the currency symbol a second time.
    m_gravou = false;
    m_removeNotas = false;
    lblMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional"));
    HabilitaTudo();
    // Gravar leaves the table in edit state after a save, so this also ends that leftover edit; a
    // row that was never posted loses its changes here.
    if (MainTable && (MainTable->State() == TDataSetState::dsInsert || MainTable->State() == TDataSetState::dsEdit))
        MainTable->Cancel();
}
