// The server's refusals of a change another user made, in the program's language: each record the
// server may name, and a user's rights and groups.
#include "client/shell/session/refusal_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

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

}  // namespace
}  // namespace vex::client::testing
