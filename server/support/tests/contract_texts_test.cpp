/*
 * Tests the contract-enum text helpers. ModuleCodeToStr names module codes 0 to 6 and gives
 * "Invalid module code" for the others tried; MessageActionToStatus maps reply, forward and resend
 * to their statuses, while send, queue and draft-only throw std::invalid_argument with a fixed
 * message.
 */
#include "server/support/contract_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vex {
namespace {

using contract::TMessageAction;
using contract::TMessageStatus;
using contract::TModuleCode;

struct ModuleCase {
  const char* name;
  int code;
  const char* text;
};

class ModuleCodeToStrTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleCodeToStrTest, NamesTheModule) {
  EXPECT_EQ(ModuleCodeToStr(static_cast<TModuleCode>(GetParam().code)), GetParam().text);
}

// Codes 7 and 12 are cast in from int to reach values outside the named modules and so the
// fallback text.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleCodeToStrTest,
                         ::testing::Values(ModuleCase{"Admin", 0, "Server Admin"},
                                           ModuleCase{"Soap", 1, "SOAP Developer"},
                                           ModuleCase{"Monitor", 2, "Monitor"},
                                           ModuleCase{"ReportLoom", 3, "Report Loom"},
                                           ModuleCase{"Calendar", 4, "Calendar"},
                                           ModuleCase{"HelpDesk", 5, "Help Desk"},
                                           ModuleCase{"Inventory", 6, "Inventory"},
                                           ModuleCase{"Reserved7", 7, "Invalid module code"},
                                           ModuleCase{"Reserved12", 12, "Invalid module code"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageActionToStatus, AnswersLeaveTheirStatus) {
  EXPECT_EQ(MessageActionToStatus(TMessageAction::MESSAGE_ACTION_REPLY),
            TMessageStatus::MESSAGE_STATUS_REPLIED);
  EXPECT_EQ(MessageActionToStatus(TMessageAction::MESSAGE_ACTION_FORWARD),
            TMessageStatus::MESSAGE_STATUS_FORWARDED);
  EXPECT_EQ(MessageActionToStatus(TMessageAction::MESSAGE_ACTION_RESEND),
            TMessageStatus::MESSAGE_STATUS_RESENT);
}

TEST(MessageActionToStatus, OtherActionsRaise) {
  for (const auto action : {TMessageAction::MESSAGE_ACTION_SEND, TMessageAction::MESSAGE_ACTION_QUEUE,
                            TMessageAction::MESSAGE_ACTION_DRAFT_ONLY}) {
    // ADD_FAILURE runs only when the call returns; an exception of any type other than
    // std::invalid_argument escapes the catch and fails the test as well.
    try {
      MessageActionToStatus(action);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "No message status associated with this action");
    }
  }
}

}  // namespace
}  // namespace vex
