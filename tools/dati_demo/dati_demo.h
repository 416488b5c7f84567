#pragma once

#include <QDate>
#include <QString>

#include "esito.h"

// A realistic demo data folder for everyone who works on the program: a
// club with three sports centres (complete for the year's documents: seat,
// legal representative, ATECO code, a bank account that is the centre's
// default one), their sites and cost centres, collaborators with valid tax
// codes, Italian names and addresses and the IBAN they are paid on by
// transfer (every one of them, as the club pays), and their contracts
// over four years with their qualification rows, a receipt for every month
// each contract was in force before the day, with its withholding, the
// privacy declarations accepted and the rate tables of Lombardia and
// Milano; and the year 2019 of the first centre (contracts, receipts and
// rates), a tax year of the telematic Certificazione Unica. The same every
// time for the same day.
namespace brivanto::demo {

struct Dimensioni {
  int collaboratori = 300;
  int contratti = 1200;
};
inline constexpr Dimensioni piccola{300, 1200};
inline constexpr Dimensioni grande{1250, 5000};

// Creates the database of the folder (which must not hold one yet) and
// fills it as it stands on the day: its SQLite file, or the empty database
// of a PostgreSQL server that BRIVANTO_DB or the folder's database.conf
// names.
EsitoSemplice generaDatiDemo(const QString& cartella, Dimensioni dimensioni = piccola,
                             const QDate& oggi = QDate::currentDate());

// Brings the database of a demo folder made by an earlier build (its SQLite
// file, or the server's database BRIVANTO_DB or its database.conf names) to
// the program's schema, as the program's start does (the indexes added
// since).
EsitoSemplice allineaSchema(const QString& cartella);

// The tax code of a person (surname, name, birth day, sex "M"/"F", the
// comune's cadastral code), with its check letter.
QString codiceFiscale(const QString& cognome, const QString& nome, const QDate& nascita, const QString& sesso,
                      const QString& codiceCatastale);

// The Italian IBAN of an account (ABI and CAB of five digits, account
// number of twelve) with its national check letter and its check digits.
QString ibanItaliano(const QString& abi, const QString& cab, const QString& conto);

}  // namespace brivanto::demo
