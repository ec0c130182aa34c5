// The server's refusals of a change another user made, in the program's language: each record the
// server may name, a user's rights and groups, and what became of a help call.
#include "client/shell/session/refusal_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "client/shell/session/error_text.h"
#include "platform/rpc/errors.h"
#include "server/service/core/helpcall_fate.h"
#include "server/service/schema/record_kinds.h"
#include "vex/data/field_update.h"

namespace vex::client::testing {
namespace {

class RefusalTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(french_.load(QStringLiteral(":/i18n/vexdeskhub_fr.qm")));
    QCoreApplication::installTranslator(&french_);
  }
  void TearDown() override { QCoreApplication::removeTranslator(&french_); }

  QTranslator french_;
};

TEST_F(RefusalTextTest, EveryRecordTheServerNamesIsToldInFrench) {
  for (const service::RecordKind& kind : service::RecordKinds()) {
    const std::string record = service::ThisRecord(kind.table);
    for (const auto& sentence : {data::ChangedMeanwhileMessage, data::ArchivedMeanwhileMessage,
                                 data::GoneMeanwhileMessage}) {
      const QString told = RefusalText(sentence(record));
      EXPECT_TRUE(told.startsWith("Un autre utilisateur a ")) << told.toStdString();
      EXPECT_FALSE(told.contains("This ")) << told.toStdString();
    }
  }
}

TEST_F(RefusalTextTest, AUsersRightsAndGroupsAreToldInFrench) {
  EXPECT_EQ(RefusalText(data::UserListChangedMeanwhileMessage("This user's rights")),
            QString::fromUtf8("Un autre utilisateur a modifié les droits de cet utilisateur depuis leur ouverture\u00a0: "
                              "rouvrez l'utilisateur et saisissez de nouveau vos modifications"));
  EXPECT_TRUE(RefusalText(data::UserListChangedMeanwhileMessage("This user's groups")).contains("les groupes"));
  EXPECT_EQ(RefusalText("Something else went wrong"), "Something else went wrong") << "other texts as they came";
}

// A merge of a call another user merged away meanwhile, or of one never there, is refused in the
// server's words of what became of the call; the program tells them in French, numbers and all.
TEST_F(RefusalTextTest, WhatBecameOfAHelpCallIsToldInFrench) {
  using Fate = service::HelpcallFate;
  const char* const merged = "L'appel d'assistance 10003 a été fusionné dans l'appel d'assistance 10004";
  const struct {
    Fate fate;
    std::string french;
  } cases[] = {
      {{10003, std::nullopt, Fate::State::kMissing}, "Il n'existe pas d'appel d'assistance 10003"},
      {{10003, 10004, Fate::State::kLive}, merged},
      {{10003, 10004, Fate::State::kDeleted}, std::string(merged) + ", qui a été supprimé"},
      {{10003, 10004, Fate::State::kMissing}, std::string(merged) + ", qui n'existe plus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fate.Text());
    EXPECT_EQ(UserErrorText(rpc::ServerException("DataError", c.fate.Text())), QString::fromStdString(c.french));
  }
  const std::string longer = cases[1].fate.Text() + ": the message was not moved";
  EXPECT_EQ(RefusalText(longer), QString::fromStdString(longer)) << "a sentence that goes on stays as it came";
}

}  // namespace
}  // namespace vex::client::testing
