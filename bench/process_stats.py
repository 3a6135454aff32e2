"""What /proc tells of a running process, for the whole-process benchmarks."""


def peak_kb(pid):
    """The process's peak resident size (VmHWM) so far, in KiB; 0 when not reported."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0
