/*
 * Writes report templates straight into the catalog and runs them through the service. A minimal
 * template wraps one SQL query, folders and items are inserted with plain SQL, and generated
 * output comes back as text. It also digs one cell out of a shipped licence report.
 */
#include "server/service/tests/support/stored_reports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/tests/render_support.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

std::string QueryTemplate(const std::string& sql) {
  // `sql` is spliced into a JSON string unescaped, so it must not hold double quotes or
  // backslashes.
  return R"j({"format":"vex-report","version":1,"name":"Q","dataViews":[{"name":"v","sql":")j" + sql +
         R"j("}],"section":{"dataView":"v","detail":{"height":6,"components":[{"type":"field","source":"v","width":100,"height":5}]}}})j";
}

std::int32_t NewReportFolder(const std::string& catalog) {
  // Answers the new folder's Id, parsed from the RETURNING value.
  return std::stoi(QueryValue(catalog, "INSERT INTO rb_folder (folder_name, parent_id) VALUES ('R', 0) RETURNING Id"));
}

std::int32_t StoreTemplate(const std::string& catalog, std::int32_t folder, const std::string& json) {
  std::string quoted = json;
  // Doubles each single quote for the SQL literal; at += 2 steps past both. "it's" finds a quote
  // at 2, becomes "it''s", and the search resumes at 4.
  for (std::size_t at = 0; (at = quoted.find('\'', at)) != std::string::npos; at += 2) quoted.insert(at, 1, '\'');
  return std::stoi(QueryValue(catalog,
                              "INSERT INTO rb_item (folder_id, item_name, item_type, template, modified) "
                              "VALUES (" +
                                  std::to_string(folder) + ", 'T', 1, convert_to('" + quoted +
                                  "', 'UTF8'), LOCALTIMESTAMP) RETURNING Id"));
}

std::string GeneratedText(contract::IVexService& service, const std::string& token, std::int32_t id,
                          contract::TOutputStyle style) {
  // Any exception becomes its message and a null output becomes "", so the caller always compares
  // text.
  try {
    std::unique_ptr<rpc::Binary> out;
    EXPECT_EQ(service.GenerateReport(token, id, nullptr, style, out), contract::TResultCode::VEX_RESULT_OK);
    return out ? std::string(out->data.begin(), out->data.end()) : std::string();
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::int32_t ShippedReportId(const std::string& catalog, const std::string& name) {
  // `name` goes into the SQL unquoted, so it must hold no single quote.
  return std::stoi(QueryValue(catalog, "SELECT i.Id FROM rb_item i JOIN rb_folder f ON f.Id = i.folder_id "
                                       "WHERE f.folder_name = 'Standard Reports' AND i.item_name = '" + name + "'"));
}

std::string LicenceReportInstalls(contract::IVexService& service, const std::string& token, const std::string& catalog,
                                  const std::string& product) {
  const std::vector<std::string> texts = report::testing::HtmlTexts(
      GeneratedText(service, token, ShippedReportId(catalog, "Software licences against installs")));
  // A row shows the product, its version, its licences and its installs, in that order.
  const auto row = std::find(texts.begin(), texts.end(), product);
  // With texts […, "Office", "16", "5", "7"], row[3] is "7". An absent product, or fewer than
  // three texts after it, gives "".
  return texts.end() - row > 3 ? row[3] : std::string();
}

}  // namespace vex::service::testing
