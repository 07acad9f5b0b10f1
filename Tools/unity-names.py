#!/usr/bin/env python3
"""Lists file-local names that two sources of one folder both define.

The engine libraries compile the sources of a folder in batches (cmake/OrvelUnity.cmake), so a static
function, a name in an anonymous namespace, a namespace-scope constant or a macro that two files of one
folder define either stops the batch from compiling or, worse, quietly turns into an overload the other
file's calls may pick. This reads the sources (comments and strings left out, no preprocessing) and
prints each such name with its files, whatever the batches are today, so that a new file's clash shows
on its own branch rather than at a merge. Exit status 1 when it finds any.

Use: Tools/unity-names.py [folder...]   (default: the engine's library folders)
"""
import collections
import os
import re
import sys

ROOTS = ["Platform", "Runtime", "ScriptAPI", "Classes", "Game"]
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "static_assert",
            "operator", "noexcept", "const", "constexpr", "override", "final", "requires"}


def strip(text):
    """Source without comments, string and character literals (kept as empty quotes)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append(" ")
            i = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            out.append('""')
            i = n if end < 0 else end + len(m.group(1)) + 2
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(header):
    """The name a namespace-scope declaration or definition header declares, or None."""
    header = re.sub(r"\s+", " ", header).strip()
    header = re.sub(r"^template ?<.*?> ?", "", header)
    while re.search(r"<[^<>]*>", header):
        header = re.sub(r"<[^<>]*>", "", header)  # template arguments declare nothing
    m = re.match(r"(?:typedef .* |using )?(?:enum (?:class |struct )?|struct |class |union )(\w+)", header)
    if m and "(" not in header.split(m.group(1))[0]:
        return m.group(1)
    m = re.match(r"using (\w+) ?=", header)
    if m:
        return m.group(1)
    m = re.search(r"\( ?\* ?(\w+) ?\)", header)
    if m and m.start() == header.find("("):
        return m.group(1)  # a function pointer (not a function taking one)
    if "(" in header:
        before = header.split("(")[0].strip()
        if "operator" in before or before.endswith("]"):
            return None
        m = re.search(r"(\w+)$", before)
        return m.group(1) if m and m.group(1) not in KEYWORDS else None
    m = re.search(r"(\w+) ?(?:\[[^\]]*\] ?)*(?:=.*)?$", header)
    return m.group(1) if m and m.group(1) not in KEYWORDS else None


def local_names(path):
    """Names of internal linkage a source defines at namespace scope, and the macros it defines."""
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    names = set()
    lines = []
    for line in text.split("\n"):
        m = re.match(r"\s*#\s*define\s+(\w+)", line)
        if m:
            names.add(("macro", m.group(1)))
        lines.append("" if line.lstrip().startswith("#") else line)
    text = "\n".join(lines)
    scopes = []  # "anon", "ns" or "block"
    statement = ""
    i = 0
    while i < len(text):
        c = text[i]
        at_namespace = all(s != "block" for s in scopes)
        if c == "{":
            head = statement.strip()
            if at_namespace and re.fullmatch(r"(?:inline )?namespace", head):
                scopes.append("anon")
            elif at_namespace and re.fullmatch(r"(?:inline )?namespace [\w:]+", head):
                scopes.append("ns")
            elif at_namespace and re.fullmatch(r'extern ""', head):
                scopes.append("ns")
            else:
                if at_namespace and head:
                    record(names, head, "anon" in scopes, body=True)
                    if re.fullmatch(r"(?:typedef )?enum(?: \w+)?(?: ?: ?[\w:]+)?", re.sub(r"\s+", " ", head)):
                        # the enumerators of an unscoped enum share the enclosing scope
                        end = text.find("}", i)
                        for item in text[i + 1:end].split(","):
                            m = re.match(r"\s*(\w+)", item)
                            if m:
                                names.add(("name", m.group(1)))
                scopes.append("block")
            statement = ""
        elif c == "}":
            if scopes:
                scopes.pop()
            statement = ""
        elif c == ";":
            if at_namespace:
                record(names, statement.strip(), "anon" in scopes, body=False)
            statement = ""
        else:
            statement += c
        i += 1
    return names


def record(names, head, anonymous, body):
    head = re.sub(r"\s+", " ", head)
    if not head or head.startswith(("using namespace", "extern ", "friend ", "template class", "template struct")):
        return
    if re.match(r"using [\w:]+::\w+$", head):
        return  # a using-declaration may be repeated
    alias = re.match(r"namespace (\w+) ?= ?([\w:]+)$", head)
    if alias:
        names.add(("alias", alias.group(1) + " = " + alias.group(2).lstrip(":")))
        return  # the same alias of the same namespace may be repeated, of another one not
    head = re.sub(r"^template ?<.*?> ?(?=\w)", "", head)
    if re.match(r"(?:[\w:<>]+ )?(?:[A-Z_]+\(.*\))$", head) and not body:
        return  # a registration or other macro call
    static = re.match(r"(?:template ?<.*?> ?)?(?:\[\[\w+\]\] )?static ", head) is not None
    constant = (re.match(r"(?:static )?(?:const|constexpr) ", head) is not None and "(" not in head.split("=")[0]
                and not head.startswith(("constexpr inline", "inline")))
    if not (anonymous or static or constant):
        if body and "(" in head and "::" not in head.split("(")[0]:
            name = declared_name(head)
            if name:
                names.add(("external", name))  # a function of the namespace another file's local name may hide
        return
    if not body and "(" in head.split("=")[0] and not anonymous and not static:
        return
    # a declaration followed later by its definition counts once
    name = declared_name(head if "=" not in head else head.split("=")[0])
    if name and name != "enum":
        names.add(("name", name))


def main():
    roots = sys.argv[1:] or ROOTS
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    by_folder = collections.defaultdict(lambda: collections.defaultdict(list))
    for root in roots:
        for folder, _, files in os.walk(os.path.join(top, root)):
            for file in sorted(files):
                if file.endswith((".cpp", ".c")):
                    path = os.path.join(folder, file)
                    for kind, name in local_names(path):
                        by_folder[os.path.relpath(folder, top)][(kind, name)].append(file)
    found = 0
    for folder in sorted(by_folder):
        names = by_folder[folder]
        aliases = collections.defaultdict(list)
        for (kind, name), files in names.items():
            if kind == "alias":
                aliases[name.split(" = ")[0]].append((name, files))
        for alias, targets in sorted(aliases.items()):
            if len(targets) > 1:
                found += 1
                print(f"{folder}: namespace alias {alias}: " +
                      "; ".join(f"{name} in {', '.join(files)}" for name, files in sorted(targets)))
        for (kind, name), files in sorted(names.items()):
            if kind in ("external", "alias"):
                continue
            others = files + [f"{file} (not local)" for file in names.get(("external", name), []) if file not in files]
            if len(others) > 1 and kind != "macro" or len(files) > 1:
                found += 1
                print(f"{folder}: {kind} {name}: {', '.join(others)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
