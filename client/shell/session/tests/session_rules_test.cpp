// The session's rules without a screen: the result check and the bounded status wait.
#include <gtest/gtest.h>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_status_wait.h"
#include "vexlib/server.h"

namespace vex::client {
namespace {

using contract::TResultCode;
using contract::TServerStatus;

// Prompts that record every text said and count waits instead of showing or sleeping.
class ScriptedPrompts : public Prompts {
 public:
  void SetStatus(const QString&) override {}
  bool AskConfirm(const QString& text) override { return Said(text); }
  bool AskAssistant(const QString& text, bool&) override { return Said(text); }
  void ShowError(const QString& text) override { Said(text); }
  void ShowMessage(const QString& text) override { Said(text); }
  void OpenAddress(const QString&) override {}
  void Wait(std::chrono::milliseconds) override { ++waits; }
  // Said keeps the text and answers true, so every confirmation and assistant question is answered
  // yes.
  bool Said(const QString& text) {
    said << text;
    return true;
  }
  QStringList said;
  int waits = 0;
};

TEST(ResultCheck, EachCodeAsTheCallerNeedsIt) {
  struct Case {
    TResultCode code;
    bool goes_on;
    QString told;
    int relogons;
  } cases[] = {
      {TResultCode::VEX_RESULT_OK, true, "", 0},
      {TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE, false, "Authentication Failure - please login.", 1},
      {TResultCode::VEX_RESULT_ACCESS_DENIED, false, "Access denied.", 0},
      {TResultCode::VEX_RESULT_PASSWORD_FAILURE, false, "The password given does not match the current password.", 0},
  };
  // Each case builds its own prompts and check so that texts and relogons do not carry over; the
  // relogon callback only counts.
  for (const Case& c : cases) {
    ScriptedPrompts prompts;
    int relogons = 0;
    const ResultCheck check(prompts, [&] { ++relogons; });
    EXPECT_EQ(check(c.code), c.goes_on) << int(c.code);
    EXPECT_EQ(prompts.said.join(""), c.told);
    EXPECT_EQ(relogons, c.relogons);
  }
  ScriptedPrompts prompts;
  // A null relogon suffices, since only an authentication failure would call it.
  EXPECT_THROW(ResultCheck(prompts, nullptr)(TResultCode::VEX_RESULT_ERROR), ServerError);
}

// A service whose ServerStatus answers from a script: each query takes the next answer, and the
// last answer repeats forever.
class StatusService : public contract::VexServiceBase {
 public:
  std::vector<TServerStatus> answers;
  TServerStatus ServerStatus() override {
    const TServerStatus next = answers.front();
    if (answers.size() > 1) answers.erase(answers.begin());
    return next;
  }
};

TEST(ServerStatusWait, AnUpgradeThatKeepsFailingEndsAfterABoundedWaitAndSaysWhy) {
  StatusService service;
  service.answers = {TServerStatus::SERVER_STATUS_PATCH_FAILED};
  ScriptedPrompts prompts;
  // Three queries are allowed with no pause. All three answer status 5, so two waits happen
  // between them and one error is said.
  EXPECT_EQ(ActionableServerStatus(service, prompts, {3, std::chrono::milliseconds(0)}), std::nullopt);
  EXPECT_EQ(prompts.waits, 2);
  ASSERT_EQ(prompts.said.size(), 1);
  EXPECT_TRUE(prompts.said[0].contains("could not bring its database up to date (server status 5) after 3 tries"));
}

TEST(ServerStatusWait, AnUpgradeThatSucceedsMeanwhileGoesOn) {
  StatusService service;
  // The first query reports a failed upgrade and the second answers NO_ADMIN, which the wait
  // returns without saying anything.
  service.answers = {TServerStatus::SERVER_STATUS_PATCH_FAILED, TServerStatus::SERVER_STATUS_NO_ADMIN};
  ScriptedPrompts prompts;
  EXPECT_EQ(ActionableServerStatus(service, prompts), TServerStatus::SERVER_STATUS_NO_ADMIN);
  EXPECT_TRUE(prompts.said.isEmpty());
}

}  // namespace
}  // namespace vex::client
