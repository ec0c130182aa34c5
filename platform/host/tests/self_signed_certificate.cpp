#include "platform/host/tests/self_signed_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vex::host::testing {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Throws rather than answering null, so the PEM writers never get a null file; each file closes
// when its temporary pointer dies, at the end of the statement that writes it.
std::unique_ptr<FILE, FileCloser> open_for_writing(const std::filesystem::path& path) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
  if (!file) throw std::runtime_error("cannot write " + path.string());
  return file;
}

}  // namespace

CertificateFiles WriteSelfSignedCertificate(const std::filesystem::path& folder) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  if (!key || !certificate) throw std::runtime_error("cannot make a test certificate");
  // The value 2 means X.509 v3, since the field counts from zero.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer is the subject itself, which makes the certificate self-signed; signing comes last
  // so it covers every field set above.
  X509_set_issuer_name(certificate.get(), name);
  if (!X509_sign(certificate.get(), key.get(), EVP_sha256()))
    throw std::runtime_error("cannot sign the test certificate");

  CertificateFiles files{folder / "host.crt", folder / "host.key"};
  PEM_write_X509(open_for_writing(files.certificate).get(), certificate.get());
  PEM_write_PrivateKey(open_for_writing(files.private_key).get(), key.get(), nullptr, nullptr, 0,
                       nullptr, nullptr);
  return files;
}

}  // namespace vex::host::testing
