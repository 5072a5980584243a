#pragma once
// The desktop services a player test plays against, each a real program the
// test starts and ends:
//
//   SoundServer   PulseAudio with one null sink ("zumbio_null") on a socket
//                 of its own; PULSE_SERVER points this process at it, so
//                 playback, position and end-of-media are real and silent.
//   SessionBus    a private D-Bus session bus (dbus-daemon --session);
//                 DBUS_SESSION_BUS_ADDRESS points this process at it. One
//                 bus serves the whole process and ends with it: the
//                 libraries keep their first connection to it, and GLib's
//                 ends the process when its session bus goes away.
//
// Both must start before the first QMediaPlayer / session-bus use of the
// process (each window test runs in a process of its own). Start() waits
// for the service to answer, at most 30 s, and says why when it did not.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zumbio::test {

class SoundServer {
 public:
  SoundServer();
  ~SoundServer();
  bool Start();
  QString Error() const { return error_; }
  QString Socket() const { return dir_.path() + QStringLiteral("/native"); }
  // What plays into the null sink now (the streams of "pactl list sink-inputs").
  int Streams() const;

 private:
  QTemporaryDir dir_;
  QProcess server_;
  QString error_;
};

class SessionBus {
 public:
  // Starts the process's bus the first time; afterwards says it runs.
  bool Start();
  QString Error() const { return error_; }
  QString Address() const;

 private:
  QString error_;
};

// A real song file of about `seconds` seconds (a tone, encoded by GStreamer:
// MP3 through LAME, WMA through libav's WMA encoder in ASF) with the tags
// given (ID3v2 for MP3, ASF attributes for WMA). False and `error` on failure.
bool MakeSongFile(const QString& path, double seconds, const QString& artist, const QString& title,
                  const QString& album, QString* error);

}  // namespace zumbio::test
