#pragma once
// Controls under the VCL class names the screens act on, over Qt Widgets. Each answers its class
// name (ClassName) and carries the events the screens assign (OnClick, OnEnter, OnExit, ...).
#include "vcl/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
class QPainter;
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

class QButtonGroup;
class QHBoxLayout;

using TNotifyEvent = std::function<void(QObject *sender)>;

// Runs an event handler as the original event dispatch does: a silent abort ends it quietly,
// anything else reaches the application's exception handler. True when the handler completed.
bool DispatchEvent(const std::function<void()> &handler);
using TKeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;
using TKeyPressEvent = std::function<void(QObject *sender, QChar &key)>;

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Colours the screens name.
namespace clr {
inline const QColor clWhite = QColor(255, 255, 255);
inline const QColor clMenu = QColor(240, 240, 240);
inline const QColor clBtnFace = QColor(240, 240, 240);
inline const QColor clWindow = QColor(255, 255, 255);
inline const QColor clNavy = QColor(0, 0, 128);
inline const QColor clRed = QColor(255, 0, 0);
inline const QColor clBlack = QColor(0, 0, 0);
}  // namespace clr

// The standard colour-name conversion: a colour name ("clRed", "clNavy", ...) or a number, decimal
// or "$00BBGGRR" (blue, green, red); an unknown text is black.
QColor StringToColor(const QString &nome);

// Events and the small state every control of the screens has.
class TControlEvents {
public:
    virtual ~TControlEvents() = default;
    TNotifyEvent OnClick, OnDblClick, OnEnter, OnExit, OnChange;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    int Tag = 0;
    // Focus arriving and leaving; data-aware controls write their text into the field first.
    virtual void DoEnter(QWidget *self);
    virtual void DoExit(QWidget *self);
    void Click(QObject *self);
};

TControlEvents *controlEvents(QWidget *w);
// A control's colour (background of edits, panels, labels).
void SetColor(QWidget *w, const QColor &c);
QColor GetColor(const QWidget *w);
void SetTabStop(QWidget *w, bool on);
bool TabStop(const QWidget *w);
// Enabled, as the screens set it (also on controls that have no own notion of read-only).
inline void SetEnabled(QWidget *w, bool on) { w->setEnabled(on); }

class TLabel : public QLabel, public TControlEvents {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr, const QString &caption = QString());
    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
};

class TPanel : public QFrame, public TControlEvents {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);
    QString Caption;
};

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);
};

class TGroupBox : public QGroupBox, public TControlEvents {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget *parent = nullptr, const QString &caption = QString());
};

class TButton : public QPushButton, public TControlEvents {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr, const QString &caption = QString());
    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
    void Click() { TControlEvents::Click(this); }
    TModalResult ModalResult = mrNone;  // closes a modal form with this result when clicked
};

class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr, const QString &caption = QString()) : TButton(parent, caption) {}
};

class TSpeedButton : public QToolButton, public TControlEvents {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr, const QString &caption = QString());
    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
    bool Flat = true;
    void Click() { TControlEvents::Click(this); }
};

// The white toolbar of the base forms: buttons laid out from the left, 70 by 26.
class TToolBar : public QFrame, public TControlEvents {
    Q_OBJECT
public:
    explicit TToolBar(QWidget *parent = nullptr);
    void addControl(QWidget *control);
    // A speed button named and placed at the end of the toolbar.
    class TSpeedButton *AddButton(const QString &name, const QString &caption, const QString &hint = QString());
    // The toolbar's controls from the left, and a new order for them.
    QList<QWidget *> Controls() const;
    void Reorder(const QList<QWidget *> &order);

private:
    QHBoxLayout *m_layout;
};

class TEdit : public QLineEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString &t) { setText(t); }
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c) { m_charCase = c; }
    void SetPasswordChar(QChar c) { setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TEditCharCase m_charCase = TEditCharCase::ecNormal;
};

class TMaskEdit : public TEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget *parent = nullptr) : TEdit(parent) {}
    void SetEditMask(const QString &mask);
};

class TCustomMemo : public QPlainTextEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TCustomMemo(QWidget *parent = nullptr);
    QStringList Lines() const;
    void SetLines(const QStringList &lines);
    QString Text() const { return toPlainText(); }
    void SetText(const QString &t) { setPlainText(t); }
};

class TMemo : public TCustomMemo {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr) : TCustomMemo(parent) {}
};

class TCheckBox : public QCheckBox, public TControlEvents {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget *parent = nullptr, const QString &caption = QString());
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
};

class TRadioButton : public QRadioButton, public TControlEvents {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget *parent = nullptr, const QString &caption = QString());
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
};

class TCustomRadioGroup : public QGroupBox, public TControlEvents {
    Q_OBJECT
public:
    explicit TCustomRadioGroup(QWidget *parent = nullptr, const QString &caption = QString());
    void SetItems(const QStringList &items);
    QStringList Items() const { return m_items; }
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QStringList m_items;
    QButtonGroup *m_group;
};

class TRadioGroup : public TCustomRadioGroup {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr, const QString &caption = QString()) : TCustomRadioGroup(parent, caption) {}
};

class TComboBox : public QComboBox, public TControlEvents {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);
    QStringList Items() const;
    void SetItems(const QStringList &items);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    QString Text() const { return currentText(); }
    // Items.Objects: a value each item carries.
    QVariant ItemObject(int i) const { return itemData(i); }
    void SetItemObject(int i, const QVariant &objeto) { setItemData(i, objeto); }
    // Owner drawing (csOwnerDrawFixed): while on, OnDrawItem paints each item of the list.
    std::function<void(TComboBox *combo, int index, QPainter *painter, const QRect &rect, bool selected)> OnDrawItem;
    void SetOwnerDraw(bool on);
    bool OwnerDraw() const { return m_ownerDraw; }
    // The list was closed on a choice (mouse or keyboard), with the chosen index.
    std::function<void(QObject *sender, int index)> OnCloseUp;

private:
    bool m_ownerDraw = false;
};

// A date (or time) picker typed part by part, as a clerk types a date whole: a digit replaces the
// part it falls in (the whole date selected or cleared starts again at its first part), and a
// separator typed right after a part that filled itself and moved on is not a second move.
class TDateTimePicker : public QDateTimeEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);
    QDateTime DateTime() const { return dateTime(); }
    void SetDateTime(const QDateTime &dt) { setDateTime(dt); }
    QDate Date() const { return date(); }
    void SetDate(const QDate &d) { setDate(d); }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool m_partMoved = false;  // the last digit filled its part and moved to the next
    bool m_inPart = false;     // a part is being typed: its next digit goes on typing it
};

// The date edit of the grid suite.
class TcxDateEdit : public TDateTimePicker {
    Q_OBJECT
public:
    explicit TcxDateEdit(QWidget *parent = nullptr) : TDateTimePicker(parent) {}
};

class TTabSheet;

class TPageControl : public QTabWidget, public TControlEvents {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);
    TTabSheet *ActivePage() const;
    void SetActivePage(TTabSheet *page);
    int PageCount() const { return count(); }
    TTabSheet *Pages(int i) const;

private:
    friend class TTabSheet;
    QList<TTabSheet *> m_sheets;  // every sheet, shown or not, in design order
};

class TTabSheet : public QWidget, public TControlEvents {
    Q_OBJECT
public:
    TTabSheet(TPageControl *pageControl, const QString &caption);
    TPageControl *PageControl() const { return m_pageControl; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool on);

private:
    TPageControl *m_pageControl;
    QString m_caption;
    bool m_tabVisible = true;
};

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr) : QLabel(parent) {}
};
