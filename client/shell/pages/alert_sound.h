// The new-mail sound: the wave file the user's setting "Mail Alert Sound" names, played through a
// player the window is given (the real one plays it with Qt Multimedia; tests record it).
#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace vex::client {

class ClientSettings;

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the wave file; a file that cannot be played is passed over without a word.
  virtual void Play(const QString& wave_file) = 0;
};

// Plays without waiting: the window keeps answering while the sound plays.
class WavePlayer final : public SoundPlayer {
 public:
  WavePlayer();
  ~WavePlayer() override;
  void Play(const QString& wave_file) override;

 private:
  std::unique_ptr<QSoundEffect> effect_;  // made on first use: no audio set-up for a silent run
};

// Plays the "Mail Alert Sound" when the setting names a file.
void PlayMailAlert(SoundPlayer& player, const ClientSettings& settings);

}  // namespace vex::client
