// Event scripts and expressions of a template in Lua, sandboxed: the base, string, table, math
// and utf8 libraries without file, process, OS, module or loader access; each call stops after
// an instruction budget and the state's memory is capped. One engine serves one run, so the
// functions bound to it (the caller's own, for instance) are never shared between runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vex::report {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using ScriptValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using ScriptArgs = std::vector<ScriptValue>;
// Answers its results (a procedure with var parameters answers several); raises any
// std::exception to stop the script with its message.
using ScriptFunction = std::function<ScriptArgs(const ScriptArgs& args)>;
using ScriptFunctions = std::map<std::string, ScriptFunction, std::less<>>;

struct ScriptLimits {
  std::size_t memory_bytes = 32u << 20;
  std::int64_t instructions_per_call = 5'000'000;
};

// What a script reads as `row.<column>` and `vars.<variable>`.
class ScriptScope {
 public:
  virtual ~ScriptScope() = default;
  virtual ScriptValue Field(std::string_view name) const = 0;
  virtual ScriptValue Variable(std::string_view name) const = 0;
};

// What a band's script decided: whether the band prints, and texts for named components.
struct BandScriptOutcome {
  bool visible = true;
  std::map<std::string, std::string, std::less<>> texts;
};

std::string ScriptText(const ScriptValue& value);

class ScriptEngine {
 public:
  // The functions become globals; a script passes the global `Report` where a function's
  // first parameter is the report.
  ScriptEngine(ScriptLimits limits, const ScriptFunctions& functions);
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  void SetScope(const ScriptScope* scope) { scope_ = scope; }

  // A band's script: it may set `band.visible = false` and `text.<component> = ...`.
  BandScriptOutcome RunBand(const std::string& code);
  // An expression's value ("return" is implied).
  ScriptValue Evaluate(const std::string& expression);

  struct State;

 private:
  void Call(const std::string& code, bool expression, int results);

  std::unique_ptr<State> state_;
  const ScriptScope* scope_ = nullptr;
};

}  // namespace vex::report
