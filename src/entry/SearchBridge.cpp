/*
 * Turns a call from the search result page into a typed request. ResolveSearchCall checks the
 * call's name, its single text argument, the argument's length and the NodeID, and logs each
 * refusal. SearchBridge::Invoke emits Called only for a request that passes. For favoritar, the
 * argument is decoded and split at the DEL separator into NodeID and room name.
 */
#include "entry/SearchBridge.h"

#include "base/LogLine.h"
#include "entry/SearchPage.h"
#include "text/MarkupLinks.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// A NodeID and a room's name; nothing the result page writes comes near this.
constexpr qsizetype kMaxArgument = 4096;

// Only the first 40 characters of the name reach the log line.
void Refuse(const QString& name, const QString& why) {
  LogLine(QStringLiteral("busca"), QStringLiteral("chamada da busca recusada (%1): %2").arg(name.left(40), why));
}

std::optional<SearchCall> CallOf(const QString& name) {
  struct Name {
    const char* text;
    SearchCall call;
  };
  // Matching ignores case, so "Entrar" and "ENTRAR" both give SearchCall::Entrar.
  for (const Name& n : {Name{"entrar", SearchCall::Entrar}, Name{"espiar", SearchCall::Espiar},
                        Name{"favoritar", SearchCall::Favoritar}})
    if (name.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0) return n.call;
  return std::nullopt;
}

}  // namespace

std::optional<SearchCallRequest> ResolveSearchCall(const QString& name, const QVariantList& args) {
  const auto call = CallOf(name);
  if (!call) {
    Refuse(name, QStringLiteral("nome desconhecido"));
    return std::nullopt;
  }
  if (args.size() != 1 || args[0].typeId() != QMetaType::QString) {
    Refuse(name, QStringLiteral("argumento inválido"));
    return std::nullopt;
  }
  const QString arg = args[0].toString();
  // The bound applies to the raw argument, before trimming or decoding.
  if (arg.size() > kMaxArgument) {
    Refuse(name, QStringLiteral("argumento longo demais"));
    return std::nullopt;
  }
  // A blank argument is dropped without a log line.
  if (arg.trimmed().isEmpty()) return std::nullopt;
  SearchCallRequest request{*call, arg.trimmed(), {}};
  if (*call == SearchCall::Favoritar) {
    const QString decoded = DecodeExternalArgument(arg);
    // With no separator, at is -1: left(-1) keeps the whole decoded text as the NodeID, and the
    // room name stays empty.
    const qsizetype at = decoded.indexOf(kFavouriteSeparator);
    request.nodeId = decoded.left(at).trimmed();
    request.roomName = at < 0 ? QString() : decoded.mid(at + 1);
  }
  if (!IsAllDigits(request.nodeId)) {
    Refuse(name, QStringLiteral("NodeID inválido"));
    return std::nullopt;
  }
  return request;
}

void SearchBridge::Invoke(const QString& name, const QVariantList& args) {
  if (const auto request = ResolveSearchCall(name, args)) emit Called(*request);
}

}  // namespace zumbio
