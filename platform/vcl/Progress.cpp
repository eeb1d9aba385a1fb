/*
 * Shows a count of steps in a strip laid over the active window. The constructor, Total and Passo
 * lead to mostra, which creates the strip the first time it finds a visible active window and
 * afterwards only refreshes it. Counting goes on without a window, so a strip that appears late
 * starts at the right number.
 */
#include "vcl/Progress.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

TProgresso::TProgresso(const QString &titulo, int total) : m_titulo(titulo), m_total(total)
{
    if (m_total > 0)
        mostra();
}

TProgresso::~TProgresso()
{
    // The window owns the strip and may have deleted it already; the QPointer is null then, which
    // avoids a second delete.
    if (m_linha)
        delete m_linha.data();
}

void TProgresso::Total(int total)
{
    m_total = total;
    if (m_total > 0)
        mostra();
}

QString TProgresso::Texto() const
{
    QString t = m_titulo;
    if (m_total > 0)
        t += QStringLiteral(" %1 de %2").arg(m_feitos).arg(m_total);
    if (!m_texto.isEmpty())
        t += QStringLiteral(" - ") + m_texto;
    return t;
}

void TProgresso::Passo(const QString &texto)
{
    ++m_feitos;
    m_texto = texto;
    mostra();
}

void TProgresso::mostra()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QWidget *janela = QApplication::activeWindow();
    if (!m_linha && janela && janela->isVisible()) {
        // A strip over the foot of the window, as wide as it.
        auto *linha = new QFrame(janela);
        linha->setObjectName(QStringLiteral("qt_progresso"));
        linha->setFrameShape(QFrame::StyledPanel);
        linha->setAutoFillBackground(true);
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(6, 2, 6, 2);
        m_rotulo = new QLabel(linha);
        m_rotulo->setObjectName(QStringLiteral("lblProgresso"));
        m_barra = new QProgressBar(linha);
        m_barra->setTextVisible(false);
        l->addWidget(m_rotulo, 1);
        l->addWidget(m_barra, 1);
        const int altura = linha->sizeHint().height();
        linha->setGeometry(0, janela->height() - altura, janela->width(), altura);
        linha->raise();
        linha->show();
        m_linha = linha;
    }
    if (m_linha) {
        m_rotulo->setText(Texto());
        // A range of 0 to 0 would turn the bar into a busy indicator, hence at least 1. With a
        // total of 5, a sixth step keeps the bar at 5 while the text reads "6 de 5".
        m_barra->setRange(0, std::max(1, m_total));
        m_barra->setValue(std::min(m_feitos, std::max(1, m_total)));
        // Painted now: no event is handled inside the work (a timer could start other work).
        m_linha->repaint();
    }
}
