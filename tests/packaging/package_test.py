"""The release archive of one build: what it holds, and that it works where it is unpacked.

CPack writes the archive from the build's install rules, as scripts/package does, into a folder
of the test's own. The archive must be one folder holding the program, the example definition
beside it, the examples, the JSON Schema, the README and the "start here" text; the unpacked
program must print its version (the Windows one under Wine), and the Linux one must open the
window of an example copied beside it. The program has its icon: in the Windows executable's
resources, and on Linux as theme icons beside a launcher that starts the unpacked program.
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
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
import pe_resources  # noqa: E402

ARGS = None
LINUX_ICON_SIZES = (48, 64, 128, 256)
WINDOWS_ICON_SIZES = [16, 24, 32, 48, 256]


def program_name():
    return "nuvex.exe" if ARGS.system == "windows" else "nuvex"


def expected_members(top):
    examples = sorted(name for name in os.listdir(os.path.join(ARGS.source, "examples")))
    members = [program_name(), "gui_definition.json", "README.md", "START-HERE.txt",
               "schema/gui_definition.schema.json", "docs/window-windows.png",
               "docs/window-linux.png", "docs/run-output-windows.png",
               "docs/run-output-linux.png"] + ["examples/" + name for name in examples]
    if ARGS.system == "linux":
        members += ["nuvex.desktop", "install-launcher"] + [
            f"icons/hicolor/{size}x{size}/apps/nuvex.png" for size in LINUX_ICON_SIZES]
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
        """The window of every component kind opens, and GTK warns of nothing meanwhile (its
        check and radio marks are SVG pictures, which need the SVG loader)."""
        if ARGS.system != "linux":
            self.skipTest("the Windows program's window is the end-to-end tests' part")
        import x11_windows
        folder = os.path.join(self.archive.unpacked, self.archive.top)
        shutil.copy(os.path.join(folder, "examples", "all_components.json"),
                    os.path.join(folder, "gui_definition.json"))
        with x11_windows.Display() as display, tempfile.TemporaryFile() as errors:
            process = subprocess.Popen([self.archive.program], cwd="/", stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=errors)
            try:
                self.assertEqual(shown_titles(display, process, time.monotonic() + 60),
                                 [first_window_name(folder)])
                time.sleep(0.5)  # drawn by then
            finally:
                process.kill()
                process.wait()
            errors.seek(0)
            self.assertEqual(errors.read().decode("utf-8", "replace"), "")

    def folder(self):
        return os.path.join(self.archive.unpacked, self.archive.top)

    def test_windows_program_carries_its_icon(self):
        if ARGS.system != "windows":
            self.skipTest("a Linux program's icon is a file beside it")
        group = pe_resources.icon_group(pe_resources.resources(self.archive.program))
        self.assertEqual([width for width, _, _, _ in group], WINDOWS_ICON_SIZES)
        self.assertEqual([height for _, height, _, _ in group], WINDOWS_ICON_SIZES)

    def linux_only(self):
        if ARGS.system != "linux":
            self.skipTest("the Windows program carries its icon in its resources")

    def test_linux_icons_have_the_sizes_their_folders_name(self):
        self.linux_only()
        for size in LINUX_ICON_SIZES:
            path = os.path.join(self.folder(), f"icons/hicolor/{size}x{size}/apps/nuvex.png")
            with open(path, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", path)
            self.assertEqual((int.from_bytes(head[16:20], "big"),
                              int.from_bytes(head[20:24], "big")), (size, size), path)

    @unittest.skipUnless(sys.platform.startswith("linux"), "the window check reads X11 itself")
    def test_linux_launcher_is_valid_and_starts_the_unpacked_program(self):
        self.linux_only()
        import x11_windows
        launcher = os.path.join(self.folder(), "nuvex.desktop")
        assert_valid_launcher(self, launcher)
        entry = desktop_entry(launcher)
        self.assertEqual(entry["Icon"], "nuvex")
        command = [launcher if arg == "%k" else arg for arg in exec_arguments(entry["Exec"])]
        with x11_windows.Display() as display:
            process = subprocess.Popen(command, cwd="/", stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.assertEqual(shown_titles(display, process, time.monotonic() + 60),
                                 [first_window_name(self.folder())])
            finally:
                process.kill()
                process.wait()

    def test_install_launcher_adds_the_program_to_the_menu(self):
        self.linux_only()
        with tempfile.TemporaryDirectory() as data:
            done = subprocess.run([os.path.join(self.folder(), "install-launcher")], cwd="/",
                                  env={**os.environ, "XDG_DATA_HOME": data},
                                  capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            launcher = os.path.join(data, "applications", "nuvex.desktop")
            assert_valid_launcher(self, launcher)
            entry = desktop_entry(launcher)
            self.assertEqual(exec_arguments(entry["Exec"]), [self.archive.program])
            self.assertEqual((entry["Path"], entry["Icon"]), (self.folder(), "nuvex"))
            for size in LINUX_ICON_SIZES:
                name = f"icons/hicolor/{size}x{size}/apps/nuvex.png"
                with open(os.path.join(data, name), "rb") as copied, \
                        open(os.path.join(self.folder(), name), "rb") as shipped:
                    self.assertEqual(copied.read(), shipped.read(), name)


def assert_valid_launcher(test, path):
    check = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    test.assertEqual((check.returncode, check.stdout), (0, ""), path)


def desktop_entry(path):
    """The keys of a launcher's [Desktop Entry] group, their string escapes undone."""
    entry, group = {}, None
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("[") or not line or line.startswith("#"):
                group = line if line.startswith("[") else group
                continue
            key, value = line.split("=", 1)
            if group == "[Desktop Entry]":
                entry[key] = re.sub(r"\\(.)", lambda m: escapes.get(m[1], "\\" + m[1]), value)
    return entry


def exec_arguments(value):
    """The arguments of an Exec value: quoted ones lose their quotes and backslash escapes."""
    arguments = []
    for quoted, plain in re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', value):
        arguments.append(re.sub(r'\\(["`$\\])', r"\1", quoted) if quoted else plain)
    return [argument.replace("%%", "%") for argument in arguments]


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
