/*
 * Tests the script engine from outside, through Evaluate for expressions and RunBand for band
 * scripts. A fixed scope supplies row fields and variables, and bound C++ functions return any
 * number of values. The engine is expected to report every refusal as ScriptError, whether it is a
 * thrown C++ exception, a missing field, a syntax error, a blocked library or a broken limit.
 * After a limit stops a script, the same engine must still evaluate later calls.
 */
#include <gtest/gtest.h>

#include "platform/report/script_engine.h"

namespace vex::report {
namespace {

// Returns text for row.Name and an integer for row.Cpu, and throws for any other field, which
// row.Missing below expects as ScriptError. Every variable reads 2.5, so vars.total * 2 is 5.0.
class FixedScope : public ScriptScope {
 public:
  ScriptValue Field(std::string_view name) const override {
    if (name == "Name") return std::string("web1");
    if (name == "Cpu") return std::int64_t{4};
    throw std::runtime_error("no column " + std::string(name));
  }
  ScriptValue Variable(std::string_view) const override { return 2.5; }
};

TEST(ScriptEngine, ReadsRowsVariablesAndBoundFunctions) {
  // Twice doubles its first integer argument, and Split returns three values, so select('#',
  // Split()) counts 3. Fails throws, to show that a C++ exception comes back as ScriptError.
  ScriptFunctions functions{
      {"Twice", [](const ScriptArgs& a) { return ScriptArgs{std::get<std::int64_t>(a.at(0)) * 2}; }},
      {"Split", [](const ScriptArgs&) { return ScriptArgs{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}}; }},
      {"Fails", [](const ScriptArgs&) -> ScriptArgs { throw std::runtime_error("no such property"); }},
  };
  ScriptEngine engine({}, functions);
  FixedScope scope;
  engine.SetScope(&scope);
  // row.Cpu is 4 and Twice makes it 8, so the concatenation gives "web1:8".
  EXPECT_EQ(engine.Evaluate("row.Name .. ':' .. Twice(row.Cpu)"), ScriptValue(std::string("web1:8")));
  EXPECT_EQ(engine.Evaluate("vars.total * 2"), ScriptValue(5.0));
  EXPECT_EQ(engine.Evaluate("select('#', Split())"), ScriptValue(std::int64_t{3}));
  // Cpu 4 is above 2, so the band is hidden, and text.Title collects 'x' .. 4 as "x4".
  BandScriptOutcome outcome = engine.RunBand("if row.Cpu > 2 then band.visible = false end text.Title = 'x' .. row.Cpu");
  EXPECT_FALSE(outcome.visible);
  EXPECT_EQ(outcome.texts.at("Title"), "x4");
  EXPECT_THROW(engine.Evaluate("Fails()"), ScriptError);
  EXPECT_THROW(engine.Evaluate("row.Missing"), ScriptError);
  EXPECT_THROW(engine.Evaluate("1 +"), ScriptError);
}

TEST(ScriptEngine, HasNoFileProcessOsOrModuleAccess) {
  ScriptEngine engine({}, {});
  for (const char* name : {"io", "os", "package", "debug", "require", "dofile", "loadfile", "load", "collectgarbage"})
    EXPECT_EQ(engine.Evaluate(std::string("type(") + name + ")"), ScriptValue(std::string("nil"))) << name;
  EXPECT_THROW(engine.RunBand("os.execute('touch /tmp/vex-report-escape')"), ScriptError);
}

TEST(ScriptEngine, StopsRunawayScriptsAndCapsMemory) {
  // The memory cap is 4 << 20, which is 4 MiB, and each call gets 100,000 instructions. Each
  // runaway case below must break one of these limits.
  ScriptEngine engine({.memory_bytes = 4u << 20, .instructions_per_call = 100'000}, {});
  // The pcall case requires that the script cannot catch the stop and carry on. The string.rep
  // case asks for 64 MiB, far past the 4 MiB cap.
  const char* runaway[] = {
      "while true do end",
      "while true do pcall(function() while true do end end) end",
      "local t = {} for i = 1, 1e9 do t[i] = i end",
      "local s = string.rep('x', 64 * 1024 * 1024)",
  };
  for (const char* code : runaway) EXPECT_THROW(engine.RunBand(code), ScriptError) << code;
  EXPECT_EQ(engine.Evaluate("1 + 1"), ScriptValue(std::int64_t{2}));  // the engine stays usable
}

// A finalizer would run whenever the collector reaches its object, outside any call's budget;
// the engine's own end would run it with no budget at all.
TEST(ScriptEngine, RefusesFinalizers) {
  ScriptEngine engine({.instructions_per_call = 100'000}, {});
  EXPECT_THROW(engine.RunBand("setmetatable({}, {__gc = function() while true do end end})"), ScriptError);
  EXPECT_THROW(engine.RunBand("local mt = {} mt.__gc = function() while true do end end setmetatable({}, mt)"),
               ScriptError);
  // A metatable without __gc still works, so only finalizers are refused.
  EXPECT_EQ(engine.Evaluate("setmetatable({}, {__index = {a = 7}}).a"), ScriptValue(std::int64_t{7}));
}

}  // namespace
}  // namespace vex::report
