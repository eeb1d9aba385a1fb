#pragma once
// The interface-language dispatcher (1 Portuguese, 2 Spanish, 3 English) and the control
// localizer that takes its strings from "traducaodevexpress.ini".
#include "sys/Component.h"
#include "sys/IniFile.h"

#include <QMap>
#include <QStringList>
#include <functional>

class TsiLangDispatcher : public TComponent {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *owner = nullptr) : TComponent(owner) {}
    QStringList LangNames{QStringLiteral("Português"), QStringLiteral("Español"), QStringLiteral("English")};
    int ActiveLanguage() const { return m_active; }
    void SetActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int m_active = 1;
};

// A form's translations: texts by entry ("IDS_0") and control captions, each in the three
// languages, switched with the dispatcher's active language.
class TsiLang : public TComponent {
    Q_OBJECT
public:
    explicit TsiLang(QObject *owner = nullptr) : TComponent(owner) {}
    void SetDispatcher(TsiLangDispatcher *dispatcher);
    void AddString(const QString &id, const QString &pt, const QString &es, const QString &en);
    // A caption set through its setter whenever the language changes (now included).
    void AddCaption(std::function<void(const QString &)> setter, const QString &pt, const QString &es, const QString &en);
    QString GetText(const QString &id) const;
    int Language() const;

private:
    void apply();
    TsiLangDispatcher *m_dispatcher = nullptr;
    QMap<QString, QStringList> m_strings;
    QList<QPair<std::function<void(const QString &)>, QStringList>> m_captions;
};

class TcxLocalizer : public TComponent {
    Q_OBJECT
public:
    explicit TcxLocalizer(QObject *owner = nullptr) : TComponent(owner) {}
    void LoadFromFile(const QString &path);
    // Languages are the file's sections, counted from 0 in file order.
    QStringList Languages() const { return m_ini.Sections(); }
    int Language = 0;
    bool Active = false;
    // The localized text of a control-library string, or the built-in English one.
    QString Translate(const QString &key, const QString &builtIn) const;

private:
    TIniFile m_ini;
};
