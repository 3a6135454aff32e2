"""What a user does with the window, and what they must see: the scenario tables.

Each scenario runs the real program in a fresh folder holding its definition (or none), a saved
gui_config.json (or none) and any other files, performs its steps on the window through a
driver, closes the window and checks the log, gui_config.json byte for byte and the files the
command wrote. The tables know nothing of the platform: what differs between builds is written
as P(win=..., linux=...) and chosen by the driver's platform.

Steps:
    ("box", title, text)       a message box with this title and text is open; press its OK
    ("no_box",)                no message box opens
    ("title", text)            the window title
    ("shows", [control, ...])  the visible controls in tab order: (kind, text) or, for check
                               boxes and radio buttons, (kind, text, checked)
    ("width", units)           the content width in 1/96 inch
    ("width_at_most", units)   the content width is at most that, in 1/96 inch
    ("menus", [(title, [item, ...]), ...])  the menu bar; an item "*Name" is checked
    ("type", caption, text)    types text into the field below the caption
    ("pick", caption, index)   picks an item of the combo box below the caption
    ("drop_pick", caption, keys)  opens the drop-down of the combo box below the caption with
                               the pointer and presses the keys ("End", "Up", "Return", ...)
    ("click", text)            clicks the button, check box or radio button with this text
    ("pointer", text)          the same with the pointer, which also moves the keyboard focus
    ("enter",)                 presses Enter on the keyboard
    ("menu", title, item)      chooses a menu item
    ("choose", path)           in the open-file or open-folder dialog, chooses path (None:
                               cancels the dialog)
    ("settled", button)        waits until a command started by that button has ended
    ("enabled", flag)          the window and all its visible controls are enabled (or not)
    ("while_running", button)  the checks made while a slow command runs (see the runner)
    ("button", text)           a visible button shows text
    ("view", text)             the output view holds exactly text (lines joined by line feeds)
    ("view_tail", n, first, last)  the output view holds n lines, from first to last
    ("status", pattern)        the status line under the output view matches the pattern
    ("progress", value)        the progress bar shows value (a number from 0 to 100)
    ("answer", title, text, button)  a question box with this title and text is open; press
                               the button ("Yes" or "No")
    ("answering",)             the window paints and answers
    ("answering", seconds)     the same, each within that many seconds (default 2)
    ("enabled_kinds", {kind: flag})  every visible control of each kind is enabled (or not)
    ("still", name)            the file exists and does not grow: what wrote it has ended
    ("while_opening", menu, item)  chooses a help item whose opener goes on running: the window
                               paints and answers meanwhile
    ("exposed", [(kind, text), ...])  every control the window lists, shown or not
    ("names", [row, ...])      what a screen reader says of each shown field, button and group
                               in the accessible order: rows made by named() and group()
    ("tab_order", [(kind, text), ...])  Tab, pressed round the window, stops at these controls
                               in this order and then at the first again
    ("back_tab_order", [(kind, text), ...])  the same with Shift+Tab, in the order it goes
    ("focused", kind[, text])  the control with the keyboard focus is of this kind (and text)
    ("key", name)              presses a key on the keyboard: "Space", "Tab", "Return", with
                               the modifiers held that the name starts with ("Shift+Tab")
    ("double_click", text, gap)  two clicks with the pointer on the button with this text, gap
                               seconds apart
    ("tab_in_view", n)         Tab, pressed n times from the first field, reaches a new control
                               each time, and each shows whole in the window
    ("action", text)           a screen reader's action on the button with this text
    ("menu_action", title, item)  a screen reader's action on a menu item, its menu closed
    ("choose_missing", name)   in the open dialog, chooses {dir}{sep}name, which does not exist:
                               the dialog must neither make it (nor, see "shows", return it)
    ("place", x, y, w, h)      moves the window's frame to x, y and makes its content w x h (all
                               in 1/96 inch), as a user's drag of the frame leaves it
    ("placed", x, y, w, h)     the window's frame is at x, y with content w x h
    ("remember_height",)       notes the content height in 1/96 inch
    ("same_height",)           the content height is the one noted
    ("signal", name)           sends the program the signal ("SIGTERM", ...; Linux build)
    ("lose_display",)          cuts the program's connection to the X server, as xkill does
                               (Linux build)
    ("gone", [name, ...])      each file holds a process id, and that process ends (Linux build)
Placeholders in texts: {dir} is the program's folder as the program spells it, {sep} the path
separator.

What the runner (window_e2e_test.py) asks of a driver, beyond start, wait_window, title,
controls (kinds "view" for the output view and "progress" for its bar too), set_text, select,
click, menu, box, answer_box(button), view_text, close and wait_exit:
    d.platform, d.native(path), d.install(folder, embedded=json_text) -> program path,
    d.stop(), d.menus() -> [(title, [(item, checked), ...])], d.content_width() (1/96 inch),
    d.enabled() (the window takes input), d.mouse_click(text) (a pointer click),
    d.paints(timeout), d.responds(timeout), d.choose_path(path or None) -> bool,
    d.press_enter(), d.exposed(), d.names(), d.press_tab(), d.press_key(name),
    d.double_click(text, gap), d.focused() (an index into controls() or None),
    d.focus_in_view() (the focused control shows whole),
    d.content_height(), d.place(x, y, w, h), d.placed() -> (x, y, w, h), d.action(text),
    d.menu_action(title, item),
    d.try_path(path) -> None (no dialog) or whether the dialog closed by itself,
    d.signal(name), d.lose_display()
start(folder, closed=("stdout", ...), path_first=folder, path_only=False) starts the program with
those standard streams closed (with standard output closed there is no log to check) and that
folder first on PATH (with path_only, on the Linux build, the only folder of PATH).
"""
from dataclasses import dataclass, field
import json
from typing import Any, Optional

def version_line(version):
    """The first line of the window's log, with the version of the build under test."""
    return f"Nuvex v{version} by tamberlow"


@dataclass(frozen=True)
class P:
    """A value that differs between the builds."""
    win: Any
    linux: Any

    def on(self, platform):
        return self.win if platform == "win" else self.linux


ABSENT = "absent"        # gui_config.json must not exist after the run
UNCHANGED = "unchanged"  # gui_config.json must hold exactly the bytes it started with


@dataclass
class Scenario:
    name: str
    definition: Any = None          # dict: written as gui_definition.json; str: written as is
    embedded: Any = None            # dict: carried inside the program
    damaged_container: bool = False  # a broken block at the end of the program
    config: Any = None              # dict or str: the saved gui_config.json
    files: dict = field(default_factory=dict)  # other files: name -> text
    folders: tuple = ()             # folders to create
    programs: Any = ()              # test programs of the build (tests/window/) to copy in
    fifos: tuple = ()               # FIFOs to create, nobody writing or reading them
    closed_streams: tuple = ()      # standard streams the program starts without
    opener: Optional[str] = None    # a shell script found first on PATH as xdg-open (Wine's
                                    # browser launcher calls it too)
    no_opener: bool = False         # PATH holds no xdg-open at all
    steps: list = field(default_factory=list)
    log: list = field(default_factory=list)  # every "[Step] ..." line of the run, in order
    config_after: Any = UNCHANGED   # dict (its exact pretty-printed bytes), ABSENT or UNCHANGED
    written: dict = field(default_factory=dict)  # name -> text (None: must not exist)
    quit_by_menu: bool = False
    exit_status: Any = 0            # how the program ends: its code, or minus the signal's number
    only_on: Optional[str] = None   # "win" or "linux": a scenario the other build cannot run
    # Too heavy for a sanitizer's build: its own cost dwarfs what the scenario shows (the kit's
    # tests still run the same code there).
    unsanitized: bool = False


def stored(initial, values, mode):
    """The saved object after a save: each value stored in panel order removes its member (the
    last member moves into the freed place) and appends it; then "_mode" the same way."""
    members = list(initial.items())

    def put(key, value):
        for i, (name, _) in enumerate(members):
            if name == key:
                members[i] = members[-1]
                members.pop()
                break
        members.append((key, value))

    for key, value in values:
        put(key, value)
    put("_mode", mode)
    return dict(members)


# -- definition builders -------------------------------------------------------------------------
def gui(label, command, components=(), **keys):
    entry = {"label": label, "command": command, "components": list(components)}
    if isinstance(command, P):
        entry["command"], entry["command_linux"] = command.win, command.linux
    entry.update(keys)
    return entry


def definition(*entries, **root):
    d = {"gui": list(entries)}
    d.update(root)
    return d


def c(kind, label, **keys):
    component = {"type": kind, "label": label}
    component.update(keys)
    return component


def items(*labels_and_values):
    out = []
    for item in labels_and_values:
        if isinstance(item, tuple):
            out.append({"label": item[0], "value": item[1]})
        else:
            out.append({"label": item})
    return out


# A command that writes its arguments to out.txt, the same on both interpreters.
def writes(template):
    return ">out.txt echo " + template


# -- log builders --------------------------------------------------------------------------------
FROM_FILE = ["[LoadDefinition] Embedded JSON not found.",
             "[LoadDefinition] Loaded gui_definition.json"]
FROM_PROGRAM = ["[LoadDefinition] Found JSON in the executable."]
SAVED = "[SaveConfig] Saved gui_config.json"
NOT_FOUND = "gui_definition.json not found."
DEFAULT_PANEL = ["[UpdatePanel] Label: Default GUI", "[UpdatePanel] Command: dir"]
DEFAULT_SHOWS = [("button", "run 'dir'")]
def prefixed(prefix, text):
    return P(prefix + text.win, prefix + text.linux) if isinstance(text, P) else prefix + text


def panel(label, command_str):
    return ["[UpdatePanel] Label: " + label, prefixed("[UpdatePanel] Command: ", command_str)]


def ran(command):
    return prefixed("[RunCommand] Command: ", command)


def error(text):
    return prefixed("[RunCommand] Error: ", text)


SAFE_COMMAND = ("The command was not executed because the safe mode is enabled.\n"
                "You can disable it from the menu bar (Debug > Safe Mode.)\n\nCommand: ")
SAFE_URL = ("The URL was not opened because the safe mode is enabled.\n"
            "You can disable it from the menu bar (Debug > Safe Mode.)\n\nURL: ")
FORBIDDEN = "URL should NOT contains ' ', ';', '|', '&', '\\r', nor '\\n'.\nURL: "
WARNING = "WARNING: Using embedded JSON. gui_definition.json was ignored.\n"
PLAIN_MENUS = [("Menu", ["Quit"]), ("Debug", ["Safe Mode"])]

ONE = definition(gui("Main", writes("a=%a%"), [c("text", "Name", id="a", default="x")],
                     window_name="One"))
ONE_SHOWS = [("label", "Name"), ("entry", "x"), ("button", "Run")]

# -- loading the definition ------------------------------------------------------------------------
LOADING = [
    Scenario("embedded definition, no file", embedded=ONE,
             steps=[("no_box",), ("title", "One"), ("shows", ONE_SHOWS)],
             log=FROM_PROGRAM + panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("embedded definition shadows the file", embedded=ONE,
             definition=definition(gui("File", "dir")),
             steps=[("box", "Warning", WARNING), ("no_box",), ("title", "One"),
                    ("shows", ONE_SHOWS)],
             log=FROM_PROGRAM + ["[LoadDefinition] " + WARNING.rstrip("\n")] +
             panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("definition from the file", definition=ONE,
             steps=[("no_box",), ("title", "One"), ("shows", ONE_SHOWS), ("width", 400),
                    ("menus", PLAIN_MENUS)],
             log=FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("no definition anywhere",
             steps=[("box", "Error", NOT_FOUND), ("title", "Nuvex"), ("shows", DEFAULT_SHOWS),
                    ("width", 200), ("menus", PLAIN_MENUS)],
             log=["[LoadDefinition] Embedded JSON not found.",
                  "[LoadDefinition] Error: " + NOT_FOUND] + DEFAULT_PANEL),
    Scenario("a folder named gui_definition.json is no file", folders=("gui_definition.json",),
             steps=[("box", "Error", NOT_FOUND), ("shows", DEFAULT_SHOWS)],
             log=["[LoadDefinition] Embedded JSON not found.",
                  "[LoadDefinition] Error: " + NOT_FOUND] + DEFAULT_PANEL),
    Scenario("broken definition file", definition="{oops",
             steps=[("box", "Error",
                     "Failed to parse JSON: Missing a name for object member. (offset: 1)"),
                    ("shows", DEFAULT_SHOWS)],
             log=FROM_FILE + ["[LoadDefinition] Error: Failed to parse JSON: Missing a name for "
                              "object member. (offset: 1)"] + DEFAULT_PANEL),
    Scenario("damaged container, file loads", damaged_container=True, definition=ONE,
             steps=[("no_box",), ("title", "One"), ("shows", ONE_SHOWS)],
             log=["[LoadDefinition] ERROR: Invalid magic. (ABCD)",
                  "[LoadDefinition] Loaded gui_definition.json"] +
             panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("damaged container, no file", damaged_container=True,
             steps=[("box", "Error", NOT_FOUND), ("shows", DEFAULT_SHOWS)],
             log=["[LoadDefinition] ERROR: Invalid magic. (ABCD)",
                  "[LoadDefinition] Error: " + NOT_FOUND] + DEFAULT_PANEL),
    Scenario("definition fails its check", definition={"gui": []},
             steps=[("box", "Error", 'The size of ["gui"] should NOT be zero.'),
                    ("shows", DEFAULT_SHOWS), ("title", "Nuvex")],
             log=FROM_FILE + ['[LoadDefinition] Error: The size of ["gui"] should NOT be zero.'] +
             DEFAULT_PANEL),
    Scenario("recommended version differs",
             definition=dict(ONE, recommended="0.6.0"),
             steps=[("no_box",), ("shows", ONE_SHOWS)],
             log=FROM_FILE + ["[LoadDefinition] Warning: Version 0.6.0 is recommended."] +
             panel("Main", ">out.txt echo a=__comp0__")),
]

# -- panels, menus and window widths ------------------------------------------------------------
TWO = definition(
    gui("Wide", writes("w=%w%"), [c("text", "Words", id="w", default="hello")],
        window_name="Wide one"),
    gui("Narrow", writes("n=%n%"), [c("check", "Loud", id="n", value="yes")]))
TWO_MENUS = [("Menu", ["Wide", "Narrow", "Quit"]), ("Debug", ["Safe Mode"])]
WIDE_SHOWS = [("label", "Words"), ("entry", "hello"), ("button", "Run")]
NARROW_SHOWS = [("check", "Loud", False), ("button", "Run")]
WIDE_LOG = panel("Wide", ">out.txt echo w=__comp0__")
NARROW_LOG = panel("Narrow", ">out.txt echo n=__comp0__")

PANELS = [
    Scenario("switching panels from the menu", definition=TWO,
             steps=[("menus", TWO_MENUS), ("title", "Wide one"), ("shows", WIDE_SHOWS),
                    ("width", 400), ("menu", "Menu", "Narrow"), ("title", "Nuvex"),
                    ("shows", NARROW_SHOWS), ("width", 200), ("menu", "Menu", "Wide"),
                    ("shows", WIDE_SHOWS), ("width", 400)],
             log=FROM_FILE + WIDE_LOG + NARROW_LOG + WIDE_LOG),
    Scenario("rebuilding a panel drops what was typed but not run", definition=TWO,
             steps=[("type", "Words", "typed"), ("shows", [("label", "Words"),
                                                           ("entry", "typed"), ("button", "Run")]),
                    ("menu", "Menu", "Wide"), ("shows", WIDE_SHOWS)],
             log=FROM_FILE + WIDE_LOG + WIDE_LOG),
    Scenario("values saved by a run come back after switching", definition=TWO,
             steps=[("type", "Words", "kept"), ("click", "Run"), ("box", "Success", "Success!"),
                    ("menu", "Menu", "Narrow"), ("click", "Loud"), ("click", "Run"),
                    ("box", "Success", "Success!"), ("menu", "Menu", "Wide"),
                    ("shows", [("label", "Words"), ("entry", "kept"), ("button", "Run")]),
                    ("menu", "Menu", "Narrow"), ("shows", [("check", "Loud", True),
                                                           ("button", "Run")])],
             log=FROM_FILE + WIDE_LOG + [SAVED, ran(">out.txt echo w=kept")] + NARROW_LOG +
             [SAVED, ran(">out.txt echo n=yes")] + WIDE_LOG + NARROW_LOG,
             config_after={"w": "kept", "n": True, "_mode": 1},
             written={"out.txt": "n=yes\n"}),
    Scenario("saved _mode chooses the first panel", definition=TWO, config={"_mode": 1},
             steps=[("shows", NARROW_SHOWS), ("width", 200)],
             log=FROM_FILE + NARROW_LOG),
    Scenario("saved _mode beyond the entries shows the first", definition=TWO,
             config={"_mode": 2}, steps=[("shows", WIDE_SHOWS)], log=FROM_FILE + WIDE_LOG),
    Scenario("negative saved _mode shows the first", definition=TWO, config={"_mode": -1},
             steps=[("shows", WIDE_SHOWS)], log=FROM_FILE + WIDE_LOG),
    Scenario("fractional saved _mode shows the first", definition=TWO, config='{"_mode": 1.0}',
             steps=[("shows", WIDE_SHOWS)], log=FROM_FILE + WIDE_LOG),
    Scenario("help entries make a Help menu",
             definition=dict(ONE, help=[{"label": "Site", "type": "url", "url": "example.com"},
                                        {"label": "Manual", "type": "file", "path": "m.txt"}]),
             steps=[("menus", [("Menu", ["Quit"]), ("Help", ["Site", "Manual"]),
                               ("Debug", ["Safe Mode"])])],
             log=FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("an empty help list makes no Help menu", definition=dict(ONE, help=[]),
             steps=[("menus", PLAIN_MENUS)],
             log=FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("Enter presses the run button", definition=TWO, config={"_mode": 1},
             steps=[("pointer", "Loud"), ("enter",), ("box", "Success", "Success!")],
             log=FROM_FILE + NARROW_LOG + [SAVED, ran(">out.txt echo n=yes")],
             config_after={"n": True, "_mode": 1}, written={"out.txt": "n=yes\n"}),
    Scenario("the quit item ends the program without saving", definition=ONE,
             config={"a": "before", "_mode": 0},
             steps=[("type", "Name", "after"), ("menu", "Menu", "Quit")], quit_by_menu=True,
             log=FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")),
    Scenario("closing the window saves nothing", definition=ONE,
             config={"a": "before", "_mode": 0},
             steps=[("shows", [("label", "Name"), ("entry", "before"), ("button", "Run")]),
                    ("type", "Name", "after")],
             log=FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")),
]

# -- every kind of component, with and without defaults, and what it saves ---------------------
EVERY_KIND = [
    c("static_text", "Read me"),
    c("file", "Input", id="f"),
    c("folder", "Out dir", id="d"),
    c("combo", "Speed", id="s", items=items(("Fast", "-O2"), "Small")),
    c("radio", "Shape", id="r", items=items("Round", "Square")),
    c("check", "Verbose", id="v"),
    c("check_array", "Extras", id="x", items=items(("One", "1"), ("Two", "2"))),
    c("text", "Note", id="t"),
    c("int", "Count", id="i"),
    c("float", "Ratio", id="q"),
]
EVERY_COMMAND = writes("f=%f% d=%d% s=%s% r=%r% v=%v% x=%x% t=%t% i=%i% q=%q%")
EVERY_COMMAND_STR = (">out.txt echo f=__comp1__ d=__comp2__ s=__comp3__ r=__comp4__ v=__comp5__ "
                     "x=__comp6__ t=__comp7__ i=__comp8__ q=__comp9__")
EVERY = definition(gui("Kinds", EVERY_COMMAND, EVERY_KIND))
EVERY_LOG = FROM_FILE + panel("Kinds", EVERY_COMMAND_STR)
EVERY_DEFAULT_SHOWS = [
    ("label", "Read me"),
    ("label", "Input"), ("entry", ""), ("button", "Browse"),
    ("label", "Out dir"), ("entry", ""), ("button", "Browse"),
    ("label", "Speed"), ("combo", "Fast"),
    ("label", "Shape"), ("radio", "Round", True), ("radio", "Square", False),
    ("check", "Verbose", False),
    ("label", "Extras"), ("check", "One", False), ("check", "Two", False),
    ("label", "Note"), ("entry", ""),
    ("label", "Count"), ("spin", "0"),
    ("label", "Ratio"), ("spin", "0.0"),
    ("button", "Run"),
]
DEFAULTS_GIVEN = [
    c("file", "Input", id="f", default="a.txt", button="Pick"),
    c("combo", "Speed", id="s", default=4, items=items("A", "B", "C")),
    c("radio", "Shape", id="r", default=-1, items=items("Round", "Square")),
    c("check", "Verbose", id="v", default=True),
    c("check_array", "Extras", id="x",
      items=[{"label": "One", "default": True}, {"label": "Two"}]),
    c("text", "Note", id="t", default="hi there", placeholder="say"),
    c("int", "Count", id="i", min=10, max=1),
    c("int", "Big", id="b", default=500),
    c("float", "Ratio", id="q", digits=3, default=0.5),
]
DEFAULTS_COMMAND = writes("%f%,%s%,%r%,%v%,%x%,%t%,%i%,%b%,%q%")
SAVED_GOOD = {"f": "in.txt", "d": "outdir", "s": 1, "r": 1, "v": True, "x": [False, True],
              "t": "noted", "i": 7, "q": 2.5, "_mode": 0}
SAVED_WRONG = {"f": 3, "d": True, "s": "1", "r": 5, "v": "true", "x": [True, "x", False, True],
               "t": None, "i": 7.0, "q": 2, "_mode": 0}

LONG_COMBO = definition(gui("Long", writes("%p%"), [
    c("combo", "Pick", id="p", items=items(*[f"item {n}" for n in range(10000)]))]))

KINDS = [
    Scenario("every kind shows its default", definition=EVERY,
             steps=[("shows", EVERY_DEFAULT_SHOWS), ("width", 400)], log=EVERY_LOG),
    Scenario("every kind's default in the command and the saved file", definition=EVERY,
             steps=[("click", "Run"), ("box", "Success", "Success!")],
             log=EVERY_LOG + [SAVED, ran(">out.txt echo f= d= s=-O2 r=Round v= x= t= i=0 q=0.0")],
             config_after={"f": "", "d": "", "s": 0, "r": 0, "v": False, "x": [False, False],
                           "t": "", "i": 0, "q": 0.0, "_mode": 0},
             written={"out.txt": "f= d= s=-O2 r=Round v= x= t= i=0 q=0.0\n"}),
    Scenario("defaults given by the definition",
             definition=definition(gui("Given", DEFAULTS_COMMAND, DEFAULTS_GIVEN)),
             steps=[("shows", [("label", "Input"), ("entry", "a.txt"), ("button", "Pick"),
                               ("label", "Speed"), ("combo", "B"),
                               ("label", "Shape"), ("radio", "Round", False),
                               ("radio", "Square", True),
                               ("check", "Verbose", True),
                               ("label", "Extras"), ("check", "One", True),
                               ("check", "Two", False),
                               ("label", "Note"), ("entry", "hi there"),
                               ("label", "Count"), ("spin", "1"),
                               ("label", "Big"), ("spin", "100"),
                               ("label", "Ratio"), ("spin", "0.500"),
                               ("button", "Run")]),
                    ("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Given", ">out.txt echo __comp0__,__comp1__,__comp2__,"
                                   "__comp3__,__comp4__,__comp5__,__comp6__,__comp7__,__comp8__")
             + [SAVED, ran(">out.txt echo a.txt,B,Square,Verbose,One,hi there,1,100,0.500")],
             config_after={"f": "a.txt", "s": 1, "r": 1, "v": True, "x": [True, False],
                           "t": "hi there", "i": 1, "b": 100, "q": 0.5, "_mode": 0}),
    Scenario("saved values of the right types win over the defaults", definition=EVERY,
             config=SAVED_GOOD,
             steps=[("shows", [
                 ("label", "Read me"),
                 ("label", "Input"), ("entry", "in.txt"), ("button", "Browse"),
                 ("label", "Out dir"), ("entry", "outdir"), ("button", "Browse"),
                 ("label", "Speed"), ("combo", "Small"),
                 ("label", "Shape"), ("radio", "Round", False), ("radio", "Square", True),
                 ("check", "Verbose", True),
                 ("label", "Extras"), ("check", "One", False), ("check", "Two", True),
                 ("label", "Note"), ("entry", "noted"),
                 ("label", "Count"), ("spin", "7"),
                 ("label", "Ratio"), ("spin", "2.5"),
                 ("button", "Run")])],
             log=EVERY_LOG),
    Scenario("saved values of the wrong types are ignored", definition=EVERY,
             config=SAVED_WRONG,
             steps=[("shows", [
                 ("label", "Read me"),
                 ("label", "Input"), ("entry", ""), ("button", "Browse"),
                 ("label", "Out dir"), ("entry", ""), ("button", "Browse"),
                 ("label", "Speed"), ("combo", "Fast"),
                 ("label", "Shape"), ("radio", "Round", True), ("radio", "Square", False),
                 ("check", "Verbose", False),
                 ("label", "Extras"), ("check", "One", True), ("check", "Two", False),
                 ("label", "Note"), ("entry", ""),
                 ("label", "Count"), ("spin", "0"),
                 ("label", "Ratio"), ("spin", "0.0"),
                 ("button", "Run")]),
                 ("click", "Run"), ("box", "Success", "Success!")],
             # Each stored member is removed (the last member takes its place) and appended.
             log=EVERY_LOG + [SAVED, ran(">out.txt echo f= d= s=-O2 r=Round v= x=1 t= i=0 q=0.0")],
             config_after=stored(SAVED_WRONG, [
                 ("f", ""), ("d", ""), ("s", 0), ("r", 0), ("v", False), ("x", [True, False]),
                 ("t", ""), ("i", 0), ("q", 0.0)], 0)),
    Scenario("typed numbers are clamped and shown in the spinbox's format",
             definition=definition(gui("Numbers", writes("%i% %q%"), [
                 c("int", "Count", id="i", max=100), c("float", "Ratio", id="q", digits=2)])),
             steps=[("type", "Count", "500"), ("type", "Ratio", "1.5"), ("click", "Run"),
                    ("box", "Success", "Success!"),
                    ("shows", [("label", "Count"), ("spin", "100"), ("label", "Ratio"),
                               ("spin", "1.50"), ("button", "Run")])],
             log=FROM_FILE + panel("Numbers", ">out.txt echo __comp0__ __comp1__") +
             [SAVED, ran(">out.txt echo 100 1.50")],
             config_after={"i": 100, "q": 1.5, "_mode": 0}, written={"out.txt": "100 1.50\n"}),
    Scenario("browsing for a file and a folder",
             definition=definition(gui("Paths", writes("%f% %d%"), [
                 c("file", "Input", id="f", button="Pick file", extension="Text|*.txt"),
                 c("folder", "Out dir", id="d", button="Pick folder")])),
             files={"doc.txt": "doc"}, folders=("sub",),
             steps=[("type", "Input", "typed"), ("click", "Pick file"), ("choose", None),
                    ("shows", [("label", "Input"), ("entry", "typed"), ("button", "Pick file"),
                               ("label", "Out dir"), ("entry", ""), ("button", "Pick folder"),
                               ("button", "Run")]),
                    ("click", "Pick file"), ("choose", "{dir}{sep}doc.txt"),
                    ("click", "Pick folder"), ("choose", "{dir}{sep}sub"),
                    ("shows", [("label", "Input"), ("entry", "{dir}{sep}doc.txt"),
                               ("button", "Pick file"), ("label", "Out dir"),
                               ("entry", "{dir}{sep}sub"), ("button", "Pick folder"),
                               ("button", "Run")]),
                    ("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Paths", ">out.txt echo __comp0__ __comp1__") +
             [SAVED, ran(">out.txt echo {dir}{sep}doc.txt {dir}{sep}sub")],
             config_after={"f": "{dir}{sep}doc.txt", "d": "{dir}{sep}sub", "_mode": 0},
             written={"out.txt": "{dir}{sep}doc.txt {dir}{sep}sub\n"}),
    Scenario("a component without id is saved under its generated id",
             definition=definition(gui("Gen", writes("%x%"), [c("text", "abc", default="v")])),
             steps=[("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Gen", ">out.txt echo __comp0__") +
             [SAVED, ran(">out.txt echo v")],
             config_after={"_1134309195": "v", "_mode": 0}, written={"out.txt": "v\n"}),
    Scenario("typed, picked and checked values reach the command",
             definition=EVERY,
             steps=[("type", "Input", "i.txt"), ("type", "Out dir", "o"), ("pick", "Speed", 1),
                    ("click", "Square"), ("click", "Verbose"), ("click", "Two"),
                    ("type", "Note", "n"), ("type", "Count", "42"), ("type", "Ratio", "1.5"),
                    ("click", "Run"), ("box", "Success", "Success!")],
             log=EVERY_LOG + [SAVED,
                              ran(">out.txt echo f=i.txt d=o s=Small r=Square v=Verbose x=2 t=n "
                                  "i=42 q=1.5")],
             config_after={"f": "i.txt", "d": "o", "s": 1, "r": 1, "v": True, "x": [False, True],
                           "t": "n", "i": 42, "q": 1.5, "_mode": 0},
             written={"out.txt": "f=i.txt d=o s=Small r=Square v=Verbose x=2 t=n i=42 q=1.5\n"}),
]

# -- argument texts -----------------------------------------------------------------------------
QUOTES = definition(gui(
    "Quotes", writes("[%a%][%b%][%c%][%d%]%%[%__CWD__%]"),
    [c("text", "Plain", id="a", default="p"),
     c("text", "Quoted", id="b", default="q", add_quotes=True),
     c("text", "Empty quoted", id="c", add_quotes=True),
     c("check", "Off", id="d", add_quotes=True)]))

ARGUMENTS = [
    Scenario("argument texts with and without add_quotes", definition=QUOTES,
             steps=[("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Quotes", '>out.txt echo [__comp0__][__comp1__][__comp2__]'
                                   '[__comp3__]%[__CWD__]') +
             [SAVED, ran(P('>out.txt echo [p]["q"][""][""]%[{dir}]',
                           ">out.txt echo [p]['q']['']['']%[{dir}]"))],
             config_after={"a": "p", "b": "q", "c": "", "d": False, "_mode": 0}),
    Scenario("a quoted text with spaces stays one piece of the command", definition=QUOTES,
             steps=[("type", "Plain", "two  words"), ("type", "Quoted", "x  y"), ("click", "Run"),
                    ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Quotes", '>out.txt echo [__comp0__][__comp1__][__comp2__]'
                                   '[__comp3__]%[__CWD__]') +
             [SAVED, ran(P('>out.txt echo [two  words]["x  y"][""][""]%[{dir}]',
                           ">out.txt echo [two  words]['x  y']['']['']%[{dir}]"))],
             config_after={"a": "two  words", "b": "x  y", "c": "", "d": False, "_mode": 0}),
]

# -- validation ---------------------------------------------------------------------------------
CHECKED = definition(gui("Checked", writes("%a% %b%"), [
    c("text", "First", id="a", validator={"not_empty": True}),
    c("text", "Second", id="b", validator={"regex": "^[0-9]+$", "regex_error": "Digits only."}),
]))
CHECKED_LOG = FROM_FILE + panel("Checked", ">out.txt echo __comp0__ __comp1__")

VALIDATION = [
    Scenario("two failing components", definition=CHECKED,
             steps=[("type", "Second", "abc"), ("click", "Run"),
                    ("box", "Error", "Empty string is NOT allowed."),
                    ("shows", [("label", "First"), ("entry", ""),
                               ("label", "Empty string is NOT allowed."),
                               ("label", "Second"), ("entry", "abc"), ("label", "Digits only."),
                               ("button", "Run")])],
             log=CHECKED_LOG + [error("Empty string is NOT allowed."), error("Digits only.")],
             config_after=ABSENT, written={"out.txt": None}),
    Scenario("errors clear one by one", definition=CHECKED,
             steps=[("type", "Second", "abc"), ("click", "Run"),
                    ("box", "Error", "Empty string is NOT allowed."),
                    ("type", "First", "ok"), ("click", "Run"), ("box", "Error", "Digits only."),
                    ("shows", [("label", "First"), ("entry", "ok"), ("label", "Second"),
                               ("entry", "abc"), ("label", "Digits only."),
                               ("button", "Run")]),
                    ("type", "Second", "12"), ("click", "Run"), ("box", "Success", "Success!"),
                    ("shows", [("label", "First"), ("entry", "ok"), ("label", "Second"),
                               ("entry", "12"), ("button", "Run")])],
             log=CHECKED_LOG + [error("Empty string is NOT allowed."), error("Digits only."),
                                error("Digits only."), SAVED, ran(">out.txt echo ok 12")],
             config_after={"a": "ok", "b": "12", "_mode": 0}, written={"out.txt": "ok 12\n"}),
]

# -- outcomes of a run ---------------------------------------------------------------------------
def outcome(name, command, keys, box, log_after):
    steps = [("click", "Run")] + ([("box",) + box] if box else [("settled", "Run"),
                                                              ("no_box",)])
    return Scenario(name, definition=definition(gui("Run", command, [], **keys)), steps=steps,
                    log=FROM_FILE + panel("Run", command) + [SAVED, ran(command)] + log_after,
                    config_after={"_mode": 0})


LINES_THEN_3 = P("echo one& echo two& exit 3", "echo one; echo two; exit 3")
EMPTY_LAST_THEN_3 = P("echo one& echo.& exit 3", "echo one; echo; exit 3")
TWO_LINES = P("echo one& echo two", "echo one; echo two")

# cmd ends its lines with CR LF, so a line it wrote to the error stream ends in CR in the log.
WARN_LOGGED = error(P("warn\r", "warn"))

OUTCOMES = [
    outcome("error output makes a failure", "echo warn>&2", {}, ("Error", "warn\n"),
            [WARN_LOGGED]),
    outcome("error output fails even with the right exit code", "echo warn>&2",
            {"check_exit_code": True}, ("Error", "warn\n"), [WARN_LOGGED]),
    outcome("wrong exit code", "exit 3", {"check_exit_code": True},
            ("Error", "Invalid exit code (3)"), [error("Invalid exit code (3)")]),
    # A POSIX shell cannot end with a negative code; there the nearest case is a command that
    # a signal ended, which the shell reports as 128 + the signal's number.
    outcome("negative exit code, or an end by a signal", P("exit -2", "kill -INT $$"),
            {"check_exit_code": True}, ("Error", P("Invalid exit code (-2)", "Invalid exit code (130)")),
            [error(P("Invalid exit code (-2)", "Invalid exit code (130)"))]),
    outcome("wrong exit code shows the last line", LINES_THEN_3,
            {"check_exit_code": True, "show_last_line": True}, ("Error", "two"),
            [error("two")]),
    outcome("wrong exit code shows an empty last line", EMPTY_LAST_THEN_3,
            {"check_exit_code": True, "show_last_line": True}, ("Error", ""), [error("")]),
    outcome("exit code not checked", "exit 3", {}, ("Success", "Success!"), []),
    outcome("exit code as expected", "exit 3", {"check_exit_code": True, "exit_success": 3},
            ("Success", "Success!"), []),
    outcome("no success box", "exit 0", {"show_success_dialog": False}, None,
            ["[RunCommand] Done"]),
    outcome("success shows the last line", TWO_LINES, {"show_last_line": True},
            ("Success", "two"), []),
    outcome("success with nothing printed", "exit 0", {"show_last_line": True},
            ("Success", "Success!"), []),
    outcome("error output not checked: judged by the exit code alone", "echo warn>&2",
            {"check_stderr": False}, ("Success", "Success!"), []),
    outcome("error output not checked, wrong exit code", P("echo warn>&2& exit 3",
                                                           "echo warn>&2; exit 3"),
            {"check_stderr": False, "check_exit_code": True}, ("Error", "Invalid exit code (3)"),
            [error("Invalid exit code (3)")]),
]

# -- help entries and safe mode -----------------------------------------------------------------
def helped(*entries):
    return dict(ONE, help=[dict(label="H%d" % i, **e) for i, e in enumerate(entries)])


ONE_LOG = FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")


NO_OPENER = ("Failed to open a file: xdg-open, the program that opens files and web addresses, "
             "is not installed.")


def help_failure(name, entry, log_lines, message, files=None, folders=()):
    return Scenario(name, definition=helped(entry), files=files or {}, folders=folders,
                    steps=[("menu", "Help", "H0"), ("box", "Error", message)],
                    log=ONE_LOG + log_lines)


HELP = [
    help_failure("url with the file scheme", {"type": "url", "url": "file:///c/x.txt"},
                 ["[OpenURL] Error: Use 'file' type for a path, not 'url' type. "
                  "(file:///c/x.txt)"],
                 "Use 'file' type for a path, not 'url' type. (file:///c/x.txt)"),
    help_failure("url with another scheme", {"type": "url", "url": "ftp://host/x"},
                 ["[OpenURL] Error: Unsupported scheme detected. It should be http or https. "
                  "(ftp)"], "Unsupported scheme detected. It should be http or https. (ftp)"),
    help_failure("url scheme in capitals", {"type": "url", "url": "HTTPS://host/x"},
                 ["[OpenURL] Error: Unsupported scheme detected. It should be http or https. "
                  "(HTTPS)"], "Unsupported scheme detected. It should be http or https. (HTTPS)"),
    help_failure("missing file", {"type": "file", "path": "missing.txt"},
                 ["[OpenFile] Error: File does not exist. ()"], "File does not exist. ()"),
    help_failure("folder instead of a file", {"type": "file", "path": "docs"},
                 ["[OpenFile] Error: File does not exist. ({dir}{sep}docs)"],
                 "File does not exist. ({dir}{sep}docs)", folders=("docs",)),
    help_failure("url with a forbidden character", {"type": "url", "url": "example.com/a?b=1&c=2"},
                 ["[OpenURL] https://example.com/a?b=1&c=2",
                  "[OpenURL] Error: URL should NOT contains ' ', ';', '|', '&', '\\r', nor '\\n'."],
                 FORBIDDEN + "https://example.com/a?b=1&c=2"),
    help_failure("file path with a space", {"type": "file", "path": "my doc.txt"},
                 ["[OpenFile] {dir}{sep}my doc.txt",
                  "[OpenFile] Error: URL should NOT contains ' ', ';', '|', '&', '\\r', nor '\\n'."],
                 FORBIDDEN + "file:{dir}{sep}my doc.txt", files={"my doc.txt": "doc"}),
    # Nothing opens files of an unknown kind: Windows has no program for it, and the opener
    # found first on PATH on Linux gives up.
    Scenario("the start command fails", definition=helped({"type": "file", "path": "doc.zzz"}),
             files={"doc.zzz": "doc"}, opener="#!/bin/sh\nexit 3\n",
             steps=[("menu", "Help", "H0"),
                    ("box", "Error", "Failed to open a file by an unexpected error.")],
             log=ONE_LOG + ["[OpenFile] {dir}{sep}doc.zzz",
                            "[OpenFile] Error: Failed to open a file by an unexpected error."]),
    Scenario("a system without its opener says which program is missing",
             definition=helped({"type": "file", "path": "doc.txt"}), files={"doc.txt": "doc"},
             no_opener=True, only_on="linux",
             steps=[("menu", "Help", "H0"), ("box", "Error", NO_OPENER)],
             log=ONE_LOG + ["[OpenFile] {dir}{sep}doc.txt", "[OpenFile] Error: " + NO_OPENER]),
    # Without a desktop xdg-open runs the browser in the foreground, as this one does.
    Scenario("an opener that goes on running holds the window only a moment",
             definition=helped({"type": "url", "url": "example.com"}),
             opener='#!/bin/sh\necho "$1" > opened.txt\nexec sleep 8 >/dev/null 2>&1\n',
             steps=[("while_opening", "Help", "H0"), ("enabled", True), ("click", "Run"),
                    ("box", "Success", "Success!")],
             log=ONE_LOG + ["[OpenURL] https://example.com", SAVED, ran(">out.txt echo a=x")],
             config_after={"a": "x", "_mode": 0},
             written={"opened.txt": P("https://example.com/\n", "https://example.com\n"),
                      "out.txt": "a=x\n"}),
    Scenario("safe mode refuses a url after logging it",
             definition=helped({"type": "url", "url": "example.com"}),
             steps=[("menu", "Debug", "Safe Mode"),
                    ("menus", [("Menu", ["Quit"]), ("Help", ["H0"]), ("Debug", ["*Safe Mode"])]),
                    ("menu", "Help", "H0"), ("box", "Safe Mode", SAFE_URL + "https://example.com")],
             log=ONE_LOG + ["[OpenURL] https://example.com"]),
    Scenario("safe mode refuses a file",
             definition=helped({"type": "file", "path": "doc.txt"}), files={"doc.txt": "doc"},
             steps=[("menu", "Debug", "Safe Mode"), ("menu", "Help", "H0"),
                    ("box", "Safe Mode", SAFE_URL + "file:{dir}{sep}doc.txt")],
             log=ONE_LOG + ["[OpenFile] {dir}{sep}doc.txt"]),
    Scenario("a bad url fails before safe mode is asked",
             definition=helped({"type": "url", "url": "ftp://host"}),
             steps=[("menu", "Debug", "Safe Mode"), ("menu", "Help", "H0"),
                    ("box", "Error", "Unsupported scheme detected. It should be http or https. "
                     "(ftp)")],
             log=ONE_LOG + ["[OpenURL] Error: Unsupported scheme detected. It should be http or "
                            "https. (ftp)"]),
    Scenario("safe mode refuses the command but saves the values", definition=ONE,
             steps=[("menu", "Debug", "Safe Mode"), ("type", "Name", "safe"), ("click", "Run"),
                    ("box", "Safe Mode", SAFE_COMMAND + ">out.txt echo a=safe")],
             log=ONE_LOG + [SAVED, ran(">out.txt echo a=safe")],
             config_after={"a": "safe", "_mode": 0}, written={"out.txt": None}),
    Scenario("leaving safe mode runs the command again", definition=ONE,
             steps=[("menu", "Debug", "Safe Mode"), ("click", "Run"),
                    ("box", "Safe Mode", SAFE_COMMAND + ">out.txt echo a=x"),
                    ("menu", "Debug", "Safe Mode"), ("menus", PLAIN_MENUS), ("click", "Run"),
                    ("box", "Success", "Success!")],
             log=ONE_LOG + [SAVED, ran(">out.txt echo a=x"), SAVED, ran(">out.txt echo a=x")],
             config_after={"a": "x", "_mode": 0}, written={"out.txt": "a=x\n"}),
]

# -- the saved file: "_mode" and the order of its members ---------------------------------------
ORDERED = definition(
    gui("First", writes("%p% %q%"), [c("text", "P", id="p"), c("text", "Q", id="q")]),
    gui("Second", writes("%r%"), [c("text", "R", id="r")]))

SAVING = [
    # p is removed (z takes its place) and appended; q is appended; "_mode" is removed (q, the
    # last member, takes its place) and appended.
    Scenario("member order of the saved file", definition=ORDERED,
             config={"_mode": 0, "keep": 1, "p": "old", "z": True},
             steps=[("type", "Q", "new"), ("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("First", ">out.txt echo __comp0__ __comp1__") +
             [SAVED, ran(">out.txt echo old new")],
             config_after={"q": "new", "keep": 1, "z": True, "p": "old", "_mode": 0}),
    Scenario("saving on the second entry keeps the first entry's members", definition=ORDERED,
             config={"p": "a", "q": "b", "_mode": 1},
             steps=[("type", "R", "c"), ("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Second", ">out.txt echo __comp0__") +
             [SAVED, ran(">out.txt echo c")],
             config_after={"p": "a", "q": "b", "r": "c", "_mode": 1},
             written={"out.txt": "c\n"}),
    Scenario("a save that cannot be written is logged and the command still runs",
             definition=ONE, folders=("gui_config.json",),
             steps=[("click", "Run"), ("box", "Success", "Success!")],
             log=ONE_LOG + ["[SaveConfig] Error: Failed to open gui_config.json.",
                            ran(">out.txt echo a=x")],
             written={"out.txt": "a=x\n"}),
    Scenario("a broken saved file gives the defaults and is replaced", definition=ORDERED,
             config="[1, 2",
             steps=[("shows", [("label", "P"), ("entry", ""), ("label", "Q"), ("entry", ""),
                               ("button", "Run")]),
                    ("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("First", ">out.txt echo __comp0__ __comp1__") +
             [SAVED, ran(">out.txt echo  ")],
             config_after={"p": "", "q": "", "_mode": 0}),
]

# -- a slow command ------------------------------------------------------------------------------
SLOW = definition(gui("Slow", P(">>out.txt echo ran& ping -n 4 127.0.0.1 >nul",
                                 ">>out.txt echo ran; sleep 3"), [], button="Go"))

RUNNING = [
    Scenario("the window stays responsive while a command runs", definition=SLOW,
             steps=[("while_running", "Go"), ("box", "Success", "Success!"), ("no_box",),
                    ("shows", [("button", "Go")]), ("enabled", True)],
             log=FROM_FILE + panel("Slow", P(">>out.txt echo ran& ping -n 4 127.0.0.1 >nul",
                                             ">>out.txt echo ran; sleep 3")) +
             [SAVED, ran(P(">>out.txt echo ran& ping -n 4 127.0.0.1 >nul",
                           ">>out.txt echo ran; sleep 3"))],
             config_after={"_mode": 0}, written={"out.txt": "ran\n"}),
]

# -- a run you can watch and stop ------------------------------------------------------------
CLOSE_QUESTION = ("Close", "The command is still running.\nStop it and close the window?")
# One second of waiting, on either interpreter.
PAUSE = P("ping -n 2 127.0.0.1 >nul", "sleep 1")
WAIT_LONG = P("ping -n 30 127.0.0.1 >nul", "sleep 30")
ENDED = r"Exited with code 0 after \d+\.\d s"
STOPPED = r"Stopped after [0-4]\.\d s"


def watched(command, **keys):
    return definition(gui("Watch", command, [], button="Go", show_output=True, **keys))


def then(*parts):
    """Commands run one after the other, on either interpreter."""
    return P("& ".join(on_win(p) for p in parts), "; ".join(on_linux(p) for p in parts))


def on_win(part):
    return part.win if isinstance(part, P) else part


def on_linux(part):
    return part.linux if isinstance(part, P) else part


def unescaped(command):
    """The command as the log shows it: "%%" is a "%"."""
    return P(on_win(command).replace("%%", "%"), on_linux(command).replace("%%", "%"))


def watched_log(command, label="Watch"):
    return FROM_FILE + panel(label, unescaped(command)) + [SAVED, ran(unescaped(command))]


SHOWN_EARLY = then("echo first", PAUSE, PAUSE, PAUSE, "echo second")
# The same with a field, empty, whose value ends the first line.
NAMED_EARLY = then("echo first%a%", PAUSE, PAUSE, PAUSE, "echo second")


def with_value(command, value):
    return P(on_win(command).replace("%a%", value), on_linux(command).replace("%a%", value))
# Written out by the runner: a loop of the Windows interpreter under Wine takes half a minute.
FLOOD = P("type flood.txt", "cat flood.txt")
FLOOD_TEXT = "".join(f"line {i}\n" for i in range(1, 200001))
CR_PROGRESS = P("type cr.txt", "cat cr.txt")
COLOURED = P("type colour.txt", "cat colour.txt")
# Wine's cmd takes "@(" for a command of that name: the loop's block goes without the "@".
TICKING = P("echo started& for /l %%i in (1,1,600) do "
            "(echo x>>tick.txt& ping -n 1 127.0.0.1 >nul)",
            "echo started; (while :; do echo x >>tick.txt; sleep 0.1; done) & sleep 30")
PERCENT = then("echo starting", PAUSE, "echo Progress: 42%%", PAUSE, PAUSE, PAUSE)
WARNED = P("echo fine& echo warning 1>&2", "echo fine; echo warning >&2")
OUTPUT = [
    Scenario("output shows in the view before the command ends",
             definition=definition(gui("Watch", NAMED_EARLY, [c("text", "Name", id="a")],
                                       button="Go", show_output=True)),
             steps=[("click", "Go"), ("button", "Stop"), ("view", "first"), ("answering",),
                    ("enabled_kinds", {"entry": False, "view": True, "button": True}),
                    ("status", r"Running for \d+ s"), ("box", "Success", "Success!"),
                    ("button", "Go"), ("view", "first\nsecond"), ("status", ENDED),
                    ("enabled", True)],
             log=FROM_FILE + panel("Watch", with_value(NAMED_EARLY, "__comp0__")) +
             [SAVED, ran(with_value(NAMED_EARLY, ""))], config_after={"a": "", "_mode": 0}),
    Scenario("a flood of output leaves the window answering and the view its tail, told so",
             definition=watched(FLOOD), files={"flood.txt": FLOOD_TEXT},
             steps=[("click", "Go"), ("answering",), ("box", "Success", "Success!"),
                    ("view_tail", 10001, "(190,000 earlier lines not shown)", "line 200000"),
                    ("status", ENDED)],
             log=watched_log(FLOOD), config_after={"_mode": 0}),
    Scenario("a carriage-return progress line ends as one line, colours removed",
             definition=definition(gui("Watch", CR_PROGRESS, [], button="Go", show_output=True),
                                   gui("Colour", COLOURED, [], button="Go", show_output=True)),
             files={"cr.txt": "before\n10%\r50%\r100% done\nafter\n",
                    "colour.txt": "\x1b[1;31mred\x1b[0m and \x1b[32mgreen\x1b[0m\x1b[K\n"},
             steps=[("click", "Go"), ("box", "Success", "Success!"),
                    ("view", "before\n100% done\nafter"),
                    ("menu", "Menu", "Colour"), ("click", "Go"), ("box", "Success", "Success!"),
                    ("view", "red and green")],
             log=watched_log(CR_PROGRESS) + panel("Colour", COLOURED) + [SAVED, ran(COLOURED)],
             config_after={"_mode": 1}),
    Scenario("Stop ends the command and what it started, with no box",
             definition=watched(TICKING),
             steps=[("click", "Go"), ("view", "started"), ("click", "Stop"), ("no_box",),
                    ("button", "Go"), ("status", STOPPED), ("still", "tick.txt"),
                    ("enabled", True)],
             log=watched_log(TICKING) + ["[RunCommand] Stopped"], config_after={"_mode": 0}),
    Scenario("closing during a run: No lets it run on",
             definition=watched(SHOWN_EARLY),
             steps=[("click", "Go"), ("view", "first"), ("close",),
                    ("answer", *CLOSE_QUESTION, "No"), ("box", "Success", "Success!"),
                    ("view", "first\nsecond")],
             log=watched_log(SHOWN_EARLY), config_after={"_mode": 0}),
    Scenario("closing during a run: Yes stops it and closes the window",
             definition=watched(TICKING),
             steps=[("click", "Go"), ("view", "started"), ("close",),
                    ("answer", *CLOSE_QUESTION, "Yes"), ("exited",), ("still", "tick.txt")],
             log=watched_log(TICKING) + ["[RunCommand] Stopped"], config_after={"_mode": 0},
             quit_by_menu=True),
    Scenario("closing during a run without an output view: Yes stops it too",
             definition=definition(gui("Plain", WAIT_LONG, [], button="Go")),
             steps=[("click", "Go"), ("button", "Processing..."), ("close",),
                    ("answer", *CLOSE_QUESTION, "Yes"), ("exited",)],
             log=watched_log(WAIT_LONG, "Plain") + ["[RunCommand] Stopped"],
             config_after={"_mode": 0}, quit_by_menu=True),
    Scenario("the progress bar follows a matching line",
             definition=watched(PERCENT, progress_regex="^Progress: \\d+%"),
             steps=[("click", "Go"), ("view", "starting"),
                    ("progress", "activity"),
                    ("view", "starting\nProgress: 42%"), ("progress", 42),
                    ("box", "Success", "Success!")],
             log=watched_log(PERCENT), config_after={"_mode": 0}),
    Scenario("standard error is shown and, unchecked, no failure",
             definition=watched(WARNED, check_stderr=False),
             steps=[("click", "Go"), ("box", "Success", "Success!"),
                    ("view", P("fine\nwarning ", "fine\nwarning"))],
             log=watched_log(WARNED), config_after={"_mode": 0}),
]

# -- files and streams that are not what they should be ------------------------------------------
def nested(depth):
    return [] if depth == 1 else [nested(depth - 1)]


BOM = "\ufeff"
DEEP_SAVED = {"deep": nested(100), "a": "saved"}  # 101 levels with the root
NAME_SAVED = [("label", "Name"), ("entry", "saved"), ("button", "Run")]
LONG_TEXT = "a" * 70000 + "END"
CANNOT_OPEN_DEFINITION = "Failed to open gui_definition.json"

TALL_FIELDS = 40  # far taller than the test's screen
TALL = definition(gui("Tall", "exit 0 " + "".join(f"%f{i}%" for i in range(TALL_FIELDS)),
                      [c("text", f"Field {i}", id=f"f{i}") for i in range(TALL_FIELDS)]))

UNLUCKY = [
    # Wine shows a FIFO as no file at all.
    Scenario("a FIFO for the definition is a file that cannot be opened",
             fifos=("gui_definition.json",),
             steps=[("box", "Error", P(NOT_FOUND, CANNOT_OPEN_DEFINITION)),
                    ("shows", DEFAULT_SHOWS)],
             log=P(["[LoadDefinition] Embedded JSON not found.",
                    "[LoadDefinition] Error: " + NOT_FOUND] + DEFAULT_PANEL,
                   FROM_FILE + ["[LoadDefinition] Error: " + CANNOT_OPEN_DEFINITION] +
                   DEFAULT_PANEL)),
    Scenario("a FIFO for the saved values gives the defaults, and a save into it fails",
             definition=ONE, fifos=("gui_config.json",),
             steps=[("no_box",), ("shows", ONE_SHOWS), ("click", "Run"),
                    ("box", "Success", "Success!")],
             log=ONE_LOG + ["[SaveConfig] Error: Failed to open gui_config.json.",
                            ran(">out.txt echo a=x")],
             written={"out.txt": "a=x\n"}),
    Scenario("files with a byte-order mark are read", definition=BOM + json.dumps(ONE),
             config=BOM + json.dumps({"a": "saved"}),
             steps=[("no_box",), ("shows", NAME_SAVED), ("click", "Run"),
                    ("box", "Success", "Success!")],
             log=ONE_LOG + [SAVED, ran(">out.txt echo a=saved")],
             config_after={"a": "saved", "_mode": 0}),
    Scenario("saved values deeper than a definition may nest are kept", definition=ONE,
             config=DEEP_SAVED,
             steps=[("shows", NAME_SAVED), ("click", "Run"), ("box", "Success", "Success!")],
             log=ONE_LOG + [SAVED, ran(">out.txt echo a=saved")],
             config_after=stored(DEEP_SAVED, [("a", "saved")], 0)),
    Scenario("started without standard output", definition=ONE, closed_streams=("stdout",),
             steps=[("shows", ONE_SHOWS), ("click", "Run"), ("box", "Success", "Success!")],
             config_after={"a": "x", "_mode": 0}, written={"out.txt": "a=x\n"}),
    # GtkEntry holds 65,534 characters. Wine's cmd.exe never ends on a line this long.
    Scenario("a saved text longer than a native entry holds is kept whole", only_on="linux",
             definition=definition(gui("Main", ": %t%", [c("text", "T", id="t")])),
             config={"t": LONG_TEXT}, steps=[("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Main", ": __comp0__") + [SAVED, ran(": " + LONG_TEXT)],
             config_after={"t": LONG_TEXT, "_mode": 0}),
    Scenario("a panel taller than the screen scrolls with the run button in view",
             definition=TALL,
             steps=[("pointer", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Tall", "exit 0 " + "".join(f"__comp{i}__"
                                                               for i in range(TALL_FIELDS))) +
             [SAVED, ran("exit 0 ")],
             config_after=dict({f"f{i}": "" for i in range(TALL_FIELDS)}, _mode=0)),
    Scenario("Tab down a panel taller than the screen brings each field into view",
             definition=TALL, steps=[("tab_in_view", TALL_FIELDS - 10)],
             log=FROM_FILE + panel("Tall", "exit 0 " + "".join(f"__comp{i}__"
                                                               for i in range(TALL_FIELDS)))),
    # A window wider than X allows is one thing GTK warns about on standard error.
    Scenario("started without standard error", closed_streams=("stderr",),
             definition=definition(gui("Main", "dir", [c("static_text", "L" * 100000)])),
             steps=[("title", "Nuvex")], log=FROM_FILE + panel("Main", "dir")),
]

# -- what assistive technology reads ---------------------------------------------------------------
def named(kind, name, about=None, error=None):
    """A row of ("names", ...): the control's kind, its accessible name, its description and
    the text of the error label that describes it. Under Wine no program lends its accessibility
    interface to another, so the Windows driver reads the name only: a button's text, or the
    caption right before a field in tab order, which is how Windows names a field."""
    return P(win=(kind, name), linux=(kind, name, about, error))


def group(name):
    """A row of ("names", ...) for a group of controls named by its caption (a radio group, a
    check array). Windows knows no such group: the controls stand in tab order alone."""
    return P(win=None, linux=("group", name, None, None))


EVERY_NAMES = [
    named("entry", "Input"), named("button", "Browse", about="Input"),
    named("entry", "Out dir"), named("button", "Browse", about="Out dir"),
    named("combo", "Speed"),
    group("Shape"), named("radio", "Round"), named("radio", "Square"),
    named("check", "Verbose"),
    group("Extras"), named("check", "One"), named("check", "Two"),
    named("entry", "Note"), named("spin", "Count"), named("spin", "Ratio"),
    named("button", "Run"),
]
EVERY_TAB_ORDER = [
    ("entry", ""), ("button", "Browse"), ("entry", ""), ("button", "Browse"), ("combo", "Fast"),
    ("radio", "Round"), ("check", "Verbose"), ("check", "One"), ("check", "Two"), ("entry", ""),
    ("spin", "0"), ("spin", "0.0"), ("button", "Run"),
]
CHECKED_CLEAN = [("label", "First"), ("entry", "ok"), ("label", "Second"), ("entry", "12"),
                 ("button", "Run")]
EXCLUDED = definition(
    gui("Excluded", writes("%f%"), [c("file", "Input", id="f"),
                                   c("int", "Gone", id="g", platforms=[]),
                                   c("text", "Elsewhere", id="e", platforms=["nowhere"])],
        window_name="With"),
    gui("Plain", writes("%f%"), [c("file", "Input", id="f")], window_name="Without"))

ACCESS = [
    # Under the sanitizer the accessibility bridge's copy of the 10,000 items alone takes minutes.
    Scenario("a combo box of 10,000 items is named, picked from outside and from its drop-down",
             definition=LONG_COMBO, unsanitized=True,
             steps=[("names", [named("combo", "Pick"), named("button", "Run")]),
                    ("pick", "Pick", 9997),
                    ("shows", [("label", "Pick"), ("combo", "item 9997"), ("button", "Run")]),
                    ("drop_pick", "Pick", ("Down", "Down", "Up", "Return")),
                    ("shows", [("label", "Pick"), ("combo", "item 9998"), ("button", "Run")]),
                    ("drop_pick", "Pick", ("End", "Return")),
                    ("shows", [("label", "Pick"), ("combo", "item 9999"), ("button", "Run")]),
                    ("click", "Run"), ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Long", ">out.txt echo __comp0__")
             + [SAVED, ran(">out.txt echo item 9999")],
             config_after={"p": 9999, "_mode": 0}, written={"out.txt": "item 9999\n"}),
    Scenario("every kind is named for what it is, in the screen's order", definition=EVERY,
             steps=[("names", EVERY_NAMES),
                    ("exposed", [tuple(shown[:2]) for shown in EVERY_DEFAULT_SHOWS])],
             log=EVERY_LOG),
    Scenario("Tab goes top to bottom and ends at the run button", definition=EVERY,
             steps=[("tab_order", EVERY_TAB_ORDER)], log=EVERY_LOG),
    Scenario("error labels are there only while they show, and describe their field",
             definition=CHECKED,
             steps=[("exposed", [("label", "First"), ("entry", ""), ("label", "Second"),
                                 ("entry", ""), ("button", "Run")]),
                    ("type", "Second", "abc"), ("click", "Run"),
                    ("box", "Error", "Empty string is NOT allowed."),
                    ("exposed", [("label", "First"), ("entry", ""),
                                 ("label", "Empty string is NOT allowed."), ("label", "Second"),
                                 ("entry", "abc"), ("label", "Digits only."), ("button", "Run")]),
                    ("names", [named("entry", "First", error="Empty string is NOT allowed."),
                               named("entry", "Second", error="Digits only."),
                               named("button", "Run")]),
                    ("type", "First", "ok"), ("type", "Second", "12"), ("click", "Run"),
                    ("box", "Success", "Success!"), ("exposed", CHECKED_CLEAN),
                    ("names", [named("entry", "First"), named("entry", "Second"),
                               named("button", "Run")])],
             log=CHECKED_LOG + [error("Empty string is NOT allowed."), error("Digits only."),
                                SAVED, ran(">out.txt echo ok 12")],
             config_after={"a": "ok", "b": "12", "_mode": 0}, written={"out.txt": "ok 12\n"}),
    Scenario("boxes opened by a screen reader's actions can be read while they show",
             definition=helped({"type": "file", "path": "missing.txt"}),
             steps=[("menu_action", "Help", "H0"), ("box", "Error", "File does not exist. ()"),
                    ("action", "Run"), ("box", "Success", "Success!")],
             log=ONE_LOG + ["[OpenFile] Error: File does not exist. ()", SAVED,
                            ran(">out.txt echo a=x")],
             config_after={"a": "x", "_mode": 0}, written={"out.txt": "a=x\n"}),
    Scenario("open dialogs neither make nor return what does not exist",
             definition=definition(gui("Paths", writes("%f% %d%"), [
                 c("file", "Input", id="f", button="Pick file"),
                 c("folder", "Out dir", id="d", button="Pick folder")])),
             steps=[("click", "Pick folder"), ("choose_missing", "made"),
                    ("click", "Pick file"), ("choose_missing", "none.txt"),
                    ("shows", [("label", "Input"), ("entry", ""), ("button", "Pick file"),
                               ("label", "Out dir"), ("entry", ""), ("button", "Pick folder"),
                               ("button", "Run")])],
             log=FROM_FILE + panel("Paths", ">out.txt echo __comp0__ __comp1__")),
    Scenario("components excluded here take no room", definition=EXCLUDED,
             steps=[("title", "With"),
                    ("exposed", [("label", "Input"), ("entry", ""), ("button", "Browse"),
                                 ("button", "Run")]),
                    ("remember_height",), ("menu", "Menu", "Plain"), ("title", "Without"),
                    ("same_height",)],
             log=FROM_FILE + panel("Excluded", ">out.txt echo __comp0__") +
             panel("Plain", ">out.txt echo __comp0__")),
]

# -- the window's place, kept per GUI once the user changed it -----------------------------------
def kept_place(x, y, width, height):
    return {"_window": {"0": {"x": x, "y": y, "width": width, "height": height}}}


ONE_OPENED = FROM_FILE + panel("Main", ">out.txt echo a=__comp0__")

PLACES = [
    Scenario("a window the user moved and sized is kept for its GUI", definition=ONE,
             steps=[("shows", ONE_SHOWS), ("place", 40, 50, 600, 420)],
             log=ONE_OPENED + [SAVED], config_after=kept_place(40, 50, 600, 420)),
    Scenario("a kept place opens the window there, and nothing is written when it stays",
             definition=ONE, config=kept_place(40, 50, 600, 420),
             steps=[("shows", ONE_SHOWS), ("placed", 40, 50, 600, 420)], log=ONE_OPENED),
    Scenario("a kept place off the screen gives the window its own size", definition=ONE,
             config=kept_place(5000, 50, 600, 420),
             steps=[("shows", ONE_SHOWS), ("width", 400)], log=ONE_OPENED),
    Scenario("a window never moved writes nothing at its close", definition=ONE,
             steps=[("shows", ONE_SHOWS), ("type", "Name", "y")], log=ONE_OPENED,
             config_after=ABSENT),
]

# -- values with add_quotes reach the command whole ----------------------------------------------
def sh_quoted(value):
    """A value as /bin/sh gets it: in single quotes, each ' as '\''."""
    return "'" + value.replace("'", "'\\''") + "'"


def cmd_quoted(value):
    """A value as cmd gets it: quoted for the C runtime, in plain quotes when it holds none of
    " % !, else with a caret before each character of cmd's and every % outside the runtime's
    quotes."""
    plain = not any(ch in value for ch in '"%!')
    out, backslashes = '"', 0
    for ch in value:
        if ch == "\\":
            backslashes += 1
            continue
        if ch == '"':
            out += "\\" * (2 * backslashes + 1) + ch
        elif ch == "%":
            out += "\\" * (2 * backslashes) + '"%"'
        else:
            out += "\\" * backslashes + ch
        backslashes = 0
    out += "\\" * (2 * backslashes) + '"'
    return out if plain else "".join("^" + ch if ch in '"&|<>()^%!' else ch for ch in out)


def as_logged_by_wine(text):
    """The console of the Windows build writes in the locale's code page, a single-byte one
    under Wine: read as UTF-8, each letter beyond ASCII comes back as U+FFFD."""
    return "".join(ch if ord(ch) < 128 else "\ufffd" for ch in text)


def hostile(name, values, steps_after, **keys):
    """Each value typed into a text field of its own with add_quotes, and a command that writes
    its arguments one per line in brackets to args.txt: print_args.exe on Windows, printf on
    Linux."""
    ids = ["v%d" % i for i in range(len(values))]
    fields = " ".join("%" + i + "%" for i in ids)
    shown = " ".join("__comp%d__" % i for i in range(len(values)))
    command = P("print_args.exe " + fields, "printf '[%%s]\\n' " + fields + " >args.txt")
    command_str = P("print_args.exe " + shown, "printf '[%s]\\n' " + shown + " >args.txt")
    line = P("print_args.exe " + " ".join(cmd_quoted(v) for v in values),
             "printf '[%s]\\n' " + " ".join(sh_quoted(v) for v in values) + " >args.txt")
    steps = [("type", "Value %d" % i, v) for i, v in enumerate(values) if v]
    return Scenario(name, definition=definition(gui("Hostile", command, [
        c("text", "Value %d" % i, id=ids[i], add_quotes=True) for i in range(len(values))])),
        programs=P(("print_args.exe",), ()), steps=steps + steps_after(line),
        log=FROM_FILE + panel("Hostile", command_str), **keys), line


# Each would change the command if only put between double quotes.
HOSTILE_VALUES = [
    'x"; touch pwned1; echo "$(touch pwned2)',
    'x" & echo INJECTED %USERNAME% & type nul > pwned3 & echo "y',
    "$HOME `echo tick` $(echo sub) 'single' it's",
    "C:\\dir\\", 'a\\"b\\\\"c \\ \\\\', "%USERNAME% %PATH% %PATH:~0,3% 50% %%",
    "!PATH! !USERNAME!", "& | ^ ; < > ( ) ^^ ^&", "  two  spaces  ", "Grüße été", "",
]
PWNED = {"pwned1": None, "pwned2": None, "pwned3": None}


def hostile_runs():
    scenario, line = hostile(
        "hostile values reach the command as one argument each, exactly", HOSTILE_VALUES,
        lambda line: [("click", "Run"), ("box", "Success", "Success!")],
        config_after=dict([("v%d" % i, v) for i, v in enumerate(HOSTILE_VALUES)] +
                          [("_mode", 0)]),
        written=dict(PWNED, **{"args.txt": "".join("[%s]\n" % v for v in HOSTILE_VALUES)}))
    scenario.log = scenario.log + [SAVED, ran(P(as_logged_by_wine(line.win), line.linux))]
    return scenario


def hostile_in_safe_mode():
    values = ['x" & echo "%USERNAME%', "it's"]
    scenario, line = hostile(
        "safe mode shows the command line as it would run", values,
        lambda line: [("menu", "Debug", "Safe Mode"), ("click", "Run"),
                      ("box", "Safe Mode", prefixed(SAFE_COMMAND, line))],
        config_after={"v0": values[0], "v1": values[1], "_mode": 0},
        written={"args.txt": None})
    scenario.log = scenario.log + [SAVED, ran(line)]
    return scenario


LINE_FEED = "A line feed cannot be passed to the command."


def line_feed():
    """cmd ends its command at a line feed: refused under the field on Windows. Inside sh's
    single quotes it is an ordinary character: it arrives on Linux."""
    scenario, line = hostile(
        "a line feed in a quoted value", ["one\ntwo", "ok"],
        lambda line: [("click", "Run"),
                      ("box", P("Error", "Success"), P(LINE_FEED, "Success!")),
                      ("shows", P([("label", "Value 0"), ("entry", "one\ntwo"),
                                   ("label", LINE_FEED), ("label", "Value 1"), ("entry", "ok"),
                                   ("button", "Run")],
                                  [("label", "Value 0"), ("entry", "one\ntwo"),
                                   ("label", "Value 1"), ("entry", "ok"), ("button", "Run")]))],
        config_after=P(ABSENT, {"v0": "one\ntwo", "v1": "ok", "_mode": 0}),
        written={"args.txt": P(None, "[one\ntwo]\n[ok]\n")})
    # The log line of the command breaks where the value does; its first part starts the line.
    scenario.log = P(scenario.log + [error(LINE_FEED)],
                     scenario.log + [SAVED, ran(line.linux).split("\n")[0]])
    return scenario


PICKED = "{dir}{sep}cost $5 & it's.txt"


def picked_file():
    """A picked file is quoted as a typed text is: the shell no longer takes its $5."""
    command = P("print_args.exe %f%", "printf '[%%s]\\n' %f% >args.txt")
    picked = P(PICKED.replace("{sep}", "\\"), PICKED.replace("{sep}", "/"))
    return Scenario(
        "a picked file's name reaches the command whole",
        definition=definition(gui("Picked", command, [
            c("file", "Input", id="f", button="Pick file", add_quotes=True)])),
        files={PICKED.replace("{dir}{sep}", ""): "x"}, programs=P(("print_args.exe",), ()),
        steps=[("click", "Pick file"), ("choose", PICKED), ("click", "Run"),
               ("box", "Success", "Success!")],
        log=FROM_FILE + panel("Picked", P("print_args.exe __comp0__",
                                          "printf '[%s]\\n' __comp0__ >args.txt")) +
        [SAVED, ran(P("print_args.exe " + cmd_quoted(picked.win),
                      "printf '[%s]\\n' " + sh_quoted(picked.linux) + " >args.txt"))],
        config_after={"f": PICKED, "_mode": 0}, written={"args.txt": "[" + PICKED + "]\n"})


QUOTING = [hostile_runs(), hostile_in_safe_mode(), line_feed(), picked_file()]

# -- the order of a run's output, and its end with the window ----------------------------------
STREAMS_IN_TURN = P("echo a& echo b 1>&2& echo c", "echo a; echo b >&2; echo c")
# The shell, a child in its group and one in a session of its own, each writing its pid.
HELD_TREE = ("echo $$ >sh.pid; setsid sleep 60 & echo $! >away.pid; sleep 60 & echo $! >bg.pid; "
             "echo started; wait")


def ended_by(how, step, exit_status):
    return Scenario(f"the command and all it started end when the window is {how}",
                    definition=watched(HELD_TREE),
                    steps=[("click", "Go"), ("view", "started"), step, ("exited",),
                           ("gone", ["sh.pid", "away.pid", "bg.pid"])],
                    log=watched_log(HELD_TREE), config_after={"_mode": 0}, quit_by_menu=True,
                    exit_status=exit_status, only_on="linux")


TREE = [
    Scenario("unjudged standard error shows in the order written, in the ordinary colour",
             definition=watched(STREAMS_IN_TURN, check_stderr=False),
             steps=[("click", "Go"), ("box", "Success", "Success!"),
                    ("view", P("a\nb \nc", "a\nb\nc"))],
             log=watched_log(STREAMS_IN_TURN), config_after={"_mode": 0}),
    Scenario("judged standard error keeps its colour in the view",
             definition=watched(WARNED),
             steps=[("click", "Go"), ("box", "Error", P("warning \n", "warning\n")),
                    ("view", P("fine\n! warning ", "fine\nwarning"))],
             log=watched_log(WARNED) + [error(P("warning \r", "warning"))],
             config_after={"_mode": 0}),
    ended_by("ended by SIGTERM", ("signal", "SIGTERM"), -15),
    ended_by("hung up on (SIGHUP)", ("signal", "SIGHUP"), -1),
    ended_by("cut off from its display", ("lose_display",), 1),
    ended_by("killed (SIGKILL)", ("signal", "SIGKILL"), -9),
]

# -- the keyboard and the Stop button ---------------------------------------------------------------
# Five seconds of pauses between two lines: time enough for the keys pressed meanwhile.
LONG_EARLY = then("echo first", PAUSE, PAUSE, PAUSE, PAUSE, PAUSE, "echo second")
NAMED_WATCH = definition(gui("Watch", "echo %a%", [c("text", "Name", id="a")], button="Go",
                             show_output=True))

KEYS = [
    Scenario("after a click on Go, Space and Enter leave the watched run going",
             definition=watched(LONG_EARLY),
             steps=[("pointer", "Go"), ("view", "first"), ("focused", "view"), ("key", "Space"),
                    ("enter",), ("button", "Stop"), ("box", "Success", "Success!"),
                    ("view", "first\nsecond"), ("focused", "button", "Go")],
             log=watched_log(LONG_EARLY), config_after={"_mode": 0}),
    Scenario("a key press stops the run once the user has moved the focus onto Stop",
             definition=watched(TICKING),
             steps=[("pointer", "Go"), ("view", "started"), ("focused", "view"), ("key", "Tab"),
                    ("focused", "button", "Stop"), ("key", "Space"), ("no_box",),
                    ("button", "Go"), ("status", STOPPED), ("still", "tick.txt"),
                    ("focused", "button", "Go"), ("enabled", True)],
             log=watched_log(TICKING) + ["[RunCommand] Stopped"], config_after={"_mode": 0}),
    Scenario("a double click on Stop stops the run and starts no other",
             definition=watched(TICKING),
             steps=[("click", "Go"), ("view", "started"), ("double_click", "Stop", 0.2),
                    ("still", "tick.txt"), ("button", "Go"), ("status", STOPPED),
                    ("enabled", True)],
             log=watched_log(TICKING) + ["[RunCommand] Stopped"], config_after={"_mode": 0}),
    Scenario("Tab and Shift+Tab go into the output view and out of it again",
             definition=NAMED_WATCH,
             steps=[("tab_order", [("entry", ""), ("button", "Go"), ("view", "")]),
                    ("back_tab_order", [("view", ""), ("button", "Go"), ("entry", "")])],
             log=FROM_FILE + panel("Watch", "echo __comp0__")),
]

# -- what a finished run shows: the bar, the judgement, the box's text, the view's notice ---------
def shown(name):
    return P(f"type {name}", f"cat {name}")


# Lines as the tools that report progress write them, each with the bar's value after its run.
TOOL_LINES = [
    ("rsync", "%", "     62,914,560  30%   59.95MB/s    0:00:01\n"
                   "    209,715,200 100%   60.01MB/s    0:00:03 (xfr#1, to-chk=0/1)\n", 100),
    ("curl", "^ *\\d+ ", "  45 1024M   45  463M    0     0  92.1M      0  0:00:11\n", 45),
    ("wget", "%", "  4150K .......... .......... .......... .......... 42% 1.23M 39s\n", 42),
    ("dd", "copied", "2048000000 bytes (2.0 GB, 1.9 GiB) copied, 10 s, 205 MB/s\n", 0),
    ("convert", "complete", "Load/Image//[a.png]: 2499 of 2500, 100% complete\n", 100),
]


def tool_runs():
    steps, log = [], FROM_FILE
    for number, (tool, _, _, value) in enumerate(TOOL_LINES):
        if number > 0:
            steps.append(("menu", "Menu", tool))
        steps += [("click", "Go"), ("box", "Success", "Success!"), ("status", ENDED),
                  ("progress", value)]
        log = log + panel(tool, shown(f"{tool}.txt")) + [SAVED, ran(shown(f"{tool}.txt"))]
    return Scenario(
        "the bar reads the percentage of rsync, curl, wget, dd and convert lines",
        definition=definition(*[gui(tool, shown(f"{tool}.txt"), [], button="Go",
                                    show_output=True, progress_regex=pattern)
                                for tool, pattern, _, _ in TOOL_LINES]),
        files={f"{tool}.txt": text for tool, _, text, _ in TOOL_LINES}, steps=steps, log=log,
        config_after={"_mode": len(TOOL_LINES) - 1})


MISSING = "nuvex_missing_program"
MISSING_CODE = P("Invalid exit code (9009)", "Invalid exit code (127)")
FOLDER_NAME = "Mes donn\u00e9es \u00e9t\u00e9"
LISTED = "dir /b /ad"
OUTCOME = [
    tool_runs(),
    Scenario("the bar comes to rest when no line gave a value",
             definition=definition(gui("Watch", "echo quiet", [], button="Go", show_output=True,
                                       progress_regex="%"),
                                   gui("Tick", TICKING, [], button="Go", show_output=True,
                                       progress_regex="%")),
             steps=[("click", "Go"), ("box", "Success", "Success!"), ("status", ENDED),
                    ("progress", 0), ("menu", "Menu", "Tick"), ("click", "Go"),
                    ("view", "started"), ("progress", "activity"), ("click", "Stop"),
                    ("no_box",), ("status", STOPPED), ("progress", 0)],
             log=watched_log("echo quiet") + panel("Tick", unescaped(TICKING)) +
             [SAVED, ran(unescaped(TICKING)), "[RunCommand] Stopped"],
             config_after={"_mode": 1}),
    outcome("error output not checked: a missing program fails by its exit code", MISSING,
            {"check_stderr": False}, ("Error", MISSING_CODE), [error(MISSING_CODE)]),
    # Wine's cmd types nothing of a file holding a NUL; the exec tests run a writer on both.
    Scenario("a NUL in the output leaves the last line whole in the box",
             definition=definition(gui("Run", shown("nul.txt"), [], show_last_line=True)),
             files={"nul.txt": "a\x00\nlast\x00line\n"},
             steps=[("click", "Run"), ("box", "Success", "lastline")],
             log=FROM_FILE + panel("Run", shown("nul.txt")) + [SAVED, ran(shown("nul.txt"))],
             config_after={"_mode": 0}, only_on="linux"),
    Scenario("letters beyond ASCII in the console's code page read as they are",
             definition=definition(gui("List", LISTED, [], button="Go", show_output=True,
                                       show_last_line=True)),
             folders=(FOLDER_NAME,),
             steps=[("click", "Go"), ("box", "Success", FOLDER_NAME), ("view", FOLDER_NAME)],
             log=FROM_FILE + panel("List", LISTED) + [SAVED, ran(LISTED)],
             config_after={"_mode": 0}, only_on="win"),
]

# -- fields that follow other fields' values ------------------------------------------------------
ENCODER = definition(gui("Encode", writes("f=%fmt% q=[%q%]"), [
    c("combo", "Format", id="fmt", items=items("png", "jpg", "gif")),
    c("int", "Quality", id="q", min=0, max=100, default=80,
      enable_when={"id": "fmt", "is": ["jpg"]}),
]))
ENCODER_LOG = FROM_FILE + panel("Encode", ">out.txt echo f=__comp0__ q=[__comp1__]")
UPLOAD = definition(gui("Upload", writes("s=[%srv%]%up%"), [
    c("check", "Upload", id="up", value="--upload"),
    c("text", "Server", id="srv", add_quotes=True, validator={"not_empty": True},
      show_when={"id": "up", "empty": False}),
]))
UPLOAD_LOG = FROM_FILE + panel("Upload", ">out.txt echo s=[__comp1__]__comp0__")
UPLOAD_HIDDEN = [("check", "Upload", False), ("button", "Run")]
def upload_shown(server):
    return [("check", "Upload", True), ("label", "Server"), ("entry", server), ("button", "Run")]
# Level follows Extra, which follows Advanced: hiding Advanced's follower hides Level too, as a
# hidden component reads as empty, though Extra stays checked.
CHAIN = definition(gui("Chain", writes("x%a%%b%%lv%"), [
    c("check", "Advanced", id="a", value="A"),
    c("check", "Extra", id="b", value="B", default=True,
      show_when={"id": "a", "is": "A"}),
    c("text", "Level", id="lv", show_when={"all": [{"id": "b", "empty": False},
                                                   {"not": {"id": "a", "empty": True}}]}),
]))
CHAIN_LOG = FROM_FILE + panel("Chain", ">out.txt echo x__comp0____comp1____comp2__")
CHAIN_HIDDEN = [("check", "Advanced", False), ("button", "Run")]
CHAIN_ALL = [("check", "Advanced", True), ("check", "Extra", True), ("label", "Level"),
             ("entry", ""), ("button", "Run")]

CONDITIONS = [
    Scenario("a field greyed and enabled by a combo's pick, Tab passing it while greyed",
             definition=ENCODER,
             steps=[("enabled_kinds", {"combo": True, "spin": False}),
                    ("tab_order", [("combo", "png"), ("button", "Run")]),
                    ("pick", "Format", 1), ("enabled_kinds", {"combo": True, "spin": True}),
                    ("tab_order", [("combo", "jpg"), ("spin", "80"), ("button", "Run")]),
                    ("pick", "Format", 2), ("enabled_kinds", {"spin": False}),
                    ("click", "Run"), ("box", "Success", "Success!")],
             log=ENCODER_LOG + [SAVED, ran(">out.txt echo f=gif q=[]")],
             config_after={"fmt": 2, "q": 80, "_mode": 0}, written={"out.txt": "f=gif q=[]\n"}),
    Scenario("a field shown by a check box takes its room and gives it back", definition=UPLOAD,
             steps=[("shows", UPLOAD_HIDDEN), ("remember_height",), ("click", "Upload"),
                    ("shows", upload_shown("")), ("click", "Upload"), ("shows", UPLOAD_HIDDEN),
                    ("same_height",)],
             log=UPLOAD_LOG),
    Scenario("a hidden field is not validated and its placeholder goes, quotes and all",
             definition=UPLOAD,
             steps=[("click", "Run"), ("box", "Success", "Success!"), ("click", "Upload"),
                    ("click", "Run"), ("box", "Error", "Empty string is NOT allowed.")],
             log=UPLOAD_LOG + [SAVED, ran(">out.txt echo s=[]"),
                               error("Empty string is NOT allowed.")],
             config_after={"up": False, "srv": "", "_mode": 0}, written={"out.txt": "s=[]\n"}),
    Scenario("a hidden field's value is saved as it stands and back when it shows",
             definition=UPLOAD, config={"up": True, "srv": "host1"},
             steps=[("shows", upload_shown("host1")), ("type", "Server", "host2"),
                    ("click", "Upload"), ("shows", UPLOAD_HIDDEN), ("click", "Run"),
                    ("box", "Success", "Success!"), ("click", "Upload"),
                    ("shows", upload_shown("host2"))],
             log=UPLOAD_LOG + [SAVED, ran(">out.txt echo s=[]")],
             config_after={"up": False, "srv": "host2", "_mode": 0},
             written={"out.txt": "s=[]\n"}),
    Scenario("a path chosen with Browse brings up the field that follows it",
             definition=definition(gui("Pick", writes("%in%%nm%"), [
                 c("file", "Input", id="in"),
                 c("text", "Name", id="nm", show_when={"id": "in", "empty": False})])),
             files={"doc.txt": "doc"},
             steps=[("shows", [("label", "Input"), ("entry", ""), ("button", "Browse"),
                               ("button", "Run")]),
                    ("click", "Browse"), ("choose", "{dir}{sep}doc.txt"),
                    ("shows", [("label", "Input"), ("entry", "{dir}{sep}doc.txt"),
                               ("button", "Browse"), ("label", "Name"), ("entry", ""),
                               ("button", "Run")])],
             log=FROM_FILE + panel("Pick", ">out.txt echo __comp0____comp1__")),
    Scenario("typing in a field and a spinbox brings up and enables their followers",
             definition=definition(gui("Typed", writes("%nm%%cp%%lb%%sp%"), [
                 c("text", "Name", id="nm"),
                 c("int", "Copies", id="cp", min=1, default=1),
                 c("text", "Title", id="lb", show_when={"id": "nm", "empty": False}),
                 c("text", "Separator", id="sp", enable_when={"id": "cp", "is_not": "1"})])),
             steps=[("shows", [("label", "Name"), ("entry", ""), ("label", "Copies"),
                               ("spin", "1"), ("label", "Separator"), ("entry", ""),
                               ("button", "Run")]),
                    ("enabled_kinds", {"entry": [False, True], "spin": True}),
                    ("type", "Name", "Ada"), ("type", "Copies", "3"),
                    ("shows", [("label", "Name"), ("entry", "Ada"), ("label", "Copies"),
                               ("spin", "3"), ("label", "Title"), ("entry", ""),
                               ("label", "Separator"), ("entry", ""), ("button", "Run")]),
                    ("enabled_kinds", {"entry": True, "spin": True}),
                    ("type", "Copies", "1"), ("enabled_kinds", {"entry": [False, True]})],
             log=FROM_FILE + panel("Typed", ">out.txt echo __comp0____comp1____comp2____comp3__")),
    Scenario("a chain of three follows its first link", definition=CHAIN,
             steps=[("shows", CHAIN_HIDDEN), ("click", "Advanced"), ("shows", CHAIN_ALL),
                    ("click", "Extra"),
                    ("shows", [("check", "Advanced", True), ("check", "Extra", False),
                               ("button", "Run")]),
                    ("click", "Extra"), ("shows", CHAIN_ALL), ("click", "Advanced"),
                    ("shows", CHAIN_HIDDEN), ("click", "Run"), ("box", "Success", "Success!")],
             log=CHAIN_LOG + [SAVED, ran(">out.txt echo x")],
             config_after={"a": False, "b": True, "lv": "", "_mode": 0}),
]

# -- what very long texts do to the window ----------------------------------------------------
LONG_LINE = "".join(f"word{i} " for i in range(8000))[:60000]
LONG_LINES = P("for /l %%i in (1,1,100) do (type long.txt& ping -n 1 127.0.0.1 >nul)",
               "for i in $(seq 300); do cat long.txt; sleep 0.03; done")
# A window must fit a 1,280 x 1,024 screen with room to spare.
WIDEST_WINDOW = 1000
LOAD = [
    Scenario("a combo box of a 10,000-character item leaves the window within the screen",
             definition=definition(gui("Main", "exit 0 %p%", [
                 c("combo", "Pick", id="p", items=items(("y" * 10000, "long"), "short"))])),
             steps=[("width_at_most", WIDEST_WINDOW), ("pointer", "Run"),
                    ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Main", "exit 0 __comp0__") + [SAVED, ran("exit 0 long")],
             config_after={"p": 0, "_mode": 0}),
    Scenario("lines of 60,000 characters stream with the window answering, a menu opened",
             definition=definition(gui("Watch", LONG_LINES, [], button="Go", show_output=True),
                                   gui("Other", "exit 0", [])),
             files={"long.txt": LONG_LINE + "\n"},
             steps=[("menu", "Menu", "Other"), ("menu", "Menu", "Watch"), ("click", "Go"),
                    ("button", "Stop"), ("answering", 1.0), ("answering", 1.0),
                    ("answering", 1.0), ("answering", 1.0), ("answering", 1.0),
                    ("box", "Success", "Success!")],
             log=FROM_FILE + panel("Watch", unescaped(LONG_LINES)) +
             panel("Other", "exit 0") + panel("Watch", unescaped(LONG_LINES)) +
             [SAVED, ran(unescaped(LONG_LINES))], config_after={"_mode": 0}),
]

TABLES = {"loading": LOADING, "panels": PANELS, "kinds": KINDS, "arguments": ARGUMENTS,
          "validation": VALIDATION, "outcomes": OUTCOMES, "help": HELP, "saving": SAVING,
          "running": RUNNING, "unlucky": UNLUCKY, "access": ACCESS, "output": OUTPUT,
          "places": PLACES, "quoting": QUOTING, "tree": TREE, "keys": KEYS,
          "outcome": OUTCOME, "conditions": CONDITIONS, "load": LOAD}
