#pragma once
// Value formats of the program: number, money and date texts, month names, account kind
// signs and the shell services. Formats are Finnish on every machine: decimal comma,
// dates d.m.yyyy (stored yyyymmdd), months yyyymm.
#include <QDate>
#include <QString>
#include <vector>

using Extended = long double;
using TarrayOfExtended = std::vector<Extended>;

// The one case fold of the program: only the letters a-z are folded ("ä" stays "ä").
QString UpperAZ(const QString& text);
bool SameTextAZ(const QString& a, const QString& b); // trimmed, a-z folded
// <0, 0, >0 in a-z folded order, by character code; not trimmed (a sort order must tell
// "A" from " A" apart, or a sorted list would drop one of them).
int CompareTextAZ(const QString& a, const QString& b);
// The integer of a trimmed text; throws EPelmaroError("'x' is not a valid integer value").
int ToInteger(const QString& text);

// What became of a file or folder sent to the trash.
enum class TTrashResult {
    Trashed, // in the user's trash, from where it can be restored
    NoTrash, // the user has no trash here; nothing was touched (the caller may ask whether to
             // delete for good)
    Failed,  // the path is not there, or the move failed; nothing was lost
};

// Stateless; every owner may keep an instance, or call the members statically.
class TApufunktiot
{
public:
    // Number texts
    static bool IsDigits(const QString& text);
    // Either separator serves as the decimal sign; a sign or a blank inside makes the text
    // unparsable (error, value 0). A digit string beyond 64 bits throws the conversion error.
    static Extended ParseNumber(const QString& text, bool& error);
    static Extended ParseNumber(const QString& text); // 0 on error
    // A signed amount: a leading "-" is taken off before parsing and the value negated.
    static Extended ParseSignedNumber(const QString& text, bool& error);
    static bool IsNumber(const QString& text);
    // Money is kept to the cent: the decimal sign ParseNumber takes stands once, with at most
    // two digits and no separator after it ("1.234,56" yes; "1.234" and "1.234.567" no, which
    // ParseNumber reads as 1,234 and 0,1234567). Says nothing of the digits themselves.
    static bool IsExactToTheCent(const QString& text);
    // The one rule for a typed amount without sign: a number (IsNumber, within 64 bits) exact
    // to the cent. Never throws.
    static bool IsAmount(const QString& text);
    static QString PadNumber(const QString& text, int width); // throws EPelmaroError
    // Exactly two decimals, decimal comma, no grouping, "-" for a negative amount that does
    // not round to zero. Rounded to max(9, integer digits + 2) significant digits, then to
    // cents, both half away from zero: exact cents for every amount, never an exponent.
    // A value that is not finite gives "0,00".
    static QString FormatMoney(Extended value);
    static int FormatMoneySplitSign(Extended value, QString& text); // returns +1 or -1
    static QString FormatIntGrouped(qint64 value);
    static QString FormatMoneyGrouped(Extended value);
    // Whole cents as money text: "-1234,05", no grouping (files and messages).
    static QString FormatCents(qint64 cents);
    // A date as the user reads it, d.m.yyyy.
    static QString FormatDate(const QDate& date);
    static void ClearExtendedArray(TarrayOfExtended& values);

    // Dates
    static bool ValidateDate(const QString& text, QString& stored);
    static bool DateToStored(const QString& text, QString& stored);
    static QString StoredToDate(const QString& stored);
    static bool NormaliseDate(const QString& text, QString& shown);
    static bool DateToMonth(const QString& text, QString& month); // month emptied on false
    static QString NextMonth(const QString& month);               // throws EPelmaroError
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

    // Files and the shell: each reports success and never throws.
    // Moves the file or folder into the user's own trash: the recycle bin, or on other
    // desktops the trash under the user's data home ($XDG_DATA_HOME/Trash, else
    // $HOME/.local/share/Trash, made there when missing). Nothing is ever put anywhere else.
    static TTrashResult MoveToTrash(const QString& path);
    static bool DeleteToRecycleBin(const QString& path); // MoveToTrash gave Trashed
    // Texts for the page that asked: there is no trash, delete for good instead? And the
    // move failed.
    static const QString NoTrashQuestion;
    static const QString TrashFailedMessage;
    static bool DeleteSilently(const QString& path);
    // A relative file is taken in `folder`, or in the current folder when that is empty. The
    // parameters and the show mode have no meaning for the desktop's default program.
    static bool OpenDocument(const QString& file, const QString& parameters = {}, int showMode = 1,
                             const QString& folder = {});
};
