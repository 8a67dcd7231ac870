#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in Finnish, from the Finnish
// translation that comes with Qt. Without it those texts stay English.
class QCoreApplication;
class QTranslator;

// The translator, owned by `app` and installed there; nullptr when Qt's Finnish translation
// is not found (the texts then stay as Qt has them).
QTranslator* InstallQtFinnish(QCoreApplication& app);
