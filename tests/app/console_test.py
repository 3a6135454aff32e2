"""End-to-end tests of the console tool: the real executable, run as a user runs it.

The Windows build runs under Wine through the runner the test is given; its standard streams
are in text mode there, so every line feed arrives as CR LF and paths are Windows paths.
"""
import argparse
import json
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

import pe_resources

ARGS = None

USAGE = (
    "Usage: Nuvex [<command> [<options>]]\n"
    "\n"
    "    command:\n"
    "        merge : merge this executable and a JSON file into a new exe.\n"
    "        split : split this executable into a JSON file and the original exe.\n"
    "        ver   : show the tool version.\n"
    "        help  : show this message.\n"
    "\n"
    "    options:\n"
    "       -j str : path to a JSON file.\n"
    "                default to 'gui_definition.json'\n"
    "       -e str : path to a new executable file.\n"
    "                default to exe name + '.new'\n"
    "       -i str : merge: path to an icon file for the new executable.\n"
    "       -f     : Force to overwrite files.\n"
    "\n"
    "Example:\n"
)
# The example names a program of the build's own system.
USAGE_EXAMPLE = {"windows": "    Nuvex merge -f -j my_definition.json -e MyGUI.exe\n\n",
                 "linux": "    ./nuvex merge -f -j my_definition.json -e my-gui\n\n"}


def usage():
    return USAGE + USAGE_EXAMPLE["windows" if ARGS.runner else "linux"]

NESTING_REFUSED = ("Error: Failed to parse JSON: The document nests deeper than 100 levels. "
                   "(offset: %d)\n")


def text_hash(data):
    """The block's checksum: FNV-1 over the bytes taken as signed 8-bit values."""
    value = 2166136261
    for byte in data:
        value = (value * 16777619) % 2**32
        value ^= (byte - 256 if byte >= 128 else byte) % 2**32
    return value


def with_block(exe, text):
    size = len(exe)
    padding = (8 - (size + 12 + len(text)) % 8) % 8
    back = -(len(text) + padding + 20) % 2**32
    return (exe + b"JSON" + len(text).to_bytes(4, "little") + text_hash(text).to_bytes(4, "little")
            + text + b"\0" * padding + back.to_bytes(4, "little") + b"JSON")


def png(width, height, rgba):
    """A PNG file of one colour."""
    def chunk(kind, data):
        return (len(data).to_bytes(4, "big") + kind + data
                + zlib.crc32(kind + data).to_bytes(4, "big"))
    rows = (b"\0" + bytes(rgba) * width) * height
    header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 6, 0, 0, 0])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def ico(images):
    """An .ico file of PNG images, given as (side, bytes) pairs."""
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, blobs, at = b"", b"", len(header) + 16 * len(images)
    for side, data in images:
        entries += struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, 1, 32, len(data), at)
        at += len(data)
        blobs += data
    return header + entries + blobs


DEFINITION = {"gui": [{"label": "Caf\u00e9", "command": "echo %1%", "components": []}], "n": 1.5}


class ConsoleTool(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="nuvex-e2e-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.exe = os.path.join(self.dir, os.path.basename(ARGS.exe))
        shutil.copy2(ARGS.exe, self.exe)
        self.original = self.read(self.exe)
        self.elsewhere = tempfile.mkdtemp(prefix="nuvex-cwd-")
        self.addCleanup(shutil.rmtree, self.elsewhere, True)

    # -- running the program ------------------------------------------------------------
    def run_exe(self, *args, exe=None, answers="", env=None):
        command = ([ARGS.runner] if ARGS.runner else []) + [exe or self.exe, *args]
        # Files rather than pipes: Wine's own helper processes inherit the streams and would
        # hold a pipe open for seconds after the program ended.
        with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as stdout, \
                tempfile.TemporaryFile() as stderr:
            stdin.write(answers.encode())
            stdin.seek(0)
            done = subprocess.run(command, stdin=stdin, stdout=stdout, stderr=stderr,
                                  cwd=self.elsewhere, timeout=120, env=env)
            stdout.seek(0)
            stderr.seek(0)
            return done.returncode, self.text(stdout.read()), self.text(stderr.read())

    @staticmethod
    def text(raw):
        text = raw.decode("utf-8", "replace")
        return text.replace("\r\n", "\n") if ARGS.runner else text

    def native(self, path):
        """The path as the program itself spells it."""
        return "Z:" + path.replace("/", "\\") if ARGS.runner else path

    def file(self, name):
        return os.path.join(self.dir, name)

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()

    def write_json(self, name, value):
        with open(self.file(name), "w", encoding="utf-8") as f:
            json.dump(value, f)

    def assert_refused(self, args, error):
        code, out, err = self.run_exe(*args)
        self.assertEqual((code, out, err), (1, usage(), error), args)

    # -- command line ---------------------------------------------------------------------
    def test_ver_and_help(self):
        version = ARGS.version + "\n"
        for args, out in [(["ver"], version), (["--v", "-f"], version), (["help"], usage()),
                          (["h"], usage()), (["---help", "-y", "--force"], usage())]:
            self.assertEqual(self.run_exe(*args), (0, out, ""), args)

    def test_console_commands_load_no_gui_library(self):
        # The GUI's libraries are loaded when a window opens, so a console command maps none.
        if ARGS.runner or not sys.platform.startswith("linux"):
            self.skipTest("the dynamic loader's report is the Linux build's")
        if ARGS.gtk_linked:
            self.skipTest("this build links GTK: its entry points are x86-64 code")
        self.write_json("d.json", DEFINITION)
        env = dict(os.environ, LD_DEBUG="libs")
        for args in (["ver"], ["merge", "-f", "-j", self.file("d.json"), "-e", self.file("o")]):
            code, _, err = self.run_exe(*args, env=env)
            self.assertEqual(code, 0, args)
            self.assertIn("libc.so", err, args)
            self.assertNotIn("libgtk", err, args)
            self.assertNotIn("libglib", err, args)

    def test_refused_command_lines(self):
        exe = self.native(self.exe)
        cases = [
            (["MERGE"], "Error: Unknown command detected. (MERGE)"),
            (["-j", "x.json"], "Error: Unknown command detected. (-j)"),
            (["--"], "Error: Unknown command detected. (--)"),
            (["ver", "-j"], "Error: This option requires a file path. (-j)\n"),
            (["merge", "--exe"], "Error: This option requires a file path. (--exe)\n"),
            (["merge", "extra"], "Error: Unknown option detected. (extra)\n"),
            (["split", "-f", "-x"], "Error: Unknown option detected. (-x)\n"),
            (["help", "-e", exe], "Error: Can NOT overwrite the executable itself.\n"),
            (["merge", "-j", os.path.basename(self.exe)],
             "Error: Can NOT overwrite the executable itself.\n"),
        ]
        for args, error in cases:
            self.assert_refused(args, error)

    # -- merge ----------------------------------------------------------------------------
    def test_merge_defaults_are_beside_the_executable(self):
        self.write_json("gui_definition.json", DEFINITION)
        code, out, err = self.run_exe("merge")
        new_exe = self.exe + ".new"
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, "Importing a json file... (%s)\nGenerated an executable. (%s)\n"
                         % (self.native(self.file("gui_definition.json")), self.native(new_exe)))
        self.assertEqual(self.read(new_exe)[:len(self.original)], self.original)
        # The copy still runs, and carries the definition.
        self.assertEqual(self.run_exe("ver", exe=new_exe), (0, ARGS.version + "\n", ""))
        code, out, _ = self.run_exe("split", "-f", "-j", "back.json", "-e", "plain.exe", exe=new_exe)
        self.assertEqual(code, 0, out)
        with open(self.file("back.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), DEFINITION)

    def test_merge_option_spellings(self):
        self.write_json("a.json", DEFINITION)
        code, out, err = self.run_exe("--m", "---j", "a.json", "-e", "x.exe")
        self.assertEqual((code, err), (0, ""))
        self.assertIn(self.native(self.file("a.json")), out)
        self.assertTrue(os.path.exists(self.file("x.exe")))

    def test_merge_without_data_writes_nothing(self):
        for value in [{}, [1, 2]]:
            self.write_json("empty.json", value)
            self.assertEqual(self.run_exe("merge", "-j", "empty.json"),
                             (0, "JSON file loaded but it has no data.\n", ""))
            self.assertFalse(os.path.exists(self.exe + ".new"))

    def test_merge_load_failures(self):
        with open(self.file("bad.json"), "w") as f:
            f.write('{"a":1,}')
        cases = [
            (["merge", "-j", "missing.json"],
             "Error: Failed to open %s\n" % self.native(self.file("missing.json"))),
            (["merge", "-j", "-x"], "Error: Failed to open %s\n" % self.native(self.file("-x"))),
            (["merge", "-j", "bad.json"],
             "Error: Failed to parse JSON: Missing a name for object member. (offset: 7)\n"),
            (["merge", "-j", "folder"], "Error: Failed to open %s\n" % self.native(self.file("folder"))),
        ]
        os.mkdir(self.file("folder"))
        for args, error in cases:
            self.assertEqual(self.run_exe(*args), (1, "", error), args)

    def test_forced_merge_that_fails_leaves_the_folder_as_it_was(self):
        # With -f the executable's copy starts before the definition is read: a definition
        # that fails, or has no data, must leave neither a changed output nor a stray file.
        with open(self.file("bad.json"), "w") as f:
            f.write('{"a":1,}')
        self.write_json("empty.json", {})
        with open(self.file("out.exe"), "wb") as f:
            f.write(b"old")
        before = sorted(os.listdir(self.dir))
        for name, code in [("bad.json", 1), ("empty.json", 0), ("missing.json", 1)]:
            self.assertEqual(self.run_exe("merge", "-f", "-j", name, "-e", "out.exe")[0], code,
                             name)
            with open(self.file("out.exe"), "rb") as f:
                self.assertEqual(f.read(), b"old", name)
            self.assertEqual(sorted(os.listdir(self.dir)), before, name)

    def test_merge_overwrite_question(self):
        self.write_json("gui_definition.json", DEFINITION)
        target = self.file("out.exe")
        question = "Overwrite %s? (y/n)\n" % self.native(target)
        for answers, replaced in [("n\n", False), ("\n", False), ("", False), ("nyes\n", False),
                                  ("Y\n", True), ("yes please\n", True)]:
            with open(target, "wb") as f:
                f.write(b"old")
            code, out, err = self.run_exe("merge", "-e", "out.exe", answers=answers)
            self.assertEqual((code, err), (0, ""), answers)
            self.assertTrue(out.startswith("Importing a json file..."), out)
            self.assertIn(question, out)
            self.assertEqual("The operation has been cancelled.\n" in out, not replaced, answers)
            self.assertEqual(self.read(target) != b"old", replaced, answers)
        code, out, _ = self.run_exe("merge", "-f", "-e", "out.exe", answers="n\n")
        self.assertEqual(code, 0)
        self.assertNotIn("Overwrite", out)

    def test_merge_into_a_folder_fails(self):
        self.write_json("gui_definition.json", DEFINITION)
        os.mkdir(self.file("folder"))
        code, out, err = self.run_exe("merge", "-e", "folder")
        self.assertEqual(code, 1)
        self.assertNotIn("Overwrite", out)
        self.assertEqual(err, "Error: Failed to open a file. (%s)\n" % self.native(self.file("folder")))

    def test_merge_replaces_an_earlier_definition(self):
        self.write_json("one.json", {"one": 1})
        self.write_json("two.json", {"two": 2})
        self.assertEqual(self.run_exe("merge", "-j", "one.json", "-e", "one.exe")[0], 0)
        self.assertEqual(self.run_exe("merge", "-f", "-j", "two.json", "-e", "two.exe",
                                      exe=self.file("one.exe"))[0], 0)
        self.assertEqual(self.run_exe("split", "-f", "-e", "plain.exe", exe=self.file("two.exe"))[0], 0)
        with open(self.file("new.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), {"two": 2})
        self.assertEqual(self.read(self.file("plain.exe")), self.original)

    def test_deep_nesting_is_refused(self):
        depth = 1000000
        with open(self.file("deep.json"), "w") as f:
            f.write('{"a":' + "[" * depth + "]" * depth + "}")
        self.assertEqual(self.run_exe("merge", "-f", "-j", "deep.json", "-e", "out.exe"),
                         (1, "", NESTING_REFUSED % 104))
        # The longest block nests half a million levels.
        depth = 499990
        deep = self.file("deep.exe")
        with open(deep, "wb") as f:
            f.write(with_block(self.original, b'{"a":' + b"[" * depth + b"]" * depth + b"}"))
        shutil.copymode(self.exe, deep)
        self.assertEqual(self.run_exe("split", "-f", exe=deep), (1, "", NESTING_REFUSED % 104))
        self.assertFalse(os.path.exists(self.file("new.json")))

    def test_closed_output_is_no_end(self):
        self.write_json("gui_definition.json", DEFINITION)
        for args in (["help"], ["merge", "-f"]):
            read_end, write_end = os.pipe()
            os.close(read_end)
            command = ([ARGS.runner] if ARGS.runner else []) + [self.exe, *args]
            with tempfile.TemporaryFile() as stderr:
                done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=write_end,
                                      stderr=stderr, cwd=self.elsewhere, timeout=120)
                stderr.seek(0)
                self.assertEqual((done.returncode, self.text(stderr.read())), (0, ""), args)
            os.close(write_end)
        self.assertTrue(os.path.exists(self.exe + ".new"))

    def test_file_size_limit_is_a_failed_write(self):
        if ARGS.runner:
            self.skipTest("the limit is the Linux build's")
        self.write_json("gui_definition.json", DEFINITION)
        limit = len(self.original) // 2

        def limited():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))

        done = subprocess.run([self.exe, "merge", "-f", "-e", "out.exe"], capture_output=True,
                              cwd=self.elsewhere, timeout=120, preexec_fn=limited)
        self.assertEqual((done.returncode, done.stderr.decode()),
                         (1, "Error: Failed to write a file. (%s)\n" % self.file("out.exe")))
        self.assertEqual(sorted(os.listdir(self.dir)),
                         sorted([os.path.basename(self.exe), "gui_definition.json"]))

    def test_json_from_a_pipe(self):
        if ARGS.runner:
            self.skipTest("a pipe named by a path is the Linux build's")
        for text, code, error in [(b'{"a":1.5}', 0, ""),
                                  (b"]", 1, "Error: Failed to parse JSON: Invalid value. (offset: 0)\n")]:
            done = subprocess.run([self.exe, "merge", "-f", "-j", "/dev/stdin", "-e", "o.exe"],
                                  input=text, capture_output=True, cwd=self.elsewhere, timeout=120)
            self.assertEqual((done.returncode, done.stderr.decode()), (code, error), text)
        code, out, _ = self.run_exe("split", "-f", "-j", "back.json", exe=self.file("o.exe"))
        self.assertEqual(code, 0, out)
        with open(self.file("back.json")) as f:
            self.assertEqual(json.load(f), {"a": 1.5})

    # -- merge -i -------------------------------------------------------------------------
    def icon_fixtures(self):
        """The icon files each build takes, with the images its merged program must carry."""
        red, blue = png(16, 16, (200, 30, 30, 255)), png(256, 256, (30, 30, 200, 128))
        fixtures = [("red.png", red, [(16, 16, 32, red)])]
        if ARGS.runner:
            fixtures.append(("two.ico", ico([(16, red), (256, blue)]),
                             [(16, 16, 32, red), (256, 256, 32, blue)]))
        for name, data, _ in fixtures:
            with open(self.file(name), "wb") as f:
                f.write(data)
        return fixtures

    def assert_carries_icon(self, merged, name, data, images):
        if ARGS.runner:
            found = pe_resources.resources(merged)
            self.assertEqual(pe_resources.icon_group(found), images, name)
            # The icons of nuvex.exe itself are gone, not left beside the new ones.
            icons = sorted(key[1] for key in found if key[0] == pe_resources.RT_ICON)
            self.assertEqual(icons, list(range(1, len(images) + 1)), name)
            return
        self.assertEqual(self.read(merged + ".png"), data)
        launcher = merged + ".desktop"
        with open(launcher, encoding="utf-8") as f:
            lines = f.read().splitlines()
        escaped = merged.replace("$", "\\\\$")
        for line in ["[Desktop Entry]", "Type=Application", 'Exec="%s"' % escaped,
                     "Path=" + self.dir, "Icon=%s.png" % merged]:
            self.assertIn(line, lines)
        check = subprocess.run(["desktop-file-validate", launcher], capture_output=True,
                               text=True)
        self.assertEqual((check.returncode, check.stdout), (0, ""), lines)

    def test_merge_with_icon(self):
        self.write_json("gui_definition.json", DEFINITION)
        merged = self.file("my tool$.exe")
        for name, data, images in self.icon_fixtures():
            code, out, err = self.run_exe("merge", "-f", "-i", name, "-e", merged)
            self.assertEqual((code, err), (0, ""), name)
            self.assertIn("Generated an executable. (%s)\n" % self.native(merged), out)
            self.assert_carries_icon(merged, name, data, images)
            self.assertEqual(self.run_exe("ver", exe=merged), (0, ARGS.version + "\n", ""))
            code, _, err = self.run_exe("split", "-f", "-j", "back.json", "-e", "plain.exe",
                                        exe=merged)
            self.assertEqual((code, err), (0, ""), name)
            with open(self.file("back.json"), encoding="utf-8") as f:
                self.assertEqual(json.load(f), DEFINITION, name)

    def test_merge_icon_failures(self):
        self.write_json("gui_definition.json", DEFINITION)
        with open(self.file("cursor.cur"), "wb") as f:
            f.write(b"\0\0\2\0\1\0" + b"\0" * 16)
        os.mkdir(self.file("folder"))
        invalid = ("Error: Invalid icon file, an .ico or PNG file is expected. (%s)\n"
                   if ARGS.runner else
                   "Error: Invalid icon file, a PNG or SVG file is expected. (%s)\n")
        for name, error in [("missing.png", "Error: Failed to open an icon file. (%s)\n"),
                            ("folder", "Error: Failed to open an icon file. (%s)\n"),
                            ("gui_definition.json", invalid), ("cursor.cur", invalid)]:
            code, _, err = self.run_exe("merge", "-f", "-i", name, "-e", "merged.exe")
            self.assertEqual((code, err), (1, error % self.native(self.file(name))), name)
            self.assertFalse(os.path.exists(self.file("merged.exe")), name)
        self.assert_refused(["merge", "-i"], "Error: This option requires a file path. (-i)\n")

    # -- split ----------------------------------------------------------------------------
    def merged(self):
        self.write_json("gui_definition.json", DEFINITION)
        self.assertEqual(self.run_exe("merge", "-e", "merged.exe")[0], 0)
        return self.file("merged.exe")

    def test_split_without_definition(self):
        self.assertEqual(self.run_exe("split"), (0, "The executable has no json data.\n", ""))
        self.assertFalse(os.path.exists(self.file("new.json")))

    def test_split_writes_plain_exe_and_pretty_json(self):
        merged = self.merged()
        code, out, err = self.run_exe("split", exe=merged)
        new_exe, new_json = merged + ".new", self.file("new.json")
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, "Extracting JSON data from the executable...\n"
                              "Generated an executable. (%s)\nExported a json file. (%s)\n"
                         % (self.native(new_exe), self.native(new_json)))
        self.assertEqual(self.read(new_exe), self.original)
        text = self.read(new_json).decode("utf-8")
        self.assertEqual(text, json.dumps(DEFINITION, indent=4, ensure_ascii=False))
        # Merging the split results gives back the same definition.
        code, _, _ = self.run_exe("merge", "-j", "new.json", "-e", "again.exe", exe=new_exe)
        self.assertEqual(code, 0)
        self.assertEqual(self.read(self.file("again.exe")), self.read(merged))

    def test_split_questions(self):
        merged = self.merged()
        q_exe = "Overwrite %s? (y/n)\n" % self.native(merged + ".new")
        q_json = "Overwrite %s? (y/n)\n" % self.native(self.file("new.json"))
        cancel = "The operation has been cancelled.\n"
        start = "Extracting JSON data from the executable...\n"
        for answers, questions in [("y\nn\n", q_exe + q_json), ("n\ny\n", q_exe)]:
            for name in (merged + ".new", self.file("new.json")):
                with open(name, "wb") as f:
                    f.write(b"old")
            self.assertEqual(self.run_exe("split", exe=merged, answers=answers),
                             (0, start + questions + cancel, ""), answers)
            self.assertEqual(self.read(merged + ".new"), b"old")
            self.assertEqual(self.read(self.file("new.json")), b"old")
        code, out, _ = self.run_exe("split", exe=merged, answers="y\ny\n")
        self.assertEqual(code, 0)
        self.assertIn("Exported a json file.", out)
        self.assertEqual(self.read(merged + ".new"), self.original)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="")
    parser.add_argument("--exe", required=True)
    parser.add_argument("--version", required=True, help="the version of the program")
    parser.add_argument("--gtk-linked", action="store_true",
                        help="the program links GTK, as off x86-64, rather than loading it")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
