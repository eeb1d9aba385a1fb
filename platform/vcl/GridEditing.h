#pragma once
// Typing in a data grid's cell, shared by the classic grid and the grid suite's table view: the
// cell editor of text and number columns is a plain text edit holding the field's text as the
// user types it (decimal comma, as many decimals as typed), which the field parses on commit;
// dates and check boxes keep Qt's own editors. An editor the view no longer holds (the rows were
// read again under it) commits nothing when it loses the focus.
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class TField;

class TCellEditor : public QStyledItemDelegate {
public:
    TCellEditor(QAbstractItemView *view, std::function<TField *(int column)> field, std::function<bool(int column)> rightAligned);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // The editor is the one the view has open now.
    bool Owns(const QWidget *editor) const;
    // Enter, Tab and Shift+Tab in an open editor, handed to the view first; true when it took
    // the key (it then commits the cell itself).
    std::function<bool(QWidget *editor, QKeyEvent *key)> OnLeaveKey;
    // Every other key pressed in an open editor, handed to the view first; true when it took it.
    std::function<bool(QWidget *editor, QKeyEvent *key)> OnEditorKey;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool asText(int column) const;
    QAbstractItemView *m_view;
    std::function<TField *(int)> m_field;
    std::function<bool(int)> m_rightAligned;
    mutable QList<QPointer<QWidget>> m_editors;
};
