"""End-to-end tests of the window: the scenario tables of scenarios.py, each run on the real
program in a fresh folder and driven from outside as a user would.

    window_e2e_test.py --runner build/windows/wine-run --build build/windows --version 0.7.0
        [-k pattern]
"""
import argparse
import json
import os
import re
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenarios  # noqa: E402
from scenarios import ABSENT, CLOSE_QUESTION, UNCHANGED, P, version_line  # noqa: E402

ARGS = None
POLL = 5.0  # how long a check waits for the window to show what it expects
# The facts of a row of names, in order; a table's rows give as many as the build's driver reads.
NAME_FACTS = ("kind", "name", "description", "described_by")
# The kinds named by the caption above them.
CAPTIONED = ("entry", "spin", "combo", "group")


def make_driver():
    if ARGS.runner:
        from driver_wine import Driver
        return Driver(ARGS.build, program=ARGS.exe, runner=ARGS.runner)
    from driver_atspi import Driver
    return Driver(ARGS.build, program=ARGS.exe)


def on(value, platform):
    """The value for this build: P values chosen, lists and dicts walked."""
    if isinstance(value, P):
        return value.on(platform)
    if isinstance(value, list):
        return [on(v, platform) for v in value]
    if isinstance(value, tuple):
        return tuple(on(v, platform) for v in value)
    if isinstance(value, dict):
        return {k: on(v, platform) for k, v in value.items()}
    return value


def pretty(document):
    """The bytes the program's JSON writer produces: four-space indentation, no final line
    feed, UTF-8 as it is."""
    return json.dumps(document, indent=4, ensure_ascii=False).encode("utf-8")


def damage(exe):
    """A block whose end says it starts where no block magic is."""
    with open(exe, "ab") as f:
        f.write(b"ABCD" + (-12 & 0xFFFFFFFF).to_bytes(4, "little") + b"JSON")


class Run:
    """One scenario on one driver."""

    def __init__(self, test, scenario, driver, folder):
        self.t, self.s, self.d, self.dir = test, scenario, driver, folder
        self.platform = driver.platform
        self.fill = {"dir": driver.native(folder), "sep": "\\" if self.platform == "win" else "/"}

    def text(self, value):
        """The value for this build with its placeholders filled, walking lists and dicts."""
        value = on(value, self.platform)
        if isinstance(value, str):
            for key, replacement in self.fill.items():
                value = value.replace("{" + key + "}", replacement)
        elif isinstance(value, (list, tuple)):
            value = type(value)(self.text(v) for v in value)
        elif isinstance(value, dict):
            value = {k: self.text(v) for k, v in value.items()}
        return value

    def prepare(self):
        s = self.s
        embedded = None if s.embedded is None else json.dumps(on(s.embedded, self.platform))
        exe = self.d.install(self.dir, embedded=embedded)
        if s.damaged_container:
            damage(exe)
        if s.definition is not None:
            self.write("gui_definition.json", on(s.definition, self.platform))
        if s.config is not None:
            self.write("gui_config.json", s.config)
        for name, text in s.files.items():
            self.write(name, text)
        for name in on(s.programs, self.platform):
            shutil.copy2(os.path.join(ARGS.build, "tests", "window", name), self.dir)
        for name in s.folders:
            os.mkdir(os.path.join(self.dir, name))
        for name in s.fifos:
            os.mkfifo(os.path.join(self.dir, name))
        self.config_before = self.read_config()

    def opener_folder(self):
        if self.s.opener is None and not self.s.no_opener:
            return None
        folder = os.path.join(self.dir, "opener-bin")
        os.makedirs(folder, exist_ok=True)
        if self.s.no_opener:
            return folder
        script = os.path.join(folder, "xdg-open")
        with open(script, "w") as f:
            f.write(self.s.opener)
        os.chmod(script, 0o755)
        return folder

    def read_config(self):
        path = os.path.join(self.dir, "gui_config.json")
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def write(self, name, content):
        data = content if isinstance(content, str) else json.dumps(content, ensure_ascii=False)
        with open(os.path.join(self.dir, name), "w", encoding="utf-8") as f:
            f.write(data)

    # -- checks that wait for the window to catch up -------------------------------------------
    def until(self, what, read, expected):
        deadline = time.monotonic() + POLL
        while True:
            seen = read()
            if seen == expected or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        self.t.assertEqual(seen, expected, f"{self.s.name}: {what}")

    def shown(self):
        out = []
        for control in self.d.controls():
            if not control["visible"]:
                continue
            if control["kind"] in ("check", "radio"):
                out.append((control["kind"], control["text"], control["checked"]))
            else:
                out.append((control["kind"], control["text"]))
        return out

    def menus(self):
        return [(title, [("*" if checked else "") + name for name, checked in entries])
                for title, entries in self.d.menus()]

    def index_below(self, caption, kinds):
        """The position in controls() of the first field of kinds after the caption label."""
        deadline = time.monotonic() + POLL
        while True:
            controls = self.d.controls()
            for i, control in enumerate(controls):
                if control["kind"] == "label" and control["text"] == caption and \
                        control["visible"]:
                    for j in range(i + 1, len(controls)):
                        if controls[j]["kind"] in kinds:
                            return j
            if time.monotonic() > deadline:
                self.t.fail(f"{self.s.name}: no field below {caption!r}: {controls}")
            time.sleep(0.1)

    def names(self, width):
        """The driver's rows of names as tuples of `width` facts; a field or group whose
        caption does not label it makes the whole answer a complaint."""
        rows = self.d.names()
        for row in rows:
            if row["kind"] in CAPTIONED and row["labelled_by"] != row["name"]:
                return ("not labelled by the caption it is named for", rows)
        return [tuple(row[key] for key in NAME_FACTS[:width]) for row in rows]

    def tab_order(self, expected, key="Tab"):
        """Tab (or key), pressed round the window twice: somewhere among the controls it stops
        at, as (kind, text), the expected order runs through and comes back to its start."""
        name = self.s.name
        shown = lambda: [(c["kind"], c["text"]) for c in self.d.controls()]  # noqa: E731
        stops = []
        for _ in range(2 * len(expected) + 1):
            self.d.press_key(key)
            i = self.d.focused()
            controls = shown()
            stops.append(controls[i] if i is not None and i < len(controls) else None)
        cycle = expected + [expected[0]]
        self.t.assertTrue(any(stops[i:i + len(cycle)] == cycle for i in range(len(stops))),
                          f"{name}: tab order {stops}")

    def focused(self):
        """The control with the keyboard focus as (kind, text), or None."""
        i = self.d.focused()
        controls = self.d.controls()
        return (controls[i]["kind"], controls[i]["text"]) if i is not None and \
            i < len(controls) else None

    def tab_in_view(self, presses):
        """Tab, pressed that many times from the first field: every control it reaches is a
        new one and shows whole."""
        stops = []
        for press in range(1, presses + 1):
            self.d.press_tab()
            self.until(f"the focus in view after {press} Tab presses", self.d.focus_in_view, True)
            stops.append(self.d.focused())
        self.t.assertEqual(len(set(stops)), presses, f"{self.s.name}: Tab stops {stops}")

    def all_enabled(self):
        """True or False when the window and all its visible controls agree, else what each
        says."""
        states = {self.d.enabled()} | {c["enabled"] for c in self.d.controls() if c["visible"]}
        return states.pop() if len(states) == 1 else ("window", self.d.enabled(),
                                                      self.d.controls())

    def button_text(self, before):
        for control in self.d.controls():
            if control["kind"] == "button" and control["visible"] and control["text"] in before:
                return control["text"]
        return None

    # -- steps ---------------------------------------------------------------------------------
    def step(self, step):
        op, *a = step
        a = [self.text(v) for v in a]
        name = self.s.name
        if op == "box":
            box = self.d.box(timeout=15)
            self.t.assertIsNotNone(box, f"{name}: no box {a[0]!r} appeared")
            self.t.assertEqual(box, (a[0], a[1]), f"{name}: box")
            self.d.answer_box()
        elif op == "no_box":
            self.t.assertIsNone(self.d.box(timeout=1.5), f"{name}: a box opened")
        elif op == "title":
            self.until("title", self.d.title, a[0])
        elif op == "shows":
            self.until("controls", self.shown, [tuple(c) for c in a[0]])
        elif op == "width":
            self.until("content width", self.d.content_width, a[0])
        elif op == "place":
            self.d.place(*a)
            self.until("window place", self.d.placed, tuple(a))
        elif op == "placed":
            self.until("window place", self.d.placed, tuple(a))
        elif op == "width_at_most":
            width = self.d.content_width()
            self.t.assertLessEqual(width, a[0], f"{name}: content width")
        elif op == "remember_height":
            self.remembered_height = self.d.content_height()
        elif op == "same_height":
            self.until("content height", self.d.content_height, self.remembered_height)
        elif op == "exposed":
            self.until("controls, shown or not", self.d.exposed, [tuple(c) for c in a[0]])
        elif op == "names":
            rows = [tuple(r) for r in a[0] if r is not None]
            self.until("accessible names", lambda: self.names(len(rows[0])), rows)
        elif op == "tab_order":
            self.tab_order([tuple(c) for c in a[0]])
        elif op == "back_tab_order":
            self.tab_order([tuple(c) for c in a[0]], key="Shift+Tab")
        elif op == "focused":
            kind_only = lambda: (self.focused() or (None,))[:len(a)]  # noqa: E731
            self.until("the control with the keyboard focus", kind_only, tuple(a))
        elif op == "key":
            self.d.press_key(a[0])
        elif op == "double_click":
            self.d.double_click(a[0], a[1])
        elif op == "tab_in_view":
            self.tab_in_view(a[0])
        elif op == "action":
            self.d.action(a[0])
        elif op == "menu_action":
            self.d.menu_action(a[0], a[1])
        elif op == "choose_missing":
            closed = self.d.try_path(self.fill["dir"] + self.fill["sep"] + a[0])
            self.t.assertIsNotNone(closed, f"{name}: no file or folder dialog")
            self.t.assertFalse(os.path.exists(os.path.join(self.dir, a[0])),
                               f"{name}: the dialog made {a[0]!r}")
        elif op == "menus":
            self.until("menus", self.menus, [(m, list(items)) for m, items in a[0]])
        elif op == "type":
            self.d.set_text(self.index_below(a[0], ("entry", "spin")), a[1])
        elif op == "pick":
            self.d.select(self.index_below(a[0], ("combo",)), a[1])
        elif op == "drop_pick":
            self.d.drop_keys(self.index_below(a[0], ("combo",)), a[1])
        elif op == "click":
            self.d.click(a[0])
        elif op == "choose":
            self.t.assertTrue(self.d.choose_path(a[0]), f"{name}: no file or folder dialog")
        elif op == "pointer":
            self.d.mouse_click(a[0])
        elif op == "enter":
            self.d.press_enter()
        elif op == "menu":
            self.d.menu(a[0], a[1])
        elif op == "settled":
            time.sleep(0.5)
            self.until("button after the run", lambda: self.button_text([a[0]]), a[0])
        elif op == "enabled":
            self.until("window and controls enabled", self.all_enabled, a[0])
        elif op == "while_running":
            self.while_running(a[0])
        elif op == "button":
            self.until("button", lambda: self.button_text([a[0]]), a[0])
        elif op == "view":
            self.until("output view", self.d.view_text, a[0])
        elif op == "view_tail":
            self.until("output view's lines", self.view_tail, (a[0], a[1], a[2]))
        elif op == "status":
            self.until("status line", lambda: bool(re.fullmatch(a[0], self.status() or "")),
                       True)
        elif op == "progress":
            self.until("progress bar", self.progress, str(a[0]))
        elif op == "answer":
            box = self.d.box(timeout=15)
            self.t.assertEqual(box, (a[0], a[1]), f"{name}: question")
            self.d.answer_box(a[2])
        elif op == "answering":
            wait = (a[0] if a else 2.0) * ARGS.slow_factor
            self.t.assertTrue(self.d.paints(wait), f"{name}: no paint while the command runs")
            self.t.assertTrue(self.d.responds(wait), f"{name}: no answer while the command runs")
        elif op == "still":
            self.still(a[0])
        elif op == "enabled_kinds":
            self.until("controls enabled by kind", lambda: self.enabled_kinds(a[0]), a[0])
        elif op == "close":
            self.d.close()
        elif op == "exited":
            self.exited = self.d.wait_exit()
        elif op == "signal":
            self.d.signal(a[0])
        elif op == "lose_display":
            self.d.lose_display()
        elif op == "gone":
            for file in a[0]:
                self.gone(file)
        elif op == "while_opening":
            self.d.menu(a[0], a[1])
            self.t.assertTrue(self.d.paints(1.0), f"{name}: no paint while the opener runs")
            self.t.assertTrue(self.d.responds(1.0), f"{name}: no answer while the opener runs")
        else:
            raise ValueError(op)

    def enabled_kinds(self, kinds):
        """For each kind, whether all its visible controls are enabled (a list if they differ)."""
        seen = {}
        for control in self.d.controls():
            if control["visible"] and control["kind"] in kinds:
                seen.setdefault(control["kind"], set()).add(control["enabled"])
        return {kind: (flags.pop() if len(flags) == 1 else sorted(flags))
                for kind, flags in seen.items()}

    def view_tail(self):
        lines = self.d.view_text().split("\n")
        return len(lines), lines[0], lines[-1]

    def status(self):
        """The status line: the label right after the output view."""
        controls = [c for c in self.d.controls() if c["visible"]]
        kinds = [c["kind"] for c in controls]
        if "view" not in kinds:
            return None
        after = [c for c in controls[kinds.index("view") + 1:] if c["kind"] == "label"]
        return after[0]["text"] if after else None

    def progress(self):
        bars = [c for c in self.d.controls() if c["kind"] == "progress" and c["visible"]]
        return bars[0]["text"] if bars else None

    def still(self, file):
        """The file exists and stops growing: whatever wrote to it has ended."""
        path = os.path.join(self.dir, file)
        self.t.assertTrue(os.path.exists(path), f"{self.s.name}: {file} not written")
        time.sleep(0.5)
        size = os.path.getsize(path)
        time.sleep(1.5)
        self.t.assertEqual(os.path.getsize(path), size, f"{self.s.name}: {file} still grows")

    def gone(self, file):
        """The process whose id the file holds ends (a zombie has ended)."""
        with open(os.path.join(self.dir, file)) as f:
            pid = int(f.read().split()[0])
        deadline = time.monotonic() + 2 * POLL * ARGS.slow_factor
        while True:
            try:
                with open(f"/proc/{pid}/stat") as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
            except (FileNotFoundError, ProcessLookupError):
                return
            if state in ("Z", "X"):
                return
            if time.monotonic() > deadline:
                os.kill(pid, 9)
                self.t.fail(f"{self.s.name}: the process of {file} still runs")
            time.sleep(0.1)

    def while_running(self, button):
        """Pressed by the pointer, the slow command shows "Processing..." on its button; the
        window paints and answers meanwhile, it and its controls are disabled, a second press
        has no effect, and a close request asks whether to stop the command, which "No" lets
        run on (the steps after this one find the window still open, and the log and out.txt
        show one run)."""
        name = self.s.name
        self.d.mouse_click(button)
        self.until("button while running", lambda: self.button_text(["Processing..."]),
                   "Processing...")
        self.t.assertTrue(self.d.paints(1.0), f"{name}: no paint while the command runs")
        self.t.assertTrue(self.d.responds(1.0), f"{name}: no answer while the command runs")
        self.t.assertEqual(self.all_enabled(), False,
                           f"{name}: window and controls greyed while the command runs")
        self.d.mouse_click("Processing...")
        # Closing asks whether to stop the command; "No" lets it run on.
        self.d.close()
        box = self.d.box(timeout=5)
        self.t.assertEqual(box, CLOSE_QUESTION, f"{name}: the close question")
        self.d.answer_box("No")
        time.sleep(0.3)
        self.t.assertEqual(self.button_text(["Processing..."]), "Processing...",
                           f"{name}: the command ended too early for the check")

    # -- after the window has closed -----------------------------------------------------------
    def check_end(self, code, out):
        s, name = self.s, self.s.name
        self.t.assertEqual(code, self.text(s.exit_status), f"{name}: exit status; output:\n{out}")
        if "stdout" in s.closed_streams:
            self.t.assertEqual(out, "", f"{name}: output with standard output closed")
        else:
            lines = out.split("\n")
            self.t.assertEqual(lines[0], version_line(ARGS.version), f"{name}: first line")
            logged = [line for line in lines if line.startswith("[")]
            self.t.assertEqual(logged, self.text(s.log), f"{name}: log")
        now = self.read_config()
        config_after = on(s.config_after, self.platform)
        if config_after == UNCHANGED:
            self.t.assertEqual(now, self.config_before, f"{name}: gui_config.json changed")
        elif config_after == ABSENT:
            self.t.assertIsNone(now, f"{name}: gui_config.json written")
        else:
            self.t.assertEqual(now, pretty(self.text(config_after)),
                               f"{name}: gui_config.json")
        for file, expected in on(s.written, self.platform).items():
            target = os.path.join(self.dir, file)
            if expected is None:
                self.t.assertFalse(os.path.exists(target), f"{name}: {file} written")
                continue
            self.t.assertTrue(os.path.exists(target), f"{name}: {file} not written")
            with open(target, "rb") as f:
                got = f.read().decode("utf-8", "replace").replace("\r\n", "\n")
            self.t.assertEqual(got, self.text(expected), f"{name}: {file}")

    def go(self):
        self.prepare()
        self.d.start(self.dir, closed=self.s.closed_streams, path_first=self.opener_folder(),
                     path_only=self.s.no_opener)
        self.d.wait_window(timeout=15 * ARGS.slow_factor)
        for step in self.s.steps:
            self.step(step)
        if not self.s.quit_by_menu:
            self.d.close()
        self.check_end(*(getattr(self, "exited", None) or self.d.wait_exit()))


class WindowScenarios(unittest.TestCase):
    def run_scenario(self, scenario):
        folder = tempfile.mkdtemp(prefix="nuvex-window-")
        self.addCleanup(shutil.rmtree, folder, True)
        driver = make_driver()
        if scenario.only_on not in (None, driver.platform):
            self.skipTest(f"only on the {scenario.only_on} build")
        if scenario.unsanitized and ARGS.slow_factor > 1:
            self.skipTest("too heavy for a sanitizer's build")
        self.addCleanup(driver.stop)
        Run(self, scenario, driver, folder).go()


def add_tests():
    for table, rows in scenarios.TABLES.items():
        for number, scenario in enumerate(rows):
            def test(self, scenario=scenario):
                self.run_scenario(scenario)
            slug = "".join(ch if ch.isalnum() else "_" for ch in scenario.name)
            setattr(WindowScenarios, f"test_{table}_{number:02d}_{slug}", test)


add_tests()

if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="", help="Wine wrapper (Windows build)")
    parser.add_argument("--build", required=True, help="the build folder")
    parser.add_argument("--exe", default=None, help="the program (default: from the build)")
    parser.add_argument("--version", required=True, help="the version of the program")
    parser.add_argument("--slow-factor", type=float, default=1.0,
                        help="how much longer a busy program may take to answer (sanitizers)")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
