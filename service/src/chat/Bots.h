#pragma once
// The people who make lively rooms lively: a few chatters (colours, format
// codes, emoticons, avatars, sounds, MIDI links, videos, reserved messages,
// invitations), a flooder (the same text many times in a few seconds) and a
// spammer (texts with typical spam signatures); now and then one leaves and
// comes back. They speak only while a visitor's stream or a spy stream is in
// the room. The
// seed makes their choices repeatable. Quiet bots are in the rooms but never
// speak; "none" leaves the rooms empty.
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <memory>
#include <vector>

#include "Options.h"
#include "chat/Chat.h"

namespace zumbio::service {

class Bots : public QObject {
  Q_OBJECT
 public:
  Bots(Chat& chat, BotMode mode, quint32 seed, QObject* parent = nullptr);
  ~Bots() override;

 private:
  struct Profile {
    QString nick;
    int colour = 0;
    enum Role { Chatter, Flooder, Spammer } role = Chatter;
    bool operator==(const Profile&) const = default;
  };
  struct RoomBots {
    LiveRoom* room = nullptr;
    QRandomGenerator random;
    QTimer timer;
    QList<Profile> present;
    QList<Profile> away;
    int floodLeft = 0;
    QString floodText;
  };

  void Populate(RoomBots& bots);
  void Act(RoomBots& bots);
  void Say(RoomBots& bots, const Profile& who, ChatEvent event);
  QString ColourOf(const LiveRoom& room, int index) const;
  Session* SessionOf(const RoomBots& bots, const Profile& who) const;

  Chat& chat_;
  BotMode mode_;
  std::vector<std::unique_ptr<RoomBots>> rooms_;
};

}  // namespace zumbio::service
