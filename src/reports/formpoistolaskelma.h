#pragma once
// The depreciation statement as a print ("POISTOLASKELMA"): the ten figures of the year with
// their captions, one line each, for the export.
#include "formlista.h"
#include "poistolaskelma.h"

#include <utility>
#include <vector>

class TfrmPoistolaskelma : public TListalomake
{
public:
    TfrmPoistolaskelma();

    void PrepareStatementPrint(const TKirjalahde& books, const QString& practitioner,
                               int fiscalYear, const TPoistolaskelmanTulos& statement,
                               int percentage);

    // Caption and figure of each line, in print order.
    const std::vector<std::pair<QString, QString>>& Lines() const { return m_lines; }

private:
    std::vector<std::pair<QString, QString>> m_lines;
    size_t m_next = 0;
};
