#include "print/PageFonts.h"

#include <QStringList>

namespace prn {

namespace {

struct Mapping {
    const char *named;
    const char *family;
    const char *fallback;  // characters the family lacks
};

// Liberation has Arial's, Times New Roman's and Courier New's metrics; the generic names take
// DejaVu, the system's own default, fixed here so that a preferred font elsewhere cannot move them.
const Mapping kMappings[] = {
    {"Arial", "Liberation Sans", "DejaVu Sans"},
    {"Helvetica", "Liberation Sans", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
    {"Times", "Liberation Serif", "DejaVu Serif"},
    {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
    {"Courier", "Liberation Mono", "DejaVu Sans Mono"},
    {"Sans", "DejaVu Sans", nullptr},
    {"Sans Serif", "DejaVu Sans", nullptr},
    {"sans-serif", "DejaVu Sans", nullptr},
    {"Serif", "DejaVu Serif", nullptr},
    {"Monospace", "DejaVu Sans Mono", nullptr},
};

const Mapping *mappingOf(const QString &family)
{
    for (const Mapping &m : kMappings)
        if (family.compare(QLatin1String(m.named), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

}  // namespace

QFont pageFont(const QFont &font)
{
    QFont f = font;
    if (const Mapping *m = mappingOf(font.family().trimmed())) {
        QStringList families{QString::fromLatin1(m->family)};
        if (m->fallback)
            families << QString::fromLatin1(m->fallback);
        f.setFamilies(families);
    }
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace prn
