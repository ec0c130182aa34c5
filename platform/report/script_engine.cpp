/*
 * Runs report scripts in one Lua state per engine, with memory limited by a counting allocator and
 * time by an instruction-count hook. The constructor opens a reduced set of libraries, nils loader
 * and other globals, wraps setmetatable, exposes row and vars as tables whose reads go to the
 * current ScriptScope, and binds each host function as a global closure. Call compiles each
 * distinct code text once, keeps it in the registry and runs it under the hook; RunBand and
 * Evaluate build on Call. Callbacks reach State through a pointer kept in the Lua state's extra
 * space.
 */
#include "platform/report/script_engine.h"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vex::report {

namespace {
// The hook fires every 1000 instructions, so the count and the budget check advance in steps of
// that size.
constexpr int kHookStep = 1000;
}

struct ScriptEngine::State {
  lua_State* lua = nullptr;
  std::size_t used = 0;
  std::size_t limit = 0;
  std::int64_t budget = 0;
  std::int64_t executed = 0;
  const ScriptScope* scope = nullptr;
  std::vector<ScriptFunction> functions;
  // Keyed by the code text as given, so an expression reused on every row compiles once.
  std::map<std::string, int, std::less<>> compiled;  // code -> registry reference
};

namespace {

using State = ScriptEngine::State;

State& StateOf(lua_State* lua) { return **static_cast<State**>(lua_getextraspace(lua)); }

// Per Lua's allocator contract, a new_size of 0 frees and anything else reallocates; with a null
// block old_size is not a size, so old is taken as 0.
void* Allocate(void* user, void* block, std::size_t old_size, std::size_t new_size) {
  auto* state = static_cast<State*>(user);
  std::size_t old = block ? old_size : 0;
  if (new_size == 0) {
    std::free(block);
    state->used -= old;
    return nullptr;
  }
  // Only growth is checked. With a 1000 KB limit and 900 KB used, growing a block from 100 KB to
  // 300 KB would reach 1100 KB, so it fails and Lua raises a memory error. Shrinking always goes
  // ahead.
  if (new_size > old && state->used - old + new_size > state->limit) return nullptr;
  void* grown = std::realloc(block, new_size);
  // The count changes only when realloc succeeds.
  if (grown) state->used = state->used - old + new_size;
  return grown;
}

void CountInstructions(lua_State* lua, lua_Debug*) {
  State& state = StateOf(lua);
  state.executed += kHookStep;
  // executed grows a whole step at a time, so the stop comes at the first hook past the budget, up
  // to one step late.
  if (state.executed > state.budget) {
    // From now on every instruction fails, so a pcall in the script cannot swallow the stop.
    lua_sethook(lua, CountInstructions, LUA_MASKCOUNT, 1);
    luaL_error(lua, "the script ran past its instruction limit");
  }
}

void Push(lua_State* lua, const ScriptValue& value) {
  // monostate, and anything else, becomes nil.
  if (std::holds_alternative<bool>(value)) lua_pushboolean(lua, std::get<bool>(value));
  else if (std::holds_alternative<std::int64_t>(value)) lua_pushinteger(lua, std::get<std::int64_t>(value));
  else if (std::holds_alternative<double>(value)) lua_pushnumber(lua, std::get<double>(value));
  else if (std::holds_alternative<std::string>(value)) {
    const auto& text = std::get<std::string>(value);
    lua_pushlstring(lua, text.data(), text.size());
  } else lua_pushnil(lua);
}

ScriptValue Read(lua_State* lua, int index) {
  switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
      // Lua's integer subtype stays an int64; other numbers read as double.
      if (lua_isinteger(lua, index)) return static_cast<std::int64_t>(lua_tointeger(lua, index));
      return lua_tonumber(lua, index);
    case LUA_TSTRING: {
      std::size_t size = 0;
      const char* text = lua_tolstring(lua, index, &size);
      return std::string(text, size);
    }
    default: return std::monostate{};
  }
}

// Lua unwinds with longjmp: C++ objects live only inside the inner block, and the error text
// travels out in a plain buffer.
template <typename Work>
int Guarded(lua_State* lua, Work work) {
  // A plain buffer because luaL_error longjmps past C++ destructors. The message is copied out,
  // and the exception is gone, before the error is raised; longer messages are cut to 511
  // characters.
  char error[512] = {};
  int results = -1;
  try {
    // A negative count here stands for a caught exception.
    results = work();
  } catch (const std::exception& e) {
    std::strncpy(error, e.what(), sizeof error - 1);
  }
  if (results < 0) return luaL_error(lua, "%s", error);
  return results;
}

int CallFunction(lua_State* lua) {
  return Guarded(lua, [lua] {
    State& state = StateOf(lua);
    // The upvalue is the function's index in state.functions, fixed when its global was made.
    auto index = static_cast<std::size_t>(lua_tointeger(lua, lua_upvalueindex(1)));
    ScriptArgs args;
    for (int i = 1, n = lua_gettop(lua); i <= n; ++i) args.push_back(Read(lua, i));
    ScriptArgs results = state.functions.at(index)(args);
    // Makes sure the stack has room for every result before any is pushed.
    if (!lua_checkstack(lua, static_cast<int>(results.size()))) throw ScriptError("too many results");
    for (const ScriptValue& v : results) Push(lua, v);
    return static_cast<int>(results.size());
  });
}

template <ScriptValue (ScriptScope::*Get)(std::string_view) const>
int ScopeIndex(lua_State* lua) {
  return Guarded(lua, [lua] {
    State& state = StateOf(lua);
    std::size_t size = 0;
    const char* name = luaL_checklstring(lua, 2, &size);
    // Without a scope, every name reads as nil.
    Push(lua, state.scope ? (state.scope->*Get)(std::string_view(name, size)) : ScriptValue{});
    return 1;
  });
}

// A finalizer runs when the collector gets to its object, also outside any call and so outside
// the instruction budget: a metatable with __gc is refused, and only when set, since a __gc added
// to a metatable later never marks the object.
int SetMetatableWithoutFinalizer(lua_State* lua) {
  if (lua_istable(lua, 2) && lua_getfield(lua, 2, "__gc") != LUA_TNIL)
    return luaL_error(lua, "finalizers (__gc) are not allowed in report scripts");
  // Drops the __gc value just pushed and any extra arguments, then calls the saved setmetatable
  // with the table and the metatable.
  lua_settop(lua, 2);
  lua_pushvalue(lua, lua_upvalueindex(1));
  lua_insert(lua, 1);
  lua_call(lua, 2, 1);
  return 1;
}

// An empty table whose metatable's __index is the given function, so every read of a missing key
// goes to the scope.
void SetReadOnlyView(lua_State* lua, const char* global, lua_CFunction index) {
  lua_newtable(lua);
  lua_newtable(lua);
  lua_pushcfunction(lua, index);
  lua_setfield(lua, -2, "__index");
  lua_setmetatable(lua, -2);
  lua_setglobal(lua, global);
}

}  // namespace

std::string ScriptText(const ScriptValue& value) {
  if (std::holds_alternative<bool>(value)) return std::get<bool>(value) ? "True" : "False";
  if (std::holds_alternative<std::int64_t>(value)) return std::to_string(std::get<std::int64_t>(value));
  if (std::holds_alternative<double>(value)) {
    double d = std::get<double>(value);
    // A whole double below 1e15 prints without a fraction, so 3.0 gives "3"; other values use 15
    // significant digits, so 0.1 + 0.2 gives "0.3".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
  }
  if (std::holds_alternative<std::string>(value)) return std::get<std::string>(value);
  return {};
}

ScriptEngine::ScriptEngine(ScriptLimits limits, const ScriptFunctions& functions) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.limit = limits.memory_bytes;
  state.budget = limits.instructions_per_call;
  state.lua = lua_newstate(Allocate, &state);
  if (!state.lua) throw ScriptError("Report script: no memory for the script engine");
  lua_State* lua = state.lua;
  *static_cast<State**>(lua_getextraspace(lua)) = &state;
  const std::pair<const char*, lua_CFunction> libraries[] = {
      {LUA_GNAME, luaopen_base}, {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
      {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8}};
  for (const auto& [name, open] : libraries) {
    luaL_requiref(lua, name, open, 1);
    lua_pop(lua, 1);
  }
  // Setting these globals to nil removes the loaders of code and files, manual collector control,
  // and print.
  for (const char* unsafe : {"dofile", "loadfile", "load", "require", "collectgarbage", "print"}) {
    lua_pushnil(lua);
    lua_setglobal(lua, unsafe);
  }
  lua_getglobal(lua, "setmetatable");
  // The original setmetatable becomes the wrapper's upvalue.
  lua_pushcclosure(lua, SetMetatableWithoutFinalizer, 1);
  lua_setglobal(lua, "setmetatable");
  SetReadOnlyView(lua, "row", ScopeIndex<&ScriptScope::Field>);
  SetReadOnlyView(lua, "vars", ScopeIndex<&ScriptScope::Variable>);
  lua_newtable(lua);
  lua_setglobal(lua, "Report");
  for (const auto& [name, function] : functions) {
    state.functions.push_back(function);
    // The closure's upvalue is this function's index, which CallFunction uses to find it.
    lua_pushinteger(lua, static_cast<lua_Integer>(state.functions.size() - 1));
    lua_pushcclosure(lua, CallFunction, 1);
    lua_setglobal(lua, name.c_str());
  }
}

ScriptEngine::~ScriptEngine() { lua_close(state_->lua); }

void ScriptEngine::Call(const std::string& code, bool expression, int results) {
  State& state = *state_;
  lua_State* lua = state.lua;
  // Callbacks read the scope from State while this call runs.
  state.scope = scope_;
  auto compiled = state.compiled.find(code);
  if (compiled == state.compiled.end()) {
    std::string chunk = expression ? "return " + code : code;
    // Mode "t" accepts source text only, never precompiled chunks; an expression is compiled as
    // "return " plus its code, so "a + 1" yields a value.
    if (luaL_loadbufferx(lua, chunk.data(), chunk.size(), expression ? "=expression" : "=script", "t") != LUA_OK) {
      std::string message = lua_tostring(lua, -1);
      lua_pop(lua, 1);
      throw ScriptError("Report script: " + message);
    }
    // luaL_ref pops the compiled function and keeps it in the registry under the returned
    // reference.
    compiled = state.compiled.emplace(code, luaL_ref(lua, LUA_REGISTRYINDEX)).first;
  }
  lua_rawgeti(lua, LUA_REGISTRYINDEX, compiled->second);
  // The budget starts afresh for every call.
  state.executed = 0;
  lua_sethook(lua, CountInstructions, LUA_MASKCOUNT, kHookStep);
  // Band scripts ask for no results and Evaluate for one; lua_pcall pads a missing value with nil.
  int status = lua_pcall(lua, 0, results, 0);
  lua_sethook(lua, nullptr, 0, 0);
  if (status != LUA_OK) {
    std::string message = lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "script error";
    lua_pop(lua, 1);
    // A memory failure gets a fixed message, since Lua's own message may not have been allocated.
    if (status == LUA_ERRMEM) message = "the script ran out of its memory";
    throw ScriptError("Report script: " + message);
  }
}

BandScriptOutcome ScriptEngine::RunBand(const std::string& code) {
  lua_State* lua = state_->lua;
  // band and text are made new before every band script, so one band's settings never carry to the
  // next; visible starts true.
  lua_newtable(lua);
  lua_pushboolean(lua, 1);
  lua_setfield(lua, -2, "visible");
  lua_setglobal(lua, "band");
  lua_newtable(lua);
  lua_setglobal(lua, "text");
  Call(code, false, 0);
  BandScriptOutcome outcome;
  lua_getglobal(lua, "band");
  if (lua_istable(lua, -1)) {
    lua_getfield(lua, -1, "visible");
    // Only false hides the band; a removed field (nil) leaves it visible.
    outcome.visible = lua_isnil(lua, -1) || lua_toboolean(lua, -1);
    lua_pop(lua, 1);
  }
  lua_pop(lua, 1);
  lua_getglobal(lua, "text");
  if (lua_istable(lua, -1)) {
    lua_pushnil(lua);
    while (lua_next(lua, -2) != 0) {
      // Only string keys are read, and each value goes through ScriptText, so text.total = 12.0
      // yields "12".
      if (lua_type(lua, -2) == LUA_TSTRING)
        outcome.texts[lua_tostring(lua, -2)] = ScriptText(Read(lua, -1));
      lua_pop(lua, 1);
    }
  }
  lua_pop(lua, 1);
  return outcome;
}

ScriptValue ScriptEngine::Evaluate(const std::string& expression) {
  Call(expression, true, 1);
  // The single result is read and popped, so the stack is back where it was.
  ScriptValue value = Read(state_->lua, -1);
  lua_pop(state_->lua, 1);
  return value;
}

}  // namespace vex::report
