// generated from MiniLib.xml, do not edit
// The service interface MiniService: one operation per contract operation, in
// definition order. Implemented by the client proxy and by the server's service object.
//
// Parameter forms, chosen so ownership is plain:
//   in      scalars by value (String as const std::string&); objects (structs, arrays,
//           Binary) as const T*, null for absent; the callee only reads them.
//   out     T& for scalars; std::unique_ptr<T>& for objects, which the callee fills (null
//           for absent). The proxy empties out objects before it sends anything.
//   in-out  T& for scalars; std::shared_ptr<T>& for objects: the callee may replace the
//           pointer with a new object, but never changes the object that was passed in, so
//           a caller that keeps its own shared_ptr keeps its object valid and unchanged.
//           When the answer carries no object the variable keeps the one that was sent.
//   result  scalars by value; objects as std::unique_ptr<T>, null when absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vexlib/types.h"

namespace vex::contract {

inline constexpr std::string_view kLibraryName = "MiniLib";
inline constexpr std::string_view kLibraryGuid = "{11111111-2222-3333-4444-555555555555}";
inline constexpr std::string_view kServiceName = "MiniService";
inline constexpr std::string_view kServiceGuid = "{22222222-3333-4444-5555-666666666666}";
inline constexpr std::string_view kInterfaceGuid = "{33333333-4444-5555-6666-777777777777}";

class IMiniService {
 public:
  virtual ~IMiniService() = default;

  virtual bool Ping() = 0;
  virtual TStatus SaveItem(const std::string& aToken, std::shared_ptr<TItem>& aItem, std::int32_t& aCount, std::int64_t& aId) = 0;
  virtual std::unique_ptr<rpc::Binary> GetPicture(const std::string& aName, const rpc::Binary* aPicture, std::unique_ptr<TTags>& aTags, double& aWhen) = 0;
  virtual bool SetOptions(const std::string& aToken, const TOptions* aOptions) = 0;
};

}  // namespace vex::contract
