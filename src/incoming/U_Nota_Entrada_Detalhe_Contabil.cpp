// "Contábil": the invoice's own accounting destination, a commitment (under the unified chart the
// ledger account number) and a cost object. Under the unified chart the account decides whether
// the cost object is fixed, free or none; the invoice's saving rules read the same account.
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

using nota_entrada::campo;
using nota_entrada::editando;
using nota_entrada::kContaDaEmpresa;

namespace {

// A warning on a field of the tab: the focus stays on it and the action stops.
[[noreturn]] void recusaCampo(const QString &texto, TDBEdit *edit)
{
    MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    // Setting the focus makes sense only on a field that can take it, so a hidden or locked one is
    // skipped. The Abort that follows raises in both cases, which is why callers have no return
    // after this call.
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    Abort();
}

}  // namespace

// Campo takes a fixed caption and hands back the edit alone, so the commitment's label is made
// separately with Rotulo and kept in a member: mostraContabil changes its text later. The events
// are wired last, once the edits and buttons they refer to exist.
void TF_Nota_Entrada_Detalhe_Novo::montaContabil()
{
    TFormBuilder c(tbsContabil);
    lblEmpenhoContabil = c.Rotulo(QStringLiteral("Empenho"), "lblEmpenhoContabil");
    DBEdit23 = c.Poe(new TDBEdit(tbsContabil));
    DBEdit23->setObjectName(QStringLiteral("DBEdit23"));
    DBEdit23->SetDataField(QStringLiteral("CODIGO_EMPENHO"));
    DBEdit23->setFixedWidth(90);
    b_empenho = c.Lupa("b_empenho");
    DBText4 = c.Texto("DBText4", "DESCRICAO_EMPENHO", 3);
    c.Linha();
    DBEdit24 = c.Campo(QStringLiteral("Código Objeto Custo"), "DBEdit24", "CODIGO_OBJETO_CUSTO", 90);
    b_objeto_custo = c.Lupa("b_objeto_custo");
    DBText5 = c.Texto("DBText5", "DESCRICAO_OBJETO_CUSTO", 3);
    DBEdit23->OnExit = [this](QObject *s) { DBEdit23Exit(s); };
    DBEdit24->OnExit = [this](QObject *s) { DBEdit24Exit(s); };
    b_empenho->OnClick = [this](QObject *s) { b_empenhoClick(s); };
    b_objeto_custo->OnClick = [this](QObject *s) { b_objeto_custoClick(s); };
    nota_entrada::lupaNoF3(DBEdit23, b_empenho);
    nota_entrada::lupaNoF3(DBEdit24, b_objeto_custo);
}

void TF_Nota_Entrada_Detalhe_Novo::mostraContabil()
{
    lblEmpenhoContabil->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Limited to dsEdit because verifica_conta_contabil opens an edit when there is none; without
    // the test, just showing the tab of an invoice being browsed would start changing it.
    if (plano_contas_unificado == 1 && MainTable && MainTable->State() == TDataSetState::dsEdit)
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
}

// Reopens Q_ContaContabil for the account and applies its rule to the invoice. With
// POSSUI_CENTRO_CUSTO 1 and one linked object, that object is written and locked; with 1 and three
// linked objects the user chooses; with 0, or an account not found, the object is cleared and
// locked. The query stays open afterwards, and b_objeto_custoClick reads it.
void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const QVariant &empenho)
{
    const nota_entrada::ObjetoDaConta o = nota_entrada::reabreContaContabil(Q_ContaContabil, empenho, campo(MainTable, "CODIGO_EMPRESA")->Value());
    if (!editando(MainTable))
        MainTable->Edit();
    // Fixed and none leave this false, so only a free account on an invoice that is not closed
    // unlocks the object's field and button.
    bool livre = false;
    switch (o) {
    case nota_entrada::ObjetoDaConta::Fixo:
        campo(MainTable, "CODIGO_OBJETO_CUSTO")->SetValue(campo(Q_ContaContabil, "CODIGO_OBJETO_CUSTO")->Value());
        campo(MainTable, "DESCRICAO_OBJETO_CUSTO")->SetValue(campo(Q_ContaContabil, "DESCRICAO")->Value());
        break;
    case nota_entrada::ObjetoDaConta::Livre:
        // A closed invoice keeps its object locked.
        livre = situacao() != QLatin1String("F");
        break;
    case nota_entrada::ObjetoDaConta::Nenhum:
        campo(MainTable, "CODIGO_OBJETO_CUSTO")->Clear();
        campo(MainTable, "DESCRICAO_OBJETO_CUSTO")->Clear();
        break;
    }
    b_objeto_custo->setEnabled(livre);
    DBEdit24->SetReadOnly(!livre);
}

// Refreshes the description first, so a cleared code also clears its text, and then checks the
// code. b_empenhoClick calls it too, which puts a picked code through the same checks as a typed
// one.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit(QObject *)
{
    if (!editando(MainTable))
        return;
    const QVariant empenho = campo(MainTable, "CODIGO_EMPENHO")->Value();
    campo(MainTable, "DESCRICAO_EMPENHO")
        ->SetValue(empenho.isNull() ? QVariant() : BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), empenho));
    if (empenho.isNull())
        return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(empenho);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ ativo, tipo_empenho_financeiro FROM novra_ger.empenho WHERE codigo_empenho = :CODIGO_EMPENHO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
    q->Open();
    if (q->IsEmpty())
        return;  // an unknown code passes
    QString problema;
    // AsInteger reads null as 0, so the IsNull test is what tells them apart: a stored 0 is
    // refused, while 1 or null passes. The financial flag is looked at only when the first test
    // passes, so an inactive commitment gets the message about being inactive.
    if (q->Fields(0)->AsInteger() == 0 && !q->Fields(0)->IsNull())
        problema = unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!");
    else if (q->Fields(1)->AsInteger() == 0 && !q->Fields(1)->IsNull())
        problema = unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!") : QStringLiteral("Empenho não ativado para Financeiro!!");
    if (!problema.isEmpty())
        recusaCampo(problema, DBEdit23);
}

// Works like DBEdit23Exit but is stricter: NVL turns a null flag into 0 and an empty result does
// not pass, so both an object without a flag and an unknown code are refused.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit(QObject *)
{
    if (!editando(MainTable))
        return;
    const QVariant objeto = campo(MainTable, "CODIGO_OBJETO_CUSTO")->Value();
    campo(MainTable, "DESCRICAO_OBJETO_CUSTO")
        ->SetValue(objeto.isNull() ? QVariant()
                                   : BuscaValor(QStringLiteral("NOVRA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto));
    if (objeto.isNull())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(ativo, 0) FROM novra_ger.objeto_custo WHERE codigo_objeto_custo = :CODIGO_OBJETO_CUSTO"));
    q->ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
    q->Open();
    if (!q->IsEmpty() && q->Fields(0)->AsInteger() != 0)
        return;
    recusaCampo(QStringLiteral("Objeto de Custo não esta Ativo!!"), DBEdit24);
}

void TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick(QObject *)
{
    if (!b_empenho->isEnabled() || !editando(MainTable))
        return;
    QString sql = QStringLiteral("SELECT /*PRG #1754*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM NOVRA_GER.EMPENHO E\n"
                                 " WHERE NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1");
    QVariantMap binds;
    // The clause and its bind go in together, since the company parameter belongs only to the
    // unified chart's text. It keeps the accounts of the company that have no child accounts. The
    // ORDER BY is added after it because a condition cannot follow the ordering.
    if (plano_contas_unificado == 1) {
        sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(E.CODIGO_EMPENHO) AND ") + QString::fromLatin1(kContaDaEmpresa)
               + QStringLiteral("\n                  AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)");
        binds.insert(QStringLiteral("EMPRESA"), campo(MainTable, "CODIGO_EMPRESA")->Value());
    }
    const QVariant v = PesquisaGlobal(sql + QStringLiteral("\n ORDER BY E.DESCRICAO"), 2, false, binds);
    if (v.isNull())
        return;
    // Writing the field from code does not make the edit lose focus, so the exit handler is called
    // by hand to fill the description and run the checks.
    campo(MainTable, "CODIGO_EMPENHO")->SetValue(v);
    DBEdit23Exit(b_empenho);
}

void TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick(QObject *)
{
    if (!b_objeto_custo->isEnabled() || !editando(MainTable))
        return;
    QString sql = QStringLiteral("SELECT /*PRG #1754*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM NOVRA_GER.OBJETO_CUSTO O\n"
                                 " WHERE NVL(O.ATIVO, 0) = 1");
    QVariantMap binds;
    if (plano_contas_unificado == 1) {
        // Reopens the account query for the code now on the invoice; the count and the account key
        // read below come from that row.
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
        // With three linked objects the list is cut down to those of the three that are active.
        // With none linked there is nothing to restrict by, and the list offers the active objects
        // in general.
        if (nota_entrada::objetosDaConta(Q_ContaContabil) > 1) {
            sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                  "                  AND CO.CODIGO_CONTA_CONTABIL = :CONTA)");
            binds.insert(QStringLiteral("CONTA"), campo(Q_ContaContabil, "CODIGO_CONTA_CONTABIL")->Value());
        }
    }
    const QVariant v = PesquisaGlobal(sql + QStringLiteral("\n ORDER BY O.DESCRICAO"), 2, false, binds);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_OBJETO_CUSTO")->SetValue(v);
    DBEdit24Exit(b_objeto_custo);
}
