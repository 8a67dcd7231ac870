#pragma once
// Writes laid-out report pages as a PDF file of our own: texts in embedded TrueType faces
// addressed by Windows-1252 codes, rules and fills as paths, each page's drawing one
// compressed stream. Reports are texts of the books' code page in a few faces, so the
// file needs neither text layout nor glyph-by-glyph positioning: the texts are measured
// and cut already, and a text is as wide as its characters' advances added up.
#include "raporttisivut.h"

#include <QIODevice>

#include <memory>

class TPdfKasvot;

class TPdfKirjoitin
{
public:
    // zlib level of the page streams, by measurement on the journal of 100,000 entries
    // (1,792 pages, minima of five runs): none 21.6 MB in 721 ms, level 1 3.9 MB in 748 ms,
    // level 6 3.5 MB in 834 ms, level 9 3.4 MB in 923 ms.
    static constexpr int Pakkaustaso = 1;

    explicit TPdfKirjoitin(const TRaporttiSivut& pages);
    ~TPdfKirjoitin();

    // Whether every text can be written this way: a character outside Windows-1252, or a
    // face without TrueType outlines or without a glyph for a character, leaves the pages
    // to Qt's general writer. The faces it reads are kept for Write.
    bool CanWrite() const;
    // Writes the whole file; CanWrite must have said yes. Returns false when the device
    // refused a write.
    bool Write(QIODevice& out, int level = Pakkaustaso);

private:
    const TRaporttiSivut& m_pages;
    std::unique_ptr<TPdfKasvot> m_faces;
};
