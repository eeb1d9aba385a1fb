/*
 * Fills a grid from left to right, keeping the current row and column as a cursor. The methods
 * that make a control create it on the container, name it, set its data column if it has one, and
 * pass it through Poe, which places it and moves the cursor on. Rows don't wrap by themselves: the
 * caller starts the next one with Linha.
 */
#include "vcl/FormBuilder.h"

#include <QGridLayout>

namespace {

// Returns the same pointer with its own type, so a control can be created, named and placed in one
// expression. A null name leaves it unnamed.
template <class W>
W *nomeado(W *w, const char *nome)
{
    if (nome)
        w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

// The container must not be null. Qt reports one row even for an empty grid, so the item count
// decides the starting row: 0 when empty, 2 when two rows are in use.
TFormBuilder::TFormBuilder(QWidget *container) : m_container(container)
{
    m_grade = qobject_cast<QGridLayout *>(container->layout());
    if (!m_grade) {
        m_grade = new QGridLayout(container);
        m_grade->setContentsMargins(4, 4, 4, 4);
        m_grade->setSpacing(3);
    }
    // A grid already holding controls goes on below them.
    m_linha = m_grade->count() > 0 ? m_grade->rowCount() : 0;
}

TFormBuilder &TFormBuilder::Linha()
{
    // At column 0 the row is still empty, so repeated calls leave no gap.
    if (m_coluna > 0) {
        ++m_linha;
        m_coluna = 0;
    }
    return *this;
}

void TFormBuilder::poe(QWidget *w, int celulas)
{
    // A control of 3 cells placed at column 1 covers columns 1 to 3 and leaves the cursor at 4.
    m_grade->addWidget(w, m_linha, m_coluna, 1, celulas);
    m_coluna += celulas;
}

TLabel *TFormBuilder::Rotulo(const QString &texto, const char *nome)
{
    return Poe(nomeado(new TLabel(m_container, texto), nome));
}

// Takes two cells with a caption and one without, which matters when lining up rows. A largura of
// 0 leaves the width to the layout.
TDBEdit *TFormBuilder::Campo(const QString &rotulo, const char *nome, const char *campo, int largura)
{
    if (!rotulo.isEmpty())
        Rotulo(rotulo);
    auto *e = nomeado(new TDBEdit(m_container), nome);
    e->SetDataField(QString::fromLatin1(campo));
    if (largura > 0)
        e->setFixedWidth(largura);
    return Poe(e);
}

TDBDateEdit *TFormBuilder::Data(const QString &rotulo, const char *nome, const char *campo)
{
    if (!rotulo.isEmpty())
        Rotulo(rotulo);
    auto *e = nomeado(new TDBDateEdit(m_container), nome);
    e->SetDataField(QString::fromLatin1(campo));
    e->setFixedWidth(90);
    return Poe(e);
}

TDBText *TFormBuilder::Texto(const char *nome, const char *campo, int celulas)
{
    auto *t = nomeado(new TDBText(m_container), nome);
    t->SetDataField(QString::fromLatin1(campo));
    return Poe(t, celulas);
}

TDBMemo *TFormBuilder::Memo(const QString &rotulo, const char *nome, const char *campo, int celulas)
{
    if (!rotulo.isEmpty())
        Rotulo(rotulo);
    auto *m = nomeado(new TDBMemo(m_container), nome);
    m->SetDataField(QString::fromLatin1(campo));
    return Poe(m, celulas);
}

TSpeedButton *TFormBuilder::Lupa(const char *nome, const QString &dica)
{
    auto *b = nomeado(new TSpeedButton(m_container, QStringLiteral("...")), nome);
    b->setToolTip(dica);
    return Poe(b);
}

TBitBtn *TFormBuilder::Botao(const QString &caption, const char *nome, const QString &dica)
{
    auto *b = nomeado(new TBitBtn(m_container, caption), nome);
    b->setToolTip(dica);
    return Poe(b);
}

TGroupBox *TFormBuilder::Grupo(const QString &caption, const char *nome, int celulas)
{
    return Poe(nomeado(new TGroupBox(m_container, caption), nome), celulas);
}

TPanel *TFormBuilder::Painel(const char *nome, int celulas)
{
    return Poe(nomeado(new TPanel(m_container), nome), celulas);
}

TPageControl *TFormBuilder::Paginas(const char *nome, int celulas)
{
    return Poe(nomeado(new TPageControl(m_container), nome), celulas);
}

TTabSheet *NovaAba(TPageControl *paginas, const QString &caption, const char *nome)
{
    // The sheet belongs to the page control, so it takes no grid cell and doesn't go through Poe.
    return nomeado(new TTabSheet(paginas, caption), nome);
}
