/*
 * Builds the combined income statement panel and runs the statement from it. The constructor lays
 * out the instructions, the heading field, the two lists and the progress memo. Clicking an item
 * in either list moves it to the other list, and every move rewrites the heading from the chosen
 * list. PrepareCombinedStatement refills the offer with the practitioners that have the open year.
 * PrintIncomeStatement hands the chosen names (or the current practitioner) and the heading to a
 * TfrmTulos, then reports an invalid voucher either in the memo or on the voucher page.
 */
#include "tulospraktiikat.h"

#include "formtulos.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/praktiikat.h"
#include "core/varaukset.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

TTulosPraktiikat::TTulosPraktiikat(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("pnlTulosPraktiikat"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Yhdistetty tuloslaskelma"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);

    mmoOhje = new QPlainTextEdit(this);
    mmoOhje->setObjectName(QStringLiteral("mmoOhje"));
    mmoOhje->setReadOnly(true);
    mmoOhje->setPlainText(
        QStringLiteral("Aputoiminimien erilliset kirjanpidot on mahdollista yhdistää samaan "
                       "tuloslaskelmaan. \n"
                       "Valitse mukaan otettavat yritykset vasemmanpuoleisesta laatikosta, niin "
                       "ne siirtyvät\n"
                       "oikealla olevaan laatikkoon. Vastaavasti yrityksen klikkaaminen "
                       "oikeanpuoleisessa\n"
                       "laatikossa siirtää toiminimen pois valittujen listasta."));
    QPalette green = mmoOhje->palette();
    green.setColor(QPalette::Text, PageMessageGreen);
    mmoOhje->setPalette(green);
    mmoOhje->setFixedHeight(80);
    grid->addWidget(mmoOhje, 1, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Raportilla näkyvä yritysnimi:"), this), 2, 0, 1, 2);
    edtPraktiikkaOtsikko = new QLineEdit(this);
    edtPraktiikkaOtsikko->setObjectName(QStringLiteral("edtPraktiikkaOtsikko"));
    grid->addWidget(edtPraktiikkaOtsikko, 3, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Valitse yritykset tuloslaskelmaan"), this), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Yhdistetyn tuloslaskelman yritykset"), this), 4, 1);
    lbxPraktiikat = new QListWidget(this);
    lbxPraktiikat->setObjectName(QStringLiteral("lbxPraktiikat"));
    lbxPraktiikatTulos = new QListWidget(this);
    lbxPraktiikatTulos->setObjectName(QStringLiteral("lbxPraktiikatTulos"));
    // Both lists share one slot, which finds the list the clicked item is in, so the same click
    // moves an item in either direction.
    for (QListWidget* list : {lbxPraktiikat, lbxPraktiikatTulos}) {
        list->setFixedHeight(110);
        connect(list, &QListWidget::itemClicked, this, &TTulosPraktiikat::lbxPraktiikatClick);
    }
    grid->addWidget(lbxPraktiikat, 5, 0);
    grid->addWidget(lbxPraktiikatTulos, 5, 1);

    mmoTuloslaskelmanEdistyminen = new QPlainTextEdit(this);
    mmoTuloslaskelmanEdistyminen->setObjectName(QStringLiteral("mmoTuloslaskelmanEdistyminen"));
    mmoTuloslaskelmanEdistyminen->setReadOnly(true);
    mmoTuloslaskelmanEdistyminen->setFixedHeight(90);
    grid->addWidget(mmoTuloslaskelmanEdistyminen, 6, 0, 1, 2);
}

void TTulosPraktiikat::PrepareCombinedStatement()
{
    edtPraktiikkaOtsikko->setText(m_books.CurrentPractitioner());
    lbxPraktiikat->clear();
    lbxPraktiikatTulos->clear();
    // Only the companies that keep books for the open year can be combined with it.
    QStringList names;
    // Each practitioner is kept or dropped by HasYear against the open fiscal year, and the order
    // from ListPractitioners is kept.
    for (const QString& name : TPraktiikat::ListPractitioners(m_books.DataRoot()))
        if (TTuloslaskelma::HasYear(m_books, m_books.CurrentYear(), name))
            names.append(name);
    // With fewer than two names the lists stay empty and this method does not show the panel; the
    // heading has still been reset to the current practitioner.
    if (names.size() < 2)
        return;
    show();
    lbxPraktiikat->addItems(names);
}

void TTulosPraktiikat::lbxPraktiikatClick(QListWidgetItem* item)
{
    if (!item)
        return;
    QListWidget* from = item->listWidget();
    QListWidget* to = from == lbxPraktiikat ? lbxPraktiikatTulos : lbxPraktiikat;
    // takeItem detaches the item and addItem appends it, so the right-hand list holds the
    // companies in the order they were chosen; a company moved back goes to the end of the left
    // list.
    to->addItem(from->takeItem(from->row(item)));
    // The heading field is rewritten on every move, so text typed into it before a click is
    // replaced by CombinedHeading of the chosen names.
    edtPraktiikkaOtsikko->setText(TTuloslaskelma::CombinedHeading(Chosen()));
}

QStringList TTulosPraktiikat::Chosen() const
{
    QStringList names;
    // The rows are read top to bottom, which is the order of choice.
    for (int i = 0; i < lbxPraktiikatTulos->count(); ++i)
        names.append(lbxPraktiikatTulos->item(i)->text());
    return names;
}

void TTulosPraktiikat::PrintIncomeStatement(bool preview,
                                            const std::function<void(int, const QString&)>& notice)
{
    mmoTuloslaskelmanEdistyminen->clear();
    int invalid = 0;
    QString failing;
    try {
        // The hourglass and the form live only inside the try block, so both are gone before
        // FiscalYearWasChanged runs on either path.
        const TTiimalasi hourglass;
        TfrmTulos form;
        form.Preview = preview;
        form.Progress = [this](int channel, int count, const QString& text) {
            m_window.ReportProgress(channel, count, text);
        };
        form.AskReplace = [this](const QStringList& lines) { return AskReplaceTyped(this, lines); };
        // The data root is captured by value, so this hook does not reach back into m_books while
        // the build stores each company's reserves.
        form.StoreReserves = [root = m_books.DataRoot()](const QString& company, int year,
                                                         Extended reserves,
                                                         const TKorvauskysymys& ask) {
            TVaraukset::Store(root, company, year, reserves, ask);
        };
        QString heading;
        // heading is an out parameter filled by Companies and then passed to PrepareStatement.
        const QStringList companies = TTuloslaskelma::Companies(
            Chosen(), m_books.CurrentPractitioner(), edtPraktiikkaOtsikko->text(), heading);
        form.PrepareStatement(m_books, heading, m_books.CurrentYear());
        invalid = form.BuildStatement(companies);
        failing = form.FailingCompany();
        // A nonzero result is the number of the invalid voucher; the statement is shown only when
        // the result is 0.
        if (invalid == 0) {
            form.ShowStatement();
            mmoTuloslaskelmanEdistyminen->clear();
        }
    } catch (...) {
        // Reserves of the companies done before the failure are stored already.
        m_books.FiscalYearWasChanged();
        throw;
    }
    // Called on the normal path too, once the form is gone, because a finished or a stopped build
    // may already have stored reserves.
    m_books.FiscalYearWasChanged();
    if (invalid == 0)
        return;
    // When the failing company is not the current practitioner, its voucher is not opened on the
    // voucher page: the memo gets every line from OtherCompanyErrorLines, and notice gets the
    // third line.
    if (!SameTextAZ(failing, m_books.CurrentPractitioner())) {
        const QStringList lines = TTuloslaskelma::OtherCompanyErrorLines(failing, invalid);
        for (const QString& line : lines)
            mmoTuloslaskelmanEdistyminen->appendPlainText(line);
        notice(invalid, lines[2]);
        return;
    }
    // For the current practitioner's own books, the voucher page opens at the invalid voucher and
    // the memo is cleared.
    const QString message = TTuloslaskelma::InvalidVoucherMessage(invalid);
    m_window.ShowVoucher(invalid, message);
    mmoTuloslaskelmanEdistyminen->clear();
    notice(invalid, message);
}
