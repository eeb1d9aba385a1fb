// The receivable title editor's field entry: the searches of the coded fields (F3 clicks them),
// the rules that run when the user leaves a field (descriptions, inactive parties, the value's
// interest and fine, the collection species' bank, the account number, the cost object, the
// first due date, profit and loss) and the hand-over of "G&erar Parcelas".
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/EmpenhoReceita.h"
#include "finance/receivables/EncargosAtraso.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

using namespace detalhe_receber;

namespace {

// QString::arg replaces both %1 markers with the same column, so one call builds the whole
// condition, and :EMPRESA is one named value used twice. With C.CODIGO_EMPRESA and company 7 it
// accepts accounts of company 7 itself, plus those of a company that has 7 registered in FILIAL as
// its branch.
const QString kCondicaoFilial = QStringLiteral("(%1 = :EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");

// Looks up one column of one table by key. The names arrive as plain literals to keep the many
// calls below short.
QVariant busca(const char *tabela, const char *coluna, const char *chave, const QVariant &valor)
{
    // A null or blank key returns an empty QVariant without asking the database. The exits count
    // on this: writing that result into a description column blanks it when the user has cleared
    // the code.
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return QVariant();
    return BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave), QString(), valor);
}

}  // namespace

// The SQL and porPalavra must agree: every call here that passes true has :WordSearch in its text,
// and the ones that pass false have none. The resultado argument counts select-list columns from
// 1, so in "name, code" the code is 2. Conditions added to the SQL need their values in binds.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisa(const QString &sql, int resultado, bool porPalavra, const QVariantMap &binds)
{
    // A null result means nothing was chosen, and the callers then leave the record as it was.
    return PesquisaGlobal(sql, resultado, porPalavra, binds);
}

// Pairs each coded edit with its search button, then attaches the click, exit and change handlers.
// A handler is looked up when its event fires, so it does not matter that the F3 handlers are set
// before the buttons' own OnClick.
void TF_Titulo_Receber_Novo_Detalhe::ligaPesquisas()
{
    // A new coded field needs its pair here for F3 to work, and its button also needs an OnClick
    // below, since F3 does nothing except click that button.
    const std::pair<QWidget *, TSpeedButton *> pares[] = {
        {DBEdit2, b_cliente},   {DBEdit3, b_empenho},  {DBEdit16, b_representante}, {DBEdit14, b_emitente},      {DBEdit30, b_empresa},
        {DBEdit11, b_Local},    {DBEdit12, B_Especie}, {DBEdit13, b_indice},        {DBEdit8, b_Especie_Cobranca}, {DBEdit27, b_banco},
        {DBEdit17, b_conta_corrente}, {DBEdit15, b_objeto_custo}};
    for (const auto &[edit, botao] : pares) {
        // The button is copied into a plain pointer because a lambda cannot capture a structured
        // binding before C++20. The copy is taken by value, so it stays good after this loop ends.
        auto *b = botao;
        // A locked field's button is disabled: F3 does not search there either.
        controlEvents(edit)->OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            // The key is zeroed before the click so that F3 counts as handled and the edit does
            // not act on it as well once the search window closes.
            if (key == VK_F3 && b->isEnabled()) {
                key = 0;
                b->Click();
            }
        };
        // The cost object's button shows with its field, when the company asks for it.
        if (b != b_objeto_custo)
            b->setVisible(true);
    }
    b_cliente->OnClick = [this](QObject *) { b_clienteClick(); };
    b_empenho->OnClick = [this](QObject *) { b_empenhoClick(); };
    b_representante->OnClick = [this](QObject *) { b_representanteClick(); };
    b_emitente->OnClick = [this](QObject *) { b_emitenteClick(); };
    b_empresa->OnClick = [this](QObject *) { b_empresaClick(); };
    b_Local->OnClick = [this](QObject *) { b_LocalClick(); };
    B_Especie->OnClick = [this](QObject *) { B_EspecieClick(); };
    b_indice->OnClick = [this](QObject *) { b_indiceClick(); };
    b_Especie_Cobranca->OnClick = [this](QObject *) { b_Especie_CobrancaClick(); };
    b_banco->OnClick = [this](QObject *) { b_bancoClick(); };
    b_conta_corrente->OnClick = [this](QObject *) { b_conta_correnteClick(); };
    b_objeto_custo->OnClick = [this](QObject *) { b_objeto_custoClick(); };
    DBEdit2->OnExit = [this](QObject *) { DBEdit2Exit(); };
    DBEdit16->OnExit = [this](QObject *) { DBEdit16Exit(); };
    DBEdit14->OnExit = [this](QObject *) { DBEdit14Exit(); };
    DBEdit12->OnExit = [this](QObject *) { DBEdit12Exit(); };
    DBEdit13->OnExit = [this](QObject *) { DBEdit13Exit(); };
    DBEdit4->OnExit = [this](QObject *) { DBEdit4Exit(); };
    DBEdit8->OnExit = [this](QObject *) { DBEdit8Exit(); };
    DBEdit15->OnExit = [this](QObject *) { DBEdit15Exit(); };
    AdrockDBDateTimeEdit2->OnExit = [this](QObject *) { AdrockDBDateTimeEdit2Exit(); };
    // The note's read-only edits act on the account number as its own edit does.
    for (TDBEdit *e : {DBEdit17, DBEdit21, DBEdit22, DBEdit23}) {
        e->OnChange = [this](QObject *) { DBEdit17Change(); };
        e->OnExit = [this](QObject *) { DBEdit17Exit(); };
    }
    // The instalment button is wired here too, although it searches nothing: it needs the title
    // saved first, which b_parcelaClick sees to.
    b_parcela->OnClick = [this](QObject *) { b_parcelaClick(); };
}

// ---------------------------------------------------------------------------------------------
// Searches: the chosen code is written into the column and the field's exit rule runs.

namespace {

template <class Exit>
void escreve(TDataSet *ds, const char *coluna, const QVariant &valor, Exit exitRule)
{
    // A search closed without a choice ends here. The dataset is not put in edit, the column keeps
    // its value and the exit rule does not run.
    if (valor.isNull() || !valor.isValid())
        return;
    // From browse the row must enter edit before a column can be written. A row already in insert
    // or edit is left alone, so what the user has typed so far is kept.
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    // The value goes in before the rule runs, because the exit rules read the code back from the
    // dataset to find its description. The other way round they would describe the previous code.
    ds->FieldByName(QString::fromLatin1(coluna))->SetValue(valor);
    exitRule();
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_clienteClick()
{
    // Focus goes to the coded field first, so the user is back on that field when the search
    // window closes. The other searches start the same way.
    SetActiveControl(DBEdit2);
    // The join to V_ENTIDADE leaves out clients without a row in that view. The statement does not
    // filter out inactive clients; those are refused by DBEdit2Exit once the code has been
    // written.
    escreve(MainTable, "CODIGO_CLIENTE",
            pesquisa(QStringLiteral("SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\"\n"
                                    "  FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                    " WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY C.RAZAO_SOCIAL"),
                     2, true),
            [this] { DBEdit2Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick()
{
    SetActiveControl(DBEdit3);
    QString sql = QStringLiteral("SELECT /*PRG #4050*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
                                 "  FROM NOVRA_GER.EMPENHO E JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                 " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :WordSearch\n");
    QVariantMap binds;
    // With the unified chart the list is narrowed to commitments whose accounting account suits
    // the title's company. EMPRESA is bound in the same branch that puts it in the SQL, so text
    // and binds stay in step.
    if (plano_contas_unificado == 1) {
        sql += QStringLiteral("   AND ") + CondicaoContaContabil(QStringLiteral("E.CODIGO_EMPENHO"), QStringLiteral(":EMPRESA")) + QLatin1Char('\n');
        binds.insert(QStringLiteral("EMPRESA"), campo(MainTable, "CODIGO_EMPRESA")->Value());
    }
    sql += QStringLiteral(" ORDER BY E.CODIGO_EMPENHO");
    escreve(MainTable, "CODIGO_EMPENHO", pesquisa(sql, 2, true, binds), [this] { DBEdit3Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_representanteClick()
{
    SetActiveControl(DBEdit16);
    QString sql = QStringLiteral("SELECT /*PRG #4050*/ R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\"\n"
                                 "  FROM NOVRA_FIN.REPRESENTANTE R JOIN NOVRA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                 " WHERE UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch\n");
    QVariantMap binds;
    // When this setting is on, the list holds just the agents linked to the title's client. With
    // no client chosen the comparison is against null, which matches no row, so the list comes up
    // empty until a client is entered.
    if (ValorConfiguracao(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).toInt() == 1) {
        sql += QStringLiteral("   AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                              "                                   WHERE CR.CODIGO_CLIENTE = :CLIENTE)\n");
        binds.insert(QStringLiteral("CLIENTE"), campo(MainTable, "CODIGO_CLIENTE")->Value());
    }
    sql += QStringLiteral(" ORDER BY R.RAZAO_SOCIAL");
    escreve(MainTable, "CODIGO_REPRESENTANTE", pesquisa(sql, 2, true, binds), [this] { DBEdit16Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick()
{
    SetActiveControl(DBEdit14);
    escreve(MainTable, "CODIGO_CLIENTE_EMITENTE",
            pesquisa(QStringLiteral("SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"\n"
                                    "  FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                    " WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY C.RAZAO_SOCIAL"),
                     2, true),
            [this] { DBEdit14Exit(); });
}

namespace {
// Shared by the company and the local company searches, so both offer the same list: companies for
// which PERMISSAO_EMPRESA returns 1. A change here affects both fields.
const QString kEmpresasPermitidas = QStringLiteral(
    "SELECT /*PRG #4050*/ E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\" FROM NOVRA_FIS.EMPRESA E\n"
    " WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch AND NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY E.RAZAO_SOCIAL");
}

void TF_Titulo_Receber_Novo_Detalhe::b_empresaClick()
{
    SetActiveControl(DBEdit30);
    escreve(MainTable, "CODIGO_EMPRESA", pesquisa(kEmpresasPermitidas, 2, true), [this] { DBEdit30Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_LocalClick()
{
    SetActiveControl(DBEdit11);
    escreve(MainTable, "CODIGO_EMPRESA_LOCAL", pesquisa(kEmpresasPermitidas, 2, true), [this] { DBEdit11Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick()
{
    SetActiveControl(DBEdit12);
    // The species are listed without a word filter, so this SQL has no :WordSearch and the search
    // is told so with false. The currency index search below does the same.
    escreve(MainTable, "CODIGO_ESPECIE",
            pesquisa(QStringLiteral("SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM NOVRA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO"),
                     2, false),
            [this] { DBEdit12Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_indiceClick()
{
    SetActiveControl(DBEdit13);
    escreve(MainTable, "CODIGO_INDICE",
            pesquisa(QStringLiteral("SELECT /*PRG #4050*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM NOVRA_FIN.INDICE ORDER BY DESCRICAO"), 2,
                     false),
            [this] { DBEdit13Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick()
{
    SetActiveControl(DBEdit8);
    // Here the code is the first column and the description the second, the reverse of the other
    // code searches, hence result column 1.
    const QVariant v = pesquisa(QStringLiteral("SELECT /*PRG #4050*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIN.ESPECIE_COBRANCA\n"
                                               " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
                                1, true);
    // The null has to be passed on unconverted. A null turned into a double becomes 0, which
    // escreve would take for a real choice and write as species 0 after a cancelled search.
    escreve(MainTable, "ID_ESPECIE_COBRANCA", v.isNull() ? v : QVariant(v.toDouble()), [this] { DBEdit8Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_bancoClick()
{
    SetActiveControl(DBEdit27);
    // The bank's enter rule is called by hand before the search, and its exit rule runs after a
    // choice, so a bank picked by button goes through both steps as one typed in the field does.
    DBEdit27Enter();
    escreve(MainTable, "CODIGO_BANCO",
            pesquisa(QStringLiteral("SELECT /*PRG #4050*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"),
                     2, true),
            [this] { DBEdit27Exit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick()
{
    SetActiveControl(DBEdit15);
    QString sql = QStringLiteral("SELECT /*PRG #4050*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM NOVRA_GER.OBJETO_CUSTO O\n"
                                 " WHERE O.ATIVO = 1\n");
    // This search uses the other search form and sets its query up directly. The query is closed
    // first because its parameters are about to change.
    TQuery *q = F_PesquisaGlobal5->Query;
    q->Close();
    if (plano_contas_unificado == 1) {
        // The account of the title's current commitment is checked again right before
        // Q_ContaContabil is read, so the filter follows the commitment now in the record and not
        // one entered earlier.
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
        // The restriction starts above 1: with POSSUI_OBJETO_CUSTO at 2 just the objects listed
        // for the account are offered, while 0, 1 or no account row leaves every active cost
        // object in the list.
        if (!Q_ContaContabil->IsEmpty() && Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1) {
            sql += QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                                  "                                  WHERE X.CODIGO_CONTA_CONTABIL = :CONTA)\n");
            // The search form's query outlives this call, so a CONTA parameter may still be there
            // from an earlier search. It is reused when found and created when not, which avoids
            // two parameters of the same name.
            TParam *p = q->Params.FindParam(QStringLiteral("CONTA"));
            (p ? p : q->Params.CreateParam(QStringLiteral("CONTA")))->SetValue(Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
        }
    }
    escreve(MainTable, "CODIGO_OBJETO_CUSTO", F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgWordSearch), [this] { DBEdit15Exit(); });
}

// Lists the accounts of the title's bank and returns the column the caller asks for. Both callers
// ask for 5, the account's key, because an account number alone may belong to several accounts.
// With no bank in the title nothing matches and the list is empty.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno)
{
    QString sql = QStringLiteral("SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\",\n"
                                 "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\n"
                                 "  FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                 "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
                                 " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND UPPER(C.NOME) LIKE :WordSearch\n");
    QVariantMap binds{{QStringLiteral("CODIGO_BANCO"), campo(MainTable, "CODIGO_BANCO")->Value()}};
    // Where local companies are in use, the accounts are limited to the title's local company and
    // to companies that have it as a branch. This is the same rule as kCondicaoFilial, which
    // DBEdit17Exit uses for its count, so the two have to change together.
    if (nUtilizaEmpresaLocal == 1) {
        sql += QStringLiteral("   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F\n"
                              "                                                               WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n");
        binds.insert(QStringLiteral("CODIGO_EMPRESA"), campo(MainTable, "CODIGO_EMPRESA_LOCAL")->Value());
    }
    sql += QStringLiteral(" ORDER BY C.NUMERO_CONTA");
    return pesquisa(sql, colunaRetorno, true, binds);
}

void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick()
{
    SetActiveControl(DBEdit17);
    // This does not go through escreve because one choice fills three columns: the key, the number
    // and the name. The last two are read by the key, so they belong to the account picked even
    // when its number is repeated elsewhere.
    const QVariant conta = pesquisaContaCorrente(5);
    if (conta.isNull() || !conta.isValid())
        return;
    TDataSet *ds = MainTable;
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->SetValue(conta);
    campo(ds, "NUMERO_CONTA")->SetValue(busca("NOVRA_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", conta));
    campo(ds, "NOME_CONTA_CORRENTE")->SetValue(busca("NOVRA_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", conta));
    // Writing NUMERO_CONTA can fire DBEdit17Change, which marks the number as typed by the user.
    // The mark is taken back here, otherwise leaving the field would search by number again and
    // could replace the account just chosen.
    PesquisarConta = false;
}

// ---------------------------------------------------------------------------------------------
// Exits.

namespace {

// An inactive party's error: the exit stops there, the focus stays in the field.
void recusaInativo(QWidget *edit, const QString &quem)
{
    MessageBox(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ").arg(quem),
               QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONERROR);
    // The focus is set before Abort because nothing after it runs: Abort raises the silent EAbort
    // exception, which also ends the calling exit. A caller must therefore do whatever should
    // survive a refusal before calling this.
    if (edit)
        edit->setFocus();
    Abort();
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit()
{
    TDataSet *ds = MainTable;
    // Nothing is looked up while the record is only being viewed or the field is blank. The same
    // guard lets the search button call this method directly, since escreve has put the row in
    // edit by then.
    if (!editando(ds) || DBEdit2->Text().trimmed().isEmpty())
        return;
    const QVariant cliente = campo(ds, "CODIGO_CLIENTE")->Value();
    const QVariant nome = busca("NOVRA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", cliente);
    campo(ds, "RAZAO_SOCIAL_CLIENTE")->SetValue(nome);
    // An empty name means the code was not found, and an unknown client has no entity to check.
    // The name column has already been blanked in that case, which is what shows the user that the
    // code is wrong.
    if (!nome.toString().isEmpty()) {
        const QVariant entidade = busca("NOVRA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", cliente);
        if (EntidadeAtiva(numero(entidade)) == 0)
            recusaInativo(DBEdit2, QStringLiteral("Cliente"));
    }
    // Reached only when the client was not refused. For an unknown code the lookup gives an empty
    // text, so the number of the previous client does not stay on the screen.
    Label32->SetCaption(busca("NOVRA_FIN.CLIENTE", "CGC", "CODIGO_CLIENTE", cliente).toString());
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // A blank code is let through here, unlike in the client's exit. busca then returns an empty
    // value without a query, so deleting the agent's code also clears the agent's name, and the
    // inactive check is skipped.
    const QVariant agente = campo(ds, "CODIGO_REPRESENTANTE")->Value();
    const QVariant nome = busca("NOVRA_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", agente);
    campo(ds, "RAZAO_SOCIAL_REPRESENTANTE")->SetValue(nome);
    if (!nome.toString().isEmpty() && EntidadeAtiva(numero(busca("NOVRA_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE", agente))) == 0)
        recusaInativo(DBEdit16, QStringLiteral("Agente"));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    const QVariant emitente = campo(ds, "CODIGO_CLIENTE_EMITENTE")->Value();
    const QVariant nome = busca("NOVRA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", emitente);
    campo(ds, "EMITENTE")->SetValue(nome);
    // The issuer is kept in the client table, so its entity is looked up there. The name is
    // written before the check, so a refused issuer still shows whose code it was.
    if (!nome.toString().isEmpty() && EntidadeAtiva(numero(busca("NOVRA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", emitente))) == 0)
        recusaInativo(DBEdit14, QStringLiteral("Emitente"));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    campo(ds, "DESCRICAO_ESPECIE_TITULO")
        ->SetValue(busca("NOVRA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", campo(ds, "CODIGO_ESPECIE")->AsString()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit()
{
    TDataSet *ds = MainTable;
    const QVariant indice = campo(ds, "CODIGO_INDICE")->Value();
    // An empty index counts as national currency. The setting is compared as a number, so the way
    // the code is written in the configuration does not matter.
    const bool estrangeira = !indice.isNull() && numero(indice) != numero(ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    // These two labels are updated even when the record is just being viewed. The description and
    // the day's rate are written to the dataset, so they wait for the editing check below.
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    if (editando(ds)) {
        campo(ds, "DESCRICAO_INDICE")->SetValue(busca("NOVRA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", indice));
        if (estrangeira) {
            // The database builds the whole text, its own date followed by the rate with five
            // decimals, and the result goes into the record as one string. The date and the rate
            // thus come from the same server day.
            auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' || "
                                                 "TO_CHAR(NOVRA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9999D00000') COTACAO FROM DUAL"));
            q->ParamByName(QStringLiteral("INDICE"))->SetValue(indice);
            q->Open();
            campo(ds, "COTACAO_DIA")->SetValue(q->Fields(0)->Value());
        }
        Label45->setVisible(estrangeira);
        DBText28->setVisible(estrangeira);
    }
    // VALOR's display format is copied to the other amount columns on every run, in view mode too,
    // so that all of them show the same decimals after the currency changes.
    const QString formato = campo(ds, "VALOR")->DisplayFormat;
    for (const char *c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        campo(ds, c)->DisplayFormat = formato;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    const QVariant indice = campo(ds, "CODIGO_INDICE")->Value();
    const double valor = campo(ds, "VALOR")->AsFloat();
    // The amounts and the rate are worked out only for a title being inserted. Editing the value
    // of a stored title skips this block, so its exchange rate and opening amounts are not
    // recalculated here.
    if (ds->State() == TDataSetState::dsInsert) {
        // The query is closed and opened again because the user may have changed the emission date
        // or the index since the last run, and the new parameters have no effect on rows already
        // fetched.
        Q_Cotacao->Close();
        Q_Cotacao->ParamByName(QStringLiteral("EMISSAO"))->SetValue(campo(ds, "DATA_EMISSAO")->Value());
        Q_Cotacao->ParamByName(QStringLiteral("INDICE"))->SetValue(indice);
        Q_Cotacao->Open();
        const double cotacao = CotacaoIndiceHoje(indice);
        // For index 2, a value of 100 and a rate of 5, VALOR_ABERTO becomes 500 and
        // VALOR_TOTAL_CONVERTIDO 100, while VALOR_CONVERTIDO and VALOR_ATUALIZADO below become
        // 500. For index 1 the first two columns are left alone and the last two are still
        // written.
        if (numero(indice) != 1) {
            campo(ds, "VALOR_ABERTO")->SetAsFloat(valor * cotacao);
            campo(ds, "VALOR_TOTAL_CONVERTIDO")->SetAsFloat(valor);
        }
        campo(ds, "VALOR_CONVERTIDO")->SetAsFloat(valor * cotacao);
        campo(ds, "VALOR_ATUALIZADO")->SetAsFloat(valor * cotacao);
        // Billing fixes the exchange rate of its titles, as the list shows it; every other title
        // takes the emission day's.
        const QVariant faturamento = campo(ds, "VALOR_CAMBIO_FATURAMENTO")->Value();
        campo(ds, "VALOR_CAMBIO")->SetValue(campo(ds, "ORIGEM")->AsString() == QLatin1String("F") && !faturamento.isNull()
                                                ? faturamento
                                                : Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
        campo(ds, "COTACAO_HOJE")->SetValue(Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
    }
    if (!indice.isNull() && numero(indice) != numero(ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")))) {
        ExibePaineisMoeda(true);
        lbMoedaEstrangeira->SetCaption(busca("NOVRA_FIN.INDICE", "CIFRA", "CODIGO_INDICE", indice).toString());
    } else {
        ExibePaineisMoeda(false);
    }
    // With any option other than the first, the interest and fine belong to the user: their
    // columns and edits are left exactly as they are.
    if (AdrockDBRadioGroup1->ItemIndex() != 0)
        return;
    // The rates mora and multa are the ones DBEdit8Exit last took from the collection species, so
    // that exit has to run before this one for a species' charges to count.
    const EncargosAtraso encargos = encargosAtraso(valor, mora, multa);
    // A species with its own interest rate sets the daily interest and locks the edit, so the
    // figure cannot drift from the value. A zero rate reopens the edit and keeps the amount
    // already there. The fine below follows the same rule on its own, so one may be locked and the
    // other open.
    if (mora != 0) {
        campo(ds, "MORA_DIARIA")->SetAsFloat(encargos.moraDiaria);
        DBEdit6->setEnabled(false);
        SetColor(DBEdit6, clr::clBtnFace);
    } else {
        DBEdit6->setEnabled(true);
        SetColor(DBEdit6, clr::clWindow);
    }
    if (multa != 0) {
        campo(ds, "MULTA")->SetAsFloat(encargos.multa);
        DBEdit5->setEnabled(false);
        SetColor(DBEdit5, clr::clBtnFace);
    } else {
        DBEdit5->setEnabled(true);
        SetColor(DBEdit5, clr::clWindow);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    const QVariant especie = campo(ds, "ID_ESPECIE_COBRANCA")->Value();
    campo(ds, "DESCRICAO_ESPECIE_COBRANCA")
        ->SetValue(especie.isNull() ? QVariant(QStringLiteral("< Todos >")) : busca("NOVRA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", especie));
    // Reopens the bank, interest and fine edits along with the bank's search button. It undoes the
    // lock made below for a "CO" species and the one DBEdit4Exit puts on the charges.
    auto abreBanco = [this] {
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit27, DBEdit6, DBEdit5}) {
            w->setEnabled(true);
            SetColor(w, clr::clWindow);
        }
        campoEditavel(DBEdit27, true);
        b_banco->setEnabled(true);
    };
    // With any option other than the first, the species dictates nothing: the bank is opened for
    // typing and the account already in the record stays.
    if (AdrockDBRadioGroup1->ItemIndex() != 0) {
        abreBanco();
    } else {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM NOVRA_FIN.ESPECIE_COBRANCA "
                                             "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
        q->ParamByName(QStringLiteral("ESPECIE"))->SetValue(especie);
        q->Open();
        // The account belongs to a bank, and the bank may be about to change, so key, number and
        // name are cleared together before the species is looked at.
        for (const char *c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            campo(ds, c)->Clear();
        // The species imposes a bank only when its type is "CO". A missing species lands here too,
        // because a comparison with null finds no row, and both rates return to zero so that
        // charges of an earlier species are not applied to the value.
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("CO")) {
            abreBanco();
            mora = multa = 0;
        } else {
            // A "CO" species brings its own bank. It is written first, then the bank's exit and
            // enter rules run as if it had been typed, and the edit and its button are locked last
            // so that the user cannot put another bank beside this species.
            campo(ds, "CODIGO_BANCO")->SetValue(q->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
            DBEdit27Exit();
            DBEdit27Enter();
            campoEditavel(DBEdit27, false);
            DBEdit27->setEnabled(false);
            b_banco->setEnabled(false);
            // The rates are only stored here. DBEdit4Exit turns them into amounts, because they
            // depend on the title's value.
            mora = q->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA"))->AsFloat();
            multa = q->FieldByName(QStringLiteral("MULTA"))->AsFloat();
        }
    }
    PageControl1Change();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change()
{
    // Loading a record into the edits also fires this event, so the change counts as the user's
    // only while the title is in edit and m_mostrando is set.
    if (editando(MainTable) && m_mostrando)
        PesquisarConta = true;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit()
{
    // Leaving the field without having changed the number costs no query and keeps an account that
    // was picked by key, which a search by number might not find again.
    if (!PesquisarConta)
        return;
    // The mark is taken down before any work, so that another exit fired while the message or the
    // search window has the focus does not start the same lookup again.
    PesquisarConta = false;
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    const QString conta = campo(ds, "NUMERO_CONTA")->AsString().trimmed();
    // Erasing the number removes the account: the key and name go too, otherwise the title would
    // stay tied to an account that no longer shows.
    if (conta.isEmpty()) {
        campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Clear();
        campo(ds, "NOME_CONTA_CORRENTE")->Clear();
        return;
    }
    try {
        QString sql = QStringLiteral("SELECT /*PRG #4050*/ COUNT(*) N FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A "
                                     "ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = :BANCO AND C.NUMERO_CONTA = :CONTA");
        // The count is narrowed by company under the same setting as the account search, so
        // numbers that exist only in companies outside the rule do not make the user choose.
        if (nUtilizaEmpresaLocal == 1)
            sql += QStringLiteral(" AND ") + kCondicaoFilial.arg(QStringLiteral("C.CODIGO_EMPRESA"));
        auto q = NovaConsulta(sql);
        q->ParamByName(QStringLiteral("BANCO"))->SetValue(campo(ds, "CODIGO_BANCO")->Value());
        q->ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
        if (nUtilizaEmpresaLocal == 1)
            q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(ds, "CODIGO_EMPRESA_LOCAL")->Value());
        q->Open();
        if (q->Fields(0)->AsInteger() < 2) {
            campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->SetValue(busca("NOVRA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", conta));
            campo(ds, "NOME_CONTA_CORRENTE")->SetValue(busca("NOVRA_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", conta));
        } else {
            MessageBox(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"),
                       QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
            // If two accounts of the bank share the number, the count is 2 and the number cannot
            // tell them apart, so the user picks and the key comes back. Closing the search
            // without a choice empties all three columns, leaving no number without an account.
            const QVariant escolhida = pesquisaContaCorrente(5);
            campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->SetValue(escolhida);
            if (escolhida.isNull() || !escolhida.isValid()) {
                campo(ds, "NUMERO_CONTA")->Clear();
                campo(ds, "NOME_CONTA_CORRENTE")->Clear();
            } else {
                campo(ds, "NOME_CONTA_CORRENTE")->SetValue(busca("NOVRA_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", escolhida));
            }
        }
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        for (const char *c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            campo(ds, c)->Clear();
    }
    // What the rule wrote back is not the user's change.
    PesquisarConta = false;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || DBEdit15->Text().trimmed().isEmpty())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ DESCRICAO, ATIVO FROM NOVRA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :OBJETO"));
    q->ParamByName(QStringLiteral("OBJETO"))->SetValue(campo(ds, "CODIGO_OBJETO_CUSTO")->Value());
    q->Open();
    // The description is written before the check, so an inactive object shows its name next to
    // the message and an unknown one shows nothing.
    campo(ds, "DESCRICAO_OBJETO_CUSTO")->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // A code that does not exist is refused in the same way as a deactivated one. Abort keeps the
    // user in the field until the code is valid or erased, as a blank code returns at the top.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) {
        MessageBox(QStringLiteral("Objeto de Custo Desativado!!"), QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
        SetActiveControl(DBEdit15);
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBDateTimeEdit2Exit()
{
    TDataSet *ds = MainTable;
    // The first due date feeds the due date on a new title, or on one opened after instalments
    // were generated, which b_parcelaClick marks in gerou_parcela. On any other stored title the
    // due date may have been moved on purpose and is not overwritten.
    if (!editando(ds) || (ds->State() != TDataSetState::dsInsert && gerou_parcela != 1))
        return;
    campo(ds, "DATA_VENCIMENTO")->SetValue(campo(ds, "DATA_VENCIMENTO_ORIGINAL")->Value());
    // Once it follows the original date, the due date is closed for typing, so the two stay equal.
    campoEditavel(AdrockDBDateTimeEdit3, false);
    AdrockDBDateTimeEdit3->setEnabled(false);
    // A hidden or disabled control cannot take the focus, hence the test. isVisibleTo looks at the
    // control inside this form, so the answer does not depend on the form itself being on screen.
    if (DBEdit13->isEnabled() && DBEdit13->isVisibleTo(this))
        SetActiveControl(DBEdit13);
}

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The amount is the open value times the chosen index on the due date: 1000 open at 0.5 gives
    // 500. Both the open value and the due date come from the stored title, so changes not yet
    // saved do not count, and a title never saved has no row and leaves the amount empty.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) * "
                                         "NOVRA_FIN.VALOR_INDICE(:INDICE, T.DATA_VENCIMENTO) VALOR FROM NOVRA_FIN.TITULO_RECEBER T "
                                         "WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q->ParamByName(QStringLiteral("INDICE"))->SetValue(campo(ds, "CODIGO_INDICE_LUCRO_PERDA")->Value());
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(campo(ds, "CHAVE")->Value());
    q->Open();
    campo(ds, "VALOR_LUCRO_PERDA")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
}

// ---------------------------------------------------------------------------------------------
// "G&erar Parcelas": the title is saved, copied into instalments, and the list reopened on the
// last one created (or on the title itself when none was).

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick()
{
    TDataSet *ds = MainTable;
    if (DBEdit4->Text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Valor deve ser digitado !"), QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONERROR);
        SetActiveControl(DBEdit4);
        Abort();
    }
    // Pending edits are saved before the dialog opens, because instalments are made from the title
    // in the database and would otherwise miss what is still on the screen.
    if (editando(ds))
        Grava();
    TF_GerarParcelasContasReceber *d = F_GerarParcelasContasReceber;
    d->Label3->SetCaption(campo(ds, "DATA_VENCIMENTO_ORIGINAL")->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    d->Label7->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), campo(ds, "VALOR")->AsFloat()));
    d->Edit1->SetText(QStringLiteral("1"));
    d->Label4->setVisible(false);
    d->Label7->setVisible(false);
    d->AdrockRadioGroup1->SetItemIndex(1);
    d->AdrockRadioGroup1Click();
    // The current key is kept before the dialog runs, since the list is reopened afterwards and
    // this row may no longer be the current one.
    const QVariant atual = campo(ds, "CHAVE")->Value();
    const QVariant empresa = 0;
    d->ShowModal();
    // A zero v_new_sequencial means the dialog created nothing, for instance when it was closed,
    // and the list then returns to the title the user started from.
    const QVariant chave = d->v_new_sequencial != 0 ? QVariant(d->v_new_sequencial) : atual;
    if (TF_Titulo_Receber_Novo *l = lista()) {
        l->AbreUmTitulo(empresa, chave);
        // The row goes straight into edit because AdrockDBDateTimeEdit2Exit does nothing on a row
        // that is only being viewed. Together with gerou_parcela below, this lets a new first due
        // date reach the instalment's due date.
        if (!l->Q_Titulo_Receber->IsEmpty())
            l->Q_Titulo_Receber->Edit();
    }
    PageControl1->SetActivePage(TabSheet1);
    SetActiveControl(AdrockDBDateTimeEdit2);
    gerou_parcela = 1;
}
