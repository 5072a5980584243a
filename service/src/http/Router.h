#pragma once
// Which handler answers which request: per port, a table of paths. Each page
// family registers its own routes (Register...Pages), so adding a family is
// one new file and one call in main.
#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

#include "http/HttpMessage.h"

namespace zumbio::service {

class HttpExchange;
using ExchangePtr = std::shared_ptr<HttpExchange>;
using Handler = std::function<void(const HttpRequest&, const ExchangePtr&)>;

class Router {
 public:
  enum class Match { Exact, Prefix, Suffix };
  // method empty: any method. Exact routes win over prefix and suffix routes;
  // among those, the longest pattern wins.
  void Add(PortRole role, const QByteArray& method, const QByteArray& path, Handler handler,
           Match match = Match::Exact);
  void Add(std::initializer_list<PortRole> roles, const QByteArray& method, const QByteArray& path,
           const Handler& handler, Match match = Match::Exact);
  // A route of a family that shares a path with another family (the spy's
  // POST of /room.html beside the entry's): it answers only the requests
  // `claims` accepts, and then before any route without a claim.
  using Claim = std::function<bool(const HttpRequest&)>;
  void AddClaiming(std::initializer_list<PortRole> roles, const QByteArray& method, const QByteArray& path,
                   const Claim& claims, const Handler& handler);
  // A handler ahead of every route, on every port, for the requests `claims`
  // accepts (the fault switches that stall or reset answers).
  void SetGate(const Claim& claims, const Handler& handler);
  // The handler for the request, or null (the server answers 404 or 405).
  const Handler* Find(const HttpRequest& request, bool* methodMismatch = nullptr) const;

 private:
  struct Route {
    PortRole role;
    QByteArray method;
    QByteArray path;
    Match match;
    Handler handler;
    Claim claims{};
  };
  QList<Route> routes_;
  Claim gateClaims_;
  Handler gate_;
};

}  // namespace zumbio::service
