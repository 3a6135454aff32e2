"""What the window drivers of both builds share: the error they raise and how they put the
program into a test's folder."""
import os
import shutil
import tempfile


class DriverError(AssertionError):
    """A step the scenario asked for could not be done: it fails the test that asked."""


STREAM_NUMBERS = {"stdin": 0, "stdout": 1, "stderr": 2}


def closing(streams, then=None):
    """What runs in the child before exec: closes the named standard streams, then calls then."""
    numbers = [STREAM_NUMBERS[name] for name in streams]

    def before_exec():
        if then:
            then()
        for number in numbers:
            os.close(number)
    return before_exec


def with_path_first(folder):
    """This process's environment, with folder (if any) first on PATH."""
    env = dict(os.environ)
    if folder:
        env["PATH"] = folder + os.pathsep + env.get("PATH", os.defpath)
    return env


class ProgramFiles:
    """Needs program_name, self.program and run_console(exe, args) from the driver."""

    def install(self, workdir, embedded=None):
        """Puts the program into workdir; with embedded (JSON text), a copy carrying it."""
        target = os.path.join(workdir, self.program_name)
        if embedded is None:
            shutil.copy2(self.program, target)
            return target
        with tempfile.TemporaryDirectory(prefix="nuvex-merge-") as scratch:
            source = os.path.join(scratch, self.program_name)
            merged = "merged-" + self.program_name
            shutil.copy2(self.program, source)
            with open(os.path.join(scratch, "embedded.json"), "w", encoding="utf-8") as f:
                f.write(embedded)
            code, out = self.run_console(source, ["merge", "-f", "-j", "embedded.json",
                                                  "-e", merged])
            if code != 0:
                raise DriverError(f"merge failed ({code}): {out}")
            shutil.copy2(os.path.join(scratch, merged), target)
        return target
