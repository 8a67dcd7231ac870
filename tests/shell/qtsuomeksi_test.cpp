// Qt's own texts in Finnish: the program installs Qt's Finnish translation at start.
#include "widgets/qtsuomeksi.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace
{

TEST(QtSuomeksi, StandardButtonsAndFileDialogSpeakFinnish)
{
    // InstallQtFinnish hands back the translator it installed, or null when Qt's Finnish file
    // cannot be loaded; the test owns it and must remove and delete it itself.
    QTranslator* translator = InstallQtFinnish(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's Finnish translation (qt6-translations-l10n) is missing";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Kyllä"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Lähde:"));
    // Removed from the application, the translator no longer answers, so the last lookup falls
    // back to the English source text.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

} // namespace
