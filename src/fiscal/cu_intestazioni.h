#pragma once

#include <QString>

namespace brivanto {

// The heading lines of the CSV exports of the CU for payroll software.
extern const QString intestazioneGenerica;    // format 1: generic CSV
extern const QString intestazioneInaz2015;    // format 2: INAZ, tax year 2015
extern const QString intestazioneInaz;        // format 6: INAZ, tax years from 2016
extern const QString intestazioneTeamSystem;  // format 5: TeamSystem, 88 headings and a closing ";"
extern const QString intestazioneZucchetti;   // format 10: Zucchetti, tax years 2018 and 2019
// PROFIS: the compensations of format 4, the "inps" headings that formats 9
// and 12 append, and the personal data of format 4 with %1 the tax year and
// %2 the next one.
extern const QString intestazioneProfisCompensi;
extern const QString colonneInpsProfis;
extern const QString modelloAnagraficaProfis;

}  // namespace brivanto
