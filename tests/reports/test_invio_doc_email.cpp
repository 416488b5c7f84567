// The documents' mail on the demo data, through a real mail server on
// 127.0.0.1: a month of receipts each with its own PDF, a document without
// its PDF, the chosen year's certificate, a name that tries to add a
// header, a server lost mid-run, and a document sent a second time.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "doc_via_email.h"
#include "invio_doc_email.h"
#include "posta_demo.h"

using namespace brivanto;
using test::PostaDemo;

// The tests list documents with DocViaEmail, prepare the ticked ones, and hand them to an
// InvioDocEmail run that talks to the fixture's mail server. Results are checked in the letters
// the server received, the run's lists of sent and unsent documents, and the invioDocumenti table.
// Answers are queued before invia because its questions are asked inside the call, the first being
// whether to start. Where a test needs something to happen mid-run, it hooks the run's pause
// between one document and the next.
TEST_F(PostaDemo, UnMeseDiRicevuteOgnunaConIlSuoPDF) {
  DocViaEmail d = marzo();
  const int spuntate = d.numSelezionati();
  ASSERT_GT(spuntate, 2);
  const InvioPreparato invio = prepara(d);
  EXPECT_EQ(invio.periodo, QStringLiteral("Marzo 2026"));
  ASSERT_EQ(invio.documenti.size(), spuntate);
  InvioDocEmail run(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  c.interazione.risposte = {true};
  EXPECT_TRUE(run.invia(idProfilo));
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Operazione completata! Documenti inviati: %1.").arg(spuntate));
  const auto lettere = server->lettere();
  ASSERT_EQ(lettere.size(), spuntate);
  // Collects the attachments' bytes as a set: its final size equals the number of letters only if
  // no two people were sent the same PDF.
  QSet<QByteArray> allegati;
  for (qsizetype i = 0; i < lettere.size(); ++i) {
    const auto& l = lettere[i];
    // Letter i is compared with document i, so the run must also send in the order of the prepared
    // list.
    const DocumentoEmail& doc = invio.documenti[i];
    EXPECT_EQ(l.destinatari, QStringList{doc.indirizzo});
    EXPECT_EQ(l.intestazioni.value("Subject"), QStringLiteral("Ricevuta di MARZO 2026"));
    EXPECT_TRUE(l.corpo.startsWith(QStringLiteral("Gentile ") + doc.nome.toUpper() + u' ' + doc.cognome.toUpper()));
    ASSERT_EQ(l.allegati.size(), 1);
    EXPECT_EQ(l.allegati[0].tipo, QStringLiteral("application/pdf"));
    EXPECT_EQ(l.allegati[0].nome, QFileInfo(doc.allegato).fileName());
    QFile pdf(doc.allegato);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.allegati[0].dati, pdf.readAll());
    allegati << l.allegati[0].dati;
  }
  EXPECT_EQ(allegati.size(), spuntate);
  EXPECT_EQ(valore(QStringLiteral("select count(*) from invioDocumenti where tipo = 'R'")).toInt(), spuntate);

  // Pressing again asks for each document; a No sends nothing more.
  InvioDocEmail ancora(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  // The single yes starts the run. Nothing is queued for the questions about each document, and
  // these count as No, so the server's total stays as it was.
  c.interazione.risposte = {true};
  EXPECT_TRUE(ancora.invia(idProfilo));
  EXPECT_EQ(server->lettere().size(), spuntate);
  EXPECT_EQ(ancora.nonInviati.size(), spuntate);
  EXPECT_TRUE(ancora.nonInviati[0].contains(QStringLiteral("già inviato il 14/12/2026")));
}

TEST_F(PostaDemo, SenzaPDFNonSiInviaESiDice) {
  DocViaEmail d = marzo();
  InvioPreparato invio = prepara(d);
  ASSERT_GE(invio.documenti.size(), 2);
  QFile::remove(invio.documenti[1].allegato);
  // Two ways of lacking a PDF: document 1 has a path whose file is gone, document 0 has no path at
  // all. Both must be reported as unsent.
  invio.documenti[0].allegato.clear();
  InvioDocEmail run(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  c.interazione.risposte = {true, true, true};
  EXPECT_TRUE(run.invia(idProfilo));
  // A missing PDF costs only its own document: the others still go out, and the closing message
  // gives both the count and the reasons.
  EXPECT_EQ(server->lettere().size(), invio.documenti.size() - 2);
  ASSERT_EQ(run.nonInviati.size(), 2);
  EXPECT_TRUE(run.nonInviati[0].endsWith(QStringLiteral("il PDF del documento non è stato creato")));
  EXPECT_TRUE(ultimoMessaggio().startsWith(
      QStringLiteral("Invio terminato. Documenti inviati: %1 su %2.").arg(invio.documenti.size() - 2).arg(invio.documenti.size())));
  EXPECT_TRUE(ultimoMessaggio().contains(run.nonInviati[1]));
}

TEST_F(PostaDemo, IlServerCadeAMetaEIRestantiNonSonoInviati) {
  DocViaEmail d = marzo();
  const InvioPreparato invio = prepara(d);
  ASSERT_GE(invio.documenti.size(), 3);
  InvioDocEmail run(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  QList<QByteArray> ricevuti;
  // The hook runs after the first letter. It copies the recipients before destroying the server,
  // because the letters are lost with it.
  run.pausa = [&] {
    for (const auto& l : server->lettere()) ricevuti << l.intestazioni.value("To").toUtf8();
    server.reset();
  };
  // Yes to start, then No to going on once the second document fails.
  c.interazione.risposte = {true, false};
  EXPECT_TRUE(run.invia(idProfilo));
  EXPECT_EQ(ricevuti.size(), 1);
  EXPECT_EQ(run.inviati.size(), 1);
  // All but the first are listed as unsent: the second with its address, as the one that met the
  // dead server, and the last as interrupted without being tried. The table must record only the
  // letter that really left.
  ASSERT_EQ(run.nonInviati.size(), invio.documenti.size() - 1);
  EXPECT_TRUE(run.nonInviati[0].contains(invio.documenti[1].indirizzo));
  EXPECT_TRUE(run.nonInviati.last().endsWith(QStringLiteral("invio interrotto")));
  EXPECT_EQ(valore(QStringLiteral("select count(*) from invioDocumenti")).toInt(), 1);
}

TEST_F(PostaDemo, UnNomeConUnACapoNonAggiungeIntestazioni) {
  DocViaEmail d = marzo();
  InvioPreparato invio = prepara(d);
  invio.documenti = invio.documenti.mid(0, 1);
  // Written raw into a header, the line break would end the subject and turn the rest of the name
  // into a Bcc line of its own.
  invio.documenti[0].nome = QStringLiteral("Mario\r\nBcc: spia@altrove.it");
  InvioDocEmail run(c.contesto(), u'R', invio.periodo, invio.documenti);
  // The usual receipt subject carries no name, so a stored text with the name field is needed to
  // bring the line break into a header. The accented letter makes sure a subject that needs
  // encoding is covered too.
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("insert into ModelliEmail (tipo, oggetto, testo) values ('R', ?, ?)"),
                                  {QStringLiteral("Per \\\\NOME\\\\ è l'ora"), QStringLiteral("Ciao")}));
  c.interazione.risposte = {true};
  EXPECT_TRUE(run.invia(idProfilo));
  const auto lettere = server->lettere();
  ASSERT_EQ(lettere.size(), 1);
  EXPECT_EQ(lettere[0].destinatari, QStringList{invio.documenti[0].indirizzo});
  // Checked twice over: no Bcc header, and above, no recipient beyond the document's own. The text
  // after the name must also survive, so the subject may not simply be cut at the line break.
  EXPECT_FALSE(lettere[0].intestazioni.contains(QStringLiteral("Bcc")));
  const QString oggetto = lettere[0].intestazioni.value("Subject");
  EXPECT_TRUE(oggetto.startsWith(QStringLiteral("Per MARIO"))) << oggetto.toStdString();
  EXPECT_TRUE(oggetto.endsWith(QStringLiteral("è l'ora"))) << oggetto.toStdString();
  EXPECT_FALSE(oggetto.contains(u'\n') || oggetto.contains(u'\r'));
}

// Names stored with a backtick for the apostrophe, as the web service and
// older data store them, are written with the apostrophe.
TEST_F(PostaDemo, NomiConIlBacktickConLApostrofo) {
  // The surnames are changed before the list is read, so a surname such as Rossi reaches the
  // letter as D`Rossi and must be written there with an apostrophe.
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("update dipendenti set cognome = 'D`' || cognome")));
  DocViaEmail d = marzo();
  InvioPreparato invio = prepara(d);
  ASSERT_FALSE(invio.documenti.isEmpty());
  invio.documenti = invio.documenti.mid(0, 1);
  InvioDocEmail run(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  c.interazione.risposte = {true};
  EXPECT_TRUE(run.invia(idProfilo));
  const auto lettere = server->lettere();
  ASSERT_EQ(lettere.size(), 1);
  EXPECT_TRUE(lettere[0].corpo.contains(QStringLiteral(" D'"))) << lettere[0].corpo.toStdString();
  EXPECT_FALSE(lettere[0].corpo.contains(u'`')) << lettere[0].corpo.toStdString();
}

TEST_F(PostaDemo, LaCUDellAnnoScelto) {
  // The certificate's file name starts with the tax code, so it is taken from someone who has a
  // mail address; without one there would be nowhere to send it.
  const QString cf = valore(QStringLiteral("select codFiscale from dipendenti where email like '%@%' order by cognome, nome limit 1"));
  QDir cu(cartella.filePath(QStringLiteral("cu")));
  ASSERT_TRUE(cu.mkpath(QStringLiteral(".")));
  // Two years for the same person, with the year inside the contents too, so the attachment itself
  // tells which file was sent.
  for (const char* anno : {"2025", "2026"}) {
    QFile f(cu.filePath(cf + QStringLiteral("_CU_") + QLatin1String(anno) + QStringLiteral("_00001.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("%PDF-1.4 CU ") + anno);
  }
  DocViaEmail d(c.contesto());
  d.tipo = u'U';
  d.cartellaCU = cu.path();
  d.anno = 2025;
  ASSERT_TRUE(d.elenca());
  ASSERT_EQ(d.righe().size(), 1);
  EXPECT_EQ(d.righe()[0].netto, cf + QStringLiteral("_CU_2025_00001.pdf"));
  // Setting the year does not list anything by itself; elenca must run again before the rows can
  // be ticked. One row each time shows that the other year's file is left out.
  d.anno = 2026;
  ASSERT_TRUE(d.elenca());
  ASSERT_EQ(d.righe().size(), 1);
  EXPECT_TRUE(d.spunta(0, true));
  const InvioPreparato invio = prepara(d);
  EXPECT_EQ(invio.periodo, QStringLiteral("Certificazione Unica"));
  // Certificates need their folder passed to the run as well, and the log of the sending is looked
  // for there.
  InvioDocEmail run(c.contesto(), u'U', invio.periodo, invio.documenti, invio.cartellaCU);
  c.interazione.risposte = {true};
  EXPECT_TRUE(run.invia(idProfilo));
  const auto lettere = server->lettere();
  ASSERT_EQ(lettere.size(), 1);
  ASSERT_EQ(lettere[0].allegati.size(), 1);
  EXPECT_EQ(lettere[0].allegati[0].dati, QByteArray("%PDF-1.4 CU 2026"));
  EXPECT_TRUE(lettere[0].corpo.startsWith(QStringLiteral("Gentile ") + d.righe()[0].collaboratore + u','));
  const QStringList log = cu.entryList({QStringLiteral("LOG_INVIO_*.txt")});
  ASSERT_EQ(log.size(), 1);
  QFile f(cu.filePath(log[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("Invio PDF OK. Destinatario: "));
}

TEST_F(PostaDemo, UnaCorsaAllaVoltaEInterruzioneChiesta) {
  DocViaEmail d = marzo();
  const InvioPreparato invio = prepara(d);
  ASSERT_GE(invio.documenti.size(), 3);
  InvioDocEmail run(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  // The pause runs inside invia, so the run is still busy here: a second invia on the same object
  // must be refused, and the stop is only requested, to be confirmed by the second queued yes.
  run.pausa = [&] {
    EXPECT_TRUE(run.inCorso());
    EXPECT_FALSE(run.invia(idProfilo)) << "a second run while one waits";
    run.richiediStop();
  };
  c.interazione.risposte = {true, true};
  EXPECT_TRUE(run.invia(idProfilo));
  EXPECT_FALSE(run.inCorso());
  EXPECT_EQ(server->lettere().size(), 1);
  // The stop question coming straight after the starting one also shows that the refused second
  // run asked nothing.
  EXPECT_EQ(c.interazione.voci[1].testo, QStringLiteral("Sei sicuro di voler interrompere l'invio dei documenti?"));
  // One letter had already gone; every document after it must be listed as unsent rather than
  // silently dropped.
  EXPECT_EQ(run.nonInviati.size(), invio.documenti.size() - 1);
}

// Before the run: the profile, then the question; the refusal names the
// profiles' list only when no profile is chosen.
TEST_F(PostaDemo, SenzaProfiloONoNessunInvio) {
  DocViaEmail d = marzo();
  const InvioPreparato invio = prepara(d);
  InvioDocEmail run(c.contesto(), invio.tipo, invio.periodo, invio.documenti);
  // Zero means no profile chosen. No answer is queued, as the refusal must come before the
  // question, and it names the control the user should go back to.
  EsitoAzione<> esito = run.invia(0);
  ASSERT_FALSE(esito);
  EXPECT_EQ(esito.focus(), QStringLiteral("cNomeProfiloSMTP"));
  EXPECT_EQ(ultimoMessaggio(), QStringLiteral("Specificare un profilo da utilizzare per l'invio!"));
  // With a valid profile the run gets as far as its question; the No ends it as a refusal too, but
  // with no control to point at and no letter sent.
  c.interazione.risposte = {false};
  esito = run.invia(idProfilo);
  ASSERT_FALSE(esito);
  EXPECT_EQ(esito.focus(), QString());
  EXPECT_TRUE(server->lettere().isEmpty());
}
