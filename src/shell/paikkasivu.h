#pragma once
// Pages whose content comes later stand in the page area with their heading. The voucher
// and report pages also carry the controls the navigation already prepares, under the
// names the finished pages will have.
#include <QWidget>

class QLabel;
class QVBoxLayout;

class TPaikkasivu : public QWidget
{
public:
    TPaikkasivu(const QString& name, const QString& heading, QWidget* parent = nullptr);

    QLabel* lblOtsikko;
    QVBoxLayout* Body;
};

// Voucher page: edtTositenro, grdTapahtuma, cmdPaivitaTosite, cmdPoistaTosite, lblTositeMsg.
TPaikkasivu* CreateVoucherPlaceholder(QWidget* parent);
// Report page: lblRaporttiotsikko, cmdPrinttaa (report code in its property "tag"),
// pnlPrinttikuut with cbxKokoTilikausi, pnlTulosPraktiikat, pnlRapTiliryhmat, lblRaporttiMsg.
TPaikkasivu* CreateReportPlaceholder(QWidget* parent);
