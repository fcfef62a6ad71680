# A loopback SMTP server for the mail tests: STARTTLS with the test's certificate, AUTH LOGIN only after it,
# a recipient starting with "reject" refused, and every accepted message written as JSON into a folder.
# Arguments: output folder, certificate, key, user, password. Prints the port once it listens; ends when its
# standard input closes (the test ended). For a look by hand: "-" as certificate and key serves without TLS,
# and SMTP_TEST_DELAY (seconds) holds each message back before accepting it.
import asyncio
import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

out_dir, cert, key, user, password = sys.argv[1:6]


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("reject"):
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        await asyncio.sleep(float(os.environ.get("SMTP_TEST_DELAY", "0")))
        msg = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        body = msg.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "mechanism": getattr(session, "tulm_mechanism", ""),
            "headers": {k: str(v) for k, v in msg.items()},
            "body": body.get_content() if body is not None else "",
            "attachments": [
                {"filename": part.get_filename(),
                 "data": base64.b64encode(part.get_payload(decode=True)).decode()}
                for part in msg.iter_attachments()
            ],
        }
        name = os.path.join(out_dir, "%04d.json" % len(os.listdir(out_dir)))
        with open(name + ".tmp", "w") as f:
            json.dump(record, f)
        os.rename(name + ".tmp", name)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    session.tulm_mechanism = mechanism
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user
          and auth_data.password.decode() == password)
    return AuthResult(success=ok, handled=False)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


context = None
if cert != "-":
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
port = free_port()
controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                        authenticator=authenticator, auth_require_tls=context is not None)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
