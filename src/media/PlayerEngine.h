#pragma once
// The player's playback: QMediaPlayer with a QAudioOutput on the desktop's
// default sound output (GStreamer: MIDI through fluidsynth and a General MIDI
// soundfont, MP3 and WMA through the distribution's codecs). It offers what
// the player window uses of a media control: an address, auto-start, play,
// pause, stop, position, duration, volume, mute, the song's tags, and events
// for state, media and failure.
//
// Without a sound output the engine says so once in the system log and in
// its status, plays nothing and reports every song as stopped; when an
// output appears later it plays again. A song that cannot be played (an
// address answering 404, HTML or garbage; a truncated file; a file that
// vanished) ends in the stopped state with a status text and one log line,
// so the player's advance moves on to the next song.
#include <QObject>
#include <QString>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace zumbio {

class PlayerEngine : public QObject {
  Q_OBJECT
 public:
  enum class State { Empty, Stopped, Paused, Playing, Loading };

  explicit PlayerEngine(QObject* parent = nullptr);
  ~PlayerEngine() override;

  QString Address() const { return address_; }
  bool MediaLoaded() const { return !address_.isEmpty(); }
  State CurrentState() const;
  QString Status() const { return status_; }
  bool HasOutput() const { return hasOutput_; }

  // Gives the engine a song (a link or a local path); plays at once with autoStart.
  void Load(const QString& address, bool autoStart);
  void Play();
  void Pause();
  void Stop();
  qint64 PositionMs() const;
  void SetPositionMs(qint64 position);
  qint64 DurationMs() const;
  void SetVolume(int percent);  // 0..100
  void SetMuted(bool muted);

  // The song's tags as the media reports them (local files: as TagLib reads them).
  QString Artist() const;
  QString Title() const;
  QString Album() const;

 signals:
  void stateChanged(zumbio::PlayerEngine::State state);
  void mediaChanged();  // the tags or the duration of the loaded song are known
  void statusChanged(const QString& status);
  void durationChanged(qint64 durationMs);

 private:
  void CheckOutput();
  void SetStatus(const QString& status);
  void Failed(const QString& why);

  std::unique_ptr<QMediaPlayer> player_;
  QAudioOutput* output_ = nullptr;
  QString address_;
  QString status_;
  bool hasOutput_ = false;
  bool failed_ = false;
  QString fileArtist_, fileTitle_, fileAlbum_;
  qint64 fileLengthMs_ = 0;
};

}  // namespace zumbio
