/*
 * Builds the stream markup shared by all service kinds and picks the kind-specific subclass. Make
 * maps a Kind to the UOL, BOL or classic factory. The base class supplies the answer head, the
 * refusal pages and the video object that subclasses embed in events, and free helpers make the
 * random send tokens and the invitation script arguments.
 */
#include "chat/Markup.h"

#include <QRandomGenerator>

#include "base/CodePage.h"

namespace zumbio::service {

std::unique_ptr<Markup> MakeUolMarkup(const Hosts& hosts);
std::unique_ptr<Markup> MakeBolMarkup(const Hosts& hosts);
std::unique_ptr<Markup> MakeClassicMarkup(const Hosts& hosts);

std::unique_ptr<Markup> Markup::Make(Kind kind, const Hosts& hosts) {
  switch (kind) {
    case Kind::Uol: return MakeUolMarkup(hosts);
    case Kind::Bol: return MakeBolMarkup(hosts);
    case Kind::Classic: return MakeClassicMarkup(hosts);
  }
  // Reached only for a Kind value outside the enumeration.
  return MakeUolMarkup(hosts);
}

QByteArray StreamAnswerHead(const QByteArray& inHead) {
  // HTTP/1.0 without Content-Length: the body runs until the connection closes, which suits an
  // open stream.
  return "HTTP/1.0 200 OK\r\n"
         "Content-Type: text/html; charset=iso-8859-1\r\n"
         "Cache-Control: no-cache\r\n"
         "Pragma: no-cache\r\n"
         "\r\n"
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">" +
         inHead + "</head><body>\r\n";
}

QByteArray Markup::StreamHead() const { return StreamAnswerHead("<link rel=\"stylesheet\" href=\"/css/sala.css\">"); }

QByteArray Markup::RefusalPage(const QByteArray& why, int nodeId) const {
  QString body;
  // An unknown why code falls through to the generic full-room error; "esgotada" writes no text
  // but sends the top window to the UOL home with the room's node id.
  if (why == "full") body = QStringLiteral("<p>N&atilde;o h&aacute; acentos dispon&iacute;veis na sala. Tente outra sala.</p>");
  else if (why == "esgotada")
    body = QStringLiteral("<script>top.location.href = '%1/home.html?esgotada=true&nodeid=%2';</script>")
               .arg(hosts_.uol)
               .arg(nodeId);
  else if (why == "nick") body = QStringLiteral("<p>Nick j&aacute; est&aacute; sendo usado nesta sala.</p>");
  else if (why == "invalid") body = QStringLiteral("<p>Nick inv&aacute;lido para esta sala.</p>");
  else if (why == "nickes") body = QStringLiteral("<p>El nick está siendo usado en esta sala.</p>");
  else body = QStringLiteral("<p><strong>Erro:</strong> Sala cheia</p>");
  // The whole page, status line excepted, is converted by ToAnsi before it leaves.
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=iso-8859-1\r\n\r\n" +
         ToAnsi(QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>\r\n"));
}

QString Markup::VideoObject(const ChatEvent& event) const {
  if (event.video.isEmpty()) return {};
  const QString url = hosts_.video + QStringLiteral("/v/") + event.video;
  return QStringLiteral(
             "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"%1\"></param>"
             "<param name=\"wmode\" value=\"transparent\"></param><embed src=\"%1\" "
             "type=\"application/x-shockwave-flash\" wmode=\"transparent\" width=\"425\" height=\"350\"></embed></object>")
      .arg(url);
}

QByteArray RandomAlnum(int length) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray out(length, Qt::Uninitialized);
  // sizeof minus 1 drops the terminating NUL, leaving 62 characters; the global generator is used,
  // not a listener's seeded one.
  for (char& c : out) c = kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))];
  return out;
}

QByteArray MakeSendToken(quint64 sessionId) {
  // Example: session 42 gives "S42x" followed by 316 random characters, 320 in all; a 20-digit id
  // still leaves 298.
  QByteArray token = "S" + QByteArray::number(sessionId) + "x";
  return token + RandomAlnum(320 - int(token.size()));
}

}  // namespace zumbio::service

namespace zumbio::service {

QString InvitationArguments(const Hosts& hosts, Kind kind, const QString& nick, int id) {
  const QString host = kind == Kind::Bol ? hosts.bol : hosts.uol;
  const QString sk = kind == Kind::Bol ? QStringLiteral("bol") : QStringLiteral("uol");
  // The text sits inside a single-quoted script call, so it opens and ends without quotes of its
  // own; %2 (the host) and %3 (the id) each appear twice.
  return QStringLiteral("%1','%2/bpm/sala-privativa.html?convite=%3&sk=%4','%2/bpm/recusar.html?command=ChatDenyingCommand&convite=%3")
      .arg(nick, host)
      .arg(id)
      .arg(sk);
}

}  // namespace zumbio::service
