/*
 * Asks for a justification in a memo and lets the dialog be confirmed only once something was
 * typed. The memo is cut to its maximum length as it changes, so the text a caller reads from it
 * fits. Confirming and key presses go on to the base filter form unless handled here.
 */
#include "incoming/U_Consulta_Divergencia_Baixar.h"

#include "vcl/Dialogs.h"

#include <QTextCursor>
#include <QVBoxLayout>

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(QWidget *owner) : TFilter5(owner)
{
    setObjectName(QStringLiteral("F_Consulta_Divergencia_Baixar"));
    SetCaption(QStringLiteral("Informe uma Justificativa..."));
    auto *corpo = new QVBoxLayout(Panel_Client);
    Memo1 = new TMemo(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    corpo->addWidget(Memo1);
    // Typing and pasting alike stop at the width the text is kept in.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->Text();
        if (t.size() <= kTamanhoMaximo)
            return;
        // Setting the text signals a change again; that nested call finds 250 characters and
        // returns. Replacing the text also loses the cursor's place, hence the move to the end.
        Memo1->SetText(t.left(kTamanhoMaximo));
        Memo1->moveCursor(QTextCursor::End);
    });
    resize(460, 220);
}

void TF_Consulta_Divergencia_Baixar::SpeedButton2Click(QObject *sender)
{
    if (Memo1->Text().isEmpty()) {
        MessageBox(QStringLiteral("Justificativa inválida !"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Memo1->setFocus();
        return;
    }
    TFilter5::SpeedButton2Click(sender);
}

void TF_Consulta_Divergencia_Baixar::FormKeyPress(QChar &key)
{
    // Esc is "&Cancela", wherever the focus is.
    if (key == QChar(0x1B)) {
        // The key is cleared so that it counts as handled, and the base form's key handling is
        // skipped.
        key = QChar();
        SpeedButton1Click(SpeedButton1);
        return;
    }
    TFilter5::FormKeyPress(key);
}
