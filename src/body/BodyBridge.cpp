/*
 * Turns a call from the body page, a name with a list of variants, into a BodyCallRequest or into
 * nothing. ResolveBodyCall looks the name up in a fixed table, checks the argument count and types
 * against the row's arity, bounds each argument's size and decodes it, then quietly drops calls
 * whose key argument is blank. Invoke counts every arrival before resolving and emits Called only
 * for a resolved request. BodyPropertyCalls reads the same table for the page's shim.
 */
#include "body/BodyBridge.h"

#include <array>

#include "base/LogLine.h"
#include "text/MarkupLinks.h"

namespace zumbio {
namespace {

// One row of the table: the page's name, the call it resolves to, and the exact number of text
// arguments it needs (0 means whatever comes is ignored).
struct CallName {
  const char* name;
  BodyCall call;
  int arity;
};

constexpr std::array<CallName, 9> kCalls{{{"changenick", BodyCall::ChangeNick, 0},
                                          {"NickClick", BodyCall::NickClick, 1},
                                          {"ImgClick", BodyCall::ImgClick, 1},
                                          {"LimpaBody", BodyCall::LimpaBody, 0},
                                          {"Camera", BodyCall::Camera, 1},
                                          {"playmidi", BodyCall::PlayMidi, 3},
                                          {"QuoteClick", BodyCall::QuoteClick, 1},
                                          {"TubeClick", BodyCall::TubeClick, 1},
                                          {"EntrarDeNovo", BodyCall::EntrarDeNovo, 0}}};

// A quote carries a whole message; nothing the body writes comes near this.
constexpr qsizetype kMaxArgument = 256 * 1024;

// The name comes from the page with no length bound, so only its first 40 characters reach the
// log.
void Refuse(const QString& name, const QString& why) {
  LogLine(QStringLiteral("sala"), QStringLiteral("chamada do body recusada (%1): %2").arg(name.left(40), why));
}

}  // namespace

QStringList BodyPropertyCalls() {
  QStringList names;
  for (const CallName& c : kCalls)
    if (c.arity == 0) names << QString::fromLatin1(c.name).toLower();
  return names;
}

std::optional<BodyCallRequest> ResolveBodyCall(const QString& name, const QVariantList& args) {
  const CallName* found = nullptr;
  for (const CallName& c : kCalls)
    if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) found = &c;
  if (!found) {
    Refuse(name, QStringLiteral("nome desconhecido"));
    return std::nullopt;
  }
  // Calls without arguments take whatever the page passes and ignore it.
  if (found->arity > 0 && args.size() != found->arity) {
    Refuse(name, QStringLiteral("%1 argumento(s)").arg(args.size()));
    return std::nullopt;
  }
  BodyCallRequest request{found->call, {}};
  for (int i = 0; i < found->arity; ++i) {
    const QVariant& arg = args[i];
    // A number or object from the page is refused rather than converted to text.
    if (arg.typeId() != QMetaType::QString) {
      Refuse(name, QStringLiteral("argumento que não é texto"));
      return std::nullopt;
    }
    const QString text = arg.toString();
    // The bound applies to the text as it arrives, before decoding.
    if (text.size() > kMaxArgument) {
      Refuse(name, QStringLiteral("argumento longo demais"));
      return std::nullopt;
    }
    request.args << DecodeExternalArgument(text);
  }
  // These drops write no log line: NickClick("  ") passes every check above, trims to empty here
  // and returns nothing.
  switch (found->call) {
    case BodyCall::NickClick:
    case BodyCall::Camera:
      if (request.args[0].trimmed().isEmpty()) return std::nullopt;
      break;
    case BodyCall::PlayMidi:
      if (request.args[2].trimmed().isEmpty()) return std::nullopt;
      break;
    default:
      break;
  }
  return request;
}

void BodyBridge::Invoke(const QString& name, const QVariantList& args) {
  // Counted before resolving, so a refused call still raises Arrivals.
  ++arrivals_;
  if (const auto request = ResolveBodyCall(name, args)) emit Called(*request);
}

}  // namespace zumbio
