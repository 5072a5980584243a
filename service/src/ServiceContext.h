#pragma once
// What the page families share: the chat, the security check, the fault
// switches and the service's own addresses.
#include "Options.h"
#include "ServicePorts.h"
#include "chat/Challenges.h"
#include "chat/Chat.h"

namespace zumbio::service {

class Bots;
class MakerServer;

struct ServiceContext {
  Options options;
  int base = 0;
  Chat* chat = nullptr;
  Challenges* challenges = nullptr;
  Bots* bots = nullptr;
  MakerServer* maker = nullptr;
  int Port(PortRole role) const { return base + PortOffset(role); }
  const Hosts& hosts() const { return chat->HostsOf(); }
};

}  // namespace zumbio::service
