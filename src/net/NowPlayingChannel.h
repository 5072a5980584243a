#pragma once
// The now-playing plug-in's way in: a local socket named "zumbio-nowplaying"
// in the user's runtime folder (Folders::Runtime()). A plug-in connects, writes
// one message (a text in Windows-1252, ended by a zero byte or by closing its
// side), and reads the answer "2006". The first character of a message names
// its field ("$" song line, "!" artist, "@" title, "#" file, "%" length);
// what the fields mean is the relay's business (frame/NowPlayingRelay.h).
//
// One program listens; when the name is held by another live program the
// channel says so once in the system log and stays closed. A peer that sends
// nothing is dropped after kPeerTimeoutMs; a message is at most kMaxMessage
// bytes (the rest is dropped).
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

namespace zumbio {

class NowPlayingChannel : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPeerTimeoutMs = 5000;
  static constexpr int kMaxMessage = 4096;

  explicit NowPlayingChannel(QObject* parent = nullptr);
  ~NowPlayingChannel() override;

  // Starts listening; false (and one log line) when it cannot.
  bool Listen();
  bool Listening() const;

  static QString SocketPath();

  // The plug-in's side, for zumbio-tool and the tests: sends one message and
  // waits at most timeoutMs for the answer. Returns the answer ("2006"), or
  // an empty text with `error` set.
  static QByteArray Send(const QString& text, int timeoutMs, QString* error);

 signals:
  // One message, decoded from 1252, without its terminating zero.
  void messageReceived(const QString& text);

 private:
  void Accept();
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace zumbio
