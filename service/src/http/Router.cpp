/*
 * Holds routes in registration order and picks one per request. A gate, when set, is consulted
 * first for every port. Otherwise Find keeps the routes of the request's port whose pattern
 * matches and whose claim, if any, accepts the request, then the highest score among those whose
 * method fits.
 */
#include "http/Router.h"

namespace zumbio::service {

void Router::Add(PortRole role, const QByteArray& method, const QByteArray& path, Handler handler, Match match) {
  routes_.append({role, method, path, match, std::move(handler), {}});
}

void Router::Add(std::initializer_list<PortRole> roles, const QByteArray& method, const QByteArray& path,
                 const Handler& handler, Match match) {
  for (PortRole role : roles) Add(role, method, path, handler, match);
}

// Claimed routes always match the path exactly.
void Router::AddClaiming(std::initializer_list<PortRole> roles, const QByteArray& method, const QByteArray& path,
                         const Claim& claims, const Handler& handler) {
  for (PortRole role : roles) routes_.append({role, method, path, Match::Exact, handler, claims});
}

void Router::SetGate(const Claim& claims, const Handler& handler) {
  gateClaims_ = claims;
  gate_ = handler;
}

// Scores: claimed exact "/room.html" gives 300010, unclaimed exact gives 100010, prefix "/_diag/"
// gives 7. The strict > keeps the earliest registered route on a tie. Since claims are checked
// before methods, a refusing claim never counts toward 405.
const Handler* Router::Find(const HttpRequest& request, bool* methodMismatch) const {
  if (gateClaims_ && gateClaims_(request)) return &gate_;
  const Route* best = nullptr;
  bool mismatch = false;
  auto score = [](const Route& r) {
    return (r.claims ? 200000 : 0) + (r.match == Match::Exact ? 100000 : 0) + int(r.path.size());
  };
  for (const Route& route : routes_) {
    if (route.role != request.role) continue;
    bool hit = false;
    switch (route.match) {
      case Match::Exact: hit = request.path == route.path; break;
      case Match::Prefix: hit = request.path.startsWith(route.path); break;
      case Match::Suffix: hit = request.path.endsWith(route.path); break;
    }
    if (!hit || (route.claims && !route.claims(request))) continue;
    if (!route.method.isEmpty() && route.method != request.method) {
      mismatch = true;
      continue;
    }
    if (!best || score(route) > score(*best)) best = &route;
  }
  if (methodMismatch) *methodMismatch = !best && mismatch;
  return best ? &best->handler : nullptr;
}

}  // namespace zumbio::service
