#pragma once
// The first start in the user's own folders: the user picks the edition whose template the
// books start from ("ALV-versio" or "Ei ALV-versio"), and the books are laid out before the
// main window opens. Without a choice nothing is laid out and the program ends; the next
// start asks again.
#include "kansiopaatos.h"
#include "kirjanpidonperustus.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPushButton;
class QRadioButton;

class TfrmPohjavalinta : public QDialog
{
    Q_OBJECT
public:
    // Offers the editions given; dataRoot is where the books will be.
    TfrmPohjavalinta(const QList<TPohja>& editions, const QString& dataRoot,
                     QWidget* parent = nullptr);

    QRadioButton* rbtALV;
    QRadioButton* rbtEiAlv;
    QPushButton* cmdPerusta;
    QPushButton* cmdPeruuta;

    std::optional<TPohja> Chosen() const;
};

class TEnsikaynnistys
{
public:
    // True when the window may open: the program folder is used as always, or the user's
    // books exist or were laid out now. Shows its own errors.
    static bool Prepare(const TOhjelmakansiot& folders);

    // The question of the first start; the dialog by default.
    static std::function<std::optional<TPohja>(const QList<TPohja>& editions,
                                               const QString& dataRoot)>
        Ask;
    // Shows a failure; the general error display by default.
    static std::function<void(const QString& text)> ShowError;
};
