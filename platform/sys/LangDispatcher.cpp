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
