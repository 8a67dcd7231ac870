/*
 * Keeps the list of a backup's files, each with checksum, size and path, and writes it to and
 * reads it from a text file in the backup folder. Write produces a header line, one line per file
 * and a closing count line. Read accepts the file only when all of these are present and agree,
 * then builds the index Find uses, which ignores letter case. Check measures a backup folder's
 * files against its list or, with no list, only tests that each file a copy takes can be read.
 */
#include "varmuuskopiolista.h"

#include "varmistus.h"

#include "core/apufunktiot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// The first line; Read refuses a list with any other first line.
const QByteArray kHeader = "PELMARO3-VARMUUSKOPIO 1";

} // namespace

const QString TVarmuuskopiolista::FileName = QStringLiteral("varmistus.lista");

bool TVarmuuskopiolista::ExistsIn(const QString& folder)
{
    return QFileInfo(TVarmistus::WithSlash(folder) + FileName).isFile();
}

void TVarmuuskopiolista::Index()
{
    m_index.clear();
    // Keys pass through UpperAZ, so lookups ignore letter case.
    for (qsizetype i = 0; i < Files.size(); ++i)
        m_index.insert(UpperAZ(Files[i].path), i);
}

const TTiedostotieto* TVarmuuskopiolista::Find(const QString& path) const
{
    const auto found = m_index.constFind(UpperAZ(path));
    // The pointer goes into Files and holds only while Files is unchanged.
    return found == m_index.cend() ? nullptr : &Files[*found];
}

// One line a file: checksum, size and path; the last line counts the files, so a cut list
// is told from a whole one.
TKopioSyy TVarmuuskopiolista::Write(const QString& folder) const
{
    // Example: one file gives the header, 'sum;1024;2008/a.PM3' and 'tiedostoja;1', each ending in
    // a newline.
    QByteArray text = kHeader + '\n';
    for (const TTiedostotieto& file : Files)
        text += file.sum + ';' + QByteArray::number(file.size) + ';' + file.path.toUtf8() + '\n';
    text += "tiedostoja;" + QByteArray::number(Files.size()) + '\n';
    return TTarkistettuKopio::Write(TVarmistus::WithSlash(folder) + FileName, text);
}

bool TVarmuuskopiolista::Read(const QString& folder)
{
    Files.clear();
    QFile in(TVarmistus::WithSlash(folder) + FileName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = in.readAll().split('\n');
    // A text ending in a newline splits into a final empty element, so header, count line and that
    // element are the least accepted, and a list cut before its last newline is refused.
    if (lines.size() < 3 || lines.first() != kHeader || !lines.last().isEmpty())
        return false;
    const QList<QByteArray> count = lines[lines.size() - 2].split(';');
    // Runs from after the header up to before the count line.
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype first = line.indexOf(';');
        const qsizetype second = first < 0 ? -1 : line.indexOf(';', first + 1);
        bool sizeOk = false;
        const qint64 size =
            second < 0 ? -1 : line.mid(first + 1, second - first - 1).toLongLong(&sizeOk);
        if (!sizeOk || size < 0)
            return false;
        // The path is everything after the second ';', so a path containing ';' survives.
        Files.append({QString::fromUtf8(line.mid(second + 1)), size, line.left(first)});
    }
    // A missing, malformed or differing count means a cut or altered list; Files is left empty.
    if (count.size() != 2 || count[0] != "tiedostoja" || count[1].toLongLong() != Files.size()) {
        Files.clear();
        return false;
    }
    Index();
    return true;
}

QList<TKopiovirhe> TVarmuuskopiolista::Check(const QString& folder)
{
    const QString root = TVarmistus::WithSlash(folder);
    QList<TKopiovirhe> differ;
    if (!ExistsIn(root)) {
        for (const QString& path : TVarmistus::TakenFiles(root)) {
            TTiedostotieto now;
            if (!TTarkistettuKopio::Measure(root + path, now))
                differ.append({path, TKopioSyy::Lukuvirhe});
        }
        return differ;
    }
    TVarmuuskopiolista list;
    if (!list.Read(root))
        return {{FileName, TKopioSyy::Vioittunut}};
    // Files in the folder that the list does not name are not reported.
    for (const TTiedostotieto& file : std::as_const(list.Files)) {
        TTiedostotieto now;
        if (!TTarkistettuKopio::Measure(root + file.path, now) || now.size != file.size ||
            now.sum != file.sum)
            differ.append({file.path, TKopioSyy::Vioittunut});
    }
    return differ;
}
