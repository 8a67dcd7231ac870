// The child of the backup crash harness: runs one backup operation over and over until it is
// killed, as the backup page runs it.
//   varmistaja pika|palautus|media|mediapalautus PROGRAM-FOLDER
// The program folder holds the books "pm3data", the quick backups "backup" (two complete ones
// to restore in turn) and the media places "mediaA" and "mediaB".
#include "shell/varmuuskopiointi.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "varmistaja OPERAATIO OHJELMAKANSIO\n");
        return 2;
    }
    const QString operation = args[1];
    const QString folder = TVarmistus::WithSlash(args[2]);
    const QString root = folder + QStringLiteral("pm3data/");
    const QString backups = folder + QStringLiteral("backup/");
    const QStringList restorable = TVarmistus::QuickBackups(backups);
    std::printf("valmis\n");
    std::fflush(stdout);
    for (quint64 k = 0;; ++k) {
        TVarmistus::TLista out;
        out.list = true;
        if (operation == QLatin1String("pika")) {
            TVarmuuskopiointi::QuickBackup(root, backups, TVarmistus::Stamp(), out);
            // The two to restore stay; of the new ones the newest two.
            const QStringList listed = TVarmistus::QuickBackups(backups);
            for (const QString& name : listed.mid(2))
                if (!restorable.contains(name))
                    TVarmuuskopiointi::Delete(backups + name);
        } else if (operation == QLatin1String("palautus")) {
            TVarmuuskopiointi::Restore(backups + restorable[k % 2], root, false, out);
        } else if (operation == QLatin1String("media")) {
            TVarmuuskopiointi::MediaBackup(root, folder + QStringLiteral("mediaA"), out);
        } else {
            const QString place =
                folder + (k % 2 ? QStringLiteral("mediaA") : QStringLiteral("mediaB"));
            TVarmuuskopiointi::Restore(TVarmistus::MediaFolder(place), root, true, out);
        }
    }
}
