/*
 * Keeps a hash of live security keys, each made by RandomAlnum(56) and optionally carrying a
 * five-letter code, and renders that code as a JPEG or a WAV. Issue prunes and then inserts, Find
 * and Consume look keys up with trailing '=' stripped, and Matches checks what the visitor typed.
 * Codes come from seed_ plus a running issue count, so one seed gives the same sequence of codes
 * each run. DrawCodePicture draws from its own seeded generator, and SpeakCode falls back to tones
 * built by WavFromSamples.
 */
#include "chat/Challenges.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "chat/Markup.h"

namespace zumbio::service {
namespace {
// No look-alikes (0/o, 1/l/i).
const char kCodeAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
}

Challenges::Challenges(quint32 seed) : seed_(seed) {}

const Challenge& Challenges::Issue(Kind kind, int nodeId, bool withCode) {
  // Pruning first leaves at most kMaxLive - 1 entries, so after this insert the hash holds at most
  // kMaxLive.
  Prune();
  Challenge c;
  c.key = RandomAlnum(56);
  c.kind = kind;
  c.nodeId = nodeId;
  c.createdMs = QDateTime::currentMSecsSinceEpoch();
  if (withCode) {
    // The first code of a run uses seed_ + 1, the second seed_ + 2, and so on, so codes depend on
    // the order of issue and not on time.
    QRandomGenerator random(seed_ + quint32(++issued_));
    // The alphabet has 31 characters; subtracting one from sizeof leaves out the terminating null,
    // so bounded picks indexes 0 to 30.
    for (int i = 0; i < 5; ++i) c.code += QLatin1Char(kCodeAlphabet[random.bounded(int(sizeof kCodeAlphabet - 1))]);
  }
  // The reference points into live_ and stays valid only until live_ next changes through Issue,
  // Consume or Prune.
  return *live_.insert(c.key, c);
}

// The key is taken by value so it can be trimmed here; "abc==" is looked up as "abc". An expired
// entry stays in the hash, and is only reported as absent, until the next Issue prunes it.
const Challenge* Challenges::Find(QByteArray key) const {
  while (key.endsWith('=')) key.chop(1);
  auto it = live_.constFind(key);
  // A key exactly kLifetimeMs old still counts, because the test is strictly greater.
  if (it == live_.constEnd() || QDateTime::currentMSecsSinceEpoch() - it->createdMs > kLifetimeMs) return nullptr;
  return &*it;
}

void Challenges::Consume(const QByteArray& key) {
  QByteArray k = key;
  while (k.endsWith('=')) k.chop(1);
  // Removing a key that is absent or already consumed does nothing.
  live_.remove(k);
}

bool Challenges::Matches(const Challenge& challenge, const QString& typed) {
  QString t = typed;
  // Only plain spaces are dropped, so "AB 3 cd" matches "ab3cd" but a tab does not.
  t.remove(QLatin1Char(' '));
  // A hidden key has an empty code, and this test makes it never match, not even an empty entry.
  return !challenge.code.isEmpty() && t.compare(challenge.code, Qt::CaseInsensitive) == 0;
}

void Challenges::Prune() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  for (auto it = live_.begin(); it != live_.end();)
    it = now - it->createdMs > kLifetimeMs ? live_.erase(it) : std::next(it);
  // The bound is >= so that one slot stays free for the insert in Issue; each pass drops the entry
  // with the smallest createdMs.
  while (live_.size() >= kMaxLive) {
    auto oldest = std::min_element(live_.begin(), live_.end(),
                                   [](const Challenge& a, const Challenge& b) { return a.createdMs < b.createdMs; });
    live_.erase(oldest);
  }
}

QByteArray DrawCodePicture(const QString& code, quint32 seed) {
  // Every random draw below comes from this single generator in a fixed order, so the same code
  // and seed give the same noise, offsets, turns and wave.
  QRandomGenerator random(seed);
  QImage image(180, 60, QImage::Format_RGB32);
  image.fill(QColor(235, 240, 245));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 12; ++i) {  // noise lines
    painter.setPen(QPen(QColor(random.bounded(120, 220), random.bounded(120, 220), random.bounded(120, 220)), 1));
    painter.drawLine(random.bounded(180), random.bounded(60), random.bounded(180), random.bounded(60));
  }
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(30);
  font.setBold(true);
  painter.setFont(font);
  for (int i = 0; i < code.size(); ++i) {
    painter.save();
    // Letter i is placed near x = 18 + 31·i, give or take 3 (bounded's upper end is exclusive), so
    // the fifth letter sits near 142 inside the 180-pixel width, with its baseline at 42 ± 5.
    painter.translate(18 + i * 31 + random.bounded(-3, 4), 42 + random.bounded(-5, 6));
    painter.rotate(random.bounded(-25, 26));
    painter.setPen(QColor(random.bounded(10, 90), random.bounded(10, 90), random.bounded(60, 140)));
    painter.drawText(0, 0, code.at(i));
    painter.restore();
  }
  painter.end();
  // A gentle wave across the picture.
  QImage waved(image.size(), image.format());
  // The phase runs from 0 to 6.27, about one full sine period, so the wave begins at a different
  // point in each picture.
  const double phase = random.bounded(628) / 100.0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // The int cast truncates 2.5·sin to a shift of -2 to 2 pixels, and rows repeat about every
      // 38 pixels (6·2π). qBound keeps the source column inside the image, so pixels at the edge
      // repeat.
      const int sx = qBound(0, x + int(2.5 * std::sin(y / 6.0 + phase)), image.width() - 1);
      waved.setPixel(x, y, image.pixel(sx, y));
    }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  waved.save(&buffer, "JPEG", 80);
  return jpeg;
}

// Writes the 44-byte RIFF header with every field little-endian, then the samples. For example,
// 1000 samples give 2000 data bytes, a RIFF size of 2036 and 2044 bytes in all.
QByteArray WavFromSamples(const QList<qint16>& samples, int rate) {
  QByteArray wav;
  // The parameter v is reused to hold its little-endian form, so append copies the bytes of a
  // local that is still alive.
  auto put32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
  auto put16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
  const quint32 dataBytes = quint32(samples.size() * 2);
  wav += "RIFF";
  put32(36 + dataBytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(quint32(rate));
  // Byte rate and block align (2) follow from mono 16-bit: two bytes per frame.
  put32(quint32(rate * 2));
  put16(2);
  put16(16);
  wav += "data";
  put32(dataBytes);
  for (qint16 s : samples) put16(quint16(s));
  return wav;
}

namespace {

// Each character becomes a tone of rate/4 = 2000 samples (0.25 s), followed by rate/6 = 1333
// silent samples. The pitch is 300 + 40·index, so 'a' sounds at 300 Hz and '9' (index 30) at 1500
// Hz. A character outside the alphabet gives index -1, which is clamped to 0 and sounds like 'a'.
QByteArray BeepCode(const QString& code) {
  QList<qint16> samples;
  const int rate = 8000;
  for (QChar c : code) {
    const int index = int(QByteArray(kCodeAlphabet).indexOf(char(c.toLower().toLatin1())));
    const double freq = 300.0 + 40.0 * qMax(0, index);
    for (int i = 0; i < rate / 4; ++i) {
      // A 200-sample ramp (25 ms) at both ends of each tone avoids clicks; at i = 100 the gain is
      // 0.5.
      const double fade = qMin(1.0, qMin(i, rate / 4 - i) / 200.0);
      samples.append(qint16(9000 * fade * std::sin(2 * M_PI * freq * i / rate)));
    }
    samples.append(QList<qint16>(rate / 6, 0));
  }
  return WavFromSamples(samples, rate);
}

}  // namespace

// done is called at once when espeak-ng is missing, otherwise later from the event loop. Letters
// joined by ", " are spoken one at a time in the pt-br voice at speed 110.
void SpeakCode(const QString& code, std::function<void(QByteArray)> done) {
  const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (espeak.isEmpty()) {
    done(BeepCode(code));
    return;
  }
  // The shared temporary directory is captured by the finished handler, so the WAV file still
  // exists when that handler reads it.
  auto dir = std::make_shared<QTemporaryDir>();
  const QString file = dir->filePath(QStringLiteral("code.wav"));
  QStringList letters;
  for (QChar c : code) letters << QString(c);
  // The process has no parent; each path that ends it calls deleteLater.
  auto* process = new QProcess;
  QObject::connect(process, &QProcess::finished, process, [process, dir, file, code, done](int exitCode) {
    QFile wav(file);
    const bool ok = exitCode == 0 && wav.open(QIODevice::ReadOnly);
    done(ok ? wav.readAll() : BeepCode(code));
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, code, done](QProcess::ProcessError error) {
    // FailedToStart is the one error that is followed by no finished signal, so only it calls done
    // here; other errors leave the result to the finished handler.
    if (error != QProcess::FailedToStart) return;
    done(BeepCode(code));
    process->deleteLater();
  });
  process->start(espeak, {QStringLiteral("-v"), QStringLiteral("pt-br"), QStringLiteral("-s"), QStringLiteral("110"),
                          QStringLiteral("-w"), file, letters.join(QStringLiteral(", "))});
}

}  // namespace zumbio::service
