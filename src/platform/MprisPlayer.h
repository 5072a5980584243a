#pragma once
// The program's media player as the desktop sees it: an MPRIS player
// ("org.mpris.MediaPlayer2.zumbio", object /org/mpris/MediaPlayer2) on the
// session bus, with its play state, the song it chooses to tell (title,
// artist, album, length) and the commands play, pause, play/pause, next,
// previous, stop and raise. Changes are announced with PropertiesChanged.
// Without a session bus, or with the name taken by another program of the
// same user, it says so once in the system log and does nothing.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zumbio {

class MprisPlayer : public QObject {
  Q_OBJECT
 public:
  enum class Status { Stopped, Paused, Playing };
  struct Commands {
    std::function<void()> play, pause, playPause, next, previous, stop, raise;
  };
  struct Song {
    QString title, artist, album;
    qint64 lengthMicroseconds = 0;
    bool operator==(const Song&) const = default;
  };

  explicit MprisPlayer(Commands commands, QObject* parent = nullptr);
  ~MprisPlayer() override;

  // Registers the name and the object; false when it could not.
  bool Publish();
  bool Published() const { return published_; }
  QString ServiceName() const { return serviceName_; }

  void SetStatus(Status status);
  // An empty song tells nothing (the metadata holds only the track id).
  void SetSong(const Song& song);

  // For the adaptors.
  QString StatusText() const;
  QVariantMap Metadata() const;
  const Commands& Run() const { return commands_; }

 private:
  void Announce(const QString& property, const QVariant& value);
  Commands commands_;
  Status status_ = Status::Stopped;
  Song song_;
  int track_ = 0;
  bool published_ = false;
  QString serviceName_;
};

}  // namespace zumbio
