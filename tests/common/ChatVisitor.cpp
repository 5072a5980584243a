/*
 * A blocking test client of the local chat service that enters a room as the client would and
 * reads its event stream. Enter chains FetchEntryPage (key), CodeOfKey (code from the control
 * port), PostEntry (entry token), the room page (nick, title, stream port) and OpenStream (send
 * token). It stops at the first failing step, whose reason Fail keeps for Error(). buffer_ is
 * shared: OpenStream leaves in it what followed the token script, NextChunk cuts events off its
 * front and ReadFor empties it. kind_ (0, 1 or 2) picks markers, entry port and token pattern.
 */
#include "common/ChatVisitor.h"

#include <QDeadlineTimer>
#include <QJsonObject>

#include "base/CodePage.h"

namespace zumbio::test {

QString Between(const QString& text, const QString& open, const QString& close) {
  const qsizetype a = text.indexOf(open);
  const qsizetype b = text.indexOf(close);
  // Both markers are searched from the start, so a close at or before the end of open gives empty.
  // For example, Between("a<b>x</b>", "<b>", "</b>") is "x".
  if (a < 0 || b < 0 || b - (a + open.size()) <= 0) return {};
  return text.mid(a + open.size(), b - a - open.size());
}

QByteArray FormEncode(const QString& text) {
  QByteArray out;
  for (const char c : ToAnsi(text)) {
    // Other bytes become lower-case hex pairs, e.g. byte 0x0A as "%0a".
    if (isalnum(uchar(c)) || QByteArray("@*_-.!$'()").contains(c)) out += c;
    else if (c == ' ') out += '+';
    else out += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
  }
  return out;
}

EventFields ParseEvent(int kind, const QString& rawChunk) {
  EventFields f;
  QString chunk = rawChunk;
  // Tabs and NUL characters go first so the markers below match across them.
  chunk.remove(QLatin1Char('\t')).remove(QChar(0));
  const auto ci = QRegularExpression::CaseInsensitiveOption;
  if (kind == 0) {
    f.time = Between(chunk, "<small>", "</small>");
    const QString block = Between(Between(chunk, "<!-- quem mandou a mensagem -->", "<!-- se for mensagem reservada -->"),
                                  "<strong>", "</strong>");
    // For a block "<font color="#ff0000">Ana</font" this keeps "#ff0000": it cuts before the first
    // quote-and-bracket pair, then starts at the '#' after "=".
    f.senderColor = block.left(block.indexOf("\">")).mid(block.indexOf("=\"#") + 2);
    f.sender = Between(block, "\">", "</font").trimmed();
    f.fromMe = QRegularExpression(R"(<script type="text/javascript">parent\.message\("me", (".{0,50}"|"")\);</script>)", ci)
                   .match(chunk).hasMatch();
    f.reservedMark = Between(chunk, "<em><strong>(", ")</strong></em>");
    f.action = Between(chunk, "entre outras falas -->", "<!-- que recebe a mensagem -->");
    f.target = Between(chunk, "<!-- que recebe a mensagem -->", ":</strong>").remove("<strong>").trimmed();
    f.text = Between(chunk, "<!-- mensagem em si -->", "<!-- smile -->").trimmed();  // the client trims the message when it assembles the line
    const auto list = QRegularExpression(R"(<script type="text/javascript">Load_Combo\("re", ".*"\);</script>)", ci).match(chunk);
    if (list.hasMatch()) f.userList = list.captured();
    return f;
  }
  const QString table = kind == 1 ? Between(chunk, "<table cellspacing=", "</table>")
                                  : Between(chunk, R"(<table cellspacing="0" cellpadding="3" border="0" width="100%")", "</table>");
  f.time = kind == 1 ? Between(table, "<small>(", ") </small>") : Between(table, "<small>(", ")</small>");
  const QString block = Between(table, "<b><font color=\"", "font></b>");
  f.senderColor = block.left(block.indexOf("\">"));
  f.sender = Between(block, f.senderColor + "\">", "</").trimmed();
  f.action = Between(table, "<i>", "</i>");
  f.reservedMark = Between(Between(table, "</font></b>", "<i>"), "<em>(", ")</em>");
  const QString targetPart = Between(table, "</i>", ":</b>");
  f.target = targetPart.mid(targetPart.indexOf("<b>") + 3).trimmed();
  const QString cell = Between(table, ":</b>", "</td>");
  if (kind == 1) {
    const auto m = QRegularExpression(
                       "<script type=\"text/javascript\">\r\ndocument.\\write\\(wbr\\(\".{0,10000}\",.{1,3}\\)\\);\r\n</script>\r\n", ci)
                       .match(cell);
    // Kind 1 text is the first argument of the wbr call inside a document.write script; without
    // that script the text is empty.
    f.text = m.hasMatch() ? Between(m.captured(), "(wbr(\"", "\",") : QString();
  } else {
    f.text = cell.trimmed();  // the client trims the cell when it assembles the line
  }
  if (kind == 1) {
    const auto list = QRegularExpression(R"(<script>Load_Combo\("re", ".{1,1000}", 1\);StatusList\(1, ".{0,1000}"\);</script>)", ci)
                          .match(chunk);
    if (list.hasMatch()) f.userList = list.captured();
  } else {
    const QString inner = Between(chunk, "Load_Combo(\"re\", \"", "\");</script>");
    // Kind 2 rebuilds the script from its inner text only when that text carries the status list
    // call.
    if (inner.contains(");StatusList", Qt::CaseInsensitive)) f.userList = "Load_Combo(\"re\", \"" + inner + "\");</script>";
  }
  return f;
}

QString ChatVisitor::EndMarker() const {
  return kind_ == 0 ? QStringLiteral("<script>parent.scl()</script>") : QStringLiteral("<script>top.scl()</script>");
}

bool ChatVisitor::FetchEntryPage(Form form) {
  const RawReply page = RawGet(EntryPort(), "/goroom.html?nodeid=" + QByteArray::number(nodeId_));
  entryPage = FromAnsi(page.body);
  // A page cut short is refused before any key is sought.
  if (!entryPage.contains("</body>", Qt::CaseInsensitive)) return Fail("entry page without </body>");
  const QString codeHost = QStringLiteral("127.0.0.1:%1").arg(EntryPort());
  const QString marker = QStringLiteral("<img src=\"http://") + codeHost + "/";
  QString key;
  if (form == Form::SubscriberHidden) {
    const auto m = QRegularExpression(R"(<input name="key" type="hidden" value=".{50,300}")",
                                      QRegularExpression::CaseInsensitiveOption).match(entryPage);
    if (kind_ == 2) {
      key = Between(entryPage, "key\" type=\"hidden\" value=\"", "=\">");
    } else if (m.hasMatch()) {
      // 39 is the length of the matched prefix up to the value's opening quote; the first '="'
      // pair after the key is then dropped.
      key = m.captured().mid(39);
      key.remove(key.indexOf("=\""), 2);
    }
    // Each '=' is sent percent-encoded; CodeOfKey removes these %3D again before asking for the
    // code.
    entryKey = key.toLatin1().replace("=", "%3D");
  } else {
    key = Between(entryPage, marker, "=.jpg\"");
    entryKey = FormEncode(key);
  }
  return entryKey.isEmpty() ? Fail("no key in the entry page") : true;
}

QString ChatVisitor::CodeOfKey() const {
  QByteArray key = entryKey;
  key.replace("%3D", "");
  return service_.Control("GET", "/challenge?key=" + key).object()["code"].toString();
}

QByteArray ChatVisitor::PostEntry(const QString& nick, const QString& code, Form form, const QByteArray& colour) {
  const QByteArray n = FormEncode(nick);
  const QByteArray c = ToAnsi(code);
  QByteArray body;
  if (form == Form::Visitor) {
    // The visitor form appends a lower-case "%3d" after the key and turns any blank into '+'. The
    // subscriber forms append "%3D", and of those only SubscriberCode carries the code.
    body = "text=" + c + "&key=" + entryKey + "%3d&ni=" + n + "&co=" + colour + "&ioc=n&ic=";
    body.replace(' ', '+');
  } else {
    const QByteArray s = "&ic=&ioc=n&x=0&y=0";
    body = "co=" + colour + "&key=" + entryKey + "%3D" + (form == Form::SubscriberCode ? "&text=" + c : QByteArray()) +
           "&ni=" + n + "&corA=" + colour + s;
  }
  const QByteArray path = "/goroom.html?nodeid=" + QByteArray::number(nodeId_) + "&mode=message";
  return RawPost(EntryPort(), path, body).body;
}

bool ChatVisitor::Enter(const QString& nick, Form form) {
  if (!FetchEntryPage(form)) return false;
  // SubscriberHidden posts no code, so the control port is asked only for the other forms.
  const QString answer = FromAnsi(PostEntry(nick, form == Form::SubscriberHidden ? QString() : CodeOfKey(), form));
  if (!answer.contains("ro=")) return Fail("entry refused: " + answer);
  QString token = answer.mid(answer.indexOf("ro=") + 3);
  // The token runs from after "ro=" up to ".sub", with line breaks and quotes taken out.
  token = token.left(token.indexOf(".sub"));
  token.remove("\r\n").remove('\'');
  entryToken = token.toLatin1();
  const RawReply room = RawPost(EntryPort(), "/room.html?t=12345", "ro=" + entryToken);
  const QString page = FromAnsi(room.body);
  const auto name = QRegularExpression("var name = '.{3,50}';", QRegularExpression::CaseInsensitiveOption).match(page);
  if (!name.hasMatch()) return Fail("room page without the nick: " + page);
  // The nick is the quoted part of the matched declaration, 3 to 50 characters, quotes removed.
  serviceNick = QRegularExpression("'.{3,50}'").match(name.captured()).captured().remove('\'');
  roomTitle = Between(page, "<title>", "</title>");
  const auto port = QRegularExpression(R"(127\.0\.0\.1:([\d]+)/listen\.html\?)").match(page);
  if (!page.contains("</html>") || !port.hasMatch()) return Fail("room page without the stream port");
  streamPort = port.captured(1).toInt();
  return OpenStream();
}

bool ChatVisitor::OpenStream() {
  stream.connectToHost("127.0.0.1", quint16(streamPort));
  if (!stream.waitForConnected(20000)) return Fail("stream did not connect");
  // Kind 1 sends the entry token in the referer; kinds 0 and 2 send the fixed room address used
  // for the room page.
  const QByteArray referer = kind_ == 1 ? "http://127.0.0.1/room.html?ro=" + entryToken : QByteArray("http://127.0.0.1/room.html?t=12345");
  stream.write("GET /listen.html?ro=" + entryToken + " HTTP/1.0\r\nAccept: */*\r\nReferer: " + referer +
               "\r\nUser-Agent: Zumbio/1.12 (test)\r\nAccept-Encoding: gzip, deflate\r\nAccept-Language: pt-br\r\n"
               "Host: 127.0.0.1:" + QByteArray::number(streamPort) + "\r\nOrigin: http://127.0.0.1\r\nCookie: bpsess=1\r\n\r\n");
  const QString patterns[] = {
      R"(parent\.setQueryStr\( parent\.ReturnQry\( "ro=\b.{300,1000}vvOuWMBIRPLw@@" \) \);)",
      R"(var validstr = new Array\('ro=\b.{20,1000}@@','ro=\b.{20,1000}@@','ro=\b.{20,1000}@@','ro=\b.{300,1000}vvOuWMBIRPLw@@'\);)",
      "var validSTR = new Array\\(\r\n'ro=\\b.{20,1000}@@',\r\n'ro=\\b.{20,1000}@@',\r\n'ro=\\b.{20,1000}@@',\r\n"
      "'ro=\\b.{20,1000}vvOuWMBIRPLw@@'\r\n\\);"};
  // kind_ indexes the three patterns, so it must be 0, 1 or 2.
  const QRegularExpression tokenScript(patterns[kind_], QRegularExpression::CaseInsensitiveOption |
                                                            QRegularExpression::MultilineOption);
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    // The wait is at least 1 ms, so an almost spent deadline never passes a negative time, which
    // Qt's waitFor calls read as no limit.
    if (!stream.bytesAvailable() && !stream.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) break;
    buffer_ += FromAnsi(stream.readAll());
    ++reads;
    // The token script is the stream's first script: once one has ended, the token is there or never comes.
    const qsizetype body = buffer_.indexOf("<body>");
    if (body < 0 || buffer_.indexOf("</script>", body) < 0) continue;
    const auto m = tokenScript.match(buffer_);
    if (!m.hasMatch()) break;
    QString script = m.captured();
    script.remove("\r\n");
    const qsizetype last = script.lastIndexOf("ro=");
    // The send token is the text between the last "ro=" of the script and the end mark after it,
    // with "&nout=1" added for the send endpoint.
    sendToken = script.mid(last + 3, script.indexOf("vvOuWMBIRPLw@@", last) - last - 3).toLatin1() + "&nout=1";
    // What came up to the script's end is kept in streamStart; the rest stays buffered for
    // NextChunk.
    streamStart = buffer_.left(m.capturedEnd());
    buffer_ = buffer_.mid(m.capturedEnd());
    return true;
  }
  // On timeout, disconnect or a script that does not match, everything read is kept for the
  // failure report.
  buffer_ += FromAnsi(stream.readAll());
  streamStart = buffer_;
  return Fail("no token in the stream: " + buffer_.left(300));
}

QString ChatVisitor::NextChunk(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!buffer_.contains(EndMarker())) {
    // Empty means no complete event: the deadline passed or the socket left the connected state,
    // and a partial event stays buffered for the next call.
    if (deadline.hasExpired()) return {};
    if (!stream.bytesAvailable() && !stream.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
      if (stream.state() != QAbstractSocket::ConnectedState) return {};
      continue;
    }
    buffer_ += FromAnsi(stream.readAll());
    ++reads;
  }
  // The chunk ends with the first end marker, included; later data stays in buffer_.
  const qsizetype end = buffer_.indexOf(EndMarker()) + EndMarker().size();
  const QString chunk = buffer_.left(end);
  buffer_ = buffer_.mid(end);
  return chunk;
}

QString ChatVisitor::ReadFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired() && stream.state() == QAbstractSocket::ConnectedState)
    if (stream.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) buffer_ += FromAnsi(stream.readAll());
  buffer_ += FromAnsi(stream.readAll());
  // Returns and clears the whole buffer, including leftovers from earlier calls.
  return std::exchange(buffer_, {});
}

RawReply ChatVisitor::Send(const QByteArray& body) {
  const QByteArray referer = "Referer: http://127.0.0.1/room.html?ro=" + entryToken + "\r\nCookie: bpsess=1\r\n";
  return RawPost(EntryPort(), "/send.html?ro=" + sendToken, body, referer);
}

RawReply ChatVisitor::Say(const QString& text, const QString& target, bool reserved) {
  QByteArray me;
  for (const QChar c : text) {
    // Message text is encoded per UTF-16 unit: ASCII letters and digits stay, blank is '+',
    // anything else is upper-case hex, e.g. "Oi!" becomes "Oi%21".
    if (c == ' ') me += '+';
    else if (c.isLetterOrNumber() && c.unicode() < 128) me += char(c.unicode());
    else me += '%' + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(2, '0');
  }
  // Everyone is addressed by "+", and any other target is form-encoded.
  const QByteArray re = target == "Todos" ? QByteArray("+") : FormEncode(target);
  QByteArray body = QByteArray(reserved ? "&ty=false&" : "") + "st=fala para&so=NULL&ei=NULL&me=" + me + "&pk=&re=" + re;
  // Turns the blank of "fala para" into '+'; the message and target have none left.
  body.replace(' ', '+');
  return Send(body);
}

}  // namespace zumbio::test
