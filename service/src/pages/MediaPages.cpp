/*
 * Generates the pictures, tone and stylesheet the chat pages point at, building each one at
 * request time. Icons and tones derive from an MD5 digest of the name, so the same name always
 * gives the same face or notes.
 */
#include "pages/MediaPages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "chat/Challenges.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

QByteArray Digest(const QByteArray& name) { return QCryptographicHash::hash(name, QCryptographicHash::Md5); }

QByteArray Png(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// A 20x20 face whose colour and mouth come from the name (sent as PNG; browsers read it under any name).
QByteArray IconPicture(const QByteArray& name) {
  const QByteArray d = Digest(name);
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Setting the top bit keeps red and green at 128 or above, and clearing it keeps blue at 127 or
  // below. For example, digest bytes 0x12, 0x34, 0xF0 give (0x92, 0xB4, 0x70).
  p.setBrush(QColor(uchar(d[0]) | 0x80, uchar(d[1]) | 0x80, uchar(d[2]) & 0x7f));
  p.setPen(Qt::black);
  p.drawEllipse(1, 1, 18, 18);
  p.setBrush(Qt::black);
  p.drawEllipse(6, 6, 2, 3);
  p.drawEllipse(12, 6, 2, 3);
  p.setBrush(Qt::NoBrush);
  // The mouth is lowered by 0 to 3 pixels according to the fourth digest byte. Qt measures arc
  // angles in sixteenths of a degree.
  p.drawArc(5, 7 + uchar(d[3]) % 4, 10, 8, 200 * 16, 140 * 16);
  p.end();
  return Png(image);
}

// The maker's 128x48 logo that heads the program's notices in a room.
QByteArray MakerLogo() {
  QImage image(128, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xf0, 0x8a, 0x1c));
  p.setPen(QColor(0x8a, 0x45, 0x00));
  p.drawRoundedRect(QRectF(1, 1, 126, 46), 10, 10);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(22);
  p.setFont(font);
  p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Zumbio"));
  p.end();
  return Png(image);
}

QByteArray Tone(const QByteArray& name) {
  const QByteArray d = Digest(name);
  QList<qint16> samples;
  for (int note = 0; note < 3; ++note) {
    // Each of the three notes is 330 Hz plus 40 Hz times a digest byte mod 12. For example, a byte
    // of 0x0E gives 14 % 12 = 2, so 410 Hz.
    const double freq = 330.0 + 40.0 * (uchar(d[note]) % 12);
    // The phase assumes 8000 samples per second, so each 1600-sample note lasts 0.2 s and fades
    // linearly from amplitude 7000 to 0.
    for (int i = 0; i < 1600; ++i)
      samples.append(qint16(7000 * std::sin(2 * M_PI * freq * i / 8000) * (1.0 - i / 1600.0)));
  }
  return WavFromSamples(samples);
}

void Respond(const ExchangePtr& exchange, const QByteArray& type, const QByteArray& body) {
  HttpResponse response;
  response.body = body;
  response.With("Content-Type", type);
  exchange->Respond(response);
}

// A path with no slash gives lastIndexOf -1, so the whole path is kept.
QByteArray LastSegment(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

}  // namespace

void RegisterMediaPages(Router& router) {
  // The whole path is hashed, so the same name under /icons/ and /bp/icones/ draws different
  // faces.
  const auto icon = [](const HttpRequest& r, const ExchangePtr& e) { Respond(e, "image/png", IconPicture(r.path)); };
  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/bp/icones/", icon, Router::Match::Prefix);
  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/icons/", icon, Router::Match::Prefix);
  router.Add({PortRole::Uol, PortRole::Bol}, "GET", "/bp/convite/", icon, Router::Match::Prefix);
  router.Add(PortRole::Maker, "GET", "/zmblogo.png", [](const HttpRequest&, const ExchangePtr& e) {
    Respond(e, "image/png", MakerLogo());
  });
  router.Add(PortRole::Web, "GET", "/som/", [](const HttpRequest& r, const ExchangePtr& e) {
    Respond(e, "audio/wav", Tone(LastSegment(r.path)));
  }, Router::Match::Prefix);
  router.Add(PortRole::Stream, "GET", "/css/sala.css", [](const HttpRequest&, const ExchangePtr& e) {
    Respond(e, "text/css", "body{font-family:Verdana,sans-serif;font-size:12px}\n");
  });
}

}  // namespace zumbio::service
