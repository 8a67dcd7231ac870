#pragma once
// Value formats of the program: number, money and date texts, month names, account kind
// signs and the shell services. Formats are Finnish on every machine: decimal comma,
// dates d.m.yyyy (stored yyyymmdd), months yyyymm.
#include <QString>
#include <vector>

using Extended = long double;
using TarrayOfExtended = std::vector<Extended>;

// The one case fold of the program: only the letters a-z are folded ("ä" stays "ä").
QString UpperAZ(const QString& text);
bool SameTextAZ(const QString& a, const QString& b);    // trimmed, a-z folded
int CompareTextAZ(const QString& a, const QString& b);  // <0, 0, >0 in a-z folded order

// Stateless; every owner may keep an instance, or call the members statically.
class TApufunktiot {
public:
    // Number texts
    static bool IsDigits(const QString& text);
    static Extended ParseNumber(const QString& text, bool& error);
    static Extended ParseNumber(const QString& text);  // 0 on error
    static bool IsNumber(const QString& text);
    static QString PadNumber(const QString& text, int width);  // throws EPelmaroError
    static QString FormatMoney(Extended value);
    static int FormatMoneySplitSign(Extended value, QString& text);  // returns +1 or -1
    static QString FormatIntGrouped(qint64 value);
    static QString FormatMoneyGrouped(Extended value);
    static void ClearExtendedArray(TarrayOfExtended& values);

    // Dates
    static bool ValidateDate(const QString& text, QString& stored);
    static bool DateToStored(const QString& text, QString& stored);
    static QString StoredToDate(const QString& stored);
    static bool NormaliseDate(const QString& text, QString& shown);
    static bool DateToMonth(const QString& text, QString& month);
    static QString NextMonth(const QString& month);  // throws EPelmaroError
    static bool SplitStoredDate(const QString& stored, int& year, int& month, int& day);
    static int StoredMonth(const QString& stored);
    static int DateInMonth(const QString& date, const QString& month);
    static QString FormatTimestamp(const QString& stamp, const QString& dateSep,
                                   const QString& timeSep, const QString& msSep);
    static QString MonthName(int month);
    static QString MonthShortName(int month);

    // Account kinds
    static QString KindSign(int kind);
    static bool VatAppliesToKind(int vatKind, int accountKind);

    // Files and the shell
    static bool DeleteToRecycleBin(const QString& path);
    static bool DeleteSilently(const QString& path);
    static bool OpenDocument(const QString& file, const QString& parameters = {},
                             int showMode = 1, const QString& folder = {});
};
