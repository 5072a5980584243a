/*
 * Serves a radio station's page and its audio on the web port. The page embeds a player whose
 * source is the stream route for the same slug. That route builds a WAV melody whose notes are
 * picked from a SHA-256 digest of the slug. The digest depends only on the slug, so a given slug
 * always gets the same melody and the two routes need no shared state.
 */
#include "pages/RadioPages.h"

#include <QCryptographicHash>
#include <cmath>

#include "chat/Challenges.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

constexpr int kRate = 16000;
constexpr int kNotes = 12;
// At 16000 samples per second each note lasts 4000 samples, so twelve notes make 48000 samples,
// three seconds of sound.
constexpr int kNoteSamples = kRate / 4;  // a quarter of a second each

// Takes the last path segment and percent-decodes it: "/popup/editorial/rock%20fm" gives "rock
// fm".
QByteArray SlugOf(const QByteArray& path) { return PercentDecode(path.mid(path.lastIndexOf('/') + 1), false); }

}  // namespace

QByteArray StationStream(const QByteArray& slug) {
  const QByteArray d = QCryptographicHash::hash(slug, QCryptographicHash::Sha256);
  static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // pentatonic, so any choice sounds right
  QList<qint16> samples;
  samples.reserve(kNotes * kNoteSamples);
  for (int note = 0; note < kNotes; ++note) {
    // Digest byte number note picks one of eight scale steps, counted in semitones above 261.63
    // Hz. A byte of 11 gives 11 % 8 = 3, step 7, and 261.63 × 2^(7/12) ≈ 392 Hz. Only the first
    // twelve of the 32 digest bytes are used.
    const double freq = 261.63 * std::pow(2.0, scale[uchar(d[note]) % 8] / 12.0);
    for (int i = 0; i < kNoteSamples; ++i) {
      const double t = double(i) / kRate;
      // The note rises to full level over its first 80 samples (5 ms), then decays as e^(-4t),
      // reaching about 0.37 at t = 0.25 s.
      const double envelope = std::exp(-4.0 * t) * std::min(1.0, i / 80.0);
      const double wave = std::sin(2 * M_PI * freq * t) + 0.3 * std::sin(4 * M_PI * freq * t);
      // The wave stays within ±1.3, so samples stay within ±7800, inside the qint16 range.
      samples.append(qint16(6000 * envelope * wave));
    }
  }
  return WavFromSamples(samples, kRate);
}

void RegisterRadioPages(Router& router) {
  router.Add(PortRole::Web, "GET", "/popup/editorial/", [](const HttpRequest& r, const ExchangePtr& e) {
    const QByteArray slug = SlugOf(r.path);
    const QByteArray name = HtmlEscape(slug);
    // The decoded slug is percent-encoded again for the player's URL, so the stream route's SlugOf
    // recovers the same slug.
    const QByteArray stream = "/popup/stream/" + QByteArray(slug).toPercentEncoding() + ".wav";
    e->Respond(HttpResponse::Html(
        "<html><head><title>R&aacute;dio UOL - " + name + "</title></head>"
        "<body style=\"margin:0;font:11px Verdana,sans-serif;background:#17395c;color:#fff\">"
        "<div style=\"padding:40px 12px 12px\"><h3>R&aacute;dio UOL</h3><p>Esta&ccedil;&atilde;o: <b id=\"estacao\">" +
        name + "</b></p><audio id=\"player\" src=\"" + stream + "\" autoplay loop controls></audio>"
        "<p>O servi&ccedil;o local toca uma melodia curta desta esta&ccedil;&atilde;o.</p></div></body></html>"));
  }, Router::Match::Prefix);
  router.Add(PortRole::Web, "GET", "/popup/stream/", [](const HttpRequest& r, const ExchangePtr& e) {
    QByteArray slug = SlugOf(r.path);
    // Without ".wav" the slug hashes to the same digest as on the station page, so the stream
    // plays that station's melody.
    if (slug.endsWith(".wav")) slug.chop(4);
    HttpResponse response;
    response.body = StationStream(slug);
    response.With("Content-Type", "audio/wav");
    e->Respond(response);
  }, Router::Match::Prefix);
}

}  // namespace zumbio::service
