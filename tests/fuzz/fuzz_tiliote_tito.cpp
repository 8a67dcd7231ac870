// libFuzzer target for the TITO reader: any bytes either read or stop with the program's
// exception, never a crash; a statement read has its header's period and closing balance,
// and valid booking dates.
#include "core/pm3error.h"
#include "core/tiliotetito.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const TTiliote statement = TTitolukija::Read(bytes);
        if (!statement.HasOpening || !statement.HasClosing || !statement.From.isValid())
            std::abort();
        for (const TTilitapahtuma& t : statement.Transactions)
            if (!t.BookingDate.isValid())
                std::abort();
        (void)statement.BalanceMessage();
    } catch (const EPelmaroError&) {
    }
    return 0;
}
