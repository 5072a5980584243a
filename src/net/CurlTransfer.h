#pragma once
// One HTTP(S) exchange over libcurl, as every request and download of the
// program makes it:
// - a fresh easy handle joined to one share handle for the whole run, so
//   cookies set by any answer are sent with later requests from any thread
//   (the run's cookie store), and DNS answers and TLS sessions are reused;
// - redirects followed (http and https only), the final answer's body kept;
// - certificates verified against the system's authorities, plus the test
//   authority named by ZUMBIO_CA_FILE when that is set (the local chat
//   service's TLS port is signed by such an authority);
// - the system's proxy settings (http_proxy, https_proxy, no_proxy).
#include <QByteArray>
#include <QString>
#include <curl/curl.h>
#include <memory>

namespace zumbio {

struct TransferResult {
  CURLcode code = CURLE_OK;  // CURLE_OK when the exchange ran to its end
  QString error;             // libcurl's own words for code
  long status = 0;           // HTTP status of the final answer, 0 when none came
  bool answered = false;     // the final answer's headers had arrived
};

class CurlTransfer {
 public:
  explicit CurlTransfer(const QByteArray& url);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // False when libcurl could not give a handle; Perform then fails.
  bool Valid() const { return handle_ != nullptr; }
  CURL* Handle() const { return handle_; }

  void AddHeader(const QByteArray& line);
  // Connect limit, and the longest time the exchange may go without moving a
  // byte either way (libcurl counts that in whole seconds, rounded up).
  void SetInactivityLimit(int milliseconds);
  // Ends the exchange as soon as the answer starts (the request is sent, the
  // answer not read). Perform then reports CURLE_WRITE_ERROR with answered
  // left false and no error text.
  void StopAtAnswer() { stopAtAnswer_ = true; }
  // Keeps the header block of the last request sent (after redirects, the
  // one that got the final answer), exactly as it went out.
  void CaptureRequestHeaders(QByteArray* block) { requestHeaders_ = block; }

  // Appends the final answer's body (decoded when the answer was gzip or
  // deflate and decoding was asked for) to body.
  TransferResult Perform(QByteArray* body);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self);

  CURL* handle_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::shared_ptr<const QByteArray> trust_;  // kept alive while the handle may read it
  char errorText_[CURL_ERROR_SIZE] = {};
  QByteArray* body_ = nullptr;
  QByteArray* requestHeaders_ = nullptr;
  bool stopAtAnswer_ = false;
  bool stopped_ = false;
  long blockStatus_ = 0;       // status line of the header block being read
  bool blockRedirects_ = false;
  bool answered_ = false;
};

// Empties the run's cookie store (tests start from a clean store with it).
void ClearSharedCookies();

// A 1252 text as the bytes of a URL: bytes that cannot stand in a URL as
// they are (controls, blank, and everything above 0x7E) are percent-encoded;
// all others, "%" included, are kept, so an already encoded text is unchanged.
QByteArray UrlBytes(const QString& text);

}  // namespace zumbio
