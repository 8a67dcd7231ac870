#pragma once
// Lays out the books of a user on the first start: the chosen edition's template becomes the
// data root in the user's data folder, and the settings template the user's settings file.
// The template is copied beside the data root first and renamed into place only when the
// whole copy succeeded, so a failure leaves no half books behind and the next start asks
// again.
#include "kansiopaatos.h"

#include <QList>
#include <QString>

enum class TPohja { Alv, EiAlv };

class TKirjanpidonPerustus
{
public:
    // The editions whose templates the folder holds, the VAT edition first.
    static QList<TPohja> Editions(const QString& templateFolder);
    static QString Caption(TPohja pohja); // "ALV-versio", "Ei ALV-versio"

    // Throws EPelmaroError with the user's message when the books cannot be laid out.
    static void LayOut(const TOhjelmakansiot& folders, TPohja pohja);
    // Makes the settings folder, so that the close can write the settings; a failure only
    // means the settings are not kept, as when the settings file cannot be written.
    static void MakeSettingsFolder(const TOhjelmakansiot& folders);

    static const QString NoTemplatesMessage;
    static const QString FailedMessage; // %1: the data root
};
