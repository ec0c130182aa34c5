// generated from MiniLib.xml, do not edit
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
