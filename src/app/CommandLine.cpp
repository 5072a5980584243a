/*
 * Turns the program's arguments into a CommandLine. ParseCommandLine walks them once, checking
 * --local-service with ParseHostPort and --entrar with ParseEntryTarget. It copies each --entrar
 * and --nick pair into handOver, which EntryOrderFrom reads back, both for the final check here
 * and when the list arrives from another process.
 */
#include "app/CommandLine.h"

#include <algorithm>

namespace zumbio {

bool ParseHostPort(const QString& text, QString& host, int& port) {
  // The last colon splits host from port, so "::1:8080" gives host "::1". No colon, or an empty
  // host, fails. On failure, host and port are left untouched.
  const qsizetype colon = text.lastIndexOf(u':');
  if (colon <= 0) return false;
  bool ok = false;
  const int value = text.mid(colon + 1).toInt(&ok);
  if (!ok || value <= 0 || value > 65530) return false;
  host = text.left(colon);
  port = value;
  return true;
}

std::optional<EntryOrder> ParseEntryTarget(const QString& text) {
  const qsizetype colon = text.indexOf(u':');
  // The service is matched after uppercasing, so "uol" counts. The node id must be plain digits,
  // with no sign or spaces, and at most 1000000. It is stored renumbered: "UOL:007" gives node id
  // "7".
  if (colon < 0) return std::nullopt;
  const QString service = text.left(colon).toUpper();
  const QString nodeId = text.mid(colon + 1);
  bool ok = false;
  const int number = nodeId.toInt(&ok);
  const bool digits = !nodeId.isEmpty() && std::all_of(nodeId.begin(), nodeId.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  if (!ok || !digits || number > 1000000) return std::nullopt;
  EntryOrder order;
  order.nodeId = QString::number(number);
  if (service == QStringLiteral("UOL")) order.kind = ServerKind::Uol;
  else if (service == QStringLiteral("BOL")) order.kind = ServerKind::Bol;
  else if (service == QStringLiteral("CLA")) order.kind = ServerKind::Classic;
  else return std::nullopt;
  return order;
}

std::optional<EntryOrder> EntryOrderFrom(const QStringList& handOver) {
  std::optional<EntryOrder> order;
  std::optional<QString> nick;
  // The items are read as option/value pairs, and a later --entrar or --nick replaces an earlier
  // one. Any other option in a pair's first place rejects the whole list.
  for (qsizetype i = 0; i + 1 < handOver.size(); i += 2) {
    if (handOver[i] == QStringLiteral("--entrar")) order = ParseEntryTarget(handOver[i + 1]);
    else if (handOver[i] == QStringLiteral("--nick")) nick = handOver[i + 1];
    else return std::nullopt;
  }
  // An odd-length list fails here, because the loop leaves its last item unread. A list without a
  // valid --entrar fails too, even with --nick.
  if (!order || handOver.size() % 2 != 0) return std::nullopt;
  order->nick = nick;
  return order;
}

CommandLine ParseCommandLine(const QStringList& args) {
  CommandLine line;
  QString first;
  bool seenPlain = false;
  auto fail = [&line](const QString& message) {
    line.mode = RunMode::Error;
    line.error = message;
    return line;
  };
  // Options act in order, so an error before --help or --version wins over it, and anything after
  // it is never read. Only the first plain argument is kept.
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (!arg.startsWith(QStringLiteral("--"))) {
      if (!seenPlain) first = arg;
      seenPlain = true;
      continue;
    }
    if (arg == QStringLiteral("--help")) return CommandLine{RunMode::Help, {}, 0, {}, {}};
    if (arg == QStringLiteral("--version")) return CommandLine{RunMode::Version, {}, 0, {}, {}};
    if (arg == QStringLiteral("--local-service")) {
      if (i + 1 >= args.size()) return fail(QStringLiteral("--local-service needs HOST:PORT"));
      const QString value = args[++i];
      if (!ParseHostPort(value, line.localServiceHost, line.localServicePort))
        return fail(QStringLiteral("--local-service needs HOST:PORT (port 1-65530), not \"%1\"").arg(value));
      continue;
    }
    if (arg == QStringLiteral("--entrar") || arg == QStringLiteral("--nick")) {
      if (i + 1 >= args.size()) return fail(arg + QStringLiteral(" needs a value"));
      const QString value = args[++i];
      if (arg == QStringLiteral("--entrar") && !ParseEntryTarget(value))
        return fail(QStringLiteral("--entrar needs SERVICE:NODEID (UOL, BOL or CLA; NodeID 0-1000000), not \"%1\"")
                        .arg(value));
      line.handOver << arg << value;
      continue;
    }
    return fail(QStringLiteral("unknown option \"%1\"").arg(arg));
  }
  // The pairs were checked one by one above; this catches a --nick given without any --entrar.
  if (!line.handOver.isEmpty() && !EntryOrderFrom(line.handOver))
    return fail(QStringLiteral("--nick goes with --entrar SERVICE:NODEID"));
  // The comparison is case-sensitive, so "/site" falls back to chat mode.
  if (first == QStringLiteral("/radio")) line.mode = RunMode::Radio;
  else if (first == QStringLiteral("/player")) line.mode = RunMode::Player;
  else if (first == QStringLiteral("/Site")) line.mode = RunMode::Site;
  else if (first == QStringLiteral("/Forum")) line.mode = RunMode::Forum;
  else line.mode = RunMode::Chat;
  return line;
}

QString UsageText() {
  return QStringLiteral(
      "Usage: zumbio [/radio | /player | /Site | /Forum] [options]\n"
      "\n"
      "Chat client for the rooms of Bate-papo UOL, UOL - Classico and BOL.\n"
      "\n"
      "  (nothing)                 chat mode: the main window (one instance per user)\n"
      "  /radio                    only the web radio window\n"
      "  /player                   only the media player\n"
      "  /Site, /Forum             open the maker's site or forum in the browser and end\n"
      "\n"
      "Options:\n"
      "  --entrar SERVICE:NODEID   enter a room at once (SERVICE is UOL, BOL or CLA); when\n"
      "                            Zumbio is already running, that window enters it\n"
      "  --nick NICK               the nick for --entrar\n"
      "  --local-service HOST:PORT talk to the local chat service instead of the real one\n"
      "                            (same as ZUMBIO_LOCAL_SERVICE=HOST:PORT)\n"
      "  --help                    show this text\n"
      "  --version                 show the version\n"
      "\n"
      "Environment: ZUMBIO_HOME (all writable files below one folder),\n"
      "ZUMBIO_LOG_STDERR=1 (copy the system log to standard error).\n");
}

// ZUMBIO_VERSION is pasted into QStringLiteral, so it must expand to a string literal.
QString VersionText() { return QStringLiteral("Zumbio 1.12 (%1)\n").arg(QStringLiteral(ZUMBIO_VERSION)); }

}  // namespace zumbio
