"""Stage 3: every generated file, by its path below the output folder."""

from . import emit_definition, emit_enums, emit_events, emit_registry, emit_server, emit_service, emit_testing, emit_types
from .cpp import header
from .parse import to_xml

_VEXLIB_H = """\
// The generated service contract: include this one header.
#pragma once

#include "vexlib/definition.h"
#include "vexlib/enums.h"
#include "vexlib/events.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"
#include "vexlib/server.h"
#include "vexlib/service.h"
#include "vexlib/types.h"
"""


def emit(root, model, source, session_parameter=None):
    """`session_parameter` names the parameter that carries the caller's session token."""
    files = {"vexlib.h": header(source) + _VEXLIB_H}
    files.update(emit_definition.emit(to_xml(root), source))
    for emitter in (emit_enums, emit_types, emit_service, emit_events, emit_registry, emit_testing):
        files.update(emitter.emit(model, source))
    files.update(emit_server.emit(model, source, session_parameter))
    return {f"vexlib/{path}": text for path, text in files.items()}
