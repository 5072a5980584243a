// Batch operations of the application shell's data files.
#include <QJsonObject>
#include <algorithm>

#include "BatchOps.h"
#include "base/PasswordScrambler.h"
#include "datafiles/EngineDefinitions.h"
#include "datafiles/RoomMenuFile.h"

namespace zumbio::tool {
namespace {

QByteArray ArgHex(const QJsonArray& args, int i) {
  const QString hex = ArgString(args, i);
  const bool valid = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
  });
  if (!valid) throw BatchError{QStringLiteral("argument %1 must be hexadecimal bytes").arg(i + 1)};
  return QByteArray::fromHex(hex.toLatin1());
}

const OpRegistrar kShellOps{
    // ScramblePassword(text, key) -> text; the same call unscrambles.
    {"ScramblePassword",
     [](const QJsonArray& args) -> QJsonValue { return ScramblePassword(ArgString(args, 0), ArgString(args, 1)); }},
    // EngineScramble(hexBytes, K) -> hexBytes, for the stored form of "engine.zmb".
    {"EngineScramble",
     [](const QJsonArray& args) -> QJsonValue {
       return QString::fromLatin1(ScrambleEngineBytes(ArgHex(args, 0), ArgInt(args, 1)).toHex());
     }},
    // ParseMenuFile(text) -> the entries a room-menu file yields, in file order.
    {"ParseMenuFile",
     [](const QJsonArray& args) -> QJsonValue {
       QJsonArray out;
       for (const RoomMenuLine& l : ParseRoomMenu(ArgString(args, 0), QStringLiteral("menu")).lines)
         out.append(QJsonObject{{"level", l.level}, {"caption", l.caption}, {"tag", l.tag}, {"kind", l.kind}});
       return out;
     }},
};

}  // namespace
}  // namespace zumbio::tool
