#pragma once
// The operations that "zumbio-tool batch" answers, by their program names.
// Each area registers its own operations in its own ops_*.cpp file with a
// static OpRegistrar; subcommands (parse-stream, ...) register the same way.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

namespace zumbio::tool {

// Thrown by an operation for a bad argument; becomes {"error": message}.
struct BatchError {
  QString message;
};

using BatchOp = std::function<QJsonValue(const QJsonArray& args)>;
std::map<QString, BatchOp>& Ops();

struct OpRegistrar {
  OpRegistrar(std::initializer_list<std::pair<const char*, BatchOp>> ops);
};

// A subcommand gets the arguments after its name and returns the exit code.
using Command = std::function<int(const QStringList& args)>;
std::map<QString, std::pair<QString, Command>>& Commands();  // name -> (usage, run)

struct CommandRegistrar {
  CommandRegistrar(const char* name, const char* usage, Command run);
};

// Argument access with clear errors.
QString ArgString(const QJsonArray& args, int i);
int ArgInt(const QJsonArray& args, int i);
bool ArgBool(const QJsonArray& args, int i);
QJsonObject ArgObject(const QJsonArray& args, int i);
QJsonArray Strings(const QStringList& list);

}  // namespace zumbio::tool
