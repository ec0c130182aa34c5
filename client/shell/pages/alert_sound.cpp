/*
 * Plays the wave file named by the "Mail Alert Sound" setting through a SoundPlayer, which
 * WavePlayer backs with one QSoundEffect made on first play.
 */
#include "client/shell/pages/alert_sound.h"

#include <QSoundEffect>
#include <QUrl>

#include "client/shell/session/client_settings.h"

namespace vex::client {

WavePlayer::WavePlayer() = default;
WavePlayer::~WavePlayer() = default;

void WavePlayer::Play(const QString& wave_file) {
  if (!effect_) effect_ = std::make_unique<QSoundEffect>();
  effect_->stop();
  effect_->setSource(QUrl::fromLocalFile(wave_file));
  effect_->play();
}

void PlayMailAlert(SoundPlayer& player, const ClientSettings& settings) {
  const QString file = settings.ReadString("Mail Alert Sound");
  // An empty setting plays nothing.
  if (!file.isEmpty()) player.Play(file);
}

}  // namespace vex::client
