/*
 * Builds the electronic-document workspace in code and opens it as a modal window for an invoice,
 * a cattle purchase order or a load list. The constructor creates the queries, then the controls,
 * then the remaining tabs. An entry point shows one tab, opens its list, reloads the company's
 * parameters, prepares the service and calls ShowModal. FormShow then sets buttons and emission
 * modes from what the entry point left open. Selection commands find their list through the
 * visible tab and write ticks to its SEL field, which cached updates keep in memory.
 */
#include "edoc/U_eDoc.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_eDoc *F_eDoc = nullptr;

namespace {

// The button belongs to the parent widget and takes the next place in the layout, so the order of
// the calls is the order on the screen. Click handlers are not set here; criaControles connects
// many of them in one block at its end.
TButton *botao(QWidget *pai, QBoxLayout *layout, const QString &nome, const QString &texto)
{
    auto *b = new TButton(pai, texto);
    b->setObjectName(nome);
    layout->addWidget(b);
    return b;
}

// Returns a closed query owned by the given object. Opening it, and setting its parameters
// beforehand, is left to the code that uses it.
TQuery *consulta(QObject *dono, const QString &nome, const QString &sql)
{
    auto *q = new TQuery(dono);
    q->SetName(nome);
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

// The order of the steps matters. criaControles binds its grids to the data sources from
// criaDados, and it creates the empty tabs and the printing panel that later steps fill.
TF_eDoc::TF_eDoc(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_eDoc"));
    SetCaption(QStringLiteral("Gerenciador e-Doc"));
    criaDados();
    criaControles();
    criaAbasCTe();
    criaImpressao();  // before the MDF-e tab, whose commands take the shared buttons on that tab
    criaAbaMDFe();
    criaAverbacaoSeguro();
    criaPainelImpressao();
    criaAbaNFSe();
    criaPlugBoleto();
    resize(1000, 605);
}

TF_eDoc::~TF_eDoc()
{
    // Clears the global pointer just when it refers to this instance, so the end of another
    // workspace does not affect the current one.
    if (F_eDoc == this)
        F_eDoc = nullptr;
}

// Creates the queries, their data sources and the handlers that run after opening. Nothing is
// opened here, since the parameters are not known until an entry point is called.
void TF_eDoc::criaDados()
{
    Q_Parametros = consulta(this, QStringLiteral("Q_Parametros"), edoc_sql::parametros());
    Q_ParametrosVendas = consulta(this, QStringLiteral("Q_ParametrosVendas"), edoc_sql::parametrosVendas());
    Q_NFe = consulta(this, QStringLiteral("Q_NFe"), edoc_sql::nfe());
    // With cached updates an edited row is kept in the dataset when it is posted, and is not
    // written to the database until the updates are applied.
    Q_NFe->SetCachedUpdates(true);
    Q_Romaneio = consulta(this, QStringLiteral("Q_Romaneio"), edoc_sql::romaneio());
    Q_Romaneio->SetCachedUpdates(true);  // the tick column lives on the screen only
    Q_OrdemCompra = consulta(this, QStringLiteral("Q_OrdemCompra"), edoc_sql::ordemCompra());
    Q_OrdemCompra->SetCachedUpdates(true);
    Q_NFeSelecionada = consulta(this, QStringLiteral("Q_NFeSelecionada"), edoc_sql::nfeSelecionada());
    Q_Observacoes = consulta(this, QStringLiteral("Q_Observacoes"), edoc_sql::observacoes());
    Q_Observacoes->SetCachedUpdates(true);
    // The lists of the CT-e, trip, NFS-e and MDF-e tabs are filled by their own entry points.
    Q_Cte = consulta(this, QStringLiteral("Q_Cte"), QString());
    Q_Viagem = consulta(this, QStringLiteral("Q_Viagem"), QString());
    Q_NFSe = consulta(this, QStringLiteral("Q_NFSe"), edoc_sql::nfse());
    Q_MDFe = consulta(this, QStringLiteral("Q_MDFe"), QString());
    // Dates the statements compute reach us as day numbers: the fields keep them dates.
    for (const char *campo : {"DATA_EMISSAO", "DATA_SAIDA_ENTRADA", "DATA_AUTORIZACAO", "DATA_CANCELAMENTO", "DATA_CRIACAO"})
        Q_NFe->AddField(QString::fromLatin1(campo), TFieldType::DateTime);
    for (const char *campo : {"DATA_EMISSAO", "DATA_SAIDA_ENTRADA"})
        Q_Romaneio->AddField(QString::fromLatin1(campo), TFieldType::DateTime);
    Q_OrdemCompra->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    DS_NFe = new TDataSource(this);
    DS_NFe->SetDataSet(Q_NFe);
    DS_Romaneio = new TDataSource(this);
    DS_Romaneio->SetDataSet(Q_Romaneio);
    DS_OrdemCompra = new TDataSource(this);
    DS_OrdemCompra->SetDataSet(Q_OrdemCompra);
    DS_Observacoes = new TDataSource(this);
    DS_Observacoes->SetDataSet(Q_Observacoes);
    // Attached before the first opening, so number formats are set again on each reopening as
    // well. The purchase-order list shares the invoice handler, which works on whichever dataset
    // it is given.
    Q_NFe->AfterOpen = [this](TDataSet *ds) { Q_NFeAfterOpen(ds); };
    Q_OrdemCompra->AfterOpen = [this](TDataSet *ds) { Q_NFeAfterOpen(ds); };
    Q_Romaneio->AfterOpen = [this](TDataSet *ds) { Q_RomaneioAfterOpen(ds); };
}

// Creates the widgets from top to bottom: warning panels, pages, selection buttons, the middle row
// of service, printing and log panels, and the operation buttons. Panels that depend on the
// company or on the document start hidden and are switched by the entry points or FormShow. The
// handlers are connected last, when the controls they belong to exist.
void TF_eDoc::criaControles()
{
    auto *principal = new QVBoxLayout(Panel_Client);
    principal->setContentsMargins(4, 4, 4, 4);

    pnlStatusComunicacaoManager = new TPanel(Panel_Client);
    pnlStatusComunicacaoManager->setObjectName(QStringLiteral("pnlStatusComunicacaoManager"));
    pnlStatusComunicacaoManager->setFrameShape(QFrame::Box);
    auto *lc = new QVBoxLayout(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao = new TMemo(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->setObjectName(QStringLiteral("MemoMensagemFalhaComunicacao"));
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    lc->addWidget(MemoMensagemFalhaComunicacao);
    // Hidden from the start, so the failure text takes no room in the layout until there is
    // something to report.
    pnlStatusComunicacaoManager->hide();
    principal->addWidget(pnlStatusComunicacaoManager);

    pnlAlertaEPEC = new TPanel(Panel_Client);
    pnlAlertaEPEC->setObjectName(QStringLiteral("pnlAlertaEPEC"));
    pnlAlertaEPEC->hide();
    {
        auto *la = new QHBoxLayout(pnlAlertaEPEC);
        lblTextoDocumentosPendentes = new TLabel(pnlAlertaEPEC);
        lblTextoDocumentosPendentes->setObjectName(QStringLiteral("lblTextoDocumentosPendentes"));
        la->addWidget(lblTextoDocumentosPendentes, 1);
        btnContingencia = new TButton(pnlAlertaEPEC, QStringLiteral("Transmitir"));
        btnContingencia->setObjectName(QStringLiteral("btnContingencia"));
        btnContingencia->setToolTip(QStringLiteral("Visualizar e Transmitir Documentos EPEC não Autorizados"));
        la->addWidget(btnContingencia);
    }
    principal->addWidget(pnlAlertaEPEC);

    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(PageControl1, 1);

    // The grid and view parameters are references to pointers, so one call both fills the form's
    // members and returns the grid for the layout. Each list gets a grid with a single view this
    // way.
    auto grade = [](QWidget *pai, TDataSource *ds, TcxGrid *&grid, TcxGridDBTableView *&view) {
        grid = new TcxGrid(pai);
        view = grid->AddView();
        view->SetDataSource(ds);
        return grid;
    };

    // NF-e
    TabSheetNFe = new TTabSheet(PageControl1, QStringLiteral("NFe"));
    TabSheetNFe->setObjectName(QStringLiteral("TabSheetNFe"));
    {
        auto *l = new QVBoxLayout(TabSheetNFe);
        l->addWidget(grade(TabSheetNFe, DS_NFe, cxGrid1, DBTVNFe));
        DBTVNFe->ReadOnly = true;
        // Each pair is a field name and its column title. The titles hold accented letters and are
        // therefore read as UTF-8, while the field names are plain ASCII.
        for (const auto &c : {std::pair{"NUMERO_DOCUMENTO", "Documento"}, {"SERIE", "Série"}, {"ESPECIE", "Esp."}, {"TIPO", "Tipo"},
                              {"SITUACAO_NOTA", "Situação"}, {"MODO", "Modo"}, {"NOME_DEST", "Razão Social"}, {"DATA_EMISSAO", "Emissão"},
                              {"VALOR_TOTAL", "Valor Total"}, {"AUTORIZACAO", "Autorização"}})
            DBTVNFe->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 100);
        DBTVNFe->ColumnsChanged();
        auto *chave = new QHBoxLayout;
        chave->addWidget(new TLabel(TabSheetNFe, QStringLiteral("Chave de Acesso:")));
        DBText4 = new TDBText(TabSheetNFe);
        DBText4->setObjectName(QStringLiteral("DBText4"));
        DBText4->SetDataSource(DS_NFe);
        DBText4->SetDataField(QStringLiteral("CHAVE_ACESSO"));
        // Lets the user mark the access key with the mouse although the text cannot be edited.
        DBText4->setTextInteractionFlags(Qt::TextSelectableByMouse);
        chave->addWidget(DBText4, 1);
        l->addLayout(chave);
        GroupCancelamento = new TGroupBox(TabSheetNFe, QStringLiteral("Cancelamento"));
        GroupCancelamento->setObjectName(QStringLiteral("GroupCancelamento"));
        auto *lg = new QHBoxLayout(GroupCancelamento);
        auto *cancelamento = new TDBText(GroupCancelamento);
        cancelamento->SetDataSource(DS_NFe);
        cancelamento->SetDataField(QStringLiteral("CANCELAMENTO"));
        lg->addWidget(cancelamento);
        // Shares its place with PnlProtocolo: gerenciarNFe shows this group for a cancelled
        // invoice and the protocol panel for the others.
        GroupCancelamento->hide();
        l->addWidget(GroupCancelamento);
        PnlProtocolo = new TPanel(TabSheetNFe);
        PnlProtocolo->setObjectName(QStringLiteral("PnlProtocolo"));
        auto *lp = new QHBoxLayout(PnlProtocolo);
        lp->addWidget(new TLabel(PnlProtocolo, QStringLiteral("Protocolo:")));
        auto *protocolo = new TDBText(PnlProtocolo);
        protocolo->SetDataSource(DS_NFe);
        protocolo->SetDataField(QStringLiteral("AUTORIZACAO"));
        lp->addWidget(protocolo, 1);
        l->addWidget(PnlProtocolo);
        ppChaveAcesso = new TPopupMenu(this);
        CopiarChaveAcesso1 = ppChaveAcesso->Add(QStringLiteral("Copiar Chave Acesso"));
        CopiarChaveAcesso1->OnClick = [this](QObject *s) { CopiarChaveAcesso1Click(s); };
        DBText4->OnClick = [this](QObject *s) { DBText4Click(s); };
    }
    TabSheetCTe = new TTabSheet(PageControl1, QStringLiteral("CTe"));
    TabSheetCTe->setObjectName(QStringLiteral("TabSheetCTe"));
    TabSheetNFSe = new TTabSheet(PageControl1, QStringLiteral("NFSe"));
    TabSheetNFSe->setObjectName(QStringLiteral("TabSheetNFSe"));

    // Load lists
    TabSheetRomaneio = new TTabSheet(PageControl1, QStringLiteral("Romaneio"));
    TabSheetRomaneio->setObjectName(QStringLiteral("TabSheetRomaneio"));
    {
        auto *l = new QVBoxLayout(TabSheetRomaneio);
        l->addWidget(grade(TabSheetRomaneio, DS_Romaneio, cxGrid2, DBTVRomaneio), 1);
        TcxGridDBColumn &sel = DBTVRomaneio->AddColumn(QStringLiteral("SEL"), QString(), 24);
        sel.CheckBox = true;
        // The order of this table is the order of the columns, after the tick column added above.
        // Each row gives the field, the title and the width.
        const struct {
            const char *campo;
            const char *titulo;
            int largura;
        } colunas[] = {{"SEQUENCIAL_ROMANEIO", "Romaneio", 70}, {"MODELO", "Mod.", 40},       {"ESPECIE", "Esp.", 40},
                       {"SERIE", "Série", 40},                  {"NUMERO_DOCUMENTO", "Documento", 80}, {"SITUACAO_NOTA", "Situação", 120},
                       {"MODO", "Modo", 120},                   {"REENTREGA", "Reentrega", 65}, {"ID_ENTIDADE_DEST", "Destinatário", 80},
                       {"NOME_DEST", "Razão Social", 200},      {"CATEGORIA", "Categoria", 120}, {"TRANSPORTADORA", "Transportadora", 150},
                       {"ESPECIE_COBRANCA", "Espécie Cobrança", 110}, {"DATA_EMISSAO", "Emissão", 80},
                       {"DATA_SAIDA_ENTRADA", "Saída/Entrada", 80}, {"VALOR_TOTAL", "Valor Total", 90}, {"PESO_BRUTO", "Peso Bruto", 90},
                       {"ID_NOTA_FISCAL", "Chave", 70},         {"CHAVE_ACESSO", "Chave de Acesso", 300}};
        for (const auto &c : colunas)
            DBTVRomaneio->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        DBTVRomaneio->ColumnsChanged();
        // Positions are looked up once all columns exist and are then reused, for example to read
        // the invoice key from the view when the selection is inverted.
        DBTVRomaneioSEL = DBTVRomaneio->ColumnIndex(QStringLiteral("SEL"));
        DBTVRomaneioREENTREGA = DBTVRomaneio->ColumnIndex(QStringLiteral("REENTREGA"));
        DBTVRomaneioID_NOTA_FISCAL = DBTVRomaneio->ColumnIndex(QStringLiteral("ID_NOTA_FISCAL"));
        auto *b = new QHBoxLayout;
        btnObservacoesRomaneio = botao(TabSheetRomaneio, b, QStringLiteral("btnObservacoesRomaneio"), QStringLiteral("Observações"));
        btnTermoCompromisso = botao(TabSheetRomaneio, b, QStringLiteral("btnTermoCompromisso"), QStringLiteral("Termo Compromisso"));
        btnDesfazer = botao(TabSheetRomaneio, b, QStringLiteral("btnDesfazer"), QStringLiteral("Desfazer Faturamento"));
        btnExportaRomaneioExcel = botao(TabSheetRomaneio, b, QStringLiteral("btnExportaRomaneioExcel"), QStringLiteral("Excel"));
        btnExportaRomaneioExcel->setToolTip(QStringLiteral("Exportar para Excel"));
        // Starts hidden; gerenciarRomaneio shows it, and the openings for an invoice or a purchase
        // order hide it again.
        btnExportaRomaneioExcel->hide();
        b->addStretch(1);
        l->addLayout(b);
    }

    // Cattle purchase order
    TabSheetOrdemCompra = new TTabSheet(PageControl1, QStringLiteral("Ordem de Compra"));
    TabSheetOrdemCompra->setObjectName(QStringLiteral("TabSheetOrdemCompra"));
    {
        auto *l = new QVBoxLayout(TabSheetOrdemCompra);
        l->addWidget(grade(TabSheetOrdemCompra, DS_OrdemCompra, cxGrid3, DBTVOrdemCompra), 1);
        TcxGridDBColumn &sel = DBTVOrdemCompra->AddColumn(QStringLiteral("SEL"), QString(), 24);
        sel.CheckBox = true;
        for (const auto &c : {std::pair{"TIPO", "Tipo"}, {"ESPECIE", "Esp."}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"},
                              {"SITUACAO_NOTA", "Situação"}, {"MODO", "Modo"}, {"NOME_DEST", "Razão Social"}, {"DATA_EMISSAO", "Emissão"},
                              {"VALOR_TOTAL", "Valor Total"}, {"ID_NOTA_FISCAL", "Chave"}})
            DBTVOrdemCompra->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 90);
        DBTVOrdemCompra->ColumnsChanged();
        // As in the load list, the positions are taken after the last column is added. The second
        // one lets gerenciarOrdemCompra hide the key column.
        DBTVOrdemCompraSEL = DBTVOrdemCompra->ColumnIndex(QStringLiteral("SEL"));
        DBTVOrdemCompraID_NOTA_FISCAL = DBTVOrdemCompra->ColumnIndex(QStringLiteral("ID_NOTA_FISCAL"));
        auto *b = new QHBoxLayout;
        btnObservacoesCompraGado = botao(TabSheetOrdemCompra, b, QStringLiteral("btnObservacoesCompraGado"), QStringLiteral("Observações"));
        b->addStretch(1);
        l->addLayout(b);
    }
    TabSheetViagem = new TTabSheet(PageControl1, QStringLiteral("Viagem"));
    TabSheetViagem->setObjectName(QStringLiteral("TabSheetViagem"));
    TabSheetMDFe = new TTabSheet(PageControl1, QStringLiteral("MDFe"));
    TabSheetMDFe->setObjectName(QStringLiteral("TabSheetMDFe"));

    // Selection buttons
    pnlSelecao = new TPanel(Panel_Client);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    {
        auto *l = new QHBoxLayout(pnlSelecao);
        l->setContentsMargins(0, 0, 0, 0);
        b_SelecionarTodos = new TSpeedButton(pnlSelecao, QStringLiteral("Selecionar Todos"));
        b_DesmarcarTodos = new TSpeedButton(pnlSelecao, QStringLiteral("Desmarcar Todos"));
        b_InverterSelecao = new TSpeedButton(pnlSelecao, QStringLiteral("Inverter Seleção"));
        b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
        b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
        b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
        for (TSpeedButton *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
            l->addWidget(b);
        l->addStretch(1);
    }
    principal->addWidget(pnlSelecao);

    // Service panel, certificate panel and printing panel side by side
    auto *meio = new QHBoxLayout;
    pnlServico = new TPanel(Panel_Client);
    pnlServico->setObjectName(QStringLiteral("pnlServico"));
    {
        auto *l = new QHBoxLayout(pnlServico);
        l->setContentsMargins(0, 0, 0, 0);
        GroupBoxEdoc = new TGroupBox(pnlServico, QStringLiteral("Gerenciador e-Doc"));
        GroupBoxEdoc->setObjectName(QStringLiteral("GroupBoxEdoc"));
        auto *g = new QGridLayout(GroupBoxEdoc);
        g->addWidget(new TLabel(GroupBoxEdoc, QStringLiteral("Ambiente:")), 0, 0);
        lblAmbiente = new TLabel(GroupBoxEdoc);
        g->addWidget(lblAmbiente, 0, 1);
        g->addWidget(new TLabel(GroupBoxEdoc, QStringLiteral("Modo:")), 1, 0);
        comboModo = new TComboBox(GroupBoxEdoc);
        comboModo->setObjectName(QStringLiteral("comboModo"));
        g->addWidget(comboModo, 1, 1);
        g->addWidget(new TLabel(GroupBoxEdoc, QStringLiteral("SCAN:")), 2, 0);
        lblScan = new TLabel(GroupBoxEdoc);
        g->addWidget(lblScan, 2, 1);
        g->addWidget(new TLabel(GroupBoxEdoc, QStringLiteral("SEFAZ:")), 3, 0);
        lblSefaz = new TLabel(GroupBoxEdoc);
        g->addWidget(lblSefaz, 3, 1);
        btnAtualizaStatus = new TButton(GroupBoxEdoc, QStringLiteral("Atualiza"));
        btnAtualizaStatus->setObjectName(QStringLiteral("btnAtualizaStatus"));
        g->addWidget(btnAtualizaStatus, 4, 1);
        GroupBoxMotivoContingencia = new TGroupBox(GroupBoxEdoc, QStringLiteral("Motivo Contingência"));
        GroupBoxMotivoContingencia->setObjectName(QStringLiteral("GroupBoxMotivoContingencia"));
        auto *lm = new QVBoxLayout(GroupBoxMotivoContingencia);
        comboMotivoContingencia = new TComboBox(GroupBoxMotivoContingencia);
        comboMotivoContingencia->setObjectName(QStringLiteral("comboMotivoContingencia"));
        // An editable list: the user can pick one of the loaded contingency reasons or type
        // another.
        comboMotivoContingencia->setEditable(true);
        lm->addWidget(comboMotivoContingencia);
        GroupBoxMotivoContingencia->hide();
        g->addWidget(GroupBoxMotivoContingencia, 5, 0, 1, 2);
        l->addWidget(GroupBoxEdoc);
    }
    meio->addWidget(pnlServico);
    pnlCertificado = new TPanel(Panel_Client);
    pnlCertificado->setObjectName(QStringLiteral("pnlCertificado"));
    {
        auto *l = new QVBoxLayout(pnlCertificado);
        l->addWidget(new TLabel(pnlCertificado, QStringLiteral("Validade do Certificado:")));
        lblInfoDataCertificado = new TLabel(pnlCertificado);
        lblInfoDataCertificado->setObjectName(QStringLiteral("lblInfoDataCertificado"));
        lblInfoCertificado = new TLabel(pnlCertificado);
        lblInfoCertificado->setObjectName(QStringLiteral("lblInfoCertificado"));
        l->addWidget(lblInfoDataCertificado);
        l->addWidget(lblInfoCertificado);
        l->addStretch(1);
    }
    meio->addWidget(pnlCertificado);
    pnlImpressao = new TPanel(Panel_Client);
    pnlImpressao->setObjectName(QStringLiteral("Pnl_Impressao"));
    // Constructing the layout with the panel as parent installs it there, so no pointer has to be
    // kept; the panel hands it out again when its groups are added.
    new QVBoxLayout(pnlImpressao);  // its groups: criaPainelImpressao
    // Shown by ajustaPaineisServico in place of the service and certificate panels when the
    // company does not use the document manager.
    pnlImpressao->hide();
    meio->addWidget(pnlImpressao);
    auto *impressoras = new QVBoxLayout;
    CheckUtilizaImpressaoEdoc = new TCheckBox(Panel_Client, QStringLiteral("Utilizar Gerenciador eDoc"));
    CheckUtilizaImpressaoEdoc->setObjectName(QStringLiteral("CheckUtilizaImpressaoEdoc"));
    ComboBoxImpressoras = new TComboBox(Panel_Client);
    ComboBoxImpressoras->setObjectName(QStringLiteral("ComboBoxImpressoras"));
    ComboBoxImpressoras->SetItems({QStringLiteral("Impressora Padrão eDoc")});
    impressoras->addWidget(CheckUtilizaImpressaoEdoc);
    impressoras->addWidget(ComboBoxImpressoras);
    impressoras->addStretch(1);
    meio->addLayout(impressoras);
    GroupBoxProgresso = new TGroupBox(Panel_Client, QStringLiteral("Progresso"));
    GroupBoxProgresso->setObjectName(QStringLiteral("GroupBoxProgresso"));
    {
        auto *l = new QVBoxLayout(GroupBoxProgresso);
        RichProgresso = new TRichEdit(GroupBoxProgresso);
        RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
        l->addWidget(RichProgresso);
    }
    meio->addWidget(GroupBoxProgresso, 1);
    principal->addLayout(meio);

    // Operation buttons
    pnlBotoes = new TPanel(Panel_Client);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    {
        auto *l = new QHBoxLayout(pnlBotoes);
        l->setContentsMargins(0, 0, 0, 0);
        btnEnvia = botao(pnlBotoes, l, QStringLiteral("btnEnvia"), QStringLiteral("Envia"));
        btnResolve = botao(pnlBotoes, l, QStringLiteral("btnResolve"), QStringLiteral("Resolve"));
        btnCancela = botao(pnlBotoes, l, QStringLiteral("btnCancela"), QStringLiteral("Cancela"));
        btnImprime = botao(pnlBotoes, l, QStringLiteral("btnImprime"), QStringLiteral("Imprime"));
        btnPreview = botao(pnlBotoes, l, QStringLiteral("btnPreview"), QStringLiteral("Preview"));
        btnReenviaEmail = botao(pnlBotoes, l, QStringLiteral("btnReenviaEmail"), QStringLiteral("Reenvia Email"));
        btnExportaXml = botao(pnlBotoes, l, QStringLiteral("btnExportaXml"), QStringLiteral("Exporta XML"));
        btnInutiliza = botao(pnlBotoes, l, QStringLiteral("btnInutiliza"), QStringLiteral("Inutiliza"));
        btnEncerra = botao(pnlBotoes, l, QStringLiteral("btnEncerra"), QStringLiteral("Encerra"));
        // Created with the other operation buttons, so it has its place in the row, but kept out
        // of sight at first.
        btnEncerra->hide();
        // The MDF-e page's driver button: kept on the panel, shown by no page.
        btnInserirCondutor = botao(pnlBotoes, l, QStringLiteral("btnInserirCondutor"), QStringLiteral("Inserir Condutor"));
        btnInserirCondutor->hide();
        btnDocumentos = botao(pnlBotoes, l, QStringLiteral("btnDocumentos"), QStringLiteral("Documentos"));
        btnComprovantes = botao(pnlBotoes, l, QStringLiteral("btnComprovantes"), QStringLiteral("Comprovantes"));
        btnCertificados = botao(pnlBotoes, l, QStringLiteral("btnCertificados"), QStringLiteral("Certificados"));
        btnMonitoramento = botao(pnlBotoes, l, QStringLiteral("btnMonitoramento"), QStringLiteral("Monitoramento"));
        l->addStretch(1);
    }
    principal->addWidget(pnlBotoes);

    TimerAtualizaStatus = new TTimer(this);
    // Intervals are in milliseconds: 180000 is three minutes for the status refresh and 60000 is
    // one minute for the stand-by timer. Both are created disabled, and FormCreate starts the
    // first.
    TimerAtualizaStatus->SetInterval(180000);
    TimerAtualizaStatus->SetEnabled(false);
    TimerStandBy = new TTimer(this);
    TimerStandBy->SetInterval(60000);
    TimerStandBy->SetEnabled(false);

    b_SelecionarTodos->OnClick = [this](QObject *s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject *s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject *s) { b_InverterSelecaoClick(s); };
    btnCancela->OnClick = [this](QObject *s) { btnCancelaClick(s); };
    // The observation buttons of the load list and of the purchase order run the same routine.
    btnObservacoesRomaneio->OnClick = [this](QObject *) { observacoes(); };
    btnObservacoesCompraGado->OnClick = [this](QObject *) { observacoes(); };
    btnExportaRomaneioExcel->OnClick = [this](QObject *s) { btnExportaRomaneioExcelClick(s); };
    btnDesfazer->OnClick = [this](QObject *s) { btnDesfazerClick(s); };
    btnMonitoramento->OnClick = [this](QObject *s) { BtnMonitoramentoClick(s); };
    btnEnvia->OnClick = [this](QObject *s) { btnEnviaClick(s); };
    btnResolve->OnClick = [this](QObject *s) { btnResolveClick(s); };
    btnAtualizaStatus->OnClick = [this](QObject *s) { btnAtualizaStatusClick(s); };
    btnContingencia->OnClick = [this](QObject *s) { btnContingenciaClick(s); };
    TimerAtualizaStatus->OnTimer = [this](QObject *s) { TimerAtualizaStatusTimer(s); };
    TimerStandBy->OnTimer = [this](QObject *s) { TimerStandByTimer(s); };
    comboModo->OnChange = [this](QObject *s) { comboModoChange(s); };
    comboModo->OnCloseUp = [this](QObject *s, int indice) {
        // The chosen index is stored before the handler is called, so it is already up to date
        // while comboModoCloseUp runs.
        m_indiceEscolhido = indice;
        comboModoCloseUp(s);
    };
    comboModo->OnDrawItem = [this](TComboBox *c, int i, QPainter *p, const QRect &r, bool sel) { comboModoDrawItem(c, i, p, r, sel); };
}

// Sets the starting state after the constructor has built the controls. The status timer is
// started last, when the fields above have their first values.
void TF_eDoc::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Keeps the statement as it was first set, so its initial text is still known if the query's
    // SQL is changed later. The query has to exist by now, which means after the constructor's
    // steps.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL.Text();
    // A true value makes btnCancelaClick refuse the cancellation, so the form starts with
    // cancelling allowed.
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TimerAtualizaStatus->SetEnabled(true);
}

// --- Entry points -------------------------------------------------------------------------

void TF_eDoc::reabreParametros(const QVariant &codigo_empresa)
{
    // Each query is closed before its parameter changes, so that opening it runs the statement for
    // the new company and does not keep the rows of the last one. Callers with an empty list pass
    // a null company.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(codigo_empresa);
    Q_Parametros->Open();
    Q_ParametrosVendas->Close();
    Q_ParametrosVendas->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(codigo_empresa);
    Q_ParametrosVendas->Open();
    // Both conditions are needed: the feature is switched on and the integration layout is "R".
    // FormShow uses the outcome to show or hide the monitoring button, so this must run before the
    // window is shown.
    utilizaSistemaMonitoramento = Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1 &&
                                  Q_ParametrosVendas->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() == QLatin1String("R");
    utilizaIntegracaoSafeTrace = Q_ParametrosVendas->FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1;
}

int TF_eDoc::utilizaNFe(const QVariant &codigo_empresa)
{
    // A missing or non-numeric value converts to 0, which ajustaPaineisServico treats like a
    // company that does not use the document manager.
    return BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("UTILIZA_NFE"), QStringLiteral("CODIGO_EMPRESA"), QString(), codigo_empresa).toInt();
}

// Each opening shows its own tab alone and makes it the active one.
void TF_eDoc::mostraSomenteAba(TTabSheet *aba)
{
    // Visibility is settled before the page is activated, so the page made active is one that can
    // be seen. marcarSelecao depends on this, as it acts on the first visible tab it finds.
    for (TTabSheet *t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem, TabSheetMDFe})
        t->SetTabVisible(t == aba);
    PageControl1->SetActivePage(aba);
}

// Printing only, for a company without the document manager; otherwise the service, its
// certificate and the contingency reasons.
void TF_eDoc::ajustaPaineisServico(const QVariant &empresa, int alturaComServico)
{
    // Any value other than 1 selects the printing-only arrangement, and the function returns
    // before the document manager is contacted.
    if (utilizaNFe(empresa) != 1) {
        pnlServico->hide();
        pnlCertificado->hide();
        pnlImpressao->show();
        // The service panel's height is taken off because the panel is now hidden: with a panel of
        // 150 the window becomes 457 high.
        resize(width(), 607 - pnlServico->height());
        btnCancelaFormulario->setEnabled(false);
        return;
    }
    configurarManager(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    pnlCertificado->show();
    carregarMotivosContingencia();
    pnlServico->show();
    pnlImpressao->hide();
    // The caller gives the height for the full arrangement: 605 for a single invoice and 600 for a
    // load list.
    resize(width(), alturaComServico);
}

// Opens the workspace for one invoice and reports the state it has when the window closes. If the
// query finds nothing, a warning is shown and the default result is returned without opening the
// window.
TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal)
{
    TNFe resultado;
    mostraSomenteAba(TabSheetNFe);
    btnExportaRomaneioExcel->hide();
    // A single invoice leaves nothing to tick, so the selection buttons are hidden.
    pnlSelecao->hide();
    btnComprovantes->show();

    Q_NFe->Close();
    Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
    Q_NFe->Open();
    // The company comes from the invoice itself. With no row it is null, and the parameter queries
    // are still reopened so that they do not keep another company's values.
    const QVariant empresa = Q_NFe->IsEmpty() ? QVariant() : Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    reabreParametros(empresa);
    if (Q_NFe->IsEmpty()) {
        MessageBox(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), Caption(), MB_OK | MB_ICONWARNING);
        return resultado;
    }
    // Situation "C" shows the cancellation group; any other value shows the protocol panel in its
    // place.
    GroupCancelamento->setVisible(Q_NFe->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C"));
    // isVisibleTo asks whether the group would be visible once its tab is shown. The window is not
    // open yet, so isVisible would answer false even for a cancelled invoice, and both panels
    // would appear.
    PnlProtocolo->setVisible(!GroupCancelamento->isVisibleTo(TabSheetNFe));
    ajustaPaineisServico(empresa, 605);
    V_ExistGuiaRecolhimento = false;
    // Invoices of origin "FE" can stem from a cattle settlement. The query goes from the invoice
    // through the settlement to its purchase order, and the check for a payment slip is made for
    // that order and company. With no settlement the flag stays false.
    if (Q_NFe->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("FE")) {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("SELECT /*PRG#4104*/ A.ID_ORDEM_COMPRA_GADO, A.CODIGO_EMPRESA FROM NOVRA_PEC.ACERTO_NOTA_FISCAL ANF\n"
                                     "  JOIN NOVRA_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO\n"
                                     " WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(Q_NFe->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value());
        q.Open();
        if (!q.IsEmpty())
            V_ExistGuiaRecolhimento = existeGuiaRecolhimentoOrdemCompra(q.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->AsFloat(),
                                                                        q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    }
    ShowModal();
    // Read again after the modal run, because the commands in the window can change the invoice.
    // The test is needed since the query may meanwhile have been closed or come back empty.
    if (Q_NFe->Active() && !Q_NFe->IsEmpty()) {
        resultado.id_nota = Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        resultado.situacao = Q_NFe->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        resultado.descricao_situacao = Q_NFe->FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    }
    V_ExistGuiaRecolhimento = false;
    return resultado;
}

// Opens the workspace for the documents of one purchase order. An empty list ends with a warning,
// and the window is not shown.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra)
{
    mostraSomenteAba(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->hide();
    btnComprovantes->hide();
    DBTVOrdemCompra->setColumnHidden(DBTVOrdemCompraID_NOTA_FISCAL, true);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName(QStringLiteral("id_ordem_compra_gado"))->SetAsInteger(id_ordem_compra);
    Q_OrdemCompra->Open();
    // Both flags describe one purchase order. They are cleared before the list is checked, so an
    // early return cannot leave the values of an earlier order behind.
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    pnlSelecao->show();
    if (Q_OrdemCompra->IsEmpty()) {
        MessageBox(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    try {
        const QVariant empresa = Q_OrdemCompra->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
        reabreParametros(empresa);
        configurarManager(QVariant());
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia();
        // Both checks must be finished before ShowModal, since the commands in the window run
        // while that call is still waiting.
        V_ValidaSigSifApuracaoFechamentoAbate = apuracaoSigSifFechada(id_ordem_compra);
        V_ExistGuiaRecolhimento = existeGuiaRecolhimentoOrdemCompra(id_ordem_compra, empresa.toDouble());
        ShowModal();
    } catch (...) {
        // The flags are cleared here and again after the try block, so neither an error nor a
        // normal close leaves them set for the next document. The exception then goes on to the
        // caller.
        V_ValidaSigSifApuracaoFechamentoAbate = false;
        V_ExistGuiaRecolhimento = false;
        throw;
    }
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
}

void TF_eDoc::gerenciarRomaneio()
{
    // Clears the entries under key 14 whenever the function is left: after the window closes, on
    // the early return for an empty list and on an exception. Errors are swallowed inside the
    // destructor because an exception leaving it would end the program.
    struct LimpaChave {
        ~LimpaChave()
        {
            try {
                LimpaClausulaIn(14);
            } catch (...) {
            }
        }
    } limpa;
    mostraSomenteAba(TabSheetRomaneio);
    btnExportaRomaneioExcel->show();
    btnComprovantes->show();
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    pnlSelecao->show();
    // The company of the first row stands for the whole list when the parameters and panels are
    // chosen.
    const QVariant empresa = Q_Romaneio->IsEmpty() ? QVariant() : Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    reabreParametros(empresa);
    // An empty list ends the call without a message, unlike the invoice and purchase-order
    // openings. The parameters have already been reloaded with a null company by then.
    if (Q_Romaneio->IsEmpty())
        return;
    ajustaPaineisServico(empresa, 600);
    // Opening took the first load list as the current one (Q_RomaneioAfterOpen), so its scroll
    // skips the trip lookup: the trip tab of that load list is looked up here.
    verificarViagemRomaneio(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger());
    ShowModal();
}

// --- Showing the form ---------------------------------------------------------------------

void TF_eDoc::FormShow()
{
    // From here on the buttons are set from the visible tab, the open queries and the company
    // flags. An entry point must therefore have chosen its tab and reloaded the parameters before
    // it calls ShowModal.
    TF_Single_Form5::FormShow();
    pnlAlertaEPEC->hide();
    pnlAlertaEPEC->setEnabled(false);
    verificarModoManager();
    // The certificates button needs the invoice tab in front and a loaded invoice whose origin and
    // situation are both "A". The open and not-empty tests come first, so no field is read from a
    // closed query.
    if (TabSheetNFe->TabVisible() && PageControl1->ActivePage() == TabSheetNFe)
        btnCertificados->setVisible(Q_NFe->Active() && !Q_NFe->IsEmpty() &&
                                    Q_NFe->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A") &&
                                    Q_NFe->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A"));
    else
        btnCertificados->hide();
    btnDocumentos->setVisible(TabSheetNFe->TabVisible() || TabSheetRomaneio->TabVisible() || TabSheetViagem->TabVisible() ||
                              TabSheetCTe->TabVisible() || TabSheetNFSe->TabVisible());
    btnTermoCompromisso->setVisible(TabSheetRomaneio->TabVisible());
    btnImprimeNota->setEnabled(true);
    // Uses the flag computed by reabreParametros from the company's sales parameters.
    btnMonitoramento->setVisible(utilizaSistemaMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    atualizaPermiteFsda();
    // The modes loaded here belong to NF-e, so this step is left out while a CT-e or MDF-e page is
    // in front.
    if (!abaCTeAtiva() && !abaMDFeAtiva()) {
        carregarModosNFe();
        TrataIndicadoresContingencia(formaEmissaoNFe());
    }
    // A failure while loading the preferences is contained here, so it cannot keep the window from
    // opening.
    try {
        carregarPreferenciasImpressao();
    } catch (const std::exception &) {
        // Without a preference row the workspace prints as configured for the company.
    }
}

// --- Log pane -----------------------------------------------------------------------------

void TF_eDoc::exibirLog(const QString &texto, const QColor &cor)
{
    // Colour and weight are set before the line is added so that they apply to the new text. Black
    // lines are plain, and a line in any other colour is also bold.
    RichProgresso->SetSelColor(cor);
    RichProgresso->SetSelBold(cor != clr::clBlack);
    RichProgresso->AddLine(texto);
    // Focus is moved just when the pane can take it, since messages may also be logged while it is
    // hidden or disabled.
    if (RichProgresso->isVisible() && RichProgresso->isEnabled())
        RichProgresso->setFocus();
    // For this country code a non-empty line is also shown in a message box, so the call then
    // waits until the user answers it.
    if (!texto.isEmpty() && ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860)
        MessageBox(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r") + texto, Caption(),
                   MB_OK | MB_ICONWARNING);
    // Handles pending events so the new line is drawn during a long operation. Clicks and timers
    // can run here too, so callers should not assume that the form's state is the same after
    // logging a line.
    Application()->ProcessMessages();
}

// --- Tabs ---------------------------------------------------------------------------------

TQuery *TF_eDoc::queryAbaAtiva() const
{
    // Follows the active page rather than visibility. The result is null when no known page is
    // active, so a caller has to test it before use, and the query returned may still be closed.
    TTabSheet *p = PageControl1->ActivePage();
    if (p == TabSheetNFe) return Q_NFe;
    if (p == TabSheetRomaneio) return Q_Romaneio;
    if (p == TabSheetOrdemCompra) return Q_OrdemCompra;
    if (p == TabSheetCTe) return Q_Cte;
    if (p == TabSheetViagem) return Q_Viagem;
    if (p == TabSheetNFSe) return Q_NFSe;
    if (p == TabSheetMDFe) return Q_MDFe;
    return nullptr;
}

bool TF_eDoc::abaCTeAtiva() const
{
    // The trip tab counts as a CT-e page only while the window is visible; the CT-e tab itself
    // counts without that condition.
    return PageControl1->ActivePage() == TabSheetCTe || (PageControl1->ActivePage() == TabSheetViagem && isVisible());
}

// Being the active page is not enough: the tab must also be visible, so a hidden page that is
// still active does not redirect the selection buttons.
bool TF_eDoc::abaMDFeAtiva() const { return PageControl1->ActivePage() == TabSheetMDFe && TabSheetMDFe->TabVisible(); }

bool TF_eDoc::abaNFSeAtiva() const { return PageControl1->ActivePage() == TabSheetNFSe && isVisible(); }

// The purchase-order and load-list pages have views of their own, and the invoice page has none to
// offer because it handles a single document. For the remaining pages the view passed in is
// returned, so those callers name their own.
TcxGridDBTableView *TF_eDoc::gridAtiva(TcxGridDBTableView *view) const
{
    TTabSheet *p = PageControl1->ActivePage();
    if (p == TabSheetOrdemCompra) return DBTVOrdemCompra;
    if (p == TabSheetRomaneio) return DBTVRomaneio;
    if (p == TabSheetNFe) return nullptr;
    return view;
}

void TF_eDoc::Q_NFeAfterOpen(TDataSet *dataSet)
{
    // The field is searched for and not assumed, so a dataset without it is left alone. The format
    // groups thousands and shows two decimals.
    if (TField *f = dataSet->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral("#,0.00");
}

void TF_eDoc::Q_RomaneioAfterOpen(TDataSet *dataSet)
{
    if (TField *f = dataSet->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral("#,0.00");
    // Weights are shown with three decimals, while the total value has two.
    if (TField *f = dataSet->FindField(QStringLiteral("PESO_BRUTO")))
        f->DisplayFormat = QStringLiteral("#,0.000");
    // Remembers the load list of the first row, or 0 when there are no rows, as the one currently
    // selected.
    v_sequencial_romaneio_selecionado = dataSet->IsEmpty() ? 0 : dataSet->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger();
}

// --- Selection buttons --------------------------------------------------------------------

QStringList TF_eDoc::chavesDaVisao(TcxGridDBTableView *view, int coluna) const
{
    // The view shows every row of its groups (it has no collapsed groups), in its own order.
    QStringList chaves;
    // The keys are copied out before any row is edited, so moving through the query afterwards
    // cannot disturb this walk over the view.
    for (int r = 0; r < view->ViewRowCount(); ++r)
        chaves << view->ViewCellValue(r, coluna).toString();
    return chaves;
}

void TF_eDoc::marcaLinhas(TQuery *q, const QString &campo, const QStringList &chaves, const std::function<int(int atual)> &valor)
{
    // One pass over the query for the positions of the keys, so a long list is not searched per row.
    QHash<QString, int> posicao;
    // Turns the view's keys into row numbers of the query and hands these to marcaRegistros. If
    // the rows 0, 1 and 2 hold the keys 10, 20 and 30 and the view lists 30 and 10, the rows
    // edited are 2 and 0. When a key occurs twice, the last row with it is the one found.
    TField *chave = q->FieldByName(campo);
    for (int r = 0; r < q->rowCount(); ++r)
        posicao.insert(q->rowValue(r, chave->Index()).toString(), r);
    std::vector<int> registros;
    registros.reserve(size_t(chaves.size()));
    // The order of the view is kept, and a key with no row in the query is passed over.
    for (const QString &k : chaves)
        if (const auto it = posicao.constFind(k); it != posicao.constEnd())
            registros.push_back(it.value());
    marcaRegistros(q, registros, valor);
}

// Edits the SEL field of the given rows. The function passed in receives the present tick and
// returns the new one, so one loop serves both setting a fixed value and inverting. The current
// row is left on the last one edited.
void TF_eDoc::marcaRegistros(TQuery *q, const std::vector<int> &registros, const std::function<int(int atual)> &valor)
{
    TField *sel = q->FieldByName(QStringLiteral("SEL"));
    // Keeps the bound grid from following each step of the loop. The controls have to be enabled
    // again on both ways out, as otherwise the grid would stay frozen after an error; the catch
    // block does so before passing the exception on.
    q->DisableControls();
    try {
        for (const int registro : registros) {
            q->setCurrentRow(registro);
            q->Edit();
            sel->SetAsInteger(valor(sel->AsInteger()));
            q->Post();
        }
    } catch (...) {
        q->EnableControls();
        throw;
    }
    q->EnableControls();
}

// Sets the same tick on the rows of the visible list, 1 to select and 0 to clear. It covers the
// purchase-order and load-list tabs.
void TF_eDoc::marcarSelecao(int sel)
{
    TTabSheet *p = nullptr;
    // Entry points leave one tab visible, so the first visible one found is the list in use. If
    // none of these is visible the pointer stays null and nothing is marked.
    for (TTabSheet *t : {TabSheetOrdemCompra, TabSheetRomaneio, TabSheetViagem, TabSheetCTe, TabSheetMDFe})
        if (t->TabVisible()) {
            p = t;
            break;
        }
    if (p == TabSheetOrdemCompra) {
        // Reopening reads the rows afresh and drops the ticks held in the cached updates, so
        // marking starts from a clean list.
        Q_OrdemCompra->Close();
        Q_OrdemCompra->Open();
        marcaLinhas(Q_OrdemCompra, QStringLiteral("NUMERO_DOCUMENTO"),
                    chavesDaVisao(DBTVOrdemCompra, DBTVOrdemCompra->ColumnIndex(QStringLiteral("NUMERO_DOCUMENTO"))), [sel](int) { return sel; });
    } else if (p == TabSheetRomaneio) {
        Q_Romaneio->Close();
        Q_Romaneio->Open();
        // Reopened, the view's rows are the query's own: each is reached through its record, with no
        // search by key.
        std::vector<int> registros = DBTVRomaneio->ViewRecords();
        // The question is asked just when selecting and with more than 50 rows. With 120 rows, yes
        // ticks the first 50 in the view's order and no ticks all 120; with exactly 50 rows
        // nothing is asked.
        if (sel == 1 && registros.size() > 50 &&
            MessageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Clears the ticks of all rows while the list is still complete. After the resize the
            // rows beyond the fiftieth can no longer be reached from it.
            marcaRegistros(Q_Romaneio, registros, [](int) { return 0; });
            registros.resize(50);
        }
        marcaRegistros(Q_Romaneio, registros, [sel](int) { return sel; });
    }
    // The trip, CT-e and MDF-e lists are ticked by their own tabs' routines.
}

void TF_eDoc::b_SelecionarTodosClick(QObject *)
{
    // The MDF-e page keeps its own tick routine, so it is tested first in each of the three
    // selection handlers.
    if (abaMDFeAtiva())
        return marcarTodosMDFe(1);
    marcarSelecao(1);
}

void TF_eDoc::b_DesmarcarTodosClick(QObject *)
{
    if (abaMDFeAtiva())
        return marcarTodosMDFe(0);
    marcarSelecao(0);
}

// Unlike marcarSelecao, this does not reopen the query: the present ticks are what gets inverted,
// and a reopening would lose them.
void TF_eDoc::b_InverterSelecaoClick(QObject *)
{
    if (abaMDFeAtiva())
        return inverterSelecaoMDFe();
    // 1 becomes 0 and any other value becomes 1, so after one pass the field holds just these two
    // values.
    auto inverte = [](int atual) { return atual == 1 ? 0 : 1; };
    for (TTabSheet *t : {TabSheetOrdemCompra, TabSheetRomaneio, TabSheetViagem, TabSheetCTe, TabSheetMDFe}) {
        if (!t->TabVisible())
            continue;
        // Rows can be read from an open query alone, so with a closed list the click has no
        // effect.
        if (t == TabSheetOrdemCompra && Q_OrdemCompra->Active())
            marcaLinhas(Q_OrdemCompra, QStringLiteral("NUMERO_DOCUMENTO"),
                        chavesDaVisao(DBTVOrdemCompra, DBTVOrdemCompra->ColumnIndex(QStringLiteral("NUMERO_DOCUMENTO"))), inverte);
        else if (t == TabSheetRomaneio && Q_Romaneio->Active())
            marcaLinhas(Q_Romaneio, QStringLiteral("ID_NOTA_FISCAL"), chavesDaVisao(DBTVRomaneio, DBTVRomaneioID_NOTA_FISCAL), inverte);
        // Leaves after the first visible tab, whether or not it had a list to invert, so one click
        // changes at most one list.
        return;
    }
}

// --- "Cancela" ----------------------------------------------------------------------------

void TF_eDoc::btnCancelaClick(QObject *)
{
    // Comes before the other checks, so an exception raised by the billing-date check stops the
    // command before anything is cancelled.
    verificarDataFaturamento();
    if (FSemControle) {
        MessageBox(QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."), Caption(),
                   MB_OK | MB_ICONWARNING);
        // The user has already read the message, so the silent abort exception ends the command
        // without a second one, and cancelarFacade is not reached.
        throw EAbort();
    }
    cancelarFacade();
}
