#pragma once
// What the command line asks for. Only the first plain argument chooses the
// run mode, compared exactly ("/radio", "/player", "/Site", "/Forum"); any
// other first argument, or none, is chat mode. Options start with "--" and
// may stand anywhere; they never count as the first argument.
//
// Options that a running instance must act on (a room to enter, a nick) are
// collected in handOver: a second chat-mode start passes them to the running
// instance over its local socket and ends.
#include <QString>
#include <QStringList>
#include <optional>

#include "base/ServerKind.h"

namespace zumbio {

enum class RunMode { Chat, Radio, Player, Site, Forum, Help, Version, Error };

struct CommandLine {
  RunMode mode = RunMode::Chat;
  QString localServiceHost;  // --local-service HOST:PORT
  int localServicePort = 0;
  QStringList handOver;  // options for the running instance, as given
  QString error;         // with RunMode::Error: what was wrong
};

// "--entrar SERVICE:NODEID [--nick NICK]": a room to enter (SERVICE is UOL,
// BOL or CLA, NODEID 0 to 1000000), with the nick to enter with.
struct EntryOrder {
  ServerKind kind = ServerKind::Uol;
  QString nodeId;
  std::optional<QString> nick;
};
// The entry order in a hand-over list (which may come from another process:
// anything malformed gives nullopt).
std::optional<EntryOrder> EntryOrderFrom(const QStringList& handOver);
// "UOL:554710" and the like.
std::optional<EntryOrder> ParseEntryTarget(const QString& text);

// args without the program name (QCoreApplication::arguments().mid(1)).
CommandLine ParseCommandLine(const QStringList& args);

QString UsageText();
QString VersionText();

// "HOST:PORT" with a host and a port 1..65530 (room ports are counted from it).
bool ParseHostPort(const QString& text, QString& host, int& port);

}  // namespace zumbio
