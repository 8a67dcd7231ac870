// genbooks: a generated fiscal year in the program's record files, and optionally the same
// entries as a ledger/hledger journal, for tests, benchmarks and comparisons.
//
//   genbooks --root DIR --practitioner NAME --year 2025 --entries N [--seed S]
//            [--ledger FILE.journal]
//
// Writes DIR/pm3data/{Tilikartta.pm3, tiliryhma.pm3} and DIR/pm3data/NAME/YEAR/{tilikausi,
// tosite, tapahtuma}.pm3. The same arguments give byte-identical files.
#include "kaavio.h"
#include "kirjat.h"

#include "core/cp1252.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{

using namespace genbooks;

// Builds the sign, the whole units, the separator and a two-digit remainder. For example, -1205
// becomes "-12,05" and 7 becomes "0,07". The journal passes '.' as the separator instead of the
// comma.
QByteArray Money(long long cents, char point = ',')
{
    const long long c = cents < 0 ? -cents : cents;
    return (cents < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(c / 100) + point +
           QByteArray::number(c % 100).rightJustified(2, '0');
}

// Turns a rate in tenths into text that drops a zero decimal. For example, 240 becomes "24" and
// 255 becomes "25,5".
QByteArray Percent(int tenths)
{
    if (tenths % 10 == 0)
        return QByteArray::number(tenths / 10);
    return QByteArray::number(tenths / 10) + ',' + QByteArray::number(tenths % 10);
}

// Record files: one section per record, a blank line between, CR LF, Windows-1252.
class RecordWriter
{
public:
    // Every section except the first is preceded by CR LF. That gives one blank line between
    // records, none before the first and none after the last.
    void Section(const QByteArray& key)
    {
        if (!out_.isEmpty())
            out_ += "\r\n";
        out_ += '[' + key + "]\r\n";
    }
    // Writes the bytes as given, with no encoding. Callers pass only numbers, dates and flags this
    // way.
    void Field(const char* name, const QByteArray& value) { out_ += name + ('=' + value) + "\r\n"; }
    void Field(const char* name, const QString& value)
    {
        out_ += name;
        out_ += '=';
        // Encode appends to out_. Any non-negative result is taken as failure and ends the run
        // through main's catch.
        if (TCp1252::Encode(value, out_) >= 0)
            throw std::runtime_error("a text Windows-1252 cannot hold");
        out_ += "\r\n";
    }
    // Opens with truncation and throws if opening fails or the write is short. The message names
    // the path.
    void Save(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(out_) != out_.size())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    // Only preallocates; it writes nothing.
    void Reserve(qsizetype bytes) { out_.reserve(bytes); }

private:
    QByteArray out_;
};

// Groups are written sorted by number, but lajittelu keeps each group's position in Groups. The
// position becomes 10*(index+1), padded to three digits, so index 0 gives "010" and index 4 gives
// "050".
void WriteChart(const QString& base)
{
    RecordWriter groups;
    std::vector<std::pair<int, int>> order; // group number, index in statement order
    for (int i = 0; i < int(Groups.size()); ++i)
        order.push_back({Groups[i].number, i});
    std::sort(order.begin(), order.end());
    for (const auto& [number, index] : order) {
        const Group& g = Groups[index];
        groups.Section(QByteArray::number(number));
        groups.Field("nimi", QString::fromUtf8(g.name));
        groups.Field("laji", QByteArray::number(g.kind));
        groups.Field("lajittelu", QByteArray::number(10 * (index + 1)).rightJustified(3, '0'));
        groups.Field("tulos", QByteArray(g.result));
    }
    groups.Save(base + QStringLiteral("tiliryhma.pm3"));

    // Sorts a copy by account number and leaves Accounts in its own order.
    std::vector<Account> accounts(Accounts.begin(), Accounts.end());
    std::sort(accounts.begin(), accounts.end(),
              [](const Account& a, const Account& b) { return a.number < b.number; });
    RecordWriter chart;
    for (const Account& a : accounts) {
        chart.Section(QByteArray::number(a.number));
        chart.Field("ryhma", QByteArray::number(a.group));
        chart.Field("nimi", QString::fromUtf8(a.name));
        chart.Field("selite", QString::fromUtf8(a.description));
        chart.Field("prosentti", Percent(a.percentTenths));
    }
    chart.Save(base + QStringLiteral("Tilikartta.pm3"));
}

// Zero-pads the 1-based voucher number to five digits, so 42 becomes "00042". main refuses more
// than 99999 vouchers, so the width holds.
QByteArray VoucherKey(std::size_t v)
{
    return QByteArray::number(qulonglong(v)).rightJustified(5, '0');
}
// Appends the 1-based row number, padded to two digits, to the voucher key. Voucher 42, row 3
// gives "0004203".
QByteArray EntryKey(std::size_t v, std::size_t r)
{
    return VoucherKey(v) + QByteArray::number(qulonglong(r)).rightJustified(2, '0');
}

void WriteYear(const QString& folder, int year, const Books& books)
{
    RecordWriter fiscal;
    // main accepts only years 1000–9999, so this padding never changes the text.
    const QByteArray y = QByteArray::number(year).rightJustified(4, '0');
    // A single section covers 1 January to 31 December with lukitus 0, then the opening values
    // from Books.
    fiscal.Section("TILIKAUSI");
    fiscal.Field("alkupvm", y + "0101");
    fiscal.Field("loppupvm", y + "1231");
    fiscal.Field("lukitus", QByteArray("0"));
    fiscal.Field("kayttoomaisuus", Money(books.opening.fixedAssets));
    fiscal.Field("vaihtoomaisuus", Money(books.opening.inventory));
    fiscal.Field("varaukset", Money(books.opening.reserves));
    fiscal.Field("poistoprosentti", QByteArray::number(books.opening.depreciationPercent));
    fiscal.Field("alv", Money(books.opening.vat));
    fiscal.Save(folder + QStringLiteral("tilikausi.pm3"));

    RecordWriter vouchers, entries;
    // Presizes the entry file at 260 bytes per voucher, which avoids repeated growth for large
    // books.
    entries.Reserve(qsizetype(books.vouchers.size()) * 260);
    // Numbering from 1 makes the keys match EntryKey. Each voucher lists its entry keys, each
    // followed by ';', for example "0000101;0000102;". The entry sections are then written in that
    // same order.
    for (std::size_t v = 1; v <= books.vouchers.size(); ++v) {
        const Voucher& voucher = books.vouchers[v - 1];
        QByteArray list;
        for (std::size_t r = 1; r <= voucher.rows.size(); ++r)
            list += EntryKey(v, r) + ';';
        vouchers.Section(VoucherKey(v));
        vouchers.Field("tapahtumat", list);
        // One yyyyMMdd ASCII date serves all of the voucher's rows.
        const QByteArray date = voucher.date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        for (std::size_t r = 1; r <= voucher.rows.size(); ++r) {
            const Row& row = voucher.rows[r - 1];
            entries.Section(EntryKey(v, r));
            entries.Field("tili", QByteArray::number(row.account));
            entries.Field("pvm", date);
            entries.Field("arvo", Money(row.cents));
            entries.Field("selite", row.text);
        }
    }
    // The voucher file is saved before the entry file. If its save throws, tapahtuma.pm3 is not
    // written.
    vouchers.Save(folder + QStringLiteral("tosite.pm3"));
    entries.Save(folder + QStringLiteral("tapahtuma.pm3"));
}

// The journal: one transaction per voucher, a posting per row and the balancing postings
// (the bank, or the balance sheet for depreciation and reserves).
void WriteJournal(const QString& path, const QString& practitioner, int year, std::uint64_t seed,
                  const Books& books, int entries)
{
    // Maps an account kind to the journal's top-level account name. Kinds not listed fall to
    // "Menot".
    auto top = [](int kind) -> const char* {
        switch (kind) {
        case 0:
        case 6:
            return "Tulot";
        case 4:
        case 8:
            return "Käyttöomaisuus";
        case 22:
        case 23:
        case 24:
        case 25:
            return "ALV";
        default:
            return "Menot";
        }
    };
    // Kinds 0, 6, 8, 22 and 25 are posted negative (credit). For example, a row of 150000 cents on
    // kind 0 posts -1500.00 EUR.
    auto sign = [](int kind) { // + debit, - credit
        return (kind == 0 || kind == 6 || kind == 8 || kind == 22 || kind == 25) ? -1 : 1;
    };
    // Chooses where each posting is balanced. Kind 5 goes to fixed assets, 6 and 7 go to reserves,
    // and every other kind goes to the bank. There are thus at most three balancing postings per
    // transaction.
    auto contra = [](int kind) -> QString {
        if (kind == 5)
            return QStringLiteral("Tase:Käyttöomaisuus");
        if (kind == 6 || kind == 7)
            return QStringLiteral("Tase:Varaukset");
        return QStringLiteral("Rahat:Pankkitili");
    };
    QString out;
    QTextStream s(&out);
    // A ';' comment line that records the practitioner, year, seed and counts.
    s << "; " << practitioner << ' ' << year << ", generated by genbooks (seed " << seed << "), "
      << books.vouchers.size() << " vouchers, " << entries << " entries\n\n";
    for (std::size_t v = 1; v <= books.vouchers.size(); ++v) {
        const Voucher& voucher = books.vouchers[v - 1];
        // Uses the first row's text as the description, so every voucher needs at least one row.
        s << voucher.date.toString(Qt::ISODate) << " (" << VoucherKey(v) << ") "
          << voucher.rows.front().text << '\n';
        // Holds one negated running sum per balancing account, in order of first use, so each
        // transaction sums to zero. For example, kind 0 with 100000 and kind 22 with 24000 post
        // -1000.00 and -240.00, and the bank gets +1240.00.
        std::vector<std::pair<QString, long long>> balancing;
        for (const Row& row : voucher.rows) {
            const int kind = KindOf(row.account);
            const long long amount = sign(kind) * row.cents;
            const QString name = QString::fromUtf8(top(kind)) + u':' +
                                 QString::fromUtf8(AccountOf(row.account).name);
            // The account name is padded to 48 characters and the amount right-justified in 14, so
            // the amounts line up.
            s << "    " << name.leftJustified(48) << "  "
              << QString::fromLatin1(Money(amount, '.') + " EUR").rightJustified(14) << "  ; "
              << row.text << '\n';
            const QString c = contra(kind);
            auto it = std::find_if(balancing.begin(), balancing.end(),
                                   [&](const auto& p) { return p.first == c; });
            if (it == balancing.end())
                balancing.push_back({c, -amount});
            else
                it->second -= amount;
        }
        for (const auto& [name, amount] : balancing)
            s << "    " << name.leftJustified(48) << "  "
              << QString::fromLatin1(Money(amount, '.') + " EUR").rightJustified(14) << '\n';
        s << '\n';
    }
    // QTextStream buffers its writes into out. Without this flush, the tail could be missing
    // before out is converted to UTF-8.
    s.flush();
    QFile file(path);
    // The journal is UTF-8, unlike the Windows-1252 record files.
    const QByteArray bytes = out.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generated books for tests and benchmarks."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Folder that receives pm3data/."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption practitioner(QStringLiteral("practitioner"),
                                          QStringLiteral("The practitioner's folder name."),
                                          QStringLiteral("NAME"));
    const QCommandLineOption year(QStringLiteral("year"),
                                  QStringLiteral("The fiscal year (4 digits)."),
                                  QStringLiteral("YEAR"));
    const QCommandLineOption entries(QStringLiteral("entries"),
                                     QStringLiteral("Exact number of entry rows."),
                                     QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed (default 1)."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption ledger(QStringLiteral("ledger"),
                                    QStringLiteral("Also write the entries as a ledger journal."),
                                    QStringLiteral("FILE"));
    parser.addOptions({root, practitioner, year, entries, seed, ledger});
    parser.process(app);

    // A missing option yields an empty string, and toInt then reports failure. The year must be
    // four digits and there must be at least one entry, as Generate requires.
    bool ok = true, okYear = true, okEntries = true, okSeed = true;
    const int y = parser.value(year).toInt(&okYear);
    const int n = parser.value(entries).toInt(&okEntries);
    // When --seed is absent, the default "1" is parsed like any other value.
    const std::uint64_t s = parser.value(seed).toULongLong(&okSeed);
    ok = parser.isSet(root) && parser.isSet(practitioner) && okYear && okEntries && okSeed &&
         y >= 1000 && y <= 9999 && n >= 1;
    if (!ok) {
        std::fprintf(stderr, "genbooks: --root, --practitioner, --year (4 digits) and --entries "
                             "(>= 1) are needed\n");
        // Usage errors exit with 2; failures while generating or writing exit with 1.
        return 2;
    }
    try {
        const Books books = Generate(y, n, s);
        // Checked before any file is written, because VoucherKey has only five digits.
        if (books.vouchers.size() > 99999) {
            std::fprintf(stderr, "genbooks: too many vouchers (%zu) for 5-digit numbers\n",
                         books.vouchers.size());
            return 1;
        }
        // The chart goes to ROOT/pm3data/ and the year to ROOT/pm3data/NAME/YYYY/. mkpath creates
        // every missing level, so base exists too when WriteChart saves into it.
        const QString base = QDir(parser.value(root)).filePath(QStringLiteral("pm3data")) + u'/';
        const QString folder = base + parser.value(practitioner) + u'/' +
                               QString::number(y).rightJustified(4, u'0') + u'/';
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot make " + folder.toStdString());
        // The chart is written first, then the year. The journal is written only when --ledger was
        // given.
        WriteChart(base);
        WriteYear(folder, y, books);
        if (parser.isSet(ledger))
            WriteJournal(parser.value(ledger), parser.value(practitioner), y, s, books, n);
        // The summary goes to stderr, as the errors do.
        std::fprintf(stderr, "%s: %zu vouchers, %d entries\n", qPrintable(folder),
                     books.vouchers.size(), n);
    } catch (const std::exception& e) {
        // Write, open and encoding failures all arrive here as exceptions.
        std::fprintf(stderr, "genbooks: %s\n", e.what());
        return 1;
    }
    return 0;
}
