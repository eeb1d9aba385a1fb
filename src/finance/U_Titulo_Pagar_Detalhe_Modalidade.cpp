/*
 * Builds and drives the form where a payable title gets its bank, payment form and the data that
 * form needs. The constructor creates one tab per entry of AbasBanco, with its pages, edits and
 * tribute panels, and gives the controls object names computed from the bank number and the tab's
 * suffix. Those names are the link to the rules: aplicaRegra, aplicaComuns and mostraPagina find
 * their targets by them. FormShow takes the row from the detail form, binds the controls, lets
 * MostraTabBanco pick the tab and MapeiaModalidadeCNAB apply the rules, and locks last. The
 * methods share MainTable, leiaute_pagfor and the two lists of locked controls.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Consultas.h"

#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <cmath>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

// Starts null, and the constructor below does not fill it, so creating a form does not by itself
// register it here.
TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

using namespace modalidade;

namespace {

// True for a changed row and for a new one. A null dataset gives false, so callers can pass
// MainTable untested.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
// The narrower test, for defaults that only a new row may receive: opening a stored row for
// editing must not overwrite what it holds.
bool inserindo(TDataSet *ds) { return ds && ds->State() == TDataSetState::dsInsert; }

// The title the form works on: the payables list's current row.
TDataSet *tituloAtual() { return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr; }

// Gives 0 when there is no payables form or its query is closed. The callers read 0 as a title
// without a favoured party, and a positive code as one whose account data must be locked.
double favorecidoDoTitulo()
{
    TDataSet *t = tituloAtual();
    return t && t->Active() ? t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() : 0;
}

// Creates one control from its table description. Only the column name is set here; the data
// source comes later, from LigaDados. The lists of items and values serve the radio group alone,
// and the caption is not used for edits, panels and memos.
QWidget *novoControle(QWidget *pai, Classe classe, const QString &nome, const QString &legenda, const QString &campo,
                      const QStringList &itens, const QStringList &valores)
{
    QWidget *w = nullptr;
    // Each Classe needs its case: w starts null and is used straight after the switch.
    switch (classe) {
    case Classe::Edit: {
        auto *e = new TDBEdit(pai);
        e->SetDataField(campo);
        w = e;
        break;
    }
    case Classe::Label: w = new TLabel(pai, legenda); break;
    case Classe::Botao: w = new TSpeedButton(pai, legenda); break;
    case Classe::Radio: {
        auto *r = new TDBRadioGroup(pai, legenda);
        r->SetItems(itens);
        // Items and values pair up by position: choosing the second item stores the second value,
        // so both lists must have the same order and length.
        r->Values = valores;
        r->SetDataField(campo);
        w = r;
        break;
    }
    case Classe::Check: {
        auto *c = new TDBCheckBox(pai, legenda);
        c->SetDataField(campo);
        w = c;
        break;
    }
    case Classe::Painel: w = new TPanel(pai); break;
    case Classe::Memo: {
        auto *m = new TDBMemo(pai);
        m->SetDataField(campo);
        w = m;
        break;
    }
    }
    // The object name is the key by which the bank rules find the control, so it must match the
    // rule tables exactly.
    w->setObjectName(nome);
    // A parent without a layout still owns the control, which can then be found by name but is not
    // placed. Panels made by this function have no layout; those made by painel do.
    if (pai->layout())
        pai->layout()->addWidget(w);
    return w;
}

// A labelled edit of one column inside a container.
TDBEdit *editDe(QWidget *pai, const QString &nome, const QString &rotulo, const QString &campo)
{
    // The parent must already have a layout, because the row is added to it without a test. The
    // object name goes to the edit and not to the row, so a lookup by name reaches the edit
    // without its label.
    auto *linha = new QWidget(pai);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    if (!rotulo.isEmpty())
        h->addWidget(new TLabel(linha, rotulo));
    auto *e = new TDBEdit(linha);
    e->setObjectName(nome);
    e->SetDataField(campo);
    h->addWidget(e, 1);
    pai->layout()->addWidget(linha);
    return e;
}

// Unlike a panel from novoControle, this one gets its own vertical layout at once, which editDe
// and nested calls of painel rely on. The parent needs a layout too.
TPanel *painel(QWidget *pai, const QString &nome)
{
    auto *p = new TPanel(pai);
    p->setObjectName(nome);
    new QVBoxLayout(p);
    pai->layout()->addWidget(p);
    return p;
}

// The columns each tribute group enters.
QList<QPair<QString, QString>> colunasGrupo(Grupo g)
{
    // Column names are plain ASCII and go through Latin-1; the captions carry accents and must be
    // read as UTF-8.
    auto P = [](const char *c, const char *r) { return QPair<QString, QString>(QString::fromLatin1(c), QString::fromUtf8(r)); };
    switch (g) {
    case gFGTS: return {P("ID_FGTS", "Identificador FGTS"), P("NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social"), P("DIGITO_LACRE_CONECT_SOCIAL", "Dígito")};
    // The caption is empty because montaAba puts a separately named label in this panel, one whose
    // text a rule can change.
    case gExercicio: return {P("EXERCICIO", "")};
    case gParcela: return {P("NUMERO_PARCELA_NOTIFICACAO", "Nº Parcela / Notificação")};
    case gReceita: return {P("VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada")};
    case gOutras: return {P("VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades")};
    case gIe: return {P("INSCRICAO_ESTADUAL", "Inscrição Estadual")};
    case gDivida: return {P("CODIGO_DIVIDA_ATIVA", "Dívida Ativa / Nº Etiqueta")};
    case gTipoServico: return {P("FINALIDADE_DOC", "Tipo do Serviço")};
    case gHonorario: return {P("VALOR_HONORARIO", "Valor Honorário")};
    case gCodPagamento: return {P("CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento")};
    case gReferencia: return {P("NUMERO_REFERENCIA_TRIBUTO", "Nº Referência (Tributo)")};
    }
    // A group without a case gives an empty list, and its panel would then hold no edits.
    return {};
}

// montaAba names the panel with this and aplicaRegra looks it up with this, so a changed name
// stays consistent as long as both go through here.
QString nomeFavorecido(const TAbaBanco &a)
{
    switch (a.banco) {
    case 41: return QStringLiteral("PnlBanrisulFavorecido");
    case 422: return QStringLiteral("PnlSafraFavorecido");
    case 637: return QStringLiteral("pnlSofisaFavorecido");
    case 756: return QStringLiteral("PnlFavorecidoSicoob");
    default: return QStringLiteral("pnlFavorecido") + a.sufixo;
    }
}

// Only some tabs get this second panel, as montaAba decides. For the others the name is still
// computed, finds no control, and aplicaRegra's null test skips it.
QString nomeDadosFavorecido(const TAbaBanco &a)
{
    return a.banco == 756 ? QStringLiteral("PnlFavorecidoCPF_CNPJSicoob") : QStringLiteral("pnlDadosFavorecido") + a.sufixo;
}

// The PAGFOR Bradesco and HSBC tabs keep the names of their older layout.
QString nomeListaFormas(const TAbaBanco &a)
{
    // The bank number alone does not decide: bank 237 has a PAGFOR tab and a CNAB240 tab, and the
    // latter uses the regular name with its suffix.
    if (a.banco == 237 && a.leiaute == Leiaute::Pagfor)
        return QStringLiteral("DBComboBox1");
    if (a.banco == 399)
        return QStringLiteral("DBComboBox2");
    // aplicaRegra spells out this prefix when it reads the chosen description, so the two must
    // change together.
    return QStringLiteral("dbFormaLancamento") + a.sufixo;
}

// Makes the same two exceptions as nomeListaFormas, so the amount edits of these tabs also have
// names without a suffix.
QString nomeValor(const TAbaBanco &a)
{
    if (a.banco == 237 && a.leiaute == Leiaute::Pagfor)
        return QStringLiteral("DBEdit1");
    if (a.banco == 399)
        return QStringLiteral("DBEdit3");
    return QStringLiteral("dbeValor") + a.sufixo;
}

// Branch, branch digit, account and account digit of the credit page.
QString nomeConta(const TAbaBanco &a, int i)
{
    if (a.banco == 399) {
        // The index runs 0 to 3 as branch, branch digit, account, account digit, and is not
        // checked. The numbers do not rise with it: index 1 is DBEdit9 and index 2 is DBEdit8.
        const char *hsbc[] = {"DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"};
        return QString::fromLatin1(hsbc[i]);
    }
    if (a.banco == 41 || a.banco == 422 || a.banco == 637) {
        const char *sufixos[] = {"AgenciaFornecedor", "DigitoAgenciaFornecedor", "ContaCorrenteFornecedor", "DigitoContaCorrenteFornecedor"};
        // For these three banks the suffix stands in the middle of the name, after "edt"; in the
        // general case below it stands at the end.
        return QStringLiteral("edt") + a.sufixo + QString::fromLatin1(sufixos[i]);
    }
    const char *nomes[] = {"dbAgForn", "dbDigAgForn", "dbCcForn", "dbDigCcForn"};
    return QString::fromLatin1(nomes[i]) + a.sufixo;
}

// Meant for tabs with listaDoBanco set, which both callers test first. Any bank other than the
// three listed gets the Sicoob name.
QString nomeListaBanco(int banco)
{
    switch (banco) {
    case 41: return QStringLiteral("cmbBanrisulModalidade");
    case 422: return QStringLiteral("cmbSafraModalidade");
    case 637: return QStringLiteral("cmbSofisaModalidade");
    default: return QStringLiteral("DBLkC_ModalidadeSicoob");
    }
}

}  // namespace

// Builds all the tabs once; later openings only show, hide and bind them. The tabs come before the
// list sources and the lookups by name further down, which need the controls to exist.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    B_AtualizaCadForn = ToolBar1->AddButton(QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                            QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = ToolBar1->AddButton(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                                   QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    auto *v = new QVBoxLayout(Panel_Client);
    pnlBanco = new TPanel(Panel_Client);
    pnlBanco->setObjectName(QStringLiteral("pnlBanco"));
    auto *h = new QHBoxLayout(pnlBanco);
    h->addWidget(new TLabel(pnlBanco, QStringLiteral("Banco")));
    dbeCodBancoModalidade = new TDBEdit(pnlBanco);
    dbeCodBancoModalidade->setObjectName(QStringLiteral("dbeCodBancoModalidade"));
    dbeCodBancoModalidade->SetDataField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    h->addWidget(dbeCodBancoModalidade);
    psqBancoModalidade = new TSpeedButton(pnlBanco, QStringLiteral("..."));
    psqBancoModalidade->setObjectName(QStringLiteral("psqBancoModalidade"));
    psqBancoModalidade->setToolTip(QStringLiteral("Pesquisa Banco"));
    h->addWidget(psqBancoModalidade);
    btnCadastrarBancos = new TSpeedButton(pnlBanco, QStringLiteral("+"));
    btnCadastrarBancos->setObjectName(QStringLiteral("btnCadastrarBancos"));
    btnCadastrarBancos->setToolTip(QStringLiteral("Cadastrar Bancos"));
    h->addWidget(btnCadastrarBancos);
    txtBancoModalidade = new TDBText(pnlBanco);
    txtBancoModalidade->setObjectName(QStringLiteral("txtBancoModalidade"));
    txtBancoModalidade->SetDataField(QStringLiteral("BANCO_MODALIDADE"));
    h->addWidget(txtBancoModalidade, 1);
    v->addWidget(pnlBanco);
    pnlObservacao = new TPanel(Panel_Client);
    pnlObservacao->setObjectName(QStringLiteral("pnlObservacao"));
    auto *o = new QHBoxLayout(pnlObservacao);
    o->addWidget(new TLabel(pnlObservacao, QStringLiteral("Observação")));
    memObservacaoPagfor = new TDBMemo(pnlObservacao);
    memObservacaoPagfor->setObjectName(QStringLiteral("memObservacaoPagfor"));
    // Display only. LigaDados binds this memo to the title's source, not to the payment row that
    // the other controls edit.
    memObservacaoPagfor->setReadOnly(true);
    memObservacaoPagfor->SetDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    o->addWidget(memObservacaoPagfor);
    // Hidden until MapeiaModalidadeCNAB finds a bank 33 rule that asks for it.
    pnlObservacao->setVisible(false);
    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1, 1);
    v->addWidget(pnlObservacao);
    for (const TAbaBanco &a : AbasBanco())
        montaAba(a);

    // Takes the query and the source by reference, so the form's own members receive the new
    // objects. The statements need codigo_banco, which AbreListasModalidadeBanco sets before it
    // opens them.
    auto lista = [this](TQuery *&q, TDataSource *&ds, const char *nome, const char *sql) {
        q = NovaQuery(this, QString::fromLatin1(nome), QString::fromLatin1(sql));
        ds = new TDataSource(this);
        ds->SetDataSet(q);
    };
    lista(Q_ModalidadePagFor, DS_ModalidadePagFor, "Q_ModalidadePagFor",
          "SELECT /*PRG #6018 */ MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO\n"
          "  FROM NOVRA_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :codigo_banco ORDER BY DESCRICAO_MODALIDADE");
    lista(Q_FinalidadeDocPagto, DS_FinalidadeDocPagto, "Q_FinalidadeDocPagto",
          "SELECT /*PRG #6018 */ FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM NOVRA_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    lista(Q_CompTipoServicoPagto, DS_CompTipoServicoPagto, "Q_CompTipoServicoPagto",
          "SELECT /*PRG #6018 */ COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO FROM NOVRA_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    lista(Q_FinalidadeTedPagto, DS_FinalidadeTedPagto, "Q_FinalidadeTedPagto",
          "SELECT /*PRG #6018 */ FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM NOVRA_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    // Takes a company code instead of a bank code, and so is not among the queries that
    // AbreListasModalidadeBanco reopens.
    Q_EmpresaLocal = NovaQuery(this, QStringLiteral("Q_EmpresaLocal"),
                               QStringLiteral("SELECT /*PRG #6018 */ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // A second pass over the tabs, because DS_ModalidadePagFor did not exist yet when montaAba
    // created the combos. The key field makes the list show the description while the row stores
    // the code.
    for (const TAbaBanco &a : AbasBanco())
        if (a.listaDoBanco)
            if (auto *l = Controle<TDBLookupComboBox>(nomeListaBanco(a.banco))) {
                l->ListSource = DS_ModalidadePagFor;
                l->KeyField = QStringLiteral("MODALIDADE_PAGAMENTO");
                l->ListField = QStringLiteral("DESCRICAO_MODALIDADE");
            }

    // The payment forms of these two tabs change only with the mouse: their own page rules
    // follow a click, not a key.
    for (const char *nome : {"DBComboBox1", "DBComboBox2"})
        if (auto *lista = Controle<TComboBox>(QString::fromLatin1(nome))) {
            // The key arguments are references, and zeroing them discards the keystroke. Both
            // events are needed: one covers keys such as the arrows, the other typed characters.
            lista->OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) { key = 0; };
            lista->OnKeyPress = [](QObject *, QChar &key) { key = QChar(); };
        }
    B_AtualizaCadForn->OnClick = [this](QObject *) { B_AtualizaCadFornClick(); };
    montaListasFormas();
    montaConsultasBanco();
    montaCodigoBarras();
    montaPix();
    montaTributos();
    montaBancosLista();
    montaPagforHsbc();
    FirstTabField = dbeCodBancoModalidade;
}

// Builds one bank's tab from its table entry. The pages are created before the controls from
// ControlesAba, which are placed by page, and those before the generated account edits, which are
// skipped where the table has already supplied one of the same name.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaAba(const TAbaBanco &a)
{
    auto *aba = new TTabSheet(PageControl1, a.legenda);
    aba->setObjectName(a.aba);
    auto *v = new QVBoxLayout(aba);
    // Header: the payment form, the amount and the favoured party.
    auto *cab = new QWidget(aba);
    auto *g = new QGridLayout(cab);
    g->addWidget(new TLabel(cab, QStringLiteral("Forma de Lançamento")), 0, 0);
    // The two kinds of list write different columns: the lookup stores the payment form's code,
    // the plain combo stores its description.
    if (a.listaDoBanco) {
        auto *l = new TDBLookupComboBox(cab);
        l->setObjectName(nomeListaBanco(a.banco));
        l->SetDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
        g->addWidget(l, 0, 1);
    } else {
        auto *c = new TDBComboBox(cab);
        c->setObjectName(nomeListaFormas(a));
        c->SetDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        g->addWidget(c, 0, 1);
    }
    g->addWidget(new TLabel(cab, QStringLiteral("Valor")), 0, 2);
    auto *valor = new TDBEdit(cab);
    valor->setObjectName(nomeValor(a));
    valor->SetDataField(QStringLiteral("VALOR"));
    g->addWidget(valor, 0, 3);
    v->addWidget(cab);
    auto *fav = painel(aba, nomeFavorecido(a));
    editDe(fav, QStringLiteral("dbeRazaoFavorecido") + a.sufixo, QStringLiteral("Favorecido"), QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"));
    // The tax number and person type go into the favoured party's panel unless the tab is one of
    // those below. There they get a panel of their own, so a rule can show or hide them (r.dados)
    // apart from the name (r.fav).
    QWidget *dadosPai = fav;
    if (a.banco == 1 || a.banco == 33 || a.banco == 341 || a.banco == 356 || a.banco == 409 || a.banco == 745 ||
        (a.banco == 237 && a.leiaute == Leiaute::Cnab240) || a.banco == 756)
        dadosPai = painel(aba, nomeDadosFavorecido(a));
    editDe(dadosPai, QStringLiteral("dbeCnpjFavorecido") + a.sufixo, QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    auto *pessoa = new TDBRadioGroup(dadosPai, QStringLiteral("Tipo Pessoa"));
    pessoa->setObjectName(QStringLiteral("rgTipoPessoaFavorecido") + a.sufixo);
    pessoa->SetItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    pessoa->Values = {QStringLiteral("F"), QStringLiteral("J")};
    pessoa->SetDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    dadosPai->layout()->addWidget(pessoa);
    // Created empty and visible; FormShow hides it on every opening.
    if (a.banco == 341)
        painel(aba, QStringLiteral("pnlPagadorItau"));

    auto *paginas = new TPageControl(aba);
    paginas->setObjectName(a.controlePaginas);
    v->addWidget(paginas, 1);
    for (const TPaginaAba &p : a.paginas) {
        auto *pg = new TTabSheet(paginas, p.legenda);
        pg->setObjectName(p.nome);
        // The page needs a layout now, because editDe and painel add to it without testing.
        new QVBoxLayout(pg);
    }
    // Returns null when the tab has no page of that kind, and the credit, tribute and IPVA blocks
    // below are then skipped.
    auto pagina = [&](Pagina tipo) -> QWidget * {
        const QString nome = NomePagina(a, tipo);
        return nome.isEmpty() ? nullptr : paginas->findChild<QWidget *>(nome);
    };
    // The controls the bank rules address, each on its page.
    for (const TControleAba &c : ControlesAba()) {
        if (c.aba != a.aba)
            continue;
        // A control without a page goes on the tab itself. Pagina::Outra means the fifth page, or
        // the first when there are fewer than five: with four pages, 4 < 4 is false and index 0 is
        // used. The remaining kinds are looked up by page name.
        QWidget *pai = c.pagina == Pagina::Nenhuma ? (findChild<QWidget *>(c.nome) ? nullptr : aba)
                       : c.pagina == Pagina::Outra ? paginas->Pages(4 < paginas->PageCount() ? 4 : 0)
                                                   : pagina(c.pagina);
        // The search covers the whole form, so a name already taken on any tab is not created
        // again and lookups by name stay unambiguous.
        if (!pai || findChild<QWidget *>(c.nome))
            continue;
        novoControle(pai, c.classe, c.nome, c.legenda, c.campo, c.itens, c.valores);
    }
    // The favoured's account on the credit page.
    if (QWidget *credito = pagina(Pagina::Credito)) {
        const std::pair<const char *, const char *> conta[] = {{"dbeCodBancoForn", "CODIGO_BANCO_FORNECEDOR"}, {"dbAgForn", "CODIGO_AGENCIA_FORNECEDOR"},
                                                                {"dbDigAgForn", "DIGITO_AGENCIA_FORNECEDOR"}, {"dbCcForn", "CONTA_CORRENTE_FORNECEDOR"},
                                                                {"dbDigCcForn", "DIGITO_CONTA_FORNECEDOR"}};
        const TBancoCredito *nomes = BancoCreditoDaAba(a.aba);
        // Starts at -1 because the first entry, the bank code, has no place in nomeConta. It is
        // named from its prefix and suffix, then i becomes 0 and the four entries from branch to
        // account digit use indexes 0 to 3.
        int i = -1;
        for (const auto &[nome, campo] : conta) {
            QString n = i < 0 ? QString::fromLatin1(nome) + a.sufixo : nomeConta(a, i);
            ++i;
            // Where BancosCredito has an entry for the tab, its edit name replaces the computed
            // one, for the bank code only.
            if (nomes && QLatin1String(nome) == QLatin1String("dbeCodBancoForn"))
                n = nomes->edit;
            if (!findChild<QWidget *>(n))
                editDe(credito, n, QString::fromLatin1(campo), QString::fromLatin1(campo));
        }
        credito->layout()->addWidget(new TLabel(credito, QStringLiteral("Banco do Fornecedor")));
        auto *nomeBanco = new TDBText(credito);
        nomeBanco->setObjectName(QStringLiteral("txtBancoCredito") + a.sufixo);
        nomeBanco->SetDataField(QStringLiteral("BANCO_CREDITO"));
        credito->layout()->addWidget(nomeBanco);
        // For tabs in the table this is the name by which FormShow finds the button to lock it.
        const QString botao = nomes ? nomes->botao : QStringLiteral("psqBancoForn") + a.sufixo;
        if (!findChild<QWidget *>(botao)) {
            auto *psq = new TSpeedButton(credito, QStringLiteral("..."));
            psq->setObjectName(botao);
            psq->setToolTip(QStringLiteral("Pesquisa Banco"));
            credito->layout()->addWidget(psq);
        }
    }
    // The tribute page: one panel per group of tribute columns.
    if (QWidget *tributo = pagina(Pagina::Tributo)) {
        // A bit mask of the tribute groups this bank has. aplicaRegra tests the same mask, so it
        // addresses only groups that got a panel here.
        const unsigned grupos = GruposDoBanco(a.banco);
        for (Grupo gr : TodosGrupos()) {
            if (!(grupos & gr))
                continue;
            TPanel *pnl = painel(tributo, PainelGrupo(a, gr));
            // The label gets a name of its own so that a rule's rotuloExercicio can replace the
            // text.
            if (gr == gExercicio) {
                auto *rot = new TLabel(pnl, QStringLiteral("Exercício"));
                rot->setObjectName(RotuloExercicio(a));
                pnl->layout()->addWidget(rot);
            }
            for (const auto &[campo, rotulo] : colunasGrupo(gr))
                editDe(pnl, QStringLiteral("dbe") + campo + a.sufixo, rotulo, campo);
        }
        // The last argument picks the coding of the contributor type: CNPJ is stored as "1" on
        // these tabs and as "2" on the other tribute pages.
        contribuinte(tributo, a, QStringLiteral("Trib"), a.banco == 1 || a.banco == 356 || (a.banco == 237 && a.leiaute == Leiaute::Cnab240));
    }
    // The IPVA page: the contributor (CNPJ "1" on every bank), the tribute's year and the vehicle.
    if (QWidget *ipva = pagina(Pagina::Ipva)) {
        contribuinte(ipva, a, QStringLiteral("Ipva"), true);
        // Bank 33 stores the vehicle number in another column and gets no instalment choice. Its
        // edit name follows the column, dbeNOVO_RENAVAM instead of dbeRENAVAM.
        const bool novoRenavam = a.banco == 33;
        const std::pair<const char *, const char *> veiculo[] = {{"EXERCICIO", "Exercício"},
                                                                  {novoRenavam ? "NOVO_RENAVAM" : "RENAVAM", "Renavam"},
                                                                  {"PLACA", "Placa"},
                                                                  {"UNIDADE_FEDERATIVA", "UF"},
                                                                  {"CODIGO_MUNICIPIO", "Código Município"}};
        // The ending "Ipva" keeps these names apart from the tribute page's, where an edit for
        // EXERCICIO may exist with the same prefix and suffix.
        for (const auto &[campo, rotulo] : veiculo)
            editDe(ipva, QStringLiteral("dbe") + QString::fromLatin1(campo) + a.sufixo + QStringLiteral("Ipva"), QString::fromUtf8(rotulo),
                   QString::fromLatin1(campo));
        if (!novoRenavam) {
            QStringList itens, valores;
            // Only these two banks offer the DPVAT item. It comes first with value "0", and the
            // values of the later items do not move because each is stated explicitly.
            if (a.banco == 341 || a.banco == 237) {
                itens << QStringLiteral("Pagamento de DPVAT");
                valores << QStringLiteral("0");
            }
            itens << QStringLiteral("Parcela Única com Desconto") << QStringLiteral("Parcela Única sem Desconto");
            valores << QStringLiteral("1") << QStringLiteral("2");
            // Values 1 and 2 are taken by the single payments, so the instalments are shifted by
            // two: number 1 is stored as "3" and number 6 as "8".
            for (int i = 1; i <= 6; ++i) {
                itens << QStringLiteral("Parcela Nº %1").arg(i);
                valores << QString::number(i + 2);
            }
            // Banco Real keeps the instalments in the panel its payment forms show and hide.
            QWidget *pai = ipva->findChild<QWidget *>(QStringLiteral("pnlParcelaIpvaReal"));
            // novoControle places a control only where the parent has a layout, so the panel must
            // get one before the radio group goes in.
            if (pai && !pai->layout())
                new QVBoxLayout(pai);
            novoControle(pai ? pai : ipva, Classe::Radio, QStringLiteral("rgNUMERO_PARCELA_NOTIFICACAO") + a.sufixo + QStringLiteral("Ipva"),
                         QStringLiteral("Nº Parcela / Notificação"), QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"), itens, valores);
        }
    }
}

// Shared by the tribute and IPVA pages. sufixoPagina is "Trib" or "Ipva" and ends each control
// name, so both pages of one bank can hold the same columns without a clash.
void TF_Titulo_Pagar_Detalhe_Modalidade::contribuinte(QWidget *pagina, const TAbaBanco &a, const QString &sufixoPagina, bool cnpjUm)
{
    // Where CNPJ is "1" CPF is "2", and the other way round on the other banks' tribute pages.
    QStringList valores{cnpjUm ? QStringLiteral("1") : QStringLiteral("2"), cnpjUm ? QStringLiteral("2") : QStringLiteral("1")};
    // The values pair with the eight captions by position and leave out "5": CEI is "4" and the
    // next item, NB, is "6". Inserting a caption without its value would shift the ones after it.
    valores << QStringLiteral("3") << QStringLiteral("4") << QStringLiteral("6") << QStringLiteral("7") << QStringLiteral("8") << QStringLiteral("9");
    novoControle(pagina, Classe::Radio, QStringLiteral("rgTIPO_CONTRIBUINTE") + a.sufixo + sufixoPagina, QStringLiteral("Tipo Contribuinte"),
                 QStringLiteral("TIPO_CONTRIBUINTE"),
                 {QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("NIT / PIS / PASEP"), QStringLiteral("CEI"), QStringLiteral("NB"),
                  QStringLiteral("Nº do Título"), QStringLiteral("DEBCAD"), QStringLiteral("REFERÊNCIA")},
                 valores);
    const std::pair<const char *, const char *> campos[] = {{"ID_CONTRIBUINTE", "Identificação Contribuinte"},
                                                             {"NOME_CONTRIBUINTE", "Nome Contribuinte"},
                                                             {"CODIGO_RECEITA_TRIBUTO", "Código Receita (Tributo)"}};
    for (const auto &[campo, rotulo] : campos)
        editDe(pagina, QStringLiteral("dbe") + QString::fromLatin1(campo) + a.sufixo + sufixoPagina, QString::fromUtf8(rotulo), QString::fromLatin1(campo));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate()
{
    TF_DetailGrid2::FormCreate();
}

// Binds by control type across the whole form, so controls made from tables need no list of their
// own, but a new type of data control needs its own loop here. FormShow calls it on each opening,
// before the tab is chosen.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaDados(TDataSource *modalidade, TDataSource *titulo)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(modalidade);
    for (TDBMemo *m : findChildren<TDBMemo *>())
        m->SetDataSource(modalidade);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(modalidade);
    for (TDBRadioGroup *r : findChildren<TDBRadioGroup *>())
        r->SetDataSource(modalidade);
    for (TDBCheckBox *c : findChildren<TDBCheckBox *>())
        c->SetDataSource(modalidade);
    for (TDBComboBox *c : findChildren<TDBComboBox *>())
        c->SetDataSource(modalidade);
    for (TDBLookupComboBox *c : findChildren<TDBLookupComboBox *>())
        c->SetDataSource(modalidade);
    // Must follow the memo loop above, which has just bound this memo to the payment row as well.
    memObservacaoPagfor->SetDataSource(titulo);
    ligaCodigoBarras();
}

// Returns the first visible tab. MostraTabBanco leaves at most one bank tab visible, so the first
// is the one in use; null means that none is shown.
TTabSheet *TF_Titulo_Pagar_Detalhe_Modalidade::AbaVisivel() const
{
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i)->TabVisible())
            return PageControl1->Pages(i);
    return nullptr;
}

// Locks or frees the whole form. What is disabled outside the tabs is recorded in m_bloqueados,
// where FormShow also adds the controls it locks for a favoured party, and freeing enables all of
// these together.
void TF_Titulo_Pagar_Detalhe_Modalidade::somenteLeitura(bool bloqueia)
{
    if (!bloqueia) {
        // Freeing does not restore an earlier state, it simply enables. Rules that disable a
        // control must therefore run after this, as they do in FormShow.
        HabilitaControles(PageControl1, true);
        for (QWidget *w : m_bloqueados)
            w->setEnabled(true);
        m_bloqueados.clear();
        return;
    }
    HabilitaControles(PageControl1, false);
    for (QWidget *w : std::initializer_list<QWidget *>{dbeCodBancoModalidade, psqBancoModalidade, btnCadastrarBancos, B_Novo, B_Grava,
                                                        B_AtualizaCadForn, B_Leitor}) {
        w->setEnabled(false);
        m_bloqueados << w;
    }
}

// Prepares the form for the current row, in an order that matters: free old locks, bind the data,
// choose the tab, apply the rules, fill or clear the account columns, and only then lock. Locking
// earlier would let the rules enable controls again.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow()
{
    // Every opening starts from the same state: what an earlier read-only opening locked is free.
    somenteLeitura(false);
    // Only what the favoured party locked is freed; the pages set their own edits below.
    for (TDBEdit *e : std::as_const(m_travadosFavorecido)) {
        e->SetReadOnly(false);
        SetColor(e, clr::clWindow);
    }
    m_travadosFavorecido.clear();
    FirstTabField = dbeCodBancoModalidade;
    // Taken again on each opening, so the form follows the detail form's current dataset instead
    // of one kept from before.
    if (F_Titulo_Pagar_Detalhe)
        MainTable = F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
    TDataSet *ds = MainTable;
    if (F_Titulo_Pagar_Detalhe)
        LigaDados(F_Titulo_Pagar_Detalhe->DS_Titulo_Modalidade, F_Titulo_Pagar_Detalhe->DS_TituloPagar);
    // Adding rows is off when utiliza_devolucao is set. Without a payables form the button stays
    // enabled.
    B_Novo->setEnabled(!F_Titulo_Pagar || F_Titulo_Pagar->utiliza_devolucao == 0);
    // Read before MostraTabBanco, which needs the layout to choose between the two tabs of bank
    // 237. In any other state, such as insert, the value the form already holds is kept.
    if (ds && ds->Active() && ds->State() == TDataSetState::dsEdit)
        leiaute_pagfor = ds->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
    if (auto *p = Controle(QStringLiteral("pnlPagadorItau")))
        p->setVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow();
    mostraCodigoBarras();
    // The PAGFOR credit sheet's bank is named again, but not for the PIX forms, which have none.
    if (ds && ds->Active()) {
        const QString f = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
        if (f != QLatin1String("45") && f != QLatin1String("47"))
            if (auto *e = Controle<TDBEdit>(QStringLiteral("DBEdit19")); e && !e->text().isEmpty())
                BancoCreditoExit(QStringLiteral("DBEdit19"));
    }
    paginaNoShow();
    // Done before the early return, so the PIX tab is also hidden when the dataset is closed.
    // MapeiaModalidadeCNAB repeats it for an open one.
    if (auto *pix = Controle<TTabSheet>(QStringLiteral("TabPix")))
        pix->SetTabVisible(false);
    if (!ds || !ds->Active())
        return;
    if (ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() == 1)
        SetaFormaLancamentoBB();
    MapeiaModalidadeCNAB();
    const QString forma = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    if (inserindo(ds) && tituloAtual()) {
        const QVariant fornecedor = tituloAtual()->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
        // Left is the payment row's column, right the supplier's column it is filled from. The
        // names differ: DIGITO_CONTA_FORNECEDOR comes from digito_conta_corrente.
        const std::pair<const char *, const char *> contas[] = {{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                                                                 {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                                                                 {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                                                                 {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                                                                 {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
        for (const auto &[coluna, origem] : contas) {
            TField *f = ds->FieldByName(QString::fromLatin1(coluna));
            // Only empty columns are filled, so account data already in the new row wins over the
            // supplier's record.
            if (!f->IsNull() && !f->AsString().isEmpty())
                continue;
            try {
                f->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QString::fromLatin1(origem), QStringLiteral("codigo_fornecedor"),
                                       QString(), fornecedor));
            } catch (const std::exception &) {
                // A supplier without that column leaves the next one to try.
            }
        }
    }
    // Runs after the supplier fill on purpose of effect: a new row with form 45 loses the account
    // data just copied, while a new row with 47 keeps it. Form 45 then drops the QR code and keeps
    // the key; a stored 47 drops the key and keeps the QR code.
    if (forma == QLatin1String("45") || (forma == QLatin1String("47") && !inserindo(ds))) {
        for (const char *c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            ds->FieldByName(QString::fromLatin1(c))->Clear();
        if (forma == QLatin1String("45"))
            ds->FieldByName(QStringLiteral("PIX_QRCODE"))->Clear();
        else {
            ds->FieldByName(QStringLiteral("TIPO_CHAVE"))->Clear();
            ds->FieldByName(QStringLiteral("CHAVE_PIX"))->Clear();
        }
    }
    const bool comFavorecido = favorecidoDoTitulo() > 0;
    // Must come before the read-only lock below, which disables this button too; the other way
    // round it could be enabled again on a locked form.
    B_AtualizaCadForn->setEnabled(!comFavorecido);
    AbreLeitorCodBar();
    // A closed entry note makes the whole form read-only. The lock lasts until the next opening,
    // which begins by freeing it.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado)
        somenteLeitura(true);
    if (comFavorecido) {
        static const QStringList colunas = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                            QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
                                            QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                            QStringLiteral("CNPJ_CPF_FAVORECIDO")};
        // The credit sheets' bank searches; the Banrisul, Safra and Sofisa ones stay.
        for (const TBancoCredito &c : BancosCredito()) {
            // The last test compares addresses: when a tab has several entries, only the one that
            // BancoCreditoDaAba returns, whose names montaAba used, is handled.
            if (c.aba == QLatin1String("tabBanrisul") || c.aba == QLatin1String("tabSafra") || c.aba == QLatin1String("tabSofisa") ||
                BancoCreditoDaAba(c.aba) != &c)
                continue;
            if (auto *b = Controle<TSpeedButton>(c.botao)) {
                b->setEnabled(false);
                // Recorded so that somenteLeitura(false) frees it on the next opening, possibly
                // for a title without a favoured party.
                m_bloqueados << b;
            }
        }
        for (TDBEdit *e : findChildren<TDBEdit *>()) {
            // Only edits that were still writable are remembered. An edit that a page had already
            // made read-only is left out, so the next opening does not unlock it by mistake.
            if (colunas.contains(e->DataLink.FieldName()) && !e->ReadOnly()) {
                e->SetReadOnly(true);
                m_travadosFavorecido << e;
            }
            // Colours every read-only edit, including those locked elsewhere, so that the grey
            // background means the same across the tabs.
            if (e->ReadOnly())
                SetColor(e, clr::clBtnFace);
        }
        for (TDBRadioGroup *r : findChildren<TDBRadioGroup *>())
            if (r->DataLink.FieldName() == QLatin1String("TIPO_PESSOA_FAVORECIDO")) {
                r->setEnabled(false);
                m_bloqueados << r;
            }
    }
    // Read at the very end, after the supplier fill and the PIX clearing, so it holds the bank
    // code the row really has when the form appears.
    NovoCodBanco = ds->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsFloat();
}

// Chooses the page for the PAGFOR Bradesco and HSBC tabs from the stored payment form. Bank 399
// has no case in MapeiaModalidadeCNAB, so this call settles its page on opening. On any other tab
// it does nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::paginaNoShow()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    // The stored payment form names the page, as a choice in the tab's list would.
    const QString forma = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    auto *bradesco = Controle<TTabSheet>(QStringLiteral("TabBradesco"));
    auto *hsbc = Controle<TTabSheet>(QStringLiteral("TabHSBC"));
    if (bradesco && bradesco->TabVisible())
        paginaPagfor(forma, false);
    else if (hsbc && hsbc->TabVisible())
        paginaHSBC(forma, false);
}

// Shows the tab that matches the row's bank and layout, hides the rest, and applies the payment
// form's rules. A closed dataset or an unknown bank leaves no bank tab visible.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    TDataSet *ds = MainTable;
    const bool aberto = ds && ds->Active();
    const int banco = aberto ? ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() : 0;
    const TAbaBanco *escolhida = aberto ? AbaDoBanco(banco, leiaute_pagfor) : nullptr;
    for (const TAbaBanco &a : AbasBanco())
        if (auto *t = Controle<TTabSheet>(a.aba))
            t->SetTabVisible(&a == escolhida);
    if (escolhida)
        PageControl1->SetActivePage(Controle<TTabSheet>(escolhida->aba));
    V_ModalidadePagamento.clear();
    if (!aberto)
        return;
    // These four banks read their lists from the database, so the lists are loaded for the new
    // bank before its rules run.
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756)
        AbreListasModalidadeBanco();
    MapeiaModalidadeCNAB();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasModalidadeBanco()
{
    const QVariant banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->Value();
    for (TQuery *q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        // A query must be closed to run again with another bank; the new parameter takes effect
        // only on reopening.
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco);
        q->Open();
    }
    // The combos keep their own copy of the list, so they are reloaded once the queries have the
    // new rows. Lookups fed by other sources are left alone.
    for (TDBLookupComboBox *l : findChildren<TDBLookupComboBox *>())
        if (l->ListSource == DS_ModalidadePagFor || l->ListSource == DS_FinalidadeDocPagto || l->ListSource == DS_CompTipoServicoPagto ||
            l->ListSource == DS_FinalidadeTedPagto)
            l->reloadList();
}

// Brings a page to the front, and with soEla hides the other pages of the tab. If the page control
// or the page is not found, nothing changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraPagina(const TAbaBanco &aba, const QString &pagina, bool soEla)
{
    auto *pc = Controle<TPageControl>(aba.controlePaginas);
    auto *pg = Controle<TTabSheet>(pagina);
    if (!pc || !pg)
        return;
    if (soEla)
        for (const TPaginaAba &p : aba.paginas)
            if (auto *t = Controle<TTabSheet>(p.nome))
                t->SetTabVisible(p.nome == pagina);
    // Needed when soEla is false, since the loop above has then not made the page visible; it must
    // be visible before it is activated.
    pg->SetTabVisible(true);
    pc->SetActivePage(pg);
}

// Applies one payment form's rule in steps that build on each other: page, favoured panels,
// tribute groups, single controls, then column values. A later step can override an earlier one,
// so the order is part of the rule. Tri::Mantem leaves a panel as the previous rule left it.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaRegra(const TAbaBanco &aba, const TRegraCodigo &r, const QString &codigo)
{
    Q_UNUSED(codigo);
    TDataSet *ds = MainTable;
    auto mostra = [this](const QString &nome, bool on) {
        if (auto *w = Controle(nome))
            w->setVisible(on);
    };
    // There are three exclusive ways to choose the page, and a position wins. It counts from 0 and
    // must be below the page count: position 2 shows the third page alone.
    if (r.posicao >= 0) {
        auto *pc = Controle<TPageControl>(aba.controlePaginas);
        pc->setVisible(true);
        for (int i = 0; i < pc->PageCount(); ++i)
            pc->Pages(i)->SetTabVisible(i == r.posicao);
        pc->SetActivePage(pc->Pages(r.posicao));
        if (!r.legenda.isEmpty())
            pc->Pages(r.posicao)->SetCaption(r.legenda);
    } else if (r.acoes & aPaginaMantida) {
        // The PIX tab joins the credit page; the slip, tribute and IPVA tabs leave.
        for (Pagina p : {Pagina::Boleto, Pagina::Tributo, Pagina::Ipva})
            if (auto *t = Controle<TTabSheet>(NomePagina(aba, p)))
                t->SetTabVisible(false);
        if (auto *t = Controle<TTabSheet>(NomePagina(aba, Pagina::Pix)))
            t->SetTabVisible(true);
    } else if (r.pagina != Pagina::Nenhuma) {
        const QString nome = NomePagina(aba, r.pagina);
        mostraPagina(aba, nome, true);
        if (!r.legenda.isEmpty()) {
            QString desc;
            // The caption's "%1" takes the payment form's description, from the list if it has
            // text and otherwise from the row. On the PAGFOR tab the list has another name, is not
            // found here, and the row is used.
            if (auto *lista = Controle<TComboBox>(QStringLiteral("dbFormaLancamento") + aba.sufixo))
                desc = lista->Text();
            if (desc.isEmpty())
                desc = ds->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->AsString();
            Controle<TTabSheet>(nome)->SetCaption(r.legenda.contains(QLatin1String("%1")) ? r.legenda.arg(desc) : r.legenda);
        }
    }
    // Comes after the page choice, which may have hidden the tribute tab: with PAGAMENTO_FGTS at 1
    // it is shown beside the chosen page, otherwise it is hidden.
    if (r.comTributo || (r.acoes & aFgtsTributo)) {
        const bool fgts = ds->FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->AsInteger() == 1;
        if (auto *t = Controle<TTabSheet>(NomePagina(aba, Pagina::Tributo)))
            t->SetTabVisible(fgts);
    }
    if (r.fav != Tri::Mantem)
        mostra(nomeFavorecido(aba), r.fav == Tri::Sim);
    if (r.dados != Tri::Mantem)
        mostra(nomeDadosFavorecido(aba), r.dados == Tri::Sim);
    // A tribute rule settles all of the bank's groups at once. With receipt and fee groups in
    // r.grupos and a debt group in the bank's mask, the first two are shown and the debt panel is
    // hidden. Rules without r.tributo leave the panels alone.
    if (r.tributo) {
        const unsigned existentes = GruposDoBanco(aba.banco);
        for (Grupo g : TodosGrupos()) {
            // The Itaú FGTS group is left as it is by every rule.
            if (!(existentes & g) || (aba.banco == 341 && g == gFGTS))
                continue;
            mostra(PainelGrupo(aba, g), (r.grupos & g) != 0);
        }
        if (!r.rotuloExercicio.isEmpty())
            if (auto *l = Controle<TLabel>(RotuloExercicio(aba)))
                l->SetCaption(r.rotuloExercicio);
    }
    // Must follow the group loop, because the FGTS panel depends on the row and not on the rule's
    // mask.
    if (r.acoes & aFgtsTributo) {
        const bool fgts = ds->FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->AsInteger() == 1;
        mostra(PainelGrupo(aba, gFGTS), fgts);
        // Only a row in edit or insert is written; while browsing, the same rule changes the
        // panels alone.
        if (!fgts && editando(ds))
            ds->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsString(QStringLiteral("98"));
    }
    for (const auto &[nome, v] : r.visiveis)
        mostra(nome, v == Tri::Sim);
    for (const auto &[nome, v] : r.habilitados)
        if (auto *w = Controle(nome))
            w->setEnabled(v == Tri::Sim);
    for (const auto &[nome, item] : r.itemIndex)
        if (auto *g = Controle<TCustomRadioGroup>(nome))
            g->SetItemIndex(item);
    if (r.acoes & aLayoutBarras)
        AjustaTipoLayoutContasTributos(QStringLiteral("B"));
    if ((r.acoes & aFinalidade98) && editando(ds))
        ds->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsString(QStringLiteral("98"));
    // This default and the next are for new rows only, so a stored document type or free field is
    // not replaced when the rule runs again.
    if ((r.acoes & aTipoDocumento05) && inserindo(ds))
        ds->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->SetAsString(QStringLiteral("05"));
    if ((r.acoes & aCampoLivreC) && inserindo(ds))
        ds->FieldByName(QStringLiteral("CAMPO_LIVRE"))->SetAsString(QStringLiteral("C"));
    // The panel shows only for a slip of another bank: 341 shows it, while 237 or an empty bank
    // code hides it.
    if (r.acoes & aPainelDDA) {
        TField *slip = ds->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        mostra(QStringLiteral("Panel14"), !slip->IsNull() && slip->AsInteger() != 237);
    }
    if (r.acoes & aCarregaCamposBoleto)
        CarregaCamposBoleto();
}

// Applies the rules that several payment forms of a bank share. Each one settles its control
// either way, on or off, and they run after the form's own rule, so they have the last word on a
// control both address.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaComuns(int banco, const QString &codigo)
{
    const bool semFavorecido = favorecidoDoTitulo() == 0;
    for (const TRegraComum &c : RegrasComuns()) {
        if (c.banco != banco || !LeiauteConfere(c.leiaute, banco, leiaute_pagfor))
            continue;
        // exceto turns the list round. With codes 01 and 02 and exceto false, 01 switches the
        // control on; with exceto true, 01 switches it off and a code outside the list, such as
        // 41, switches it on.
        bool on = c.codigos.contains(codigo) != c.exceto;
        // This can only switch off: a control that needs a title without a favoured party stays
        // off when there is one, even if the code matches.
        if (c.semFavorecido)
            on = on && semFavorecido;
        QWidget *w = Controle(c.controle);
        if (!w)
            continue;
        // A positive item means one radio button, counted from 1, so item 2 is itens[1]; a number
        // past the end is ignored. Zero means the whole control, which is then shown or enabled as
        // the rule says.
        if (c.item > 0) {
            const QList<QRadioButton *> itens = w->findChildren<QRadioButton *>();
            if (c.item <= itens.size())
                itens[c.item - 1]->setEnabled(on);
            w->update();
        } else if (c.visibilidade) {
            w->setVisible(on);
        } else {
            w->setEnabled(on);
        }
    }
}

// Adjusts the tab to the row's bank and payment form. MainTable must be open, which MostraTabBanco
// and FormShow test before calling. It runs twice on opening, before and after the base FormShow,
// so the steps must give the same result when repeated.
void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeCNAB()
{
    TDataSet *ds = MainTable;
    if (auto *pix = Controle<TTabSheet>(QStringLiteral("TabPix")))
        pix->SetTabVisible(false);
    // Starts hidden each time, so the note of an earlier bank or payment form does not stay behind
    // when the new one has none.
    pnlObservacao->setVisible(false);
    const int banco = ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    const QString codigo = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    switch (banco) {
    case 41:
        MapeiaModalidadeBanrisul();
        PreparaCamposBanrisul();
        break;
    case 422:
        MapeiaModalidadeSafra();
        PreparaCamposSafra();
        break;
    case 637:
        MapeiaModalidadeSofisa();
        PreparaCamposSofisa();
        break;
    case 756:
        MapeiaModalidadeSicoob();
        PreparaCamposSicoob();
        break;
    // These banks follow the rule tables; the four above have their own mapping and preparation
    // methods, called in that order.
    case 1: case 33: case 341: case 356: case 409: case 745: case 237: {
        const TAbaBanco *aba = AbaDoBanco(banco, leiaute_pagfor);
        if (banco == 33)
            PageControl1->SetActivePage(Controle<TTabSheet>(aba->aba));
        // A code without a rule leaves the pages as they are, but the shared rules still run for
        // it.
        if (const TRegraCodigo *r = RegraDoCodigo(banco, leiaute_pagfor, codigo))
            aplicaRegra(*aba, *r, codigo);
        aplicaComuns(banco, codigo);
        // The lookup may return null, so it is tested before its actions are read; a code without
        // a rule therefore hides the note.
        if (banco == 33)
            pnlObservacao->setVisible(RegraDoCodigo(33, leiaute_pagfor, codigo) &&
                                      (RegraDoCodigo(33, leiaute_pagfor, codigo)->acoes & aObservacao));
        // Depends on the visibility that the rules above have just set, so it cannot run before
        // them.
        if (banco == 745)
            if (auto *credito = Controle<TTabSheet>(QStringLiteral("TabCreditoCCCtb")); credito && credito->TabVisible())
                dbeFilialCitiBankExit();
        break;
    }
    default:
        break;
    }
    // Runs for every bank, including those without a case, and after the rules have set up the
    // controls.
    PadroesFavorecido();
}

// Adds the PIX checks of bank 41 ahead of the base class's save; for other banks it passes
// straight on.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    TDataSet *ds = MainTable;
    if (ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() == 41) {
        const QString forma = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
        const QString camara = ds->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->AsString();
        const QString tipo = ds->FieldByName(QStringLiteral("TIPO_CHAVE"))->AsString();
        // Abort raises an exception, so a refusal does not come back: the later checks and the
        // save are skipped, and the user sees one message at a time.
        auto recusa = [](const QString &texto) {
            MessageBox(texto, QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
            Abort();
        };
        // Works in one direction only: chamber 009 requires form 45, but form 45 with another
        // chamber is accepted here.
        if (camara == QLatin1String("009") && forma != QLatin1String("45"))
            recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
        if (forma == QLatin1String("45") && tipo.isEmpty())
            recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"));
        // Reached only when the type is filled. Type 05 needs no key; for any other type a key of
        // blanks counts as empty because it is trimmed first.
        if (forma == QLatin1String("45") && tipo != QLatin1String("05") && ds->FieldByName(QStringLiteral("CHAVE_PIX"))->AsString().trimmed().isEmpty())
            recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"));
    }
    TF_DetailGrid2::Grava();
}

// Checks the PIX key and then saves in one of two ways: inside the goods-return transaction when
// utiliza_devolucao is 1, or through the base class handler otherwise.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(QObject *sender)
{
    TDataSet *ds = MainTable;
    if (ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString() == QLatin1String("45") && !VerificaChavePix())
        Abort();
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        if (!VerificaChavePix())
            Abort();
        // The goods-return wizard holds the transaction: the row is posted and applied inside it.
        try {
            if (editando(MainTable))
                MainTable->Post();
            // ApplyUpdates sends the posted row to the database and CommitUpdates then clears the
            // cached changes, so it must come second. Neither ends the wizard's transaction.
            MainTable->ApplyUpdates();
            MainTable->CommitUpdates();
        } catch (...) {
            // Post has already left edit mode when applying fails, so the row is put back into it
            // and the user can correct and retry. The exception goes on to the caller and the form
            // stays open.
            if (!editando(MainTable))
                MainTable->Edit();
            throw;
        }
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// Copies payment data back to the supplier's record after confirmation. For banks 341, 237, 41 and
// 637 with form 45 or 47 that is the PIX key and its type; in all other cases it is the bank
// account.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (MessageBox(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?"),
                   QStringLiteral("Informação"), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    TDataSet *ds = MainTable;
    const int banco = ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    const QString forma = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    try {
        if ((banco == 341 || banco == 237 || banco == 41 || banco == 637) && (forma == QLatin1String("45") || forma == QLatin1String("47"))) {
            if (!VerificaChavePix())
                Abort();
            auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #6018 */ NOVRA_MAT.FORNECEDOR SET TIPO_CHAVE = :TIPO_CHAVE, CHAVE_PIX = :CHAVE_PIX\n"
                                                 " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
            q->ParamByName(QStringLiteral("TIPO_CHAVE"))->SetValue(ds->FieldByName(QStringLiteral("TIPO_CHAVE"))->Value());
            q->ParamByName(QStringLiteral("CHAVE_PIX"))->SetValue(ds->FieldByName(QStringLiteral("CHAVE_PIX"))->Value());
            q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(tituloAtual()->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
            q->ExecSQL();
            // A PIX update ends here, so the account columns of the supplier stay untouched and no
            // success message follows.
            return;
        }
        AtualizaContaFornecedor();
    } catch (const EAbort &) {
        // Handled apart from the general handler, so that an abort after a rejected PIX key is not
        // reported as a failed update.
        throw;
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

// Writes the five account columns in one statement, so an empty column in the row also empties the
// supplier's. Exceptions are left to B_AtualizaCadFornClick, which turns them into a message.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    TDataSet *ds = MainTable;
    auto q = NovaConsulta(QStringLiteral(
        "UPDATE /*PRG #6018 */ NOVRA_MAT.FORNECEDOR SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA,\n"
        "       DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE, DIGITO_CONTA_CORRENTE = :DIGITO_CONTA\n"
        " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    // A null column stays null instead of becoming 0. A whole value such as 1234.0 becomes the
    // integer 1234, and one with a fraction, such as 12.5, is passed on unchanged.
    auto numero = [ds](const char *c) {
        TField *f = ds->FieldByName(QString::fromLatin1(c));
        if (f->IsNull())
            return QVariant();
        // Whole numbers go as integers, so that a text column reads "1234" and not "1234.0".
        const double v = f->AsFloat();
        return v == std::floor(v) ? QVariant(qlonglong(v)) : QVariant(v);
    };
    q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(numero("CODIGO_BANCO_FORNECEDOR"));
    q->ParamByName(QStringLiteral("CODIGO_AGENCIA"))->SetValue(numero("CODIGO_AGENCIA_FORNECEDOR"));
    // The digits go as text and not through numero, which keeps a letter such as X or a leading
    // zero.
    q->ParamByName(QStringLiteral("DIGITO_AGENCIA"))->SetAsString(ds->FieldByName(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"))->AsString());
    q->ParamByName(QStringLiteral("CONTA_CORRENTE"))->SetValue(numero("CONTA_CORRENTE_FORNECEDOR"));
    q->ParamByName(QStringLiteral("DIGITO_CONTA"))->SetAsString(ds->FieldByName(QStringLiteral("DIGITO_CONTA_FORNECEDOR"))->AsString());
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(tituloAtual()->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q->ExecSQL();
    // Shown only when the statement ran without an exception.
    MessageBox(QStringLiteral("Dados atualizados!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
}
