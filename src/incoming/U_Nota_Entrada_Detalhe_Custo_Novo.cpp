/*
 * Edits the lines that distribute an invoice's value over commitments, cost objects and ledger
 * accounts, and supplies account queries and rules that the invoice detail also uses. Typed codes
 * are checked when their field is left, and the search buttons write the field and then call the
 * same exit handler. Without the unified chart, the commitment and cost object lead to a proposed
 * account; with it, the commitment code is itself the account number and the account decides the
 * cost object. The invoice is read through the global detail form, which must exist first. The
 * exit handlers stay idle until FormShow has set its flag.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "db/Query.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

TF_Nota_Entrada_Detalhe_Custo_Novo *F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;

using nota_entrada::campo;
using nota_entrada::regraReferenciada;

namespace nota_entrada {

// The referenced-invoice rule on an account key: with `REFERENCIADA` 1 only the accounts of the
// cost lines of the invoices related to the invoice, with 2 only the stock-expense accounts of
// its items' material groups for the company, otherwise any.
QString regraReferenciada(const char *chave, bool doMaterial)
{
    // The key is placed in the text itself, in both IN tests, so it must be a column expression
    // and not a value. Callers must bind REFERENCIADA, SEQUENCIAL_NOTA_ENTRADA and EMPRESA, plus
    // CODIGO_MATERIAL only when doMaterial is set, since otherwise that parameter is absent. A
    // null REFERENCIADA counts as 0, which satisfies the first test and lets any key through.
    const QString material = doMaterial ? QStringLiteral(" AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL") : QString();
    return QStringLiteral("(NVL(:REFERENCIADA, 0) NOT IN (1, 2)\n"
                          "        OR (:REFERENCIADA = 1 AND %1 IN (SELECT NC.CODIGO_CONTA_CONTABIL FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
                          "                JOIN NOVRA_MAT.NOTA_ENTRADA_CUSTO NC ON NC.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA\n"
                          "               WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA))\n"
                          "        OR (:REFERENCIADA = 2 AND %1 IN (SELECT G.CONTA_DESPESA_ESTOQUE FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                          "                JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                          "                JOIN NOVRA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
                          "               WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND G.CODIGO_EMPRESA = :EMPRESA%2)))")
        .arg(QString::fromLatin1(chave), material);
}

// Finds the account by its number, compared as text, in the company or in a company it is a branch
// of. POSSUI_OBJETO_CUSTO is a count and not a flag: three linked objects give 3. The object's
// code and description are filled only when that count is exactly 1, so with none or several they
// are null. The same number may exist in both companies; the ordering by account key keeps the
// first row stable.
QString sqlContaContabil(const char *tag)
{
    return QStringLiteral(
               "SELECT %1 C.CONTA CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
               "       (SELECT COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
               "       (SELECT CASE WHEN COUNT(*) = 1 THEN MAX(CO.CODIGO_OBJETO_CUSTO) END FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
               "         WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,\n"
               "       C.CODIGO_CONTA_CONTABIL, C.CONTA,\n"
               "       (SELECT CASE WHEN COUNT(*) = 1 THEN MAX(O.DESCRICAO) END FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
               "          JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) DESCRICAO\n"
               "  FROM NOVRA_FIS.CONTA_CONTABIL C\n"
               " WHERE C.CONTA = TO_CHAR(:CODIGO_EMPENHO)\n"
               "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
               "        OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
               " ORDER BY C.CODIGO_CONTA_CONTABIL")
        .arg(QString::fromLatin1(tag));
}

// Sorts the account into one of three cases. A cost-centre flag of 1 with one linked object is
// Fixo; the same flag with none or four linked is Livre; a flag of 0 is Nenhum even if an object
// is linked, and so is an account not found. The query is left open on purpose, because callers
// read the object and the account key from it.
ObjetoDaConta reabreContaContabil(TQuery *conta, const QVariant &empenho, const QVariant &empresa)
{
    // An open dataset ignores another Open, so without this Close the new parameters would have no
    // effect and the previous account's row would be read.
    conta->Close();
    conta->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    conta->Open();
    const int centro = conta->IsEmpty() ? 0 : campo(conta, "POSSUI_CENTRO_CUSTO")->AsInteger();
    if (centro == 1 && objetosDaConta(conta) == 1)
        return ObjetoDaConta::Fixo;
    return centro != 0 ? ObjetoDaConta::Livre : ObjetoDaConta::Nenhum;
}

// Gives 0 for a closed or empty query, so callers can compare the count without testing the
// query's state first.
int objetosDaConta(TQuery *conta)
{
    return conta->Active() && !conta->IsEmpty() ? campo(conta, "POSSUI_OBJETO_CUSTO")->AsInteger() : 0;
}

}  // namespace nota_entrada

namespace {

using nota_entrada::editando;
using nota_entrada::pintaEditavel;

// Goes through the global detail form without a test, so the helpers and handlers that use it may
// run only while that form exists.
TDataSet *nota() { return F_Nota_Entrada_Detalhe_Novo->MainTable; }
QVariant empresa() { return campo(nota(), "CODIGO_EMPRESA")->Value(); }

// Only shows the message. Setting the focus and stopping the action with Abort remain with the
// caller.
void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

// The active last-level accounts of the invoice's company or of a company it is a branch of.
const char *const kContasDaEmpresa =
    "SELECT /*PRG# 7093*/ C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\", C.CODIGO_CONTA_CONTABIL\n"
    "  FROM NOVRA_FIS.CONTA_CONTABIL C\n"
    " WHERE NVL(C.ATIVA, 1) = 1 AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
    "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// The accounts of a commitment: the one it names; when it names none, those of its links for the
// company and cost object; and the account whose number is the commitment's code.
const QString kConsultaConta = QStringLiteral(
    "SELECT /*PRG# 7093*/ X.CONTA, X.CODIGO_CONTA_CONTABIL, X.DESCRICAO FROM (\n"
    "SELECT C.CONTA, C.CODIGO_CONTA_CONTABIL, C.DESCRICAO FROM NOVRA_GER.EMPENHO E\n"
    "  JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL WHERE E.CODIGO_EMPENHO = :EMPENHO\n"
    "UNION\n"
    "SELECT C.CONTA, C.CODIGO_CONTA_CONTABIL, C.DESCRICAO FROM NOVRA_GER.EMPENHO E\n"
    "  JOIN NOVRA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"
    "  JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CONTA = EC.CONTA\n"
    " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.CODIGO_CONTA_CONTABIL IS NULL AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO\n"
    "UNION\n"
    "SELECT C.CONTA, C.CODIGO_CONTA_CONTABIL, C.DESCRICAO FROM NOVRA_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(:EMPENHO)\n"
    ") X");
// The union is wrapped as X so that one WHERE can filter its three sources together. This constant
// is built at start-up from kConsultaConta and must stay below it in the file, as constants of one
// source file are initialised in order of definition.
const QString kConsultaContaReferenciada = kConsultaConta + QStringLiteral("\n WHERE ") + regraReferenciada("X.CODIGO_CONTA_CONTABIL");

// Under the unified chart: the active financial commitments of an expense or non-operating group
// whose code is a last-level account of the company (or of a company it is a branch of) within
// the referenced-invoice rule.
QString empenhosContas()
{
    // The text ends inside the main WHERE, with the EXISTS closed and no ordering, so
    // empenhoContaValida can append another condition. It needs EMPRESA, REFERENCIADA and
    // SEQUENCIAL_NOTA_ENTRADA bound.
    return QStringLiteral("SELECT /*PRG# 7093*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
                          "  FROM NOVRA_GER.EMPENHO E\n"
                          "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                          " WHERE NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I')\n"
                          "   AND EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
                          "                  AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI\n"
                          "                                                                       WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                          "                  AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                          "                  AND ")
           + regraReferenciada("C.CODIGO_CONTA_CONTABIL") + QStringLiteral(")");
}

// The user's active financial commitments of an expense or non-operating group that reach him
// through a cost object linked to the commitment for the company.
const char *const kEmpenhosDoUsuario =
    "SELECT /*PRG# 7093*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\n"
    "  FROM NOVRA_GER.EMPENHO E\n"
    "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
    " WHERE NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I')\n"
    "   AND EXISTS (SELECT 1 FROM NOVRA_GER.EMPENHO_CONTA EC\n"
    "                 JOIN NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO\n"
    "                 JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    "                WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND F.USERNAME = :USUARIO)";

// The user's cost objects; without the unified chart those linked to the commitment for the
// company, with it those linked to the commitment's account when it has several.
const char *const kObjetosDoUsuario =
    "SELECT /*PRG# 7093*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\", NVL(O.ATIVO, 0) ATIVO\n"
    "  FROM NOVRA_GER.OBJETO_CUSTO O\n"
    " WHERE EXISTS (SELECT 1 FROM NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO OCF JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    "                WHERE OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.USERNAME = :USUARIO)";
// This piece and the next start with AND and refer to the alias O, so they fit only behind
// kObjetosDoUsuario. This one brings the binds EMPENHO and EMPRESA, the next one CONTA.
const char *const kDoEmpenho =
    "\n   AND EXISTS (SELECT 1 FROM NOVRA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "                  AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA)";
const char *const kDaConta =
    "\n   AND EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "                  AND CO.CODIGO_CONTA_CONTABIL = :CONTA)";

}  // namespace

namespace nota_entrada {
QString sqlEmpenhosDoUsuario() { return QString::fromLatin1(kEmpenhosDoUsuario); }
// The arguments only decide which conditions are added; their values do not enter the text, so the
// caller still has to bind them. With both null the result is the user's whole list of cost
// objects and USUARIO is its only parameter; with just a commitment, EMPENHO and EMPRESA are
// needed too.
QString sqlObjetosDoUsuario(const QVariant &empenho, const QVariant &conta)
{
    QString sql = QString::fromLatin1(kObjetosDoUsuario);
    if (!empenho.isNull())
        sql += QString::fromLatin1(kDoEmpenho);
    if (!conta.isNull())
        sql += QString::fromLatin1(kDaConta);
    return sql;
}
}  // namespace nota_entrada

// The detail owns the editor; the global must not outlive it.
TF_Nota_Entrada_Detalhe_Custo_Novo::~TF_Nota_Entrada_Detalhe_Custo_Novo()
{
    // The comparison keeps the end of one editor from clearing the pointer when it already refers
    // to another.
    if (F_Nota_Entrada_Detalhe_Custo_Novo == this)
        F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;
}

TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Custo_Novo"));
    SetCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    TFormBuilder b(Panel_Client);
    GrDestino = b.Grupo(QStringLiteral("Destino"), "GrDestino", 4);
    TFormBuilder d(GrDestino);
    lblEmpenho = d.Rotulo(QStringLiteral("Empenho"), "lblEmpenho");
    DBEdit2 = d.Poe(new TDBEdit(GrDestino));
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->SetDataField(QStringLiteral("CODIGO_EMPENHO"));
    DBEdit2->setFixedWidth(110);
    b_empenho = d.Lupa("b_empenho");
    d.Texto("DBTextEmpenho", "DESCRICAO_EMPENHO", 2);
    d.Linha();
    DBEdit1 = d.Campo(QStringLiteral("Objeto Custo"), "DBEdit1", "CODIGO_OBJETO_CUSTO", 110);
    b_ObjetoCusto = d.Lupa("b_ObjetoCusto");
    d.Texto("DBTextObjetoCusto", "DESCRICAO_OBJETO_CUSTO", 2);
    d.Linha();
    // The account fields get a panel of their own so that FormShow can hide them together under
    // the unified chart.
    Panel1 = d.Painel("Panel1", 5);
    TFormBuilder p(Panel1);
    DBEdit3 = p.Campo(QStringLiteral("Conta Contábil"), "DBEdit3", "CONTA", 110);
    b_ContaContabil = p.Lupa("b_ContaContabil");
    p.Texto("DBTextContaContabil", "DESCRICAO_CONTA_CONTABIL", 2);
    b.Linha();
    Panel2 = b.Painel("Panel2", 4);
    TFormBuilder v(Panel2);
    DBEdit4 = v.Campo(QStringLiteral("Valor"), "DBEdit4", "VALOR", 110);
    v.Rotulo(QStringLiteral("Distribuído R$ "));
    DBTextDistribuido = v.Texto("DBTextDistribuido", "VALOR_DISTRIBUIDO");
    v.Rotulo(QStringLiteral("A Distribuir R$ "));
    DBTextADistribuir = v.Texto("DBTextADistribuir", "A_DISTRIBUIR");
    FirstTabField = DBEdit4;

    DBEdit2->OnEnter = [this](QObject *s) { DBEdit2Enter(s); };
    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    b_empenho->OnClick = [this](QObject *s) { b_empenhoClick(s); };
    b_ObjetoCusto->OnClick = [this](QObject *s) { b_ObjetoCustoClick(s); };
    b_ContaContabil->OnClick = [this](QObject *s) { b_ContaContabilClick(s); };
    nota_entrada::lupaNoF3(DBEdit2, b_empenho);
    nota_entrada::lupaNoF3(DBEdit1, b_ObjetoCusto);
    nota_entrada::lupaNoF3(DBEdit3, b_ContaContabil);
    // Both queries are created with their text here but opened later: propoeConta replaces the
    // text of the first on each call, while the second keeps its text and only changes parameters.
    Q_ConsultaConta = NovaQuery(this, QStringLiteral("Q_ConsultaConta"), kConsultaConta);
    Q_ContaContabil = NovaQuery(this, QStringLiteral("Q_ContaContabil"), nota_entrada::sqlContaContabil("/*PRG# 7093*/"));
    resize(620, 260);
}

// findChildren also reaches into nested panels, so an edit added in the constructor is bound
// without being named here. The two totals come from a separate source; another total would have
// to join this condition or it would be bound to the lines.
void TF_Nota_Entrada_Detalhe_Custo_Novo::Liga(TDataSource *linhas, TDataSource *totais)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(linhas);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(t == DBTextDistribuido || t == DBTextADistribuir ? totais : linhas);
}

// Only the first letter of the status counts, so a longer status starting with C, F or R locks the
// line as well. An empty status leaves it open.
bool TF_Nota_Entrada_Detalhe_Custo_Novo::bloqueada() const
{
    const QString s = campo(nota(), "SITUACAO")->AsString();
    return s.startsWith(QLatin1Char('C')) || s.startsWith(QLatin1Char('F')) || s.startsWith(QLatin1Char('R'));
}

// Disabling the group and the panel also disables what they contain. DBEdit1 then reports itself
// disabled, and DBEdit2Exit and DBEdit1Exit use that to skip their checks on a locked line.
void TF_Nota_Entrada_Detalhe_Custo_Novo::habilita(bool sim)
{
    for (TDBEdit *e : {DBEdit2, DBEdit1, DBEdit3, DBEdit4})
        pintaEditavel(e, sim);
    for (TSpeedButton *b : {b_empenho, b_ObjetoCusto, b_ContaContabil})
        b->setEnabled(sim);
    Panel2->setEnabled(sim);
    GrDestino->setEnabled(sim);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow()
{
    FirstTabField = DBEdit4;
    v_ConsultaConta = kConsultaConta;
    // Starting both values equal means the line has not changed yet: for a saved line with code
    // 4101 both are 4101, so the call to verifica_conta_contabil below sets the locks but leaves
    // the stored cost object alone.
    new_conta = old_conta = campo(MainTable, "CODIGO_EMPENHO")->AsFloat();
    habilita(!bloqueada());
    TF_DetailGrid2::FormShow();
    // Until this is set the exit handlers of the commitment, object and account return at once, so
    // a focus change while the base class shows the form cannot raise a warning or an Abort.
    vchecaFormShow = true;
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    const bool unificado = plano_contas_unificado == 1;
    lblEmpenho->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Under the unified chart the account number is the commitment code, and
    // verifica_conta_contabil copies it into CONTA, so there is nothing for the user to type here.
    Panel1->setVisible(!unificado);
    if (unificado && MainTable->State() == TDataSetState::dsEdit)
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
    // The two buttons depend on the exact status F, a narrower test than the one in bloqueada.
    const bool fechada = campo(nota(), "SITUACAO")->AsString() == QLatin1String("F");
    B_Novo->setEnabled(!fechada);
    B_Grava->setEnabled(!fechada);
    if (fechada)
        habilita(false);
    if (isVisible() && DBEdit4->isEnabled())
        DBEdit4->setFocus();
}

// Remembers the code as it was on entry; DBEdit2Exit stores the code on leaving, and
// verifica_conta_contabil compares the two to tell an edit from merely passing through the field.
void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter(QObject *) { old_conta = campo(MainTable, "CODIGO_EMPENHO")->AsFloat(); }

// Applies the account's rule to the line, but rewrites data only on a new line or when the code
// changed. Going from 4101 to 4205 sets CONTA to 4205 and writes or clears the object; leaving
// 4101 untouched keeps the object already stored.
void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil(const QVariant &empenho)
{
    // Comes before the test for a locked invoice because objetosSql reads this query after the
    // call and needs it to match the current commitment.
    const nota_entrada::ObjetoDaConta o = nota_entrada::reabreContaContabil(Q_ContaContabil, empenho, empresa());
    if (bloqueada())
        return;
    const bool nova = MainTable->State() == TDataSetState::dsInsert;
    const bool muda = editando(MainTable) && (nova || new_conta != old_conta);
    if (muda)
        campo(MainTable, "CONTA")->SetValue(empenho.isNull() ? QVariant() : QVariant(empenho.toString()));
    if (o == nota_entrada::ObjetoDaConta::Fixo && muda) {
        campo(MainTable, "CODIGO_OBJETO_CUSTO")->SetValue(campo(Q_ContaContabil, "CODIGO_OBJETO_CUSTO")->Value());
        campo(MainTable, "DESCRICAO_OBJETO_CUSTO")->SetValue(campo(Q_ContaContabil, "DESCRICAO")->Value());
    } else if (o == nota_entrada::ObjetoDaConta::Nenhum && muda) {
        campo(MainTable, "CODIGO_OBJETO_CUSTO")->Clear();
        campo(MainTable, "DESCRICAO_OBJETO_CUSTO")->Clear();
    }
    // Set even when no data was rewritten, so that opening a saved line still frees or locks the
    // object according to its account.
    const bool livre = o == nota_entrada::ObjetoDaConta::Livre;
    b_ObjetoCusto->setEnabled(livre);
    DBEdit1->SetReadOnly(!livre);
}

// Runs the text of the search list with one more condition, so a typed code is accepted only if
// the list could have offered it. The result is the description; null when no row matches, which
// DBEdit2Exit treats as a refusal.
QVariant TF_Nota_Entrada_Detalhe_Custo_Novo::empenhoContaValida(const QVariant &empenho) const
{
    auto u = NovaConsulta(empenhosContas() + QStringLiteral("\n   AND E.CODIGO_EMPENHO = :EMPENHO"));
    u->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa());
    u->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
    u->ParamByName(QStringLiteral("REFERENCIADA"))->SetAsInteger(referenciada());
    u->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
    u->Open();
    return u->IsEmpty() ? QVariant() : QVariant(u->Fields(0)->AsString());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit(QObject *)
{
    if (!vchecaFormShow || !editando(MainTable))
        return;
    // Must be stored before verifica_conta_contabil runs, as that call compares it with old_conta.
    // It is stored before the null test too, so a cleared code is also recorded.
    new_conta = campo(MainTable, "CODIGO_EMPENHO")->AsFloat();
    if (campo(MainTable, "CODIGO_EMPENHO")->IsNull() || !DBEdit1->isEnabled())
        return;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
        const QVariant descricao = empenhoContaValida(campo(MainTable, "CODIGO_EMPENHO")->Value());
        if (descricao.isNull()) {
            aviso(QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o módulo "
                                 "financeiro! Verifique o cadastro de Conta Contábil!"));
            if (isVisible())
                DBEdit2->setFocus();
            // Abort leaves the handler by an exception, so the description below is written only
            // for a code that passed.
            Abort();
        }
        campo(MainTable, "DESCRICAO_EMPENHO")->SetValue(descricao);
        return;
    }
    // Without the unified chart the commitment must also reach the user through one of his cost
    // objects, so the database user is bound along with the company.
    auto q = NovaConsulta(QString::fromLatin1(kEmpenhosDoUsuario) + QStringLiteral("\n   AND E.CODIGO_EMPENHO = :EMPENHO"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa());
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(campo(MainTable, "CODIGO_EMPENHO")->Value());
    q->Open();
    if (q->IsEmpty()) {
        aviso(QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um empenho "
                             "financeiro! Verifique no cadastro de empenho!"));
        if (isVisible())
            DBEdit2->setFocus();
        Abort();
    }
    campo(MainTable, "DESCRICAO_EMPENHO")->SetValue(q->Fields(0)->Value());
    propoeConta();
}

// A SELECT from DUAL gives one row, so there is no test for an empty result. A null answer is read
// as 0, for which regraReferenciada applies no restriction.
int nota_entrada::notaReferenciada(const QVariant &sequencialNota)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 7093*/ novra_mat.pkg_nota_entrada.verificanotareferenciada(:sequencial_nota_entrada) referenciada FROM DUAL"));
    q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(sequencialNota);
    q->Open();
    return q->Fields(0)->AsInteger();
}

int TF_Nota_Entrada_Detalhe_Custo_Novo::referenciada() const { return nota_entrada::notaReferenciada(campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value()); }

// Looks up an account for the commitment and cost object now on the line, writes its number and
// lets DBEdit3Exit resolve the rest. It is called after either of the two codes changes, because
// the links in EMPENHO_CONTA depend on both.
void TF_Nota_Entrada_Detalhe_Custo_Novo::propoeConta()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    // The referenced-invoice rule comes into play only when the related documents are on show,
    // loaded and not empty; otherwise the plain query is used.
    const bool relacionadas = d->tsDocumentosRelacionados->TabVisible() && d->q_DocumentosRelacionados->Active() && !d->q_DocumentosRelacionados->IsEmpty();
    Q_ConsultaConta->Close();
    // The text is set before the parameters because the parameters come from it. REFERENCIADA and
    // SEQUENCIAL_NOTA_ENTRADA occur only in the referenced text, so they are bound under the same
    // condition.
    Q_ConsultaConta->SQL.SetText(relacionadas ? kConsultaContaReferenciada : v_ConsultaConta);
    Q_ConsultaConta->ParamByName(QStringLiteral("EMPENHO"))->SetValue(campo(MainTable, "CODIGO_EMPENHO")->Value());
    Q_ConsultaConta->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa());
    Q_ConsultaConta->ParamByName(QStringLiteral("OBJETO"))->SetValue(campo(MainTable, "CODIGO_OBJETO_CUSTO")->Value());
    if (relacionadas) {
        Q_ConsultaConta->ParamByName(QStringLiteral("REFERENCIADA"))->SetAsInteger(referenciada());
        Q_ConsultaConta->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
    }
    Q_ConsultaConta->Open();
    // When several accounts match, the first row returned is the proposal; when none does, the
    // number is cleared.
    campo(MainTable, "CONTA")->SetValue(Q_ConsultaConta->IsEmpty() ? QVariant() : Q_ConsultaConta->Fields(0)->Value());
    DBEdit3Exit(DBEdit3);
}

// Replaces the contents of binds with the parameters the returned text uses, so text and map must
// be used as a pair. Under the unified chart an account with three linked objects limits the
// user's list to those three, while one with none or a single one leaves it unrestricted.
QString TF_Nota_Entrada_Detalhe_Custo_Novo::objetosSql(QVariantMap &binds)
{
    binds = {{QStringLiteral("USUARIO"), UsuarioBanco()}};
    if (plano_contas_unificado != 1) {
        binds.insert(QStringLiteral("EMPENHO"), campo(MainTable, "CODIGO_EMPENHO")->Value());
        binds.insert(QStringLiteral("EMPRESA"), empresa());
        return QString::fromLatin1(kObjetosDoUsuario) + QString::fromLatin1(kDoEmpenho);
    }
    // Reopens Q_ContaContabil for the current commitment, so that the count and the account key
    // below do not come from an earlier one.
    verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
    if (nota_entrada::objetosDaConta(Q_ContaContabil) <= 1)
        return QString::fromLatin1(kObjetosDoUsuario);
    binds.insert(QStringLiteral("CONTA"), campo(Q_ContaContabil, "CODIGO_CONTA_CONTABIL")->Value());
    return QString::fromLatin1(kObjetosDoUsuario) + QString::fromLatin1(kDaConta);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit(QObject *)
{
    if (!vchecaFormShow || !editando(MainTable) || campo(MainTable, "CODIGO_OBJETO_CUSTO")->IsNull() || !DBEdit1->isEnabled())
        return;
    QVariantMap binds;
    // objetosSql fills binds while building the text, so the loop that copies them into the query
    // has to come after this statement. OBJETO is not in the map and is bound separately.
    auto q = NovaConsulta(objetosSql(binds) + QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO = :OBJETO"));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ParamByName(QStringLiteral("OBJETO"))->SetValue(campo(MainTable, "CODIGO_OBJETO_CUSTO")->Value());
    q->Open();
    // The text returns ATIVO as its third column instead of filtering on it, which lets an
    // inactive object get a message of its own rather than the one for an unknown or forbidden
    // object.
    const QString problema = q->IsEmpty()                        ? QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")
                             : q->Fields(2)->AsInteger() == 0 ? QStringLiteral("Objeto de Custo não esta Ativo!!")
                                                                : QString();
    if (!problema.isEmpty()) {
        aviso(problema);
        if (isVisible())
            DBEdit1->setFocus();
        Abort();
    }
    campo(MainTable, "DESCRICAO_OBJETO_CUSTO")->SetValue(q->Fields(0)->Value());
    // The linked account may depend on the cost object, so it is proposed again. Under the unified
    // chart the account follows from the commitment alone.
    if (plano_contas_unificado != 1)
        propoeConta();
}

// Turns the typed account number into the key and description stored on the line. The number is
// trimmed first, so one made only of blanks counts as empty and is not checked.
void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit(QObject *)
{
    if (!vchecaFormShow || !editando(MainTable) || campo(MainTable, "CONTA")->AsString().trimmed().isEmpty())
        return;
    // The same number may exist in the invoice's company and in the one it is a branch of; the
    // ordering makes the lowest key win.
    auto q = NovaConsulta(QString::fromLatin1(kContasDaEmpresa) + QStringLiteral("\n   AND C.CONTA = :CONTA ORDER BY C.CODIGO_CONTA_CONTABIL"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa());
    q->ParamByName(QStringLiteral("CONTA"))->SetAsString(campo(MainTable, "CONTA")->AsString().trimmed());
    q->Open();
    if (q->IsEmpty()) {
        aviso(QStringLiteral("Conta contábil não cadastrada ou inativa!"));
        if (isVisible())
            DBEdit3->setFocus();
        Abort();
    }
    // Fields are read by position, so the column order in kContasDaEmpresa matters: 3 is the key
    // and 2 the description.
    campo(MainTable, "CODIGO_CONTA_CONTABIL")->SetValue(q->Fields(3)->Value());
    campo(MainTable, "DESCRICAO_CONTA_CONTABIL")->SetValue(q->Fields(2)->Value());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick(QObject *)
{
    if (!b_empenho->isEnabled() || !editando(MainTable))
        return;
    // Each list gets just the binds its text contains: the unified one needs the invoice and its
    // referenced rule, the other the database user. Picking nothing returns null and leaves the
    // line as it was.
    const QVariant v = plano_contas_unificado == 1
                           ? PesquisaGlobal5(empenhosContas(),
                                             {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("REFERENCIADA"), referenciada()},
                                              {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                                             2, 0, 0)
                           : PesquisaGlobal5(QString::fromLatin1(kEmpenhosDoUsuario),
                                             {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("USUARIO"), UsuarioBanco()}}, 2, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_EMPENHO")->SetValue(v);
    // The field was written from code, so the exit handler is run by hand; it checks the code,
    // fills the description and, without the unified chart, proposes the account.
    DBEdit2Exit(b_empenho);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick(QObject *)
{
    if (!b_ObjetoCusto->isEnabled() || !editando(MainTable))
        return;
    QVariantMap binds;
    // The list hides inactive objects, whereas DBEdit1Exit uses the same base text without this
    // condition so that it can name the reason for refusing one.
    const QString sql = objetosSql(binds) + QStringLiteral("\n   AND NVL(O.ATIVO, 0) = 1");
    const QVariant v = PesquisaGlobal5(sql, binds, 2, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_OBJETO_CUSTO")->SetValue(v);
    DBEdit1Exit(b_ObjetoCusto);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick(QObject *)
{
    if (!b_ContaContabil->isEnabled() || !editando(MainTable))
        return;
    // Both parts of the text use EMPRESA, and one bind serves them. With REFERENCIADA 0 the list
    // holds the active last-level accounts of the company; with 1 or 2 the rule narrows it.
    const QVariant v = PesquisaGlobal5(QString::fromLatin1(kContasDaEmpresa) + QStringLiteral("\n   AND ") + regraReferenciada("C.CODIGO_CONTA_CONTABIL")
                                           + QStringLiteral("\n ORDER BY C.CLASSIFICACAO, C.CONTA"),
                                       {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("REFERENCIADA"), referenciada()},
                                        {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                                       1, 0, 0);
    if (v.isNull())
        return;
    // The search returns the account number and not its key, so DBEdit3Exit still has to look up
    // the key and description.
    campo(MainTable, "CONTA")->SetValue(v);
    DBEdit3Exit(b_ContaContabil);
}
