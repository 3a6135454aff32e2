"""Drives the Windows build's nuvex.exe under Wine from outside, as a user would.

The program runs under Wine in its own folder; window_driver.exe, a second Windows program in
the same Wine session, finds its windows and message boxes, reads them and presses, types and
picks in them. This module speaks window_driver's line protocol (one JSON array a line, one
JSON object back) and offers the driver interface that the scenario tables use.
"""
import json
import os
import subprocess
import tempfile
import time

from driver_base import DriverError, ProgramFiles, closing, with_path_first

# The kit's top-level window class, and the class every message box has.
WINDOW_CLASS = "NuvexWindow"
BOX_CLASS = "#32770"

# The virtual-key codes of the keys the scenarios press by name.
VIRTUAL_KEYS = {"Return": 0x0D, "Escape": 0x1B, "End": 0x23, "Home": 0x24, "Up": 0x26,
                "Down": 0x28, "Space": 0x20, "Tab": 0x09}
# The modifiers a key name may start with, as in "Shift+Tab".
MODIFIER_KEYS = {"Shift": 0x10, "Control": 0x11}

# Low four bits of a Button's style: what kind of button it is.
PUSH_STYLES = {0x0, 0x1}
CHECK_STYLES = {0x2, 0x3, 0x5, 0x6}
RADIO_STYLES = {0x4, 0x9}

# What a screen reader names, and the fields among them, which take the caption before them.
NAMED = ("entry", "spin", "combo", "button", "check", "radio")
FIELDS = ("entry", "spin", "combo")

IDOK = 1
IDCANCEL = 2
BOX_BUTTONS = {"OK": IDOK, "Yes": 6, "No": 7}
ES_MULTILINE = 0x4
PBS_MARQUEE = 0x8


class Driver(ProgramFiles):
    platform = "win"
    program_name = "nuvex.exe"

    def __init__(self, build_dir, program=None, runner=None):
        self.build_dir = os.path.abspath(build_dir)
        self.program = os.path.abspath(program or os.path.join(self.build_dir, "app",
                                                                self.program_name))
        self.runner = os.path.abspath(runner or os.path.join(self.build_dir, "wine-run"))
        self.driver_exe = os.path.join(self.build_dir, "tests", "window", "window_driver.exe")
        self.process = None
        self.hands = None
        self.hwnd = None
        self.pid = None
        self.workdir = None
        self._stdout = None

    # -- the program's files --------------------------------------------------------------------
    def native(self, path):
        """A path as the program spells it: Wine shows the Unix root as drive Z:."""
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def run_console(self, exe, args):
        with tempfile.TemporaryFile() as out:
            done = subprocess.run([self.runner, exe, *args], stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=subprocess.STDOUT, timeout=120)
            out.seek(0)
            return done.returncode, out.read().decode("utf-8", "replace")

    # -- the program's process ------------------------------------------------------------------
    def start(self, workdir, args=(), closed=(), path_first=None, path_only=False):
        self.workdir = os.path.abspath(workdir)
        exe = os.path.join(self.workdir, self.program_name)
        if not os.path.exists(exe):
            self.install(self.workdir)
        self.exe = exe
        # A file rather than a pipe: Wine's helper processes inherit the streams and would hold
        # a pipe open after the program ended.
        self._stdout = tempfile.TemporaryFile()
        self.started_at = time.perf_counter()
        self.process = subprocess.Popen([self.runner, exe, *args], cwd=self.workdir,
                                        stdin=subprocess.DEVNULL, stdout=self._stdout,
                                        stderr=subprocess.DEVNULL, preexec_fn=closing(closed),
                                        env=with_path_first(path_first))
        if self.hands is None:
            self.hands = subprocess.Popen([self.runner, self.driver_exe], stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                          text=True, encoding="utf-8")

    def ask(self, *command):
        self.hands.stdin.write(json.dumps(list(command)) + "\n")
        self.hands.stdin.flush()
        line = self.hands.stdout.readline()
        if not line:
            raise DriverError("window_driver ended")
        return json.loads(line)

    def wait_window(self, timeout=15):
        answer = self.ask("find", self.native(self.exe), WINDOW_CLASS, int(timeout * 1000))
        if not answer["ok"]:
            raise DriverError(f"no window within {timeout} s")
        self.hwnd, self.pid = answer["hwnd"], answer["pid"]
        return self.hwnd

    def wait_exit(self, timeout=20):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise DriverError(f"the program did not end within {timeout} s")
        self._stdout.seek(0)
        text = self._stdout.read().decode("utf-8", "replace").replace("\r\n", "\n")
        return code, text

    def stop(self):
        """Ends what is still running (after a failed scenario) and the driver."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self._stdout:
            self._stdout.close()
            self._stdout = None
        if self.hands:
            self.hands.stdin.close()
            try:
                self.hands.wait(10)
            except subprocess.TimeoutExpired:
                self.hands.kill()
                self.hands.wait()
            self.hands.stdout.close()
            self.hands = None

    # -- reading the window ---------------------------------------------------------------------
    def _tree(self, hwnd=None):
        answer = self.ask("tree", hwnd or self.hwnd)
        if not answer["ok"]:
            raise DriverError("the window is gone")
        return answer

    def title(self):
        return self.ask("text", self.hwnd)["text"]

    def _controls(self):
        windows = self._tree()["windows"]
        # A spinbox is an edit field with its up-down control right behind it.
        spin_edits = {w["hwnd"] for w, after in zip(windows, windows[1:])
                      if w["class"].lower() == "edit" and
                      after["class"].lower() == "msctls_updown32"}
        found = []
        for w in windows:
            cls = w["class"].lower()
            kind = None
            if cls == "static":
                kind = "label"
            elif cls == "edit":
                kind = ("view" if w["style"] & ES_MULTILINE else
                        "spin" if w["hwnd"] in spin_edits else "entry")
            elif cls == "msctls_progress32":
                kind = "progress"
            elif cls == "combobox":
                kind = "combo"
            elif cls == "button":
                style = w["style"] & 0xF
                kind = ("button" if style in PUSH_STYLES else "check" if style in CHECK_STYLES
                        else "radio" if style in RADIO_STYLES else None)
            if kind is None:
                continue
            text = w["text"]
            if kind == "view":
                text = text.replace("\r\n", "\n")
            elif kind == "progress":
                if "value" not in w:
                    continue  # destroyed while it was read, as a panel is replaced
                text = "activity" if w["style"] & PBS_MARQUEE else str(w["value"])
            control = {"kind": kind, "text": text, "enabled": w["enabled"],
                       "checked": w.get("checked") if kind in ("check", "radio") else None,
                       "visible": w["visible"], "hwnd": w["hwnd"], "rect": w["rect"]}
            if kind == "combo":
                control["selected"] = w["selected"]
            found.append(control)
        return found

    def controls(self):
        """The controls in the order a user tabs through them (the window's z order)."""
        return [{k: v for k, v in c.items() if k not in ("hwnd", "rect")}
                for c in self._controls()]

    def exposed(self):
        """Every control of the window, shown or not, as (kind, text)."""
        return [(c["kind"], c["text"]) for c in self._controls()]

    def names(self):
        """What a screen reader says of each shown field and button, in tab order: {kind,
        name, description, labelled_by, described_by}. The system's IAccessible where Wine
        gives it to another program; else a field's name is the static text right before it in
        tab order, as Windows names an edit field or a combo box, and a button's its text."""
        controls = [c for c in self._controls() if c["visible"]]
        rows = []
        for before, c in zip([None] + controls, controls):
            if c["kind"] not in NAMED:
                continue
            caption = before["text"] if before and before["kind"] == "label" else None
            acc = self.ask("acc", c["hwnd"])
            if acc["ok"]:
                name, description = acc["name"], acc["description"]
            else:
                name = caption if c["kind"] in FIELDS else c["text"]
                description = None
            rows.append({"kind": c["kind"], "name": name, "description": description,
                         "labelled_by": caption if c["kind"] in FIELDS else None,
                         "described_by": None})
        return rows

    def press_tab(self):
        """The Tab key, to whatever control has the keyboard focus."""
        self._expect(self.ask("key", 0x09), "key")
        time.sleep(0.1)

    def focused(self):
        """The position in controls() of the control with the keyboard focus, or None."""
        focus = self.ask("focus", self.hwnd).get("focus")
        return next((i for i, c in enumerate(self._controls()) if c["hwnd"] == focus), None)

    def focus_in_view(self):
        """Does the control with the keyboard focus show whole, within every window around it
        (a scroll view clips what it holds)?"""
        focus = self.ask("focus", self.hwnd).get("focus")
        windows = {w["hwnd"]: w for w in self._tree()["windows"]}
        if focus not in windows:
            return False
        _, top, _, height = windows[focus]["rect"]
        around = windows.get(windows[focus]["parent"])
        while around is not None:
            _, around_top, _, around_height = around["rect"]
            if top < around_top or top + height > around_top + around_height:
                return False
            around = windows.get(around["parent"])
        return True

    def content_height(self):
        """The height of the window's content area in 1/96 inch."""
        tree = self._tree()
        return round(tree["client"][1] * 96 / tree["dpi"])

    def place(self, x, y, width, height):
        """Moves the frame to x, y and sizes it for content of width x height, in 1/96 inch."""
        dpi = self._tree()["dpi"]
        px = [round(v * dpi / 96) for v in (x, y, width, height)]
        self._expect(self.ask("place", self.hwnd, *px), "place")

    def placed(self):
        """(x, y, width, height): the frame's corner and the content size, in 1/96 inch."""
        tree = self._tree()
        dpi = tree["dpi"]
        x, y = tree["frame"]
        return tuple(round(v * 96 / dpi) for v in (x, y, *tree["client"]))

    def enabled(self):
        """Does the window take input?"""
        return self._tree()["enabled"]

    def content_width(self):
        """The width of the window's content area in 1/96 inch."""
        tree = self._tree()
        return round(tree["client"][0] * 96 / tree["dpi"])

    def wait_shown(self, text, timeout=15):
        """Waits until a visible control of the window shows text; True when one did."""
        return self.ask("shown", self.hwnd, text, int(timeout * 1000))["ok"]

    def wait_settled(self, timeout=15):
        """Waits until the window answers and has nothing left to paint. Gives the
        time.perf_counter() of that moment, or None when it did not come within timeout."""
        answer = self.ask("settled", self.hwnd, int(timeout * 1000))
        return time.perf_counter() - answer["ago_ms"] / 1000 if answer["ok"] else None

    def menus(self):
        """[(menu title, [(item text, checked), ...]), ...] of the menu bar."""
        answer = self.ask("menus", self.hwnd)
        if not answer["ok"]:
            raise DriverError(answer.get("error", "menus not readable"))
        return [(m["name"], [(i["name"], i["checked"]) for i in m["items"]])
                for m in answer["menus"]]

    # -- acting on the window -------------------------------------------------------------------
    def _expect(self, answer, what):
        if not answer["ok"]:
            raise DriverError(f"{what}: {answer.get('error', 'failed')}")

    def _at(self, i, kinds):
        controls = self._controls()
        if i >= len(controls) or controls[i]["kind"] not in kinds:
            raise DriverError(f"control {i} is not one of {kinds}: {controls}")
        return controls[i]

    def set_text(self, i, text):
        """Types text into control i of controls() (an entry or spinbox field)."""
        self._expect(self.ask("settext", self._at(i, ("entry", "spin"))["hwnd"], text), "type")

    def select(self, i, item_index):
        """Picks an item of control i of controls() (a combo box)."""
        self._expect(self.ask("select", self._at(i, ("combo",))["hwnd"], item_index), "pick")

    def _by_text(self, text, timeout=5.0):
        """The visible button of that text, waited for: a panel is built after the window
        shows."""
        deadline = time.monotonic() + timeout
        while True:
            for c in self._controls():
                if c["kind"] in ("button", "check", "radio") and c["text"] == text and \
                        c["visible"]:
                    return c
            if time.monotonic() > deadline:
                raise DriverError(f"no button {text!r}: {self.controls()}")
            time.sleep(0.1)

    def click(self, text):
        self.clicker(text)()

    def clicker(self, text, linger=True):
        """Finds the control as click does and gives back the click itself, to be made later.
        The click returns the time.perf_counter() of the moment it was sent (linger is for the
        pointer's click of the other driver: this click never waits after itself)."""
        hwnd = self._by_text(text)["hwnd"]

        def click():
            sent = time.perf_counter()
            self._expect(self.ask("click", hwnd), "click")
            return sent
        return click

    # Wine lends no accessibility interface to another program: a screen reader's action on a
    # button or a menu item is what a click or a choice from the menu sends.
    def action(self, text):
        self.click(text)

    def menu_action(self, top, item):
        self.menu(top, item)

    def mouse_click(self, text):
        """A click with the pointer, which Windows delivers only to enabled windows."""
        self._expect(self.ask("mouseclick", self._by_text(text)["hwnd"]), "mouse click")

    def drop_keys(self, i, keys):
        """Opens the drop-down of combo box i with the pointer, then presses the keys one after
        another on the keyboard."""
        self._expect(self.ask("mouseclick", self._at(i, ("combo",))["hwnd"]), "mouse click")
        for key in keys:
            self._expect(self.ask("key", VIRTUAL_KEYS[key]), "key")

    def double_click(self, text, gap):
        """Two clicks with the pointer on the button of that text, gap seconds apart."""
        self._expect(self.ask("mouseclick", self._by_text(text)["hwnd"], 2, int(gap * 1000)),
                     "double click")

    def press_key(self, name):
        """A key by name, with the modifiers its name starts with ("Shift+Tab"), to whatever
        control has the keyboard focus."""
        *modifiers, key = name.split("+")
        self._expect(self.ask("key", VIRTUAL_KEYS[key], [MODIFIER_KEYS[m] for m in modifiers]),
                     "key")
        time.sleep(0.1)

    def press_enter(self):
        """The Enter key, to whatever control has the keyboard focus."""
        self._expect(self.ask("key", 0x0D), "key")

    def menu(self, top, item):
        answer = self.ask("menus", self.hwnd)
        self._expect(answer, "menus")
        for m in answer["menus"]:
            if m["name"] == top:
                for i in m["items"]:
                    if i["name"] == item:
                        return self._expect(self.ask("command", self.hwnd, i["id"]), "menu")
        raise DriverError(f"no menu item {top} > {item}: {self.menus()}")

    def box(self, timeout=10):
        answer = self.ask("box", self.native(self.exe), int(timeout * 1000))
        if not answer["ok"]:
            return None
        # When the box was first seen, for a benchmark: reading it takes a while.
        self.box_seen = time.perf_counter() - answer["ago_ms"] / 1000
        self._box = answer["hwnd"]
        texts = [w["text"] for w in answer["windows"]
                 if w["class"].lower() == "static" and w["text"] and w["visible"]]
        text = max(texts, key=len) if texts else ""
        return answer["title"], text.replace("\r\n", "\n")

    def view_text(self):
        """The whole text of the output view, lines joined by line feeds."""
        views = [c for c in self._controls() if c["kind"] == "view"]
        if not views:
            raise DriverError(f"no output view: {self.controls()}")
        answer = self.ask("fulltext", views[0]["hwnd"])
        self._expect(answer, "view text")
        return answer["text"].replace("\r\n", "\n")

    def answer_box(self, button="OK"):
        self._expect(self.ask("press", self._box, BOX_BUTTONS[button]), "answer the box")
        self.ask("gone", self._box, 5000)

    def choose_path(self, path, timeout=10):
        """In the open-file or open-folder dialog that is open, types path into its name field
        and presses its OK; None chooses Cancel instead. False when no dialog opened."""
        answer = self.ask("box", self.native(self.exe), int(timeout * 1000))
        if not answer["ok"]:
            return False
        time.sleep(0.3)  # the dialog fills its lists and its name field after it shows
        answer = self.ask("box", self.native(self.exe), 1000)
        dialog = answer["hwnd"]
        if path is not None:
            fields = [w for w in answer["windows"]
                      if w["class"].lower() == "edit" and w["visible"]]
            if not fields:
                raise DriverError("the dialog has no name field")
            self._expect(self.ask("settext", fields[0]["hwnd"], path), "type the path")
        self._expect(self.ask("press", dialog, IDOK if path is not None else IDCANCEL),
                     "answer the dialog")
        self.ask("gone", dialog, 5000)
        return True

    def try_path(self, path, timeout=10):
        """Types path into the open dialog's name field and presses its OK; a box the dialog
        shows over itself is answered with OK, and a dialog still open then gets Cancel.
        None when no dialog opened, else whether the dialog closed by itself."""
        answer = self.ask("box", self.native(self.exe), int(timeout * 1000))
        if not answer["ok"]:
            return None
        time.sleep(0.3)  # the dialog fills its lists and its name field after it shows
        answer = self.ask("box", self.native(self.exe), 1000)
        dialog = answer["hwnd"]
        fields = [w for w in answer["windows"] if w["class"].lower() == "edit" and w["visible"]]
        if not fields:
            raise DriverError("the dialog has no name field")
        self._expect(self.ask("settext", fields[0]["hwnd"], path), "type the path")
        self._expect(self.ask("press", dialog, IDOK), "answer the dialog")
        if self.ask("gone", dialog, 2000)["ok"]:
            return True
        # A box the dialog opened over itself to refuse the name goes first.
        while True:
            top = self.ask("box", self.native(self.exe), 500)
            if not top["ok"] or top["hwnd"] == dialog:
                break
            self.ask("press", top["hwnd"], IDOK)
            self.ask("gone", top["hwnd"], 2000)
        # Wine's dialog closes itself once its box that refused the name has gone.
        if self.ask("gone", dialog, 3000)["ok"]:
            return True
        self._expect(self.ask("press", dialog, IDCANCEL), "cancel the dialog")
        if not self.ask("gone", dialog, 5000)["ok"]:
            raise DriverError("the dialog stayed open after Cancel")
        return False

    def close(self):
        self._expect(self.ask("close", self.hwnd), "close")

    # -- responsiveness and resources -----------------------------------------------------------
    def responds(self, timeout=1.0):
        """Does the window's thread answer a message within timeout?"""
        return self.ask("ping", self.hwnd, int(timeout * 1000))["answered"]

    def paints(self, timeout=1.0):
        """Invalidates the whole window: is it painted again within timeout?"""
        return self.ask("paint", self.hwnd, int(timeout * 1000))["painted"]

    def peak_memory(self):
        """Peak working set of the program's process, in bytes."""
        answer = self.ask("memory", self.pid)
        self._expect(answer, "memory")
        return answer["peak_working_set"]
