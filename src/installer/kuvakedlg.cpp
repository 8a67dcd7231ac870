/*
 * Asks which shortcuts to add, with both boxes ticked at the start. OK closes the dialog with a
 * TKuvakevalinta code from ChoiceResult. Closing it any other way leaves the Rejected result,
 * which the installation treats as no shortcuts.
 */
#include "kuvakedlg.h"
#include "asennusajo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmKuvakeDlg::TfrmKuvakeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKuvakeDlg"));
    setWindowTitle(QStringLiteral("Kuvakevahvistus"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblOtsikko = new QLabel(QStringLiteral("Lisätään ohjelman käynnistyskuvakkeet:"), this);
    lblOtsikko->setObjectName(QStringLiteral("lblOtsikko"));
    QFont bold = lblOtsikko->font();
    bold.setBold(true);
    lblOtsikko->setFont(bold);
    cbxTyopoyta = new QCheckBox(QStringLiteral("Työpöydälle"), this);
    cbxTyopoyta->setObjectName(QStringLiteral("cbxTyopoyta"));
    cbxTyopoyta->setChecked(true);
    cbxKaynnistysvalikko = new QCheckBox(QStringLiteral("Käynnistä-valikkoon"), this);
    cbxKaynnistysvalikko->setObjectName(QStringLiteral("cbxKaynnistysvalikko"));
    cbxKaynnistysvalikko->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(bold);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmKuvakeDlg::cmdOKClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblOtsikko);
    layout->addWidget(cbxTyopoyta);
    layout->addWidget(cbxKaynnistysvalikko);
    layout->addLayout(buttons);
    move(10, 140);
    // Rejected (0) stays the result unless OK is pressed. The choice codes are negative, so they
    // never equal Rejected or Accepted.
    setResult(QDialog::Rejected);
}

int TfrmKuvakeDlg::ChoiceResult(bool desktop, bool startMenu)
{
    // Desktop ticked and menu cleared gives KuvakeTyopoyta (-2); both cleared gives EiKuvakkeita
    // (-1), which still means OK was pressed.
    if (desktop && startMenu)
        return KuvakkeetMolemmat;
    if (desktop)
        return KuvakeTyopoyta;
    if (startMenu)
        return KuvakeValikko;
    return EiKuvakkeita;
}

void TfrmKuvakeDlg::cmdOKClick()
{
    done(ChoiceResult(cbxTyopoyta->isChecked(), cbxKaynnistysvalikko->isChecked()));
}
