#pragma once
// Builds a form's controls in code: in one container, rows of labelled data-aware fields with
// their search buttons, buttons, group boxes, panels and page controls, in a grid of cells. The
// fields are named for their data column; the form binds them to its data source afterwards.
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

class QGridLayout;

class TFormBuilder {
public:
    // The controls go into the container's grid (made when the container has no layout yet).
    explicit TFormBuilder(QWidget *container);
    QWidget *Container() const { return m_container; }

    // The next control starts a new row.
    TFormBuilder &Linha();
    TLabel *Rotulo(const QString &texto, const char *nome = nullptr);
    // A caption (none when empty) and the edit of the column.
    TDBEdit *Campo(const QString &rotulo, const char *nome, const char *campo, int largura = 0);
    TDBDateEdit *Data(const QString &rotulo, const char *nome, const char *campo);
    TDBText *Texto(const char *nome, const char *campo, int celulas = 1);
    TDBMemo *Memo(const QString &rotulo, const char *nome, const char *campo, int celulas = 1);
    // The search button of the field just placed.
    TSpeedButton *Lupa(const char *nome, const QString &dica = QString());
    TBitBtn *Botao(const QString &caption, const char *nome, const QString &dica = QString());
    TGroupBox *Grupo(const QString &caption, const char *nome, int celulas = 1);
    TPanel *Painel(const char *nome, int celulas = 1);
    TPageControl *Paginas(const char *nome, int celulas = 1);
    // Any other control in the next cells.
    template <class W>
    W *Poe(W *w, int celulas = 1)
    {
        poe(w, celulas);
        return w;
    }

private:
    void poe(QWidget *w, int celulas);
    QWidget *m_container;
    QGridLayout *m_grade;
    int m_linha = 0;
    int m_coluna = 0;
};

// A tab sheet of the page control, named.
TTabSheet *NovaAba(TPageControl *paginas, const QString &caption, const char *nome);
