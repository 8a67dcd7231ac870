#pragma once
// The one exception type of the program. It carries the exact text the user sees in the
// general error display ("Unable to write to %s", "'%s' is not a valid integer value").
#include <QString>
#include <stdexcept>

class EPelmaroError : public std::runtime_error {
public:
    explicit EPelmaroError(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

// A record file the file system refused to write or erase.
[[noreturn]] inline void ThrowWriteError(const QString& path)
{
    throw EPelmaroError(QStringLiteral("Unable to write to %1").arg(path));
}

// A text that should have been an integer.
[[noreturn]] inline void ThrowConversionError(const QString& text)
{
    throw EPelmaroError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
