#pragma once
// Long work of a screen: the wait cursor for its whole scope and, where it loops, a progress line
// at the foot of the window it runs over ("Faturando pedidos... 2 de 5"), repainted at each step
// while the user's input waits. Both go when the scope ends, also when the work fails.
#include "vcl/Forms.h"

#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;

class TProgresso {
public:
    // total 0: the wait cursor only, until Passo gives the count.
    explicit TProgresso(const QString &titulo, int total = 0);
    ~TProgresso();
    TProgresso(const TProgresso &) = delete;
    TProgresso &operator=(const TProgresso &) = delete;

    void Total(int total);
    // One more step done (the text names it, e.g. the order at hand).
    void Passo(const QString &texto = QString());
    int Feitos() const { return m_feitos; }
    QString Texto() const;  // the line as it reads now

private:
    void mostra();
    TWaitCursor m_espera;
    QString m_titulo;
    QString m_texto;
    int m_total = 0;
    int m_feitos = 0;
    QPointer<QWidget> m_linha;
    QLabel *m_rotulo = nullptr;
    QProgressBar *m_barra = nullptr;
};
