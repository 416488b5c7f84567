#!/usr/bin/python3
"""Writes src/pdf/metriche_font_tabelle.cpp: the character widths of the
standard PDF fonts and the /Differences arrays of the Windows character sets.

Sources (Debian packages, read only here: the program reads no font file):
- Arial and Times New Roman widths: Liberation Sans and Liberation Serif 2.x
  (fonts-liberation2, SIL Open Font License), which share their advance widths.
- Symbol and ZapfDingbats widths and the glyph names: Adobe's core-font AFM
  files and the Adobe Glyph List as carried by libpdfbox2-java (Adobe's
  permissive notice is kept in those files).

Usage: sudo apt-get install fonts-liberation2 libpdfbox2-java
       /usr/bin/python3 tools/genera_metriche_font.py > src/pdf/metriche_font_tabelle.cpp
"""
import re
import struct
import sys
import zipfile

LIBERATION = "/usr/share/fonts/truetype/liberation2/"
PDFBOX = "/usr/share/java/pdfbox2.jar"
RISORSE = "org/apache/pdfbox/resources/"

STILI = ["Regular", "Bold", "Italic", "BoldItalic"]
CODEPAGE = [1252, 1250, 1251, 1253, 1254, 1257]

# Fixed widths of the control codes 0-31, by style (regular, bold, italic, bold italic).
CONTROLLO = {"Sans": [272, 311, 259, 311], "Serif": [333, 333, 333, 333]}


class TrueType:
    """The few tables of a TrueType file that give advance widths."""

    def __init__(self, percorso):
        with open(percorso, "rb") as f:
            self.dati = f.read()
        n = struct.unpack(">H", self.dati[4:6])[0]
        self.tabelle = {}
        for i in range(n):
            voce = self.dati[12 + 16 * i: 28 + 16 * i]
            tag, _, offset, lung = struct.unpack(">4sIII", voce)
            self.tabelle[tag.decode()] = (offset, lung)
        self.avanzamenti = self._hmtx()
        self.mappa = self._cmap()
        self.unita = struct.unpack(">H", self._tabella("head")[18:20])[0]

    def _tabella(self, tag):
        offset, lung = self.tabelle[tag]
        return self.dati[offset: offset + lung]

    def _hmtx(self):
        metriche = struct.unpack(">H", self._tabella("hhea")[34:36])[0]
        hmtx = self._tabella("hmtx")
        return [struct.unpack(">H", hmtx[4 * i: 4 * i + 2])[0] for i in range(metriche)]

    def _cmap(self):
        cmap = self._tabella("cmap")
        n = struct.unpack(">H", cmap[2:4])[0]
        for i in range(n):
            piattaforma, codifica, offset = struct.unpack(">HHI", cmap[4 + 8 * i: 12 + 8 * i])
            if (piattaforma, codifica) == (3, 1):
                return self._formato4(cmap[offset:])
        raise SystemExit("nessuna cmap Unicode")

    @staticmethod
    def _formato4(t):
        segmenti = struct.unpack(">H", t[6:8])[0] // 2
        fine = struct.unpack(">%dH" % segmenti, t[14: 14 + 2 * segmenti])
        base = 16 + 2 * segmenti
        inizio = struct.unpack(">%dH" % segmenti, t[base: base + 2 * segmenti])
        delta = struct.unpack(">%dh" % segmenti, t[base + 2 * segmenti: base + 4 * segmenti])
        pos_range = base + 4 * segmenti
        rng = struct.unpack(">%dH" % segmenti, t[pos_range: pos_range + 2 * segmenti])
        mappa = {}
        for s in range(segmenti):
            for c in range(inizio[s], fine[s] + 1):
                if rng[s] == 0:
                    glifo = (c + delta[s]) & 0xFFFF
                else:
                    p = pos_range + 2 * s + rng[s] + 2 * (c - inizio[s])
                    glifo = struct.unpack(">H", t[p: p + 2])[0]
                    glifo = (glifo + delta[s]) & 0xFFFF if glifo else 0
                if glifo:
                    mappa[c] = glifo
        return mappa

    def avanzamento(self, glifo):
        return self.avanzamenti[min(glifo, len(self.avanzamenti) - 1)]


def carattere(codepage, codice):
    """The Unicode character of a byte in a Windows code page; None when undefined."""
    try:
        c = bytes([codice]).decode("cp%d" % codepage)
    except UnicodeDecodeError:
        return None
    return None if 0x7F <= ord(c) <= 0x9F else c


def millesimi(avanzamento, unita, arrotonda):
    valore = avanzamento * 1000 / unita
    return int(valore + 0.5) if arrotonda else int(valore)


def larghezze_truetype(font, famiglia, stile, codepage):
    arrotonda = codepage == 1252
    mancante = millesimi(font.avanzamento(0), font.unita, arrotonda)
    riga = [CONTROLLO[famiglia][stile]] * 32
    for codice in range(32, 256):
        c = carattere(codepage, codice)
        glifo = font.mappa.get(ord(c)) if c else None
        riga.append(millesimi(font.avanzamento(glifo), font.unita, arrotonda) if glifo else mancante)
    return riga


def leggi_afm(jar, nome):
    larghezze = {}
    for linea in jar.read(RISORSE + "afm/" + nome).decode("latin-1").splitlines():
        if linea.startswith("C "):
            campi = dict(p.strip().split(" ", 1) for p in linea.split(";") if p.strip())
            codice = int(campi["C"])
            if codice >= 0:
                larghezze[codice] = int(campi["WX"])
    return larghezze


def larghezze_symbol(jar):
    afm = leggi_afm(jar, "Symbol.afm")
    afm[160] = 600
    return [332] * 30 + [600, 600] + [afm.get(c, 600) for c in range(32, 256)]


def larghezze_zapf(jar):
    afm = leggi_afm(jar, "ZapfDingbats.afm")
    return [600] * 32 + [afm.get(c, 0) for c in range(32, 256)]


# Unicode characters whose glyph name is a fixed choice among the Glyph List's.
NOMI_SCELTI = {0x00A0: "space", 0x00AD: "hyphen", 0x0394: "Delta", 0x03A9: "Omega", 0x03BC: "mu"}


def nomi_latini(jar):
    """Glyph names of Adobe's standard Latin character set, as the core fonts carry them."""
    testo = jar.read(RISORSE + "afm/Helvetica.afm").decode("latin-1")
    return set(re.findall(r"; N (\S+) ;", testo))


def nomi_glifi(jar):
    per_codice = {}
    for linea in jar.read(RISORSE + "glyphlist/glyphlist.txt").decode().splitlines():
        if linea.startswith("#"):
            continue
        nome, codici = linea.split(";")
        if " " not in codici:
            per_codice.setdefault(int(codici, 16), []).append(nome)
    return per_codice


def nome_glifo(per_codice, latini, carattere_unicode):
    u = ord(carattere_unicode)
    if u in NOMI_SCELTI:
        return NOMI_SCELTI[u]
    nomi = per_codice[u]
    preferenze = (lambda n: n.startswith("afii"), lambda n: n.endswith("commaaccent"), lambda n: n in latini)
    for preferito in preferenze:
        scelti = [n for n in nomi if preferito(n)]
        if scelti:
            return scelti[0]
    # Otherwise the shortest plain name: "dcroat" before "dmacron", "sigma1" before "sigmafinal".
    return min(nomi, key=lambda n: (len(n), n))


def differenze(per_codice, latini, codepage):
    parti = ["[128"]
    saltato = False
    for codice in range(128, 256):
        c = carattere(codepage, codice)
        if c is None:
            saltato = True
            continue
        if saltato:
            parti.append(str(codice))
            saltato = False
        parti.append("/" + nome_glifo(per_codice, latini, c))
    return " ".join(parti) + "]"


def righe_cpp(valori, rientro):
    righe = []
    for i in range(0, len(valori), 16):
        righe.append(rientro + ", ".join("%d" % v for v in valori[i: i + 16]) + ",")
    return "\n".join(righe)


def tabella_famiglia(nome_cpp, famiglia):
    blocchi = []
    for stile, nome_stile in enumerate(STILI):
        font = TrueType(LIBERATION + "Liberation%s-%s.ttf" % (famiglia, nome_stile))
        pagine = []
        for cp in CODEPAGE:
            riga = larghezze_truetype(font, famiglia, stile, cp)
            if famiglia == "Sans" and nome_stile == "Italic" and cp == 1251:
                riga[239] = 550
            pagine.append("    {  // %s, code page %d\n%s\n    }," % (nome_stile, cp, righe_cpp(riga, "      ")))
        blocchi.append("  {\n" + "\n".join(pagine) + "\n  },")
    return "const int16_t %s[4][6][256] = {\n%s\n};\n" % (nome_cpp, "\n".join(blocchi))


def main():
    jar = zipfile.ZipFile(PDFBOX)
    per_codice = nomi_glifi(jar)
    latini = nomi_latini(jar)
    out = sys.stdout
    out.write("// Generated by tools/genera_metriche_font.py: do not edit.\n")
    out.write("// Arial and Times New Roman widths from Liberation Sans and Serif 2.x (fonts-liberation2);\n")
    out.write("// Symbol and ZapfDingbats widths and glyph names from Adobe's core-font AFM files and\n")
    out.write("// the Adobe Glyph List (libpdfbox2-java), Copyright Adobe Systems Incorporated.\n")
    out.write("#include \"metriche_font_tabelle.h\"\n\nnamespace pdf {\n\n")
    out.write(tabella_famiglia("kLarghezzeArial", "Sans") + "\n")
    out.write(tabella_famiglia("kLarghezzeTimes", "Serif") + "\n")
    out.write("const int16_t kLarghezzeSymbol[256] = {\n%s\n};\n\n" % righe_cpp(larghezze_symbol(jar), "  "))
    out.write("const int16_t kLarghezzeZapfDingbats[256] = {\n%s\n};\n\n" % righe_cpp(larghezze_zapf(jar), "  "))
    out.write("const char* const kDifferenze[6] = {\n")
    for cp in CODEPAGE:
        out.write("  // code page %d\n  \"%s\",\n" % (cp, differenze(per_codice, latini, cp)))
    out.write("};\n\n}  // namespace pdf\n")


main()
