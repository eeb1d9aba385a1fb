#include "module/Library.h"

#include "db/Query.h"
#include "module/DataModule_Library.h"
#include "module/U_Erro.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QWidget>
#include <memory>

void LibInit()
{
    // The search dialogs join here, before the error form, as they are built; the data module
    // comes last.
    F_Erro = CreateForm<TF_Erro>(nullptr);
    DataModule_Library = new TDataModule_Library(Application());
    sys::formatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void LibExit()
{
    TF_Erro *erro = F_Erro;
    F_Erro = nullptr;
    delete erro;
    TDataModule_Library *dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
}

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

void DBSync(void *, void *handle)
{
    Application()->CreateHandle();
    Application()->OnException = [](std::exception_ptr e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
    };
    TDatabase *db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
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

void AbreFaturamento(QWidget *form, bool modal)
{
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        form->show();
        return;
    }
    const double s = sys::dateTimeToDays(servidor);
    const double l = sys::dateTimeToDays(local);
    if (s - 0.125 > l || s + 0.125 < l)
        MessageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    else
        form->setWindowModality(Qt::ApplicationModal), form->show();
    delete form;
}

void executa_faturamento(void *, unsigned char modal)
{
    Q_UNUSED(modal);
    // The billing workspace opens here once it is built.
}
