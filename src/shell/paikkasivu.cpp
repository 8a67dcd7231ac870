/*
 * A page widget with a vertical Body layout. Its first item is the heading label, bold and at 1.4
 * times the inherited point size, and further content goes into Body below it.
 */
#include "paikkasivu.h"

#include <QLabel>
#include <QVBoxLayout>

namespace
{

QFont Bold(QFont font, qreal scale = 1.0)
{
    font.setBold(true);
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

TPaikkasivu::TPaikkasivu(const QString& name, const QString& heading, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    Body = new QVBoxLayout(this);
    Body->setContentsMargins(16, 12, 16, 12);
    lblOtsikko = new QLabel(heading, this);
    lblOtsikko->setObjectName(QStringLiteral("lblOtsikko_") + name);
    lblOtsikko->setFont(Bold(lblOtsikko->font(), 1.4));
    Body->addWidget(lblOtsikko);
}
