/*
 * Builds three listings on one form, the journal, the ledger and the voucher list, each printed
 * through a single loop band. PrepareReport, which must come before any build, chooses the kind,
 * creates that kind's labels on the band and adds the header's column titles. The build methods
 * append RividataRec rows of several kinds to m_rows. FillLine, the band's BeforePrint, hands out
 * one row per print and shows only the labels that row's kind uses; a MonthBreak row starts a new
 * page whose header shows its month. A ledger may instead keep its entries and make its rows while
 * printing, walking them again on every pass.
 */
#include "formpkirja.h"

#include "formlista.h"
#include "keruuapu.h"
#include "paakirjaviennit.h"
#include "sarakejako.h"
#include "tapahtumat.h"
#include "tekstimitta.h"

#include "core/apufunktiot.h"
#include "core/kirjalahde.h"
#include "core/tekstiluku.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace
{
constexpr qreal kTitlesTop = 19;

// Column positions in mm from the body's left edge; right-aligned labels end at theirs.
namespace journal
{
// Right-aligned labels such as Voucher end at their position, so the voucher number ends at 34 mm
// and the account begins at 37 mm.
constexpr qreal Date = 0, Voucher = 34, Account = 37, Name = 49, Description = 120, Sign = 164;
} // namespace journal
namespace ledger
{
constexpr qreal Account = 0, Date = 16, Voucher = 50, Amount = 78, Description = 82;
} // namespace ledger
namespace voucherlist
{
constexpr qreal Voucher = 12, Date = 15, Account = 35, Name = 47, Description = 118, Sign = 162;
} // namespace voucherlist
// These are starting widths only: FitTextColumns sets the name width and the description's left
// and width from the texts once rows exist.
constexpr qreal kNameWidth = 69, kDescriptionWidth = 40;
// SetupLedgerBand caps this at the room left to the right of the date column.
constexpr qreal kLedgerNameWidth = 185;
constexpr qreal kColumnGap = 2; // between the name and the description
constexpr qreal kSignGap = 1;   // between the description and the sign
constexpr qreal kFontSize = 10;
constexpr qreal kNameShare = 0.4;    // of the line, when names and descriptions are both long
// VoucherText keeps a text for each number from 0 up to this bound; other numbers are formatted at
// each call.
constexpr int kMostVouchers = 99999; // five digits in the key

// Account numbers repeat through a year: each text is made once.
class TNumerot
{
public:
    const QString& Of(int number)
    {
        // The first call for a number converts and stores it; later calls return the stored text.
        auto it = m_known.constFind(number);
        if (it == m_known.cend())
            it = m_known.insert(number, IntToText(number));
        return *it;
    }

private:
    QHash<int, QString> m_known;
};

QString Shown(const QString& date)
{
    QString shown;
    // A date that NormaliseDate cannot read is shown as it was stored.
    return TApufunktiot::NormaliseDate(date, shown) ? shown : date;
}

} // namespace

const QColor TfrmPkirja::LightGrey(230, 230, 230);

TfrmPkirja::TfrmPkirja()
{
    TRaporttiBand& header = PageHeader();
    header.Height = 25;
    header.BottomRule = true;
    m_lblTitle =
        TRaporttiapu::AddLabel(header, QString(), {.Size = 16, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_lblPractitioner = TRaporttiapu::AddLabel(header, QString(), {.Size = 10}, {.Top = 8});
    m_lblKausi =
        TRaporttiapu::AddLabel(header, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = BodyWidth(), .Top = 8, .Alignment = TTasaus::Right});
    header.Label(m_lblKausi).InCsvHeader = false; // each row's date tells its month
    m_lblPeriod = TRaporttiapu::AddLabel(header, QString(), {.Size = 8}, {.Top = 13});
    // The header's month text is set from m_pageMonth each time a page header prints.
    header.BeforePrint = [this](TRaporttiBand& band, bool&) { YlapalkkiBeforePrint(band); };
    // Marks that nothing has printed under this header yet, so FillLine can drop a journal blank
    // that would open the page.
    header.AfterPrint = [this](TRaporttiBand&) { m_topOfPage = true; };
    // Each pass prints the rows again from the first, with no month on the header and no label
    // visibility remembered, and a ledger made while printing starts its walk over. Columns are
    // fitted only when text is laid out, since a CSV needs no widths.
    BeforePass = [this] {
        m_next = 0;
        m_pageMonth = m_pageYear = 0;
        m_shownKind = 0;
        if (m_ledger)
            RestartLedgerRows();
        if (LaysOutText())
            FitTextColumns();
    };
}

TfrmPkirja::~TfrmPkirja() = default;

QString TfrmPkirja::PeriodText() const
{
    return const_cast<TfrmPkirja*>(this)->PageHeader().Label(m_lblPeriod).Caption;
}

QString TfrmPkirja::PractitionerText() const
{
    return const_cast<TfrmPkirja*>(this)->PageHeader().Label(m_lblPractitioner).Caption;
}

void TfrmPkirja::PrepareReport(int kind, const TKirjalahde& books, int fiscalYear,
                               const QString& practitioner)
{
    m_kind = kind;
    // The books are kept by pointer and read by every build, so they must stay alive until the
    // builds are done.
    m_books = &books;
    m_fiscalYear = fiscalYear;
    m_practitioner = practitioner;
    m_chart = books.Chart();
    TRaporttiBand& header = PageHeader();
    header.Label(m_lblPeriod).Caption =
        TListalomake::PeriodLine(books.FiscalYear(practitioner, fiscalYear));
    header.Label(m_lblPractitioner).Caption = practitioner;
    const QString year = QString::number(fiscalYear);
    // A kind other than these three makes no band and no column titles.
    switch (kind) {
    case Journal:
        SetupJournalBand();
        Title = QStringLiteral("Päiväkirja / ") + year;
        header.Label(m_lblTitle).Caption = QStringLiteral("PÄIVÄKIRJA");
        AddColumnTitle(QStringLiteral("Pvm"), TTasaus::Left, journal::Date);
        AddColumnTitle(QStringLiteral("Tosnro"), TTasaus::Right, journal::Voucher);
        AddColumnTitle(QStringLiteral("Tili"), TTasaus::Left, journal::Account);
        AddColumnTitle(QStringLiteral("Selite"), TTasaus::Left, journal::Name);
        // The amount's title ends at the body's right edge, where the amount labels end.
        AddColumnTitle(QStringLiteral("Arvo"), TTasaus::Right, BodyWidth());
        break;
    case Ledger:
        SetupLedgerBand();
        Title = QStringLiteral("Pääkirja / ") + year;
        header.Label(m_lblTitle).Caption = QStringLiteral("PÄÄKIRJA");
        AddColumnTitle(QStringLiteral("Tili"), TTasaus::Left, ledger::Account);
        AddColumnTitle(QStringLiteral("Pvm"), TTasaus::Left, ledger::Date);
        AddColumnTitle(QStringLiteral("Tosnro"), TTasaus::Right, ledger::Voucher);
        AddColumnTitle(QStringLiteral("Arvo"), TTasaus::Right, ledger::Amount);
        AddColumnTitle(QStringLiteral("Selite"), TTasaus::Left, ledger::Description);
        break;
    case VoucherList:
        SetupVoucherListBand();
        Title = QStringLiteral("Tositeluettelo / ") + year;
        header.Label(m_lblTitle).Caption = QStringLiteral("TOSITELUETTELO");
        AddColumnTitle(QStringLiteral("Tosnro"), TTasaus::Right, voucherlist::Voucher);
        AddColumnTitle(QStringLiteral("Pvm"), TTasaus::Left, voucherlist::Date);
        AddColumnTitle(QStringLiteral("Tili"), TTasaus::Left, voucherlist::Account);
        AddColumnTitle(QStringLiteral("Selite"), TTasaus::Left, voucherlist::Name);
        AddColumnTitle(QStringLiteral("Arvo"), TTasaus::Right, BodyWidth());
        break;
    default:
        break;
    }
}

void TfrmPkirja::AddColumnTitle(const QString& caption, TTasaus alignment, qreal left)
{
    const int label =
        TRaporttiapu::AddLabel(PageHeader(), caption, {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = left, .Top = kTitlesTop, .Alignment = alignment});
    // Column titles stay out of the CSV header; the CSV takes its titles from SetCsvColumn on the
    // band.
    PageHeader().Label(label).InCsvHeader = false;
}

// The account names and descriptions of the journal and the voucher list share the line
// between the account number and the sign as their texts need it.
void TfrmPkirja::FitTextColumns()
{
    // Runs once for each set of rows, since AddRow clears m_fitted. The ledger keeps its fixed
    // widths, and without a band there is nothing to fit.
    if (m_fitted || (m_kind != Journal && m_kind != VoucherList) || !m_band)
        return;
    m_fitted = true;
    TTekstimitta mitta(FontFamily);
    QSet<QString> names;
    qreal nameNeed = 0, descriptionNeed = 0;
    // Each distinct name is measured once and each description on every row, both at 10 pt
    // regular. Heading, total and blank rows are skipped.
    for (const RividataRec& row : m_rows) {
        if (row.RowKind != JournalLine && row.RowKind != VoucherListLine)
            continue;
        if (!names.contains(row.AccountNameCell)) {
            names.insert(row.AccountNameCell);
            nameNeed =
                std::max(nameNeed, mitta.Width(row.AccountNameCell, kFontSize, false, false));
        }
        descriptionNeed =
            std::max(descriptionNeed, mitta.Width(row.DescriptionCell, kFontSize, false, false));
    }
    // The texts share the line from the name column to the sign less kSignGap: in the journal that
    // runs from 49 to 163 mm, 114 mm in all, with kColumnGap of 2 between the two columns.
    const qreal left = m_kind == Journal ? journal::Name : voucherlist::Name;
    const qreal sign = m_kind == Journal ? journal::Sign : voucherlist::Sign;
    // The account number names the account; the description is what only this entry says.
    const TSarakejako jako =
        TSarakejako::Jaa(left, sign - kSignGap, kColumnGap, nameNeed, descriptionNeed, kNameShare);
    // Only these three settings change; the labels to the left of the name, the sign and the
    // amount keep their places.
    m_band->Label(m_name).Width = jako.FirstWidth;
    m_band->Label(m_description).Left = jako.SecondLeft;
    m_band->Label(m_description).Width = jako.SecondWidth;
}

void TfrmPkirja::SetupJournalBand()
{
    m_band = TRaporttiapu::AddLineBand(*this, m_bands);
    // The band prints once per counted row: AddRow adds one for each row it makes, and BuildLedger
    // adds its whole count at once.
    m_band->PrintCount = 0;
    TRaporttiBand& b = *m_band;
    m_date = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = journal::Date});
    m_voucher = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                       {.Left = journal::Voucher, .Alignment = TTasaus::Right});
    m_account = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = journal::Account});
    m_name = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                    {.Left = journal::Name, .Width = kNameWidth});
    m_description = TRaporttiapu::AddLabel(
        b, QString(), {.Size = 10}, {.Left = journal::Description, .Width = kDescriptionWidth});
    m_sign = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = journal::Sign});
    m_amount = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                      {.Left = BodyWidth(), .Alignment = TTasaus::Right});
    b.BeforePrint = [this](TRaporttiBand& band, bool& print) { FillLine(band, print); };
    SetEntryCsvColumns({m_date, m_voucher, m_account, m_name, m_description, m_sign, m_amount});
}

// One column per label in the printed order, each amount under "Arvo".
void TfrmPkirja::SetEntryCsvColumns(std::initializer_list<int> labels)
{
    // Titles and roles pair by position, so each label in the list gets the title of the role it
    // matches, and SetCsvColumn is called in the list's order. A label that matches no role gets
    // no column.
    static const QString titles[] = {QStringLiteral("Pvm"),    QStringLiteral("Tosnro"),
                                     QStringLiteral("Tili"),   QStringLiteral("Tilin nimi"),
                                     QStringLiteral("Selite"), QStringLiteral("Etumerkki"),
                                     QStringLiteral("Arvo")};
    const int roles[] = {m_date, m_voucher, m_account, m_name, m_description, m_sign, m_amount};
    for (const int label : labels)
        for (size_t r = 0; r < std::size(roles); ++r)
            if (roles[r] == label)
                SetCsvColumn(*m_band, label, titles[r]);
}

void TfrmPkirja::SetupLedgerBand()
{
    m_band = TRaporttiapu::AddLineBand(*this, m_bands);
    m_band->PrintCount = 0;
    TRaporttiBand& b = *m_band;
    // The account and name labels serve the bold account heading; the name starts at the date
    // column, which heading rows hide.
    m_account = TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                                       {.Left = ledger::Account});
    // The name may be wide, but not past the right margin.
    m_name = TRaporttiapu::AddLabel(
        b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
        {.Left = ledger::Date, .Width = std::min(kLedgerNameWidth, BodyWidth() - ledger::Date)});
    m_date = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = ledger::Date});
    m_voucher = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                       {.Left = ledger::Voucher, .Alignment = TTasaus::Right});
    m_amount = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                      {.Left = ledger::Amount, .Alignment = TTasaus::Right});
    m_description = TRaporttiapu::AddLabel(
        b, QString(), {.Size = 10},
        {.Left = ledger::Description, .Width = BodyWidth() - ledger::Description});
    // This caption's text is fixed here and never set by FillLine; a ledger blank clears every
    // other caption but this one.
    m_totalCaption =
        TRaporttiapu::AddLabel(b, QStringLiteral("Kuukausi yhteensä"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold}, {.Left = ledger::Date});
    m_total = TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                                     {.Left = ledger::Amount, .Alignment = TTasaus::Right});
    b.BeforePrint = [this](TRaporttiBand& band, bool& print) { FillLine(band, print); };
    // The month totals in a column of their own: the entry amounts sum on their own.
    SetEntryCsvColumns({m_account, m_name, m_date, m_voucher, m_amount, m_description});
    SetCsvColumn(b, m_totalCaption, QStringLiteral("Selite"));
    SetCsvColumn(b, m_total, QStringLiteral("Kuukausi yhteensä"));
}

// Uses the same labels as the journal, in the voucher list's order, and FillLine prints both kinds
// of line alike.
void TfrmPkirja::SetupVoucherListBand()
{
    m_band = TRaporttiapu::AddLineBand(*this, m_bands);
    m_band->PrintCount = 0;
    TRaporttiBand& b = *m_band;
    m_voucher = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                       {.Left = voucherlist::Voucher, .Alignment = TTasaus::Right});
    m_date = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = voucherlist::Date});
    m_account = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = voucherlist::Account});
    m_name = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                    {.Left = voucherlist::Name, .Width = kNameWidth});
    m_description = TRaporttiapu::AddLabel(
        b, QString(), {.Size = 10}, {.Left = voucherlist::Description, .Width = kDescriptionWidth});
    m_sign = TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Left = voucherlist::Sign});
    m_amount = TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                      {.Left = BodyWidth(), .Alignment = TTasaus::Right});
    b.BeforePrint = [this](TRaporttiBand& band, bool& print) { FillLine(band, print); };
    SetEntryCsvColumns({m_voucher, m_date, m_account, m_name, m_description, m_sign, m_amount});
}

void TfrmPkirja::Step()
{
    // The call carries no counts or text; it only tells that work goes on.
    if (Progress)
        Progress(0, 0, QString());
    LetMessagesRun();
}

// Pending window messages run between rows, but not more often than the eye can see:
// after each of 100,000 rows they would cost more than the rows themselves.
void TfrmPkirja::LetMessagesRun()
{
    m_messages.Step();
}

TTapahtumat TfrmPkirja::Collect(int year, int month, int order,
                                const TReportProgress& progress) const
{
    // The entries are read anew on each call, and EntriesRead, if set, is told after the read.
    std::shared_ptr<const TViennit> rows = m_books->Entries(m_practitioner, m_fiscalYear);
    if (EntriesRead)
        EntriesRead();
    return TTapahtumat(m_chart, std::move(rows), m_practitioner, m_fiscalYear, year, month, order, 0,
                       progress);
}

// Returns 0 when every entry made its row, or else the voucher key of the first entry with a
// negative kind. The rows made before that entry stay, and no blank line follows them.
int TfrmPkirja::BuildJournal(int year, int month)
{
    TTapahtumat entries = Collect(year, month, ByDateAndVoucher, Progress);
    m_rows.reserve(m_rows.size() + entries.EntryList.size() + 14); // months and the blank
    TNumerot accounts;
    int lastMonth = 0;
    for (TTapahtumat::TEntry& entry : entries.EntryList) {
        Step();
        const TTaprec& rec = entry.Rec;
        if (rec.Kind < 0)
            return rec.VoucherKey.toInt();
        // lastMonth starts at 0, so the first entry always opens with a break; YearMonth is split
        // as year × 100 + month.
        if (rec.YearMonth != lastMonth) {
            AddMonthBreak(rec.YearMonth / 100, rec.YearMonth % 100);
            lastMonth = rec.YearMonth;
        }
        // Account number texts come from TNumerot, so each distinct number is converted once for
        // the whole journal.
        AddJournalLine(TextToInt(rec.VoucherKey), rec.EntryDate, accounts.Of(rec.Account),
                       rec.AccountTitle, rec.Description, TApufunktiot::KindSign(rec.Kind),
                       rec.AmountText);
        // The row holds what it prints; the rest of the entry goes now, so the collection
        // and the rows are not both held whole.
        entry = {};
    }
    AddBlankLine();
    return 0;
}

// Makes the ledger's rows on the form as its walk calls for them. Rows made for one pass
// copy the entry's texts, which every pass prints again; rows made once take them.
class TfrmPkirja::TPaakirjanTekija
{
public:
    TPaakirjanTekija(TfrmPkirja& form, bool takes) : m_form(form), m_takes(takes) {}
    void MonthBreak(int year, int month) { m_form.AddMonthBreak(year, month); }
    void Heading(int account) { m_form.AddAccountHeading(IntToText(account)); }
    void Total(Extended sum) { m_form.AddAccountTotal(TApufunktiot::FormatMoney(sum)); }
    void Blank() { m_form.AddBlankLine(); }
    void Line(TPaakirjaviennit::TVienti& entry)
    {
        // ShownDate's text is valid only until its next call; AddLedgerLine copies it into the row
        // at once.
        const QString& date = m_form.ShownDate(entry.Date);
        // This row is made while printing, so the kept entry must stay whole: every pass makes the
        // row again.
        if (!m_takes) {
            m_form.AddLedgerLine(date, entry.Voucher, entry.Description, entry.AmountText);
            return;
        }
        m_form.AddLedgerLine(date, entry.Voucher, std::move(entry.Description),
                             std::move(entry.AmountText));
        entry.Date = {}; // as in the journal: the row holds what it prints
    }
    // Used by BuildLedgerMonth, which clears each entry after taking it, so its texts can always
    // be moved.
    void Line(TTaprec& rec)
    {
        m_form.AddLedgerLine(m_form.ShownDate(rec.EntryDate), TextToInt(rec.VoucherKey),
                             std::move(rec.Description), std::move(rec.AmountText));
    }

private:
    TfrmPkirja& m_form;
    const bool m_takes;
};

namespace
{
// Counts the rows a ledger's walk calls for.
struct TRivilaskuri {
    // Each callback counts one, just as each TPaakirjanTekija callback adds exactly one row, so
    // the count matches the rows a TPaakirjanTekija would add on the same walk.
    int Rows = 0;
    void MonthBreak(int, int) { ++Rows; }
    void Heading(int) { ++Rows; }
    void Total(Extended) { ++Rows; }
    void Blank() { ++Rows; }
    template <typename Entry> void Line(const Entry&) { ++Rows; }
};
} // namespace

int TfrmPkirja::BuildLedger()
{
    auto entries = std::make_unique<TPaakirjaviennit>(*m_books, m_practitioner, m_fiscalYear,
                                                      Progress, EntriesRead);
    // Every entry through the walk into `rows`; the voucher of an entry on a missing account
    // stops it.
    const auto walkAll = [this, &entries](auto& rows) -> std::optional<int> {
        TPaakirjanKulku walk;
        for (TPaakirjaviennit::TVienti& entry : entries->EntryList) {
            Step();
            if (entry.Kind < 0)
                return entry.Voucher;
            walk.Take(entry, rows);
        }
        walk.End(rows);
        return std::nullopt;
    };
    // Rows are made now unless RowsWhilePrinting is asked for. They are also made now when rows
    // already exist or no band was set up to print them later.
    if (!RowsWhilePrinting || !m_rows.empty() || !m_band) {
        // A row per entry and a few per account and month: room for all of them at once.
        m_rows.reserve(m_rows.size() + entries->EntryList.size() * 9 / 8 + 64);
        TPaakirjanTekija rows(*this, true);
        return walkAll(rows).value_or(0);
    }
    // The rows are counted now and made as they print.
    TRivilaskuri count;
    // The counting walk adds no rows; a bad entry ends the build here without keeping the entries.
    if (const std::optional<int> voucher = walkAll(count))
        return *voucher;
    // AddRow does not count while m_ledger is set, so the band's prints come from this count
    // alone.
    m_band->PrintCount += count.Rows;
    // The entries are kept for the whole print; from here on, FillLine makes the rows through
    // NextLedgerRows.
    m_ledger = std::move(entries);
    RestartLedgerRows();
    return 0;
}

void TfrmPkirja::RestartLedgerRows()
{
    // Starts a fresh walk from entry 0 with no rows pending, as at the start of every pass.
    m_rows.clear();
    m_next = 0;
    m_ledgerWalk = TPaakirjanKulku();
    m_ledgerNext = 0;
    m_ledgerEnded = false;
}

// The rows of the next entry of a ledger that makes its rows as they print; false after the
// last.
bool TfrmPkirja::NextLedgerRows()
{
    if (!m_ledger)
        return false;
    // The previous entry's rows have printed; they are dropped and the cursor starts again.
    m_rows.clear(); // keeps the room
    m_next = 0;
    TPaakirjanTekija rows(*this, false);
    // An entry may add no rows, so entries are taken until one does. After the last entry, End can
    // still add the closing rows, and after that nothing more comes.
    while (m_rows.empty() && !m_ledgerEnded) {
        if (m_ledgerNext < m_ledger->EntryList.size()) {
            m_ledgerWalk.Take(m_ledger->EntryList[m_ledgerNext++], rows);
        } else {
            m_ledgerWalk.End(rows);
            m_ledgerEnded = true;
        }
    }
    return !m_rows.empty();
}

int TfrmPkirja::BuildLedgerMonth(int year, int month)
{
    AddMonthBreak(year, month);
    TTapahtumat entries = Collect(year, month, ByAccountAndKey, {});
    TPaakirjanKulku walk(year * 100 + month); // inside the month: its break stands above
    TPaakirjanTekija rows(*this, true);
    for (TTapahtumat::TEntry& entry : entries.EntryList) {
        // This build only lets window messages run and reports no progress.
        LetMessagesRun();
        // Returns the voucher key of the first entry with a negative kind, leaving the month's
        // rows made so far.
        if (entry.Rec.Kind < 0)
            return entry.Rec.VoucherKey.toInt();
        walk.Take(entry.Rec, rows);
        entry = {}; // as in the journal: the row holds what it prints
    }
    walk.End(rows);
    return 0;
}

QString TfrmPkirja::ReceiptCountText(int count)
{
    return QStringLiteral("Kuitteja %1 kpl").arg(count);
}

int TfrmPkirja::BuildVoucherList()
{
    // Vouchers print in the order VoucherNumbers gives; a number with no rows and no receipts adds
    // nothing.
    const std::vector<int> numbers = m_books->VoucherNumbers(m_practitioner, m_fiscalYear);
    const std::shared_ptr<const TViennit> rows = m_books->Entries(m_practitioner, m_fiscalYear);
    const std::map<int, int> receipts = m_books->ReceiptCounts(m_practitioner, m_fiscalYear);
    // Each voucher's rows, in row order.
    QHash<int, std::vector<const TVienti*>> byVoucher;
    for (const TVienti& row : *rows)
        byVoucher[row.Voucher].push_back(&row);
    const int count = int(numbers.size());
    // The total is reported once before the loop, and Step then reports progress for each voucher.
    if (count > 0 && Progress)
        Progress(0, count, QString());
    int result = 0;
    bool coloured = false;
    const size_t before = m_rows.size();
    for (const int voucher : numbers) {
        Step();
        // The colour flips for each voucher, so the first voucher is grey and the next white.
        coloured = !coloured;
        const QString number = QString::number(voucher);
        bool first = true;
        for (const TVienti* entry : byVoucher.value(voucher)) {
            const QString account = entry->Account.trimmed();
            const int kind = m_chart->AccountKind(account);
            // An unknown account or an unreadable row does not stop the list: every row still
            // prints, and the result is the last such voucher in list order, or 0 if there is
            // none.
            if (kind < 0 || !ReadableEntry(*entry))
                result = voucher;
            // The voucher number shows only on its first line.
            AddVoucherListLine(first ? number : QString(), TApufunktiot::StoredToDate(entry->Date),
                               account, m_chart->AccountName(account), entry->Description,
                               TApufunktiot::KindSign(kind), entry->Amount,
                               coloured ? LightGrey : QColor(Qt::white));
            first = false;
        }
        // The receipts kept with the voucher, on a line of their own under its rows.
        if (const auto kept = receipts.find(voucher); kept != receipts.end())
            AddVoucherListLine(first ? number : QString(), QString(), QString(),
                               ReceiptCountText(kept->second), QString(), QString(), QString(),
                               coloured ? LightGrey : QColor(Qt::white));
    }
    // A blank row is added only when the list added nothing, so that the band has a row to print.
    if (m_rows.size() == before)
        AddBlankLine();
    return result;
}

RividataRec& TfrmPkirja::AddRow(int rowKind)
{
    RividataRec& row = m_rows.emplace_back();
    row.RowKind = rowKind;
    // Any new row makes the fitted text widths out of date.
    m_fitted = false;
    if (m_band && !m_ledger) // a ledger whose rows are made as they print counted them all
        ++m_band->PrintCount;
    return row;
}

void TfrmPkirja::AddJournalLine(int voucher, const QString& date, const QString& account,
                                const QString& accountName, const QString& description,
                                const QString& sign, const QString& amount)
{
    RividataRec& row = AddRow(JournalLine);
    row.VoucherCell = VoucherText(voucher);
    row.DateCell = date;
    row.AccountCell = account;
    row.AccountNameCell = accountName;
    row.DescriptionCell = description;
    row.SignCell = sign;
    row.AmountCell = amount;
}

const QString& TfrmPkirja::ShownDate(const QString& date)
{
    // An account's entries go by date: the last date's text is often the one asked.
    if (!m_lastDate.isNull() && date == m_lastDate)
        return m_lastShown;
    // Other dates are converted once and kept in m_datesShown. The returned text lives in
    // m_lastShown and changes at the next call with another date.
    auto it = m_datesShown.constFind(date);
    if (it == m_datesShown.cend())
        it = m_datesShown.insert(date, Shown(date));
    m_lastDate = date;
    m_lastShown = *it;
    return m_lastShown;
}

const QString& TfrmPkirja::VoucherText(int voucher)
{
    // The ledger goes by account: its voucher numbers change from row to row.
    if (voucher >= 0 && voucher <= kMostVouchers) {
        if (m_voucherTexts.size() <= size_t(voucher))
            m_voucherTexts.resize(size_t(voucher) + 1);
        QString& text = m_voucherTexts[size_t(voucher)];
        if (text.isNull())
            text = IntToText(voucher);
        return text;
    }
    m_voucherText = QString::number(voucher);
    return m_voucherText;
}

void TfrmPkirja::AddAccountHeading(const QString& account)
{
    RividataRec& row = AddRow(AccountHeading);
    row.AccountCell = account;
    // Without a chart of accounts the heading has no name.
    row.AccountNameCell = m_chart ? m_chart->AccountName(account) : QString();
}

void TfrmPkirja::AddLedgerLine(const QString& date, int voucher, QString description,
                               QString amount)
{
    RividataRec& row = AddRow(LedgerLine);
    row.DateCell = date;
    row.VoucherCell = VoucherText(voucher);
    row.DescriptionCell = std::move(description);
    row.AmountCell = std::move(amount);
}

void TfrmPkirja::AddAccountTotal(const QString& total)
{
    RividataRec& row = AddRow(AccountMonthTotal);
    row.AmountCell = total;
}

void TfrmPkirja::AddVoucherListLine(const QString& voucher, const QString& date,
                                    const QString& account, const QString& accountName,
                                    const QString& description, const QString& sign,
                                    const QString& amount, const QColor& colour)
{
    RividataRec& row = AddRow(VoucherListLine);
    row.VoucherCell = voucher;
    row.DateCell = date;
    row.AccountCell = account;
    row.AccountNameCell = accountName;
    row.DescriptionCell = description;
    row.SignCell = sign;
    row.AmountCell = amount;
    row.RowColour = colour;
}

void TfrmPkirja::AddBlankLine()
{
    // The ledger and the voucher list both take LedgerBlank, which hides every label, while a
    // journal blank only empties the captions.
    AddRow(m_kind == Journal ? JournalBlank : LedgerBlank);
}

void TfrmPkirja::AddMonthBreak(int year, int month)
{
    RividataRec& row = AddRow(MonthBreak);
    row.BreakYear = year;
    row.BreakMonth = month;
}

void TfrmPkirja::ShowReport()
{
    // Rows are read from the first one again before the run.
    m_next = 0;
    TRaporttiapu::RunReport(*this, Preview);
}

void TfrmPkirja::YlapalkkiBeforePrint(TRaporttiBand& band)
{
    // m_pageMonth comes from the last MonthBreak row handed out; with none, as in the voucher
    // list, the corner stays empty.
    band.Label(m_lblKausi).Caption =
        m_pageMonth > 0
            ? TApufunktiot::MonthName(m_pageMonth) + QLatin1Char('/') + QString::number(m_pageYear)
            : QString();
}

void TfrmPkirja::ShowOnly(TRaporttiBand& band, int rowKind, std::initializer_list<int> labels)
{
    // Rows of a kind mostly follow each other: the labels shown stay as they are.
    if (rowKind == m_shownKind)
        return;
    // Visibility goes by label index, so the list must name every label the kind shows, and all
    // others are hidden. m_shownKind is reset each pass and set by ledger blanks, so the next kind
    // sets its labels again.
    m_shownKind = rowKind;
    for (int i = 0; i < band.LabelCount(); ++i)
        band.Label(i).Visible = std::find(labels.begin(), labels.end(), i) != labels.end();
}

void TfrmPkirja::FillLine(TRaporttiBand& band, bool& print)
{
    // When m_rows is used up, a ledger made while printing supplies the next entry's rows;
    // otherwise this print is dropped.
    if (m_next >= m_rows.size() && !NextLedgerRows()) {
        print = false;
        return;
    }
    const RividataRec& row = m_rows[m_next++];
    auto set = [&band](int label, const QString& text) {
        if (label >= 0)
            band.Label(label).Caption = text;
    };
    // The band colour goes back to white on each print; only voucher list rows colour it.
    band.Colour = Qt::white;
    switch (row.RowKind) {
    case JournalLine:
    case VoucherListLine:
        // Voucher list lines share the journal's labels, and so also its shown-label key.
        ShowOnly(band, JournalLine,
                 {m_date, m_voucher, m_account, m_name, m_description, m_sign, m_amount});
        set(m_date, row.DateCell);
        set(m_voucher, row.VoucherCell);
        set(m_account, row.AccountCell);
        set(m_name, row.AccountNameCell);
        set(m_description, row.DescriptionCell);
        set(m_sign, row.SignCell);
        set(m_amount, row.AmountCell);
        if (row.RowKind == VoucherListLine) {
            band.Colour = row.RowColour;
            for (int i = 0; i < band.LabelCount(); ++i)
                band.Label(i).Colour = row.RowColour;
        }
        // A printed line means the page is no longer empty below its header.
        m_topOfPage = false;
        break;
    case JournalBlank:
        // A journal blank right under a page header would only leave a gap, so it is not printed.
        if (m_topOfPage) {
            print = false;
            break;
        }
        // Captions are emptied but visibility is kept, so the line prints blank.
        for (int i = 0; i < band.LabelCount(); ++i)
            band.Label(i).Caption.clear();
        break;
    case LedgerBlank:
        // Every label is hidden, so the shown kind is recorded here for ShowOnly. The total
        // caption keeps its fixed text because FillLine never sets it again.
        m_shownKind = LedgerBlank;
        for (int i = 0; i < band.LabelCount(); ++i) {
            if (i != m_totalCaption)
                band.Label(i).Caption.clear();
            band.Label(i).Visible = false;
        }
        break;
    case AccountHeading:
        ShowOnly(band, AccountHeading, {m_account, m_name});
        set(m_account, row.AccountCell);
        set(m_name, row.AccountNameCell);
        break;
    case LedgerLine:
        ShowOnly(band, LedgerLine, {m_date, m_voucher, m_description, m_amount});
        set(m_date, row.DateCell);
        set(m_voucher, row.VoucherCell);
        set(m_description, row.DescriptionCell);
        set(m_amount, row.AmountCell);
        break;
    case AccountMonthTotal:
        ShowOnly(band, AccountMonthTotal, {m_totalCaption, m_total});
        set(m_total, row.AmountCell);
        // The spreadsheet has no page headers: the total names its month.
        band.Label(m_totalCaption).CsvCaption =
            m_pageMonth > 0 ? TApufunktiot::MonthName(m_pageMonth) + QLatin1Char('/') +
                                  QString::number(m_pageYear) + QStringLiteral(" yhteensä")
                            : QString();
        break;
    // The break row prints nothing itself: it sets the month that the next page header shows and
    // starts that page.
    case MonthBreak:
        m_pageYear = row.BreakYear;
        m_pageMonth = row.BreakMonth;
        NewPage();
        print = false;
        break;
    // Rows of an unknown kind print nothing.
    default:
        print = false;
        break;
    }
}
