"""Command line: python3 -m vexgen LIBRARY.xml OUTPUT_FOLDER [--stage parse|model|emit]
                                 [--session-parameter NAME]

Writes the generated files below OUTPUT_FOLDER (only those whose text changed, so builds
stay incremental). With --stage parse or model it prints that stage's result instead.
--session-parameter names the parameter that carries the caller's session token: the server's
invokers check it before they read anything after it.
A fault in the definition prints "file:line: message" and exits with status 1."""

import argparse
import os
import sys

from . import emit, model, parse
from .errors import DefinitionError


def main(argv):
    args = argparse.ArgumentParser(prog="vexgen")
    args.add_argument("library")
    args.add_argument("output", nargs="?")
    args.add_argument("--stage", choices=("parse", "model", "emit"), default="emit")
    args.add_argument("--session-parameter")
    options = args.parse_args(argv)
    try:
        root = parse.parse(options.library)
        if options.stage == "parse":
            sys.stdout.write(parse.to_xml(root))
            return 0
        built = model.build(root)
        if options.stage == "model":
            sys.stdout.write(model.describe(built))
            return 0
        files = emit.emit(root, built, os.path.basename(options.library), options.session_parameter)
    except DefinitionError as e:
        print(e, file=sys.stderr)
        return 1
    if options.output is None:
        args.error("the emit stage needs an output folder")
    for path, text in files.items():
        write_if_changed(os.path.join(options.output, path), text)
    return 0


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
