#!/usr/bin/env python3
"""The Debian package: built with cpack from the build folder, clean for lintian.

Packs the build into a scratch folder (as scripts/package does into
build/package/) and checks that lintian reports no error and no warning, that
the dependencies were computed from the linked libraries and the run-time
ones are recommended, and that it holds the program and not the local chat
service (tests/install/install_test.py checks the installed layout itself:
cpack installs the same way).

    package_test.py BUILD_DIR VERSION
"""
import pathlib
import subprocess
import sys
import tempfile

# Used at run time without being linked: media through GStreamer, MIDI,
# the keyring's Secret Service and the browser.
RECOMMENDED = ("gstreamer1.0-plugins-good", "gstreamer1.0-plugins-bad", "gstreamer1.0-libav",
               "fluid-soundfont-gm", "gnome-keyring", "xdg-utils")
LINKED = ("libc6", "libqt6webenginewidgets6", "libqt6multimedia6", "libqt6keychain1", "libcurl4")


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=600, **kwargs)


def names(field: str) -> set:
    """Package names of a Depends-like field, alternatives included."""
    return {alt.split("(")[0].strip() for item in field.split(",") for alt in item.split("|") if alt.strip()}


def main() -> int:
    build, version = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="zumbio-package-") as scratch_name:
        scratch = pathlib.Path(scratch_name)
        done = run(["cpack", "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", str(scratch / "out")],
                   cwd=build)
        debs = sorted((scratch / "out").glob("zumbio_*.deb"))
        if done.returncode != 0 or len(debs) != 1:
            print(f"cpack failed (exit {done.returncode}):\n{done.stdout}{done.stderr}")
            return 1
        deb = debs[0]
        if deb.name != f"zumbio_{version}_{run(['dpkg', '--print-architecture']).stdout.strip()}.deb":
            failures.append(f"the package is named {deb.name}")

        done = run(["lintian", "--fail-on", "error,warning", str(deb)])
        if done.returncode != 0:
            failures.append(f"lintian (exit {done.returncode}):\n{done.stdout}{done.stderr}")

        field = lambda name: run(["dpkg-deb", "--field", str(deb), name]).stdout.strip()
        if field("Version") != version:
            failures.append(f"Version is {field('Version')!r}, not {version}")
        for package in sorted(set(LINKED) - names(field("Depends"))):
            failures.append(f"Depends lacks {package}: {field('Depends')}")
        for package in sorted(set(RECOMMENDED) - names(field("Recommends"))):
            failures.append(f"Recommends lacks {package}: {field('Recommends')}")

        listing = run(["dpkg-deb", "--contents", str(deb)]).stdout.splitlines()
        packed = {line.split()[-1].removeprefix("./usr/") for line in listing if not line.startswith("d")}
        for f in ("bin/zumbio", "bin/zumbio-tool", "share/zumbio/uol.zmb", "share/doc/zumbio/copyright"):
            if f not in packed:
                failures.append(f"not packed: {f}")
        for f in sorted(f for f in packed if "service" in f):
            failures.append(f"the local chat service is packed: {f}")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("the package is lintian clean, with its dependencies, holding the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
