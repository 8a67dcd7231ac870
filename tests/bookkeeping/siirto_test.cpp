// The voucher transfer file: lines parsed one by one, whole files read into an empty year
// (all or nothing), a year written out, and a generated year written and read back.
#include "core/diskrefusal.h"
#include "core/ledgerfixture.h"
#include "core/pm3error.h"
#include "core/recordfilecache.h"
#include "core/siirtotiedosto.h"
#include "core/taysilevy.h"
#include "core/tositteet.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The practitioner folder used in every year path and in each TSiirtotiedosto.
const QString kPractitioner = QStringLiteral("Acme");

// Windows-1252 bytes of a text.
QByteArray Ansi(const QString& text)
{
    // Used for expected file bytes; the expected texts hold only letters whose Latin-1 and
    // Windows-1252 bytes are the same.
    return text.toLatin1();
}

// Returns the text of an EPelmaroError thrown by the action, or an empty string when nothing is
// thrown; other exceptions pass through.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EPelmaroError& e) {
        return e.Text();
    }
    return {};
}

// The parsed entries as "voucher|date|account|description|amount" lines.
QStringList Parsed(const TSiirtotiedosto& siirto)
{
    QStringList out;
    for (const TSiirtorivi& e : siirto.Entries())
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(e.VoucherNumber, e.EntryDate)
                   .arg(e.Account)
                   .arg(e.Description, TApufunktiot::FormatMoney(e.Amount));
    return out;
}

// The stored vouchers of a year as "n: date account amount description" per entry.
QStringList Stored(const QString& root, int year)
{
    // Walks voucher numbers 1 to VoucherCount, marking missing ones as "(none)", and prints each
    // entry's fields as GetValue gives them; the expectations show dates there in d.m.yyyy form.
    TTositteet list(root, year, kPractitioner);
    QStringList out;
    for (int n = 1; n <= list.VoucherCount(); ++n) {
        const TTosite* voucher = list.Voucher(n);
        if (!voucher) {
            out << QStringLiteral("%1: (none)").arg(n);
            continue;
        }
        for (const auto& e : voucher->Entries)
            out << QStringLiteral("%1: %2 %3 %4 %5")
                       .arg(n)
                       .arg(e->GetValue(QStringLiteral("pvm")), e->GetValue(QStringLiteral("tili")),
                            e->GetValue(QStringLiteral("arvo")),
                            e->GetValue(QStringLiteral("selite")));
    }
    return out;
}

class TransferFile : public ::testing::Test
{
protected:
    TLedgerFixture fx;

    void SetUp() override
    {
        fx.WriteChart();
        // Both years get a year record, so reading into 2006 and writing 2005 each find their
        // year.
        for (int year : {2005, 2006})
            fx.Write(YearPath(year) + QStringLiteral("tilikausi.pm3"),
                     {"[TILIKAUSI]", QStringLiteral("alkupvm=%10101").arg(year),
                      QStringLiteral("loppupvm=%11231").arg(year)});
    }
    static QString YearPath(int year) { return kPractitioner + QStringLiteral("/%1/").arg(year); }
    QString Path(const QString& name) const { return fx.Dir.path() + QLatin1Char('/') + name; }
    void Put(const QString& name, const QByteArray& bytes) const
    {
        // ASSERT in a void helper returns only from the helper; the test goes on after a failed
        // write.
        ASSERT_TRUE(WriteTestFile(fx.Dir.path() + QLatin1Char('/'), name, bytes));
    }
    QByteArray Get(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Year 2005: voucher 1 with a sale, an account whose group is missing and one not in
    // the chart; voucher 2 with a fixed asset addition.
    void WriteBooks(const QString& saleDescription = QStringLiteral("Kassa myynti")) const
    {
        fx.Write(YearPath(2005) + QStringLiteral("tosite.pm3"),
                 {"[00001]", "tapahtumat=0000101;0000102;0000103;", "", "[00002]",
                  "tapahtumat=0000201;"});
        // Entry keys are the five-digit voucher number followed by a two-digit row, so 0000103 is
        // row 3 of voucher 1. That entry has an empty description.
        fx.Write(YearPath(2005) + QStringLiteral("tapahtuma.pm3"),
                 {"[0000101]",
                  "tili=3000",
                  "pvm=20050105",
                  "arvo=100,00",
                  QStringLiteral("selite=") + saleDescription,
                  "",
                  "[0000102]",
                  "tili=7777",
                  "pvm=20050106",
                  "arvo=24,00",
                  "selite=Orpo",
                  "",
                  "[0000103]",
                  "tili=9999",
                  "pvm=20051231",
                  "arvo=0,05",
                  "selite=",
                  "",
                  "[0000201]",
                  "tili=1100",
                  "pvm=20050201",
                  "arvo=1500,50",
                  "selite=Äyskäri, öljy ja å"});
    }
    TSiirtotiedosto Transfer(int year, TSiirtotiedosto::TProgress progress = {}) const
    {
        // The progress callback is optional and is moved into the transfer object.
        return TSiirtotiedosto(fx.Root, kPractitioner, year, std::move(progress));
    }
};

// ---- Separator list and texts ---------------------------------------------------------------

TEST_F(TransferFile, SeparatorListTextsAndFileName)
{
    // The choice "| " has a trailing space but gives '|'. "tab" is matched after trimming and
    // without regard to case, so " TaB " and "TAB" give a tab.
    EXPECT_EQ(TSiirtotiedosto::SeparatorChoices, QStringList({"~", ";", "#", "^", "| ", "tab"}));
    const std::pair<QString, QChar> cases[] = {
        {"~", u'~'},  {";", u';'},    {"#", u'#'},      {"^", u'^'},
        {"| ", u'|'}, {"tab", u'\t'}, {" TaB ", u'\t'}, {"TAB", u'\t'},
    };
    for (const auto& [text, separator] : cases)
        EXPECT_EQ(TSiirtotiedosto::SeparatorOf(text), separator) << text.toStdString();
    // The suggested name is the practitioner's name, an underscore and the year, with .txt.
    EXPECT_EQ(TSiirtotiedosto::SuggestedFileName(QStringLiteral("Äijälä Oy"), 2005),
              QStringLiteral("Äijälä Oy_2005.txt"));
    EXPECT_EQ(TSiirtotiedosto::LineErrorMessage(3),
              QStringLiteral("Siirtotiedostossa virhe rivillä: 3!"));
}

// ---- One line -------------------------------------------------------------------------------

TEST_F(TransferFile, ParseLineTakesWhatTheFieldsHoldAndRejectsTheRest)
{
    struct Case {
        const char* line;
        bool accepted;
        const char* entry; // voucher|date|account|description|amount; empty: none added
    };
    // Accepted values are normalised. "07" becomes 7 and "05.01.2005" becomes 5.1.2005. In
    // "3000:Myynti:lisä" only the number before the first colon is kept. "12.5" becomes 12,50,
    // ",5" becomes 0,50 and an empty amount 0,00. The description keeps its spaces.
    const Case cases[] = {
        {"1~5.1.2005~3000:Myynti~Kassamyynti~+~100,00", true, "1|5.1.2005|3000|Kassamyynti|100,00"},
        // Dates, accounts and numbers as typed are normalised.
        {"07~05.01.2005~3000~x~~12.5", true, "7|5.1.2005|3000|x|12,50"},
        {"1~5.1.2005~3000:Myynti:lisä~x~~1", true, "1|5.1.2005|3000|x|1,00"},
        {"1~5.1.2005~ 3000~x~~,5", true, "1|5.1.2005|3000|x|0,50"},
        {"1~5.1.2005~3000~x~~", true, "1|5.1.2005|3000|x|0,00"},
        {"1~5.1.2005~3000~  x  ~~ 12,50 ", true, "1|5.1.2005|3000|  x  |12,50"},
        // Field 5 (the sign) and field 7 are not read.
        {"1~5.1.2005~3000~x~K-~2,00~ylimääräinen", true, "1|5.1.2005|3000|x|2,00"},
        // Nothing to read: accepted, adds nothing.
        {"", true, ""},
        {"   \t ", true, ""},
        {"~~~~~", true, ""},
        {"~~~~+~", true, ""},
        {"~~~~~~", true, ""},
        // Refused.
        {"1~31.2.2005~3000~x~~1", false, ""},
        {"1~1,1,2005~3000~x~~1", false, ""},
        {"1~5.1.2005 ~3000~x~~1", false, ""},
        {"1~~3000~x~~1", false, ""},
        {"x~5.1.2005~3000~x~~1", false, ""},
        {"1~5.1.2005~3000x~x~~1", false, ""},
        {"1~5.1.2005~3000x:Myynti~x~~1", false, ""},
        {"1~5.1.2005~~x~~1", false, ""},
        {"1~5.1.2005~3000~x~~-5,00", false, ""},
        {"1~5.1.2005~3000~x~~12a", false, ""},
        {"1~5.1.2005~3000~x~~1 000", false, ""},
        // A thousands point would be read as the decimal sign: refused, never 0,12.
        {"1~5.1.2005~3000~x~~1.234,50", false, ""},
        {"1~5.1.2005~3000~x~~1,234,50", false, ""},
        {"1~5.1.2005~3000~x~~1.234", false, ""},
        {"1~5.1.2005~3000~x~~12,505", false, ""},
        {"1~5.1.2005~3000~x~~99999999999999999999", false, ""},
        // Cut before the amount field: not an entry of 0,00.
        {"1~5.1.2005~3000", false, ""},
        {"1~5.1.2025~300", false, ""},
        {"1~5.1.2005~3000:Myynti~Kassa~+", false, ""},
        {"1~5.1.2005~3000~x", false, ""},
        // More than seven fields.
        {"1~5.1.2005~3000~x~+~2,00~7~8", false, ""},
        {"~~~~~~~", false, ""},
    };
    // Each case gets a fresh transfer object, so entries from one line never count toward the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TSiirtotiedosto siirto = Transfer(2006);
        // A line that is accepted but holds nothing adds no entry. For every refused line, both
        // the entry list and EntryCount must stay empty.
        EXPECT_EQ(siirto.ParseLine(QString::fromUtf8(c.line), u'~'), c.accepted);
        const QStringList expected =
            *c.entry ? QStringList{QString::fromUtf8(c.entry)} : QStringList{};
        EXPECT_EQ(Parsed(siirto), expected);
        EXPECT_EQ(siirto.EntryCount(), expected.size());
    }
}

// ---- Whole files, parsed --------------------------------------------------------------------

TEST_F(TransferFile, HeaderDecidesSeparatorAndFirstLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int result;
        QStringList entries;
    };
    const QString a = QStringLiteral("1|5.1.2005|3000|A|1,00");
    const QString b = QStringLiteral("2|6.1.2005|4000|B|2,00");
    const Case cases[] = {
        {"header ~, CR LF",
         "PM3~\r\n1~5.1.2005~3000~A~+~1,00\r\n2~6.1.2005~4000~B~-~2,00\r\n",
         0,
         {a, b}},
        {"lower-case header", "pm3;\r\n1;5.1.2005;3000;A;+;1,00\r\n", 0, {a}},
        {"header and LF alone",
         "Pm3#\n1#5.1.2005#3000#A#+#1,00\n2#6.1.2005#4000#B#-#2,00",
         0,
         {a, b}},
        {"CR alone", "PM3^\r1^5.1.2005^3000^A^+^1,00\r\r2^6.1.2005^4000^B^-^2,00\r", 0, {a, b}},
        {"no header: tab from line 1",
         "1\t5.1.2005\t3000\tA\t+\t1,00\r\n2\t6.1.2005\t4000\tB\t-\t2",
         0,
         {a, b}},
        {"bar as separator", "PM3|\r\n1|5.1.2005|3000:Myynti|A|+|1,00\r\n", 0, {a}},
        {"header only", "PM3~\r\n", 0, {}},
        {"empty file", "", 0, {}},
        {"empty lines between", "PM3~\r\n\r\n1~5.1.2005~3000~A~+~1,00\r\n\r\n~~~~~\r\n", 0, {a}},
        {"header without separator", "PM3\r\n1~5.1.2005~3000~A~+~1,00\r\n", 1, {}},
        {"header without separator, alone", "pm3", 1, {}},
        {"no header, not tab-separated", "1~5.1.2005~3000~A~+~1,00\r\n", 1, {}},
        {"bad date on line 3",
         "PM3~\r\n1~5.1.2005~3000~A~+~1,00\r\n1~31.2.2005~3000~A~+~1,00\r\n2~6.1.2005~4000~B~-~2,"
         "00",
         3,
         {a}},
        {"bad amount on line 2", "PM3~\r\n1~5.1.2005~3000~A~+~1.234,50\r\n", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSiirtotiedosto siirto = Transfer(2006);
        // CR LF, LF alone and CR alone all end lines, and empty lines or lines of separators alone
        // are skipped.
        EXPECT_EQ(siirto.ParseText(c.bytes), c.result);
        if (c.result == 0)
            EXPECT_EQ(Parsed(siirto), c.entries);
    }
}

// Latin-1 letters are Windows-1252 bytes in the file, on every platform.
TEST_F(TransferFile, FileIsReadAsWindows1252)
{
    TSiirtotiedosto siirto = Transfer(2006);
    // The expected text holds €, which Windows-1252 has and Latin-1 lacks, so the bytes are not
    // read as plain Latin-1.
    ASSERT_EQ(siirto.ParseText("PM3~\r\n1~5.1.2005~3000~\xC4yski \xE5 \xF6ljy \x80~~1\r\n"), 0);
    EXPECT_EQ(Parsed(siirto), QStringList{QStringLiteral("1|5.1.2005|3000|Äyski å öljy €|1,00")});
}

// Beyond five digits of voucher number or two of row number an entry could not be stored
// where the books look for it: the line that goes beyond is the bad line.
TEST_F(TransferFile, FileBeyondTheKeysOfTheBooksIsRefusedAtTheLineThatGoesBeyond)
{
    QByteArray rows = "PM3~\r\n";
    for (int i = 1; i <= 99; ++i)
        rows += "5~5.1.2005~3000~x~~1\r\n";
    EXPECT_EQ(Transfer(2006).ParseText(rows), 0);
    rows += "5~5.1.2005~3000~x~~1\r\n";
    EXPECT_EQ(Transfer(2006).ParseText(rows), 101);

    // Line 100001 starts the 100000th voucher.
    QByteArray vouchers = "PM3~\r\n";
    for (int i = 1; i <= 100000; ++i)
        vouchers += QByteArray::number(i % 2) + "~5.1.2005~3000~x~~1\r\n";
    EXPECT_EQ(Transfer(2006).ParseText(vouchers), 100001);
}

// ---- Reading into a year --------------------------------------------------------------------

TEST_F(TransferFile, ReadingGroupsLinesIntoVouchersNumberedFromOne)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList stored;
    };
    // Vouchers are numbered from 1 in the order they appear, and a new voucher starts whenever the
    // number changes. Thus 7, 7, 9 gives two vouchers, while 1, 2, 1 gives three, since the second
    // 1 does not join the first.
    const Case cases[] = {
        {"7, 7, 9: two vouchers",
         "PM3;\r\n7;5.1.2005;3000:Myynti;A;+;12.5\r\n7;6.1.2005;4000;B;-;2\r\n"
         "9;7.1.2005;3000;C;+;3,00\r\n",
         {"1: 5.1.2005 3000 12,50 A", "1: 6.1.2005 4000 2,00 B", "2: 7.1.2005 3000 3,00 C"}},
        {"1, 2, 1: three vouchers",
         "PM3;\r\n1;5.1.2005;3000;A;+;1\r\n2;6.1.2005;4000;B;-;2\r\n1;7.1.2005;3000;C;+;3\r\n",
         {"1: 5.1.2005 3000 1,00 A", "2: 6.1.2005 4000 2,00 B", "3: 7.1.2005 3000 3,00 C"}},
        {"empty lines and separator lines do not split a voucher",
         "PM3;\r\n4;5.1.2005;3000;A;+;1\r\n;;;;;\r\n\r\n4;6.1.2005;4000;B;-;2\r\n",
         {"1: 5.1.2005 3000 1,00 A", "1: 6.1.2005 4000 2,00 B"}},
        {"nothing to store", "PM3;\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both voucher files of 2006 are removed, so each case reads into an empty year.
        QFile::remove(fx.Root + YearPath(2006) + QStringLiteral("tosite.pm3"));
        QFile::remove(fx.Root + YearPath(2006) + QStringLiteral("tapahtuma.pm3"));
        TRecordFileCache::Instance().DropAll(); // the files went behind the engine's back
        Put(QStringLiteral("siirto.txt"), c.bytes);
        TSiirtotiedosto siirto = Transfer(2006);
        // The path has a leading space, which ReadFile trims off.
        EXPECT_EQ(siirto.ReadFile(QStringLiteral(" ") + Path(QStringLiteral("siirto.txt"))), 0);
        EXPECT_EQ(Stored(fx.Root, 2006), c.stored);
    }
}

TEST_F(TransferFile, ReadingStoresEntriesAsVouchersDoWithFixedAssetCopies)
{
    // Voucher 3 of the file is stored as voucher 1 of 2006 with its 2005 date as given. The entry
    // also gets a copy in the practitioner's kayttoomaisuus.pm3 under key 20060000101, the year
    // followed by the entry key.
    Put(QStringLiteral("siirto.txt"), "PM3~\r\n3~1.2.2005~1100:Kone~Sorvi~K+~1500,50\r\n");
    std::vector<std::pair<int, int>> progress;
    TSiirtotiedosto siirto = Transfer(2006, [&](int channel, int count, const QString&) {
        progress.emplace_back(channel, count);
    });
    ASSERT_EQ(siirto.ReadFile(Path(QStringLiteral("siirto.txt"))), 0);
    EXPECT_EQ(fx.Read(YearPath(2006) + QStringLiteral("tosite.pm3")),
              "[00001]\r\ntapahtumat=0000101;\r\n");
    EXPECT_EQ(fx.Read(YearPath(2006) + QStringLiteral("tapahtuma.pm3")),
              "[0000101]\r\ntili=1100\r\npvm=20050201\r\narvo=1500,50\r\nselite=Sorvi\r\n");
    EXPECT_TRUE(fx.Read(kPractitioner + QStringLiteral("/kayttoomaisuus.pm3"))
                    .contains("[20060000101]\r\ntili=1100\r\ntosnro=1\r\nPvm=20050201\r\n"));
    // Channel 1: the count of entries, then a step per entry.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));
}

// Editors on Linux save UTF-8 without a mark: a file that is valid UTF-8 with letters
// beyond ASCII reads as UTF-8 (marked or not), everything else as Windows-1252; a character
// the books cannot hold is refused by the store, as from any other source.
TEST_F(TransferFile, UtF8FilesReadAsUtf8AndTheRestAsWindows1252)
{
    // A file that is valid UTF-8 with bytes beyond ASCII decodes as UTF-8, with or without a byte
    // order mark. One invalid sequence makes the whole file Windows-1252, so even its valid UTF-8
    // pair shows as two characters.
    const QString sale = QStringLiteral("Kassamyynti äö €");
    const QByteArray line = "PM3~\r\n1~5.1.2005~3000~%1~+~1,00\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        QString description;
    } cases[] = {
        {"UTF-8 without a mark", QByteArray(line).replace("%1", sale.toUtf8()), sale},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + QByteArray(line).replace("%1", sale.toUtf8()), sale},
        {"Windows-1252", QByteArray(line).replace("%1", "Kassamyynti \xE4\xF6 \x80"), sale},
        {"Windows-1252 that looks like UTF-8 in part",
         QByteArray(line).replace("%1", "\xC3\xA4 ja \xE4"), QStringLiteral("Ã¤ ja ä")},
        {"ASCII", QByteArray(line).replace("%1", "Kassa"), QStringLiteral("Kassa")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Split on '~', the text gives section 0 "PM3", 1 the line break and voucher number, 2 the
        // date, 3 the account and 4 the description.
        EXPECT_EQ(TSiirtotiedosto::DecodeText(c.bytes).section(QLatin1Char('~'), 4, 4),
                  c.description);
    }
    Put(QStringLiteral("utf8.txt"), cases[0].bytes);
    ASSERT_EQ(Transfer(2006).ReadFile(Path(QStringLiteral("utf8.txt"))), 0);
    EXPECT_EQ(Stored(fx.Root, 2006),
              QStringList{QStringLiteral("1: 5.1.2005 3000 1,00 Kassamyynti äö €")});

    // A character Windows-1252 lacks: refused as the store refuses it, nothing stored.
    Put(QStringLiteral("kirjain.txt"),
        QByteArray(line).replace("%1", QStringLiteral("Kassa ✓").toUtf8()));
    // The check mark has no Windows-1252 byte, so the store throws its own message and 2005, which
    // has no vouchers here, stays empty.
    const QString error =
        ErrorOf([&] { Transfer(2005).ReadFile(Path(QStringLiteral("kirjain.txt"))); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Merkkiä '✓' ei voi tallentaa")))
        << error.toStdString();
    EXPECT_TRUE(Stored(fx.Root, 2005).isEmpty());
}

// A locked year takes no vouchers from a file either.
TEST_F(TransferFile, ALockedYearIsRefused)
{
    // The 2006 record is rewritten with lukitus=1. ReadFile then throws LockedYearMessage, and the
    // folder keeps only its year record.
    fx.Write(YearPath(2006) + QStringLiteral("tilikausi.pm3"),
             {"[TILIKAUSI]", "alkupvm=20060101", "loppupvm=20061231", "lukitus=1"});
    Put(QStringLiteral("siirto.txt"), "PM3~\r\n1~5.1.2006~3000~A~+~1,00\r\n"
                                      "2~6.1.2006~4000~B~-~2,00\r\n3~7.1.2006~3000~C~+~3,00\r\n");
    const QString error =
        ErrorOf([&] { Transfer(2006).ReadFile(Path(QStringLiteral("siirto.txt"))); });
    EXPECT_EQ(error, TSiirtotiedosto::LockedYearMessage);
    EXPECT_EQ(error, QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos "
                                    "haluat lukea tositteita tiedostosta."));
    EXPECT_TRUE(Stored(fx.Root, 2006).isEmpty());
    EXPECT_EQ(QDir(fx.Root + YearPath(2006)).entryList(QDir::Files),
              QStringList{QStringLiteral("tilikausi.pm3")});
}

TEST_F(TransferFile, BadLineStoresNothing)
{
    Put(QStringLiteral("siirto.txt"), "PM3~\r\n1~5.1.2005~3000~A~+~1,00\r\n"
                                      "1~31.2.2005~3000~A~+~1,00\r\n2~6.1.2005~4000~B~-~2,00\r\n");
    TSiirtotiedosto siirto = Transfer(2006);
    EXPECT_EQ(siirto.ReadFile(Path(QStringLiteral("siirto.txt"))), 3);
    EXPECT_EQ(fx.Read(YearPath(2006) + QStringLiteral("tosite.pm3")), QByteArray());
    EXPECT_EQ(fx.Read(YearPath(2006) + QStringLiteral("tapahtuma.pm3")), QByteArray());
    EXPECT_EQ(QDir(fx.Root + YearPath(2006)).entryList(QDir::Files),
              QStringList{QStringLiteral("tilikausi.pm3")});
}

// One batch: when the books cannot take the last file, no voucher is left half-imported.
TEST_F(TransferFile, FailedStoreLeavesTheYearAsItWas)
{
    Put(QStringLiteral("siirto.txt"), "PM3~\r\n1~5.1.2005~3000~A~+~1,00\r\n"
                                      "2~6.1.2005~4000~B~-~2,00\r\n3~7.1.2005~1100~C~K+~3,00\r\n");
    const QString yearFolder = fx.Root + YearPath(2006);
    for (const char* refused : {"tosite.pm3", "tapahtuma.pm3"}) {
        SCOPED_TRACE(refused);
        QString error;
        {
            // Each round refuses the replace of one of the two year files. The guard's block ends
            // before the checks, so the disk works again afterwards.
            const TDiskRefusalGuard guard(TDiskStep::Replace, yearFolder + QLatin1String(refused));
            TSiirtotiedosto siirto = Transfer(2006);
            error = ErrorOf([&] { siirto.ReadFile(Path(QStringLiteral("siirto.txt"))); });
        }
        EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to write to "))) << error.toStdString();
        EXPECT_EQ(QDir(yearFolder).entryList(QDir::Files),
                  QStringList{QStringLiteral("tilikausi.pm3")});
        // The fixed-asset file also stays empty, even though its write does not depend on the
        // refused file.
        EXPECT_EQ(fx.Read(kPractitioner + QStringLiteral("/kayttoomaisuus.pm3")), QByteArray());
        EXPECT_TRUE(Stored(fx.Root, 2006).isEmpty());
    }
    // The disk takes it again: the same file reads whole.
    EXPECT_EQ(Transfer(2006).ReadFile(Path(QStringLiteral("siirto.txt"))), 0);
    EXPECT_EQ(Stored(fx.Root, 2006).size(), 3);
}

TEST_F(TransferFile, FileThatCannotBeOpenedIsThePlatformsError)
{
    const QString error =
        ErrorOf([&] { Transfer(2006).ReadFile(Path(QStringLiteral("puuttuu.txt"))); });
    // The error starts with "Cannot open file \"" and contains the missing file's name.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open file \""))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("puuttuu.txt")));
}

// ---- Writing --------------------------------------------------------------------------------

TEST_F(TransferFile, WritingGivesOneLinePerEntryWithTheChosenSeparator)
{
    // The description contains every separator character. The writer replaces the chosen one with
    // a space, so each line keeps its six fields.
    WriteBooks(QStringLiteral("Kassa~myynti;a#b^c|d"));
    for (const QString& choice : TSiirtotiedosto::SeparatorChoices) {
        SCOPED_TRACE(choice.toStdString());
        const QChar s = TSiirtotiedosto::SeparatorOf(choice);
        QString description = QStringLiteral("Kassa~myynti;a#b^c|d");
        description.replace(s, QLatin1Char(' '));
        // The account field is the number, a colon and the chart's name; an account not in the
        // chart gets the fixed text shown. The sign field is "+" for 3000, "K+" for 1100 and empty
        // for the other two, and amounts have two decimals.
        const QStringList lines = {
            QStringLiteral("PM3") + s,
            QStringList{"1", "5.1.2005", "3000:Myynti", description, "+", "100,00"}.join(s),
            QStringList{"1", "6.1.2005", "7777:Orpo tili", "Orpo", "", "24,00"}.join(s),
            QStringList{"1", "31.12.2005", "9999:TILIKARTASTA PUUTTUVA TILI!", "", "", "0,05"}.join(
                s),
            QStringList{"2", "1.2.2005", "1100:Koneet ja kalusto", "Äyskäri, öljy ja å", "K+",
                        "1500,50"}
                .join(s),
        };
        std::vector<std::pair<int, int>> progress;
        TSiirtotiedosto siirto = Transfer(2005, [&](int channel, int count, const QString&) {
            progress.emplace_back(channel, count);
        });
        // An empty return means success; lines end in CR LF, and the text is written as
        // Windows-1252 bytes.
        EXPECT_EQ(siirto.WriteFile(Path(QStringLiteral("ulos.txt")), s), QString());
        EXPECT_EQ(Get(QStringLiteral("ulos.txt")),
                  Ansi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // Channel 1: the count of vouchers, then a step per voucher.
        EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {1, 0}, {1, 0}}));
    }
}

TEST_F(TransferFile, WrittenYearReadsBackIntoAnEmptyYear)
{
    WriteBooks(QStringLiteral("Kassa;myynti"));
    ASSERT_EQ(Transfer(2005).WriteFile(Path(QStringLiteral("ulos.txt")), u';'), QString());
    ASSERT_EQ(Transfer(2006).ReadFile(Path(QStringLiteral("ulos.txt"))), 0);
    // 2005 has four entries: three in voucher 1 and one in voucher 2.
    QStringList expected = Stored(fx.Root, 2005);
    ASSERT_EQ(expected.size(), 4);
    // The only difference after the round trip is the semicolon in the description, which became a
    // space on writing.
    expected.replaceInStrings(QStringLiteral("Kassa;myynti"), QStringLiteral("Kassa myynti"));
    EXPECT_EQ(Stored(fx.Root, 2006), expected);
}

TEST_F(TransferFile, EmptyYearWritesTheHeaderAlone)
{
    // An empty year writes only "PM3" and the tab, and the progress callback is never called, not
    // even with a count of 0.
    bool reported = false;
    TSiirtotiedosto siirto = Transfer(2006, [&](int, int, const QString&) { reported = true; });
    EXPECT_EQ(siirto.WriteFile(Path(QStringLiteral("ulos.txt")), u'\t'), QString());
    EXPECT_EQ(Get(QStringLiteral("ulos.txt")), QByteArray("PM3\t\r\n"));
    EXPECT_FALSE(reported);
}

// Books kept as UTF-8 may hold a letter the file's code page has not: the write is refused
// naming the voucher and row, and no file is written (an old one stays).
TEST_F(TransferFile, TextTheCodePageCannotHoldIsRefusedNamingVoucherAndRow)
{
    WriteBooks();
    // The entries file is rewritten as UTF-8 with a byte order mark. Å has a Windows-1252 byte and
    // Ł has not, so row 2 of voucher 1 is named, and the old "vanha" file is kept.
    const QString entries = QStringLiteral("[0000101]\r\ntili=3000\r\npvm=20050105\r\narvo=1,00\r\n"
                                           "selite=Åland\r\n\r\n[0000102]\r\ntili=3000\r\n"
                                           "pvm=20050105\r\narvo=1,00\r\nselite=Łódź\r\n");
    Put(QStringLiteral("pm3data/") + YearPath(2005) + QStringLiteral("tapahtuma.pm3"),
        "\xEF\xBB\xBF" + entries.toUtf8());
    Put(QStringLiteral("ulos.txt"), "vanha");
    EXPECT_EQ(Transfer(2005).WriteFile(Path(QStringLiteral("ulos.txt")), u'~'),
              QStringLiteral("Tositteen 1 rivillä 2 on merkki \"Ł\", jota ei voi kirjoittaa "
                             "siirtotiedostoon!"));
    EXPECT_EQ(Get(QStringLiteral("ulos.txt")), QByteArray("vanha"));
}

// A failure on the way goes on to the general error display; the lines so far are written.
TEST_F(TransferFile, BooksThatFailHalfWayLeaveTheLinesSoFar)
{
    WriteBooks();
    // Group 18 has "x" as its laji, so the conversion error comes out of WriteFile unchanged.
    fx.Write(QStringLiteral("tiliryhma.pm3"),
             {"[1]", "nimi=Liikevaihto", "laji=0", "", "[18]", "nimi=Koneet", "laji=x"});
    const QString error =
        ErrorOf([&] { Transfer(2005).WriteFile(Path(QStringLiteral("ulos.txt")), u'~'); });
    EXPECT_EQ(error, QStringLiteral("'x' is not a valid integer value"));
    const QByteArray written = Get(QStringLiteral("ulos.txt"));
    EXPECT_TRUE(written.startsWith("PM3~\r\n1~5.1.2005~3000:Myynti~")) << written.constData();
    // The file holds four line ends, the header and voucher 1's three lines, so the failure came
    // after voucher 1 was written.
    EXPECT_EQ(written.count("\r\n"), 4); // the header and voucher 1
}

TEST_F(TransferFile, FileThatCannotBeWrittenIsThePlatformsError)
{
    WriteBooks();
    const QString target = Path(QStringLiteral("puuttuu/ulos.txt"));
    const QString error = ErrorOf([&] { Transfer(2005).WriteFile(target, u'~'); });
    // The folder puuttuu does not exist; the message gives the target with native separators.
    EXPECT_EQ(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(target));
}

// A disk that fills up part way: the old file stays whole, no cut file takes its place.
TEST_F(TransferFile, FullDiskLeavesTheOldFile)
{
    WriteBooks();
    Put(QStringLiteral("ulos.txt"), "vanha");
    const QString target = Path(QStringLiteral("ulos.txt"));
    QString error;
    {
        // The guard lets only 10 bytes reach the disk, so the write fails, but the old "vanha"
        // file stays whole.
        const TFullDiskGuard full(10);
        error = ErrorOf([&] { Transfer(2005).WriteFile(target, u'~'); });
    }
    EXPECT_EQ(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(target));
    EXPECT_EQ(Get(QStringLiteral("ulos.txt")), QByteArray("vanha"));
}

// ---- A generated year -----------------------------------------------------------------------

TEST_F(TransferFile, GeneratedYearWrittenAndReadBackGivesIdenticalEntryFiles)
{
    QTemporaryDir generated;
    ASSERT_TRUE(generated.isValid());
    QProcess gen;
    // PM3_GEN_BOOKS is the generator program's path. It builds a 2025 year of 10000 entries, and
    // the test waits up to 300000 ms for it.
    gen.start(QStringLiteral(PM3_GEN_BOOKS),
              {QStringLiteral("--root"), generated.path(), QStringLiteral("--practitioner"),
               kPractitioner, QStringLiteral("--year"), QStringLiteral("2025"),
               QStringLiteral("--entries"), QStringLiteral("10000")});
    ASSERT_TRUE(gen.waitForFinished(300000)) << "genbooks did not finish";
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().constData();
    const QString source = generated.path() + QStringLiteral("/pm3data/");
    const QString year = kPractitioner + QStringLiteral("/2025/");

    const QString file = generated.path() + QStringLiteral("/siirto.txt");
    // Each separator gets a new empty target that holds copies of the chart, the groups and the
    // year record.
    for (QChar separator : {u'~', u'\t'}) {
        SCOPED_TRACE(int(separator.unicode()));
        // An empty year of its own, on the same chart.
        QTemporaryDir target;
        const QString root = target.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(QDir().mkpath(root + year));
        for (const QString& name :
             {QStringLiteral("Tilikartta.pm3"), QStringLiteral("tiliryhma.pm3"),
              year + QStringLiteral("tilikausi.pm3")})
            ASSERT_TRUE(QFile::copy(source + name, root + name));

        // The year is written from the generated books and read into the target; its voucher and
        // entry files must then be byte-identical to the source.
        ASSERT_EQ(TSiirtotiedosto(source, kPractitioner, 2025).WriteFile(file, separator),
                  QString());
        TSiirtotiedosto reader(root, kPractitioner, 2025);
        ASSERT_EQ(reader.ReadFile(file), 0);
        EXPECT_EQ(reader.EntryCount(), 10000);
        for (const char* name : {"tosite.pm3", "tapahtuma.pm3"}) {
            QFile a(source + year + QLatin1String(name));
            QFile b(root + year + QLatin1String(name));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
            EXPECT_TRUE(a.readAll() == b.readAll()) << name << " differs";
        }
    }
}

} // namespace
