#pragma once
// The statement import page (tsTiliote, menu "Kirjaus" → "Tiliotteen tuonti"): a bank
// statement file chosen, its account, period and balance check shown, one proposal per
// transaction in the grid, and the ticked lines booked as vouchers in one go.
#include "core/tiliote.h"
#include "core/tiliotehdotus.h"
#include "widgets/sivu.h"

#include <QWidget>

class QLabel;
class QPushButton;
class TAvoimetKirjat;
class TIkkuna;
class TTilioteruudukko;

class TTiliotesivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    static constexpr int Number = 15;

    TTiliotesivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);

    QPushButton* cmdValitseTiliote;
    QLabel* lblTiliotetiedosto;
    QLabel* lblTiliotetili;
    QLabel* lblTiliotesaldot;
    TTilioteruudukko* grdTiliote;
    QPushButton* cmdKirjaaValitut;
    QLabel* lblTilioteMsg;

    // Reads the file and proposes its transactions; a bad file leaves the page empty with
    // the reason in red.
    void OpenStatement(const QString& path);
    const std::vector<TTiliotehdotus>& Rows() const { return m_rows; }

    void MenuItemChosen(int number) override;
    QWidget* FirstField() const override;

public slots:
    void cmdValitseTilioteClick();
    void cmdKirjaaValitutClick();

private:
    void BuildPage();
    // The proposals made again against the books (after a save, a delete, another year).
    void ProposeAgain();
    void ShowStatement();
    void AccountEdited(int row, int column, const QString& text);
    void BookToggled(int row, bool on);
    void UpdateButton();
    void Message(const QString& text, bool error);

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
    QString m_path;
    TTiliote m_statement;
    bool m_loaded = false;
    std::vector<TTiliotehdotus> m_rows;
    bool m_booking = false;
};
