#!/usr/bin/env python3
"""Every C++ source of the repository belongs to a CMake target.

A file that falls out of every target still sits in the tree, looks alive,
and silently stops being compiled (two benchmarks did). This configures the
project once with every option on (tests, benchmarks and the clang fuzz
targets) in a scratch folder, asks CMake's file API for the sources of every
target, and lists each .cpp under the checked folders that none of them has.

    sources_in_targets.py SOURCE_DIR
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

CHECKED = ("src", "service", "tools", "bench", "fuzz", "tests")
PLATFORMS = ("x11", "wayland", "none", "linux", "unix")


def variant_stem(path: pathlib.Path):
    """"Name" for a platform variant "Name_x11.cpp", else None."""
    stem, _, platform = path.stem.rpartition("_")
    return stem if stem and platform in PLATFORMS else None


def chosen_variant(path: pathlib.Path, built: set) -> bool:
    stem = variant_stem(path)
    return stem is not None and any(
        b.parent == path.parent and variant_stem(b) == stem for b in built)


def target_sources(source: pathlib.Path, build: pathlib.Path) -> set:
    query = build / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True)
    query.touch()
    compiler = shutil.which("clang++")
    if compiler is None:
        sys.exit("clang++ is missing: the fuzz targets cannot be configured (scripts/packages-test.txt installs clang)")
    args = ["cmake", "-S", str(source), "-B", str(build), "-G", "Ninja",
            f"-DCMAKE_CXX_COMPILER={compiler}", "-DZUMBIO_FUZZ=ON",
            "-DZUMBIO_TESTS=ON", "-DZUMBIO_BENCH=ON"]
    done = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit("cmake could not configure the project:\n" + done.stdout + done.stderr)
    reply = build / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(next(reply.glob("index-*.json")).read_text())
    codemodel = index["reply"]["codemodel-v2"]["jsonFile"]
    model = json.loads((reply / codemodel).read_text())
    found = set()
    for configuration in model["configurations"]:
        for target in configuration["targets"]:
            detail = json.loads((reply / target["jsonFile"]).read_text())
            for s in detail.get("sources", []):
                path = pathlib.Path(s["path"])
                if not path.is_absolute():
                    path = source / path
                found.add(path.resolve())
    return found


def main() -> int:
    source = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory(prefix="zumbio-sources-") as scratch:
        built = target_sources(source, pathlib.Path(scratch) / "build")
    orphans = []
    for folder in CHECKED:
        for path in sorted((source / folder).rglob("*.cpp")):
            if path.resolve() not in built and not chosen_variant(path.resolve(), built):
                orphans.append(path.relative_to(source))
    for o in orphans:
        print(f"{o}: not in any CMake target")
    if orphans:
        print(f"{len(orphans)} source file(s) belong to no target: add each to its folder's "
              "CMakeLists.txt or remove it")
        return 1
    print("every source belongs to a target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
