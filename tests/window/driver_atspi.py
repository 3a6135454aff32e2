"""Drives the Linux build's window from outside, as a user would, through the accessibility
interface (AT-SPI): the same Driver as driver_wine.py, for the shared scenario table.

Each test process gets a desktop of its own, started on first use and ended at exit: an Xvfb
display, a session dbus-daemon (its runtime folder, where the accessibility bus's socket is
named after the display, in a temporary folder), and the accessibility bus that
at-spi-bus-launcher starts on request, with the registry daemon it brings. GTK 3 joins that bus
by itself unless NO_AT_BRIDGE=1.

The driver reads the window through AT-SPI and types through its EditableText interface, picks
combo box items through Selection, and clicks with the pointer (XTEST) at the place AT-SPI gives
for the control. A screen reader's way, AT-SPI's Action, is there too (action, menu_action): the
program must answer it before a box it opens runs its own loop, or the box could not be read.

The close request is the WM_DELETE_WINDOW message a window manager sends (x11_windows.py):
AT-SPI offers no way to close a frame.
"""
import atexit
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

import x11_windows
from driver_base import DriverError, ProgramFiles, closing

# Roles the scenarios know, by AT-SPI role name.
KINDS = {
    "label": "label",
    "text": "entry",
    "password text": "entry",
    "push button": "button",
    "check box": "check",
    "radio button": "radio",
    "combo box": "combo",
    "spin button": "spin",
    "progress bar": "progress",
}
# A caption's group of controls: a radio group, a column of check boxes.
GROUP_ROLE = "grouping"
# What a screen reader names: the fields, the buttons and the groups.
NAMED = ("entry", "spin", "combo", "button", "check", "radio", "group")
EDITABLE = ("entry", "spin")
CLICKABLE = ("button", "check", "radio")
# How long an accessibility request may take before the program counts as not answering.
ANSWER_MS = 5000
KEY_RETURN, KEY_TAB, KEY_CONTROL, KEY_L = 0xFF0D, 0xFF09, 0xFFE3, 0x006C  # X keysyms
KEYSYMS = {"Return": KEY_RETURN, "Escape": 0xFF1B, "Home": 0xFF50, "Up": 0xFF52, "Down": 0xFF54,
           "End": 0xFF57, "Space": 0x0020, "Tab": KEY_TAB, "Shift": 0xFFE1, "Control": KEY_CONTROL}
MENU_ITEM_ROLES = ("menu item", "check menu item", "radio menu item")
# Parts of a window that are not the window's controls.
SKIPPED_ROLES = ("menu bar", "menu", "tool tip", "scroll bar")


class _Desktop:
    """This process's own X display and session and accessibility buses, started once and
    ended at exit. A display of its own keeps the pointer, the focus and the screen's windows to
    the program under test, whatever else runs on the machine's displays."""

    _instance = None

    @classmethod
    def get(cls):
        if cls._instance is None:
            cls._instance = cls()
            atexit.register(cls._instance.stop)
        return cls._instance

    def __init__(self):
        _become_subreaper()
        self.folder = tempfile.mkdtemp(prefix="nuvex-atspi-")
        os.chmod(self.folder, 0o700)
        self.processes = []
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder)
        self.env["DISPLAY"] = self._start_display()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self.env["AT_SPI_BUS_ADDRESS"] = self._accessibility_bus(
            self.env["DBUS_SESSION_BUS_ADDRESS"])
        # The driver's own X and AT-SPI clients read these when they first connect.
        for name in ("DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS"):
            os.environ[name] = self.env[name]
        self.env.update(NO_AT_BRIDGE="0", GSETTINGS_BACKEND="memory", GDK_BACKEND="x11")
        self.x11 = x11_windows.Display(self.env["DISPLAY"])

    def _spawn(self, command, **options):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True,
                                   preexec_fn=_end_with_parent, **options)
        self.processes.append(process)
        return process

    def _start_display(self):
        try:
            process, name = x11_windows.start_display(start_new_session=True,
                                                      preexec_fn=_end_with_parent)
        except RuntimeError as error:
            raise DriverError(str(error))
        self.processes.append(process)
        return name

    def _start_session_bus(self):
        daemon = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--print-address=1"], stdout=subprocess.PIPE, text=True)
        address = daemon.stdout.readline().strip()
        if not address:
            raise DriverError("dbus-daemon did not start a session bus")
        return address

    @staticmethod
    def _accessibility_bus(session_address):
        from gi.repository import Gio, GLib
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                 Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        session = Gio.DBusConnection.new_for_address_sync(session_address, flags, None, None)
        # Asking for the address starts at-spi-bus-launcher through D-Bus activation.
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000,
                                  None)
        session.close_sync(None)
        return reply.unpack()[0]

    def stop(self):
        self.x11.close()
        # The session bus first: the launcher, the accessibility bus and the registry it
        # started share its process group; the display last.
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            process.wait()
            if process.stdout:
                process.stdout.close()
        _reap_orphans()
        shutil.rmtree(self.folder, ignore_errors=True)


def _end_with_parent():
    # Runs in the child before exec: a test process that is killed takes its buses and its
    # program with it instead of leaving them running.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def _become_subreaper():
    # The bus daemons start the launcher and the registry; when the session bus ends they are
    # orphans, and this process, not init, must collect them.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _reap_orphans(grace=2.0):
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.02)


def _pyatspi():
    _Desktop.get()  # the client must see this process's buses before it first connects
    import pyatspi
    if not _pyatspi.ready:
        # Timeouts from the start: by default libatspi waits without end on a program in its
        # first 15 seconds, so a frozen window would hang the test rather than fail it.
        pyatspi.Atspi.set_timeout(ANSWER_MS, -1)
        _pyatspi.ready = True
    return pyatspi


_pyatspi.ready = False


class _FocusEvents:
    """The last accessible that told it took the keyboard focus, as a screen reader hears it."""
    source = None
    listening = False

    @classmethod
    def listen(cls):
        if not cls.listening:
            _pyatspi().Registry.registerEventListener(cls._heard, "object:state-changed:focused")
            cls.listening = True
            _settle()

    @classmethod
    def last(cls):
        cls.listen()
        return cls.source

    @classmethod
    def _heard(cls, event):
        if event.detail1:
            cls.source = event.source


def _settle():
    """Takes in the program's pending change notices, which keep the client's copy of names,
    states and children current. (Turning that copy off is no way out: libatspi then asks the
    program about a state while it handles a notice, inside its own dispatch, and hangs.)"""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def _stays(holds, duration, step=0.05):
    """Does holds() become true and stay true for duration seconds (within two seconds)?"""
    deadline = time.monotonic() + 2
    since = None
    while time.monotonic() < deadline:
        if not holds():
            since = None
        elif since is None:
            since = time.monotonic()
        elif time.monotonic() - since >= duration:
            return True
        time.sleep(step)
    return False


def _poll(what, timeout, step=0.05):
    """Calls what() until it returns something other than None; AT-SPI errors while the
    program is busy or changing count as not yet."""
    from gi.repository import GLib
    deadline = time.monotonic() + timeout
    while True:
        _settle()
        try:
            found = what()
        except GLib.Error:
            found = None
        if found is not None:
            return found
        if time.monotonic() >= deadline:
            return None
        time.sleep(step)


class Driver(ProgramFiles):
    platform = "linux"

    def __init__(self, build_dir, program=None):
        self.program = os.path.abspath(program or os.path.join(build_dir, "app", "nuvex"))
        self.program_name = os.path.basename(self.program)
        self.exe = None
        self.process = None
        self.frame = None
        self.xwindow = None
        self.stderr = ""
        self._stdout = []
        self._readers = []

    # -- the program's files -------------------------------------------------------------
    def native(self, path):
        return os.path.abspath(path)

    def run_console(self, exe, args):
        done = subprocess.run([exe, *args], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=120)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    # -- the process ---------------------------------------------------------------------
    def start(self, workdir, args=(), closed=(), path_first=None, path_only=False):
        desktop = _Desktop.get()
        env = dict(desktop.env)
        if path_only:
            env["PATH"] = path_first
        elif path_first:
            env["PATH"] = path_first + os.pathsep + env.get("PATH", os.defpath)
        self.exe = os.path.join(os.path.abspath(workdir), self.program_name)
        if not os.path.exists(self.exe):
            self.install(workdir)
        self.process = subprocess.Popen([self.exe, *args], cwd=workdir, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE,
                                        preexec_fn=closing(closed, then=_end_with_parent))
        self._stdout, self._stderr = [], []
        self._readers = [self._drain(self.process.stdout, self._stdout),
                         self._drain(self.process.stderr, self._stderr)]
        self.frame = self.xwindow = None

    def stop(self):
        """Ends the program if it still runs (after a failed scenario)."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.wait_exit()

    @staticmethod
    def _drain(stream, into):
        thread = threading.Thread(target=lambda: into.extend(iter(lambda: stream.read(65536),
                                                                  b"")), daemon=True)
        thread.start()
        return thread

    def wait_exit(self, timeout=20):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise DriverError(f"the program did not end within {timeout} s")
        for reader in self._readers:
            reader.join(5)
        self.stderr = b"".join(self._stderr).decode("utf-8", "replace")
        stdout = b"".join(self._stdout).decode("utf-8", "replace")
        return code, stdout.replace("\r\n", "\n")

    # -- the window ----------------------------------------------------------------------
    def _application(self):
        pyatspi = _pyatspi()
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _windows(self):
        app = self._application()
        if app is None:
            return []
        return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                if w is not None and _showing(w)]

    def wait_window(self, timeout=15):
        def shown_frame():
            if self.process.poll() is not None:
                raise DriverError(f"the program ended ({self.process.returncode}) before its "
                                  f"window showed: {b''.join(self._stdout).decode()[-2000:]}")
            frames = [w for w in self._windows() if w.getRoleName() == "frame"]
            return frames[0] if frames else None
        self.frame = _poll(shown_frame, timeout)
        if self.frame is None:
            raise DriverError(f"no window showed within {timeout} s")
        self.xwindow = _poll(self._main_xwindow, 5)
        return self.frame

    def _main_xwindow(self):
        display = _Desktop.get().x11
        return next((w for w, _ in display.shown_windows_of(self.process.pid)
                     if not display.is_dialog(w)), None)

    def _main(self):
        """The X window of the main window."""
        self._window()
        if self.xwindow is None:
            raise DriverError("the main window has no X window")
        return self.xwindow

    def _window(self):
        return self.frame or self.wait_window()

    def title(self):
        _settle()
        return self._window().name

    def _accessibles(self, groups=False):
        """The window's controls, depth first in the order their containers list them: the
        accessible tree read as a screen reader reads it, which must be the screen's order.
        With groups, the groups of controls too, each before what it holds."""
        _settle()
        found = []

        def visit(node):
            for child in _children(node):
                role = child.getRoleName()
                if role in KINDS:
                    kind = KINDS[role]
                    if kind == "entry" and "multi line" in _states(child):
                        kind = "view"
                    found.append((kind, child))
                elif role not in SKIPPED_ROLES:
                    if role == GROUP_ROLE and groups:
                        found.append(("group", child))
                    visit(child)
        visit(self._window())
        return found

    def exposed(self):
        """Every control in the accessible tree, shown or not, as (kind, text)."""
        return [(c["kind"], c["text"]) for c in self.controls()]

    def names(self):
        """What a screen reader says of each field, button and group, in the tree's order:
        {kind, name, description, labelled_by, described_by}, the last two the texts of the
        relations' targets (None without one)."""
        rows = []
        for kind, node in self._accessibles(groups=True):
            if kind not in NAMED or not _showing(node):
                continue
            rows.append({"kind": kind, "name": node.name,
                         "description": node.description or None,
                         "labelled_by": _related_text(node, "RELATION_LABELLED_BY"),
                         "described_by": _related_text(node, "RELATION_DESCRIBED_BY")})
        return rows

    def press_tab(self):
        """The Tab key, to the main window."""
        _FocusEvents.listen()
        _Desktop.get().x11.keys(self._main(), KEY_TAB)
        time.sleep(0.1)
        _settle()

    def focused(self):
        """The position in controls() of the control with the keyboard focus, or None. A
        combo box's focus sits on a button inside it that is none of the combo box's children;
        only the focus event a screen reader follows names it, with the combo box its parent."""
        _settle()
        found = self._accessibles()
        for i, (_, node) in enumerate(found):
            if "focused" in _states(node):
                return i
        inner = _FocusEvents.last()
        for _ in range(3):
            if inner is None:
                break
            index = next((i for i, (_, node) in enumerate(found) if node == inner), None)
            if index is not None:
                return index
            inner = inner.parent
        return None

    def focus_in_view(self):
        """Does the control with the keyboard focus show whole, within every scroll pane
        around it?"""
        i = self.focused()
        if i is None:
            return False
        pyatspi = _pyatspi()
        node = self._accessibles()[i][1]
        place = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        around = node.parent
        while around is not None and around.getRoleName() != "frame":
            if around.getRoleName() in ("scroll pane", "viewport"):
                view = around.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if place.y < view.y or place.y + place.height > view.y + view.height:
                    return False
            around = around.parent
        return True

    def content_height(self):
        """The height of the window's content area in 1/96 inch: the frame's, less the menu
        bar's."""
        pyatspi = _pyatspi()
        frame = self._window().queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
        bar = _find(self._window(), lambda n: n.getRoleName() == "menu bar")
        return frame - (bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
                        if bar is not None else 0)

    def action(self, text):
        """Runs the default action of the shown button of that text through AT-SPI, as a
        screen reader does."""
        node = _poll(lambda: next((n for kind, n in self._accessibles()
                                   if kind == "button" and n.name == text and _showing(n)),
                                  None), 5)
        if node is None:
            raise DriverError(f"no shown button reads {text!r}: {self.controls()}")
        _do_action(node, f"button {text!r}")

    def menu_action(self, top, item):
        """Runs the action of a menu item through AT-SPI, without opening its menu."""
        bar = _find(self._window(), lambda n: n.getRoleName() == "menu bar")
        if bar is None:
            raise DriverError("the window has no menu bar")
        menu = _child_named(bar, top, f"menu {top!r}")
        _do_action(_child_named(menu, item, f"item {item!r} in {top!r}"), f"item {item!r}")

    def controls(self):
        return [_describe(kind, node) for kind, node in self._accessibles()]

    def _at(self, i, kinds):
        """Control i of controls(), which must be one of kinds."""
        found = self._accessibles()
        if not 0 <= i < len(found) or found[i][0] not in kinds:
            raise DriverError(f"control {i} is not one of {kinds}: {self.controls()}")
        return found[i][1]

    def set_text(self, i, text):
        node = self._at(i, EDITABLE)
        # Into the field first, as a user goes: a spinbox takes a typed value when the focus
        # leaves it.
        _click(node)
        if not node.queryEditableText().setTextContents(text):
            raise DriverError(f"text field {i} did not take {text!r}")

    def click(self, text):
        """Clicks the shown button, check box or radio button of that text, waited for: a panel
        is built after the window shows."""
        self.clicker(text)()

    def clicker(self, text, linger=True):
        """Finds the control as click does and gives back the click itself, to be made later
        (a benchmark times the click, not the search). The click returns the time.perf_counter()
        of the button's release, which is the click for the program; without linger it returns
        right then, leaving the pointer on the control, rather than giving the program a moment
        to take the click."""
        def shown():
            return next((node for kind, node in self._accessibles()
                         if kind in CLICKABLE and node.name == text and _showing(node)), None)
        node = _poll(shown, 5)
        if node is None:
            raise DriverError(f"no shown button, check box or radio button reads {text!r}: "
                              f"{self.controls()}")
        return lambda: _click(node, linger=linger)

    # Every click is the pointer's here.
    mouse_click = click

    def select(self, i, item_index):
        combo = self._at(i, ("combo",))
        if not combo.querySelection().selectChild(item_index):
            raise DriverError(f"combo box {i} did not select item {item_index}")

    def drop_keys(self, i, keys):
        """Opens the drop-down of combo box i with the pointer, then presses the keys (names of
        KEYSYMS) one after another on the keyboard."""
        combo = self._at(i, ("combo",))
        display = _Desktop.get().x11
        before = len(display.shown_windows_of(self.process.pid))
        _click(combo, park=False)
        if _poll(lambda: len(display.shown_windows_of(self.process.pid)) > before or None,
                 5) is None:
            raise DriverError(f"combo box {i} opened no drop-down")
        for key in keys:
            display.keys(self._top_xwindow(), KEYSYMS[key])
        time.sleep(0.1)
        _settle()

    def menu(self, top, item):
        bar = _find(self._window(), lambda n: n.getRoleName() == "menu bar")
        if bar is None:
            raise DriverError("the window has no menu bar")
        menu = _child_named(bar, top, f"menu {top!r}")
        _click(menu, park=False)  # a menu opened by a click closes when the pointer leaves
        # The item can be clicked once its menu has opened on the screen.
        entry = _poll(lambda: _shown(_child_named(menu, item, f"item {item!r} in {top!r}")), 5)
        if entry is None:
            raise DriverError(f"menu {top!r} did not open")
        _click(entry)

    def enabled(self):
        """Does the window take input?"""
        _settle()
        return "sensitive" in _states(self._window())

    def double_click(self, text, gap):
        """Two clicks with the pointer on the button of that text, gap seconds apart (from the
        first release to the second press)."""
        node = _poll(lambda: next((n for kind, n in self._accessibles()
                                   if kind in CLICKABLE and n.name == text and _showing(n)),
                                  None), 5)
        if node is None:
            raise DriverError(f"no shown button reads {text!r}: {self.controls()}")
        place = node.queryComponent().getExtents(_pyatspi().DESKTOP_COORDS)
        x, y = place.x + place.width // 2, place.y + place.height // 2
        display = _Desktop.get().x11
        display.click(x, y, park=False, linger=False)
        # The second click's move to where the pointer already is takes one pause itself.
        time.sleep(max(0.0, gap - 0.08))
        display.click(x, y)
        time.sleep(0.1)
        _settle()

    def press_key(self, name):
        """A key by name, with the modifiers its name starts with ("Shift+Tab"), to the main
        window."""
        _FocusEvents.listen()
        _Desktop.get().x11.keys(self._main(), *(KEYSYMS[part] for part in name.split("+")))
        time.sleep(0.1)
        _settle()

    def press_enter(self):
        """The Enter key, to whatever control has the keyboard focus in the top-most window."""
        _Desktop.get().x11.keys(self._top_xwindow(), KEY_RETURN)
        time.sleep(0.1)
        _settle()

    def _top_xwindow(self):
        display = _Desktop.get().x11
        shown = [w for w, _ in display.shown_windows_of(self.process.pid)]
        return shown[-1] if shown else self._main()

    def _file_dialog(self, timeout):
        return _poll(lambda: next((w for w in self._windows()
                                   if w.getRoleName() == "file chooser"), None), timeout)

    def _dialog_gone(self, timeout):
        return _poll(lambda: None if self._file_dialog(0) else True, timeout) is not None

    def _type_path(self, dialog, path):
        # Control+L opens the dialog's location field, as a user types a path.
        display = _Desktop.get().x11
        window = next((w for w, _ in display.shown_windows_of(self.process.pid)
                       if w != self.xwindow), None)
        if window is None:
            raise DriverError("the file dialog has no window")
        display.keys(window, KEY_CONTROL, KEY_L)
        field = _poll(lambda: _focused_text(dialog), 5)
        if field is None:
            raise DriverError("the file dialog shows no location field")
        if not field.queryEditableText().setTextContents(path):
            raise DriverError(f"the location field did not take {path!r}")
        _click(_button_of(dialog, "Open"))

    def choose_path(self, path, timeout=10):
        """In the open-file or open-folder dialog that is open, types path into its location
        field and presses its Open; None presses Cancel instead. False when no dialog opened."""
        dialog = self._file_dialog(timeout)
        if dialog is None:
            return False
        if path is None:
            _click(_button_of(dialog, "Cancel"))
        else:
            self._type_path(dialog, path)
        if not self._dialog_gone(10):
            raise DriverError("the file dialog stayed open")
        return True

    def try_path(self, path, timeout=10):
        """In the open dialog that is open, types path and presses Open as choose_path does;
        when the dialog stays open, then presses Cancel. None when no dialog opened, else
        whether the dialog closed by itself."""
        dialog = self._file_dialog(timeout)
        if dialog is None:
            return None
        self._type_path(dialog, path)
        if self._dialog_gone(2):
            return True
        _click(_button_of(self._file_dialog(1) or dialog, "Cancel"))
        if not self._dialog_gone(10):
            raise DriverError("the file dialog stayed open after Cancel")
        return False

    def place(self, x, y, width, height):
        """Moves the window to x, y and sizes it for content of width x height: the menu bar
        comes on top of the content."""
        bar = self.content_height_extra()
        display, window = _Desktop.get().x11, self._main()
        wanted = (x, y, width, height + bar)
        # GTK takes a size it did not ask for only once its own requests have been answered; a
        # window manager would resend such a drag, so the driver does too.
        for _ in range(20):
            display.move_resize(window, *wanted)
            if _stays(lambda: display.geometry(window) == wanted, 0.3):
                return
        raise DriverError("the window did not take its new place")

    def content_height_extra(self):
        """The menu bar's height: what the frame holds besides the content."""
        extents = self._window().queryComponent().getExtents(_pyatspi().DESKTOP_COORDS)
        return extents.height - self.content_height()

    def placed(self):
        """(x, y, width, height): the window's corner on the screen and its content size."""
        x, y, _, _ = _Desktop.get().x11.geometry(self._main())
        return x, y, self.content_width(), self.content_height()

    def content_width(self):
        """The width of the window's content area in 1/96 inch. Without a window manager the
        frame is the content; Xvfb's screen and GTK both count 96 dots an inch."""
        return self._window().queryComponent().getExtents(_pyatspi().DESKTOP_COORDS).width

    def menus(self):
        """[(menu title, [(item text, checked), ...]), ...] of the menu bar."""
        _settle()
        bar = _find(self._window(), lambda n: n.getRoleName() == "menu bar")
        if bar is None:
            raise DriverError("the window has no menu bar")
        found = []
        for menu in _children(bar):
            entries = [(e.name, "checked" in _states(e)) for e in _children(menu)
                       if e.getRoleName() in MENU_ITEM_ROLES]
            found.append((menu.name, entries))
        return found

    # -- responsiveness and resources --------------------------------------------------------
    def responds(self, timeout=1.0):
        """Does the program answer an accessibility request within timeout?"""
        pyatspi = _pyatspi()
        from gi.repository import GLib
        pyatspi.Atspi.set_timeout(int(timeout * 1000), -1)
        try:
            self._window().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return True
        except GLib.Error:
            return False
        finally:
            pyatspi.Atspi.set_timeout(ANSWER_MS, -1)

    def paints(self, timeout=1.0):
        """Exposes the whole window: does the program paint it again within timeout?"""
        return _Desktop.get().x11.repaints(self._main(), timeout)

    def peak_memory(self):
        """Peak resident size of the program's process, in bytes."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * 1024
        raise DriverError("no VmHWM for the program")

    # -- message boxes -------------------------------------------------------------------
    def _open_box(self):
        boxes = [w for w in self._windows() if w.getRoleName() in ("alert", "dialog")]
        return boxes[0] if boxes else None

    def box(self, timeout=10):
        # Looked for often: a benchmark times the press to the box.
        box = _poll(self._open_box, timeout, step=0.01)
        if box is None:
            return None
        # When the box was first seen, for a benchmark: reading it takes a while.
        self.box_seen = time.perf_counter()
        labels = []
        _collect(box, lambda n: n.getRoleName() == "label" and _showing(n), labels)
        texts = [_text_of(label) for label in labels]
        return self._box_title(box), "\n".join(text for text in texts if text)

    def _box_title(self, box):
        # GTK names a message box's accessible after its kind ("Information", "Error"); the
        # title the user reads is the window's own, the top-most that is not the main window.
        display = _Desktop.get().x11
        others = [name for w, name in display.shown_windows_of(self.process.pid)
                  if w != self.xwindow]
        return others[-1] if others else box.name

    def view_text(self):
        """The whole text of the output view, lines joined by line feeds."""
        views = [node for kind, node in self._accessibles() if kind == "view"]
        if not views:
            raise DriverError(f"no output view: {self.controls()}")
        return _text_of(views[0])

    def answer_box(self, button="OK"):
        box = _poll(self._open_box, 10)
        if box is None:
            raise DriverError("no message box is open")
        buttons = []
        _collect(box, lambda n: n.getRoleName() == "push button" and _showing(n), buttons)
        ok = [b for b in buttons if b.name.replace("_", "") == button] or \
            (buttons[-1:] if button == "OK" else [])
        if not ok:
            raise DriverError(f"the message box {box.name!r} has no button")
        _click(ok[0])
        # Gone means destroyed, not only hidden: until then its modal grab may still take the
        # next click meant for the main window.
        display = _Desktop.get().x11
        if _poll(lambda: None if self._open_box() or display.dialogs_of(self.process.pid)
                 else True, 10) is None:
            raise DriverError(f"the message box {box.name!r} stayed open")

    def close(self):
        _Desktop.get().x11.request_close(self._main())

    def signal(self, name):
        self.process.send_signal(getattr(signal, name))

    def lose_display(self):
        _Desktop.get().x11.kill_client(self._main())


# -- reading accessibles -------------------------------------------------------------------
def _states(node):
    pyatspi = _pyatspi()
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def _showing(node):
    return "showing" in _states(node)


def _text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return node.name
    return text.getText(0, -1)


def _shown_item(combo):
    """The item a combo box shows: its name is its caption's."""
    selection = combo.querySelection()
    picked = selection.getSelectedChild(0) if selection.nSelectedChildren > 0 else None
    return picked.name if picked is not None else ""


def _describe(kind, node):
    states = _states(node)
    if kind == "progress":
        # The kit describes a pulsing bar as busy; its value is then stale.
        busy = node.description == "Busy"
        text = "activity" if busy else str(round(node.queryValue().currentValue * 100))
    elif kind in ("label", "view") + EDITABLE:
        text = _text_of(node)
    elif kind == "combo":
        text = _shown_item(node)
    else:
        text = node.name
    return {
        "kind": kind,
        "text": text,
        "enabled": "sensitive" in states,
        "checked": ("checked" in states) if kind in ("check", "radio") else None,
        "visible": "showing" in states,
    }


def _related_text(node, relation):
    pyatspi = _pyatspi()
    wanted = getattr(pyatspi, relation)
    texts = []
    for r in node.getRelationSet():
        if r.getRelationType() == wanted:
            texts += [_text_of(r.getTarget(i)) for i in range(r.getNTargets())]
    return "\n".join(texts) if texts else None


def _do_action(node, what):
    """The node's first action; the call returns when the program has answered it."""
    from gi.repository import GLib
    try:
        done = node.queryAction().doAction(0)
    except GLib.Error as error:
        raise DriverError(f"the action of {what} got no answer: {error}")
    if not done:
        raise DriverError(f"the action of {what} was refused")
    time.sleep(0.1)
    _settle()


def _find(node, wanted):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if wanted(child):
            return child
        inner = _find(child, wanted)
        if inner is not None:
            return inner
    return None


def _collect(node, wanted, into):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if wanted(child):
            into.append(child)
        _collect(child, wanted, into)


def _button_of(window, name):
    buttons = []
    _collect(window, lambda n: n.getRoleName() == "push button" and _showing(n), buttons)
    found = next((b for b in buttons if b.name == name), None)
    if found is None:
        raise DriverError(f"no button {name!r} among {[b.name for b in buttons]}")
    return found


def _focused_text(window):
    fields = []
    _collect(window, lambda n: n.getRoleName() == "text" and "focused" in _states(n), fields)
    return fields[0] if fields else None


def _children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def _child_named(node, name, what):
    children = _children(node)
    found = next((c for c in children if c is not None and c.name == name), None)
    if found is None:
        raise DriverError(f"no {what} among {[c.name for c in children if c is not None]}")
    return found


def _shown(node):
    return node if _showing(node) else None


def _click(node, park=True, linger=True):
    """Clicks the middle of the control with the pointer, then (with linger) gives the program a
    moment to take the click before the next step reads the window. Returns the
    time.perf_counter() of the button's release."""
    pyatspi = _pyatspi()
    place = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if place.width <= 0 or place.height <= 0:
        raise DriverError(f"{node.getRoleName()} {node.name!r} has no place on the screen")
    released = _Desktop.get().x11.click(place.x + place.width // 2,
                                        place.y + place.height // 2, park, linger=linger)
    if linger:
        time.sleep(0.1)
        _settle()
    return released
