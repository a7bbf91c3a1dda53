#!/usr/bin/env python3
"""Lists every function of the browser's program that can reach a wait, for ASYNCIFY_ONLY.

    waiting_functions.py PROGRAM.wat NEVER_WAITS.json OUTPUT.json

PROGRAM.wat is the program linked as the site's is but without optimisation and with its
function names (--profiling-funcs), as Binaryen's wasm-dis prints it. The waits are the
imports Emscripten makes asynchronous: EM_ASYNC_JS's (`__asyncjs__*`) and its own
(`fd_sync`, `emscripten_sleep`, ...). A function can wait if
it calls a wait import, or a function that can wait: directly, through the function table
(any table function of the call's type) or through a JavaScript trampoline `invoke_*`, which
a call inside a try block becomes (the table function its constant first operand names, or
else any of the type its name spells). A function left out would abort the program at its
first wait; one too many only costs bytes, so every doubt counts as a call. The functions
NEVER_WAITS.json names (patterns with `*`) are left out: where this graph cannot tell one
virtual call from another of the same type, that list says which functions never wait.
"""
import fnmatch
import json
import re
import sys

WASM_TYPE_OF_LETTER = {"i": "i32", "j": "i64", "f": "f32", "d": "f64"}
FUNCTION = re.compile(r"^ \(func \$([^\s()]+)(.*)$")
IMPORTED_FUNCTION = re.compile(r'^ \(import "[^"]*" "([^"]*)" \(func \$([^\s()]+)(.*)$')
ASYNCHRONOUS_IMPORTS = re.compile(
    r"__asyncjs__.*|fd_sync|emscripten_(sleep|wget|wget_data|idb_.*|scan_registers|"
    r"lazy_load_code|fiber_swap)|SDL_Delay|_emval_await|_dlopen_js")
TYPE = re.compile(r"^ \(type \$(\S+) \(func(.*)\)\)$")
DIRECT_CALL = re.compile(r"\((?:call|return_call) \$([^\s()]+)")
INDIRECT_CALL = re.compile(r"\((?:call_indirect|return_call_indirect)(?: \$\S+)? \(type \$([^\s()]+)\)")


def signature(text):
    """The (params, results) of a function header or type, from its (param ...) (result ...)."""
    params = tuple(re.findall(r"\(param (?:\$\S+ )?([a-z0-9 ]+)\)", text))
    params = tuple(t for group in params for t in group.split())
    results = tuple(t for group in re.findall(r"\(result ([a-z0-9 ]+)\)", text) for t in group.split())
    return params, results


def trampoline_target(name):
    """The type of the table function an `invoke_<letters>` calls, from its letters."""
    match = re.fullmatch(r"(?:legalimport\$|legalfunc\$)?invoke_([vijfd])([ijfd]*)", name)
    if not match:
        return None
    result = () if match.group(1) == "v" else (WASM_TYPE_OF_LETTER[match.group(1)],)
    return tuple(WASM_TYPE_OF_LETTER[letter] for letter in match.group(2)), result


def read_program(path):
    types, signatures, calls, table, imports, waits = {}, {}, {}, [], set(), []
    current = trampoline = None
    table_start = 0
    with open(path, encoding="utf-8") as file:
        for line in file:
            if trampoline is not None:  # the line after a trampoline's call: its first operand
                constant = re.match(r"\s*\(i32\.const (\d+)\)", line)
                calls[current].add(("slot", int(constant.group(1))) if constant else trampoline)
                trampoline = None
            if match := TYPE.match(line):
                types[match.group(1)] = signature(match.group(2))
            elif match := IMPORTED_FUNCTION.match(line):
                imports.add(match.group(2))
                signatures[match.group(2)] = signature(match.group(3))
                if ASYNCHRONOUS_IMPORTS.fullmatch(match.group(1)):
                    waits.append(match.group(2))
            elif match := FUNCTION.match(line):
                current = match.group(1)
                signatures[current] = signature(match.group(2))
                calls[current] = set()
            elif line.startswith(" (elem "):
                table_start = int(re.match(r" \(elem \(i32\.const (\d+)\)", line).group(1))
                table.extend(re.findall(r"\$([^\s()]+)", line.split(")", 1)[1]))
            elif current is not None and trampoline_target(current) is None:
                for callee in DIRECT_CALL.findall(line):
                    if trampoline_target(callee) is not None and line.rstrip().endswith(callee):
                        trampoline = callee
                    else:
                        calls[current].add(callee)
                for type_name in INDIRECT_CALL.findall(line):
                    calls[current].add(("table", types[type_name]))
    slots = {table_start + index: function for index, function in enumerate(table)}
    return signatures, calls, slots, imports, waits


def waiting_functions(path):
    signatures, calls, slots, imports, waits = read_program(path)
    table_by_type = {}
    for function in slots.values():
        table_by_type.setdefault(signatures[function], set()).add(function)
    callers = {}
    for caller, callees in calls.items():
        for callee in callees:
            if isinstance(callee, tuple) and callee[0] == "slot":
                targets = {slots[callee[1]]} if callee[1] in slots else set()
            elif isinstance(callee, tuple):
                targets = table_by_type.get(callee[1], set())
            elif trampoline_target(callee) is not None:
                targets = table_by_type.get(trampoline_target(callee), set())
            else:
                targets = {callee}
            for target in targets:
                callers.setdefault(target, set()).add(caller)
    if not waits:
        sys.exit(f"waiting_functions.py: no asynchronous import in {path}")
    reached, pending = set(), list(waits)
    while pending:
        for caller in callers.get(pending.pop(), ()):
            if caller not in reached:
                reached.add(caller)
                pending.append(caller)
    return sorted(reached), len(calls)


def readable_raw(name):
    """The name as the program's name section has it, without wasm-dis's escapes."""
    return re.sub(r"\\([0-9a-f]{2})", lambda match: chr(int(match.group(1), 16)), name)


def readable(name):
    """The name as Binaryen matches it; a comma would split its list, so it becomes a `*`."""
    return readable_raw(name).replace(",", "*")


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    functions, total = waiting_functions(argv[1])
    with open(argv[2], encoding="utf-8") as file:
        never = json.load(file)
    listed = [readable(name) for name in functions]
    # A name's comma became `*` above; the patterns are matched against the names as they are.
    kept = [name for name, original in zip(listed, functions)
            if not any(fnmatch.fnmatchcase(readable_raw(original), pattern.replace("[", "[[]"))
                       for pattern in never)]
    with open(argv[3], "w", encoding="utf-8") as file:
        json.dump(kept, file, indent=0)
        file.write("\n")
    print(f"waiting_functions.py: {len(kept)} of {total} functions can wait "
          f"({len(functions) - len(kept)} more by the call graph alone)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
