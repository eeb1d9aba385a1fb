/*
 * Lets the dialog be confirmed only when the typed number equals v_numero_nota, which the caller
 * must set beforehand because it starts at 0. An empty or different number gives a message and
 * keeps the dialog open, text that is no number throws, and a match goes on to the base filter's
 * own confirmation.
 */
#include "edoc/U_eDocValidaNumeroNota.h"
#include "db/Field.h"

#include "db/DatabaseError.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget *owner) : TFilter5(owner)
{
    setObjectName(QStringLiteral("F_eDocValidaNumeroNota"));
    SetCaption(QStringLiteral("Formulário de Confirmação"));
    auto *grupo = new TGroupBox(Panel_Client, QStringLiteral("Informe o Número da Nota"));
    auto *l = new QHBoxLayout(grupo);
    l->addWidget(new TLabel(grupo, QStringLiteral("Número")));
    Edit1 = new TEdit(grupo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    l->addWidget(Edit1);
    auto *v = new QVBoxLayout(Panel_Client);
    v->addWidget(grupo);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(QObject *sender)
{
    const QString texto = Edit1->Text().trimmed();
    if (texto.isEmpty()) {
        MessageBox(QStringLiteral("É necessário informar o número da Nota!"), Caption(), MB_OK | MB_ICONERROR);
        Edit1->setFocus();
        return;
    }
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(texto, TFieldType::Float));
    if (numero != v_numero_nota) {
        MessageBox(QStringLiteral("O Número de Documento informado (") + texto
                       + QStringLiteral(") não corresponde com a Sequencia correta de Numeração das Notas (") + QString::number(v_numero_nota, 'f', 0)
                       + QStringLiteral("). Por favor, verifique!"),
                   Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    TFilter5::SpeedButton2Click(sender);
}

void TF_eDocValidaNumeroNota::FormKeyPress(QChar &key)
{
    if (key == QChar(0x1B)) {
        // The cleared key tells the caller that Esc was used up, and the return keeps the base
        // handler from acting on it too.
        key = QChar();
        SpeedButton1Click(SpeedButton1);
        return;
    }
    TFilter5::FormKeyPress(key);
}
