/*
 * Starts and stops the module and holds the entry points through which the host passes its
 * connection and opens screens. LibInit creates the shared forms and the data module, DBSync then
 * binds the host's session to that data module's database, and LibExit frees them all. The modal
 * entry points free their form on every way out, while workspaces opened without waiting go into a
 * list that LibExit empties.
 */
#include "module/Library.h"

#include "billing/U_Faturamento.h"
#include "db/Query.h"
#include "edoc/U_eDoc.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/DataModule_Library.h"
#include "module/Global_Library.h"
#include "module/U_Erro.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "U_DevolucaoMercadoria.h"
#include "sys/Application.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <utility>

void LibInit()
{
    // The search dialogs, then the error form; the data module comes last.
    F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
    F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(nullptr);
    F_PesquisaGlobal5Report = CreateForm<TF_PesquisaGlobal5Report>(nullptr);
    F_Erro = CreateForm<TF_Erro>(nullptr);
    DataModule_Library = new TDataModule_Library(Application());
    sys::formatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    // A new load of the module may learn a CT-e import parameter again.
    ParametroCteGravado = false;
}

// The workspaces opened without waiting: each lives until the module goes, also when the host
// opened another one since.
static QList<QPointer<TForm>> &workspacesAbertos()
{
    // A form destroyed earlier leaves a null QPointer here, so deleting its entry later does
    // nothing.
    static QList<QPointer<TForm>> abertos;
    return abertos;
}

template <class T>
static void libera(T *&global)
{
    // The global is cleared before the delete, so code reached from the destructor finds null
    // instead of a half-destroyed object.
    T *objeto = global;
    global = nullptr;
    delete objeto;
}

void LibExit()
{
    // A workspace opened without waiting lives until the module goes.
    QList<QPointer<TForm>> abertos = std::exchange(workspacesAbertos(), {});
    // Adds a workspace known only through the global, such as a modal one still on show.
    if (F_Faturamento && !abertos.contains(F_Faturamento))
        abertos << F_Faturamento;
    F_Faturamento = nullptr;
    for (const QPointer<TForm> &f : abertos)
        delete f.data();
    libera(Global_Library);
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_Erro);
    // Freed last, so the forms destroyed above can still reach the data module.
    libera(DataModule_Library);
}

// Turns the session rows into "name=value" lines, in n_value order, and then deletes them, so the
// same rows are not read twice. A row named "*BDE*LANGUAGE" with c_value 2 becomes "LANGUAGE=2".
// In the LIKE pattern the asterisks are literal characters; only % is a wildcard.
QString LeParametrosSessaoBDE()
{
    QString lines;
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(QStringLiteral("select * from novra.novra_session where name like '*BDE*%' order by n_value"));
        q->Open();
        while (!q->Eof()) {
            QString name = q->FieldByName(QStringLiteral("name"))->AsString();
            name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            lines += name + QLatin1Char('=') + q->FieldByName(QStringLiteral("c_value"))->AsString() + QLatin1Char('\n');
            q->Next();
        }
        q->Close();
        q->SQL.Clear();
        q->SQL.Add(QStringLiteral("delete novra.novra_session where name like '*BDE*%'"));
        q->ExecSQL();
    }
    return lines;
}

// LibInit must have run first, as the data module is used here without a test.
void DBSync(void *, void *handle)
{
    Application()->CreateHandle();
    Application()->OnException = [](std::exception_ptr e) {
        // Tested when the exception arrives, because LibExit clears F_Erro while this handler
        // stays installed.
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
    };
    TDatabase *db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    // The handle is set twice. The first time serves only to read the parameters, which are stored
    // in the database itself. It is then dropped so that the new Params, where the connect handler
    // looks up DEFAULT COMPANY, are in place before the handle is set again.
    db->SetHandle(handle);
    const QString params = LeParametrosSessaoBDE();
    db->SetHandle(nullptr);
    db->Params.SetText(params);
    db->SetHandle(handle);
    bool ok = false;
    int language = db->Params.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        language = 1;
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(language);
}

// Takes over the form: a modal one is deleted here, any other is left to the list until LibExit.
void AbreFaturamento(TForm *form, bool modal)
{
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        workspacesAbertos() << form;
        form->Show();
        return;
    }
    // Freed after the modal show, also when it fails.
    struct Libera {
        TForm *form;
        ~Libera()
        {
            // The global may already point at another workspace opened during the modal show, so
            // it is cleared only when it is still this form.
            if (F_Faturamento == form)
                F_Faturamento = nullptr;
            delete form;
        }
    } liberaForm{form};
    const double s = sys::dateTimeToDays(servidor);
    const double l = sys::dateTimeToDays(local);
    // Both times are in days, so 0.125 is three hours. With the server at 12:00 and this computer
    // at 08:30 the warning replaces the form, which is then deleted unshown.
    if (s - 0.125 > l || s + 0.125 < l)
        MessageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    else
        form->ShowModal();
}

void executa_devolucao(void *, void *tela)
{
    // Kept so that a nested call gives the outer call its screen back; the screen passed in is not
    // deleted here.
    TF_DevolucaoMercadoria *antes = F_DevolucaoMercadoria;
    F_DevolucaoMercadoria = static_cast<TF_DevolucaoMercadoria *>(tela);
    auto *assistente = CreateForm<TF_DevolucaoMercadoriaAssistente>(F_DevolucaoMercadoria);
    F_DevolucaoMercadoriaAssistente = assistente;
    struct Libera {
        TF_DevolucaoMercadoriaAssistente *a;
        TF_DevolucaoMercadoria *antes;
        ~Libera()
        {
            // The assistant goes first, while the global still points at the screen it was opened
            // for.
            delete a;
            F_DevolucaoMercadoria = antes;
        }
    } libera{assistente, antes};
    assistente->ShowModal();
}

void executa_nfse(void *, const double *notas, int quantas)
{
    if (!notas || quantas < 1)
        return;
    // The NFS-e tab lists the notes handed over under the key it is given: the first note's id.
    const int chave = int(notas[0]);
    // Cleared first so that notes left under the same key do not mix with the new ones. For notes
    // 501 and 502 the key is 501, and both are inserted under it.
    LimpaClausulaIn(chave);
    for (int i = 0; i < quantas; ++i)
        InsereClausulaIn(chave, notas[i]);
    F_eDoc = CreateForm<TF_eDoc>(nullptr);
    struct Libera {
        ~Libera()
        {
            delete F_eDoc;
            F_eDoc = nullptr;
        }
    } libera;
    F_eDoc->gerenciarNFSe(chave);
}

void executa_faturamento(void *, unsigned char modal)
{
    // Overwriting the global does not lose an earlier workspace opened without waiting, since the
    // list still holds it.
    F_Faturamento = CreateForm<TF_Faturamento>(nullptr);
    AbreFaturamento(F_Faturamento, modal != 0);
}
