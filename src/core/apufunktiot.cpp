#include "core/apufunktiot.h"
#include "core/tekstiluku.h"

#include "core/pm3error.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

// MinGW's default printf reads a long double as a double; its own one reads all 80 bits.
#if defined(__MINGW32__)
#define PM3_SNPRINTF __mingw_snprintf
#else
#define PM3_SNPRINTF std::snprintf
#endif

namespace
{

char16_t FoldAZ(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The platform's reading of an integer text: leading blanks, an optional sign, at least one
// digit and nothing after (a trailing blank makes it no integer). False on overflow.
bool ReadInt64(QStringView text, qint64& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    // Accumulated negatively so that the most negative value fits.
    qint64 acc = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
        const int digit = text[i].unicode() - u'0';
        if (acc < (lowest + digit) / 10)
            return false;
        acc = acc * 10 - digit;
    }
    if (!negative && acc == lowest)
        return false;
    value = negative ? acc : -acc;
    return true;
}

bool ReadInt(QStringView text, int& value)
{
    qint64 wide = 0;
    if (!ReadInt64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    value = int(wide);
    return true;
}

// Copy(text, from, count) with a 1-based start, clipped to the text.
QStringView Part(QStringView text, qsizetype from, qsizetype count)
{
    const qsizetype start = from - 1;
    if (start >= text.size())
        return {};
    return text.mid(start, std::min(count, text.size() - start));
}

QString Padded(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// "." in front of every digit that starts a new group of three, counted from the right.
QString GroupDigits(QStringView digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// "1234567,89" -> "1.234.567,89"; a leading "-" stays in front.
QString GroupMoneyText(const QString& money)
{
    const bool negative = money.startsWith(QLatin1Char('-'));
    const QStringView body = QStringView(money).mid(negative ? 1 : 0);
    const qsizetype comma = body.indexOf(QLatin1Char(','));
    QString out = negative ? QStringLiteral("-") : QString();
    out += GroupDigits(body.left(comma));
    out += body.mid(comma);
    return out;
}

// A non-negative decimal number held as text: value = 0.digits x 10^point. Rounding works on
// these digits, so no binary multiplication can move a cent.
struct TDecimalDigits {
    std::string digits; // no leading zero; empty for zero
    int point = 0;

    // Keeps `decimals` digits after the decimal point, half away from zero.
    void RoundTo(int decimals)
    {
        const long long keep = static_cast<long long>(point) + decimals;
        if (keep >= static_cast<long long>(digits.size()))
            return;
        if (keep < 0) {
            digits.clear();
            return;
        }
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (!up)
            return;
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }

    char DigitAt(long long index) const
    {
        return (index < 0 || index >= static_cast<long long>(digits.size()))
                   ? '0'
                   : digits[size_t(index)];
    }

    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The exact decimal digits of a finite, positive magnitude, as far as rounding to cents can
// depend on them. A long double of at least 0.001 has at most 73 binary fractional digits, so
// 25 digits past the last place that rounding inspects tell a true tie from a near one.
TDecimalDigits DecimalDigits(Extended magnitude)
{
    const int binaryExponent = std::ilogb(magnitude);
    const int decimalEstimate = binaryExponent > 0 ? int(binaryExponent * 0.30103) + 1 : 0;
    const int precision = std::max(40, decimalEstimate + 30);
    std::string buffer(size_t(precision) + 16, '\0');
    const int length = PM3_SNPRINTF(buffer.data(), buffer.size(), "%.*Le", precision, magnitude);
    buffer.resize(size_t(std::max(length, 0)));

    TDecimalDigits result;
    const size_t e = buffer.find('e');
    if (e == std::string::npos)
        return result;
    result.digits.reserve(size_t(precision) + 1);
    for (size_t i = 0; i < e; ++i) {
        if (buffer[i] >= '0' && buffer[i] <= '9')
            result.digits += buffer[i];
    }
    result.point = std::atoi(buffer.c_str() + e + 1) + 1;
    return result;
}

// Cents of a value: rounded first to N significant digits, N = max(9, integer digits + 2),
// then to two decimals, both half away from zero. Below 10^7 this is the classic nine-digit
// rounding; above it the value rounds straight to cents, so no amount loses its cents.
TDecimalDigits MoneyDigits(Extended magnitude)
{
    if (!(magnitude >= Extended(0.001)) || !std::isfinite(magnitude))
        return {}; // nine significant digits of anything smaller round to 0,00
    TDecimalDigits decimal = DecimalDigits(magnitude);
    const int leadingExponent = decimal.point - 1;
    const int significant = std::max(9, leadingExponent + 1 + 2);
    decimal.RoundTo(significant - 1 - leadingExponent);
    decimal.RoundTo(2);
    return decimal;
}

const char* const monthNames[] = {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu",
                                  "Toukokuu", "Kesäkuu",  "Heinäkuu",  "Elokuu",
                                  "Syyskuu",  "Lokakuu",  "Marraskuu", "Joulukuu"};
const char* const monthShortNames[] = {"Tammi", "Helmi", "Maalis", "Huhti", "Touko",  "Kesä",
                                       "Heinä", "Elo",   "Syys",   "Loka",  "Marras", "Joulu"};

int DaysInMonth(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    default:
        return 31;
    }
}

QString StripTrailingSeparator(const QString& path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path.left(path.size() - 1);
    return path;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

// The user's own trash of the desktop (freedesktop.org): under $XDG_DATA_HOME, or under
// $HOME/.local/share. A relative or missing folder in these variables does not count, so the
// trash can never land in the working folder (the program folder). Empty when there is none.
QString HomeTrash()
{
    const auto absoluteFolder = [](const QString& path) {
        return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
    };
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!absoluteFolder(dataHome)) {
        // A home of "/" is the home of a system account, not a user's.
        const QString home = qEnvironmentVariable("HOME");
        if (!absoluteFolder(home) || QDir::cleanPath(home) == QStringLiteral("/"))
            return {};
        dataHome = home + QStringLiteral("/.local/share");
    }
    const QString trash = QDir::cleanPath(dataHome + QStringLiteral("/Trash"));
    QDir dir;
    if (!dir.mkpath(trash + QStringLiteral("/files")) ||
        !dir.mkpath(trash + QStringLiteral("/info")))
        return {};
    return trash;
}

// A copy of a file or folder with everything in it; links are copied as links.
bool CopyTree(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (info.isSymLink())
        return QFile::link(info.symLinkTarget(), to);
    if (!info.isDir())
        return QFile::copy(from, to);
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!CopyTree(entry.filePath(), to + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return true;
}

bool RemoveTree(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

TTrashResult MoveToHomeTrash(const QString& target)
{
    const QString source = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    const QString trash = HomeTrash();
    if (trash.isEmpty())
        return TTrashResult::NoTrash;
    // The trash itself, or a folder holding it, cannot go into it.
    if (trash == source || trash.startsWith(source + QLatin1Char('/')))
        return TTrashResult::Failed;
    // A free name: its info file is made first, so two deletions never take one name.
    const QString name = QFileInfo(source).fileName();
    QString trashName;
    QFile info;
    for (int n = 1;; ++n) {
        if (n > 10000)
            return TTrashResult::Failed;
        trashName = n == 1 ? name : QStringLiteral("%1.%2").arg(name).arg(n);
        if (QFileInfo::exists(trash + QStringLiteral("/files/") + trashName))
            continue;
        info.setFileName(trash + QStringLiteral("/info/") + trashName +
                         QStringLiteral(".trashinfo"));
        if (info.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!info.exists())
            return TTrashResult::Failed;
    }
    const QByteArray text =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source, "/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() +
        "\n";
    const bool written = info.write(text) == text.size();
    info.close();
    const QString destination = trash + QStringLiteral("/files/") + trashName;
    if (written && QDir().rename(source, destination))
        return TTrashResult::Trashed;
    // The trash on another file system: a copy, then the original removed. A removal that
    // stops half-way leaves the whole copy in the trash.
    if (written && CopyTree(source, destination))
        return RemoveTree(source) ? TTrashResult::Trashed : TTrashResult::Failed;
    RemoveTree(destination);
    info.remove();
    return TTrashResult::Failed;
}

#endif

} // namespace

// ---- a-z case fold -----------------------------------------------------------------------

QString UpperAZ(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            out[i] = QChar(FoldAZ(c));
    }
    return out;
}

bool SameTextAZ(const QString& a, const QString& b)
{
    const QStringView x = QStringView(a).trimmed();
    const QStringView y = QStringView(b).trimmed();
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (FoldAZ(x[i].unicode()) != FoldAZ(y[i].unicode()))
            return false;
    }
    return true;
}

int CompareTextAZ(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = FoldAZ(a[i].unicode());
        const char16_t y = FoldAZ(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ---- number texts ------------------------------------------------------------------------

bool TApufunktiot::IsDigits(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!IsAsciiDigit(c))
            return false;
    }
    return true;
}

Extended TApufunktiot::ParseNumber(const QString& text, bool& error)
{
    const QStringView t = QStringView(text).trimmed();
    // An amount as stored ("1234,50") is read without a text of its own: up to 18 digits
    // always fit the 64 bits. The same look finds the first "." and the first ",".
    qint64 quick = 0;
    int count = 0;
    bool plain = true;
    qsizetype firstDot = -1, firstComma = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (IsAsciiDigit(c)) {
            if (++count <= 18)
                quick = quick * 10 + (c.unicode() - u'0');
        } else if (c == u'.') {
            if (firstDot < 0)
                firstDot = i;
        } else if (c == u',') {
            if (firstComma < 0)
                firstComma = i;
        } else {
            plain = false;
            break;
        }
    }
    if (!plain) {
        firstDot = t.indexOf(u'.');
        firstComma = t.indexOf(u',');
    }
    // The later of the first "." and the first "," is the decimal sign.
    const qsizetype decimalSign = std::max(firstDot, firstComma);
    const qsizetype decimals = decimalSign >= 0 ? t.size() - 1 - decimalSign : 0;
    Extended divisor = 1;
    for (qsizetype i = 0; i < decimals; ++i)
        divisor *= 10;
    if (plain && count > 0 && count <= 18) {
        error = false;
        return Extended(quick) / divisor;
    }

    QString digits;
    digits.reserve(t.size());
    for (QChar c : t) {
        if (c != u'.' && c != u',')
            digits += c;
    }
    // Strictly digits: a blank inside the number makes it unparsable, as a sign does.
    bool onlyDigits = !digits.isEmpty();
    for (QChar c : std::as_const(digits))
        onlyDigits = onlyDigits && IsAsciiDigit(c);
    if (!onlyDigits) {
        error = true;
        return 0;
    }
    qint64 whole = 0;
    if (!ReadInt64(digits, whole))
        ThrowConversionError(digits);
    error = false;
    return Extended(whole) / divisor;
}

Extended TApufunktiot::ParseNumber(const QString& text)
{
    bool error = false;
    const Extended value = ParseNumber(text, error);
    return error ? 0 : value;
}

Extended TApufunktiot::ParseSignedNumber(const QString& text, bool& error)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')))
        return -ParseNumber(t.mid(1), error);
    return ParseNumber(t, error);
}

bool TApufunktiot::IsNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    bool error = false;
    ParseNumber(text, error);
    return !error;
}

bool TApufunktiot::IsExactToTheCent(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    const qsizetype decimalSign = std::max(t.indexOf(u'.'), t.indexOf(u','));
    if (decimalSign < 0)
        return true;
    const QStringView decimals = t.mid(decimalSign + 1);
    return decimals.size() <= 2 && !decimals.contains(u'.') && !decimals.contains(u',');
}

bool TApufunktiot::IsAmount(const QString& text)
{
    try {
        return IsNumber(text) && IsExactToTheCent(text);
    } catch (const EPelmaroError&) {
        return false; // more digits than an amount can hold
    }
}

int ToInteger(const QString& text)
{
    bool ok = false;
    const int value = TextToInt(QStringView(text).trimmed(), &ok);
    if (!ok)
        ThrowConversionError(text);
    return value;
}

QString TApufunktiot::PadNumber(const QString& text, int width)
{
    qint64 number = 0;
    if (!ReadInt64(text, number))
        ThrowConversionError(text);
    if (number < 0) {
        // "-" then the digits padded, so the whole text still has the width.
        const QString digits = QString::number(number).mid(1);
        return QStringLiteral("-") +
               digits.rightJustified(std::max(0, width - 1), QLatin1Char('0'));
    }
    return Padded(number, width);
}

QString TApufunktiot::FormatMoney(Extended value)
{
    const TDecimalDigits cents = MoneyDigits(std::fabs(value));
    QString out;
    out.reserve(int(cents.digits.size()) + 4);
    if (value < 0 && !cents.IsZero())
        out += QLatin1Char('-');
    if (cents.point <= 0) {
        out += QLatin1Char('0');
    } else {
        for (int i = 0; i < cents.point; ++i)
            out += QLatin1Char(cents.DigitAt(i));
    }
    out += QLatin1Char(',');
    out += QLatin1Char(cents.DigitAt(cents.point));
    out += QLatin1Char(cents.DigitAt(static_cast<long long>(cents.point) + 1));
    return out;
}

int TApufunktiot::FormatMoneySplitSign(Extended value, QString& text)
{
    text = GroupMoneyText(FormatMoney(std::fabs(value)));
    return value < 0 ? -1 : 1;
}

QString TApufunktiot::FormatIntGrouped(qint64 value)
{
    // The magnitude as unsigned, so the most negative value has its digits too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString grouped = GroupDigits(QString::number(magnitude));
    return value < 0 ? QStringLiteral("-") + grouped : grouped;
}

QString TApufunktiot::FormatMoneyGrouped(Extended value)
{
    return GroupMoneyText(FormatMoney(value));
}

void TApufunktiot::ClearExtendedArray(TarrayOfExtended& values)
{
    values.clear();
}

// ---- dates -------------------------------------------------------------------------------

bool TApufunktiot::ValidateDate(const QString& text, QString& stored)
{
    stored.clear();
    const qsizetype firstPoint = text.indexOf(QLatin1Char('.'));
    if (firstPoint < 0)
        return false;
    const qsizetype secondPoint = text.indexOf(QLatin1Char('.'), firstPoint + 1);
    if (secondPoint < 0)
        return false;
    const QString dayText = text.left(firstPoint);
    const QString monthText = text.mid(firstPoint + 1, secondPoint - firstPoint - 1);
    const QString yearText = text.mid(secondPoint + 1);
    if (!IsDigits(dayText) || !IsDigits(monthText) || !IsDigits(yearText))
        return false;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!ReadInt(dayText, day) || !ReadInt(monthText, month) || !ReadInt(yearText, year))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    stored = Padded(year, 4) + Padded(month, 2) + Padded(day, 2);
    return true;
}

bool TApufunktiot::DateToStored(const QString& text, QString& stored)
{
    if (text.trimmed().isEmpty())
        return false;
    return ValidateDate(text, stored);
}

QString TApufunktiot::StoredToDate(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadInt(Part(stored, 1, 4), year) || !ReadInt(Part(stored, 5, 2), month) ||
        !ReadInt(Part(stored, 7, 2), day))
        return {};
    return QString::number(day) + QLatin1Char('.') + QString::number(month) + QLatin1Char('.') +
           QString::number(year);
}

bool TApufunktiot::NormaliseDate(const QString& text, QString& shown)
{
    QString stored;
    if (!ValidateDate(text, stored)) {
        shown.clear();
        return false;
    }
    shown = StoredToDate(stored);
    return true;
}

bool TApufunktiot::DateToMonth(const QString& text, QString& month)
{
    QString stored;
    if (!DateToStored(text, stored)) {
        month.clear();
        return false;
    }
    month = stored.left(6);
    return true;
}

QString TApufunktiot::NextMonth(const QString& month)
{
    const QString t = month.trimmed();
    int year = 0;
    int monthNumber = 0;
    if (!ReadInt(Part(t, 1, 4), year) || !ReadInt(Part(t, 5, 2), monthNumber))
        ThrowConversionError(month);
    if (++monthNumber > 12) {
        monthNumber = 1;
        ++year;
    }
    return Padded(year, 4) + Padded(monthNumber, 2);
}

bool TApufunktiot::SplitStoredDate(const QString& stored, int& year, int& month, int& day)
{
    year = month = day = 0;
    int y = 0;
    int m = 0;
    int d = 0;
    if (!ReadInt(Part(stored, 1, 4), y) || !ReadInt(Part(stored, 5, 2), m) ||
        !ReadInt(Part(stored, 7, 2), d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

int TApufunktiot::StoredMonth(const QString& stored)
{
    int month = 0;
    return ReadInt(Part(QStringView(stored).trimmed(), 5, 2), month) ? month : -1;
}

int TApufunktiot::DateInMonth(const QString& date, const QString& month)
{
    QString stored;
    qint64 wanted = 0;
    qint64 actual = 0;
    if (!ValidateDate(date, stored) || !ReadInt64(month, wanted) ||
        !ReadInt64(stored.left(6), actual))
        return -1;
    return actual == wanted ? 0 : 1;
}

QString TApufunktiot::FormatTimestamp(const QString& stamp, const QString& dateSep,
                                      const QString& timeSep, const QString& msSep)
{
    const QString t = stamp.trimmed();
    qint64 number = 0;
    if (t.size() != 17 || !ReadInt64(t, number))
        return stamp;
    return t.mid(6, 2) + dateSep + t.mid(4, 2) + dateSep + t.mid(0, 4) + QLatin1Char(' ') +
           t.mid(8, 2) + timeSep + t.mid(10, 2) + timeSep + t.mid(12, 2) + msSep + t.mid(14, 3);
}

QString TApufunktiot::MonthName(int month)
{
    return (month >= 1 && month <= 12) ? QString::fromUtf8(monthNames[month - 1]) : QString();
}

QString TApufunktiot::MonthShortName(int month)
{
    return (month >= 1 && month <= 12) ? QString::fromUtf8(monthShortNames[month - 1]) : QString();
}

// ---- account kinds -----------------------------------------------------------------------

QString TApufunktiot::KindSign(int kind)
{
    switch (kind) {
    case 0:
    case 6:
    case 22:
        return QStringLiteral("+");
    case 1:
    case 2:
    case 7:
    case 23:
    case 24:
        return QStringLiteral("-");
    case 4:
        return QStringLiteral("K+");
    case 5:
        return QStringLiteral("K-");
    default:
        return {};
    }
}

bool TApufunktiot::VatAppliesToKind(int vatKind, int accountKind)
{
    if (vatKind == 22)
        return accountKind == 0 || accountKind == 8;
    if (vatKind == 23)
        return accountKind == 1 || accountKind == 2 || accountKind == 4;
    return false;
}

// ---- files and the shell -----------------------------------------------------------------

const QString TApufunktiot::NoTrashQuestion =
    QStringLiteral("Roskakoria ei ole käytettävissä. Poistetaanko tiedot pysyvästi?");
const QString TApufunktiot::TrashFailedMessage =
    QStringLiteral("Tietojen siirto roskakoriin ei onnistunut!");

TTrashResult TApufunktiot::MoveToTrash(const QString& path)
{
    const QString target = StripTrailingSeparator(path);
    const QFileInfo info(target);
    if (target.isEmpty() || (!info.exists() && !info.isSymLink()))
        return TTrashResult::Failed;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return MoveToHomeTrash(target);
#else
    return QFile::moveToTrash(target) ? TTrashResult::Trashed : TTrashResult::Failed;
#endif
}

bool TApufunktiot::DeleteToRecycleBin(const QString& path)
{
    return MoveToTrash(path) == TTrashResult::Trashed;
}

bool TApufunktiot::DeleteSilently(const QString& path)
{
    const QString target = StripTrailingSeparator(path);
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    // A link is removed itself; following it would empty the folder it points to.
    if (info.isSymLink())
        return QFile::remove(target);
    if (!info.exists())
        return false;
    if (info.isDir())
        return QDir(target).removeRecursively();
    return QFile::remove(target);
}

bool TApufunktiot::OpenDocument(const QString& file, const QString& parameters, int showMode,
                                const QString& folder)
{
    // The desktop opens a document with its default program; it takes no parameters and no
    // window mode.
    Q_UNUSED(parameters);
    Q_UNUSED(showMode);
    const QString name = file.trimmed();
    if (name.isEmpty())
        return false;
    QFileInfo info(name);
    if (info.isRelative())
        info = QFileInfo(QDir(folder.isEmpty() ? QDir::currentPath() : folder), name);
    if (!info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QString TApufunktiot::FormatCents(qint64 cents)
{
    const bool minus = cents < 0;
    const quint64 whole = minus ? quint64(0) - quint64(cents) : quint64(cents);
    return QStringLiteral("%1%2,%3")
        .arg(minus ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString TApufunktiot::FormatDate(const QDate& date)
{
    return date.toString(QStringLiteral("d.M.yyyy"));
}
