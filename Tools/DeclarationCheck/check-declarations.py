#!/usr/bin/env python3
"""Checks that script classes declare in one place what the runtime must know.

In every class body holding ORVEL_CLASS or ORVEL_STRUCT under the given files or folders:
  - a member holding managed references (Ref<...>, Event<...>, AtomicRef<...>, Enumerator) is
    declared with ORVEL_DECLARE_FIELD / ORVEL_DECLARE_STATIC_FIELD, or marked ORVEL_UNTRACED;
  - a method named as an engine message (Update, Awake, Start, OnEnable, ...) is declared with
    ORVEL_DECLARE_METHOD or registered beside it with ORVEL_EXPOSE;
  - a Name_Impl method is declared with ORVEL_OVERRIDE or ORVEL_DECLARE_VIRTUAL, or registered
    beside it with ORVEL_EXPOSE_OVERRIDE (ORVEL_EXPOSE_TOSTRING and friends for System.Object's).
Prints one line per fault ("file:line: Class::member: ...") and exits 1 when there is any.
"""
import os
import re
import sys

ENGINE_MESSAGES = {
    "Update", "LateUpdate", "FixedUpdate", "Awake", "Start", "Main", "Reset", "OnEnable", "OnDisable",
    "OnDisableINTERNAL", "OnDestroy", "OnGUI", "OnValidate", "OnRenderObject", "OnRenderImage",
    "OnDrawGizmos", "OnSerializeNetworkView", "OnNetworkInstantiate", "OnAudioFilterRead",
    "OnDidApplyAnimationProperties", "OnAnimatorIK", "OnAnimatorMove", "OnApplicationFocus",
    "OnApplicationPause", "OnApplicationQuit", "OnBecameVisible", "OnBecameInvisible",
    "OnCollisionEnter", "OnCollisionEnter2D", "OnCollisionExit", "OnCollisionExit2D", "OnCollisionStay",
    "OnCollisionStay2D", "OnTriggerEnter", "OnTriggerEnter2D", "OnTriggerExit", "OnTriggerExit2D",
    "OnTriggerStay", "OnTriggerStay2D", "OnControllerColliderHit", "OnJointBreak", "OnParticleCollision",
    "OnConnectedToServer", "OnDisconnectedFromServer", "OnFailedToConnect", "OnPlayerConnected",
    "OnPlayerDisconnected", "OnServerInitialized", "OnLevelWasLoaded", "OnTransformChildrenChanged",
    "OnTransformParentChanged", "OnRectTransformDimensionsChange", "OnRectTransformRemoved",
    "OnCanvasGroupChanged", "OnCanvasHierarchyChanged", "OnWillRenderObject", "OnPreCull", "OnPreRender",
    "OnPostRender", "OnMouseDown", "OnMouseUp", "OnMouseUpAsButton", "OnMouseEnter", "OnMouseExit",
    "OnMouseOver", "OnMouseDrag", "OnBeforeSerialize", "OnAfterDeserialize",
}
MANAGED_REFERENCE = re.compile(r"(?<![\w])(?:managed::)?(?:Ref|Event|AtomicRef)\s*<|\bEnumerator\b")
ACCESS = re.compile(r"^(public|private|protected)\s*:")
CLASS_MACRO = re.compile(r"ORVEL_(CLASS|STRUCT)\s*\(\s*(\w+)\s*\)")
DECLARING_MACRO = re.compile(r"^ORVEL_(\w+)\s*\(")
SKIPPED_STARTS = ("using ", "typedef ", "friend ", "static_assert", "enum ", "enum\n", "template ", "struct ",
                  "class ", "union ")


def strip_comments_and_strings(text):
    """Blanks comments and literals, keeping line breaks so that line numbers stay right."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, start, open_char, close_char):
    depth = 0
    for i in range(start, len(text)):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def class_body(text, macro_at):
    """The span inside the braces of the class whose body holds the macro."""
    depth = 0
    for i in range(macro_at, -1, -1):
        if text[i] == "}":
            depth += 1
        elif text[i] == "{":
            if depth == 0:
                return i + 1, matching(text, i, "{", "}")
            depth -= 1
    return None


def statements(text, begin, end):
    """Top-level member declarations of a class body: (text without bodies, offset)."""
    current, start, i = [], begin, begin
    while i < end:
        c = text[i]
        if c == "{":
            close = matching(text, i, "{", "}")
            head = "".join(current).strip()
            if head.startswith(("enum", "struct", "class", "union")) or re.search(r"=\s*$", head):
                current.append(text[i:close + 1])  # a nested type or an initializer: part of the statement
                i = close + 1
                continue
            yield "".join(current), start  # a function defined in place ends here
            current, start, i = [], close + 1, close + 1
            continue
        if c == "(":
            close = matching(text, i, "(", ")")
            current.append(text[i:close + 1])
            i = close + 1
            continue
        if c == ";":
            yield "".join(current), start
            current, start = [], i + 1
        else:
            current.append(c)
        i += 1
    if "".join(current).strip():
        yield "".join(current), start


def leading_noise(statement):
    """Drops access specifiers and the class macro from the front of a statement."""
    s = statement.strip()
    while True:
        m = ACCESS.match(s) or CLASS_MACRO.match(s)
        if not m:
            return s
        s = s[m.end():].strip()


def declared_name(statement):
    """(name, is_function) of a member declaration, or None when it declares no member."""
    depth = 0
    for i, c in enumerate(statement):
        if c == "<":
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
        elif depth == 0 and c in "={":
            statement = statement[:i]
            break
        elif depth == 0 and c == "(":
            head = statement[:i].rstrip()
            m = re.search(r"(~?\w+)$", head)
            if m is None or "operator" in head:
                return None
            return m.group(1), True
    m = re.search(r"(\w+)\s*(\[[^\]]*\])?\s*(:\s*\d+)?\s*$", statement.strip())
    return (m.group(1), False) if m else None


def check_text(path, text):
    faults = []
    clean = strip_comments_and_strings(text)
    seen = set()
    for macro in CLASS_MACRO.finditer(clean):
        span = class_body(clean, macro.start())
        if span is None or span in seen:
            continue
        seen.add(span)
        class_name = macro.group(2)
        exposed, candidates = set(), []
        for raw, offset in statements(clean, *span):
            statement = leading_noise(raw)
            if not statement:
                continue
            line = clean.count("\n", 0, offset + len(raw) - len(raw.lstrip())) + 1
            declaring = DECLARING_MACRO.match(statement)
            if declaring:
                kind = declaring.group(1)
                if kind in ("EXPOSE", "EXPOSE_AS"):
                    exposed.add(re.match(r"ORVEL_\w+\s*\(\s*(\w+)", statement).group(1))
                elif kind == "EXPOSE_OVERRIDE":
                    exposed.add(re.match(r"ORVEL_\w+\s*\(\s*(\w+)", statement).group(1) + "_Impl")
                elif kind in ("EXPOSE_TOSTRING", "EXPOSE_EQUALS", "EXPOSE_GETHASHCODE"):
                    exposed.add({"EXPOSE_TOSTRING": "ToString", "EXPOSE_EQUALS": "Equals",
                                 "EXPOSE_GETHASHCODE": "GetHashCode"}[kind] + "_Impl")
                continue
            if statement.startswith(SKIPPED_STARTS):
                continue
            named = declared_name(statement)
            if named is not None:
                candidates.append((named, statement, line))
        for (name, is_function), statement, line in candidates:
            where = "%s:%d: %s::%s: " % (path, line, class_name, name)
            if not is_function:
                if MANAGED_REFERENCE.search(statement):
                    faults.append(where + "holds managed references but is not registered "
                                  "(ORVEL_DECLARE_FIELD, or ORVEL_UNTRACED when the runtime must not see it)")
            elif name.endswith("_Impl") and name not in exposed:
                faults.append(where + "overrides a virtual method without registering it (ORVEL_OVERRIDE)")
            elif name in ENGINE_MESSAGES and name not in exposed:
                faults.append(where + "is an engine message but is not registered "
                              "(ORVEL_DECLARE_METHOD or ORVEL_EXPOSE), so the engine never calls it")
    return faults


def source_files(roots, excluded):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for folder, folders, files in os.walk(root):
            folders[:] = sorted(f for f in folders if os.path.join(folder, f) not in excluded)
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def main(argv):
    excluded, roots = set(), []
    for argument in argv[1:]:
        if argument.startswith("--exclude="):
            excluded.add(argument[len("--exclude="):].rstrip("/"))
        else:
            roots.append(argument)
    if not roots:
        print("usage: check-declarations.py [--exclude=FOLDER]... FILE_OR_FOLDER...", file=sys.stderr)
        return 2
    faults = []
    for path in source_files(roots, excluded):
        with open(path, encoding="utf-8", errors="replace") as source:
            faults.extend(check_text(path, source.read()))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
