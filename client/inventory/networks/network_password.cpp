/*
 * Wraps the credential cipher with the network key and turns its CredentialError into a plain
 * result: none when enciphering fails, an empty string when deciphering fails.
 */
#include "client/inventory/networks/network_password.h"

#include "vex/lib/credential_cipher.h"

namespace vex::client {

std::optional<std::string> EncipherNetworkPassword(const std::string& password) {
  try {
    return lib::EncipherCredential(password, lib::CipherKeys{}.networkKey);
  } catch (const lib::CredentialError&) {
    return std::nullopt;
  }
}

std::string DecipherNetworkPassword(const std::string& stored) {
  try {
    return lib::DecipherCredential(stored, lib::CipherKeys{}.networkKey);
  } catch (const lib::CredentialError&) {
    return {};
  }
}

}  // namespace vex::client
