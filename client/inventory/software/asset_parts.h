// Which parts of a software asset apply to it: the media (type and barcode) for media, the
// licence (type) for licences, and the licence count for a user licence only. The asset window
// shows and the reports print the same parts.
#pragma once

#include "vex/data/value.h"

namespace vex::client {

struct AssetParts {
  bool media = false;
  bool licence = false;
  bool licence_count = false;
};

// By the asset's "AssetType" and "LicenseType"; Null types have no part.
AssetParts AssetPartsOf(const data::Value& asset_type, const data::Value& licence_type);

}  // namespace vex::client
