#pragma once
// The service's command line.
#include <QString>
#include <QStringList>
#include <optional>

namespace zumbio::service {

enum class BotMode { Lively, Quiet, None };

struct Options {
  QString host = QStringLiteral("127.0.0.1");
  int basePort = 0;  // 0: pick a free block of ports
  QString roomsFile;  // empty: the shipped rooms.json
  BotMode bots = BotMode::Lively;
  quint32 seed = 0;
  bool seedGiven = false;
  QString certDir;  // empty: a temporary folder
  QStringList faults;  // "name" or "name=value", as on the control port
  QStringList maker;   // the maker's server's switches, "name=value" (chat/MakerServer.h)
  bool verbose = false;
  int requestTimeoutMs = 20000;  // a request must arrive whole within this
};

// Parses argv; on a bad option returns nullopt and fills error with the usage.
std::optional<Options> ParseOptions(const QStringList& args, QString* error);

}  // namespace zumbio::service
