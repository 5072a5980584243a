/*
 * Produces a small PNG of one colour at a given opacity, either in memory or as a file.
 * TransparentPng calls WritePng, which drives libpng with a writer that appends to a QByteArray.
 * The image gets a one-entry palette with a matching transparency entry, two compressed text
 * chunks and a fixed time chunk, so the bytes depend only on colour, opacity and the built-in
 * site. WriteTransparentPng creates the folder and writes the bytes atomically, reporting the
 * reason for a failure through the optional error text. ParseColourText turns hex colour text into
 * an Rgb.
 */
#include "media/TransparentPng.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <csetjmp>
#include <cstring>
#include <png.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/TextFile.h"

namespace zumbio {
namespace {

constexpr int kSide = 2;
constexpr size_t kMaxImageDataChunk = 100;

void AppendToArray(png_structp png, png_bytep data, png_size_t length) {
  // libpng hands each piece of output here. The io pointer is the QByteArray passed to
  // png_set_write_fn.
  static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Flushing has nothing to do for a memory buffer.
void NoFlush(png_structp) {}

// The maker's site as the picture names it: the built-in host, so that the
// picture is the same whatever hosts this run points at.
QByteArray WebsiteText() { return QByteArray("http://") + InfoOf(HostRole::MakerSite).fallback; }

// libpng reports errors by jumping back to the setjmp below, so nothing with
// a destructor lives in this function's frame; `out` belongs to the caller.
bool WritePng(QByteArray* out, Rgb colour, quint8 opacity, char* website) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A null info struct lands here directly. A later libpng error jumps back here with setjmp
  // returning nonzero. Either way the write struct is freed before failure is reported.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToArray, NoFlush);
  // Each image data chunk carries one compression buffer's worth.
  png_set_compression_buffer_size(png, kMaxImageDataChunk);
  png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette entry 0 holds the colour, and the single tRNS entry gives it the opacity, from 0
  // (fully transparent) to 255 (opaque).
  png_color palette[1] = {{colour.red, colour.green, colour.blue}};
  png_set_PLTE(png, info, palette, 1);
  png_byte alpha[1] = {opacity};
  png_set_tRNS(png, info, alpha, 1, nullptr);

  // These are static char arrays because png_text fields are non-const char pointers, which string
  // literals cannot fill.
  static char madeWithKey[] = "Feito com";
  static char madeWithText[] = "Zumbio 1.09R3";
  static char websiteKey[] = "Website";
  png_text texts[2] = {};
  texts[0].compression = PNG_TEXT_COMPRESSION_zTXt;
  texts[0].key = madeWithKey;
  texts[0].text = madeWithText;
  texts[0].text_length = sizeof madeWithText - 1;
  texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
  texts[1].key = websiteKey;
  texts[1].text = website;
  texts[1].text_length = strlen(website);
  png_set_text(png, info, texts, 2);

  // A fixed timestamp keeps the output identical from run to run.
  png_time stamp{};
  stamp.year = 2010;
  stamp.month = 8;
  stamp.day = 10;
  stamp.hour = 21;
  stamp.minute = 24;
  stamp.second = 21;
  png_set_tIME(png, info, &stamp);

  png_write_info(png, info);
  // An 8-bit palette row holds one byte per pixel, so two zero bytes make one row of kSide pixels.
  png_byte row[kSide] = {0, 0};  // every pixel is palette entry 0
  for (int y = 0; y < kSide; ++y) png_write_row(png, row);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<Rgb> ParseColourText(const QString& text) {
  static const QRegularExpression colour(
      QRegularExpression::anchoredPattern(QStringLiteral("#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})")));
  // The anchored pattern must match the whole text. "#1a2B3c" or "1a2B3c" give {0x1a, 0x2b, 0x3c},
  // while "#123" or surrounding spaces give nullopt.
  const QRegularExpressionMatch m = colour.match(text);
  if (!m.hasMatch()) return std::nullopt;
  auto byte = [&m](int i) { return quint8(m.captured(i).toUInt(nullptr, 16)); };
  return Rgb{byte(1), byte(2), byte(3)};
}

QByteArray TransparentPng(Rgb colour, quint8 opacity) {
  QByteArray bytes;
  // website stays alive in this frame because WritePng receives a pointer into its data.
  QByteArray website = WebsiteText();
  // Failure yields an empty array, which WriteTransparentPng treats as an error.
  if (!WritePng(&bytes, colour, opacity, website.data())) return {};
  return bytes;
}

bool WriteTransparentPng(const QString& path, Rgb colour, quint8 opacity, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QByteArray bytes = TransparentPng(colour, opacity);
  if (bytes.isEmpty()) return fail(QStringLiteral("a libpng não gerou a imagem"));
  const QString folder = QFileInfo(path).absolutePath();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) return fail(QStringLiteral("não foi possível criar a pasta ") + folder);
  if (!WriteFileAtomically(path, bytes)) return fail(QStringLiteral("não foi possível gravar ") + path);
  return true;
}

QString TransparentPngPath() { return Folders::Image() + QStringLiteral("bg_msg_gen.png"); }

}  // namespace zumbio
