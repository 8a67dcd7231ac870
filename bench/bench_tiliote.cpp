// A bank statement of 10,000 transactions read and proposed: camt.053 and TITO, against 500
// learned rules and 5,000 archive IDs booked already. The reference is one plain pass over
// the same bytes (every XML token read, or every line split), what no reader can beat.
#include "benchmain.h"
#include "core/tiliote.h"
#include "core/tiliotehdotus.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace
{

// Shared by Booked and by the row count check in ReadAndPropose, so changing it changes the booked
// IDs and the expected row count together.
constexpr int Transactions = 10000;

// i % 700 gives 700 distinct counterparty accounts that repeat across transactions; for example, i
// = 701 gives 701 % 700 = 1, so "FI1000000000000001".
QString Iban(int i)
{
    return QStringLiteral("FI%1").arg(1000000000000000LL + i % 700, 16, 10, QLatin1Char('0'));
}

// One header with the statement period and own account, then one Ntry per transaction on its own
// line, then the closing tags.
QByteArray Camt(int count)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
                   "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>"
                   "<Stmt><Id>S</Id><FrToDt><FrDtTm>2026-01-01T00:00:00</FrDtTm><ToDtTm>"
                   "2026-12-31T00:00:00</ToDtTm></FrToDt><Acct><Id><IBAN>FI2112345600000785"
                   "</IBAN></Id><Ccy>EUR</Ccy></Acct>\n";
    for (int i = 0; i < count; ++i) {
        // Two in three transactions are credits with the debtor as the related party, and every
        // third (i = 0, 3, 6…) is a debit with the creditor; Tito uses the same split.
        const bool in = i % 3 != 0;
        const QByteArray role = in ? "Dbtr" : "Cdtr";
        // For example, i = 1000 gives the amount 110.20 and month 1000 % 12 + 1 = 5. The archive
        // ID "A<i>" is the key form Booked uses.
        x += "<Ntry><Amt Ccy=\"EUR\">" + QByteArray::number(10 + i % 900) + "." +
             QByteArray::number(10 + i % 90) + "</Amt><CdtDbtInd>" + (in ? "CRDT" : "DBIT") +
             "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>2026-" +
             QByteArray::number(1 + i % 12).rightJustified(2, '0') +
             "-15</Dt></BookgDt>"
             "<AcctSvcrRef>A" +
             QByteArray::number(i) +
             "</AcctSvcrRef><NtryDtls><TxDtls>"
             "<RltdPties><" +
             role + "><Nm>Asiakas " + QByteArray::number(i % 900) + "</Nm></" + role + "><" + role +
             "Acct><Id><IBAN>" + Iban(i).toLatin1() + "</IBAN></Id></" + role +
             "Acct></RltdPties><RmtInf><Ustrd>Lasku " + QByteArray::number(i) +
             " vuokra</Ustrd><Strd><CdtrRefInf><Ref>12345614</Ref></CdtrRefInf></Strd></RmtInf>"
             "</TxDtls></NtryDtls></Ntry>\n";
    }
    x += "</Stmt></BkToCstmrStmt></Document>\n";
    return x;
}

QByteArray Tito(int count)
{
    // A sign, then the absolute value zero-padded to 18 digits; for example, -1234 gives
    // "-000000000000001234".
    const auto amount = [](qint64 c) {
        return QByteArray(c < 0 ? "-" : "+") +
               QByteArray::number(c < 0 ? -c : c).rightJustified(18, '0');
    };
    QByteArray t = "T00322C00" + QByteArray("12345600000785") + "001260101261231260101" + "0600" +
                   QByteArray(17, ' ') + "251231" + amount(0) + "000000" + "EUR";
    // The header is padded to 322 characters before its CR LF.
    t = t.leftJustified(322, ' ') + "\r\n";
    qint64 sum = 0;
    for (int i = 0; i < count; ++i) {
        // i = 1 gives +1001 cents and i = 3 gives -1003; the sign decides the "1"/"2" field below.
        const qint64 cents = (i % 3 ? 1 : -1) * (1000 + i % 90000);
        sum += cents;
        // Every field is padded to a fixed width, so record layout doesn't depend on the size of
        // i.
        QByteArray r = "T10188" + QByteArray::number(i + 1).rightJustified(6, '0') +
                       ("A" + QByteArray::number(i)).leftJustified(18, ' ') + "260615260615260615" +
                       (cents > 0 ? "1" : "2") + "710" +
                       QByteArray("Viitesiirto").leftJustified(35, ' ') + amount(cents) + "AK" +
                       ("ASIAKAS " + QByteArray::number(i % 900)).leftJustified(35, ' ') + "J" +
                       QByteArray(14, ' ') + " " + QByteArray("12345614").leftJustified(20, ' ') +
                       QByteArray(8, ' ') + " ";
        t += r + "\r\n";
    }
    // The closing record carries the running sum of all signed amounts, twice.
    t += "T40050261231" + amount(sum) + amount(sum) + "\r\n";
    return t;
}

// Odd i match by the IBAN Iban(i), even i by a name; all 500 target account 3000, with the last
// flag false where i is divisible by 3.
std::vector<TTuontisaanto> Rules()
{
    std::vector<TTuontisaanto> rules;
    for (int i = 0; i < 500; ++i)
        rules.push_back({i % 2 ? TTuontisaanto::Laji::Iban : TTuontisaanto::Laji::Nimi,
                         i % 2 ? Iban(i) : QStringLiteral("ASIAKAS %1").arg(i),
                         QStringLiteral("3000"), QString(), i % 3 != 0});
    return rules;
}

QHash<QString, int> Booked()
{
    QHash<QString, int> ids;
    // Every even transaction's ID is booked, 5,000 in all, numbered from 1; for example, A4 maps
    // to 3.
    for (int i = 0; i < Transactions; i += 2)
        ids.insert(QStringLiteral("A%1").arg(i), i / 2 + 1);
    return ids;
}

// Rules and booked IDs are built once, outside the timed loop; each round parses the bytes afresh
// and proposes over the whole of 2026.
void ReadAndPropose(benchmark::State& state, const QByteArray& bytes)
{
    const std::vector<TTuontisaanto> rules = Rules();
    const QHash<QString, int> booked = Booked();
    for (auto _ : state) {
        const TTiliote statement = TTiliotelukija::Read(bytes);
        const auto rows = TTiliotehdotukset::Propose(statement, rules, booked, QDate(2026, 1, 1),
                                                     QDate(2026, 12, 31));
        benchmark::DoNotOptimize(rows.data());
        // Demands one proposal row per transaction, booked ones included; any other count marks
        // the run as failed.
        if (rows.size() != size_t(Transactions))
            state.SkipWithError("transactions lost");
    }
    state.counters["transactions"] = Transactions;
    state.counters["bytes"] = double(bytes.size());
}

void BM_CamtReadAndPropose(benchmark::State& state)
{
    // Built once per process, on the first call, so generation is never timed.
    static const QByteArray bytes = Camt(Transactions);
    ReadAndPropose(state, bytes);
}
BENCHMARK(BM_CamtReadAndPropose)->Unit(benchmark::kMillisecond);

void BM_TitoReadAndPropose(benchmark::State& state)
{
    static const QByteArray bytes = Tito(Transactions);
    ReadAndPropose(state, bytes);
}
BENCHMARK(BM_TitoReadAndPropose)->Unit(benchmark::kMillisecond);

// The floor for the camt reader: every XML token visited, with nothing kept but a count.
void BM_ReferenceXmlTokens(benchmark::State& state)
{
    static const QByteArray bytes = Camt(Transactions);
    for (auto _ : state) {
        QXmlStreamReader xml(bytes);
        qint64 tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_ReferenceXmlTokens)->Unit(benchmark::kMillisecond);

void BM_ReferenceTitoLines(benchmark::State& state)
{
    static const QByteArray bytes = Tito(Transactions);
    for (auto _ : state) {
        qint64 chars = 0;
        // Splitting on '\n' leaves each '\r' in place and yields an empty last piece after the
        // final CR LF.
        for (const QByteArray& line : bytes.split('\n'))
            chars += QString::fromLatin1(line).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ReferenceTitoLines)->Unit(benchmark::kMillisecond);

} // namespace

// Only a core application is needed: nothing in this file creates widgets.
int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
