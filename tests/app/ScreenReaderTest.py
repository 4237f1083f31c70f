#!/usr/bin/python3
"""The editor as a screen reader meets it: through AT-SPI, on an X server and a D-Bus session
of the test's own, with the real program driven by keys.

    ScreenReaderTest.py EDITOR

Exits 77 (skipped), saying why, where the machine lacks a piece of the stack.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

SKIP = 77
TIMEOUT = 30  # seconds for anything to appear: generous for a busy two-core machine

# Three verses, each with a text of its own.
DATABASE = "00|ta|Pierwszy wers o lecie\r\n00|ki|Drugi wers o kotki\r\n16|ma|Trzeci wers o zimie\r\n"


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def ends_with_this_test():
    """In a child: the kernel ends it when the test ends, however the test ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def bus_launcher():
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"):
        path = os.path.join(folder, "at-spi-bus-launcher")
        if os.access(path, os.X_OK):
            return path
    return None


def in_a_session_of_its_own():
    """Runs this script again inside a D-Bus session that ends with it."""
    if os.environ.get("SZLG_SCREEN_READER_SESSION"):
        return
    for tool in ("dbus-run-session", "Xvfb", "xdotool", "xclip"):
        if not shutil.which(tool):
            skip(tool + " is missing (Debian: dbus, xvfb, xdotool, xclip)")
    if not bus_launcher():
        skip("at-spi-bus-launcher is missing (Debian: at-spi2-core)")
    # The accessibility bus's socket goes under XDG_RUNTIME_DIR (else ~/.cache/at-spi): a folder of
    # this run's own keeps runs side by side from taking each other's bus.
    with tempfile.TemporaryDirectory() as runtime:
        environment = dict(os.environ, SZLG_SCREEN_READER_SESSION="1", XDG_RUNTIME_DIR=runtime)
        result = subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment)
    sys.exit(result.returncode)


class Stack:
    """Xvfb, the accessibility bus, and the editor on a database of three verses."""

    def __init__(self, editor):
        self.processes = []
        self.folder = tempfile.TemporaryDirectory()
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        # The accessibility bus is the one D-Bus started for pyatspi's first call. A launcher of our
        # own would name another bus on the display, where Qt looks first, and the editor would
        # then be on a bus that this test does not watch.
        self.path = os.path.join(self.folder.name, "baza.szlg")
        with open(self.path, "wb") as file:
            file.write(DATABASE.encode("cp1250"))
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                           XDG_RUNTIME_DIR=self.folder.name, LANG="pl_PL.UTF-8")
        self.editor = self.start([editor, self.path], env=environment)

    def start(self, arguments, **options):
        process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=ends_with_this_test, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.folder.cleanup()


def until(condition, what, timeout=TIMEOUT):
    """Pumps AT-SPI's events until the condition holds; fails the test with what it waited for."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError("waited in vain for " + what)


def descendants(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


class Event:
    """What an event said, read as it came: a source's name read later may have changed since."""

    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.any_data = event.any_data if isinstance(event.any_data, str) else None
        self.role = event.source.getRole()
        self.name = event.source.name
        parent = event.source.parent
        self.parent_role = parent.getRole() if parent is not None else None


class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stack = Stack(EDITOR)
        cls.events = []

        def listener(event):
            try:
                cls.events.append(Event(event))
            except GLib.Error:
                pass  # from an object gone meanwhile, such as a dialog just closed

        cls.listener = listener
        pyatspi.Registry.registerEventListener(cls.listener, "object:property-change:accessible-name",
                                               "object:state-changed:showing", "object:text-changed:insert",
                                               "object:state-changed:focused")

        def editor():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "szlg-editor" and app.childCount > 0:
                    return app.getChildAtIndex(0)
            return None

        cls.frame = until(editor, "the editor's window on the accessibility bus")
        cls.window = until(lambda: subprocess.run(["xdotool", "search", "--name", "^Szlagierownik"],
                                                  capture_output=True, text=True).stdout.split(),
                           "the editor's window on the X server")[0]
        cls.status = find(cls.frame, pyatspi.ROLE_STATUS_BAR)

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(cls.listener, "object:property-change:accessible-name",
                                                 "object:state-changed:showing", "object:text-changed:insert",
                                                 "object:state-changed:focused")
        cls.stack.stop()

    def setUp(self):
        self.press("ctrl+Home")
        until(lambda: self.panels()[0] == "Baza: OK Pozycja: 1", "the first verse")
        self.events.clear()

    def press(self, *keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True, timeout=TIMEOUT)
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True, timeout=TIMEOUT)

    def panels(self):
        return [self.status.getChildAtIndex(i).name for i in range(self.status.childCount)
                if self.status.getChildAtIndex(i).getRole() == pyatspi.ROLE_LABEL]

    def announced(self, text):
        """The announcement shown with this text: a notification, which Orca speaks wherever the focus is."""
        return until(lambda: text in self.announcements(), "the announcement " + repr(text))

    def announcements(self):
        return [e.name for e in self.events
                if e.type == "object:state-changed:showing" and e.detail1 == 1 and e.role == pyatspi.ROLE_NOTIFICATION]

    def focused(self):
        for node in descendants(self.frame):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node
        return None

    def test_the_window_is_a_frame_and_shows_nothing_beyond_it(self):
        self.assertEqual(self.frame.getRole(), pyatspi.ROLE_FRAME)
        window = self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        outside = []
        for node in descendants(self.frame):
            if node is self.frame or not showing(node) or "Component" not in pyatspi.listInterfaces(node):
                continue  # an object without a place on the screen (the announcement) shows nowhere
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width and not (window.x <= box.x and box.x + box.width <= window.x + window.width
                                  and window.y <= box.y and box.y + box.height <= window.y + window.height):
                outside.append(node.name)
        self.assertEqual(outside, [], "showing, but beyond the window")

    def test_every_move_is_told_in_the_status_bar_and_announced(self):
        cases = [  # key, the position after it, the verse there
            ("Next", 2, "Drugi wers o kotki"),
            ("alt+n", 3, "Trzeci wers o zimie"),
            ("Prior", 2, "Drugi wers o kotki"),
            ("ctrl+End", 3, "Trzeci wers o zimie"),
            ("alt+i", 1, "Pierwszy wers o lecie"),
        ]
        for key, position, verse in cases:
            with self.subTest(key=key):
                self.events.clear()
                self.press(key)
                self.announced("Wers %d: %s" % (position, verse))
                self.assertEqual(self.panels()[0], "Baza: OK Pozycja: %d" % position)
                self.assertTrue(any(e.type == "object:property-change:accessible-name" and e.role == pyatspi.ROLE_LABEL
                                    and e.parent_role == pyatspi.ROLE_STATUS_BAR for e in self.events),
                                "no name change of the panel")

    def test_a_find_that_goes_on_from_the_first_verse_says_so_with_the_verse(self):
        self.press("ctrl+End")
        self.announced("Wers 3: Trzeci wers o zimie")
        self.press("ctrl+f")
        dialog = self.dialog("Znajdź")
        field = until(lambda: find(dialog, pyatspi.ROLE_TEXT), "its text field")
        field.queryEditableText().setTextContents("wers o")
        ok = next(n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK")
        self.events.clear()
        ok.queryAction().doAction(0)
        self.announced("Wers 1: Pierwszy wers o lecie. Szukam od początku")
        time.sleep(1)  # a second announcement, if any, would have come by now
        self.assertEqual(len(self.announcements()), 1, "one announcement for one command")

    def test_an_accelerator_focuses_its_control_and_then_presses_it(self):
        box = find(self.frame, pyatspi.ROLE_CHECK_BOX, "Mężczyzna")
        before = box.getState().contains(pyatspi.STATE_CHECKED)
        self.press("alt+m")
        until(lambda: box.getState().contains(pyatspi.STATE_CHECKED) != before, "Alt+M to toggle Mężczyzna")
        self.assertEqual(self.focused().name, "Mężczyzna")
        self.press("alt+m")
        until(lambda: box.getState().contains(pyatspi.STATE_CHECKED) == before, "Alt+M to toggle it back")
        self.press("alt+n")
        until(lambda: self.focused() is not None and self.focused().name == "Następny wers", "the focus on Next")

    def test_the_key_bindings_are_the_keys_that_work(self):
        expected = {  # control: mnemonic;path;shortcut, as AT-SPI gives them
            "Otwórz bazę": "Alt+O;;Ctrl+O",
            "Zapisz bazę": "Alt+Z;;Ctrl+S",
            "Pierwszy wers": "Alt+I;;Ctrl+Home",
            "Poprzedni wers": "Alt+P;;PgUp",
            "Następny wers": "Alt+N;;PgDn",
            "Ostatni wers": ";;Ctrl+End",
            "DiscoPolo": "Alt+D;;",
            "Kobieta": "Alt+K;;",
        }
        for name, keys in expected.items():
            with self.subTest(control=name):
                control = next(n for n in descendants(self.frame) if n.name == name and n.getRole() in
                               (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX))
                self.assertEqual(control.queryAction().getKeyBinding(0), keys)

    def test_a_save_is_told_with_its_progress_as_long_as_the_table(self):
        self.press("ctrl+s")
        self.announced("Zapisano bazę")
        self.assertEqual(self.panels()[0], "Baza: OK Pozycja: 1")
        progress = find(self.frame, pyatspi.ROLE_PROGRESS_BAR)
        self.assertEqual(progress.queryValue().maximumValue, 3)

    def test_the_file_label_gives_the_whole_path(self):
        label = next(n for n in descendants(self.frame) if n.name.startswith("Plik: "))
        self.assertEqual(label.description, "Plik bazy: " + self.stack.path)

    def test_a_refused_character_is_announced_once_and_never_inserted(self):
        rhyme = find(self.frame, pyatspi.ROLE_TEXT, "Rym")  # what this changes no other case reads
        rhyme.queryComponent().grabFocus()
        until(lambda: rhyme.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the rhyme field")
        self.press("End")
        self.events.clear()
        subprocess.run(["xdotool", "type", "--delay", "50", "ф"], check=True, timeout=TIMEOUT)
        self.announced("Pominięto: ф")
        inserted = [e.any_data or "" for e in self.events if e.type == "object:text-changed:insert"]
        self.assertNotIn("ф", "".join(inserted))

        clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            clipboard.stdin.write("x|Ω".encode())
            clipboard.stdin.close()
            time.sleep(0.5)  # xclip owns the selection once it has read its input
            self.events.clear()
            self.press("ctrl+v")
            self.announced("Pominięto: | Ω")
            time.sleep(1)  # a second announcement, if any, would have come by now
            self.assertEqual(self.announcements(), ["Pominięto: | Ω"])
            self.assertEqual(rhyme.queryText().getText(0, -1), "tax")
        finally:
            clipboard.terminate()
            clipboard.wait()

    @staticmethod
    def close(dialog):
        """As a reader's user would: through the button that closes it."""
        for node in descendants(dialog):
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name in ("Zamknij", "Anuluj", "Cancel"):
                node.queryAction().doAction(0)
                until(lambda: not showing(dialog), "the dialog to close")
                return
        raise AssertionError("no button closes " + dialog.name)

    def dialog(self, title):
        application = self.frame.getApplication()
        return until(lambda: next((application.getChildAtIndex(i) for i in range(application.childCount)
                                   if application.getChildAtIndex(i).name == title), None), "the dialog " + title)

    def test_the_jump_offers_the_verses_as_its_range(self):
        self.press("ctrl+g")
        dialog = self.dialog("Przejdź do wersu")
        try:
            number = until(lambda: find(dialog, pyatspi.ROLE_SPIN_BUTTON), "its number field").queryValue()
            self.assertEqual((number.minimumValue, number.currentValue, number.maximumValue), (1, 1, 3))
        finally:
            self.close(dialog)

    def test_the_key_list_is_a_table_of_keys_and_actions(self):
        self.press("F1")
        dialog = self.dialog("Klawisze")
        try:
            table = until(lambda: find(dialog, pyatspi.ROLE_TABLE), "its table")
            cells = table.queryTable()
            self.assertEqual([cells.getColumnDescription(c) for c in range(cells.nColumns)],
                             ["Klawisz", "Działanie"])
            rows = {cells.getAccessibleAt(r, 0).name: cells.getAccessibleAt(r, 1).name for r in range(cells.nRows)}
            self.assertEqual(rows.get("PgDn"), "Następny >")
            self.assertEqual(rows.get("Alt+O"), "Otwórz bazę")
            self.assertIsNotNone(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Zamknij"))
        finally:
            self.close(dialog)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    import importlib.util
    if importlib.util.find_spec("pyatspi") is None:
        skip("pyatspi is missing (Debian: python3-pyatspi)")
    in_a_session_of_its_own()
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")  # its own calls into Atspi
    EDITOR = sys.argv.pop(1)
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
