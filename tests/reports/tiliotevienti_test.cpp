// The statement check without the window: proposals written as CSV, the exit code telling a
// statement whose balances do not agree, a bad file and wrong arguments; nothing stored.
#include "reports/tiliotevienti.h"
#include "testfiles.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

// An empty statement means --tiliote is left out. Empty csvLines means the CSV must not exist
// afterwards.
struct ExportCase {
    const char* name;
    const char* statement; // fixture, or "" for none
    std::vector<const char*> extra;
    int exitCode;
    std::vector<const char*> csvLines; // lines expected in the CSV (empty: none written)
    const char* error;                 // part of stderr
};

class StatementCheck : public ::testing::TestWithParam<ExportCase>
{
};

// Lists every file below root with a hash of its contents appended, sorted. Comparing two listings
// shows any file that was added, removed or changed.
QStringList Listing(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.append(path + QString::number(qHash(file.readAll())));
    }
    files.sort();
    return files;
}

TEST_P(StatementCheck, WritesTheProposalsAndStoresNothing)
{
    const ExportCase& c = GetParam();
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    // One account in one group, a December 2026 fiscal year, and one import rule of kind IBAN that
    // points to account 3000.
    WriteTestFile(root, QStringLiteral("Tilikartta.pm3"),
                  TestFileLines({"[3000]", "ryhma=1", "nimi=Myynti", "selite=", "prosentti=0"}));
    WriteTestFile(root, QStringLiteral("tiliryhma.pm3"),
                  TestFileLines({"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=1", "tulos=K"}));
    WriteTestFile(root, QStringLiteral("Tmi/2026/tilikausi.pm3"),
                  TestFileLines({"[TILIKAUSI]", "alkupvm=20261201", "loppupvm=20261231"}));
    WriteTestFile(root, QStringLiteral("Tmi/tuontisaannot.pm3"),
                  TestFileLines({"[1]", "laji=IBAN", "arvo=FI5810171000000122", "tili=3000",
                                 "alvtili=", "suunta=+"}));
    const QStringList before = Listing(root);
    const QString csv = dir.path() + QStringLiteral("/ehdotukset.csv");
    QStringList args = {QStringLiteral("pelmaro3")};
    // The first character is tested, so an empty name skips the statement option.
    if (*c.statement)
        args << QStringLiteral("--tiliote")
             << QStringLiteral(PM3_FIXTURES "/tiliote/") + QLatin1String(c.statement);
    for (const char* a : c.extra)
        args << (QString::fromUtf8(a) == u"CSV" ? csv : QString::fromUtf8(a));
    args.replaceInStrings(QStringLiteral("DATA"), root);
    QString errors;
    QTextStream err(&errors);
    EXPECT_EQ(TTiliotevienti::Run(args, dir.path(), err), c.exitCode) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.error))) << errors.toStdString();
    // The check must leave every file under the data root unchanged.
    EXPECT_EQ(Listing(root), before);
    QFile out(csv);
    if (c.csvLines.empty()) {
        EXPECT_FALSE(out.exists());
        return;
    }
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // The file must start with the UTF-8 byte order mark. The mark is skipped before the text is
    // split on CRLF.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    for (const char* line : c.csvLines)
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n"
                                                             << lines.join(u'\n').toStdString();
}

const std::vector<const char*> kArgs = {
    "--ammatinharjoittaja", "Tmi", "--tilikausi", "2026", "--data", "DATA", "--csv", "CSV"};

// In the proposals case only the first row gets account 3000. When the balances disagree, the exit
// code is 3 but the proposals are still written. A bad file gives 1. Argument errors give 2, with
// no CSV written.
const ExportCase kCases[] = {
    {"proposals",
     "camt053_001_02.xml",
     kArgs,
     0,
     {"päivä;summa;vastapuoli;viite;viesti;arkistointitunnus;tili;tila",
      "3.12.2026;248,00;Åsa Söderström;12345614;Lasku 17;20261203ABC0001;3000;uusi",
      "5.12.2026;-62,75;Kahvila Pöllö Oy;RF18539007547034;Kokouskahvit;20261205ABC0002;;uusi",
      "10.12.2026;100,00;Matti Meikäläinen;;Jäsenmaksu;20261210ABC0003A;;uusi"},
     ""},
    {"balances_disagree",
     "tito_vaarat_saldot.txt",
     kArgs,
     3,
     {"12.12.2026;62,75;KAHVILA PÖLLÖ OY;;;261212593497000006;;uusi"},
     "Saldot eivät täsmää"},
    {"bad_file", "../tiliote/tito_vaarat_saldot.txt/..", kArgs, 1, {}, "Tiliotetiedostoa"},
    {"no_csv",
     "tito.txt",
     {"--ammatinharjoittaja", "Tmi", "--tilikausi", "2026", "--data", "DATA"},
     2,
     {},
     "Anna --tiliote"},
    {"no_year",
     "tito.txt",
     {"--ammatinharjoittaja", "Tmi", "--tilikausi", "2025", "--data", "DATA", "--csv", "CSV"},
     2,
     {},
     "ei ole tilikautta 2025"},
    {"unknown_option", "tito.txt", {"--pdf", "x.pdf"}, 2, {}, "Tuntematon valitsin: --pdf"},
};

// Each instance is named after its case, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Cases, StatementCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
