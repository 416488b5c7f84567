#pragma once

#include <QString>

namespace brivanto {

// The heading lines of the CSV exports of the CU for payroll software.
extern const QString intestazioneGenerica;    // format 1: generic CSV
extern const QString intestazioneInaz2015;    // format 2: INAZ, tax year 2015
extern const QString intestazioneInaz;        // format 6: INAZ, tax years from 2016
extern const QString intestazioneTeamSystem;  // format 5: TeamSystem, 88 headings and a closing ";"

}  // namespace brivanto
