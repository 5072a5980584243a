#pragma once
// Cuts one request at a time off the bytes a connection has received. Pure:
// no sockets, so garbage and truncation are easy to reason about.
#include <QByteArray>

#include "http/HttpMessage.h"

namespace zumbio::service {

struct ParseLimits {
  qsizetype maxHeaderBytes = 16 * 1024;
  qsizetype maxBodyBytes = 1024 * 1024;
  int maxHeaderLines = 100;
};

struct ParseResult {
  enum Kind { NeedMore, Done, Error } kind = NeedMore;
  HttpRequest request;  // when Done
  int errorStatus = 0;  // when Error: the status to answer with
};

// Takes a complete request from the front of buffer (removing its bytes), or
// says that more bytes are needed, or that the bytes cannot be a request.
ParseResult ParseRequest(QByteArray& buffer, const ParseLimits& limits);

}  // namespace zumbio::service
