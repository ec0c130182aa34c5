/*
 * Tests CheckTemplate, which takes a parsed template, the tables a view may name and a data
 * source, and throws TemplateError with the place of a problem. The source is an in-memory
 * dictionary that answers each built query with the columns of one of two tables. That lets
 * column, link, criterion and order checks run without a database. Each failing case builds a
 * small template with Letter and looks for a fragment of the expected message. The page checks
 * compare where components and bands end with a 203.20 mm right margin and the height a page
 * leaves for a band.
 */
#include <gtest/gtest.h>

#include "memory_source.h"
#include "platform/report/template_check.h"

namespace vex::report {
namespace {

using testing::MemorySource;
using testing::MemoryTable;
using testing::ReadTestFile;

// These are the only tables a view's "table" may name, so a view on qmSecrets is refused.
constexpr std::string_view kCheckedTables[] = {"qmMachines", "qmMachinesSoftware"};

// The columns of the two tables; a statement naming "broken" fails as a database would.
MemorySource Dictionary() {
  // Chooses its answer by searching the SQL text. The qmMachinesSoftware test must come before the
  // default, because that name also contains "qmMachines". No rows are returned, since the check
  // only needs column names and kinds.
  return MemorySource([](const BuiltQuery& q) {
    using enum ValueKind;
    if (q.sql.find("broken") != std::string::npos) throw std::runtime_error("column \"broken\" does not exist");
    if (q.sql.find("qmMachinesSoftware") != std::string::npos)
      return MemoryTable{{{"MachineId", kInteger}, {"Product", kText}}, {}};
    return MemoryTable{{{"Id", kInteger}, {"Site", kText}, {"MachineName", kText}, {"Memory", kInteger},
                        {"Audited", kBoolean}, {"Notes", kText}},
                       {}};
  });
}

// Wraps the views and the main section in the outer object with format "vex-report" and version 1,
// which ParseTemplate requires.
std::string Letter(const std::string& views, const std::string& section) {
  return R"({"format":"vex-report","version":1,"name":"T","dataViews":[)" + views + R"(],"section":)" + section + "}";
}

// The master view; kSoftware below links to it from its MachineId to the master's Id.
constexpr char kMachines[] = R"({"name":"m","table":"qmMachines"})";
constexpr char kSoftware[] =
    R"({"name":"s","table":"qmMachinesSoftware","link":{"masterField":"Id","detailField":"MachineId"}})";

TEST(TemplateCheck, APrintableTemplatePasses) {
  MemorySource data = Dictionary();
  // Passing means CheckTemplate returns without throwing, so no EXPECT is needed.
  CheckTemplate(ParseTemplate(ReadTestFile("templates/groups_totals.json")), kCheckedTables, data);
  // The sub-report sits at x 100, and its fields span 0 to 50 and 50 to 103.2, so it ends exactly
  // at the 203.2 mm margin and must be accepted.
  CheckTemplate(ParseTemplate(Letter(std::string(kMachines) + "," + kSoftware, R"({"dataView":"m",
      "variables":[{"name":"n","aggregate":"sum","field":"Memory"}],
      "pageFooter":{"height":5,"components":[{"type":"variable","source":"n","width":203.2,"height":5}]},
      "detail":{"height":5,"components":[{"type":"subReport","x":100,"section":{"dataView":"s",
        "detail":{"height":5,"components":[{"type":"field","source":"MachineName","width":50,"height":5},
                                           {"type":"field","source":"Product","x":50,"width":53.2,"height":5}]}}}]}})")),
                kCheckedTables, data);
}

TEST(TemplateCheck, RefusesWhatWouldNotPrintAndNamesThePlace) {
  // The first case ends at 150 + 60 = 210 mm. In the second, a 30 mm page header cuts the 266.70
  // mm a band may have down to 236.70, and y 200 + height 40 = 240 exceeds it. In the sub-report
  // case, x 180 shifts a field of width 30 to 210 mm, and the message names each nested place
  // along the way.
  const std::pair<std::string, std::string> cases[] = {
      {Letter(kMachines, R"({"dataView":"m","detail":{"components":[
          {"type":"field","name":"Name","source":"MachineName","x":150,"width":60,"height":5}]}})"),
       "section band detail component Name: it ends 210.00 mm from the left margin, past the right margin at 203.20 mm"},
      {Letter(kMachines, R"({"dataView":"m","pageHeader":{"height":30},"detail":{"components":[
          {"type":"label","text":"tall","y":200,"height":40}]}})"),
       "section band detail component label: it ends 240.00 mm below its band's top, more than the 236.70 mm"},
      {Letter(kMachines, R"({"dataView":"m","summary":{"height":270}})"),
       "section band summary: its height of 270.00 mm is more than the 266.70 mm a page has for it"},
      {Letter(std::string(kMachines) + "," + kSoftware, R"({"dataView":"m","detail":{"components":[
          {"type":"subReport","name":"software","x":180,"section":{"dataView":"s","detail":{"components":[
            {"type":"field","source":"Product","width":30,"height":5}]}}}]}})"),
       "section band detail component software sub-report band detail component field: it ends 210.00 mm"},
      {Letter(kMachines, R"({"dataView":"m","detail":{"components":[{"type":"memo","source":"Remarks","width":50}]}})"),
       "section band detail component memo: no column \"Remarks\" in data view m"},
      {Letter(kMachines, R"({"dataView":"m","groups":[{"name":"region","field":"Region"}]})"),
       "section group region: no column \"Region\" in data view m"},
      {Letter(kMachines, R"({"dataView":"m","variables":[{"name":"cpu","field":"Cores"}]})"),
       "section variable cpu: no column \"Cores\""},
      {Letter(kMachines, R"({"dataView":"m","pageFooter":{"components":[{"type":"variable","source":"total"}]}})"),
       "section band pageFooter component variable: no variable \"total\""},
      {Letter(R"({"name":"v","table":"qmSecrets"})", R"({"dataView":"v"})"),
       "data view v: \"qmSecrets\" is not a table of the dictionary"},
      {Letter(R"({"name":"v","sql":"SELECT 1; DELETE FROM qmMachines"})", R"({"dataView":"v"})"),
       "data view v: the statement must be one SELECT"},
      {Letter(R"({"name":"v","sql":"SELECT broken FROM qmMachines"})", R"({"dataView":"v"})"),
       "data view v: column \"broken\" does not exist"},
      {Letter(R"({"name":"v","table":"qmMachines","criteria":[{"field":"Make","value":"HP"}]})", R"({"dataView":"v"})"),
       "data view v: the criterion on \"Make\" names no column of the view"},
      {Letter(R"({"name":"v","table":"qmMachines","orderBy":[{"field":"Make"}]})", R"({"dataView":"v"})"),
       "data view v: the order names \"Make\", no column of the view"},
      {Letter(std::string(kMachines) + R"(,{"name":"s","table":"qmMachinesSoftware","link":{"masterField":"Id","detailField":"PcId"}})",
              R"({"dataView":"m","detail":{"components":[{"type":"subReport","section":{"dataView":"s"}}]}})"),
       "data view s: the link's \"detailField\" PcId is no column of the view"},
      {Letter(std::string(kMachines) + R"(,{"name":"s","table":"qmMachinesSoftware","link":{"masterField":"PcId","detailField":"MachineId"}})",
              R"({"dataView":"m","detail":{"components":[{"type":"subReport","section":{"dataView":"s"}}]}})"),
       "data view s: the link's \"masterField\" PcId is no column of the master"},
  };
  // Each case gets a fresh source. A case that does not throw is a failure, and a thrown
  // TemplateError must contain the expected fragment.
  for (const auto& [text, message] : cases) {
    MemorySource data = Dictionary();
    try {
      CheckTemplate(ParseTemplate(text), kCheckedTables, data);
      ADD_FAILURE() << "passed: " << message;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vex::report
