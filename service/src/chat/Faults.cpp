/*
 * Parses fault switches into the Faults fields and reports them as JSON. Each name has its own
 * value rules, Set returns false for an unknown name or value, and SetSwitch splits "name=value"
 * before calling it.
 */
#include "chat/Faults.h"

#include <QJsonArray>

namespace zumbio::service {

bool Faults::Set(const QByteArray& name, const QByteArray& value) {
  // Any other value turns the switch on, including an empty one; most names below treat empty as
  // off.
  const bool on = !(value == "0" || value == "off" || value == "false");
  if (name == "split") {
    splitAt.clear();
    splitRandom = value == "random";
    if (splitRandom || !on || value.isEmpty()) return true;
    // "100,20" is stored as [20, 100]; a part that is zero, negative or not a number fails.
    for (const QByteArray& part : value.split(',')) {
      bool ok = false;
      const int at = part.trimmed().toInt(&ok);
      if (!ok || at <= 0) return false;
      splitAt.append(at);
    }
    std::sort(splitAt.begin(), splitAt.end());
    return true;
  }
  // The comma operator stores the flag and then yields true.
  if (name == "coalesce") return coalesce = on, true;
  if (name == "closemid") return closeMidEvent = on, true;
  if (name == "drip") {
    bool ok = false;
    const int ms = value.toInt(&ok);
    if (value.isEmpty() || !on) return dripMs = 0, true;
    // "250" gives 250 ms between pieces; "20000" is out of range and is rejected.
    if (!ok || ms < 0 || ms > 10000) return false;
    return dripMs = ms, true;
  }
  if (name == "refuse") {
    static const QList<QByteArray> kinds = {"full", "esgotada", "nick", "invalid", "nickes", "erro"};
    // Off is checked before the list, so "0" clears refuse rather than failing.
    if (!on || value.isEmpty()) return refuse.clear(), true;
    if (!kinds.contains(value)) return false;
    return refuse = value, true;
  }
  if (name == "notoken") {
    if (!on || value.isEmpty()) return noToken.clear(), true;
    if (value != "absent" && value != "short") return false;
    return noToken = value, true;
  }
  if (name == "garbage") {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (value.isEmpty() || !on) return garbageBytes = 0, true;
    if (!ok || n < 1 || n > 65536) return false;
    return garbageBytes = n, true;
  }
  if (name == "endless") {
    if (value.isEmpty() || !on) return endlessBytes = 0, true;
    if (value == "forever") return endlessBytes = -1, true;
    bool ok = false;
    const int mib = value.toInt(&ok);
    if (!ok || mib < 1 || mib > 4096) return false;
    // Mebibytes become bytes: "4" gives 4 << 20 = 4194304; "forever" is held as -1.
    return endlessBytes = qint64(mib) << 20, true;
  }
  if (name == "stall" || name == "reset") {
    QList<QByteArray>& paths = name == "stall" ? stallPaths : resetPaths;
    paths.clear();
    if (value.isEmpty() || !on) return true;
    for (const QByteArray& path : value.split(',')) {
      // A path without a leading '/' clears the whole list, so no part of a bad value stays in
      // force.
      if (!path.startsWith('/')) return paths.clear(), false;
      paths.append(path);
    }
    return true;
  }
  if (name == "codehost") {
    if (value.isEmpty() || !on) return foreignCodeHost = false, true;
    if (value != "other") return false;
    return foreignCodeHost = true, true;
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
  // A bare name is passed as "1", so bare "split" sets an offset of 1 and bare "refuse" fails
  // because "1" is not one of its values. Only the first '=' separates name from value.
  return eq < 0 ? Set(setting, "1") : Set(setting.left(eq), setting.mid(eq + 1));
}

QJsonObject Faults::ToJson() const {
  QJsonArray split;
  for (int at : splitAt) split.append(at);
  auto paths = [](const QList<QByteArray>& list) {
    QJsonArray out;
    for (const QByteArray& path : list) out.append(QString::fromLatin1(path));
    return out;
  };
  // endless is reported back in mebibytes, or "forever", and split is reported as "random" or as
  // the sorted list of offsets.
  return {{"split", splitRandom ? QJsonValue("random") : QJsonValue(split)},
          {"coalesce", coalesce},
          {"drip", dripMs},
          {"closemid", closeMidEvent},
          {"refuse", QString::fromLatin1(refuse)},
          {"notoken", QString::fromLatin1(noToken)},
          {"spy", QString::fromLatin1(spy)},
          {"garbage", garbageBytes},
          {"endless", endlessBytes < 0 ? QJsonValue("forever") : QJsonValue(endlessBytes >> 20)},
          {"stall", paths(stallPaths)},
          {"reset", paths(resetPaths)},
          {"codehost", foreignCodeHost ? "other" : ""}};
}

}  // namespace zumbio::service
