#pragma once
// Stands where the room window will be: a child window of the frame that
// shows what the entry handed it (nick, service, tokens, NodeID, title,
// stream address, cookie, tick). The room window replaces it in
// RoomHandOver.cpp.
#include <QLabel>

#include "entry/RoomOpening.h"
#include "shell/FrameServices.h"

namespace zumbio {

class RoomStandIn : public QLabel, public RoomChild {
  Q_OBJECT
 public:
  explicit RoomStandIn(QWidget* parent = nullptr);
  void Open(const RoomOpening& opening);
  const RoomOpening& Opening() const { return opening_; }

  void SetIdleAway(bool) override {}
  void SetBossAway(bool) override {}
  void RefreshUserList() override {}

 private:
  RoomOpening opening_;
};

}  // namespace zumbio
