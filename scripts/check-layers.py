#!/usr/bin/env python3
"""Keeps the layers as built.

  scripts/check-layers.py includes          every quoted #include of the tree points down a layer
                                            and, inside a library, down its order of parts; no
                                            folder holds more than MAX_FILES_IN_FOLDER sources
  scripts/check-layers.py symbols <build>   every layer library's undefined symbols are defined by
                                            itself, by the layers below it or outside the tree (nm)
  scripts/check-layers.py report            the layers' line counts, back-includes and folder cycles

The tables below are the one statement of the order; docs/ARCHITECTURE.md describes it and the
CMake link lines follow it. A folder that does not exist yet (a toolkit layer to come) costs nothing.
"""
import collections
import fnmatch
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (layer, its folders, the layers it may use directly), lowest first: a layer may use those it names
# and, through them, everything below them; a layer's own folders are always allowed. The names of
# libraries are their CMake targets; the others name folders that are not libraries.
LAYERS = [
    ("platform_kernel", "platform/kernel", []),
    ("platform_gdi", "platform/gdi", ["platform_kernel"]),
    ("platform_resources", "platform/resources", ["platform_gdi"]),
    ("platform_win", "platform/win", ["platform_resources"]),
    ("platform_paint", "platform/paint", ["platform_win"]),
    # Beside each other: neither uses the other.
    ("platform_display", "platform/display", ["platform_paint"]),
    ("platform_controls", "platform/controls", ["platform_paint"]),
    ("platform_shell", "platform/shell", ["platform_display", "platform_controls"]),
    ("platform_startup", "platform/startup", ["platform_shell"]),
    # The framework's own strings go with its resource ids, as the toolkit's script does.
    ("platform_framework", "platform/framework resources/framework", ["platform_shell"]),
    ("platform_main", None, ["platform_framework"]),
    ("engine", "engine", ["platform_framework"]),
    # The toolkit: common <- commandbars <- tabs <- themes <- ribbon; markup stands on common and
    # is reached by the others only through the entry API that common declares. Each layer becomes
    # a library (toolkit/<layer>, target toolkit_<layer>) when its first source arrives. The
    # toolkit's resource script goes with its resource ids.
    ("toolkit_common", "toolkit/common resources/toolkit", ["platform_framework"]),
    ("toolkit_markup", "toolkit/markup", ["toolkit_common"]),
    ("toolkit_commandbars", "toolkit/commandbars", ["toolkit_common"]),
    ("toolkit_tabs", "toolkit/tabs", ["toolkit_commandbars"]),
    ("toolkit_themes", "toolkit/themes", ["toolkit_tabs"]),
    ("toolkit_ribbon", "toolkit/ribbon", ["toolkit_themes"]),
    ("app_controls", "app/controls", ["platform_framework", "program_resources"]),
    ("app", "app", ["app_controls", "toolkit_ribbon", "toolkit_markup", "engine", "program_resources"]),
    # Not libraries: the program's resource ids and build-time tools.
    ("program_resources", "resources", ["toolkit_common"]),
    ("vexrc_lib", "tools/rc", ["platform_resources"]),
    ("imageset_lib", "tools/imageset", []),
]

# Test support: one folder for each library layer, tests/support/<name>, the name from SUPPORT_NAMES
# (else the layer's name without "toolkit_"); layers that share a name share the folder (the
# platform's ten layers have one support, whose test main and shells serve them all). Its row is made
# from the layer table: it may use its layers and the support of the layers they use. A folder under
# tests/support that no layer names is refused with the row it lacks.
SUPPORT_NAMES = {"toolkit_common": "toolkit", "app_controls": "app"}
SUPPORT_EXTRA = {"toolkit": ["imageset_lib"]}  # the image sets as the generator's table lists them

# The tests: one folder for each layer. Tests use support as a folder of headers, not as a layer:
# what a support header brings in is judged against the test's own row, so a test reaches no further
# through support than it may itself. The platform's tests are one program, but each platform layer's
# folder tests/platform/<layer> is held to that layer (rows made below from the platform's layers);
# resource scripts there are data of the program and may name any layer's constants.
PLATFORM_TESTS_EXTRA = {"resources": ["vexrc_lib"]}
TESTS = [
    # The support's own tests (printers, reference images) and the desktop smoke test, which runs
    # the platform whole (and the editor) on a real display.
    ("tests_platform_selftest", "tests/platform/selftest", ["tests_support_platform", "platform_framework"]),
    ("tests_platform_desktop", "tests/platform/desktop", ["tests_support_platform", "platform_shell"]),
    ("tests_engine", "tests/engine", ["tests_support_engine", "engine"]),
    ("tests_toolkit_common", "tests/toolkit/common", ["tests_support_toolkit", "toolkit_common", "imageset_lib"]),
    ("tests_toolkit_markup", "tests/toolkit/markup", ["tests_toolkit_common", "tests_support_markup", "toolkit_markup"]),
    # The mark-up label is tested with the engine itself behind its entry slot, as the tab tests do.
    ("tests_toolkit_commandbars", "tests/toolkit/commandbars",
     ["tests_toolkit_common", "tests_support_commandbars", "toolkit_commandbars", "toolkit_markup"]),
    ("tests_toolkit_tabs", "tests/toolkit/tabs",
     ["tests_toolkit_commandbars", "tests_support_tabs", "toolkit_tabs", "toolkit_markup"]),
    ("tests_toolkit_themes", "tests/toolkit/themes", ["tests_toolkit_tabs", "tests_support_themes", "toolkit_themes"]),
    ("tests_toolkit_ribbon", "tests/toolkit/ribbon", ["tests_toolkit_themes", "tests_support_ribbon", "toolkit_ribbon"]),
    ("tests_app", "tests/app",
     ["tests_toolkit_ribbon", "tests_toolkit_markup", "tests_engine", "tests_support_app", "app"]),
    # Benchmarks and fuzz targets measure or feed any layer, and may compare with the tests' oracles.
    ("bench", "bench", ["app", "tests_engine"]),
    ("fuzz", "fuzz", ["app", "vexrc_lib", "tests_engine"]),
]


def support_name(layer):
    if layer in SUPPORT_NAMES:
        return SUPPORT_NAMES[layer]
    if layer.startswith("platform_"):
        return "platform"
    return layer[len("toolkit_"):] if layer.startswith("toolkit_") else layer


def support_rows(libraries):
    """A row for each support folder: its layers and the support of the layers they use."""
    groups = collections.OrderedDict()
    for name, _, deps in libraries:
        groups.setdefault(support_name(name), []).append((name, deps))
    rows = []
    for sname, members in groups.items():
        own = [name for name, _ in members]
        uses = list(own)
        for _, deps in members:
            for d in deps:
                if d in LIBRARY_NAMES and d not in own and "tests_support_" + support_name(d) not in uses:
                    uses.append("tests_support_" + support_name(d))
        rows.append(("tests_support_" + sname, "tests/support/" + sname, uses + SUPPORT_EXTRA.get(sname, [])))
    return rows


def platform_test_rows(libraries):
    """tests/platform/<layer> for each platform layer with a folder, held to that layer: it may use
    the layer, the platform's support and the tests (their fixtures) of the layers below."""
    rows = []
    for name, layer_folders, deps in libraries:
        if name.startswith("platform_") and layer_folders:
            area = name[len("platform_"):]
            below = ["tests_platform_" + d[len("platform_"):] for d in deps if d.startswith("platform_")]
            rows.append(("tests_platform_" + area, "tests/platform/" + area,
                         [name, "tests_support_platform"] + below + PLATFORM_TESTS_EXTRA.get(area, [])))
    return rows


# Every row: the libraries, the folders that are not, their test support, the tests.
LIBRARIES = [row for row in LAYERS if row[0] not in ("program_resources", "vexrc_lib", "imageset_lib")]
LIBRARY_NAMES = {row[0] for row in LIBRARIES}
LAYERS = LAYERS + support_rows(LIBRARIES) + platform_test_rows(LIBRARIES) + TESTS

# Inside a library's folder, its parts in order, lowest first: a part may use itself and the parts
# before it; the two parts of a declared pair may also use each other. A part is a sub-folder
# ("controls/edit" is a part of its own, apart from "controls") or a set of files named by a pattern
# ("paintmanager/*.h"), which places them apart from their folder: a declaration that the parts
# below use while the sources that implement it use the parts above. The library's own files that
# no pattern names are its entry and may use every part. A library with sub-folders gets its order
# here when it is made (UNORDERED lists the older ones that have none yet).
PARTS = {
    "platform/framework": {
        # A window paints through DCs and shows menus (gdi); the window-taking DCs and menu calls are
        # defined in windows/WndGdi.cpp. CWnd's scroll-bar members work through CScrollBar, so they
        # are defined in controls/WndScroll.cpp; CFrameWnd's control-bar members likewise in
        # controlbars/FrameWndBars.cpp.
        "order": ["core", "collections", "gdi", "windows", "controls", "docview", "controlbars"],
        "pairs": [],
    },
    "toolkit/markup": {
        "order": [
            "core",
            # The context and the builder as their parts see them: objects are built, drawn and
            # given input with both at hand. The declarations need only core; the sources (the
            # root's context, the parser's builder) make and reach every part.
            "XTPMarkupContext.h",
            "parser/XTPMarkupBuilder.h",
            "values",
            "drawing",
            "elements",
            "panels",
            "text",
            "shapes",
            "controls",
            "parser",
        ],
        "pairs": [
            # Core's objects take their content and property values through the builder, whose
            # declaration rests on core's object.
            ("core", "parser/XTPMarkupBuilder.h"),
        ],
    },
    "toolkit/commandbars": {
        "order": [
            "XTPCommandBarsDefines.h",
            # The paint manager's declarations: every part measures and draws through them, and they
            # know nothing of the parts; the sources that implement them read every part they draw.
            "paintmanager/*.h",
            # The items a gallery shows, which an action shares with its galleries; they know no control.
            "controls/gallery/XTPControlGalleryItems.h",
            "controls",
            "bars",
            "popups",
            "controls/gallery",
            "controls/lists",
            "controls/edit",
            "paintmanager",
        ],
        "pairs": [
            # The bar model, by design: a bar holds controls and a control knows its bar; a popup bar
            # is a bar of controls that a popup control drops and that the manager, the menu bar
            # and the dialog bar open.
            ("controls", "bars"),
            ("controls", "popups"),
            ("bars", "popups"),
            # The manager's context menu is the list of its tool bars.
            ("bars", "controls/lists"),
        ],
    },
    "toolkit/ribbon": {
        "order": [
            "XTPRibbonMetrics.h",
            # The parts' declarations know the metrics and each other's earlier declarations only;
            # the bar's declaration stands on them (it is a scrollable bar with context headers).
            "groups/*.h",
            "tabs/*.h",
            "quickaccess/*.h",
            "system/*.h",
            "frame/*.h",
            "keyboard/*.h",
            "XTPRibbonControls.h",
            "XTPRibbonBar.h",
            # The parts' sources reach the bar and every declaration before it.
            "groups",
            "tabs",
            "quickaccess",
            "system",
            "frame",
            "keyboard",
        ],
        "pairs": [],
    },
}
# Libraries whose sub-folders have no order yet: their parts may include each other.
UNORDERED = ["app", "platform/controls", "toolkit/common", "toolkit/tabs"]

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".c", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# A folder that passes this many source files directly gets sub-folders by concern.
MAX_FILES_IN_FOLDER = 40
# The top folders of the layers that are libraries (the others hold tests, tools and resources).
LIBRARY_ROOTS = ("platform", "engine", "toolkit", "app")


def is_support(name):
    return name.startswith("tests_support_")


def layer_table():
    """Each layer's name -> the set of layers below it (what it may use besides itself). Support is
    a folder of headers to a test, not a layer it stands on: from a row that is not support, the walk
    through a support row goes on only to the support below it."""
    uses = {name: deps for name, _, deps in LAYERS}
    below = {}
    for name in uses:
        seen, todo = set(), [name]
        while todo:
            n = todo.pop()
            for d in uses[n]:
                if d in seen or (n != name and is_support(n) and not is_support(name) and not is_support(d)):
                    continue
                seen.add(d)
                todo.append(d)
        below[name] = seen
    return below


def folders(layer_folders):
    return layer_folders.split() if layer_folders else []


def all_folders():
    return [f for _, layer_folders, _ in LAYERS for f in folders(layer_folders)]


def folder_of_path(path):
    """(layer, folder) of the layer folder that holds path: the longest folder that is a prefix."""
    best = (None, None)
    for name, layer_folders, _ in LAYERS:
        for folder in folders(layer_folders):
            if path.startswith(folder + "/") and (best[1] is None or len(folder) > len(best[1])):
                best = (name, folder)
    return best


def layer_of_path(path):
    return folder_of_path(path)[0]


def is_file_part(part):
    return "*" in part or part.endswith(SOURCE_EXTENSIONS)


def part_of_path(path):
    """(folder, part) when path lies in a library with ordered parts: the part is the pattern that
    names the file, else the longest sub-folder of the order that holds it, else "" for the
    library's own files and None for a sub-folder the order does not name."""
    _, folder = folder_of_path(path)
    if folder not in PARTS:
        return None, None
    rest = path[len(folder) + 1:]
    order = PARTS[folder]["order"]
    for part in order:
        if is_file_part(part) and os.path.dirname(rest) == os.path.dirname(part) and \
                fnmatch.fnmatchcase(os.path.basename(rest), os.path.basename(part)):
            return folder, part
    if "/" not in rest:
        return folder, ""
    best = None
    for part in order:
        if not is_file_part(part) and rest.startswith(part + "/") and (best is None or len(part) > len(best)):
            best = part
    return folder, best


def order_text(folder):
    return " < ".join(PARTS[folder]["order"])


def paired(folder, a, b):
    return (a, b) in PARTS[folder]["pairs"] or (b, a) in PARTS[folder]["pairs"]


def tracked_sources():
    """The tree's sources: those git tracks and the new ones it does not ignore."""
    args = ["git", "ls-files", "--cached", "--others", "--exclude-standard"]
    out = subprocess.run(args, cwd=ROOT, capture_output=True, text=True, check=True).stdout
    return sorted({f for f in out.split("\n") if f.endswith(SOURCE_EXTENSIONS)})


def resolve(path, target, roots):
    """The tree path an include names: beside the file, else from one of the roots."""
    for base in [os.path.dirname(path)] + roots:
        p = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(ROOT, p)):
            return p
    return None


def includes(files):
    """(file, line, included tree path) for every quoted include that names a file of the tree."""
    # Code includes from the top of the tree; resource scripts also from the folders that
    # cmake/VexResources.cmake and their CMakeLists put on their include path.
    roots = {"code": [""], "rc": ["", "resources", "resources/toolkit"]}
    for f in files:
        try:
            text = open(os.path.join(ROOT, f), encoding="utf-8", errors="replace").read()
        except OSError:
            continue
        for m in INCLUDE.finditer(text):
            target = resolve(f, m.group(1), roots["rc" if f.endswith(".rc") else "code"])
            if target:
                yield f, text.count("\n", 0, m.start()) + 1, target


CONSTANT_LINE = re.compile(r"\s*($|//|#|typedef struct \w+\s*\*\s*\w+;)")
_constant_headers = {}


def is_constant_header(path):
    """A header of nothing but #define (the platform's constants, which the resource compiler reads
    too) and the headers like it that it includes."""
    if path not in _constant_headers:
        _constant_headers[path] = False
        try:
            text = open(os.path.join(ROOT, path), encoding="utf-8", errors="replace").read()
        except OSError:
            return False
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
        _constant_headers[path] = path.endswith(".h") and all(CONSTANT_LINE.match(l) for l in text.split("\n")) and \
            all(is_constant_header(t) for _, _, t in includes([path]))
    return _constant_headers[path]


def allowed(src, dst, below):
    a, b = layer_of_path(src), layer_of_path(dst)
    if a is None or b is None:
        return True
    if a.startswith("tests_platform_") and (src.endswith(".rc") or is_constant_header(dst)):
        return True  # resource scripts and the templates tests build name any layer's constants
    if a != b:
        return b in below[a]
    return part_allowed(src, dst)


def part_allowed(src, dst):
    """Inside one library: whether src's part may use dst's (True outside an ordered library)."""
    folder, part_a = part_of_path(src)
    if folder is None or folder != folder_of_path(dst)[1]:
        return True
    _, part_b = part_of_path(dst)
    if part_a == "" or part_a == part_b or part_a is None or part_b is None:
        return True  # the entry uses every part; an unnamed sub-folder is reported on its own
    if part_b == "":
        return False  # the entry stands above every part
    if paired(folder, part_a, part_b):
        return True
    order = PARTS[folder]["order"]
    return order.index(part_b) < order.index(part_a)


def describe(path):
    return layer_of_path(path)


def unnamed_parts(files):
    """Sub-folders of ordered libraries that their order does not name, and libraries with
    sub-folders and no order."""
    problems = set()
    for f in files:
        folder, part = part_of_path(f)
        if folder is not None and part is None:
            sub = os.path.dirname(f)[len(folder) + 1:]
            problems.add(f"{folder}/{sub}: a sub-folder that {folder}'s order does not name; add it to "
                          f"PARTS in scripts/check-layers.py")
        _, lib = folder_of_path(f)
        if lib and lib not in PARTS and lib not in UNORDERED and lib.split("/")[0] in LIBRARY_ROOTS and \
                "/" in f[len(lib) + 1:]:
            problems.add(f"{lib}: a library with sub-folders and no order of them; give it one in PARTS in "
                          f"scripts/check-layers.py")
    return sorted(problems)


def crowded_folders(files):
    """(folder, count) of every folder that holds more than MAX_FILES_IN_FOLDER sources directly."""
    counts = collections.Counter(os.path.dirname(f) for f in files if folder_of_path(f)[0] is not None)
    return sorted((d, n) for d, n in counts.items() if n > MAX_FILES_IN_FOLDER)


def missing_row(path):
    """Why a file lies in no row: the row its folder lacks."""
    parts = path.split("/")
    if parts[:2] == ["tests", "support"] and len(parts) > 3:
        names = ", ".join(sorted({support_name(name) for name, _, _ in LIBRARIES}))
        return (f"tests/support/{parts[2]} is the test support of no layer (there is a row for each of: {names}); "
                f"add its layer to LAYERS, or its name to SUPPORT_NAMES, in scripts/check-layers.py")
    if parts[:2] == ["tests", "platform"] and len(parts) > 3:
        names = ", ".join(folder.split("/")[-1] for _, folder, _ in platform_test_rows(LIBRARIES))
        return (f"tests/platform/{parts[2]} is the tests of no platform layer (there is a row for each of: {names}); "
                f"add its row to TESTS in scripts/check-layers.py")
    if parts[0] == "tests" and len(parts) > 2:
        return f"{'/'.join(parts[:-1])} has no row; add one to TESTS in scripts/check-layers.py"
    return "lies in no folder of the layer table; add its folder to LAYERS in scripts/check-layers.py"


def brought_in(path, cache):
    """The files of the tree outside support that a support header brings in, through the support
    headers it includes."""
    if path in cache:
        return cache[path]
    cache[path] = set()
    found = set()
    for _, _, t in includes([path]):
        if is_support(layer_of_path(t) or ""):
            found |= brought_in(t, cache)
        else:
            found.add(t)
    cache[path] = found
    return found


def check_includes():
    below = layer_table()
    files = tracked_sources()
    strays = [f for f in files if folder_of_path(f)[0] is None]
    for f in strays:
        print(f"{f}: {missing_row(f)}")
    if strays:
        return 1
    failures = 0
    for problem in unnamed_parts(files):
        print(problem)
        failures += 1
    for folder, count in crowded_folders(files):
        print(f"{folder}: holds {count} source files, more than {MAX_FILES_IN_FOLDER}; split it into "
              f"sub-folders by concern")
        failures += 1
    edges = list(includes(files))
    bad = [(f, n, t, None) for f, n, t in edges if not allowed(f, t, below)]
    # A test reaches through the support it includes no further than it may itself.
    cache = {}
    for f, n, t in edges:
        a = layer_of_path(f)
        if a is None or is_support(a) or not is_support(layer_of_path(t) or ""):
            continue
        for u in sorted(brought_in(t, cache)):
            if not allowed(f, u, below):
                bad.append((f, n, t, u))
    for f, n, t, u in bad:
        if u is not None:
            print(f"{f}:{n}: includes {t}, which brings in {u} ({describe(f)} may not use {describe(u)})")
        elif layer_of_path(f) != layer_of_path(t):
            print(f"{f}:{n}: includes {t}, which is above it ({describe(f)} may not use {describe(t)})")
        else:
            folder, part_a = part_of_path(f)
            part_b = part_of_path(t)[1] or "its entry"
            print(f"{f}:{n}: includes {t}, which runs back up {folder}'s order ({part_a} may not use "
                  f"{part_b}; order: {order_text(folder)})")
    if bad:
        print(f"check-layers: {len(bad)} include(s) run back up a layer or a library's order; see the tables in "
              f"scripts/check-layers.py")
    if failures or bad:
        return 1
    print("check-layers: every include points down a layer and its library's order; no folder is crowded")
    return 0


def nm(path, defined):
    args = ["nm", "--defined-only" if defined else "--undefined-only", path]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    symbols = set()
    for line in out.splitlines():
        parts = line.split()
        if not parts or line.endswith(":"):
            continue
        if defined:
            if len(parts) >= 3 and parts[1] not in "NnUw":
                symbols.add(parts[2])
        elif parts[0] == "U" and len(parts) >= 2:
            symbols.add(parts[1])
    return symbols


def demangle(symbols):
    out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True).stdout
    return out.splitlines()


def check_symbols(build):
    below = layer_table()
    libraries = {}
    for dirpath, _, names in os.walk(build):
        for n in names:
            if n.startswith("lib") and n.endswith(".a") and n[3:-2] in below:
                libraries[n[3:-2]] = os.path.join(dirpath, n)
    if not libraries:
        print(f"check-layers: no layer library in {build}; build first")
        return 1
    defined = {name: nm(path, True) for name, path in libraries.items()}
    definers = collections.defaultdict(set)
    for name, symbols in defined.items():
        for s in symbols:
            definers[s].add(name)
    failures = 0
    for name, path in sorted(libraries.items()):
        ok = below[name] | {name}
        wrong = collections.defaultdict(list)
        for s in nm(path, False):
            owners = definers.get(s)
            if owners and not owners & ok:
                wrong[",".join(sorted(owners))].append(s)
        for owners, symbols in sorted(wrong.items()):
            failures += len(symbols)
            for s in demangle(sorted(symbols)):
                print(f"{name}: calls {s}, defined in {owners}, which is above it")
    if failures:
        print(f"check-layers: {failures} symbol(s) reach back up a layer")
        return 1
    print(f"check-layers: the {len(libraries)} layer libraries use only themselves and the layers below")
    return 0


def source_files(folder):
    """The folder's source files, without those of layer folders nested in it."""
    nested = [f for f in all_folders() if f.startswith(folder + "/")]
    for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
        rel = os.path.relpath(dirpath, ROOT)
        if any(rel == n or rel.startswith(n + "/") for n in nested):
            continue
        for n in names:
            if n.endswith(SOURCE_EXTENSIONS):
                yield os.path.join(dirpath, n)


def lines(folder):
    total = 0
    for path in source_files(folder):
        with open(path, encoding="utf-8", errors="replace") as f:
            total += sum(1 for _ in f)
    return total


def folder_key(path):
    """The folder an include cycle is counted between: the layer's folder (a library's parts are
    held to its order instead)."""
    return folder_of_path(path)[1]


def cycles(graph):
    """The groups of folders that reach each other (strongly connected, more than one folder)."""
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def report():
    """The structure in words: layers, their lines, back-includes and cycles between folders."""
    below = layer_table()
    files = tracked_sources()
    edges = list(includes(files))
    back = [(f, t) for f, _, t in edges if not allowed(f, t, below)]
    part_lines = collections.Counter()
    for f in files:
        folder, part = part_of_path(f)
        if folder is not None:
            with open(os.path.join(ROOT, f), encoding="utf-8", errors="replace") as text:
                part_lines[(folder, part)] += sum(1 for _ in text)
    graph = collections.defaultdict(set)
    for f, _, t in edges:
        a, b = folder_key(f), folder_key(t)
        if a and b and a != b:
            graph[a].add(b)
    groups = cycles(graph)
    for name, layer_folders, deps in LAYERS:
        for folder in folders(layer_folders):
            if os.path.isdir(os.path.join(ROOT, folder)):
                uses = ", ".join(deps) if deps else "nothing of ours"
                print(f"{folder:28} {name:26} {lines(folder):7} lines  uses {uses}")
                for part in PARTS.get(folder, {}).get("order", []):
                    print(f"  {part:26} {'':26} {part_lines[(folder, part)]:7} lines")
    crowded = [f"{d} ({n})" for d, n in crowded_folders(files)]
    print(f"includes that run back up a layer or a library's order: {len(back)}")
    print(f"include cycles between folders: {len(groups)}")
    for g in groups:
        print("  cycle: " + " <-> ".join(g))
    for folder, table in PARTS.items():
        print(f"{folder}: {len(table['order'])} parts in order, {len(table['pairs'])} declared pair(s)")
    # Sub-folders by concern inside one library, which are not ordered: how they include each other.
    for folder in all_folders():
        if folder in PARTS:
            continue
        inner = collections.defaultdict(set)
        count = 0
        for f, _, t in edges:
            if folder_of_path(f)[1] == folder and folder_of_path(t)[1] == folder:
                a, b = os.path.dirname(f), os.path.dirname(t)
                if a != b and a != folder and b != folder:
                    inner[a].add(b)
                    count += 1
        if count:
            inner_groups = cycles(inner)
            print(f"{folder}: its sub-folders (one library, not ordered) include each other {count} times, "
                  f"in {len(inner_groups)} cycle(s)")
    print(f"folders of more than {MAX_FILES_IN_FOLDER} source files: {', '.join(sorted(set(crowded))) or 'none'}")
    return 0


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "includes":
        return check_includes()
    if len(sys.argv) == 3 and sys.argv[1] == "symbols":
        return check_symbols(sys.argv[2])
    if len(sys.argv) >= 2 and sys.argv[1] == "report":
        return report()
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
