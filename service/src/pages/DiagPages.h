#pragma once
// Diagnostic pages for the HTTP client's tests, on the UOL port and the TLS
// port (path prefix "/_diag/"):
//   /_diag/echo              any method: the request as JSON {method, target, path,
//                            query, version, headers: [[name, value]...] in order,
//                            body (bytes as Latin-1 characters), port, tls}
//   /_diag/gzip?text=T&n=N   T (default a fixed sentence) repeated N times (default
//   /_diag/deflate           20), sent with Content-Encoding gzip, deflate (zlib
//   /_diag/deflate-raw       stream) or deflate without the zlib wrapper
//   /_diag/redirect?n=N&code=C&to=PATH
//                            N redirects (status C, default 302) ending at PATH
//                            (default /_diag/echo)
//   /_diag/slow?ms=MS        answers "slow" after MS milliseconds (at most 60000)
//   /_diag/set-cookie?a=1&b=2
//                            one "Set-Cookie: name=value; Path=/" per query field
//   /_diag/cookies           the Cookie header received, as text (empty when none)
//   /_diag/status?code=C&body=B
//                            status C with body B
//   /_diag/bytes?n=N         N bytes (at most 16 MiB) of the repeating pattern
//                            "0123456789abcdefghijklmnopqrstuvwxyz\n"
//   /_diag/truncated         announces 1000 bytes, sends 10, closes
//   /_diag/body?text=T&type=CT
//                            T (Latin-1 bytes after decoding) as the body, type CT
#include "http/Router.h"

namespace zumbio::service {
void RegisterDiagPages(Router& router);
}
