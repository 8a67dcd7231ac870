#pragma once
// The combined income statement panel of the reports page ("Yhdistetty tuloslaskelma"):
// the practitioners to choose from, those chosen in the order of choice, the heading printed
// on the statement and the progress of a run. Also the statement's run itself, since what it
// covers comes from here.
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class TAvoimetKirjat;
class TIkkuna;

class TTulosPraktiikat : public QWidget
{
    Q_OBJECT
public:
    TTulosPraktiikat(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);

    QPlainTextEdit* mmoOhje;
    QLineEdit* edtPraktiikkaOtsikko;
    QListWidget* lbxPraktiikat;
    QListWidget* lbxPraktiikatTulos;
    QPlainTextEdit* mmoTuloslaskelmanEdistyminen;

    // The page was opened for the statement: heading = current practitioner, nothing
    // chosen; the panel offers the practitioners that have the open fiscal year, and is
    // shown only when there are two of them or more.
    void PrepareCombinedStatement();
    // The statement of the chosen companies (or the current practitioner) to the preview or
    // the printer. An invalid voucher stops it: notice(voucher, message) tells the user.
    void PrintIncomeStatement(bool preview, const std::function<void(int, const QString&)>& notice);

public slots:
    void lbxPraktiikatClick(QListWidgetItem* item);

private:
    QStringList Chosen() const;

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
};
