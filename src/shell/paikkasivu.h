#pragma once
// Pages whose content comes later stand in the page area with their heading.
#include <QWidget>

class QLabel;
class QVBoxLayout;

class TPaikkasivu : public QWidget
{
public:
    TPaikkasivu(const QString& name, const QString& heading, QWidget* parent = nullptr);

    QLabel* lblOtsikko;
    QVBoxLayout* Body;
};
