/*
 * Gives grid cells their editors and decides which key presses and focus changes reach Qt's own
 * commit handling. createEditor and destroyEditor keep m_editors in step with the editors the view
 * has open, and eventFilter checks Owns against that list before Enter, Tab, Escape or a focus
 * loss may commit or close one. Text and number cells use a plain line edit both when filled and
 * when written back; the rest falls to QStyledItemDelegate.
 */
#include "vcl/GridEditing.h"

#include "db/Field.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

TCellEditor::TCellEditor(QAbstractItemView *view, std::function<TField *(int)> field, std::function<bool(int)> rightAligned)
    : QStyledItemDelegate(view), m_view(view), m_field(std::move(field)), m_rightAligned(std::move(rightAligned))
{
}

bool TCellEditor::asText(int column) const
{
    // A column without a field answers false, so it gets Qt's own editor, as a date column does.
    const TField *f = m_field(column);
    return f && (f->IsNumeric() || f->DataType() == TFieldType::String || f->DataType() == TFieldType::Memo);
}

QWidget *TCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    if (asText(index.column())) {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        if (m_rightAligned(index.column()))
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = e;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    // Guards of editors deleted without destroyEditor read as null; dropping them here keeps the
    // list from growing.
    m_editors.removeAll(nullptr);
    if (editor)
        m_editors << editor;
    return editor;
}

void TCellEditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Filled once: the row redrawn under an open editor (its edit state, a refused value) leaves
    // what the user typed in it.
    if (auto *e = qobject_cast<QLineEdit *>(editor); e && asText(index.column())) {
        // The mark sits on the editor itself, so a newly created editor is filled again.
        if (!e->property("novra_preenchido").toBool())
            e->setText(valueToText(index.data(Qt::EditRole)));
        e->setProperty("novra_preenchido", true);
    } else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TCellEditor::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // An editor still open while its form is destroyed is dropped, not written.
    for (const QWidget *w = editor; w; w = w->parentWidget())
        if (w->property("novra_destruindo").toBool())
            return;
    if (auto *e = qobject_cast<QLineEdit *>(editor); e && asText(index.column()))
        model->setData(index, e->text(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void TCellEditor::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Removed before Qt disposes of the widget, so a focus loss during the disposal already finds
    // it unowned.
    m_editors.removeAll(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool TCellEditor::Owns(const QWidget *editor) const
{
    if (!editor)
        return false;
    for (const QPointer<QWidget> &e : m_editors)
        if (e == editor)
            return true;
    return false;
}

bool TCellEditor::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress && OnLeaveKey) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Shift+Tab arrives as Key_Backtab. With Ctrl or Alt held the key skips OnLeaveKey and
        // goes to OnEditorKey, as does a leave key that OnLeaveKey declines.
        const bool sai = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (sai && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && Owns(editor) && OnLeaveKey(editor, k))
            return true;
    }
    if (event->type() == QEvent::KeyPress && OnEditorKey && Owns(editor) && OnEditorKey(editor, static_cast<QKeyEvent *>(event)))
        return true;
    // The view read its rows again under this editor: it is no longer the view's to commit.
    if (!Owns(editor)) {
        // The keys that would make Qt commit or close an unowned editor are swallowed; others,
        // such as a letter, go on to Qt's filter.
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(event)->key();
            return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape;
        }
        // False lets the editor handle its own focus loss but skips Qt's filter, which would
        // commit.
        if (event->type() == QEvent::FocusOut)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
