#pragma once
// The search results' way back into the program: window.external.entrar,
// .espiar and .favoritar (names without regard to letter case), each with one
// text argument within a size bound. entrar and espiar take a NodeID;
// favoritar an argument protected by EncodeExternalArgument that holds the
// NodeID, the character 127 and the room's name. A NodeID must be decimal
// digits (it becomes part of the service's addresses). Anything else is
// refused with a log line and reaches nobody.
#include <QObject>
#include <QVariantList>
#include <optional>

namespace zumbio {

enum class SearchCall { Entrar, Espiar, Favoritar };

struct SearchCallRequest {
  SearchCall call = SearchCall::Entrar;
  QString nodeId;    // trimmed
  QString roomName;  // favoritar: as the result page carried it
};

// Nothing when the call is refused or, by its rules, does nothing (an empty argument).
std::optional<SearchCallRequest> ResolveSearchCall(const QString& name, const QVariantList& args);

class SearchBridge : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // From the page, through the web channel.
  Q_INVOKABLE void Invoke(const QString& name, const QVariantList& args);

 signals:
  void Called(const zumbio::SearchCallRequest& request);
};

}  // namespace zumbio

Q_DECLARE_METATYPE(zumbio::SearchCallRequest)
