/*
 * Puts a laid-out page's texts into reading order and turns report pages into plain text.
 * ReadingOrder sorts pointers to a page's texts by a rounded line key, then by left edge.
 * PageTexts and Dump both read that order. Dump also numbers the rows, starting a new row wherever
 * the line key changes.
 */
#include "raporttisivut.h"

#include <QtMath>
#include <algorithm>
#include <map>

namespace
{

// Text tops within a hundredth of a millimetre stand on one line.
qint64 LineKey(qreal top)
{
    // Rounds to hundredths of a millimetre, so tops of 12.3401 and 12.3449 both give 1234 and
    // count as one line.
    return qRound64(top * 100.0);
}

std::vector<const TSivuTeksti*> ReadingOrder(const TRaporttiSivu& page)
{
    // The pointers refer into page.Texts, so the page must outlive the returned vector.
    std::vector<const TSivuTeksti*> texts;
    texts.reserve(page.Texts.size());
    for (const TSivuTeksti& t : page.Texts)
        texts.push_back(&t);
    // Being stable, the sort keeps the page's own order for texts with the same line key and left
    // edge.
    std::stable_sort(texts.begin(), texts.end(), [](const TSivuTeksti* a, const TSivuTeksti* b) {
        const qint64 ya = LineKey(a->Rect.top()), yb = LineKey(b->Rect.top());
        if (ya != yb)
            return ya < yb;
        return a->Rect.left() < b->Rect.left();
    });
    return texts;
}

QChar AlignmentLetter(TTasaus a)
{
    switch (a) {
    case TTasaus::Right:
        return u'R';
    case TTasaus::Center:
        return u'C';
    default:
        return u'L';
    }
}

} // namespace

QStringList TRaporttiSivut::PageTexts(int page) const
{
    QStringList result;
    // A page number out of range gives an empty list rather than an error.
    if (page < 0 || page >= PageCount())
        return result;
    for (const TSivuTeksti* t : ReadingOrder(Pages[page]))
        result << t->Text;
    return result;
}

QString TRaporttiSivut::Dump() const
{
    QString out;
    for (const TRaporttiSivu& page : Pages) {
        out += QStringLiteral("page %1\n").arg(page.Number);
        int row = 0;
        qint64 lastLine = -1;
        for (const TSivuTeksti* t : ReadingOrder(page)) {
            const qint64 line = LineKey(t->Rect.top());
            // The row number rises at the first text and at each new line key: tops of 10.00,
            // 10.00 and 15.5 print as r1, r1, r2.
            if (row == 0 || line != lastLine) {
                ++row;
                lastLine = line;
            }
            out += QStringLiteral("r%1 x%2 %3 %4\n")
                       .arg(row)
                       .arg(qRound(t->Anchor))
                       .arg(AlignmentLetter(t->Alignment))
                       .arg(t->Text);
        }
    }
    return out;
}
