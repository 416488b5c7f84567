#!/usr/bin/env python3
"""One name, one type: finds a class, struct, union or enum of namespace
brivanto defined in two different files.

Two such definitions linked into one program break the one-definition rule
without a word from the compiler or the linker: the linker keeps one copy of
each inline or template function for both layouts, so code of one type can
run on the other. The check reads the sources as text:

- it counts a definition (a name followed by its body), never a forward
  declaration, an elaborated type in a declaration or a friend;
- types nested in a class or local to a function are not at namespace
  scope and are passed over, and so is everything inside an anonymous
  namespace, which is private to its file;
- a named type at namespace scope of a .cpp file, outside an anonymous
  namespace, counts as much as one in a header: it has external linkage.

Usage: controlla_nomi_tipi.py FOLDER...   (exit code 1 on a clash)
"""
import os
import re
import sys

ESTENSIONI = ('.h', '.hpp', '.cpp', '.cc')
PAROLE_TIPO = {'class', 'struct', 'union', 'enum'}
BASI = {'public', 'private', 'protected', 'virtual', 'final'}


def senza_commenti_e_testi(testo):
    """The source with comments, string and character literals and
    preprocessor lines blanked out; line breaks are kept, so lines still
    count right."""
    fuori = []
    i, n = 0, len(testo)
    inizio_riga = True
    while i < n:
        c = testo[i]
        if inizio_riga and c == '#':
            # A directive runs to the end of the line, continued by '\'.
            while i < n and testo[i] != '\n':
                if testo[i] == '\\' and i + 1 < n and testo[i + 1] == '\n':
                    fuori.append('\n')
                    i += 2
                    continue
                i += 1
            continue
        if c == '\n':
            inizio_riga = True
            fuori.append(c)
            i += 1
            continue
        if c in ' \t\r':
            fuori.append(c)
            i += 1
            continue
        inizio_riga = False
        if testo.startswith('//', i):
            while i < n and testo[i] != '\n':
                i += 1
            continue
        if testo.startswith('/*', i):
            fine = testo.find('*/', i + 2)
            fine = n if fine < 0 else fine + 2
            fuori.append('\n' * testo.count('\n', i, fine))
            i = fine
            continue
        grezzo = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', testo[i:i + 24])
        if grezzo and (i == 0 or not (testo[i - 1].isalnum() or testo[i - 1] == '_')):
            chiusura = ')' + grezzo.group(1) + '"'
            fine = testo.find(chiusura, i + grezzo.end())
            fine = n if fine < 0 else fine + len(chiusura)
            fuori.append(' "" ' + '\n' * testo.count('\n', i, fine))
            i = fine
            continue
        if c in '"\'':
            # A digit separator (1'000'000) is no literal.
            if c == "'" and i > 0 and testo[i - 1].isalnum() and i + 1 < n and testo[i + 1].isalnum():
                fuori.append(' ')
                i += 1
                continue
            j = i + 1
            while j < n and testo[j] != c and testo[j] != '\n':
                j += 2 if testo[j] == '\\' else 1
            fuori.append(' "" ')
            i = j + 1
            continue
        fuori.append(c)
        i += 1
    return ''.join(fuori)


TOKEN = re.compile(r'[A-Za-z_]\w*|::|\d[\w.]*|\S')


def simboli(testo):
    riga = 1
    pos = 0
    for m in TOKEN.finditer(testo):
        riga += testo.count('\n', pos, m.start())
        pos = m.start()
        yield m.group(), riga


def definizioni(percorso):
    """(qualified name, line) of every type defined at namespace scope of
    namespace brivanto, outside anonymous namespaces."""
    with open(percorso, encoding='utf-8', errors='replace') as f:
        toks = list(simboli(senza_commenti_e_testi(f.read())))
    trovate = []
    # One entry per open brace: a namespace's name, '' for an anonymous
    # namespace, None for any other scope (class body, function, init).
    pila = []
    i, n = 0, len(toks)
    attesa = None  # what the next '{' opens
    while i < n:
        t, riga = toks[i]
        if t == 'namespace':
            j = i + 1
            nomi = []
            while j < n and (toks[j][0] == '::' or re.match(r'[A-Za-z_]', toks[j][0])):
                if toks[j][0] != '::' and toks[j][0] != 'inline':
                    nomi.append(toks[j][0])
                j += 1
            if j < n and toks[j][0] == '{':
                pila.append(nomi if nomi else [''])
                i = j + 1
                continue
            i = j  # namespace alias or using namespace
            continue
        if t == 'extern' and i + 2 < n and toks[i + 1][0] == '""' and toks[i + 2][0] == '{':
            pila.append([])  # transparent
            i += 3
            continue
        if t in PAROLE_TIPO and (i == 0 or toks[i - 1][0] not in ('friend', '<', ',', '(')):
            j = i + 1
            if t == 'enum' and j < n and toks[j][0] in ('class', 'struct'):
                j += 1
            while j < n and toks[j][0] in ('alignas', '[', ']'):
                j += 1
            if j < n and re.match(r'[A-Za-z_]', toks[j][0]):
                nome, riga_nome = toks[j]
                k = j + 1
                # Name qualified in place (struct a::B {) is passed over:
                # it is rare and defines nothing new in this scope.
                if k < n and toks[k][0] == 'final':
                    k += 1
                definisce = k < n and toks[k][0] == '{'
                if k < n and toks[k][0] == ':':
                    # Base clause or enum base, up to the body.
                    profondita = 0
                    k += 1
                    while k < n:
                        s = toks[k][0]
                        if s == '<':
                            profondita += 1
                        elif s == '>':
                            profondita -= 1
                        elif profondita == 0 and s in (';', '(', ')', '=', '}'):
                            break
                        elif profondita == 0 and s == '{':
                            definisce = True
                            break
                        k += 1
                if definisce:
                    if all(p is not None for p in pila):
                        percorso_ns = [x for p in pila for x in p]
                        if '' not in percorso_ns and percorso_ns[:1] == ['brivanto']:
                            trovate.append(('::'.join(percorso_ns + [nome]), riga_nome))
                    pila.append(None)
                    i = k + 1
                    continue
        if t == '{':
            pila.append(None)
        elif t == '}':
            if pila:
                pila.pop()
        i += 1
    return trovate


def main(cartelle):
    luoghi = {}
    for cartella in cartelle:
        for radice, _, files in os.walk(cartella):
            for nome in sorted(files):
                if nome.endswith(ESTENSIONI):
                    percorso = os.path.join(radice, nome)
                    for tipo, riga in definizioni(percorso):
                        luoghi.setdefault(tipo, {}).setdefault(percorso, riga)
    doppi = {t: l for t, l in luoghi.items() if len(l) > 1}
    for tipo in sorted(doppi):
        dove = ', '.join('%s:%d' % (p, r) for p, r in sorted(doppi[tipo].items()))
        print('%s definito in più file: %s' % (tipo, dove))
    if doppi:
        print('Due tipi con un nome solo: rinominarne uno (o chiuderlo in un namespace anonimo del suo .cpp).')
        return 1
    print('%d tipi di namespace brivanto, ciascuno definito una volta sola.' % len(luoghi))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or ['src']))
