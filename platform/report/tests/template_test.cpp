/*
 * Tests ParseTemplate on its own. It checks that a template's JSON becomes sections, groups,
 * variables, bands and nested sub-reports in the model. It also checks that malformed or
 * unprintable text throws TemplateError with a recognizable message. WithSection wraps a data-view
 * list and a main section in the required format and version fields. Nested stacks sub-reports to
 * probe the depth limit and the guard against very deep JSON.
 */
#include <gtest/gtest.h>

#include "platform/report/template_model.h"

namespace vex::report {
namespace {

std::string WithSection(const std::string& views, const std::string& section) {
  return R"({"format":"vex-report","version":1,"name":"T","dataViews":[)" + views + R"(],"section":)" + section + "}";
}

TEST(Template, ReadsBandsGroupsVariablesAndSubReports) {
  Template t = ParseTemplate(WithSection(
      R"({"name":"m","table":"qmMachines","orderBy":[{"field":"Site"}]},
         {"name":"s","sql":"SELECT 1 AS MachineId","link":{"masterField":"Id","detailField":"MachineId"}})",
      R"({"dataView":"m","groups":[{"name":"site","field":"Site","newPage":true,
           "header":{"height":6,"components":[{"type":"field","source":"Site"}]}}],
          "variables":[{"name":"n","aggregate":"count","reset":"site"}],
          "pageFooter":{"height":5,"components":[{"type":"system","source":"PageNofM"}]},
          "detail":{"height":5,"components":[{"type":"subReport","x":10,"section":{"dataView":"s"}}]}})"));
  EXPECT_EQ(t.main.groups.at(0).field, "Site");
  EXPECT_TRUE(t.main.groups[0].new_page);
  EXPECT_EQ(t.main.variables.at(0).aggregate, Aggregate::kCount);
  // True because a system component shows PageNofM.
  EXPECT_TRUE(t.UsesPageCount());
  ASSERT_TRUE(t.main.detail.components.at(0).section);
  EXPECT_EQ(t.main.detail.components[0].section->data_view, "s");
  // QueryView gives the main section's view m here, not the linked sub-report view s.
  EXPECT_EQ(t.QueryView()->name, "m");
}

// A section whose detail holds a sub-report, `depth` times inside each other.
std::string Nested(int depth) {
  // For depth 1 this gives {"detail":{"components":[{"type":"subReport","section":{}}]}}, so the
  // innermost section is empty.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"detail":{"components":[{"type":"subReport","section":)";
    close += "}]}}";
  }
  return open + "{}" + close;
}

TEST(Template, ReadsSubReportsAsDeepAsAllowedAndContinuedHeaders) {
  Template t = ParseTemplate(WithSection("", Nested(kMaxSubReportDepth)));
  int depth = 0;
  // Follows the first detail component down and stops at the innermost empty section, so the count
  // equals the nesting depth.
  for (const Section* s = &t.main; !s->detail.components.empty(); s = s->detail.components[0].section.get()) ++depth;
  EXPECT_EQ(depth, kMaxSubReportDepth);

  t = ParseTemplate(WithSection(R"({"name":"m","table":"qmMachines"})",
                                R"({"dataView":"m","groups":[{"name":"site","field":"Site",
                                    "continuedHeader":{"height":5,"components":[{"type":"label","text":"more"}]}}]})"));
  // A group may have only a continued header; its ordinary header then stays absent.
  EXPECT_TRUE(t.main.groups.at(0).continued_header.present);
  EXPECT_FALSE(t.main.groups[0].header.present);
}

TEST(Template, RefusesWhatCannotPrint) {
  // Criterion operator codes run from 0 to 13, so 14 is refused. The logo case passes base64
  // decoding but fails the PNG check. Nested(5000) and the 100,000 brackets trip a general nesting
  // guard, whose message differs from the sub-report limit of kMaxSubReportDepth.
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "not a JSON object"},
      {R"({"format":"other","version":1})", "not a report template"},
      {R"({"format":"vex-report","version":2,"section":{}})", "unsupported version"},
      {WithSection("", R"({"detail":{"components":[{"type":"sparkle"}]}})"), "unknown \"type\""},
      {WithSection("", R"({"detail":{"components":[{"type":"field"}]}})"), "\"source\" is required"},
      {WithSection("", R"({"detail":{"components":[{"type":"system","source":"Weather"}]}})"), "unknown system variable"},
      {WithSection("", R"({"dataView":"missing"})"), "no data view named"},
      {WithSection(R"({"name":"v","table":"t","sql":"SELECT 1"})", "{}"), "either \"table\" or \"sql\""},
      {WithSection(R"({"name":"v","table":"t","link":{"masterField":"a","detailField":"b"}})", R"({"dataView":"v"})"),
       "only a sub-report's view is linked"},
      {WithSection(R"({"name":"v","table":"t","criteria":[{"operator":14,"field":"a"}]})", "{}"), "code from 0 to 13"},
      {WithSection("", R"({"variables":[{"name":"x","field":"a","reset":"nogroup"}]})"), "names no group"},
      {WithSection("", R"({"detail":{"components":[{"type":"image","png":"!!"}]}})"), "bad base64"},
      {WithSection("", R"({"detail":{"components":[{"type":"image","name":"logo","png":"bm90IGEgcG5n"}]}})"),
       "section band detail component logo: the image is not a PNG"},
      {WithSection("", Nested(kMaxSubReportDepth + 1)), "sub-reports are nested deeper than 10 levels"},
      {WithSection("", Nested(5000)), "nested deeper than any template can be"},
      {WithSection("", std::string(100000, '[') + std::string(100000, ']')), "nested deeper than any template can be"},
  };
  // Any text that parses is a failure; a TemplateError must contain the expected fragment.
  for (const auto& [text, message] : cases) {
    try {
      ParseTemplate(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vex::report
