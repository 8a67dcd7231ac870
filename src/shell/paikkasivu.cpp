#include "paikkasivu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

QFont Bold(QFont font, qreal scale = 1.0)
{
    font.setBold(true);
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

QLabel* MessageLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Bold(label->font()));
    label->setWordWrap(true);
    return label;
}

} // namespace

TPaikkasivu::TPaikkasivu(const QString& name, const QString& heading, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    Body = new QVBoxLayout(this);
    Body->setContentsMargins(16, 12, 16, 12);
    lblOtsikko = new QLabel(heading, this);
    lblOtsikko->setObjectName(QStringLiteral("lblOtsikko_") + name);
    lblOtsikko->setFont(Bold(lblOtsikko->font(), 1.4));
    Body->addWidget(lblOtsikko);
}

TRaporttiPaikkasivu::TRaporttiPaikkasivu(QWidget* parent)
    : TPaikkasivu(QStringLiteral("tsRaportit"), QString(), parent)
{
    TPaikkasivu* page = this;
    page->lblOtsikko->setObjectName(QStringLiteral("lblRaporttiotsikko"));

    auto* pnlPrinttikuut = new QGroupBox(QStringLiteral("Tulostettavat kuukaudet"), page);
    pnlPrinttikuut->setObjectName(QStringLiteral("pnlPrinttikuut"));
    auto* months = new QVBoxLayout(pnlPrinttikuut);
    auto* cbxKokoTilikausi = new QCheckBox(QStringLiteral("Koko tilikausi"), pnlPrinttikuut);
    cbxKokoTilikausi->setObjectName(QStringLiteral("cbxKokoTilikausi"));
    cbxKokoTilikausi->setFont(Bold(cbxKokoTilikausi->font()));
    months->addWidget(cbxKokoTilikausi);
    page->Body->addWidget(pnlPrinttikuut, 0, Qt::AlignLeft);

    auto* pnlTulosPraktiikat = new QWidget(page);
    pnlTulosPraktiikat->setObjectName(QStringLiteral("pnlTulosPraktiikat"));
    pnlTulosPraktiikat->hide();
    page->Body->addWidget(pnlTulosPraktiikat);

    auto* pnlRapTiliryhmat = new QGroupBox(QStringLiteral("Tulostettava tiliryhmä"), page);
    pnlRapTiliryhmat->setObjectName(QStringLiteral("pnlRapTiliryhmat"));
    pnlRapTiliryhmat->hide();
    page->Body->addWidget(pnlRapTiliryhmat, 0, Qt::AlignLeft);

    auto* cmdPrinttaa = new QPushButton(QStringLiteral("Tulosta "), page);
    cmdPrinttaa->setObjectName(QStringLiteral("cmdPrinttaa"));
    cmdPrinttaa->setProperty("tag", 0);
    page->Body->addWidget(cmdPrinttaa, 0, Qt::AlignLeft);
    page->Body->addWidget(MessageLabel("lblRaporttiMsg", page));
    page->Body->addStretch(1);
}

const char* TRaporttiPaikkasivu::ReportTitle(int number)
{
    switch (number) {
    case 101:
        return "PÄIVÄKIRJA";
    case 102:
        return "PÄÄKIRJA";
    case 103:
        return "TOSITELUETTELO";
    case 104:
        return "TILIMATRIISI";
    case 105:
        return "TILIKARTTA";
    case 106:
        return "TULOSLASKELMA";
    case 107:
        return "TILIRYHMÄRAPORTTI";
    default:
        return "";
    }
}

void TRaporttiPaikkasivu::MenuItemClicked(int number)
{
    Q_UNUSED(number);
    findChild<QLabel*>(QStringLiteral("lblRaporttiMsg"))->clear();
}

void TRaporttiPaikkasivu::MenuItemChosen(int number)
{
    findChild<QWidget*>(QStringLiteral("pnlTulosPraktiikat"))->hide();
    auto* groups = findChild<QWidget*>(QStringLiteral("pnlRapTiliryhmat"));
    groups->hide();
    lblOtsikko->setText(QString::fromUtf8(ReportTitle(number)));
    auto* print = findChild<QPushButton*>(QStringLiteral("cmdPrinttaa"));
    print->setProperty("tag", number);
    findChild<QWidget*>(QStringLiteral("pnlPrinttikuut"))
        ->setVisible(number == 101 || number == 102);
    if (number == 107) {
        // No account group can be listed until the report page itself is built.
        print->setEnabled(false);
        groups->show();
    } else if (number != 101 && number != 102) {
        print->setEnabled(true);
    }
}
