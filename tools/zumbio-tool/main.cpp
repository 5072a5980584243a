// zumbio-tool: diagnostics and batch access to the program's own operations.
//
//   zumbio-tool batch [--program-folder DIR]
//     reads JSON Lines {"op": NAME, "args": [...]} on standard input and writes
//     one line per input line, in order: {"result": VALUE} or {"error": "..."}.
//     A bad line never stops the batch.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "BatchOps.h"
#include "base/Folders.h"

using namespace zumbio::tool;

namespace {

// Turns one request line into its reply object, so a parse error, unknown op, bad args or a
// BatchError or std::exception from the op becomes an {"error"} reply instead of ending the batch
// loop.
QJsonObject Answer(const QByteArray& line) {
  QJsonParseError parseError{};
  const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
  // Valid JSON that is not an object, such as an array, is refused here too.
  if (parseError.error != QJsonParseError::NoError || !doc.isObject())
    return {{"error", QStringLiteral("not a JSON object: %1").arg(parseError.errorString())}};
  const QJsonObject request = doc.object();
  // A missing or non-string "op" becomes an empty name for the lookup.
  const QString name = request.value("op").toString();
  const auto it = Ops().find(name);
  if (it == Ops().end()) return {{"error", QStringLiteral("unknown op \"%1\"").arg(name)}};
  const QJsonValue args = request.value("args");
  // A missing "args" is allowed: toArray of an undefined value gives an empty array, so the op's
  // Arg helpers report any argument it needs as missing.
  if (!args.isUndefined() && !args.isArray()) return {{"error", QStringLiteral("\"args\" must be an array")}};
  try {
    return {{"result", it->second(args.toArray())}};
  } catch (const BatchError& e) {
    return {{"error", e.message}};
  } catch (const std::exception& e) {
    return {{"error", QString::fromUtf8(e.what())}};
  }
}

int RunBatch(const QStringList& args) {
  for (int i = 0; i < args.size(); ++i) {
    // Options are applied before any input is read; an option left without its value, or any other
    // argument, ends the command with exit code 2.
    if (args[i] == "--program-folder" && i + 1 < args.size()) {
      zumbio::Folders::SetProgramFolder(args[++i]);
    } else {
      std::fprintf(stderr, "zumbio-tool batch: unknown option %s\n", qPrintable(args[i]));
      return 2;
    }
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    // Trimming also drops a trailing carriage return, so CRLF input works, and a whitespace-only
    // line still gets its own empty-line error, keeping one output line per input line.
    const QByteArray bytes = QByteArray::fromStdString(line).trimmed();
    const QByteArray out = bytes.isEmpty()
                               ? QByteArray(R"({"error":"empty line"})")
                               : QJsonDocument(Answer(bytes)).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    // Flushing after each reply lets a caller on a pipe read each answer before it sends the next
    // line.
    std::fflush(stdout);
  }
  return 0;
}

const CommandRegistrar kBatch("batch", "batch [--program-folder DIR]   JSON Lines in, JSON Lines out",
                              RunBatch);

void Usage() {
  std::fprintf(stderr, "usage: zumbio-tool COMMAND [ARGS]\n");
  for (const auto& [name, command] : Commands())
    std::fprintf(stderr, "  zumbio-tool %s\n", qPrintable(command.first));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || args[0] == "--help" || args[0] == "-h") {
    Usage();
    // No command at all is a usage error (2), while an explicit help request succeeds (0).
    return args.isEmpty() ? 2 : 0;
  }
  const QString name = args.takeFirst();
  const auto it = Commands().find(name);
  if (it == Commands().end()) {
    std::fprintf(stderr, "zumbio-tool: unknown command %s\n", qPrintable(name));
    Usage();
    return 2;
  }
  // The command gets the arguments after its name, and its return value becomes the process exit
  // code.
  return it->second.second(args);
}
