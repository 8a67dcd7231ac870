/*
 * gtest looks up these PrintTo overloads by argument type and prints QString and QStringList
 * values as quoted UTF-8 in assertion output.
 */
#pragma once
// Readable Qt texts in test failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{ ";
    for (const QString& t : texts)
        *os << '"' << t.toStdString() << "\" ";
    *os << "}";
}
