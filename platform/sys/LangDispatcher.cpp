#include "sys/LangDispatcher.h"

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language < 1 || language > LangNames.size())
        language = 1;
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
    return t.value(Language() - 1, t.value(0));
}

void TsiLang::apply()
{
    for (const auto &c : m_captions)
        c.first(c.second.value(Language() - 1, c.second.value(0)));
}
