#pragma once
// The raw stream socket of the room stream, the spy stream and the spam list:
// an event-driven TCP client that lives on the UI thread.
//
// Set Host (a name, resolved by the socket) and Port, then Open(): the
// connection starts without blocking. Connected() comes once it stands; the
// owner then writes its hand-built request with Write(), which sends the text
// in one piece as Windows-1252 bytes. Read() carries everything that was
// waiting, as 1252 text (one character per byte; any cut of the answer, in
// order); ReadBytes() carries the same reads as the bytes themselves, for an
// owner that cuts the stream before decoding it (Read() is decoded only when
// something listens to it). Disconnected() comes when the peer or the program closes the
// connection; nothing reconnects by itself. Error() carries a failure
// (refused, unknown host, ...); errors are only reported, never raised. A
// peer that simply closes gives Disconnected() alone. Close() ends the
// connection; destroying the socket ends it silently.
#include <QObject>
#include <QString>

class QTcpSocket;

namespace zumbio {

class ZmbClientSocket : public QObject {
  Q_OBJECT

 public:
  explicit ZmbClientSocket(QObject* parent = nullptr);
  ~ZmbClientSocket() override;

  QString Host;
  int Port = 0;

  void Open();  // nothing when already active
  void Close();
  // Connecting or connected.
  bool Active() const;
  void Write(const QString& text);

 signals:
  void Connected();
  void Read(const QString& text);
  void ReadBytes(const QByteArray& bytes);
  void Disconnected();
  void Error(const QString& message, int code);

 private:
  QTcpSocket* socket_;
};

}  // namespace zumbio
