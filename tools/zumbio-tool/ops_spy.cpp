// The room spy and the search under the program's names, and two
// subcommands for diagnosing a service whose pages changed (the hosts come
// from hosts.conf and ZUMBIO_LOCAL_SERVICE, as for the program):
//   parse-search --service uol|bol --mode people|rooms FILE
//       a saved search answer as JSON: what the search window would list
//   parse-spy --kind 0|1|2 FILE
//       a captured spy stream (the raw bytes of the socket) as JSON lines:
//       what the spy window would write, list and do
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <cstdio>
#include <optional>

#include "BatchOps.h"
#include "base/CodePage.h"
#include "base/HostRoles.h"
#include "entry/SearchParsers.h"
#include "entry/SpyReception.h"
#include "entry/SpyRender.h"
#include "entry/SpyRequests.h"

namespace zumbio::tool {
namespace {

ServerKind KindOf(int value) {
  if (value < 0 || value > 2) throw BatchError{QStringLiteral("serverKind must be 0 (UOL), 1 (BOL) or 2 (classic)")};
  return static_cast<ServerKind>(value);
}

SearchMode ModeOf(const QString& mode) {
  if (mode == QLatin1String("people")) return SearchMode::People;
  if (mode == QLatin1String("rooms")) return SearchMode::Rooms;
  throw BatchError{QStringLiteral("mode must be people or rooms")};
}

ServerKind ServiceOf(const QString& service) {
  if (service == QLatin1String("uol")) return ServerKind::Uol;
  if (service == QLatin1String("bol")) return ServerKind::Bol;
  throw BatchError{QStringLiteral("service must be uol or bol")};
}

// The results as objects: one per row the window would show, with what the
// parser found for it.
QJsonObject SearchResults(const SearchRows& rows) {
  QJsonArray results;
  QJsonObject current;
  auto flush = [&] {
    if (!current.isEmpty()) results.append(current);
    current = {};
  };
  for (const SearchCell& cell : rows.cells) {
    switch (cell.type) {
      case SearchCell::Type::RowStart: flush(); break;
      case SearchCell::Type::Profile: current.insert("profile", cell.value); break;
      case SearchCell::Type::Nick: current.insert("nick", cell.value); break;
      case SearchCell::Type::Room: current.insert("room", cell.value); break;
      case SearchCell::Type::Enter:
      case SearchCell::Type::Id: current.insert("node", cell.value); break;
      case SearchCell::Type::People: current.insert("people", cell.value); break;
      case SearchCell::Type::Spy:
      case SearchCell::Type::Favourite: break;
    }
  }
  flush();
  return {{"count", rows.count}, {"status", SearchStatusText(rows.count)}, {"results", results}};
}

QJsonObject StepObject(const SpyStep& step) {
  QJsonObject o;
  if (!step.writes.isEmpty()) o.insert("writes", Strings(step.writes));
  if (step.people) o.insert("people", Strings(*step.people));
  if (step.restart) o.insert("restart", true);
  return o;
}

const OpRegistrar kSpyOps{
    // ParseSearchAnswer(answer, "uol"|"bol", "people"|"rooms") -> {"count", "status", "results", "rows"}.
    {"ParseSearchAnswer",
     [](const QJsonArray& a) -> QJsonValue {
       const SearchRows rows = ParseSearchAnswer(ServiceOf(ArgString(a, 1)), ModeOf(ArgString(a, 2)), ArgString(a, 0));
       QJsonObject o = SearchResults(rows);
       o.insert("rows", rows.Html());
       return o;
     }},
    // MakeSearchRequest("uol"|"bol", "people"|"rooms", text) -> {"host", "path", "referer", "body"}.
    {"MakeSearchRequest",
     [](const QJsonArray& a) -> QJsonValue {
       const SearchRequest r = MakeSearchRequest(ServiceOf(ArgString(a, 0)), ModeOf(ArgString(a, 1)), ArgString(a, 2));
       return QJsonObject{{"host", r.host}, {"path", r.path}, {"referer", r.referer}, {"body", r.body}};
     }},
    // SpyTokenFromPage(page) -> token.
    {"SpyTokenFromPage", [](const QJsonArray& a) -> QJsonValue { return SpyTokenFromPage(ArgString(a, 0)); }},
    // SpyPortFromAnswer(answer, serverKind) -> port, empty when none.
    {"SpyPortFromAnswer",
     [](const QJsonArray& a) -> QJsonValue { return SpyPortFromAnswer(KindOf(ArgInt(a, 1)), ArgString(a, 0)); }},
    // SpyStreamRequest(serverKind, nodeId, token, port, agent) -> the hand-written request.
    {"SpyStreamRequest",
     [](const QJsonArray& a) -> QJsonValue {
       return SpyStreamRequest(KindOf(ArgInt(a, 0)), ArgString(a, 1), ArgString(a, 2), ArgString(a, 3), ArgString(a, 4));
     }},
    // SpyReceive(serverKind, [read, ...]) -> [{"writes", "people", "restart"} per read, then the end of the connection].
    {"SpyReceive",
     [](const QJsonArray& a) -> QJsonValue {
       SpyReceiver receiver(KindOf(ArgInt(a, 0)));
       QJsonArray steps;
       for (const QJsonValue& read : a.at(1).toArray()) steps.append(StepObject(receiver.Feed(read.toString())));
       steps.append(StepObject(receiver.Flush()));
       return steps;
     }},
    // SpyStatusText(people) -> the status line.
    {"SpyStatusText", [](const QJsonArray& a) -> QJsonValue { return SpyStatusText(ArgInt(a, 0)); }},
};

void PrintJson(const QJsonObject& object) {
  const QByteArray out = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::fwrite(out.constData(), 1, out.size(), stdout);
  std::fputc('\n', stdout);
}

// The options NAME VALUE of a subcommand and its one file.
struct Arguments {
  QMap<QString, QString> options;
  QString file;
};

std::optional<Arguments> ReadArguments(const char* command, const QStringList& args) {
  Arguments out;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i].startsWith(QStringLiteral("--")) && i + 1 < args.size()) {
      out.options.insert(args[i].mid(2), args[i + 1]);
      ++i;
    } else if (out.file.isEmpty() && !args[i].startsWith(QStringLiteral("--"))) {
      out.file = args[i];
    } else {
      std::fprintf(stderr, "zumbio-tool %s: unexpected argument %s\n", command, qPrintable(args[i]));
      return std::nullopt;
    }
  }
  return out;
}

std::optional<QByteArray> ReadFile(const char* command, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "zumbio-tool %s: cannot read %s: %s\n", command, qPrintable(path), qPrintable(file.errorString()));
    return std::nullopt;
  }
  return file.readAll();
}

int ParseSearch(const QStringList& args) {
  const auto parsed = ReadArguments("parse-search", args);
  if (!parsed) return 2;
  ServerKind service;
  SearchMode mode;
  try {
    service = ServiceOf(parsed->options.value(QStringLiteral("service")));
    mode = ModeOf(parsed->options.value(QStringLiteral("mode")));
  } catch (const BatchError&) {
    std::fprintf(stderr, "zumbio-tool parse-search: give --service uol|bol, --mode people|rooms and the answer's file\n");
    return 2;
  }
  if (parsed->file.isEmpty()) {
    std::fprintf(stderr, "zumbio-tool parse-search: give the saved answer's file\n");
    return 2;
  }
  const auto bytes = ReadFile("parse-search", parsed->file);
  if (!bytes) return 1;
  LoadHostRoles();  // the pages name the service's hosts (hosts.conf, ZUMBIO_LOCAL_SERVICE)
  PrintJson(SearchResults(ParseSearchAnswer(service, mode, FromAnsi(*bytes))));
  return 0;
}

int ParseSpy(const QStringList& args) {
  const auto parsed = ReadArguments("parse-spy", args);
  if (!parsed) return 2;
  bool ok = false;
  const int kind = parsed->options.value(QStringLiteral("kind")).toInt(&ok);
  if (!ok || kind < 0 || kind > 2 || parsed->file.isEmpty()) {
    std::fprintf(stderr, "zumbio-tool parse-spy: give --kind 0, 1 or 2 and the captured stream's file\n");
    return 2;
  }
  const auto bytes = ReadFile("parse-spy", parsed->file);
  if (!bytes) return 1;
  LoadHostRoles();
  SpyReceiver receiver(static_cast<ServerKind>(kind));
  // Read in pieces, as a socket would hand the stream over.
  for (qsizetype at = 0; at < bytes->size(); at += 64 * 1024) {
    const QJsonObject step = StepObject(receiver.Feed(FromAnsi(bytes->mid(at, 64 * 1024))));
    if (!step.isEmpty()) PrintJson(step);
  }
  const QJsonObject last = StepObject(receiver.Flush());
  if (!last.isEmpty()) PrintJson(last);
  return 0;
}

const CommandRegistrar kParseSearch("parse-search",
                                    "parse-search --service uol|bol --mode people|rooms FILE   a saved search answer as JSON",
                                    ParseSearch);
const CommandRegistrar kParseSpy("parse-spy", "parse-spy --kind 0|1|2 FILE   a captured spy stream as JSON lines", ParseSpy);

}  // namespace
}  // namespace zumbio::tool
