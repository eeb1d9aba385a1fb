/*
 * Builds and drives the modal form that shows one receivable title, with its document,
 * instruction, history, boleto and approval data. The constructor creates the widgets in code and
 * binds them to the list form's data source, so edits go straight into the dataset the list owns.
 * FormCreate then adds the helper forms and the origin choices, and FormShow loads the title and
 * decides which controls stay usable. Saving takes the base class path, or a shorter one when the
 * return wizard owns the transaction. Flags raised while the form is open are read in FormClose to
 * decide whether the list must search again.
 */
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/EmpenhoReceita.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "module/U_NOVRA_Controles.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "vcl/Dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// Points at the instance constructed last. The constructor sets it on its final line, and the
// destructor clears it only if it still points at that instance.
TF_Titulo_Receber_Novo_Detalhe *F_Titulo_Receber_Novo_Detalhe = nullptr;


using namespace detalhe_receber;

// Creates the widgets, queries and event handlers, but reads no title data: MainTable is not
// touched directly here, and handlers that use it run later. The owner should be the list form,
// because the data source bound to the controls is found through it.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Título a Receber"));
    TDataSource *ds = fonte();

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *cabecalho = new QWidget(Panel_Client);
    auto *grade = new QGridLayout(cabecalho);
    grade->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(cabecalho);
    // Each helper sets an object name equal to the member or column control it stands for, so a
    // control can be found by name at run time.
    auto nomeia = [](QWidget *w, const char *nome) { w->setObjectName(QString::fromLatin1(nome)); };
    auto edit = [&](QWidget *pai, const char *nome, const char *coluna) {
        auto *e = new TDBEdit(pai);
        nomeia(e, nome);
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(coluna));
        return e;
    };
    // Takes the data source as a parameter, unlike the edit helper, because one of the texts
    // (DBTextDocumento) reads from Q_Documento and not from the title.
    auto texto = [&](QWidget *pai, const char *nome, const char *coluna, TDataSource *origem) {
        auto *t = new TDBText(pai);
        nomeia(t, nome);
        t->SetDataSource(origem);
        t->SetDataField(QString::fromLatin1(coluna));
        return t;
    };
    auto botao = [&](QWidget *pai, const char *nome) {
        auto *b = new TSpeedButton(pai, QStringLiteral("..."));
        nomeia(b, nome);
        return b;
    };
    auto data = [&](QWidget *pai, const char *nome, const char *coluna) {
        auto *d = new TDataTitulo(pai);
        nomeia(d, nome);
        d->SetDataSource(ds);
        d->SetDataField(QString::fromLatin1(coluna));
        // The control created is a TDataTitulo, but callers receive it as its base TDBDateEdit.
        return static_cast<TDBDateEdit *>(d);
    };
    // One labelled coded field per row: label, edit, search button and description.
    int linha = 0;
    // linha is captured by reference, so each ++linha between calls moves the next field down a
    // row. A field takes up to four grid columns counted from coluna: with coluna 4, the number's
    // label and edit land in columns 4 and 5, beside the species field that fills 0 to 3 of the
    // same row. Button and description may be null. The label is returned for callers that change
    // it later.
    auto codificado = [&](const QString &rotulo, TDBEdit *e, TSpeedButton *b, QWidget *descricao, int coluna = 0) {
        auto *l = new TLabel(cabecalho, rotulo);
        l->setBuddy(e);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(e, linha, coluna + 1);
        if (b)
            grade->addWidget(b, linha, coluna + 2);
        if (descricao)
            grade->addWidget(descricao, linha, coluna + 3);
        return l;
    };

    AdrockDBRadioGroup1 = new TDBRadioGroup(cabecalho, QStringLiteral("Origem"));
    nomeia(AdrockDBRadioGroup1, "AdrockDBRadioGroup1");
    AdrockDBRadioGroup1->SetDataSource(ds);
    AdrockDBRadioGroup1->SetDataField(QStringLiteral("ORIGEM"));
    // The control's own OnClick is copied into the lambda before being replaced, and runs first.
    // Without that copy the assignment would drop the handler the control came with, and
    // AdrockDBRadioGroup1Change would run without it.
    AdrockDBRadioGroup1->OnClick = [this, base = AdrockDBRadioGroup1->OnClick](QObject *s) {
        if (base)
            base(s);
        AdrockDBRadioGroup1Change();
    };
    // Fills rows 0 to 7 of column 8. Rows 8, 9 and 10 of that column hold the approval panel, the
    // approval button and the instalment button, so a longer span would overlap them.
    grade->addWidget(AdrockDBRadioGroup1, 0, 8, 8, 1);

    DBEdit11 = edit(cabecalho, "DBEdit11", "CODIGO_EMPRESA_LOCAL");
    b_Local = botao(cabecalho, "b_Local");
    codificado(QStringLiteral("Local"), DBEdit11, b_Local, texto(cabecalho, "DBText11", "RAZAO_SOCIAL_EMPRESA_ORIGEM", ds));
    DBEdit11->OnExit = [this](QObject *) { DBEdit11Exit(); };
    ++linha;
    DBEdit30 = edit(cabecalho, "DBEdit30", "CODIGO_EMPRESA");
    b_empresa = botao(cabecalho, "b_empresa");
    codificado(QStringLiteral("Empresa"), DBEdit30, b_empresa, texto(cabecalho, "DBText30", "RAZAO_SOCIAL_EMPRESA", ds));
    DBEdit30->OnExit = [this](QObject *) { DBEdit30Exit(); };
    ++linha;
    DBEdit12 = edit(cabecalho, "DBEdit12", "CODIGO_ESPECIE");
    B_Especie = botao(cabecalho, "B_Especie");
    codificado(QStringLiteral("Espécie"), DBEdit12, B_Especie, texto(cabecalho, "DBText12", "DESCRICAO_ESPECIE_TITULO", ds));
    DBEdit1 = edit(cabecalho, "DBEdit1", "NUMERO_TITULO");
    codificado(QStringLiteral("Número"), DBEdit1, nullptr, nullptr, 4);
    ++linha;
    DBEdit2 = edit(cabecalho, "DBEdit2", "CODIGO_CLIENTE");
    b_cliente = botao(cabecalho, "b_cliente");
    codificado(QStringLiteral("Cliente"), DBEdit2, b_cliente, texto(cabecalho, "DBText2", "RAZAO_SOCIAL_CLIENTE", ds));
    grade->addWidget(new TLabel(cabecalho, QStringLiteral("CNPJ")), linha, 4);
    Label32 = new TLabel(cabecalho);
    nomeia(Label32, "Label32");
    grade->addWidget(Label32, linha, 5);
    ++linha;
    DBEdit14 = edit(cabecalho, "DBEdit14", "CODIGO_CLIENTE_EMITENTE");
    b_emitente = botao(cabecalho, "b_emitente");
    codificado(QStringLiteral("Emitente"), DBEdit14, b_emitente, texto(cabecalho, "DBText14", "EMITENTE", ds));
    ++linha;
    DBEdit16 = edit(cabecalho, "DBEdit16", "CODIGO_REPRESENTANTE");
    b_representante = botao(cabecalho, "b_representante");
    codificado(QStringLiteral("Agente"), DBEdit16, b_representante, texto(cabecalho, "DBText16", "RAZAO_SOCIAL_REPRESENTANTE", ds));
    ++linha;
    DBEdit3 = edit(cabecalho, "DBEdit3", "CODIGO_EMPENHO");
    b_empenho = botao(cabecalho, "b_empenho");
    // The label is kept in a member because FormShow renames it when the unified chart of accounts
    // is configured.
    Label4 = codificado(QStringLiteral("Empenho"), DBEdit3, b_empenho, texto(cabecalho, "DBText3", "DESCRICAO_EMPENHO", ds));
    nomeia(Label4, "Label4");
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    ++linha;
    DBEdit15 = edit(cabecalho, "DBEdit15", "CODIGO_OBJETO_CUSTO");
    b_objeto_custo = botao(cabecalho, "b_objeto_custo");
    DBText15 = texto(cabecalho, "DBText15", "DESCRICAO_OBJETO_CUSTO", ds);
    lbObjetoCusto = codificado(QStringLiteral("Objeto Custo"), DBEdit15, b_objeto_custo, DBText15);
    // The cost object row starts hidden. The explicit QWidget list type is needed because label,
    // edit, button and text are different classes and would not deduce to one element type.
    for (QWidget *w : std::initializer_list<QWidget *>{lbObjetoCusto, DBEdit15, b_objeto_custo, DBText15})
        w->setVisible(false);
    ++linha;
    DBEdit8 = edit(cabecalho, "DBEdit8", "ID_ESPECIE_COBRANCA");
    b_Especie_Cobranca = botao(cabecalho, "b_Especie_Cobranca");
    codificado(QStringLiteral("Espécie Cobrança"), DBEdit8, b_Especie_Cobranca, texto(cabecalho, "DBText8", "DESCRICAO_ESPECIE_COBRANCA", ds));
    ++linha;
    DBEdit27 = edit(cabecalho, "DBEdit27", "CODIGO_BANCO");
    b_banco = botao(cabecalho, "b_banco");
    codificado(QStringLiteral("Banco"), DBEdit27, b_banco, texto(cabecalho, "DBText26", "NOME_BANCO", ds));
    // FormShow calls this enter and exit pair itself, in the same order, so the handlers must also
    // work when the user has not touched the field.
    DBEdit27->OnEnter = [this](QObject *) { DBEdit27Enter(); };
    DBEdit27->OnExit = [this](QObject *) { DBEdit27Exit(); };
    ++linha;
    DBEdit17 = edit(cabecalho, "DBEdit17", "NUMERO_CONTA");
    b_conta_corrente = botao(cabecalho, "b_conta_corrente");
    DBText27 = texto(cabecalho, "DBText27", "NOME_CONTA_CORRENTE", ds);
    lbContaCorrente = codificado(QStringLiteral("Conta Corrente"), DBEdit17, b_conta_corrente, DBText27);
    nomeia(lbContaCorrente, "lbContaCorrente");
    ++linha;
    Panel8 = new TPanel(cabecalho);
    nomeia(Panel8, "Panel8");
    {
        auto *g = new QHBoxLayout(Panel8);
        g->setContentsMargins(0, 0, 0, 0);
        DBEdit18 = edit(Panel8, "DBEdit18", "BANCO_CORRESPONDENTE");
        DBEdit19 = edit(Panel8, "DBEdit19", "NUMERO_CONTA_CORRES");
        for (TDBEdit *e : {DBEdit18, DBEdit19})
            e->SetReadOnly(true);
        g->addWidget(new TLabel(Panel8, QStringLiteral("Banco Correspondente")));
        g->addWidget(DBEdit18);
        g->addWidget(texto(Panel8, "DBText18", "NOME_BANCO_CORRESPONDENTE", ds));
        g->addWidget(new TLabel(Panel8, QStringLiteral("Conta Correspondente")));
        g->addWidget(DBEdit19);
        g->addWidget(texto(Panel8, "DBText19", "NOME_CONTA_CORRES", ds));
    }
    // By now linha is 11, and the panel spans columns 0 to 7, stopping just before the column of
    // the origin group. FormShow shows it when the title has a corresponding account.
    grade->addWidget(Panel8, linha, 0, 1, 8);
    ++linha;
    DBEdit21 = edit(cabecalho, "DBEdit21", "NOTA_SAIDA");
    DBEdit22 = edit(cabecalho, "DBEdit22", "ESPECIE_NOTA");
    DBEdit23 = edit(cabecalho, "DBEdit23", "SERIE_NOTA");
    for (TDBEdit *e : {DBEdit21, DBEdit22, DBEdit23})
        e->SetReadOnly(true);
    grade->addWidget(new TLabel(cabecalho, QStringLiteral("Nota")), linha, 0);
    grade->addWidget(DBEdit21, linha, 1);
    grade->addWidget(DBEdit22, linha, 2);
    grade->addWidget(DBEdit23, linha, 3);
    lbDocumentoOrigem = new TLabel(cabecalho, QStringLiteral("Documento Origem"));
    nomeia(lbDocumentoOrigem, "lbDocumentoOrigem");
    grade->addWidget(lbDocumentoOrigem, linha, 4);

    // Keyed by the title's CHAVE and reopened by FormShow for each title shown. It has its own
    // data source because its rows do not belong to the title's dataset.
    Q_Documento = NovaQuery(this, QStringLiteral("Q_Documento"),
                            QStringLiteral("SELECT /*PRG #4050*/ NUMERO_DOCUMENTO FROM NOVRA_FIN.V_RELACIONAMENTO_TITULO_RECEB "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    DS_Documento = new TDataSource(this);
    DS_Documento->SetDataSet(Q_Documento);
    DBTextDocumento = texto(cabecalho, "DBTextDocumento", "NUMERO_DOCUMENTO", DS_Documento);
    grade->addWidget(DBTextDocumento, linha, 5);
    for (QWidget *w : std::initializer_list<QWidget *>{lbDocumentoOrigem, DBTextDocumento})
        w->setVisible(false);

    // Approval of a manual title.
    pnlSituacaoAprovacao = new TPanel(cabecalho);
    nomeia(pnlSituacaoAprovacao, "pnlSituacaoAprovacao");
    {
        auto *g = new QHBoxLayout(pnlSituacaoAprovacao);
        Label36 = new TLabel(pnlSituacaoAprovacao, QStringLiteral("Aprovação"));
        nomeia(Label36, "Label36");
        DBText_DESCRICAO_SITUACAO = texto(pnlSituacaoAprovacao, "DBText_DESCRICAO_SITUACAO", "DESCRICAO_SITUACAO_APROVACAO", ds);
        g->addWidget(Label36);
        g->addWidget(DBText_DESCRICAO_SITUACAO);
    }
    grade->addWidget(pnlSituacaoAprovacao, 8, 8);
    // The caption of this button is also its state: B_EnviarAprovacaoClick compares it with this
    // exact text to know whether the next click sends the title or takes it back. Changing or
    // translating it in one place only would break that test.
    B_EnviarAprovacao = new TButton(cabecalho, QStringLiteral("Enviar Aprovação"));
    nomeia(B_EnviarAprovacao, "B_EnviarAprovacao");
    B_EnviarAprovacao->OnClick = [this](QObject *s) { B_EnviarAprovacaoClick(s); };
    grade->addWidget(B_EnviarAprovacao, 9, 8);
    pnlSituacaoAprovacao->setVisible(false);
    B_EnviarAprovacao->setVisible(false);

    b_parcela = new TButton(cabecalho, QStringLiteral("G&erar Parcelas"));
    nomeia(b_parcela, "b_parcela");
    grade->addWidget(b_parcela, 10, 8);

    PageControl1 = new TPageControl(Panel_Client);
    nomeia(PageControl1, "PageControl1");
    corpo->addWidget(PageControl1, 1);
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("Documento"));
    nomeia(TabSheet1, "TabSheet1");
    {
        auto *g = new QGridLayout(TabSheet1);
        int l = 0;
        // Same scheme as the header helper, with l captured by reference: the label goes in coluna
        // and the control in coluna + 1, on whichever row l has reached.
        auto linhaDoc = [&](const QString &rotulo, QWidget *w, int coluna) {
            auto *r = new TLabel(TabSheet1, rotulo);
            g->addWidget(r, l, coluna);
            g->addWidget(w, l, coluna + 1);
            return r;
        };
        DBEdit13 = edit(TabSheet1, "DBEdit13", "CODIGO_INDICE");
        b_indice = botao(TabSheet1, "b_indice");
        linhaDoc(QStringLiteral("Moeda"), DBEdit13, 0);
        g->addWidget(b_indice, l, 2);
        g->addWidget(texto(TabSheet1, "DBText13", "DESCRICAO_INDICE", ds), l, 3);
        Label45 = new TLabel(TabSheet1, QStringLiteral("Cotação Dia"));
        nomeia(Label45, "Label45");
        DBText28 = texto(TabSheet1, "DBText28", "COTACAO_DIA", ds);
        g->addWidget(Label45, l, 4);
        g->addWidget(DBText28, l, 5);
        ++l;
        // Created apart from linhaDoc and kept as a member, since FormShow switches its caption
        // between "Emissão" and "Movimento".
        Label5 = new TLabel(TabSheet1, QStringLiteral("Emissão"));
        nomeia(Label5, "Label5");
        AdrockDBDateTimeEdit1 = data(TabSheet1, "AdrockDBDateTimeEdit1", "DATA_EMISSAO");
        g->addWidget(Label5, l, 0);
        g->addWidget(AdrockDBDateTimeEdit1, l, 1);
        AdrockDBDateTimeEdit2 = data(TabSheet1, "AdrockDBDateTimeEdit2", "DATA_VENCIMENTO_ORIGINAL");
        linhaDoc(QStringLiteral("Vencimento Original"), AdrockDBDateTimeEdit2, 2);
        AdrockDBDateTimeEdit3 = data(TabSheet1, "AdrockDBDateTimeEdit3", "DATA_VENCIMENTO");
        linhaDoc(QStringLiteral("Vencimento"), AdrockDBDateTimeEdit3, 4);
        ++l;
        pMoedaNacional = new TPanel(TabSheet1);
        nomeia(pMoedaNacional, "pMoedaNacional");
        {
            auto *p = new QGridLayout(pMoedaNacional);
            lbMoedaNacional = new TLabel(pMoedaNacional, QStringLiteral("Moeda Nacional"));
            nomeia(lbMoedaNacional, "lbMoedaNacional");
            p->addWidget(lbMoedaNacional, 0, 0, 1, 4);
            DBEdit4 = edit(pMoedaNacional, "DBEdit4", "VALOR");
            DBEdit5 = edit(pMoedaNacional, "DBEdit5", "MULTA");
            DBEdit6 = edit(pMoedaNacional, "DBEdit6", "MORA_DIARIA");
            DBEdit7 = edit(pMoedaNacional, "DBEdit7", "DESCONTO");
            DBDateEdit4 = data(pMoedaNacional, "DBDateEdit4", "DATA_DESCONTO");
            DBEdit10 = edit(pMoedaNacional, "DBEdit10", "DESPESAS");
            DBTextMoeda1 = texto(pMoedaNacional, "DBTextMoeda1", "CIFRA_MOEDA_NACIONAL", ds);
            DBTextMoeda2 = texto(pMoedaNacional, "DBTextMoeda2", "CIFRA_MOEDA_NACIONAL", ds);
            const std::pair<const char *, QWidget *> campos[] = {{"Valor", DBEdit4},  {"Multa", DBEdit5},     {"Mora Diária", DBEdit6},
                                                                 {"Desconto", DBEdit7}, {"%  até", DBDateEdit4}, {"Despesas", DBEdit10}};
            // Starts at 1 because row 0 holds the panel title. The order of the array therefore
            // fixes the rows: "Valor" is row 1, "Multa" row 2, "Despesas" row 6. The currency
            // symbols and the updated and open amounts below are placed by literal row numbers, so
            // reordering the array would separate them from their fields.
            int i = 1;
            for (const auto &[rotulo, w] : campos) {
                // The captions contain accented letters in UTF-8, so fromUtf8 is required here.
                // The fromLatin1 used for object and column names would garble them.
                p->addWidget(new TLabel(pMoedaNacional, QString::fromUtf8(rotulo)), i, 0);
                p->addWidget(w, i, 1);
                ++i;
            }
            p->addWidget(DBTextMoeda1, 1, 2);
            p->addWidget(DBTextMoeda2, 2, 2);
            p->addWidget(new TLabel(pMoedaNacional, QStringLiteral("Valor Atualizado")), 1, 3);
            p->addWidget(texto(pMoedaNacional, "DBText9", "VALOR_ATUALIZADO", ds), 1, 4);
            p->addWidget(new TLabel(pMoedaNacional, QStringLiteral("Em Aberto")), 2, 3);
            p->addWidget(texto(pMoedaNacional, "DBText10", "VALOR_ABERTO", ds), 2, 4);
        }
        // Covers columns 0 to 3 and leaves 4 and 5 of the same row for the exchange and foreign
        // currency panels.
        g->addWidget(pMoedaNacional, l, 0, 1, 4);
        pCotacao = new TPanel(TabSheet1);
        nomeia(pCotacao, "pCotacao");
        {
            auto *p = new QVBoxLayout(pCotacao);
            p->addWidget(new TLabel(pCotacao, QStringLiteral("Câmbio")));
            p->addWidget(texto(pCotacao, "DBText31", "VALOR_CAMBIO", ds));
        }
        g->addWidget(pCotacao, l, 4);
        pMoedaEstrangeira = new TPanel(TabSheet1);
        nomeia(pMoedaEstrangeira, "pMoedaEstrangeira");
        {
            auto *p = new QVBoxLayout(pMoedaEstrangeira);
            lbMoedaEstrangeira = new TLabel(pMoedaEstrangeira, QStringLiteral("U$"));
            nomeia(lbMoedaEstrangeira, "lbMoedaEstrangeira");
            p->addWidget(lbMoedaEstrangeira);
            p->addWidget(texto(pMoedaEstrangeira, "DBText33", "VALOR_CONVERTIDO", ds));
        }
        g->addWidget(pMoedaEstrangeira, l, 5);
        ++l;
        pnlFechamentoCambio = new TPanel(TabSheet1);
        nomeia(pnlFechamentoCambio, "pnlFechamentoCambio");
        // FormShow tests the visibility of this panel too: while it is hidden and the title is
        // being edited, the updated value is recalculated.
        pnlFechamentoCambio->setVisible(false);
        g->addWidget(pnlFechamentoCambio, l, 0, 1, 6);
        ++l;
        g->addWidget(new TLabel(TabSheet1, QStringLiteral("Observação")), l, 0);
        DBMemo1 = new TDBMemo(TabSheet1);
        nomeia(DBMemo1, "DBMemo1");
        DBMemo1->SetDataSource(ds);
        DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
        DBMemo1->setMaximumHeight(60);
        g->addWidget(DBMemo1, l, 1, 1, 5);
    }
    DBEdit7->OnEnter = [this](QObject *) { campoEditavel(DBDateEdit4, true); };
    // An emptied discount is stored as 0 instead of null, so later code can read it as a number.
    // The write happens only while the title is in edit or insert state, and before
    // AjustaDataDesconto so that it already finds the 0.
    DBEdit7->OnExit = [this](QObject *) {
        if (editando(MainTable) && campo(MainTable, "DESCONTO")->IsNull())
            campo(MainTable, "DESCONTO")->SetAsFloat(0);
        AjustaDataDesconto();
    };
    // Starts in the national currency layout. FormShow sets it again once the title's currency is
    // known.
    ExibePaineisMoeda(false);

    criaInstrucoes();
    criaHistorico();

    criaNotas();
    TabSheet7 = new TTabSheet(PageControl1, QStringLiteral("Lucros e Perdas"));
    nomeia(TabSheet7, "TabSheet7");
    {
        auto *g = new QGridLayout(TabSheet7);
        g->addWidget(new TLabel(TabSheet7, QStringLiteral("Índice")), 0, 0);
        Q_IndiceLucroPerda = NovaQuery(this, QStringLiteral("Q_IndiceLucroPerda"),
                                       QStringLiteral("SELECT /*PRG #4050*/ CODIGO_INDICE, DESCRICAO FROM NOVRA_FIN.INDICE ORDER BY DESCRICAO"));
        auto *indices = new TDataSource(this);
        indices->SetDataSet(Q_IndiceLucroPerda);
        DBLookupComboBox3 = new TDBLookupComboBox(TabSheet7);
        nomeia(DBLookupComboBox3, "DBLookupComboBox3");
        // The list of choices and the stored value come from different sources: the rows shown
        // come from the index table, while the chosen CODIGO_INDICE goes into
        // CODIGO_INDICE_LUCRO_PERDA of the title.
        DBLookupComboBox3->ListSource = indices;
        DBLookupComboBox3->KeyField = QStringLiteral("CODIGO_INDICE");
        DBLookupComboBox3->ListField = QStringLiteral("DESCRICAO");
        DBLookupComboBox3->SetDataSource(ds);
        DBLookupComboBox3->SetDataField(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
        DBLookupComboBox3->OnExit = [this](QObject *) { DBLookupComboBox3Exit(); };
        g->addWidget(DBLookupComboBox3, 0, 1);
        g->addWidget(new TLabel(TabSheet7, QStringLiteral("Valor")), 1, 0);
        g->addWidget(texto(TabSheet7, "DBText41", "VALOR_LUCRO_PERDA", ds), 1, 1);
    }

    criaBoleto();
    criaSerasa();
    PageControl1->OnChange = [this](QObject *) { PageControl1Change(); };


    // NVL turns a missing default collection species into 0, so the comparison with 0 in FormShow
    // covers both null and zero. A company without a parameter row still gives an empty result,
    // which FormShow tests separately.
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"),
                             QStringLiteral("SELECT /*PRG #4050*/ NVL(CODIGO_ESPECIE_COBRANCA, 0) CODIGO_ESPECIE_COBRANCA, JUROS_MORA, "
                                            "NVL(OBRIG_APROV_RECEBER_MANUAIS, 0) OBRIG_APROV_RECEBER_MANUAIS "
                                            "FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q_Parametro = NovaQuery(this, QStringLiteral("Q_Parametro"), QStringLiteral("SELECT /*PRG #4050*/ * FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q_ContaContabil = NovaQuery(this, QStringLiteral("Q_ContaContabil"), SqlContaContabilEmpenho());

    ligaPesquisas();

    FirstTabField = DBEdit11;
    resize(980, 680);
    F_Titulo_Receber_Novo_Detalhe = this;
}

// The check matters when a second instance was created in the meantime: destroying the older one
// must not clear the pointer to the newer.
TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe()
{
    if (F_Titulo_Receber_Novo_Detalhe == this)
        F_Titulo_Receber_Novo_Detalhe = nullptr;
}

// Prefers the parent, so a form opened by a given list works with that list even when the global
// pointer refers to another. Both can be missing, so callers must expect null.
TF_Titulo_Receber_Novo *TF_Titulo_Receber_Novo_Detalhe::lista() const
{
    if (auto *l = qobject_cast<TF_Titulo_Receber_Novo *>(parent()))
        return l;
    return F_Titulo_Receber_Novo;
}

// Returns null when there is no list form. The constructor calls this once and binds its controls
// to the result, so a list that appears later is not picked up.
TDataSource *TF_Titulo_Receber_Novo_Detalhe::fonte() const
{
    TF_Titulo_Receber_Novo *l = lista();
    return l ? l->DS_Titulo_Receber : nullptr;
}

// Runs the base class first, then adds what needs the finished widgets: the commit hook, the two
// helper forms and the origin choices.
void TF_Titulo_Receber_Novo_Detalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    // The title's save writes the observation lines in the same transaction.
    OnCommit = [this](bool) { GravaObservacoes(); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this, DS_Instrucao);
    // The instruction form receives functions and not copied flags, so it sees the state of
    // MainTable at the moment it asks. MainTable may still be null now, hence the test inside each
    // function.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloNovo = [this] { return MainTable && MainTable->State() == TDataSetState::dsInsert; };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloEditando = [this] { return MainTable && MainTable->State() == TDataSetState::dsEdit; };
    F_GerarParcelasContasReceber = CreateForm<TF_GerarParcelasContasReceber>(this);
    const bool academico = ValorConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    QStringList itens{QStringLiteral("Diversos"), QStringLiteral("Previsões"), QStringLiteral("Faturamento"), QStringLiteral("Contrato"),
                      QStringLiteral("Adiantamento")};
    // Runs parallel to itens: the caption at a position stands for the code at the same position,
    // so both lists must grow together. "Diversos" and "Previsões" must stay at 0 and 1, because
    // FormShow tests those indexes. "Conversão" is at 5 without the academic option and at 6 with
    // it, so it cannot be addressed by a fixed index.
    QStringList valores{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("A")};
    if (academico) {
        itens << QStringLiteral("Mensalidades");
        valores << QStringLiteral("M");
    }
    itens << QStringLiteral("Conversão");
    valores << QStringLiteral("O");
    AdrockDBRadioGroup1->SetItems(itens);
    AdrockDBRadioGroup1->Values = valores;
}

// Gives the origin codes in the order of the radio buttons. The list is filled in FormCreate.
QStringList TF_Titulo_Receber_Novo_Detalhe::OrigensValores() const { return AdrockDBRadioGroup1->Values; }

// Prepares the form for the current title: resets the per-title state, opens the dependent
// queries, then enables or locks controls. The order of the locking steps matters, because several
// of them set the same controls and the last one wins. General rules by origin come first, special
// cases after them, and the read-only lock at the end.
void TF_Titulo_Receber_Novo_Detalhe::FormShow()
{
    // Stays true until the end of FormClose, so it covers the whole time the form is open and not
    // just this method.
    m_mostrando = true;
    TDataSet *ds = MainTable;
    PesquisarConta = false;
    mora = multa = 0;
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    nUtilizaEmpresaLocal = ValorConfiguracao(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt();
    Label4->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    const QVariant chave = campo(ds, "CHAVE")->Value();
    reabre(Q_Documento, {{QStringLiteral("CHAVE"), chave}});
    reabre(Q_Parametros, {{QStringLiteral("EMPRESA"), campo(ds, "CODIGO_EMPRESA")->Value()}});
    // Needs an existing parameter row whose value is 0. A value of 0 gives the caption
    // "Movimento", a value of 5 gives "Emissão", and a company with no row at all also gives
    // "Emissão".
    const bool semEspeciePadrao = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA"))->AsFloat() == 0;
    Label5->SetCaption(semEspeciePadrao ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
    FirstTabField = DBEdit11;
    TF_DetailGrid2::FormShow();
    // Read after the base class has run its own show, so it reflects the state the dataset is
    // really in from here on.
    const bool inserindo = ds->State() == TDataSetState::dsInsert;
    if (!inserindo && plano_contas_unificado == 1)
        verifica_conta_contabil(campo(ds, "CODIGO_EMPENHO")->Value());
    Panel8->setVisible(!campo(ds, "SEQ_CONTA_CORRESPONDENTE")->IsNull());
    AbreHistorico(chave);
    AbreObservacoes(chave);
    AbreInstrucoes();
    Q_Comentario->Close();
    // The tab for this query appears only when a row is found for the title and its
    // SEQUENCIAL_BORDERO.
    reabre(Q_Bordero, {{QStringLiteral("SEQUENCIAL"), campo(ds, "SEQUENCIAL_BORDERO")->Value()}, {QStringLiteral("CHAVE"), chave}});
    TabSheet4->SetTabVisible(!Q_Bordero->IsEmpty());
    TabSheet3->SetTabVisible(ValorConfiguracao(QStringLiteral("codigo_cooperativa")).toDouble() > 0);
    const QVariant cliente = campo(ds, "CODIGO_CLIENTE")->Value();
    // This label is not bound to the dataset, so it has to be filled here for each title. A title
    // without a customer gets an empty caption and no lookup is made.
    Label32->SetCaption(cliente.isNull() ? QString()
                                         : BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente)
                                               .toString());
    PageControl1->SetActivePage(TabSheet1);
    if (!campo(ds, "CODIGO_EMPENHO")->IsNull()) {
        // A stored title whose commitment the check refuses opens all the same, its message
        // shown: the refusal must not leave the show half done (nor escape it).
        try {
            // Only EAbort is caught below. Another kind of exception, such as a database error,
            // still leaves FormShow.
            DBEdit3Exit();
        } catch (const EAbort &) {
        }
    }
    DBEdit27Enter();
    DBEdit27Exit();
    DBEdit30Exit();
    TabSheet7->SetTabVisible(ValorConfiguracao(QStringLiteral("controla_lucro_perda")).toInt() == 1);
    // The updated value depends on the day, so the stored one is replaced by a fresh calculation.
    // Writing to the field needs the edit or insert state, which is why a title in browse state
    // keeps what it has.
    if (editando(ds) && !pnlFechamentoCambio->isVisible()) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:CHAVE, :HOJE) FROM DUAL"));
        q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        // The time is cut off, so 14:37 becomes 00:00 of the same day and the result does not
        // change during the day.
        q->ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        q->Open();
        // A null result leaves the previous value in place instead of clearing it.
        if (!q->Fields(0)->IsNull())
            campo(ds, "VALOR_ATUALIZADO")->SetValue(q->Fields(0)->Value());
    }
    // An instruction on field "T" closes the discount for direct editing, and one on "L" does the
    // same for the local company further down. Both tests are repeated after a page change, a save
    // and a reload, because the instructions may be different by then.
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    AcessoPorOrigem();
    const QString origem = campo(ds, "ORIGEM")->AsString();
    if (origem == QLatin1String("D") && !campo(ds, "ID_ESPECIE_COBRANCA")->IsNull()) {
        const QString tipo = BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                        campo(ds, "ID_ESPECIE_COBRANCA")->Value())
                                 .toString();
        // Only for origin "D" with a collection species: the bank is locked when the species type
        // is "CO" and there is no corresponding bank. With type "CO" and a corresponding bank
        // filled in, travaBanco is false and the field is opened again, whatever AcessoPorOrigem
        // left.
        const bool travaBanco = tipo == QLatin1String("CO") && campo(ds, "BANCO_CORRESPONDENTE")->IsNull();
        campoEditavel(DBEdit27, !travaBanco);
        DBEdit27->setEnabled(!travaBanco);
    }
    // Both flags start at 0 for each title. FormClose refreshes the list if one of them has become
    // 1 by then.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    if (ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString().toUpper() == QLatin1String("METODO_C")) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM FROM NOVRA_FIN.TITULO_RECEBER "
                                             "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        q->Open();
        // Reads the stored row, so a title not yet in the database finds nothing and the field
        // stays as it was. The number opens for editing if the first column is filled, or if an
        // integration date exists together with origin "F". An integration date with origin "D" is
        // not enough.
        if (!q->IsEmpty() && (!q->Fields(0)->IsNull() || (!q->Fields(1)->IsNull() && q->Fields(2)->AsString() == QLatin1String("F"))))
            campoEditavel(DBEdit1, true);
    }
    // Index 0 is "Diversos", the first item set in FormCreate. For the other origins the issuer
    // field keeps the state given by the earlier steps.
    if (AdrockDBRadioGroup1->ItemIndex() == 0) {
        const bool emitente = ValorConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0;
        campoEditavel(DBEdit14, emitente);
        DBEdit14->setEnabled(emitente);
    }
    const bool contaVisivel = ValorConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit17, DBText27, lbContaCorrente})
        w->setVisible(contaVisivel);
    const QVariant nacional = ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // A title without an index counts as national. Both codes are converted to numbers before
    // comparing, so a setting held as text still matches a numeric column: index 2 against a
    // national currency of 1 is foreign, 1 against 1 is not.
    const bool estrangeira = !campo(ds, "CODIGO_INDICE")->IsNull() && numero(campo(ds, "CODIGO_INDICE")->Value()) != numero(nacional);
    Label45->setVisible(estrangeira);
    DBText28->setVisible(estrangeira);
    // The currency may change only while nothing has been received, that is, while Q_Baixa has no
    // rows. If an earlier step has already disabled the search button, this block is skipped so
    // that it cannot reopen the field.
    if (b_indice->isEnabled()) {
        const bool recebido = !Q_Baixa->IsEmpty();
        campoEditavel(DBEdit13, !recebido);
        DBEdit13->setEnabled(!recebido);
    }
    ExibePaineisMoeda(estrangeira);
    RotulaResumo(estrangeira);
    DBEdit30Exit();
    // A title referenced by an advance record keeps its customer, since that record points at this
    // title by its key. A title being inserted skips the lookup.
    if (ds->State() == TDataSetState::dsEdit
        && !BuscaValor(QStringLiteral("NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO"), QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                       QString(), chave)
                .isNull()) {
        DBEdit2->SetReadOnly(true);
        b_cliente->setEnabled(false);
    }
    // Keeps the bank and account as they were on opening, in the list form, so that they can still
    // be compared after the user changes the fields.
    if (TF_Titulo_Receber_Novo *l = lista()) {
        l->old_banco = numero(campo(ds, "CODIGO_BANCO")->Value());
        l->old_conta = numero(campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Value());
    }
    const int itens = AdrockDBRadioGroup1->Items().size();
    // The origin can be chosen only on a new title, and only between indexes 0 and 1. A new title
    // with origin "D" gets the first two buttons enabled and the rest disabled. A new one with
    // origin "F", or a stored title, gets none.
    for (int i = 0; i < itens; ++i)
        HabilitaOrigem(i, inserindo && origem != QLatin1String("F") && i <= 1);
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    FocaPrimeiroCampoEditavel();
    AbreTitulo(numero(chave));
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    // Comes after the origin loop so that it overrides it: a title tied to a SEQUENCIAL_ROMANEIO
    // keeps its origin, customer and companies even while being inserted.
    if (numero(campo(ds, "SEQUENCIAL_ROMANEIO")->Value()) > 0) {
        for (int i = 0; i < itens; ++i)
            HabilitaOrigem(i, false);
        campoEditavel(DBEdit2, false);
        DBEdit2->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit11, b_Local, DBEdit30, b_empresa})
            w->setEnabled(false);
    }
    AjustaDataEmissao();
    ConfiguraAprovacao();
    // A manual title of origin "D" can be edited only in situation "P". An empty situation is also
    // different from "P", so it locks the fields too. Other titles go to the boleto rule instead.
    if (campo(ds, "MANUAL")->AsInteger() == 1 && origem == QLatin1String("D") && campo(ds, "SITUACAO_APROVACAO")->AsString() != QLatin1String("P"))
        HabilitaCamposTitulo(false);
    else
        BloqueiaBoletoAutorizado();
    Pnl_ComissaoConversao->setFixedHeight(0);
    // Must stay last, otherwise one of the enabling steps above could reopen a field in the locked
    // view. PageControl1Change ends the same way for the same reason.
    if (SomenteLeitura)
        TravaSomenteLeitura();
}

// Loads the comment, conversion and commission pages when they are opened, and not in FormShow, so
// their queries cost nothing until needed. Afterwards it applies the locks again, because the page
// code may have enabled controls.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change()
{
    Pnl_ComissaoConversao->setFixedHeight(0);
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    if (PageControl1->ActivePage() == TabBoleto) {
        const bool comEspecie = !campo(ds, "ID_ESPECIE_COBRANCA")->IsNull();
        const QString tipo = comEspecie ? BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                                     QString(), campo(ds, "ID_ESPECIE_COBRANCA")->Value())
                                              .toString()
                                        : QString();
        const bool metodoA = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString().toUpper() == QLatin1String("METODO_A");
        // Three separate ways enable the boleto buttons: a species on a title without an outgoing
        // invoice under METODO_A, a species of type "CO", or origin "F". A title of origin "D"
        // with no species meets none of them, because tipo stays empty, and its buttons are
        // disabled.
        const bool habilita = (comEspecie && campo(ds, "SEQUENCIAL_NOTA_SAIDA")->IsNull() && metodoA) || tipo == QLatin1String("CO")
                              || campo(ds, "ORIGEM")->AsString() == QLatin1String("F");
        for (TSpeedButton *b : BotoesBoleto())
            b->setEnabled(habilita);
    }
    if (PageControl1->ActivePage() == TabComentario)
        AbreComentarios(campo(ds, "CHAVE")->Value());
    if (PageControl1->ActivePage() == TabSerasa)
        AbreSerasa();
    if (PageControl1->ActivePage() == TabConversao)
        AbreConversao(campo(ds, "CHAVE")->Value());
    if (PageControl1->ActivePage() == TabSheet8)
        AbreComissao(campo(ds, "CHAVE")->Value());
    if (PageControl1->ActivePage() == TabSheet4)
        dbckbTitRetornaCartCobranca->SetChecked(campo(ds, "RETORNADO_CARTEIRA_COBRANC")->AsInteger() == 1);
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    // Placed after the button enabling above, so that what it locks is not opened again in the
    // same call.
    BloqueiaBoletoAutorizado();
    // A title received in full shows no quotation of today.
    if (editando(ds) && campo(ds, "VALOR_ABERTO")->AsFloat() == 0 && Q_Resumo->Active() && !Q_Resumo->IsEmpty()) {
        // An open amount of 0 does not prove a receipt, so at least one of the three net amounts
        // must also be positive. With all three at 0 the quotation is kept.
        bool recebido = false;
        for (const char *c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2"})
            recebido = recebido || Q_Resumo->FieldByName(QString::fromLatin1(c))->AsFloat() > 0;
        if (recebido)
            campo(ds, "COTACAO_HOJE")->SetAsFloat(0);
    }
    if (SomenteLeitura)
        TravaSomenteLeitura();
}

// Chooses between three ways out. The first two leave canClose as it was received and never reach
// the base class check. The base class handles normal editing.
void TF_Titulo_Receber_Novo_Detalhe::FormCloseQuery(bool &canClose)
{
    // The locked view writes nothing; a title of a return is saved by the wizard's own steps.
    if (SomenteLeitura) {
        if (MainTable && MainTable->Active()) {
            // Even a locked title can hold a change, because FormShow writes the updated value
            // into a dataset that is in edit state. Cancel drops the row still being edited, then
            // CancelUpdates drops the posted changes waiting in the cache. The reverse order would
            // leave the open edit behind while the cache was being emptied.
            if (editando(MainTable))
                MainTable->Cancel();
            if (MainTable->UpdatesPending())
                MainTable->CancelUpdates();
        }
        return;
    }
    if (retornoMercadoria())
        return;
    TF_DetailGrid2::FormCloseQuery(canClose);
}

// Brings the list up to date and clears what the next title must not inherit. A full abatement
// repeats the search with the filters as they are. Generated instalments first reset the filters,
// so that the new titles are not hidden by the previous search.
void TF_Titulo_Receber_Novo_Detalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    TF_Titulo_Receber_Novo *l = lista();
    if (l && gerou_abatimento_integral == 1)
        l->B_PesquisaClick(l->B_Pesquisa);
    if (l && gerou_parcela == 1) {
        l->Q_Titulo_Receber->Close();
        l->Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
        l->DBLookupComboBox1->SetKeyValue(0);
        l->CheckBox1->SetChecked(true);
        l->CheckBox2->SetChecked(false);
        l->CheckBox3->SetChecked(false);
        l->ComboBox1->SetItemIndex(0);
        // Called directly so the list adapts to the index just set. The search text is emptied
        // after it and before the search runs.
        l->ComboBox1Change();
        l->Word_Search->SetText(QString());
        l->B_PesquisaClick(l->B_Pesquisa);
    }
    // RotulaResumo adds a currency symbol to these captions, such as "Liquidado (U$) ". When the
    // configuration query is empty it returns before writing the national ones, so without this
    // reset they would still show the symbol of the previous title.
    for (TLabel *r : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        r->SetCaption(QStringLiteral("Liquidado"));
    lbMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional"));
    if (l)
        l->id_adiantamento_fornecedor = 0;
    m_mostrando = false;
}

// After the base class has handled the new record, clears the values that do not live in the
// dataset and would otherwise stay from the previous title: the CNPJ label, the rates and the
// advance id kept in the list.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(QObject *sender)
{
    TF_DetailGrid2::B_NovoClick(sender);
    Label32->SetCaption(QString());
    b_parcela->setEnabled(true);
    mora = multa = 0;
    campoEditavel(DBEdit30, true);
    if (TF_Titulo_Receber_Novo *l = lista())
        l->id_adiantamento_fornecedor = 0;
}

// Does nothing in the locked view. A title of a merchandise return is written step by step without
// a commit, and other titles go through the base class, whose OnCommit hook writes the
// observations.
void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(QObject *sender)
{
    if (SomenteLeitura)
        return;
    if (retornoMercadoria()) {
        // The wizard owns the transaction: the title is applied in it and committed with the return.
        ExecutaOnExit();
        if (editando(MainTable))
            MainTable->Post();
        MainTable->ApplyUpdates();
        GravaObservacoes();
        MainTable->CommitUpdates();
        Q_Observacao->CommitUpdates();
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
    // Tested again because the save may have changed which instructions exist.
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(QObject *) { Close(); }

// Saves pending changes, asks the list to change the approval situation, and only then updates the
// button and the fields. If the list refuses, caption and locks stay as they were, so the form
// keeps matching the stored situation.
void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(QObject *)
{
    TDataSet *ds = MainTable;
    if (editando(ds)) {
        // A title of a return is not saved here, because the wizard saves it. When Grava leaves
        // the dataset in browse state, it is put back into edit so the work can go on.
        if (!retornoMercadoria() && DataSetModificado(ds))
            Grava();
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
    }
    const bool envia = B_EnviarAprovacao->Caption() == QStringLiteral("Enviar Aprovação");
    TF_Titulo_Receber_Novo *l = lista();
    // Sending asks for situation "F", taking back asks for "R".
    if (!l || !l->AlteraSituacaoAprovacao(envia ? QStringLiteral("F") : QStringLiteral("R")))
        return;
    if (envia) {
        B_EnviarAprovacao->SetCaption(QStringLiteral("Retornar Edição"));
        B_EnviarAprovacao->setToolTip(QStringLiteral("Retornar Enviar Título Edição"));
    } else {
        B_EnviarAprovacao->SetCaption(QStringLiteral("Enviar Aprovação"));
        B_EnviarAprovacao->setToolTip(QStringLiteral("Enviar Título para Aprovação"));
    }
    PintaSituacaoAprovacao();
    // A sent title is locked, and a title taken back is opened for editing again.
    HabilitaCamposTitulo(!envia);
}

// Reads the title again from the database and returns to editing the same row. Unsaved changes on
// the form are lost by design, so callers should save first whatever must be kept.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber()
{
    TQuery *q = qobject_cast<TQuery *>(MainTable);
    if (!q || !q->Active() || q->IsEmpty())
        return;
    // Taken before Cancel and Refresh, because both can move the current row. Locate uses it to
    // come back to the same title.
    const QVariant chave = campo(q, "CHAVE")->Value();
    // What is typed would be written back over the instruction's change by the next save, and no
    // post rule may refuse a row only read again: the edit is dropped, never posted.
    if (editando(q))
        q->Cancel();
    if (q->UpdatesPending())
        q->CancelUpdates();
    q->Refresh();
    // The row can be gone, for example when the cancelled edit was an insert that never reached
    // the database. The dataset then stays out of edit state and the locks are left alone.
    if (!q->Locate(QStringLiteral("CHAVE"), chave))
        return;
    q->Edit();
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
}

// Shows a title already prepared by the caller, who must have the table open on the right row.
// MainTable has to be assigned before ShowModal, because FormShow reads its fields at once.
// ShowModal returns when the form closes, so an edit still open is cancelled only after FormClose.
void TF_Titulo_Receber_Novo_Detalhe::AbreRegistroPreparado(TQuery *&MTable)
{
    MainTable = MTable;
    LeDireitos();
    RestauraObjetos();
    SaveObjectsNow = false;
    ShowModal();
    CancelaEdicaoAberta();
}

void TF_Titulo_Receber_Novo_Detalhe::RotulaResumo(bool estrangeira)
{
    // The currency each "Liquidado" line stands for: the configuration's foreign currencies, or
    // the ones the title was received in.
    auto simbolo = [](const QString &s) { return QStringLiteral(" (") + s + QStringLiteral(") "); };
    lbMoedaEstrangeira->SetCaption(campo(MainTable, "CIFRA")->AsString());
    ExibePaineisMoeda(estrangeira);
    // Without a configuration row there are no symbols to show: both foreign lines are hidden and
    // the national captions keep their plain text.
    if (!Q_ConfigNovra->Active() || Q_ConfigNovra->IsEmpty()) {
        LbEstrangeira1->setVisible(false);
        LbEstrangeira2->setVisible(false);
        return;
    }
    const auto texto = [this](const char *c) { return Q_ConfigNovra->FieldByName(QString::fromLatin1(c))->AsString(); };
    lbMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional") + simbolo(texto("CIFRA_NACIONAL")));
    LbNacional->SetCaption(QStringLiteral("Liquidado") + simbolo(texto("CIFRA_NACIONAL")));
    const int conta = Q_ConfigNovra->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger();
    const bool recebidaFora = !Q_ConfigNovra->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1"))->IsNull();
    QString linha1, linha2;
    // Nothing is assigned here on purpose: with no foreign symbol configured, a count of 0 and no
    // receipt currency, both strings stay empty and both lines are hidden.
    if (texto("CIFRA_ESTRANGEIRA1").isEmpty() && conta == 0 && !recebidaFora) {
    } else if (conta != 1 && !recebidaFora) {
        linha1 = texto("CIFRA_ESTRANGEIRA1");
        linha2 = texto("CIFRA_ESTRANGEIRA2");
    } else {
        linha1 = texto("CIFRA_INTERNACIONAL1");
        const QVariant segunda = Q_ConfigNovra->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2"))->Value();
        if (!segunda.isNull())
            linha2 = BuscaValor(QStringLiteral("NOVRA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), segunda).toString();
    }
    LbEstrangeira1->setVisible(!linha1.isEmpty());
    LbEstrangeira2->setVisible(!linha2.isEmpty());
    LbEstrangeira1->SetCaption(QStringLiteral("Liquidado") + simbolo(linha1));
    LbEstrangeira2->SetCaption(QStringLiteral("Liquidado") + simbolo(linha2));
}
