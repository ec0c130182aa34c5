"""Stage 1: reads the library file, replaces each Source reference by the children of the
file it names, and checks the element structure. The result is one merged element tree,
which is also the service-definition document the server hands out."""

import os

from . import xmlnodes

# tag: (required attributes, optional attributes, allowed child tags)
_SCHEMA = {
    "Library": ({"Name", "UID", "Version"}, set(), {"Services", "EventSinks", "Structs", "Arrays", "Enums"}),
    "Services": (set(), set(), {"Service"}),
    "Service": ({"Name", "UID"}, set(), {"Interface"}),
    "Interface": ({"Name", "UID"}, set(), {"Operations"}),
    "Operations": (set(), {"Source"}, {"Operation", "Reserved"}),
    "Operation": ({"Name"}, {"Position", "Result"}, {"Parameter"}),
    "Reserved": ({"Position"}, set(), set()),
    "Parameter": ({"Name", "DataType", "Flag"}, set(), set()),
    "EventSinks": (set(), set(), {"EventSink"}),
    "EventSink": ({"Name", "UID", "InterfaceUID"}, {"Doc"}, {"Operation"}),
    "Structs": (set(), {"Source"}, {"Struct"}),
    "Struct": ({"Name", "AutoCreateParams"}, {"Ancestor", "Doc"}, {"Element"}),
    "Element": ({"Name", "DataType"}, {"Appended"}, set()),
    "Arrays": (set(), {"Source"}, {"Array"}),
    "Array": ({"Name", "ElementType", "Append"}, set(), set()),
    "Enums": (set(), {"Source"}, {"Enum"}),
    "Enum": ({"Name", "Group"}, {"Size"}, {"EnumValue"}),
    "EnumValue": ({"Name", "Ordinal"}, set(), set()),
}

_SINGLE = {"Services", "EventSinks", "Structs", "Arrays", "Enums", "Interface", "Operations"}


def parse(library_path):
    root = xmlnodes.load(library_path)
    if root.tag != "Library":
        root.fail(f"the root element must be Library, not {root.tag}")
    _resolve_sources(root, os.path.dirname(library_path))
    _check(root)
    return root


def _resolve_sources(node, folder):
    for child in node.children:
        source = child.attrs.get("Source")
        if source is None:
            _resolve_sources(child, folder)
            continue
        if child.children:
            child.fail(f"{child.tag} with a Source has no elements of its own")
        path = os.path.join(folder, source)
        if not os.path.isfile(path):
            child.fail(f'{child.tag}: the Source file "{source}" does not exist')
        included = xmlnodes.load(path)
        if included.tag != child.tag:
            included.fail(f"the root element of {source} must be {child.tag}, not {included.tag}")
        del child.attrs["Source"]
        child.children = included.children
        _resolve_sources(child, folder)


def _check(node):
    if node.tag not in _SCHEMA:
        node.fail(f"unknown element {node.tag}")
    required, optional, children = _SCHEMA[node.tag]
    for attr in node.attrs:
        if attr not in required and attr not in optional:
            node.fail(f"{node.label()}: unknown attribute {attr}")
    for attr in sorted(required):
        if attr not in node.attrs:
            node.fail(f"{node.label()}: missing attribute {attr}")
    seen = set()
    for child in node.children:
        if child.tag not in children:
            child.fail(f"{child.tag} is not allowed in {node.label()}")
        if child.tag in _SINGLE and child.tag in seen:
            child.fail(f"{child.tag} appears twice in {node.label()}")
        seen.add(child.tag)
        _check(child)


def to_xml(node):
    """The merged tree as an XML document."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>']
    _write(node, 0, lines)
    return "\n".join(lines) + "\n"


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def _write(node, depth, lines):
    attrs = "".join(f' {k}="{_escape(v)}"' for k, v in node.attrs.items())
    pad = "  " * depth
    if not node.children:
        lines.append(f"{pad}<{node.tag}{attrs}/>")
        return
    lines.append(f"{pad}<{node.tag}{attrs}>")
    for child in node.children:
        _write(child, depth + 1, lines)
    lines.append(f"{pad}</{node.tag}>")
