#pragma once
// A throw-away data root for ledger tests: record files written as raw lines (CR LF,
// Windows-1252) and a small chart with one group of each kind the vouchers need.
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

struct TLedgerFixture {
    QTemporaryDir Dir;
    QString Root; // ends with "/"

    TLedgerFixture() : Root(Dir.path() + QStringLiteral("/pm3data/")) { QDir().mkpath(Root); }

    // Writes Root + relPath from lines; call before any record object reads the file.
    void Write(const QString& relPath, const QStringList& lines) const
    {
        WriteTestFile(Root, relPath, TestFileLines(lines));
    }

    QByteArray Read(const QString& relPath) const
    {
        QFile file(Root + relPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void MakeFolder(const QString& relPath) const { QDir().mkpath(Root + relPath); }

    // Groups 1 (revenues), 5 (expenses), 18 (fixed asset additions); accounts 3000, 4000,
    // 1100 in them and 7777 in a group that does not exist.
    void WriteChart() const
    {
        Write(QStringLiteral("tiliryhma.pm3"),
              {"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=010", "tulos=K", "", "[5]",
               "nimi=Kulut", "laji=1", "lajittelu=020", "tulos=K", "", "[18]",
               "nimi=Käyttöomaisuuden lisäykset", "laji=4", "lajittelu=500", "tulos="});
        Write(QStringLiteral("Tilikartta.pm3"), {"[3000]",
                                                 "ryhma=1",
                                                 "nimi=Myynti",
                                                 "selite=Palvelumyynti",
                                                 "prosentti=0",
                                                 "",
                                                 "[4000]",
                                                 "ryhma=5",
                                                 "nimi=Ostot",
                                                 "selite=",
                                                 "prosentti=0",
                                                 "",
                                                 "[1100]",
                                                 "ryhma=18",
                                                 "nimi=Koneet ja kalusto",
                                                 "selite=",
                                                 "prosentti=0",
                                                 "",
                                                 "[7777]",
                                                 "ryhma=77",
                                                 "nimi=Orpo tili",
                                                 "selite=",
                                                 "prosentti=0"});
    }
};
