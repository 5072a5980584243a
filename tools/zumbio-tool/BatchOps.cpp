/*
 * Keeps two process-wide tables: batch operations by name, and subcommands by name with their
 * usage text. Registrar objects fill these tables from their constructors during static
 * initialisation. The tables live in function-local statics, so a registrar in another file can
 * fill them before main starts without depending on the order files are initialised. The Arg
 * helpers read one positional JSON argument and throw BatchError, giving a one-based position,
 * when it is missing or has the wrong type.
 */
#include "BatchOps.h"

namespace zumbio::tool {

std::map<QString, BatchOp>& Ops() {
  static std::map<QString, BatchOp> ops;
  return ops;
}

OpRegistrar::OpRegistrar(std::initializer_list<std::pair<const char*, BatchOp>> ops) {
  // A later registration under the same name replaces the earlier one.
  for (const auto& [name, op] : ops) Ops()[QString::fromLatin1(name)] = op;
}

std::map<QString, std::pair<QString, Command>>& Commands() {
  static std::map<QString, std::pair<QString, Command>> commands;
  return commands;
}

CommandRegistrar::CommandRegistrar(const char* name, const char* usage, Command run) {
  Commands()[QString::fromLatin1(name)] = {QString::fromUtf8(usage), std::move(run)};
}

namespace {
QJsonValue Need(const QJsonArray& args, int i) {
  // Positions are zero-based in code but one-based in messages: i of 0 reports "argument 1".
  if (i >= args.size()) throw BatchError{QStringLiteral("missing argument %1").arg(i + 1)};
  return args.at(i);
}
}  // namespace

QString ArgString(const QJsonArray& args, int i) {
  const QJsonValue v = Need(args, i);
  if (!v.isString()) throw BatchError{QStringLiteral("argument %1 must be a string").arg(i + 1)};
  return v.toString();
}

int ArgInt(const QJsonArray& args, int i) {
  const QJsonValue v = Need(args, i);
  if (!v.isDouble()) throw BatchError{QStringLiteral("argument %1 must be a number").arg(i + 1)};
  return v.toInt();
}

bool ArgBool(const QJsonArray& args, int i) {
  const QJsonValue v = Need(args, i);
  if (!v.isBool()) throw BatchError{QStringLiteral("argument %1 must be true or false").arg(i + 1)};
  return v.toBool();
}

QJsonObject ArgObject(const QJsonArray& args, int i) {
  const QJsonValue v = Need(args, i);
  if (!v.isObject()) throw BatchError{QStringLiteral("argument %1 must be an object").arg(i + 1)};
  return v.toObject();
}

QJsonArray Strings(const QStringList& list) { return QJsonArray::fromStringList(list); }

}  // namespace zumbio::tool
