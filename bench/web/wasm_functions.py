#!/usr/bin/env python3
"""Reads a .wasm linked with --profiling-funcs: each function's name and code size.

    wasm_functions.py sizes PROGRAM.wasm [--top N]   the biggest functions and the libraries' sums
"""
import re
import sys


def uleb(data, at):
    result = shift = 0
    while True:
        byte = data[at]
        at += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, at


def skip_limits(data, at):
    flags, at = uleb(data, at)
    _, at = uleb(data, at)
    if flags & 1:
        _, at = uleb(data, at)
    return at


class Module:
    """The functions of a module: imports first, then the bodies, as the wasm numbers them."""

    def __init__(self, data):
        self.names = {}
        self.imported = 0
        self.bodies = []  # (start, end) of each body's bytes
        self.elements = []  # the function table's entries
        at = 8
        while at < len(data):
            section, at = data[at], at + 1
            size, at = uleb(data, at)
            end = at + size
            if section == 2:
                self._read_imports(data, at)
            elif section == 9:
                self._read_elements(data, at)
            elif section == 10:
                self._read_code(data, at)
            elif section == 0:
                self._read_custom(data, at, end)
            at = end
        self.data = data

    def _read_imports(self, data, at):
        count, at = uleb(data, at)
        for _ in range(count):
            for _ in range(2):
                length, at = uleb(data, at)
                at += length
            kind, at = data[at], at + 1
            if kind == 0:
                _, at = uleb(data, at)
                self.imported += 1
            elif kind == 1:
                at = skip_limits(data, at + 1)
            elif kind == 2:
                at = skip_limits(data, at)
            else:
                at += 2

    def _read_elements(self, data, at):
        count, at = uleb(data, at)
        for _ in range(count):
            flags, at = uleb(data, at)
            if flags not in (0,):
                raise ValueError(f"element segment of kind {flags} not read")
            while data[at] != 0x0B:  # the offset expression
                at += 1
            at += 1
            entries, at = uleb(data, at)
            for _ in range(entries):
                index, at = uleb(data, at)
                self.elements.append(index)

    def _read_code(self, data, at):
        count, at = uleb(data, at)
        for _ in range(count):
            size, at = uleb(data, at)
            self.bodies.append((at, at + size))
            at += size

    def _read_custom(self, data, at, end):
        length, at = uleb(data, at)
        if data[at:at + length] != b"name":
            return
        at += length
        while at < end:
            kind, at = data[at], at + 1
            size, at = uleb(data, at)
            if kind == 1:
                inner = at
                count, inner = uleb(data, inner)
                for _ in range(count):
                    index, inner = uleb(data, inner)
                    length, inner = uleb(data, inner)
                    self.names[index] = data[inner:inner + length].decode("utf-8", "replace")
                    inner += length
            at += size

    def name(self, index):
        return self.names.get(index, f"function{index}")

    def sizes(self):
        return {self.name(self.imported + i): end - start
                for i, (start, end) in enumerate(self.bodies)}


LIBRARIES = [
    ("the game (wex::, main)", r"^(wex::|main$|__main|wexhollow_|__original_main)"),
    ("printf family", r"(printf|^fmt_|^pop_arg|^out$|^pad$|^getint|^printf_core|^fmt_u|^fmt_x|^fmt_o)"),
    ("strtod, scanners", r"(strto|^__floatscan|^scanexp|^decfloat|^hexfloat|^__shgetc|^__shlim|^__intscan)"),
    ("long double in software", r"^(__(add|sub|mul|div|eq|ne|lt|le|gt|ge|unord|extend|trunc|fix|float)[a-z]*tf[0-9]?|frexpl|scalbnl|fmodl|copysignl|__fpclassifyl|__signbitl)"),
    ("dlmalloc", r"^(dlmalloc|dlfree|dlrealloc|dlcalloc|malloc|free|realloc|calloc|sbrk|emscripten_builtin_|internal_memalign|dispose_chunk|prepend_alloc|tmalloc|init_top|init_bins|sys_alloc|add_segment|try_realloc_chunk|change_mparam|dlposix_memalign|dlmemalign)"),
    ("libc++ (std::)", r"^(std::|void std::|bool std::|char std::|int std::|unsigned long std::|operator new|operator delete)"),
    ("libc++abi", r"^(__cxa|__cxxabiv1|__dynamic_cast|__gxx|_Unwind|__cxx)"),
    ("dynCall and invoke stubs", r"^(dynCall_|invoke_|legalstub|legalfunc)"),
    ("Asyncify's own", r"^asyncify_"),
]


def library_of(name):
    for library, pattern in LIBRARIES:
        if re.search(pattern, name):
            return library
    return "libc and the rest"


def print_sizes(module, top):
    sizes = module.sizes()
    totals = {}
    for name, size in sizes.items():
        library = library_of(name)
        totals[library] = totals.get(library, 0) + size
    print(f"{'code bytes':>12}  library")
    for library, size in sorted(totals.items(), key=lambda item: -item[1]):
        print(f"{size / 1000:10.1f} KB  {library}")
    print(f"{sum(sizes.values()) / 1000:10.1f} KB  all code")
    print()
    for name, size in sorted(sizes.items(), key=lambda item: -item[1])[:top]:
        print(f"{size:8d}  {library_of(name):28s} {name[:110]}")


def main(argv):
    if len(argv) < 3 or argv[1] != "sizes":
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[2], "rb") as file:
        module = Module(file.read())
    top = int(argv[argv.index("--top") + 1]) if "--top" in argv else 40
    print_sizes(module, top)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
