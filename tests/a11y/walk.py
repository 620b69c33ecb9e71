#!/usr/bin/python3
"""Walks the running editor through the accessibility bus, as a screen reader
or a desktop test robot does, with nothing but the client library (pyatspi).

It walks every page and checks each input control's name, reads and toggles
the grid's check cells, sets a spin box and a text field through their value
and text interfaces, chooses a list item, saves through the Save dialog and
compares the file with the expected bytes. Every fault is reported with its
page and control; the walk goes on past a fault where it can, so one run
shows them all. Exit status 0 only when nothing failed.

Run by bus-walk.sh, which starts the editor on the bus and passes --pid.
"""

import argparse
import difflib
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW_TITLE = "QELT ZOL Configurator"
PAGES = ["Digital IO", "Network", "Q-Scope", "Serial", "DSP", "Misc"]
WAIT = 10  # seconds for any one thing the editor should do

# The names the walk looks controls up by, per page and role.
NAMED = {
    "Network": [(pyatspi.ROLE_TEXT, n) for n in (
        "Ethernet IP address", "Ethernet subnet", "Ethernet gateway", "Ethernet DNS",
        "Wi-Fi IP address", "Wi-Fi subnet", "Wi-Fi gateway", "Wi-Fi access point SSID")],
    "Q-Scope": [(pyatspi.ROLE_SPIN_BUTTON, "Q-Scope server port")],
    "Serial": [(pyatspi.ROLE_COMBO_BOX, "Serial 1 baud rate"),
               (pyatspi.ROLE_CHECK_BOX, "Serial 1 enabled"),
               (pyatspi.ROLE_CHECK_BOX, "Serial 2 enabled")],
    "DSP": [(pyatspi.ROLE_SPIN_BUTTON, "Player %d gain (dB)" % n) for n in range(1, 9)]
           + [(pyatspi.ROLE_CHECK_BOX, "Player %d mute" % n) for n in range(1, 9)],
}
# The grid's setting columns, by their headers, and what each cell is named.
GRID_COLUMNS = {"Enabled": "Channel %d enabled", "Input/Output": "Channel %d direction",
                "Invert": "Channel %d inverted", "Default": "Channel %d default"}

INPUT_ROLES = {
    pyatspi.ROLE_SPIN_BUTTON: "spin box",
    pyatspi.ROLE_TEXT: "text field",
    pyatspi.ROLE_ENTRY: "text field",
    pyatspi.ROLE_PASSWORD_TEXT: "password field",
    pyatspi.ROLE_COMBO_BOX: "list",
    pyatspi.ROLE_CHECK_BOX: "check box",
    pyatspi.ROLE_RADIO_BUTTON: "radio button",
    pyatspi.ROLE_TABLE_CELL: "cell",
}

KEY_DOWN, KEY_UP, KEY_RETURN = "Down", "Up", "Return"


def key_codes():
    """The X server's key code of each key name, from its key map."""
    codes = {}
    mapping = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True)
    for line in mapping.stdout.splitlines():
        number, _, names = line.partition("=")
        for name in names.split():
            codes.setdefault(name, int(number.split()[1]))
    return codes


def press_key(name):
    """Presses and releases a key through the registry, as a keyboard does
    (the registry presses it on the X server, by its key code)."""
    global KEY_CODES
    if KEY_CODES is None:
        KEY_CODES = key_codes()
    pyatspi.Registry.generateKeyboardEvent(KEY_CODES[name], None, pyatspi.KEY_PRESSRELEASE)


KEY_CODES = None

failures = []


LAST = ["the start"]  # what the walk last did, for a fault that stops it


def trace(text):
    LAST[0] = text
    print("walk: " + text, flush=True)


def fail(where, text):
    failures.append("%s: %s" % (where, text))
    print("walk: FAIL: %s: %s" % (where, text), flush=True)


class Stop(Exception):
    """A fault after which the walk cannot go on."""


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(check, timeout=WAIT):
    """Returns check()'s first true value, or None after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        value = check()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.05)


def fresh(acc):
    """The object with its cached properties dropped: what the editor says now."""
    acc.clearCache()
    return acc


def has(acc, state):
    return fresh(acc).getState().contains(state)


def state_names(acc):
    return " ".join(pyatspi.stateToString(s) for s in fresh(acc).getState().getStates())


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def kind(acc):
    return INPUT_ROLES.get(acc.getRole(), acc.getRoleName())


def text_of(acc):
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def action(acc, *names):
    """Does the first of the object's actions named one of names."""
    try:
        actions = acc.queryAction()
    except NotImplementedError:
        return None
    offered = [actions.getName(i) for i in range(actions.nActions)]
    for wanted in names:
        for i, name in enumerate(offered):
            if name.lower() == wanted.lower():
                actions.doAction(i)
                return name
    return None


def action_names(acc):
    try:
        actions = acc.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def list_items(combo):
    return [item for lst in children(combo) for item in children(lst)]


def list_value(combo):
    """The item a list reports as chosen, or None when it reports none."""
    for item in list_items(combo):
        if has(item, pyatspi.STATE_SELECTED):
            return item.name
    return text_of(combo)


def find_editor(pid):
    def app():
        desktop = pyatspi.Registry.getDesktop(0)
        for candidate in children(desktop):
            try:
                if candidate.get_process_id() == pid:
                    for window in children(candidate):
                        if window.name == WINDOW_TITLE:
                            return candidate, window
            except Exception:  # an application that went away meanwhile
                continue
        return None
    def alive():
        try:
            os.kill(pid, 0)
            return True
        except ProcessLookupError:
            return False
    found = wait_until(lambda: app() or (not alive() and "gone"), 60)
    if found == "gone":
        raise Stop("the editor (process %d) ended before it showed its window" % pid)
    if not found:
        raise Stop("the editor (process %d) showed no window named '%s' on the accessibility "
                   "bus within 60 s" % (pid, WINDOW_TITLE))
    return found


def descendants(acc, into_lists=False):
    """Every visible object under acc, depth first; the items of lists only
    if asked (they are the lists' values, not controls)."""
    for child in children(acc):
        if not child.getState().contains(pyatspi.STATE_VISIBLE):
            continue
        yield child
        if child.getRole() == pyatspi.ROLE_COMBO_BOX and not into_lists:
            continue
        if child.getRole() == pyatspi.ROLE_TABLE:
            continue  # cells are reached through the table interface
        yield from descendants(child, into_lists)


def grid_cells(table):
    """(row, column, header, cell) of every cell of a table."""
    grid = table.queryTable()
    headers = []
    for column in range(grid.nColumns):
        header = grid.getColumnHeader(column)
        headers.append(header.name if header is not None else grid.getColumnDescription(column))
    for row in range(grid.nRows):
        for column in range(grid.nColumns):
            cell = grid.getAccessibleAt(row, column)
            if cell is not None:
                yield row, column, headers[column], cell


class Walk:
    def __init__(self, app, window):
        self.app = app
        self.window = window
        self.tabs = []
        self.pages = []
        self.events = []

    # -- pages ---------------------------------------------------------
    def find_pages(self):
        tablist = pyatspi.findDescendant(
            self.window, lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
        if tablist is None:
            raise Stop("the window shows no page tab list")
        self.tablist = tablist
        # The tab list holds its tabs alone, so that "2 of 6" is said.
        self.tabs = list(children(tablist))
        names = [t.name for t in self.tabs]
        if names != PAGES or any(t.getRole() != pyatspi.ROLE_PAGE_TAB for t in self.tabs):
            raise Stop("the tab list holds %s, not the page tabs %s" % (
                ["%s (%s)" % (t.name, t.getRoleName()) for t in self.tabs], PAGES))
        # The pages are panels named after their tabs, in a stack that is
        # layout only (no "layered pane" to hear).
        stack = pyatspi.findDescendant(
            tablist.parent, lambda a: a.getRole() == pyatspi.ROLE_FILLER
            and a.childCount == len(PAGES))
        if stack is None:
            raise Stop("the pages' stack was not found beside the tab list")
        by_name = {p.name: p for p in children(stack) if p.getRole() == pyatspi.ROLE_PANEL}
        if sorted(by_name) != sorted(PAGES):
            raise Stop("the pages are %s, not panels named %s" % (
                ["%s (%s)" % (p.name, p.getRoleName()) for p in children(stack)], PAGES))
        self.pages = [by_name[name] for name in PAGES]
        trace("window '%s' with pages %s" % (self.window.name, ", ".join(names)))

    def show_page(self, name):
        index = PAGES.index(name)
        how = None
        try:
            if self.tablist.querySelection().selectChild(index):
                how = "the tab list's Selection interface"
        except NotImplementedError:
            pass
        if how is None:
            done = action(self.tabs[index], "Press", "Click", "Switch")
            if done is None:
                raise Stop("%s tab: no Selection interface on the tab list and no action on the "
                           "tab (actions: %s)" % (name, action_names(self.tabs[index])))
            how = "the tab's %s action (the tab list has no Selection interface)" % done
        page = self.pages[index]
        if not wait_until(lambda: has(page, pyatspi.STATE_SHOWING)):
            raise Stop("%s page: not shown %d s after its tab was chosen through %s"
                       % (name, WAIT, how))
        trace("%s page shown through %s" % (name, how))
        return page

    # -- names ---------------------------------------------------------
    def check_names(self, name, page):
        """Every input control of the page: a name, its own on the page, and
        not its value."""
        where = "%s page" % name
        controls = []
        for acc in descendants(page):
            if acc.getRole() == pyatspi.ROLE_TABLE:
                controls += [cell for _, _, header, cell in grid_cells(acc)
                             if header in GRID_COLUMNS]
            elif acc.getRole() in INPUT_ROLES:
                controls.append(acc)
        by_name = {}
        empty = []
        named_after_value = []
        no_step = []
        for control in controls:
            label = control.name
            if not label.strip():
                empty.append(control)
            by_name.setdefault(label, []).append(control)
            role = control.getRole()
            if role == pyatspi.ROLE_COMBO_BOX:
                items = [item.name for item in list_items(control)]
                if label in items:
                    named_after_value.append("list '%s'" % label)
                elif list_value(control) is None:
                    fail(where, "list '%s' reports no chosen item (no selected item, no text): "
                         "a screen reader cannot tell its value" % label)
            elif role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON):
                value = text_of(control)
                if label and value == label:
                    named_after_value.append("%s '%s'" % (kind(control), label))
            if role == pyatspi.ROLE_SPIN_BUTTON:
                try:
                    if control.queryValue().minimumIncrement <= 0:
                        no_step.append(label)
                except NotImplementedError:
                    fail(where, "spin box '%s' has no Value interface" % label)
        if empty:
            fail(where, "%d control(s) have no name: %s" % (len(empty), ", ".join(
                "%s (%s)" % (kind(c), describe_place(c)) for c in empty[:5])))
        for label, same in by_name.items():
            if label.strip() and len(same) > 1:
                fail(where, "%d controls share the name '%s' (%s)"
                     % (len(same), label, ", ".join(sorted({kind(c) for c in same}))))
        if named_after_value:
            fail(where, "%d control(s) are named after their value (their chosen item or text): %s"
                 % (len(named_after_value), ", ".join(named_after_value)))
        if no_step:
            fail(where, "%d spin box(es) report a step of 0, so a client's Increase jumps by "
                 "a share of the range: %s" % (len(no_step), ", ".join(
                     "'%s'" % n for n in no_step[:4]) + (", ..." if len(no_step) > 4 else "")))
        for role, wanted in NAMED.get(name, []):
            if wanted not in by_name:
                fail(where, "no %s named '%s'" % (INPUT_ROLES[role], wanted))
            elif all(c.getRole() != role for c in by_name[wanted]):
                fail(where, "'%s' is a %s, not a %s" % (wanted, kind(by_name[wanted][0]),
                                                       INPUT_ROLES[role]))
        trace("%s page: %d input controls checked" % (name, len(controls)))
        return by_name

    def control(self, by_name, role, name):
        """The page's control of that role and name, or None."""
        for control in by_name.get(name, []):
            if control.getRole() == role:
                return control
        return None

    # -- the grid ------------------------------------------------------
    def check_grid(self, page):
        where = "Digital IO page"
        table = pyatspi.findDescendant(page, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
        if table is None:
            fail(where, "no table (the digital I/O grid) on the page")
            return
        columns = {}
        cells = {}
        for row, column, header, cell in grid_cells(table):
            if header in GRID_COLUMNS:
                columns[header] = column
                cells[(row + 1, header)] = cell
        missing = [h for h in GRID_COLUMNS if h not in columns]
        if missing:
            fail(where, "the grid has no column headed %s" % ", ".join("'%s'" % h for h in missing))
            return
        wrong = []
        for (channel, header), cell in sorted(cells.items()):
            wanted = GRID_COLUMNS[header] % channel
            if cell.name != wanted:
                wrong.append("'%s' is named '%s'" % (wanted, cell.name))
        if wrong:
            fail(where, "%d grid cells are not named after their channel and column: %s"
                 % (len(wrong), "; ".join(wrong[:4]) + ("; ..." if len(wrong) > 4 else "")))
        # Qt 6.4's bridge passes "checked" on but never "checkable": a check
        # cell says it can be checked by its role, a check box.
        not_checkable = [h for h in ("Enabled", "Invert")
                         if not has(cells[(1, h)], pyatspi.STATE_CHECKABLE)
                         and cells[(1, h)].getRole() != pyatspi.ROLE_CHECK_BOX]
        if not_checkable:
            fail(where, "the %s cells are not checkable (channel 1: states %s)" % (
                " and ".join(not_checkable), state_names(cells[(1, not_checkable[0])])))

        first = cells[(1, "Enabled")]
        if has(first, pyatspi.STATE_CHECKED):
            trace("'Channel 1 enabled' reads checked")
        else:
            fail(where, "cell 'Channel 1 enabled' (named '%s') does not report checked at "
                 "factory defaults (states: %s)" % (first.name, state_names(first)))

        # Channel 2's cells as a client finds them now (a change may replace
        # the objects of a table's cells).
        def now(header):
            return fresh(table).queryTable().getAccessibleAt(1, columns[header])

        second = cells[(2, "Enabled")]
        before = has(second, pyatspi.STATE_CHECKED)
        names = {h: cells[(2, h)].name for h in GRID_COLUMNS}
        self.events.clear()
        done = action(second, "Toggle", "Press", "Click")
        if done is None:
            fail(where, "cell 'Channel 2 enabled' offers no action (actions: %s)"
                 % action_names(second))
            return
        if wait_until(lambda: has(now("Enabled"), pyatspi.STATE_CHECKED) != before):
            trace("'Channel 2 enabled' toggled through its %s action: now %s"
                  % (done, "checked" if not before else "not checked"))
        else:
            fail(where, "cell 'Channel 2 enabled' (named '%s'): its %s action did not change "
                 "its checked state within %d s (states: %s)"
                 % (second.name, done, WAIT, state_names(now("Enabled"))))
            return
        paths = {second.path, now("Enabled").path}
        if wait_until(lambda: any(path in paths or name == "Channel 2 enabled"
                                  for _, path, _, name in self.events)):
            trace("'Channel 2 enabled' sent its checked-state event")
        else:
            seen = sorted({"%s from %s '%s'" % (kind, role, name)
                           for kind, _, role, name in self.events})
            fail(where, "cell 'Channel 2 enabled' changed without a checked-state event that "
                 "a client can read (events seen: %s)" % (", ".join(seen) or "none"))
        renamed = ["'%s' is now '%s'" % (names[h], now(h).name)
                   for h in GRID_COLUMNS if now(h).name != names[h]]
        if renamed:
            fail(where, "disabling channel 2 changed the names of its cells: %s"
                 % "; ".join(renamed))

    def on_event(self, event):
        # What the event says is kept at once: its source may be gone later.
        source = event.source
        try:
            self.events.append((event.type, source.path, source.getRoleName(), source.name))
        except Exception:  # a source that is gone tells a screen reader nothing
            self.events.append((event.type, None, "an object gone before it could be read", ""))

    # -- values --------------------------------------------------------
    def set_spin(self, page, by_name):
        where = "Q-Scope page"
        spin = self.control(by_name, pyatspi.ROLE_SPIN_BUTTON, "Q-Scope server port")
        if spin is None:
            spins = [c for c in descendants(page) if c.getRole() == pyatspi.ROLE_SPIN_BUTTON]
            if len(spins) != 1:
                fail(where, "cannot set the server port: no single spin box on the page")
                return
            spin = spins[0]
        value = spin.queryValue()
        step = value.minimumIncrement
        if step not in (0, 1):  # a step of 0 is reported with the page's names
            fail(where, "spin box '%s' reports a step of %g, not 1" % (spin.name, step))
        value.currentValue = 7001
        if wait_until(lambda: fresh(spin).queryValue().currentValue == 7001
                      and text_of(spin) == "7001"):
            trace("'%s' set to 7001 through its Value interface" % spin.name)
        else:
            fail(where, "spin box '%s' holds %g ('%s') after its Value interface was given 7001"
                 % (spin.name, fresh(spin).queryValue().currentValue, text_of(spin)))

    def set_text(self, page, by_name, text):
        where = "Network page"
        field = self.control(by_name, pyatspi.ROLE_TEXT, "Wi-Fi access point SSID")
        if field is None:
            field = self.control(by_name, pyatspi.ROLE_TEXT, "Wifi Access Point SSID:")
        if field is None:
            fail(where, "cannot set the Wi-Fi SSID: no such text field")
            return
        try:
            editable = field.queryEditableText()
        except NotImplementedError:
            fail(where, "text field '%s' has no EditableText interface" % field.name)
            return
        editable.setTextContents(text)
        if wait_until(lambda: text_of(fresh(field)) == text):
            trace("'%s' set to '%s' through its EditableText interface" % (field.name, text))
        else:
            fail(where, "text field '%s' holds '%s' after its EditableText interface was given '%s'"
                 % (field.name, text_of(field), text))

    def tick(self, where, box, name):
        if box is None:
            fail(where, "no check box named '%s'" % name)
            return False
        if has(box, pyatspi.STATE_CHECKED):
            return True
        done = action(box, "Toggle", "Press", "Click")
        if done and wait_until(lambda: has(box, pyatspi.STATE_CHECKED)):
            trace("'%s' ticked through its %s action" % (box.name, done))
            return True
        fail(where, "check box '%s' was not ticked by its actions %s"
             % (box.name, action_names(box)))
        return False

    def choose_item(self, page, by_name, wanted):
        """Chooses an item of the Serial 1 baud-rate list: through a Selection
        interface if the list has one, otherwise by keyboard in its opened list."""
        where = "Serial page"
        combo = self.control(by_name, pyatspi.ROLE_COMBO_BOX, "Serial 1 baud rate")
        if combo is None:
            group = pyatspi.findDescendant(page, lambda a: a.getRole() == pyatspi.ROLE_PANEL
                                           and a.name == "Serial 1")
            combos = [c for c in descendants(group)
                      if c.getRole() == pyatspi.ROLE_COMBO_BOX] if group else []
            if not combos:
                fail(where, "cannot choose a baud rate: no list in the 'Serial 1' group")
                return
            combo = combos[0]
        if not wait_until(lambda: has(combo, pyatspi.STATE_ENABLED)):
            fail(where, "list '%s' stays disabled after its port was enabled" % combo.name)
            return
        items = [item.name for item in list_items(combo)]
        if wanted not in items:
            fail(where, "list '%s' has no item '%s' (items: %s)" % (combo.name, wanted, items))
            return
        for holder in [combo] + list(children(combo)):
            try:
                selection = holder.querySelection()
            except NotImplementedError:
                continue
            if selection.selectChild(items.index(wanted)):
                how = "its Selection interface"
                break
        else:
            how = self.choose_by_keyboard(where, combo, wanted)
            if how is None:
                return
        now = wait_until(lambda: wanted if wanted in (list_value(fresh(combo)), combo.name)
                         else None)
        if now:
            trace("'%s' chose '%s' through %s" % (combo.name, wanted, how))
        else:
            fail(where, "list '%s' does not report '%s' after it was chosen through %s "
                 "(reports '%s')" % (combo.name, wanted, how, list_value(combo)))

    def choose_by_keyboard(self, where, combo, wanted):
        """Opens the list through its action and moves to the wanted item with
        the arrow keys, pressed through the registry as a keyboard would;
        Return takes it. Each key is pressed once the list shows opened, and
        the next only once the current item has moved."""
        items = list_items(combo)
        names = [item.name for item in items]

        def current():
            for item in items:
                if fresh(item).getState().contains(pyatspi.STATE_FOCUSED):
                    return item.name
            return None

        opened = action(combo, "ShowMenu", "Press")
        if opened is None:
            fail(where, "list '%s' cannot be opened: no Selection interface and no action"
                 % combo.name)
            return None
        popup = list(children(combo))
        if not wait_until(lambda: has(combo, pyatspi.STATE_EXPANDED)
                          and all(has(p, pyatspi.STATE_SHOWING) for p in popup)):
            fail(where, "list '%s' does not show opened %d s after its %s action"
                 % (combo.name, WAIT, opened))
            return None
        at = current()
        if at is None:
            fail(where, "list '%s' opened by its %s action but shows no current item"
                 % (combo.name, opened))
            return None
        while at != wanted:
            key = KEY_DOWN if names.index(wanted) > names.index(at) else KEY_UP
            press_key(key)
            now = wait_until(lambda: current() not in (None, at) and current())
            if now is None:
                fail(where, "the opened list '%s' did not take the key %s within %d s (still "
                     "at '%s')" % (combo.name, key, WAIT, at))
                return None
            at = now
        press_key(KEY_RETURN)
        return ("the keyboard (its %s action opened it; arrow keys and Return through the "
                "registry's generateKeyboardEvent, by key code; the list has no Selection interface)" % opened)

    # -- saving --------------------------------------------------------
    def save(self, path):
        where = "Save"
        button = pyatspi.findDescendant(self.window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                        and a.name == "Save...")
        if button is None:
            raise Stop("Save: no push button named 'Save...' in the window")
        known = {d.path for d in children(self.app)}
        action(button, "Press")

        def dialog():
            for d in children(self.app):
                if d.path not in known and d.getRole() in (pyatspi.ROLE_DIALOG,
                                                           pyatspi.ROLE_FILE_CHOOSER):
                    return d
            return None
        box = wait_until(dialog)
        if box is None:
            raise Stop("Save: no dialog appeared within %d s of pressing 'Save...'" % WAIT)
        trace("save dialog '%s' open" % box.name)
        field = wait_until(lambda: pyatspi.findDescendant(
            box, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name.startswith("File name")))
        if field is None:
            raise Stop("Save dialog: no text field named 'File name:'")
        field.queryEditableText().setTextContents(path)
        if not wait_until(lambda: text_of(fresh(field)) == path):
            raise Stop("Save dialog: the file name field holds '%s', not the path given"
                       % text_of(field))
        confirm = pyatspi.findDescendant(box, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                         and a.name == "Save")
        if confirm is None or not has(confirm, pyatspi.STATE_ENABLED):
            raise Stop("Save dialog: no enabled 'Save' button")
        action(confirm, "Press")
        if not wait_until(lambda: os.path.exists(path)):
            others = [d.name for d in children(self.app) if d.path not in known]
            raise Stop("Save: no file at %s %d s after the dialog's Save was pressed (windows "
                       "open: %s)" % (path, WAIT, others or "none"))
        if not wait_until(lambda: dialog() is None):
            fail(where, "the save dialog is still open after the file was written")
        trace("saved %s through the Save dialog" % path)

    def compare(self, path, expected_path):
        with open(path, "rb") as f:
            got = f.read()
        with open(expected_path, "rb") as f:
            expected = f.read()
        if got == expected:
            trace("the saved file is the expected %d bytes" % len(got))
            return
        diff = list(difflib.unified_diff(
            expected.decode("cp1252").splitlines(), got.decode("cp1252", "replace").splitlines(),
            "expected", "saved", lineterm="", n=0))
        fail("Save", "the saved file differs from %s:\n    %s"
             % (os.path.basename(expected_path), "\n    ".join(diff[:40]) or "(line ends)"))


def describe_place(acc):
    parent = acc.parent
    return "in %s '%s'" % (parent.getRoleName(), parent.name) if parent is not None else "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the editor's process id")
    parser.add_argument("--work", required=True, help="a scratch folder for the saved file")
    parser.add_argument("--expected", required=True, help="the bytes Save should write")
    parser.add_argument("--dump", action="store_true",
                        help="print each page's tree instead of walking it")
    args = parser.parse_args()

    try:
        app, window = find_editor(args.pid)
        walk = Walk(app, window)
        walk.find_pages()
        if args.dump:
            for name in PAGES:
                dump(walk.show_page(name))
            return 0
        pyatspi.Registry.registerEventListener(walk.on_event, "object:state-changed:checked")
        found = {}
        for name in PAGES:
            page = walk.show_page(name)
            LAST[0] = "reading the controls of the %s page" % name
            found[name] = walk.check_names(name, page)
            if name == "Digital IO":
                walk.check_grid(page)
            elif name == "Network":
                walk.set_text(page, found[name], "Stage Left AP")
            elif name == "Q-Scope":
                walk.set_spin(page, found[name])
            elif name == "Serial":
                box = walk.control(found[name], pyatspi.ROLE_CHECK_BOX, "Serial 1 enabled")
                if box is None:
                    group = pyatspi.findDescendant(page, lambda a: a.getRole() == pyatspi.ROLE_PANEL
                                                   and a.name == "Serial 1")
                    box = group and pyatspi.findDescendant(
                        group, lambda a: a.getRole() == pyatspi.ROLE_CHECK_BOX)
                if walk.tick("Serial page", box, "Serial 1 enabled"):
                    walk.choose_item(page, found[name], "19200")
        saved = os.path.join(args.work, "walk.cfg")
        walk.save(saved)
        walk.compare(saved, args.expected)
    except Stop as stop:
        fail("walk stopped", str(stop))
    except GLib.Error as error:
        fail("walk stopped", "the editor stopped answering on the bus after: %s (%s)"
             % (LAST[0], error.message))
    if failures:
        print("walk: %d fault(s):" % len(failures), file=sys.stderr)
        for text in failures:
            print("  - " + text, file=sys.stderr)
        return 1
    trace("every check passed")
    return 0


def dump(acc, depth=0):
    """One line per object: role, name, states and what it offers."""
    extra = []
    text = text_of(acc)
    if text is not None:
        extra.append("text=%r" % text)
    try:
        value = acc.queryValue()
        extra.append("value=%g step=%g [%g..%g]" % (value.currentValue, value.minimumIncrement,
                                                     value.minimumValue, value.maximumValue))
    except NotImplementedError:
        pass
    names = action_names(acc)
    if names:
        extra.append("actions=%s" % ",".join(names))
    if acc.description:
        extra.append("description=%r" % acc.description)
    print("%s%s %r [%s] %s" % ("  " * depth, acc.getRoleName(), acc.name, state_names(acc),
                               " ".join(extra)))
    if acc.getRole() == pyatspi.ROLE_TABLE:
        for row, column, header, cell in grid_cells(acc):
            print("%s  cell %d,%d (%s) %r [%s] actions=%s" % (
                "  " * depth, row, column, header, cell.name, state_names(cell),
                ",".join(action_names(cell))))
        return
    for child in children(acc):
        dump(child, depth + 1)


if __name__ == "__main__":
    sys.exit(main())
