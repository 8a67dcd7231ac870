/*
 * Builds plain value objects from the books. The chart and its groups are sorted by folded key and
 * indexed through hashes. Fiscal-year months are counted from two stored dates. The entry-row
 * reader keeps one text per account and per date, so the thousands of rows in a year share their
 * buffers. Lookups return pointers into the sorted vectors, which nothing changes after
 * construction. A missing account or group gives null, or else one of the fixed "missing" texts.
 */
#include "kirjanpitoarvot.h"
#include "tekstiluku.h"

#include "core/pm3error.h"

#include <algorithm>

const QString TTilikarttaArvot::VatGroupKey = QStringLiteral("22");
const QString TTilikarttaArvot::DepreciationGroupKey = QStringLiteral("13");
const QString TTilikarttaArvot::AdditionsGroupKey = QStringLiteral("18");
const QString TTilikarttaArvot::DisposedGroupKey = QStringLiteral("20");
const QString TTilikarttaArvot::SoldGroupKey = QStringLiteral("21");
const QString TTilikarttaArvot::MissingAccountName = QStringLiteral("TILIKARTASTA PUUTTUVA TILI!");
const QString TTilikarttaArvot::MissingGroupName = QStringLiteral("PUUTTUVA TILIRYHMÄ!");
const QString TTilikarttaArvot::MissingGroupSortKey = QStringLiteral("XXX");

namespace
{
QString LookupKey(const QString& key)
{
    // Keys are trimmed and folded, so " 1910 " and "1910" find the same record.
    return UpperAZ(key.trimmed());
}

// What a numeric key listing gives: the keys' values rising, each once, and an empty text
// for each name that shares its value with another.
template <typename T> QStringList KeysByValue(const std::vector<T>& records, QString T::*key)
{
    // Each key is padded and read as a 64-bit number. For example, keys that read as 20, 100 and
    // 100 give "20", "100", "".
    std::vector<qint64> numbers;
    numbers.reserve(records.size());
    for (const T& record : records)
        numbers.push_back(TApufunktiot::PadNumber(record.*key, 15).toLongLong());
    std::sort(numbers.begin(), numbers.end());
    // unique, applied after sort, drops repeated values; the padding loop below then keeps the
    // list as long as the record count.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList keys;
    keys.reserve(qsizetype(records.size()));
    for (qint64 number : numbers)
        keys.append(QString::number(number));
    while (keys.size() < qsizetype(records.size()))
        keys.append(QString());
    return keys;
}
} // namespace

int TTiliryhmaArvo::Kind() const
{
    return ToInteger(KindText);
}

bool TTiliryhmaArvo::IsResultLine() const
{
    return UpperAZ(Result.trimmed()) == QLatin1String("K");
}

TTilikarttaArvot::TTilikarttaArvot(std::vector<TTiliArvo> accounts,
                                   std::vector<TTiliryhmaArvo> groups)
    : m_accounts(std::move(accounts)), m_groups(std::move(groups))
{
    // Stable sorts keep the input order of keys that compare equal after folding.
    const auto byKey = [](const QString& a, const QString& b) { return CompareTextAZ(a, b) < 0; };
    std::stable_sort(
        m_accounts.begin(), m_accounts.end(),
        [&](const TTiliArvo& a, const TTiliArvo& b) { return byKey(a.Number, b.Number); });
    std::stable_sort(
        m_groups.begin(), m_groups.end(),
        [&](const TTiliryhmaArvo& a, const TTiliryhmaArvo& b) { return byKey(a.Key, b.Key); });
    // The index is built after sorting, so the positions point into the sorted vectors.
    // QHash::insert replaces, so of two keys that fold alike, the later one in sorted order is the
    // one found.
    for (int i = 0; i < int(m_accounts.size()); ++i)
        m_accountIndex.insert(LookupKey(m_accounts[size_t(i)].Number), i);
    for (int i = 0; i < int(m_groups.size()); ++i)
        m_groupIndex.insert(LookupKey(m_groups[size_t(i)].Key), i);
}

const TTiliArvo* TTilikarttaArvot::Account(const QString& number) const
{
    const auto it = m_accountIndex.constFind(LookupKey(number));
    return it == m_accountIndex.cend() ? nullptr : &m_accounts[size_t(*it)];
}

const TTiliryhmaArvo* TTilikarttaArvot::Group(const QString& key) const
{
    const auto it = m_groupIndex.constFind(LookupKey(key));
    return it == m_groupIndex.cend() ? nullptr : &m_groups[size_t(*it)];
}

const TTiliryhmaArvo* TTilikarttaArvot::GroupOf(const QString& number) const
{
    const TTiliArvo* account = Account(number);
    // A missing account and an account whose group is missing both give null.
    return account ? Group(account->Group) : nullptr;
}

QString TTilikarttaArvot::AccountName(const QString& number) const
{
    const TTiliArvo* account = Account(number);
    return account ? account->Name : MissingAccountName;
}

int TTilikarttaArvot::AccountKind(const QString& number) const
{
    const TTiliryhmaArvo* group = GroupOf(number);
    // Absence gives -1; Kind throws for a laji that is not an integer.
    return group ? group->Kind() : -1;
}

QString TTilikarttaArvot::AccountGroupName(const QString& number) const
{
    const TTiliryhmaArvo* group = GroupOf(number);
    return group ? group->Name : QString();
}

QString TTilikarttaArvot::GroupName(const QString& key) const
{
    const TTiliryhmaArvo* group = Group(key);
    return group ? group->Name : MissingGroupName;
}

QString TTilikarttaArvot::GroupSortKey(const QString& key) const
{
    const TTiliryhmaArvo* group = Group(key);
    return group ? group->SortKey : MissingGroupSortKey;
}

std::vector<const TTiliryhmaArvo*> TTilikarttaArvot::ResultGroups() const
{
    std::vector<const TTiliryhmaArvo*> lines;
    for (const TTiliryhmaArvo& group : m_groups) {
        if (!group.IsResultLine())
            continue;
        // The result is discarded; the call exists only so a bad laji throws here, while the list
        // is being built, rather than later.
        group.Kind(); // a listed group must have a kind
        lines.push_back(&group);
    }
    // Sort keys are trimmed before comparing. The stable sort keeps the constructor's key order
    // for groups that share a sort key.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TTiliryhmaArvo* a, const TTiliryhmaArvo* b) {
                         return CompareTextAZ(a->SortKey.trimmed(), b->SortKey.trimmed()) < 0;
                     });
    return lines;
}

QStringList TTilikarttaArvot::AccountNumbersByValue() const
{
    return KeysByValue(m_accounts, &TTiliArvo::Number);
}

QStringList TTilikarttaArvot::GroupKeysByValue() const
{
    return KeysByValue(m_groups, &TTiliryhmaArvo::Key);
}

// ---- Fiscal year -----------------------------------------------------------------------------

namespace
{
// A "yyyymm" month counted in months from the start of year 0; -1 for any other text.
int MonthsFromYearZero(const QString& month)
{
    // Any text that is not six digits, such as "2008-3", gives -1.
    if (month.size() != 6 || !TApufunktiot::IsDigits(month))
        return -1;
    const int number = month.mid(4, 2).toInt();
    // For example, "200803" gives 2008*12 + 3 - 1 = 24098, and "200813" gives -1.
    return number >= 1 && number <= 12 ? month.left(4).toInt() * 12 + number - 1 : -1;
}
} // namespace

QStringList TTilikaudenTiedot::MonthsBetween(const QString& start, const QString& end)
{
    QStringList months;
    QString first;
    QString last;
    // DateToMonth turns each stored date into "yyyymm"; if either conversion fails, the list is
    // empty.
    if (!TApufunktiot::DateToMonth(start, first) || !TApufunktiot::DateToMonth(end, last))
        return months;
    // Counted, not walked with NextMonth: the month after December 9999 has no "yyyymm" text,
    // and a text walk past it would never end.
    const int from = MonthsFromYearZero(first);
    const int to = MonthsFromYearZero(last);
    // When the end lies before the start, from > to and the loop adds nothing.
    if (from < 0 || to < 0)
        return months;
    // 24098 turns back into 24098/12 = 2008 and 24098%12+1 = 3, which gives "200803".
    for (int m = from; m <= to; ++m)
        months.append(QStringLiteral("%1%2")
                          .arg(m / 12, 4, 10, QLatin1Char('0'))
                          .arg(m % 12 + 1, 2, 10, QLatin1Char('0')));
    return months;
}

int TTilikaudenTiedot::MonthIndexIn(const QStringList& months, int month)
{
    // The month's decimal text is matched against trimmed entries, so 200803 matches " 200803".
    const QString text = QString::number(month);
    for (int i = 0; i < months.size(); ++i)
        if (months[i].trimmed() == text)
            return i;
    return -1;
}

// ---- Entries ---------------------------------------------------------------------------------

const TVienninLukija::TPaiva& TVienninLukija::DateOf(const QString& date)
{
    // Rows come a voucher at a time, mostly on one date.
    if (m_lastDay && m_lastDay->Text == date)
        return *m_lastDay;
    // On a miss, the date is read once and stored under its own text.
    auto it = m_days.constFind(date);
    if (it == m_days.cend()) {
        TPaiva read;
        // A copy of its own: the text may be a buffer that is written again.
        read.Text = QString(date.constData(), date.size());
        QString day;
        // Converting to a date and back gives the canonical yyyymmdd. A text that is no date comes
        // back empty, so Day is 0.
        TApufunktiot::DateToStored(TApufunktiot::StoredToDate(date), day);
        read.Day = day.isEmpty() ? 0 : day.toInt();
        it = m_days.insert(read.Text, read);
    }
    // The entry is remembered so that the next row of the same voucher skips the hash lookup.
    m_lastDay = &*it;
    return *it;
}

namespace
{
// The value of a text that reads back as itself from its value: digits without a leading
// zero, short enough for an int; -1 for any other text.
int PlainNumber(QStringView text)
{
    // Nine digits at most always fit an int. A leading zero is refused, so "0" gives 0 while "01"
    // and "0100" give -1 and stay texts of their own.
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text[0] == u'0'))
        return -1;
    int number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}
} // namespace

const QString& TVienninLukija::AccountText(const QString& account)
{
    if (const int number = PlainNumber(account); number >= 0) {
        // try_emplace creates the slot only once. The first text met for a number is kept and
        // shared by every later row with that number.
        auto [it, fresh] = m_accounts.try_emplace(number);
        if (fresh) // a copy of its own: the text may be a buffer that is written again
            it->second = QString(account.constData(), account.size());
        return it->second;
    }
    // The last few others are met again and again; the rest share the text read.
    for (const QString& recent : m_recent)
        if (recent == account)
            return recent;
    // The oldest slot of the eight is overwritten; m_next wraps from 7 back to 0.
    QString& kept = m_recent[m_next];
    kept = QString(account.constData(), account.size());
    m_next = (m_next + 1) % int(std::size(m_recent));
    return kept;
}

void TVienninLukija::Take(TVienti& entry, const QString& account, const QString& date,
                          const QString& amount, bool amountText)
{
    // The account is set before Read, because Read parses entry.Account.
    entry.Account = AccountText(account);
    const TPaiva& day = DateOf(date);
    entry.Date = day.Text;
    // Without amountText, the amount text is left empty; the two lines below put it back only when
    // it fails to read, so the message can show it.
    entry.Amount = amountText ? amount : QString();
    Read(entry, amount);
    if (!entry.ValueValid)
        entry.Amount = amount;
}

void TVienninLukija::Read(TVienti& entry, const QString& amount)
{
    const QStringView key(entry.Key);
    // Key "0001202" splits into voucher "00012" and row "02"; a key of five characters or fewer
    // gets row 0.
    entry.Voucher = TextToInt(key.left(5));
    entry.Row = key.size() > 5 ? TextToInt(key.mid(5)) : 0;
    bool ok = false;
    // The account text is trimmed before parsing, and the parse result becomes AccountValid.
    entry.AccountNumber = TextToInt(QStringView(entry.Account).trimmed(), &ok);
    entry.AccountValid = ok;

    // When called from Take, this lookup hits the last-day cache just filled.
    entry.Day = DateOf(entry.Date).Day;

    bool error = false;
    Extended value = 0;
    try {
        // A parse error is reported either by the flag or by an exception; both lead to Value 0.
        value = TApufunktiot::ParseNumber(amount, error);
    } catch (const EPelmaroError&) {
        error = true; // digits beyond the 64-bit range
    }
    // An empty amount counts as valid whatever the parser reports, and its Value is then 0.
    entry.ValueValid = !error || amount.trimmed().isEmpty();
    entry.Value = error ? 0 : value;
}
