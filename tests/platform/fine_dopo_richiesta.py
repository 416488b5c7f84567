#!/usr/bin/env python3
"""A process ends cleanly right after its request thread has ended, whatever
the request did: scaricatore_di_prova run many times over (built with
AddressSanitizer, which ends it with a report at a fault), taking turns at a
secure download straight and through a proxy's tunnel, a secure request to
a server it does not trust, and a plain one through the proxy, every server
on 127.0.0.1. Counts the runs that ended cleanly (status 0, the line a
request prints with the outcome expected, nothing on the error output) and
fails unless all did.

    fine_dopo_richiesta.py <scaricatore_di_prova> [runs, 300 by default]
"""
import os
import select
import socket
import ssl
import subprocess
import sys
import tempfile
import threading

CORPO = b"x" * 200_000


def in_ascolto():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(64)
    return s


def servi_sempre(ascolto, gestisci):
    def ciclo():
        while True:
            conn, _ = ascolto.accept()
            threading.Thread(target=gestisci, args=(conn,), daemon=True).start()

    threading.Thread(target=ciclo, daemon=True).start()


def testata(conn):
    """A request's head and what came after it, None when none came."""
    dati = b""
    while b"\r\n\r\n" not in dati:
        pezzo = conn.recv(4096)
        if not pezzo:
            return None
        dati += pezzo
    return dati


def rispondi(conn, letta=b""):
    """Answers a request with CORPO, its head read here or `letta`."""
    try:
        if letta or testata(conn) is not None:
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(CORPO) + CORPO)
    except OSError:
        pass
    finally:
        conn.close()


def server_sicuro(certificato, chiave):
    contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contesto.load_cert_chain(certificato, chiave)
    ascolto = in_ascolto()

    def gestisci(conn):
        try:
            rispondi(contesto.wrap_socket(conn, server_side=True))
        except (OSError, ssl.SSLError):
            conn.close()

    servi_sempre(ascolto, gestisci)
    return ascolto.getsockname()[1]


def inoltra(da, a):
    try:
        while True:
            pronti, _, _ = select.select([da, a], [], [], 60)
            if not pronti:
                return
            for s in pronti:
                dati = s.recv(65536)
                if not dati:
                    return
                (a if s is da else da).sendall(dati)
    except OSError:
        pass
    finally:
        da.close()
        a.close()


def proxy():
    """A proxy that opens the tunnel of a CONNECT and forwards a plain GET
    (to this machine's servers only)."""
    ascolto = in_ascolto()

    def gestisci(conn):
        dati = testata(conn)
        if dati is None:
            conn.close()
            return
        riga = dati.split(b"\r\n", 1)[0].split(b" ")
        if riga[0] == b"CONNECT":
            destinazione = socket.create_connection(("127.0.0.1", int(riga[1].rsplit(b":", 1)[1])))
            conn.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n" + dati.split(b"\r\n\r\n", 1)[1])
            inoltra(conn, destinazione)
        else:
            rispondi(conn, dati)

    servi_sempre(ascolto, gestisci)
    return ascolto.getsockname()[1]


def main():
    programma = sys.argv[1]
    giri = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    cartella = tempfile.TemporaryDirectory()
    certificato = os.path.join(cartella.name, "certificato.pem")
    chiave = os.path.join(cartella.name, "chiave.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", chiave, "-out", certificato], check=True, capture_output=True)
    sicuro = server_sicuro(certificato, chiave)
    tunnel = proxy()
    indirizzo = f"https://127.0.0.1:{sicuro}/EXE.ZIP"
    file = os.path.join(cartella.name, "EXE.ZIP")
    ambiente = dict(os.environ)
    for nome in ("http_proxy", "https_proxy", "all_proxy", "no_proxy",
                 "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY", "SCARICATORE_CORI"):
        ambiente.pop(nome, None)
    ambiente.setdefault("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1")
    con_proxy = {"http_proxy": f"http://127.0.0.1:{tunnel}"}
    fidato = {"SCARICATORE_CERTIFICATI": certificato}
    # (name, arguments, environment, the outcome's start)
    casi = [
        ("sicuro diretto", ["apri", indirizzo, "1000000"], fidato, f"1\t{len(CORPO)}\t"),
        ("sicuro dal proxy", ["scarica", indirizzo, "1000000", file], {**fidato, **con_proxy}, f"1\t{len(CORPO)}\t"),
        ("sicuro non fidato", ["apri", indirizzo, "1000000"], {}, "0\t0\t"),
        ("semplice dal proxy", ["apri", f"http://127.0.0.1:{sicuro}/r", "1000000"], con_proxy, f"1\t{len(CORPO)}\t"),
    ]
    pulite = 0
    for giro in range(giri):
        nome, argomenti, proprio, atteso = casi[giro % len(casi)]
        esito = subprocess.run([programma, *argomenti], env={**ambiente, **proprio}, capture_output=True, timeout=600)
        uscita, errori = esito.stdout.decode(errors="replace"), esito.stderr.decode(errors="replace")
        if esito.returncode == 0 and uscita.startswith(atteso) and uscita.count("\n") == 1 and not errori.strip():
            pulite += 1
        else:
            print(f"giro {giro + 1} ({nome}): stato {esito.returncode}, uscita {uscita.strip()!r}\n{errori}")
    print(f"{pulite} uscite pulite su {giri}")
    return 0 if pulite == giri else 1


if __name__ == "__main__":
    sys.exit(main())
