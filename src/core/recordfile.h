#pragma once
// One record file as the engine holds it in memory: its sections in file order with an index
// of the keys folded a-z. It knows the byte layout (the read rules and the written form) and
// nothing of the file system, so any bytes can be fed to it in a test.
//
// Read rules: lines end with LF or CR LF; a UTF-8 byte order mark is skipped (the rest is then
// read as UTF-8 when it is valid UTF-8, else as Windows-1252); blank lines and lines before the
// first section are ignored. A line whose first non-blank character is "[" starts a section;
// its name is the trimmed line with every "[" and "]" removed, trimmed again. A later section
// with the same name (a-z folded) is merged into the first one. A field line is a line with
// "="; the first line for a name wins. Values are trimmed, lose a pair of matching quotes and
// are cut at 2047 characters.
//
// Written form: "[key]" CR LF, then "name=value" CR LF per field; one blank line (CR LF)
// between sections, none before the first or after the last. Sections that were read keep
// their lines as they stood (only line ends and blank lines are normalised).
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TRecordFile
{
public:
    static constexpr qsizetype MaxValueLength = 2047;

    void Parse(const QByteArray& bytes); // replaces the whole content
    void Clear();

    int Find(const QString& key) const; // slot of the live section named `key`, or -1
    bool HasFields(int slot) const { return m_sections[slot].hasFields; }
    // The value of each name (given folded by UpperAZ) in the section; absent names read empty.
    void ReadValues(int slot, const std::vector<QString>& upperNames,
                    std::vector<QString>& values) const;
    // As ReadValues, into the buffers of the record read before: a plain ASCII value takes
    // its buffer's room, so a walk over thousands of records makes no text per record.
    void ReadValuesInto(int slot, const std::vector<QString>& upperNames,
                        std::vector<QString>& values) const;
    // Every section's values for one list of names, decoded once and kept in step with the
    // changes below; the list is identified by its address (one table per record type).
    void DecodeAll(const std::shared_ptr<const std::vector<QString>>& upperNames) const;
    // The decoded values of a slot for that list, or nullptr (not decoded for it).
    const QString* DecodedRow(int slot, const std::vector<QString>* upperNames) const;
    QStringList NamesInFileOrder() const;
    template <typename Take>
    void ForEachName(Take&& take) const // live sections in file order, without a list
    {
        for (const Section& s : m_sections) {
            if (s.alive)
                take(s.name);
        }
    }
    QStringList SortedNames() const; // CompareTextAZ order
    // The live names from `first` to `last`, both included, in CompareTextAZ order: a
    // search in the sorted run and a look at the few names after it.
    QStringList NamesBetween(const QString& first, const QString& last) const;
    int SectionCount() const { return int(m_sections.size()) - m_dead; }

    // Changes. `Append` takes bytes made by EncodeSection for a key not present.
    int Append(const QString& key, const QByteArray& bytes);
    void Erase(int slot);
    void Unerase(int slot); // undoes Erase while nothing else changed
    void RemoveLast();      // undoes Append

    // The whole file in one pass. False (with the character) when a section read as UTF-8
    // holds a character Windows-1252 cannot hold. `offsets` receives where each live section
    // starts in `out`, for Rebase.
    bool Serialise(QByteArray& out, std::vector<qsizetype>& offsets, QString& badChar) const;
    // The bytes last read from or written to the disk; changes since then are held apart.
    const QByteArray& DiskBytes() const { return m_data; }
    // After `written` (made by Serialise) reached the disk: sections become slices of it.
    void Rebase(const QByteArray& written, const std::vector<qsizetype>& offsets);

    // The bytes of a section; false (with the character) when one cannot be encoded. Line
    // breaks inside a value become blanks so that a value can never start a new line.
    static bool EncodeSection(const QString& key, const QStringList& names,
                              const QStringList& values, QByteArray& out, QString& badChar);
    // Removes surrounding blanks and a pair of matching quotes, and cuts at MaxValueLength.
    static QString ReadRule(QString value);

private:
    static QString Unquoted(QString trimmedValue); // the read rule after trimming
    static void Unquote(QString& trimmedValue);    // the same in place, keeping the room
    struct Section {
        QString name;
        qsizetype offset = 0; // of its bytes in m_data, or in m_extra when `extra`
        qsizetype length = 0;
        bool extra = false;
        bool hasFields = false;
        bool utf8 = false;
        bool alive = true;
    };
    struct Decoded {
        std::shared_ptr<const std::vector<QString>> names;
        std::vector<QString> values; // slot * width + field
        std::vector<char> rows;      // per slot: decoded
    };
    QByteArrayView Bytes(const Section& s) const;
    class Interned;
    void DecodeSlot(Decoded& table, int slot, std::vector<Interned>* columns) const;
    template <typename Take>
    void ScanValues(int slot, const std::vector<QString>& upperNames, Take&& take) const;
    int FindSorted(const QString& key) const; // slot in the sorted run, dead or alive, or -1
    int FindLive(const QString& key) const;
    // Puts a new section at `slot` (the end) in the sorted run when its name rises past the
    // run's last, else in the index.
    void Place(int slot);
    void Reindex(); // the sorted run and the index made again from the sections
    void AddRegion(qsizetype start, qsizetype end, bool canonical, bool hasFields, int slot,
                   bool merge, bool utf8);

    QByteArray m_data;  // the bytes last read from or written to the disk
    QByteArray m_extra; // sections written or normalised since then
    std::vector<Section> m_sections;
    QHash<QString, int> m_index; // live sections past the sorted run, by name folded a-z
    int m_dead = 0;
    mutable QStringList m_sorted;
    mutable bool m_sortedValid = false;
    mutable int m_lastFound = -1; // walks read in file order: the next slot is tried first
    mutable std::unique_ptr<Decoded> m_decoded; // of one record type, after DecodeAll
    // Sections [0, m_sortedEnd) stand in strictly rising key order, erased ones included (a
    // file written in key order is one such run), and are found by binary search; only the
    // sections after the run are indexed. A save that rewrites a voucher appends its records
    // after the run, so a first change costs no index of the whole file.
    int m_sortedEnd = 0;
};
