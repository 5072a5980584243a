#include "app/CommandLine.h"

namespace zumbio {

bool ParseHostPort(const QString& text, QString& host, int& port) {
  const qsizetype colon = text.lastIndexOf(u':');
  if (colon <= 0) return false;
  bool ok = false;
  const int value = text.mid(colon + 1).toInt(&ok);
  if (!ok || value <= 0 || value > 65530) return false;
  host = text.left(colon);
  port = value;
  return true;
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
    return fail(QStringLiteral("unknown option \"%1\"").arg(arg));
  }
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
      "  --local-service HOST:PORT talk to the local chat service instead of the real one\n"
      "                            (same as ZUMBIO_LOCAL_SERVICE=HOST:PORT)\n"
      "  --help                    show this text\n"
      "  --version                 show the version\n"
      "\n"
      "Environment: ZUMBIO_HOME (all writable files below one folder),\n"
      "ZUMBIO_LOG_STDERR=1 (copy the system log to standard error).\n");
}

QString VersionText() { return QStringLiteral("Zumbio 1.12 (%1)\n").arg(QStringLiteral(ZUMBIO_VERSION)); }

}  // namespace zumbio
