#pragma once
// The confirmation memos show every line centred, as a centred memo would.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

inline void CentreLines(QPlainTextEdit* memo)
{
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}
