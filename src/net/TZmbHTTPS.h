#pragma once
// TZmbHTTPS: one synchronous HTTP or HTTPS request with form fields or a
// ready-made body, a cookie line, a referrer and a time-out. Every exchange
// with the chat service that is not a raw socket goes through it.
//
// Set the properties, call Execute(), read Response() (and, for the room
// page, SentCookie()). One instance serves one request at a time and is used
// by one thread at a time.
//
// Execute() blocks its thread until the answer has been read or a limit has
// passed. Run it on a worker (Workers.h), never on the UI thread: a window
// that needs a request of its own fills a TZmbHTTPS and hands it to a
// TZmbHTTPSTh, which gives the finished component back on the UI thread.
//
// Cookies: every instance on every thread shares the run's one cookie store
// (CurlTransfer.h); cookies set by any answer go out with later requests to
// the same hosts. SentCookie() shows what went out.
//
// Failures: a request that cannot be made (no connection, refused, time-out,
// TLS failure, too many redirects) is reported with libcurl's text and code
// (a CURLcode). A final answer with an HTTP error status (400 and up) is a
// failure too; the server's extended text is the body of that answer, and it
// is reported with the status as code; an error answer with an empty body is
// reported to no one. A failure while reading the body of an answer that had
// begun (a read failure) is not reported. Execute() returns false in all of
// these cases. The report goes to OnError, or, when that is not set, to the
// handler installed with SetUnhandledErrorHandler (the windows show a message
// there), or else to the log as "Erro".
#include <QList>
#include <QString>
#include <functional>

namespace zumbio {

enum TZmbHTTPSRequestMethod { rm_GET = 0, rm_POST = 1 };

struct TWebPostItem {
  QString Name;   // 8-bit text (Windows-1252 on the wire)
  QString Value;  // 8-bit text; blanks go out as "+", nothing else is encoded
};

// The form fields, in order. A value type: assigning copies.
class TWebPostItems {
 public:
  // A new empty item at the end.
  TWebPostItem& Add();
  TWebPostItem& Add(const QString& name, const QString& value);
  void Clear() { items_.clear(); }
  qsizetype Count() const { return items_.size(); }
  const TWebPostItem& operator[](qsizetype i) const { return items_[i]; }
  TWebPostItem& operator[](qsizetype i) { return items_[i]; }

 private:
  QList<TWebPostItem> items_;
};

class TZmbHTTPS;
using TWebPostError = std::function<void(TZmbHTTPS* Sender, const QString& ErrorStr, int ErrorCode)>;

class TZmbHTTPS {
 public:
  // Properties.
  QString Agent = QStringLiteral("Zumbio");  // 8-bit text; callers give ApplicationUserAgent()
  QString Referer;                           // sent as "Referer:" when not empty
  TZmbHTTPSRequestMethod RequestMethod = rm_GET;
  int Port = 0;     // 0 means 80; 443 means TLS; the low 16 bits are the port
  QString Server;   // host name; "name:port" gives the port to connect to
                    // while Port still chooses plain or TLS
  QString Action;   // path with query, "/login.html"
  TWebPostItems Items;
  int TimeOut = 0;  // milliseconds; above 0: connect limit and the longest
                    // stall while sending or receiving; else the defaults
  bool WaitResponse = true;  // false: send, read nothing, return false
  TWebPostError OnError;
  QString UOLCookie;  // 8-bit text; when set, goes out in the "Cookie:" line
  QString UOLDados;   // 8-bit text; when set, the whole body instead of Items
  QString Host;       // not used to build the request; cleared by each request

  // Always "1.0.5.30"; setting it does nothing.
  QString Version() const;
  void SetVersion(const QString&) {}

  bool Execute();

  // Results of the last Execute().
  const QString& Response() const { return response_; }
  const QString& RequestHeaders() const { return requestHeaders_; }
  const QString& SentCookie() const { return sentCookie_; }

  // The request body the properties give (Items or UOLDados), as sent.
  QByteArray Body() const;

  // Where reports go when an instance has no OnError (see above). The
  // handler is called on the thread that ran Execute().
  using UnhandledErrorHandler = std::function<void(const QString& errorStr, int errorCode)>;
  static void SetUnhandledErrorHandler(UnhandledErrorHandler handler);
  // What a report without OnError comes to: that handler, or the log.
  static void ReportUnhandled(const QString& errorStr, int errorCode);

 private:
  void Report(const QString& errorStr, int errorCode);

  QString response_;
  QString requestHeaders_;
  QString sentCookie_;
};

// The log line of a reported failure: tag "Erro", the text, a blank and the code.
void LogRequestError(const QString& errorStr, int errorCode);

// The server name and the port to connect to: the port carried by server
// ("127.0.0.1:8080"), else port's low 16 bits, else 80.
struct ServerAddress {
  QString name;
  int port = 80;
};
ServerAddress SplitServer(const QString& server, int port);

// The value of the "Cookie:" line of a request header block: the text after
// the label up to the line's end, the blank after the label kept; empty when
// the block has no such line.
QString CookieLineValue(const QString& headerBlock);

}  // namespace zumbio
