/*
 * Edits one cost line of a payable title: its amount, commitment, cost object, note and accounting
 * history. The controls write into the title editor's line dataset, and a code picked in a search
 * or typed by hand goes through the same exit handler, which looks up the description. With the
 * unified chart of accounts the commitment code is also the ledger account, so
 * verifica_conta_contabil has to load Q_ContaContabil before the cost object is searched or
 * checked. FormShow works out the locks again for each line, and saving and closing take a path of
 * their own when the title belongs to a return.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"

#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

// Accepts null, so callers can pass linha() directly. The handlers use it to call Edit only when
// the dataset is not already taking changes, which keeps an insert in progress as an insert.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

// The commitments usable on payables: active, financial, of an expense or non-operating group.
const QString kEmpenhoUnificado = QStringLiteral(
    "SELECT /*PRG #4046*/ DISTINCT EM.DESCRICAO \"Descrição\", EM.CODIGO_EMPENHO \"Conta Contábil\"\n"
    "  FROM NOVRA_GER.EMPENHO EM\n"
    "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')\n"
    "  JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(EM.CODIGO_EMPENHO)\n"
    " WHERE EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
    "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
    "   /*EMPENHO*/");
const QString kEmpenho = QStringLiteral(
    "SELECT /*PRG #4046*/ DISTINCT EM.DESCRICAO \"Descrição\", EM.CODIGO_EMPENHO \"Código Empenho\"\n"
    "  FROM NOVRA_GER.EMPENHO EM\n"
    "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')\n"
    "  JOIN NOVRA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO OF1 ON OF1.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO\n"
    "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OF1.CODIGO_FUNCIONARIO AND F.USERNAME = USER\n"
    " WHERE EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   /*EMPENHO*/");
// The active cost objects of the user; with the unified chart, those of the account when it has several.
const QString kObjetoUnificado = QStringLiteral(
    "SELECT /*PRG #4046*/ DISTINCT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
    "  FROM NOVRA_GER.OBJETO_CUSTO O\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO C ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER\n"
    " WHERE O.ATIVO = 1\n"
    "   AND (:VARIOS = 0 OR EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E\n"
    "          JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL\n"
    "         WHERE E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND E.CODIGO_CONTA_CONTABIL = :CONTA AND CC.CONTA = TO_CHAR(:EMPENHO)))\n"
    "   /*OBJETO*/");
const QString kObjeto = QStringLiteral(
    "SELECT /*PRG #4046*/ DISTINCT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
    "  FROM NOVRA_GER.OBJETO_CUSTO O\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO C ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER\n"
    "  JOIN NOVRA_GER.EMPENHO_CONTA EC ON EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
    " WHERE O.ATIVO = 1\n"
    "   /*OBJETO*/");

// Sets values on the search form's query before that form receives its SQL, so a parameter may not
// exist yet and is then created. Parameters that are not in the map keep whatever they held.
void binds(TQuery *q, const QVariantMap &valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        TParam *p = q->Params.FindParam(it.key());
        (p ? p : q->Params.CreateParam(it.key()))->SetValue(it.value());
    }
}

// Runs a query and hands it over open; the caller owns it and its fields are readable only while
// the pointer lives. Each name in the map has to be a parameter of the SQL, which is why
// ObjetoCustoExit, whose two statements differ in parameters, does not use it.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &valores)
{
    auto q = NovaConsulta(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING); }

}  // namespace

// Lays out the controls, prepares the account query without opening it and wires the events. No
// control has data yet: LigaDados binds them, and FormShow decides what may be changed.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    SetCaption(QStringLiteral("Distribuição Financeira"));
    auto *g = new QGridLayout(Panel_Client);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Distribuído")), 0, 0);
    txtDistribuido = new TDBText(Panel_Client);
    g->addWidget(txtDistribuido, 0, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("A Distribuir")), 0, 2);
    txtADistribuir = new TDBText(Panel_Client);
    txtADistribuir->setObjectName(QStringLiteral("txtADistribuir"));
    g->addWidget(txtADistribuir, 0, 3);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Valor")), 1, 0);
    edtValor = new TDBEdit(Panel_Client);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    g->addWidget(edtValor, 1, 1);
    // FormShow locks a closed note's destination by walking the children of this box. An edit or
    // search button placed here gets that lock with no further code; the note and the accounting
    // history sit outside it and are not touched by that walk.
    grpDestino = new TGroupBox(Panel_Client, QStringLiteral("Destino"));
    g->addWidget(grpDestino, 2, 0, 1, 4);
    auto *d = new QGridLayout(grpDestino);
    lblEmpenho = new TLabel(grpDestino, QStringLiteral("Empenho"));
    d->addWidget(lblEmpenho, 0, 0);
    edtEmpenho = new TDBEdit(grpDestino);
    edtEmpenho->setObjectName(QStringLiteral("edtEmpenho"));
    d->addWidget(edtEmpenho, 0, 1);
    b_Empenho = new TSpeedButton(grpDestino, QStringLiteral("..."));
    b_Empenho->setObjectName(QStringLiteral("b_Empenho"));
    d->addWidget(b_Empenho, 0, 2);
    txtEmpenho = new TDBText(grpDestino);
    d->addWidget(txtEmpenho, 0, 3);
    d->addWidget(new TLabel(grpDestino, QStringLiteral("Objeto Custo")), 1, 0);
    edtObjetoCusto = new TDBEdit(grpDestino);
    edtObjetoCusto->setObjectName(QStringLiteral("edtObjetoCusto"));
    d->addWidget(edtObjetoCusto, 1, 1);
    b_ObjetoCusto = new TSpeedButton(grpDestino, QStringLiteral("..."));
    b_ObjetoCusto->setObjectName(QStringLiteral("b_ObjetoCusto"));
    d->addWidget(b_ObjetoCusto, 1, 2);
    txtObjetoCusto = new TDBText(grpDestino);
    d->addWidget(txtObjetoCusto, 1, 3);
    lblConta = new TLabel(grpDestino);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    d->addWidget(lblConta, 2, 0, 1, 4);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Observaçâo")), 3, 0);
    memObservacao = new TDBMemo(Panel_Client);
    memObservacao->setObjectName(QStringLiteral("memObservacao"));
    g->addWidget(memObservacao, 3, 1, 1, 3);
    // The history controls share a panel of their own so that FormShow can hide the label, code,
    // button and description with a single call.
    pnlHistorico = new TPanel(Panel_Client);
    pnlHistorico->setObjectName(QStringLiteral("pnlHistorico"));
    g->addWidget(pnlHistorico, 4, 0, 1, 4);
    auto *h = new QGridLayout(pnlHistorico);
    h->addWidget(new TLabel(pnlHistorico, QStringLiteral("Histórico Contábil")), 0, 0);
    edtHistorico = new TDBEdit(pnlHistorico);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    h->addWidget(edtHistorico, 0, 1);
    b_Historico = new TSpeedButton(pnlHistorico, QStringLiteral("..."));
    b_Historico->setObjectName(QStringLiteral("b_Historico"));
    h->addWidget(b_Historico, 0, 2);
    txtHistorico = new TDBText(pnlHistorico);
    h->addWidget(txtHistorico, 0, 3);

    // POSSUI_OBJETO_CUSTO is the number of objects linked to the account, while
    // CODIGO_OBJETO_CUSTO has a value only when there is exactly one: a single link to object 40
    // gives 1 and 40, three links give 3 and null. The account may belong to the title's company
    // or to the company that has it as a branch. The methods read just the first row, so the ORDER
    // BY decides which account wins.
    Q_ContaContabil = NovaQuery(this, QStringLiteral("Q_ContaContabil"),
                                QStringLiteral("SELECT /*PRG #4046*/ EM.CODIGO_EMPENHO, CC.CODIGO_CONTA_CONTABIL, CC.CONTA, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
                                               "       (SELECT COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
                                               "       (SELECT DECODE(COUNT(*), 1, MAX(X.CODIGO_OBJETO_CUSTO)) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                                               "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO\n"
                                               "  FROM NOVRA_FIS.CONTA_CONTABIL CC\n"
                                               "  JOIN NOVRA_GER.EMPENHO EM ON TO_CHAR(EM.CODIGO_EMPENHO) = CC.CONTA\n"
                                               " WHERE EM.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
                                               "   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN\n"
                                               "        (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
                                               " ORDER BY CC.CODIGO_CONTA_CONTABIL"));

    edtEmpenho->OnExit = [this](QObject *) { EmpenhoExit(); };
    edtObjetoCusto->OnExit = [this](QObject *) { ObjetoCustoExit(); };
    edtHistorico->OnExit = [this](QObject *) { HistoricoExit(); };
    b_Empenho->OnClick = [this](QObject *) { b_EmpenhoClick(); };
    b_ObjetoCusto->OnClick = [this](QObject *) { b_ObjetoCustoClick(); };
    b_Historico->OnClick = [this](QObject *) { b_HistoricoClick(); };
    // Makes F3 in an edit act as a click on its search button. The button is captured by value
    // because the handler outlives this helper, and the isEnabled test stops the key from opening
    // a search that FormShow or verifica_conta_contabil has locked.
    auto f3 = [](TSpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && b->isEnabled())
                b->Click();
        };
    };
    edtEmpenho->OnKeyDown = f3(b_Empenho);
    edtObjetoCusto->OnKeyDown = f3(b_ObjetoCusto);
    edtHistorico->OnKeyDown = f3(b_Historico);
    FirstTabField = edtValor;
}

// Needs two sources: the totals come from one dataset and everything editable from the line's own.
// The descriptions are fields of the line too, so the exit handlers update the text on screen by
// writing to the dataset rather than to the labels.
void TF_Titulo_Pagar_Detalhe_Custo::LigaDados(TDataSource *linha, TDataSource *totais)
{
    txtDistribuido->SetDataSource(totais);
    txtDistribuido->SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    txtADistribuir->SetDataSource(totais);
    txtADistribuir->SetDataField(QStringLiteral("A_DISTRIBUIR"));
    const std::pair<TDBEdit *, const char *> edits[] = {
        {edtValor, "VALOR"}, {edtEmpenho, "CODIGO_EMPENHO"}, {edtObjetoCusto, "CODIGO_OBJETO_CUSTO"}, {edtHistorico, "CODIGO_HISTORICO"}};
    for (const auto &[e, f] : edits) {
        e->SetDataSource(linha);
        e->SetDataField(QString::fromLatin1(f));
    }
    const std::pair<TDBText *, const char *> textos[] = {
        {txtEmpenho, "DESCRICAO_EMPENHO"}, {txtObjetoCusto, "DESCRICAO_OBJETO_CUSTO"}, {txtHistorico, "DESCRICAO_HISTORICO"}};
    for (const auto &[t, f] : textos) {
        t->SetDataSource(linha);
        t->SetDataField(QString::fromLatin1(f));
    }
    memObservacao->SetDataSource(linha);
    memObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
}

// Asks the editor for its dataset on each call instead of keeping a pointer, and gives null when
// there is no editor.
TDataSet *TF_Titulo_Pagar_Detalhe_Custo::linha() const { return F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar : nullptr; }

// Takes the company from the title query of F_Titulo_Pagar, not from the cost line. Without that
// form the result is an invalid variant.
QVariant TF_Titulo_Pagar_Detalhe_Custo::empresaTitulo() const
{
    return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant();
}

bool TF_Titulo_Pagar_Detalhe_Custo::devolucao() const { return F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->Contexto.utiliza_devolucao == 1; }

// Returns a count, not a yes or no: 1 means the object can be filled in by itself, more than 1
// means the choice is limited to the account's objects. A closed or empty account query gives 0,
// the same as an account with no linked objects.
int TF_Titulo_Pagar_Detalhe_Custo::possui_objeto_custo() const
{
    return Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty() ? Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() : 0;
}

// Gives 0 when no account is loaded, which verifica_conta_contabil treats like an account without
// a cost centre: the object is cleared and locked.
int TF_Titulo_Pagar_Detalhe_Custo::possui_centro_custo() const
{
    return Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty() ? Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() : 0;
}

// Works from open to locked: buttons and fields are enabled first, then the line's origin, its
// account and finally a closed note take rights away. The order matters because the dialog can be
// shown again with locks from the line before, and because a later lock has to win.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow()
{
    FirstTabField = edtValor;
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(!devolucao());
    Novo1->setEnabled(!devolucao());
    // Read on each show and kept in the member, since the search, exit and account code all choose
    // their SQL by it.
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    TDataSet *l = linha();
    if (!l || !l->Active())
        return;
    // Lines of origin A keep their commitment and object. Disabling the object edit also changes
    // what ObjetoCustoExit does below: it then only shows the account and checks nothing.
    const bool automatica = l->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    for (QWidget *w : std::initializer_list<QWidget *>{edtEmpenho, edtObjetoCusto, b_Empenho, b_ObjetoCusto})
        w->setEnabled(!automatica);
    // Removes a read-only lock that verifica_conta_contabil may have set for the previous line.
    // Otherwise the loop further down, which keeps existing locks, would carry it over to this
    // one.
    edtObjetoCusto->setReadOnly(false);
    // A new line has no commitment yet, so the account of the previous line is dropped. With the
    // query closed, possui_objeto_custo and possui_centro_custo both answer 0 until a commitment
    // is entered.
    if (l->State() == TDataSetState::dsInsert) {
        lblConta->SetCaption(QString());
        Q_ContaContabil->Close();
    } else {
        ObjetoCustoExit();
    }
    // ObjetoCustoExit returns early for a line with no object, so the account's locks still have
    // to be applied here. The state is tested after that call because the call itself may put the
    // line in edit; a line that is only being browsed is left alone, as verifica_conta_contabil
    // would start an edit.
    if (l->State() == TDataSetState::dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
    lblEmpenho->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // With the unified chart the commitment field already shows the account, so the separate
    // account label would add nothing.
    lblConta->setVisible(plano_contas_unificado != 1);
    auto p = consulta(QStringLiteral("SELECT /*PRG #6101*/ VALOR_N FROM NOVRA_FIS.PARAMETRO_CONTABIL WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), QStringLiteral("p$_visualiza_historico_titulo_pagar")}});
    // The history panel needs a parameter row whose value is exactly 1; a missing row hides it.
    pnlHistorico->setVisible(!p->IsEmpty() && p->FieldByName(QStringLiteral("VALOR_N"))->AsInteger() == 1);
    const bool fechada = F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado;
    // For an open note the existing read-only state is kept, so an object locked by its account
    // stays locked. For a closed note the edits become read-only, which leaves their text
    // readable, and the search buttons are disabled.
    for (QWidget *w : grpDestino->findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<TDBEdit *>(w))
            e->setReadOnly(fechada || e->isReadOnly());
        else if (fechada && qobject_cast<TSpeedButton *>(w))
            w->setEnabled(false);
    }
    if (fechada) {
        edtValor->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{B_Novo, B_Grava})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        Grava1->setEnabled(false);
    } else {
        // Undoes what an earlier closed note left behind. The commitment has to be released after
        // the loop, which would have kept its old read-only state.
        edtValor->setEnabled(true);
        edtEmpenho->setReadOnly(false);
    }
}

// Loads the account of the commitment and decides the cost object from it: filled and locked, free
// to choose, or cleared and locked. The title editor's line dataset must exist, and the line is
// left in edit or insert even when no field changes. Afterwards Q_ContaContabil stays open for
// possui_objeto_custo and for the :CONTA of the object queries.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant &codigo_empenho)
{
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(codigo_empenho);
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresaTitulo());
    Q_ContaContabil->Open();
    TDataSet *l = linha();
    if (!editando(l))
        l->Edit();
    const bool automatica = l->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    // An account with a cost centre and one linked object leaves no choice: if that object is 40,
    // the line receives 40 with its description, and both the edit and the search are locked.
    if (possui_centro_custo() == 1 && possui_objeto_custo() == 1) {
        const QVariant objeto = Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
        l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
        l->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto));
        b_ObjetoCusto->setEnabled(false);
        edtObjetoCusto->setReadOnly(true);
    } else if (possui_centro_custo() != 0) {
        if (!automatica) {
            b_ObjetoCusto->setEnabled(true);
            edtObjetoCusto->setReadOnly(false);
        }
    } else {
        // Reached when the account has no cost centre and also when no account was found. Code and
        // description are cleared together so that the line does not keep an object the account
        // does not take.
        l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        l->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        b_ObjetoCusto->setEnabled(false);
        edtObjetoCusto->setReadOnly(true);
    }
}

// Searches for a commitment in the title's company and stores the choice in the line. The choice
// then passes through EmpenhoExit, so a picked code gets the same check, description and account
// rules as a typed one.
void TF_Titulo_Pagar_Detalhe_Custo::b_EmpenhoClick()
{
    edtEmpenho->setFocus();
    TQuery *q = F_PesquisaGlobal2->Query;
    q->Close();
    binds(q, {{QStringLiteral("EMPRESA"), empresaTitulo()}});
    const QVariant escolha = F_PesquisaGlobal2->Open(plano_contas_unificado == 1 ? kEmpenhoUnificado : kEmpenho, 2, 1, 1, pgWordSearch);
    // A null or invalid result means nothing was chosen; the line is left untouched and is not put
    // in edit.
    if (escolha.isNull() || !escolha.isValid())
        return;
    TDataSet *l = linha();
    if (!editando(l))
        l->Edit();
    l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(escolha);
    EmpenhoExit();
}

// Checks the commitment and writes its description. A disabled edit or an empty code returns at
// once. With the unified chart the account is loaded before the check, so the cost object may
// already have been filled or cleared when the code is refused.
void TF_Titulo_Pagar_Detalhe_Custo::EmpenhoExit()
{
    TDataSet *l = linha();
    if (!edtEmpenho->isEnabled() || !l || l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->IsNull())
        return;
    const QVariant empenho = l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    QString sql = plano_contas_unificado == 1 ? kEmpenhoUnificado : kEmpenho;
    // Turns the search list into a test of one code: for commitment 310 it asks whether 310 is in
    // the list the user could have picked from. Typing and searching therefore share one set of
    // rules.
    sql.replace(QStringLiteral("/*EMPENHO*/"), QStringLiteral("AND EM.CODIGO_EMPENHO = :CODIGO"));
    auto q = consulta(sql, {{QStringLiteral("EMPRESA"), empresaTitulo()}, {QStringLiteral("CODIGO"), empenho}});
    if (q->IsEmpty()) {
        aviso(plano_contas_unificado == 1
                  ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
                                   "módulo financeiro! Verifique o cadastro de Conta Contábil!")
                  : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser "
                                   "um empenho financeiro! Verifique no cadastro de empenho!"));
        // Focus goes back first because Abort raises a silent exception. That exception also stops
        // the caller, so the description is not written and no later step runs with a refused
        // code.
        edtEmpenho->setFocus();
        Abort();
    }
    const QVariant descricao = BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), empenho);
    if (!editando(l))
        l->Edit();
    // Code and name go into one field: commitment 310 named Energia is shown as "(310) Energia".
    l->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetAsString(QStringLiteral("(") + TextoDoValor(empenho).trimmed() + QStringLiteral(") ") + descricao.toString().trimmed());
}

// With the unified chart the account is loaded first, as the search below needs both the number of
// linked objects and the account's key. A choice ends in ObjetoCustoExit, which validates it and
// fills the description.
void TF_Titulo_Pagar_Detalhe_Custo::b_ObjetoCustoClick()
{
    edtObjetoCusto->setFocus();
    TDataSet *l = linha();
    const QVariant empenho = l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    TQuery *q = F_PesquisaGlobal2->Query;
    q->Close();
    // The map serves both statements, and binds tolerates names that one of them does not use.
    // VARIOS turns the account filter on only when there is a real choice: 3 linked objects give
    // 1, while 0 or 1 give 0 and the EXISTS is skipped.
    binds(q, {{QStringLiteral("EMPRESA"), empresaTitulo()}, {QStringLiteral("EMPENHO"), empenho},
              {QStringLiteral("VARIOS"), possui_objeto_custo() > 1 ? 1 : 0},
              {QStringLiteral("CONTA"), Q_ContaContabil->Active() ? Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value() : QVariant()}});
    const QVariant escolha = F_PesquisaGlobal2->Open(plano_contas_unificado == 1 ? kObjetoUnificado : kObjeto, 2, 1, 1, pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!editando(l))
        l->Edit();
    l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(escolha);
    ObjetoCustoExit();
}

// The database function picks the account from commitment, company and object, so the line must
// hold its final codes before this is called. If no account matches, the label is emptied rather
// than left with an old text.
void TF_Titulo_Pagar_Detalhe_Custo::mostraConta()
{
    TDataSet *l = linha();
    auto q = consulta(QStringLiteral("SELECT /*PRG #4046*/ CC.CONTA || ' - ' || CC.DESCRICAO AS TEXTO FROM NOVRA_FIS.CONTA_CONTABIL CC\n"
                                     " WHERE CC.CONTA = NOVRA_FIN.PROCURA_CONTA_EMPENHO(:EMPENHO, :EMPRESA, :OBJETO)"),
                      {{QStringLiteral("EMPENHO"), l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value()},
                       {QStringLiteral("EMPRESA"), empresaTitulo()},
                       {QStringLiteral("OBJETO"), l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value()}});
    lblConta->SetCaption(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("TEXTO"))->AsString());
}

// Checks the cost object, writes its description and shows the resulting account. FormShow calls
// it as well, to refresh an existing line, so it has to cope with disabled controls and with an
// empty object.
void TF_Titulo_Pagar_Detalhe_Custo::ObjetoCustoExit()
{
    TDataSet *l = linha();
    if (!l || !l->Active())
        return;
    const QVariant objeto = l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    const QVariant empenho = l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    // A disabled object cannot be corrected by the user, so it is not validated. The account is
    // shown only if the commitment, company and object are linked; NVL turns a missing object into
    // code 0 for that test. COUNT returns one row even without a match, so N can be read directly.
    if (!edtObjetoCusto->isEnabled()) {
        auto ligado = consulta(QStringLiteral("SELECT /*PRG #4046*/ COUNT(*) AS N FROM NOVRA_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :EMPENHO "
                                              "AND CODIGO_EMPRESA = :EMPRESA AND CODIGO_OBJETO_CUSTO = NVL(:OBJETO, 0)"),
                               {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresaTitulo()}, {QStringLiteral("OBJETO"), objeto}});
        if (ligado->FieldByName(QStringLiteral("N"))->AsInteger() > 0)
            mostraConta();
        else
            lblConta->SetCaption(QString());
        return;
    }
    if (objeto.isNull())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    QString sql = plano_contas_unificado == 1 ? kObjetoUnificado : kObjeto;
    sql.replace(QStringLiteral("/*OBJETO*/"), QStringLiteral("AND O.CODIGO_OBJETO_CUSTO = :CODIGO"));
    auto q = NovaConsulta(sql);
    const QVariantMap valores{{QStringLiteral("EMPRESA"), empresaTitulo()}, {QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("CODIGO"), objeto},
                              {QStringLiteral("VARIOS"), possui_objeto_custo() > 1 ? 1 : 0},
                              {QStringLiteral("CONTA"), Q_ContaContabil->Active() ? Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value() : QVariant()}};
    // The two statements take different parameters: kObjeto has no :VARIOS or :CONTA, and
    // kObjetoUnificado has no :EMPRESA. FindParam passes over the names the chosen SQL lacks.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (TParam *p = q->Params.FindParam(it.key()))
            p->SetValue(it.value());
    q->Open();
    if (q->IsEmpty()) {
        aviso(plano_contas_unificado == 1
                  ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
                                   "não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                  : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
                                   "não pertencer a este empenho! Verifique no cadastro de empenho!"));
        edtObjetoCusto->setFocus();
        Abort();
    }
    if (!editando(l))
        l->Edit();
    // The field name is the column alias given in the SQL, accents included, so renaming the alias
    // in either statement breaks this line.
    l->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetValue(q->FieldByName(QStringLiteral("Descrição"))->Value());
    mostraConta();
}

// Picks an accounting history and stores both its visible code and its internal ID_HISTORICO,
// which is looked up from the code. HistoricoExit then adds the description.
void TF_Titulo_Pagar_Detalhe_Custo::b_HistoricoClick()
{
    edtHistorico->setFocus();
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #6101*/ H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\" FROM NOVRA_FIS.HISTORICO H ORDER BY H.DESCRICAO"), 1, 2, 3,
        pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    TDataSet *l = linha();
    if (!editando(l))
        l->Edit();
    l->FieldByName(QStringLiteral("CODIGO_HISTORICO"))->SetValue(escolha);
    l->FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"), QStringLiteral("CODIGO_HISTORICO"), QString(), escolha));
    HistoricoExit();
}

// Unlike the other exit handlers it neither starts an edit nor refuses a code: outside edit or
// insert it does nothing, and an empty code clears the description.
void TF_Titulo_Pagar_Detalhe_Custo::HistoricoExit()
{
    TDataSet *l = linha();
    if (!editando(l))
        return;
    const QVariant codigo = l->FieldByName(QStringLiteral("CODIGO_HISTORICO"))->Value();
    l->FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        ->SetValue(codigo.isNull() ? QVariant()
                                   : BuscaValor(QStringLiteral("NOVRA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_HISTORICO"), QString(), codigo));
}

// ExecutaOnExit comes before any test, so an Abort raised under it stops the save before anything
// is posted. A blank commitment stops it too; the test reads the edit's text, and spaces alone
// count as blank. Only titles outside a return go on to the inherited save.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject *sender)
{
    ExecutaOnExit();
    if (edtEmpenho->text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Cadastre um empenho válido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        edtEmpenho->setFocus();
        Abort();
    }
    // For a return, the line is posted and its cached update applied right here, and the dialog
    // closes only after both succeed.
    if (devolucao()) {
        TQuery *l = F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
        try {
            if (editando(l))
                l->Post();
            l->ApplyUpdates();
        } catch (...) {
            // If Post succeeded and ApplyUpdates failed, the line is back in browse state. It is
            // put in edit again so the user can correct it, and the rethrow reports the error and
            // skips Close.
            if (!editando(l))
                l->Edit();
            throw;
        }
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// Outside a return the inherited form decides. In a return the question appears only when cached
// changes exist, and canClose is not touched: answering no applies nothing but does not hold the
// dialog open.
void TF_Titulo_Pagar_Detalhe_Custo::FormCloseQuery(bool &canClose)
{
    if (!devolucao()) {
        TF_DetailGrid2::FormCloseQuery(canClose);
    } else if (MainTable && MainTable->CachedUpdates() && (MainTable->UpdatesPending() || DataSetModificado(MainTable)) &&
               MessageBox(TextoAlteracao(), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // A row still being edited is not in the update cache yet, so it has to be posted before
        // ApplyUpdates can send it.
        if (editando(MainTable))
            MainTable->Post();
        MainTable->ApplyUpdates();
    }
    // Runs after both paths and whatever the answer was, so that the editor's totals are loaded
    // again after the dialog has worked on the line.
    if (F_Titulo_Pagar_Detalhe)
        F_Titulo_Pagar_Detalhe->AbreTotalCusto();
}
