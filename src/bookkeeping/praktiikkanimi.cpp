/*
 * Checks that stand between a typed practitioner name and a folder. One is a filter applied while
 * typing, one a folder-name test, one a duplicate test and one a code-page test. Each takes only
 * the text it is given and returns a cleaned string, a verdict or a message.
 */
#include "praktiikkanimi.h"

#include "core/apufunktiot.h"
#include "core/cp1252.h"

#include <algorithm>

const QString TPraktiikkanimi::ForbiddenCharacters =
    QStringLiteral("/*\\?+\"'%#$~^!@\u00A8=<>:;|\u00B4`");

const QString TPraktiikkanimi::SpecialCharacterMessage =
    QStringLiteral("Ammatinharjoittajan nimessä ei saa käyttää erikoismerkkejä!");

QString TPraktiikkanimi::RemoveForbidden(const QString& text)
{
    QString result;
    // Reserving the input's size covers the most the result can hold, since characters are only
    // ever dropped.
    result.reserve(text.size());
    for (QChar c : text)
        if (!ForbiddenCharacters.contains(c))
            result += c;
    return result;
}

bool TPraktiikkanimi::IsSafeFolderName(const QString& name)
{
    const QString t = name.trimmed();
    // Refusing a leading dot also refuses "." and "..", which name the folder itself and its
    // parent.
    if (t.isEmpty() || t.startsWith(QLatin1Char('.')))
        return false;
    return std::none_of(t.begin(), t.end(), [](QChar c) {
        // Both separators and ':' are refused on every platform, so a name that is safe on one
        // system is safe on all of them.
        return c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control;
    });
}

bool TPraktiikkanimi::IsNewName(const QString& name, const QStringList& names)
{
    // An empty list makes every name new.
    return std::none_of(names.begin(), names.end(),
                        [&](const QString& listed) { return SameTextAZ(listed, name); });
}

QString TPraktiikkanimi::CodePageError(const QString& name)
{
    // Judged on the trimmed name. An empty result means every character can be encoded, and no
    // message is given.
    const QString character = TCp1252::UnencodableCharacter(name.trimmed());
    if (character.isEmpty())
        return {};
    return QStringLiteral("Merkkiä \"%1\" ei voi käyttää ammatinharjoittajan nimessä!")
        .arg(character);
}
