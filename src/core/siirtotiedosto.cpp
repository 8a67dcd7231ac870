#include "siirtotiedosto.h"

#include "cp1252.h"
#include "dob.h"
#include "pm3error.h"
#include "recordfilecache.h"
#include "tilikartta.h"
#include "tilikausi.h"
#include "tosite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>

namespace
{

const QString kHeader = QStringLiteral("PM3");
constexpr int kMessagePause = 15; // ms between letting window messages run

// The platform's reading of an integer: leading blanks, a sign, digits and nothing after.
bool ReadInteger(QStringView text, int& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max())
        return false;
    value = int(result);
    return true;
}

// The lines of a text as a text file has them: CR LF, LF or CR ends a line, and a last line
// end makes no empty line after it.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

void SaveBytes(const QString& fileName, const QByteArray& bytes)
{
    // The old file stays whole until the new one is complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !TRecordFileCache::WrittenWhole(file, bytes) ||
        !file.commit())
        ThrowWriteError(QDir::toNativeSeparators(fileName));
}

// Name and kind sign of each account, read once per account of the run.
class TTilinimet
{
public:
    explicit TTilinimet(const QString& dataRoot) : m_chart(dataRoot) {}
    const std::pair<QString, QString>& Of(const QString& account)
    {
        auto it = m_known.constFind(account);
        if (it == m_known.cend())
            it = m_known.insert(account, {m_chart.AccountName(account).trimmed(),
                                          TApufunktiot::KindSign(m_chart.AccountKind(account))});
        return *it;
    }

private:
    TTilikartta m_chart;
    QHash<QString, std::pair<QString, QString>> m_known;
};

} // namespace

const QStringList TSiirtotiedosto::SeparatorChoices = {QStringLiteral("~"),  QStringLiteral(";"),
                                                       QStringLiteral("#"),  QStringLiteral("^"),
                                                       QStringLiteral("| "), QStringLiteral("tab")};

TSiirtotiedosto::TSiirtotiedosto(const QString& dataRoot, const QString& practitioner, int year,
                                 TProgress progress)
    : m_dataRoot(dataRoot), m_practitioner(practitioner.trimmed()), m_year(year),
      m_progress(std::move(progress))
{
    ProcessMessages = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    m_sinceMessages.start();
}

TSiirtotiedosto::~TSiirtotiedosto()
{
    ClearEntries();
}

QChar TSiirtotiedosto::SeparatorOf(const QString& listText)
{
    const QString t = listText.trimmed();
    if (t.isEmpty() || UpperAZ(t) == QLatin1String("TAB"))
        return QLatin1Char('\t');
    return t.front();
}

QString TSiirtotiedosto::SuggestedFileName(const QString& practitioner, int year)
{
    return practitioner + QLatin1Char('_') + QString::number(year) + QStringLiteral(".txt");
}

QString TSiirtotiedosto::LineErrorMessage(int line)
{
    return QStringLiteral("Siirtotiedostossa virhe rivillä: ") + QString::number(line) +
           QLatin1Char('!');
}

QString TSiirtotiedosto::FormatLine(QStringList fields, QChar separator)
{
    // Fields 3, 4 and 6; number, date and sign cannot hold a separator of the list.
    for (int i : {2, 3, 5})
        if (i < fields.size())
            fields[i].replace(separator, QLatin1Char(' '));
    return fields.join(separator);
}

void TSiirtotiedosto::StartProgress(int count)
{
    if (m_progress)
        m_progress(ProgressChannel, count, QString());
}

void TSiirtotiedosto::Step()
{
    if (m_progress)
        m_progress(ProgressChannel, 0, QString());
}

// Once per voucher at most, and not more often than the eye can see.
void TSiirtotiedosto::LetMessagesRun()
{
    if (!ProcessMessages || m_sinceMessages.elapsed() < kMessagePause)
        return;
    ProcessMessages();
    m_sinceMessages.restart();
}

// ---- Writing --------------------------------------------------------------------------------

QString TSiirtotiedosto::WriteFile(const QString& fileName, QChar separator)
{
    QByteArray out;
    if (TCp1252::Encode(QString(kHeader + separator + QStringLiteral("\r\n")), out) >= 0)
        return QStringLiteral("Erotinmerkkiä \"%1\" ei voi kirjoittaa siirtotiedostoon!")
            .arg(separator);

    TTosite voucher(m_dataRoot, m_year, m_practitioner);
    voucher.LoadKeys(); // text order of five-digit keys: voucher number order
    const QStringList keys = voucher.Keys;
    try {
        if (!keys.isEmpty())
            StartProgress(int(keys.size()));
        TTilinimet accounts(m_dataRoot);
        QStringList fields;
        for (const QString& key : keys) {
            if (!voucher.LoadVoucher(key))
                continue;
            const QString number = voucher.VoucherNumber();
            int row = 0;
            for (const auto& entry : voucher.Entries) {
                ++row;
                const QString account = entry->GetValue(QStringLiteral("tili")).trimmed();
                const auto& [name, sign] = accounts.Of(account);
                fields = {number,
                          entry->GetValue(QStringLiteral("pvm")),
                          account + QLatin1Char(':') + name,
                          entry->GetValue(QStringLiteral("selite")),
                          sign,
                          entry->GetValue(QStringLiteral("arvo"))};
                const QString line = FormatLine(fields, separator);
                const qsizetype bad = TCp1252::Encode(line, out);
                if (bad >= 0)
                    return QStringLiteral("Tositteen %1 rivillä %2 on merkki \"%3\", jota ei voi "
                                          "kirjoittaa siirtotiedostoon!")
                        .arg(number)
                        .arg(row)
                        .arg(TCp1252::CharacterAt(line, bad));
                out += "\r\n";
            }
            Step();
            LetMessagesRun();
        }
    } catch (...) {
        SaveBytes(fileName, out);
        throw;
    }
    SaveBytes(fileName, out);
    return {};
}

// ---- Reading --------------------------------------------------------------------------------

void TSiirtotiedosto::ClearEntries()
{
    m_entries.clear();
    m_count = 0;
}

bool TSiirtotiedosto::ParseLine(const QString& line, QChar separator)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return true;
    QStringList fields = trimmed.split(separator);
    // Beyond the format: a line with more fields is not read in part.
    if (fields.size() > MaxFields)
        return false;
    fields.back() = fields.back().trimmed();
    auto field = [&](int number) {
        return number <= fields.size() ? fields[number - 1] : QString();
    };
    const QString voucherText = field(1);
    const QString dateText = field(2);
    const QString accountText = field(3);
    const QString description = field(4);
    const QString amountField = field(6);
    if (voucherText.trimmed().isEmpty() && dateText.trimmed().isEmpty() &&
        accountText.trimmed().isEmpty() && description.trimmed().isEmpty() &&
        amountField.trimmed().isEmpty())
        return true;
    // A line cut before its amount field is not an entry of 0,00.
    if (fields.size() < AmountField)
        return false;

    TSiirtorivi entry;
    int voucher = 0;
    if (!ReadInteger(voucherText, voucher))
        return false;
    // A year beyond four digits would not survive as a stored date yyyymmdd.
    QString stored;
    if (!TApufunktiot::ValidateDate(dateText, stored) || stored.size() != 8)
        return false;
    const qsizetype colon = accountText.indexOf(QLatin1Char(':'));
    if (!ReadInteger(colon < 0 ? QStringView(accountText) : QStringView(accountText).left(colon),
                     entry.Account))
        return false;
    // A thousands point would be read as the decimal sign ("1.234,50" as 1,23450): an amount
    // is taken only when it is exact to the cent with one decimal sign.
    const QString amount =
        QString(amountField).replace(QLatin1Char('.'), QLatin1Char(',')).trimmed();
    if (!amount.isEmpty()) {
        if (!TApufunktiot::IsExactToTheCent(amount))
            return false;
        bool error = false;
        try {
            entry.Amount = TApufunktiot::ParseNumber(amount, error);
        } catch (const EPelmaroError&) {
            return false; // more digits than an amount can hold
        }
        if (error)
            return false;
        entry.AmountText = amount;
    }
    entry.VoucherNumber = QString::number(voucher);
    entry.EntryDate = TApufunktiot::StoredToDate(stored);
    entry.Description = description;
    m_entries.push_back(std::move(entry));
    ++m_count;
    return true;
}

QString TSiirtotiedosto::DecodeText(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    const QByteArray body = marked ? bytes.mid(bom.size()) : bytes;
    // Plain ASCII reads the same both ways; Windows-1252 letters are seldom valid UTF-8.
    bool multiByte = false;
    for (const char c : body)
        if (uchar(c) >= 0x80) {
            multiByte = true;
            break;
        }
    if (marked || multiByte) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(body);
        if (!utf8.hasError())
            return text;
    }
    return TCp1252::Decode(bytes);
}

int TSiirtotiedosto::ParseText(const QByteArray& bytes)
{
    ClearEntries();
    const QStringList lines = SplitLines(DecodeText(bytes));
    QChar separator = QLatin1Char('\t');
    int first = 0;
    if (!lines.isEmpty() && UpperAZ(lines.front().left(3)) == kHeader) {
        if (lines.front().size() < 4)
            return 1; // a header without its separator
        separator = lines.front().at(3);
        first = 1;
    }
    // The voucher numbers of the file group its lines; the groups become vouchers 1, 2, 3 ...
    // and each must fit the keys of the books.
    int vouchers = 0;
    int rows = 0;
    for (int i = first; i < lines.size(); ++i) {
        const int before = m_count;
        if (!ParseLine(lines[i], separator))
            return i + 1;
        if (m_count == before)
            continue;
        if (vouchers == 0 || m_entries[std::size_t(before)].VoucherNumber !=
                                 m_entries[std::size_t(before) - 1].VoucherNumber) {
            ++vouchers;
            rows = 0;
        }
        if (vouchers > MaxVouchers || ++rows > MaxRows)
            return i + 1;
    }
    return 0;
}

const QString TSiirtotiedosto::LockedYearMessage =
    QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat lukea "
                   "tositteita tiedostosta.");

int TSiirtotiedosto::ReadFile(const QString& fileName)
{
    TTilikausi record(m_dataRoot, m_year, m_practitioner);
    if (record.ReadRecord(TTilikausi::RecordKey) && record.Locked())
        throw EPelmaroError(LockedYearMessage);
    const QString name = fileName.trimmed();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw EPelmaroError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(name), file.errorString()));
    const int bad = ParseText(file.readAll());
    if (bad > 0)
        return bad;
    Store();
    return 0;
}

// All vouchers in one batch: a failure on the way leaves the year as it was.
void TSiirtotiedosto::Store()
{
    if (m_entries.empty())
        return;
    StartProgress(m_count);
    TDobBatch batch;
    TTosite voucher(m_dataRoot, m_year, m_practitioner);
    int number = 0;
    const QString* previous = nullptr;
    for (const TSiirtorivi& entry : m_entries) {
        if (!previous || entry.VoucherNumber != *previous) {
            if (previous) {
                voucher.SaveVoucher();
                LetMessagesRun();
            }
            voucher.ClearVoucher();
            voucher.SetVoucherKey(QString::number(++number));
            previous = &entry.VoucherNumber;
        }
        voucher.AddEntry(entry.EntryDate, QString::number(entry.Account), entry.Description,
                         entry.AmountText);
        Step();
    }
    voucher.SaveVoucher();
    batch.Commit();
}
