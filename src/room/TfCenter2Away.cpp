// The room window's away and alert steps: the dispatch hands them to the
// window's RoomAway and RoomAlerts, and the main frame's boss key and idle
// detection reach them here.
#include "room/RoomAlerts.h"
#include "room/RoomAway.h"
#include "room/TfCenter2.h"

namespace zumbio {

void TfCenter2::MarkEntryExitAlerts(RoomEvent& event) { alerts_->MarkEntryExit(event); }

void TfCenter2::AwayAutoReply(const RoomEvent& event) { away_->AutoReply(event); }

void TfCenter2::Alerts(const RoomEvent& event) { alerts_->Step(event); }

void TfCenter2::JoinedRoom() { alerts_->Joined(kind_); }

void TfCenter2::SetIdleAway(bool away) { away_->SetIdleAway(away); }

void TfCenter2::SetBossAway(bool away) { away_->SetBossAway(away); }

}  // namespace zumbio
