#include "chat/Faults.h"

#include <QJsonArray>

namespace zumbio::service {

bool Faults::Set(const QByteArray& name, const QByteArray& value) {
  const bool on = !(value == "0" || value == "off" || value == "false");
  if (name == "split") {
    splitAt.clear();
    splitRandom = value == "random";
    if (splitRandom || !on || value.isEmpty()) return true;
    for (const QByteArray& part : value.split(',')) {
      bool ok = false;
      const int at = part.trimmed().toInt(&ok);
      if (!ok || at <= 0) return false;
      splitAt.append(at);
    }
    std::sort(splitAt.begin(), splitAt.end());
    return true;
  }
  if (name == "coalesce") return coalesce = on, true;
  if (name == "closemid") return closeMidEvent = on, true;
  if (name == "drip") {
    bool ok = false;
    const int ms = value.toInt(&ok);
    if (value.isEmpty() || !on) return dripMs = 0, true;
    if (!ok || ms < 0 || ms > 10000) return false;
    return dripMs = ms, true;
  }
  if (name == "refuse") {
    static const QList<QByteArray> kinds = {"full", "esgotada", "nick", "invalid", "nickes", "erro"};
    if (!on || value.isEmpty()) return refuse.clear(), true;
    if (!kinds.contains(value)) return false;
    return refuse = value, true;
  }
  if (name == "notoken") {
    if (!on || value.isEmpty()) return noToken.clear(), true;
    if (value != "absent" && value != "short") return false;
    return noToken = value, true;
  }
  if (name == "spy") {
    if (!on || value.isEmpty()) return spy.clear(), true;
    if (value != "gostou" && value != "erro15" && value != "closedport") return false;
    return spy = value, true;
  }
  return false;
}

bool Faults::SetSwitch(const QByteArray& setting) {
  const qsizetype eq = setting.indexOf('=');
  return eq < 0 ? Set(setting, "1") : Set(setting.left(eq), setting.mid(eq + 1));
}

QJsonObject Faults::ToJson() const {
  QJsonArray split;
  for (int at : splitAt) split.append(at);
  return {{"split", splitRandom ? QJsonValue("random") : QJsonValue(split)},
          {"coalesce", coalesce},
          {"drip", dripMs},
          {"closemid", closeMidEvent},
          {"refuse", QString::fromLatin1(refuse)},
          {"notoken", QString::fromLatin1(noToken)},
          {"spy", QString::fromLatin1(spy)}};
}

}  // namespace zumbio::service
