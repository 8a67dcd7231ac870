/*
 * Models one VAT period as a length, a year and a number: the month or quarter, or 0 for a year.
 * From these it derives the code, the name, the first and last month and day, the list of months
 * and the return's due date. Lue and Sisaltava make periods from a text code or a yyyymm month.
 * LuePituus and PituusKoodi convert the stored length letter, and Oletus picks which of a list to
 * show first.
 */
#include "alvkausi.h"

// A year's number is forced to 0, so two year periods compare equal under the defaulted ==
// whatever number was passed.
TAlvKausi::TAlvKausi(TPituus pituus, int vuosi, int numero)
    : m_pituus(pituus), m_vuosi(vuosi), m_numero(pituus == Vuosi ? 0 : numero)
{
}

TAlvKausi TAlvKausi::Sisaltava(TPituus pituus, int kuukausi)
{
    const int vuosi = kuukausi / 100;
    const int kk = kuukausi % 100;
    switch (pituus) {
    case Kuukausi:
        return {Kuukausi, vuosi, kk};
    case Neljannes:
        // The quarter comes from the month: May (202605) gives (5 - 1) / 3 + 1 = 2.
        return {Neljannes, vuosi, (kk - 1) / 3 + 1};
    case Vuosi:
        break;
    }
    return {Vuosi, vuosi, 0};
}

std::optional<TAlvKausi> TAlvKausi::Lue(const QString& koodi)
{
    const QString text = koodi.trimmed();
    bool ok = false;
    // The lambda returns 0 and clears ok on any non-digit, so a sign or space inside the code
    // fails it. Later parts are parsed only while ok holds.
    const auto digits = [&ok](const QString& part) {
        for (QChar c : part)
            if (!c.isDigit())
                return (ok = false), 0;
        return part.toInt(&ok);
    };
    if (text.size() == 4) {
        const int vuosi = digits(text);
        if (ok)
            return TAlvKausi(Vuosi, vuosi, 0);
    } else if (text.size() == 6 && (text[4] == u'Q' || text[4] == u'q')) {
        const int vuosi = digits(text.left(4));
        const int q = ok ? digits(text.mid(5)) : 0;
        if (ok && q >= 1 && q <= 4)
            return TAlvKausi(Neljannes, vuosi, q);
    } else if (text.size() == 6) {
        const int vuosi = digits(text.left(4));
        const int kk = ok ? digits(text.mid(4)) : 0;
        if (ok && kk >= 1 && kk <= 12)
            return TAlvKausi(Kuukausi, vuosi, kk);
    }
    return std::nullopt;
}

std::optional<TAlvKausi::TPituus> TAlvKausi::LuePituus(const QString& teksti)
{
    const QString t = teksti.trimmed().toUpper();
    if (t == u"K")
        return Kuukausi;
    if (t == u"Q")
        return Neljannes;
    if (t == u"V")
        return Vuosi;
    return std::nullopt;
}

QString TAlvKausi::PituusKoodi(TPituus pituus)
{
    return pituus == Kuukausi    ? QStringLiteral("K")
           : pituus == Neljannes ? QStringLiteral("Q")
                                 : QStringLiteral("V");
}

QString TAlvKausi::PituusNimi(TPituus pituus)
{
    return pituus == Kuukausi    ? QStringLiteral("kuukausi")
           : pituus == Neljannes ? QStringLiteral("neljännesvuosi")
                                 : QStringLiteral("vuosi");
}

QString TAlvKausi::Koodi() const
{
    switch (m_pituus) {
    case Kuukausi:
        // Pads the year to four digits and the month to two: year 2026, month 3 gives "202603".
        return QStringLiteral("%1%2")
            .arg(m_vuosi, 4, 10, QLatin1Char('0'))
            .arg(m_numero, 2, 10, QLatin1Char('0'));
    case Neljannes:
        return QStringLiteral("%1Q%2").arg(m_vuosi, 4, 10, QLatin1Char('0')).arg(m_numero);
    case Vuosi:
        break;
    }
    return QStringLiteral("%1").arg(m_vuosi, 4, 10, QLatin1Char('0'));
}

QString TAlvKausi::Nimi() const
{
    switch (m_pituus) {
    case Kuukausi:
        return QStringLiteral("%1/%2").arg(m_numero).arg(m_vuosi);
    case Neljannes:
        return QStringLiteral("%1. neljännes %2").arg(m_numero).arg(m_vuosi);
    case Vuosi:
        break;
    }
    return QStringLiteral("vuosi %1").arg(m_vuosi);
}

int TAlvKausi::AlkuKuukausi() const
{
    switch (m_pituus) {
    case Kuukausi:
        return m_vuosi * 100 + m_numero;
    case Neljannes:
        // Quarter 2 starts at month 3 * 1 + 1 = 4 and ends at month 3 * 2 = 6.
        return m_vuosi * 100 + 3 * (m_numero - 1) + 1;
    case Vuosi:
        break;
    }
    return m_vuosi * 100 + 1;
}

int TAlvKausi::LoppuKuukausi() const
{
    switch (m_pituus) {
    case Kuukausi:
        return m_vuosi * 100 + m_numero;
    case Neljannes:
        return m_vuosi * 100 + 3 * m_numero;
    case Vuosi:
        break;
    }
    return m_vuosi * 100 + 12;
}

int TAlvKausi::AlkuPaiva() const
{
    return AlkuKuukausi() * 100 + 1;
}

int TAlvKausi::LoppuPaiva() const
{
    const int last = LoppuKuukausi();
    // The last day comes from the month's length: 202602 gives 20260228.
    return last * 100 + QDate(last / 100, last % 100, 1).daysInMonth();
}

QStringList TAlvKausi::Kuukaudet() const
{
    QStringList months;
    // Counts yyyymm upward within one year, which works because every period lies inside its year.
    // A year gives 12 entries.
    for (int m = AlkuKuukausi(); m <= LoppuKuukausi(); ++m)
        months << QString::number(m);
    return months;
}

QDate TAlvKausi::Erapaiva() const
{
    const QDate last(LoppuKuukausi() / 100, LoppuKuukausi() % 100, 1);
    // A year's return falls on the last day of the following February, so a leap year gives the
    // 29th. Year 2026 gives 28.2.2027.
    if (m_pituus == Vuosi) {
        const QDate february(m_vuosi + 1, 2, 1);
        return QDate(m_vuosi + 1, 2, february.daysInMonth());
    }
    // Otherwise the due date is the 12th, two months after the last month. A March month gives 12
    // May, and so does the first quarter.
    const QDate due = last.addMonths(2);
    return QDate(due.year(), due.month(), 12);
}

int TAlvKausi::Oletus(const std::vector<TAlvKausi>& kaudet, const QString& valittu,
                      int tamaKuukausi)
{
    // A code match wins at once. Otherwise the result is the last period in list order that ended
    // before this month, or index 0 when none has ended.
    int index = 0;
    for (int i = 0; i < int(kaudet.size()); ++i) {
        if (kaudet[size_t(i)].Koodi() == valittu)
            return i;
        if (kaudet[size_t(i)].LoppuKuukausi() < tamaKuukausi)
            index = i;
    }
    return index;
}
