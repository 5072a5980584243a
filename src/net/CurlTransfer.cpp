#include "net/CurlTransfer.h"

#include <QFile>
#include <array>
#include <mutex>

#include "base/CodePage.h"
#include "base/LogLine.h"

namespace zumbio {
namespace {

// The run's share handle. libcurl calls the lock functions around every use of
// the shared data from any thread; each kind of data has its own lock.
struct Share {
  CURLSH* handle = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* share) {
  static_cast<Share*>(share)->locks[data].lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* share) {
  static_cast<Share*>(share)->locks[data].unlock();
}

// Made on first use and kept for the whole run: requests may still be ending
// on worker threads while the program shuts down.
Share& TheShare() {
  static Share* share = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* s = new Share;
    s->handle = curl_share_init();
    curl_share_setopt(s->handle, CURLSHOPT_LOCKFUNC, LockShare);
    curl_share_setopt(s->handle, CURLSHOPT_UNLOCKFUNC, UnlockShare);
    curl_share_setopt(s->handle, CURLSHOPT_USERDATA, s);
    curl_share_setopt(s->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(s->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(s->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    return s;
  }();
  return *share;
}

// The authorities to trust when ZUMBIO_CA_FILE names an extra one: the
// system's bundle followed by that file. libcurl takes them as one block,
// because a block given to it replaces its default bundle instead of adding
// to it. Nothing (libcurl's defaults alone) when the variable is not set.
std::shared_ptr<const QByteArray> TrustBundle(CURL* handle) {
  const QString extraPath = qEnvironmentVariable("ZUMBIO_CA_FILE");
  if (extraPath.isEmpty()) return nullptr;
  static std::mutex mutex;
  static QString cachedPath;
  static std::shared_ptr<const QByteArray> cached;
  std::lock_guard lock(mutex);
  if (extraPath == cachedPath) return cached;
  cachedPath = extraPath;
  cached = nullptr;
  QFile extra(extraPath);
  if (!extra.open(QIODevice::ReadOnly)) {
    LogLine(QStringLiteral("erro"), QStringLiteral("ZUMBIO_CA_FILE: não foi possível ler ") + extraPath +
                                        QStringLiteral("; só as autoridades do sistema valem."));
    return nullptr;
  }
  QByteArray bundle;
  char* systemPath = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_CAINFO, &systemPath) == CURLE_OK && systemPath) {
    QFile system(QString::fromLocal8Bit(systemPath));
    if (system.open(QIODevice::ReadOnly)) bundle = system.readAll() + '\n';
  }
  bundle += extra.readAll();
  cached = std::make_shared<const QByteArray>(std::move(bundle));
  return cached;
}

// The inactivity limit when the caller gives none: what the system's own
// internet library would wait, rather than libcurl's five-minute connect.
constexpr int kDefaultInactivityMs = 60000;

}  // namespace

QByteArray UrlBytes(const QString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  QByteArray out;
  for (const char c : ToAnsi(text)) {
    const auto b = static_cast<unsigned char>(c);
    if (b > 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

CurlTransfer::CurlTransfer(const QByteArray& url) {
  Share& share = TheShare();
  handle_ = curl_easy_init();
  if (!handle_) return;
  curl_easy_setopt(handle_, CURLOPT_URL, url.constData());
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_SHARE, share.handle);
  curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");  // switches the cookie engine on
  curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);  // a proxy's answer is not the server's
  curl_easy_setopt(handle_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorText_);
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(handle_, CURLOPT_DEBUGFUNCTION, OnDebug);
  curl_easy_setopt(handle_, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(handle_, CURLOPT_VERBOSE, 1L);  // only feeds OnDebug
  trust_ = TrustBundle(handle_);
  if (trust_) {
    curl_blob blob{const_cast<char*>(trust_->constData()), static_cast<size_t>(trust_->size()),
                   CURL_BLOB_NOCOPY};
    curl_easy_setopt(handle_, CURLOPT_CAINFO_BLOB, &blob);
  }
  SetInactivityLimit(kDefaultInactivityMs);
}

CurlTransfer::~CurlTransfer() {
  if (handle_) curl_easy_cleanup(handle_);
  curl_slist_free_all(headers_);
}

void CurlTransfer::AddHeader(const QByteArray& line) {
  headers_ = curl_slist_append(headers_, line.constData());
}

void CurlTransfer::SetInactivityLimit(int milliseconds) {
  if (!handle_) return;
  curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(milliseconds));
  curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, static_cast<long>((milliseconds + 999) / 1000));
}

TransferResult CurlTransfer::Perform(QByteArray* body) {
  TransferResult result;
  if (!handle_) {
    result.code = CURLE_FAILED_INIT;
    result.error = QString::fromUtf8(curl_easy_strerror(result.code));
    return result;
  }
  body_ = body;
  if (headers_) curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
  result.code = curl_easy_perform(handle_);
  result.answered = answered_;
  if (answered_) curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &result.status);
  if (stopped_) return result;  // stopped on purpose: nothing to say
  if (result.code != CURLE_OK)
    result.error = QString::fromUtf8(errorText_[0] ? errorText_ : curl_easy_strerror(result.code)).trimmed();
  return result;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  if (t->body_) t->body_->append(data, static_cast<qsizetype>(size * count));
  return size * count;
}

// Follows the answers' header blocks to learn when the final one has come: a
// block that ends without sending the exchange on (not 1xx, and not a 3xx that
// libcurl follows to its Location).
size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  const size_t n = size * count;
  if (t->stopAtAnswer_) {
    t->stopped_ = true;
    return 0;
  }
  const QByteArray line = QByteArray(data, static_cast<qsizetype>(n)).trimmed();
  if (line.startsWith("HTTP/")) {
    const QList<QByteArray> parts = line.split(' ');
    t->blockStatus_ = parts.size() > 1 ? parts[1].toLong() : 0;
    t->blockRedirects_ = false;
  } else if (line.toLower().startsWith("location:")) {
    t->blockRedirects_ = t->blockStatus_ >= 300 && t->blockStatus_ < 400;
  } else if (line.isEmpty() && t->blockStatus_ >= 200 && !t->blockRedirects_) {
    t->answered_ = true;
  }
  return n;
}

int CurlTransfer::OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  if (type != CURLINFO_HEADER_OUT || !t->requestHeaders_) return 0;
  QByteArray& block = *t->requestHeaders_;
  if (block.endsWith("\r\n\r\n")) block.clear();  // a new request (a redirect) begins
  block.append(data, static_cast<qsizetype>(size));
  return 0;
}

void ClearSharedCookies() {
  CurlTransfer transfer("http://localhost/");
  if (transfer.Valid()) curl_easy_setopt(transfer.Handle(), CURLOPT_COOKIELIST, "ALL");
}

}  // namespace zumbio
