/*
 * Fetches one Networks row through a RecordItem that has no update, and copies it into the
 * lib::Network a scan runs on, deciphering the password on the way.
 */
#include "client/inventory/networks/scan_network_record.h"

#include "client/inventory/networks/field_text.h"
#include "client/inventory/networks/network_password.h"
#include "client/shell/session/record_item.h"

namespace vex::client {
namespace {

// Null integer fields read as 0, so a domain row gets the range 0 to 0.
std::int32_t Int(const data::Value& value) { return value.IsNull() ? 0 : value.AsInt32(); }

}  // namespace

std::optional<lib::Network> LoadScanNetwork(ServerAccess& access, const ResultCheck& check, std::int32_t id,
                                            int thread_max) {
  RecordItem row("Networks", access, check,
                 {.fetch = [](contract::IVexService& service, const std::string& token, std::int32_t network,
                              contract::TResultCode& code) { return service.GetNetwork(token, network, "", code); },
                  .update = {}});
  if (!row.Open(id)) return std::nullopt;
  lib::Network network;
  network.Id = id;
  network.NetType = static_cast<lib::NetworkType>(Int(row.Get("NetType")));
  network.RemoteName = TextOf(row.Get("RemoteName"));
  network.Authority = TextOf(row.Get("Authority"));
  // LocationId alone stays unset when it is null, instead of becoming 0.
  if (!row.Get("LocationId").IsNull()) network.LocationId = row.Get("LocationId").AsInt32();
  network.UserName = TextOf(row.Get("UserName"));
  network.Password = DecipherNetworkPassword(TextOf(row.Get("Password")));
  network.RangeStart = Int(row.Get("RangeStart"));
  network.RangeEnd = Int(row.Get("RangeEnd"));
  // ThreadMax comes from the caller, not from the row.
  network.ThreadMax = thread_max;
  return network;
}

}  // namespace vex::client
