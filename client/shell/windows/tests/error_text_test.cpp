// The user's sentences for an upload the server stopped as too slow and for the requests its host
// refused before reading them, in English and in French.
#include "client/shell/session/error_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "platform/rpc/errors.h"

namespace vex::client::testing {
namespace {

// A too-slow cut-off that carries the server's rate. The English text groups it as 65,536, and the
// French text groups it with narrow no-break spaces.
const rpc::ChannelError kCutAt65536("HTTP request to http://server/VexServer.dll/BIN was cut off",
                                    rpc::ChannelError::Kind::kTooSlow, 65536);
// The same cut-off with no rate, which gives the shorter sentence without a figure.
const rpc::ChannelError kCutUnsaid("HTTP request to http://server/VexServer.dll/BIN was cut off",
                                   rpc::ChannelError::Kind::kTooSlow);

// Restores the language after each test, because both the installed translator and the default
// locale are process-wide.
class ErrorTextTest : public ::testing::Test {
 protected:
  // Leaves the next test in the C locale with no French translator. Removing a translator that was
  // never installed only returns false.
  void TearDown() override {
    QCoreApplication::removeTranslator(&french_);
    QLocale::setDefault(QLocale::c());
  }

  // A member of the fixture, so it lives as long as it stays installed in the application.
  QTranslator french_;
};

TEST_F(ErrorTextTest, AnUploadStoppedAsTooSlowNamesTheServersWholeBodyRate) {
  // Numbers are grouped by the default locale, so the locale is set before the expectations.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UserErrorText(kCutAt65536),
            "The upload to the server was too slow for its \"Whole Body Rate\" of 65,536 bytes a second, and the "
            "server stopped it. Try again over a faster connection; if it keeps happening, tell your administrator.");
  EXPECT_EQ(UserErrorText(kCutUnsaid),
            "The upload to the server was too slow, and the server stopped it. Try again over a faster connection; "
            "if it keeps happening, tell your administrator.");
}

TEST_F(ErrorTextTest, AnUploadStoppedAsTooSlowIsToldInFrench) {
  // The French messages come from the compiled translation in the resources. A failed load stops
  // the test before any comparison is made against untranslated text.
  ASSERT_TRUE(french_.load(QStringLiteral(":/i18n/vexdeskhub_fr.qm")));
  QCoreApplication::installTranslator(&french_);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // French typography: guillemets with no-break spaces around the quoted name, and a no-break
  // space before the semicolon.
  EXPECT_EQ(UserErrorText(kCutAt65536),
            QString::fromUtf8("L'envoi au serveur a été trop lent pour son «\u00a0Whole Body Rate\u00a0» de "
                              "65\u202f536 octets par seconde, et le serveur l'a interrompu. Réessayez avec une "
                              "connexion plus rapide\u00a0; si le problème persiste, prévenez votre administrateur."));
  EXPECT_EQ(UserErrorText(kCutUnsaid),
            QString::fromUtf8("L'envoi au serveur a été trop lent, et le serveur l'a interrompu. Réessayez avec une "
                              "connexion plus rapide\u00a0; si le problème persiste, prévenez votre administrateur."));
}

// Each refusal of the host in each language: what the server said, never a broken connection.
TEST_F(ErrorTextTest, TheHostsRefusalsAreToldInTheUsersLanguage) {
  // Loaded once here; the loop installs and removes it for each case.
  ASSERT_TRUE(french_.load(QStringLiteral(":/i18n/vexdeskhub_fr.qm")));
  using Kind = rpc::ChannelError::Kind;
  // Covers each refusal kind. kTooLarge appears both with and without its limit; kBusy and kPaused
  // carry none.
  const struct {
    rpc::ChannelError refusal;
    const char* english;
    const char* french;
  } kCases[] = {
      {rpc::ChannelError("refused", Kind::kTooLarge, 1048576),
       "The server takes at most 1,048,576 bytes in one request, and refused this larger one. Send less at once (a "
       "smaller attachment, for instance); if you need to send more, tell your administrator.",
       "Le serveur accepte au plus 1\u202f048\u202f576 octets par requête, et a refusé celle-ci, plus grande. Envoyez "
       "moins à la fois (une pièce jointe plus petite, par exemple)\u00a0; s'il vous faut envoyer davantage, "
       "prévenez votre administrateur."},
      {rpc::ChannelError("refused", Kind::kTooLarge),
       "The request was larger than the server takes, and the server refused it. Send less at once (a smaller "
       "attachment, for instance); if you need to send more, tell your administrator.",
       "La requête dépassait la taille que le serveur accepte, et le serveur l'a refusée. Envoyez moins à la fois "
       "(une pièce jointe plus petite, par exemple)\u00a0; s'il vous faut envoyer davantage, prévenez votre "
       "administrateur."},
      {rpc::ChannelError("refused", Kind::kBusy),
       "The server is reading too many large requests at the moment, and refused this one. Try again in a few "
       "minutes; if it keeps happening, tell your administrator.",
       "Le serveur lit trop de grosses requêtes en ce moment, et a refusé celle-ci. Réessayez dans quelques "
       "minutes\u00a0; si le problème persiste, prévenez votre administrateur."},
      {rpc::ChannelError("refused", Kind::kPaused),
       "A large request of yours came too slowly lately, so the server takes none of your large requests for a few "
       "minutes. Try again then, over a faster connection if you can; if it keeps happening, tell your "
       "administrator.",
       "Une de vos grosses requêtes est arrivée trop lentement récemment\u00a0: le serveur n'accepte aucune de vos "
       "grosses requêtes pendant quelques minutes. Réessayez ensuite, avec une connexion plus rapide si "
       "possible\u00a0; si le problème persiste, prévenez votre administrateur."},
  };
  // In each case English comes first, with no translator installed. Then the translator and the
  // locale are switched together, because the French sentence needs both its words and its number
  // grouping.
  for (const auto& given : kCases) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UserErrorText(given.refusal), QString(given.english));
    QCoreApplication::installTranslator(&french_);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(UserErrorText(given.refusal), QString::fromUtf8(given.french));
    // Removed at the end of each case so that the next case's English check is not translated.
    QCoreApplication::removeTranslator(&french_);
  }
}

}  // namespace
}  // namespace vex::client::testing
