/*
 * Builds and drives the detail screen of an incoming note. The constructor lays out the controls
 * and prepares the queries, LigaNota ties them to the note's data source, and FormShow then fits
 * the screen to the note now current, its category and its situation. The handlers share that note
 * through MainTable, so LigaNota must have run before them. Field exits look up and write derived
 * values into the note, while save, new and close pass through the divergence rules before the
 * state kept for one note is cleared.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/CamposNota.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

TF_Nota_Entrada_Detalhe_Novo *F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {

using nota_entrada::editando;

// Enabled state and background colour change together, so a locked edit also looks locked. Code
// that calls setEnabled alone leaves the colour as it was.
void habilita(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clMenu);
}

// Sets both the enabled and the read-only state. The date entry handlers change only the read-only
// one, so a call from habilitaDesabilitaCampos also overwrites whatever they left behind.
void dataEditavel(TDBDateEdit *d, bool on)
{
    d->setEnabled(on);
    d->setReadOnly(!on);
}

QString textoNumero(double n) { return QString::number(n, 'f', n == std::floor(n) ? 0 : 2); }

}  // namespace

// The order of the calls matters: montaTela creates the controls that the later steps fill, and
// montaQueries hands list sources to combos that must already exist.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    montaTela();
    montaQueries();
    montaDocumentosRelacionados();
    montaInvoices();
    montaFreteNotas();
    montaFechamento();
    // The item editor lives as long as the detail (no owner: a window of its own).
    F_Nota_Entrada_Detalhe_Item_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
    // The destructor deletes the editor through this member, so it does not depend on what the
    // global pointer holds by then.
    m_item = F_Nota_Entrada_Detalhe_Item_Novo;
    montaItens();
    // After the items: its history button stands beside theirs.
    montaOrdensCompra();
    montaOrdensAnimais();
    montaRecepcao();
    montaBoletim();
    montaConferencia();  // after the reception group the items' setup puts on the tab
    montaComissao();
    montaTitulos();
    montaDistribuicao();
    montaAnexosEHistorico();
}

// The item editor has no owner, so Qt would not delete it together with this form; it has to go
// here. The form's own global pointer is cleared only if it still points to this instance, which
// leaves a newer detail reachable.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    delete m_item;
    if (F_Nota_Entrada_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// Creates the controls from top to bottom: header, upper pages, lower pages, totals. Edits receive
// only their field name here; the data source comes later, in LigaNota. Events are connected at
// the end, when every control they name exists.
void TF_Nota_Entrada_Detalhe_Novo::montaTela()
{
    b_conferir_nota = ToolBar1->AddButton(QStringLiteral("b_conferir_nota"), QStringLiteral("&Fechar Nota"), QStringLiteral("Fecha/Reabre a Nota"));
    btnProtocolo = ToolBar1->AddButton(QStringLiteral("btnProtocolo"), QStringLiteral("Protocolo"), QStringLiteral("Imprime Protocolo de Pagamento"));
    FecharNota1 = PopupMenu1->Add(QStringLiteral("Fechar Nota"), QString());
    BaixarDivergencias1 = PopupMenu1->Add(QStringLiteral("Baixar Divergências"), QString());
    ReabrirDivergencias1 = PopupMenu1->Add(QStringLiteral("Reabrir Divergências"), QString());
    Protocolo1 = PopupMenu1->Add(QStringLiteral("Protocolo"), QString());
    b_conferir_nota->OnClick = [this](QObject *s) { b_conferir_notaClick(s); };
    // (The edits' exits are connected once the header exists, below.)
    FecharNota1->OnClick = [this](QObject *) { b_conferir_nota->Click(); };

    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);

    // Header: the note's own fields on the left, what it is linked to on the right.
    Panel1 = new TPanel(Panel_Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    pnTopoEsquerdo = new TPanel(Panel1);
    pnTopoEsquerdo->setObjectName(QStringLiteral("pnTopoEsquerdo"));
    pnTopoDireito = new TPanel(Panel1);
    pnTopoDireito->setObjectName(QStringLiteral("pnTopoDireito"));
    // The stretch factors 3 and 2 give the note's own fields about three fifths of the width and
    // the linked documents the other two fifths.
    topo->addWidget(pnTopoEsquerdo, 3);
    topo->addWidget(pnTopoDireito, 2);
    raiz->addWidget(Panel1);

    TFormBuilder e(pnTopoEsquerdo);
    DBEdit5 = e.Campo(QStringLiteral("Empresa"), "DBEdit5", "CODIGO_EMPRESA", 50);
    b_empresa = e.Lupa("b_empresa");
    DBTextEmpresa = e.Texto("DBTextEmpresa", "RAZAO_SOCIAL_EMPRESA", 3);
    DBDateEdit1 = e.Data(QStringLiteral("Data Entrada"), "DBDateEdit1", "DATA_ENTRADA");
    e.Linha();
    Label1 = e.Rotulo(QStringLiteral("Fornecedor"), "Label1");
    DBEdit1 = e.Campo(QString(), "DBEdit1", "CODIGO_FORNECEDOR", 60);
    DBEdtCNPJPessoa = e.Campo(QString(), "DBEdtCNPJPessoa", "CGC_FORNECEDOR", 130);
    b_fornecedor = e.Lupa("b_fornecedor");
    DBText1 = e.Texto("DBText1", "RAZAO_SOCIAL_FORNECEDOR", 3);
    // The hint edits lie over the issuer edits while both are empty.
    auto sobre = [this](TDBEdit *dado, const char *nome, const QString &texto) {
        // The hint edit goes into the same grid cell and span as the edit it covers, so the
        // position is read back from the layout and not counted by hand. Being created later, it
        // is stacked above the data edit.
        auto *grade = static_cast<QGridLayout *>(pnTopoEsquerdo->layout());
        int linha = 0, coluna = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(dado), &linha, &coluna, &rs, &cs);
        auto *dica = new TEdit(pnTopoEsquerdo);
        dica->setObjectName(QString::fromLatin1(nome));
        dica->setPlaceholderText(texto);
        dica->setFixedWidth(dado->width());
        // These two limits replace the ones setFixedWidth has just set, so the hint can stretch
        // and shrink exactly as far as the edit under it.
        dica->setMinimumWidth(dado->minimumWidth());
        dica->setMaximumWidth(dado->maximumWidth());
        grade->addWidget(dica, linha, coluna, rs, cs);
        // Hidden at first, so that the data edit is the one seen until something shows the hint.
        dica->hide();
        return dica;
    };
    edtCodTransparente = sobre(DBEdit1, "edtCodTransparente", QStringLiteral("Código"));
    edtCNPJTransparente = sobre(DBEdtCNPJPessoa, "edtCNPJTransparente", QStringLiteral("CNPJ"));
    e.Linha();
    DBEdit28 = e.Campo(QStringLiteral("Categoria"), "DBEdit28", "SEQUENCIAL_CATEGORIA_ENTRADA", 60);
    b_categoria = e.Lupa("b_categoria");
    DBTextCategoria = e.Texto("DBTextCategoria", "NOME_CATEGORIA", 3);
    DBEdit31 = e.Campo(QStringLiteral("Moeda"), "DBEdit31", "CODIGO_INDICE", 50);
    b_moeda = e.Lupa("b_moeda");
    e.Linha();
    DBEdit_ChaveAcessoNFe = e.Campo(QStringLiteral("Chave de Acesso"), "DBEdit_ChaveAcessoNFe", "CHAVE_ACESSO_NFE");
    // The key spans four cells of its own row.
    int linhaChave = 0;
    {
        auto *grade = static_cast<QGridLayout *>(pnTopoEsquerdo->layout());
        int c = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(DBEdit_ChaveAcessoNFe), &linhaChave, &c, &rs, &cs);
        // A grid item keeps the span it was added with, so the edit is taken out and added again.
        // It now covers columns 1 to 4, which leaves column 5 for the check mark and 6 to 8 for
        // the result text on the same row; linhaChave carries that row out of the block.
        grade->removeWidget(DBEdit_ChaveAcessoNFe);
        grade->addWidget(DBEdit_ChaveAcessoNFe, linhaChave, 1, 1, 4);
    }
    imgChaveValidaSefaz = new TImage(pnTopoEsquerdo);
    imgChaveValidaSefaz->setObjectName(QStringLiteral("imgChaveValidaSefaz"));
    imgChaveValidaSefaz->setText(QStringLiteral("✔"));
    imgChaveValidaSefaz->setVisible(false);
    static_cast<QGridLayout *>(pnTopoEsquerdo->layout())->addWidget(imgChaveValidaSefaz, linhaChave, 5);
    LblResultadoSefaz = new TLabel(pnTopoEsquerdo);
    LblResultadoSefaz->setObjectName(QStringLiteral("LblResultadoSefaz"));
    static_cast<QGridLayout *>(pnTopoEsquerdo->layout())->addWidget(LblResultadoSefaz, linhaChave, 6, 1, 3);
    montaPainelChaveAcesso();
    e.Linha();
    e.Linha();
    lblUFDestino = e.Rotulo(QStringLiteral("UF Destino"), "lblUFDestino");
    cmbUFDestino = e.Poe(new TDBLookupComboBox(pnTopoEsquerdo));
    DBEdit2 = e.Campo(QStringLiteral("Espécie"), "DBEdit2", "ESPECIE", 60);
    DBEdit3 = e.Campo(QStringLiteral("Série"), "DBEdit3", "SERIE", 50);
    DBEdtModeloDocumento = e.Campo(QStringLiteral("Modelo"), "DBEdtModeloDocumento", "CODIGO_MODELO_DOCUMENTO", 40);
    B_ModeloDocumento = e.Lupa("B_ModeloDocumento");
    dbDataEmissao = e.Data(QStringLiteral("Data Emissão"), "dbDataEmissao", "DATA_EMISSAO");
    e.Linha();
    pnPropriedadeRural = e.Painel("pnPropriedadeRural", 6);
    {
        TFormBuilder p(pnPropriedadeRural);
        DBEdit32 = p.Campo(QStringLiteral("Propriedade Rural"), "DBEdit32", "ID_PROPRIEDADE_RURAL", 60);
        b_propriedade = p.Lupa("b_propriedade");
        p.Texto("DBTextPropriedade", "DESC_PROPRIEDADE_RURAL", 3);
    }
    pnPropriedadeRural->hide();
    e.Linha();
    e.Rotulo(QStringLiteral("Número"));
    DBEdit4 = e.Campo(QString(), "DBEdit4", "NOTA_ENTRADA", 80);
    DBEdit25 = e.Campo(QString(), "DBEdit25", "DOCUMENTO", 80);
    lblA = e.Rotulo(QStringLiteral("a"), "lblA");
    DBEdit30 = e.Campo(QString(), "DBEdit30", "NUMERO_COMPLEMENTO", 80);
    dbNFOrigem = e.Campo(QStringLiteral("NF Origem"), "dbNFOrigem", "NOTA_COMPLEMENTO", 80);
    dbSerieOrigem = e.Campo(QString(), "dbSerieOrigem", "SERIE_COMPLEMENTO", 40);
    b_nf_origem = e.Lupa("b_nf_origem");

    TFormBuilder d(pnTopoDireito);
    GrRecepcao = d.Grupo(QStringLiteral("Recepção Produto"), "GrRecepcao");
    TFormBuilder(GrRecepcao).Campo(QString(), "DBEdtRecepcao", "ID_RECEPCAO_PRODUTO", 80);
    GrContrato = d.Grupo(QStringLiteral("Contrato Despesas"), "GrContrato");
    TFormBuilder(GrContrato).Campo(QString(), "DBEdtContrato", "ID_CONTRATO", 80);
    d.Linha();
    pnComissaoVenda = d.Painel("pnComissaoVenda");
    TFormBuilder(pnComissaoVenda).Campo(QStringLiteral("Fechamento Comissão Venda"), "DBEdtComissaoVenda", "ID_CONTA_CORRENTE_AGENTE", 80);
    GrComissaoCompra = d.Grupo(QStringLiteral("Fechamento Comissão Compra"), "GrComissaoCompra");
    TFormBuilder(GrComissaoCompra).Campo(QString(), "DBEdtComissaoCompra", "ID_CONTA_CORRENTE_ENTIDADE", 80);
    d.Linha();
    GrCartaFrete = d.Grupo(QStringLiteral("Carta Frete"), "GrCartaFrete");
    GrBoletim = d.Grupo(QStringLiteral("Boletim Ocorrência"), "GrBoletim");
    {
        TFormBuilder b(GrBoletim);
        GrRegraFinanceira = b.Grupo(QStringLiteral("Regra Financeira"), "GrRegraFinanceira");
        // Starts hidden. DBDateEdit1Exit shows or hides it according to what
        // NovaDevolucaoFinanceiraVigente returns, and ativaDesativaTela looks at its rule only
        // while the group is shown.
        GrRegraFinanceira->hide();
    }
    d.Linha();
    GrOrdemCompraAnimais = d.Grupo(QStringLiteral("Ordem Compra Animais"), "GrOrdemCompraAnimais");
    GrOrdemCompra = d.Grupo(QStringLiteral("Ordem Compra"), "GrOrdemCompra");
    {
        TFormBuilder o(GrOrdemCompra);
        pnSolicitante = o.Painel("pnSolicitante");
        TFormBuilder s(pnSolicitante);
        DBEdtSolicitante = s.Campo(QStringLiteral("Solicitante"), "DBEdtSolicitante", "CODIGO_FUNCIONARIO", 60);
        b_solicitante = s.Lupa("b_solicitante");
        s.Texto("DBTextSolicitante", "NOME");
    }
    d.Linha();
    GrOrdemAbastecimento = d.Grupo(QStringLiteral("Ordem Abastecimento"), "GrOrdemAbastecimento");
    GrSituacao = d.Grupo(QStringLiteral("Situação"), "GrSituacao");
    {
        TFormBuilder s(GrSituacao);
        s.Texto("DBTextSituacao", "DESCRICAO_SITUACAO");
        s.Rotulo(QStringLiteral("Senha"));
        s.Texto("DBTextSenha", "SENHA");
    }

    // Upper pages, shown only while one of their tabs is.
    pnlPageControl2 = new TPanel(Panel_Client);
    pnlPageControl2->setObjectName(QStringLiteral("pnlPageControl2"));
    PageControl2 = TFormBuilder(pnlPageControl2).Paginas("PageControl2");
    tbsTransporte = NovaAba(PageControl2, QStringLiteral("Transporte"), "tbsTransporte");
    tbsContabil = NovaAba(PageControl2, QStringLiteral("Contábil"), "tbsContabil");
    tbsEnergia = NovaAba(PageControl2, QStringLiteral("Energia"), "tbsEnergia");
    {
        montaTransporte();
        montaContabil();
        TFormBuilder g(tbsEnergia);
        g.Rotulo(QStringLiteral("Tipo Ligação"));
        cmbTipoLigacao = g.Poe(new TDBLookupComboBox(tbsEnergia), 2);
        cmbTipoLigacao->setObjectName(QStringLiteral("cmbTipoLigacao"));
        // Only the field is set at this point. montaQueries gives both energy combos their list
        // and key, and LigaNota gives them the note they write to.
        cmbTipoLigacao->SetDataField(QStringLiteral("CODIGO_TIPO_LIGACAO"));
        g.Rotulo(QStringLiteral("Grupo Tensão"));
        cmbGrupoTensao = g.Poe(new TDBLookupComboBox(tbsEnergia), 3);
        cmbGrupoTensao->setObjectName(QStringLiteral("cmbGrupoTensao"));
        cmbGrupoTensao->SetDataField(QStringLiteral("CODIGO_GRUPO_TENSAO"));
    }
    raiz->addWidget(pnlPageControl2);

    // Lower pages.
    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheetItens = NovaAba(PageControl1, QStringLiteral("I&tens"), "TabSheetItens");
    TabSheetImpostos = NovaAba(PageControl1, QStringLiteral("Imp&ostos"), "TabSheetImpostos");
    {
        TFormBuilder i(TabSheetImpostos);
        GrIcmsIpi = i.Grupo(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"), "GrIcmsIpi");
        TFormBuilder n(GrIcmsIpi);
        n.Rotulo(QStringLiteral("Natureza"));
        Edit1 = n.Poe(new TEdit(GrIcmsIpi));
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setText(QStringLiteral("0"));
        lblNatureza = n.Rotulo(QString(), "lblNatureza");
        i.Linha();
        GrOutrosImpostos = i.Grupo(QStringLiteral(" Outros Impostos "), "GrOutrosImpostos");
    }
    TabSheetFrete = NovaAba(PageControl1, QStringLiteral("Rateio de Frete"), "TabSheetFrete");
    TabSheetCusto = NovaAba(PageControl1, QStringLiteral("Fin&anceiro"), "TabSheetCusto");
    {
        auto *v = new QVBoxLayout(TabSheetCusto);
        GrCusto = new TGroupBox(TabSheetCusto, QStringLiteral(" Distribuição Financeira "));
        GrCusto->setObjectName(QStringLiteral("GrCusto"));
        GrTitulo = new TGroupBox(TabSheetCusto, QStringLiteral(" Títulos a Pagar "));
        GrTitulo->setObjectName(QStringLiteral("GrTitulo"));
        // Equal stretch: the distribution and the payables share the height of the page half and
        // half.
        v->addWidget(GrCusto, 1);
        v->addWidget(GrTitulo, 1);
    }
    TabSheetEquipamento = NovaAba(PageControl1, QStringLiteral("Histórico do Bem"), "TabSheetEquipamento");
    TabInvoice = NovaAba(PageControl1, QStringLiteral("Invoices"), "TabInvoice");
    tsDocumentosRelacionados = NovaAba(PageControl1, QStringLiteral("Documentos Relacionados"), "tsDocumentosRelacionados");
    tabAnexos = NovaAba(PageControl1, QStringLiteral("Anexos"), "tabAnexos");
    TabSheetConferencia = NovaAba(PageControl1, QStringLiteral("Conferência"), "TabSheetConferencia");
    {
        TFormBuilder c(TabSheetConferencia);
        b_baixar = c.Poe(new TButton(TabSheetConferencia, QStringLiteral("&Baixar Divergências")));
        b_baixar->setObjectName(QStringLiteral("b_baixar"));
        b_reabrir = c.Poe(new TButton(TabSheetConferencia, QStringLiteral("Reab&rir Divergências")));
        b_reabrir->setObjectName(QStringLiteral("b_reabrir"));
        btnEnviarAnalise = c.Poe(new TButton(TabSheetConferencia, QStringLiteral("Enviar para Análise")));
        btnEnviarAnalise->setObjectName(QStringLiteral("btnEnviarAnalise"));
        c.Linha();
        PageControlConferencia = c.Paginas("PageControlConferencia", 3);
        NovaAba(PageControlConferencia, QStringLiteral("Divergências Nota"), "tsDivergenciasNota");
        NovaAba(PageControlConferencia, QStringLiteral("Divergências Compra"), "tsDivergenciasCompra");
        NovaAba(PageControlConferencia, QStringLiteral("Divergências Resolvidas"), "tsDivergenciasResolvidas");
    }
    // The only entry of this layout with a stretch factor, so the lower pages take the height that
    // the header, the upper pages and the totals leave over.
    raiz->addWidget(PageControl1, 1);

    // Totals, weights and the note's observation.
    pnBottom = new TPanel(Panel_Client);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    TFormBuilder t(pnBottom);
    DBEdtTotalProdutos = t.Campo(QStringLiteral("Valor Produtos"), "DBEdtTotalProdutos", "TOTAL_PRODUTOS", 90);
    DBEdtFrete = t.Campo(QStringLiteral("Frete"), "DBEdtFrete", "FRETE", 90);
    DBEdtIPI = t.Campo(QStringLiteral("IPI"), "DBEdtIPI", "VALOR_IPI", 90);
    DBEdtValorServico = t.Campo(QStringLiteral("Valor Serviço"), "DBEdtValorServico", "VALOR_SERVICO", 90);
    DBEdtDescontos = t.Campo(QStringLiteral("Descontos"), "DBEdtDescontos", "DESCONTOS", 90);
    t.Linha();
    DBEdtDespesas = t.Campo(QStringLiteral("Despesas Acessórias"), "DBEdtDespesas", "DESPESAS_ACESSORIAS", 90);
    DBEdtSubstituicao = t.Campo(QStringLiteral("ICMS Substituição"), "DBEdtSubstituicao", "SUBSTITUICAO_ICMS", 90);
    DBEdtValorTotal = t.Campo(QStringLiteral("Valor Total"), "DBEdtValorTotal", "VALOR_TOTAL", 90);
    DBEdtPesoBruto = t.Campo(QStringLiteral("Peso Bruto"), "DBEdtPesoBruto", "PESO_BRUTO", 90);
    DBEdtPesoLiquido = t.Campo(QStringLiteral("Peso Líquido"), "DBEdtPesoLiquido", "PESO_LIQUIDO", 90);
    t.Linha();
    DBMemoObservacao = t.Memo(QStringLiteral(" Observação "), "DBMemoObservacao", "OBSERVACOES", 9);
    DBMemoObservacao->setFixedHeight(40);
    // Freight and ICMS substitution start locked and greyed, unlike the other totals built above.
    habilita(DBEdtFrete, false);
    habilita(DBEdtSubstituicao, false);
    raiz->addWidget(pnBottom);

    TimerSefaz = new QTimer(this);
    // Six seconds between ticks. The timer is only prepared here, not started, and an accepted
    // close stops it.
    TimerSefaz->setInterval(6000);
    connect(TimerSefaz, &QTimer::timeout, this, [this] { TimerSefazTimer(); });
    LblResultadoSefaz->clear();
    DBEdtModeloDocumento->OnExit = [this](QObject *s) { DBEdtModeloDocumentoExit(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    PageControl1->OnChange = [this](QObject *s) { PageControl1Change(s); };
    DBDateEdit1->OnEnter = [this](QObject *s) { DBDateEdit1Enter(s); };
    dbDataEmissao->OnEnter = [this](QObject *s) { dbDataEmissaoEnter(s); };
    DBDateEdit1->OnExit = [this](QObject *s) { DBDateEdit1Exit(s); };
    DBEdtDespesas->OnEnter = [this](QObject *s) { DBEdtDespesasEnter(s); };
    B_ModeloDocumento->OnClick = [this](QObject *s) { B_ModeloDocumentoClick(s); };
    // These steps come last because they build upon the header, the totals and the tax page
    // created above.
    montaEventosCabecalho();
    montaTotais();
    montaTributacao();
}

// Creates the queries without opening them. Those with the parameter SEQUENCIAL_NOTA_ENTRADA are
// opened for the current note through reabreNaNota; others get their own key in FormShow. The
// animal order query uses outer joins, so a linked order is listed even when its property or its
// breeder is not found.
void TF_Nota_Entrada_Detalhe_Novo::montaQueries()
{
    Q_ContaContabil = NovaQuery(this, QStringLiteral("Q_ContaContabil"), nota_entrada::sqlContaContabil("/*PRG #1754*/"));
    Q_NumeroNFe = NovaQuery(this, QStringLiteral("Q_NumeroNFe"),
                            QStringLiteral("SELECT /*PRG #1753*/ NOVRA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO FROM DUAL"));
    // Its updates and events: U_Nota_Entrada_Detalhe_OrdemAnimais.cpp.
    qryOrdCompAnimais = NovaQuery(this, QStringLiteral("qryOrdCompAnimais"),
                                  QStringLiteral("SELECT /*PRG #1754*/ G.*, E.NOME PECUARISTA, P.DESCRICAO PROPRIEDADE, O.VALOR_TOTAL\n"
                                                 "  FROM NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO G\n"
                                                 "  LEFT JOIN NOVRA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = G.ID_ORDEM_COMPRA_GADO\n"
                                                 "  LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
                                                 "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                                 " WHERE G.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY G.ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"),
                             QStringLiteral("SELECT /*PRG #1754*/ P.* FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Item_Entrada = NovaQuery(this, QStringLiteral("Q_Item_Entrada"),
                               QStringLiteral("SELECT /*PRG #1754*/ I.* FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                              " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));
    Q_Titulo_Pagar = NovaQuery(this, QStringLiteral("Q_Titulo_Pagar"),
                               QStringLiteral("SELECT /*PRG #1754*/ T.* FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                              " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
    // Its statement, updates and events: U_Nota_Entrada_Detalhe_Ordem.cpp.
    Q_Ordem_Compra_Entregue = NovaQuery(this, QStringLiteral("Q_Ordem_Compra_Entregue"),
                                        QStringLiteral("SELECT /*PRG #1754*/ V.* FROM NOVRA_MAT.V_ORDEM_COMPRA_ENTREGUE V\n"
                                                       " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    // SERIE_FORMATADA turns the default series into a number and writes it with the model's own
    // mask: with a mask of '000', a series '1' becomes '001'. TO_CHAR reserves a leading blank for
    // the sign, and LTRIM removes it.
    Q_EspecieSerie = NovaQuery(this, QStringLiteral("Q_EspecieSerie"),
                               QStringLiteral("SELECT /*PRG #1754*/ EF.ESPECIE_PADRAO, EF.SERIE_PADRAO,\n"
                                              "       LTRIM(TO_CHAR(TO_NUMBER(EF.SERIE_PADRAO), EF.FORMATO_SERIE)) SERIE_FORMATADA, EF.FORMATO_SERIE\n"
                                              "  FROM NOVRA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO = :CODIGO"));
    qryTipoLigacao = NovaQuery(this, QStringLiteral("qryTipoLigacao"),
                               QStringLiteral("SELECT /*PRG #1754*/ CODIGO, DESCRICAO FROM NOVRA_FIS.V_TIPO_LIGACAO ORDER BY CODIGO"));
    qryGrupoTensao = NovaQuery(this, QStringLiteral("qryGrupoTensao"),
                               QStringLiteral("SELECT /*PRG #1754*/ CODIGO, DESCRICAO FROM NOVRA_FIS.V_GRUPO_TENSAO ORDER BY CODIGO"));
    // Pairs each energy combo with the query that feeds it. The combos come from montaTela, so
    // this must not run before it.
    const std::pair<TDBLookupComboBox *, TQuery *> listas[] = {{cmbTipoLigacao, qryTipoLigacao}, {cmbGrupoTensao, qryGrupoTensao}};
    for (const auto &l : listas) {
        // The form owns the data source, so it lives as long as the combo that reads its list
        // through it.
        auto *fonte = new TDataSource(this);
        fonte->SetDataSet(l.second);
        l.first->ListSource = fonte;
        l.first->KeyField = QStringLiteral("CODIGO");
        l.first->ListField = QStringLiteral("DESCRICAO");
    }
    montaListasBoletim();
}

// The detail's own controls of one kind: the editors it holds (forms of their own) keep theirs on
// their own lists, so a note bound to the detail never takes what is typed in them.
template <class T>
static QList<T *> controlesProprios(TForm *form)
{
    QList<T *> proprios;
    // findChildren goes down through every level and would also return the controls of forms
    // nested in this one, hence the test that follows.
    for (T *c : form->findChildren<T *>()) {
        QObject *dono = c->parent();
        // Climbs from the control to the nearest form above it. The control is kept only if that
        // form is the one asked about: an edit in a panel of the detail passes, an edit in an
        // editor form held by the detail does not.
        while (dono && !dynamic_cast<TForm *>(dono))
            dono = dono->parent();
        if (dono == form)
            proprios << c;
    }
    return proprios;
}

// Binds the screen to a note. The source must not be null, and its data set must be a TQuery: for
// another kind the cast leaves MainTable null. The handlers that use MainTable without testing it
// count on this call.
void TF_Nota_Entrada_Detalhe_Novo::LigaNota(TDataSource *nota)
{
    m_nota = nota;
    // The note the detail saves, also when a hidden import posts it without opening the form.
    MainTable = dynamic_cast<TQuery *>(nota->DataSet());
    // The edits, dates, texts and memos are found by type, so a new control of these kinds is
    // bound to the note without being listed here. One meant for another source must be pointed
    // elsewhere after the loops, as the distribution's totals are.
    for (TDBEdit *e : controlesProprios<TDBEdit>(this))
        e->SetDataSource(nota);
    for (TDBDateEdit *e : controlesProprios<TDBDateEdit>(this))
        e->SetDataSource(nota);
    for (TDBText *t : controlesProprios<TDBText>(this))
        t->SetDataSource(nota);
    // The distribution's totals read their own query, not the note.
    for (TDBText *t : {DBTextValorNota, DBTextDistribuido, DBTextADistribuir})
        t->SetDataSource(DS_Total_Custo);
    for (TDBMemo *m : controlesProprios<TDBMemo>(this))
        m->SetDataSource(nota);
    // The combos are listed by name, not searched for: a new lookup combo has to be added here to
    // reach the note.
    for (TDBLookupComboBox *c : {cmbTipoLigacao, cmbGrupoTensao, cmbUFDestino, cmbModalidadeFrete})
        c->SetDataSource(nota);
    ligaDocumentosRelacionados(nota);
    ligaCartaFrete();
    // Starts every binding on the supplier side, since the same controls may have been left
    // showing a client.
    HabilitaFornecedorOuCliente(0);
    cxDB_RegraFinanceira->SetDataSource(nota);
}

// Points the same three controls at the client's or the supplier's columns. A value of 1 means
// client; every other value, 0 included, means supplier. Only the field names change, so no data
// is copied between the two sets of columns.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao)
{
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

// Tells whether the note's category asks for the issue of purchase orders to be validated. Without
// a bound note, or when the category is not found, the answer is false. The category is read from
// the database at each call, not from the switches loaded by FormShow.
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra()
{
    if (!MainTable)
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ VALIDAR_EMISSAO_ORDEM_COMPRA FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
    q->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

// Returns its result through the first argument. The join drops a note that has no linked fiscal
// document, so both an unknown note and an unlinked one give "D".
void TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(QString &situacao, double sequencial_nota)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NF.SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                         "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota);
    q->Open();
    situacao = q->IsEmpty() ? QStringLiteral("D") : q->Fields(0)->AsString();
}

// ---- state of the note ---------------------------------------------------------------------------

QString TF_Nota_Entrada_Detalhe_Novo::situacao() const
{
    // Gives an empty string while no note is bound or its query is closed. An empty situation
    // equals none of the letters tested in this class, so such a note counts neither as final nor
    // as having divergences.
    return MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() : QString();
}

// True for F, C and R: closed, cancelled and denied. B_GravaClick and B_NovoClick skip the
// divergence check for these. "O" is not among them, although FormShow locks the screen for it as
// well.
bool TF_Nota_Entrada_Detalhe_Novo::situacaoFinal() const
{
    const QString s = situacao();
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R");
}

// Reads a child query again for the current note. It closes first because an open query would keep
// the rows of the former key. The query must have the parameter SEQUENCIAL_NOTA_ENTRADA and
// MainTable must be open; a null key matches no row, so the query opens empty.
void TF_Nota_Entrada_Detalhe_Novo::reabreNaNota(TQuery *q)
{
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->Open();
}

// Called for a new note and after an accepted close. A new field that holds something about one
// note and is not set by FormShow belongs here, or it carries over into the next note.
void TF_Nota_Entrada_Detalhe_Novo::limpaEstadoDaNota()
{
    // What the show does not set belongs to one note: the next one starts without it.
    encontrouDivergencia = false;
    NFE_transferenciaICMS = 0;
    NFeEstorno = 0;
    Estoque = 0;
    v_nf_importacao_cat108 = false;
    v_atualiza_boletim = false;
    numero_antigo = 0;
    auxT = 0;
    codigo_fornecedor_pesquisa_lupa = 0;
    // Null, not zero: FormCloseQuery compares the invoices with the note's total only when this
    // holds a value, and a zero would be compared as a real sum.
    valor_total_invoice = QVariant();
    m_aberta = false;
}

namespace {

// Decides, as the date receives the focus, whether it may be changed. It is held only if the
// category asks for an occurrence report, the note has at least one and IMPRIME_NOTA is 1. The
// read-only state is written in both cases, so a date held earlier is released once a condition no
// longer applies.
void dataPresaPeloBoletim(TF_Nota_Entrada_Detalhe_Novo *d, TDBDateEdit *data, const QString &aviso)
{
    TDataSet *n = d->MainTable;
    const bool presa = d->solicitarBoletimOcorrencia() == 1 && d->Q_BO->Active() && !d->Q_BO->IsEmpty()
                       && n->FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsInteger() == 1;
    if (presa)
        MessageBox(aviso, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    data->setReadOnly(presa);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(QObject *)
{
    dataPresaPeloBoletim(this, DBDateEdit1,
                         QStringLiteral("Não é possível alterar a \"Data de Entrada\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "));
}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(QObject *)
{
    dataPresaPeloBoletim(this, dbDataEmissao,
                         QStringLiteral("Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "));
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(QObject *)
{
    // Looked at again on every exit, because the user may just have changed the entry date.
    GrRegraFinanceira->setVisible(NovaDevolucaoFinanceiraVigente());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtDespesasEnter(QObject *)
{
    // Keeps the expenses as they were before typing starts, in the same field that FormShow fills
    // when the note is opened.
    old_despesas_acessorias = MainTable->FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat();
}

// The layout switches of the configuration.
void TF_Nota_Entrada_Detalhe_Novo::layoutPorConfiguracao()
{
    // The column moves below are absolute, so running this at each show gives the same layout
    // again and does not shift the edits further.
    auto *grade = static_cast<QGridLayout *>(pnTopoEsquerdo->layout());
    // Moves a control to another column of the row it is already on. The row is looked up before
    // the removal, because the layout no longer knows the control afterwards. The new place is a
    // single cell, whatever span it had.
    auto coloca = [grade](QWidget *w, int coluna) {
        int linha = 0, c = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(w), &linha, &c, &rs, &cs);
        grade->removeWidget(w);
        grade->addWidget(w, linha, coluna);
    };
    const bool complemento = ValorConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit30->setVisible(complemento);
    lblA->setVisible(complemento);
    // With the value 1 the document number stands in column 2 and the complement in column 4, with
    // the "a" label shown between them. Otherwise the complement moves up to column 2 and the
    // hidden document edit takes column 4. The tab order follows the visible sequence.
    if (ValorConfiguracao(QStringLiteral("DOCUMENTO_NOTA_ENTRADA")).toInt() == 1) {
        DBEdit25->setVisible(true);
        coloca(DBEdit25, 2);
        coloca(DBEdit30, 4);
        setTabOrder(DBEdit4, DBEdit25);
        setTabOrder(DBEdit25, DBEdit30);
        // isVisibleTo asks whether the edit would show once the form does. isVisible would answer
        // false here while the form itself is still hidden, and the label would be lost.
        lblA->setVisible(DBEdit30->isVisibleTo(this));
    } else {
        DBEdit25->setVisible(false);
        lblA->setVisible(false);
        coloca(DBEdit30, 2);
        coloca(DBEdit25, 4);
        setTabOrder(DBEdit4, DBEdit30);
    }
    tbsContabil->SetTabVisible(ValorConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
}

// Opens (status true) or locks the screen, then lays the rules of the situation on top. The order
// counts: whole containers are switched first, and the finer rules after them correct single
// buttons and pages. Menu entries are kept in step with their buttons.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    const QString s = situacao();
    // The button offers to close for an open screen and also for situation "O", whose screen is
    // locked; any other locked screen offers to reopen.
    const bool fechar = status || s == QLatin1String("O");
    b_conferir_nota->SetCaption(fechar ? QStringLiteral("&Fechar Nota") : QStringLiteral("&Reabrir Nota"));
    FecharNota1->setText(fechar ? QStringLiteral("Fechar Nota") : QStringLiteral("Reabrir Nota"));
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, TabSheetItens, GrIcmsIpi, GrOutrosImpostos, TabSheetFrete, GrCusto,
                                                       TabSheetConferencia, TabSheetEquipamento, TabInvoice, pnBotoesAnexos})
        HabilitaControles(w, status);
    // Of the payables the grid; their buttons follow the category and the distribution, and are
    // only locked with the screen.
    grd_Titulo_Pagar->setEnabled(status);
    // Only the locking touches these buttons. When the screen opens they stay as they were, since
    // FormShow settles them through the category and the distribution.
    if (!status)
        habilitaBotoesTitulo(false);
    Edit1->setEnabled(status);
    // "Imp&ostos": the lines' own rules on top of the unlocked screen.
    if (status)
        habilitaBotoesImpostos();
    pnTopoEsquerdo->setEnabled(status);
    if (s != QLatin1String("F") && MainTable && MainTable->Active()) {
        // Comes after the general switch and ignores status: while the note is not closed, the
        // category alone decides whether related documents may be typed. A missing or null setting
        // is not "1" and locks the page.
        const QVariant manual = BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("PERMITIR_DIGITACAO_MANUAL"),
                                           QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
                                           MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
        HabilitaControles(tsDocumentosRelacionados, manual.toString() == QLatin1String("1"));
    }
    // Divergences can be written off only in situation "V".
    const bool v = s == QLatin1String("V");
    b_baixar->setEnabled(v);
    BaixarDivergencias1->setEnabled(v);
    b_reabrir->setEnabled(false);
    ReabrirDivergencias1->setEnabled(false);
    // A cancelled or denied note can be neither closed nor reopened. A closed one keeps the
    // button, which then reads "Reabrir Nota".
    b_conferir_nota->setEnabled(s != QLatin1String("C") && s != QLatin1String("R"));
    FecharNota1->setEnabled(b_conferir_nota->isEnabled());
    btnProtocolo->setEnabled(s == QLatin1String("F"));
    Protocolo1->setEnabled(s == QLatin1String("F"));
    GrContrato->setEnabled(s == QLatin1String("A") || s == QLatin1String("D"));
    // An imported note keeps what its XML gave; its IPI stays open while the note is.
    if (MainTable && MainTable->State() == TDataSetState::dsEdit && MainTable->FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1) {
        // Applies only while an imported note is in edit state. It must follow the general switch
        // above, which would otherwise open some of these controls again.
        for (QWidget *w : std::initializer_list<QWidget *>{tbsTransporte, tbsContabil, tbsEnergia, GrRecepcao, pnComissaoVenda})
            HabilitaControles(w, false);
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit32, DBEdit_ChaveAcessoNFe, DBEdtPesoBruto, DBEdtPesoLiquido})
            HabilitaCampo(w, false);
        // IPI is treated apart from the other imported values: it stays open unless the situation
        // is C, F, O or R. Both enabled and read-only are set, so neither can contradict the
        // other.
        const bool ipi = s != QLatin1String("C") && s != QLatin1String("F") && s != QLatin1String("O") && s != QLatin1String("R");
        DBEdtIPI->setEnabled(ipi);
        DBEdtIPI->SetReadOnly(!ipi);
    }
    // A return whose order was charged by card keeps the financial rule it has.
    if (GrRegraFinanceira->isVisibleTo(GrBoletim) && MainTable && MainTable->Active())
        GrRegraFinanceira->setEnabled(!PossuiBoletimPedidoCartao(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat()));
}

// Tells whether some occurrence report of the note refers to an order whose billing kind has type
// 'CT'. NVL is needed because a null OPERACAO compared with 'R' is neither true nor false, and the
// row would drop out. COUNT returns one row even when nothing matches, so the result needs no test
// for empty.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao(double sequencial_nota_entrada)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                         "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                                         "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                                         " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R' AND E.TIPO = 'CT'"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// A coarser switch than ativaDesativaTela, which FormShow uses for the wait for analysis. Inside
// this method the name habilita is the parameter and hides the helper function of the same name.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTela(bool habilita)
{
    pnTopoEsquerdo->setEnabled(habilita);
    B_Grava->setEnabled(habilita);
    b_conferir_nota->setEnabled(habilita);
    btnProtocolo->setEnabled(habilita);
    // The conference page stays out of this because it holds the button that sends the note to
    // analysis: a disabled page would disable its children too. The items page and the purchase
    // divergences are left alone as well.
    for (TTabSheet *aba : findChildren<TTabSheet *>())
        if (aba != TabSheetConferencia && aba != TabSheetItens && aba->objectName() != QLatin1String("tsDivergenciasCompra"))
            aba->setEnabled(habilita);
    for (TGroupBox *g : findChildren<TGroupBox *>())
        g->setEnabled(habilita);
    // Stays available whatever the argument says. Callers that need it off must switch it off
    // afterwards.
    btnEnviarAnalise->setEnabled(true);
}

// Once the note has an item or a payable, the header values listed below are frozen: party,
// currency, kind, series, numbers and dates. The first query with a row is enough. A query already
// open is not read again, so the caller must reopen it if its rows may have changed.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos()
{
    if (!MainTable || !MainTable->Active())
        return;
    for (TQuery *q : {Q_Item_Entrada, Q_Titulo_Pagar})
        if (!q->Active())
            reabreNaNota(q);
    const bool preso = !Q_Item_Entrada->IsEmpty() || !Q_Titulo_Pagar->IsEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit25, DBEdit30, DBEdit1, DBEdtCNPJPessoa, DBEdit31, DBEdit2, DBEdit3})
        w->setEnabled(!preso);
    // Reads the present state of the category edit, so DBEdit28 has to be switched before this
    // runs, as FormShow does.
    DBEdit4->setEnabled(!preso && DBEdit28->isEnabled());
    for (TDBDateEdit *d : {DBDateEdit1, dbDataEmissao})
        dataEditavel(d, !preso);
}

// The upper panel would remain as an empty strip if all its tabs were hidden. Call this after any
// change to the visibility of the three tabs.
void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    pnlPageControl2->setVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

// Closes and opens the note's query and returns to the same record by its key. The key must be
// read before the close. If the query was not open there is no key, and it is simply opened
// without a search.
void TF_Nota_Entrada_Detalhe_Novo::RecarregaNotaAtual()
{
    TQuery *q = MainTable;
    if (!q)
        return;
    const QVariant chave = q->Active() ? q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value() : QVariant();
    TF_Nota_Entrada_Novo *ws = F_Nota_Entrada_Novo;
    // The workspace is disabled while the query is closed, so nobody can act on a list without
    // rows. It is enabled again on both ways out, and an error goes on to the caller.
    if (ws)
        ws->setEnabled(false);
    try {
        q->Close();
        q->Open();
        if (!chave.isNull())
            q->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
    } catch (...) {
        if (ws)
            ws->setEnabled(true);
        throw;
    }
    if (ws)
        ws->setEnabled(true);
}

// ---- model, series, energy ----------------------------------------------------------------------

namespace {

bool transporte(const QString &modelo)
{
    return modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
}

}  // namespace

// Accepts or refuses the typed document model, then adjusts the energy, transport and access key
// parts to it. Does nothing unless the note is in insert or edit. The model chosen in the search
// window passes through here too, so both ways obey the same rules.
void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    auto campo = [n](const char *c) { return n->FieldByName(QString::fromLatin1(c)); };
    const QString modelo = campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
    // An empty model is allowed: its description and key are cleared and no message is shown. The
    // last accepted model is kept, so typing the same one again does not count as a change.
    if (modelo.isEmpty()) {
        campo("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(QString());
        campo("ID_MODELO_DOCUMENTO_EFD")->Clear();
    } else {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ Descricao, id_modelo_documento_efd FROM NOVRA_fis.modelo_documento_efd\n"
                                             " WHERE codigo = :codigo"));
        q->ParamByName(QStringLiteral("codigo"))->SetAsString(modelo);
        q->Open();
        if (q->IsEmpty()) {
            // The description and key of the former model are removed before the message, so the
            // note does not keep them beside a code that does not exist. Abort then ends the
            // handler, and nothing further down runs.
            campo("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(QString());
            campo("ID_MODELO_DOCUMENTO_EFD")->Clear();
            MessageBox(QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
            if (isVisible())
                DBEdtModeloDocumento->setFocus();
            Abort();
        }
        campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(q->Fields(0)->Value());
        campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(q->Fields(1)->Value());
        ConfiguraNotaEnergia();
        // The transport part is redone only when the model differs from the last accepted one.
        // Going from "57" to "55" hides the page and clears the freight type and the modality;
        // from "55" to "57" shows it. Between two models that are not for transport the freight
        // data is left alone.
        if (modelo != v_codigo_modelo_documento_old) {
            if (!transporte(modelo) && NFeEstorno != 1) {
                tbsTransporte->SetTabVisible(false);
                if (transporte(v_codigo_modelo_documento_old)) {
                    campo("TIPO_FRETE")->Clear();
                    // These fields are looked up with FindField because the note's query may lack
                    // them; a missing one is skipped instead of raising an error.
                    for (const char *c : {"CODIGO_MODALIDADE_TRANSPORTE", "ID_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP"})
                        if (TField *f = n->FindField(QString::fromLatin1(c)))
                            f->Clear();
                }
            } else if (!tbsTransporte->TabVisible()) {
                tbsTransporte->SetTabVisible(true);
            }
            exibePageControlInferior();
            SugereTransportadoraEmitente();
            ConfiguraTransporte();
            v_codigo_modelo_documento_old = modelo;
        }
    }
    // Runs after ID_MODELO_DOCUMENTO_EFD has been written or cleared, because the access key's
    // state is looked up through that field.
    ExibeChaveAcesso();
    ModeloAlteradoChaveAcesso();
    if (modelo != QLatin1String("55"))
        ErroChaveAcessoSefaz = QStringLiteral("N");
}

void TF_Nota_Entrada_Detalhe_Novo::B_ModeloDocumentoClick(QObject *)
{
    if (isVisible() && DBEdtModeloDocumento->isEnabled())
        DBEdtModeloDocumento->setFocus();
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1498*/ Codigo \"Código\", Descricao \"Descrição\" FROM novra_fis.modelo_documento_efd\n"
                                                     "Where Descricao Like :WordSearch "),
                                      1, true);
    // A null result means that nothing was chosen. The search also works on a note that is only
    // being viewed, but then the choice is not written.
    if (v.isNull() || !editando(MainTable))
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->SetAsString(v.toString());
    // Setting the field by code triggers no exit, so the handler is called by hand to validate the
    // code and fill in the description and key.
    DBEdtModeloDocumentoExit(DBEdtModeloDocumento);
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso()
{
    TDataSet *n = MainTable;
    const QVariant eletronico = BuscaValor(QStringLiteral("NOVRA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"), QStringLiteral("ID_MODELO_DOCUMENTO_EFD"),
                                           QString(), n->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value());
    // The key can be typed only for an electronic model on a note whose IMPRIME_NOTA is 0. Without
    // a model the lookup gives null, which reads as 0 and locks the edit.
    habilita(DBEdit_ChaveAcessoNFe, n->FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsInteger() == 0 && eletronico.toInt() == 1);
}

// Rewrites the typed series with the mask of the document model: with a mask of '000', "1" becomes
// "001". An empty series, a model without a mask or a note that is not being edited leaves it
// unchanged.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n) || !Q_EspecieSerie->Active() || Q_EspecieSerie->IsEmpty() || Q_EspecieSerie->FieldByName(QStringLiteral("FORMATO_SERIE"))->IsNull())
        return;
    const QString serie = n->FieldByName(QStringLiteral("SERIE"))->AsString().trimmed();
    if (serie.isEmpty())
        return;
    // The typed series travels bound; a text that is no number is the server's refusal, and the
    // series stays as typed.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), EF.FORMATO_SERIE)) SERIE_FORMATADA\n"
                                         "  FROM NOVRA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO = :CODIGO"));
    q->ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(n->FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->Value());
    q->Open();
    // A null result does not overwrite what the user typed.
    if (!q->IsEmpty() && !q->Fields(0)->IsNull())
        n->FieldByName(QStringLiteral("SERIE"))->SetValue(q->Fields(0)->Value());
}

// Shows the energy page for models 06, 28 and 29 and suggests the company's codes. For other
// models both codes go to 0 and the page is hidden. FormShow also calls this for notes that are
// just being viewed, which is why each write goes through the guard below.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraNotaEnergia()
{
    TDataSet *n = MainTable;
    const QString modelo = n->FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString().trimmed();
    const bool energia = modelo == QLatin1String("06") || modelo == QLatin1String("28") || modelo == QLatin1String("29");
    TField *ligacao = n->FieldByName(QStringLiteral("CODIGO_TIPO_LIGACAO"));
    TField *tensao = n->FieldByName(QStringLiteral("CODIGO_GRUPO_TENSAO"));
    // Null reads as 0 here: a note without codes is left as it is, so that only looking at it
    // changes nothing.
    auto escreve = [n](TField *f, const QVariant &v) {
        // Three cases write nothing: null against 0, an equal value, and a note not in edit. So
        // null with 0 stays null and 3 with 3 stays untouched, while 3 with 0 is written if the
        // note is being edited.
        if ((f->IsNull() && v.toDouble() == 0) || (!f->IsNull() && f->AsFloat() == v.toDouble()) || !editando(n))
            return;
        f->SetValue(v);
    };
    if (!energia) {
        escreve(ligacao, 0);
        escreve(tensao, 0);
        tbsEnergia->SetTabVisible(false);
        return;
    }
    tbsEnergia->SetTabVisible(true);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM NOVRA_MAT.PARAMETRO_MATERIAIS\n"
                                         " WHERE CODIGO_EMPRESA =:codigo_empresa"));
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    q->Open();
    if (q->IsEmpty())
        return;
    // The company's default only fills a gap: the note's own code must be null or 0 and the
    // default greater than 0. Each of the two codes is judged apart.
    if (ligacao->AsFloat() == 0 && q->Fields(0)->AsFloat() > 0)
        escreve(ligacao, q->Fields(0)->Value());
    if (tensao->AsFloat() == 0 && q->Fields(1)->AsFloat() > 0)
        escreve(tensao, q->Fields(1)->Value());
}

// ---- show ----------------------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Novo::distribuicaoFinanceiraVisivel(bool inserindo) const
{
    // A null start day means that the distribution is not in use, for new notes as well. Otherwise
    // a new note always has it, and a stored one from the start day on: with a start on the 10th,
    // a note entered on the 10th shows it and one of the 9th does not. Times of day are cut off
    // before comparing.
    const QVariant desde = ValorConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    if (desde.isNull())
        return false;
    if (inserindo)
        return true;
    TField *entrada = MainTable->FieldByName(QStringLiteral("DATA_ENTRADA"));
    return !entrada->IsNull() && desde.toDateTime().date() <= entrada->AsDateTime().date();
}

// Prepares the whole screen for the note now current. Values are reset first, then the queries are
// opened, then the category's switches read, and the locking comes near the end, as it depends on
// all of these. It must also work on a hidden form, so each focus change is tested against
// isVisible.
void TF_Nota_Entrada_Detalhe_Novo::FormShow()
{
    // The pages set by the show run no tab entry; the show runs the one it means below.
    m_exibindo = true;
    // Holds a reference to the flag and clears it when the method ends, also through an exception;
    // a flag left on would keep later page changes from running their entry.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_exibindo};
    TDataSet *n = MainTable;
    auto campo = [n](const char *c) { return n->FieldByName(QString::fromLatin1(c)); };
    // Stays off while the fields are being laid out and is switched on again near the end, after
    // AlternaCamposTransparentes.
    V_Carrega_CPF_CNPJ = false;
    if (isVisible())
        setWindowState(windowState() | Qt::WindowMaximized);
    v_credito_icms_ativo_permanente = 0;
    nao_gravou_detalhe = false;
    v_larguracoluna = 193;
    utiliza_registroc100 = 0;
    vObrigatorioTituloPagar = 0;
    vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = DBEdit1;
    // What is kept here is the supplier's code, read from CODIGO_FORNECEDOR.
    vCGCFornecedorold = campo("CODIGO_FORNECEDOR")->AsString();
    // A hidden form takes no focus (the unattended imports show it without showing it).
    if (isVisible())
        TF_DetailGrid2::FormShow();
    quebraPeso = 0;
    utilizaQuantidadeCaixa = 0;
    vNFE_Produtor_Rural = 0;
    const bool inserindo = n->State() == TDataSetState::dsInsert;
    auxT = inserindo ? 0 : 1;
    // Marks a note that was already stored when it was opened. B_GravaClick writes the audit line
    // about a changed number only for such a note.
    m_aberta = !inserindo;
    v_codigo_cliente_old = campo("CODIGO_CLIENTE")->AsFloat();
    v_codigo_fornecedor_old = campo("CODIGO_FORNECEDOR")->AsFloat();
    GERAR_ITEM_ENTRADA = quint8(ValorConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt());
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Parametros->Open();
    // Reopened at every show, because their rows belong to the note. The two energy lists further
    // down do not depend on it and are opened once and kept.
    for (TQuery *q : {Q_Ordem_Compra_Entregue, Q_Titulo_Pagar, Q_BO})
        reabreNaNota(q);
    exibeAnexosEHistorico();
    abreDistribuicao();
    reabreItensSelecionando();
    for (TQuery *q : {qryTipoLigacao, qryGrupoTensao})
        if (!q->Active())
            q->Open();
    ConfiguraNotaEnergia();
    PageControl1->SetActivePage(TabSheetItens);
    PageControlConferencia->setCurrentIndex(0);
    layoutPorConfiguracao();
    GrOrdemCompra->setEnabled(campo("ORIGEM")->AsString() != QLatin1String("R"));
    // A first setting for the payables' buttons; the new-note case, the locking and
    // ajustaDistribuicao can change it further down.
    habilitaBotoesTitulo(campo("ORIGEM")->AsString() != QLatin1String("R") && v_credito_icms_ativo_permanente == 0);
    // The screen laid out for the note's category.
    DBEdit28Exit(this);

    if (inserindo) {
        // Category and currency can be chosen only while the note is new; the other branch locks
        // both, with their search buttons, for a stored one.
        habilita(DBEdit28, true);
        b_categoria->setEnabled(true);
        habilita(DBEdit31, true);
        b_moeda->setEnabled(true);
        if (isVisible())
            for (QWidget *w : std::initializer_list<QWidget *>{DBEdit28, DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem})
                if (w->isVisible() && w->isEnabled()) {
                    w->setFocus();
                    break;
                }
    } else {
        habilita(DBEdit28, false);
        b_categoria->setEnabled(false);
        habilita(DBEdit31, false);
        b_moeda->setEnabled(false);
        if (isVisible() && DBEdit4->isVisible() && DBEdit4->isEnabled())
            DBEdit4->setFocus();
    }
    // The number as stored, before the user can change it. B_GravaClick compares it with the
    // number being saved.
    if (n->State() == TDataSetState::dsEdit)
        numero_antigo = campo("NOTA_ENTRADA")->AsFloat();

    // The financial distribution from the configured day on.
    GrCusto->setVisible(distribuicaoFinanceiraVisivel(inserindo));
    // A new note under the cost system waits for its distribution before its titles.
    if (inserindo && GrCusto->isVisibleTo(TabSheetCusto))
        habilitaBotoesTitulo(false);

    plano_contas_unificado = ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    mostraContabil();
    auto categoria = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.* FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C"));
    categoria->ParamByName(QStringLiteral("C"))->SetValue(campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    categoria->Open();
    // Gives null when the note has no category or the category is not found. Null turns into 0 in
    // the conversions below, so every switch is then off, except the one for the purchase order.
    auto flag = [&](const char *c) { return categoria->IsEmpty() ? QVariant() : categoria->FieldByName(QString::fromLatin1(c))->Value(); };
    // Here a missing value counts as 1: the purchase order is required unless the category clearly
    // says otherwise.
    obriga_ordem_compra = flag("OBRIGATORIO_ORDEM_COMPRA").isNull() ? 1 : flag("OBRIGATORIO_ORDEM_COMPRA").toInt();
    contrato_despesa = flag("CONTRATO_DESPESA").toInt();
    valida_comissao = flag("VALIDA_COMISSAO").toInt() == 1;
    valida_comissao_compra = flag("VALIDA_COMISSAO_COMPRA").toInt() == 1;
    valida_fechamento_frete_compra = flag("VALIDA_FECHAMENTO_FRETE_COMPRA").toInt() == 1;
    solicita_boletim_ocorrencia = flag("SOLICITAR_BOLETIM_OCORRENCIA").toInt();
    exige_ordem_abastecimento = flag("EXIGE_ORDEM_ABASTECIMENTO").toInt();
    utiliza_registroc100 = flag("EFD_REGISTROC100").toInt();
    vObrigatorioTituloPagar = flag("OBRIGATORIO_TITULO_PAGAR").toInt();
    vRealizaApontamentoRetornoNotaRemessa = flag("REALIZAR_APONTAMENTO_RET_REM").toInt();

    auto workflow = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ MAX(NVL(ATIVO, 0)) FROM NOVRA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    workflow->Open();
    // MAX without grouping returns one row even if no group matches, so the field can be read
    // without testing for an empty result.
    utiliza_workflow = workflow->Fields(0)->AsInteger();
    // The requester is asked for only with the workflow active, the order not required and no
    // expense contract. B_GravaClick demands the field only while this panel is shown.
    pnSolicitante->setVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);

    ExibePaineisComissao();
    reabreNaNota(qryOrdCompAnimais);
    valida_ordem_compra_animais = true;
    // The old and new totals start out equal, so a later comparison sees no change until one is
    // really made.
    new_despesas_acessorias = old_despesas_acessorias = campo("DESPESAS_ACESSORIAS")->AsFloat();
    new_total_produtos = old_total_produtos = campo("TOTAL_PRODUTOS")->AsFloat();
    new_descontos = old_descontos = campo("DESCONTOS")->AsFloat();
    if (F_Nota_Entrada_Detalhe_Item_Novo)
        F_Nota_Entrada_Detalhe_Item_Novo->configurarCampoDesconto(QStringLiteral("N"), 0, 0);

    const bool iva = F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_ConfigNovra->Active()
                     && F_Nota_Entrada_Novo->Q_ConfigNovra->FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
    // The title says IVA only if the configuration query is open and gives country code 5860;
    // without a workspace or an open query the longer title is used.
    GrIcmsIpi->setTitle(iva ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    exibeCartaFrete();
    if (TField *placa = n->FindField(QStringLiteral("UTILIZA_PLACA")))
        ExibePlacaVeiculo(placa->AsInteger() == 1);

    habilitaDesabilitaCampos();
    const QString s = situacao();
    // Besides the three final situations, "O" also keeps the screen locked.
    const bool ativa = s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R") && s != QLatin1String("O");
    ativaDesativaTela(ativa);
    exibePageControlInferior();
    Q_EspecieSerie->Close();
    Q_EspecieSerie->ParamByName(QStringLiteral("CODIGO"))->SetValue(campo("CODIGO_MODELO_DOCUMENTO")->Value());
    Q_EspecieSerie->Open();

    // Taken after the setup, so that leaving the model edit without changing it does not redo the
    // transport part.
    v_codigo_modelo_documento_old = campo("CODIGO_MODELO_DOCUMENTO")->AsString();
    v_sequencial_categoria_entrada_old = campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
    ErroChaveAcessoSefaz = QStringLiteral("N");
    v_ChaveAcessoNfe.clear();
    imgChaveValidaSefaz->setVisible(false);
    IniciaPainelChaveAcesso();
    if (encontrouDivergencia)
        PageControl1->SetActivePage(TabSheetConferencia);
    AlternaCamposTransparentes();
    V_Carrega_CPF_CNPJ = true;
    // This tests SITUACAO_NOTA, a different field from the SITUACAO that situacao() returns and
    // that s holds.
    if (campo("SITUACAO_NOTA")->AsString() != QLatin1String("O")) {
        HabilitaTela(true);
        // HabilitaTela has just enabled both buttons regardless of the situation, so their rules
        // are applied once more.
        b_conferir_nota->setEnabled(s != QLatin1String("C") && s != QLatin1String("R"));
        btnProtocolo->setEnabled(s == QLatin1String("F"));
    } else {
        // Awaiting analysis: nothing but the analysis itself until it comes back.
        HabilitaTela(false);
        ativaDesativaTela(false);
        b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
        FecharNota1->setText(QStringLiteral("Fechar Nota"));
        b_conferir_nota->setEnabled(false);
        FecharNota1->setEnabled(false);
        // The button stands on the conference page, which ativaDesativaTela(false) has just
        // locked, so it has to be enabled last.
        btnEnviarAnalise->setEnabled(true);
    }
    // A note the XML import made under an expense contract: the instalment the import chose.
    if (NotaImportadaXML && contrato_despesa == 1 && F_Nota_Entrada_Novo) {
        // The field can be written only in insert or edit state. The exit handler is then called
        // as if the user had typed the instalment.
        if (!nota_entrada::editando(n))
            n->Edit();
        campo("NUMERO_TITULO")->SetAsString(F_Nota_Entrada_Novo->v_numero_titulo);
        edtParcelaExit(edtParcela);
    }
    exibeDocumentosRelacionados();
    exibeInvoices();
    exibeFreteNotas();
    ExibeBotaoHistoricoOC();
    exibeOrdensAbastecimento();
    ajustaDistribuicao();  // the distribution's totals have the last word on the title buttons
    // Cleared here, before the helper above does so at the end, because the page change below must
    // count as a real entry. If the conference page is the active one, its entry was held back
    // until now.
    m_exibindo = false;
    if (PageControl1->ActivePage() == TabSheetConferencia)
        PageControl1Change(PageControl1);
}

// ---- save, new, close ----------------------------------------------------------------------------

// The audit line of a note whose number changed, written once its save has committed.
void TF_Nota_Entrada_Detalhe_Novo::gravaAuditoriaNumero(double antigo, double novo)
{
    // Asks the database for the user of the session, so the log names the account that is
    // connected there. The day also comes from the server and not from the local clock.
    auto q = NovaConsulta(QStringLiteral("select /*PRG #1754*/ user from dual"));
    q->Open();
    Usuario = q->Fields(0)->AsString();
    // For a number changed from 1200 to 1250 the text reads "(Alteração) Numero Antigo da Nota:
    // 1200 - Numero Novo da Nota: 1250", followed by the user and the day.
    Log_Novra = QStringLiteral("(Alteração) Numero Antigo da Nota: ") + textoNumero(antigo) + QStringLiteral(" - ") + QStringLiteral("Numero Novo da Nota: ")
                + textoNumero(novo) + QStringLiteral(" - Usuário: ") + Usuario + QStringLiteral(" - Data: ")
                + DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    GravaLogAuditoria(Log_Novra, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
}

// Judges the divergences, asks for a missing requester, runs the close action where it applies,
// saves, writes the audit line and closes the form. Any step that aborts leaves the form open.
void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(QObject *)
{
    TDataSet *n = MainTable;
    bool audita = false;
    double novo = 0;
    // Every save judges the stored note again, also one whose warnings were written off. Where the
    // close action below runs, it is that judgement (run twice, the divergences would show twice);
    // a closed, cancelled or denied note is not judged: the check would overwrite its situation (a
    // cancelled note listed as closed, or a closed one reopened by the button that now reads
    // "&Reabrir Nota").
    const bool fechaAbaixo = n->FieldByName(QStringLiteral("DATA_BAIXA_DIVERGENCIA"))->IsNull() && b_conferir_nota->isEnabled();
    // A note still being inserted is left out of this check, as it has no stored version to judge.
    if (!situacaoFinal() && n->State() != TDataSetState::dsInsert && !fechaAbaixo)
        Verifica_Divergencia();
    // The situation is read again and not reused, because the check just made may have changed it.
    if (!situacaoFinal()) {
        if (GrOrdemCompra->isVisibleTo(this) && pnSolicitante->isVisibleTo(this) && Q_Ordem_Compra_Entregue->Active()
            && Q_Ordem_Compra_Entregue->IsEmpty() && n->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->IsNull()) {
            PageControl1->setCurrentIndex(0);
            if (isVisible() && DBEdtSolicitante->isEnabled())
                DBEdtSolicitante->setFocus();
            MessageBox(QStringLiteral("Informe o solicitante da ordem de compra!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            Abort();
        }
        // Moving the focus makes the control being typed in run its exit first, so that its value
        // is in the note before the close action judges it.
        if (isVisible() && DBEdit1->isEnabled())
            DBEdit1->setFocus();
        if (n->FieldByName(QStringLiteral("DATA_BAIXA_DIVERGENCIA"))->IsNull() && b_conferir_nota->isEnabled())
            b_conferir_notaClick(b_conferir_nota);
        novo = n->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsFloat();
        // Only a note opened as a stored one can have changed its number; for a new one there is
        // no earlier number to compare.
        audita = m_aberta && novo != numero_antigo;
    }
    // Copied before saving and closing, since limpaEstadoDaNota sets numero_antigo back to 0. The
    // log follows Grava, so a save that fails with an error leaves no audit line.
    const double antigo = numero_antigo;
    Grava();
    if (audita)
        gravaAuditoriaNumero(antigo, novo);
    Close();
}

// Finishes the current note before starting another: unless it is final, the close action runs
// first, and a note left in situation "D" stops the change. Only after that is the screen unlocked
// and the former note's state cleared, both before the base class starts the new one.
void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(QObject *sender)
{
    TDataSet *n = MainTable;
    if (!situacaoFinal()) {
        DBEdit1->setEnabled(true);
        DBEdtCNPJPessoa->setEnabled(true);
        if (isVisible())
            DBEdtCNPJPessoa->setFocus();
        Edit1->clear();
        if (n->FieldByName(QStringLiteral("DATA_BAIXA_DIVERGENCIA"))->IsNull() && b_conferir_nota->isEnabled())
            b_conferir_notaClick(b_conferir_nota);
        if (situacao() == QLatin1String("D")) {
            // The note still has divergences: it stays, in edit.
            if (!editando(n))
                n->Edit();
            Abort();
        }
    }
    ativaDesativaTela(true);
    limpaEstadoDaNota();
    TF_DetailGrid2::B_NovoClick(sender);
    // The company can be typed on a new note, so it is opened after the base class has done its
    // part.
    habilita(DBEdit5, true);
}

// Asks up to two questions, then lets the base class decide, and only cleans up when the close is
// accepted. A refusal at any point keeps the state of the note, as the user goes on working with
// it.
void TF_Nota_Entrada_Detalhe_Novo::FormCloseQuery(bool &canClose)
{
    TDataSet *n = MainTable;
    if (n && n->Active()) {
        if (TabInvoice->TabVisible() && !valor_total_invoice.isNull()) {
            // Compared in whole cents, because sums of fractions are not exact: 0.1 + 0.2 is not
            // quite 0.3 as a double, but both become 30 here. The question appears only when the
            // cents differ.
            const qint64 invoices = qRound64(valor_total_invoice.toDouble() * 100);
            const qint64 total = qRound64(n->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat() * 100);
            if (invoices != total
                && MessageBox(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                              QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
                       != IDYES) {
                canClose = false;
                return;
            }
        }
        // With this flag set on the workspace, the question about open divergences is skipped.
        const bool aprovacao = F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->v_AprovacaoTituloPagar;
        if (!aprovacao && situacao() == QLatin1String("D")
            && MessageBox(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), QStringLiteral("Confirmação"),
                          MB_YESNO | MB_ICONQUESTION)
                   != IDYES) {
            // The user chose to stay, so the note goes back to edit state and can be corrected at
            // once.
            if (!editando(n))
                n->Edit();
            canClose = false;
            return;
        }
    }
    TF_DetailGrid2::FormCloseQuery(canClose);
    if (!canClose)
        return;
    // The items belong to this note. Closed here, they are read afresh when
    // habilitaDesabilitaCampos next finds the query inactive.
    Q_Item_Entrada->Close();
    TimerSefaz->stop();
    limpaEstadoDaNota();
    // The list read again, on the same note.
    if (n && n->Active()) {
        // An edit state without changes is given up, so that the list can be read again. A note
        // with pending changes stays in edit and is not reloaded, because the reload closes the
        // query that holds them.
        if (editando(n) && !DataSetModificado(n))
            n->Cancel();
        if (!editando(n))
            RecarregaNotaAtual();
    }
}
