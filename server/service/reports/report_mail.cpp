#include "server/service/reports/report_mail.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "server/service/mail/outgoing_mail.h"
#include "server/support/temp_file.h"

namespace vex::service {

namespace {

std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

class TemporaryFile {
 public:
  TemporaryFile() : path_(NewTempFileName()) {}
  ~TemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

  void Write(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw std::runtime_error("Cannot write the temporary file " + path_);
  }

 private:
  const std::string path_;
};

}  // namespace

bool MailReportToUser(ServiceContext& context, const std::string& report_name, const std::vector<std::uint8_t>& pdf) {
  if (MailableCaller(context) == nullptr) return true;
  const TemporaryFile file;
  file.Write(pdf);
  const std::string name = OneLine(report_name);
  return MailFileToUser(context, {file.Path(), name + ".PDF", name, "Report attached: " + name});
}

}  // namespace vex::service
