// Writes a throw-away self-signed certificate and its key for the TLS tests.
#pragma once

#include <filesystem>

namespace vex::host::testing {

struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path private_key;
};

CertificateFiles WriteSelfSignedCertificate(const std::filesystem::path& folder);

}  // namespace vex::host::testing
