#!/usr/bin/env python3
"""The installed program: layout, desktop metadata, and a start from the prefix.

Installs the build into a temporary DESTDIR with the prefix /usr, as the
Debian package does, and checks:
  - the layout: the programs, the menu entry, the icons, the metainfo, the
    manual pages and the documents where a Linux desktop looks for them, the
    program data (and only it) in share/zumbio/, and nothing else (the local
    chat service and the benchmarks stay out);
  - the menu entry with desktop-file-validate and the metainfo with
    appstreamcli validate --no-net;
  - `zumbio --version`, and the menu entry's actions run as they stand;
  - a headless start of the installed program, through the menu entry's Exec
    line, against the local chat service (installed on its own as the
    "service" component): it enters a room as far as the security check.
    One phrase list is taken out of the installed data first: the program
    must miss exactly that one, which shows that it reads its data from the
    install prefix and not from the build tree (which has all of them).

    install_test.py BUILD_DIR SOURCE_DIR VERSION
"""
import gzip
import os
import pathlib
import shlex
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# What in data/ is not program data: desktop integration and the scripts
# and pictures that make it.
DESKTOP_ONLY = ("CMakeLists.txt", "zumbio.desktop", "net.zumbio.Zumbio.metainfo.xml")
DESKTOP_ONLY_FOLDERS = ("icons", "man", "screenshots")
REMOVED_LIST = "onario.txt"
ENTERED = "[conector] logado. abrindo antispam..."
START_SECONDS = 120


class Check:
    def __init__(self):
        self.failures = []

    def that(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok


def run(args, env=None, timeout=120):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)


def files_below(root: pathlib.Path) -> set:
    return {str(p.relative_to(root)) for p in root.rglob("*") if p.is_file() or p.is_symlink()}


def install(build, destdir, component=None):
    args = ["cmake", "--install", str(build), "--prefix", "/usr"]
    if component:
        args += ["--component", component]
    done = run(args, env=dict(os.environ, DESTDIR=str(destdir)), timeout=300)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed:\n{done.stdout}{done.stderr}")


def png_size(path: pathlib.Path):
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def program_data(source: pathlib.Path) -> set:
    data = source / "data"
    wanted = set()
    for rel in files_below(data):
        parts = pathlib.PurePath(rel).parts
        if rel in DESKTOP_ONLY or parts[0] in DESKTOP_ONLY_FOLDERS or rel.endswith(".sh"):
            continue
        wanted.add(rel)
    return wanted


def check_layout(check, usr, source):
    expected = {"bin/zumbio", "bin/zumbio-tool",
                "share/applications/zumbio.desktop",
                "share/metainfo/net.zumbio.Zumbio.metainfo.xml",
                "share/icons/hicolor/scalable/apps/zumbio.svg",
                "share/man/man1/zumbio.1.gz", "share/man/man1/zumbio-tool.1.gz",
                "share/doc/zumbio/copyright", "share/doc/zumbio/changelog.gz"}
    expected |= {f"share/icons/hicolor/{s}x{s}/apps/zumbio.png" for s in ICON_SIZES}
    installed = files_below(usr)
    outside = {f for f in installed if not f.startswith("share/zumbio/")}
    for f in sorted(expected - outside):
        check.that(False, f"not installed: {f}")
    for f in sorted(outside - expected):
        check.that(False, f"installed but not expected: {f}")

    data = {f[len("share/zumbio/"):] for f in installed if f.startswith("share/zumbio/")}
    wanted = program_data(source)
    for f in sorted(wanted - data):
        check.that(False, f"program data not installed: share/zumbio/{f}")
    for f in sorted(data - wanted):
        check.that(False, f"installed in share/zumbio/ but not program data: {f}")

    for program in ("zumbio", "zumbio-tool"):
        check.that(os.access(usr / "bin" / program, os.X_OK), f"bin/{program} is not executable")
    for s in ICON_SIZES:
        icon = usr / f"share/icons/hicolor/{s}x{s}/apps/zumbio.png"
        if icon.exists():
            check.that(png_size(icon) == (s, s), f"{icon.relative_to(usr)} is {png_size(icon)}, not {s}x{s}")
    for page, title in (("zumbio.1.gz", ".TH ZUMBIO 1"), ("zumbio-tool.1.gz", ".TH ZUMBIO\\-TOOL 1")):
        path = usr / "share/man/man1" / page
        if path.exists():
            check.that(title in gzip.decompress(path.read_bytes()).decode("utf-8"), f"{page} has no {title}")


def check_metadata(check, usr, source):
    desktop = usr / "share/applications/zumbio.desktop"
    done = run(["desktop-file-validate", str(desktop)])
    check.that(done.returncode == 0 and not (done.stdout + done.stderr).strip(),
               f"desktop-file-validate:\n{done.stdout}{done.stderr}")
    metainfo = usr / "share/metainfo/net.zumbio.Zumbio.metainfo.xml"
    done = run(["appstreamcli", "validate", "--no-net", "--explain", str(metainfo)])
    check.that(done.returncode == 0, f"appstreamcli validate:\n{done.stdout}{done.stderr}")
    component = ElementTree.parse(metainfo).getroot()
    launchable = component.findtext("launchable")
    check.that((usr / "share/applications" / launchable).exists(), f"the launchable {launchable} is not installed")
    # The screenshot is published from the repository's copy, made by the demo.
    for image in component.iter("image"):
        name = image.text.rsplit("/", 1)[-1]
        check.that((source / "data/screenshots" / name).exists(), f"the screenshot {name} is not in data/screenshots/")


def desktop_execs(desktop: pathlib.Path) -> dict:
    """The Exec line of each group of the desktop file, field codes dropped."""
    execs, group = {}, None
    for line in desktop.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip("[]")
        elif line.startswith("Exec="):
            execs[group] = [a for a in shlex.split(line[len("Exec="):]) if not a.startswith("%")]
    return execs


def program_env(home: pathlib.Path, usr: pathlib.Path) -> dict:
    env = dict(os.environ, ZUMBIO_HOME=str(home), ZUMBIO_LOG_STDERR="1", ZUMBIO_NO_SPLASH_PACING="1",
               ZUMBIO_OPEN_URL_LOG=str(home / "opened"), PATH=f"{usr / 'bin'}:{os.environ.get('PATH', '')}")
    for name in ("ZUMBIO_PROGRAM_FOLDER", "ZUMBIO_BIN_DIR", "ZUMBIO_LOCAL_SERVICE", "ZUMBIO_CA_FILE"):
        env.pop(name, None)
    env.setdefault("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu")
    return env


def check_commands(check, usr, version, scratch):
    done = run([str(usr / "bin/zumbio"), "--version"])
    check.that(done.returncode == 0 and f"({version})" in done.stdout,
               f"zumbio --version: exit {done.returncode}, {done.stdout!r} {done.stderr!r}")
    done = run([str(usr / "bin/zumbio-tool"), "--help"])
    check.that(done.returncode == 0 and "batch" in done.stderr, f"zumbio-tool --help: exit {done.returncode}")
    execs = desktop_execs(usr / "share/applications/zumbio.desktop")
    for action in ("Desktop Action Site", "Desktop Action Forum"):
        home = scratch / action.replace(" ", "-")
        done = run(execs[action], env=program_env(home, usr))
        opened = (home / "opened").read_text() if (home / "opened").exists() else ""
        check.that(done.returncode == 0 and opened.startswith("https://"),
                   f"{action} ({' '.join(execs[action])}): exit {done.returncode}, opened {opened!r}\n{done.stderr}")
    return execs["Desktop Entry"]


def start_service(usr: pathlib.Path, scratch: pathlib.Path):
    ready = scratch / "service-ready"
    with open(ready, "w") as out, open(scratch / "service.log", "w") as err:
        service = subprocess.Popen([str(usr / "bin/zumbio-service"), "--port", "0", "--bots", "quiet",
                                    "--cert-dir", str(scratch / "certs")], stdout=out, stderr=err)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and service.poll() is None and "\n" not in ready.read_text():
        time.sleep(0.05)
    line = ready.read_text().strip()
    if not line.startswith("zumbio-service ready "):
        service.kill()
        sys.exit(f"the local chat service did not get ready: {line!r}\n{(scratch / 'service.log').read_text()}")
    fields = dict(f.split("=", 1) for f in line.split()[2:])
    return service, fields


def check_start(check, usr, service_usr, exec_line, scratch):
    service, fields = start_service(service_usr, scratch)
    try:
        (usr / "share/zumbio" / REMOVED_LIST).unlink()
        home = scratch / "home"
        env = program_env(home, usr)
        env["ZUMBIO_LOCAL_SERVICE"] = f"127.0.0.1:{fields['base']}"
        if fields.get("ca", "none") != "none":
            env["ZUMBIO_CA_FILE"] = fields["ca"]
        env["ZUMBIO_READY_FILE"] = str(scratch / "zumbio-ready")
        log = scratch / "zumbio.log"
        with open(log, "w") as err:
            program = subprocess.Popen(exec_line + ["--entrar", "UOL:554710", "--nick", "instalado"],
                                       env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            deadline = time.monotonic() + START_SECONDS
            while time.monotonic() < deadline and program.poll() is None:
                if (scratch / "zumbio-ready").exists() and ENTERED in log.read_text(errors="replace"):
                    break
                time.sleep(0.1)
            text = log.read_text(errors="replace")
            if not check.that((scratch / "zumbio-ready").exists() and ENTERED in text,
                              f"the installed program did not show its frame and reach the security check within "
                              f"{START_SECONDS} s (exit {program.poll()}):\n{text}"):
                return
            missing = sorted(line for line in text.splitlines() if "carregar o arquivo" in line)
            check.that(missing == [f"zumbio: [erro] não foi possível carregar o arquivo {REMOVED_LIST}"],
                       f"the program should miss only {REMOVED_LIST}, taken out of the installed data; "
                       f"it logged: {missing}")
        finally:
            if program.poll() is None:
                program.send_signal(signal.SIGTERM)
                try:
                    check.that(program.wait(60) == 0, f"SIGTERM: exit {program.returncode}")
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.wait()
                    check.that(False, "the installed program did not end within 60 s of SIGTERM")
    finally:
        service.terminate()
        try:
            service.wait(20)
        except subprocess.TimeoutExpired:
            service.kill()
            service.wait()


def main() -> int:
    build, source, version = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp -noreset",
                               sys.executable, os.path.abspath(__file__), *sys.argv[1:]])
    check = Check()
    with tempfile.TemporaryDirectory(prefix="zumbio-install-") as scratch_name:
        scratch = pathlib.Path(scratch_name)
        install(build, scratch / "root")
        install(build, scratch / "service-root", component="service")
        usr, service_usr = scratch / "root/usr", scratch / "service-root/usr"
        check.that(files_below(service_usr) == {"bin/zumbio-service", "share/zumbio/service/antispam.txt",
                                               "share/zumbio/service/rooms.json"},
                   f"the service component installs {sorted(files_below(service_usr))}")
        check_layout(check, usr, source)
        check_metadata(check, usr, source)
        exec_line = check_commands(check, usr, version, scratch)
        check_start(check, usr, service_usr, exec_line, scratch)
    for failure in check.failures:
        print(failure)
    if check.failures:
        print(f"{len(check.failures)} check(s) failed")
        return 1
    print("installed layout, metadata and start: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
