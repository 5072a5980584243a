#pragma once
// Plays short alert sounds without waiting for them: WAV files and sounds
// built into the program (":/...") through QSoundEffect, any other file (an
// MP3 the user chose) through QMediaPlayer. A sound that cannot be played is
// skipped with a log line (tag "som") and never a message: a missing file,
// an unreadable one, or a machine without an audio output.
//
// Every request is kept in History() and announced by Requested(), whether
// or not it could be heard, so that what would play can be seen without
// audio hardware.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace zumbio {

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHistoryLength = 100;

  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // A file path or a resource path (":/som/S07.wav").
  void Play(const QString& path);

  // The latest requests, oldest first (at most kHistoryLength).
  const QStringList& History() const { return history_; }
  // Whether the machine has an audio output at all (looked up on each play).
  static bool AudioOutputExists();

 signals:
  void Requested(const QString& path);

 private:
  void PlayEffect(const QString& path);
  void PlayMedia(const QString& path);
  void LogOnce(const QString& key, const QString& text);

  QStringList history_;
  QHash<QString, QSoundEffect*> effects_;
  QMediaPlayer* media_ = nullptr;
  QAudioOutput* mediaOutput_ = nullptr;
  QSet<QString> logged_;
};

}  // namespace zumbio
