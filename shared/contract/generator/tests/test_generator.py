"""Golden tests of the generator's stages on a tiny fixture definition, and the error text of
each broken definition. VEX_UPDATE_GOLDEN=1 rewrites the golden files from the current output."""

import glob
import os
import unittest

from vexgen import emit, model, parse
from vexgen.errors import DefinitionError

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixture", "MiniLib.xml")
GOLDEN = os.path.join(HERE, "golden")
UPDATE = os.environ.get("VEX_UPDATE_GOLDEN") == "1"


def golden(test, relative_path, actual):
    path = os.path.join(GOLDEN, relative_path)
    if UPDATE:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(actual)
    with open(path, encoding="utf-8") as f:
        test.assertEqual(actual, f.read(), f"differs from golden/{relative_path}")


class Stages(unittest.TestCase):
    def setUp(self):
        self.root = parse.parse(FIXTURE)

    def test_parse_merges_the_source_files(self):
        golden(self, "parse.xml", parse.to_xml(self.root))

    def test_model_has_inherited_fields_and_stream_order(self):
        golden(self, "model.txt", model.describe(model.build(self.root)))

    def test_emit_writes_every_file(self):
        files = emit.emit(self.root, model.build(self.root), "MiniLib.xml", session_parameter="aToken")
        expected = sorted(os.path.relpath(p, os.path.join(GOLDEN, "emit"))
                          for p in glob.glob(os.path.join(GOLDEN, "emit", "**", "*.*"), recursive=True))
        if not UPDATE:
            self.assertEqual(sorted(files), expected)
        for path, text in files.items():
            with self.subTest(path):
                self.assertTrue(text.startswith("// generated from MiniLib.xml, do not edit\n"))
                golden(self, os.path.join("emit", path), text)


class BrokenDefinitions(unittest.TestCase):
    def test_each_fault_is_reported_with_its_place(self):
        cases = sorted(glob.glob(os.path.join(HERE, "broken", "*.xml")))
        self.assertTrue(cases)
        for case in cases:
            with self.subTest(os.path.basename(case)):
                with self.assertRaises(DefinitionError) as raised:
                    model.build(parse.parse(case))
                expected_path = case[:-len(".xml")] + ".error"
                if UPDATE:
                    with open(expected_path, "w", encoding="utf-8") as f:
                        f.write(str(raised.exception) + "\n")
                with open(expected_path, encoding="utf-8") as f:
                    self.assertEqual(str(raised.exception) + "\n", f.read())


if __name__ == "__main__":
    unittest.main()
