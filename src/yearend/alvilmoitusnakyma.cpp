/*
 * Builds the VAT return tab and keeps it in step with the open books. Rakenna reads the open year
 * and the practitioner's VAT details, fills the combo with that year's periods and picks one.
 * cmbALVkausiChange then computes that period's return into m_return, fills the box grid, the due
 * date and the payable line, and ShowFiled reports any filing mark. The two buttons act only when
 * m_return holds a return: one writes the e-filing file under a name from AskFileName, the other
 * stores a filing mark dated by Now. Tyhjenna empties everything and disables both buttons, which
 * is also how the tab starts.
 */
#include "alvilmoitusnakyma.h"

#include "core/alvkentat.h"
#include "core/alvperustiedot.h"
#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/ilmoitetutkaudet.h"
#include "core/pm3error.h"
#include "reports/vsralvkv.h"
#include "widgets/pagemessage.h"
#include "widgets/tiedostodialogi.h"
#include "widgets/tiimalasi.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// Shows a save dialog in Finnish that opens on the suggested path. It returns the first chosen
// file, or an empty string when the user cancels or picks nothing, which the caller takes as "do
// not save".
QString AskSaveName(QWidget* parent, const QString& suggestion)
{
    QFileDialog dialog(parent, QStringLiteral("Tallenna ilmoitustiedosto"), suggestion,
                       QStringLiteral("Tekstitiedosto (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    SuomennaTiedostodialogi(dialog, QStringLiteral("Tallenna"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TALVilmoitusnakyma::TALVilmoitusnakyma(TAvoimetKirjat& books, QWidget* parent)
    : QGroupBox(parent), m_books(books)
{
    setObjectName(QStringLiteral("grpALVilmoitus"));
    setFlat(true); // the tab names it
    // Both hooks default to the real dialog and the real clock; a test can assign its own, since
    // every later use goes through them.
    AskFileName = [this](const QString& suggestion) { return AskSaveName(this, suggestion); };
    Now = [] { return QDateTime::currentDateTime(); };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Verokausi"), this));
    cmbALVkausi = new QComboBox(this);
    cmbALVkausi->setObjectName(QStringLiteral("cmbALVkausi"));
    cmbALVkausi->setMinimumWidth(170);
    top->addWidget(cmbALVkausi, 1);
    layout->addLayout(top);

    // Three read-only columns hold the box code, its caption and the euro amount, one row per box.
    grdALVilmoitus = new QTableWidget(0, 3, this);
    grdALVilmoitus->setObjectName(QStringLiteral("grdALVilmoitus"));
    grdALVilmoitus->setHorizontalHeaderLabels(
        {QStringLiteral("Kenttä"), QStringLiteral("Selite"), QStringLiteral("Euroa")});
    grdALVilmoitus->verticalHeader()->hide();
    // Each row is the font height plus 4 pixels, so rows stay compact whatever the system font is.
    grdALVilmoitus->verticalHeader()->setDefaultSectionSize(grdALVilmoitus->fontMetrics().height() +
                                                            4);
    grdALVilmoitus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdALVilmoitus->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdALVilmoitus->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdALVilmoitus->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdALVilmoitus->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grdALVilmoitus->setMinimumWidth(420);
    grdALVilmoitus->setMinimumHeight(120); // scrolls in the window's design size
    layout->addWidget(grdALVilmoitus, 1);

    auto* figures = new QGridLayout;
    lblALVerapaiva = new QLabel(this);
    lblALVerapaiva->setObjectName(QStringLiteral("lblALVerapaiva"));
    lblALVmaksettava = new QLabel(this);
    lblALVmaksettava->setObjectName(QStringLiteral("lblALVmaksettava"));
    QFont bold = lblALVmaksettava->font();
    bold.setBold(true);
    lblALVmaksettava->setFont(bold);
    figures->addWidget(new QLabel(QStringLiteral("Eräpäivä"), this), 0, 0);
    figures->addWidget(lblALVerapaiva, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Maksettava"), this), 1, 0);
    figures->addWidget(lblALVmaksettava, 1, 1);
    figures->setColumnStretch(1, 1);
    layout->addLayout(figures);
    lblALVilmoitettu = new QLabel(this);
    lblALVilmoitettu->setObjectName(QStringLiteral("lblALVilmoitettu"));
    lblALVilmoitettu->setWordWrap(true);
    layout->addWidget(lblALVilmoitettu);

    auto* buttons = new QHBoxLayout;
    cmdTallennaIlmoitus = new QPushButton(QStringLiteral("Tallenna ilmoitustiedosto"), this);
    cmdTallennaIlmoitus->setObjectName(QStringLiteral("cmdTallennaIlmoitus"));
    cmdMerkitseIlmoitetuksi = new QPushButton(QStringLiteral("Merkitse ilmoitetuksi"), this);
    cmdMerkitseIlmoitetuksi->setObjectName(QStringLiteral("cmdMerkitseIlmoitetuksi"));
    buttons->addWidget(cmdTallennaIlmoitus);
    buttons->addWidget(cmdMerkitseIlmoitetuksi);
    layout->addLayout(buttons);
    lblALVilmoitusMsg = new QLabel(this);
    lblALVilmoitusMsg->setObjectName(QStringLiteral("lblALVilmoitusMsg"));
    lblALVilmoitusMsg->setWordWrap(true);
    layout->addWidget(lblALVilmoitusMsg);

    // The slot is tied to currentIndexChanged, so changes made in code also recompute the return
    // unless a QSignalBlocker is held, as in Tyhjenna and Rakenna.
    connect(cmbALVkausi, &QComboBox::currentIndexChanged, this,
            &TALVilmoitusnakyma::cmbALVkausiChange);
    connect(cmdTallennaIlmoitus, &QPushButton::clicked, this,
            &TALVilmoitusnakyma::cmdTallennaIlmoitusClick);
    connect(cmdMerkitseIlmoitetuksi, &QPushButton::clicked, this,
            &TALVilmoitusnakyma::cmdMerkitseIlmoitetuksiClick);
    // The tab starts empty with both buttons disabled; nothing is computed until Rakenna runs.
    Tyhjenna();
}

void TALVilmoitusnakyma::ShowMessage(const QString& text, bool error)
{
    // Errors show in red and other messages in green, in the label below the buttons.
    ShowPageMessage(text, lblALVilmoitusMsg, error ? PageMessageRed : PageMessageGreen);
}

void TALVilmoitusnakyma::Tyhjenna()
{
    {
        // The signal is blocked so that clearing the items does not fire cmbALVkausiChange against
        // periods that are about to be discarded.
        const QSignalBlocker blocker(cmbALVkausi);
        cmbALVkausi->clear();
    }
    m_periods.clear();
    m_return.reset();
    grdALVilmoitus->setRowCount(0);
    for (QLabel* label : {lblALVerapaiva, lblALVmaksettava, lblALVilmoitettu})
        label->clear();
    ShowMessage(QString());
    cmdTallennaIlmoitus->setEnabled(false);
    cmdMerkitseIlmoitetuksi->setEnabled(false);
}

void TALVilmoitusnakyma::Rakenna()
{
    // The code of the chosen period is taken before Tyhjenna empties the combo and m_periods, so
    // the same period can be chosen again after the rebuild. It is empty when no valid period is
    // chosen.
    const QString chosen =
        cmbALVkausi->currentIndex() >= 0 && size_t(cmbALVkausi->currentIndex()) < m_periods.size()
            ? m_periods[size_t(cmbALVkausi->currentIndex())].Koodi()
            : QString();
    Tyhjenna();
    const std::optional<TTilikaudenTiedot> year = m_books.OpenYear();
    // With no open year the tab stays empty.
    if (!year)
        return;
    const TAlvPerustiedot details =
        TAlvPerustiedot::Lue(m_books.DataRoot(), m_books.CurrentPractitioner());
    // The year's periods follow the VAT period length in the practitioner's details; if there are
    // none, the tab stays empty.
    m_periods = TAlvIlmoituslaskenta::Kaudet(*year, details.Kausi);
    if (m_periods.empty())
        return;
    const QDate today = Now().date();
    // Oletus gets the earlier choice and today's month as one yyyymm number (the year times 100
    // plus the month, so month 7 ends in 07). It returns the index to show.
    const int index = TAlvKausi::Oletus(m_periods, chosen, today.year() * 100 + today.month());
    {
        // Items are added with signals blocked so that the first addItem does not compute a return
        // for the wrong period; the computation then runs once, explicitly, for the chosen index.
        const QSignalBlocker blocker(cmbALVkausi);
        for (const TAlvKausi& period : m_periods)
            cmbALVkausi->addItem(period.Nimi());
        cmbALVkausi->setCurrentIndex(index);
    }
    cmbALVkausiChange();
}

void TALVilmoitusnakyma::cmbALVkausiChange()
{
    const int k = cmbALVkausi->currentIndex();
    // An index outside m_periods, such as -1 after a clear, means no period is chosen, and nothing
    // changes.
    if (k < 0 || size_t(k) >= m_periods.size())
        return;
    const TTiimalasi hourglass;
    ShowMessage(QString());
    // The old return and rows are removed first, so a failed computation leaves no stale figures
    // and both buttons disabled.
    m_return.reset();
    grdALVilmoitus->setRowCount(0);
    try {
        m_return = TAlvIlmoituslaskenta::Laske(m_books, TAlvKentat::Lue(m_books.DataRoot()),
                                               m_books.CurrentPractitioner(), m_books.CurrentYear(),
                                               m_periods[size_t(k)]);
    } catch (const EPelmaroError& e) {
        // The error text takes the place of the figures, and m_return stays empty.
        ShowMessage(e.Text(), true);
    }
    cmdTallennaIlmoitus->setEnabled(m_return.has_value());
    cmdMerkitseIlmoitetuksi->setEnabled(m_return.has_value());
    // The due date shows even when the computation failed, because it depends only on the period.
    lblALVerapaiva->setText(TApufunktiot::FormatDate(m_periods[size_t(k)].Erapaiva()));
    if (!m_return) {
        lblALVmaksettava->clear();
        // ShowFiled still runs, so the period's filing mark shows even without figures.
        ShowFiled();
        return;
    }
    const auto& boxes = TAlvKentat::Kentat();
    grdALVilmoitus->setRowCount(int(boxes.size()));
    for (int r = 0; r < int(boxes.size()); ++r) {
        const int code = boxes[size_t(r)].Koodi;
        const TSentit amount = m_return->Kentta(code);
        auto* codeItem = new QTableWidgetItem(QString::number(code));
        // A zero box shows blank, except box 308 (the amount to pay), which always shows. A return
        // marked Tyhja shows every box blank.
        auto* amountItem = new QTableWidgetItem(m_return->Tyhja || (amount == 0 && code != 308)
                                                    ? QString()
                                                    : TApufunktiot::FormatCents(amount));
        amountItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Box 308 is bold in both the code and the amount column.
        if (code == 308) {
            QFont font = amountItem->font();
            font.setBold(true);
            amountItem->setFont(font);
            codeItem->setFont(font);
        }
        grdALVilmoitus->setItem(r, 0, codeItem);
        grdALVilmoitus->setItem(r, 1, new QTableWidgetItem(TAlvKentat::Otsikko(code)));
        grdALVilmoitus->setItem(r, 2, amountItem);
    }
    const TSentit payable = m_return->Kentta(308);
    // Box 308 has three cases. An empty return reads as a zero return. A negative amount is shown
    // as a refund with its sign dropped, so -12345 cents shows as 12345 cents formatted. Otherwise
    // the amount itself is shown.
    lblALVmaksettava->setText(m_return->Tyhja ? QStringLiteral("ei toimintaa (nollailmoitus)")
                              : payable < 0   ? QStringLiteral("ei maksettavaa, palautettava %1")
                                                  .arg(TApufunktiot::FormatCents(-payable))
                                            : TApufunktiot::FormatCents(payable));
    ShowFiled();
}

void TALVilmoitusnakyma::ShowFiled()
{
    const int k = cmbALVkausi->currentIndex();
    if (k < 0 || size_t(k) >= m_periods.size())
        return;
    // Haku looks up the filing mark stored for this practitioner and period under the data root.
    const std::optional<TIlmoitettuKausi> filed = TIlmoitetutKaudet::Haku(
        m_books.DataRoot(), m_books.CurrentPractitioner(), m_periods[size_t(k)]);
    if (!filed) {
        ShowPageMessage(QStringLiteral("Kautta ei ole merkitty ilmoitetuksi."), lblALVilmoitettu,
                        PageMessageGreen);
        return;
    }
    // The mark's day is stored as a number, so it is turned into text and then formatted as a
    // date. Vero308 is box 308 as it was when the mark was made.
    QString text = QStringLiteral("Ilmoitettu %1, maksettava vero %2.")
                       .arg(TApufunktiot::StoredToDate(QString::number(filed->Paiva)),
                            TApufunktiot::FormatCents(filed->Vero308));
    // The figures count as changed only when a return is computed and its box 308 differs from the
    // marked amount. For example, a mark of 10000 cents against 12000 now gives a difference of
    // 2000 cents and a red message; the difference is negative when the figures fell.
    const bool changed = m_return && m_return->Kentta(308) != filed->Vero308;
    if (changed)
        text += QStringLiteral(" Luvut ovat muuttuneet ilmoituksen jälkeen: nyt %1, erotus %2.")
                    .arg(TApufunktiot::FormatCents(m_return->Kentta(308)),
                         TApufunktiot::FormatCents(m_return->Kentta(308) - filed->Vero308));
    ShowPageMessage(text, lblALVilmoitettu, changed ? PageMessageRed : PageMessageGreen);
}

void TALVilmoitusnakyma::cmdTallennaIlmoitusClick()
{
    if (!m_return)
        return;
    // The business ID and phone written into the file come from the practitioner's VAT details,
    // read at click time.
    const TAlvPerustiedot details =
        TAlvPerustiedot::Lue(m_books.DataRoot(), m_books.CurrentPractitioner());
    QByteArray bytes;
    try {
        // Now() supplies the creation time written into the file.
        bytes = TVsralvkv::Tiedosto(*m_return, details.Ytunnus, details.Puhelin, Now());
    } catch (const EPelmaroError& e) {
        // When the file cannot be built, the error is shown with a pointer to the page where the
        // business ID and phone are entered, and nothing is saved.
        ShowMessage(e.Text() + QStringLiteral(" (Y-tunnus ja puhelin: Tilikausi-sivu)"), true);
        return;
    }
    const QString name =
        AskFileName(QDir::home().filePath(TVsralvkv::TiedostoNimi(*m_return, details.Ytunnus)));
    if (name.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(name);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowMessage(QStringLiteral("Ilmoitustiedostoa ei voitu tallentaa: %1")
                        .arg(QDir::toNativeSeparators(name)),
                    true);
        return;
    }
    ShowMessage(
        QStringLiteral("Ilmoitustiedosto tallennettu: %1").arg(QDir::toNativeSeparators(name)));
}

void TALVilmoitusnakyma::cmdMerkitseIlmoitetuksiClick()
{
    const int k = cmbALVkausi->currentIndex();
    // Marking needs a computed return and a valid period.
    if (!m_return || k < 0 || size_t(k) >= m_periods.size())
        return;
    const QDate today = Now().date();
    // The mark holds the period, today as a yyyymmdd integer (the year times 10000, plus the month
    // times 100, plus the day) and the box 308 amount now shown. ShowFiled later compares the
    // return against that amount.
    TIlmoitetutKaudet::Merkitse(m_books.DataRoot(), m_books.CurrentPractitioner(),
                                {m_periods[size_t(k)],
                                 today.year() * 10000 + today.month() * 100 + today.day(),
                                 m_return->Kentta(308)});
    ShowMessage(QStringLiteral("Kausi %1 merkitty ilmoitetuksi.").arg(m_periods[size_t(k)].Nimi()));
    // ShowFiled re-reads the mark just stored, so the filed line updates at once.
    ShowFiled();
}
