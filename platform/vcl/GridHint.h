#pragma once
// A hint at the mouse over the cells of a grid (any table view over a model): the grid says which
// text a cell shows; the hint appears once per row as the mouse moves and goes away over cells
// without one and when the mouse leaves the grid.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QAbstractItemView;

class TGridHint : public QObject {
    Q_OBJECT
public:
    explicit TGridHint(QAbstractItemView *view);

    // The hint of a cell (view row and column); empty: none.
    std::function<QString(int row, int column)> HintText;

    // What the mouse does over the grid, in viewport coordinates.
    void MouseMove(const QPoint &pos);
    void MouseLeave();
    // The text shown now (empty when hidden) and the row it was shown for (-1: none).
    QString Shown() const { return m_shown; }
    int Row() const { return m_row; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void esconde();
    QPointer<QAbstractItemView> m_view;
    QString m_shown;
    int m_row = -1;
};
