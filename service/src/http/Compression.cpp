/*
 * Compresses a whole buffer with zlib in one deflate call. windowBits picks the wrapper: 31 adds a
 * gzip header, 15 a zlib header and -15 none.
 */
#include "http/Compression.h"

#include <zlib.h>

namespace zumbio::service {

QByteArray Compress(const QByteArray& data, Compression kind) {
  const int windowBits = kind == Compression::Gzip ? 31 : kind == Compression::Zlib ? 15 : -15;
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound plus a margin lets a single Z_FINISH call finish. If it does not, or init fails,
  // the result is empty.
  QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 32, Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(status == Z_STREAM_END ? qsizetype(stream.total_out) : 0);
  deflateEnd(&stream);
  return out;
}

}  // namespace zumbio::service
