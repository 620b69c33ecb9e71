#!/usr/bin/python3
"""Presses keys in the running editor with Orca listening, and reports what
Orca said after each key. Started by bus-walk.sh (through orca-session.sh)
inside the session that already holds the X server, the accessibility bus,
the window manager and the editor.

The steps come from a keys file (see orca-session.sh). After a key that is
followed by expect lines, the walk waits until Orca has said each expected
text (or gives up after KEY_WAIT seconds) and then until Orca's log has
been quiet for QUIET_SECONDS, so that what Orca says late under load is
still heard for the key that caused it.

Orca is started here, with a speech server of its own whose sound goes to
a null device (the speech server Orca starts by itself hangs without a sound
server, and Orca with it). Orca is run from a launcher that keeps it apart
from any other Orca on the machine: it does not call itself "orca" (Orca
refuses to start beside a process of that name, and "orca --replace" kills
every one), and its debug log is line-buffered, so that each phrase can be
read as soon as it is spoken.
"""

import argparse
import difflib
import os
import shutil
import signal
import subprocess
import sys
import time

QUIET_SECONDS = 1.0  # the log unchanged this long: Orca has said its piece
KEY_WAIT = 30  # at most this long for Orca to say what a step expects
CUT_AFTER = 170  # {cut}: the input's first lines, the rest missing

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
            # As a single application (-s), not a daemon: it stays the process
            # started here, which stop() ends; a daemon would outlive the walk.
            ["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", self.socket,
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

    # Waits until Orca has said each of texts (in what it said since the
    # last key), then until its log has not grown for QUIET_SECONDS; at most
    # KEY_WAIT seconds in all.
    def settle(self, texts=()):
        deadline = time.monotonic() + KEY_WAIT
        last, since = self.size(), time.monotonic()
        said = " | ".join(self.peek())
        waiting = [t for t in texts if t not in said]
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.size()
            if now != last:
                last, since = now, time.monotonic()
                if waiting:
                    said = " | ".join(self.peek())
                    waiting = [t for t in waiting if t not in said]
            elif not waiting and time.monotonic() - since >= QUIET_SECONDS:
                return

    # The phrases spoken since the last call of spoken(), without taking them.
    def peek(self):
        with open(self.debug, "rb") as f:
            f.seek(self.read_at)
            data = f.read()
        data = data[:data.rfind(b"\n") + 1]
        lines = data.decode("utf-8", errors="replace").splitlines()
        return [phrase(l) for l in lines if "SPEECH OUTPUT:" in l]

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

    # The editor's visible windows with their titles, and which window has
    # the X focus: what a failed check leaves to look at.
    def describe_screen(self):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.editor_pid)],
                           capture_output=True, text=True)
        titles = []
        for window in r.stdout.split():
            t = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                               text=True)
            titles.append("%s %r" % (window, t.stdout.strip()))
        focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
        log("orca-walk: the editor's windows: %s; X focus on %s"
            % ("; ".join(titles) or "(none)", focus.stdout.strip() or "(none)"))

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


    def editor_ended(self):
        """Whether the editor has ended (gone, or a zombie its starter has
        not reaped yet)."""
        try:
            with open("/proc/%d/stat" % self.editor_pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
        except FileNotFoundError:
            return True


def read_steps(path, places):
    """The keys file's steps: (line number, command, argument, the texts the
    expect lines after a key or a typed text wait for)."""
    steps = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        command, _, rest = line.partition(" ")
        if command not in ("key", "type", "expect", "reject", "say", "closed"):
            raise SystemExit("orca-walk: %s line %d: unknown step %r" % (path, number, command))
        for name, value in places.items():
            rest = rest.replace("{%s}" % name, value)
        steps.append([number, command, rest, []])
    awaited = None
    for step in steps:
        if step[1] in ("key", "type"):
            awaited = step[3]
        elif step[1] == "expect" and awaited is not None:
            awaited.append(step[2])
    return steps


def compare(saved, expected_path):
    """None when the saved file holds the expected bytes, else what differs."""
    if not os.path.exists(saved):
        return "no file was saved at %s" % saved
    with open(saved, "rb") as f:
        got = f.read()
    with open(expected_path, "rb") as f:
        expected = f.read()
    if got == expected:
        return None
    diff = difflib.unified_diff(expected.decode("cp1252").splitlines(),
                                got.decode("cp1252", "replace").splitlines(),
                                "expected", "saved", lineterm="", n=0)
    return "the saved file differs from %s:\n    %s" % (
        os.path.basename(expected_path), "\n    ".join(list(diff)[:40]) or "(line ends)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--keys", required=True)
    parser.add_argument("--input", help="a settings file that the keys may open as {input}")
    parser.add_argument("--expected", help="the bytes the keys should save as {saved}")
    parser.add_argument("--log", help="copy Orca's debug log here")
    parser.add_argument("--keep-going", action="store_true")
    args = parser.parse_args()

    # Names of files in the scratch folder, where the editor runs and its
    # file dialogs first open: what a user types there.
    places = {"saved": "orca-saved.cfg", "input": "orca-input.cfg", "cut": "orca-cut.cfg"}
    if args.input:
        shutil.copyfile(args.input, os.path.join(args.work, places["input"]))
        # The input cut short, as a copy stopped in the middle: what Open
        # changes and lists in its details.
        with open(args.input, "rb") as f:
            lines = f.read().splitlines(keepends=True)
        with open(os.path.join(args.work, places["cut"]), "wb") as f:
            f.writelines(lines[:CUT_AFTER])
    steps = read_steps(args.keys, places)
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
        for number, command, rest, awaited in steps:
            if command == "key":
                names = rest.split()
                for i, key in enumerate(names):
                    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False)
                    session.settle(awaited if i == len(names) - 1 else ())
                    heard = session.spoken()
                    log("%-14s %s" % (key, " | ".join(heard) if heard else "(nothing)"))
            elif command == "type":
                # A character at a time, each once Orca has echoed the one
                # before: on a busy machine Qt's bridge hands a key on only
                # after the registry answers, and a key that an open
                # completion list took as it came would otherwise reach it
                # after the list had closed, and be lost.
                heard = []
                for i, character in enumerate(rest):
                    subprocess.run(["xdotool", "type", "--clearmodifiers", "--", character],
                                   check=False)
                    session.settle(awaited if i == len(rest) - 1 else ())
                    heard += session.spoken()
                log("%-14s %s" % ("(typed)", " | ".join(heard) if heard else "(nothing)"))
            elif command in ("expect", "reject"):
                said = " | ".join(heard)
                if (rest in said) != (command == "expect"):
                    failure = "line %d: %s %r, Orca said: %r" % (number, command, rest, said)
                    failures.append(failure)
                    log("orca-walk: FAIL: " + failure)
                    session.describe_screen()
                    if not args.keep_going:
                        break
            elif command == "say":
                log("== " + rest)
            elif command == "closed":
                deadline = time.monotonic() + KEY_WAIT
                while not session.editor_ended() and time.monotonic() < deadline:
                    time.sleep(0.1)
                if session.editor_ended():
                    # bus-walk.sh takes the editor's end as the walk's doing.
                    open(os.path.join(args.work, "editor-closed"), "w").close()
                    log("== the editor has ended")
                else:
                    failures.append("line %d: the editor is still running %d s after it was "
                                    "closed" % (number, KEY_WAIT))
                    log("orca-walk: FAIL: " + failures[-1])
                    break
        else:
            if args.expected:
                difference = compare(os.path.join(args.work, places["saved"]), args.expected)
                if difference:
                    failures.append(difference)
                    log("orca-walk: FAIL: " + difference)
                else:
                    log("== the saved file is the expected one")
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
