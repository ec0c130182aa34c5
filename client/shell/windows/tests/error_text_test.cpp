// The user's sentence for an upload the server stopped as too slow, in English and in French.
#include "client/shell/session/error_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "platform/rpc/errors.h"

namespace vex::client::testing {
namespace {

const rpc::ChannelError kCutAt65536("HTTP request to http://server/VexServer.dll/BIN was cut off",
                                    rpc::ChannelError::Kind::kTooSlow, 65536);
const rpc::ChannelError kCutUnsaid("HTTP request to http://server/VexServer.dll/BIN was cut off",
                                   rpc::ChannelError::Kind::kTooSlow);

class ErrorTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    QCoreApplication::removeTranslator(&french_);
    QLocale::setDefault(QLocale::c());
  }

  QTranslator french_;
};

TEST_F(ErrorTextTest, AnUploadStoppedAsTooSlowNamesTheServersWholeBodyRate) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UserErrorText(kCutAt65536),
            "The upload to the server was too slow for its \"Whole Body Rate\" of 65,536 bytes a second, and the "
            "server stopped it. Try again over a faster connection; if it keeps happening, tell your administrator.");
  EXPECT_EQ(UserErrorText(kCutUnsaid),
            "The upload to the server was too slow, and the server stopped it. Try again over a faster connection; "
            "if it keeps happening, tell your administrator.");
}

TEST_F(ErrorTextTest, AnUploadStoppedAsTooSlowIsToldInFrench) {
  ASSERT_TRUE(french_.load(QStringLiteral(":/i18n/vexdeskhub_fr.qm")));
  QCoreApplication::installTranslator(&french_);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(UserErrorText(kCutAt65536),
            QString::fromUtf8("L'envoi au serveur a été trop lent pour son «\u00a0Whole Body Rate\u00a0» de "
                              "65\u202f536 octets par seconde, et le serveur l'a interrompu. Réessayez avec une "
                              "connexion plus rapide\u00a0; si le problème persiste, prévenez votre administrateur."));
  EXPECT_EQ(UserErrorText(kCutUnsaid),
            QString::fromUtf8("L'envoi au serveur a été trop lent, et le serveur l'a interrompu. Réessayez avec une "
                              "connexion plus rapide\u00a0; si le problème persiste, prévenez votre administrateur."));
}

}  // namespace
}  // namespace vex::client::testing
