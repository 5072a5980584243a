#pragma once
// The video player's title worker: one GET of a video's watch page from the
// video site's host, with the site's own user agent, on a thread of its own.
// The title found in the page (TubeTitleFromPage) is handed to the receiver's
// callback on the receiver's thread. A request that fails logs "YouTube"
// "Erro ao receber título do vídeo" and hands nothing over.
#include <functional>

#include "net/ZmbWorker.h"

namespace zumbio {

class TTubeTitleTh final : public RequestWorker {
  Q_OBJECT
 public:
  using Done = std::function<void(const QString& title)>;
  // Starts at once and frees itself when done.
  TTubeTitleTh(const QString& watchPath, QObject* receiver, Done done);

  // The longest the request may go without a byte moving.
  static constexpr int kTimeOutMs = 30000;

 private:
  void Finished(bool ok) override;
  Done done_;
};

}  // namespace zumbio
