/*
 * Builds a form from a serial port's present settings and copies the choices back once the user
 * confirms. ShowComSetupDialog drives the sequence: construct, show, Aplica, then reopen a port
 * that was connected. Apart from the port name and the speed, a combo's item index is cast
 * straight to the port's enumeration, so the order of the items must match the order of the
 * enumerators.
 */
#include "vcl/ComSetup.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The position in this list is the item index of the speed combo; the constructor and Aplica both
// rely on it.
const QList<TBaudRate> kVelocidades = {TBaudRate::br110,   TBaudRate::br300,   TBaudRate::br600,   TBaudRate::br1200,  TBaudRate::br2400,
                                       TBaudRate::br4800,  TBaudRate::br9600,  TBaudRate::br14400, TBaudRate::br19200, TBaudRate::br38400,
                                       TBaudRate::br56000, TBaudRate::br57600, TBaudRate::br115200};
}

TComSetup::TComSetup(TComPort *port, QWidget *owner) : TForm(owner), m_port(port)
{
    setObjectName(QStringLiteral("ComSetup"));
    SetCaption(QStringLiteral("Configuração da Porta Serial"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    // Takes the member pointer by reference, so that each call fills in the field as well as the
    // form row.
    auto combo = [this, f](TComboBox *&c, const char *nome, const char *rotulo, const QStringList &itens) {
        c = new TComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->SetItems(itens);
        f->addRow(QString::fromUtf8(rotulo), c);
    };
    QStringList portas;
    // Device nodes are listed only with the System filter; a filter for plain files would leave
    // them out.
    for (const QString &d : QDir(QStringLiteral("/dev")).entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                                                  QDir::System))
        portas << d;
    combo(cbPorta, "cbPorta", "Porta", portas);
    // Editable, so that a port absent from /dev at the moment still shows its name and another
    // name can be typed.
    cbPorta->setEditable(true);
    cbPorta->setEditText(port->Port);
    QStringList velocidades;
    for (TBaudRate b : kVelocidades)
        velocidades << QString::number(BaudRateToInt(b));
    combo(cbVelocidade, "cbVelocidade", "Bits por segundo", velocidades);
    // A speed outside the table gives index -1, an empty selection that Aplica passes over.
    cbVelocidade->SetItemIndex(int(kVelocidades.indexOf(port->BaudRate)));
    combo(cbBitsDados, "cbBitsDados", "Bits de dados", {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    cbBitsDados->SetItemIndex(int(port->DataBits));
    combo(cbBitsParada, "cbBitsParada", "Bits de parada", {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")});
    cbBitsParada->SetItemIndex(int(port->StopBits));
    combo(cbParidade, "cbParidade", "Paridade",
          {QStringLiteral("Nenhum"), QStringLiteral("Ímpar"), QStringLiteral("Par"), QStringLiteral("Marca"), QStringLiteral("Espaço")});
    cbParidade->SetItemIndex(int(port->Parity));
    combo(cbFluxo, "cbFluxo", "Controle de fluxo", {QStringLiteral("Hardware"), QStringLiteral("Software"), QStringLiteral("Nenhum")});
    const TFlowControl fluxo = port->FlowControl.FlowControl();
    // Custom flow control has no item of its own. Showing none selected lets it survive OK, since
    // Aplica changes the flow control only for an index of 0 or more.
    cbFluxo->SetItemIndex(fluxo == TFlowControl::fcCustom ? -1 : int(fluxo));
    auto *botoes = new QHBoxLayout;
    v->addLayout(botoes);
    btOk = new TButton(this, QStringLiteral("&OK"));
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->ModalResult = mrOk;
    btCancela = new TButton(this, QStringLiteral("&Cancelar"));
    btCancela->setObjectName(QStringLiteral("btCancela"));
    btCancela->ModalResult = mrCancel;
    botoes->addStretch();
    botoes->addWidget(btOk);
    botoes->addWidget(btCancela);
}

void TComSetup::Aplica()
{
    m_port->Port = cbPorta->currentText().trimmed();
    // Here and below, an index of -1 means nothing was chosen, and the port keeps its value. It
    // would also be out of range for the table.
    if (cbVelocidade->ItemIndex() >= 0)
        m_port->BaudRate = kVelocidades[cbVelocidade->ItemIndex()];
    if (cbBitsDados->ItemIndex() >= 0)
        m_port->DataBits = TDataBits(cbBitsDados->ItemIndex());
    if (cbBitsParada->ItemIndex() >= 0)
        m_port->StopBits = TStopBits(cbBitsParada->ItemIndex());
    if (cbParidade->ItemIndex() >= 0)
        m_port->Parity = TParityBits(cbParidade->ItemIndex());
    if (cbFluxo->ItemIndex() >= 0)
        m_port->FlowControl.SetFlowControl(TFlowControl(cbFluxo->ItemIndex()));
}

bool ShowComSetupDialog(TComPort *port, QWidget *owner)
{
    TComSetup dialogo(port, owner);
    dialogo.Create();
    // With any other result the port is left untouched.
    if (dialogo.ShowModal() != mrOk)
        return false;
    const bool aberta = port->Connected();
    dialogo.Aplica();
    // A port that was connected is closed and opened again with the new values in place; one that
    // was closed is not opened here.
    if (aberta) {
        port->Close();
        port->Open();
    }
    return true;
}
