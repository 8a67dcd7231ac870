#!/usr/bin/env python3
"""Writes the chart-of-accounts templates that ship with the program.

  data/PM3DATA/      edition without VAT bookkeeping
  data/PM3DATA_ALV/  VAT edition (group 22 present: VAT features on)

Each folder gets "Tilikartta.pm3" and "tiliryhma.pm3" in the record file format
(Windows-1252, CR LF, one [section] per record, fields in declaration order).

It also writes the settings files of the distribution folder:

  data/PELMARO3ALV.INI  settings of the VAT edition and the edition without VAT
  data/PELMARO3.INI     settings of the Ravuli edition (data: PM3DATA, as without VAT)
  data/ASENNUS.INI      the installer's own: versiovalinta=1 shows the edition choice
Run from anywhere: python3 data/make_templates.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Account groups: (key, nimi, laji, lajittelu, tulos).
# The "K" groups are the lines of the income statement in lajittelu order:
# 100 heading, 101 text line, 102 empty line, 10 revenues total, 11 expenses
# total, 91/92 inventory at start/end with materials used, 999 result.
STATEMENT = [
    (90, "TUOTOT", 100),
    (1, "Liikevaihto", 0),
    (2, "Liiketoiminnan muut tuotot", 0),
    (3, "Rahoitustuotot", 0),
    (16, "Varausten vähennys", 6),
    (91, "Tuotot yhteensä", 10),
    (92, "KULUT", 100),
    (93, "Materiaalit ja tarvikkeet", 101),
    (94, "Varasto tilikauden alussa", 91),
    (4, "Ostot tilikauden aikana", 2),
    (95, "Varasto tilikauden lopussa", 92),
    (96, "", 102),
    (5, "Ulkopuoliset palvelut", 1),
    (6, "Henkilöstökulut", 1),
    (13, "Poistot", 5),
    (97, "Liiketoiminnan muut kulut", 101),
    (7, "Toimitilakulut", 1),
    (8, "Ajoneuvokulut", 1),
    (9, "Matkakulut", 1),
    (10, "Edustuskulut", 1),
    (11, "Markkinointikulut", 1),
    (12, "Hallintokulut", 1),
    (19, "Tietoliikennekulut", 1),
    (15, "Muut kulut", 1),
    (14, "Rahoituskulut", 1),
    (17, "Varausten lisäys", 7),
    (98, "Kulut yhteensä", 11),
    (99, "Tilikauden tulos", 999),
]
# Groups outside the statement: fixed assets (18 additions, 20 disposed,
# 21 sold) and, in the VAT edition only, the VAT groups 22-25 and the private groups 26-27.
BALANCE = [
    (18, "Käyttöomaisuuden lisäykset", 4),
    (20, "Käytöstä poistettu käyttöomaisuus", 8),
    (21, "Myyty käyttöomaisuus", 8),
]
# The owner's own money: taken out of the business or put into it. Kind 3 has no meaning of
# its own, so these groups change neither the result nor the VAT, and they are not marked
# for the income statement. VAT edition only, for new installations.
PRIVATE_GROUPS = [
    (26, "Yksityisotot", 3),
    (27, "Yksityissijoitukset", 3),
]
VAT_GROUPS = [
    (22, "Myynnin arvonlisävero", 22),
    (23, "Ostojen arvonlisävero", 23),
    (24, "Arvonlisäveron tilitykset", 24),
    (25, "Arvonlisäveron palautukset", 25),
]

# Accounts: (key, group, nimi, selite, prosentti). Only VAT accounts carry a rate.
COMMON = [
    (1100, 18, "Koneet ja kalusto", "Hankinnat yli 1 200 euroa", "0"),
    (1110, 18, "Atk-laitteet", "Hankinnat yli 1 200 euroa", "0"),
    (1120, 18, "Henkilöauto", "", "0"),
    (1130, 18, "Muut pitkävaikutteiset menot", "", "0"),
    (1200, 20, "Käytöstä poistettu kalusto", "Romutettu tai kadonnut", "0"),
    (1210, 21, "Myyty kalusto", "Luovutushinta", "0"),
    (3100, 2, "Vuokratuotot", "", "0"),
    (3110, 2, "Saadut avustukset", "", "0"),
    (3120, 2, "Muut liiketoiminnan tuotot", "", "0"),
    (3300, 3, "Korkotuotot", "", "0"),
    (3310, 3, "Osinkotuotot", "", "0"),
    (3500, 16, "Varausten vähennys", "Toimintavarauksen purku", "0"),
    (4100, 4, "Rahdit ja huolinta", "", "0"),
    (4450, 5, "Alihankinnat", "", "0"),
    (4460, 5, "Kirjanpitopalvelut", "Tilitoimisto", "0"),
    (4470, 5, "Muut ostopalvelut", "", "0"),
    (5000, 6, "Palkat", "", "0"),
    (5010, 6, "Lomapalkat", "", "0"),
    (6100, 6, "Eläkevakuutusmaksut", "TyEL", "0"),
    (6300, 6, "Sosiaaliturvamaksut", "", "0"),
    (6400, 6, "Muut henkilösivukulut", "Tapaturma- ja työttömyysvakuutus", "0"),
    (6800, 13, "Poistot koneista ja kalustosta", "Menojäännöspoisto", "0"),
    (6810, 13, "Poistot muista pitkävaikutteisista menoista", "", "0"),
    (7000, 7, "Toimitilavuokrat", "", "0"),
    (7010, 7, "Sähkö ja lämpö", "", "0"),
    (7020, 7, "Vesi ja jätehuolto", "", "0"),
    (7030, 7, "Siivous", "", "0"),
    (7040, 7, "Toimitilojen korjaukset", "", "0"),
    (7200, 8, "Polttoaineet", "", "0"),
    (7210, 8, "Ajoneuvon huolto ja korjaukset", "", "0"),
    (7220, 8, "Ajoneuvovakuutukset ja -verot", "", "0"),
    (7230, 8, "Pysäköinti", "", "0"),
    (7400, 9, "Matkaliput", "", "0"),
    (7410, 9, "Majoitus", "", "0"),
    (7420, 9, "Päivärahat", "Verovapaat päivärahat", "0"),
    (7430, 9, "Kilometrikorvaukset", "Oman auton käyttö", "0"),
    (7600, 10, "Edustuskulut", "Puoliksi vähennyskelpoinen", "0"),
    (7800, 11, "Ilmoitus- ja mainoskulut", "", "0"),
    (7810, 11, "Mainoslahjat", "", "0"),
    (7820, 11, "Messut ja näyttelyt", "", "0"),
    (8000, 12, "Toimistotarvikkeet", "", "0"),
    (8010, 12, "Atk-laitteet ja ohjelmistot", "Alle 1 200 euron hankinnat", "0"),
    (8020, 12, "Ammattikirjallisuus", "", "0"),
    (8030, 12, "Vakuutukset", "", "0"),
    (8040, 12, "Jäsenmaksut", "", "0"),
    (8050, 12, "Koulutus", "", "0"),
    (8200, 19, "Puhelinkulut", "", "0"),
    (8210, 19, "Internetyhteydet", "", "0"),
    (8220, 19, "Postikulut", "", "0"),
    (8400, 15, "Pankkikulut", "", "0"),
    (8410, 15, "Neuvottelukulut", "", "0"),
    (8420, 15, "Muut vähennyskelpoiset kulut", "", "0"),
    (8430, 15, "Vähennyskelvottomat kulut", "Ei vähennyskelpoinen", "0"),
    (8900, 17, "Varausten lisäys", "Toimintavaraus", "0"),
    (9100, 14, "Korkokulut", "", "0"),
    (9110, 14, "Viivästyskorot", "Ei vähennyskelpoinen", "0"),
]
PLAIN_ONLY = [
    (3000, 1, "Tavaramyynti", "", "0"),
    (3010, 1, "Palvelumyynti", "", "0"),
    (3030, 1, "Myynti EU-maihin", "", "0"),
    (3040, 1, "Vientimyynti", "EU:n ulkopuolelle", "0"),
    (4000, 4, "Tavaraostot", "", "0"),
    (4010, 4, "Aine- ja tarvikeostot", "", "0"),
    (4050, 4, "Ostot ulkomailta", "", "0"),
]
VAT_ONLY = [
    (2080, 26, "Yksityisotot", "Rahaa tai tavaraa yrityksestä omaan käyttöön", "0"),
    (2090, 27, "Yksityissijoitukset", "Omaa rahaa tai tavaraa yritykseen", "0"),
    # Each rate's accounts are named with the dates the rate holds (the program's rate table
    # checks these names): books of 2024 and 2025 are still kept and corrected.
    (2930, 22, "Myynnin ALV 25,5 % (1.9.2024-)", "", "25,5"),
    (2931, 22, "Myynnin ALV 13,5 % (1.1.2026-)", "", "13,5"),
    (2932, 22, "Myynnin ALV 10 %", "", "10"),
    (2933, 22, "Myynnin ALV 24 % (-31.8.2024)", "", "24"),
    (2934, 22, "Myynnin ALV 14 % (-31.12.2025)", "", "14"),
    (2940, 23, "Ostojen ALV 25,5 % (1.9.2024-)", "", "25,5"),
    (2941, 23, "Ostojen ALV 13,5 % (1.1.2026-)", "", "13,5"),
    (2942, 23, "Ostojen ALV 10 %", "", "10"),
    (2943, 23, "Ostojen ALV 24 % (-31.8.2024)", "", "24"),
    (2944, 23, "Ostojen ALV 14 % (-31.12.2025)", "", "14"),
    (2950, 24, "ALV-tilitys", "Verohallinnolle maksettu arvonlisävero", "0"),
    (2960, 25, "ALV-palautus", "Verohallinnon palauttama arvonlisävero", "0"),
    (3000, 1, "Myynti 25,5 % (1.9.2024-)", "Yleinen verokanta", "0"),
    (3001, 1, "Myynti 24 % (-31.8.2024)", "Yleinen verokanta", "0"),
    (3010, 1, "Myynti 13,5 % (1.1.2026-)", "Elintarvikkeet, ravintolat, kirjat", "0"),
    (3011, 1, "Myynti 14 % (-31.12.2025)", "Elintarvikkeet, ravintolat", "0"),
    (3020, 1, "Myynti 10 %", "Sanoma- ja aikakauslehdet", "0"),
    (3030, 1, "Myynti 0 %, EU", "Yhteisömyynti", "0"),
    (3040, 1, "Myynti 0 %, vienti", "EU:n ulkopuolelle", "0"),
    (3050, 1, "Arvonlisäverottomat myynnit", "", "0"),
    (4000, 4, "Ostot 25,5 % (1.9.2024-)", "", "0"),
    (4001, 4, "Ostot 24 % (-31.8.2024)", "", "0"),
    (4010, 4, "Ostot 13,5 % (1.1.2026-)", "", "0"),
    (4011, 4, "Ostot 14 % (-31.12.2025)", "", "0"),
    (4020, 4, "Ostot 10 %", "", "0"),
    (4050, 4, "Ostot EU", "Yhteisöhankinnat", "0"),
]


def section_bytes(records):
    """records: [(key, [(name, value), ...])] -> Windows-1252 bytes, CR LF."""
    lines = []
    for key, fields in records:
        if lines:
            lines.append("")
        lines.append("[%s]" % key)
        lines.extend("%s=%s" % (name, value) for name, value in fields)
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")  # fails on a non-1252 letter


def write_edition(folder, vat):
    os.makedirs(folder, exist_ok=True)
    groups = []
    for i, (key, name, laji) in enumerate(STATEMENT):
        groups.append((key, name, laji, "%03d" % (10 * (i + 1)), "K"))
    for i, (key, name, laji) in enumerate(BALANCE + (VAT_GROUPS + PRIVATE_GROUPS if vat else [])):
        groups.append((key, name, laji, "%03d" % (500 + 10 * i), ""))
    groups.sort(key=lambda g: g[0])
    accounts = sorted(COMMON + (VAT_ONLY if vat else PLAIN_ONLY), key=lambda a: a[0])
    group_keys = {g[0] for g in groups}
    assert all(a[1] in group_keys for a in accounts), "account in a missing group"
    assert len({a[0] for a in accounts}) == len(accounts), "duplicate account"
    with open(os.path.join(folder, "tiliryhma.pm3"), "wb") as f:
        f.write(section_bytes(
            (str(key), [("nimi", name), ("laji", str(laji)), ("lajittelu", sort),
                        ("tulos", tulos)])
            for key, name, laji, sort, tulos in groups))
    with open(os.path.join(folder, "Tilikartta.pm3"), "wb") as f:
        f.write(section_bytes(
            (str(key), [("ryhma", str(group)), ("nimi", name), ("selite", selite),
                        ("prosentti", rate)])
            for key, group, name, selite, rate in accounts))
    return len(groups), len(accounts)


# Settings of a fresh installation: no practitioner or fiscal year open yet.
SETTINGS_ALV = [("praktiikka", ""), ("tilikausi", "-99"), ("vakioselitteet", "1"),
                ("mitat", "0")]
# The Ravuli edition: the window size is remembered and the account kinds have their own
# colours from the start (the kind codes of the settings page).
SETTINGS_RAVULI = [("praktiikka", ""), ("tilikausi", "-99"), ("vakioselitteet", "1"),
                   ("mitat", "1"), ("cw", "850"), ("ch", "520"),
                   ("0", "clGreen"), ("1", "clMaroon"), ("2", "clOlive"), ("4", "clNavy"),
                   ("8", "clGray"), ("5", "clPurple"), ("6", "clTeal"), ("7", "clRed")]
INSTALLER = [("versiovalinta", "1")]


def write_settings():
    for name, fields in (("PELMARO3ALV.INI", SETTINGS_ALV), ("PELMARO3.INI", SETTINGS_RAVULI),
                         ("ASENNUS.INI", INSTALLER)):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(section_bytes([("MAIN", fields)]))
        print("%s: %d fields" % (name, len(fields)))


def main():
    for name, vat in (("PM3DATA", False), ("PM3DATA_ALV", True)):
        groups, accounts = write_edition(os.path.join(HERE, name), vat)
        print("%s: %d groups, %d accounts" % (name, groups, accounts))
    write_settings()


if __name__ == "__main__":
    main()
