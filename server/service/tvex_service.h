// The service object: one per pooled slot (or per call beyond the pool), activated around each
// call. It is composed of its areas, each overriding only its own operations of the generated
// base in its own folder (server/service/<area>/); an area class derives the same two virtual
// bases and joins the list below. What the areas declare (datasets, commands, handlers, the
// generic data operations' rows) is listed in service_areas.cpp.
#pragma once

#include "server/dispatch/remote_data_module.h"
#include "server/service/core/data_operations_area.h"
#include "server/service/core/first_run_area.h"
#include "server/service/core/logon_area.h"
#include "server/service/core/profile_area.h"
#include "server/service/core/search_area.h"
#include "server/service/core/settings_area.h"
#include "server/service/core/shares_area.h"
#include "server/service/core/status_area.h"
#include "server/service/core/user_lists_area.h"
#include "server/service/core/users_area.h"
#include "server/service/helpdesk/helpdesk_area.h"
#include "server/service/inventory/inventory_area.h"
#include "server/service/mail/mail_area.h"
#include "server/service/mail/message_area.h"
#include "server/service/people/people_area.h"
#include "server/service/reports/reports_area.h"

namespace vex::service {

class TVexService final : public DataOperationsArea,
                          public LogonArea,
                          public StatusArea,
                          public FirstRunArea,
                          public ProfileArea,
                          public SearchArea,
                          public SettingsArea,
                          public SharesArea,
                          public UserListsArea,
                          public UsersArea,
                          public HelpDeskArea,
                          public InventoryArea,
                          public MailArea,
                          public MessageArea,
                          public PeopleArea,
                          public ReportsArea,
                          public dispatch::RemoteDataModule {
 public:
  explicit TVexService(ServiceEnvironment& environment) : context_(environment) {}

  void Activate(const dispatch::CallContext& call) override { context_.Activate(call); }
  void Deactivate() noexcept override { context_.Deactivate(); }

 protected:
  ServiceContext& Context() override { return context_; }

 private:
  ServiceContext context_;
};

}  // namespace vex::service
