// Balances typed by hand on the fiscal-year form: remembered when the form's save changes
// them, and a year-end computation replaces one only with the user's consent.
#include "core/inventaario.h"
#include "core/kasinsyotetyt.h"
#include "core/levykirjat.h"
#include "core/tilikausi.h"
#include "core/vaihtoomaisuus.h"
#include "core/varaukset.h"
#include "reports/formtulos.h"
#include "reports/tuloskirjat.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace
{

struct TypedBalances : ::testing::Test {
    QTemporaryDir dir;
    QString root() const { return dir.path() + QStringLiteral("/pm3data/"); }

    // A new record is built and loaded on each call, so every question reads the balance and its
    // mark as last written.
    std::unique_ptr<TTilikausi> Year() const
    {
        auto record = std::make_unique<TTilikausi>(root(), 2025, QStringLiteral("Acme"));
        record->LoadFiscalYear();
        return record;
    }
    // The form's save: the record written, then what changed remembered.
    void SaveForm(const char* fixedAssets, const char* inventory) const
    {
        // Writing an empty file creates the year folder before the record is saved there.
        WriteTestFile(root(), QStringLiteral("Acme/2025/.keep"), {});
        auto before = Year();
        // On the first save no record exists yet, and RememberTyped is given nullptr instead of
        // the earlier record.
        const bool existed = before->HasRecord(TTilikausi::RecordKey);
        // This record is built from scratch, not loaded, so it holds only the five fields set
        // below.
        TTilikausi after(root(), 2025, QStringLiteral("Acme"));
        after.SetValue(QStringLiteral("alkupvm"), QStringLiteral("1.1.2025"));
        after.SetValue(QStringLiteral("loppupvm"), QStringLiteral("31.12.2025"));
        after.SetValue(QStringLiteral("kayttoomaisuus"), QLatin1String(fixedAssets));
        after.SetValue(QStringLiteral("vaihtoomaisuus"), QLatin1String(inventory));
        after.SetValue(QStringLiteral("lukitus"), QStringLiteral("0"));
        after.WriteRecord();
        // Marks as typed the balances whose values differ between the earlier record and the one
        // just written.
        TKasinsyotetyt::RememberTyped(existed ? before.get() : nullptr, after);
    }
    // What a computation of `computed` does, the user answering `answer`.
    struct Outcome {
        bool replace;
        // The lines that MayReplace passed to the question; empty when it did not ask.
        QStringList asked;
    };
    Outcome Compute(const char* balance, const char* computed, bool answer) const
    {
        Outcome out{false, {}};
        // The lambda records the lines and gives the fixed answer, so one call shows both whether
        // the user was asked and what was decided.
        out.replace =
            TKasinsyotetyt::MayReplace(*Year(), QLatin1String(balance), QLatin1String(computed),
                                       [&](const QStringList& lines) {
                                           out.asked = lines;
                                           return answer;
                                       });
        return out;
    }
};

TEST_F(TypedBalances, ATypedValueIsReplacedOnlyWithConsent)
{
    // Saved as 0, the balance is not marked, so a computation replaces it without asking.
    SaveForm("0", "0");
    EXPECT_TRUE(Compute("kayttoomaisuus", "4500,00", false).replace) << "nothing typed";
    EXPECT_TRUE(Compute("kayttoomaisuus", "4500,00", false).asked.isEmpty());

    SaveForm("5000", "0");
    const Outcome declined = Compute("kayttoomaisuus", "4500,00", false);
    EXPECT_FALSE(declined.replace);
    EXPECT_EQ(declined.asked,
              (QStringList{"Tilikauden lopun käyttöomaisuus on syötetty käsin: 5000,00.",
                           "Laskelman mukaan se on 4500,00. Korvataanko käsin syötetty arvo?"}));
    // The computed "5000" equals the typed 5000,00, so no question is asked and replacing is
    // allowed.
    EXPECT_TRUE(Compute("kayttoomaisuus", "5000", false).replace) << "the same amount";
    EXPECT_TRUE(Compute("vaihtoomaisuus", "300,00", false).replace) << "another balance";

    const Outcome agreed = Compute("kayttoomaisuus", "4500,00", true);
    EXPECT_TRUE(agreed.replace);
    // After the user agreed once, the mark is gone: 4400,00 may replace the balance even though
    // this answer is no.
    EXPECT_TRUE(Compute("kayttoomaisuus", "4400,00", false).replace) << "agreed once: not typed";

    // Saving the form again without changing the balance keeps it unmarked.
    SaveForm("5000,00", "0");
    EXPECT_TRUE(Compute("kayttoomaisuus", "4400,00", false).replace);
    // Typed to zero: nothing to keep.
    SaveForm("7000", "0");
    SaveForm("0", "0");
    EXPECT_TRUE(Compute("kayttoomaisuus", "4400,00", false).replace);
}

// The inventory save asks before its total replaces a typed inventory balance; declined, the
// list is still saved and the balance kept.
TEST_F(TypedBalances, TheInventorySaveKeepsATypedBalanceUnlessAllowed)
{
    SaveForm("0", "1200");
    // The first pass declines, so in the second pass the balance is still the typed 1200 and the
    // question is asked again.
    for (const bool answer : {false, true}) {
        TVaihtoomaisuus inventory(root(), 2025, QStringLiteral("Acme"));
        auto year = Year();
        QStringList asked;
        const TInventaarioTulos result = TInventaario::Save(
            inventory, *year, {{QStringLiteral("Tavara"), QStringLiteral("300")}},
            [&](const QStringList& lines) {
                asked = lines;
                return answer;
            });
        // The one list row is saved whatever the answer; only the balance depends on it: 1200,00
        // stays on no, 300,00 is written on yes.
        EXPECT_EQ(result.Saved, 1);
        EXPECT_EQ(asked.size(), 2) << answer;
        EXPECT_EQ(Year()->GetValue(QStringLiteral("vaihtoomaisuus")),
                  answer ? QStringLiteral("300,00") : QStringLiteral("1200,00"));
    }
}

// The income statement stores the year's reserves; a value typed on the form stays unless
// the user lets it go (the export, asking nobody, keeps it too).
TEST(TypedReserves, TheIncomeStatementAsksBeforeReplacingThem)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    const QString acme = QStringLiteral("Acme");
    ASSERT_TRUE(tulos::WriteChart(root));
    tulos::TVuosi year;
    // With these entries the statement computes 20,00 as the reserves, the amount the question
    // names below.
    year.entries = {{"8900", "20,00"}, {"3000", "50,00"}};
    ASSERT_TRUE(tulos::WriteYear(root, acme, 2025, year));
    TTilikausi before(root, 2025, acme);
    ASSERT_TRUE(before.LoadFiscalYear());
    TTilikausi typed(root, 2025, acme);
    typed.LoadFiscalYear();
    // The reserves are typed as 500 and then remembered against the record loaded before, so they
    // count as typed.
    typed.SetValue(QStringLiteral("varaukset"), QStringLiteral("500"));
    typed.WriteRecord();
    TKasinsyotetyt::RememberTyped(&before, typed);

    // Each run builds a new form whose reserve store forwards the given question to
    // TVaraukset::Store, builds the statement for Acme and returns the reserves then on disk.
    const auto run = [&](const TKorvauskysymys& ask) {
        TfrmTulos form;
        form.AskReplace = ask;
        form.StoreReserves = [&root](const QString& company, int year, Extended reserves,
                                     const TKorvauskysymys& asked) {
            TVaraukset::Store(root, company, year, reserves, asked);
        };
        const TLevykirjat books(root);
        form.PrepareStatement(books, QStringLiteral("Otsikko"), 2025);
        EXPECT_EQ(form.BuildStatement({acme}), 0);
        TTilikausi stored(root, 2025, acme);
        stored.LoadFiscalYear();
        return stored.GetValue(QStringLiteral("varaukset"));
    };
    EXPECT_EQ(run({}), QStringLiteral("500,00")) << "nobody asked: kept";
    QStringList asked;
    EXPECT_EQ(run([&](const QStringList& lines) {
                  asked = lines;
                  return false;
              }),
              QStringLiteral("500,00"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains(QStringLiteral("20,00"))) << asked[1].toStdString();
    // The runs before kept 500,00; here the yes answer replaces it with the computed 20,00.
    EXPECT_EQ(run([](const QStringList&) { return true; }), QStringLiteral("20,00"));
}

} // namespace
