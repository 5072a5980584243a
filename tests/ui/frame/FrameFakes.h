#pragma once
// Stand-ins for the child windows that come later: a room window and a video
// window as the main frame sees them, and an idle time the test sets.
#include <QLabel>

#include "platform/IdleSource.h"
#include "uisupport/FrameServices.h"

namespace zumbio::test {

class FakeRoom : public QLabel, public RoomChild {
 public:
  FakeRoom() : QLabel(QStringLiteral("sala")) { setWindowTitle(QStringLiteral("Sala de teste")); }
  void SetIdleAway(bool away) override { idleAway = away; }
  void SetBossAway(bool away) override { bossAway = away; }
  void RefreshUserList() override { ++refreshes; }
  void EditIgnoreList() override {}
  void ShowMidiQueue() override {}
  void ShowMidiButtons(bool show) override { midiButtons = show; }
  void SetComposerText(const QString& text) override { composer = text; }
  void ShowPlayerPlaying(bool playing) override { playerPlaying = playing; }
  void AnnounceNowPlaying(NowPlayingSource source, const QString& title) override {
    announced << QStringLiteral("%1|%2").arg(int(source)).arg(title);
  }
  bool midiButtons = false, playerPlaying = false;
  QString composer;
  QStringList announced;  // "source|title"
  bool idleAway = false;
  bool bossAway = false;
  int refreshes = 0;
};

class FakeVideo : public QLabel, public FrameChild {
 public:
  FakeVideo() : QLabel(QStringLiteral("vídeo")) { setWindowTitle(QStringLiteral("Vídeo")); }
  ChildKind Kind() const override { return ChildKind::Video; }
};

class FakeIdle : public IdleSource {
 public:
  explicit FakeIdle(qint64* seconds) : seconds_(seconds) {}
  qint64 IdleSeconds() override { return *seconds_; }
  const char* Name() const override { return "test"; }

 private:
  qint64* seconds_;
};

}  // namespace zumbio::test
