/*
 * Turns a caught exception into a message box with a readable text and a technical text that can
 * be copied. Translate sorts the error: an EAbort ends silently, a message containing CTB_ONLINE
 * goes to accountingPath, and the rest is reworded by a database function and shown modally. The
 * readable text lives in Memo1 and the technical one in sMensagemTecnica, and InformacoesTecnicas
 * joins the two for the clipboard.
 */
#include "module/U_Erro.h"
#include "xml/XmlErrorText.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <memory>

TF_Erro *F_Erro = nullptr;

// Rethrows the stored exception to reach its type, so error must not be null. Exception is tried
// first to get its own Message().
QString MensagemDaExcecao(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

TF_Erro::TF_Erro(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    // Without a frame there is no title-bar button; the OK button and the menu's Fechar share one
    // handler instead.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    SetColor(this, clr::clWhite);
    resize(420, 220);
    auto *layout = new QVBoxLayout(this);
    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, clr::clNavy);
    Memo1->setPalette(p);
    SpeedButton1 = new TSpeedButton(this, QStringLiteral("&OK"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    layout->addWidget(Memo1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);

    PopupMenu1 = new TPopupMenu(this);
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar"), QStringLiteral("Enter"));
    // This policy replaces the memo's built-in menu with a signal, whose point is relative to the
    // memo and must be mapped to the screen.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pt) { PopupMenu1->popup(Memo1->mapToGlobal(pt)); });

    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    Fechar1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1->OnClick = [this](QObject *s) { Copiarinformaestcnicas1Click(s); };
}

void TF_Erro::SpeedButton1Click(QObject *)
{
    SetModalResult(mrOk);
    Close();
}

// Reads what the memo holds at this moment, so it matches the error shown only after Translate has
// filled both texts.
QString TF_Erro::InformacoesTecnicas() const
{
    QStringList lines;
    lines << QStringLiteral("****** Mensagem Exibida ******");
    lines << Memo1->Lines();
    lines << QString();
    lines << QStringLiteral("****** Mensagem Técnica ******");
    lines << sMensagemTecnica;
    return lines.join(QLatin1Char('\n'));
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    QApplication::clipboard()->setText(InformacoesTecnicas());
}

void TF_Erro::Translate(QObject *, std::exception_ptr error)
{
    // Rethrown only to single out EAbort; the empty handler lets every other type go on below.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;  // a validation already told the user
    } catch (...) {
    }
    const QString mensagem = MensagemDaExcecao(error);
    QString tecnica = mensagem;
    // When accountingPath succeeds, this form is not shown, even if the list of inconsistencies
    // was empty.
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        try {
            accountingPath();
            return;
        } catch (...) {
            // The inconsistencies could not be recorded or listed: the error itself is shown
            // then, so the failed action is never passed over in silence; the technical text
            // says why the list is missing. The handler never raises out of itself.
            tecnica += QLatin1Char('\n') + MensagemDaExcecao(std::current_exception());
        }
    }
    sMensagemTecnica = tecnica;
    QString texto;
    try {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(QStringLiteral("select novra.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q->ParamByName(QStringLiteral("1"))->SetAsString(mensagem);
        q->Open();
        texto = q->FieldByName(QStringLiteral("mensagem"))->AsString();
    } catch (const std::exception &) {
        // Without the database (often the very cause), the technical text is all there is.
        texto = mensagem;
    }
    // Both the database's wording and the fallback pass through XmlErrorForClerk; the technical
    // text keeps the original message.
    Memo1->SetText(XmlErrorForClerk(texto));
    ShowModal();
}

// Records the inconsistencies, lists them modally if there are any, then resets them. A failure is
// held back until the reset has been tried and is then rethrown to Translate, which adds it to the
// technical text.
void TF_Erro::accountingPath()
{
    auto run = [](const QString &block) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(block);
        q->ExecSQL();
    };
    std::exception_ptr failure;
    try {
        run(QStringLiteral("BEGIN  NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
        F_ProcessarContabilizacaoInconsistencia = CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->Close();
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->Open();
        // ShowModal returns only after the list is closed, so the reset below does not delete rows
        // while the user is reading them.
        if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->IsEmpty())
            F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after success and failure alike; deleting a null pointer does nothing, and the null set
    // next keeps the global from pointing at a destroyed form.
    delete F_ProcessarContabilizacaoInconsistencia;
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    // The reset runs whatever happened before it; the first failure is the one told.
    try {
        run(QStringLiteral("BEGIN  NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    } catch (...) {
        // An error of the reset counts only if nothing failed before it.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}
