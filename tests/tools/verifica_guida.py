#!/usr/bin/env python3
"""Keeps the secretary's guide true to the program.

    verifica_guida.py <repository root> [guide]

The rules are those written at the top of docs/guida.md:
- every **"text"** must be a visible text of a form (src/**/*.ui) or lie
  inside one string of the code (adjacent C++ literals joined, as the
  compiler joins them);
- every `tools/...` or `build/bin/...` command must exist (a file, or a
  program the CMake files build); every other `name` must have each of its
  "/"-separated parts, placeholders <...> taken out, inside a code string;
- every picture must exist beside the guide.
Prints each text, command or picture that is missing and exits 1.
"""
import html
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

radice = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
guida = pathlib.Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else radice / "docs" / "guida.md"

LETTERALE = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPE = {"r": "\r", "n": "\n", "t": "\t"}


def senza_commenti(sorgente):
    """The source with its comments blanked, literals kept as they are."""
    fuori, i, n = [], 0, len(sorgente)
    while i < n:
        c = sorgente[i]
        if c in "\"'":
            j = i + 1
            while j < n and sorgente[j] != c and sorgente[j] != "\n":
                j += 2 if sorgente[j] == "\\" else 1
            fuori.append(sorgente[i:j + 1])
            i = j + 1
        elif sorgente.startswith("//", i):
            j = sorgente.find("\n", i)
            i = n if j < 0 else j
        elif sorgente.startswith("/*", i):
            j = sorgente.find("*/", i + 2)
            i = n if j < 0 else j + 2
            fuori.append(" ")
        else:
            fuori.append(c)
            i += 1
    return "".join(fuori)


def stringhe_codice():
    """Every string of the code, adjacent literals joined, escapes read."""
    testi = []
    for percorso in list((radice / "src").rglob("*.cpp")) + list((radice / "src").rglob("*.h")):
        sorgente = senza_commenti(percorso.read_text(encoding="utf-8", errors="replace"))
        corrente, fine = None, 0
        for m in LETTERALE.finditer(sorgente):
            tra = sorgente[fine:m.start()]
            valore = re.sub(r"\\(.)", lambda e: ESCAPE.get(e.group(1), e.group(1)), m.group(1))
            # Two literals with nothing but blanks (or a closing and an opening
            # QStringLiteral) between them are one text.
            if corrente is not None and re.fullmatch(r'\s*(?:\)\s*\+?\s*(?:QStringLiteral\()?)?\s*', tra):
                corrente += valore
            else:
                if corrente is not None:
                    testi.append(corrente)
                corrente = valore
            fine = m.end()
        if corrente is not None:
            testi.append(corrente)
    return testi


def testi_moduli():
    testi = []
    for percorso in (radice / "src").rglob("*.ui"):
        for s in ET.parse(percorso).getroot().iter("string"):
            if s.text:
                testi.append(s.text)
                testi.append(s.text.replace("&", ""))
    return testi


def programmi_cmake():
    nomi = set()
    for percorso in radice.rglob("CMakeLists.txt"):
        if "build" in percorso.relative_to(radice).parts:
            continue
        nomi.update(re.findall(r"add_executable\(\s*([A-Za-z0-9_]+)", percorso.read_text(encoding="utf-8")))
    return nomi


def normalizza(t):
    return " ".join(t.replace("\r", " ").replace("\n", " ").split())


def main():
    if not guida.exists():
        print(f"Manca la guida: {guida}")
        return 1
    testo = guida.read_text(encoding="utf-8")
    # The rules' own comment quotes examples, not the program.
    testo = re.sub(r"<!--.*?-->", "", testo, flags=re.S)
    codice = [normalizza(t) for t in stringhe_codice()]
    moduli = [normalizza(html.unescape(t)) for t in testi_moduli()]
    programmi = programmi_cmake()
    mancanti = []

    for citato in re.findall(r'\*\*"(.+?)"\*\*', testo, flags=re.S):
        t = normalizza(citato)
        if not any(t == m for m in moduli) and not any(t in s for s in codice) and not any(t in m for m in moduli):
            mancanti.append(f'testo non trovato nei moduli né nel codice: "{t}"')

    for nome in re.findall(r"`([^`\n]+)`", testo):
        parti = nome.split()
        comando = parti[0]
        if comando.startswith("tools/"):
            if not (radice / comando).is_file():
                mancanti.append(f"comando inesistente: {comando}")
            continue
        if comando.startswith("build/bin/"):
            if comando[len("build/bin/"):] not in programmi:
                mancanti.append(f"programma che nessun CMakeLists.txt costruisce: {comando}")
            continue
        for parte in nome.split("/"):
            # A placeholder <...> stands for what the program puts there: the
            # pieces around it must be in the code.
            for pezzo in re.split(r"<[^>]*>", parte.strip()):
                if len(pezzo) > 1 and not any(pezzo in s for s in codice):
                    mancanti.append(f"nome di file o cartella non trovato nel codice: {pezzo} (in `{nome}`)")

    for immagine in re.findall(r"!\[[^\]]*\]\(([^)]+)\)", testo):
        if not (guida.parent / immagine).is_file():
            mancanti.append(f"immagine mancante: {guida.parent / immagine}")

    for m in mancanti:
        print(m)
    if mancanti:
        print(f"{len(mancanti)} riferimenti della guida non corrispondono al programma.")
        return 1
    print("La guida corrisponde al programma.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
