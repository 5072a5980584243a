#pragma once
// The security check: every entry page issues a key; a code-picture key has
// a code the visitor must type, drawn as a JPEG and spoken as a WAV.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

#include "chat/Kind.h"

namespace zumbio::service {

struct Challenge {
  QByteArray key;  // letters and digits; pages write it followed by "="
  QString code;    // empty for a hidden key
  Kind kind = Kind::Uol;
  int nodeId = 0;
  qint64 createdMs = 0;
};

class Challenges {
 public:
  explicit Challenges(quint32 seed);
  const Challenge& Issue(Kind kind, int nodeId, bool withCode);
  // The challenge of a key as posted or requested (a trailing "=" is ignored).
  const Challenge* Find(QByteArray key) const;
  void Consume(const QByteArray& key);
  // The typed code matches (letter case and blanks ignored).
  static bool Matches(const Challenge& challenge, const QString& typed);

  static constexpr int kMaxLive = 10000;
  static constexpr qint64 kLifetimeMs = 15 * 60 * 1000;

 private:
  void Prune();
  QHash<QByteArray, Challenge> live_;
  quint32 seed_;
  quint64 issued_ = 0;
};

// A JPEG of the code: letters turned and shifted a little, over noise.
QByteArray DrawCodePicture(const QString& code, quint32 seed);
// A WAV that speaks the code (espeak-ng when installed, else one tone per
// character, its pitch telling which). Calls done when ready.
void SpeakCode(const QString& code, std::function<void(QByteArray)> done);
// 8 kHz 16-bit mono PCM as a WAV file.
QByteArray WavFromSamples(const QList<qint16>& samples, int rate = 8000);

}  // namespace zumbio::service
