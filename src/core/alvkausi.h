#pragma once
// A VAT period as the Tax Administration counts it: a calendar month, quarter or year, with
// its code ("202603", "2026Q1", "2026"), its months and the due date of its return.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TAlvKausi
{
public:
    enum TPituus { Kuukausi, Neljannes, Vuosi };

    TAlvKausi() = default;
    TAlvKausi(TPituus pituus, int vuosi, int numero);

    // The period of the given length that holds the month (yyyymm).
    static TAlvKausi Sisaltava(TPituus pituus, int kuukausi);
    // "yyyymm", "yyyyQn" or "yyyy"; nothing for another text.
    static std::optional<TAlvKausi> Lue(const QString& koodi);
    // The stored length: "K", "Q", "V"; nothing for another text.
    static std::optional<TPituus> LuePituus(const QString& teksti);
    static QString PituusKoodi(TPituus pituus); // field 050: K, Q, V
    static QString PituusNimi(TPituus pituus);  // "kuukausi", "neljännesvuosi", "vuosi"
    // Which of the periods to show first: the one with the code chosen before, else the
    // latest that has ended before this month (yyyymm), else the first.
    static int Oletus(const std::vector<TAlvKausi>& kaudet, const QString& valittu,
                      int tamaKuukausi);

    TPituus Pituus() const { return m_pituus; }
    int Vuosiluku() const { return m_vuosi; }
    int Numero() const { return m_numero; } // month or quarter; 0 for a year
    QString Koodi() const;
    // "3/2026", "1. neljännes 2026", "vuosi 2026".
    QString Nimi() const;
    int AlkuKuukausi() const;  // yyyymm
    int LoppuKuukausi() const; // yyyymm
    int AlkuPaiva() const;     // yyyymmdd
    int LoppuPaiva() const;    // yyyymmdd
    bool Sisaltaa(int paiva) const { return AlkuPaiva() <= paiva && paiva <= LoppuPaiva(); }
    QStringList Kuukaudet() const; // "yyyymm"
    // The 12th of the second month after the period; a year's return by the end of February.
    QDate Erapaiva() const;

    bool operator==(const TAlvKausi&) const = default;

private:
    TPituus m_pituus = Kuukausi;
    int m_vuosi = 0;
    int m_numero = 1;
};
