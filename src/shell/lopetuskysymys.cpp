/*
 * Shows the program's end-of-run questions and notices as modal message boxes. Ask puts the
 * voucher number in place of the question's %1, offers save-and-end, end-without-saving and
 * cancel, and maps the pressed button back to a TLopetusvastaus. Tell shows a plain information
 * box.
 */
#include "lopetuskysymys.h"

#include <QMessageBox>
#include <QPushButton>

const QString TLopetuskysymys::Question = QStringLiteral(
    "Pelmaro3 käynnistettiin uudelleen samasta kansiosta, ja tämä ohjelma suljetaan.\n"
    "Tositteen %1 vientejä ei ole tallennettu. Tallennetaanko tosite ennen sulkemista?");

const QString TLopetuskysymys::ClosingQuestion = QStringLiteral(
    "Tositteen %1 vientejä ei ole tallennettu. Tallennetaanko tosite ennen sulkemista?");

const QString TLopetuskysymys::AlreadyRunning =
    QStringLiteral("Pelmaro3 on jo käynnissä samasta kansiosta, ja siinä on tallentamaton tosite.\n"
                   "Tämä käynnistys päättyy; jatka työtä jo avoinna olevassa ikkunassa.");

TLopetusvastaus TLopetuskysymys::Ask(QWidget* parent, int voucher, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pelmaro3"), question.arg(voucher),
                    QMessageBox::NoButton, parent);
    QPushButton* save =
        box.addButton(QStringLiteral("Tallenna ja lopeta"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Lopeta tallentamatta"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("Peruuta"), QMessageBox::RejectRole);
    // Enter presses the save button, so the quickest answer keeps the input.
    box.setDefaultButton(save);
    box.setEscapeButton(stay);
    box.exec();
    // Only the two named buttons end the run; Escape presses Peruuta, and any answer other than
    // save or discard comes back as Stay.
    if (box.clickedButton() == save)
        return TLopetusvastaus::SaveAndEnd;
    if (box.clickedButton() == discard)
        return TLopetusvastaus::EndWithoutSaving;
    return TLopetusvastaus::Stay;
}

void TLopetuskysymys::Tell(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QStringLiteral("Pelmaro3"), text);
}
