// The generic data operations: every operation that no area overrides reaches one Serve
// overload per signature, which answers it from the row an area declared for it (see
// data_operation_rows.h); an operation without a row, or whose row does not fit the
// signature, stays unimplemented.
#pragma once

#include "server/service/core/data_operation_rows.h"
#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class DataOperationsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;
  using Filters = contract::TqmFilterCriteriaList;

  Binary GetDatasetSchema(const std::string& DatasetName) override;

 protected:
  template <class Signature>
  using Name = contract::OperationName<Signature>;
  using DeleteName = Name<Code(const std::string&, const std::string&)>;
  using ListName = Name<Binary(const std::string&, Code&)>;
  using RowName = Name<Binary(const std::string&, std::int32_t, Code&)>;
  using PageName =
      Name<Binary(const std::string&, std::int32_t, std::int32_t, const std::string&, const Filters*, std::int32_t&, Code&)>;
  using ParameterPageName = Name<Binary(const std::string&, std::int32_t, std::int32_t, std::int32_t, const std::string&,
                                        const Filters*, std::int32_t&, Code&)>;
  using UnfilteredPageName =
      Name<Binary(const std::string&, std::int32_t, std::int32_t, std::int32_t, const std::string&, std::int32_t&, Code&)>;
  using ApplyName = Name<Binary(const std::string&, const rpc::Binary*, Code&)>;
  using InsertName = Name<Binary(const std::string&, const rpc::Binary*, std::int32_t&, Code&)>;

  using VexServiceBase::Serve;
  Code Serve(DeleteName operation, const std::string& token, const std::string& ids) override;
  Binary Serve(ListName operation, const std::string& token, Code& result) override;
  Binary Serve(RowName operation, const std::string& token, std::int32_t id, Code& result) override;
  Binary Serve(PageName operation, const std::string& token, std::int32_t page, std::int32_t size,
               const std::string& order, const Filters* filters, std::int32_t& total, Code& result) override;
  Binary Serve(ParameterPageName operation, const std::string& token, std::int32_t parameter, std::int32_t page,
               std::int32_t size, const std::string& order, const Filters* filters, std::int32_t& total,
               Code& result) override;
  Binary Serve(UnfilteredPageName operation, const std::string& token, std::int32_t parameter, std::int32_t page,
               std::int32_t size, const std::string& order, std::int32_t& total, Code& result) override;
  Binary Serve(ApplyName operation, const std::string& token, const rpc::Binary* delta, Code& result) override;
  Binary Serve(InsertName operation, const std::string& token, const rpc::Binary* delta, std::int32_t& id,
               Code& result) override;

 private:
  // The operation's row when it is of that kind, else null.
  const DataOperationRow* RowOf(std::string_view operation, DataOperationKind kind);
};

}  // namespace vex::service
