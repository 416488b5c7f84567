#pragma once

#include <QString>

#include "esito.h"

// What every HTML or DOC document the program writes shares: values that
// cannot change the page around them, the program comment, the page break
// of each format, and a file name no other run has taken.
namespace brivanto {

// A data value as it goes into a document: its "<", ">", "&" and quotes
// cannot change the page around it.
// A value without any of those characters, nearly every name, is the value
// itself, shared, not a copy.
inline QString html(const QString& valore) {
  for (const QChar c : valore)
    if (c == u'<' || c == u'>' || c == u'&' || c == u'"') return valore.toHtmlEscaped();
  return valore;
}

// An escaped value back as text: "&lt;", "&gt;", "&quot;" and "&amp;" become
// the characters they stand for; any other "&" stays as it is.
QString testoDaHtml(const QString& testo);

// Lines joined by "<br>" (an address block), each line escaped.
QString htmlRighe(const QString& righe);

// "<!-- Brivanto v" + the program version + " -->".
QString commentoVersione();

// Between two documents of one file: a page break the word processor knows
// for "DOC", the page class of the style block for any other format.
QString separatorePagina(const QString& formato);

// The name with "_n" before its extension ("a.pdf" and 2 give "a_2.pdf");
// the name itself for 1.
QString nomeNumerato(const QString& nome, int n);

}  // namespace brivanto
