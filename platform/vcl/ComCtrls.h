#pragma once
// The rich edit used as a log pane: lines added one by one, each with the colour and weight the
// insertion point had when it was added.
#include "vcl/Controls.h"

#include <QTextEdit>
#include <vector>

class TRichEdit : public QTextEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *parent = nullptr);

    // Attributes of the insertion point (SelAttributes.Color and .Style).
    void SetSelColor(const QColor &c) { m_color = c; }
    void SetSelBold(bool on) { m_bold = on; }
    QColor SelColor() const { return m_color; }
    bool SelBold() const { return m_bold; }

    // Lines.Add: a new line with the insertion point's attributes (an empty text, an empty line).
    void AddLine(const QString &text);
    void Clear();

    int LineCount() const { return int(m_lines.size()); }
    QStringList Lines() const;
    QColor LineColor(int i) const { return m_lines.at(size_t(i)).color; }
    bool LineBold(int i) const { return m_lines.at(size_t(i)).bold; }

    // The pane as RTF (a colour and weight per line), the form other programs read stored logs
    // in; LoadRichText puts the lines of such a text in place of the present ones (a text that is
    // not RTF: its lines in black), AppendRichText adds them after them.
    QString RichText() const;
    void LoadRichText(const QString &rtf);
    void AppendRichText(const QString &rtf);

private:
    struct Line {
        QString text;
        QColor color;
        bool bold;
    };
    std::vector<Line> m_lines;
    QColor m_color = QColor(0, 0, 0);
    bool m_bold = false;
};
