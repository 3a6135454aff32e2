"""The few X11 requests the Linux end-to-end driver and the start-up benchmark need, through libX11
itself (ctypes): the top-level windows of a process, the moment one of them is mapped, the window
manager's close request, and mouse clicks. Xvfb runs no window manager, so a program's top-level
windows are children of the root window, and a close request is the WM_DELETE_WINDOW message a
window manager would send when the user clicks the title bar's close button. Clicks go through
the XTEST extension, the way the server's own pointer would send them.
"""
import ctypes
import ctypes.util
import os
import select
import subprocess
import time

_X = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_XTEST = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
_XDAMAGE = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

_EXPOSE = 12
_MAP_NOTIFY = 19
_DAMAGE_REPORT_RAW_RECTANGLES = 0
_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_NO_EVENT_MASK = 0
_IS_VIEWABLE = 2
_ANY_PROPERTY_TYPE = 0


class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", Window), ("window", Window),
                ("override_redirect", ctypes.c_int)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _ExposeEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("count", ctypes.c_int)]


class _DamageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", _MapEvent), ("client", _ClientMessage),
                ("expose", _ExposeEvent), ("damage", _DamageEvent), ("pad", ctypes.c_long * 24)]


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def _declare(name, result, *arguments, library=_X):
    function = getattr(library, name)
    function.restype = result
    function.argtypes = list(arguments)
    return function


_open = _declare("XOpenDisplay", ctypes.c_void_p, ctypes.c_char_p)
_close = _declare("XCloseDisplay", ctypes.c_int, ctypes.c_void_p)
_root = _declare("XDefaultRootWindow", Window, ctypes.c_void_p)
_atom = _declare("XInternAtom", Atom, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int)
_select_input = _declare("XSelectInput", ctypes.c_int, ctypes.c_void_p, Window, ctypes.c_long)
_pending = _declare("XPending", ctypes.c_int, ctypes.c_void_p)
_next_event = _declare("XNextEvent", ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(_Event))
_connection = _declare("XConnectionNumber", ctypes.c_int, ctypes.c_void_p)
_flush = _declare("XFlush", ctypes.c_int, ctypes.c_void_p)
_sync = _declare("XSync", ctypes.c_int, ctypes.c_void_p, ctypes.c_int)
_free = _declare("XFree", ctypes.c_int, ctypes.c_void_p)
_query_tree = _declare("XQueryTree", ctypes.c_int, ctypes.c_void_p, Window, ctypes.POINTER(Window),
                       ctypes.POINTER(Window), ctypes.POINTER(ctypes.POINTER(Window)),
                       ctypes.POINTER(ctypes.c_uint))
_attributes = _declare("XGetWindowAttributes", ctypes.c_int, ctypes.c_void_p, Window,
                       ctypes.POINTER(_WindowAttributes))
_get_property = _declare("XGetWindowProperty", ctypes.c_int, ctypes.c_void_p, Window, Atom,
                         ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom, ctypes.POINTER(Atom),
                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte)))
_send_event = _declare("XSendEvent", ctypes.c_int, ctypes.c_void_p, Window, ctypes.c_int,
                       ctypes.c_long, ctypes.POINTER(_Event))
_fake_motion = _declare("XTestFakeMotionEvent", ctypes.c_int, ctypes.c_void_p, ctypes.c_int,
                        ctypes.c_int, ctypes.c_int, ctypes.c_ulong, library=_XTEST)
_fake_button = _declare("XTestFakeButtonEvent", ctypes.c_int, ctypes.c_void_p, ctypes.c_uint,
                        ctypes.c_int, ctypes.c_ulong, library=_XTEST)
_damage_query = _declare("XDamageQueryExtension", ctypes.c_int, ctypes.c_void_p,
                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                         library=_XDAMAGE)
_damage_create = _declare("XDamageCreate", ctypes.c_ulong, ctypes.c_void_p, ctypes.c_ulong,
                          ctypes.c_int, library=_XDAMAGE)
_damage_destroy = _declare("XDamageDestroy", None, ctypes.c_void_p, ctypes.c_ulong,
                           library=_XDAMAGE)
_move_resize = _declare("XMoveResizeWindow", ctypes.c_int, ctypes.c_void_p, Window, ctypes.c_int,
                        ctypes.c_int, ctypes.c_uint, ctypes.c_uint)
_set_focus = _declare("XSetInputFocus", ctypes.c_int, ctypes.c_void_p, Window, ctypes.c_int,
                      ctypes.c_ulong)
_kill_client = _declare("XKillClient", ctypes.c_int, ctypes.c_void_p, ctypes.c_ulong)
_keycode = _declare("XKeysymToKeycode", ctypes.c_ubyte, ctypes.c_void_p, ctypes.c_ulong)
_fake_key = _declare("XTestFakeKeyEvent", ctypes.c_int, ctypes.c_void_p, ctypes.c_uint,
                     ctypes.c_int, ctypes.c_ulong, library=_XTEST)
# A window that vanishes between listing and asking would otherwise end the process.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)
_declare("XSetErrorHandler", ctypes.c_void_p, _ERROR_HANDLER)(_ignore_errors)


class Display:
    """One connection to the X server named by DISPLAY."""

    def __init__(self, name=None):
        self._display = _open((name or os.environ.get("DISPLAY", "")).encode())
        if not self._display:
            raise RuntimeError(f"cannot open X display {name or os.environ.get('DISPLAY')!r}")
        self._root = _root(self._display)

    def close(self):
        if self._display:
            _close(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def atom(self, name):
        return _atom(self._display, name.encode(), 0)

    def _property(self, window, name, kind=_ANY_PROPERTY_TYPE):
        actual, fmt = Atom(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if _get_property(self._display, window, self.atom(name), 0, 1 << 16, 0, kind,
                         ctypes.byref(actual), ctypes.byref(fmt), ctypes.byref(count),
                         ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return None, 0, 0
        try:
            if fmt.value == 32:  # 32-bit items arrive as C longs
                values = ctypes.cast(data, ctypes.POINTER(ctypes.c_long))
                return [values[i] for i in range(count.value)], 32, count.value
            return bytes(data[i] for i in range(count.value)), fmt.value, count.value
        finally:
            _free(data)

    def pid_of(self, window):
        values, fmt, count = self._property(window, "_NET_WM_PID")
        return values[0] if fmt == 32 and count else None

    def title_of(self, window):
        text, fmt, _ = self._property(window, "_NET_WM_NAME")
        if fmt != 8:
            text, fmt, _ = self._property(window, "WM_NAME")
        return text.decode("utf-8", "replace") if fmt == 8 else ""

    def is_dialog(self, window):
        """Does the window say it is a dialog (a message box, a file chooser)?"""
        kinds, fmt, _ = self._property(window, "_NET_WM_WINDOW_TYPE")
        return fmt == 32 and self.atom("_NET_WM_WINDOW_TYPE_DIALOG") in kinds

    def viewable(self, window):
        attributes = _WindowAttributes()
        if not _attributes(self._display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == _IS_VIEWABLE

    def geometry(self, window):
        """(x, y, width, height) of a top-level window; without a window manager x, y are on
        the screen."""
        attributes = _WindowAttributes()
        if not _attributes(self._display, window, ctypes.byref(attributes)):
            return None
        return attributes.x, attributes.y, attributes.width, attributes.height

    def move_resize(self, window, x, y, width, height):
        """What a window manager does when the user drags the window and its edges."""
        _move_resize(self._display, window, x, y, width, height)
        _flush(self._display)

    def top_levels(self):
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not _query_tree(self._display, self._root, ctypes.byref(root), ctypes.byref(parent),
                           ctypes.byref(children), ctypes.byref(count)):
            return []
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                _free(children)

    def shown_windows_of(self, pid):
        """The mapped top-level windows that process `pid` owns, with their titles."""
        return [(w, self.title_of(w)) for w in self.top_levels()
                if self.pid_of(w) == pid and self.viewable(w)]

    def dialogs_of(self, pid):
        """The top-level dialog windows that process `pid` has, shown or not."""
        return [w for w in self.top_levels() if self.pid_of(w) == pid and self.is_dialog(w)]

    def request_close(self, window):
        """Sends what a window manager sends when the user asks to close the window."""
        event = _Event()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.atom("WM_PROTOCOLS")
        event.client.format = 32
        event.client.data[0] = self.atom("WM_DELETE_WINDOW")
        event.client.data[1] = 0  # CurrentTime
        _send_event(self._display, window, 0, _NO_EVENT_MASK, ctypes.byref(event))
        _flush(self._display)

    def kill_client(self, window):
        """Closes the connection of the client that made the window, as xkill does."""
        _kill_client(self._display, window)
        _flush(self._display)

    def click(self, x, y, park=True, pause=0.08, linger=True):
        """Moves the pointer to (x, y) on the screen and clicks the left button there; with
        park, the pointer then rests in the screen's far corner, where it raises no tooltip
        that could cover the next control. Without linger it returns as soon as the button is
        released. Returns the time.perf_counter() of the release."""
        steps = [lambda: _fake_motion(self._display, -1, x, y, 0),
                 lambda: _fake_button(self._display, 1, 1, 0),
                 lambda: _fake_button(self._display, 1, 0, 0)]
        if park:
            steps.append(lambda: _fake_motion(self._display, -1, 1 << 15, 1 << 15, 0))
        released = None
        for n, step in enumerate(steps, 1):
            step()
            _sync(self._display, 0)
            if n == 3:
                released = time.perf_counter()
                if not linger:
                    break
            # Each step apart: with less, a busy GTK program now and then took the press
            # and release of a button as no click.
            time.sleep(pause)
        return released

    def keys(self, window, *keysyms, pause=0.08):
        """Gives window the keyboard focus, as a window manager does when the user activates
        it, then presses the keys together (the first ones held, as Control in Control+L)."""
        _set_focus(self._display, window, 2, 0)  # RevertToParent, CurrentTime
        _sync(self._display, 0)
        time.sleep(pause)
        codes = [_keycode(self._display, keysym) for keysym in keysyms]
        for code in codes:
            _fake_key(self._display, code, 1, 0)
            _sync(self._display, 0)
            time.sleep(pause)
        for code in reversed(codes):
            _fake_key(self._display, code, 0, 0)
            _sync(self._display, 0)
            time.sleep(pause)

    def repaints(self, window, timeout):
        """Tells the window that all of it needs painting (an Expose, as after being uncovered)
        and watches its pixels: True once the program has drawn into it within timeout."""
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not _damage_query(self._display, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no DAMAGE extension")
        attributes = _WindowAttributes()
        if not _attributes(self._display, window, ctypes.byref(attributes)):
            return False
        damage = _damage_create(self._display, window, _DAMAGE_REPORT_RAW_RECTANGLES)
        try:
            _sync(self._display, 0)
            self._take_events(lambda e: False, time.perf_counter())  # what came before
            expose = _Event()
            expose.expose.type = _EXPOSE
            expose.expose.window = window
            expose.expose.width, expose.expose.height = attributes.width, attributes.height
            _send_event(self._display, window, 0, _NO_EVENT_MASK, ctypes.byref(expose))
            _flush(self._display)
            painted = event_base.value  # XDamageNotify is the extension's first event
            return self._take_events(
                lambda e: e.type == painted and e.damage.drawable == window,
                time.perf_counter() + timeout) is not None
        finally:
            _damage_destroy(self._display, damage)
            _sync(self._display, 0)

    def _take_events(self, wanted, deadline):
        """Reads events until one is wanted (returns the time it came) or the deadline."""
        event = _Event()
        fd = _connection(self._display)
        while True:
            while _pending(self._display):
                _next_event(self._display, ctypes.byref(event))
                if wanted(event):
                    return time.perf_counter()
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            select.select([fd], [], [], min(left, 0.05))

    def watch_maps(self):
        """From now on, wait_map sees every top-level window that gets mapped."""
        _select_input(self._display, self._root, _SUBSTRUCTURE_NOTIFY_MASK)
        _sync(self._display, 0)

    def wait_map(self, pid, deadline, alive=lambda: True, popups=False):
        """Waits, after watch_maps, until a window of process `pid` is mapped (with popups, a
        pop-up window too: a menu, a drop-down list); returns the perf_counter time at which the
        server reported it, or None at the deadline or once alive() says the process has
        ended."""
        event = _Event()
        fd = _connection(self._display)
        while True:
            while _pending(self._display):
                _next_event(self._display, ctypes.byref(event))
                if event.type != _MAP_NOTIFY or (event.map.override_redirect and not popups):
                    continue
                seen = time.perf_counter()
                if self.pid_of(event.map.window) == pid:
                    return seen
            left = deadline - time.perf_counter()
            if left <= 0 or not alive():
                return None
            select.select([fd], [], [], min(left, 0.05))


def start_display(**options):
    """Starts an Xvfb display of its own on the first free number; returns the process and the
    display's name (":N"). Extra options go to subprocess.Popen."""
    read, write = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                "1280x1024x24", "-nolisten", "tcp"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, pass_fds=(write,), **options)
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    if not number:
        process.kill()
        process.wait()
        raise RuntimeError("Xvfb did not start")
    return process, ":" + number
