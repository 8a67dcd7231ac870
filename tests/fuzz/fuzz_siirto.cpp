// libFuzzer target for the transfer file reader: any bytes must parse without a crash; every
// entry taken holds a date the books can store and an amount exact to the cent; and the
// entries written back as the writer writes them parse to the same entries. Input read as
// UTF-8 may hold characters the code page cannot; only such input may fail to write back.
#include "core/cp1252.h"
#include "core/siirtotiedosto.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

const QChar kSeparator = QLatin1Char('~');

// What a written line keeps of an entry: the separator in a description becomes a space.
QStringList Snapshot(const TSiirtotiedosto& siirto)
{
    QStringList out;
    for (const TSiirtorivi& e : siirto.Entries())
        out.append(e.VoucherNumber + QLatin1Char('|') + e.EntryDate + QLatin1Char('|') +
                   QString::number(e.Account) + QLatin1Char('|') +
                   QString(e.Description).replace(kSeparator, QLatin1Char(' ')).trimmed() +
                   QLatin1Char('|') + TApufunktiot::FormatMoney(e.Amount));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TSiirtotiedosto siirto(QStringLiteral("/nonexistent/"), QStringLiteral("x"), 2000);
    siirto.ProcessMessages = nullptr;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const int bad = siirto.ParseText(input);
    if (bad < 0 || siirto.EntryCount() != int(siirto.Entries().size()))
        std::abort();
    if (bad > 0)
        return 0;
    QString text = QStringLiteral("PM3") + kSeparator + QStringLiteral("\r\n");
    bool writable = true;
    for (const TSiirtorivi& e : siirto.Entries()) {
        QString stored;
        if (!TApufunktiot::ValidateDate(e.EntryDate, stored) || stored.size() != 8 ||
            !TApufunktiot::IsExactToTheCent(e.AmountText) || e.Amount < 0)
            std::abort();
        // Amounts near the 64-bit limit of a number text cannot be read back with cents.
        writable = writable && e.Amount < 1e15L;
        text += TSiirtotiedosto::FormatLine({e.VoucherNumber, e.EntryDate,
                                             QString::number(e.Account), e.Description.trimmed(),
                                             QString(), TApufunktiot::FormatMoney(e.Amount)},
                                            kSeparator) +
                QStringLiteral("\r\n");
    }
    if (!writable)
        return 0;
    QByteArray bytes;
    if (TCp1252::Encode(text, bytes) >= 0) {
        // Only a file read as UTF-8 can hold what the code page cannot; the store refuses it.
        if (TSiirtotiedosto::DecodeText(input) == TCp1252::Decode(input))
            std::abort();
        return 0;
    }
    // Written text whose code page bytes happen to be valid UTF-8 throughout ("Ã¤" for "ä")
    // reads back as UTF-8: the one text a file cannot tell apart.
    if (TSiirtotiedosto::DecodeText(bytes) != TCp1252::Decode(bytes))
        return 0;
    TSiirtotiedosto again(QStringLiteral("/nonexistent/"), QStringLiteral("x"), 2000);
    again.ProcessMessages = nullptr;
    if (again.ParseText(bytes) != 0 || Snapshot(again) != Snapshot(siirto))
        std::abort();
    return 0;
}
