/*
 * Writes a minimal five-object PDF by hand. The two public functions only compose the text
 * operators, with their strings escaped, and documento wraps them in a page, noting each object's
 * byte offset while appending so that the closing table matches.
 */
#include "OnePagePdf.h"

#include <QList>

namespace services {

namespace {

QByteArray escaped(QByteArray text)
{
    // The backslash goes first: done later, it would double those just added before the
    // parentheses.
    return text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
}

QByteArray documento(const QByteArray &content, int width, int height)
{
    // Position gives the object number (index 0 is "1 0 obj"), so reordering breaks the "n 0 R"
    // references.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + ' ' + QByteArray::number(height) +
            "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must take exactly 20 bytes, hence the zero padding and the space before the
    // newline.
    for (int o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return pdf;
}

}  // namespace

QByteArray onePagePdf(const QByteArray &text, int width, int height, int x, int y)
{
    return documento("BT /F1 12 Tf " + QByteArray::number(x) + ' ' + QByteArray::number(y) + " Td (" + escaped(text) + ") Tj ET", width, height);
}

QByteArray linesPdf(const QList<QByteArray> &lines, int width, int height, int size)
{
    // Each line one leading below the last, from a margin under the top edge.
    const int margem = 20, entrelinha = size + size / 3 + 1;
    // PDF's y grows upwards: with height 842 and size 12 the first baseline is at 810, the next at
    // 793.
    QByteArray content = "BT /F1 " + QByteArray::number(size) + " Tf " + QByteArray::number(entrelinha) + " TL " + QByteArray::number(margem) + ' ' +
                         QByteArray::number(height - margem - size) + " Td";
    for (int i = 0; i < lines.size(); ++i)
        content += (i == 0 ? " (" : " T* (") + escaped(lines[i]) + ") Tj";
    return documento(content + " ET", width, height);
}

}  // namespace services
