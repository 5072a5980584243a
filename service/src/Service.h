#pragma once
// The whole local chat service: its ports, its pages and its chat state.
#include <QHostAddress>
#include <QObject>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "Options.h"
#include "ServiceContext.h"
#include "chat/Bots.h"
#include "chat/MakerServer.h"
#include "http/HttpServer.h"
#include "http/Router.h"

namespace zumbio::service {

class Service : public QObject {
  Q_OBJECT
 public:
  explicit Service(Options options, QObject* parent = nullptr);
  ~Service() override;
  // Opens the ports and loads the data; false with a message on failure.
  bool Start(QString* error);
  // "zumbio-service ready base=... control=... ca=..."
  QByteArray ReadyLine() const;
  int Port(PortRole role) const { return base_ + PortOffset(role); }

 private:
  bool Listen(int base);
  bool StartMaker(QString* error);
  QHostAddress Address() const;
  bool StartChat(QString* error);
  void RegisterPages();

  Options options_;
  Router router_;
  ServerLimits limits_;
  std::array<std::unique_ptr<HttpServer>, kPortCount> servers_;
  std::unique_ptr<QTemporaryDir> tempCertDir_;
  QString caFile_;
  std::optional<QSslConfiguration> tls_;
  int base_ = 0;
  ServiceContext context_;
  Faults faults_;
  std::unique_ptr<Chat> chat_;
  std::unique_ptr<Challenges> challenges_;
  std::unique_ptr<Bots> bots_;
  MakerServer maker_;
};

}  // namespace zumbio::service
