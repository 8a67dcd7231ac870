#pragma once
// Keys typed into a widget as a keyboard sends them: ASCII by key, any other letter (ä, Ł)
// as a key event carrying its text, which QTest's ASCII table cannot spell.
#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
