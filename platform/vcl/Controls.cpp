/*
 * Gives Qt widgets events that are plain function members, which a form can fill in or leave
 * empty. Constructors connect Qt's signals to lambdas that run the handler through DispatchEvent,
 * where exceptions are caught before they can reach Qt's event loop. TControlEvents itself catches
 * nothing, so its callers do the wrapping. The label's event filter and the combo's drawing
 * delegate are children of their control and hold a plain pointer to it. TEdit and TDateTimePicker
 * also step in ahead of Qt's key handling, to convert case and to steer typing between the parts
 * of a date.
 */
#include "vcl/Controls.h"
#include "vcl/Mnemonics.h"

#include "db/EditMask.h"

#include <QHash>

#include "db/DatabaseError.h"
#include "sys/Application.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

void TControlEvents::DoEnter(QWidget *self)
{
    if (OnEnter)
        OnEnter(self);
}

void TControlEvents::DoExit(QWidget *self)
{
    if (OnExit)
        OnExit(self);
}

// An exception from the handler passes straight through, which is why the constructors below call
// this inside DispatchEvent.
void TControlEvents::Click(QObject *self)
{
    if (OnClick)
        OnClick(self);
}

// Casts sideways from the widget to its other base class; the result is null for a plain Qt widget
// or a null pointer.
TControlEvents *controlEvents(QWidget *w) { return dynamic_cast<TControlEvents *>(w); }

QColor StringToColor(const QString &nome)
{
    // These values have red in the high byte, unlike the numbers parsed below: CLBLUE is 0x0000FF
    // here, while the same blue as a number is "$FF0000".
    static const QHash<QString, QRgb> nomes{
        {QStringLiteral("CLBLACK"), 0x000000},   {QStringLiteral("CLMAROON"), 0x800000}, {QStringLiteral("CLGREEN"), 0x008000},
        {QStringLiteral("CLOLIVE"), 0x808000},   {QStringLiteral("CLNAVY"), 0x000080},   {QStringLiteral("CLPURPLE"), 0x800080},
        {QStringLiteral("CLTEAL"), 0x008080},    {QStringLiteral("CLGRAY"), 0x808080},   {QStringLiteral("CLSILVER"), 0xC0C0C0},
        {QStringLiteral("CLRED"), 0xFF0000},     {QStringLiteral("CLLIME"), 0x00FF00},   {QStringLiteral("CLYELLOW"), 0xFFFF00},
        {QStringLiteral("CLBLUE"), 0x0000FF},    {QStringLiteral("CLFUCHSIA"), 0xFF00FF}, {QStringLiteral("CLAQUA"), 0x00FFFF},
        {QStringLiteral("CLWHITE"), 0xFFFFFF},   {QStringLiteral("CLMONEYGREEN"), 0xC0DCC0}, {QStringLiteral("CLSKYBLUE"), 0xA6CAF0},
        {QStringLiteral("CLCREAM"), 0xFFFBF0},   {QStringLiteral("CLMEDGRAY"), 0xA0A0A4},
    };
    const QString n = nome.trimmed().toUpper();
    if (const auto it = nomes.constFind(n); it != nomes.constEnd())
        return QColor(it.value());
    bool ok = false;
    const qint64 v = n.startsWith(QLatin1Char('$')) ? n.mid(1).toLongLong(&ok, 16) : n.toLongLong(&ok, 10);
    // Unknown names, malformed numbers and negative values all come out black.
    if (!ok || v < 0)
        return clr::clBlack;
    // TColor keeps red in the low byte.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void SetColor(QWidget *w, const QColor &c)
{
    // Text fields paint their background with Base and containers with Window, so both are set and
    // GetColor can read either.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // A plain widget does not paint its Window colour unless it fills its background.
    w->setAutoFillBackground(true);
}

QColor GetColor(const QWidget *w)
{
    // The distinction matters for a control still in its default palette, where the two roles may
    // differ; after SetColor they agree.
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w))
        return w->palette().color(QPalette::Base);
    return w->palette().color(QPalette::Window);
}

// Switched off, the control leaves the Tab order but still takes the focus by a click.
void SetTabStop(QWidget *w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
bool TabStop(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// True means the handler ran to its end. EAbort ends it quietly with false; any other exception is
// handed to the application, also with false.
bool DispatchEvent(const std::function<void()> &handler)
{
    const TWaitCursor wait;
    try {
        handler();
        return true;
    } catch (const EAbort &) {
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
    return false;
}

namespace {

// A left click released over a label is its OnClick. A caption's "&" underlines its letter also
// without a field to focus, as on every label (Qt shows it as it stands then).
class TCliqueRotulo : public QObject {
public:
    explicit TCliqueRotulo(TLabel *rotulo) : QObject(rotulo), m_rotulo(rotulo) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Returning true keeps QLabel from painting over the text drawn here; false leaves the
        // painting to it.
        if (o == m_rotulo && e->type() == QEvent::Paint)
            return pintaSublinhado();
        if (o == m_rotulo && e->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            // Qt sends the release to the label that was pressed even if the pointer has left it,
            // so the position decides whether it still counts as a click.
            if (m->button() == Qt::LeftButton && m_rotulo->rect().contains(m->position().toPoint()) && m_rotulo->OnClick)
                DispatchEvent([this] { m_rotulo->Click(m_rotulo); });
        }
        return false;
    }

private:
    bool pintaSublinhado()
    {
        const QString t = m_rotulo->text();
        // These cases stay with QLabel: with a buddy it draws the underline itself, without a
        // mnemonic there is nothing to add, and a frame or rich text would be lost in the simple
        // drawing below.
        if (m_rotulo->buddy() || MnemonicOf(t).isNull() || m_rotulo->frameShape() != QFrame::NoFrame || m_rotulo->textFormat() == Qt::RichText
            || (m_rotulo->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
            return false;
        QPainter p(m_rotulo);
        // visualAlignment swaps left and right for a right-to-left layout, as the label's own
        // painting does.
        int flags = int(QStyle::visualAlignment(m_rotulo->layoutDirection(), m_rotulo->alignment())) | Qt::TextShowMnemonic;
        if (m_rotulo->wordWrap())
            flags |= Qt::TextWordWrap;
        const int margem = m_rotulo->margin();
        const QRect area = m_rotulo->contentsRect().adjusted(margem, margem, -margem, -margem);
        m_rotulo->style()->drawItemText(&p, area, flags, m_rotulo->palette(), m_rotulo->isEnabled(), t, m_rotulo->foregroundRole());
        return true;
    }
    TLabel *m_rotulo;
};

}  // namespace

TLabel::TLabel(QWidget *parent, const QString &caption) : QLabel(caption, parent) { installEventFilter(new TCliqueRotulo(this)); }

TPanel::TPanel(QWidget *parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

TGroupBox::TGroupBox(QWidget *parent, const QString &caption) : QGroupBox(caption, parent) {}

TButton::TButton(QWidget *parent, const QString &caption) : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        DispatchEvent([this] {
            // The handler runs before ModalResult is read, so it can still change the result or
            // set mrNone to keep the form open. If it throws, the form's result is not set,
            // because both steps share one DispatchEvent.
            Click();
            if (ModalResult != mrNone)
                if (TForm *f = GetParentForm(this))
                    f->SetModalResult(ModalResult);
        });
    });
}

TSpeedButton::TSpeedButton(QWidget *parent, const QString &caption) : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    connect(this, &QToolButton::clicked, this, [this] { DispatchEvent([this] { Click(); }); });
}

TToolBar::TToolBar(QWidget *parent) : QFrame(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    // This stretch stays the last item of the layout and pushes the controls to the left.
    m_layout->addStretch(1);
    SetColor(this, clr::clWhite);
}

void TToolBar::addControl(QWidget *control)
{
    control->setParent(this);
    control->setMinimumSize(70, 26);
    // Position count() - 1 is just before the stretch: with the stretch alone the first control
    // goes to 0, the next one to 1.
    m_layout->insertWidget(m_layout->count() - 1, control);
}

TSpeedButton *TToolBar::AddButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new TSpeedButton(this, caption);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    addControl(b);
    return b;
}

QList<QWidget *> TToolBar::Controls() const
{
    QList<QWidget *> out;
    // The stretch has no widget and is skipped.
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget *w = m_layout->itemAt(i)->widget())
            out << w;
    return out;
}

void TToolBar::Reorder(const QList<QWidget *> &order)
{
    // All listed controls are taken out before any is put back, so unlisted ones end up in front:
    // A, B, C reordered by {C, A} becomes B, C, A.
    for (QWidget *w : order)
        m_layout->removeWidget(w);
    for (QWidget *w : order)
        m_layout->insertWidget(m_layout->count() - 1, w);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // textChanged also fires for text set by code, so OnChange runs for that as well as for
    // typing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            DispatchEvent([this] { OnChange(this); });
    });
    // What the user pastes takes the case too (typed keys are converted as they come).
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (m_charCase == TEditCharCase::ecNormal || !inputMask().isEmpty())
            return;
        const QString convertido = m_charCase == TEditCharCase::ecUpperCase ? t.toUpper() : t.toLower();
        if (convertido == t)
            return;
        // setText sends the cursor to the end, so its place is kept and restored. It does not emit
        // textEdited, so this lambda is not entered again.
        const int cursor = cursorPosition();
        setText(convertido);
        setCursorPosition(cursor);
    });
}

void TEdit::keyPressEvent(QKeyEvent *e)
{
    // Only keys that produce a letter are converted. Digits, editing keys and Ctrl combinations,
    // whose text is empty or a control character, go on to QLineEdit.
    if (m_charCase != TEditCharCase::ecNormal && !e->text().isEmpty() && e->text()[0].isLetter()) {
        insert(m_charCase == TEditCharCase::ecUpperCase ? e->text().toUpper() : e->text().toLower());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TMaskEdit::SetEditMask(const QString &mask)
{
    // Delphi masks ("!99/99/9999;1;_") in Qt's notation.
    setInputMask(EditMaskToInputMask(mask));
}

TCustomMemo::TCustomMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab moves on to the next control instead of being typed into the text.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            DispatchEvent([this] { OnChange(this); });
    });
}

QStringList TCustomMemo::Lines() const
{
    const QString t = toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo is answered with no
    // lines.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TCustomMemo::SetLines(const QStringList &lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

TCheckBox::TCheckBox(QWidget *parent, const QString &caption) : QCheckBox(caption, parent)
{
    // clicked, unlike toggled, is not emitted by setChecked, so setting the box from code does not
    // run OnClick.
    connect(this, &QCheckBox::clicked, this, [this] { DispatchEvent([this] { TControlEvents::Click(this); }); });
}

TRadioButton::TRadioButton(QWidget *parent, const QString &caption) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::clicked, this, [this] { DispatchEvent([this] { TControlEvents::Click(this); }); });
}

TCustomRadioGroup::TCustomRadioGroup(QWidget *parent, const QString &caption) : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, [this] { DispatchEvent([this] { TControlEvents::Click(this); }); });
}

void TCustomRadioGroup::SetItems(const QStringList &items)
{
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop.
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        layout()->addWidget(b);
        // The button's id is its item index, which lets ItemIndex return checkedId directly; that
        // is -1 while nothing is checked.
        m_group->addButton(b, i);
    }
}

int TCustomRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TCustomRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *b = m_group->button(index))
        b->setChecked(true);
    else if (QAbstractButton *c = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for a
        // moment. An index without a button, such as -1, thus clears the choice.
        m_group->setExclusive(false);
        c->setChecked(false);
        m_group->setExclusive(true);
    }
}

namespace {

// Hands each list item to the combo's own drawing handler.
class ItemDesenhado : public QStyledItemDelegate {
public:
    explicit ItemDesenhado(TComboBox *combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The handler is looked up at each paint, so it may be assigned after owner drawing was
        // switched on; until then items are drawn as usual.
        if (!m_combo->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Keeps pen, brush or font changes made by the handler from reaching the items drawn after
        // it.
        painter->save();
        m_combo->OnDrawItem(m_combo, index.row(), painter, option.rect, option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

private:
    TComboBox *m_combo;
};

}  // namespace

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    // currentIndexChanged also comes from changes made by code, while activated, used for
    // OnCloseUp below, comes from the user's choice, even of the item already current.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (OnChange)
            DispatchEvent([this] { OnChange(this); });
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (OnCloseUp)
            DispatchEvent([this, index] { OnCloseUp(this, index); });
    });
}

void TComboBox::SetOwnerDraw(bool on)
{
    if (on == m_ownerDraw)
        return;
    m_ownerDraw = on;
    setItemDelegate(on ? static_cast<QAbstractItemDelegate *>(new ItemDesenhado(this)) : new QStyledItemDelegate(this));
}

QStringList TComboBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void TComboBox::SetItems(const QStringList &items)
{
    // Refilling can run OnChange: clear takes a current item to -1, and adding items to the empty
    // box normally selects the first.
    clear();
    addItems(items);
}

TDateTimePicker::TDateTimePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (OnChange)
            DispatchEvent([this] { OnChange(this); });
    });
}

// Lets a date be typed as digits with or without separators. m_inPart says that digits are going
// into the current part, m_partMoved that the last digit completed a part and Qt moved on. In
// "dd/MM/yyyy", typing "01" over the whole date fills the day and moves to the month; a "/" typed
// next is swallowed, since the move has already happened.
void TDateTimePicker::keyPressEvent(QKeyEvent *e)
{
    QLineEdit *edit = lineEdit();
    const QString typed = e->text();
    const bool digit = typed.size() == 1 && typed.at(0).isDigit();
    // Letters are ruled out because the display format itself contains them, as in "dd" and "MM".
    const bool separator = typed.size() == 1 && !digit && !typed.at(0).isLetter() && displayFormat().contains(typed.at(0));
    const bool whole = edit->hasSelectedText() && edit->selectedText() == edit->text();
    auto firstPart = [this] {
        // Selecting the section makes the next digit replace its text instead of being inserted
        // beside it.
        setCurrentSectionIndex(0);
        setSelectedSection(currentSection());
    };
    if ((e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && whole && e->modifiers() == Qt::NoModifier) {
        // Clearing the whole date keeps it until a new one is typed over it from the start.
        m_partMoved = m_inPart = false;
        firstPart();
        e->accept();
        return;
    }
    if (digit) {
        // The first digit of a part replaces it; the next ones go on typing it.
        if (whole || (!edit->hasSelectedText() && !m_inPart && edit->cursorPosition() == 0))
            firstPart();
        else if (!edit->hasSelectedText() && !m_inPart)
            setSelectedSection(currentSection());
        // Qt does the moving itself while handling the digit, so comparing the section before and
        // after shows whether the part was completed.
        const int before = currentSectionIndex();
        QDateTimeEdit::keyPressEvent(e);
        m_partMoved = currentSectionIndex() != before;
        m_inPart = !m_partMoved;
        return;
    }
    // Worked out before the flags are cleared on the next line; a second separator in a row is
    // therefore passed on to Qt.
    const bool swallow = separator && m_partMoved;
    m_partMoved = m_inPart = false;
    if (swallow) {
        e->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(e);
}

void TDateTimePicker::focusInEvent(QFocusEvent *e)
{
    // Typing starts afresh when the focus arrives, so the next digit replaces a part rather than
    // continuing one left half typed.
    m_partMoved = m_inPart = false;
    QDateTimeEdit::focusInEvent(e);
}

void TDateTimePicker::mousePressEvent(QMouseEvent *e)
{
    m_partMoved = m_inPart = false;
    QDateTimeEdit::mousePressEvent(e);
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (OnChange)
            DispatchEvent([this] { OnChange(this); });
    });
}

TTabSheet *TPageControl::ActivePage() const { return qobject_cast<TTabSheet *>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet *page)
{
    // A null page or one that is not in this control is ignored.
    if (page && indexOf(page) >= 0)
        setCurrentWidget(page);
}

// Counts the sheets in order of creation, hidden ones included, and gives null for an index out of
// range.
TTabSheet *TPageControl::Pages(int i) const { return m_sheets.value(i); }

TTabSheet::TTabSheet(TPageControl *pageControl, const QString &caption) : QWidget(pageControl), m_pageControl(pageControl), m_caption(caption)
{
    // Listed before addTab, which makes the first tab current and may run OnChange; Pages already
    // finds the sheet by then.
    pageControl->m_sheets << this;
    pageControl->addTab(this, caption);
}

void TTabSheet::SetCaption(const QString &caption)
{
    // Stored apart from the tab's text, so the caption is kept even while the sheet has no tab.
    m_caption = caption;
    const int idx = m_pageControl->indexOf(this);
    if (idx >= 0)
        m_pageControl->setTabText(idx, caption);
}

void TTabSheet::SetTabVisible(bool on)
{
    if (on == m_tabVisible)
        return;
    m_tabVisible = on;
    // Qt 6.4 can hide a tab in place; the sheet keeps its position among the pages.
    const int idx = m_pageControl->indexOf(this);
    if (idx >= 0)
        m_pageControl->setTabVisible(idx, on);
}
