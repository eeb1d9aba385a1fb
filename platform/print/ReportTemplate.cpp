#include "print/ReportTemplate.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "print/Report.h"

#include <QBuffer>
#include <QUrl>

namespace rpt {

namespace {

using Attrs = QHash<QString, QString>;

QString enc(const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }
QString num(double v) { return QString::number(v, 'g', 10); }

using Kv = QList<QPair<QString, QString>>;
void add(Kv &a, const QString &k, const QString &v) { a.append(qMakePair(k, v)); }

const char *const kBandNames[] = {"title", "pageheader", "columnheader", "detail", "groupheader", "groupfooter", "summary", "pagefooter"};
const char *const kAlign[] = {"left", "right", "center"};
const char *const kSys[] = {"date", "time", "datetime", "pagenumber", "pagecount", "pagenofm", "title", "detailno", "detailcount"};
const char *const kCalc[] = {"sum", "count", "min", "max", "average"};
const char *const kShape[] = {"rectangle", "roundrect", "ellipse", "horline", "vertline"};
const char *const kLine[] = {"top", "bottom", "left", "right"};

template <size_t N>
int indexOf(const char *const (&names)[N], const QString &v, const char *what)
{
    for (size_t i = 0; i < N; ++i)
        if (v == QLatin1String(names[i]))
            return int(i);
    throw Exception(QStringLiteral("Layout inválido: %1 \"%2\".").arg(QLatin1String(what), v));
}

class Writer {
public:
    explicit Writer(const Pipelines &p) : m_pipelines(p) {}
    QString out;

    void report(TCustomReport *r)
    {
        const TReportPage &pg = r->Page;
        line(QStringLiteral("report"), {{"title", r->ReportTitle}});
        line(QStringLiteral("page"), {{"width", num(pg.PaperWidth)}, {"height", num(pg.PaperHeight)},
                                      {"orientation", pg.Orientation == TPrintOrientation::poLandscape ? "landscape" : "portrait"},
                                      {"left", num(pg.LeftMargin)}, {"top", num(pg.TopMargin)}, {"right", num(pg.RightMargin)},
                                      {"bottom", num(pg.BottomMargin)}, {"paper", pg.PaperName}});
        if (r->DataSet)
            line(QStringLiteral("pipeline"), {{"name", pipelineName(r->DataSet)}});
        const QList<TReportGroup *> groups = r->Groups();
        for (TReportGroup *g : groups)
            line(QStringLiteral("group"), {{"break", g->BreakName}, {"newpage", g->NewPage ? "1" : "0"}});
        for (int t = 0; t <= int(TBandType::rbPageFooter); ++t) {
            const auto type = TBandType(t);
            if (type == TBandType::rbGroupHeader || type == TBandType::rbGroupFooter) {
                for (int gi = 0; gi < groups.size(); ++gi)
                    band(type == TBandType::rbGroupHeader ? groups[gi]->Header() : groups[gi]->Footer(), gi);
            } else if (TReportBand *b = r->FindBand(type)) {
                band(b, -1);
            }
        }
    }

private:
    const Pipelines &m_pipelines;
    int m_depth = 0;

    QString pipelineName(TDataSet *ds) const
    {
        for (auto it = m_pipelines.begin(); it != m_pipelines.end(); ++it)
            if (it.value() == ds)
                return it.key();
        throw Exception(QStringLiteral("Layout: conjunto de dados sem pipeline."));
    }

    void line(const QString &kw, const QList<QPair<QString, QString>> &attrs)
    {
        out += QString(m_depth * 2, QLatin1Char(' ')) + kw;
        for (const auto &a : attrs)
            out += QLatin1Char(' ') + a.first + QLatin1Char('=') + enc(a.second);
        out += QLatin1Char('\n');
    }

    void band(TReportBand *b, int group)
    {
        QList<QPair<QString, QString>> a{{"type", QLatin1String(kBandNames[int(b->BandType())])}, {"height", num(b->Height)},
                                         {"visible", b->Visible ? "1" : "0"}};
        if (group >= 0)
            add(a, "group", QString::number(group));
        if (b->Color.isValid())
            add(a, "color", b->Color.name());
        line(QStringLiteral("band"), a);
        const QList<TReportGroup *> groups = b->Report()->Groups();
        for (TReportComponent *c : b->Components())
            component(c, groups);
    }

    void component(TReportComponent *c, const QList<TReportGroup *> &groups)
    {
        QList<QPair<QString, QString>> a{{"name", c->Name()}, {"left", num(c->Left)}, {"top", num(c->Top)},
                                         {"width", num(c->Width)}, {"height", num(c->Height)}, {"visible", c->Visible ? "1" : "0"},
                                         {"font", c->Font.family() + QLatin1Char('|') + num(c->Font.pointSizeF()) + QLatin1Char('|')
                                                      + (c->Font.bold() ? "b" : "") + (c->Font.italic() ? "i" : "") + (c->Font.underline() ? "u" : "")},
                                         {"fontcolor", c->FontColor.name()}, {"align", QLatin1String(kAlign[int(c->Alignment)])}};
        if (!c->Transparent)
            add(a, "color", c->Color.name());
        auto ds = [&](TDataSet *d) {
            if (d)
                add(a, "pipeline", pipelineName(d));
        };
        auto text = [&](TReportText *t) {
            add(a, "autosize", t->AutoSize ? "1" : "0");
            add(a, "wordwrap", t->WordWrap ? "1" : "0");
        };
        QString kw;
        if (auto *x = qobject_cast<TReportLabel *>(c)) {
            kw = QStringLiteral("label"); text(x); add(a, "caption", x->Caption);
        } else if (auto *x = qobject_cast<TReportDBText *>(c)) {
            kw = QStringLiteral("dbtext"); text(x); ds(x->DataSet); add(a, "field", x->DataField); add(a, "format", x->DisplayFormat);
        } else if (auto *x = qobject_cast<TReportDBMemo *>(c)) {
            kw = QStringLiteral("dbmemo"); text(x); ds(x->DataSet); add(a, "field", x->DataField); add(a, "stretch", x->Stretch ? "1" : "0");
        } else if (auto *x = qobject_cast<TReportMemo *>(c)) {
            kw = QStringLiteral("memo"); text(x); add(a, "lines", x->Lines.join(QLatin1Char('\n'))); add(a, "stretch", x->Stretch ? "1" : "0");
        } else if (auto *x = qobject_cast<TReportSysData *>(c)) {
            kw = QStringLiteral("sysdata"); text(x); add(a, "data", QLatin1String(kSys[int(x->Data)])); add(a, "text", x->Text); add(a, "format", x->DisplayFormat);
        } else if (auto *x = qobject_cast<TReportDBCalc *>(c)) {
            kw = QStringLiteral("calc"); text(x); ds(x->DataSet); add(a, "field", x->DataField); add(a, "type", QLatin1String(kCalc[int(x->CalcType)]));
            add(a, "format", x->DisplayFormat);
            if (x->ResetGroup)
                add(a, "resetgroup", QString::number(groups.indexOf(x->ResetGroup)));
        } else if (auto *x = qobject_cast<TReportDBImage *>(c)) {
            kw = QStringLiteral("dbimage"); ds(x->DataSet); add(a, "field", x->DataField); imageFlags(a, x);
        } else if (auto *x = qobject_cast<TReportImage *>(c)) {
            kw = QStringLiteral("image"); imageFlags(a, x);
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            if (!x->Picture.isNull())
                x->Picture.save(&buf, "PNG");
            add(a, "data", QString::fromLatin1(png.toBase64()));
        } else if (auto *x = qobject_cast<TReportShape *>(c)) {
            kw = QStringLiteral("shape"); add(a, "kind", QLatin1String(kShape[int(x->Shape)])); add(a, "pen", num(x->PenWidth));
            add(a, "pencolor", x->PenColor.name()); add(a, "brush", x->BrushColor.isValid() ? x->BrushColor.name() : QString());
            add(a, "stretch", x->StretchWithParent ? "1" : "0");
        } else if (auto *x = qobject_cast<TReportLine *>(c)) {
            kw = QStringLiteral("line"); add(a, "position", QLatin1String(kLine[int(x->Position)])); add(a, "pen", num(x->PenWidth));
            add(a, "pencolor", x->PenColor.name()); add(a, "stretch", x->StretchWithParent ? "1" : "0");
        } else if (auto *x = qobject_cast<TReportSubReport *>(c)) {
            line(QStringLiteral("subreport"), a);
            line(QStringLiteral("begin"), {});
            ++m_depth;
            report(x->Report());
            --m_depth;
            line(QStringLiteral("end"), {});
            return;
        } else {
            throw Exception(QStringLiteral("Layout: componente não suportado."));
        }
        line(kw, a);
    }

    static void imageFlags(QList<QPair<QString, QString>> &a, TReportImage *x)
    {
        add(a, "stretch", x->Stretch ? "1" : "0");
        add(a, "keepaspect", x->KeepAspect ? "1" : "0");
        add(a, "center", x->Center ? "1" : "0");
    }
};

class Reader {
public:
    Reader(const QStringList &lines, const Pipelines &p) : m_lines(lines), m_pipelines(p) {}

    void report(TCustomReport *r, bool nested)
    {
        TReportBand *band = nullptr;
        while (m_pos < m_lines.size()) {
            const QString raw = m_lines[m_pos++].trimmed();
            if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
                continue;
            QString kw;
            const Attrs a = parse(raw, kw);
            if (kw == QLatin1String("end")) {
                if (!nested)
                    bad(kw);
                return;
            }
            if (kw == QLatin1String("report")) {
                r->ReportTitle = a.value(QStringLiteral("title"));
            } else if (kw == QLatin1String("page")) {
                r->Page.PaperWidth = dbl(a, "width", 210);
                r->Page.PaperHeight = dbl(a, "height", 297);
                r->Page.Orientation = a.value(QStringLiteral("orientation")) == QLatin1String("landscape") ? TPrintOrientation::poLandscape
                                                                                                           : TPrintOrientation::poPortrait;
                r->Page.LeftMargin = dbl(a, "left", 10);
                r->Page.TopMargin = dbl(a, "top", 10);
                r->Page.RightMargin = dbl(a, "right", 10);
                r->Page.BottomMargin = dbl(a, "bottom", 10);
                r->Page.PaperName = a.value(QStringLiteral("paper"));
            } else if (kw == QLatin1String("pipeline")) {
                r->DataSet = pipeline(a.value(QStringLiteral("name")));
            } else if (kw == QLatin1String("group")) {
                r->AddGroup(a.value(QStringLiteral("break")))->NewPage = flag(a, "newpage");
            } else if (kw == QLatin1String("band")) {
                const auto type = TBandType(indexOf(kBandNames, a.value(QStringLiteral("type")), "banda"));
                if (type == TBandType::rbGroupHeader || type == TBandType::rbGroupFooter) {
                    TReportGroup *g = group(r, a.value(QStringLiteral("group")));
                    band = type == TBandType::rbGroupHeader ? g->Header() : g->Footer();
                } else {
                    band = r->Band(type);
                }
                band->Height = dbl(a, "height", 0);
                band->Visible = flag(a, "visible", true);
                if (a.contains(QStringLiteral("color")))
                    band->Color = QColor(a.value(QStringLiteral("color")));
            } else {
                if (!band)
                    bad(kw);
                component(band, kw, a);
            }
        }
        if (nested)
            throw Exception(QStringLiteral("Layout inválido: sub-relatório sem \"end\"."));
    }

private:
    const QStringList &m_lines;
    const Pipelines &m_pipelines;
    int m_pos = 0;

    [[noreturn]] static void bad(const QString &kw) { throw Exception(QStringLiteral("Layout inválido: linha \"%1\" fora de lugar.").arg(kw)); }

    static Attrs parse(const QString &raw, QString &kw)
    {
        const QStringList parts = raw.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        kw = parts.value(0);
        Attrs a;
        for (int i = 1; i < parts.size(); ++i) {
            const int eq = parts[i].indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw Exception(QStringLiteral("Layout inválido: \"%1\".").arg(parts[i]));
            a.insert(parts[i].left(eq), QUrl::fromPercentEncoding(parts[i].mid(eq + 1).toLatin1()));
        }
        return a;
    }
    static double dbl(const Attrs &a, const char *k, double def)
    {
        const QString v = a.value(QLatin1String(k));
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Layout inválido: %1=\"%2\".").arg(QLatin1String(k), v));
        return d;
    }
    static bool flag(const Attrs &a, const char *k, bool def = false)
    {
        const QString v = a.value(QLatin1String(k));
        return v.isEmpty() ? def : v == QLatin1String("1");
    }
    TDataSet *pipeline(const QString &name) const
    {
        TDataSet *d = m_pipelines.value(name);
        if (!d)
            throw Exception(QStringLiteral("Layout: pipeline \"%1\" não encontrado.").arg(name));
        return d;
    }
    static TReportGroup *group(TCustomReport *r, const QString &index)
    {
        bool ok = false;
        const int i = index.toInt(&ok);
        if (!ok || i < 0 || i >= r->Groups().size())
            throw Exception(QStringLiteral("Layout inválido: grupo \"%1\".").arg(index));
        return r->Groups()[i];
    }

    void component(TReportBand *band, const QString &kw, const Attrs &a)
    {
        TReportComponent *c = nullptr;
        auto text = [&](TReportText *t) {
            t->AutoSize = flag(a, "autosize");
            t->WordWrap = flag(a, "wordwrap");
            c = t;
        };
        auto ds = [&]() -> TDataSet * { return a.contains(QStringLiteral("pipeline")) ? pipeline(a.value(QStringLiteral("pipeline"))) : nullptr; };
        const QString field = a.value(QStringLiteral("field"));
        if (kw == QLatin1String("label")) {
            auto *x = new TReportLabel(band, a.value(QStringLiteral("caption"))); text(x);
        } else if (kw == QLatin1String("dbtext")) {
            auto *x = new TReportDBText(band, field); text(x); x->DataSet = ds(); x->DisplayFormat = a.value(QStringLiteral("format"));
        } else if (kw == QLatin1String("dbmemo")) {
            auto *x = new TReportDBMemo(band, field); text(x); x->DataSet = ds(); x->Stretch = flag(a, "stretch");
        } else if (kw == QLatin1String("memo")) {
            auto *x = new TReportMemo(band); text(x); x->Lines = a.value(QStringLiteral("lines")).split(QLatin1Char('\n')); x->Stretch = flag(a, "stretch");
        } else if (kw == QLatin1String("sysdata")) {
            auto *x = new TReportSysData(band, TSysDataKind(indexOf(kSys, a.value(QStringLiteral("data")), "dado"))); text(x);
            x->Text = a.value(QStringLiteral("text")); x->DisplayFormat = a.value(QStringLiteral("format"));
        } else if (kw == QLatin1String("calc")) {
            auto *x = new TReportDBCalc(band, field, TCalcType(indexOf(kCalc, a.value(QStringLiteral("type")), "cálculo"))); text(x);
            x->DataSet = ds(); x->DisplayFormat = a.value(QStringLiteral("format"));
            if (a.contains(QStringLiteral("resetgroup")))
                x->ResetGroup = group(band->Report(), a.value(QStringLiteral("resetgroup")));
        } else if (kw == QLatin1String("dbimage")) {
            auto *x = new TReportDBImage(band, field); x->DataSet = ds(); image(x, a); c = x;
        } else if (kw == QLatin1String("image")) {
            auto *x = new TReportImage(band); image(x, a);
            x->Picture = QImage::fromData(QByteArray::fromBase64(a.value(QStringLiteral("data")).toLatin1()));
            c = x;
        } else if (kw == QLatin1String("shape")) {
            auto *x = new TReportShape(band, TShapeType(indexOf(kShape, a.value(QStringLiteral("kind")), "forma")));
            x->PenWidth = dbl(a, "pen", 0.25); x->PenColor = QColor(a.value(QStringLiteral("pencolor"), QStringLiteral("#000000")));
            if (!a.value(QStringLiteral("brush")).isEmpty())
                x->BrushColor = QColor(a.value(QStringLiteral("brush")));
            x->StretchWithParent = flag(a, "stretch"); c = x;
        } else if (kw == QLatin1String("line")) {
            auto *x = new TReportLine(band, TLinePosition(indexOf(kLine, a.value(QStringLiteral("position")), "posição")));
            x->PenWidth = dbl(a, "pen", 0.25); x->PenColor = QColor(a.value(QStringLiteral("pencolor"), QStringLiteral("#000000")));
            x->StretchWithParent = flag(a, "stretch"); c = x;
        } else if (kw == QLatin1String("subreport")) {
            auto *x = new TReportSubReport(band);
            c = x;
            if (m_pos >= m_lines.size() || m_lines[m_pos].trimmed() != QLatin1String("begin"))
                throw Exception(QStringLiteral("Layout inválido: sub-relatório sem \"begin\"."));
            ++m_pos;
            report(x->Report(), true);
        } else {
            throw Exception(QStringLiteral("Layout inválido: componente \"%1\".").arg(kw));
        }
        c->SetName(a.value(QStringLiteral("name")));
        c->Left = dbl(a, "left", 0);
        c->Top = dbl(a, "top", 0);
        c->Width = dbl(a, "width", 20);
        c->Height = dbl(a, "height", 5);
        c->Visible = flag(a, "visible", true);
        const QStringList f = a.value(QStringLiteral("font")).split(QLatin1Char('|'));
        if (f.size() == 3) {
            QFont font(f[0]);
            if (f[1].toDouble() > 0)
                font.setPointSizeF(f[1].toDouble());
            font.setBold(f[2].contains(QLatin1Char('b')));
            font.setItalic(f[2].contains(QLatin1Char('i')));
            font.setUnderline(f[2].contains(QLatin1Char('u')));
            c->Font = font;
        }
        if (a.contains(QStringLiteral("fontcolor")))
            c->FontColor = QColor(a.value(QStringLiteral("fontcolor")));
        if (a.contains(QStringLiteral("color"))) {
            c->Transparent = false;
            c->Color = QColor(a.value(QStringLiteral("color")));
        }
        if (a.contains(QStringLiteral("align")))
            c->Alignment = TAlignment(indexOf(kAlign, a.value(QStringLiteral("align")), "alinhamento"));
    }

    static void image(TReportImage *x, const Attrs &a)
    {
        x->Stretch = flag(a, "stretch");
        x->KeepAspect = flag(a, "keepaspect");
        x->Center = flag(a, "center");
    }
};

const char kHeader[] = "NOVRA-REPORT 1";

}  // namespace

QByteArray saveTemplate(TCustomReport *report, const Pipelines &pipelines)
{
    Writer w(pipelines);
    w.out = QLatin1String(kHeader) + QLatin1Char('\n');
    w.report(report);
    return w.out.toUtf8();
}

void loadTemplate(TCustomReport *report, const QByteArray &text, const Pipelines &pipelines)
{
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String(kHeader))
        throw Exception(QStringLiteral("Layout inválido: formato desconhecido."));
    lines.removeFirst();
    Reader r(lines, pipelines);
    r.report(report, false);
}

}  // namespace rpt
