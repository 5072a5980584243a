#pragma once
// The body document's way back into the program: window.external.Name(...)
// in the page reaches Invoke(name, arguments) here (the web view carries it
// over its web channel). Only the listed names are taken, resolved without
// regard to letter case; each must come with its own number of text
// arguments, each argument within a size bound. Arguments arrive with the
// double quote carried as U+0005 and the ampersand as U+0006 and are handed
// on decoded. Anything else is refused with a log line and reaches nobody.
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace zumbio {

enum class BodyCall { ChangeNick = 1, NickClick, ImgClick, LimpaBody, Camera, PlayMidi, QuoteClick, TubeClick, EntrarDeNovo };

struct BodyCallRequest {
  BodyCall call;
  QStringList args;  // decoded
};

// The calls that the page makes by naming the property without calling it
// ("window.external.LimpaBody"): lower-case names, for the page's shim.
QStringList BodyPropertyCalls();

// The resolution of one call; nothing when it is refused or, by its rules,
// does nothing (NickClick and Camera with an empty nick, playmidi with an
// empty recipient).
std::optional<BodyCallRequest> ResolveBodyCall(const QString& name, const QVariantList& args);

class BodyBridge : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // From the page, through the web channel.
  Q_INVOKABLE void Invoke(const QString& name, const QVariantList& args);
  // Calls that reached the program, taken or refused.
  int Arrivals() const { return arrivals_; }

 signals:
  void Called(const zumbio::BodyCallRequest& request);

 private:
  int arrivals_ = 0;
};

}  // namespace zumbio

Q_DECLARE_METATYPE(zumbio::BodyCallRequest)
