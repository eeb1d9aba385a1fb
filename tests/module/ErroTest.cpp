// The error form and the accounting-inconsistency path, through the application's handler that
// DBSync installs.
#include "ModuleFixture.h"
#include "ScriptedModal.h"

#include "db/DatabaseError.h"
#include "module/U_Erro.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "sys/Application.h"
#include "vcl/Controls.h"
#include "xml/XmlDom.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>

namespace {

// Lets a test feed an exception to the application's handler and script the modal form that should
// answer it. Expectations are queued on modal before raise() is called, because the form opens and
// closes inside that call. F_Erro is still readable afterwards, so the technical text is checked
// once the modal has ended.
class Erro : public ModuleFixture {
protected:
    // Goes through a real throw because HandleException takes an exception_ptr, and
    // std::current_exception() yields a non-null one only while a catch block is active.
    void raise(const Exception &e)
    {
        try {
            throw e;
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
    }
    ScopedModal modal;
};

TEST_F(Erro, ShowsTheUserTextAndKeepsTheTechnicalOne)
{
    QString shown;
    // Runs inside raise(), while the form is up. The memo is copied into a local here so that the
    // comparison can wait until the handler returns.
    modal->expect([&](TForm *f) {
        shown = static_cast<TF_Erro *>(f)->Memo1->Text();
        return mrOk;
    });
    // Of the two lines, the user should see only the first without its "ORA-20001: " prefix. The
    // ORA-06512 stack line must not reach the memo.
    raise(EDatabaseError("ORA-20001: Romaneio já faturado!\nORA-06512: at \"NOVRA_VEN.PKG_NOTA_SAIDA\", line 10", 20001));
    EXPECT_EQ(shown, QStringLiteral("Romaneio já faturado!"));
    EXPECT_EQ(modal->shown, QStringList{"TF_Erro"});
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith("ORA-20001: Romaneio já faturado!"));

    // A second error replaces the first; the technical copy holds both texts under their headings.
    host("INSERT INTO NOVRA.MENSAGEM_ERRO VALUES ('PK_ENTIDADE', 'Cliente já cadastrado.')");
    modal->expectClose(mrOk);
    // The row inserted above names PK_ENTIDADE alone, while this message says
    // NOVRA_VEN.PK_ENTIDADE. The expected text shows that the two still match.
    raise(EDatabaseError("ORA-00001: unique constraint (NOVRA_VEN.PK_ENTIDADE) violated", 1));
    EXPECT_EQ(F_Erro->Memo1->Text(), QStringLiteral("Cliente já cadastrado."));
    F_Erro->Copiarinformaestcnicas1->Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("****** Mensagem Exibida ******\nCliente já cadastrado.\n\n"
                                                                "****** Mensagem Técnica ******\n"
                                                                "ORA-00001: unique constraint (NOVRA_VEN.PK_ENTIDADE) violated"));
}

// The XML binding's own failure reaching the handler is shown in Portuguese; the technical copy
// keeps the text as it was raised.
TEST_F(Erro, TheXmlBindingsFailureIsShownInPortuguese)
{
    QString shown;
    modal->expect([&](TForm *f) {
        shown = static_cast<TF_Erro *>(f)->Memo1->Text();
        return mrOk;
    });
    // Thrown in place so the handler receives the exception under its own type. raise() throws a
    // copy of its parameter's declared type, Exception.
    try {
        throw EIntfCastError();
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
    EXPECT_EQ(shown, QStringLiteral("O XML não é do tipo de documento esperado (o elemento principal ou o seu namespace não é o do leiaute)"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("Interface not supported"));
}

TEST_F(Erro, SilentAbortShowsNothingAndALostDatabaseStillShowsTheMessage)
{
    try {
        // Abort() raises the exception that means "stop quietly". No form is scripted for it, and
        // the empty shown list proves that the handler opened none.
        Abort();
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
    EXPECT_TRUE(modal->shown.isEmpty());

    // Takes the host's session away and leaves parameters that name a database path which should
    // not exist. The message must therefore be shown without any help from the database.
    DataModule_Library->Database1->SetHandle(nullptr);
    DataModule_Library->Database1->Params.Assign({"SERVER NAME=/nao/existe.db"});
    QString shown;
    modal->expect([&](TForm *f) {
        shown = static_cast<TF_Erro *>(f)->Memo1->Text();
        return mrOk;
    });
    raise(Exception("Conexão perdida"));
    EXPECT_EQ(shown, QStringLiteral("Conexão perdida"));
}

TEST_F(Erro, AccountingErrorsListTheInconsistenciesInstead)
{
    // Nothing recorded: nothing is shown, and the reset still runs.
    raise(EDatabaseError("ORA-20099: CTB_ONLINE falha na contabilização"));
    EXPECT_TRUE(modal->shown.isEmpty());

    host("BEGIN NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA(1, SYSDATE, 'NF 10', 'NFS', '10', 'Conta contábil não informada'); END;");
    int rows = 0;
    modal->expect([&](TForm *f) {
        // Everything about this form is read inside the callback, since the global pointer to it
        // is null once raise() returns.
        auto *form = static_cast<TF_ProcessarContabilizacaoInconsistencia *>(f);
        rows = form->Q_Inconsistencia->RecordCount();
        EXPECT_EQ(form->Q_Inconsistencia->FieldByName("DESCRICAO")->AsString(), QStringLiteral("Conta contábil não informada"));
        EXPECT_EQ(form->cxGrid1DBTableView1->ViewRowCount(), 1);
        EXPECT_EQ(form->cxGrid1DBTableView1->FooterText(5), QStringLiteral("Total:1"));
        // The report lists the same rows under the company and period of the run.
        const QString pdf = database.dir() + "/inconsistencias.pdf";
        form->Relatorio->PrintToPdf(pdf);
        QProcess p;
        // "-layout" keeps the columns in place and "-" sends the text to standard output. If the
        // pdftotext program cannot run, the text stays empty and the checks below fail.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização")) << text.toStdString();
        EXPECT_TRUE(text.contains("Conta contábil não informada"));
        EXPECT_TRUE(text.contains(form->sEmpresaContabil.isEmpty() ? "Período:" : form->sEmpresaContabil));
        EXPECT_TRUE(text.contains("Pag.:"));
        return mrOk;
    });
    raise(EDatabaseError("ORA-20099: CTB_ONLINE falha na contabilização"));
    // rows starts at 0 and is set only in the callback, so 1 also proves that the form was opened.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(modal->shown, QStringList{"TF_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // The package forgot them too.
    raise(EDatabaseError("ORA-20099: CTB_ONLINE de novo"));
    // Still 1, the form counted before: with the recorded rows gone, the same kind of error opens
    // nothing.
    EXPECT_EQ(modal->shown.size(), 1);
}

// An accounting error whose inconsistencies cannot be recorded nor listed (their table is gone) is
// shown as any error is, the technical text saying why no list came.
TEST_F(Erro, AccountingErrorWithoutItsListIsStillShown)
{
    database.administer({QStringLiteral("DROP TABLE NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO")});
    QString shown;
    modal->expect([&](TForm *f) {
        shown = static_cast<TF_Erro *>(f)->Memo1->Text();
        return mrOk;
    });
    raise(EDatabaseError("ORA-20099: CTB_ONLINE falha na contabilização", 20099));
    EXPECT_EQ(modal->shown, QStringList{"TF_Erro"});
    EXPECT_TRUE(shown.contains(QStringLiteral("falha na contabilização"))) << shown.toStdString();
    const QStringList tecnica = F_Erro->sMensagemTecnica.split(QLatin1Char('\n'));
    // An assertion rather than an expectation, because the next lines index the first piece and
    // join those after it.
    ASSERT_GE(tecnica.size(), 2);
    EXPECT_EQ(tecnica[0], QStringLiteral("ORA-20099: CTB_ONLINE falha na contabilização"));
    EXPECT_TRUE(tecnica.mid(1).join(QLatin1Char(' ')).contains(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO"), Qt::CaseInsensitive))
        << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

}  // namespace
