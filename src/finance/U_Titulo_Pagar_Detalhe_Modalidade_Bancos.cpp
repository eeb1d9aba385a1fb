// The tabs whose payment forms come from the database by bank (Banrisul, Safra, Sofisa, Sicoob):
// which page a code shows and which columns a new row of that code starts with. The mapping runs
// first, the preparing second, so that the preparing routine's writes win on a new row.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_CodBar.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Consultas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace modalidade {
// Defined with the PAGFOR and HSBC sheets.
TDBRadioGroup *NovoRadio(QWidget *pai, const char *nome, const char *legenda, const char *coluna, const QStringList &itens, const QStringList &valores);
}  // namespace modalidade

using namespace modalidade;

namespace {

auto *const radio = &NovoRadio;

// Payment-form codes belong to a group when the group's list text contains them.
bool noGrupo(const char *lista, const QString &codigo) { return !codigo.isEmpty() && QString::fromLatin1(lista).contains(codigo); }
// Covers both states in which columns may be written. inserindo is the narrower test, for steps
// that must leave an existing row alone.
bool emEdicao(TDataSet *ds) { return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert; }
bool inserindo(TDataSet *ds) { return ds->State() == TDataSetState::dsInsert; }
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }
// Sets the columns to null, not to an empty text. It has no state check of its own, so callers run
// it only on a row being inserted.
void limpa(TDataSet *ds, const QStringList &colunas)
{
    for (const QString &c : colunas)
        ds->FieldByName(c)->Clear();
}

// Column groups that belong to one group of payment forms each.
const QStringList cBoleto = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                             "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};
// boleto() and the account branches clear these on a new row; tributo() leaves them as they are.
const QStringList cFgts = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"};
// TIPO_CONTRIBUINTE is in this list, so clearing the list also undoes the 2 that TPreparo::inicio
// writes there. Only branches that do not clear the whole list, such as tributo(), keep that 2.
const QStringList cTributo = {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
                              "EXERCICIO", "VALOR_OUTRAS_ENTIDADES", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
// INDICATIVO_FORMA_PAGAMENTO belongs to this group, which matters for Safra: its tab binds the
// occurrence code to the same column.
const QStringList cCredito = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"};
// The favoured party's bank account. It is cleared only for PIX forms, where a key or a QR code
// can take the place of the account.
const QStringList cConta = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
// Apart from PIX_QRCODE these columns are also in cBoleto. The PIX branch of Sofisa needs the
// whole list because it does not clear cBoleto first.
const QStringList cPixBoleto = {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
                                "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};

// Writes a default without overriding a value already there; null and blanks count as empty. With
// the default "5", a column holding "10" keeps "10", while one holding two spaces becomes "5".
void vazioPoe(TDataSet *ds, const char *coluna, const char *valor)
{
    TField *f = campo(ds, coluna);
    if (f->AsString().trimmed().isEmpty())
        f->SetAsString(QString::fromLatin1(valor));
}

// The controls of one of the four tabs that the rules address.
struct TBancoLista {
    // The key of the row: bancoLista searches by it, and it is also passed to the lookups of tabs
    // and of bill pages.
    int banco;
    // Used to find the settlement-bank labels of the tab when a preparation empties them.
    const char *aba;
    // Shown at the start of every mapping and hidden again by the tribute page.
    const char *favorecido;
    // The radio group for CODIGO_COMPENSACAO. It is enabled or locked according to whether the
    // payment form already decides the chamber.
    const char *camara;
    // The bank field of the credit page, also the name handed to BancoCreditoExit, and the button
    // beside it.
    const char *bancoCredito, *botaoBanco;
    const char *conta[4];  // branch, branch digit, account, account digit
    // Tribute page: reference label and field, payment-code label, field, button and name,
    // exercise label and field; Safra has none.
    const char *refRotulo, *refEdit, *codRotulo, *codEdit, *codBotao, *codNome, *exRotulo, *exEdit;
};

// Lets the shared steps address controls whose names follow a different scheme on each tab,
// Sicoob's above all. A renamed control must be renamed here too, since the lookups are by text
// and the compiler cannot notice a mismatch.
const TBancoLista bancosLista[] = {
    {41, "tabBanrisul", "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao", "edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor",
     {"edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"},
     "lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
     "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "LblExercicioBanrisul", "edtExercicioBanrisul"},
    {422, "tabSafra", "PnlSafraFavorecido", "rgpSafraCamaraCompensacao", "edtSafraBancoFornecedor", "btnSafraBancoFornecedor",
     {"edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {637, "tabSofisa", "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao", "edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor",
     {"edtSofisaAgenciaFornecedor", "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor", "edtSofisaDigitoContaCorrenteFornecedor"},
     "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
     "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", "LblExercicioSofisa", "edtExercicioSofisa"},
    {756, "TbSSicoob", "PnlFavorecidoCPF_CNPJSicoob", "cxDBRadioGroup28", "DBEdit156", "SpeedButton29",
     {"dbAgFornSicoob", "dbDigAgFornSicoob", "dbCcFornSicoob", "dbDigCcFornSicoob"},
     "Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25", "LblExercicioSicoob",
     "DBEditExercicioSicoob"},
};

// The reference points into a constant table that lives as long as the program, so TPreparo can
// keep it as a member.
const TBancoLista &bancoLista(int banco)
{
    for (const TBancoLista &b : bancosLista)
        if (b.banco == banco)
            return b;
    // A number that is not in the table gets the first entry, Banrisul. The callers here pass only
    // 41, 422, 637 and 756, which are all present.
    return bancosLista[0];
}

// The captions hold accented letters, which take two bytes each in UTF-8. Read as Latin-1, the "í"
// of "Exercício" would come out as two wrong characters.
QString S(const char *t) { return QString::fromUtf8(t); }

// Builds one label and edit pair and appends it to the page. The parent must already have a
// layout. Both controls get object names because the mapping later finds them by name to show,
// hide or recaption them.
QWidget *linhaEdit(QWidget *pai, const char *rotulo, const char *nomeRotulo, const char *nomeEdit, const char *coluna)
{
    auto *linha = new QWidget(pai);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto *l = new TLabel(linha, S(rotulo));
    l->setObjectName(S(nomeRotulo));
    h->addWidget(l);
    auto *e = new TDBEdit(linha);
    e->setObjectName(S(nomeEdit));
    e->SetDataField(S(coluna));
    // The stretch of 1 gives the edit the spare width; the label keeps its natural size.
    h->addWidget(e, 1);
    pai->layout()->addWidget(linha);
    return linha;
}

// Runs parallel to the captions below: the item's position selects the value stored. Position 5 is
// "OUT", shown as "Outros", and the mapping relies on that index when it picks the default.
// Inserting an entry before it would change the default.
const QStringList tiposDocumentoSafra = {"DUP", "NF", "REC", "NFF", "BLQ", "OUT", "NP"};
const QStringList legendasDocumentoSafra = {"Duplicata", "Nota Fiscal", "Recibo", "NFF", "Bloqueto", "Outros", "Nota Promissória"};
// Position 0 is "01", the entry the mapping selects by index and PreparaCamposSafra writes as
// text; the two must stay in step.
const QStringList ocorrenciasSafra = {"01", "02", "03", "04", "05", "06"};
const QStringList legendasOcorrenciaSafra = {"Inclusão", "Alteração", "Exclusão", "Autorização", "Bloqueio", "Desbloqueio"};

}  // namespace

// Adds the controls that the tabs still lack. It has to run before the first mapping, because the
// mapping of Sofisa and Sicoob uses the chamber groups created here. Most blocks first look for
// the control they would add, so one that already exists is not built twice.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBancosLista()
{
    // DOC is item 0 with value "700" and TED item 1 with "018", the same values that camaraDe
    // returns. If one side changes, the other must follow.
    const QStringList camara = {QStringLiteral("DOC"), QStringLiteral("TED")};
    const QStringList camaraValores = {QStringLiteral("700"), QStringLiteral("018")};
    if (QWidget *credito = Controle(QStringLiteral("tabSofisaContaCorrente")); credito && !Controle(QStringLiteral("rgpSofisaCamaraCompensacao")))
        radio(credito, "rgpSofisaCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO", camara, camaraValores);
    if (QWidget *credito = Controle(QStringLiteral("TbSCreditoCCSicoob")); credito && !Controle(QStringLiteral("cxDBRadioGroup28")))
        radio(credito, "cxDBRadioGroup28", "Câmara de Compensação", "CODIGO_COMPENSACAO", camara, camaraValores);
    // The credit pages of Sicoob, Sofisa and Banrisul pick their purposes from the bank's lists.
    for (const char *pagina : {"TbSCreditoCCSicoob", "tabSofisaContaCorrente", "tabBanrisulContaCorrente"}) {
        QWidget *pg = Controle(QString::fromLatin1(pagina));
        if (!pg)
            continue;
        // Each entry gives the caption, the bound column, the list source, the key field and the
        // field displayed. The key and the bound column have the same name in all three.
        const std::tuple<const char *, const char *, TDataSource *, const char *, const char *> listas[] = {
            {"Finalidade DOC", "FINALIDADE_DOC", DS_FinalidadeDocPagto, "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC"},
            {"Complemento Tipo Serviço", "COMP_TIPO_SERVICO", DS_CompTipoServicoPagto, "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO"},
            {"Finalidade TED", "FINALIDADE_TED", DS_FinalidadeTedPagto, "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED"}};
        for (const auto &l : listas) {
            pg->layout()->addWidget(new TLabel(pg, S(std::get<0>(l))));
            auto *c = new TDBLookupComboBox(pg);
            // The page name is put before the column name so that the same column has a distinct
            // control on each page, for example "TbSCreditoCCSicoobFINALIDADE_TED".
            c->setObjectName(QString::fromLatin1(pagina) + S(std::get<1>(l)));
            c->SetDataField(S(std::get<1>(l)));
            c->ListSource = std::get<2>(l);
            c->KeyField = S(std::get<3>(l));
            c->ListField = S(std::get<4>(l));
            pg->layout()->addWidget(c);
        }
    }
    // Safra: the clearing chamber in its own panel, the document type and the occurrence on
    // both pages.
    if (auto *r = Controle<TDBRadioGroup>(QStringLiteral("rgpSafraCamaraCompensacao")); r && !Controle(QStringLiteral("pnlSafraCamaraCompensacao"))) {
        QWidget *pg = r->parentWidget();
        auto *pnl = new TPanel(pg);
        pnl->setObjectName(QStringLiteral("pnlSafraCamaraCompensacao"));
        // The layout installs itself on the panel it is given, which is why it needs no variable
        // and can be reached through pnl->layout() below.
        new QVBoxLayout(pnl);
        pg->layout()->addWidget(pnl);
        r->setParent(pnl);
        pnl->layout()->addWidget(r);
    }
    // One check stands for both radio groups, since they are always created together. The title
    // page gets its own pair with the suffix TT, bound to the same two columns.
    if (QWidget *credito = Controle(QStringLiteral("tabSafraContaCorrente")); credito && !Controle(QStringLiteral("rgSafraTipoDocumento"))) {
        radio(credito, "rgSafraTipoDocumento", "Tipo Documento", "TIPO_DOCUMENTO", legendasDocumentoSafra, tiposDocumentoSafra);
        radio(credito, "rgSafraCodigoOcorrencia", "Código Ocorrência", "INDICATIVO_FORMA_PAGAMENTO", legendasOcorrenciaSafra, ocorrenciasSafra);
    }
    if (QWidget *titulo = Controle(QStringLiteral("tabSafraTitulo")); titulo && !Controle(QStringLiteral("rgSafraTipoDocumentoTT"))) {
        radio(titulo, "rgSafraTipoDocumentoTT", "Tipo Documento", "TIPO_DOCUMENTO", legendasDocumentoSafra, tiposDocumentoSafra);
        radio(titulo, "rgSafraCodigoOcorrenciaTT", "Código Ocorrência", "INDICATIVO_FORMA_PAGAMENTO", legendasOcorrenciaSafra, ocorrenciasSafra);
    }
    // Sofisa PIX purpose.
    if (QWidget *pix = Controle(QStringLiteral("tabSofisaPIX")); pix && !Controle(QStringLiteral("ckb_sofisa_tipo_do_pagamento")))
        radio(pix, "ckb_sofisa_tipo_do_pagamento", "Tipo de serviço", "FINALIDADE_DOC",
              {S("Crédito em Conta"), S("Pagamento de Aluguel/Condomínio"), S("Pagamento de Duplicata/Títulos"), S("Pagamento de Dividendos"),
               S("Pagamento de Mensalidade Escolar"), S("Pagamento de Salários"), S("Pagamento a Fornecedores")},
              {S("01"), S("02"), S("03"), S("04"), S("05"), S("06"), S("07")});
    // Tribute pages: exercise, reference number and the payment code's label.
    for (const TBancoLista &b : bancosLista) {
        // Safra has null names here and no tribute page to extend.
        if (!b.refRotulo)
            continue;
        const TAbaBanco *aba = AbaDoBanco(b.banco, QString());
        QWidget *pg = aba ? Controle(NomePagina(*aba, Pagina::Tributo)) : nullptr;
        // The exercise edit marks a page that is already extended; without this check a second
        // call would add the rows again.
        if (!pg || Controle(S(b.exEdit)))
            continue;
        linhaEdit(pg, "Exercício", b.exRotulo, b.exEdit, "EXERCICIO");
        linhaEdit(pg, "Nº Referência (Tributo)", b.refRotulo, b.refEdit, "NUMERO_REFERENCIA_TRIBUTO");
        // The label beside the payment-code edit is found by position, as the first label directly
        // under the same parent. It is given the name from the table so that paginaTributo can
        // show and hide it with the edit.
        if (QWidget *codigo = Controle(S(b.codEdit)))
            if (auto *rotulo = codigo->parentWidget()->findChild<TLabel *>(QString(), Qt::FindDirectChildrenOnly))
                rotulo->setObjectName(S(b.codRotulo));
    }
}

// --- Shared steps of the four banks ---------------------------------------------------------

namespace {

// The first step of every mapping: page control and all its tabs hidden, favoured panel shown.
void inicioMapa(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba, const TBancoLista &b)
{
    // Hiding everything first means that no page of the previous code stays visible. A code that
    // matches no group therefore ends with the page control hidden and only the favoured panel
    // shown.
    if (auto *pc = f->Controle<TPageControl>(aba.controlePaginas))
        pc->setVisible(false);
    for (const TPaginaAba &p : aba.paginas)
        if (auto *t = f->Controle<TTabSheet>(p.nome))
            t->SetTabVisible(false);
    if (QWidget *fav = f->Controle(S(b.favorecido)))
        fav->setVisible(true);
}

// Does nothing unless both the page control and the page exist, so a control is never shown
// without its page. The tab is made visible before it is activated, because inicioMapa has just
// hidden it.
void mostra(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba, Pagina tipo)
{
    auto *pc = f->Controle<TPageControl>(aba.controlePaginas);
    auto *pg = f->Controle<TTabSheet>(NomePagina(aba, tipo));
    if (!pc || !pg)
        return;
    pc->setVisible(true);
    pg->SetTabVisible(true);
    pc->SetActivePage(pg);
}

// Accepts a null name, which the table uses for a control that a bank does not have.
void mostraControle(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *nome, bool on)
{
    if (QWidget *w = nome ? f->Controle(S(nome)) : nullptr)
        w->setVisible(on);
}

// Sets a data-bound choice; while the row can be changed the column follows, as a click would.
void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *nome, int item)
{
    auto *r = f->Controle<TDBRadioGroup>(S(nome));
    if (!r)
        return;
    r->SetItemIndex(item);
    TDataSet *ds = f->MainTable;
    // The size check leaves the column alone when the item has no stored value. On an editable
    // row, item 5 of rgSafraTipoDocumento writes "OUT" into TIPO_DOCUMENTO; on a row that is only
    // being viewed just the display changes.
    if (emEdicao(ds) && item < r->Values.size())
        ds->FieldByName(r->DataLink.FieldName())->SetAsString(r->Values[item]);
}

// The favoured's account of the credit page editable, and its bank named when it has one.
void contaEditavel(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TBancoLista &b)
{
    for (const char *nome : b.conta)
        if (QWidget *w = f->Controle(S(nome)))
            HabilitaCampo(w, true);
    if (QWidget *w = f->Controle(S(b.bancoCredito)))
        HabilitaCampo(w, true);
    if (QWidget *w = f->Controle(S(b.botaoBanco)))
        w->setEnabled(true);
}

// A bank code of zero names no bank, so the lookup behind the exit handler is skipped. Calling the
// handler here gives the same result as if the user had left the field.
void nomeiaBancoCredito(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TBancoLista &b)
{
    if (campo(f->MainTable, "CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
        f->BancoCreditoExit(S(b.bancoCredito));
}

void paginaBoleto(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba)
{
    mostra(f, aba, Pagina::Boleto);
    f->CarregaCamposBoleto();
    // The settlement bank is looked up again only when its edit has content, which is why this
    // follows the loading of the bill fields.
    const TBancoLiquidacao *l = BancoLiquidacaoDaAba(aba.aba);
    if (auto *banco = l ? f->Controle<TDBEdit>(l->banco) : nullptr; banco && !banco->text().trimmed().isEmpty())
        f->BancoLiquidacaoExit(aba.aba);
}

void paginaBarras(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba)
{
    mostra(f, aba, Pagina::Barras);
    // The bills page's own layout choice says whether the barcode or the typeable line is typed.
    const TPaginaBarras *p = PaginaBarrasDoBanco(aba.banco);
    auto *layout = p ? f->Controle<TCustomRadioGroup>(p->radio) : nullptr;
    // A missing radio group and one with nothing chosen (index -1) both count as the first item,
    // "B"; only a later item gives "L".
    f->AjustaTipoLayoutContasTributos(!layout || layout->ItemIndex() <= 0 ? QStringLiteral("B") : QStringLiteral("L"));
}

// DARF Normal ("16") asks for the reference number and the payment code; every tribute of these
// tabs has no favoured party.
void paginaTributo(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba, const TBancoLista &b, const QString &codigo)
{
    mostra(f, aba, Pagina::Tributo);
    const bool darf = codigo == QLatin1String("16");
    // These controls are hidden as well as shown here, so moving from "16" to "17" removes what
    // "16" had displayed.
    for (const char *nome : {b.refRotulo, b.refEdit, b.codRotulo, b.codEdit, b.codBotao, b.codNome})
        mostraControle(f, nome, darf);
    // Must come after inicioMapa, which has just made this panel visible.
    mostraControle(f, b.favorecido, false);
    // "16" and "18" take a full date, DDMMAAAA, hence 8 characters. The others, such as "17", take
    // MMAAAA and 6. The caption and the length limit must agree.
    const bool dia = darf || codigo == QLatin1String("18");
    if (auto *l = f->Controle<TLabel>(S(b.exRotulo)))
        l->SetCaption(dia ? S("Exercício (DDMMAAAA)") : S("Exercício (MMAAAA)"));
    if (auto *e = f->Controle<TDBEdit>(S(b.exEdit)))
        e->setMaxLength(dia ? 8 : 6);
}

// The clearing chamber that DOC or TED implies; only "03" is DOC.
QString camaraDe(const QString &codigo) { return codigo == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"); }

// The credit page of Sofisa and Sicoob: the forms of `fixa` imply their chamber, which a row in
// edit takes and the user cannot change; the others leave it open, and a row in edit or insert loses it.
void paginaCredito(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba, const TBancoLista &b, const QString &codigo,
                   const char *fixa)
{
    TDataSet *ds = f->MainTable;
    mostra(f, aba, Pagina::Credito);
    auto *camara = f->Controle(S(b.camara));
    // Unlocked first because the previous code may have locked it.
    camara->setEnabled(true);
    nomeiaBancoCredito(f, b);
    if (noGrupo(fixa, codigo)) {
        camara->setEnabled(false);
        // Only an existing row is written here. On a row being inserted, TPreparo::camara sets the
        // value when the preparation follows.
        if (ds->State() == TDataSetState::dsEdit)
            campo(ds, "CODIGO_COMPENSACAO")->SetAsString(camaraDe(codigo));
    } else if (emEdicao(ds)) {
        campo(ds, "CODIGO_COMPENSACAO")->Clear();
    }
}

}  // namespace

// --- Mapping ----------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeBanrisul()
{
    TDataSet *ds = MainTable;
    const QString codigo = campo(ds, "MODALIDADE_PAGAMENTO")->AsString();
    const TAbaBanco *aba = AbaDoBanco(41, leiaute_pagfor);
    const TBancoLista &b = bancoLista(41);
    inicioMapa(this, *aba, b);
    // Clears before any branch runs, so that the chamber written further down for a fixed form
    // survives on a new row.
    if (inserindo(ds))
        limpa(ds, QStringList{"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    auto *camara = Controle(S(b.camara));
    if (noGrupo("01, 03, 05, 10, 41, 43, 45", codigo)) {
        mostra(this, *aba, Pagina::Credito);
        camara->setEnabled(true);
        // The PIX controls share the credit page with the account, so they are switched off for
        // every form of this group and only "45" switches them on again.
        for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (QWidget *w = Controle(S(nome)))
                w->setEnabled(false);
        auto *chave = Controle<TDBEdit>(QStringLiteral("edt_Banrisul_chave_pix"));
        HabilitaCampo(chave, false);
        chave->SetReadOnly(true);
        contaEditavel(this, b);
        nomeiaBancoCredito(this, b);
        camara->setEnabled(!noGrupo("03, 05, 41, 43, 45", codigo));
        // Here "05" is given "700" explicitly, because camaraDe would answer "018" for it. "03"
        // also gets "700", while "41" and "43" get "018". Unlike paginaCredito, this also writes
        // while inserting.
        if (noGrupo("03, 05, 41, 43", codigo) && emEdicao(ds))
            campo(ds, "CODIGO_COMPENSACAO")->SetAsString(codigo == QLatin1String("05") ? QStringLiteral("700") : camaraDe(codigo));
        // PIX goes through its own chamber, "009", which camaraDe does not produce; the chamber
        // group stays locked so that it cannot be changed.
        if (codigo == QLatin1String("45")) {
            for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                if (QWidget *w = Controle(S(nome)))
                    w->setEnabled(true);
            HabilitaCampo(chave, true);
            chave->SetReadOnly(false);
            chave->setEnabled(true);
            camara->setEnabled(false);
            if (emEdicao(ds))
                campo(ds, "CODIGO_COMPENSACAO")->SetAsString(QStringLiteral("009"));
        }
        // Called for every form of the credit group, and last, so that the handler starts from the
        // enabled states set above.
        ckb_Banrisul_tipo_chave_pixClick();
    } else if (noGrupo("20, 30, 31", codigo)) {
        paginaBoleto(this, *aba);
    } else if (codigo == QLatin1String("11")) {
        paginaBarras(this, *aba);
    } else if (noGrupo("16, 17, 18", codigo)) {
        paginaTributo(this, *aba, b, codigo);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSafra()
{
    TDataSet *ds = MainTable;
    const QString codigo = campo(ds, "MODALIDADE_PAGAMENTO")->AsString();
    const TAbaBanco *aba = AbaDoBanco(422, leiaute_pagfor);
    const TBancoLista &b = bancoLista(422);
    inicioMapa(this, *aba, b);
    if (inserindo(ds))
        limpa(ds, QStringList{"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    // Safra's codes are words rather than numbers. The first three share one page and differ in
    // the chamber; CHQ uses the same page without it.
    if (noGrupo("CC, DOC, TED, CHQ", codigo)) {
        mostra(this, *aba, Pagina::Credito);
        const bool cheque = codigo == QLatin1String("CHQ");
        mostraControle(this, "pnlSafraCamaraCompensacao", !cheque);
        auto *pagina = Controle<TTabSheet>(NomePagina(*aba, Pagina::Credito));
        if (!cheque) {
            pagina->SetCaption(QStringLiteral("DOC / TED / Crédito em Conta"));
            // Selects item 0 for DOC, 1 for TED and 2 for CC. On an editable row this also fills
            // CODIGO_COMPENSACAO, and PreparaCamposSafra keeps that value.
            escolhe(this, b.camara, codigo == QLatin1String("DOC") ? 0 : codigo == QLatin1String("TED") ? 1 : 2);
            Controle(S(b.camara))->setEnabled(false);
        } else {
            pagina->SetCaption(QStringLiteral("Cheque Administrativo"));
        }
        contaEditavel(this, b);
        nomeiaBancoCredito(this, b);
        // On the credit page both choices are set each time the mapping runs: "OUT" for the
        // document type and "01" for the occurrence.
        escolhe(this, "rgSafraTipoDocumento", 5);
        escolhe(this, "rgSafraCodigoOcorrencia", 0);
    } else if (noGrupo("CAB, COB", codigo)) {
        Controle<TTabSheet>(NomePagina(*aba, Pagina::Boleto))->SetCaption(QStringLiteral("Liquidação de cobrança"));
        paginaBoleto(this, *aba);
        // On the collection page the defaults apply only when nothing is selected (index below 0),
        // so a choice already stored in the row is kept.
        if (auto *r = Controle<TCustomRadioGroup>(QStringLiteral("rgSafraTipoDocumentoTT")); r && r->ItemIndex() < 0)
            escolhe(this, "rgSafraTipoDocumentoTT", 5);
        if (auto *r = Controle<TCustomRadioGroup>(QStringLiteral("rgSafraCodigoOcorrenciaTT")); r && r->ItemIndex() < 0)
            escolhe(this, "rgSafraCodigoOcorrenciaTT", 0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSofisa()
{
    TDataSet *ds = MainTable;
    const QString codigo = campo(ds, "MODALIDADE_PAGAMENTO")->AsString();
    const TAbaBanco *aba = AbaDoBanco(637, leiaute_pagfor);
    const TBancoLista &b = bancoLista(637);
    inicioMapa(this, *aba, b);
    if (noGrupo("01, 03, 04, 05, 41, 43, 44, 50, 70", codigo)) {
        // The last argument lists the forms that fix the chamber: "03" gives "700" and "41", "43"
        // and "44" give "018". The same list stands in PreparaCamposSofisa and has to change with
        // it.
        paginaCredito(this, *aba, b, codigo, "03, 41, 43, 44");
    } else if (noGrupo("30, 31", codigo)) {
        paginaBoleto(this, *aba);
    } else if (codigo == QLatin1String("11")) {
        paginaBarras(this, *aba);
    } else if (noGrupo("16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", codigo)) {
        paginaTributo(this, *aba, b, codigo);
    } else if (noGrupo("45, 47", codigo)) {
        mostra(this, *aba, Pagina::Pix);
        // "45" pays by key and "47" by QR code, so exactly one of the two inputs is enabled.
        const bool chave = codigo == QLatin1String("45");
        for (const char *nome : {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"})
            if (QWidget *w = Controle(S(nome)))
                w->setEnabled(chave);
        if (QWidget *w = Controle(QStringLiteral("edt_sofisa_pix_qrcode")))
            w->setEnabled(!chave);
        // Item 0 stores "01" in FINALIDADE_DOC on an editable row. The preparation of these two
        // forms does not clear that column, so the value remains on a new row.
        escolhe(this, "ckb_sofisa_tipo_do_pagamento", 0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSicoob()
{
    TDataSet *ds = MainTable;
    const QString codigo = campo(ds, "MODALIDADE_PAGAMENTO")->AsString();
    const TAbaBanco *aba = AbaDoBanco(756, leiaute_pagfor);
    const TBancoLista &b = bancoLista(756);
    inicioMapa(this, *aba, b);
    if (noGrupo("01, 03, 05, 41, 43", codigo)) {
        // The list of fixed forms is repeated in PreparaCamposSicoob; both must name the same
        // codes, or an edited row and a new one would get different chambers.
        paginaCredito(this, *aba, b, codigo, "03, 41, 43");
    } else if (noGrupo("30, 31", codigo)) {
        paginaBoleto(this, *aba);
    } else if (codigo == QLatin1String("11")) {
        paginaBarras(this, *aba);
    } else if (noGrupo("16, 17, 18", codigo)) {
        paginaTributo(this, *aba, b, codigo);
    }
}

// --- Preparing a new row ------------------------------------------------------------------------

namespace {

// The parts of a preparation that the banks share.
struct TPreparo {
    TF_Titulo_Pagar_Detalhe_Modalidade *f;
    const TBancoLista &b;
    TDataSet *ds;
    // A copy taken when the object is built, so the routine works with one payment form from start
    // to end even if its writes trigger other handlers.
    QString codigo;

    // Only the captions are emptied; the matching column, ID_TIPO_CODBAR, is cleared separately by
    // the callers.
    void esvaziaEtiquetas() const
    {
        if (const TBancoLiquidacao *l = BancoLiquidacaoDaAba(S(b.aba)))
            for (const QString &nome : {l->rotuloBanco, l->rotuloTipo})
                if (auto *r = f->Controle<TLabel>(nome))
                    r->SetCaption(QString());
    }
    // Empties the barcode edit on screen, because clearing the columns does not cover text typed
    // into a plain line edit.
    void esvaziaBarra() const
    {
        const TPaginaBoleto *p = PaginaBoletoDoBanco(b.banco, QString());
        if (auto *e = p ? f->Controle<QLineEdit>(p->edit) : nullptr)
            e->clear();
    }
    // Common first step: nothing unless the row is new.
    bool inicio() const
    {
        // The false result makes each preparing routine return at once, which keeps its defaults
        // and clearing away from rows that already exist.
        if (!inserindo(ds))
            return false;
        campo(ds, "TIPO_PESSOA_FAVORECIDO")->SetAsString(QStringLiteral("F"));
        campo(ds, "TIPO_CONTRIBUINTE")->SetAsInteger(2);
        // A stored zero becomes null, so that the row shows no bank instead of bank 0.
        if (campo(ds, "CODIGO_BANCO_FORNECEDOR")->AsFloat() == 0)
            campo(ds, "CODIGO_BANCO_FORNECEDOR")->Clear();
        return true;
    }
    // Account group, steps 1 to 4: a row from another group loses that group's barcode type.
    void contaInicio(const char *doGrupo) const
    {
        // Enabled here so that camara(), called later, can lock it again for the forms that fix
        // it.
        f->Controle(S(b.camara))->setEnabled(true);
        limpa(ds, cBoleto + cFgts + cTributo + QStringList{"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
        esvaziaBarra();
        // V_ModalidadePagamento still holds the previous form at this point, so callers must
        // assign the new code only after this call. Going from "30" to "01" clears the barcode
        // type and the labels; going from "03" to "01" keeps them. An empty value, with no
        // previous form, also keeps them.
        if (!f->V_ModalidadePagamento.isEmpty() && !noGrupo(doGrupo, f->V_ModalidadePagamento)) {
            limpa(ds, QStringList{"ID_TIPO_CODBAR"});
            esvaziaEtiquetas();
        }
        f->Q_Grid->Close();
    }
    // For a listed form the chamber is locked and written: "03" gives "700", the others "018". For
    // an unlisted one any value left in the row is removed, and the user may choose.
    void camara(const char *comCamara) const
    {
        if (noGrupo(comCamara, codigo)) {
            f->Controle(S(b.camara))->setEnabled(false);
            campo(ds, "CODIGO_COMPENSACAO")->SetAsString(camaraDe(codigo));
        } else {
            limpa(ds, QStringList{"CODIGO_COMPENSACAO"});
        }
    }
    // Shared by Banrisul, Sofisa and Sicoob. ID_TIPO_CODBAR is not cleared here, unlike in
    // tributo() and in Safra's own collection branch.
    void boleto() const
    {
        limpa(ds, cCredito + cFgts + cTributo + cBoleto);
        campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("3"));
        f->V_ModalidadePagamento = codigo;
    }
    void tributo() const
    {
        limpa(ds, cCredito + cBoleto + QStringList{"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        esvaziaBarra();
        esvaziaEtiquetas();
        f->Q_Grid->Close();
        // Only "16" shows the reference number and the payment code, so the other tributes must
        // not carry hidden values in these columns. The remaining tribute columns stay for all of
        // them, including the contributor type set by inicio().
        if (codigo != QLatin1String("16"))
            limpa(ds, QStringList{"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"});
        campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("3"));
        f->V_ModalidadePagamento = codigo;
    }
};

// The checks run from left to right, so the query is touched only when the form exists. An invalid
// variant means that no supplier is known, and the caller then skips its defaults.
QVariant fornecedorDoTitulo()
{
    return F_Titulo_Pagar && F_Titulo_Pagar->Q_TituloPagar->Active() ? F_Titulo_Pagar->Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()
                                                                      : QVariant();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposBanrisul()
{
    TDataSet *ds = MainTable;
    const TPreparo p{this, bancoLista(41), ds, campo(ds, "MODALIDADE_PAGAMENTO")->AsString()};
    if (!p.inicio())
        return;
    const QString &codigo = p.codigo;
    if (noGrupo("01, 03, 10, 41, 43, 45", codigo)) {
        // Clears INDICATIVO_FORMA_PAGAMENTO, so the default "01" below always applies. The purpose
        // and service columns are not cleared here and keep a value they already have.
        p.contaInicio("01, 10, 03, 41, 43, 45");
        vazioPoe(ds, "FINALIDADE_TED", "5");
        vazioPoe(ds, "FINALIDADE_DOC", "20");
        vazioPoe(ds, "COMP_TIPO_SERVICO", "01");
        vazioPoe(ds, "INDICATIVO_FORMA_PAGAMENTO", "01");
        // "10" is in this list although the mapping leaves its chamber open: on a new row it ends
        // up locked with "018".
        p.camara("03, 41, 43, 10");
        V_ModalidadePagamento = codigo;
        if (codigo == QLatin1String("45")) {
            // Must follow camara(), which has just cleared the column because "45" is not in its
            // list.
            campo(ds, "CODIGO_COMPENSACAO")->SetAsString(QStringLiteral("009"));
            auto *tipo = Controle<TCustomRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
            // The account columns survive only when the selected key type is item 4 or later. No
            // selection (-1) counts as below 4. The index is read before TIPO_CHAVE, the key type,
            // is cleared.
            if (!tipo || tipo->ItemIndex() < 4)
                limpa(ds, cConta + QStringList{"TIPO_CHAVE", "CHAVE_PIX"});
            // The bill columns are already empty after contaInicio; what this adds is the clearing
            // of PIX_QRCODE.
            limpa(ds, cPixBoleto);
            const QVariant fornecedor = fornecedorDoTitulo();
            // Offers the key registered for the supplier of the title, but only for a column that
            // is still empty, so a key already entered is not replaced.
            for (const char *coluna : {"CHAVE_PIX", "TIPO_CHAVE"})
                if (campo(ds, coluna)->AsString().isEmpty() && fornecedor.isValid() && !fornecedor.isNull())
                    campo(ds, coluna)->SetValue(
                        BuscaValor(QStringLiteral("NOVRA_MAT.Fornecedor"), QString::fromLatin1(coluna), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
            // The key type may have changed through the writes above, without a click, so the
            // handler is run again to bring the controls into line.
            ckb_Banrisul_tipo_chave_pixClick();
        }
    } else if (noGrupo("20, 30, 31", codigo)) {
        p.boleto();
    } else if (noGrupo("16, 17, 18", codigo)) {
        p.tributo();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSafra()
{
    TDataSet *ds = MainTable;
    const TPreparo p{this, bancoLista(422), ds, campo(ds, "MODALIDADE_PAGAMENTO")->AsString()};
    if (!p.inicio())
        return;
    // Written before the branches, which is possible because neither of their clearing lists names
    // these two columns.
    campo(ds, "INDICATIVO_FORMA_PAGAMENTO")->SetAsString(QStringLiteral("01"));
    campo(ds, "TIPO_DOCUMENTO")->SetAsString(QStringLiteral("OUT"));
    if (noGrupo("CC, DOC, TED, CHQ", p.codigo)) {
        // CODIGO_COMPENSACAO is left out on purpose of this list's effect: it holds the chamber
        // that the mapping has just chosen for the form, and clearing it would lose that choice.
        limpa(ds, cBoleto + cFgts + cTributo + QStringList{"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
        p.esvaziaBarra();
        Q_Grid->Close();
        V_ModalidadePagamento = p.codigo;
    } else if (noGrupo("CAB, COB", p.codigo)) {
        // Three columns of cCredito are spelled out instead of using the list, because the list
        // would also clear INDICATIVO_FORMA_PAGAMENTO and with it the "01" written above.
        limpa(ds, QStringList{"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"} + cFgts + cTributo + cBoleto +
                      QStringList{"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        p.esvaziaEtiquetas();
        V_ModalidadePagamento = p.codigo;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSofisa()
{
    TDataSet *ds = MainTable;
    const TPreparo p{this, bancoLista(637), ds, campo(ds, "MODALIDADE_PAGAMENTO")->AsString()};
    if (!p.inicio())
        return;
    if (noGrupo("01, 03, 04, 05, 41, 43, 44, 50, 70", p.codigo)) {
        p.contaInicio("01, 03, 05, 41, 43, 44");
        // These three are written unconditionally, whereas Banrisul fills them only when they are
        // empty.
        campo(ds, "FINALIDADE_TED")->SetAsString(QStringLiteral("5"));
        campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("20"));
        campo(ds, "COMP_TIPO_SERVICO")->SetAsString(QStringLiteral("01"));
        vazioPoe(ds, "INDICATIVO_FORMA_PAGAMENTO", "01");
        p.camara("03, 41, 43, 44");
        // Comes after contaInicio, which compares against the old value.
        V_ModalidadePagamento = p.codigo;
    } else if (noGrupo("30, 31", p.codigo)) {
        p.boleto();
    } else if (noGrupo("16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", p.codigo)) {
        p.tributo();
    } else if (noGrupo("45, 47", p.codigo)) {
        // Removes the account, the key, the QR code and the bill data, so that nothing from an
        // earlier choice remains beside the PIX data to be entered.
        limpa(ds, cConta + QStringList{"TIPO_CHAVE", "CHAVE_PIX"} + cPixBoleto);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSicoob()
{
    TDataSet *ds = MainTable;
    const TPreparo p{this, bancoLista(756), ds, campo(ds, "MODALIDADE_PAGAMENTO")->AsString()};
    if (!p.inicio())
        return;
    if (noGrupo("01, 03, 05, 41, 43", p.codigo)) {
        // Follows the same order as the account branch of Sofisa: clear, write the defaults,
        // settle the chamber, then remember the code for the next change of form.
        p.contaInicio("01, 03, 05, 41, 43");
        campo(ds, "FINALIDADE_TED")->SetAsString(QStringLiteral("5"));
        campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("20"));
        campo(ds, "COMP_TIPO_SERVICO")->SetAsString(QStringLiteral("01"));
        vazioPoe(ds, "INDICATIVO_FORMA_PAGAMENTO", "01");
        p.camara("03, 41, 43");
        V_ModalidadePagamento = p.codigo;
    } else if (noGrupo("30, 31", p.codigo)) {
        p.boleto();
    } else if (noGrupo("16, 17, 18", p.codigo)) {
        p.tributo();
    }
}
