// The help desk's operations beyond the generic ones its declarations list as rows, one class
// per family, which the service object derives from as one.
#pragma once

#include "server/service/helpdesk/customer_area.h"
#include "server/service/helpdesk/helpcall_area.h"
#include "server/service/helpdesk/knowledge_base_area.h"
#include "server/service/helpdesk/start_page_area.h"
#include "server/service/helpdesk/support_area.h"

namespace vex::service {

class HelpDeskArea : public HelpcallArea,
                     public KnowledgeBaseArea,
                     public SupportArea,
                     public CustomerArea,
                     public StartPageArea {};

}  // namespace vex::service
