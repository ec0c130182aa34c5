// Reads arbitrary bytes as a template, checks it as installing does, and renders it to PDF and
// HTML in memory over generated rows. A template that cannot print must be refused with a
// TemplateError or ScriptError; anything else that escapes (a crash, a sanitizer report, an
// exception of another kind) is a fault. Rows, script budgets and the output are kept small so
// that one input renders in milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/report/report_renderer.h"
#include "platform/report/template_check.h"

namespace {

using namespace vex::report;

constexpr std::string_view kTables[] = {"qmMachines", "qmMachinesSoftware", "qmHelpcalls"};
constexpr std::size_t kMaxOutput = 4u << 20;
constexpr int kMaxRows = 300;  // over every view of one run

struct OutputFull {};

// Every statement answers the same columns; a master's rows are twelve, a linked view's three.
class GeneratedSource : public DataSource {
 public:
  std::unique_ptr<RowCursor> Open(const BuiltQuery& query) override {
    return std::make_unique<Cursor>(*this, query.params.empty() ? 12 : 3);
  }

 private:
  class Cursor : public RowCursor {
   public:
    Cursor(GeneratedSource& source, int rows) : source_(source), rows_(rows) {}
    const std::vector<Column>& Columns() const override { return kColumns; }
    bool Next(Row& row) override {
      if (next_ == rows_ || source_.rows_ == kMaxRows) return false;
      ++source_.rows_;
      int i = next_++;
      row = {std::to_string(i), "Site " + std::to_string(i / 4), "pc-" + std::to_string(i),
             std::to_string(i * 1024 - 5000), i % 2 ? "t" : "f",
             i % 5 == 0 ? Cell() : Cell(std::string(static_cast<std::size_t>(i) * 40, 'w') + " <b>note</b>\nend"),
             "2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + " 10:00:00", "1234.5"};
      return true;
    }

   private:
    inline static const std::vector<Column> kColumns = {
        {"Id", ValueKind::kInteger},   {"Site", ValueKind::kText},    {"MachineName", ValueKind::kText},
        {"Memory", ValueKind::kInteger}, {"Audited", ValueKind::kBoolean}, {"Notes", ValueKind::kText},
        {"LastAudited", ValueKind::kDateTime}, {"Price", ValueKind::kNumber}};
    GeneratedSource& source_;
    int rows_, next_ = 0;
  };

  int rows_ = 0;
};

void Render(const Template& report, OutputKind kind) {
  GeneratedSource data;
  ReportRun run;
  run.tables = kTables;
  run.data = &data;
  run.limits = {.memory_bytes = 8u << 20, .instructions_per_call = 200'000};
  std::size_t written = 0;
  try {
    RenderReport(report, run, kind, [&](std::string_view bytes) {
      written += bytes.size();
      if (written > kMaxOutput) throw OutputFull{};
    });
  } catch (const TemplateError&) {
  } catch (const ScriptError&) {
  } catch (const OutputFull&) {
  }
}

}  // namespace

// fontconfig keeps its process-wide configuration until exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  Template report;
  try {
    report = ParseTemplate(std::string_view(reinterpret_cast<const char*>(bytes), size));
  } catch (const TemplateError&) {
    return 0;
  }
  // A template refused at installation may have been stored before: it must not harm a run.
  try {
    GeneratedSource data;
    CheckTemplate(report, kTables, data);
  } catch (const TemplateError&) {
  }
  Render(report, OutputKind::kPdf);
  Render(report, OutputKind::kHtml);
  return 0;
}
