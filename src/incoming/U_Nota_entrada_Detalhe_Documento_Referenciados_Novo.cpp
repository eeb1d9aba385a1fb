/*
 * Edits one row of the documents related to an incoming invoice, on five tabs that share the
 * columns of one dataset row. Showing the form picks the tabs from the row's links and the
 * invoice's kind, and sets what may be changed. A lookup button builds a search text, puts the
 * chosen value into the row and runs the field's exit handler. That handler also serves typed
 * values, and fills the dependent columns from the database. Enter handlers and searches leave the
 * previous value and `result` in members that the exit handlers compare, so the order enter,
 * search, exit matters. Both save buttons run the pending exits before they store the row.
 */
#include "incoming/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "incoming/CamposNota.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QVBoxLayout>

// The one current instance, as other forms reach it. The destructor resets it, so a reader has to
// expect null.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo *F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;

namespace {

using nota_entrada::editando;

using nota_entrada::campo;

// Sets the named columns of the row to null. Callers test `editando` first, because a dataset
// refuses changes to a row that is not being edited or inserted.
void limpa(TDataSet *ds, std::initializer_list<const char *> nomes)
{
    for (const char *n : nomes)
        campo(ds, n)->Clear();
}

// Switches a control on or off together with its colour: window colour when it can be typed in,
// menu colour when it cannot. Use this and not a bare setEnabled for edits, or colour and state
// drift apart.
void habilita(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clMenu);
}

// A number of the database written into a search's text (searches take no binds).
QString numeroSql(double v) { return QString::number(v, 'f', 0); }

// A typed CNPJ or CPF for a search's text: only what such a document is written with.
QString documentoSql(const QString &texto)
{
    // Callers put the result between quotes in a search's text, where a quote inside it would end
    // the literal. Other characters are dropped, not refused: "12.345'x/6" becomes "12.345/6".
    QString s;
    for (QChar c : texto)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-'))
            s += c;
    return s;
}

// A client counts as the invoice's supplier (:FORN) when the supplier of its entity has that
// code, or, when no supplier shares its entity, when its own code is that.
const QString kClienteDoFornecedor = QStringLiteral(
    "(EXISTS (SELECT 1 FROM NOVRA_MAT.FORNECEDOR FC WHERE FC.ID_ENTIDADE = C.ID_ENTIDADE AND FC.CODIGO_FORNECEDOR = :FORN)\n"
    "      OR (NOT EXISTS (SELECT 1 FROM NOVRA_MAT.FORNECEDOR FC WHERE FC.ID_ENTIDADE = C.ID_ENTIDADE) AND C.CODIGO_CLIENTE = :FORN))");
// The load lists the invoice's supplier carried (as the carrier of its entity) or received notes of.
const QString kRomaneioDoFornecedor = QStringLiteral(
    "(EXISTS (SELECT 1 FROM NOVRA_VEN.TRANSPORTADORA TR JOIN NOVRA_MAT.FORNECEDOR FT ON FT.ID_ENTIDADE = TR.ID_ENTIDADE\n"
    "          WHERE TR.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND FT.CODIGO_FORNECEDOR = :FORN)\n"
    "   OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NR JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NR.CODIGO_CLIENTE\n"
    "          WHERE NR.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND ") + kClienteDoFornecedor + QStringLiteral("))");

}  // namespace

// The source of cattle breeders, shared by the search and by the check of a typed code so that
// both accept the same entities. It ends after the joins, without a WHERE, so a caller can add its
// own. An entity with several matching relationships comes out several times, which is why the
// search says DISTINCT.
QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::PecuaristasFrom()
{
    return QStringLiteral("NOVRA_VEN.ENTIDADE E\n"
                          "  JOIN NOVRA_VEN.RELACIONAMENTO_ENTIDADE RE ON RE.ID_ENTIDADE = E.ID_ENTIDADE\n"
                          "  JOIN NOVRA_VEN.TIPO_ENTIDADE TE ON TE.ID_TIPO_ENTIDADE = RE.TIPO_RELACIONAMENTO AND TE.CODIGO_TIPO_ENTIDADE = 5\n");
}

// The controls exist once this returns, but they have column names only. They show and store
// nothing until `LigaDocumentos` gives them a data source.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo"));
    SetCaption(QStringLiteral("Detalhes Documentos Relacionados"));
    montaTela();
}

// The global is cleared only when it still points here, so destroying an older instance does not
// lose a newer one.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo()
{
    if (F_Nota_entrada_Detalhe_Documento_Referenciados_Novo == this)
        F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;
}

// Builds the tabs first, then locks the fields that are only shown, then connects the handlers.
// The order counts, since the later steps use the controls the earlier ones made. The object names
// count too: the locking step finds its edits by name.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::montaTela()
{
    auto *raiz = new QVBoxLayout(Panel_Client);
    pc_Notas = new TPageControl(Panel_Client);
    pc_Notas->setObjectName(QStringLiteral("pc_Notas"));
    raiz->addWidget(pc_Notas);
    ts_nota_entrada = NovaAba(pc_Notas, QStringLiteral("Nota Entrada"), "ts_nota_entrada");
    ts_nota_saida = NovaAba(pc_Notas, QStringLiteral("Nota Saída"), "ts_nota_saida");
    TabNFP = NovaAba(pc_Notas, QStringLiteral("Recebimento de Gado"), "TabNFP");
    TabNP = NovaAba(pc_Notas, QStringLiteral("Nota Fiscal Produtor"), "TabNP");
    TabCTe = NovaAba(pc_Notas, QStringLiteral("CT-e"), "TabCTe");

    {
        TFormBuilder e(ts_nota_entrada);
        // On this tab CODIGO_FORNECEDOR holds the CNPJ or CPF: the search returns its second
        // column, and the exit handler compares the text with CGC. On the tab "Recebimento de
        // Gado" the same column holds the supplier's code. Changing tabs therefore has to clear
        // it.
        edt_fornecedor_cliente_ne = e.Campo(QStringLiteral("Fornecedor/Cliente"), "edt_fornecedor_cliente_ne", "CODIGO_FORNECEDOR", 140);
        b_fornecedor_cliente_ne = e.Lupa("b_fornecedor_cliente_ne");
        e.Texto("DBTextClienteNE", "CLIENTE_FORNECEDOR", 3);
        e.Linha();
        edt_numero_nota_ne = e.Campo(QStringLiteral("Nº Nota"), "edt_numero_nota_ne", "NUMERO_DOCUMENTO", 100);
        b_numero_nota_ne = e.Lupa("b_numero_nota_ne");
        e.Linha();
        e.Campo(QStringLiteral("Espécie"), "DBEditEspecieNE", "ESPECIE", 60);
        e.Campo(QStringLiteral("Série"), "DBEditSerieNE", "SERIE", 50);
        e.Linha();
        e.Campo(QStringLiteral("Data Entrada"), "DBEditDataEntradaNE", "DATA_ENTRADA", 100);
        e.Linha();
        e.Campo(QStringLiteral("Chave de Acesso"), "DBEditChaveNE", "CHAVE_ACESSO", 330);
        e.Linha();
        // The label and its edit are shown or hidden together in `FormShow`, by the invoice's
        // RATEIO_MANUAL, when the invoice is of kind NE.
        lblValorRateio = e.Rotulo(QStringLiteral("Valor Rateio"), "lblValorRateio");
        DBEditValorRateio = e.Campo(QString(), "DBEditValorRateio", "VALOR_RATEIO", 100);
    }
    {
        TFormBuilder s(ts_nota_saida);
        edt_romaneio_ns = s.Campo(QStringLiteral("Romaneio"), "edt_romaneio_ns", "SEQUENCIAL_ROMANEIO", 100);
        b_romaneio_ns = s.Lupa("b_romaneio_ns");
        s.Linha();
        edt_numero_nota_ns = s.Campo(QStringLiteral("Nº Nota"), "edt_numero_nota_ns", "NUMERO_DOCUMENTO", 100);
        b_numero_nota_ns = s.Lupa("b_numero_nota_ns");
        DBTextClienteNS = s.Texto("DBTextClienteNS", "CLIENTE_FORNECEDOR", 3);
        s.Linha();
        s.Campo(QStringLiteral("Espécie"), "DBEditEspecieNS", "ESPECIE", 60);
        s.Campo(QStringLiteral("Série"), "DBEditSerieNS", "SERIE", 50);
        s.Linha();
        s.Campo(QStringLiteral("Chave de Acesso"), "DBEditChaveNS", "CHAVE_ACESSO", 330);
    }
    {
        TFormBuilder r(TabNFP);
        edtforn = r.Campo(QStringLiteral("Fornecedor"), "edtforn", "CODIGO_FORNECEDOR", 80);
        B_FORN = r.Lupa("B_FORN");
        r.Texto("DBTextFornecedorRG", "DESCRICAO_FORNECEDOR", 3);
        r.Linha();
        EDTnfp = r.Campo(QStringLiteral("Nota"), "EDTnfp", "ID_NOTA_FISCAL_PRODUTOR", 80);
        BT_NFP = r.Lupa("BT_NFP");
        r.Texto("DBTextNotaRG", "DESCRICAO_NOTA", 3);
        r.Linha();
        edtSerie = r.Campo(QStringLiteral("Série"), "edtSerie", "SERIE", 50);
        Editvalor = r.Campo(QStringLiteral("Valor"), "Editvalor", "VALOR_TOTAL", 100);
        r.Linha();
        edtRecebimento = r.Campo(QStringLiteral("Recebimento"), "edtRecebimento", "ID_RECEBIMENTO_GADO", 80);
        b_recebimento = r.Lupa("b_recebimento");
        r.Texto("DBTextFreteRG", "VALOR_FRETE", 2);
        // Series and value come from the chosen producer invoice, filled in by `EDTnfpExit`, so
        // they are not typed.
        for (QWidget *w : std::initializer_list<QWidget *>{edtSerie, Editvalor})
            habilita(w, false);
    }
    {
        TFormBuilder p(TabNP);
        p.Rotulo(QStringLiteral("Modelo Documento Fiscal"));
        DBLookupComboBox1 = p.Poe(new TDBLookupComboBox(TabNP), 3);
        DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
        DBLookupComboBox1->SetDataField(QStringLiteral("NP_MODELO_DOCUMENTO_FISCAL"));
        // A fixed list that needs no table. The numbers are what is stored in
        // NP_MODELO_DOCUMENTO_FISCAL, and `DBLookupComboBox1CloseUp` decides by the same ones: 5,
        // 6 and 7 have a species of their own, the rest share one. A new entry here needs a look
        // at that handler. The query is opened in `preparaProdutor`, not here.
        Q_modeloDocumentoFiscal = NovaQuery(this, QStringLiteral("Q_modeloDocumentoFiscal"),
                                            QStringLiteral("SELECT 1 CODIGO, '1B - Nota Fiscal Avulsa' DESCRICAO FROM DUAL\n"
                                                           "UNION ALL SELECT 4, '04 - Nota Fiscal de Produtor' FROM DUAL\n"
                                                           "UNION ALL SELECT 5, '55 - Nota Fiscal Eletrônica' FROM DUAL\n"
                                                           "UNION ALL SELECT 6, '01 - Nota Fiscal Modelo 1' FROM DUAL\n"
                                                           "UNION ALL SELECT 7, 'GTA - Guia Trânsito Animal' FROM DUAL ORDER BY 1"));
        auto *fonte = new TDataSource(this);
        fonte->SetDataSet(Q_modeloDocumentoFiscal);
        DBLookupComboBox1->ListSource = fonte;
        DBLookupComboBox1->KeyField = QStringLiteral("CODIGO");
        DBLookupComboBox1->ListField = QStringLiteral("DESCRICAO");
        p.Rotulo(QStringLiteral("Espécie"));
        DBComboBox1 = p.Poe(new TDBComboBox(TabNP));
        DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
        DBComboBox1->SetItems({QStringLiteral("NF"), QStringLiteral("NFe"), QStringLiteral("NFP")});
        DBComboBox1->SetDataField(QStringLiteral("ESPECIE"));
        // The species follows from the document model, so it is shown here but set by the model's
        // handler.
        DBComboBox1->setEnabled(false);
        p.Linha();
        DBEdit10ChaveAcesso = p.Campo(QStringLiteral("Chave de Acesso"), "DBEdit10ChaveAcesso", "CHAVE_ACESSO", 330);
        p.Linha();
        DBEdit1 = p.Campo(QStringLiteral(" Número"), "DBEdit1", "NUMERO_DOCUMENTO", 100);
        DBEdit1->setMaxLength(9);
        DBEdit8 = p.Campo(QStringLiteral("Série / Sub-Série"), "DBEdit8", "SERIE", 60);
        p.Linha();
        DBEdit2 = p.Campo(QStringLiteral("Pecuarista"), "DBEdit2", "CODIGO_ENTIDADE", 80);
        SpeedButton3 = p.Lupa("SpeedButton3", QStringLiteral("Pesquisa Proprietários"));
        p.Texto("DBTextPecuarista", "CLIENTE_FORNECEDOR", 3);
        p.Linha();
        DBEdit3 = p.Campo(QStringLiteral("Propriedade Rural"), "DBEdit3", "NP_ID_PROPRIEDADE_RURAL", 80);
        SpeedButton12 = p.Lupa("SpeedButton12", QStringLiteral("Pesquisa Propriedades Rurais"));
        p.Texto("DBTextPropriedadeNP", "DESC_PROPRIEDADE_RURAL", 3);
        p.Linha();
        DBDateEmissaoNP = p.Data(QStringLiteral("Data Emissão"), "DBDateEmissaoNP", "DATA_EMISSAO");
    }
    {
        TFormBuilder c(TabCTe);
        edtNumeroCTe = c.Campo(QStringLiteral("CT-e"), "edtNumeroCTe", "ID_CTE", 80);
        spbBuscaCTe = c.Lupa("spbBuscaCTe");
        c.Texto("DBTextEmitenteCTe", "CLIENTE_FORNECEDOR", 3);
        c.Linha();
        c.Campo(QStringLiteral("Espécie"), "DBEditEspecieCTe", "ESPECIE", 60);
        c.Campo(QStringLiteral("Série"), "DBEditSerieCTe", "SERIE", 50);
        c.Campo(QStringLiteral("Data Emissão"), "DBEditEmissaoCTe", "DATA_EMISSAO", 100);
        c.Linha();
        c.Campo(QStringLiteral("Chave de Acesso"), "DBEditChaveCTe", "CHAVE_ACESSO", 330);
    }
    // What is only shown is never typed in.
    for (const char *n : {"DBEditEspecieNE", "DBEditSerieNE", "DBEditDataEntradaNE", "DBEditChaveNE", "DBEditEspecieNS", "DBEditSerieNS",
                          "DBEditChaveNS", "DBEditEspecieCTe", "DBEditSerieCTe", "DBEditEmissaoCTe", "DBEditChaveCTe"})
        if (auto *w = findChild<TDBEdit *>(QString::fromLatin1(n))) {
            // Disabled and read-only both: the first takes the field out of the tab order and
            // greys it, the second keeps the bound column from being typed over should something
            // enable the field again. A name that finds no edit is skipped without a word, so a
            // renamed control would stay open for typing.
            habilita(w, false);
            w->SetReadOnly(true);
        }

    auto liga = [](TSpeedButton *b, std::function<void(QObject *)> f) { b->OnClick = std::move(f); };
    // Each handler gets the sender passed on. `edt_numero_nota_nsExit` depends on it, as it
    // compares the sender with the search button to tell a found key from a typed number.
    liga(b_fornecedor_cliente_ne, [this](QObject *s) { b_fornecedor_cliente_neClick(s); });
    liga(b_numero_nota_ne, [this](QObject *s) { b_numero_nota_neClick(s); });
    liga(b_romaneio_ns, [this](QObject *s) { b_romaneio_nsClick(s); });
    liga(b_numero_nota_ns, [this](QObject *s) { b_numero_nota_nsClick(s); });
    liga(B_FORN, [this](QObject *s) { B_FORNClick(s); });
    liga(BT_NFP, [this](QObject *s) { BT_NFPClick(s); });
    liga(b_recebimento, [this](QObject *s) { b_recebimentoClick(s); });
    liga(SpeedButton3, [this](QObject *s) { SpeedButton3Click(s); });
    liga(SpeedButton12, [this](QObject *s) { SpeedButton12Click(s); });
    liga(spbBuscaCTe, [this](QObject *s) { spbBuscaCTeClick(s); });
    edt_fornecedor_cliente_ne->OnEnter = [this](QObject *s) { edt_fornecedor_cliente_neEnter(s); };
    edt_fornecedor_cliente_ne->OnExit = [this](QObject *s) { edt_fornecedor_cliente_neExit(s); };
    edt_numero_nota_ne->OnEnter = [this](QObject *s) { edt_numero_nota_neEnter(s); };
    edt_numero_nota_ne->OnExit = [this](QObject *s) { edt_numero_nota_neExit(s); };
    edt_romaneio_ns->OnEnter = [this](QObject *s) { edt_romaneio_nsEnter(s); };
    edt_romaneio_ns->OnExit = [this](QObject *s) { edt_romaneio_nsExit(s); };
    edt_numero_nota_ns->OnEnter = [this](QObject *s) { edt_numero_nota_nsEnter(s); };
    edt_numero_nota_ns->OnExit = [this](QObject *s) { edt_numero_nota_nsExit(s); };
    edtforn->OnExit = [this](QObject *s) { edtfornExit(s); };
    EDTnfp->OnExit = [this](QObject *s) { EDTnfpExit(s); };
    edtRecebimento->OnExit = [this](QObject *s) { edtRecebimentoExit(s); };
    // Closing the list and leaving the field run the same handler, so species and access key also
    // follow a model that was changed from the keyboard without opening the list.
    DBLookupComboBox1->OnCloseUp = [this](QObject *s, int) { DBLookupComboBox1CloseUp(s); };
    DBLookupComboBox1->OnExit = [this](QObject *s) { DBLookupComboBox1CloseUp(s); };
    DBEdit2->OnEnter = [this](QObject *s) { DBEdit2Enter(s); };
    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    edtNumeroCTe->OnEnter = [this](QObject *s) { edtNumeroCTeEnter(s); };
    edtNumeroCTe->OnExit = [this](QObject *s) { edtNumeroCTeExit(s); };
    pc_Notas->OnChange = [this](QObject *s) { pc_NotasChange(s); };
}

// Gives every bound control below this form the data source of the related documents, and makes
// its dataset the row that all handlers work on. The lookup and the combo box are not among the
// three classes searched for, so they are set by hand. A bound control of another new class would
// need its own line here.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::LigaDocumentos(TDataSource *documentos)
{
    m_documentos = documentos;
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(documentos);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(documentos);
    for (TDBDateEdit *d : findChildren<TDBDateEdit *>())
        d->SetDataSource(documentos);
    DBLookupComboBox1->SetDataSource(documentos);
    DBComboBox1->SetDataSource(documentos);
}

// The row being edited: that of the connected source, or the form's own table while none is
// connected. Handlers ask for it each time and keep no pointer, so a change of source takes effect
// at once.
TDataSet *TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::linha() const { return m_documentos ? m_documentos->DataSet() : MainTable; }

// The invoice's own dataset, taken from the open invoice editor. It is null when that editor does
// not exist, so each caller checks before reading a column.
TDataSet *TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::nota() const
{
    return F_Nota_Entrada_Detalhe_Novo ? static_cast<TDataSet *>(F_Nota_Entrada_Detalhe_Novo->MainTable) : nullptr;
}

// The invoice's kind as stored: an invoice without one keeps the new row's three tabs.
QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::tipoNota() const
{
    // Without an editor or with its dataset closed the kind is empty. Then none of the kind
    // branches in `FormShow` applies, and the tabs chosen from the row's state and links stay.
    TDataSet *n = nota();
    return n && n->Active() ? campo(n, "TIPO_DOCUMENTOS_RELACIONADOS")->AsString().trimmed() : QString();
}

// Replaces :FORN in the searches and is bound to it in the exit lookups. Without an invoice editor
// it is 0.
double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::fornecedorAtual() const
{
    TDataSet *n = nota();
    return n ? campo(n, "CODIGO_FORNECEDOR")->AsFloat() : 0;
}

// The key of the invoice that the related documents belong to, used to leave out the invoice
// itself and what it already relates. Without an invoice editor it is 0.
double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::notaAtual() const
{
    TDataSet *n = nota();
    return n ? campo(n, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat() : 0;
}

// ---- frame ---------------------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The tabs the show chooses clear nothing of the row.
    m_exibindo = true;
    // Resets the flag on every way out of the method, an exception included. If it stayed set,
    // `pc_NotasChange` would no longer clear the row when the user changes tabs.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_exibindo};
    TDataSet *d = linha();
    // A request to close belongs to the save that made it. Left set, it would make `B_NovoClick`
    // close the form after a later, ordinary save.
    m_fechar = false;
    // A save that carried only a load list leaves its notes as rows of their own: the row itself
    // goes inside the same transaction.
    OnCommit = [this](bool excluindo) {
        // The key is valid only after `SolicitaFechamento`, so an ordinary save or a deletion
        // passes through here without touching anything. The condition on NOTA_SAIDA_RELACIONADA
        // limits the deletion to a row that names no outgoing invoice itself.
        if (excluindo || !m_fecharLinha.isValid())
            return;
        auto q = NovaConsulta(QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS\n"
                                             " WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID AND NOTA_SAIDA_RELACIONADA IS NULL"));
        q->ParamByName(QStringLiteral("ID"))->SetValue(m_fecharLinha);
        q->ExecSQL();
    };
    // Everything is hidden first, because the form can be shown again for another row and the
    // branches below only turn tabs on.
    for (TTabSheet *t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe})
        t->SetTabVisible(false);
    const QString tipo = tipoNota();
    // Null and 0 both mean that the row has no such link.
    auto tem = [d](const char *c) { return !campo(d, c)->IsNull() && campo(d, c)->AsFloat() != 0; };
    // A saved row opens on the tab of its one link. With ID_NOTA_FISCAL_PRODUTOR = 10 and the
    // other two null or 0, `TabNFP` is shown. A row with no link, or with more than one, falls
    // through to the invoice's kind.
    if (d->State() == TDataSetState::dsEdit) {
        const bool produtor = tem("ID_NOTA_FISCAL_PRODUTOR"), entrada = tem("NOTA_ENTRADA_RELACIONADA"), saida = tem("NOTA_SAIDA_RELACIONADA");
        if (produtor && !entrada && !saida) {
            TabNFP->SetTabVisible(true);
            pc_Notas->SetActivePage(TabNFP);
            B_Grava->setEnabled(true);
            B_Novo->setEnabled(true);
        } else if (saida && !produtor && !entrada) {
            ts_nota_saida->SetTabVisible(true);
            pc_Notas->SetActivePage(ts_nota_saida);
            // An outgoing invoice is not changed, only deleted.
            B_Grava->setEnabled(false);
            B_Novo->setEnabled(false);
            for (QWidget *w : std::initializer_list<QWidget *>{edt_romaneio_ns, edt_numero_nota_ns})
                habilita(w, false);
            b_romaneio_ns->setEnabled(false);
            b_numero_nota_ns->setEnabled(false);
        } else if (entrada && !produtor && !saida) {
            ts_nota_entrada->SetTabVisible(true);
            pc_Notas->SetActivePage(ts_nota_entrada);
            // A saved link to an incoming invoice keeps its supplier and number, so both fields
            // and their searches are locked. Saving stays possible because the apportioned value
            // on the same tab can still change.
            B_Novo->setEnabled(false);
            B_Grava->setEnabled(true);
            for (QWidget *w : std::initializer_list<QWidget *>{edt_fornecedor_cliente_ne, edt_numero_nota_ne})
                habilita(w, false);
            b_fornecedor_cliente_ne->setEnabled(false);
            b_numero_nota_ne->setEnabled(false);
        } else if (tipo == QLatin1String("NP")) {
            // Rows of the kinds NP and CT are recognised by the invoice and not by a link, so they
            // are tested after the three links.
            TabNP->SetTabVisible(true);
            pc_Notas->SetActivePage(TabNP);
            B_Grava->setEnabled(true);
            B_Novo->setEnabled(true);
        } else if (tipo == QLatin1String("CT")) {
            TabCTe->SetTabVisible(true);
            pc_Notas->SetActivePage(TabCTe);
        }
    } else {
        // For a row that is not a saved one in edit, three tabs are offered until the kind narrows
        // them. The controls are switched on one by one because an earlier show for a saved row
        // may have locked them.
        for (TTabSheet *t : {ts_nota_entrada, ts_nota_saida, TabNFP})
            t->SetTabVisible(true);
        B_Grava->setEnabled(true);
        B_Novo->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{edt_romaneio_ns, edt_numero_nota_ns, edt_fornecedor_cliente_ne, edt_numero_nota_ne,
                                                           DBEditValorRateio})
            habilita(w, true);
        for (TSpeedButton *b : {b_romaneio_ns, b_numero_nota_ns, b_fornecedor_cliente_ne, b_numero_nota_ne})
            b->setEnabled(true);
        // A new row starts without document data. The test keeps a dataset that is only being
        // browsed from being written to.
        if (editando(d))
            limpa(d, {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE", "CHAVE_ACESSO", "ESPECIE"});
    }
    // For a new row the invoice's kind decides the tab. A saved row keeps the tab of its own link:
    // with kind NE and a row that links an outgoing invoice, `ts_nota_entrada` is hidden, so `soh`
    // is not called and the outgoing tab stays.
    const bool nova = d->State() == TDataSetState::dsInsert;
    // Leaves one tab visible and makes it the active one. Changing the page here does not clear
    // the row, since `m_exibindo` is still set.
    auto soh = [this](TTabSheet *aba) {
        for (TTabSheet *t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe})
            t->SetTabVisible(t == aba);
        pc_Notas->SetActivePage(aba);
    };
    if (tipo == QLatin1String("NE")) {
        if (nova || ts_nota_entrada->TabVisible())
            soh(ts_nota_entrada);
        TDataSet *n = nota();
        // The apportioned value is typed only when the invoice says 1, for manual. Otherwise label
        // and edit are both hidden.
        const bool manual = n && campo(n, "RATEIO_MANUAL")->AsInteger() == 1;
        lblValorRateio->setVisible(manual);
        DBEditValorRateio->setVisible(manual);
    } else if (tipo == QLatin1String("NS")) {
        if (nova || ts_nota_saida->TabVisible())
            soh(ts_nota_saida);
    } else if (tipo == QLatin1String("RG")) {
        if (nova || TabNFP->TabVisible())
            soh(TabNFP);
    } else if (tipo == QLatin1String("NP")) {
        // The kind NP takes its tab whether the row is new or saved. `preparaProdutor` then fills
        // the defaults of a new row, or puts a saved one into edit.
        soh(TabNP);
        preparaProdutor(nova);
    } else if (tipo == QLatin1String("CT")) {
        soh(TabCTe);
    }
    // The first field is chosen from the page that ended up active, after all the branches above
    // have had their say.
    QWidget *primeiro = nullptr;
    if (pc_Notas->ActivePage() == ts_nota_entrada)
        primeiro = edt_fornecedor_cliente_ne;
    else if (pc_Notas->ActivePage() == ts_nota_saida)
        primeiro = edt_romaneio_ns;
    else if (pc_Notas->ActivePage() == TabNFP)
        primeiro = edtforn;
    else if (pc_Notas->ActivePage() == TabNP)
        primeiro = DBLookupComboBox1;
    else if (pc_Notas->ActivePage() == TabCTe)
        primeiro = edtNumeroCTe;
    // A locked field, as on a saved link, cannot take the focus, and neither can a field of a form
    // that is not on screen yet. In both cases the focus is left where it is.
    if (primeiro && primeiro->isEnabled() && isVisible())
        SetActiveControl(primeiro);
}

// F3 alone presses the search button that belongs to the focused field. The base class sees the
// key first, and if it has set the key to 0 nothing happens here.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_DetailGrid5::FormKeyDown(key, shift);
    if (key != VK_F3 || (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
        return;
    const std::pair<QWidget *, TSpeedButton *> teclas[] = {
        {edt_fornecedor_cliente_ne, b_fornecedor_cliente_ne}, {edt_numero_nota_ne, b_numero_nota_ne}, {edt_romaneio_ns, b_romaneio_ns},
        {edt_numero_nota_ns, b_numero_nota_ns}, {edtforn, B_FORN}, {EDTnfp, BT_NFP}, {edtRecebimento, b_recebimento},
        {edtNumeroCTe, spbBuscaCTe}, {DBEdit2, SpeedButton3}, {DBEdit3, SpeedButton12},
    };
    QWidget *ativo = ActiveControl();
    for (const auto &t : teclas)
        if (t.first == ativo && t.second->isEnabled()) {
            // The key is marked as used before the click, because the click opens the search and
            // returns only when that is closed.
            key = 0;
            t.second->Click();
            return;
        }
}

// Notes that the row only carried a load list, and which row it was. It has to run during the
// save, before the commit: `OnCommit` then deletes that row, and `B_NovoClick` closes the form.
// Both buttons drop the key right after `Grava`, so a later call would leave it waiting for the
// next save.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SolicitaFechamento()
{
    m_fechar = true;
    m_fecharLinha = campo(linha(), "ID_NOTA_ENTRADA_DOCUMENTOS")->Value();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClick(QObject *)
{
    // Moving the focus to the tab's first field makes the field being typed in lose it, so its
    // text reaches the row before the save. It also leaves the cursor where the next row starts.
    QWidget *primeiro = nullptr;
    if (ts_nota_entrada->TabVisible())
        primeiro = edt_fornecedor_cliente_ne;
    else if (ts_nota_saida->TabVisible())
        primeiro = edt_romaneio_ns;
    else if (TabNFP->TabVisible())
        primeiro = edtforn;
    if (primeiro && primeiro->isEnabled() && isVisible())
        SetActiveControl(primeiro);
    // Has to come before `Grava` so that the row is stored with what the exit handlers look up. An
    // `Abort` raised on the way leaves this method too, and nothing is saved.
    ExecutaOnExit();
    Grava();
    // The key has served its save. Kept, it would make the next commit delete by it again.
    m_fecharLinha = QVariant();
    if (m_fechar) {
        // A load list was expanded: the editor closes instead of starting the next row.
        Close();
        return;
    }
    // The keys of the document just saved must not pass into the next row, so they are dropped
    // before `Novo` starts it.
    nota_entrada_relacionada = QVariant();
    nota_saida_relacionada = QVariant();
    result = QVariant();
    Novo();
    // The form is already on screen, so no show event comes for the new row. Calling `FormShow`
    // directly picks the tabs again and opens the fields that may have been locked.
    if (ShowHandlerAttached())
        FormShow();
}

// The same save as in `B_NovoClick`, but the form closes afterwards in each case, so `m_fechar`
// need not be looked at.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_GravaClick(QObject *)
{
    ExecutaOnExit();
    Grava();
    m_fecharLinha = QVariant();
    Close();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::pc_NotasChange(QObject *)
{
    // Only a change made by the user clears the row. While `FormShow` picks the page, clearing
    // would wipe the saved document it is about to display.
    if (!m_exibindo)
        limparCampos();
}

// The tabs share columns, NUMERO_DOCUMENTO for example on four of them, so what one tab filled
// would appear on the next as if it were its own. The list is longer than that of `FormShow`, as
// it also covers descriptions, freight, cattle receiving and CT-e. The keys in memory are dropped
// even when the row cannot be edited.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limparCampos()
{
    TDataSet *d = linha();
    if (editando(d))
        limpa(d, {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE", "CHAVE_ACESSO", "ESPECIE",
                  "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA", "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE"});
    nota_entrada_relacionada = QVariant();
    nota_saida_relacionada = QVariant();
}

// The common path of most searches: run the text, put the chosen value into the edit's own column,
// then run its exit handler with the button as sender. `resultField` counts the selected columns
// from 1. The value may be a key that does not belong in the column for long: the note searches
// put a sequential key into NUMERO_DOCUMENTO, and the exit handler replaces it with the note's
// number.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pesquisaClick(TDBEdit *edit, const QString &sql, QObject *sender, int resultField)
{
    sql_busca = sql;
    result = F_PesquisaGlobal2->Open(sql, resultField, 1, 1, pgWordSearch);
    TDataSet *d = linha();
    TField *f = d->FieldByName(edit->DataLink.FieldName());
    if (!editando(d))
        return;
    // A search left without a choice empties the field. The exit handler is not run then, so the
    // columns that depend on the field keep their content at this point.
    if (result.isNull()) {
        f->Clear();
        return;
    }
    f->SetValue(result);
    if (edit->OnExit)
        edit->OnExit(sender);
}

// ---- "Nota Entrada" ------------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neEnter(QObject *)
{
    // Kept for the exit handler, which looks the supplier up and clears the note only when the
    // text has changed.
    cgc_anterior = campo(linha(), "CODIGO_FORNECEDOR")->AsString();
    result = QVariant();
}

// Offers the clients and suppliers that have at least one incoming invoice. Column 2, the CNPJ, is
// taken and not the code, because clients and suppliers are numbered in separate tables and a code
// would not tell which of them is meant.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_cliente_neClick(QObject *)
{
    b_pesquisaClick(edt_fornecedor_cliente_ne,
                    QStringLiteral("SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\", C.CODIGO_CLIENTE \"Código\" FROM NOVRA_FIN.CLIENTE C\n"
                                   " WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE)\n"
                                   "UNION\n"
                                   "SELECT F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR FROM NOVRA_MAT.FORNECEDOR F\n"
                                   " WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)"),
                    b_fornecedor_cliente_ne, 2);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neExit(QObject *)
{
    TDataSet *d = linha();
    cgc_atual = campo(d, "CODIGO_FORNECEDOR")->AsString();
    // After entering and leaving without a change, the note already chosen stays.
    if (!editando(d) || cgc_atual == cgc_anterior)
        return;
    // The note belonged to the former supplier, so its data goes. The comparison value is renewed
    // at once, so a second run of this handler during the save finds no change and clears nothing.
    limpa(d, {"CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"});
    cgc_anterior = cgc_atual;
    if (cgc_atual.trimmed().isEmpty())
        return;
    // The number is compared as stored, punctuation included. UNION joins a company that is both
    // client and supplier under one name into a single row. When nothing is found, the name stays
    // empty and no message is shown.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ c.razao_social FROM NOVRA_FIN.CLIENTE c WHERE c.CGC = :CGC\n"
                                         "UNION\n"
                                         "SELECT f.razao_social FROM NOVRA_MAT.FORNECEDOR f WHERE f.CGC = :CGC"));
    q->ParamByName(QStringLiteral("CGC"))->SetAsString(cgc_atual.trimmed());
    q->Open();
    if (!q->IsEmpty())
        campo(d, "CLIENTE_FORNECEDOR")->SetValue(q->Fields(0)->Value());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neEnter(QObject *)
{
    // An empty `result` tells the exit handler that the number was typed and has to be looked up.
    // A search sets it in between.
    result = QVariant();
    seq_anterior = campo(linha(), "NUMERO_DOCUMENTO")->AsString();
}

namespace {

// The incoming invoices of clients and suppliers: not cancelled or denied, not this one and not
// yet related to it (%1 this invoice; %2 an extra condition).
QString notasEntradaDisponiveis(const QString &colunasCliente, const QString &colunasFornecedor, const QString &condicao)
{
    // The condition is used in both halves of the union, so `condicao` must begin with AND and may
    // name only N and X. The NVL matters: a null SITUACAO compared with NOT IN gives unknown, and
    // the note would disappear from the list.
    const QString resto = QStringLiteral("   AND NVL(N.SITUACAO, ' ') NOT IN ('R', 'C') AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA\n"
                                         "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         "                      AND D.NOTA_ENTRADA_RELACIONADA = N.SEQUENCIAL_NOTA_ENTRADA)")
                          + condicao;
    // X stands for the client in the first half and for the supplier in the second, which lets one
    // condition on X.CGC serve both. WHERE 1 = 1 is there so that each added condition can start
    // with AND.
    return QStringLiteral("SELECT /*PRG #1754*/ ") + colunasCliente
           + QStringLiteral("\n  FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_FIN.CLIENTE X ON X.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n WHERE 1 = 1\n") + resto
           + QStringLiteral("\nUNION\nSELECT ") + colunasFornecedor
           + QStringLiteral("\n  FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_MAT.FORNECEDOR X ON X.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n WHERE 1 = 1\n") + resto;
}

}  // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_neClick(QObject *)
{
    // With a supplier given only its notes are offered, without one those of all clients and
    // suppliers.
    const QString cgc = documentoSql(campo(linha(), "CODIGO_FORNECEDOR")->AsString().trimmed());
    const QString colunas = QStringLiteral("N.NOTA_ENTRADA \"Número Documento\", N.SERIE \"Série\", N.ESPECIE \"Espécie\", X.RAZAO_SOCIAL \"Fornecedor/Cliente\",\n"
                                           "       N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\", N.DATA_ENTRADA \"Data\"");
    QString sql = notasEntradaDisponiveis(colunas, colunas, cgc.isEmpty() ? QString() : QStringLiteral(" AND X.CGC = '") + cgc + QLatin1Char('\''));
    // The searches take no binds, so the placeholder is replaced by the number wherever it occurs,
    // twice in each half.
    sql.replace(QStringLiteral(":NOTA"), numeroSql(notaAtual()));
    // Column 5 is the sequential key. It stands in NUMERO_DOCUMENTO only until
    // `edt_numero_nota_neExit`, which is called from the search, puts the real number there.
    b_pesquisaClick(edt_numero_nota_ne, sql, b_numero_nota_ne, 5);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neExit(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d))
        return;
    const QString numero = campo(d, "NUMERO_DOCUMENTO")->AsString().trimmed();
    // A typed number is turned into the note's key here, by supplier and number together. After a
    // search `result` already holds the key and the lookup is skipped.
    if (result.isNull() && !numero.isEmpty()) {
        bool ok = false;
        const double n = numero.toDouble(&ok);
        auto q = NovaConsulta(notasEntradaDisponiveis(QStringLiteral("N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\""), QStringLiteral("N.SEQUENCIAL_NOTA_ENTRADA"),
                                                      QStringLiteral(" AND X.CGC = :CGC AND N.NOTA_ENTRADA = :NUMERO")));
        q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(notaAtual());
        q->ParamByName(QStringLiteral("CGC"))->SetAsString(campo(d, "CODIGO_FORNECEDOR")->AsString().trimmed());
        // Text that is no number, such as "12A", is bound as null. Null equals nothing, so no note
        // is found and the database need not convert the text.
        q->ParamByName(QStringLiteral("NUMERO"))->SetValue(ok ? QVariant(n) : QVariant());
        q->Open();
        if (!q->IsEmpty())
            result = q->Fields(0)->Value();
    }
    seq_atual = numero;
    // With the number unchanged, the row and `nota_entrada_relacionada` stay as they were.
    if (seq_atual == seq_anterior)
        return;
    nota_entrada_relacionada = result;
    if (result.isNull()) {
        // No such note: the link set above is null, and the details of the former note go. The
        // number stays as typed so that the user can correct it.
        limpa(d, {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"});
        return;
    }
    // The client is joined only when the note has no supplier, so NVL picks the supplier whenever
    // there is one. A note with supplier 12 and client 40 gives no client row, and the supplier's
    // CNPJ and name are used. The outer joins keep a note without an electronic invoice, and its
    // access key is then null.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(C.CGC, F.CGC) CGC, NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL, N.NOTA_ENTRADA,\n"
                                         "       N.SERIE, N.ESPECIE, N.DATA_ENTRADA, NF.CHAVE_ACESSO\n"
                                         "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                         "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND NVL(N.CODIGO_FORNECEDOR, 0) = 0\n"
                                         "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
                                         "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :S"));
    q->ParamByName(QStringLiteral("S"))->SetAsFloat(result.toDouble());
    q->Open();
    if (q->IsEmpty())
        return;
    campo(d, "CODIGO_FORNECEDOR")->SetValue(q->FieldByName(QStringLiteral("CGC"))->Value());
    // The supplier was written by this code, not typed. Without the new comparison value, leaving
    // the supplier field would look like a change and clear the note just filled in.
    cgc_anterior = campo(d, "CODIGO_FORNECEDOR")->AsString();
    campo(d, "CLIENTE_FORNECEDOR")->SetValue(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    campo(d, "NUMERO_DOCUMENTO")->SetValue(q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->Value());
    for (const char *c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"})
        campo(d, c)->SetValue(q->FieldByName(QString::fromLatin1(c))->Value());
    // From here on the real number is the one compared with. If a search put key 9001 in the field
    // and the note's number is 345, the next exit compares 345 with 345 and does nothing.
    seq_anterior = campo(d, "NUMERO_DOCUMENTO")->AsString();
}

// ---- "Nota Saída" --------------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsEnter(QObject *) { rom_anterior = campo(linha(), "SEQUENCIAL_ROMANEIO")->AsString(); }

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_romaneio_nsClick(QObject *)
{
    // Lists the load lists that concern the invoice's supplier, latest date first.
    // `edt_romaneio_nsExit` checks a typed number with the same condition, so list and check
    // accept the same ones.
    QString sql = QStringLiteral("SELECT /*PRG #1754*/ R.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(R.DATA) \"Data\",\n"
                                 "       NVL(R.PLACA_VEICULO, ' ') || ' / ' || NVL(R.UF_PLACA, ' ') \"Placa / U.F.\"\n"
                                 "  FROM NOVRA_VEN.ROMANEIO R\n WHERE ")
                  + kRomaneioDoFornecedor + QStringLiteral("\n ORDER BY 2 DESC");
    sql.replace(QStringLiteral(":FORN"), numeroSql(fornecedorAtual()));
    b_pesquisaClick(edt_romaneio_ns, sql, b_romaneio_ns, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsExit(QObject *)
{
    TDataSet *d = linha();
    TField *f = campo(d, "SEQUENCIAL_ROMANEIO");
    rom_atual = f->AsString();
    // The load list is optional. Left empty, the outgoing invoices are looked for by supplier
    // instead.
    if (!editando(d) || rom_atual.trimmed().isEmpty())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM NOVRA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND ")
                          + kRomaneioDoFornecedor);
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(f->AsFloat());
    q->ParamByName(QStringLiteral("FORN"))->SetAsFloat(fornecedorAtual());
    q->Open();
    // A load list that has nothing to do with the supplier is refused: the field is emptied and
    // gets the focus back. `Abort` raises a silent exception, so whatever called this handler
    // stops as well and does not go on with the row.
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota ") + QLatin1Char('\n')
                       + QStringLiteral("ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        f->Clear();
        if (isVisible() && edt_romaneio_ns->isEnabled())
            edt_romaneio_ns->setFocus();
        Abort();
    }
    // The note was chosen within the former load list, so a new one clears it. The value is
    // remembered so that a repeated exit keeps a note chosen since.
    if (rom_atual != rom_anterior) {
        limpa(d, {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"});
        rom_anterior = rom_atual;
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsEnter(QObject *) { seq_anterior = campo(linha(), "NUMERO_DOCUMENTO")->AsString(); }

namespace {

// The outgoing invoices of the load list (or of the load lists it is the master of) when one is
// given, otherwise those the supplier's carrier carried or its clients received; `restricao`
// (by default: not cancelled or denied, not yet related to this invoice, :NOTA) narrows both.
const QString kSaidasLivres = QStringLiteral(
    "   AND NVL(N.SITUACAO, ' ') NOT IN ('R', 'C')\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
    "                      AND D.NOTA_SAIDA_RELACIONADA = N.SEQUENCIAL_NOTA_SAIDA)\n");

// `restricao` is added to both halves as it is. It must begin with AND and end with a line break,
// because UNION ALL follows it directly and would otherwise join its last word. The text contains
// :ROMANEIO or :FORN, never both, so callers supply the one that `porRomaneio` calls for.
QString notasSaidaDisponiveis(const QString &colunas, bool porRomaneio, const QString &restricao = kSaidasLivres)
{
    const QString de = QStringLiteral("  FROM NOVRA_MAT.NOTA_SAIDA N\n  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                                      "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
                                      "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n");
    const QString inicio = QStringLiteral("SELECT /*PRG #1754*/ ") + colunas + QLatin1Char('\n') + de;
    if (porRomaneio)
        return inicio + QStringLiteral(" WHERE (N.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO)\n") + restricao;
    return inicio
           + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.TRANSPORTADORA TR JOIN NOVRA_MAT.FORNECEDOR FT ON FT.ID_ENTIDADE = TR.ID_ENTIDADE\n"
                            "               WHERE TR.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND FT.CODIGO_FORNECEDOR = :FORN)\n")
           + restricao + QStringLiteral("UNION ALL\n") + inicio + QStringLiteral(" WHERE ") + kClienteDoFornecedor + QLatin1Char('\n') + restricao;
}

}  // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_nsClick(QObject *)
{
    TDataSet *d = linha();
    // The load list in the row decides which of the two texts is built, here and in the exit
    // handler, so a number typed by hand is looked up within the same load list or supplier.
    const bool porRomaneio = !campo(d, "SEQUENCIAL_ROMANEIO")->IsNull();
    QString sql = notasSaidaDisponiveis(QStringLiteral("N.NOTA_SAIDA \"Número Documento\", C.RAZAO_SOCIAL \"Cliente\", N.SEQUENCIAL_ROMANEIO \"Romaneio\",\n"
                                                       "       N.SERIE \"Série\", N.ESPECIE \"Espécie\", N.SEQUENCIAL_NOTA_SAIDA \"Sequencial\""),
                                        porRomaneio);
    sql.replace(QStringLiteral(":NOTA"), numeroSql(notaAtual()));
    sql.replace(QStringLiteral(":FORN"), numeroSql(fornecedorAtual()));
    if (porRomaneio)
        sql.replace(QStringLiteral(":ROMANEIO"), numeroSql(campo(d, "SEQUENCIAL_ROMANEIO")->AsFloat()));
    // Column 6 is the note's key. It stands in NUMERO_DOCUMENTO until the exit handler, called
    // with this button as sender, writes the note's number over it.
    b_pesquisaClick(edt_numero_nota_ns, sql, b_numero_nota_ns, 6);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsExit(QObject *sender)
{
    TDataSet *d = linha();
    if (!editando(d))
        return;
    // Decides what `result` means below: the key SEQUENCIAL_NOTA_SAIDA after a search, the note's
    // number NOTA_SAIDA when typed. The two can be the same figure for different notes, so they
    // must not be mixed.
    const bool daBusca = sender == b_numero_nota_ns;
    const QString numero = campo(d, "NUMERO_DOCUMENTO")->AsString().trimmed();
    if (!daBusca && numero == seq_anterior.trimmed())
        return;
    if (!daBusca)
        result = numero.isEmpty() ? QVariant() : QVariant(numero);
    if (result.isNull()) {
        limpa(d, {"SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"});
        return;
    }
    const bool porRomaneio = !campo(d, "SEQUENCIAL_ROMANEIO")->IsNull();
    const QString colunas = QStringLiteral("C.RAZAO_SOCIAL, N.NOTA_SAIDA, N.SEQUENCIAL_ROMANEIO, N.SERIE, N.ESPECIE, NF.CHAVE_ACESSO, N.SEQUENCIAL_NOTA_SAIDA");
    // Every note of the load list or of the supplier is looked up, by its key after a search.
    const QString sql = notasSaidaDisponiveis(colunas, porRomaneio,
                                              daBusca ? QStringLiteral("   AND N.SEQUENCIAL_NOTA_SAIDA = :CHAVE\n") : QStringLiteral("   AND N.NOTA_SAIDA = :CHAVE\n"));
    // The outer select allows ordering the union by its seventh column, the key. Only the first
    // row is read, so a number that occurs more than once gives the note with the lowest key: 345
    // with the keys 9001 and 9050 gives 9001.
    auto q = NovaConsulta(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X ORDER BY 7"));
    bool ok = false;
    const double chave = result.toString().toDouble(&ok);
    // Text that is not a number is bound as null and so matches no note.
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(ok ? QVariant(chave) : QVariant());
    // Only the parameter that occurs in the chosen text is given a value.
    if (porRomaneio)
        q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(campo(d, "SEQUENCIAL_ROMANEIO")->AsFloat());
    else
        q->ParamByName(QStringLiteral("FORN"))->SetAsFloat(fornecedorAtual());
    q->Open();
    if (q->IsEmpty())
        return;
    nota_saida_relacionada = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // The load list is taken from the note and can differ from the typed one. When 50 is the
    // master of 51 and the note belongs to 51, the field changes from 50 to 51.
    campo(d, "SEQUENCIAL_ROMANEIO")->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    campo(d, "NUMERO_DOCUMENTO")->SetValue(q->FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
    for (const char *c : {"SERIE", "ESPECIE", "CHAVE_ACESSO"})
        campo(d, c)->SetValue(q->FieldByName(QString::fromLatin1(c))->Value());
    campo(d, "CLIENTE_FORNECEDOR")->SetValue(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    seq_anterior = campo(d, "NUMERO_DOCUMENTO")->AsString();
    // Both comparison values follow what was just written. Otherwise leaving the load list field
    // would see 51 against 50 and clear the note again.
    rom_anterior = campo(d, "SEQUENCIAL_ROMANEIO")->AsString();
}

// ---- "Recebimento de Gado" -----------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_FORNClick(QObject *)
{
    b_pesquisaClick(edtforn,
                    QStringLiteral("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", F.NOME_FANTASIA \"Fantasia\"\n"
                                   "  FROM NOVRA_MAT.FORNECEDOR F\n"
                                   "UNION ALL SELECT 0, '<Todos>', '<Todos>' FROM DUAL ORDER BY 1"),
                    B_FORN, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtfornExit(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d))
        return;
    const QString codigo = campo(d, "CODIGO_FORNECEDOR")->AsString().trimmed();
    // An empty supplier is stored as 0 with its label, so the field shows plainly that no supplier
    // limits the search.
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        campo(d, "CODIGO_FORNECEDOR")->SetAsString(QStringLiteral("0"));
        campo(d, "DESCRICAO_FORNECEDOR")->SetAsString(QStringLiteral("<Todos>"));
        return;
    }
    campo(d, "DESCRICAO_FORNECEDOR")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo));
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::BT_NFPClick(QObject *)
{
    TDataSet *d = linha();
    bool ok = false;
    const double fornecedor = campo(d, "CODIGO_FORNECEDOR")->AsString().trimmed().toDouble(&ok);
    const QString recebimento = campo(d, "ID_RECEBIMENTO_GADO")->IsNull() ? QString()
                                                                          : QStringLiteral(" AND RG.ID_RECEBIMENTO_GADO = ") + numeroSql(campo(d, "ID_RECEBIMENTO_GADO")->AsFloat());
    // Text that is not a number counts as 0, which means all suppliers.
    const QString f = numeroSql(ok ? fornecedor : 0);
    // Only producer invoices whose purchase order has a cattle receiving are offered. If a
    // receiving is already chosen, it must be that one.
    const QString comRecebimento = QStringLiteral("   AND EXISTS (SELECT 1 FROM NOVRA_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO")
                                   + recebimento + QStringLiteral(")\n");
    const QString colunas = QStringLiteral("NP.ID_NOTA_FISCAL_PRODUTOR \"Código\", NP.NUMERO_NOTA_FISCAL_PRODUTOR \"Número\", TRUNC(NP.DATA_EMISSAO) \"Data\", "
                                           "NP.ESPECIE \"Espécie\"");
    // The supplier is written into both halves as a constant, and only one of them gives rows.
    // With 0 the first reads "0 = 0" and lists all, while the second fails on "0 > 0". With 12 the
    // first fails on "12 = 0" and the second lists the invoices of supplier 12. The newest come
    // first.
    b_pesquisaClick(EDTnfp,
                    QStringLiteral("SELECT /*PRG #1754*/ ") + colunas + QStringLiteral("\n  FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR NP\n WHERE ") + f
                        + QStringLiteral(" = 0\n") + comRecebimento + QStringLiteral("UNION ALL\nSELECT ") + colunas
                        + QStringLiteral("\n  FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR NP JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = NP.ID_ENTIDADE\n WHERE ") + f
                        + QStringLiteral(" > 0 AND F.CODIGO_FORNECEDOR = ") + f + QLatin1Char('\n') + comRecebimento + QStringLiteral(" ORDER BY 3 DESC"),
                    BT_NFP, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::EDTnfpExit(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d) || campo(d, "ID_NOTA_FISCAL_PRODUTOR")->IsNull())
        return;
    // One purchase order can have several receivings, so the invoice may come out several times.
    // The order makes the first row, the only one read, the receiving with the lowest key. The
    // outer join keeps an invoice without a receiving.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NP.ID_NOTA_FISCAL_PRODUTOR, NP.NUMERO_NOTA_FISCAL_PRODUTOR, NP.DATA_EMISSAO, NP.SERIE,\n"
                                         "       NP.VALOR_TOTAL, RG.ID_RECEBIMENTO_GADO, NVL(RG.VALOR_FRETE, 0) VALOR_FRETE\n"
                                         "  FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR NP\n"
                                         "  LEFT JOIN NOVRA_PEC.RECEBIMENTO_GADO RG ON RG.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO\n"
                                         " WHERE NP.ID_NOTA_FISCAL_PRODUTOR = :ID ORDER BY RG.ID_RECEBIMENTO_GADO"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(campo(d, "ID_NOTA_FISCAL_PRODUTOR")->AsFloat());
    q->Open();
    if (q->IsEmpty())
        return;
    auto v = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    campo(d, "ID_NOTA_FISCAL_PRODUTOR")->SetValue(v("ID_NOTA_FISCAL_PRODUTOR")->Value());
    // Shown as number and date, for example "123 - 05/03/2024".
    campo(d, "DESCRICAO_NOTA")->SetAsString(v("NUMERO_NOTA_FISCAL_PRODUTOR")->AsString() + QStringLiteral(" - ")
                                            + v("DATA_EMISSAO")->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    campo(d, "SERIE")->SetValue(v("SERIE")->Value());
    // The producer invoice's own value, as the grid shows it once saved.
    campo(d, "VALOR_TOTAL")->SetValue(v("VALOR_TOTAL")->Value());
    campo(d, "VALOR_FRETE")->SetValue(v("VALOR_FRETE")->Value());
    // A receiving the user has already chosen is kept. Only an empty field takes the one found
    // here.
    if (campo(d, "ID_RECEBIMENTO_GADO")->IsNull())
        campo(d, "ID_RECEBIMENTO_GADO")->SetValue(v("ID_RECEBIMENTO_GADO")->Value());
    habilita(edtSerie, false);
    habilita(Editvalor, false);
    b_recebimento->setEnabled(false);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimentoClick(QObject *)
{
    TDataSet *d = linha();
    const QString colunas = QStringLiteral("SELECT /*PRG #1754*/ RG.ID_RECEBIMENTO_GADO \"Código\", RG.DATA_EMISSAO \"Data Emissão\", RG.VALOR_FRETE \"Valor\"\n"
                                           "  FROM NOVRA_PEC.RECEBIMENTO_GADO RG\n WHERE ");
    // With a producer invoice chosen, only the receivings of its purchase order are offered.
    // Without one, those whose order has at least one producer invoice are.
    const QString condicao =
        campo(d, "ID_NOTA_FISCAL_PRODUTOR")->IsNull()
            ? QStringLiteral("EXISTS (SELECT 1 FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE NP.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO)")
            : QStringLiteral("RG.ID_ORDEM_COMPRA_GADO = (SELECT NP.ID_ORDEM_COMPRA_GADO FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE NP.ID_NOTA_FISCAL_PRODUTOR = ")
                  + numeroSql(campo(d, "ID_NOTA_FISCAL_PRODUTOR")->AsFloat()) + QLatin1Char(')');
    b_pesquisaClick(edtRecebimento, colunas + condicao + QStringLiteral("\n ORDER BY 1 DESC"), b_recebimento, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtRecebimentoExit(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d) || campo(d, "ID_RECEBIMENTO_GADO")->IsNull())
        return;
    // The freight belongs to the receiving, so it is read again for the one now in the field.
    campo(d, "VALOR_FRETE")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_PEC.RECEBIMENTO_GADO"), QStringLiteral("VALOR_FRETE"), QStringLiteral("ID_RECEBIMENTO_GADO"), QString(),
                              campo(d, "ID_RECEBIMENTO_GADO")->Value()));
}

// ---- "Nota Fiscal Produtor" ----------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::preparaProdutor(bool nova)
{
    TDataSet *d = linha();
    // The query has to be open before the lookup reloads its entries from it. Closing it first
    // makes the reload read the list anew.
    Q_modeloDocumentoFiscal->Close();
    Q_modeloDocumentoFiscal->Open();
    DBLookupComboBox1->reloadList();
    // Forgets the breeder of the former row, so the first code entered in a new row counts as a
    // change and brings its rural property.
    vPecuaristaOld = 0;
    if (nova) {
        // The date comes from the database server, so a wrong clock on the workstation does not
        // matter. The time is set to midnight.
        campo(d, "DATA_EMISSAO")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        // Model 4 goes with species NFP and a locked access key, just as
        // `DBLookupComboBox1CloseUp` would leave them. Keep the three in step.
        campo(d, "NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
        campo(d, "ESPECIE")->SetAsString(QStringLiteral("NFP"));
        habilita(DBEdit10ChaveAcesso, false);
    } else {
        // On a saved row the species tells whether the access key may be typed: only an NFe has it
        // open.
        habilita(DBEdit10ChaveAcesso, campo(d, "ESPECIE")->AsString() == QLatin1String("NFe"));
        if (!editando(d))
            d->Edit();
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBLookupComboBox1CloseUp(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d))
        return;
    const int modelo = campo(d, "NP_MODELO_DOCUMENTO_FISCAL")->AsInteger();
    // Model 5 is the only one with an access key, so its field is opened and gets the focus for
    // the user to type it. A key already there is kept.
    if (modelo == 5) {
        habilita(DBEdit10ChaveAcesso, true);
        campo(d, "ESPECIE")->SetAsString(QStringLiteral("NFe"));
        if (isVisible())
            DBEdit10ChaveAcesso->setFocus();
        return;
    }
    // The other models carry no access key, so one left from model 5 is removed before its field
    // is locked.
    campo(d, "CHAVE_ACESSO")->Clear();
    habilita(DBEdit10ChaveAcesso, false);
    // Model 6 gives NF and 7 gives GTA. All the rest, 1 and 4 of the list and also an empty model,
    // give NFP.
    campo(d, "ESPECIE")->SetAsString(modelo == 6 ? QStringLiteral("NF") : modelo == 7 ? QStringLiteral("GTA") : QStringLiteral("NFP"));
}

// Compared in `DBEdit2Exit`, which picks a rural property only for a changed code.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Enter(QObject *) { vPecuaristaOld = campo(linha(), "CODIGO_ENTIDADE")->AsFloat(); }

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton3Click(QObject *)
{
    // Opens the search directly and not through `b_pesquisaClick`, so the shared `result` is left
    // alone and cancelling keeps the current breeder. The exit handler is then called by hand to
    // check the code and fill in the rest.
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CNPJ_CPF \"CPF/CNPJ\"\n  FROM ")
                                                   + PecuaristasFrom(),
                                               1, 2, 3, pgWordSearch);
    TDataSet *d = linha();
    if (v.isNull() || !editando(d))
        return;
    campo(d, "CODIGO_ENTIDADE")->SetValue(v);
    DBEdit2Exit(SpeedButton3);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Exit(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d))
        return;
    TField *codigo = campo(d, "CODIGO_ENTIDADE");
    // No code or 0 is allowed here: the name is cleared and the user may move on.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        campo(d, "CLIENTE_FORNECEDOR")->Clear();
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ E.Nome, E.Id_Entidade FROM ") + PecuaristasFrom()
                          + QStringLiteral(" WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    q->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsFloat(codigo->AsFloat());
    q->Open();
    // A code outside the breeders' list stops here with a message and the focus back in the field.
    // `Abort` also ends a save that was running this handler.
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("O Código selecionado não é um pecuarista válido! "), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        campo(d, "CLIENTE_FORNECEDOR")->Clear();
        if (isVisible())
            DBEdit2->setFocus();
        Abort();
    }
    campo(d, "CLIENTE_FORNECEDOR")->SetValue(q->Fields(0)->Value());
    // The entity's key differs from the code that is typed. The search and the description of
    // rural properties both go by this key, so a breeder has to be set before a property can be
    // found.
    campo(d, "NP_ID_ENTIDADE")->SetValue(q->Fields(1)->Value());
    // A property is proposed only in a new row and for a changed code. On a saved row the property
    // already chosen is not replaced.
    if (d->State() != TDataSetState::dsInsert || codigo->AsFloat() == vPecuaristaOld)
        return;
    auto p = NovaConsulta(QStringLiteral("SELECT /*PRG #6753*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO FROM NOVRA_PEC.PROPRIEDADE_RURAL P\n"
                                         " WHERE P.ID_ENTIDADE = :ID_ENTIDADE ORDER BY P.ID_PROPRIEDADE_RURAL"));
    p->ParamByName(QStringLiteral("ID_ENTIDADE"))->SetValue(q->Fields(1)->Value());
    p->Open();
    // A breeder without a rural property is refused in a new row: name and property are cleared
    // and the handler is aborted, though the code stays visible for correction.
    if (p->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        limpa(d, {"CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL"});
        if (isVisible())
            DBEdit2->setFocus();
        Abort();
    }
    // Proposes the breeder's property with the lowest key, which the user can replace.
    campo(d, "NP_ID_PROPRIEDADE_RURAL")->SetValue(p->Fields(0)->Value());
    campo(d, "DESC_PROPRIEDADE_RURAL")->SetValue(p->Fields(1)->Value());
    // A repeated exit must not propose again. With breeder 77 and property 5 proposed, the user
    // may change it to 9; the next run compares 77 with 77 and leaves the 9.
    vPecuaristaOld = codigo->AsFloat();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton12Click(QObject *)
{
    TDataSet *d = linha();
    // Lists the properties of the row's breeder only, by the entity key that `DBEdit2Exit` stored.
    // As in the breeder search, cancelling changes nothing.
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #6753*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.INSCRICAO_PRODUTOR \"Inscrição Produtor\", P.CEP \"Cep\",\n"
                       "       P.CNPJ_PROPRIEDADE \"CNPJ\", NVL(P.ENDERECO, ' ') || ' ' || NVL(P.NUMERO, ' ') \"Endereço\", P.TELEFONE \"Telefone\"\n"
                       "  FROM NOVRA_PEC.PROPRIEDADE_RURAL P WHERE P.ID_ENTIDADE = ")
            + numeroSql(campo(d, "NP_ID_ENTIDADE")->AsFloat()),
        1, 2, 3, pgWordSearch);
    if (v.isNull() || !editando(d))
        return;
    campo(d, "NP_ID_PROPRIEDADE_RURAL")->SetValue(v);
    DBEdit3Exit(SpeedButton12);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit3Exit(QObject *)
{
    TDataSet *d = linha();
    if (!editando(d) || campo(d, "NP_ID_PROPRIEDADE_RURAL")->IsNull())
        return;
    // The lookup asks for the entity as well as the property, so the key of another breeder's
    // property does not bring that property's description.
    campo(d, "DESC_PROPRIEDADE_RURAL")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_PROPRIEDADE_RURAL"),
                              QStringLiteral("ID_ENTIDADE = ") + numeroSql(campo(d, "NP_ID_ENTIDADE")->AsFloat()),
                              campo(d, "NP_ID_PROPRIEDADE_RURAL")->Value()));
}

// ---- "CT-e" --------------------------------------------------------------------------------------

double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::entidadeEmitente() const
{
    // The entity behind the invoice, which the CT-e tab searches by. The supplier comes first and
    // the client is used only when there is no supplier code above 0. With neither, or without an
    // invoice editor, the result is 0.
    TDataSet *n = nota();
    if (!n)
        return 0;
    if (campo(n, "CODIGO_FORNECEDOR")->AsFloat() > 0)
        return BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                          campo(n, "CODIGO_FORNECEDOR")->AsFloat())
            .toDouble();
    if (campo(n, "CODIGO_CLIENTE")->AsFloat() > 0)
        return BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_CLIENTE"), QString(),
                          campo(n, "CODIGO_CLIENTE")->AsFloat())
            .toDouble();
    return 0;
}

// The CT-e in which the entity (:ENT) takes part, authorised, that no other invoice relates.
QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::cteDisponiveis(const QString &colunas)
{
    // The entity is joined by the parameter and not through the CT-e, so E.NOME is the name of the
    // invoice's party whatever part it plays in the CT-e. A relation held by another invoice rules
    // the CT-e out: with invoice 10 open, a row of invoice 11 excludes it. The text ends inside
    // the WHERE, so a caller may add conditions with AND.
    return QStringLiteral("SELECT /*PRG #1754*/ ") + colunas
           + QStringLiteral("\n  FROM NOVRA_FIS.CTE CT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = :ENT\n"
                            " WHERE :ENT IN (CT.EMITENTE_ID_ENTIDADE, CT.REMETENTE_ID_ENTIDADE, CT.DESTINATARIO_ID_ENTIDADE, CT.TOMADOR_ID_ENTIDADE,\n"
                            "                CT.EXPEDIDOR_ID_ENTIDADE)\n"
                            "   AND CT.SITUACAO = 'A'\n"
                            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS ED WHERE ED.ID_CTE = CT.ID_CTE\n"
                            "                      AND (ED.SEQUENCIAL_NOTA_ENTRADA <> :SEQ_NOTA_ENTRADA OR CT.SEQUENCIAL_NOTA_ENTRADA <> :SEQ_NOTA_ENTRADA))");
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::spbBuscaCTeClick(QObject *)
{
    QString sql = cteDisponiveis(QStringLiteral("CT.ID_CTE \"CTE\", CT.NUMERO_CTE \"Número Documento\", CT.SERIE \"Série\", CT.ESPECIE \"Espécie\",\n"
                                                "       E.NOME \"Fornecedor/Cliente\", CT.DATA_EMISSAO \"Data Emissão\", CT.CHAVE_ACESSO \"Chave Acesso\""));
    // The colon is part of the placeholder, so replacing :ENT does not touch the letters ENT
    // inside :SEQ_NOTA_ENTRADA.
    sql.replace(QStringLiteral(":ENT"), numeroSql(entidadeEmitente()));
    sql.replace(QStringLiteral(":SEQ_NOTA_ENTRADA"), numeroSql(notaAtual()));
    // Column 1 is ID_CTE, the very value the field keeps, so the exit handler has no key to
    // replace with a number as on the note tabs.
    b_pesquisaClick(edtNumeroCTe, sql, spbBuscaCTe, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeEnter(QObject *) { seq_anterior = campo(linha(), "ID_CTE")->AsString(); }

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeExit(QObject *)
{
    TDataSet *d = linha();
    const QString texto = campo(d, "ID_CTE")->AsString().trimmed();
    // Typed and searched values take the same path here, told apart from an unchanged field only
    // by the text.
    if (!editando(d) || texto == seq_anterior.trimmed())
        return;
    // Remembered before the lookup, so the same text is looked up once, also when the save runs
    // this handler again.
    seq_anterior = texto;
    if (texto.isEmpty()) {
        limpa(d, {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"});
        return;
    }
    // A typed CT-e has to meet the same conditions as those the search offers: authorised, with
    // the invoice's party in it, and not related by another invoice.
    auto q = NovaConsulta(cteDisponiveis(QStringLiteral("E.NOME, CT.NUMERO_CTE, CT.SERIE, CT.ESPECIE, CT.CHAVE_ACESSO, CT.DATA_EMISSAO"))
                          + QStringLiteral("\n   AND CT.ID_CTE = :ID_CTE"));
    q->ParamByName(QStringLiteral("ENT"))->SetAsFloat(entidadeEmitente());
    q->ParamByName(QStringLiteral("SEQ_NOTA_ENTRADA"))->SetAsFloat(notaAtual());
    q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(campo(d, "ID_CTE")->AsFloat());
    q->Open();
    if (q->IsEmpty())
        return;
    // The columns are read by position, so their order here has to match the list passed to
    // `cteDisponiveis` above.
    campo(d, "CLIENTE_FORNECEDOR")->SetValue(q->Fields(0)->Value());
    campo(d, "NUMERO_DOCUMENTO")->SetValue(q->Fields(1)->Value());
    campo(d, "SERIE")->SetAsString(q->Fields(2)->AsString());
    campo(d, "ESPECIE")->SetValue(q->Fields(3)->Value());
    campo(d, "CHAVE_ACESSO")->SetValue(q->Fields(4)->Value());
    campo(d, "DATA_EMISSAO")->SetValue(q->Fields(5)->Value());
    // TIPO is set along with the CT-e's data, and is cleared again with it when the field is
    // emptied.
    campo(d, "TIPO")->SetAsString(QStringLiteral("C"));
}
