"""Stage 2: checks the merged definition and builds the model the emitters read: enums,
structs with their inherited fields and stream order, arrays, operations, event sinks."""

import re
from dataclasses import dataclass, field

SCALARS = ("String", "Integer", "Int64", "Boolean", "DateTime", "Binary")
FLAGS = {"In": "in", "Out": "out", "InOut": "inout"}
GROUPS = ("Enums", "Monitor")
APPENDS = ("Add", "AddItem")
# Members every generated struct inherits; a field must not hide them.
RESERVED_MEMBERS = {"Type", "Assign", "Clone", "WriteFields", "ReadFields", "kType"}
CPP_KEYWORDS = set(
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t "
    "char32_t class compl concept const consteval constexpr constinit const_cast continue co_await "
    "co_return co_yield decltype default delete do double dynamic_cast else enum explicit export "
    "extern false float for friend goto if inline int long mutable namespace new noexcept not "
    "not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires "
    "return short signed sizeof static static_assert static_cast struct switch template this "
    "thread_local throw true try typedef typeid typename union unsigned using virtual void "
    "volatile wchar_t while xor xor_eq".split())
_IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")


@dataclass
class TypeRef:
    name: str
    kind: str  # a scalar name, or "enum", "struct", "array"
    target: object = None  # the EnumDef, StructDef or ArrayDef

    @property
    def is_object(self):
        return self.kind in ("Binary", "struct", "array")


@dataclass
class EnumDef:
    name: str
    group: str
    size: int
    names: list  # by ordinal, "" for a reserved ordinal

    def named(self):
        return [(i, n) for i, n in enumerate(self.names) if n]


@dataclass
class Field:
    name: str
    type: TypeRef
    auto_create: bool = False  # of the struct that declares the field first
    # Added to the contract after its first callers were written: it travels after the other
    # fields, and a message that ends before it leaves it absent.
    appended: bool = False


@dataclass
class StructDef:
    name: str
    auto_create: bool
    doc: str
    ancestor_name: str
    declared: list  # Fields as the definition lists them, redeclarations included
    ancestor: "StructDef" = None
    own_fields: list = field(default_factory=list)  # fields new in this class
    all_fields: list = field(default_factory=list)  # ancestors' first, declaration order
    descendants: list = field(default_factory=list)  # in definition order, all levels

    def stream_order(self):
        """By name, the appended fields after the others."""
        return sorted(self.all_fields, key=lambda f: (f.appended, stream_key(f.name)))

    def has_appended(self):
        """Whether an object of this class, or of one derived from it, has an appended field."""
        return any(f.appended for s in [self] + self.descendants for f in s.all_fields)


@dataclass
class ArrayDef:
    name: str
    element: TypeRef
    appends: list


@dataclass
class Param:
    name: str
    type: TypeRef
    flag: str  # "in", "out", "inout"


@dataclass
class Operation:
    name: str
    position: int
    result: TypeRef  # None for an event
    params: list


@dataclass
class EventSink:
    name: str
    uid: str
    interface_uid: str
    doc: str
    operations: list


@dataclass
class Model:
    library: str
    library_uid: str
    version: str
    service: str
    service_uid: str
    interface_uid: str
    enums: list
    structs: list  # definition order
    arrays: list
    operations: list
    reserved: list  # positions
    sinks: list

    def structs_by_dependency(self):
        """Definition order, except that an ancestor always comes before its descendants."""
        done, order = set(), []

        def visit(s):
            if s.name in done:
                return
            if s.ancestor:
                visit(s.ancestor)
            done.add(s.name)
            order.append(s)

        for s in self.structs:
            visit(s)
        return order


def stream_key(name):
    """Byte-wise comparison with bit 5 of each byte cleared; a prefix sorts first."""
    return bytes(b & ~0x20 for b in name.encode("utf-8"))


def build(root):
    return _Builder(root).model


class _Builder:
    def __init__(self, root):
        self.types = {}
        self.element_nodes = {}  # (struct, field): the Element node
        sections = {child.tag: child for child in root.children}
        for tag in ("Services", "Structs", "Arrays", "Enums"):
            if tag not in sections:
                root.fail(f"Library has no {tag}")
        enums = [self._enum(n) for n in sections["Enums"].children]
        struct_nodes = sections["Structs"].children
        array_nodes = sections["Arrays"].children
        structs = [self._declare(n, StructDef(n.attrs["Name"], self._auto_create(n), n.attrs.get("Doc", ""),
                                              n.attrs.get("Ancestor", ""), [])) for n in struct_nodes]
        arrays = [self._declare(n, ArrayDef(n.attrs["Name"], None, [])) for n in array_nodes]
        for s, node in zip(structs, struct_nodes):
            self._struct_fields(s, node)
        for a, node in zip(arrays, array_nodes):
            self._array(a, node)
        self.struct_nodes = {n.attrs["Name"]: n for n in struct_nodes}
        self.resolved = set()
        for s in structs:
            self._inherit(s)
        for s in structs:
            ancestor = s.ancestor
            while ancestor:
                ancestor.descendants.append(s)
                ancestor = ancestor.ancestor
        service, interface, operations, reserved = self._service(sections["Services"])
        sink_section = sections.get("EventSinks")
        sinks = [self._sink(n) for n in sink_section.children] if sink_section else []
        self._unique(sink_section.children if sink_section else [], "event sink")
        self._check_appended(structs, arrays, operations, sinks)
        self.model = Model(root.attrs["Name"], root.attrs["UID"], root.attrs["Version"],
                           service.attrs["Name"], service.attrs["UID"], interface.attrs["UID"],
                           enums, structs, arrays, operations, reserved, sinks)

    # Names and types

    def _name(self, node, what):
        name = node.attrs["Name"]
        if not _IDENTIFIER.match(name) or name in CPP_KEYWORDS:
            node.fail(f'{what} name "{name}" is not a valid identifier')
        return name

    def _declare(self, node, definition):
        name = self._name(node, node.tag)
        if name in SCALARS:
            node.fail(f'{node.label()}: the name of a scalar type cannot be redefined')
        if name in self.types:
            node.fail(f'{node.label()}: the type name is already defined')
        self.types[name] = definition
        return definition

    def _type(self, node, name, what):
        if name in SCALARS:
            return TypeRef(name, name)
        definition = self.types.get(name)
        if definition is None:
            node.fail(f'{node.label()}: unknown type "{name}" of {what}')
        kind = {EnumDef: "enum", StructDef: "struct", ArrayDef: "array"}[type(definition)]
        return TypeRef(name, kind, definition)

    def _unique(self, nodes, what, owner=None):
        seen = set()
        for n in nodes:
            name = n.attrs.get("Name")
            if name is None:
                continue
            if name in seen:
                n.fail(f'duplicate {what} "{name}"' + (f" in {owner.label()}" if owner else ""))
            seen.add(name)

    @staticmethod
    def _integer(node, attr, low, high):
        text = node.attrs[attr]
        if not re.fullmatch(r"[0-9]+", text) or not low <= int(text) <= high:
            node.fail(f'{node.label()}: {attr} "{text}" must be a whole number from {low} to {high}')
        return int(text)

    # Enums

    def _enum(self, node):
        definition = self._declare(node, None)
        group = node.attrs["Group"]
        if group not in GROUPS:
            node.fail(f'{node.label()}: Group "{group}" must be one of {", ".join(GROUPS)}')
        self._unique(node.children, "value", node)
        if not node.children:
            node.fail(f"{node.label()} has no values")
        by_ordinal = {}
        for value in node.children:
            self._name(value, "EnumValue")
            ordinal = self._integer(value, "Ordinal", 0, 255)
            if ordinal in by_ordinal:
                value.fail(f'{value.label()}: ordinal {ordinal} is already used by "{by_ordinal[ordinal]}"')
            by_ordinal[ordinal] = value.attrs["Name"]
        size = max(by_ordinal) + 1
        if "Size" in node.attrs:
            size = self._integer(node, "Size", size, 256)
        definition = EnumDef(node.attrs["Name"], group, size, [by_ordinal.get(i, "") for i in range(size)])
        self.types[definition.name] = definition
        return definition

    # Structs and arrays

    @staticmethod
    def _auto_create(node):
        value = node.attrs["AutoCreateParams"]
        if value not in ("0", "1"):
            node.fail(f'{node.label()}: AutoCreateParams "{value}" must be 0 or 1')
        return value == "1"

    def _struct_fields(self, s, node):
        self._unique(node.children, "field", node)
        for element in node.children:
            name = self._name(element, "Element")
            if name in RESERVED_MEMBERS:
                element.fail(f'{element.label()}: the field name is reserved')
            field_type = self._type(element, element.attrs["DataType"], "the field")
            appended = element.attrs.get("Appended", "0")
            if appended not in ("0", "1"):
                element.fail(f'{element.label()}: Appended "{appended}" must be 0 or 1')
            if appended == "1" and field_type.is_object:
                element.fail(f'{element.label()}: an appended element holds a scalar or an enum, '
                             f'not "{field_type.name}"')
            s.declared.append(Field(name, field_type, appended=appended == "1"))
            self.element_nodes[(s.name, name)] = element

    def _inherit(self, s, visiting=frozenset()):
        if s.name in self.resolved:
            return
        node = self.struct_nodes[s.name]
        if s.name in visiting:
            node.fail(f"{node.label()}: the ancestors form a cycle")
        if s.ancestor_name:
            ancestor = self.types.get(s.ancestor_name)
            if not isinstance(ancestor, StructDef):
                node.fail(f'{node.label()}: unknown ancestor "{s.ancestor_name}"')
            self._inherit(ancestor, visiting | {s.name})
            s.ancestor = ancestor
        inherited = {f.name: f for f in s.ancestor.all_fields} if s.ancestor else {}
        s.all_fields = list(s.ancestor.all_fields) if s.ancestor else []
        for f in s.declared:
            if f.name in inherited:
                if inherited[f.name].type.name != f.type.name:
                    node.fail(f'{node.label()}: field "{f.name}" redeclared with type "{f.type.name}" '
                              f'over "{inherited[f.name].type.name}"')
                continue
            f.auto_create = s.auto_create
            s.own_fields.append(f)
            s.all_fields.append(f)
        self.resolved.add(s.name)

    def _array(self, a, node):
        a.element = self._type(node, node.attrs["ElementType"], "the elements")
        if a.element.kind not in ("Integer", "Binary", "enum", "struct"):
            node.fail(f'{node.label()}: elements must be Integer, Binary, an enum or a struct, '
                      f'not "{a.element.name}"')
        a.appends = node.attrs["Append"].split()
        for append in a.appends:
            if append not in APPENDS:
                node.fail(f'{node.label()}: Append "{append}" must be among {", ".join(APPENDS)}')
        if "Add" in a.appends and a.element.kind != "struct":
            node.fail(f"{node.label()}: Add needs struct elements")

    # Appended elements

    def _check_appended(self, structs, arrays, operations, sinks):
        """A reader knows an appended field is absent only when the message ends before it, so an
        object that may hold one travels only as the last value of its messages."""
        def fail(s, where):
            field = next(f for c in [s] + s.descendants for f in c.all_fields if f.appended)
            owner = next(c for c in [s] + s.descendants if field in c.own_fields)
            self.element_nodes[(owner.name, field.name)].fail(
                f'Element "{field.name}": an appended element travels last, so "{s.name}" can only be the last '
                f'value of a message, not {where}')

        for s in structs:
            for f in s.own_fields:
                if f.type.kind == "struct" and f.type.target.has_appended():
                    fail(f.type.target, f'field "{f.name}" of "{s.name}"')
        for a in arrays:
            if a.element.kind == "struct" and a.element.target.has_appended():
                fail(a.element.target, f'the elements of "{a.name}"')
        for op in operations + [e for sink in sinks for e in sink.operations]:
            request = [p for p in op.params if p.flag in ("in", "inout")]
            response = [p for p in op.params if p.flag in ("out", "inout")]
            for values in (request, response):
                for p in values[:-1]:
                    if p.type.kind == "struct" and p.type.target.has_appended():
                        fail(p.type.target, f'parameter "{p.name}" of {op.name}')
            if op.result and op.result.kind == "struct" and op.result.target.has_appended() and response:
                fail(op.result.target, f"the result of {op.name}")

    # Operations and event sinks

    def _service(self, services):
        if len(services.children) != 1:
            services.fail("Services must hold exactly one Service")
        service = services.children[0]
        if not service.children:
            service.fail(f"{service.label()} has no Interface")
        interface = service.children[0]
        if not interface.children:
            interface.fail(f"{interface.label()} has no Operations")
        nodes = interface.children[0].children
        self._unique(nodes, "operation")
        operations, reserved, last = [], [], 0
        for node in nodes:
            position = self._integer(node, "Position", 1, 65535) if "Position" in node.attrs else None
            if position is None:
                node.fail(f"{node.label()}: missing attribute Position")
            if position <= last:
                node.fail(f"{node.label()}: position {position} does not follow position {last}")
            last = position
            if node.tag == "Reserved":
                reserved.append(position)
                continue
            if "Result" not in node.attrs:
                node.fail(f"{node.label()}: missing attribute Result")
            operations.append(Operation(self._name(node, "Operation"), position,
                                        self._type(node, node.attrs["Result"], "the result"),
                                        self._params(node, FLAGS)))
        return service, interface, operations, reserved

    def _params(self, node, flags):
        self._unique(node.children, "parameter", node)
        params = []
        for p in node.children:
            name = self._name(p, "Parameter")
            if name == "Result":
                p.fail(f'{p.label()}: "Result" names the result and cannot name a parameter')
            flag = p.attrs["Flag"]
            if flag not in flags:
                p.fail(f'{p.label()}: Flag "{flag}" must be one of {", ".join(flags)}')
            params.append(Param(name, self._type(p, p.attrs["DataType"], "the parameter"), flags[flag]))
        return params

    def _sink(self, node):
        self._unique(node.children, "operation", node)
        operations = []
        for op in node.children:
            for attr in ("Position", "Result"):
                if attr in op.attrs:
                    op.fail(f"{op.label()}: an event has no {attr}")
            operations.append(Operation(self._name(op, "Operation"), 0, None, self._params(op, {"In": "in"})))
        return EventSink(self._name(node, "EventSink"), node.attrs["UID"], node.attrs["InterfaceUID"],
                         node.attrs.get("Doc", ""), operations)


def describe(model):
    """A plain-text account of the model, one line per fact, for golden files."""
    lines = [f"library {model.library} {model.library_uid} version {model.version}",
             f"service {model.service} {model.service_uid} interface {model.interface_uid}"]
    for e in model.enums:
        values = ", ".join(f"{i} {n or '-'}" for i, n in enumerate(e.names))
        lines.append(f"enum {e.name} group {e.group} size {e.size}: {values}")
    for s in model.structs:
        ancestor = f" : {s.ancestor.name}" if s.ancestor else ""
        kind = "auto-create" if s.auto_create else "plain"
        lines.append(f"struct {s.name}{ancestor} {kind}")
        lines.append("  fields: " + ", ".join(f"{f.name} {f.type.name}" + (" appended" if f.appended else "")
                                              for f in s.all_fields))
        lines.append("  stream: " + " ".join(f.name for f in s.stream_order()))
    for a in model.arrays:
        lines.append(f"array {a.name} of {a.element.name} ({a.element.kind}) append: {' '.join(a.appends) or '-'}")
    entries = [(op.position, _describe_operation(op)) for op in model.operations]
    entries += [(p, f"{p} reserved") for p in model.reserved]
    lines += [text for _, text in sorted(entries)]
    for sink in model.sinks:
        lines.append(f"sink {sink.name} {sink.uid} interface {sink.interface_uid}")
        lines += [f"  {_describe_operation(op)}" for op in sink.operations]
    return "\n".join(lines) + "\n"


def _describe_operation(op):
    params = ", ".join(f"{p.flag} {p.name} {p.type.name}" for p in op.params)
    result = f" -> {op.result.name}" if op.result else ""
    position = f"{op.position} " if op.position else ""
    return f"{position}{op.name}({params}){result}"
