#!/usr/bin/python3
"""A loopback SMTP server for the mail tests: stores every message it accepts in a folder.

Listens on 127.0.0.1 on a free port, which it writes to <folder>/port once it listens. Each
message becomes message-<n>.eml (the data as received) and message-<n>.rcpt (the envelope's
recipients, one a line). Recipients at refused.example are refused. It offers AUTH LOGIN and PLAIN
(allowed without TLS since the tests stay on loopback): with --user and --password it requires that
login, without them it refuses every login and takes mail without one. Each AUTH command is added
to <folder>/auth (one a line, as received) before it is answered. With --hold it stores each
message, writes held-<n>, and holds its answer until SIGUSR1 releases the messages held so far.
Ends on SIGTERM or once the --parent process is gone, so a test that dies cannot leave it behind,
however long it ran.
"""
import argparse
import asyncio
import os
import signal

from aiosmtpd.smtp import MISSING, SMTP, AuthResult


class Store:
    def __init__(self, folder, hold):
        self.folder = folder
        self.count = 0
        self.hold = hold
        self.released = asyncio.Event()

    def release(self):
        self.released.set()
        self.released = asyncio.Event()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().endswith("@refused.example"):
            return "550 5.1.1 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "message-%d" % self.count)
        with open(base + ".rcpt.tmp", "w") as rcpt:
            rcpt.write("\n".join(envelope.rcpt_tos) + "\n")
        with open(base + ".eml", "wb") as data:
            data.write(envelope.original_content or envelope.content)
        os.rename(base + ".rcpt.tmp", base + ".rcpt")  # the .rcpt file marks a complete message
        if self.hold:
            released = self.released
            open(os.path.join(self.folder, "held-%d" % self.count), "w").close()
            await released.wait()
        return "250 OK"

    async def handle_AUTH(self, server, session, envelope, args):
        with open(os.path.join(self.folder, "auth"), "a") as auth:
            auth.write(" ".join(["AUTH"] + args) + "\n")
        return MISSING  # the server goes on to its own handling


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--parent", type=int, required=True)
    parser.add_argument("--hold", action="store_true")
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = args.user is not None and auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
        return AuthResult(success=ok, handled=False)  # handled=False: the server answers 535

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    store = Store(args.folder, args.hold)  # one numbering for every connection

    def make_server():
        return SMTP(store, auth_require_tls=False, auth_required=args.user is not None, authenticator=authenticate)

    server = loop.run_until_complete(loop.create_server(make_server, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]
    with open(os.path.join(args.folder, "port.tmp"), "w") as out:
        out.write(str(port))
    os.rename(os.path.join(args.folder, "port.tmp"), os.path.join(args.folder, "port"))
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_signal_handler(signal.SIGUSR1, store.release)

    def watch_parent():
        if os.getppid() != args.parent:
            loop.stop()
        else:
            loop.call_later(0.5, watch_parent)

    watch_parent()
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
