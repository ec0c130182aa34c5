"""A small XML element tree that remembers the file and line of every element."""

import os
import xml.parsers.expat
from dataclasses import dataclass, field

from .errors import DefinitionError


@dataclass
class Node:
    tag: str
    attrs: dict
    file: str
    line: int
    children: list = field(default_factory=list)

    def fail(self, message):
        raise DefinitionError(self.file, self.line, message)

    def label(self):
        name = self.attrs.get("Name")
        return f'{self.tag} "{name}"' if name is not None else self.tag


def load(path):
    """Parses the file at `path`; errors name the file by its base name."""
    name = os.path.basename(path)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise DefinitionError(name, 0, f"cannot read the file: {e.strerror}") from None
    parser = xml.parsers.expat.ParserCreate()
    stack = []
    root = []

    def start(tag, attrs):
        node = Node(tag, dict(attrs), name, parser.CurrentLineNumber)
        (stack[-1].children if stack else root).append(node)
        stack.append(node)

    def end(_tag):
        stack.pop()

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    try:
        parser.Parse(data, True)
    except xml.parsers.expat.ExpatError as e:
        raise DefinitionError(name, e.lineno, f"not well-formed XML: {xml.parsers.expat.ErrorString(e.code)}") from None
    return root[0]
