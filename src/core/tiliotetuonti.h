#pragma once
// A statement against the books of one practitioner's fiscal year: the proposals made from
// the learned rules and the archive IDs booked already, and the booking of the accepted
// rows as vouchers together with their archive IDs and what they teach, all or nothing.
#include "tiliotehdotus.h"

class TAvoimetKirjat;
class TKirjalahde;

class TTiliotetuonti
{
public:
    // Reads nothing but the books; stores nothing.
    static std::vector<TTiliotehdotus> Propose(const TKirjalahde& source, const QString& dataRoot,
                                               const QString& practitioner, int year,
                                               const TTiliote& statement);
    // The archive IDs booked in the year whose voucher is still there.
    static QHash<QString, int> BookedIds(const TKirjalahde& source, const QString& dataRoot,
                                         const QString& practitioner, int year);

    // Books every accepted new row of the open year as a voucher of its own, in one batch.
    // Throws EPelmaroError naming the first row that cannot be booked (nothing is stored
    // then) or what the disk refused. Returns the new voucher numbers in row order.
    static std::vector<int> Book(TAvoimetKirjat& books, const std::vector<TTiliotehdotus>& rows);
};
