/*
 * Serves the maker's port from MakerServer's data, recording the method, target and headers of
 * each request before answering it. The control port can read, set and reset the maker switches.
 * Two switches alter the answers: spamSplit sends the spam list as separate writes 300 ms apart
 * over the raw socket, and engineCut sends the engine answer with half its body missing.
 */
#include "pages/MakerPages.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "base/CodePage.h"
#include "chat/MakerServer.h"
#include "http/HttpServer.h"

namespace zumbio::service {
namespace {

constexpr int kPieceGapMs = 300;

void Json(const ExchangePtr& exchange, const QJsonObject& object, int status = 200) {
  exchange->Respond(HttpResponse::Json(QJsonDocument(object).toJson(QJsonDocument::Compact), status));
}

// Header names are lower-cased; when a header repeats, only its last value is kept.
void Record(MakerServer& maker, const HttpRequest& request) {
  QJsonObject headers;
  for (const auto& [name, value] : request.headers)
    headers[QString::fromLatin1(name).toLower()] = QString::fromLatin1(value);
  maker.Record(request.method, request.target, headers);
}

// Writes the pieces one after another, kPieceGapMs apart, then closes.
void SendInPieces(QTcpSocket* socket, QList<QByteArray> pieces) {
  // An empty list ends the chain by closing. Otherwise each step writes one piece and arms a timer
  // with the rest.
  if (pieces.isEmpty()) {
    socket->disconnectFromHost();
    return;
  }
  socket->write(pieces.takeFirst());
  // The timer is tied to the socket, and QPointer guards against the socket having been deleted
  // before the timer fires.
  QPointer<QTcpSocket> alive(socket);
  QTimer::singleShot(kPieceGapMs, socket, [alive, pieces] {
    if (alive) SendInPieces(alive, pieces);
  });
}

// Answers the whole bytes cut at the offsets (past the end: ignored).
void AnswerCut(const ExchangePtr& exchange, const QByteArray& bytes, const QList<int>& cuts) {
  QTcpSocket* socket = exchange->TakeSocket();
  if (!socket) return;
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
  QList<QByteArray> pieces;
  int from = 0;
  // Cuts are taken in order, and any cut not past the previous one or not inside the bytes is
  // skipped. For example, 100 bytes cut at {40, 20, 60, 150} give pieces 0–40, 40–60 and 60–100.
  for (int at : cuts) {
    if (at <= from || at >= bytes.size()) continue;
    pieces << bytes.mid(from, at - from);
    from = at;
  }
  pieces << bytes.mid(from);
  SendInPieces(socket, pieces);
}

void SpamList(const HttpRequest& request, const ExchangePtr& exchange, MakerServer& maker) {
  HttpResponse response = HttpResponse::Html(maker.SpamListBody(request.Query("id")));
  // Marked to close the connection; the cut path also closes after its last piece.
  response.close = true;
  const QList<int>& cuts = maker.Switches().spamSplit;
  if (cuts.isEmpty()) return exchange->Respond(response);
  AnswerCut(exchange, Serialize(response, false), cuts);
}

void EngineFile(const ExchangePtr& exchange, MakerServer& maker) {
  HttpResponse response;
  response.body = maker.EngineFile();
  response.With("Content-Type", "application/octet-stream");
  if (!maker.Switches().engineCut) return exchange->Respond(response);
  const QByteArray whole = Serialize(response, false);
  // Drops half the body's length from the end of the serialized answer, so the headers go out
  // whole. For example, a 1000-byte body loses its last 500 bytes.
  exchange->RespondRaw(whole.left(whole.size() - response.body.size() / 2));
}

QString ArgText(const QByteArray& value) {
  // Uses UTF-8 when the value decodes cleanly, otherwise the ANSI code page.
  const QString utf8 = QString::fromUtf8(value);
  return utf8.contains(QChar::ReplacementCharacter) ? FromAnsi(value) : utf8;
}

}  // namespace

void RegisterMakerPages(Router& router, ServiceContext& context) {
  ServiceContext* c = &context;
  // Wraps each maker handler so that the request is recorded before it is answered.
  const auto page = [c](auto answer) {
    return [c, answer](const HttpRequest& r, const ExchangePtr& e) {
      Record(*c->maker, r);
      answer(r, e, *c->maker);
    };
  };
  router.Add(PortRole::Maker, "GET", "/antispam/antispam2.php", page(SpamList));
  router.Add(PortRole::Maker, "GET", "/zumbio/avisos.php",
             page([](const HttpRequest&, const ExchangePtr& e, MakerServer& maker) {
               e->Respond(HttpResponse::Text(maker.AnnouncementBody()));
             }));
  router.Add(PortRole::Maker, "GET", "/engine.zmb",
             page([](const HttpRequest&, const ExchangePtr& e, MakerServer& maker) { EngineFile(e, maker); }));

  router.Add(PortRole::Control, "GET", "/maker", [c](const HttpRequest&, const ExchangePtr& e) {
    QJsonObject state = c->maker->ToJson();
    state["requests"] = c->maker->Requests();
    Json(e, state);
  });
  router.Add(PortRole::Control, "POST", "/maker", [c](const HttpRequest& r, const ExchangePtr& e) {
    // Query fields are applied before body fields. The first name that Set rejects stops the loop
    // with a 400, and fields applied before it stay set.
    for (const auto& [name, value] : ParseForm(r.query) + ParseForm(r.body))
      if (!c->maker->Set(name, ArgText(value)))
        return Json(e, {{"error", QStringLiteral("bad maker switch ") + QString::fromLatin1(name)}}, 400);
    Json(e, c->maker->ToJson());
  });
  router.Add(PortRole::Control, "POST", "/maker/clear", [c](const HttpRequest&, const ExchangePtr& e) {
    c->maker->Clear();
    Json(e, c->maker->ToJson());
  });
}

}  // namespace zumbio::service
