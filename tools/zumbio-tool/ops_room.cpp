// Batch operations of the room's stream and sending, and the parse-stream
// subcommand that cuts a captured stream into what the room window would see
// (for diagnosing a service whose markup changed).
#include <QFile>
#include <QJsonDocument>
#include <cstdio>

#include "BatchOps.h"
#include "base/CodePage.h"
#include "room/RoomFiles.h"
#include "room/SendRoomMessage.h"
#include "room/StreamParser.h"
#include "room/StreamReceiver.h"

namespace zumbio::tool {
namespace {

// Checks the range before the cast, so an out-of-range number becomes an error reply instead of an
// enum value outside 0..2.
ServerKind KindArg(int value) {
  if (value < 0 || value > 2) throw BatchError{QStringLiteral("server kind must be 0 (UOL), 1 (BOL) or 2 (classic)")};
  return static_cast<ServerKind>(value);
}

// Flattens a parsed event into JSON using the event's own field names. It adds the derived
// IsEntryOrExit and a Dropped flag taken from the event kind, so the batch op and parse-stream
// print the same shape.
QJsonObject EventObject(const RoomEvent& e) {
  return {{"Time", e.Time},
          {"SenderBlock", e.SenderBlock},
          {"SenderColor", e.SenderColor},
          {"Sender", e.Sender},
          {"FromMe", e.FromMe},
          {"ReservedMark", e.ReservedMark},
          {"Action", e.Action},
          {"IsEntryOrExit", e.IsEntryOrExit()},
          {"Target", e.Target},
          {"NotPersonal", e.NotPersonal},
          {"Text", e.Text},
          {"ExtraBlock", e.ExtraBlock},
          {"MessageCell", e.MessageCell},
          {"Picture", e.Picture},
          {"ServicePicture", e.ServicePicture},
          {"Video", e.Video},
          {"Invitation", e.Invitation},
          {"Midi", e.Midi},
          {"Sound", e.Sound},
          {"Dropped", e.kind == RoomEvent::Kind::Dropped}};
}

// Fields of the request object with their defaults.
QString Text(const QJsonObject& o, const char* key, const QString& fallback = {}) {
  const QJsonValue v = o.value(QLatin1String(key));
  // Missing and null both yield the fallback; only a present value of another type is an error.
  // For example, {"text": 5} fails, while {"text": null} gives the fallback.
  if (v.isUndefined() || v.isNull()) return fallback;
  if (!v.isString()) throw BatchError{QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key))};
  return v.toString();
}
bool Flag(const QJsonObject& o, const char* key, bool fallback = false) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) return fallback;
  if (!v.isBool()) throw BatchError{QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key))};
  return v.toBool();
}
// Follows the same missing, null and wrong-type rules as Text and Flag, for numbers.
int Number(const QJsonObject& o, const char* key, int fallback) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) return fallback;
  if (!v.isDouble()) throw BatchError{QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key))};
  return v.toInt();
}

// Built during static initialisation, so these ops are already in the table before main answers
// any batch line.
const OpRegistrar kRoomOps{
    // ExtractSendToken(serverKind, buffer): the send token or "".
    {"ExtractSendToken",
     [](const QJsonArray& a) -> QJsonValue { return ExtractSendToken(KindArg(ArgInt(a, 0)), ArgString(a, 1)); }},
    // ParseStreamEvent(serverKind, chunk, serviceNick): the event's fields,
    // with "ServiceNick" as the room holds it afterwards.
    {"ParseStreamEvent",
     [](const QJsonArray& a) -> QJsonValue {
       // ParseStreamEvent may update the nick, so it is held in a local and reported after the
       // call as ServiceNick.
       QString nick = ArgString(a, 2);
       QJsonObject event = EventObject(ParseStreamEvent(KindArg(ArgInt(a, 0)), ArgString(a, 1), nick));
       event.insert("ServiceNick", nick);
       return event;
     }},
    // SendRoomMessageBody({serverKind, target, text, userMessage, reserved,
    // action, icon, sound, textColour, backColour, hacker, neto, matrixrose,
    // initial, final}).
    {"SendRoomMessageBody",
     [](const QJsonArray& a) -> QJsonValue {
       const QJsonObject o = ArgObject(a, 0);
       // Only validates serverKind, throwing for values outside 0..2; the result is discarded
       // because the body is built from m and s alone.
       KindArg(Number(o, "serverKind", 0));
       RoomMessage m;
       m.target = Text(o, "target", QStringLiteral("Todos"));
       m.text = Text(o, "text");
       m.userMessage = Flag(o, "userMessage", true);
       m.reserved = Flag(o, "reserved");
       m.action = Text(o, "action", QStringLiteral("fala para"));
       m.icon = Text(o, "icon", QStringLiteral("NULL"));
       m.sound = Text(o, "sound", QStringLiteral("NULL"));
       SendStyle s;
       s.textColour = Number(o, "textColour", 1);
       s.backColour = Number(o, "backColour", 0);
       s.hacker = Flag(o, "hacker");
       s.neto = Flag(o, "neto");
       s.matrixrose = Flag(o, "matrixrose");
       s.initialText = Text(o, "initial");
       s.finalText = Text(o, "final");
       return SendRoomMessageBody(m, s);
     }},
    // ConversationLogName(caption, "dd.mm.yy", "hh.mm.ss").
    {"ConversationLogName",
     [](const QJsonArray& a) -> QJsonValue { return ConversationLogName(ArgString(a, 0), ArgString(a, 1), ArgString(a, 2)); }},
};

// Writes one compact JSON object per line without flushing; stdout is flushed when main returns.
void PrintLine(const QJsonObject& line) {
  const QByteArray out = QJsonDocument(line).toJson(QJsonDocument::Compact);
  std::fwrite(out.constData(), 1, out.size(), stdout);
  std::fputc('\n', stdout);
}

// parse-stream --kind K [--nick NICK] FILE: one JSON line per thing the room
// window would act on: {"token"}, {"tokenFailed"}, {"refused"}, {"event", "userList"}.
int ParseStream(const QStringList& args) {
  int kind = -1;
  QString nick, path;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--kind" && i + 1 < args.size()) {
      bool ok = false;
      kind = args[++i].toInt(&ok);
      // A non-numeric --kind resets kind to -1, so the range check below rejects it just as it
      // rejects a missing --kind.
      if (!ok) kind = -1;
    } else if (args[i] == "--nick" && i + 1 < args.size()) {
      nick = args[++i];
    } else if (path.isEmpty() && !args[i].startsWith("--")) {
      path = args[i];
    } else {
      std::fprintf(stderr, "zumbio-tool parse-stream: unexpected argument %s\n", qPrintable(args[i]));
      return 2;
    }
  }
  if (kind < 0 || kind > 2 || path.isEmpty()) {
    std::fprintf(stderr, "zumbio-tool parse-stream: give --kind 0, 1 or 2 and the captured stream's file\n");
    return 2;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "zumbio-tool parse-stream: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return 1;
  }
  // One receiver serves the whole file, so an item split across two reads stays buffered until a
  // later read completes it.
  StreamReceiver receiver(static_cast<ServerKind>(kind));
  // The file is read in pieces, as a socket would hand it over.
  while (!file.atEnd()) {
    // Each read of up to 64 KiB can yield zero or more items, which are printed in the order Feed
    // returns them.
    for (const StreamItem& item : receiver.Feed(file.read(64 * 1024))) {
      switch (item.type) {
        case StreamItem::Type::Joined: PrintLine({{"token", item.sendToken}}); break;
        case StreamItem::Type::TokenFailed: PrintLine({{"tokenFailed", "erro ao localizar ID."}}); break;
        case StreamItem::Type::Refused:
          PrintLine({{"refused", RefusalLogText(item.refusal)}});
          break;
        case StreamItem::Type::Event: {
          QJsonObject line{{"event", EventObject(ParseStreamEvent(receiver.Kind(), item.chunk, nick))}};
          // userList is added only when the item carries one.
          if (!item.userList.isEmpty()) line.insert("userList", item.userList);
          PrintLine(line);
          break;
        }
      }
    }
  }
  // Bytes still held by the receiver at end of file are reported as a count under "unfinished"
  // rather than dropped silently, and the exit code stays 0.
  if (receiver.Buffered() > 0) PrintLine({{"unfinished", receiver.Buffered()}});
  return 0;
}

// Registered like the batch ops, so main can find parse-stream by name and Usage lists it.
const CommandRegistrar kParseStream("parse-stream", "parse-stream --kind 0|1|2 [--nick NICK] FILE   a captured stream as JSON lines",
                                    ParseStream);

}  // namespace
}  // namespace zumbio::tool
