/*
 * Drives one spy from the room's spy page to its stream and keeps the stream going. Start asks a
 * worker for the spy page; Arrived reads the token and posts it, then reads the port from the
 * answer and opens the socket. Connected resets the receiver and writes the stream request, each
 * read goes through the receiver, and Apply emits its blocks, people and Examined, then restarts
 * when asked. The timer calls Start every 90 seconds while the socket is not active, and closing_
 * keeps a stream closed by the program from being reopened.
 */
#include "entry/SpySession.h"

#include "net/UserAgent.h"
#include "net/Workers.h"

namespace zumbio {

SpySession::SpySession(ServerKind kind, const QString& nodeId, QObject* parent)
    : QObject(parent), kind_(kind), nodeId_(nodeId), csEspiar(this), tEspiar(this), receiver_(kind) {
  connect(&csEspiar, &ZmbClientSocket::Connected, this, &SpySession::Connected);
  connect(&csEspiar, &ZmbClientSocket::Read, this, &SpySession::Received);
  connect(&csEspiar, &ZmbClientSocket::Disconnected, this, &SpySession::Disconnected);
  connect(&csEspiar, &ZmbClientSocket::Error, this, &SpySession::Failed);
  // Only an active socket holds the timer back; a worker still running does not.
  connect(&tEspiar, &QTimer::timeout, this, [this] {
    if (!csEspiar.Active()) Start();
  });
  tEspiar.start(kRestartIntervalMs);
}

void SpySession::Start() { Request(SpyPageFetch(kind_, nodeId_)); }

void SpySession::Request(const SpyFetch& fetch) {
  // fetch_ follows the latest worker; the session is passed as its receiver.
  fetch_ = new TEspiarTH(fetch.host, this, fetch.body, fetch.referer, fetch.path,
                         [this](bool posted, const QString& page) { Arrived(posted, page); });
}

void SpySession::Arrived(bool posted, const QString& page) {
  // Every answer first closes any open stream, so a new token or port never runs beside an old
  // connection.
  CloseStream();
  if (!posted) {
    token_ = SpyTokenFromPage(page);
    // An empty token ends the walk until the timer starts it again.
    if (token_.isEmpty()) return;
    Request(SpyPostFetch(kind_, nodeId_, token_, SpyTick()));
    return;
  }
  const QString port = SpyPortFromAnswer(kind_, page);
  if (port.isEmpty()) return;
  port_ = port;
  csEspiar.Host = SpyStreamHost(kind_);
  csEspiar.Port = port.toInt();
  csEspiar.Open();
}

void SpySession::Connected() {
  // Also on a reconnection with the same token, so each connection is read from its start.
  receiver_.Reset();
  csEspiar.Write(SpyStreamRequest(kind_, nodeId_, token_, port_, ApplicationUserAgent()));
}

void SpySession::Received(const QString& text) {
  Apply(receiver_.Feed(text));
}

void SpySession::Disconnected() {
  // Only a Disconnected that comes while CloseStream is closing the socket is ignored.
  if (closing_) return;
  const SpyStep step = receiver_.Flush();
  Apply(step);
  // The socket reopens at once only when no restart was asked and a whole event came; otherwise
  // the timer decides.
  if (!step.restart && receiver_.Streamed()) csEspiar.Open();
}

void SpySession::Failed() {
  // Never a message: the spy starts again from its page, at once when the
  // connection had brought the room, else with the timer (a stream host that
  // refuses every connection is not asked again and again without a pause).
  const bool streamed = receiver_.Streamed();
  receiver_.Reset();
  CloseStream();
  if (streamed) Start();
}

void SpySession::Apply(const SpyStep& step) {
  // Blocks come first, then the people list and Examined, and only then a restart, so the last
  // words of a stream are still shown.
  for (const QString& html : step.writes) emit Write(html);
  if (step.people) emit PeopleChanged(*step.people);
  emit Examined();
  if (step.restart) {
    CloseStream();
    Start();
  }
}

void SpySession::CloseStream() {
  closing_ = true;
  csEspiar.Close();
  closing_ = false;
}

}  // namespace zumbio
