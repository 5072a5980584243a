#pragma once
// The maker's server: what the program asks of its maker rather than of the
// chat service (the maker's port; pages in pages/MakerPages.h).
//
//   spam list     increments by identifier, from data/antispam.txt
//   announcement  the newest engine-file version and, optionally, a notice
//   engine.zmb    the engine definitions of the room list, in stored form
//                 (scrambled with the program's default key, "Chave_Engine"
//                 2741)
//
// Switches (--maker NAME=VALUE on the command line, or POST /maker?NAME=VALUE
// on the control port; POST /maker/clear restores the defaults):
//   update=N       the engine-file version announced (default 0: no update
//                  for a client that has never downloaded one)
//   engine=WHICH   the file served: standard (the listing pages as they are),
//                  changed (definitions for a changed UOL listing markup; the
//                  UOL listing pages switch to that markup too, so only a
//                  client that downloaded the file lists UOL rooms), broken
//                  (a file that does not load as an engine file)
//   title=, text=, link=, w=, h=
//                  the notice (none by default; each part as written, markup
//                  included; an empty value leaves the part out)
// Fault switches:
//   spamsplit=N,M  the spam-list answer is cut at these byte offsets, the
//                  pieces sent 300 ms apart (the client reads several arrivals)
//   spamfill=KIB   the spam-list word block carries KIB kibibytes of filler
//                  lines (1 to 65536; 10240 makes a 10 MB answer)
//   refuse=1       the maker's port stops listening: connections are refused
//   enginecut=1    the engine file's answer announces its whole length, sends
//                  half of it and closes
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace zumbio::service {

struct SpamIncrement {
  int id = 0;
  QStringList words;
};

struct MakerSwitches {
  int update = 0;
  QByteArray engine = "standard";
  QMap<QByteArray, QString> notice;  // title, text, link, w, h
  QList<int> spamSplit;
  int spamFillKib = 0;
  bool refuse = false;
  bool engineCut = false;
};

class MakerServer {
 public:
  // Reads the increments; false with a message when the file cannot be read.
  bool LoadIncrements(const QString& path, QString* error);

  // One switch (see above); false for unknown names or values. `value` as
  // text (the notice's parts may hold anything).
  bool Set(const QByteArray& name, const QString& value);
  bool SetSwitch(const QString& setting);  // "name=value"
  void Clear();
  const MakerSwitches& Switches() const { return switches_; }
  QJsonObject ToJson() const;

  // The spam-list answer's body for the identifier the client named.
  QByteArray SpamListBody(const QByteArray& id) const;
  // The announcement's body.
  QByteArray AnnouncementBody() const;
  // The engine file served, in stored form.
  QByteArray EngineFile() const;
  // The UOL listing pages use the changed markup.
  bool ListingChanged() const { return switches_.engine == "changed"; }

  // What reached the maker's port (newest last, at most 100): method, target
  // and the headers.
  void Record(const QByteArray& method, const QByteArray& target, const QJsonObject& headers);
  QJsonArray Requests() const { return requests_; }

  // Called when refuse changes: the service stops or resumes listening.
  std::function<void(bool refuse)> onRefuse;

 private:
  QList<SpamIncrement> increments_;
  MakerSwitches switches_;
  QJsonArray requests_;
};

// The engine file's stored form: byte i XORed with the complement of the low
// 8 bits of (key >> (i mod 32)); its own inverse.
QByteArray ScrambleEngine(const QByteArray& bytes, int key);
inline constexpr int kEngineKey = 2741;

}  // namespace zumbio::service
