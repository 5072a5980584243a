/*
 * Turns the service's argument list into an Options value, starting after the program name. Each
 * flag either sets a field at once or takes the following argument through the value lambda. The
 * first flag that fails stops parsing, returns nullopt and writes an error naming that flag,
 * followed by the usage text. A repeated flag overwrites the earlier value, except --fault and
 * --maker, which collect every value. Unknown flags and --help both count as failures.
 */
#include "Options.h"

namespace zumbio::service {

namespace {
const char* kUsage =
    "usage: zumbio-service [--host HOST] [--port BASE] [--rooms FILE] [--bots lively|quiet|none]\n"
    "                      [--seed N] [--cert-dir DIR] [--fault NAME[=VALUE]]... [--verbose]\n"
    "                      [--request-timeout MS] [--maker NAME=VALUE]...\n";
}

std::optional<Options> ParseOptions(const QStringList& args, QString* error) {
  Options options;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    // value moves i onto the argument it takes, so the loop's ++i goes on to the next flag; it
    // fails when the flag is last, as in "--port" at the end.
    auto value = [&](QString* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    QString v;
    bool ok = true;
    if (arg == QLatin1String("--host")) ok = value(&options.host) && !options.host.isEmpty();
    else if (arg == QLatin1String("--port")) {
      ok = value(&v);
      // This overwrites the ok set by value; if value failed, v is empty, toInt fails and ok is
      // still false.
      options.basePort = v.toInt(&ok);
      // The base is at most 65519, so the base plus 16 still fits in a 16-bit port.
      ok = ok && options.basePort >= 0 && options.basePort <= 65535 - 16;
    } else if (arg == QLatin1String("--rooms")) ok = value(&options.roomsFile);
    else if (arg == QLatin1String("--bots")) {
      ok = value(&v);
      if (v == QLatin1String("lively")) options.bots = BotMode::Lively;
      else if (v == QLatin1String("quiet")) options.bots = BotMode::Quiet;
      else if (v == QLatin1String("none")) options.bots = BotMode::None;
      else ok = false;
    } else if (arg == QLatin1String("--seed")) {
      ok = value(&v);
      options.seed = v.toUInt(&ok);
      // Set only on a successful parse, so "--seed 0" counts as given even though 0 is also the
      // default.
      options.seedGiven = ok;
    } else if (arg == QLatin1String("--cert-dir")) ok = value(&options.certDir);
    else if (arg == QLatin1String("--fault")) {
      ok = value(&v);
      // Kept as raw text here; Service::StartChat rejects unknown names at startup.
      options.faults << v;
    } else if (arg == QLatin1String("--maker")) {
      ok = value(&v);
      options.maker << v;
    } else if (arg == QLatin1String("--request-timeout")) {
      ok = value(&v);
      options.requestTimeoutMs = v.toInt(&ok);
      ok = ok && options.requestTimeoutMs > 0;
    } else if (arg == QLatin1String("--verbose")) options.verbose = true;
    else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) ok = false;
    else ok = false;
    if (!ok) {
      *error = QStringLiteral("bad option near \"%1\"\n").arg(arg) + QLatin1String(kUsage);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace zumbio::service
