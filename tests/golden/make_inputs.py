#!/usr/bin/env python3
"""Writes the input files of the golden test into tests/golden/inputs/.

    python3 tests/golden/make_inputs.py

Three groups of files, all made from files in the repository:
  corpus-*.cfg, fixture-*.cfg  copies of the fuzz corpora and the default file
                               as they stood when the golden set was made (a
                               fixed list, so that a growing corpus does not
                               change the set);
  case-*.cfg                   the files that the Open, Save and robustness
                               tests of the window build in their case tables
                               (a Save case's control states written as the
                               file lines that give them);
  random-NNN.cfg               seeded mutations of the default file.
It also writes tests/golden/changed-first.cfg, the file the second scenario
opens before each input.

The output is the same on every run. Rerun it only to add inputs; then
regenerate the expected outputs (see tst_golden.cpp) and review their diff.
"""

import random
import shutil
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
INPUTS = HERE / "inputs"
DEFAULT = (ROOT / "tests/fixtures/default.cfg").read_bytes()
CHANGED = (ROOT / "fuzz/corpus/open/changed.cfg").read_bytes()
SEED = 20240613
RANDOM_FILES = 200

CORPUS_COPIES = {
    "corpus-configtext-default-byte26.cfg": "fuzz/corpus/configtext/default-byte26.cfg",
    "corpus-configtext-default-crlf.cfg": "fuzz/corpus/configtext/default-crlf.cfg",
    "corpus-configtext-default-utf8-mark.cfg": "fuzz/corpus/configtext/default-utf8-mark.cfg",
    "corpus-configtext-default.cfg": "fuzz/corpus/configtext/default.cfg",
    "corpus-configtext-empty.cfg": "fuzz/corpus/configtext/empty.cfg",
    "corpus-configtext-stray-keys.cfg": "fuzz/corpus/configtext/stray-keys.cfg",
    "corpus-open-app-only.cfg": "fuzz/corpus/open/app-only.cfg",
    "corpus-open-changed.cfg": "fuzz/corpus/open/changed.cfg",
    "corpus-open-default.cfg": "fuzz/corpus/open/default.cfg",
    "corpus-open-odd-values.cfg": "fuzz/corpus/open/odd-values.cfg",
    "corpus-open-utf8-mark-crlf.cfg": "fuzz/corpus/open/utf8-mark-crlf.cfg",
    "fixture-default.cfg": "tests/fixtures/default.cfg",
}


def encode(text):
    return text.encode("cp1252")


def with_lines(data, changes):
    """data with the value of each "key=value" replaced; a key data lacks is
    appended as a line (the same edit as the window tests make)."""
    for change in changes:
        line = encode(change)
        key = line[: line.index(b"=") + 1]
        if data.startswith(key):
            at = 0
        else:
            at = data.find(b"\n" + key)
            at = at + 1 if at >= 0 else -1
        if at < 0:
            data += line + b"\n"
            continue
        end = data.index(b"\n", at)
        data = data[:at] + line + data[end:]
    return data


def without_line(data, key):
    key = encode(key)
    at = 0 if data.startswith(key) else data.find(b"\n" + key) + 1
    if at > 0 or data.startswith(key):
        data = data[:at] + data[data.index(b"\n", at) + 1 :]
    return data


def with_crlf(data):
    return data.replace(b"\n", b"\r\n")


def reversed_lines(data):
    lines = data.split(b"\n")[:-1]
    return b"\n".join(reversed(lines)) + b"\n"


def case_files():
    """The files of the window tests' case tables, by name."""
    d = DEFAULT
    # The Open tests' file whose values differ from the window's.
    changed = with_lines(d, [
        "0Dig_Enabled=0", "Ethernet_IP=10.0.0.9", "Wifi_NIC=1", "Ethernet_NIC=2",
        "QScope_Port=80", "Serial_Is_RS232=0", "1Serial_Enabled=1", "1Player_Gain=5.00",
        "1Line_In_1EQ_Bypass=0", "1Line_In_Dyn_Comp=2", "4Out_Mute=1", "Unload_Players=1"])
    comma = ["1Player_Gain=-20,00", "1Line_In_1EQ_QFactor=0,5", "Ducker_Threshold=-5,5",
             "2Player_Gain=1.25", "3Player_Gain=1.234,5", "1Out_1EQ_Freq=1,000"]
    cases = {
        # Open: refused files.
        "open-one-empty-line": b"\n",
        "open-app-other-case": with_lines(changed, ["App=ZOL4_configurator"]),
        "open-app-blank-after": with_lines(changed, ["App=ZOL4_Configurator "]),
        "open-no-app-line": without_line(changed, "App="),
        "open-only-app-line": b"App=ZOL4_Configurator\n",
        "open-ratio-out-of-range": with_lines(changed, ["1Line_In_Dyn_Comp=5"]),
        "open-ratio-negative": with_lines(changed, ["2Line_In_Dyn_Comp=-1"]),
        "open-ratio-not-a-number": with_lines(changed, ["2Line_In_Dyn_Comp=x"]),
        "open-ratio-missing": without_line(changed, "2Line_In_Dyn_Comp="),
        "open-ratio-blank": with_lines(changed, ["1Line_In_Dyn_Comp= 1"]),
        "open-ratio-decimal": with_lines(changed, ["1Line_In_Dyn_Comp=1.0"]),
        # Open: accepted files.
        "open-changed-values": changed,
        "open-lists-other-case": with_lines(d, [
            "1Serial_Parity=even", "1Serial_Duplex=FULL", "2Serial_Parity=oDD",
            "2Serial_Stop_Bits=2"]),
        "open-lists-no-match": with_lines(d, [
            "1Serial_Baud=115200", "1Serial_Data_Bits=7", "1Serial_Parity=None ",
            "Ethernet_NIC=3", "2Serial_Duplex=Full"]),
        "open-list-key-missing": without_line(d, "2Serial_Baud="),
        "open-ratio-positions": with_lines(d, ["1Line_In_Dyn_Comp=1", "2Line_In_Dyn_Comp=2"]),
        "open-port-out-of-range": with_lines(d, ["QScope_Port=70000"]),
        "open-port-0": with_lines(d, ["QScope_Port=0"]),
        "open-port-not-a-number": with_lines(d, ["QScope_Port=abc"]),
        "open-port-empty": with_lines(d, ["QScope_Port="]),
        "open-port-missing": without_line(d, "QScope_Port="),
        "open-gains-and-sends": with_lines(d, [
            "1Player_Gain=0.127", "2Player_Gain=30", "3Player_Gain=0.00", "4Player_Gain=-120",
            "5Player_Gain=abc", "6Player_Gain=", "7Player_Gain=0", "1In_1Out_Mix_Bus1=10",
            "6In_1Out_Mix_Bus1=10", "6In_4Out_Mix_Bus2=10", "1Out_Gain= 1.5 "]),
        "open-eq-filters-dynamics-ducker": with_lines(d, [
            "1Line_In_1EQ_QFactor=", "1Line_In_2EQ_Boost=", "1Line_In_3EQ_Freq=",
            "2Out_Low_Pass_Freq=1234.6", "3Out_High_Pass_Freq=1234.5",
            "1Line_In_Dyn_Threshold=0", "2Line_In_Dyn_Threshold=-95", "Ducker_Hold=12.5",
            "Ducker_Value=1", "1Out_2EQ_Bypass=0", "4Out_High_Pass_Bypass=true"]),
        "open-decimal-comma": with_lines(d, comma),
        "open-decimal-point": with_lines(d, ["1Line_In_1EQ_QFactor=0.10", "1Player_Gain=-1.5"]),
        "open-addresses-and-texts": with_lines(d, [
            "Ethernet_IP=10.0.0.1x", "Ethernet_Subnet=300.1.1.1", "Wifi_IP=a1b2.3c",
            "QScope_IP=", "Wifi_SSID=ABCDEFGHIJKLMNOPQRST", "FTP_Password=a=b c",
            "Current_Show=Caf\u00e9 \u20ac"]),
        "open-rs422-port2-ticked": with_lines(d, ["Serial_Is_RS232=0", "2Serial_Enabled=1"]),
        "open-mode-true": with_lines(d, ["Serial_Is_RS232=true"]),
        "open-digital-io-rows": with_lines(d, [
            "5Dig_IsOutput=1", "5Dig_Inverted=1", "5Dig_DefaultOn=1", "6Dig_IsOutput=1",
            "7Dig_IsOutput=0", "7Dig_DefaultOn=1", "3Dig_Enabled=0", "3Dig_IsOutput=1",
            "3Dig_Inverted=1", "3Dig_DefaultOn=1", "11Dig_Enabled=true", "10Dig_Enabled=01"]),
        "open-ducker-mute-repeats": with_lines(d, [
            "Ducker_Mute_Line1=1", "Ducker_Mute_Line2=1", "2Line_In_Ducker_Mute=1"]),
        "open-crlf": with_crlf(with_lines(d, [
            "Ethernet_IP=10.1.2.3", "Current_Show=show", "Unload_Players=1"])),
        "open-byte-order-mark": b"\xef\xbb\xbf" + with_lines(d, [
            "Unload_Players=1", "Ver=9.9"]),
        "open-lines-reversed": reversed_lines(changed),
        "open-unknown-keys": d + b"Foo=1\n99Player_Gain=5\nPlayer_Gain=3\nx1Player_Gain=4\n",
    }

    # Save: the control states of each case, as the lines that give them.
    addresses = ["Ethernet_DNS", "Ethernet_Gateway", "Wifi_Gateway", "Ethernet_IP", "Wifi_IP",
                 "QScope_IP", "Ethernet_Subnet", "Wifi_Subnet"]
    for k, key in enumerate(addresses):
        cases[f"save-address-{k + 1}-empty"] = with_lines(d, [a + "=" for a in addresses[k:]])
    cases.update({
        "save-qscope-address-short": with_lines(d, ["QScope_IP=1.2.3"]),
        "save-address-0.0.0.0": with_lines(d, ["Wifi_Gateway=0.0.0.0"]),
        "save-same-interfaces": with_lines(d, ["Ethernet_NIC=2"]),
        "save-address-before-interfaces": with_lines(d, ["Ethernet_NIC=2", "Wifi_IP=1.2"]),
        "save-unset-ethernet-interface": with_lines(d, ["Ethernet_NIC=3"]),
        "save-unset-wifi-interface": with_lines(d, ["Wifi_NIC=0"]),
        "save-unset-baud-port1-enabled": with_lines(d, ["1Serial_Enabled=1",
                                                       "1Serial_Baud=115200"]),
        "save-unset-data-bits-port1-disabled": with_lines(d, ["1Serial_Data_Bits=7"]),
        "save-unset-stop-bits": with_lines(d, ["1Serial_Enabled=1", "1Serial_Stop_Bits=3"]),
        "save-unset-duplex-rs422": with_lines(d, ["Serial_Is_RS232=0", "1Serial_Enabled=1",
                                                 "1Serial_Duplex=Quarter"]),
        "save-unset-duplex-rs232": with_lines(d, ["1Serial_Enabled=1", "1Serial_Duplex=x"]),
        "save-unset-parity-port2": with_lines(d, ["2Serial_Enabled=1", "2Serial_Parity=Mark"]),
        "save-unset-port2-list-rs422": with_lines(d, ["Serial_Is_RS232=0", "2Serial_Enabled=1",
                                                     "2Serial_Baud=1"]),
        "save-unset-lists-file-order": with_lines(d, ["2Serial_Enabled=1", "2Serial_Parity=x",
                                                     "1Serial_Baud=x"]),
        "save-unset-list-before-interfaces": with_lines(d, [
            "Ethernet_NIC=2", "2Serial_Enabled=1", "2Serial_Baud=x"]),
        "save-address-before-unset-list": with_lines(d, ["Wifi_Subnet=", "Wifi_NIC=x"]),
        "save-rs422-port2-lists": with_lines(d, ["2Serial_Enabled=1", "2Serial_Baud=19200",
                                                "Serial_Is_RS232=0"]),
        "save-rs232-port2-box": with_lines(d, ["2Serial_Enabled=1", "1Serial_Enabled=1",
                                              "1Serial_Parity=Even"]),
        "save-ducker-mute-twice": with_lines(d, ["2Line_In_Ducker_Mute=1",
                                                "Ducker_Mute_Line1=1"]),
        "save-digital-io-rows": with_lines(d, [
            "5Dig_IsOutput=1", "5Dig_Inverted=1", "5Dig_DefaultOn=1", "2Dig_Enabled=0",
            "7Dig_DefaultOn=1"]),
        "save-numbers": with_lines(d, [
            "1Player_Gain=0.00", "6In_4Out_Mix_Bus2=-0.5", "4Out_3EQ_QFactor=19.999",
            "2Out_High_Pass_Freq=96001", "QScope_Port=80", "Ducker_Hold=1999"]),
        "save-texts": with_lines(d, [
            "FTP_Username=a b=c", "Wifi_SSID= x ", "Current_Show=Show 1",
            "Wifi_Password=123456789012345678", "Unload_Players=1"]),
    })

    # Robustness: the start file and the bad files that are files (the
    # folder, the device, the pipe and the missing file are not). The long
    # line and the random bytes are shorter than in the window test.
    start = with_lines(d, [
        "3Dig_IsOutput=1", "Ethernet_IP=10.1.2.3", "Wifi_NIC=2", "Serial_Is_RS232=1",
        "2Serial_Enabled=1", "1Serial_Parity=Even", "4Player_Gain=-12.50",
        "2Line_In_Dyn_Comp=2", "3Out_2EQ_Freq=250", "Unload_Players=1"])
    noise = random.Random(7)
    cases.update({
        "robust-start": start,
        "robust-nul-bytes": bytes(64 * 1024),
        "robust-binary": bytes(noise.randrange(256) for _ in range(16 * 1024)),
        "robust-long-line": with_lines(d, ["Current_Show=" + "S" * 64 * 1024]),
        "robust-lf-bytes": b"\n" * 4096,
    })
    return cases


# Values to put into a line, by the kind of the line.
NUMBERS = ["100", "-500", "99999", "1e308", "123456789012345678901234567890", "1,5", "1.005",
           "-0", " 12 ", "", "abc", "nan", "1e3", "inf", "-0.005", "2.675", "0x10", "12.5",
           "1.234,5", "+3", "0,125", ".5", "5.", "--1", "1 000", "-1.5e2"]
FLAGS = ["1", "0", "true", " 1", "01", "2", "", "-1", "yes", "1 "]
RATIOS = ["0", "1", "2", "-1", "3", "01", "+1", "x", " 1", "1.0", "", "2:1"]
ADDRESS_BAD = ["10.0.0.1x", "a.b.c.d", "1.2.3", "256.1.1.1", "1.2.3.4.5", "", "0.0.0.0",
               "01.02.03.04", " 10.0.0.1", "1..2.3", "10.0.0.-1", "192.168.001.010",
               "1.2.3.4 ", "1,2,3,4"]
TEXTS = ["ABCDEFGHIJKLMNOPQRSTUVWXYZ", "a=b=c", " lead and trail ", "", "x", "0123456789012345",
         "tab\there", "Stage Left Main Show"]
LIST_UNKNOWN = ["115200", "7", "Mark", "", " None", "none ", "x", "0", "3", "Halb"]


def kind_of(key):
    name = key.decode("latin-1")
    if name in ("App=", "Ver="):
        return "fixed"
    if name in ("Ethernet_IP=", "Ethernet_Subnet=", "Ethernet_DNS=", "Ethernet_Gateway=",
                "Wifi_IP=", "Wifi_Subnet=", "Wifi_Gateway=", "QScope_IP="):
        return "address"
    if name in ("FTP_Username=", "FTP_Password=", "Wifi_SSID=", "Wifi_Password=",
                "Current_Show="):
        return "text"
    if name.endswith("_NIC=") or "Serial_Baud" in name or "Serial_Data_Bits" in name \
            or "Serial_Stop_Bits" in name or "Serial_Parity" in name or "Serial_Duplex" in name:
        return "list"
    if "Dyn_Comp" in name:
        return "ratio"
    if "Dig_" in name or name.endswith(("_Bypass=", "_Mute=", "Serial_Enabled=")) \
            or name in ("Serial_Is_RS232=", "Unload_Players=") or "Ducker_Mute_Line" in name:
        return "flag"
    return "number"


def random_file(rng):
    lines = DEFAULT.split(b"\n")[:-1]
    whole_file = []  # edits of the bytes, after the lines are joined

    def pick():
        return rng.randrange(len(lines)) if lines else None

    def set_value(i, value):
        key = lines[i][: lines[i].index(b"=") + 1]
        lines[i] = key + value

    def mutate_value(i):
        line = lines[i]
        if b"=" not in line:
            return
        key, old = line[: line.index(b"=") + 1], line[line.index(b"=") + 1 :]
        kind = kind_of(key)
        if kind == "number":
            if rng.random() < 0.3:
                value = f"{rng.uniform(-150, 100000):.3f}".encode()
            else:
                value = rng.choice(NUMBERS).encode()
        elif kind == "flag":
            value = rng.choice(FLAGS).encode()
        elif kind == "ratio":
            # Mostly positions the program reads, so that most files get as
            # far as Save.
            value = rng.choice(RATIOS if rng.random() < 0.3 else ["0", "1", "2"]).encode()
        elif kind == "address":
            if rng.random() < 0.4:
                value = ".".join(str(rng.randrange(256)) for _ in range(4)).encode()
            else:
                value = rng.choice(ADDRESS_BAD).encode()
        elif kind == "text":
            roll = rng.random()
            if roll < 0.2:
                value = bytes(rng.randrange(0x80, 0x100) for _ in range(rng.randrange(1, 20)))
            elif roll < 0.3:
                value = b"ab\rcd"
            else:
                value = rng.choice(TEXTS).encode()
        elif kind == "list":
            roll = rng.random()
            if roll < 0.4 and old:
                value = rng.choice([old.upper(), old.lower(), old.swapcase()])
            elif roll < 0.6:
                value = rng.choice([b"2", b"Even", b"Odd", b"Full", b"19200", b"1"])
            else:
                value = rng.choice(LIST_UNKNOWN).encode()
        else:  # App= and Ver=
            value = rng.choice([b"ZOL4_Configurator", b"zol4_configurator", b"9.9", b""])
        set_value(i, value)

    def find(key):
        for i, line in enumerate(lines):
            if line.startswith(key):
                return i
        return None

    count = rng.randrange(3, 9)
    for _ in range(count):
        roll = rng.random()
        if roll < 0.62:
            i = pick()
            if i is not None:
                mutate_value(i)
        elif roll < 0.68:
            i = pick()
            if i is not None:
                del lines[i]  # a key missing
        elif roll < 0.74:
            i = pick()
            if i is not None and b"=" in lines[i]:
                # The same key twice, the second with another value.
                twin = lines[i]
                lines.insert(rng.randrange(len(lines) + 1), twin)
                mutate_value(i)
        elif roll < 0.79:
            unknown = rng.choice([b"Foo=1", b"99Player_Gain=5", b"Player_Gain=3",
                                  b"ethernet_ip=10.0.0.1", b"junk line without equals",
                                  b"=7", b"13Dig_Enabled=0", b"0Serial_Baud=300"])
            lines.insert(rng.randrange(len(lines) + 1), unknown)
        elif roll < 0.83:
            same = rng.choice([b"1", b"2"])
            for key in (b"Ethernet_NIC=", b"Wifi_NIC="):
                i = find(key)
                if i is not None:
                    set_value(i, same)
        elif roll < 0.87:
            whole_file.append("crlf")
        elif roll < 0.90:
            whole_file.append("lone-cr")
        elif roll < 0.93:
            whole_file.append("byte-order-mark")
        elif roll < 0.95:
            whole_file.append("byte-26")
        elif roll < 0.99:
            whole_file.append("windows-1252")
        elif roll < 0.994:
            i = find(b"App=")
            if i is not None:
                del lines[i]
        elif roll < 0.998:
            i = find(b"App=")
            if i is not None:
                set_value(i, b"zol4_configurator")
        else:
            return b""

    data = b"".join(line + b"\n" for line in lines)
    for edit in whole_file:
        if edit == "crlf":
            data = with_crlf(data)
        elif edit == "lone-cr" and data:
            at = data.find(b"=", rng.randrange(len(data)))
            if at >= 0:
                data = data[: at + 1] + b"\r" + data[at + 1 :]
        elif edit == "byte-order-mark":
            data = b"\xef\xbb\xbf" + data
        elif edit == "byte-26" and data:
            at = rng.randrange(len(data))
            data = data[:at] + b"\x1a" + data[at:]
        elif edit == "windows-1252" and data:
            at = data.find(b"=", rng.randrange(len(data)))
            if at >= 0:
                data = data[: at + 1] + bytes([rng.randrange(0x80, 0x100)]) + data[at + 1 :]
    return data


def main():
    if INPUTS.exists():
        shutil.rmtree(INPUTS)
    INPUTS.mkdir()
    for name, source in CORPUS_COPIES.items():
        shutil.copyfile(ROOT / source, INPUTS / name)
    for name, data in case_files().items():
        (INPUTS / f"case-{name}.cfg").write_bytes(data)
    rng = random.Random(SEED)
    for n in range(RANDOM_FILES):
        (INPUTS / f"random-{n:03d}.cfg").write_bytes(random_file(rng))
    # The second scenario's first file: the corpus' changed file with stop
    # bits the lists hold, so that a Save after it can write.
    first = with_lines(CHANGED, ["1Serial_Stop_Bits=2", "2Serial_Stop_Bits=2"])
    (HERE / "changed-first.cfg").write_bytes(first)


if __name__ == "__main__":
    main()
