#pragma once
// A small distribution folder laid out in a temporary folder, and readers of what an
// installation left behind.
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `folder`, by its path relative to it, with its bytes.
inline std::map<QString, QByteArray> FilesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        files[root.relativeFilePath(path)] = ReadBytes(path);
    }
    return files;
}

// The version text a program carries. Built at run time, so that the test program itself
// carries no version but its own.
inline QByteArray VersionMarker(const char* version)
{
    return QByteArray("PM3FILE") + "VERSION:" + version;
}

// The distribution folder: programs, settings files, pictures, data templates and help,
// with a few entries the installation must pass over.
struct TJakelukansio {
    QTemporaryDir dir;
    QString folder; // ends with "/"

#ifdef Q_OS_WIN
    static constexpr const char* kProgram = "pelmaro3.exe";
    static constexpr const char* kInstaller = "asennus.exe";
#else
    static constexpr const char* kProgram = "pelmaro3";
    static constexpr const char* kInstaller = "asennus";
#endif

    TJakelukansio()
    {
        folder = dir.path() + QLatin1Char('/');
        Put(kProgram, "program " + VersionMarker("3.1.0.12") + " end");
        QFile::setPermissions(folder + QLatin1String(kProgram),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Put(kInstaller, "installer");
        Put("ASENNUS.INI", "[MAIN]\r\nversiovalinta=1\r\n");
        Put("PELMARO3.INI", "[MAIN]\r\nmitat=1\r\n");
        Put("PELMARO3ALV.INI", "[MAIN]\r\nmitat=0\r\n");
        Put("lueminut.txt", "read me");
        Put("notes.bak", "old notes");
        Put("vanha.BAK.txt", "old too");
        Put("IMG/logo.svg", "<svg/>");
        Put("IMG/IMG/syva.svg", "<svg>deep</svg>");
        Put("IMG/muut/ohitettava.svg", "<svg>passed over</svg>");
        Put("ANIMAATIO/aloitus.svg", "<svg>anim</svg>");
        Put("PM3DATA/Tilikartta.pm3", "[3000]\r\nnimi=Myynti\r\n");
        Put("PM3DATA/tiliryhma.pm3", "[1]\r\nnimi=Liikevaihto\r\n");
        Put("PM3DATA_ALV/Tilikartta.pm3", "[3000]\r\nnimi=Myynti 25,5 %\r\n");
        Put("PM3DATA_ALV/tiliryhma.pm3", "[22]\r\nnimi=Myynnin arvonlisävero\r\n");
        Put("PM3DATA_ALV/kopio.bak", "old chart");
        Put("OHJE/ohje.html", "<html>ohje</html>");
        Put("OHJE/IMG/kuva.svg", "<svg>help</svg>");
        Put("MUU/ohitettava.txt", "passed over");
    }

    void Put(const QString& relative, const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteTestFile(folder, relative, bytes)) << relative.toStdString();
    }
    QByteArray Bytes(const QString& relative) const
    {
        return ReadBytes(folder + relative);
    }
};
