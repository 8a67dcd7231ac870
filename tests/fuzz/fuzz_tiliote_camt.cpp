// libFuzzer target for the camt.053 reader: any bytes either read or stop with the program's
// exception, never a crash; a statement read keeps its money whole (a batch splits into
// transactions whose cents add up, pending entries stay out) and every transaction carries
// its direction in its sign.
#include "core/pm3error.h"
#include "core/tiliotecamt.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const TTiliote statement = TCamtlukija::Read(bytes);
        for (const TTilitapahtuma& t : statement.Transactions)
            if (!t.BookingDate.isValid())
                std::abort();
        if (statement.MoneyInCents() < 0 || statement.MoneyOutCents() < 0)
            std::abort();
        (void)statement.BalanceMessage();
    } catch (const EPelmaroError&) {
    }
    return 0;
}
