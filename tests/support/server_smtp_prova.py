#!/usr/bin/python3
"""A mail server for the tests on 127.0.0.1: aiosmtpd speaking plain SMTP,
STARTTLS (required before anything else) or TLS from the first byte, and
asking for a login when given one, or plain and refusing every message
with a 500 (mode "rifiuto") or every recipient with a 550 (mode
"rifiuto_destinatario"). It prints its port, then writes every
message it takes as a JSON file in the folder, decoded by Python's email
package: envelope, headers, body, attachments, whether TLS carried it. It stops by itself
after five minutes."""
import argparse
import asyncio
import base64
import json
import logging
import os
import ssl
import warnings
from email import message_from_bytes, policy

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def argomenti():
    p = argparse.ArgumentParser()
    p.add_argument("--modo", choices=["semplice", "starttls", "ssl", "rifiuto", "rifiuto_destinatario"],
                   default="semplice")
    p.add_argument("--certificato")
    p.add_argument("--chiave")
    p.add_argument("--utente")
    p.add_argument("--password")
    p.add_argument("--cartella", required=True)
    return p.parse_args()


RIFIUTO = "500 5.7.1 Message refused by the test server"


class Gestore:
    def __init__(self, cartella, rifiuta, rifiuta_destinatari):
        self.cartella = cartella
        self.rifiuta = rifiuta
        self.rifiuta_destinatari = rifiuta_destinatari
        self.numero = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.rifiuta_destinatari:
            return "550 5.1.1 <%s>: casella inesistente" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.rifiuta:
            return RIFIUTO
        messaggio = message_from_bytes(envelope.original_content or envelope.content, policy=policy.default)
        corpo = messaggio.get_body(preferencelist=("html", "plain"))
        self.numero += 1
        dati = {
            "mittente": envelope.mail_from,
            "destinatari": envelope.rcpt_tos,
            "intestazioni": {k: str(v) for k, v in messaggio.items()},
            "tipo": messaggio.get_content_type(),
            "corpo": corpo.get_content() if corpo is not None else "",
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "allegati": [{"nome": parte.get_filename(), "tipo": parte.get_content_type(),
                          "dati": base64.b64encode(parte.get_payload(decode=True)).decode()}
                         for parte in messaggio.iter_attachments()],
        }
        nome = os.path.join(self.cartella, "%04d.json" % self.numero)
        with open(nome + ".tmp", "w", encoding="utf-8") as f:
            json.dump(dati, f, ensure_ascii=False)
        os.replace(nome + ".tmp", nome)
        return "250 OK"


def main():
    a = argomenti()
    # The test's own choices (a login without TLS) are no news to it.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    contesto = None
    if a.certificato:
        contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contesto.load_cert_chain(a.certificato, a.chiave)

    def autentica(server, session, envelope, mechanism, dati):
        giusti = isinstance(dati, LoginPassword) and dati.login.decode() == a.utente and dati.password.decode() == a.password
        return AuthResult(success=giusti, handled=False)

    gestore = Gestore(a.cartella, a.modo == "rifiuto", a.modo == "rifiuto_destinatario")

    def protocollo():
        opzioni = {"hostname": "127.0.0.1"}
        if a.utente:
            opzioni.update(authenticator=autentica, auth_required=True, auth_require_tls=a.modo == "starttls")
        if a.modo == "starttls":
            opzioni.update(tls_context=contesto, require_starttls=True)
        return SMTP(gestore, **opzioni)

    ciclo = asyncio.new_event_loop()
    server = ciclo.run_until_complete(
        ciclo.create_server(protocollo, "127.0.0.1", 0, ssl=contesto if a.modo == "ssl" else None))
    print(server.sockets[0].getsockname()[1], flush=True)
    ciclo.call_later(300, ciclo.stop)
    ciclo.run_forever()


if __name__ == "__main__":
    main()
