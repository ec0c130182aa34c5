// generated from MiniLib.xml, do not edit
// The echo service: for each operation, the result and then every out parameter, in
// definition order, take a copy of the first in parameter of the same type that no earlier
// target took. In-out scalars come back changed (Boolean negated, numbers plus one, String
// with "*" appended, enum the next named value); in-out objects come back as they arrived.
// A target without such an input
// gets a marker when it is a scalar (String: its name, "Result" for the result; Integer: the
// operation's position; Int64: the position shifted left by 32; Boolean: true; DateTime:
// the position plus 0.5; enum: its last named value) and stays absent when it is an object.
#pragma once

#include "vexlib/server.h"

namespace vex::contract::testing {

class EchoService final : public MiniServiceBase {
 public:
  bool Ping() override;
  TStatus SaveItem(const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&) override;
  std::unique_ptr<rpc::Binary> GetPicture(const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&) override;
  bool SetOptions(const std::string&, const TOptions*) override;
};

}  // namespace vex::contract::testing
