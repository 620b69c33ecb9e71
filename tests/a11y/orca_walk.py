#!/usr/bin/python3
"""Presses keys in the running editor with Orca listening, and reports what
Orca said after each key. Started by bus-walk.sh (through orca-session.sh)
inside the session that already holds the X server, the accessibility bus,
the window manager and the editor.

Orca is started here, with a speech server of its own whose sound goes to
a null device (the speech server Orca starts by itself hangs without a sound
server, and Orca with it). Orca is run from a launcher that keeps it apart
from any other Orca on the machine: it does not call itself "orca" (Orca
refuses to start beside a process of that name, and "orca --replace" kills
every one), and its debug log is line-buffered, so that each phrase can be
read as soon as it is spoken.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

QUIET_SECONDS = 2.0  # the log unchanged this long: Orca has said its piece
KEY_WAIT = 20  # at most this long for Orca to settle after a key

LAUNCHER = r'''
import builtins, runpy, sys
debug_file = sys.argv[1]
sys.argv = ["zol-orca", "--debug-file", debug_file] + sys.argv[2:]
# run_path hands back a copy of the script's globals: its functions see the
# ones main() was defined with.
script = runpy.run_path("/usr/bin/orca", run_name="zol_orca")["main"].__globals__
plain_open = builtins.open
def line_buffered(name, mode="r", *args, **kwargs):
    if name == debug_file and "w" in mode:
        return plain_open(name, mode, 1, *args[1:], **kwargs)
    return plain_open(name, mode, *args, **kwargs)
script["open"] = line_buffered
script["otherOrcas"] = lambda: []
script["setProcessName"] = lambda name: False
sys.exit(script["main"]())
'''


# A "SPEECH OUTPUT:" line's phrase: 'Open... push button.'{'established': False}
def phrase(line):
    text = line.split("SPEECH OUTPUT:", 1)[1].strip()
    if text.endswith("}") and "{" in text:
        text = text[:text.rindex("{")]
    if len(text) >= 2 and text[0] == text[-1] and text[0] in "'\"":
        text = text[1:-1]
    return text.strip()


def log(text):
    print(text, flush=True)


class Session:
    def __init__(self, work, editor_pid):
        self.work = work
        self.editor_pid = editor_pid
        self.procs = []
        self.debug = os.path.join(work, "orca-debug.out")
        self.read_at = 0

    # The speech server: a copy of the system's configuration, sound into
    # ALSA's null device, espeak-ng as the voice.
    def start_speech(self):
        conf = os.path.join(self.work, "speechd")
        shutil.copytree("/etc/speech-dispatcher", conf)
        with open(os.path.join(conf, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        alsa = os.path.join(self.work, "alsa.conf")
        with open(alsa, "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.socket = os.path.join(self.work, "speechd.sock")
        env = dict(os.environ, ALSA_CONFIG_PATH=alsa)
        out = open(os.path.join(self.work, "speechd.log"), "w")
        self.procs.append(subprocess.Popen(
            ["speech-dispatcher", "-t", "0", "-c", "unix_socket", "-S", self.socket,
             "-C", conf, "-l", "1"],
            env=env, stdout=out, stderr=subprocess.STDOUT, start_new_session=False))
        deadline = time.monotonic() + 20
        while not os.path.exists(self.socket):
            if time.monotonic() > deadline:
                raise SystemExit("orca-walk: FAIL: the speech server did not start")
            time.sleep(0.1)

    def start_orca(self):
        for key, value in (("org.gnome.desktop.a11y.applications", "screen-reader-enabled"),
                           ("org.gnome.desktop.interface", "toolkit-accessibility")):
            subprocess.run(["gsettings", "set", key, value, "true"], check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + self.socket)
        out = open(os.path.join(self.work, "orca.log"), "w")
        self.procs.append(subprocess.Popen(
            [sys.executable, "-c", LAUNCHER, self.debug], env=env, stdout=out,
            stderr=subprocess.STDOUT))
        deadline = time.monotonic() + 60
        while not self.log_has("SPEECH OUTPUT"):
            if self.procs[-1].poll() is not None:
                raise SystemExit("orca-walk: FAIL: Orca ended at start:\n" +
                                 open(os.path.join(self.work, "orca.log")).read()[-2000:])
            if time.monotonic() > deadline:
                raise SystemExit("orca-walk: FAIL: Orca said nothing within 60 s")
            time.sleep(0.2)
        self.settle()

    def log_has(self, text):
        try:
            with open(self.debug, encoding="utf-8", errors="replace") as f:
                return text in f.read()
        except FileNotFoundError:
            return False

    def size(self):
        try:
            return os.path.getsize(self.debug)
        except FileNotFoundError:
            return 0

    # Waits until Orca's log has not grown for QUIET_SECONDS.
    def settle(self):
        deadline = time.monotonic() + KEY_WAIT
        last, since = self.size(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.size()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET_SECONDS:
                return

    # The phrases spoken since the last call.
    def spoken(self):
        with open(self.debug, "rb") as f:
            f.seek(self.read_at)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self.read_at += end
        lines = data[:end].decode("utf-8", errors="replace").splitlines()
        return [phrase(l) for l in lines if "SPEECH OUTPUT:" in l]

    def editor_window(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.editor_pid), "--name", "ZOL"],
                               capture_output=True, text=True)
            ids = r.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.2)
        raise SystemExit("orca-walk: FAIL: the editor's window did not appear")

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--keys", required=True)
    parser.add_argument("--log", help="copy Orca's debug log here")
    parser.add_argument("--keep-going", action="store_true")
    args = parser.parse_args()

    session = Session(args.work, args.pid)
    failures = []
    try:
        session.start_speech()
        session.start_orca()
        window = session.editor_window()
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
        session.settle()
        heard = session.spoken()
        log("[start] " + " | ".join(heard))
        for number, line in enumerate(open(args.keys, encoding="utf-8"), 1):
            line = line.split("#", 1)[0].strip() if not line.lstrip().startswith(
                ("expect", "reject", "say")) else line.strip()
            if not line:
                continue
            command, _, rest = line.partition(" ")
            if command == "key":
                for key in rest.split():
                    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False)
                    session.settle()
                    heard = session.spoken()
                    log("%-14s %s" % (key, " | ".join(heard) if heard else "(nothing)"))
            elif command in ("expect", "reject"):
                said = " | ".join(heard)
                if (rest in said) != (command == "expect"):
                    failure = "line %d: %s %r, Orca said: %r" % (number, command, rest, said)
                    failures.append(failure)
                    log("orca-walk: FAIL: " + failure)
                    if not args.keep_going:
                        break
            elif command == "say":
                log("== " + rest)
            else:
                raise SystemExit("orca-walk: %s line %d: unknown step %r" %
                                 (args.keys, number, command))
    finally:
        session.stop()
        if args.log and os.path.exists(session.debug):
            shutil.copyfile(session.debug, args.log)
    if failures:
        log("orca-walk: %d check(s) failed" % len(failures))
        return 1
    log("orca-walk: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
