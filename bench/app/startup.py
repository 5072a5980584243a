#!/usr/bin/env python3
"""Start-up benchmark of the program.

Starts build/bin/zumbio several times with a fresh ZUMBIO_HOME under a virtual
display and measures, from the moment the process is started:
  - the time until the main frame has painted itself (ZUMBIO_READY_FILE),
    with the splash's 11 x 50 ms pacing and without it
    (ZUMBIO_NO_SPLASH_PACING=1);
  - the resident memory a few seconds after start-up, idle, with no room open.
Targets: under 1.5 s to the frame shown; under 120 MB resident when idle.

Usage: bench/app/startup.py [BUILD_DIR] [RUNS]   (run it under xvfb-run, or
it starts one itself)."""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TARGET_SECONDS = 1.5
TARGET_MB = 120
IDLE_SECONDS = 3


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def one_run(binary, paced, measure_memory):
    home = tempfile.mkdtemp(prefix="zumbio-bench-")
    ready = os.path.join(home, "ready")
    env = dict(os.environ, ZUMBIO_HOME=home, ZUMBIO_READY_FILE=ready,
               ZUMBIO_OPEN_URL_LOG=os.path.join(home, "urls"))
    env.setdefault("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu")
    # The maker's server is asked for notices and the spam list soon after
    # start: loopback ports nobody listens on keep that on this machine.
    env["ZUMBIO_LOCAL_SERVICE"] = "127.0.0.1:9"
    if not paced:
        env["ZUMBIO_NO_SPLASH_PACING"] = "1"
    start = time.monotonic()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + 30
        while not os.path.exists(ready):
            if process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the program ended or did not show its frame within 30 s")
            time.sleep(0.002)
        shown = time.monotonic() - start
        memory = None
        if measure_memory:
            time.sleep(IDLE_SECONDS)
            memory = resident_mb(process.pid)
        return shown, memory
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(home, ignore_errors=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    binary = os.path.abspath(os.path.join(build, "bin/zumbio"))
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp -noreset",
                               sys.executable, os.path.abspath(__file__), build, str(runs)])
    one_run(binary, False, False)  # warm the disk cache once; not counted
    ok = True
    for paced in (True, False):
        times, memories = [], []
        for i in range(runs):
            shown, memory = one_run(binary, paced, measure_memory=(i == 0))
            times.append(shown)
            if memory is not None:
                memories.append(memory)
        label = "with splash pacing" if paced else "without pacing  "
        median = statistics.median(times)
        print(f"start to frame shown, {label}: median {median:.3f} s, "
              f"min {min(times):.3f} s, max {max(times):.3f} s over {runs} runs")
        ok = ok and median < TARGET_SECONDS
        for memory in memories:
            print(f"resident memory idle, no room open ({label.strip()}): {memory:.1f} MB")
            ok = ok and memory < TARGET_MB
    print(f"targets: under {TARGET_SECONDS} s to the frame shown, under {TARGET_MB} MB resident: "
          + ("met" if ok else "NOT met"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
