#pragma once
// One visit to a room without its window: the stream session, the people
// (user list, ignore lists, flood and spam), away mode and the alert
// decisions, with every parsed event taken through them in one fixed order
// (Dispatch). What shows goes to a RoomView, which the room window
// implements; the window's controls call the commands here.
#include <QObject>
#include <QTimer>
#include <array>
#include <optional>

#include "base/NowPlayingSource.h"
#include "room/AlertRules.h"
#include "room/AwayMode.h"
#include "room/RenderEntry.h"
#include "room/RoomPeople.h"
#include "room/RoomSession.h"
#include "room/RoomView.h"
#include "room/TargetTabs.h"

namespace zumbio {

class ProgramLists;

class RoomVisit : public QObject, private RoomHost {
  Q_OBJECT
 public:
  RoomVisit(RoomView& view, ProgramLists& lists, RoomSettings settings, QObject* parent = nullptr);
  ~RoomVisit() override;

  // The connector's values: the stream opens.
  void Open(const RoomOpening& opening);
  // The order in which one parsed event takes effect.
  void Dispatch(RoomEvent& event);

  // One message into the room, with what the composer adds to the user's own.
  void SendRoomMessage(const RoomMessage& message);
  // Leaving with "Sair": the visit is closing; the farewell goes when
  // announcing is on.
  void Leave();
  // The frame's now-playing relay has a new title of the source (the room's
  // item of that source is checked): it goes to everybody unless it
  // advertises or is what the source played as the window was created
  // (RememberNowPlaying).
  void AnnounceNowPlaying(NowPlayingSource source, const QString& title);
  void RememberNowPlaying(NowPlayingSource source, const QString& title) {
    nowPlayingAtCreation_[int(source)] = title;
  }
  // A nick chosen in the list, the body or a menu becomes the composer's target.
  void SelectTarget(const QString& nick);

  // Away mode. The user's switch: on once the answer is chosen (the room then
  // wants a reason when it announces: AnnounceAway), off; the main frame's
  // boss key and idle time.
  void SetAwayAnswer(int index);
  void SwitchAwayOn();
  void AnnounceAway(const std::optional<QString>& reason);
  void SwitchAwayOff();
  void SetBossAway(bool on);
  void SetIdleAway(bool on);

  // The nicks Tab completes from, most recently active first.
  QStringList CompletionNicks() const;

  RoomSession& Session() { return session_; }
  const RoomSession& Session() const { return session_; }
  RoomPeople& People() { return people_; }
  const RoomPeople& People() const { return people_; }
  const AwayMode& Away() const { return away_; }
  QTimer& AwayClock() { return awayClock_; }  // one tick a second while away
  AlertItems& Alerts() { return alerts_; }
  TargetTabs& Targets() { return targets_; }
  const TargetTabs& Targets() const { return targets_; }
  // The body menu's marks and the shortcut toggles, as rendering reads them.
  RenderOptions& Options() { return options_; }
  const RoomSettings& Settings() const { return session_.Settings(); }

 private:
  // The stream session's.
  void ShowNotice(const QString& html) override { view_.ShowNotice(html); }
  void WriteBody(const QString& html, bool autoScroll) override { view_.WriteBody(html, autoScroll); }
  void CloseRoom() override { view_.Close(); }
  void Joined() override;
  void EventArrived(RoomEvent& event) override { Dispatch(event); }
  void ParticipantsArrived(const QString& participants) override { people_.RefreshUserList(participants); }
  void StreamEnded() override;

  void ShowInvitation(const RoomEvent& event);
  RenderedEntry Render(const RoomEvent& event);
  void ApplyAway(const AwayChange& change);
  void Send(const std::optional<RoomMessage>& message);

  RoomView& view_;
  ProgramLists& lists_;
  std::array<QString, kNowPlayingSources> nowPlayingAtCreation_;
  RoomSession session_;
  TargetTabs targets_;
  RoomPeople people_;
  AwayMode away_;
  QTimer awayClock_;
  AlertItems alerts_;
  RenderOptions options_;
  bool entryAnnounced_ = false;
  QStringList recentSpeakers_;  // newest first
};

}  // namespace zumbio
