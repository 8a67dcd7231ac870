// The child of the crash harness: saves vouchers of one year through the open books, as the
// voucher page does, until it is killed. Every row of a save carries the save's tag
// "v<k>/<rows>", so whoever reads the year afterwards can tell a whole voucher from a torn one.
// With "inventaario" after the seed it saves the year's inventory count instead, a new list
// with a new total each time, with some faulty rows among them.
#include "core/avoimetkirjat.h"
#include "core/inventaario.h"
#include "core/tilikartta.h"
#include "core/tosite.h"
#include "core/tositteet.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "tallentaja ROOT PRACTITIONER YEAR SEED\n");
        return 2;
    }
    const QString practitioner = args[2];
    const int year = args[3].toInt();
    QRandomGenerator random(args[4].toUInt());
    TAvoimetKirjat books(args[1]);
    books.LoadChart();
    books.OpenFiscalYear(practitioner, year);
    books.ChartOfAccounts()->LoadNumericKeys();
    const QStringList accounts = books.ChartOfAccounts()->Keys.mid(0, 8);
    std::printf("valmis\n");
    std::fflush(stdout);
    if (args.value(5) == QLatin1String("inventaario")) {
        for (quint64 k = 1;; ++k) {
            QList<QStringList> grid(99 + int(random.bounded(60)), {QString(), QString()});
            grid[0] = {QStringLiteral("Kierros"), QStringLiteral("%1,%2").arg(k).arg(k % 100)};
            for (int r = 1; r < grid.size(); ++r) {
                const quint32 dice = random.bounded(10);
                if (dice < 6)
                    grid[r] = {QStringLiteral("Artikkeli %1").arg(r),
                               QStringLiteral("%1,%2").arg(random.bounded(100000)).arg(dice)};
                else if (dice == 6)
                    grid[r] = {QStringLiteral("Virhe"), QStringLiteral("-%1").arg(r)};
            }
            TInventaario::Save(*books.Inventory(), *books.FiscalYearRecord(), grid);
        }
    }
    for (quint64 k = 1;; ++k) {
        TTositteet& vouchers = *books.VoucherList();
        int number = int(random.bounded(vouchers.VoucherCount() + 1)) + 1;
        if (number > vouchers.VoucherCount() || !vouchers.Voucher(number))
            number = vouchers.NewVoucher();
        const int rows = 1 + int(random.bounded(6));
        const QString tag = QStringLiteral("v%1/%2").arg(k).arg(rows);
        std::vector<TVoucherRow> saved;
        for (int r = 0; r < rows; ++r)
            saved.push_back({QStringLiteral("%1.%2.%3").arg(1 + r).arg(1 + int(k % 12)).arg(year),
                             accounts[int(random.bounded(qsizetype(accounts.size())))], tag,
                             QStringLiteral("%1,%2").arg(k % 1000).arg(10 + r)});
        books.SaveVoucher(number, saved);
    }
}
