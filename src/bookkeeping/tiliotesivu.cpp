/*
 * Reads a bank statement file into m_statement, makes one proposal per transaction in m_rows
 * against the open year, and shows both in the labels and in the grid. The grid's edits come back
 * through AccountEdited and BookToggled, which change the proposal, redraw its line and recheck
 * the booking button. Booking runs TTiliotetuonti::Book with m_booking set, so the book signals
 * fired for each voucher do not rebuild m_rows partway through; ProposeAgain runs once when
 * booking ends. Year opened or closed and voucher deleted make new proposals, and a changed chart
 * only redraws the existing ones.
 */
#include "tiliotesivu.h"

#include "tilioteruudukko.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "core/tiliotetuonti.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/tiimalasi.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

TTiliotesivu::TTiliotesivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsTiliote"));
    BuildPage();
    connect(&books, &TAvoimetKirjat::YearOpened, this, &TTiliotesivu::ProposeAgain);
    connect(&books, &TAvoimetKirjat::YearClosed, this, &TTiliotesivu::ProposeAgain);
    // A new fiscal year can change the lock state, so only the button is checked again here.
    connect(&books, &TAvoimetKirjat::FiscalYearChanged, this, &TTiliotesivu::UpdateButton);
    connect(&books, &TAvoimetKirjat::VoucherDeleted, this, &TTiliotesivu::ProposeAgain);
    // The proposals stay as they are, so edits in the grid survive a chart change; only the picker
    // list and the shown names are refreshed.
    connect(&books, &TAvoimetKirjat::ChartChanged, this, [this] {
        grdTiliote->FillPicker(*m_books.Chart());
        ShowStatement();
    });
}

void TTiliotesivu::BuildPage()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(6);
    page->addWidget(BoldLabel(QStringLiteral("TILIOTTEEN TUONTI"), this));

    auto* fileRow = new QHBoxLayout;
    cmdValitseTiliote = new QPushButton(QStringLiteral("Valitse tiliote..."), this);
    cmdValitseTiliote->setObjectName(QStringLiteral("cmdValitseTiliote"));
    cmdValitseTiliote->setToolTip(QStringLiteral("camt.053- (XML) tai TITO-tiliote"));
    lblTiliotetiedosto = new QLabel(this);
    lblTiliotetiedosto->setObjectName(QStringLiteral("lblTiliotetiedosto"));
    fileRow->addWidget(cmdValitseTiliote);
    fileRow->addWidget(lblTiliotetiedosto, 1);
    page->addLayout(fileRow);

    lblTiliotetili = BoldLabel(QString(), this);
    lblTiliotetili->setObjectName(QStringLiteral("lblTiliotetili"));
    lblTiliotesaldot = new QLabel(this);
    lblTiliotesaldot->setObjectName(QStringLiteral("lblTiliotesaldot"));
    page->addWidget(lblTiliotetili);
    page->addWidget(lblTiliotesaldot);

    grdTiliote = new TTilioteruudukko(this);
    page->addWidget(grdTiliote, 1);

    auto* bottom = new QHBoxLayout;
    cmdKirjaaValitut = new QPushButton(QStringLiteral("Kirjaa valitut"), this);
    cmdKirjaaValitut->setObjectName(QStringLiteral("cmdKirjaaValitut"));
    lblTilioteMsg = BoldLabel(QString(), this);
    lblTilioteMsg->setObjectName(QStringLiteral("lblTilioteMsg"));
    lblTilioteMsg->setWordWrap(true);
    bottom->addWidget(cmdKirjaaValitut);
    bottom->addWidget(lblTilioteMsg, 1);
    page->addLayout(bottom);

    connect(cmdValitseTiliote, &QPushButton::clicked, this, &TTiliotesivu::cmdValitseTilioteClick);
    connect(cmdKirjaaValitut, &QPushButton::clicked, this, &TTiliotesivu::cmdKirjaaValitutClick);
    connect(grdTiliote, &TTilioteruudukko::AccountEdited, this, &TTiliotesivu::AccountEdited);
    connect(grdTiliote, &TTilioteruudukko::BookToggled, this, &TTiliotesivu::BookToggled);
    // Enter books only when the button is enabled, so it follows the same rules as a click.
    connect(grdTiliote, &TTilioteruudukko::EnterPressed, this, [this] {
        if (cmdKirjaaValitut->isEnabled())
            cmdKirjaaValitutClick();
    });
    setTabOrder(cmdValitseTiliote, grdTiliote);
    setTabOrder(grdTiliote, cmdKirjaaValitut);
    UpdateButton();
}

// The number is not used; the picker is filled only when a chart is loaded, and a closed or locked
// year is reported in red without clearing the page.
void TTiliotesivu::MenuItemChosen(int number)
{
    (void)number;
    if (m_books.ChartLoaded())
        grdTiliote->FillPicker(*m_books.Chart());
    if (!m_books.YearOpen())
        Message(QStringLiteral("Avaa ensin tilikausi."), true);
    else if (m_books.YearLocked())
        Message(QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat "
                               "päivittää tositteita."),
                true);
    UpdateButton();
}

QWidget* TTiliotesivu::FirstField() const
{
    // The grid takes the keyboard once a file has loaded, even if that file gave no lines.
    return m_loaded ? static_cast<QWidget*>(grdTiliote) : cmdValitseTiliote;
}

void TTiliotesivu::cmdValitseTilioteClick()
{
    // The dialog opens at the last chosen path, or at the home folder before any file has been
    // chosen; a cancelled dialog returns an empty path and changes nothing.
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Valitse tiliote"), m_path.isEmpty() ? QDir::homePath() : m_path,
        QStringLiteral("Tiliotteet (*.xml *.XML *.txt *.TXT *.tito *.nda *.NDA);;Kaikki "
                       "tiedostot (*)"));
    if (!path.isEmpty())
        OpenStatement(path);
}

void TTiliotesivu::OpenStatement(const QString& path)
{
    // The path and its label are set before reading, so a failed file still shows its name beside
    // the reason.
    m_path = path;
    lblTiliotetiedosto->setText(QDir::toNativeSeparators(path));
    Message({}, false);
    try {
        const TTiimalasi hourglass;
        m_statement = TTiliotelukija::ReadFile(path);
        m_loaded = true;
    } catch (const EPelmaroError& e) {
        // The earlier statement and rows are dropped and redrawn, so nothing from a previous file
        // stays on the page.
        m_statement = {};
        m_loaded = false;
        m_rows.clear();
        ShowStatement();
        Message(e.Text(), true);
        return;
    }
    ProposeAgain();
    grdTiliote->setFocus();
    // The cursor goes to the account cell only when there is a first line to put it on.
    if (grdTiliote->rowCount() > 0)
        grdTiliote->setCurrentCell(0, TTilioteruudukko::ColAccount);
}

void TTiliotesivu::ProposeAgain()
{
    // During booking the per-voucher signals are ignored; cmdKirjaaValitutClick calls this once
    // afterwards.
    if (m_booking)
        return;
    m_rows.clear();
    // With no file or no open year the rows stay empty, so the grid clears while the statement
    // labels remain; rebuilding also drops any accounts or ticks entered by hand.
    if (m_loaded && m_books.YearOpen())
        m_rows = TTiliotetuonti::Propose(m_books, m_books.DataRoot(), m_books.CurrentPractitioner(),
                                         m_books.CurrentYear(), m_statement);
    ShowStatement();
}

void TTiliotesivu::ShowStatement()
{
    if (!m_loaded) {
        lblTiliotetili->clear();
        lblTiliotesaldot->clear();
    } else {
        const TTiliote& s = m_statement;
        lblTiliotetili->setText(
            QStringLiteral("Tili %1   jakso %2 - %3   %4 tapahtumaa")
                .arg(s.Iban, TApufunktiot::FormatDate(s.From), TApufunktiot::FormatDate(s.To))
                .arg(s.Transactions.size()));
        // For example an opening balance of 1000,00 with 250,00 in and 100,00 out shows "=
        // 1150,00" next to the closing balance so the two can be compared; when the statement's
        // balances do not agree, its own message replaces this line in red.
        QString balances = QStringLiteral("Alkusaldo %1 + panot %2 - otot %3 = %4   loppusaldo %5")
                               .arg(TApufunktiot::FormatCents(s.OpeningCents),
                                    TApufunktiot::FormatCents(s.MoneyInCents()),
                                    TApufunktiot::FormatCents(s.MoneyOutCents()),
                                    TApufunktiot::FormatCents(s.OpeningCents + s.MoneyInCents() -
                                                              s.MoneyOutCents()),
                                    TApufunktiot::FormatCents(s.ClosingCents));
        if (!s.BalancesAgree())
            balances = s.BalanceMessage();
        ShowPageMessage(balances, lblTiliotesaldot,
                        s.BalancesAgree() ? palette().color(QPalette::WindowText) : PageMessageRed);
    }
    grdTiliote->ShowRows(m_rows, *m_books.Chart());
    UpdateButton();
}

void TTiliotesivu::AccountEdited(int row, int column, const QString& text)
{
    // A row outside m_rows is ignored, so a grid signal for a line that no longer exists changes
    // nothing.
    if (row < 0 || row >= int(m_rows.size()))
        return;
    TTiliotehdotus& p = m_rows[size_t(row)];
    if (column == TTilioteruudukko::ColAccount) {
        p.Account = text;
        // Typing an account ticks the line; emptying it unticks.
        p.Accepted = p.Bookable() && !text.isEmpty();
        // The rule that made the proposal no longer applies once the account is changed by hand.
        p.Rule.clear();
    } else {
        // Any column other than the account column is taken as the VAT account.
        p.VatAccount = text;
    }
    grdTiliote->ShowRow(row, p, *m_books.Chart());
    UpdateButton();
}

void TTiliotesivu::BookToggled(int row, bool on)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    // A line that is not bookable stays unticked whatever the grid sent, and the redraw shows the
    // corrected tick.
    m_rows[size_t(row)].Accepted = on && m_rows[size_t(row)].Bookable();
    grdTiliote->ShowRow(row, m_rows[size_t(row)], *m_books.Chart());
    UpdateButton();
}

void TTiliotesivu::UpdateButton()
{
    // Booking is possible only when some line is both ticked and bookable, and the year is open
    // and not locked.
    const bool any = std::any_of(m_rows.begin(), m_rows.end(), [](const TTiliotehdotus& r) {
        return r.Accepted && r.Bookable();
    });
    cmdKirjaaValitut->setEnabled(any && m_books.YearOpen() && !m_books.YearLocked());
}

void TTiliotesivu::Message(const QString& text, bool error)
{
    ShowPageMessage(text, lblTilioteMsg, error ? PageMessageRed : PageMessageGreen);
}

void TTiliotesivu::cmdKirjaaValitutClick()
{
    const std::shared_ptr<const TTilikarttaArvot> chart = m_books.Chart();
    // Every ticked line is checked before anything is booked; the first problem stops the whole
    // run, and its message counts lines from 1, so index 2 is reported as "Rivi 3".
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TTiliotehdotus& r = m_rows[i];
        if (!r.Accepted || !r.Bookable())
            continue;
        const QString problem = TTiliotehdotukset::Problem(r, *chart);
        if (!problem.isEmpty()) {
            Message(QStringLiteral("Rivi %1: %2").arg(i + 1).arg(problem), true);
            grdTiliote->setCurrentCell(int(i), TTilioteruudukko::ColAccount);
            grdTiliote->setFocus();
            return;
        }
    }
    std::vector<int> numbers;
    {
        // The rollback puts m_booking back to false when this block ends, also if Book throws, so
        // later book signals propose again.
        const TTiimalasi hourglass;
        const THeadersOffWhile headersOff(m_window);
        // The vouchers' signals come one by one: the proposals follow once, afterwards.
        const QScopedValueRollback<bool> booking(m_booking, true);
        numbers = TTiliotetuonti::Book(m_books, m_rows);
    }
    // The proposals are rebuilt from the books as they now stand, before the cursor and the
    // message are set.
    ProposeAgain();
    // The cursor goes on to the first line still to be booked.
    grdTiliote->setFocus();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].Bookable()) {
            grdTiliote->setCurrentCell(int(i), TTilioteruudukko::ColAccount);
            break;
        }
    }
    // The message tells how many vouchers were booked; with 41, 42 and 43 returned it reads
    // "Kirjattu 3 tositetta: 41 - 43.", taking the first and last numbers in the order Book
    // returned them.
    if (numbers.empty())
        Message(QStringLiteral("Ei kirjattavia rivejä."), false);
    else if (numbers.size() == 1)
        Message(QStringLiteral("Kirjattu tosite %1.").arg(numbers.front()), false);
    else
        Message(QStringLiteral("Kirjattu %1 tositetta: %2 - %3.")
                    .arg(numbers.size())
                    .arg(numbers.front())
                    .arg(numbers.back()),
                false);
}
