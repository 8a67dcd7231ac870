#pragma once
// The chart page's choice of the VAT return box an account's amounts go to (EU, import, zero
// rate, reverse charge), kept in the box code file beside the chart.
#include <QString>

class QComboBox;
class QWidget;

class TAlvKoodivalinta
{
public:
    // "ei kenttää" first, then each box an account may carry.
    static QComboBox* Uusi(QWidget* parent);
    static void Nayta(QComboBox* choice, const QString& dataRoot, const QString& account);
    // Writes the choice when it differs from the stored one.
    static void Tallenna(const QComboBox* choice, const QString& dataRoot, const QString& account);
};
