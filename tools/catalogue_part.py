#!/usr/bin/env python3
"""Keeps the named contexts of a Qt translation source (.ts) and drops the others.

    tools/catalogue_part.py IN.ts OUT.ts CONTEXT...

The web build brings the part of Qt's own catalogue that the window's controls use (an entry
field's context menu, a scroll bar's, a selectable text's), not the whole of it.
"""
import sys
import xml.etree.ElementTree as ElementTree


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source, target, wanted = argv[1], argv[2], set(argv[3:])
    tree = ElementTree.parse(source)
    root = tree.getroot()
    kept = set()
    for context in list(root.findall("context")):
        name = context.findtext("name")
        if name in wanted:
            kept.add(name)
        else:
            root.remove(context)
    missing = wanted - kept
    if missing:
        sys.exit(f"{source} has no context {', '.join(sorted(missing))}")
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv)
