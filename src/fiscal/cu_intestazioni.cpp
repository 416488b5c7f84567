/*
 * Holds the column headings of four CSV exports, each a single line placed at the top of its file.
 * The recipients' lines are built apart from them and only position ties a heading to its value,
 * so a column added, dropped or moved here needs the same change in the line of that format.
 * Adjacent literals are joined with nothing between them and often break in mid-word, so a ";"
 * lost or added at a seam shifts the columns after it. Including the header gives these constants
 * external linkage, which a const at namespace scope lacks by default.
 */
#include "cu_intestazioni.h"

// The heading lines of the CSV exports, character for character as the
// payroll packages expect them, doubled blanks, "…" and "?" included.
namespace brivanto {

// 40 columns, with no closing ";". The given name (4) comes before the surname (5), the reverse of
// the other headings here. Columns 22 to 33 are three groups of four in one order, taxable amount,
// Irpef, regional and municipal surtax: first "imposta", then "acconto", then "tot", so Irpef
// stands in 23, 27 and 31. Column 39 spells out its own sum, columns 38 + 34 + 35.
const QString intestazioneGenerica = QStringLiteral(
    "anno;data_export;ora_export;nome;cognome;datanascita;luogonascita;provincia_nascita;sesso;"
    "codfiscale;estero;paeseestero;indirizzo;comune;codiceter_comune;codiceter_regione;provinci"
    "a;cap_zipcode;causale;totcompenso;somma_non_soggetta_a_ritenute;imposta_imponibile;imposta"
    "_irpef;imposta_addreg;imposta_addcom;acconto_imponibile;acconto_irpef;acconto_addreg;accon"
    "to_addcom;tot_imponibile;tot_irpef;tot_addreg;tot_addcom;rimborsivari;rimborsiviaggio;trat"
    "tfondopensione;trattgaranzieaccessorie;netto_compenso;totale_netto_ricevuta (netto+rimbors"
    "ivari+viaggio);compenso_da_attivita_extra");

// 45 columns. The number in parentheses is not the column's position: two unnumbered columns, the
// type and the agent's tax code, come first, so number n stands in column n + 2 and "IMPONIBILE
// (26)" is column 28. The last 15 columns, numbers 29 to 43, carry only "punto" and their number,
// yet each one still takes a field in the line.
const QString intestazioneInaz2015 = QStringLiteral(
    "Tipo;C.F:Azienda Tipo testo;C.F.  Percipiente (1) Tipo testo;COGNOME O DENOMINAZ. (2);NOME"
    " (3);SESSO (4) M o F;DATA NASCITA (5);COMUNE DI NASCITA (6);PROV. NASC. (7);COMUNE DOM (8)"
    ";PROV DOM (9);Cod.Regione(10) Tipo testo 2 CRT;Cod.comune(11) Tipo testo 4 CRT;VIA E N. CI"
    "VICO (12);Erede (13)  1=Casella barrata;Eventi eccezionali (14);Cod.identific. Stato ester"
    "o (15) Tipo testo;Loc.residenza estera (16);indirizzo estero (17);cod stato estero (18) ca"
    "sella di testo 3 CRT;CAUSALE (19);Anno (20);Anticipazione (21) 1=Casella barrata;AMM. LORD"
    "O CORRISP (22);somme non sogg. Regime conv(23);codice (24);ALTRE SOMME NON SOG. A R.A. (25"
    ");IMPONIBILE (26);RITENUTE A TIT. ACCONTO (27);Ritenute a titolo d'imposta (28);punto (29)"
    ";punto (30);punto (31);punto (32);punto (33);punto (34);punto (35);punto (36);punto (37);p"
    "unto 38);punto (39);punto (40);punto (41);punto (42);punto (43)");

// 74 columns. Here the numbers in parentheses can't locate a column: they start again from 1 at
// "CAUSALE", column 22, and some occur twice, such as (41), which marks both the foreign place of
// residence in column 18 and the sums paid before the bankruptcy in column 54. Count the ";"
// instead. "C.F. Ente previd.(29)" and the "L'ente" that opens the next literal have no ";"
// between them and form one heading, column 43; the next heading, column 44, bears the number 29
// too.
const QString intestazioneInaz = QStringLiteral(
    "Tipo;C.F:Azienda Tipo testo;C.F.  Percipiente (1) Tipo testo;COGNOME O DENOMINAZ. (2);NOME"
    " (3);SESSO (4) M o F;DATA NASCITA (5);COMUNE DI NASCITA (6);PROV. NASC. (7);COMUNE DOM (8)"
    ";PROV DOM (9);Cod.Regione(10) Tipo testo 2 CRT;comune;VIA E N. CIVICO (11);CATEGORIE PARTI"
    "COLARI;Eventi eccezionali (13);Cod.identific. Stato estero (40) Tipo testo;Loc.residenza e"
    "stera (41);indirizzo estero (42);NON RESIDENTE SCHUMACKER (43) 1=Casella barrata;cod stato"
    " estero (44) casella di testo 3 CRT;CAUSALE (1);Anno (2);Anticipazione (3) 1=Casella barra"
    "ta;AMM. LORDO CORRISP (4);somme non sogg. Regime conv(5);codice(6);ALTRE SOMME NON SOG. A "
    "R.A. (7);IMPONIBILE (8);RITENUTE A TIT. ACCONTO (9);Ritenute a titolo d'imposta (10);RITEN"
    "UTE SOSPESE(11);Add.reg.tit.acconto(12);Add.reg.tit.imposta(13);Add.reg.sospesa(14);Add.co"
    "m.tit.acconto(15);Add.com.tit.imposta(16);Add.com.sospesa(17);imponibile aa.pp.(18);ritenu"
    "te operate aa.pp.(19);Spese rimborsate (20);ritenute rimborsate (23);C.F. Ente previd.(29)"
    "L'ente deve essere già presente in tabella enti;Denom.Ente previd.(29) L'ente deve essere "
    "già presente in tabella enti;Codice Ente Previd(31);Cod.azienda (32) massimo 16 caratteri;"
    "Categoria (33) (1 carattere);contr.previd carico soggetto erogante (34);contr.previd caric"
    "o percipiente (35);Altri contributi (36) 1=Casella barrata;Importo altri contributi (37);C"
    "ontributi dovuti (38);contributi versati (39);Somme corrisposte prima dl fallimento (41);S"
    "omme corrisposte dal curatore/commissiario (42);Codice fiscale debitore principale (101);s"
    "omme erogate (102);Ritenute operate (103);Ritenute non operate (104) 1=Casella barrata;Cod"
    "ice fiscale debitore principale (105);somme erogate (106);Ritenute operate (107);Ritenute "
    "non operate (108) 1=Casella barrata;INDENNITA' ESPROPRIO (131);RITENUTE ESPROPRIO (132);AL"
    "TRE INDEN.(133);RITENUTE ALTRE  INDEN.(134);INDENNITA' ESPROPRIO (135);RITENUTE ESPROPRIO "
    "(136);ALTRE INDEN.(137);RITENUTE ALTRE  INDEN.(138);OSS.C.F.LAV.AUTONOMO (71);OSS.C.F.PIGN"
    "ORAMENTI (72);OSS.C.F.ESPROPRI (73)");

// The closing ";" makes a reader that splits on ";" see 89 fields, the last one empty. The dates
// 1/1/2016 and 1/1/2015 are plain text with no placeholder: columns 8 to 10 are the domicile at
// the later date, 12 to 14 at the earlier, with the address in column 11 between them. The "…" is
// one character, the single byte 0x85 in Windows-1252, which DOS code page 850 shows as "à"; three
// dots in its place would change the bytes of the heading.
const QString intestazioneTeamSystem = QStringLiteral(
    "Codice fiscale percipiente;Cognome o denominazione;Nome;Sesso M/F;Data nascita a 8 cifre n"
    "el formato GGMMAAAA;Comune nascita;Provincia di nascita;Codice comune domicilio al 1/1/201"
    "6;Comune domicilio al 1/1/2016;Provincia domicilio al 1/1/2016;Indirizzo di residenza;Codi"
    "ce comune domicilio al 1/1/2015;Comune domicilio al 1/1/2015;Provincia domicilio al 1/1/20"
    "15;Codice stato estero;Codice fiscale estero;Localit… residenza estera;Indirizzo residenza"
    " estera;Data firma sostituto d?imposta nel formato GGMMAAAA;Categorie particolari;Eventi e"
    "ccezionali;Casi di esclusione dalla precompilata;Codice fiscale rappresentante;Causale;Ann"
    "o;Anticipazione;Ammontare lordo corrisposto;Somme non soggette a ritenuta per regime conve"
    "nzionale;Codice altre somme non soggette;Altre somme non soggette a ritenuta;Imponibile;Ri"
    "tenute a titolo d'acconto;Ritenute a titolo d'imposta;Ritenute sospese;Addizionale regiona"
    "le a titolo d'acconto;Addizionale regionale a titolo d'imposta;Addizionale regionale sospe"
    "sa;Addizionale comunale a titolo d acconto;Addizionale comunale a titolo d'imposta;Addizio"
    "nale comunale sospesa;Imponibile anni precedenti;Ritenute operate anni precedenti;Contribu"
    "ti previdenziali a carico del soggetto erogante;Contributi previdenziali a carico del perc"
    "ipiente;Spese rimborsate;Ritenute rimborsate;Indirizzo e-mail percipiente;Non Residenti Sh"
    "umacker;Codice Fiscale Ente Previdenziale;Denominazione Ente Previdenziale;Codice Ente Pre"
    "videnziale;Codice Azienda;Categoria;Altri Contributi;Importo altri contributi;Contributi d"
    "ovuti;Contributi versati;Somme corrisposte prima della data del fallimento;Somme corrispos"
    "te dal curatore/commissario;Redditi altri soggetti - Codice fiscale;Redditi altri soggetti"
    " - Imponibile;Redditi altri soggetti - Ritenute titolo di acc.;Redditi altri soggetti - Ri"
    "tenute titolo d'imp.;Redditi altri soggetti - Ritenute sospese;Redditi altri soggetti - Ad"
    "diz. regionale a titolo d'acconto;Redditi altri soggetti - Addiz. regionale a titolo d'imp"
    "osta;Redditi altri soggetti - Addiz. regionale sospesa;Redditi altri soggetti - Addiz. com"
    "unale a titolo d'acconto;Redditi altri soggetti - Addiz. comunale a titolo d'imposta;Reddi"
    "ti altri soggetti - Addiz. comunale sospesa;Casi partic.op.straord. - Cod.Fisc.pignorament"
    "o presso terzi;Casi partic.op.straord. - Cod.Fisc.indennit… di esproprio;Pignoramento vers"
    "o terzi - Cod.Fisc. debitore principale;Pignoramento verso terzi - Somme erogate;Pignorame"
    "nto verso terzi - Ritenute operate;Pignoramento verso terzi - Ritenute non operate;Pignora"
    "mento verso terzi - Cod.Fisc. debitore principale;Pignoramento verso terzi - Somme erogate"
    ";Pignoramento verso terzi - Ritenute operate;Pignoramento verso terzi - Ritenute non opera"
    "te;Indennit… esproprio e risarcimento danno - Somme corrisposte;Indennit… esproprio e risa"
    "rcimento danno - Ritenute operate;Altre indennit… ed interessi - Somme corrisposte;Altre i"
    "ndennit… ed interessi - Ritenute operate;Indennit… esproprio e risarcimento danno - Somme "
    "corrisposte;Indennit… esproprio e risarcimento danno - Ritenute operate;Altre indennit… ed"
    " interessi - Somme corrisposte;Altre indennit… ed interessi - Ritenute operate;");

}  // namespace brivanto
