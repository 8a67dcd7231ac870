#pragma once
// The captions of a file dialog in Finnish, whatever translation Qt found: the button that
// accepts says what the dialog does ("Tallenna", "Avaa", "Lisää").
#include <QFileDialog>

inline void SuomennaTiedostodialogi(QFileDialog& dialog, const QString& accept)
{
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Kansio:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Tiedoston nimi:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tiedostotyyppi:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Peruuta"));
}
