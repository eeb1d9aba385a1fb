/*
 * Builds the dialog for sending a recipient's manifestation event on received invoices, and
 * separately decides how a received document is coloured in a list. The dialog fills its event
 * list once in the constructor; PreparaEventos then narrows it by kind of document, and
 * CodigoEvento turns the chosen position into the code to send. The colour rules and the legend
 * share one set of constants, so a changed colour stays the same in both.
 */
#include "incoming/U_Notas_Destinadas_Mde.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>

TF_Notas_Destinadas_Mde *F_Notas_Destinadas_Mde = nullptr;

namespace {

// The order is a contract: CodigoEvento translates by position and PreparaEventos addresses
// "Desacordo" as index 4.
const char *const kEventos[] = {"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação", "Operação não realizada",
                                "Desacordo"};

}  // namespace

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(QWidget *owner) : TFilter5(owner)
{
    setObjectName(QStringLiteral("F_Notas_Destinadas_Mde"));
    SetCaption(QStringLiteral("Manifestação do Destinatário"));
    SpeedButton2->SetCaption(QStringLiteral("Envia"));
    auto *corpo = new QFormLayout(Panel_Client);
    Memo1 = new TMemo(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    cxDataEvento = new TDateTimePicker(Panel_Client);
    cxDataEvento->setObjectName(QStringLiteral("cxDataEvento"));
    cxDataEvento->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    cxDataEvento->SetDateTime(QDateTime::currentDateTime());
    edFuso = new TEdit(Panel_Client);
    edFuso->setObjectName(QStringLiteral("edFuso"));
    edFuso->setText(QStringLiteral("-03:00"));
    edFuso->setFixedWidth(60);
    ComboBox1 = new TComboBox(Panel_Client);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    QStringList eventos;
    // The captions hold accented letters, so they are decoded as UTF-8.
    for (const char *e : kEventos)
        eventos << QString::fromUtf8(e);
    ComboBox1->SetItems(eventos);
    Memo2 = new TMemo(Panel_Client);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    corpo->addRow(QStringLiteral("Chaves"), Memo1);
    corpo->addRow(QStringLiteral("Data Evento"), cxDataEvento);
    corpo->addRow(QStringLiteral("Fuso"), edFuso);
    corpo->addRow(QStringLiteral("Evento"), ComboBox1);
    corpo->addRow(QStringLiteral("Justificativa"), Memo2);
    setFixedSize(560, 420);
}

// Item 0 gives "2" and item 1 gives "1", so the code is not the position plus one. No selection
// (-1) or an index past 4 gives a null string.
QString TF_Notas_Destinadas_Mde::CodigoEvento(int item)
{
    // "Desacordo" goes only for a CT-e, whose package reads "1" as its recipient's disagreement.
    static const char *const kCodigos[] = {"2", "1", "3", "4", "1"};
    return item >= 0 && item < 5 ? QString::fromLatin1(kCodigos[item]) : QString();
}

// Expects the five items loaded by the constructor. A CT-e is locked on the last one; other kinds
// lose it, so index 4 is no longer there afterwards.
void TF_Notas_Destinadas_Mde::PreparaEventos(const QString &especie)
{
    if (especie == QLatin1String("CTE")) {
        ComboBox1->SetItemIndex(4);
        ComboBox1->setEnabled(false);
        return;
    }
    ComboBox1->SetItemIndex(0);
    ComboBox1->setEnabled(true);
    ComboBox1->removeItem(4);
}

namespace documentos_recebidos {

namespace {
const QColor kPendente(255, 0, 0), kConfirmado(0, 128, 0), kDesconhecido(0, 0, 0), kXmlBaixado(0, 0, 255), kManifestado(255, 0, 255);
}

const std::vector<ItemLegenda> &legenda()
{
    static const std::vector<ItemLegenda> itens = {
        {"Pendente", kPendente},
        {"Manifestado e Confirmado", kConfirmado},
        {"Manifestado - Desconhecimento ou Operação não realizada", kDesconhecido},
        {"XML Baixado", kXmlBaixado},
        {"Manifestado", kManifestado},
    };
    return itens;
}

// Anything but an authorised document is struck through in black, whatever the other values.
// Otherwise the first matching rule sets the colour, and a row that matches none, such as one
// already registered with ciencia "S", stays black. Example: mde "Sim", xml "Não", cadastrado
// "Não", evento "CC", ciencia "S" gives kManifestado; with xml "Sim" it gives kXmlBaixado, and
// evento no longer counts.
Aparencia aparencia(const QString &situacao, const QString &mde, const QString &xml, const QString &cadastrado, const QString &evento,
                    const QString &ciencia)
{
    Aparencia a{QColor(0, 0, 0), false};
    if (situacao.toUpper() != QLatin1String("AUTORIZADA")) {
        a.riscada = true;
        return a;
    }
    // "Não" needs QStringLiteral: QLatin1String would read its UTF-8 bytes as separate characters
    // and never match.
    const bool nao = cadastrado == QStringLiteral("Não");
    const bool sim = mde == QLatin1String("Sim"), confirmado = mde == QLatin1String("Sim/Confirmado");
    const bool xmlNao = xml == QStringLiteral("Não"), xmlSim = xml == QLatin1String("Sim");
    const bool cienciaS = ciencia == QLatin1String("S"), cienciaN = ciencia == QLatin1String("N");
    auto eventoEm = [&](std::initializer_list<const char *> codigos) {
        for (const char *c : codigos)
            if (evento == QLatin1String(c))
                return true;
        return false;
    };
    if (mde == QStringLiteral("Não") && xmlNao && nao && cienciaN)
        a.cor = kPendente;
    else if (sim && xmlNao && nao && eventoEm({"2", "CC"}) && cienciaS)
        a.cor = kManifestado;
    else if (confirmado && xmlNao && nao && eventoEm({"1", "CO"}) && cienciaS)
        a.cor = kConfirmado;
    else if (sim && xmlNao && nao && eventoEm({"3", "4", "DO", "OR"}) && cienciaS)
        a.cor = kDesconhecido;
    else if ((sim || confirmado) && xmlSim && nao && cienciaS)
        a.cor = kXmlBaixado;
    else if ((sim || confirmado) && cienciaN)
        a.cor = kPendente;
    return a;
}

}  // namespace documentos_recebidos
