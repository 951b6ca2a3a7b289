"""Drives the real KORVA 2018 program from outside through the AT-SPI accessibility bus, as a screen
reader or a voice-input tool does.

Run inside run.sh, which gives it a virtual X display, a D-Bus session of its own and the AT-SPI
bus. A scenario is a small Python file:

    from korva_a11y import Korva

    with Korva() as k:
        k.set_text("Business Name", "Hardware Inc")
        k.menu("File", "Save")
        ...

Every wait is bounded: a step that does not happen in time fails the scenario with a dump of what
the program shows, and the program is always ended.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Seconds a single step may take on a slow, busy machine.
STEP_TIMEOUT = float(os.environ.get("KORVA_A11Y_STEP_TIMEOUT", "20"))
POLL = 0.1

# The marker the program leaves in its folder after its first run; with it there, a run starts from
# the settings file the scenario wrote.
FIRST_RUN_MARKER = "KORVA18.int"


STATE_ENABLED = Atspi.StateType.ENABLED
STATE_SELECTED = Atspi.StateType.SELECTED
STATE_DEFAULT = Atspi.StateType.IS_DEFAULT


class ScenarioFailure(AssertionError):
    pass


_XLIB = None


def _xlib():
    """libX11, for the key names (keysyms) of press()."""
    global _XLIB
    if _XLIB is None:
        _XLIB = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        _XLIB.XStringToKeysym.restype = ctypes.c_ulong
        _XLIB.XStringToKeysym.argtypes = [ctypes.c_char_p]
    return _XLIB


def _terminated(signum, frame):
    # The run's time limit (or Ctrl+C) ends the scenario through its normal way out, which ends the program.
    raise SystemExit("stopped by signal %d" % signum)


signal.signal(signal.SIGTERM, _terminated)
signal.signal(signal.SIGHUP, _terminated)


def log(*parts):
    print("[a11y]", *parts, file=sys.stderr, flush=True)


def _name(acc):
    try:
        return acc.get_name() or ""
    except Exception:
        return ""


def _role(acc):
    try:
        return acc.get_role_name() or ""
    except Exception:
        return ""


def _children(acc):
    try:
        count = acc.get_child_count()
    except Exception:
        return []
    out = []
    for i in range(count):
        try:
            child = acc.get_child_at_index(i)
        except Exception:
            child = None
        if child is not None:
            out.append(child)
    return out


def _showing(acc):
    try:
        return acc.get_state_set().contains(Atspi.StateType.SHOWING)
    except Exception:
        return False


def _walk(acc, depth=0, limit=40):
    yield acc, depth
    if depth >= limit:
        return
    for child in _children(acc):
        yield from _walk(child, depth + 1, limit)


def _matches(acc, role, name, exact):
    if role and _role(acc) != role:
        return False
    if name is None:
        return True
    have = _name(acc).replace("&", "")
    return have == name if exact else name in have


class Korva:
    """One run of the program with a settings file, home and program folder of its own.

    program: the korva executable (default: $KORVA_BIN). It is copied with the resources beside it into
    a temporary program folder, so that what it keeps beside itself (the first-run marker) stays there.
    recent_files: paths listed in the File menu's recent files at start-up.
    open_file: a company file given on the command line, which opens after start-up.
    """

    def __init__(self, program=None, recent_files=(), open_file=None, keep_workdir=False, default_directories=None):
        self.open_file = open_file
        self.default_directories = dict(default_directories or {})
        self.program = program or os.environ.get("KORVA_BIN")
        if not self.program or not os.access(self.program, os.X_OK):
            raise ScenarioFailure("no program to start: set KORVA_BIN to the korva executable")
        self.recent_files = list(recent_files)
        self.keep_workdir = keep_workdir
        self.workdir = None
        self.process = None
        self.app = None

    # ---- the run -------------------------------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException as e:
            log("the program did not start:", e)
            self.stop(show_log=True)
            raise
        return self

    def __exit__(self, kind, value, tb):
        failed = kind is not None
        if failed:
            log("scenario failed:", value)
            self.dump()
        self.stop(show_log=failed)
        return False

    def path(self, *names):
        """A path inside the run's own folder (for company files and PDFs of the scenario)."""
        return os.path.join(self.workdir, *names)

    def start(self):
        self.workdir = tempfile.mkdtemp(prefix="korva-a11y-")
        home = self.path("home")
        runtime = self.path("runtime")
        programdir = self.path("program")
        for d in (home, runtime, programdir, self.path("files")):
            os.makedirs(d, mode=0o700, exist_ok=True)
        exe = os.path.join(programdir, "korva")
        shutil.copy2(self.program, exe)
        # The resources the build puts beside the program (icons, templates...) come along; the other
        # programs there (tests, benchmarks) do not.
        bindir = os.path.dirname(os.path.abspath(self.program))
        for entry in os.listdir(bindir):
            source = os.path.join(bindir, entry)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(programdir, entry))
            elif os.path.isfile(source) and not os.access(source, os.X_OK):
                shutil.copy2(source, os.path.join(programdir, entry))
        with open(os.path.join(programdir, FIRST_RUN_MARKER), "wb") as f:
            f.write(b'"Hello World 2018"\r\n\r\n')
        self.settings = self.path("KORVA.INI")
        lines = ["[2018FILESOPENED]"]
        for i in range(4):
            lines.append("FILE%d=%s" % (i + 1, self.recent_files[i] if i < len(self.recent_files) else ""))
        if self.default_directories:
            # The preferences' default directories, given inside the run's folder ("files/new"); made here.
            lines.append("[2018DEFAULTDIRECTORIES]")
            for key, folder in self.default_directories.items():
                os.makedirs(self.path(folder), exist_ok=True)
                lines.append("%s=%s" % (key, self.path(folder)))
        with open(self.settings, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))

        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                            "QT_QPA_PLATFORM", "SESSION_MANAGER")}
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "KORVA.INI": self.settings,
            "LC_ALL": "C.UTF-8",
        })
        self.log_file = open(self.path("program.log"), "wb")
        self.process = subprocess.Popen([exe] + ([self.open_file] if self.open_file else []), env=env, cwd=self.path("files"), stdout=self.log_file,
                                        stderr=subprocess.STDOUT)
        log("started", exe, "pid", self.process.pid)
        Atspi.set_timeout(int(STEP_TIMEOUT * 1000), int(STEP_TIMEOUT * 1000))
        self.app = self._wait(self._find_app, "the program on the accessibility bus")
        try:
            self.app.set_cache_mask(Atspi.Cache.NONE)
        except Exception:
            pass
        self.main = self._wait(self._find_main_window, "the main window")
        return self

    def stop(self, show_log=False):
        """Ends the program if it still runs (terminate, then kill) and removes the run's folder; the
        program's own output is shown when asked for (a failed scenario) or with KORVA_A11Y_VERBOSE."""
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)
        if getattr(self, "log_file", None):
            self.log_file.close()
            if show_log or os.environ.get("KORVA_A11Y_VERBOSE"):
                with open(self.path("program.log"), "rb") as f:
                    log("the program's output:")
                    sys.stderr.write(f.read().decode("utf-8", "replace")[-4000:])
        if self.workdir and not self.keep_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def wait_exit(self, timeout=STEP_TIMEOUT):
        """Waits for the program to end by itself; returns its exit code."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailure("the program did not end")

    # ---- finding ---------------------------------------------------------------------------------

    def _wait(self, probe, what, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            if self.process and self.process.poll() is not None:
                raise ScenarioFailure("the program ended (exit %s) while waiting for %s" % (self.process.returncode, what))
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                raise ScenarioFailure("timed out waiting for " + (what() if callable(what) else what))
            time.sleep(POLL)

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for app in _children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def _find_main_window(self):
        # The main window is the one with the menu bar (the splash comes and goes before it).
        for w in self.windows():
            if _showing(w) and any(_role(c) == "menu bar" for c in _children(w)):
                return w
        return None

    def windows(self):
        return _children(self.app)

    def wait_window(self, accept, timeout=STEP_TIMEOUT):
        """The first top-level window whose title accept(title) accepts."""
        def probe():
            for w in self.windows():
                if _showing(w) and accept(_name(w)):
                    return w
            return None
        return self._wait(probe, "a window", timeout)

    def find(self, role=None, name=None, within=None, exact=True, showing=True, nth=0, timeout=STEP_TIMEOUT):
        """The element with the role ("text", "push button", "menu item", "check box"...) and the
        accessible name (mnemonic ampersands ignored), searched in within or in every window; nth picks
        among several of the same name in the order of the window ("City" of the mailing address: 1)."""
        def probe():
            roots = [within] if within is not None else self.windows()
            seen = 0
            for root in roots:
                for acc, _ in _walk(root):
                    if _matches(acc, role, name, exact) and (not showing or _showing(acc)):
                        if seen == nth:
                            return acc
                        seen += 1
            return None
        return self._wait(probe, "%s %r" % (role or "element", name), timeout)

    def title(self):
        return _name(self.main)

    def current_tab(self, within=None):
        """The name of the current page tab (of the main window, or of within): Qt 6.4 marks it FOCUSED,
        later versions SELECTED too. None when no tab is current."""
        for acc, _ in _walk(within or self.main):
            if _role(acc) == "page tab":
                states = acc.get_state_set()
                if states.contains(Atspi.StateType.FOCUSED) or states.contains(Atspi.StateType.SELECTED):
                    return _name(acc)
        return None

    def wait_title(self, expected, timeout=STEP_TIMEOUT):
        """Waits until the main window's title is expected (or expected(title) is true)."""
        accept = expected if callable(expected) else (lambda t: t == expected)
        return self._wait(lambda: accept(self.title()) and self.title(),
                          lambda: "the title %r (it is %r)" % (expected, self.title()), timeout)

    # ---- acting ----------------------------------------------------------------------------------

    def set_text(self, name, text, within=None, nth=0):
        """Replaces a field's text through EditableText.setTextContents, as voice input does."""
        field = self.find("text", name, within=within, nth=nth)
        if not field.set_text_contents(text):
            raise ScenarioFailure("the field %r refused the text" % name)
        return field

    def text(self, name, within=None, nth=0):
        field = self.find("text", name, within=within, nth=nth)
        return field.get_text(0, field.get_character_count())

    def act(self, acc, action=None):
        """Runs an element's action (its first one, or the one named: "Press", "Toggle", "SetFocus").

        Sent without waiting for the reply: an action that opens a modal dialog (a message box, a file
        dialog) answers only when the dialog closes. Wait for what the action does instead."""
        count = acc.get_n_actions()
        names = [acc.get_action_name(i) for i in range(count)]
        if not names:
            raise ScenarioFailure("%s %r has no action" % (_role(acc), _name(acc)))
        if action and action not in names:
            raise ScenarioFailure("%s %r has no action %r (it has %s)" % (_role(acc), _name(acc), action, names))
        index = names.index(action) if action else 0
        bus = self._bus()
        bus.call(acc.app.bus_name, acc.path, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (index,)),
                 None, Gio.DBusCallFlags.NO_AUTO_START, -1, None, None, None)
        bus.flush_sync(None)
        time.sleep(POLL)

    def _bus(self):
        """A connection of our own to the accessibility bus, for calls sent without waiting."""
        if getattr(self, "_a11y_bus", None) is None:
            session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                        GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
            self._a11y_bus = Gio.DBusConnection.new_for_address_sync(
                address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                None, None)
        return self._a11y_bus

    def click(self, role, name, within=None):
        self.act(self.find(role, name, within=within))

    def menu(self, *path):
        """Triggers a menu entry by its captions from the menu bar: menu("File", "Save")."""
        node = self.find("menu bar", None, within=self.main, showing=False)
        for caption in path[:-1]:
            node = self.find(None, caption, within=node, showing=False)
        entry = self.find("menu item", path[-1], within=node, showing=False)
        self.act(entry)

    def press(self, *keysyms):
        """Presses keys by their X keysym names in order ("Return", "Tab", "a"); as a chord when given
        one string joined by "+" ("Control_L+s")."""
        for keysym in keysyms:
            parts = keysym.split("+")
            codes = [self._keyval(p) for p in parts]
            for code in codes[:-1]:
                Atspi.generate_keyboard_event(code, None, Atspi.KeySynthType.PRESS | Atspi.KeySynthType.SYM)
            Atspi.generate_keyboard_event(codes[-1], None, Atspi.KeySynthType.PRESSRELEASE | Atspi.KeySynthType.SYM)
            for code in reversed(codes[:-1]):
                Atspi.generate_keyboard_event(code, None, Atspi.KeySynthType.RELEASE | Atspi.KeySynthType.SYM)
            time.sleep(POLL)

    def type_text(self, text):
        """Types text as keys (digits, letters, punctuation), as a keyboard does: into the focused
        field, or into a grid's active cell, which opens on the first character."""
        if text:
            Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)
        time.sleep(POLL)

    @staticmethod
    def _keyval(name):
        code = _xlib().XStringToKeysym(name.encode())
        if not code:
            raise ScenarioFailure("no key named %r" % name)
        return code

    def answer(self, button, text=None, timeout=STEP_TIMEOUT):
        """Answers a message box: the one showing a button of that caption (and, when given, a part of
        its text) gets the button pressed. Returns the message's text."""
        def probe():
            for w in self.windows():
                if w is self.main or not _showing(w):
                    continue
                found = None
                words = []
                for acc, _ in _walk(w):
                    if _role(acc) == "push button" and _name(acc).replace("&", "") == button:
                        found = acc
                    elif _role(acc) in ("label", "static") and _name(acc):
                        words.append(_name(acc))
                message = "\n".join(words)
                if found is not None and (text is None or text in message):
                    return found, message
            return None
        found, message = self._wait(probe, "a message box with %r" % button, timeout)
        self.act(found)
        return message

    def choose_file(self, path, button):
        """Answers the program's file dialog: the file name typed in, then its button ("Save", "Open")."""
        dialog = self.file_dialog()
        self.set_text("File name:", path, within=dialog)
        self.click("push button", button, within=dialog)

    STATE_ENABLED = STATE_ENABLED
    STATE_SELECTED = STATE_SELECTED  # the current page tab, a chosen list entry or cell
    STATE_DEFAULT = STATE_DEFAULT  # the button Enter presses

    @staticmethod
    def name(acc):
        return _name(acc)

    @staticmethod
    def is_showing(acc):
        return _showing(acc)

    def file_dialog(self, label="File name:"):
        """The program's file dialog once it shows (a folder dialog: label "Directory:")."""
        return self._wait(lambda: next((w for w in self.windows() if w is not self.main and _showing(w)
                                        and self._has(w, "text", label)), None), "a dialog with %r" % label)

    def file_dialog_showing(self):
        """Whether a file dialog shows now (without waiting for one)."""
        return any(w is not self.main and _showing(w) and self._has(w, "text", "File name:") for w in self.windows())

    def choose_folder(self, path, button="Choose"):
        """Answers the program's folder dialog: the folder typed in, then its button."""
        dialog = self.file_dialog("Directory:")
        self.set_text("Directory:", path, within=dialog)
        self.click("push button", button, within=dialog)

    def _has(self, root, role, name):
        return any(_matches(acc, role, name, True) for acc, _ in _walk(root))

    def quit(self, save_answer="No"):
        """File > Exit: answers the save question when the return is changed, confirms, and waits for the
        program to end. Returns its exit code."""
        changed = self.title().endswith("(Changed)") or "HAS CHANGED" in self.title()
        self.menu("File", "Exit")
        if changed:
            self.answer(save_answer, "Do you wish to Save before exit?")
        self.answer("Yes", "Are you sure you want to exit?")
        return self.wait_exit()

    # ---- files -----------------------------------------------------------------------------------

    def write_company_files(self, *files):
        """Writes company files with the test tool (KORVA_FIXTURE_FILES): each (kind, path, name), a return
        with that business name. Kind "current" or "prior": of this year or last year, with one Schedule A
        row. Kind "faulty": a complete return of this year whose only error the review finds at "Schedule A
        L3 row 17 col 5" (a row of location 3 without its original cost)."""
        tool = os.environ.get("KORVA_FIXTURE_FILES")
        if not tool:
            raise ScenarioFailure("set KORVA_FIXTURE_FILES to the korva_fixture_files executable")
        args = [tool]
        for kind, path, name in files:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            args += [kind, path, name]
        subprocess.run(args, check=True)

    @staticmethod
    def pdf_pages(path):
        """The text of each page of a PDF (poppler's pdftotext), in page order."""
        out = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True).stdout
        pages = out.decode("utf-8", "replace").split("\f")
        return pages[:-1] if pages and not pages[-1].strip() else pages

    def wait_file(self, path, timeout=STEP_TIMEOUT):
        """Waits until a file exists and has stopped growing."""
        def probe():
            if not os.path.isfile(path):
                return None
            size = os.path.getsize(path)
            time.sleep(0.3)
            return size > 0 and size == os.path.getsize(path) and path
        return self._wait(probe, "the file %s" % path, timeout)

    # ---- grids -----------------------------------------------------------------------------------
    # A grid is a "table"; its cells are addressed as the program addresses them: row and column
    # counted from 1, the heading row and the text column included (page 2's line 1, Column A is
    # row 2, column 2).

    def grid(self, name):
        """A grid by its accessible name."""
        return self.find("table", name)

    @staticmethod
    def grid_cell(table, row, column):
        try:
            cell = table.get_accessible_at(row - 1, column - 1)
        except Exception:
            cell = None
        if cell is None:
            raise ScenarioFailure("the grid %r has no cell at row %d, column %d" % (_name(table), row, column))
        return cell

    def cell_text(self, table, row, column):
        """A cell's text as it is shown (a screen reader reads it as the cell's name)."""
        return _name(self.grid_cell(table, row, column))

    def wait_cells(self, table, expected, timeout=STEP_TIMEOUT):
        """Waits until every cell of expected ({(row, column): text}) shows its text; the failure names
        the cells that differ."""
        def differing():
            return {address: self.cell_text(table, *address) for address, text in expected.items()
                    if self.cell_text(table, *address) != text}
        self._wait(lambda: not differing(),
                   lambda: "the cells to show %s (they show %s)" % (
                       {a: expected[a] for a in differing()}, differing()), timeout)

    def active_cell(self, table):
        """The grid's active cell as a screen reader finds it: (row, column) of the one cell in the FOCUSED
        state (the grid's current cell), or None when no cell is. Reads every cell's state: a grid of
        schedule rows takes a few seconds."""
        active = []
        for r in range(table.get_n_rows()):
            for c in range(table.get_n_columns()):
                try:
                    cell = table.get_accessible_at(r, c)
                    if cell is not None and cell.get_state_set().contains(Atspi.StateType.FOCUSED):
                        active.append((r + 1, c + 1))
                except Exception:
                    continue
        if len(active) > 1:
            raise ScenarioFailure("the grid %r has %d active cells: %s" % (_name(table), len(active), active))
        return active[0] if active else None

    def wait_active_cell(self, table, address, timeout=STEP_TIMEOUT):
        """Waits until the cell at address ((row, column)) is the grid's active cell, then returns the
        active cell that active_cell() finds in the whole grid (address, unless another cell is too)."""
        cell = self.grid_cell(table, *address)
        self._wait(lambda: cell.get_state_set().contains(Atspi.StateType.FOCUSED),
                   lambda: "row %d, column %d to be the active cell (it is %s)" % (address + (self.active_cell(table),)),
                   timeout)
        return self.active_cell(table)

    def click_cell(self, table, row, column):
        """Goes to a cell as a screen reader does: the cell is chosen through its Toggle action (the
        program makes it the active cell, gives the grid the keys and scrolls the cell into view), then
        clicked with the mouse at its centre, as the reader's routing click. Fails when the cell does
        not become active or is not brought inside the window."""
        cell = self.grid_cell(table, row, column)
        if not cell.get_state_set().contains(Atspi.StateType.SELECTED):
            self.act(cell, "Toggle")

        def shown_active():
            if not cell.get_state_set().contains(Atspi.StateType.FOCUSED):
                return None
            box = cell.get_extents(Atspi.CoordType.SCREEN)
            frame = self.main.get_extents(Atspi.CoordType.SCREEN)
            x, y = box.x + box.width // 2, box.y + box.height // 2
            inside = frame.x <= x < frame.x + frame.width and frame.y <= y < frame.y + frame.height
            return (x, y) if inside else None
        x, y = self._wait(shown_active, "row %d, column %d to be the active cell, shown in the window" % (row, column))
        Atspi.generate_mouse_event(x, y, "b1c")
        time.sleep(POLL)
        return cell

    def type_cell(self, table, row, column, text, then="Return"):
        """Clicks a cell, types text over it and presses then ("Return", "Tab"...; None leaves the cell
        open, as a preparer who goes straight to a menu does)."""
        self.click_cell(table, row, column)
        self.type_text(text)
        if then:
            self.press(then)

    # ---- reading files ---------------------------------------------------------------------------

    @staticmethod
    def company_file_items(path):
        """The items of a company file, as text (Windows-1252, one item a line)."""
        with open(path, "rb") as f:
            return f.read().decode("cp1252").split("\r\n")

    @staticmethod
    def computation_grid_items(path):
        """Page 2's computation grid as a company file holds it: {(row, column): text} for rows 2 to 20
        of Column A (column 2) and Column B (column 3), unquoted. In the file they follow the magic,
        page 1's 30 items and page 2's business name: Column A from row 2 down, then Column B."""
        items = Korva.company_file_items(path)
        if not items or items[0] != '"DC18v06.01.17"':
            raise ScenarioFailure("%s is not a company file of this year (it starts %r)" % (path, items[:1]))
        first = 1 + 30 + 1
        cells = {}
        for i, (column, row) in enumerate((c, r) for c in (2, 3) for r in range(2, 21)):
            item = items[first + i]
            if len(item) < 2 or item[0] != '"' or item[-1] != '"':
                raise ScenarioFailure("item %d of %s is not a text: %r" % (first + i + 1, path, item))
            cells[(row, column)] = item[1:-1]
        return cells

    def dump(self, limit=400):
        """Logs the windows and their elements (role, name, showing) to help a failed step."""
        if not self.app:
            return
        n = 0
        for w in self.windows():
            for acc, depth in _walk(w, limit=12):
                log("  " * depth + "%s %r%s" % (_role(acc), _name(acc), "" if _showing(acc) else " (hidden)"))
                n += 1
                if n >= limit:
                    return
