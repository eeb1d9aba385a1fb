/*
 * Holds the active interface language, counted from 1, and passes each change on to the forms.
 * SetActiveLanguage switches Qt's locale and translator first and then emits languageChanged, on
 * which a connected TsiLang runs its caption setters again. TcxLocalizer works apart from this: it
 * counts languages from 0 by INI section and follows its own Language and Active fields.
 */
#include "sys/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

// Qt's own texts (standard buttons, calendar month and day names) in the interface language, from
// the translations the system installs with Qt (Debian's qt6-translations-l10n).
static void applyQtLanguage(int language)
{
    static const char *const locales[] = {"pt_BR", "es_ES", "en_US"};
    const QLocale locale(QString::fromLatin1(locales[language - 1]));
    QLocale::setDefault(locale);
    if (!QCoreApplication::instance())
        return;
    // The translator is a child of the application and dies with it; QPointer then reads as null
    // instead of dangling.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto *t = new QTranslator(QCoreApplication::instance());
    if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        installed = t;
    } else {
        delete t;
    }
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language < 1 || language > LangNames.size())
        language = 1;
    // Runs even when the language stays the same: m_active starts at 1, so a first call with 1
    // would otherwise never set Qt's locale.
    applyQtLanguage(language);
    if (language == m_active)
        return;
    m_active = language;
    emit languageChanged(language);
}

void TcxLocalizer::LoadFromFile(const QString &path)
{
    m_ini = TIniFile::fromFile(path);
}

QString TcxLocalizer::Translate(const QString &key, const QString &builtIn) const
{
    const QStringList langs = m_ini.Sections();
    if (!Active || Language < 0 || Language >= langs.size())
        return builtIn;
    return m_ini.ReadString(langs[Language], key, builtIn);
}

void TsiLang::SetDispatcher(TsiLangDispatcher *dispatcher)
{
    // Without this the form would go on following the former dispatcher too.
    if (m_dispatcher)
        disconnect(m_dispatcher, nullptr, this, nullptr);
    m_dispatcher = dispatcher;
    if (dispatcher)
        connect(dispatcher, &TsiLangDispatcher::languageChanged, this, [this] { apply(); });
    apply();
}

void TsiLang::AddString(const QString &id, const QString &pt, const QString &es, const QString &en) { m_strings.insert(id, {pt, es, en}); }

void TsiLang::AddCaption(std::function<void(const QString &)> setter, const QString &pt, const QString &es, const QString &en)
{
    m_captions.append({setter, {pt, es, en}});
    setter(QStringList{pt, es, en}.value(Language() - 1, pt));
}

int TsiLang::Language() const { return m_dispatcher ? m_dispatcher->ActiveLanguage() : 1; }

QString TsiLang::GetText(const QString &id) const
{
    const QStringList t = m_strings.value(id);
    // A missing language falls back to the first text, and an unknown id gives an empty string,
    // since its list is empty.
    return t.value(Language() - 1, t.value(0));
}

void TsiLang::apply()
{
    for (const auto &c : m_captions)
        c.first(c.second.value(Language() - 1, c.second.value(0)));
}
