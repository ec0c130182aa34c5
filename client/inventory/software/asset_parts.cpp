/*
 * Decides from an asset's stored type which editors and report lines apply: media for types 1 and
 * 2, a licence for types 0 and 2.
 */
#include "client/inventory/software/asset_parts.h"

namespace vex::client {

namespace {

constexpr int kLicenceOnly = 0;
constexpr int kMediaOnly = 1;
constexpr int kLicenceAndMedia = 2;
constexpr int kUserLicence = 0;

}  // namespace

AssetParts AssetPartsOf(const data::Value& asset_type, const data::Value& licence_type) {
  AssetParts parts;
  if (asset_type.IsNull()) return parts;
  const std::int32_t type = asset_type.AsInt32();
  parts.media = type == kMediaOnly || type == kLicenceAndMedia;
  parts.licence = type == kLicenceOnly || type == kLicenceAndMedia;
  // A count needs a licence and a user licence type. For example, type 2 with a Null licence type
  // gives media and licence but no count.
  parts.licence_count = parts.licence && !licence_type.IsNull() && licence_type.AsInt32() == kUserLicence;
  return parts;
}

}  // namespace vex::client
