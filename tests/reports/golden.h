#pragma once
// Golden dumps: a report's page model as text (TRaporttiSivut::Dump) against a reference
// file in tests/golden/. A difference fails with the first lines that differ.
#include "reports/raporttisivut.h"
#include "reports/tekstimitta.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

inline void ExpectGolden(const QString& fileName, const QString& dump)
{
    QFile file(QStringLiteral(PM3_GOLDEN "/") + fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "missing golden file " << fileName.toStdString() << "; the dump is:\n"
        << dump.toStdString();
    const QStringList expected =
        QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        const QString want = expected.value(i), got = actual.value(i);
        if (want != got) {
            ADD_FAILURE() << fileName.toStdString() << " line " << i + 1
                          << "\n  expected: " << want.toStdString()
                          << "\n  actual:   " << got.toStdString() << "\nwhole dump:\n"
                          << dump.toStdString();
            return;
        }
    }
}

// No two texts of a line stand on each other: each text's ink, measured as the layout
// measures it, is apart from every other text whose line it shares.
inline void ExpectNoOverlaps(const QString& fileName, const TRaporttiSivut& pages)
{
    constexpr qreal kPointMm = 25.4 / 72;
    struct TAla {
        qreal left, right, top, bottom;
        QString text;
    };
    for (const TRaporttiSivu& page : pages.Pages) {
        std::vector<TAla> inks;
        for (const TSivuTeksti& t : page.Texts) {
            TTekstimitta mitta(t.Family);
            const qreal w = mitta.Width(t.Text, t.PointSize, t.Bold, t.Italic);
            qreal left = t.Anchor;
            if (t.Alignment == TTasaus::Right)
                left -= w;
            else if (t.Alignment == TTasaus::Center)
                left -= w / 2;
            const qreal top = t.Rect.top();
            inks.push_back({left, left + w, top, top + t.PointSize * kPointMm, t.Text});
        }
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j) {
                const TAla &a = inks[i], &b = inks[j];
                const bool sameLine = a.top < b.bottom - 0.1 && b.top < a.bottom - 0.1;
                const qreal shared = std::min(a.right, b.right) - std::max(a.left, b.left);
                EXPECT_FALSE(sameLine && shared > 0.1)
                    << fileName.toStdString() << " page " << page.Number << ": \""
                    << a.text.toStdString() << "\" and \"" << b.text.toStdString() << "\" overlap";
            }
    }
}

// The golden dump of the pages, which must not hold texts printed on each other.
inline void ExpectGolden(const QString& fileName, const TRaporttiSivut& pages)
{
    ExpectNoOverlaps(fileName, pages);
    ExpectGolden(fileName, pages.Dump());
}
