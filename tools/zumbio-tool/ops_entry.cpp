// Batch operations of the room entry: the entry form's body, the entry answer
// and the room page, under the program's names.
#include "BatchOps.h"
#include "entry/EntryPages.h"

namespace zumbio::tool {
namespace {

ServerKind KindOf(int value) {
  if (value < 0 || value > 2) throw BatchError{QStringLiteral("serverKind must be 0 (UOL), 1 (BOL) or 2 (classic)")};
  return static_cast<ServerKind>(value);
}

const OpRegistrar kEntryOps{
    // EntryRequestBody({serverKind, visitorLogin, hasCodeImage, uolPlus, code,
    // entryKey, nick, uolColour, bolColour}) -> the entry post's body.
    {"EntryRequestBody",
     [](const QJsonArray& args) -> QJsonValue {
       const QJsonObject o = ArgObject(args, 0);
       EntryForm form;
       form.kind = KindOf(o["serverKind"].toInt());
       form.visitorLogin = o["visitorLogin"].toBool(true);
       form.hasCodeImage = o["hasCodeImage"].toBool();
       form.uolPlus = o["uolPlus"].toBool();
       form.code = o["code"].toString();
       form.entryKey = o["entryKey"].toString();
       form.nick = o["nick"].toString();
       form.uolColour = o["uolColour"].toInt();
       form.bolColour = o["bolColour"].toInt();
       return EntryRequestBody(form);
     }},
    // ParseEntryAnswer(page, visitorLogin) -> {"outcome", "token"}.
    {"ParseEntryAnswer",
     [](const QJsonArray& args) -> QJsonValue {
       const EntryAnswer answer = ParseEntryAnswer(ArgString(args, 0), ArgBool(args, 1));
       return QJsonObject{{"outcome", OutcomeName(answer.outcome)}, {"token", answer.token}};
     }},
    // ParseRoomPage(page, serverKind) -> {"serviceNick", "roomTitle",
    // "streamPort"}, with the configured stream hosts; all empty when the
    // page has no nick.
    {"ParseRoomPage",
     [](const QJsonArray& args) -> QJsonValue {
       const RoomPage room = ParseRoomPage(ArgString(args, 0), KindOf(ArgInt(args, 1)));
       return QJsonObject{
           {"serviceNick", room.serviceNick}, {"roomTitle", room.roomTitle}, {"streamPort", room.streamPort}};
     }},
};

}  // namespace
}  // namespace zumbio::tool
