/*
 * Collects and checks in memory the data of a supply of F24 payment orders: the supplier and a
 * list of deleghe, each with its contributor, account and section rows. The methods that return an
 * outcome build the new data aside and store it only if the checks pass, so refused data leaves
 * what was there. Fornitura comes before the contributor, and AggiungiDelega before anything that
 * belongs to a delega; a missing step throws, while bad data comes back as a reason. Rows that
 * overflow a section open further deleghe with the same heading, so the heading should be complete
 * before the rows.
 */
#include "f24.h"

#include <stdexcept>

#include "f24_campi.h"

namespace brivanto {

using namespace f24;

namespace {

// Amounts are rounded to the cent, half away from zero, when they come in.
Importi alCentesimo(Money debito, Money credito) { return {alCentesimo(debito), alCentesimo(credito)}; }

// The checks of a section's row, starting with its two amounts.
ControlloCampi controlloRiga(const char* sezione, const Importi& importi) {
  // The section's name goes with the checks so that a message tells which section the field is in.
  // The amounts arrive already rounded, so what is checked is what is stored.
  ControlloCampi c(QStringLiteral("(sezione %1)").arg(QLatin1String(sezione)));
  c.importo(QStringLiteral("Debito"), importi.debito).importo(QStringLiteral("Credito"), importi.credito);
  return c;
}

// The municipality and the address may be longer than their fields, but a province over 2
// characters or a postcode that does not fit its 5 digits is refused.
void controllaRecapito(ControlloCampi& c, const QString& tipo, const Recapito& r) {
  c.testoTagliato(QStringLiteral("Comune di ") + tipo, r.comune)
      .testo(QStringLiteral("Provincia di ") + tipo, r.provincia, 2)
      .testoTagliato(QStringLiteral("Indirizzo di ") + tipo, r.indirizzo)
      .cifre(QStringLiteral("CAP di ") + tipo, r.cap, 5);
}

// The names and birth of a natural person. Names, places and addresses are
// cut to their fields when written (the records give them different widths);
// codes that do not fit are refused.
void controllaPersona(ControlloCampi& c, const QString& cognome, const QString& nome, const QString& sesso,
                      const QString& natoComune, const QString& natoProvincia) {
  c.testoTagliato(QStringLiteral("Cognome"), cognome)
      .testoTagliato(QStringLiteral("Nome"), nome)
      .testo(QStringLiteral("Sesso"), sesso, 1)
      .testoTagliato(QStringLiteral("Comune di nascita"), natoComune)
      .testo(QStringLiteral("Provincia di nascita"), natoProvincia, 2);
}

}  // namespace

// The kind is not checked here: impostaTitolare acts on 0, 1 and 2 and ignores other values.
// Changing it later does not touch the holders already set.
void ksF24::Fornitura(qint32 Addebito) { addebito_ = Addebito; }

EsitoSemplice ksF24::FornitorePF(const QString& CodiceFiscale, const QString& Cognome, const QString& Nome,
                                 const QString& Sesso, const QDate& NatoData, const QString& NatoComune,
                                 const QString& NatoProvincia, const QString& DomComune, const QString& DomProvincia,
                                 const QString& DomIndirizzo, const QString& DomCap) {
  // The values go in by position, so their order must follow Soggetto. The company name is left
  // empty, and it is by this that impostaTitolare later takes the supplier for a natural person.
  const Soggetto f{personaFisica, CodiceFiscale, {}, Cognome, Nome, Sesso, NatoData, NatoComune, NatoProvincia, {},
                   {DomComune, DomProvincia, DomIndirizzo, DomCap}};
  ControlloCampi c(QStringLiteral("del fornitore"));
  c.codiceFiscale(QStringLiteral("Codice fiscale"), CodiceFiscale);
  controllaPersona(c, Cognome, Nome, Sesso, NatoComune, NatoProvincia);
  controllaRecapito(c, QStringLiteral("domicilio"), f.domicilio);
  // Returning before the assignment keeps the supplier set by an earlier call.
  if (!c.esito()) return c.esito();
  fornitore_ = f;
  return riuscito();
}

EsitoSemplice ksF24::FornitoreNPF(const QString& CodiceFiscale, const QString& Denominazione,
                                  const QString& SedeComune, const QString& SedeProvincia,
                                  const QString& SedeIndirizzo, const QString& SedeCap, const QString& DomComune,
                                  const QString& DomProvincia, const QString& DomIndirizzo, const QString& DomCap) {
  // The six empty values are the names, sex and birth data, which only a natural person has.
  // Unlike a natural person, this supplier has two addresses, the registered office and the
  // domicile.
  const Soggetto f{altroSoggetto, CodiceFiscale, Denominazione, {}, {}, {}, {}, {}, {},
                   {SedeComune, SedeProvincia, SedeIndirizzo, SedeCap},
                   {DomComune, DomProvincia, DomIndirizzo, DomCap}};
  ControlloCampi c(QStringLiteral("del fornitore"));
  c.codiceFiscale(QStringLiteral("Codice fiscale"), CodiceFiscale)
      .testoTagliato(QStringLiteral("Denominazione"), Denominazione);
  controllaRecapito(c, QStringLiteral("sede"), f.sede);
  controllaRecapito(c, QStringLiteral("domicilio"), f.domicilio);
  if (!c.esito()) return c.esito();
  fornitore_ = f;
  return riuscito();
}

EsitoSemplice ksF24::AggiungiDelega(const QDate& DataVersamento, const QString& IBAN) {
  ControlloCampi c;
  // A delega cannot start without a valid payment date; the IBAN may have up to 27 characters.
  c.presente(QStringLiteral("Data di versamento"), DataVersamento.isValid())
      .testo(QStringLiteral("IBAN del conto di addebito"), IBAN, 27);
  if (!c.esito()) return c.esito();
  Delega d;
  d.dataVersamento = DataVersamento;
  d.conto.iban = IBAN;
  deleghe_.append(std::move(d));
  // The current delega is kept as an index, not as a pointer, because the list may move its
  // elements when it grows. The new one is the last, so from here to the end of the list there are
  // only this delega and the ones its rows will open.
  corrente_ = deleghe_.size() - 1;
  return riuscito();
}

// The co-obligor is there when its code is not 0, and then it has its tax
// code: the file and the printed form show the same one.
EsitoSemplice ksF24::Coobbligato(const QString& CodiceFiscaleCobbligato, qint32 Codice) {
  // Taken before the checks, so that a missing delega throws whatever the data are.
  Delega& d = delegaCorrente();
  const bool conCodiceFiscale = !CodiceFiscaleCobbligato.trimmed().isEmpty();
  ControlloCampi c(QStringLiteral("del coobbligato"));
  // The tax code may be missing as far as its own check goes; the two presence checks then tie it
  // to the code. Code 0 with no tax code passes both, code 0 with a tax code fails the first, and
  // code 2 with a blank tax code fails the second.
  c.codiceFiscale(QStringLiteral("Codice fiscale"), CodiceFiscaleCobbligato, true)
      .numero(QStringLiteral("Codice"), Codice, 2)
      .presente(QStringLiteral("Codice"), Codice != 0 || !conCodiceFiscale)
      .presente(QStringLiteral("Codice fiscale"), Codice == 0 || conCodiceFiscale);
  if (!c.esito()) return c.esito();
  d.coobbligato = {Codice, CodiceFiscaleCobbligato};
  return riuscito();
}

EsitoSemplice ksF24::Firmatario(const QString& CodiceFiscale, qint32 TipoFirmatario, const QString& Cognome,
                                const QString& Nome, const QString& Sesso, const QDate& NatoData,
                                const QString& NatoComune, const QString& NatoProvincia, const QString& ResComune,
                                const QString& ResProvincia, const QString& ResCap, const QString& ResIndirizzo) {
  Delega& d = delegaCorrente();
  // The namespace is needed: inside the class the bare name would find this method, not the type.
  // The address takes the street before the postcode, while the parameters bring them the other
  // way round.
  const f24::Firmatario f{CodiceFiscale, TipoFirmatario, Cognome, Nome, Sesso, NatoData, NatoComune, NatoProvincia,
                          {ResComune, ResProvincia, ResIndirizzo, ResCap}};
  ControlloCampi c(QStringLiteral("del firmatario"));
  c.codiceFiscale(QStringLiteral("Codice fiscale"), CodiceFiscale, true)
      .numero(QStringLiteral("Codice"), TipoFirmatario, 1);
  controllaPersona(c, Cognome, Nome, Sesso, NatoComune, NatoProvincia);
  controllaRecapito(c, QStringLiteral("residenza"), f.residenza);
  if (!c.esito()) return c.esito();
  d.firmatario = f;
  return riuscito();
}

EsitoSemplice ksF24::ContribuentePF(const QString& CodiceFiscale, const QString& Cognome, const QString& Nome,
                                    const QString& Sesso, const QDate& NatoData, const QString& NatoComune,
                                    const QString& NatoProvincia, const QString& ResComune,
                                    const QString& ResProvincia, const QString& ResCap, const QString& ResIndirizzo) {
  // Throws if Fornitura or AggiungiDelega has not been called, before any field is looked at.
  Delega& d = delegaDelContribuente();
  // The residence is stored as the domicile, and the registered office stays empty. Street and
  // postcode swap places with respect to the parameters.
  const Soggetto s{personaFisica, CodiceFiscale, {}, Cognome, Nome, Sesso, NatoData, NatoComune, NatoProvincia, {},
                   {ResComune, ResProvincia, ResIndirizzo, ResCap}};
  ControlloCampi c(QStringLiteral("del contribuente"));
  c.codiceFiscale(QStringLiteral("Codice fiscale"), CodiceFiscale);
  controllaPersona(c, Cognome, Nome, Sesso, NatoComune, NatoProvincia);
  controllaRecapito(c, QStringLiteral("domicilio"), s.domicilio);
  if (!c.esito()) return c.esito();
  d.contribuente = s;
  // This must follow the assignment above, since for kinds 0 and 1 the holder is copied from the
  // contributor just stored.
  impostaTitolare(d);
  return riuscito();
}

EsitoSemplice ksF24::ContribuenteNPF(const QString& CodiceFiscale, const QString& Denominazione,
                                     const QString& ResComune, const QString& ResProvincia, const QString& ResCap,
                                     const QString& ResIndirizzo) {
  // Same order of calls as for a natural person: supply kind and delega first, and the supplier
  // too when the account is the supplier's.
  Delega& d = delegaDelContribuente();
  const Soggetto s{altroSoggetto, CodiceFiscale, Denominazione, {}, {}, {}, {}, {}, {}, {},
                   {ResComune, ResProvincia, ResIndirizzo, ResCap}};
  ControlloCampi c(QStringLiteral("del contribuente"));
  c.codiceFiscale(QStringLiteral("Codice fiscale"), CodiceFiscale)
      .testoTagliato(QStringLiteral("Denominazione"), Denominazione);
  controllaRecapito(c, QStringLiteral("domicilio"), s.domicilio);
  if (!c.esito()) return c.esito();
  d.contribuente = s;
  // The holder is copied, not linked: a supplier or a kind set after this call does not reach the
  // delega.
  impostaTitolare(d);
  return riuscito();
}

// Each section's row must carry what the printed form shows it by (its code,
// its region, its office or an amount): a row the form could not show is
// refused here rather than left off the paper.

EsitoSemplice ksF24::SezioneErario(const QString& Tributo, const QString& Rateazione, int anno, Money Debito,
                                   Money Credito, const QString& CodiceAtto, const QString& CodiceUfficio) {
  // Called only to throw when there is no delega; the row may end up in a later one, chosen below.
  delegaCorrente();
  RigaErario r{alCentesimo(Debito, Credito), Tributo, Rateazione, anno};
  ControlloCampi c = controlloRiga("Erario", r);
  // A code made only of blanks counts as missing, while the next check limits its length.
  c.presente(QStringLiteral("Codice tributo"), !Tributo.trimmed().isEmpty())
      .testo(QStringLiteral("Codice tributo"), Tributo, 4)
      .testo(QStringLiteral("Rateazione"), Rateazione, 4)
      .numero(QStringLiteral("Anno di riferimento"), anno, 4)
      .testo(QStringLiteral("Codice atto"), CodiceAtto, 11)
      .testo(QStringLiteral("Codice ufficio"), CodiceUfficio, 3);
  if (!c.esito()) return c.esito();
  // Asked for only after the checks, because it may add a delega to the list: a refused row must
  // not leave an empty one behind.
  Delega& d = delegaConPosto(&Delega::erario, righeErario);
  // The act and office codes are kept once for each delega. The first row with an act code sets
  // both, so that the pair comes from the same row; later rows do not replace it.
  if (d.codiceAtto.trimmed().isEmpty() && !CodiceAtto.trimmed().isEmpty()) {
    d.codiceAtto = CodiceAtto;
    d.codiceUfficio = CodiceUfficio;
  }
  d.erario.append(std::move(r));
  return riuscito();
}

EsitoSemplice ksF24::SezioneINPS(int Sede, const QString& Causale, const QString& Matricola,
                                 const QString& PeriodoDal, const QString& PeriodoAl, Money Debito, Money Credito) {
  delegaCorrente();
  RigaINPS r{alCentesimo(Debito, Credito), Sede, Causale, Matricola, PeriodoDal, PeriodoAl};
  ControlloCampi c = controlloRiga("INPS", r);
  c.numero(QStringLiteral("Codice sede"), Sede, 4)
      .presente(QStringLiteral("Causale contributo"), !Causale.trimmed().isEmpty())
      .testo(QStringLiteral("Causale contributo"), Causale, 4)
      .testo(QStringLiteral("Matricola"), Matricola, 17)
      .cifre(QStringLiteral("Periodo dal"), PeriodoDal, 6)
      .cifre(QStringLiteral("Periodo al"), PeriodoAl, 6);
  if (!c.esito()) return c.esito();
  // This section has no data kept at delega level, so the row goes straight into the delega that
  // has room.
  delegaConPosto(&Delega::inps, righeINPS).inps.append(std::move(r));
  return riuscito();
}

EsitoSemplice ksF24::SezioneRegioni(int Regione, const QString& Tributo, const QString& Rateazione, int anno,
                                    Money Debito, Money Credito) {
  delegaCorrente();
  RigaRegioni r{alCentesimo(Debito, Credito), Regione, Tributo, Rateazione, anno};
  ControlloCampi c = controlloRiga("Regioni", r);
  // A region of 0 means none was given, and the row is refused. The tax code is checked for length
  // only, as the region is enough to show the row.
  c.presente(QStringLiteral("Codice regione"), Regione != 0)
      .numero(QStringLiteral("Codice regione"), Regione, 2)
      .testo(QStringLiteral("Codice tributo"), Tributo, 4)
      .testo(QStringLiteral("Rateazione"), Rateazione, 4)
      .numero(QStringLiteral("Anno di riferimento"), anno, 4);
  if (!c.esito()) return c.esito();
  delegaConPosto(&Delega::regioni, righeRegioni).regioni.append(std::move(r));
  return riuscito();
}

EsitoSemplice ksF24::SezioneComuni(const QString& Comune, const QString& Tributo, const QString& Rateazione,
                                   int anno, Money Debito, Money Credito, bool Ravvedimento, bool ImmobiliVariati,
                                   bool Acconto, bool Saldo, int NumImmobili, Money Detrazione,
                                   const QString& IdentificativoOperazione) {
  delegaCorrente();
  // The deduction is rounded to the cent like the two amounts, and its check further down reads
  // the rounded value.
  RigaComuni r{alCentesimo(Debito, Credito), Comune, Ravvedimento, ImmobiliVariati, Acconto, Saldo, NumImmobili,
               alCentesimo(Detrazione), Tributo, Rateazione, anno};
  ControlloCampi c = controlloRiga("IMU e altri tributi locali", r);
  c.presente(QStringLiteral("Codice ente/comune"), !Comune.trimmed().isEmpty())
      .testo(QStringLiteral("Codice ente/comune"), Comune, 4)
      .testo(QStringLiteral("Codice tributo"), Tributo, 4)
      .testo(QStringLiteral("Rateazione"), Rateazione, 4)
      .numero(QStringLiteral("Anno di riferimento"), anno, 4)
      .numero(QStringLiteral("Numero immobili"), NumImmobili, 3)
      .importo(QStringLiteral("Detrazione"), r.detrazione)
      .testo(QStringLiteral("Identificativo operazione"), IdentificativoOperazione, 18);
  if (!c.esito()) return c.esito();
  Delega& d = delegaConPosto(&Delega::comuni, righeComuni);
  // The operation identifier is one for each delega: the first row that has one sets it, and later
  // rows leave it as it is.
  if (d.identificativoOperazione.trimmed().isEmpty()) d.identificativoOperazione = IdentificativoOperazione;
  d.comuni.append(std::move(r));
  return riuscito();
}

EsitoSemplice ksF24::SezioneINAIL(qint32 Sede, qint32 Ditta, int CodControllo, const QString& Riferimento,
                                  const QString& Causale, Money Debito, Money Credito) {
  delegaCorrente();
  RigaINAIL r{alCentesimo(Debito, Credito), Sede, Ditta, CodControllo, Riferimento, Causale};
  ControlloCampi c = controlloRiga("INAIL", r);
  // The office stands for the whole row on the form, so 0 is refused; the company and control
  // numbers are only checked for their width.
  c.presente(QStringLiteral("Codice sede"), Sede != 0)
      .numero(QStringLiteral("Codice sede"), Sede, 5)
      .numero(QStringLiteral("Codice ditta"), Ditta, 8)
      .numero(QStringLiteral("C.C."), CodControllo, 2)
      .cifre(QStringLiteral("Numero di riferimento"), Riferimento, 6)
      .testo(QStringLiteral("Causale"), Causale, 1);
  if (!c.esito()) return c.esito();
  delegaConPosto(&Delega::inail, righeINAIL).inail.append(std::move(r));
  return riuscito();
}

EsitoSemplice ksF24::SezioneAltriEnti(int Ente, const QString& Sede, const QString& Causale,
                                      const QString& Posizione, const QString& PeriodoDal, const QString& PeriodoAl,
                                      Money Debito, Money Credito) {
  delegaCorrente();
  RigaAltriEnti r{alCentesimo(Debito, Credito), Sede, Causale, Posizione, PeriodoDal, PeriodoAl};
  ControlloCampi c = controlloRiga("Altri enti", r);
  // The row is shown by its amounts, so one of them must not be zero. The test reads the rounded
  // values: a debit of 0.004 with no credit becomes 0.00 and is refused.
  c.presente(QStringLiteral("Importo a debito o a credito"), r.debito != Money() || r.credito != Money())
      .numero(QStringLiteral("Codice ente"), Ente, 4)
      .testo(QStringLiteral("Codice sede"), Sede, 5)
      .testo(QStringLiteral("Causale contributo"), Causale, 4)
      .cifre(QStringLiteral("Codice posizione"), Posizione, 9)
      .cifre(QStringLiteral("Periodo dal"), PeriodoDal, 6)
      .cifre(QStringLiteral("Periodo al"), PeriodoAl, 6);
  if (!c.esito()) return c.esito();
  Delega& d = delegaConPosto(&Delega::altriEnti, righeAltriEnti);
  // The body's code is not part of the row but of the delega, where 0 means not set yet: the first
  // row with a code sets it.
  if (d.ente == 0) d.ente = Ente;
  d.altriEnti.append(std::move(r));
  return riuscito();
}

// A negative index means that no delega has been started, a mistake of the calling code and not of
// the data, hence the exception. The reference must not be kept across a call that adds to the
// list, which may move the elements.
Delega& ksF24::delegaCorrente() {
  if (corrente_ < 0) throw std::logic_error("ksF24: nessuna delega, manca AggiungiDelega");
  return deleghe_[corrente_];
}

// The contributor's holder rule reads the supply kind.
Delega& ksF24::delegaDelContribuente() {
  // Tests whether a kind was given, not its value: kind 0 is valid and passes. impostaTitolare
  // counts on this when it reads the kind.
  if (!addebito_) throw std::logic_error("ksF24: il contribuente prima di Fornitura");
  return delegaCorrente();
}

// Decides whose account is debited: the contributor's for kinds 0 and 1, the supplier's for kind
// 2. With other kinds the holder's type and tax code stay as they are.
void ksF24::impostaTitolare(Delega& delega) const {
  switch (*addebito_) {
    case 0:
    case 1:
      delega.conto.tipoTitolare = delega.contribuente.tipo;
      delega.conto.cfTitolare = delega.contribuente.codiceFiscale;
      break;
    case 2:
      // The supplier's type is told from its company name: blank means a natural person, as
      // FornitorePF leaves it.
      delega.conto.tipoTitolare = fornitore_.denominazione.trimmed().isEmpty() ? personaFisica : altroSoggetto;
      delega.conto.cfTitolare = fornitore_.codiceFiscale;
      break;
    default: break;
  }
}

// Finds the first delega, from the current one on, whose given section has room, or adds one. With
// a limit of 4, the fifth row of a section opens a second delega, yet the first row of another
// section still goes into the first, because the current index does not move. Deleghe before the
// current one are not filled, even if they have room.
template <typename Riga>
Delega& ksF24::delegaConPosto(QList<Riga> Delega::*sezione, int limite) {
  for (qsizetype i = corrente_; i < deleghe_.size(); ++i)
    if ((deleghe_[i].*sezione).size() < limite) return deleghe_[i];
  // A reference into the list: all the copies must be made before the append, which may move the
  // elements and leave it dangling.
  const Delega& ultima = deleghe_.last();
  // Only the heading is copied. Rows, act and office codes, operation identifier and body's code
  // start empty, so the row that opens the new delega can set its own. The heading is copied as it
  // is now: a later change to the current delega does not reach this one.
  Delega nuova;
  nuova.dataVersamento = ultima.dataVersamento;
  nuova.contribuente = ultima.contribuente;
  nuova.firmatario = ultima.firmatario;
  nuova.coobbligato = ultima.coobbligato;
  nuova.conto = ultima.conto;
  deleghe_.append(std::move(nuova));
  return deleghe_.last();
}

}  // namespace brivanto
