// Constants of the dataset stream shared by its writer and reader (layout in vex/data/stream.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vex::data {

inline constexpr std::string_view kStreamMagic = "VXDS";
inline constexpr std::uint16_t kStreamVersion = 1;
inline constexpr std::size_t kEntryCountOffset = 6;
inline constexpr std::uint8_t kEntryDataset = 1;
inline constexpr std::uint8_t kEntryDelta = 2;
inline constexpr std::uint8_t kDatasetSchemaOnly = 1;

inline std::size_t NullBitmapBytes(std::size_t field_count) { return (field_count + 7) / 8; }

}  // namespace vex::data
