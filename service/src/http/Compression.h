#pragma once
// Bodies compressed the three ways a web server may send them.
#include <QByteArray>

namespace zumbio::service {

enum class Compression { Gzip, Zlib, RawDeflate };
QByteArray Compress(const QByteArray& data, Compression kind);

}  // namespace zumbio::service
