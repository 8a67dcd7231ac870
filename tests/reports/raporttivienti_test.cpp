// The export command on the fixture year: files written, Finnish failures, exit codes, and
// the books left untouched. The CSV of the journal is a golden file.
#include "core/levykirjat.h"
#include "golden.h"
#include "pkirjakirjat.h"
#include "reports/formpkirja.h"
#include "reports/raportticsv.h"
#include "reports/raporttitaulu.h"
#include "reports/raporttivienti.h"
#include "reports/tapahtumat.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace
{

class Vienti : public ::testing::Test
{
protected:
    void Write(bool missingAccount = false)
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pkirja::WriteBooks(Root(), missingAccount));
    }
    QString Root() const { return dir.path() + QStringLiteral("/pm3data/"); }

    // argv[0] is prepended as a shell would. out and err are cleared so that each call's text
    // holds only that run.
    int Run(QStringList arguments)
    {
        arguments.prepend(QStringLiteral("pelmaro3"));
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        return TRaporttivienti::Run(arguments, dir.path(), o, e);
    }
    // The option is "--csv" or "--pdf" and file is its value, always last, so a test can append
    // more options or cut the list with mid().
    QStringList Args(const char* code, const QString& option, const QString& file) const
    {
        return {QStringLiteral("--raportti"),
                QLatin1String(code),
                QStringLiteral("--ammatinharjoittaja"),
                pkirja::Practitioner,
                QStringLiteral("--tilikausi"),
                QStringLiteral("2025"),
                option,
                file};
    }
    // Every file of the books with a hash of its bytes and its modification time.
    QStringList Snapshot() const
    {
        // Folders are listed too, with an empty hash but their modification time. The list is
        // sorted so that iteration order does not matter, and any file written, changed, added or
        // removed makes the snapshots differ.
        QStringList files;
        QDirIterator it(Root(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QByteArray hash;
            if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            files << path + QLatin1Char(' ') + hash + QLatin1Char(' ') +
                         QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        }
        files.sort();
        return files;
    }

    QTemporaryDir dir;
    QString out, err;
};

TEST_F(Vienti, JournalCsvIsTheGoldenFileAndTheBooksStayAsTheyWere)
{
    Write();
    const QStringList before = Snapshot();
    const QString csv = dir.filePath(QStringLiteral("paivakirja.csv"));
    ASSERT_EQ(Run(Args("paivakirja", QStringLiteral("--csv"), csv)), 0) << err.toStdString();
    EXPECT_EQ(err, QString());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The CSV starts with the three UTF-8 BOM bytes EF BB BF. They are cut off and every \r is
    // removed before the golden comparison, so the golden file holds plain \n lines.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with BOM";
    ExpectGolden(QStringLiteral("paivakirja.csv"),
                 QString::fromUtf8(bytes.mid(3)).remove(QLatin1Char('\r')));
    // Comparing hashes and times of every file and folder shows the export wrote nothing into the
    // books.
    EXPECT_EQ(Snapshot(), before) << "the export reads only";
}

TEST_F(Vienti, EveryCodeWritesItsPdfOrCsv)
{
    Write();
    const struct {
        const char* code;
        const char* option;
        QStringList extra;
        // A PDF is recognised only by its "%PDF-" header. CSV cases look for one characteristic
        // line fragment, with "\r\n" where the line end matters.
        const char* expected; // in the CSV, or the PDF's first bytes
    } cases[] = {
        {"paivakirja", "--pdf", {}, "%PDF-"},
        {"paakirja", "--csv", {}, ";;;;;Maaliskuu/2025 yhteensä;1200,00\r\n"},
        {"paakirja-kk", "--csv", {}, "Maaliskuu/2025 yhteensä;1200,00"},
        {"paakirja-kk", "--csv", {"--kuukaudet", "202505"}, "Toukokuu/2025 yhteensä;800,00"},
        {"tositeluettelo", "--csv", {}, "TOSITELUETTELO"},
        {"tositeluettelo", "--pdf", {}, "%PDF-"},
        {"paivakirja",
         "--csv",
         {"--kuukaudet", "202503,202504", "--data", ""},
         "Pvm;Tosnro;Tili;Tilin nimi;Selite;Etumerkki;Arvo\r\n3.3.2025;1;3000;Myynti;"},
        {"tilikartta", "--csv", {}, "6000;Toimistotarvikkeet"},
        {"ryhmaraportti", "--csv", {"--ryhma", "5"}, "Tili;Tilinimi;Summa;Yhteensä\r\n"},
        {"ryhmaraportti", "--csv", {"--ryhma", "5"}, ";YHTEENSÄ;;858,40"},
        {"ryhmaraportti", "--pdf", {"--ryhma", "1"}, "%PDF-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.extra.join(QLatin1Char(' ')).toStdString());
        // c.option + 2 skips the "--", so "--pdf" gives "raportti.pdf". The old file is removed
        // first, so a file left by an earlier case cannot pass.
        const QString file =
            dir.filePath(QStringLiteral("raportti.") + QLatin1String(c.option + 2));
        QFile::remove(file);
        QStringList args = Args(c.code, QLatin1String(c.option), file);
        // An empty extra stands for the books folder: "--data" "" becomes --data <Root()>.
        for (QString extra : c.extra)
            args << (extra.isEmpty() ? Root() : extra);
        ASSERT_EQ(Run(args), 0) << err.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QString::fromUtf8(c.expected)));
    }
    // The chart belongs to no fiscal year.
    const QString chart = dir.filePath(QStringLiteral("tilikartta.csv"));
    ASSERT_EQ(Run({QStringLiteral("--raportti"), QStringLiteral("tilikartta"),
                   QStringLiteral("--ammatinharjoittaja"), pkirja::Practitioner,
                   QStringLiteral("--csv"), chart}),
              0)
        << err.toStdString();
    EXPECT_TRUE(QFile::exists(chart));
    // A journal by months without May's entries has no May page.
    const QString csv = dir.filePath(QStringLiteral("maalis.csv"));
    // With --kuukaudet 202503, only March is reported, so May's sale must be absent.
    ASSERT_EQ(Run(Args("paivakirja", QStringLiteral("--csv"), csv)
                  << QStringLiteral("--kuukaudet") << QStringLiteral("202503")),
              0);
    QFile march(csv);
    ASSERT_TRUE(march.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(march.readAll()).contains(QStringLiteral("Myynti toukokuu")));
}

// The command streams a CSV from the rows as they print; the preview's "Tallenna CSV" writes
// the laid-out pages. Every report of the table gives the same bytes both ways, including
// runs by months that break pages and reprint headers.
TEST_F(Vienti, EveryReportsCsvIsTheSameStreamedAsFromItsPages)
{
    // Each row runs with its own options, or none. Rows that take months run a second time on
    // March and May, which is a run that skips April between them.
    Write();
    const std::map<QByteArray, QStringList> extras = {
        {"ryhmaraportti", {QStringLiteral("--ryhma"), QStringLiteral("5")}},
        {"tilinviennit", {QStringLiteral("--tili"), QStringLiteral("3000")}},
        {"alv", {QStringLiteral("--kuukausi"), QStringLiteral("202503")}},
    };
    // The pages are built from the same disk books and fiscal-year record the command reads, with
    // the same options as request entries.
    const TLevykirjat books(Root());
    const std::optional<TTilikaudenTiedot> record =
        TLevykirjat::ReadFiscalYear(Root(), pkirja::Practitioner, 2025);
    ASSERT_TRUE(record);
    for (const TRaporttirivi& row : TRaporttitaulu::Rows()) {
        std::vector<QStringList> runs{extras.count(row.ExportCode)
                                          ? extras.at(row.ExportCode)
                                          : QStringList()};
        if (row.Choices == TRaportinValinnat::Months)
            runs.push_back({QStringLiteral("--kuukaudet"), QStringLiteral("202503,202505")});
        for (const QStringList& extra : runs) {
            SCOPED_TRACE(std::string(row.ExportCode) + " " +
                         extra.join(QLatin1Char(' ')).toStdString());
            const QString csv = dir.filePath(QStringLiteral("virta.csv"));
            ASSERT_EQ(Run(Args(row.ExportCode, QStringLiteral("--csv"), csv) << extra), 0)
                << err.toStdString();
            QFile streamed(csv);
            ASSERT_TRUE(streamed.open(QIODevice::ReadOnly));

            TRaporttipyynto request;
            request.books = &books;
            request.practitioner = pkirja::Practitioner;
            request.practitioners = {pkirja::Practitioner};
            request.year = 2025;
            request.record = &*record;
            for (qsizetype i = 0; i + 1 < extra.size(); i += 2)
                request.options.insert(extra[i], extra[i + 1]);
            const std::unique_ptr<TRaportti> form = row.Build(request);
            const QByteArray fromPages = TRaporttiCsv::Text(form->Generate());
            EXPECT_EQ(streamed.readAll(), fromPages);
        }
    }
}

// A voucher fault ends with exit code 1 and the window's wording. Every usage error ends with 2.
// In every case no file is written.
TEST_F(Vienti, FailuresSayWhatTheWindowWouldAndEndNonZero)
{
    Write(true);
    const QString file = dir.filePath(QStringLiteral("x.csv"));
    EXPECT_EQ(Run(Args("paivakirja", QStringLiteral("--csv"), file)), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Raporttiajo löysi virheen tositteelta: 5\n")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(file)) << "nothing written";

    // .mid(0, 6) keeps only --raportti, the code, the practitioner and the year, so no output
    // option is given. A second --tilikausi 2024 is the year looked up, as the expected message
    // shows. ryhmaraportti without --ryhma reports an empty value after the colon.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {Args("olematon", QStringLiteral("--csv"), file), "Tuntematon raportti: olematon"},
        {Args("paivakirja", QStringLiteral("--csv"), file).mid(0, 6), "Anna joko --pdf tai --csv"},
        {Args("paivakirja", QStringLiteral("--csv"), file) << QStringLiteral("--pdf") << file,
         "Anna joko --pdf tai --csv"},
        {Args("paivakirja", QStringLiteral("--csv"), file)
             << QStringLiteral("--kuukaudet") << QStringLiteral("202613"),
         "Kuukausi 202613 ei kuulu tilikauteen."},
        {Args("paivakirja", QStringLiteral("--csv"), file)
             << QStringLiteral("--tilikausi") << QStringLiteral("2024"),
         "Tilikautta 2024 ei löydy"},
        {Args("paivakirja", QStringLiteral("--csv"), file) << QStringLiteral("--tulostin"),
         "Tuntematon valitsin: --tulostin"},
        {Args("paivakirja", QStringLiteral("--csv"), file) << QStringLiteral("--data"),
         "Valitsimelta --data puuttuu arvo."},
        {Args("ryhmaraportti", QStringLiteral("--csv"), file), "Tiliryhmä ei ole numero: "},
        {Args("ryhmaraportti", QStringLiteral("--csv"), file)
             << QStringLiteral("--ryhma") << QStringLiteral("5x"),
         "Tiliryhmä ei ole numero: 5x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

// An entry of voucher 2 whose date is not a date or whose amount carries a sign: every
// report stops on voucher 2, by months too, rather than leaving it out or counting it as 0.
TEST_F(Vienti, AnUnreadableEntryStopsEveryReportOnItsVoucher)
{
    // Each fault is a text replacement in tapahtuma.pm3. The amount faults carry the following
    // "selite=Vuokra" line, so QByteArray::replace, which changes every occurrence, matches only
    // the amount followed by that line.
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } faults[] = {
        {"empty date", "pvm=20250315", "pvm="},
        {"date with commas", "pvm=20250315", "pvm=15,3,2025"},
        {"31 February", "pvm=20250315", "pvm=20250231"},
        {"amount with a sign", "arvo=500,00\r\nselite=Vuokra", "arvo=-30,00\r\nselite=Vuokra"},
        {"amount with letters", "arvo=500,00\r\nselite=Vuokra", "arvo=5OO,00\r\nselite=Vuokra"},
    };
    const QString stop = QStringLiteral("Raporttiajo löysi virheen tositteelta: 2\n");
    const struct {
        const char* code;
        QStringList extra;
        QString message;
    } reports[] = {
        {"paivakirja", {}, stop},
        {"paivakirja", {"--kuukaudet", "202503"}, stop},
        {"paakirja", {}, stop},
        {"paakirja-kk", {}, stop},
        {"paakirja-kk", {"--kuukaudet", "202503"}, stop},
        {"tositeluettelo", {}, stop},
        {"matriisi", {}, stop},
        {"ryhmaraportti", {"--ryhma", "5"}, stop},
        {"tilinviennit", {"--tili", "4000"}, stop},
        {"poistolaskelma", {}, stop},
        {"tuloslaskelma",
         {},
         QStringLiteral("Yrityksen Toiminimi Ääkkönen kirjanpidon tositteella 2 on virhe!\n")},
    };
    for (const auto& fault : faults) {
        // The books are written again before each fault, and the contains check below fails if the
        // text a fault replaces is not there.
        Write();
        const QString path = Root() + pkirja::Practitioner + QStringLiteral("/2025/tapahtuma.pm3");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        ASSERT_TRUE(bytes.contains(fault.from));
        bytes.replace(fault.from, fault.to);
        ASSERT_TRUE(WriteTestFile(
            Root(), pkirja::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"), bytes));
        for (const auto& report : reports) {
            SCOPED_TRACE(std::string(fault.name) + ": " + report.code + " " +
                         report.extra.join(QLatin1Char(' ')).toStdString());
            const QString csv = dir.filePath(QStringLiteral("x.csv"));
            // Every report and month selection must exit 1, begin its error with the expected
            // stop, and leave no CSV. The income statement names the business in its message
            // instead of the run.
            EXPECT_EQ(Run(Args(report.code, QStringLiteral("--csv"), csv) << report.extra), 1);
            EXPECT_TRUE(err.startsWith(report.message)) << err.toStdString();
            EXPECT_FALSE(QFile::exists(csv)) << "nothing written";
        }
    }
}

TEST_F(Vienti, HelpListsTheCodes)
{
    EXPECT_EQ(Run({QStringLiteral("--help")}), 0);
    for (const char* code : {"paivakirja", "paakirja", "paakirja-kk", "tositeluettelo",
                             "tilikartta", "ryhmaraportti", "--ryhma", "--csv"})
        EXPECT_TRUE(out.contains(QLatin1String(code))) << code;
    // Requested is true when "--raportti" is among the arguments after the program name, and false
    // when only the program name is given.
    EXPECT_TRUE(TRaporttivienti::Requested({QStringLiteral("x"), QStringLiteral("--raportti")}));
    EXPECT_FALSE(TRaporttivienti::Requested({QStringLiteral("x")}));
}

// The start-up has already chosen the books for --kayttajakohtainen; the command lets it pass
// wherever it stands and reads the books of the folder it was given.
TEST_F(Vienti, TheUserFoldersOptionIsNoUnknownOption)
{
    Write();
    const QString csv = dir.filePath(QStringLiteral("tilikartta.csv"));
    QStringList arguments = Args("tilikartta", QStringLiteral("--csv"), csv);
    // The option is accepted as the first argument, and again when it also appears last. Only the
    // bare form passes: "--kayttajakohtainen=1" is an unknown option with exit code 2.
    arguments.prepend(QStringLiteral("--kayttajakohtainen"));
    EXPECT_EQ(Run(arguments), 0) << err.toStdString();
    EXPECT_TRUE(QFileInfo(csv).size() > 0);
    arguments.append(QStringLiteral("--kayttajakohtainen"));
    EXPECT_EQ(Run(arguments), 0) << err.toStdString();
    EXPECT_EQ(Run({QStringLiteral("--kayttajakohtainen=1")}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Tuntematon valitsin: --kayttajakohtainen=1")));
    EXPECT_EQ(Run({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("--kayttajakohtainen")));
}

TEST(RaporttiCsv, CellsWithSeparatorsQuotesOrLineBreaksAreQuoted)
{
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {{"Vuokra", "Vuokra"},
                 {"a;b", "\"a;b\""},
                 {"sanoi \"moi\"", "\"sanoi \"\"moi\"\"\""},
                 {"rivi\nrivi", "\"rivi\nrivi\""},
                 {"1234,50", "1234,50"}};
    for (const auto& c : cases)
        EXPECT_EQ(TRaporttiCsv::Cell(QString::fromUtf8(c.text)), QString::fromUtf8(c.cell));
}

// A line is its cells joined by ";", each quoted only where it needs it, whether the line has
// none to quote, some, or no cells at all; lines that fill more than a part come out whole.
TEST(RaporttiCsv, LinesJoinTheirCellsAndQuoteOnlyWhereNeeded)
{
    // Every line ends with \r\n. No cells and one empty cell both give a bare "\r\n", and a lone
    // \r is quoted like \n.
    const struct {
        QStringList cells;
        const char* line;
    } cases[] = {{{"Vuokra", "", "1234,50"}, "Vuokra;;1234,50\r\n"},
                 {{"a;b", "Öljy", "x\ry"}, "\"a;b\";Öljy;\"x\ry\"\r\n"},
                 {{}, "\r\n"},
                 {{""}, "\r\n"},
                 {{"yksi"}, "yksi\r\n"}};
    for (const auto& c : cases) {
        QByteArray bytes;
        TCsvRivit lines({}, [&bytes](const QByteArray& part) { bytes += part; });
        lines.Row(c.cells);
        lines.Finish();
        EXPECT_EQ(bytes, QByteArray(c.line)) << c.line;
    }
    QByteArray bytes;
    int parts = 0;
    // The sink is called once for each part handed out. A hundred rows of 700 x's and "é" must
    // arrive in more than two parts, yet joined they equal a hundred whole lines. No line and no
    // two-byte é (C3 A9) may be lost or split wrongly between parts.
    TCsvRivit lines({}, [&](const QByteArray& part) {
        bytes += part;
        ++parts;
    });
    const QStringList row = {QString(700, QLatin1Char('x')), QStringLiteral("é")};
    for (int i = 0; i < 100; ++i)
        lines.Row(row);
    lines.Finish();
    EXPECT_GT(parts, 2);
    EXPECT_EQ(bytes,
              QByteArray(QString(700, QLatin1Char('x')).toUtf8() + ";\xC3\xA9\r\n").repeated(100));
}

} // namespace

TEST(VientiInventaario, TheStoredCountWithItsTotal)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    ASSERT_TRUE(pkirja::WriteBooks(root));
    // The sections are written [9] then [2], and the CSV below lists Ruuvit from [2] before Hylly
    // from [9], so rows follow their section numbers. The total is 1234,56 + 12,50 = 1247,06.
    ASSERT_TRUE(WriteTestFile(root,
                              pkirja::Practitioner + QStringLiteral("/2025/vaihtoomaisuus.pm3"),
                              TestFileLines({"[9]", "artikkeli=Hylly", "arvo=1234,56", "[2]",
                                             "artikkeli=Ruuvit", "arvo=12,50"})));
    const QString csv = dir.filePath(QStringLiteral("inventaario.csv"));
    QString out, err;
    QTextStream o(&out), e(&err);
    ASSERT_EQ(
        TRaporttivienti::Run({QStringLiteral("pelmaro3"), QStringLiteral("--raportti"),
                              QStringLiteral("inventaario"), QStringLiteral("--ammatinharjoittaja"),
                              pkirja::Practitioner, QStringLiteral("--tilikausi"),
                              QStringLiteral("2025"), QStringLiteral("--csv"), csv},
                             dir.path(), o, e),
        0)
        << err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Split on "\r\n". The header is at index 3, after three lines before it, so at least seven
    // pieces are needed to reach the total at index 6.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // In row order, as stored, with the sum of the stored values.
    // The total in a column of its own, so the values sum to it.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[3], QStringLiteral("Artikkeli;Arvo;Yhteensä"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Ruuvit;"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Hylly;"))) << lines[5].toStdString();
    // The total row leaves the value column empty and puts 1247,06 in the third column, Yhteensä.
    EXPECT_EQ(lines[6], QStringLiteral("Yhteensä;;1247,06"));
}
