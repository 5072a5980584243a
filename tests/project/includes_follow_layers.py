#!/usr/bin/env python3
"""Every include follows the layers.

The folders below src/ are layers, and the table in README.md's layout
section says which folders each one may use; the build links each folder's
libraries from the same rows (cmake/ZumbioLayers.cmake). A header of a folder
that may not be used would still compile, since every folder's headers are on
the include path: this check keeps the direction. It reads the table, checks
that every folder of src/ has a row and uses only folders of rows above it,
and lists each include, in src/ and in the other programs the table names
(the local chat service), from a folder the row does not name.

    includes_follow_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

# | `src/NAME/` | what it holds | halves | folders it may use |
ROW = re.compile(r"^\| `([a-z/]+)/` \|[^|]*\|[^|]*\|([^|]*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]*"')


def read_table(readme: pathlib.Path):
    """The rows in order: (folder as written, the names of the folders it may use)."""
    rows = []
    for line in readme.read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if match:
            rows.append((match.group(1), set(re.findall(r"[a-z]+", match.group(2)))))
    return rows


def layer_name(folder: str):
    """"room" for "src/room", None for a folder that is not a layer."""
    return folder.removeprefix("src/") if folder.startswith("src/") else None


def table_faults(rows, source: pathlib.Path):
    faults, above = [], set()
    for folder, uses in rows:
        for used in sorted(uses - above):
            faults.append(f"README.md: `{folder}/` uses {used}, which is not a layer in a row above it")
        name = layer_name(folder)
        if name in above:
            faults.append(f"README.md: `{folder}/` has two rows")
        if name:
            above.add(name)
    for path in sorted(p for p in (source / "src").iterdir() if p.is_dir()):
        if path.name not in above:
            faults.append(f"src/{path.name}/: no row in README.md's layer table")
    return faults


def include_faults(source: pathlib.Path, folder: str, uses: set, layers: set):
    root = source / folder
    # A program of its own (the service) has folders of its own beside the layers.
    own = {layer_name(folder)} if layer_name(folder) else {p.name for p in (root / "src").glob("*") if p.is_dir()}
    faults = []
    for path in sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file()):
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            used = match.group(1)
            if used in own or used in uses or used not in layers:
                continue
            allowed = ", ".join(sorted(uses)) or "no other layer"
            faults.append(f"{path.relative_to(source)}:{number}: includes from {used}/, "
                          f"but {folder}/ may use only {allowed}")
    return faults


def main() -> int:
    source = pathlib.Path(sys.argv[1]).resolve()
    rows = read_table(source / "README.md")
    if not rows:
        print("README.md: no layer table in the layout section")
        return 1
    faults = table_faults(rows, source)
    layers = {layer_name(folder) for folder, _ in rows} - {None}
    for folder, uses in rows:
        faults += include_faults(source, folder, uses, layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s): each folder includes only from itself and the layers its row "
              "in README.md names")
        return 1
    print("every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
