#pragma once
// The voucher transfer file: the entries of one fiscal year as lines of text, fields joined by
// a separator the user chooses, after the header "PM3" + separator. Windows-1252 with CR LF
// on every platform, as the record files; a reader also takes LF or CR alone.
//
//   voucher number, date d.m.yyyy, account ":" name, description, kind sign, amount
//
// Reading parses the whole file before anything is stored, and stores every voucher or none.
#include "apufunktiot.h"

#include <QByteArray>
#include <QChar>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One parsed line.
struct TSiirtorivi {
    QString VoucherNumber; // the integer as text: it only groups the lines
    QString EntryDate;     // d.m.yyyy
    int Account = 0;
    QString Description;
    Extended Amount = 0;
    QString AmountText; // as read, "." made ","; empty for no amount
};

class TSiirtotiedosto
{
public:
    // ReportProgress of the main window: a count above zero sets the maximum, zero steps.
    using TProgress = std::function<void(int channel, int count, const QString& text)>;
    static constexpr int ProgressChannel = 1; // pBarSiirto
    static constexpr int MaxFields = 7;
    static constexpr int AmountField = 6;     // a line ends no sooner
    static constexpr int MaxVouchers = 99999; // five digits of a voucher key
    static constexpr int MaxRows = 99;        // two digits of an entry key

    TSiirtotiedosto(const QString& dataRoot, const QString& practitioner, int year,
                    TProgress progress = {});
    ~TSiirtotiedosto();
    TSiirtotiedosto(const TSiirtotiedosto&) = delete;
    TSiirtotiedosto& operator=(const TSiirtotiedosto&) = delete;

    // The separator list: "~", ";", "#", "^", "| ", "tab".
    static const QStringList SeparatorChoices;
    // The trimmed list text: "tab" in any letter case is the tab, else its first character.
    static QChar SeparatorOf(const QString& listText);
    static QString SuggestedFileName(const QString& practitioner, int year);
    // "Siirtotiedostossa virhe rivillä: " + line + "!"
    static QString LineErrorMessage(int line);
    // Fields joined by the separator; the separator in fields 3, 4 and 6 becomes a space.
    static QString FormatLine(QStringList fields, QChar separator);

    // Writes every voucher of the year. Returns an empty text, or the message naming the
    // voucher and row of a text Windows-1252 cannot hold (then no file is written). Throws
    // EPelmaroError("Unable to write to ...") when the file cannot be written; when reading
    // the books fails half-way, the lines so far are written and the error goes on.
    QString WriteFile(const QString& fileName, QChar separator);

    // 0 when the file was read and stored, else the number of the first bad line (the header
    // is line 1); then nothing is stored. Throws EPelmaroError when the year is locked
    // (LockedYearMessage), the file cannot be opened or the books cannot be written; nothing
    // is stored then either.
    int ReadFile(const QString& fileName);
    static const QString LockedYearMessage;
    // The file's text: UTF-8 when it is marked so or is valid UTF-8 with letters beyond
    // ASCII (as editors on Linux save it), Windows-1252 otherwise. Characters the books
    // cannot hold are refused when they are stored.
    static QString DecodeText(const QByteArray& bytes);
    // Steps 1-3 of a read on the file's bytes: the entries, or the first bad line.
    int ParseText(const QByteArray& bytes);
    // One line into a new entry; an empty line, or one of separators only, is accepted and
    // adds none.
    bool ParseLine(const QString& line, QChar separator);
    void ClearEntries();

    const std::vector<TSiirtorivi>& Entries() const { return m_entries; }
    int EntryCount() const { return m_count; }

    // Lets pending window messages run while a long write or read goes on; user input waits,
    // so nothing can change the books meanwhile.
    std::function<void()> ProcessMessages;

private:
    void Store();
    void StartProgress(int count);
    void Step();
    void LetMessagesRun();

    QString m_dataRoot;
    QString m_practitioner;
    int m_year;
    TProgress m_progress;
    std::vector<TSiirtorivi> m_entries;
    int m_count = 0;
    QElapsedTimer m_sinceMessages;
};
