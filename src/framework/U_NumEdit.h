#pragma once
// The numeric edit of the module's forms: a value with a fixed number of decimals, shown with
// thousands separators while it has no focus, typed as a plain number, keys filtered so only a
// number can be typed, "-" toggling the sign, and a range checked when the focus leaves.
#include "vcl/Controls.h"

#include <functional>

class TNumEdit : public TEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void SetValue(double v);
    int Decimals() const { return m_decimals; }
    void SetDecimals(int d);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    bool ShowSeparator = true;
    double MinValue = 0;
    double MaxValue = 0;
    TNotifyEvent OnOutOfRange;

    double TextToValue(const QString &text) const;
    // What the control shows without the focus.
    QString DisplayText() const;
    bool CheckRange();

    // Focus handling: the plain number on entering, the range check before leaving.
    void DoEnter(QWidget *self) override;
    void DoExit(QWidget *self) override;
    // One typed character, as the key filter sees it (after the form's key preview).
    void TypeChar(QChar c);

    // The warning sound; tests count it.
    static std::function<void()> Beep;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QChar decimalSeparator() const;
    bool allSelected() const;
    QString fixedText(double v) const;
    int m_decimals = 2;
    TAlignment m_alignment = TAlignment::taRightJustify;
};
