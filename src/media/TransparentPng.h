#pragma once
// The half-transparent background picture of the room's messages,
// "bg_msg_gen.png": a 2 x 2 PNG with an 8-bit palette whose one colour every
// pixel uses, a transparency chunk (tRNS) that gives that colour the chosen
// opacity (0 fully transparent, 255 opaque), image data in chunks of at most
// 100 bytes, two compressed text chunks ("Feito com" -> "Zumbio 1.09R3",
// "Website" -> the maker's site) and the time chunk 2010-08-10 21:24:21.
// Written with libpng, which controls every one of those chunks.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zumbio {

struct Rgb {
  quint8 red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// "#RRGGBB" (the "#" may be left out, hex digits in either case) as a
// colour; nothing for any other text.
std::optional<Rgb> ParseColourText(const QString& text);

// The picture's bytes; empty only if libpng failed.
QByteArray TransparentPng(Rgb colour, quint8 opacity);

// Writes the picture whole to `path` (through a temporary file, creating its
// folder when missing). False when it could not be written; `error` says why.
bool WriteTransparentPng(const QString& path, Rgb colour, quint8 opacity, QString* error = nullptr);

// Where the wizard writes it: "bg_msg_gen.png" in the writable image folder.
QString TransparentPngPath();

}  // namespace zumbio
