#pragma once
// The fixed asset register page (tsKayttoomaisuus): every register record of the
// practitioner in key order, the chosen row's details, removal of a scrapped or sold asset's
// row (its voucher stays), and the print of the list.
#include "widgets/sivu.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TAvoimetKirjat;
class TfrmPoistoDlg;

class TKayttoomaisuussivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TKayttoomaisuussivu(TAvoimetKirjat& books, QWidget* parent = nullptr);

    static constexpr int Number = 8;
    enum Column { ColDate = 0, ColVoucher, ColDescription, ColValue, ColId };

    QPushButton* cmdPrintKayttoomaisuus;
    QTableWidget* grdKayttoomaisuus;
    QLabel* lblKOid;
    QLabel* lblKOPvm;
    QLabel* lblKOTosnro;
    QLabel* lblKOSelite;
    QLabel* lblKOArvo;
    QPushButton* cmdPoistaKOrivi;

    // The modal question; true for "Kyllä". Tests answer it.
    std::function<bool(TfrmPoistoDlg&)> Confirm;
    // Whether prints go to the preview first; the window ties it to the reports page.
    std::function<bool()> PreviewWanted;

    void LoadFixedAssetList();
    void ClearFixedAssetDetails();
    bool ConfirmFixedAssetRowRemoval();
    // The grid's cells row by row, as the print takes them.
    QList<QStringList> GridRows() const;

    void MenuItemChosen(int number) override;
    QWidget* FirstField() const override;

public slots:
    void grdKayttoomaisuusClick();
    void cmdPoistaKOriviClick();
    void cmdPrintKayttoomaisuusClick();

private:
    void BuildPage();
    void SetRow(int row, const QStringList& cells);

    TAvoimetKirjat& m_books;
};
