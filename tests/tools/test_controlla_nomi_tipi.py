#!/usr/bin/env python3
"""The check of one name, one type over small source folders: what it must
flag and what it must leave alone."""
import os
import subprocess
import sys
import tempfile
import unittest

CONTROLLO = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'controlla_nomi_tipi.py')


def controlla(files):
    with tempfile.TemporaryDirectory() as cartella:
        for nome, testo in files.items():
            percorso = os.path.join(cartella, nome)
            os.makedirs(os.path.dirname(percorso), exist_ok=True)
            with open(percorso, 'w', encoding='utf-8') as f:
                f.write(testo)
        r = subprocess.run([sys.executable, CONTROLLO, cartella], capture_output=True, text=True)
        return r.returncode, r.stdout


class ControllaNomiTipi(unittest.TestCase):
    def test_due_definizioni_in_due_librerie(self):
        codice, uscita = controlla({
            'contracts/parti.h': 'namespace brivanto {\nstruct Riga {\n  int a;\n};\n}\n',
            'registry/ricevuta.h': '#pragma once\nnamespace brivanto {\n// a comment { \n\nstruct Riga : Base<int> {\n  double b;\n};\n}\n',
        })
        self.assertEqual(codice, 1)
        self.assertIn('brivanto::Riga', uscita)
        self.assertIn('contracts/parti.h:2', uscita)
        self.assertIn('registry/ricevuta.h:5', uscita)

    def test_un_tipo_con_nome_in_un_cpp_fuori_dal_namespace_anonimo(self):
        codice, uscita = controlla({
            'a.h': 'namespace brivanto { class Voce final { int x; }; }\n',
            'b.cpp': 'namespace brivanto {\nnamespace {\nint f();\n}\nenum class Voce : int { uno };\n}\n',
        })
        self.assertEqual(codice, 1, uscita)
        self.assertIn('b.cpp:5', uscita)

    def test_cio_che_non_e_un_conflitto(self):
        codice, uscita = controlla({
            'a.h': 'namespace brivanto {\nstruct Riga { struct Interna { int x; }; };\nclass Altro;\n'
                   'struct Riga;\n}\n',
            # Forward declarations, elaborated types, friends, nested and
            # local types, anonymous namespaces, other namespaces, strings,
            # comments and preprocessor lines.
            'b.cpp': '#include "a.h"\n#define X struct Riga {\nnamespace brivanto {\nnamespace {\n'
                     'struct Riga2 { int y; };\nstruct Interna { int z; };\n}\n'
                     'class Altro { friend struct Riga; struct Interna { int w; }; };\n'
                     'void f() { struct Riga x{}; struct Locale { int q; }; const char* t = "struct Riga {"; '
                     'auto s = R"(struct Riga {)"; }\n'
                     '/* struct Riga { */\n}\n'
                     'namespace brivanto::test { struct Riga { int t; }; }\n'
                     'namespace altro { struct Riga { int u; }; }\n',
            'c.cpp': 'namespace brivanto {\nnamespace {\nstruct Riga2 { double y; };\nstruct Interna { int z; };\n}\n}\n',
        })
        self.assertEqual(codice, 0, uscita)

    # The tests' helpers too: a test program links the program's libraries
    # with them, and a name is one type in the whole tree.
    def test_i_sorgenti_del_programma(self):
        radice = os.path.join(os.path.dirname(__file__), '..', '..')
        cartelle = [os.path.join(radice, c) for c in ('src', 'tests', 'tools', 'benchmarks')]
        r = subprocess.run([sys.executable, CONTROLLO] + cartelle, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout)


if __name__ == '__main__':
    unittest.main()
