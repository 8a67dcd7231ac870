#include "tilinakymasivu.h"

#include "formtilinakyma.h"
#include "keruuapu.h"
#include "tapahtumat.h"
#include "tilinakyma.h"
#include "tilinakymaruudukko.h"

#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/tiimalasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

constexpr int kProgressChannel = 4;
constexpr int kListWidth = 200;
constexpr int kBarSteps = 100;

// The year's entries step the bar in at most kBarSteps steps: a step per entry would cost
// the bar's redrawing more than the collection of 100,000 entries itself.
class TKarkeaEdistyminen
{
public:
    explicit TKarkeaEdistyminen(TIkkuna& window) : m_window(window) {}
    void operator()(int channel, int count, const QString& text)
    {
        if (count > 0) {
            m_per = (count + kBarSteps - 1) / kBarSteps;
            m_done = 0;
            m_window.ReportProgress(channel, (count + m_per - 1) / m_per, text);
        } else if (count == 0 && ++m_done % m_per == 0) {
            m_window.ReportProgress(channel, 0, text);
        }
    }

private:
    TIkkuna& m_window;
    int m_per = 1;
    int m_done = 0;
};

// While a view is built the bar stands in the grid's place and clicks on the list are
// ignored, since the build lets window messages run; both come back however it ends.
class TRakennus
{
public:
    explicit TRakennus(std::function<void(bool)> building) : m_building(std::move(building))
    {
        m_building(true);
    }
    ~TRakennus() { m_building(false); }
    TRakennus(const TRakennus&) = delete;
    TRakennus& operator=(const TRakennus&) = delete;

private:
    std::function<void(bool)> m_building;
};

} // namespace

TTilinakymasivu::TTilinakymasivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsTilinakyma"));
    PreviewWanted = [] { return true; };
    BuildPage();
    AttachListClick(true);
    connect(grdTilinakyma, &QAbstractItemView::doubleClicked, this,
            &TTilinakymasivu::grdTilinakymaDblClick);
    connect(cmdPrintTilinakyma, &QPushButton::clicked, this,
            &TTilinakymasivu::cmdPrintTilinakymaClick);

    // The kept entries are of one year as it was: any change of the books drops them.
    for (const auto signal : {&TAvoimetKirjat::ChartChanged, &TAvoimetKirjat::PractitionerSelected,
                              &TAvoimetKirjat::YearOpened, &TAvoimetKirjat::YearClosed})
        connect(&m_books, signal, this, &TTilinakymasivu::ForgetView);
    connect(&m_books, &TAvoimetKirjat::VoucherSaved, this, &TTilinakymasivu::DropEntryCache);
    connect(&m_books, &TAvoimetKirjat::VoucherDeleted, this, &TTilinakymasivu::DropEntryCache);
}

TTilinakymasivu::~TTilinakymasivu() = default;

void TTilinakymasivu::BuildPage()
{
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    lbxTilinakyma = new QListWidget(this);
    lbxTilinakyma->setObjectName(QStringLiteral("lbxTilinakyma"));
    lbxTilinakyma->setToolTip(QStringLiteral("Valitse tili, jonka vientejä haluat tarkastella"));
    lbxTilinakyma->setFixedWidth(kListWidth);
    page->addWidget(lbxTilinakyma);

    auto* view = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    lblTilinro = BoldLabel(QString(), this);
    lblTilinro->setObjectName(QStringLiteral("lblTilinro"));
    lblTilinakymaOts = BoldLabel(QString(), this);
    lblTilinakymaOts->setObjectName(QStringLiteral("lblTilinakymaOts"));
    cmdPrintTilinakyma = new QPushButton(QStringLiteral("Tulosta"), this);
    cmdPrintTilinakyma->setObjectName(QStringLiteral("cmdPrintTilinakyma"));
    cmdPrintTilinakyma->setToolTip(QStringLiteral("Tulosta tilinäkymä kirjoittimelle"));
    cmdPrintTilinakyma->hide();
    top->addWidget(lblTilinro);
    top->addSpacing(12);
    top->addWidget(lblTilinakymaOts, 1);
    top->addWidget(cmdPrintTilinakyma);
    view->addLayout(top);

    pBarTilinakyma = new QProgressBar(this);
    pBarTilinakyma->setObjectName(QStringLiteral("pBarTilinakyma"));
    pBarTilinakyma->setTextVisible(false);
    pBarTilinakyma->hide();
    view->addWidget(pBarTilinakyma);
    grdTilinakyma = new TTilinakymaRuudukko(this);
    view->addWidget(grdTilinakyma, 1);
    page->addLayout(view, 1);
}

QWidget* TTilinakymasivu::FirstField() const
{
    return lbxTilinakyma;
}

void TTilinakymasivu::AttachListClick(bool attached)
{
    disconnect(m_listClick);
    if (attached)
        m_listClick = connect(lbxTilinakyma, &QListWidget::currentRowChanged, this,
                              &TTilinakymasivu::lbxTilinakymaClick);
}

void TTilinakymasivu::FillAccountViewList()
{
    const QSignalBlocker blocker(lbxTilinakyma);
    lbxTilinakyma->clear();
    m_accounts.clear();
    const std::shared_ptr<const TTilikarttaArvot> chart = m_books.Chart();
    // A number the chart has under another text ("07" for 7) shows the name before it.
    QString name;
    for (const QString& account : chart->AccountNumbersByValue()) {
        if (const TTiliArvo* found = chart->Account(account))
            name = found->Name;
        lbxTilinakyma->addItem(account + QStringLiteral(": ") + name);
        m_accounts.append(account);
    }
}

void TTilinakymasivu::ClearAccountView()
{
    cmdPrintTilinakyma->hide();
    grdTilinakyma->ClearCells();
}

void TTilinakymasivu::DropEntryCache()
{
    m_entryCache.reset();
    ++m_drops;
}

// Another year or chart: the shown view belongs to the books as they were.
void TTilinakymasivu::ForgetView()
{
    DropEntryCache();
    ClearAccountView();
    lblTilinro->clear();
    lblTilinakymaOts->clear();
}

void TTilinakymasivu::MenuHeaderClicked(int section)
{
    if (section != KirjausSection) {
        DropEntryCache();
        return;
    }
    ForgetView();
    FillAccountViewList();
}

void TTilinakymasivu::MenuItemChosen(int number)
{
    if (number == Number && lbxTilinakyma->currentRow() >= 0)
        lbxTilinakymaClick();
}

void TTilinakymasivu::lbxTilinakymaClick()
{
    const int position = lbxTilinakyma->currentRow();
    if (position < 0 || position >= m_accounts.size() || !m_books.YearOpen())
        return;
    ClearAccountView();
    grdTilinakyma->SetRows({TTilinakyma::EmptyRow()});
    const unsigned drops = m_drops;
    bool built = false; // a failed build leaves the grid hidden until the next one
    int invalid = 0;    // an entry of the year that cannot be read, on this voucher
    QString message;
    {
        const TRakennus building([this, &built](bool on) {
            grdTilinakyma->setVisible(!on && built);
            pBarTilinakyma->setVisible(on);
            AttachListClick(!on);
        });
        const TTiimalasi hourglass;
        const QString account = m_accounts[position];
        const std::shared_ptr<const TTilikarttaArvot> chart = m_books.Chart();
        const TTiliArvo* shown = chart->Account(account);
        lblTilinro->setText(account);
        lblTilinakymaOts->setText(shown ? shown->Name : QString());
        try {
            std::shared_ptr<const TTapahtumat> entries = m_entryCache;
            if (!entries) {
                entries = std::make_shared<const TTapahtumat>(
                    m_books, m_books.CurrentPractitioner(), m_books.CurrentYear(), 0,
                    TTapahtumat::AllMonths, ByAccountAndDate, kProgressChannel,
                    TKarkeaEdistyminen(m_window));
                if (drops == m_drops)
                    m_entryCache = entries;
            }
            // A drop meanwhile (a voucher saved, the section opened again) makes this view
            // stale; the page builds it again when it is shown.
            if (drops == m_drops) {
                const QList<QStringList> rows = TTilinakyma::AccountRows(*entries, account.toInt());
                grdTilinakyma->SetRows(rows);
                cmdPrintTilinakyma->setVisible(TTilinakyma::HasEntries(rows));
                // A click during the build was ignored: the list shows the account of the view.
                if (lbxTilinakyma->currentRow() != position) {
                    const QSignalBlocker blocker(lbxTilinakyma);
                    lbxTilinakyma->setCurrentRow(position);
                }
            }
            built = true;
        } catch (const EVirheellinenTosite& e) {
            invalid = e.Voucher;
            message = e.Text();
        } catch (const EPelmaroError&) {
            // Unreadable chart: no view and no message; the list stays usable.
        }
    }
    // As the reports stop: the voucher page on the voucher, the message in red.
    if (invalid != 0)
        m_window.ShowVoucher(invalid, message);
}

void TTilinakymasivu::grdTilinakymaDblClick()
{
    const int row = grdTilinakyma->CurrentRow();
    if (row < 1)
        return;
    const int voucher = TTilinakyma::VoucherOfRow(grdTilinakyma->Rows().value(row - 1));
    if (voucher > 0)
        m_window.ShowVoucher(voucher, QString());
}

// Errors of the print go to the general error display: a missing printer is told by the
// report output itself, anything else the user has to know.
void TTilinakymasivu::cmdPrintTilinakymaClick()
{
    const TTiimalasi hourglass;
    TfrmTilinakyma form;
    form.PrepareAccountPrint(m_books, m_books.CurrentPractitioner(), lblTilinakymaOts->text(),
                             lblTilinro->text(), m_books.CurrentYear());
    form.AddAccountViewGrid(grdTilinakyma->Rows());
    form.ShowAccountPrint(!PreviewWanted || PreviewWanted());
}
