"""The release archive of one build: what it holds, and that it works where it is unpacked.

CPack writes the archive from the build's install rules, as scripts/package does, into a folder
of the test's own. The archive must be one folder holding the program, the example definition
beside it, the examples, the JSON Schema, the README and the "start here" text; the unpacked
program must print its version (the Windows one under Wine), and the Linux one must open the
window of an example copied beside it.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))

ARGS = None


def program_name():
    return "nuvex.exe" if ARGS.system == "windows" else "nuvex"


def expected_members(top):
    examples = sorted(name for name in os.listdir(os.path.join(ARGS.source, "examples")))
    members = [program_name(), "gui_definition.json", "README.md", "START-HERE.txt",
               "schema/gui_definition.schema.json", "docs/window-windows.png",
               "docs/window-linux.png", "docs/run-output-windows.png",
               "docs/run-output-linux.png"] + ["examples/" + name for name in examples]
    return sorted(f"{top}/{name}" for name in members)


class Archive:
    """The archive CPack made, its file names, and the folder it was unpacked into."""

    def __init__(self, folder):
        subprocess.run([ARGS.cpack, "--config", os.path.join(ARGS.build, "CPackConfig.cmake"),
                        "-B", folder], check=True, stdout=subprocess.DEVNULL)
        suffix = ".zip" if ARGS.system == "windows" else ".tar.gz"
        self.top = f"nuvex-{ARGS.version}-{ARGS.system}-x86_64"
        self.path = os.path.join(folder, self.top + suffix)
        self.unpacked = os.path.join(folder, "unpacked")
        if suffix == ".zip":
            with zipfile.ZipFile(self.path) as archive:
                self.files = [name for name in archive.namelist() if not name.endswith("/")]
                archive.extractall(self.unpacked)
            # zipfile drops the execute bit that Unix unzip tools keep; Wine does not need it.
        else:
            with tarfile.open(self.path) as archive:
                self.files = [m.name for m in archive.getmembers() if m.isfile()]
                if hasattr(tarfile, "tar_filter"):
                    archive.extractall(self.unpacked, filter="tar")
                else:
                    archive.extractall(self.unpacked)
        self.program = os.path.join(self.unpacked, self.top, program_name())

    def run(self, *arguments):
        command = [self.program, *arguments]
        if ARGS.system == "windows":
            command = [ARGS.runner, *command]
        return subprocess.run(command, capture_output=True, text=True, timeout=120,
                              stdin=subprocess.DEVNULL)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.archive = Archive(cls.temp.name)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_holds_one_folder_with_what_a_user_needs(self):
        self.assertEqual(sorted(self.archive.files), expected_members(self.archive.top))

    def test_example_beside_the_program_is_the_one_of_examples(self):
        folder = os.path.join(self.archive.unpacked, self.archive.top)
        with open(os.path.join(folder, "gui_definition.json"), "rb") as beside, \
                open(os.path.join(folder, "examples", "gui_definition.json"), "rb") as example:
            self.assertEqual(beside.read(), example.read())

    def test_start_here_names_this_version_and_system(self):
        with open(os.path.join(self.archive.unpacked, self.archive.top, "START-HERE.txt")) as f:
            first, rule = f.readline().rstrip("\n"), f.readline().rstrip("\n")
        self.assertIn(ARGS.version, first)
        self.assertIn("Windows" if ARGS.system == "windows" else "Linux", first)
        self.assertEqual(rule, "=" * len(first))

    def test_every_file_the_readme_links_is_in_the_archive(self):
        folder = os.path.join(self.archive.unpacked, self.archive.top)
        with open(os.path.join(folder, "README.md"), encoding="utf-8") as f:
            links = re.findall(r"\]\(([^)#]+)\)", f.read())
        self.assertTrue(links)
        missing = [link for link in links if "://" not in link
                   and not os.path.exists(os.path.join(folder, link))]
        self.assertEqual(missing, [])

    def test_unpacked_program_prints_its_version(self):
        result = self.archive.run("ver")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.replace("\r\n", "\n"), ARGS.version + "\n")

    @unittest.skipUnless(sys.platform.startswith("linux"), "the window check reads X11 itself")
    def test_unpacked_linux_program_opens_an_example_beside_it(self):
        if ARGS.system != "linux":
            self.skipTest("the Windows program's window is the end-to-end tests' part")
        import x11_windows
        folder = os.path.join(self.archive.unpacked, self.archive.top)
        shutil.copy(os.path.join(folder, "examples", "several_guis.json"),
                    os.path.join(folder, "gui_definition.json"))
        with x11_windows.Display() as display:
            process = subprocess.Popen([self.archive.program], cwd="/", stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.assertEqual(shown_titles(display, process, time.monotonic() + 60),
                                 [first_window_name(folder)])
            finally:
                process.kill()
                process.wait()


def shown_titles(display, process, deadline):
    """The titles of the process's shown windows, once it shows one (or ends, or time is up)."""
    while time.monotonic() < deadline and process.poll() is None:
        titles = [title for _, title in display.shown_windows_of(process.pid)]
        if titles:
            return titles
        time.sleep(0.05)
    return []


def first_window_name(folder):
    import json
    with open(os.path.join(folder, "gui_definition.json"), encoding="utf-8") as f:
        return json.load(f)["gui"][0]["window_name"]


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="")
    parser.add_argument("--build", required=True)
    parser.add_argument("--system", required=True, choices=["windows", "linux"])
    parser.add_argument("--version", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--cpack", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
