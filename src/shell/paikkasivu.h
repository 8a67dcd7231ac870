#pragma once
// Pages whose content comes later stand in the page area with their heading. The report
// page also carries the controls the navigation already prepares, under the names the
// finished page will have.
#include "widgets/sivu.h"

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

// Report page: lblRaporttiotsikko, cmdPrinttaa (report code in its property "tag"),
// pnlPrinttikuut with cbxKokoTilikausi, pnlTulosPraktiikat, pnlRapTiliryhmat, lblRaporttiMsg.
// Choosing a report item titles the page and shows the panels that report uses.
class TRaporttiPaikkasivu : public TPaikkasivu, public TSivu
{
public:
    explicit TRaporttiPaikkasivu(QWidget* parent = nullptr);
    static const char* ReportTitle(int number); // "PÄIVÄKIRJA" for 101; empty when unknown
    void MenuItemClicked(int number) override;
    void MenuItemChosen(int number) override;
};
