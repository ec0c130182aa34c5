// A desk with every list, logged on as the administrator of the vexserverd (over HTTP on
// loopback) that the tests of one suite share.
#pragma once

#include <gtest/gtest.h>

#include "client/shell/lists/deskhub_lists.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {

class ServedDeskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServedServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  ServedDeskTest() {
    EXPECT_TRUE(LogonAttempt(desk_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_->Address()), kAdmin, kAdminPassword, false}));
  }

  inline static ServedServer* server_ = nullptr;
  ClientDesk desk_{server_->Address()};
  QuietPrompts prompts_;
  ResultCheck check_{prompts_, nullptr};
  DeskhubLists lists_{desk_.access, check_};
};

}  // namespace vex::client::testing
