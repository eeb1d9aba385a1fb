#pragma once
// A small INI text: sections and keys kept in file order, as the preference blobs and the control
// localizer file are written.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TIniFile {
public:
    TIniFile() = default;
    static TIniFile fromText(const QString &text);
    static TIniFile fromFile(const QString &path);  // an absent file reads as empty

    QString ReadString(const QString &section, const QString &key, const QString &fallback) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteBool(const QString &section, const QString &key, bool value);
    QStringList Sections() const;
    QStringList Keys(const QString &section) const;
    QString text() const;
    bool save(const QString &path) const;

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> values;
    };
    const Section *find(const QString &name) const;
    std::vector<Section> m_sections;
};
