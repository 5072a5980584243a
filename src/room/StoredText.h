#pragma once
// Fixed texts the program keeps scrambled. DecodeScrambled is its own
// inverse, so the stored form is made when the program is compiled and only
// the scrambled units are in the program:
//
//   constexpr auto kHello = StoreScrambled<kKey>(u"olá");
//   QString text = kHello.Decoded();
#include <QString>
#include <array>

#include "text/Utilities.h"

namespace zumbio {

template <quint16 Key, size_t N>
struct StoredText {
  std::array<char16_t, N> units{};
  QString Decoded() const {
    return DecodeScrambled(QString::fromUtf16(units.data(), qsizetype(units.size())), Key);
  }
};

template <quint16 Key, size_t N>
constexpr StoredText<Key, N - 1> StoreScrambled(const char16_t (&text)[N]) {
  StoredText<Key, N - 1> out;
  for (size_t i = 0; i + 1 < N; ++i) out.units[i] = char16_t(Key - text[i] - 1);
  return out;
}

}  // namespace zumbio
