#!/usr/bin/env python3
"""The fault planter of tools/mutants.sh.

  mutants.py list ROOT [--max N] [--seed S] FILE[:FIRST-LAST]...
      prints one mutant a line, tab-separated: file, line, operator, the
      original line and the mutated line (both base64, as they may hold tabs)
  mutants.py plant ROOT FILE LINE ORIGINAL MUTATED
      writes the mutated line into ROOT/FILE after checking that the line is
      still the original (both base64)

Mutants are made line by line on the code of a line, never inside a string,
a character literal or a comment, and each changes one thing only. Binary
operators are only taken with a space on either side, as the code is laid out
by clang-format, so that "<" and ">" of templates, "->", "*" of pointer types
and "&&" of rvalue references are left alone.
"""

import argparse
import base64
import random
import re
import sys
from pathlib import Path


def code_mask(line, in_block_comment):
    """Which characters of the line are code, and whether a /* comment is
    still open at its end."""
    mask = [False] * len(line)
    i = 0
    while i < len(line):
        if in_block_comment:
            end = line.find("*/", i)
            if end < 0:
                return mask, True
            i = end + 2
            in_block_comment = False
            continue
        if line.startswith("//", i):
            break
        if line.startswith("/*", i):
            in_block_comment = True
            i += 2
            continue
        quote = line[i]
        if quote in "\"'" and not (quote == "'" and i > 0 and line[i - 1].isalnum()):
            # a string or a character literal (a ' between digits is a digit separator)
            i += 1
            while i < len(line) and line[i] != quote:
                i += 2 if line[i] == "\\" else 1
            i += 1
            continue
        mask[i] = True
        i += 1
    return mask, in_block_comment


def all_code(mask, start, end):
    return all(mask[start:end])


# (operator name, pattern, replacements); a pattern's group 1 is what is replaced.
TOKEN_SWAPS = [
    ("relational", r"(?<=\s)(<)(?=\s)", ["<=", ">="]),
    ("relational", r"(?<=\s)(>)(?=\s)", [">=", "<="]),
    ("relational", r"(?<=\s)(<=)(?=\s)", ["<", ">"]),
    ("relational", r"(?<=\s)(>=)(?=\s)", [">", "<"]),
    ("relational", r"(?<=\s)(==)(?=\s)", ["!="]),
    ("relational", r"(?<=\s)(!=)(?=\s)", ["=="]),
    ("arithmetic", r"(?<=\s)(\+)(?=\s)", ["-"]),
    ("arithmetic", r"(?<=\s)(-)(?=\s)", ["+"]),
    ("arithmetic", r"(?<=\s)(\*)(?=\s)", ["/"]),
    ("arithmetic", r"(?<=\s)(/)(?=\s)", ["*"]),
    ("arithmetic", r"(?<=\s)(%)(?=\s)", ["*"]),
    ("arithmetic", r"(?<=\s)(\+=)(?=\s)", ["-="]),
    ("arithmetic", r"(?<=\s)(-=)(?=\s)", ["+="]),
    ("arithmetic", r"(?<=\s)(\*=)(?=\s)", ["/="]),
    ("arithmetic", r"(?<=\s)(/=)(?=\s)", ["*="]),
    ("arithmetic", r"(\+\+)", ["--"]),
    ("arithmetic", r"(--)", ["++"]),
    ("logical", r"(?<=\s)(&&)(?=\s)", ["||"]),
    ("logical", r"(?<=\s)(\|\|)(?=\s)", ["&&"]),
    ("boolean", r"\b(true)\b", ["false"]),
    ("boolean", r"\b(false)\b", ["true"]),
    ("negation", r"(?<![!=<>])(!)(?!=)", [""]),
]

INTEGER = re.compile(r"(?<![\w.'])(0[xX][0-9a-fA-F']+|\d[\d']*)([uUlLzZ]*)(?![\w.'])")

# Lines that start like a declaration ("Type name =", "auto x", "using ...")
# are not deleted: without them the code does not compile.
DECLARATION = re.compile(
    r"^(auto|static|constexpr|const|unsigned|signed|int|bool|char|double|float|long|short|using|typedef"
    r"|namespace|class|struct|enum|friend|template|static_assert|case|default|public|private|protected)\b"
    r"|^[\w:<>,]+[*&]*\s+[*&]*\w+\s*(=|\{|;|\()"
)
RETURN_VALUE = re.compile(r"^(\s*)return\s+(.+);\s*$")


PURE_VIRTUAL = re.compile(r"\)\s*(const\s*)?(override\s*)?=\s*0\s*;")


def integer_mutants(line, mask):
    if PURE_VIRTUAL.search(line):
        return
    for match in INTEGER.finditer(line):
        if not all_code(mask, match.start(), match.end()):
            continue
        text, suffix = match.group(1).replace("'", ""), match.group(2)
        value = int(text, 16) if text[:2].lower() == "0x" else int(text)
        for changed in (value + 1, value - 1):
            if changed < 0:
                continue
            written = hex(changed) if text[:2].lower() == "0x" else str(changed)
            yield "literal", line[: match.start()] + written + suffix + line[match.end():]


def token_mutants(line, mask):
    for name, pattern, replacements in TOKEN_SWAPS:
        for match in re.finditer(pattern, line):
            start, end = match.span(1)
            if not all_code(mask, start, end):
                continue
            for replacement in replacements:
                yield name, line[:start] + replacement + line[end:]


def condition_mutants(line, mask):
    for match in re.finditer(r"\b(if|while) \(", line):
        start = match.end()
        if not all_code(mask, match.start(), start):
            continue
        depth, end = 1, start
        while end < len(line) and depth:
            if mask[end]:
                depth += {"(": 1, ")": -1}.get(line[end], 0)
            end += 1
        condition = line[start : end - 1]
        if depth or DECLARATION.match(condition) or ";" in condition:
            continue
        yield "condition", f"{line[:start]}!({condition}){line[end - 1:]}"


def code_of(line, mask):
    return "".join(c if m else " " for c, m in zip(line, mask)).strip()


def ends_statement(code):
    # A line ending in ")" ends a statement's head only when it is a control
    # statement's; otherwise the statement goes on in the next line.
    if code.endswith(")"):
        return re.match(r"(\}\s*)?(if|for|while|else if|switch)\b", code) is not None
    return code.endswith((";", "{", "}", ":")) or code in ("else", "")


def statement_mutants(line, mask, previous_code):
    code = code_of(line, mask)
    if not code.endswith(";") or not ends_statement(previous_code) or code.startswith((".", "<<", ">>", "?", ":")):
        return
    if code.count("(") != code.count(")") or code.count("{") != code.count("}"):
        return
    returned = RETURN_VALUE.match(line)
    if returned and all_code(mask, returned.start(2), returned.end(2)):
        value = returned.group(2).strip()
        if value not in ("{}", "true", "false", "nullptr"):
            yield "return", f"{returned.group(1)}return {{}};"
        return
    if DECLARATION.match(code):
        return
    indent = line[: len(line) - len(line.lstrip())]
    yield "delete", indent + ";"


FUNCTION_HEAD = re.compile(r"(\)|\]|\belse|\bdo|\btry|\bmutable|\bnoexcept|\bconst|\boverride|\bfinal)\s*$")


class BodyTracker:
    """Follows the braces of a file: whether a line lies inside a function's
    body, where deleting a statement is a fault and not a broken declaration."""

    def __init__(self):
        self.stack = []
        self.head = ""

    def in_body(self):
        return "body" in self.stack

    def feed(self, code):
        text = self.head
        for c in code:
            if c == "{":
                self.stack.append("body" if self.in_body() or FUNCTION_HEAD.search(text) else "scope")
            elif c == "}" and self.stack:
                self.stack.pop()
            text = text + c if c not in "{};" else ""
        self.head = text.strip()


def mutants_of(path, first, last):
    lines = path.read_text(encoding="utf-8").split("\n")
    in_block_comment = False
    previous_code = ""
    braces = BodyTracker()
    for number, line in enumerate(lines, start=1):
        mask, in_block_comment = code_mask(line, in_block_comment)
        stripped = line.strip()
        if stripped.startswith("#") or not any(mask):
            continue
        if first <= number <= last:
            seen = {line}
            found = [
                *token_mutants(line, mask),
                *integer_mutants(line, mask),
                *condition_mutants(line, mask),
                *(statement_mutants(line, mask, previous_code) if braces.in_body() else []),
            ]
            for operator, mutated in found:
                if mutated not in seen:
                    seen.add(mutated)
                    yield number, operator, line, mutated
        braces.feed(code_of(line, mask))
        previous_code = code_of(line, mask) or previous_code


def encode(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def decode(text):
    return base64.b64decode(text).decode("utf-8")


def parse_file_argument(argument):
    """FILE, FILE:FIRST-LAST, either with @N for a sample of N of its mutants."""
    match = re.fullmatch(r"(.+?)(?::(\d+)-(\d+))?(?:@(\d+))?", argument)
    name, first, last, count = match.groups()
    return name, int(first or 1), int(last or sys.maxsize), None if count is None else int(count)


def sample(mutants, count, seed):
    """At most count of the mutants, in their order."""
    if count is None or len(mutants) <= count:
        return mutants
    chosen = random.Random(seed).sample(range(len(mutants)), count)
    return [mutants[i] for i in sorted(chosen)]


def list_mutants(arguments):
    root = Path(arguments.root)
    mutants = []
    for argument in arguments.files:
        name, first, last, count = parse_file_argument(argument)
        path = root / name
        if not path.is_file():
            sys.exit(f"mutants: no such source file: {name}")
        found = [(name, number, operator, original, mutated) for number, operator, original, mutated in mutants_of(path, first, last)]
        mutants += sample(found, count, arguments.seed)
    # The samples keep the listed order, so that each copy goes through a file at a time.
    for name, number, operator, original, mutated in sample(mutants, arguments.max, arguments.seed):
        print(f"{name}\t{number}\t{operator}\t{encode(original)}\t{encode(mutated)}")


def plant(arguments):
    path = Path(arguments.root) / arguments.file
    lines = path.read_text(encoding="utf-8").split("\n")
    index = int(arguments.line) - 1
    if not 0 <= index < len(lines) or lines[index] != decode(arguments.original):
        sys.exit(f"mutants: {arguments.file}:{arguments.line} is no longer the line the mutant was made from")
    lines[index] = decode(arguments.mutated)
    path.write_text("\n".join(lines), encoding="utf-8")


def show(arguments):
    print(decode(arguments.text))


def main():
    parser = argparse.ArgumentParser(description="plants small faults for tools/mutants.sh")
    commands = parser.add_subparsers(dest="command", required=True)
    lister = commands.add_parser("list")
    lister.add_argument("root")
    lister.add_argument("--max", type=int)
    lister.add_argument("--seed", type=int, default=1)
    lister.add_argument("files", nargs="+")
    lister.set_defaults(run=list_mutants)
    planter = commands.add_parser("plant")
    for name in ("root", "file", "line", "original", "mutated"):
        planter.add_argument(name)
    planter.set_defaults(run=plant)
    shower = commands.add_parser("show")
    shower.add_argument("text")
    shower.set_defaults(run=show)
    arguments = parser.parse_args()
    arguments.run(arguments)


if __name__ == "__main__":
    main()
