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

TPaikkasivu* CreateVoucherPlaceholder(QWidget* parent)
{
    auto* page = new TPaikkasivu(QStringLiteral("tsTosite"), QStringLiteral("TOSITTEET"), parent);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Tosite"), page));
    auto* edtTositenro = new QLineEdit(page);
    edtTositenro->setObjectName(QStringLiteral("edtTositenro"));
    edtTositenro->setToolTip(QStringLiteral("Tositenro"));
    edtTositenro->setMaxLength(5);
    edtTositenro->setFont(Bold(edtTositenro->font()));
    edtTositenro->setFixedWidth(70);
    number->addWidget(edtTositenro);
    number->addStretch(1);
    auto* cmdPaivitaTosite = new QPushButton(QStringLiteral("Tallenna"), page);
    cmdPaivitaTosite->setObjectName(QStringLiteral("cmdPaivitaTosite"));
    cmdPaivitaTosite->setEnabled(false);
    auto* cmdPoistaTosite = new QPushButton(QStringLiteral("Poista"), page);
    cmdPoistaTosite->setObjectName(QStringLiteral("cmdPoistaTosite"));
    cmdPoistaTosite->setEnabled(false);
    number->addWidget(cmdPaivitaTosite);
    number->addWidget(cmdPoistaTosite);
    page->Body->addLayout(number);

    auto* grdTapahtuma = new QTableWidget(98, 6, page);
    grdTapahtuma->setObjectName(QStringLiteral("grdTapahtuma"));
    grdTapahtuma->setToolTip(
        QStringLiteral("Hiiren oikealla painikkeella aukeaa tilivalintaikkuna"));
    grdTapahtuma->setHorizontalHeaderLabels({QStringLiteral("Pvm"), QStringLiteral("Tili"),
                                             QStringLiteral("Tilinimi"), QStringLiteral("Vienti"),
                                             QStringLiteral("Selite"), QString()});
    grdTapahtuma->setColumnHidden(5, true);
    grdTapahtuma->horizontalHeader()->setStretchLastSection(true);
    grdTapahtuma->setEnabled(false);
    page->Body->addWidget(grdTapahtuma, 1);
    page->Body->addWidget(MessageLabel("lblTositeMsg", page));
    return page;
}

TPaikkasivu* CreateReportPlaceholder(QWidget* parent)
{
    auto* page = new TPaikkasivu(QStringLiteral("tsRaportit"), QString(), parent);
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
    return page;
}
