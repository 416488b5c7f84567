// Draws every built form, offscreen, with the data of a data folder (the
// demo one, tools/dati_demo), to one PNG file a form:
//   istantanee <cartella dati> <cartella immagini>
// Messages and questions are written on the standard output, every question
// answered No, so nothing waits for a person. ISTANTANEE_PUNTI=11 draws them
// with the desktop's font at 11 points, as a desktop set larger shows them.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "ambiente_dati.h"
#include "archivio_zip_libzip.h"
#include "cliente_http_curl.h"
#include "fabbrica_cliente_http_curl.h"
#include "finestra_file.h"
#include "frm_acquista_sms.h"
#include "frm_archivi.h"
#include "frm_atti_contratto.h"
#include "frm_centri_costo.h"
#include "frm_centri_sportivi.h"
#include "frm_certificazioni.h"
#include "frm_consulta_aliquote.h"
#include "frm_conti_correnti.h"
#include "frm_discipline.h"
#include "frm_doc_via_email.h"
#include "frm_editor_modelli.h"
#include "frm_editor_voce.h"
#include "frm_exp_contabilita.h"
#include "frm_help.h"
#include "frm_inail_profili.h"
#include "frm_invio_doc_email.h"
#include "frm_live_update.h"
#include "frm_login.h"
#include "frm_main_sportrick.h"
#include "frm_lul_convalida.h"
#include "frm_lul_gestione.h"
#include "frm_main_new.h"
#include "frm_new_utente.h"
#include "frm_nuovo_modello.h"
#include "frm_opzioni.h"
#include "frm_opzioni_modello.h"
#include "frm_password.h"
#include "frm_privacy.h"
#include "frm_qualifiche.h"
#include "frm_registro_presenze.h"
#include "frm_nuovo_reports.h"
#include "frm_reports_stampe.h"
#include "frm_rimborsi_viaggio.h"
#include "frm_rinnovo_contratti.h"
#include "frm_scelta_contratto.h"
#include "frm_scheda_collaboratore.h"
#include "frm_sedi.h"
#include "frm_sr_compensi.h"
#include "frm_sr_intestazioni.h"
#include "frm_sr_operatori.h"
#include "frm_sms_email.h"
#include "frm_supporto.h"
#include "frm_testo_email.h"
#include "frm_tip.h"
#include "frm_elenco_ricevute.h"
#include "frm_utenti.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lul_bozze.h"
#include "orologio.h"
#include "posta_curl.h"
#include "postazione.h"
#include "programma.h"
#include "riga_comando.h"
#include "schermo_ufficio.h"
#include "schede_cu.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

namespace {

using namespace brivanto;

class Scritta final : public Interazione, public AzioniProgramma {
 public:
  void messaggio(const QString& testo, const QString&, Icona) override {
    std::printf("MESSAGGIO %s\n", qUtf8Printable(testo));
  }
  bool domanda(const QString& testo, const QString&, Icona, bool) override {
    std::printf("DOMANDA %s\n", qUtf8Printable(testo));
    return false;
  }
  bool avviaAggiornatore() override { return false; }
  void apri(const QUrl&) override {}
  void terminaSubito(int codice, const QString&) override { std::exit(codice); }
};

// The main window as large as the screen, or at the size given; a dialog
// at the size it opens with: its form's own, else the size it asks for (as
// centraForm does).
bool salva(QWidget& w, const QString& cartella, const QString& nome, QSize dimensione = {}) {
  w.showNormal();
  if (qobject_cast<QDialog*>(&w) || qobject_cast<QMenu*>(&w)) {
    if (!w.testAttribute(Qt::WA_Resized)) w.adjustSize();
  } else {
    w.setGeometry(QRect(QPoint(), dimensione.isValid() ? dimensione : w.screen()->size()));
  }
  QApplication::processEvents();
  const QString file = QDir(cartella).filePath(nome + QStringLiteral(".png"));
  const bool ok = w.grab().save(file);
  std::printf("%s %s\n", ok ? "scritta" : "NON scritta", qUtf8Printable(file));
  w.hide();
  return ok;
}

// A dialog the start-up would leave waiting for a person is said and
// closed: the snapshots never hang.
void chiudiDialoghiInattesi(QTimer& timer) {
  QObject::connect(&timer, &QTimer::timeout, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      std::printf("DIALOGO %s chiuso\n", qUtf8Printable(d->objectName()));
      d->reject();
    }
  });
  timer.start(100);
}

// The rates of Milano, chosen as a user would.
void scegliMilano(frmAliquote& f) {
  for (const auto& [combo, testo] : {std::pair{"cRegioni", "Lombardia"}, {"cProvince", "Milano"}}) {
    auto* c = f.findChild<QComboBox*>(QLatin1String(combo));
    c->setCurrentIndex(c->findText(QLatin1String(testo)));
  }
}

// Two tips in a folder of their own: the tips file is the club's.
bool salvaSuggerimento(const Contesto& c, const QString& cartella) {
  QTemporaryDir suggerimenti;
  QFile file(suggerimenti.filePath(QStringLiteral("TIPOFDAY.TXT")));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write("Ricevute|Con il pulsante Ricevute crei in una volta le ricevute di tutti i collaboratori del mese.\r\n");
  file.close();
  Sessione sessione = c.sessione;
  sessione.cartellaProgramma = suggerimenti.path();
  frmTip tip({sessione, c.db, c.impostazioni, c.interazione, c.azioni, c.orologio, c.traccia, c.postazione, c.http,
              c.clientiHttp, c.zip, c.posta});
  return tip.carica() && salva(tip, cartella, QStringLiteral("frmTip"));
}

// The options dialog on each of its tabs, the SportRick one included; the
// "Email" tab with the club's profile loaded.
bool salvaOpzioni(const Contesto& c, FinestraPrincipale& principale, const QString& cartella) {
  const quint8 sportRick = std::exchange(c.impostazioni.opzSportRick, quint8(1));
  bool ok = true;
  for (const auto& [scheda, nome] : {std::pair{PaginaOpzioni::backup, "Backup"}, {PaginaOpzioni::stampe, "Stampe"},
                                     {PaginaOpzioni::ricevute, "Ricevute"}, {PaginaOpzioni::sportRick, "SportRick"},
                                     {PaginaOpzioni::email, "Email"}, {PaginaOpzioni::info, "Info"},
                                     {PaginaOpzioni::funzioni, "Funzioni"}}) {
    frmOpzioni opzioni(c, principale, scheda);
    if (scheda == PaginaOpzioni::email) {
      auto* profili = opzioni.findChild<QComboBox*>(QStringLiteral("cNomeProfiloSMTP"));
      profili->setCurrentIndex(0);
      emit profili->activated(0);
    }
    ok = salva(opzioni, cartella, QStringLiteral("frmOpzioni_") + QLatin1String(nome)) && ok;
  }
  c.impostazioni.opzSportRick = sportRick;
  return ok;
}

// The card's payslips tab, where the installation keeps payslips: a
// payslip being composed, its figures worked out as they were typed.
bool salvaBustePaga(const Contesto& c, const QString& cartella) {
  const quint8 buste = std::exchange(c.impostazioni.opzBustePaga, quint8(1));
  frmDip scheda(c, false);
  scheda.findChild<QStackedWidget*>(QStringLiteral("stackTAB"))->setCurrentIndex(4);
  scheda.findChild<QComboBox*>(QStringLiteral("cFissiPaghe"))->setCurrentIndex(1);  // payslip and daily pay
  for (const auto& [campo, testo] : {std::pair{"tCompLordoB", "1.250,00"}, {"tIRPEFB", "187,50"}, {"tAddREGB", "15,20"},
                                     {"tAddCOMB", "6,30"}, {"tTFRB", "86,40"}, {"tNettoB", "1.300,00"},
                                     {"tGGferie", "1"}, {"tFatturaNETTO", "250"}})
    scheda.findChild<QLineEdit*>(QLatin1String(campo))->setText(QString::fromUtf8(testo));
  const bool ok = salva(scheda, cartella, QStringLiteral("frmDip_4"));
  c.impostazioni.opzBustePaga = buste;
  return ok;
}

// A travel-expense sheet as typed, its total worked out.
bool salvaRimborsi(const Contesto& c, const QString& cartella) {
  RimborsiViaggio rimborso(c);
  frmRimborsiAuto scheda(c, rimborso);
  for (const auto& [campo, testo] : {std::pair{"tPercorso", "Roma - Latina (palestra comunale) e ritorno"},
                                     {"tModello", "Fiat Panda 1.2"}, {"tTarga", "AB123CD"}, {"tKM", "136"},
                                     {"tACI", "0,3456"}, {"tGG", "4"}, {"tPedaggi", "12,50"},
                                     {"tVittoAlloggio", "28,00"}, {"tTotRicevute", "2"}}) {
    auto* e = scheda.findChild<QLineEdit*>(QLatin1String(campo));
    e->setText(QString::fromUtf8(testo));
    emit e->editingFinished();
  }
  return salva(scheda, cartella, QStringLiteral("frmRimborsiAuto"));
}

// The web attendance service as the demo club knows it, answered here: the
// rows published are enabled, nothing is recorded online yet. The snapshots
// talk to no server.
class ServizioPresenzeDemo final : public ClienteHttp {
 public:
  Risposta apri(const QUrl& indirizzo, qint64) override {
    Risposta r;
    r.ricevuta = true;
    r.stato = 200;
    r.corpo = indirizzo.path().endsWith(QLatin1String("checkContratto.php")) ? "START|OK|A|stato|END" : "START||END";
    return r;
  }
  // The tabs download no file.
  Scaricamento scarica(const QUrl&, const QString&, qint64, int) override {
    Scaricamento s;
    s.errore = QStringLiteral("nessun file da scaricare");
    return s;
  }
  void annulla() override {}
  void impostaAttesa(int) override {}
};

void scegliTesto(QWidget& w, const char* nome, const char* testo) {
  auto* combo = w.findChild<QComboBox*>(QLatin1String(nome));
  combo->setCurrentIndex(combo->findText(QLatin1String(testo)));
}

// The register's web tabs: March 2026 downloaded for the first centre, its
// enablement verified, and the sector manager's rows.
bool salvaSchedeWEB(frmPresenze& registro, const QString& cartella) {
  auto* schede = registro.findChild<QTabWidget*>(QStringLiteral("tabPresenze"));
  schede->setCurrentIndex(1);
  scegliTesto(registro, "cMesi", "Marzo");
  scegliTesto(registro, "cAnni", "2026");
  registro.findChild<QPushButton*>(QStringLiteral("cmdRecuperaPresenze"))->click();
  bool ok = salva(registro, cartella, QStringLiteral("frmPresenze_Download"));
  schede->setCurrentIndex(2);
  registro.findChild<QPushButton*>(QStringLiteral("cmdVerifica"))->click();
  ok = salva(registro, cartella, QStringLiteral("frmPresenze_Autorizz")) && ok;
  schede->setCurrentIndex(3);
  registro.findChild<QComboBox*>(QStringLiteral("cCollaboratori2"))->setCurrentIndex(0);
  return salva(registro, cartella, QStringLiteral("frmPresenze_Resp")) && ok;
}

// The documents' mail: the receipts of March 2026 of the first centre,
// the sending window and the texts of the receipts.
bool salvaDocumentiEmail(const Contesto& c, const QString& cartella) {
  frmDocViaEmail documenti(c, [] {});
  auto* centri = documenti.findChild<QComboBox*>(QStringLiteral("cCentri"));
  centri->setCurrentIndex(centri->findData(1));
  scegliTesto(documenti, "cAnno", "2026");
  scegliTesto(documenti, "cMesi", "Marzo");
  documenti.riempiElenco();
  bool ok = salva(documenti, cartella, QStringLiteral("frmDocViaEmail"));
  frmInvioDocEmail invio(c, {u'R', QStringLiteral("Marzo 2026"), {}, {}});
  ok = salva(invio, cartella, QStringLiteral("frmInvioDocEmail")) && ok;
  frmTestoEmail testo(c, u'R');
  return salva(testo, cartella, QStringLiteral("frmTestoEmail")) && ok;
}

// The credentials by SMS and e-mail of the first centre's enabled
// collaborators, and the SMS purchase, against the demo service.
bool salvaCredenziali(const Contesto& c, const QString& cartella) {
  ServizioPresenzeDemo servizio;
  const Contesto demo{c.sessione, c.db, c.impostazioni, c.interazione, c.azioni, c.orologio, c.traccia, c.postazione,
                      servizio, c.clientiHttp, c.zip, c.posta};
  frmSMS_EMAIL credenziali(demo);
  credenziali.findChild<QPushButton*>(QStringLiteral("cmdFiltra"))->click();
  bool ok = salva(credenziali, cartella, QStringLiteral("frmSMS_EMAIL"));
  frmAcquistaSMS acquisto(demo);
  return salva(acquisto, cartella, QStringLiteral("frmAcquistaSMS")) && ok;
}

// The receipts screen listing the demo month, March 2026, of the first
// centre's sports contracts.
bool salvaRicevute(const Contesto& c, const QString& cartella) {
  frmRicevuteNEW ricevute(c);
  for (const auto& [combo, testo] : {std::pair{"cAnno", "2026"}, {"cMesi", "Marzo"}}) {
    auto* scelta = ricevute.findChild<QComboBox*>(QLatin1String(combo));
    scelta->setCurrentIndex(scelta->findText(QLatin1String(testo)));
  }
  for (const char* combo : {"cCentri", "cTipiContratto"}) {
    auto* scelta = ricevute.findChild<QComboBox*>(QLatin1String(combo));
    scelta->setCurrentIndex(scelta->findData(1));
  }
  ricevute.findChild<QLineEdit*>(QStringLiteral("tDataPag"))->setText(QStringLiteral("10/04/2026"));
  ricevute.findChild<QPushButton*>(QStringLiteral("cmdVisualizzaRIC"))->click();
  return salva(ricevute, cartella, QStringLiteral("frmRicevuteNEW"));
}

// The attendance register on the demo month, March 2026, of the first
// collaborator with attendance, a contract's row chosen: as a calendar and
// as a table; then its web tabs.
bool salvaPresenze(const Contesto& c, const QString& cartella) {
  QSqlQuery q(c.db.connessione());
  if (!q.exec(QStringLiteral("select idDip, idCentro from presenze order by id")) || !q.next()) return false;
  c.sessione.idDipCorrente = q.value(0).toLongLong();
  ServizioPresenzeDemo servizio;
  frmPresenze registro(
      {c.sessione, c.db, c.impostazioni, c.interazione, c.azioni, c.orologio, c.traccia, c.postazione, servizio,
       c.clientiHttp, c.zip, c.posta});
  auto* centri = registro.findChild<QComboBox*>(QStringLiteral("cCentriP"));
  centri->setCurrentIndex(centri->findData(q.value(1).toInt()));
  for (const auto& [combo, testo] : {std::pair{"cAnniP", "2026"}, {"cMesiP", "Marzo"}}) {
    auto* scelta = registro.findChild<QComboBox*>(QLatin1String(combo));
    scelta->setCurrentIndex(scelta->findText(QLatin1String(testo)));
  }
  for (const char* combo : {"cContrattiP", "cQualificaP"})
    registro.findChild<QComboBox*>(QLatin1String(combo))->setCurrentIndex(0);
  bool ok = salva(registro, cartella, QStringLiteral("frmPresenze"));
  registro.findChild<QPushButton*>(QStringLiteral("cmdTabella"))->click();
  ok = salva(registro, cartella, QStringLiteral("frmPresenze_Tabella")) && ok;
  ok = salvaSchedeWEB(registro, cartella) && ok;
  c.sessione.idDipCorrente = 0;
  return ok;
}

// The CU screen on tax year 2019 with the telematic file chosen, whose
// sender frame is then live.
bool salvaCertificazioni(const Contesto& c, const QString& cartella) {
  struct NessunaScheda final : SchedeAnagraficheCU {
    void apriCollaboratore(qint64) override {}
    void apriCentri(qint64) override {}
  } schede;
  frmCertificazioni cu(c, schede);
  auto* anni = cu.findChild<QComboBox*>(QStringLiteral("cAnni"));
  anni->setCurrentIndex(anni->findText(QStringLiteral("2019")));
  auto* formati = cu.findChild<QComboBox*>(QStringLiteral("listSoftware"));
  formati->setCurrentIndex(formati->findText(QStringLiteral("File telematico AGENZIA DELLE ENTRATE")));
  return salva(cu, cartella, QStringLiteral("frmCertificazioni"));
}

// "Reports & Stampe" as it opens, and with the SEPA report chosen.
bool salvaReports(const Contesto& c, const QString& cartella) {
  frmReports reports(c);
  bool ok = salva(reports, cartella, QStringLiteral("frmReports"));
  auto* lista = reports.findChild<QListWidget*>(QStringLiteral("lRepStandard"));
  const QList<QListWidgetItem*> sepa = lista->findItems(QStringLiteral("Bonifici SEPA"), Qt::MatchExactly);
  if (sepa.isEmpty()) return false;
  lista->setCurrentItem(sepa.first());
  return salva(reports, cartella, QStringLiteral("frmReports_SEPA")) && ok;
}

// The designer of a new personal report with a few fields of each kind.
bool salvaNuovoReports(const Contesto& c, const QString& cartella) {
  frmNuovoReports designer(c, 0);
  const auto scegli = [&designer](const char* lista, const QString& campo) {
    auto* l = designer.findChild<QListWidget*>(QString::fromLatin1(lista));
    const QList<QListWidgetItem*> voci = l->findItems(campo, Qt::MatchExactly);
    if (!voci.isEmpty()) emit l->itemDoubleClicked(voci.first());
  };
  for (const char* campo : {"Cognome", "Nome", "Codice fiscale", "CAP"}) scegli("lCampiCollaboratori", campo);
  for (const char* campo : {"Data di pagamento", "Compenso lordo", "IRPEF", "Compenso netto"})
    scegli("lCampiRicevute", QString::fromUtf8(campo));
  designer.findChild<QLineEdit*>(QStringLiteral("tTitolo"))->setText(QStringLiteral("Compensi per collaboratore"));
  return salva(designer, cartella, QStringLiteral("frmNuovoReports"));
}

// The Libro Unico of last month's receipts of every type under a profile of
// the first centre: the receipts with two ticked, then two of them as
// drafts, the cancelled pages' view, the validation dialog of the drafts,
// and the profile in its screen.
bool salvaLibroUnico(const Contesto& c, const QString& cartella) {
  if (!c.db.strSQL3.esegui(QStringLiteral("insert into INAILsedi (regione, provincia, nome, codiceUnita) values "
                                          "('Lombardia', 'Milano', 'Milano Porta Nuova', '12345')")))
    return false;
  const qint64 sede = c.db.ultimoID(QStringLiteral("INAILsedi"));
  if (!c.db.strSQL3.esegui(QStringLiteral("insert into INAILprofili (tipo, nome, stato, idCentro, regione, provincia, "
                                          "IDsedeINAIL, NumAut, DataAut, PrimoProgr) values ('S', 'Profilo sede', "
                                          "'A', (select min(id) from centriSportivi where deleted = 0), "
                                          "'Lombardia', 'Milano', ?, '2024/17', '2024-01-15', 50)"),
                           {sede}))
    return false;
  const qint64 profilo = c.db.ultimoID(QStringLiteral("INAILprofili"));
  const QDate mese = c.orologio.adesso().date().addMonths(-1);
  frmLibroUnico lul(c);
  auto* tipi = lul.findChild<QComboBox*>(QStringLiteral("cTipiContratto"));
  tipi->setCurrentIndex(tipi->findData(-1));
  auto* anni = lul.findChild<QComboBox*>(QStringLiteral("cAnno"));
  anni->setCurrentIndex(anni->findData(mese.year()));
  lul.findChild<QComboBox*>(QStringLiteral("cMesi"))->setCurrentIndex(mese.month() - 1);
  lul.visualizzaDocumenti();
  auto* elenco = lul.findChild<QAbstractItemView*>(QStringLiteral("listRicevute"))->model();
  QList<qint64> pagine;
  for (int riga = 0; riga < std::min(2, elenco->rowCount()); ++riga) {
    elenco->setData(elenco->index(riga, 0), Qt::Checked, Qt::CheckStateRole);
    if (creaBozzaLUL(c, lul.logica().righe()[riga].idRicevuta, QStringLiteral("C"), profilo, 0) ==
        EsitoBozzaLUL::creata)
      pagine << c.db.ultimoID(QStringLiteral("LibroUnico"));
  }
  bool ok = salva(lul, cartella, QStringLiteral("frmLibroUnico"));
  auto* stato = lul.findChild<QComboBox*>(QStringLiteral("cStato"));
  stato->setCurrentIndex(stato->findData(int('C')));
  ok = salva(lul, cartella, QStringLiteral("frmLibroUnico_bozze")) && ok;
  stato->setCurrentIndex(stato->findData(int('A')));
  ok = salva(lul, cartella, QStringLiteral("frmLibroUnico_annullati")) && ok;
  frmConvalidaLUL convalida(c, profilo, pagine);
  ok = salva(convalida, cartella, QStringLiteral("frmConvalidaLUL")) && ok;
  frmProfiliINAIL profili(c);
  auto* scelta = profili.findChild<QComboBox*>(QStringLiteral("cProfili"));
  scelta->setCurrentIndex(scelta->findText(QStringLiteral("Profilo sede")));
  ok = salva(profili, cartella, QStringLiteral("frmProfiliINAIL")) && ok;
  profili.findChild<QAbstractButton*>(QStringLiteral("cmdVisual"))->click();
  ok = salva(profili, cartella, QStringLiteral("frmProfiliINAIL_modifica")) && ok;
  // A new profile whose office is not listed yet: typed under "Sede non in
  // elenco", ready to be added.
  frmProfiliINAIL nuovo(c);
  const auto scegli = [&nuovo](const char* lista, const QString& testo) {
    auto* l = nuovo.findChild<QComboBox*>(QString::fromLatin1(lista));
    l->setCurrentIndex(l->findText(testo));
  };
  scegli("cProfili", QStringLiteral("<< Crea nuovo profilo >>"));
  scegli("cRegioni", QStringLiteral("Sardegna"));
  scegli("cProvince", QStringLiteral(" Cagliari"));
  nuovo.findChild<QLineEdit*>(QStringLiteral("tNome"))->setText(QStringLiteral("Sede Cagliari"));
  nuovo.findChild<QLineEdit*>(QStringLiteral("tNomeSede"))->setText(QStringLiteral("Cagliari"));
  nuovo.findChild<QLineEdit*>(QStringLiteral("tCodiceUnita"))->setText(QStringLiteral("31100"));
  return salva(nuovo, cartella, QStringLiteral("frmProfiliINAIL_nuova_sede")) && ok;
}

// The support dialog as it opens, and with the direct message's fields.
bool salvaSupporto(const Contesto& c, const QString& cartella) {
  frmSupporto supporto(c, QStringLiteral("Brivanto - Utente: segreteria"));
  bool ok = salva(supporto, cartella, QStringLiteral("frmSupporto"));
  supporto.findChild<QAbstractButton*>(QStringLiteral("cmdMessaggio"))->click();
  return salva(supporto, cartella, QStringLiteral("frmSupporto_Messaggio")) && ok;
}

// The program's file dialog on a folder of a club's files, each type
// named: a folder, a PDF, a list and a document.
bool salvaFinestraFile(const QString& cartella) {
  QTemporaryDir documenti;
  const QDateTime modificato(QDate(2026, 3, 31), QTime(18, 5));
  QDir(documenti.path()).mkdir(QStringLiteral("Ricevute 2026"));
  for (const auto& [nome, byte] : {std::pair{"ricevute_marzo.pdf", 385560}, {"anagrafiche.csv", 4997},
                                   {"Contratto istruttori.odt", 23110}}) {
    QFile file(documenti.filePath(QLatin1String(nome)));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(byte)) return false;
    file.setFileTime(modificato, QFileDevice::FileModificationTime);
  }
  QFileDialog finestra(nullptr, QStringLiteral("Seleziona il file CSV da importare"), documenti.path());
  preparaFinestraFile(finestra);
  finestra.show();
  // The types come from a thread of the dialog's, and the dialog widens
  // to its columns once they are there: drawn then.
  const auto* file = finestra.findChild<QFileSystemModel*>();
  const auto* dettagli = finestra.findChild<QTreeView*>(QStringLiteral("treeView"));
  const auto pronta = [&] {
    const QModelIndex radice = file->index(documenti.path());
    if (file->rowCount(radice) < 4 || dettagli->header()->length() > dettagli->viewport()->width()) return false;
    for (int riga = 0; riga < file->rowCount(radice); ++riga)
      if (file->type(file->index(riga, 0, radice)).isEmpty()) return false;
    return true;
  };
  QElapsedTimer attesa;
  attesa.start();
  while (file && dettagli && !pronta() && attesa.elapsed() < 10000) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
  const QString png = QDir(cartella).filePath(QStringLiteral("finestraFile.png"));
  const bool ok = finestra.grab().save(png);
  std::printf("%s %s\n", ok ? "scritta" : "NON scritta", qUtf8Printable(png));
  finestra.reject();
  return ok;
}

// The updater's window half way through an update: the server chosen, the
// release's information being read.
bool salvaLiveUpdate(const Contesto& c, const QString& cartella) {
  QTemporaryDir programma, dati;
  FrmMAIN live({programma.path(), dati.path(), {}, versioneProgramma(), {}},
               {c.http, c.zip, c.interazione, c.azioni, c.orologio, c.postazione, {}});
  if (!live.avvia()) return false;
  live.mostraDidascalia(didascaliaProdotto(QStringLiteral("BRIVANTO"), versioneProgramma()));
  live.mostraPasso(PassoLiveUpdate::server, {QStringLiteral("[ v ] Server: SERVER-K"), StatoPasso::fatto});
  live.mostraPasso(PassoLiveUpdate::informazioni, {QStringLiteral("[ . ] Lettura informazioni"), StatoPasso::inCorso});
  live.mostraAvanzamento(50);
  return salva(live, cartella, QStringLiteral("FrmMAIN"));
}

}  // namespace

// The pictures of the guide: each snapshot named, at most 760 pixels wide
// and with a palette of 256 colours, so the copies kept in the repository
// stay small.
int riduci(const QString& origine, const QString& destinazione, const QStringList& nomi) {
  QDir().mkpath(destinazione);
  bool ok = true;
  for (const QString& nome : nomi) {
    QImage immagine(QDir(origine).filePath(nome + QStringLiteral(".png")));
    if (immagine.isNull()) {
      std::fprintf(stderr, "Istantanea mancante: %s\n", qUtf8Printable(nome));
      ok = false;
      continue;
    }
    if (immagine.width() > 760) immagine = immagine.scaledToWidth(760, Qt::SmoothTransformation);
    const QString file = QDir(destinazione).filePath(nome + QStringLiteral(".png"));
    const bool scritta = immagine.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).save(file, "PNG", 0);
    std::printf("%s %s\n", scritta ? "scritta" : "NON scritta", qUtf8Printable(file));
    ok = ok && scritta;
  }
  return ok ? 0 : 1;
}

int main(int argc, char* argv[]) {
  // The offscreen screen as a common office one, or of the size asked for:
  // a dialog asks for at most two thirds of it.
  const QTemporaryDir configurazione;
  offscreenComeInUfficio(configurazione.path());
  QApplication app(argc, argv);
  // Qt's own words and the names of the file types in Italian, as the
  // program has them.
  installaTraduzioniQt();
  // What Qt keeps of its dialogs (the columns of the file dialog) neither
  // comes from the user's settings nor goes to them: each run draws them
  // as they first open.
  QTemporaryDir impostazioniQt;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioniQt.path());
  if (const int punti = qEnvironmentVariableIntValue("ISTANTANEE_PUNTI"); punti > 0) {
    QFont carattere = QApplication::font();
    carattere.setPointSize(punti);
    QApplication::setFont(carattere);
  }
  const QStringList arg = app.arguments();
  if (arg.size() >= 4 && arg[1] == QLatin1String("--riduci")) return riduci(arg[2], arg[3], arg.mid(4));
  if (arg.size() != 3) {
    std::fprintf(stderr,
                 "Uso: istantanee <cartella dati> <cartella immagini>\n"
                 "     istantanee --riduci <cartella immagini> <cartella di destinazione> <nome>...\n");
    return 64;
  }
  QDir().mkpath(arg[2]);
  Sessione sessione;
  sessione.cartellaProgramma = arg[1];
  sessione.debugAttivo = true;
  Scritta scritta;
  OrologioDiSistema orologio;
  PostazioneDiSistema postazione;
  Traccia traccia(sessione, orologio, postazione.nomeComputer());
  AmbienteDati db(scritta, scritta);
  Impostazioni impostazioni;
  ClienteHttpCurl http(impostazioni.opzTimeoutWeb);
  const FabbricaClienteHttpCurl clientiHttp(impostazioni.opzTimeoutWeb);
  ArchivioZipLibzip zip;
  PostaCurl posta;
  const Contesto c{sessione, db, impostazioni, scritta, scritta, orologio, traccia, postazione, http, clientiHttp, zip, posta};

  QTimer guardia;
  chiudiDialoghiInattesi(guardia);
  frmMainNEW principale(c);
  if (!principale.avvia()) return 1;
  bool ok = salva(principale, arg[2], QStringLiteral("frmMainNEW"));
  // Also at the window's smallest size.
  ok = salva(principale, arg[2], QStringLiteral("frmMainNEW_minima"), principale.minimumSize()) && ok;
  ModificaContratto modifica{{{2025, 7, 20}, {2026, 6, 30}, {2026, 6, 30}, {}, {}, {}, {}}};
  // The forms, each at the size it opens with.
  const std::pair<QString, std::function<std::unique_ptr<QWidget>()>> forme[] = {
      {"frmCentri", [&c] { return std::make_unique<frmCentri>(c); }},
      // A demo centre loaded for modification.
      {"frmCentri_centro", [&c] {
         auto f = std::make_unique<frmCentri>(c);
         f->mostraCentro(1);
         return f;
       }},
      {"frmContiCorrenti", [&c] { return std::make_unique<frmContiCorrenti>(c, 1, QStringLiteral("Polisportiva Nord")); }},
      {"frmSedi", [&c] { return std::make_unique<frmSedi>(c); }},
      {"frmCcosti", [&c] { return std::make_unique<frmCcosti>(c, false); }},
      {"frmCcostiNEW", [&c] { return std::make_unique<frmCcosti>(c, true); }},
      {"frmQualifiche", [&c] { return std::make_unique<frmQualifiche>(c); }},
      {"frmDisciplineCONI", [&c] { return std::make_unique<frmDisciplineCONI>(c); }},
      {"frmClearDB", [&c] { return std::make_unique<frmClearDB>(c); }},
      {"frmImportAnag", [&c] { return std::make_unique<frmImportAnag>(c); }},
      {"frmRinnovoContratti", [&c] { return std::make_unique<frmRinnovoContratti>(c); }},
      {"frmScadContratti", [&c, &modifica] {
         return std::make_unique<frmScadContratti>(c, 1, u'P', modifica, QStringLiteral("Sportivo"),
                                                   QStringLiteral("Mario Rossi"));
       }},
      {"frmUtenti", [&c] {
         auto f = std::make_unique<frmUtenti>(c);
         auto* utenti = f->findChild<QComboBox*>(QStringLiteral("cUtenti"));
         utenti->setCurrentIndex(utenti->findText(QStringLiteral("segreteria")));
         return f;
       }},
      {"frmNewUtente", [&c] { return std::make_unique<frmNewUtente>(c); }},
      {"frmPassword", [&c] { return std::make_unique<frmPassword>(c, 2, QStringLiteral("segreteria")); }},
      {"frmLogin", [&c] { return std::make_unique<frmLogin>(c); }},
      {"frmSceltaContratto", [] { return std::make_unique<frmSceltaContratto>(); }},
      {"frmModelli", [&c] {
         auto f = std::make_unique<frmModelli>(c);
         auto* modelli = f->findChild<QComboBox*>(QStringLiteral("cContrattiPers"));
         modelli->setCurrentIndex(modelli->findText(QStringLiteral("Contratto istruttori stagione")));
         f->findChild<QAbstractButton*>(QStringLiteral("cmdVisual"))->click();
         return f;
       }},
      {"frmNuovoModello", [&c] { return std::make_unique<frmNuovoModello>(c); }},
      {"frmOpContratti", [&c] { return std::make_unique<frmOpContratti>(c, 1); }},
      {"frmTestoContratto", [&c] { return std::make_unique<frmTestoContratto>(c, 1, 5, false, u'A'); }},
      {"frmExpContabilita", [&c] { return std::make_unique<frmExpContabilita>(c); }},
      {"frmMainSportRick", [&c] { return std::make_unique<frmMainSportRick>(c); }},
      {"frmSR_intestazioni", [&c] { return std::make_unique<frmSR_intestazioni>(c); }},
      // The first centre as if it came from a SportRick heading.
      {"frmSR_Operatori", [&c] {
         c.db.strSQL3.esegui(QStringLiteral("update centriSportivi set idSportRick = '1' where id = "
                                            "(select min(id) from centriSportivi where deleted = 0)"));
         auto f = std::make_unique<frmSR_Operatori>(c);
         f->findChild<QComboBox*>(QStringLiteral("cIntestazioni"))->setCurrentIndex(0);
         return f;
       }},
      {"frmSR_compensi", [&c] {
         auto f = std::make_unique<frmSR_compensi>(c);
         f->findChild<QComboBox*>(QStringLiteral("cIntestazioni"))->setCurrentIndex(0);
         return f;
       }},
  };
  for (const auto& [nome, crea] : forme) {
    const std::unique_ptr<QWidget> forma = crea();
    ok = salva(*forma, arg[2], nome) && ok;
  }

  // The card of a demo collaborator, one picture a tab.
  sessione.idDipCorrente = 1;
  for (int tab = 0; tab < 4; ++tab) {
    frmDip scheda(c, false);
    scheda.findChild<QStackedWidget*>(QStringLiteral("stackTAB"))->setCurrentIndex(tab);
    // The receipts tab fills its year's list and contracts when it is shown.
    // The demo's receipts of March 2025, with the contract of that month.
    if (tab == 3) {
      scheda.findChild<QAbstractButton*>(QStringLiteral("cmdTAB3"))->click();
      for (const auto& [nome, indice] : {std::pair{"cAnnoRif", -1}, {"cAnno", -1}, {"cMesi", 2}, {"cContrattiRIF", 0}}) {
        auto* combo = scheda.findChild<QComboBox*>(QLatin1String(nome));
        combo->setCurrentIndex(indice < 0 ? combo->findText(QStringLiteral("2025")) : indice);
        emit combo->activated(combo->currentIndex());
      }
    }
    ok = salva(scheda, arg[2], QStringLiteral("frmDip_%1").arg(tab)) && ok;
    if (tab == 1) ok = salva(*scheda.findChild<QMenu*>(QStringLiteral("mnuContratti")), arg[2], "mnuContratti") && ok;
  }
  ok = salvaBustePaga(c, arg[2]) && ok;
  ok = salvaRimborsi(c, arg[2]) && ok;
  ok = salvaPresenze(c, arg[2]) && ok;
  ok = salvaRicevute(c, arg[2]) && ok;
  sessione.idDipCorrente = 0;
  frmDip nuovo(c, false);
  ok = salva(nuovo, arg[2], QStringLiteral("frmDip_nuovo")) && ok;

  frmPrivacy privacy(c);
  ok = salva(privacy, arg[2], QStringLiteral("frmPrivacy")) && ok;
  ok = salvaSuggerimento(c, arg[2]) && ok;
  frmHelp guida(db, impostazioni);
  ok = guida.carica(1) && salva(guida, arg[2], QStringLiteral("frmHelp")) && ok;
  ok = salvaOpzioni(c, principale, arg[2]) && ok;
  ok = salvaSupporto(c, arg[2]) && ok;
  ok = salvaLiveUpdate(c, arg[2]) && ok;
  ok = salvaFinestraFile(arg[2]) && ok;
  ok = salvaCertificazioni(c, arg[2]) && ok;
  ok = salvaLibroUnico(c, arg[2]) && ok;
  ok = salvaReports(c, arg[2]) && ok;
  ok = salvaNuovoReports(c, arg[2]) && ok;
  ok = salvaDocumentiEmail(c, arg[2]) && ok;
  ok = salvaCredenziali(c, arg[2]) && ok;
  frmAliquote aliquote(sessione, db, impostazioni, orologio, scritta);
  scegliMilano(aliquote);
  ok = salva(aliquote, arg[2], QStringLiteral("frmAliquote")) && ok;

  principale.close();
  return ok ? 0 : 1;
}
