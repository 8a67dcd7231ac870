#pragma once
// A read-only settings file in the INI layout: Windows-1252 text, "[SECTION]" lines and
// "key=value" lines. Section and key names match without regard to the case of a-z.
#include <QByteArray>
#include <QString>

#include <map>

class TAsennusIni
{
public:
    TAsennusIni() = default;
    // Reads the file; a missing or unreadable file reads as empty.
    explicit TAsennusIni(const QString& path);

    static TAsennusIni FromBytes(const QByteArray& bytes);
    static QString DecodeCp1252(const QByteArray& bytes);

    // The value as written after "=", or `fallback` when the section or key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;

private:
    // Keyed by the folded section name, then the folded key; the first occurrence wins.
    std::map<QString, std::map<QString, QString>> m_sections;
};

// Upper-cases a-z only, as the system compares names.
QString FoldAsciiUpper(const QString& text);
