#!/usr/bin/env python3
"""Holds every #include under a source tree against the layer rules of layers.txt.

    check_layers.py SRC_DIR [RULES_FILE]

Prints one line per include that runs the wrong way (an upward include, a layer reaching past
the one it may use, an outside library included outside the role that wraps it) and exits 1 when
there is any; exits 0 with a one-line summary otherwise. A file outside every layer, or a rule
naming a layer that is not listed, is an error too: a new folder gets its line in the rules
before its first file.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
ROLES = "platform-roles"


def load_rules(path):
    rules = {}
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        layer, sep, rest = line.partition(":")
        if not sep:
            raise SystemExit(f"{path}:{number}: expected 'LAYER: LAYERS | LIBRARIES'")
        layers, _, libraries = rest.partition("|")
        rules[layer.strip()] = (set(layers.split()), set(libraries.split()))
    roles = {l for l in rules if l.startswith("platform/") and l != "platform/engine" and not l.startswith("platform/backend")}
    for layer, (allowed, _) in rules.items():
        for name in allowed:
            if name != ROLES and name not in rules:
                raise SystemExit(f"{path}: layer {layer} names {name}, which has no rule")
        if ROLES in allowed:
            allowed.discard(ROLES)
            allowed.update(roles)
    return rules


def layer_of(relative, rules):
    best = None
    for layer in rules:
        if relative == layer or relative.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = pathlib.Path(argv[1]).resolve()
    rules_path = pathlib.Path(argv[2]) if len(argv) > 2 else pathlib.Path(__file__).with_name("layers.txt")
    rules = load_rules(rules_path)
    problems = []
    files = 0
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        files += 1
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative, rules)
        if layer is None:
            problems.append(f"{relative}: not in any layer of {rules_path.name}")
            continue
        allowed, libraries = rules[layer]
        text = path.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            kind, target = match.group(1), match.group(2)
            line = text.count("\n", 0, match.start()) + 1
            if kind == '"':
                if "/" not in target:
                    continue  # a file beside it
                to = layer_of(target, rules)
                if to is None:
                    if (src / target).exists():
                        problems.append(f"{relative}:{line}: includes {target}, which is in no layer")
                    continue
                if to != layer and to not in allowed:
                    problems.append(f"{relative}:{line}: {layer} may not include {to} ({target})")
            else:
                root = target.split("/", 1)[0]
                if is_wrapped(root, rules) and root not in libraries:
                    problems.append(f"{relative}:{line}: {layer} may not include <{target}>: only "
                                    + ", ".join(sorted(l for l, (_, libs) in rules.items() if root in libs)))
    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} wrong-way include(s) in {files} files")
        return 1
    print(f"layering: {files} files hold to {rules_path.name}")
    return 0


def is_wrapped(root, rules):
    return any(root in libraries for _, libraries in rules.values())


if __name__ == "__main__":
    sys.exit(main(sys.argv))
