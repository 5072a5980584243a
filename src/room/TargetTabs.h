#pragma once
// The composer's target tabs as a model a tab widget mirrors: tab 0 is
// "Todos" and stays; every other tab stands for one nick. At most 9 tabs: a
// new one past that drops the oldest personal tab. The model also holds the
// "Reservado" box and the selective reserved mode, in which each tab keeps
// its own reserved state.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zumbio {

// Pictures of the users image list.
namespace TabImage {
inline constexpr int Person = 87;
inline constexpr int Everybody = 88;
inline constexpr int Friend = 89;
inline constexpr int Ignored = 90;
inline constexpr int BlackListed = 91;
inline constexpr int Self = 93;
}  // namespace TabImage

class TargetTabs {
 public:
  struct Tab {
    QString caption;    // the nick without its avatar code
    QString nick;       // as the service writes it
    bool reserved = false;
    int image = TabImage::Everybody;  // an avatar number or one of TabImage
  };

  // What decides a tab's picture and whether its nick is still in the room.
  struct Room {
    QString serviceNick;
    QStringList presentNicks;
    std::function<bool(const QString&)> isBlackListed;
    std::function<bool(const QString&)> isFriend;
    std::function<bool(const QString&)> isIgnored;
  };

  static constexpr int kMaxTabs = 9;

  explicit TargetTabs(bool selectiveReserved = false);

  const QList<Tab>& Tabs() const { return tabs_; }
  int Current() const { return current_; }
  const Tab& CurrentTab() const { return tabs_[current_]; }

  // SelectTarget: the nick's tab becomes current, made when missing.
  void Select(const QString& nick, const Room& room);
  // The user picks a tab; closing one makes the last tab current. Tab 0
  // cannot be closed.
  void SetCurrent(int index);
  void Close(int index);
  // Pictures from the last tab to the first; tabs of nicks that left go.
  void RefreshImages(const Room& room);

  // The "Reservado" box: ticking or unticking it also marks the current tab.
  bool Reserved() const { return reserved_; }
  void SetReserved(bool on);
  // "Reservado seletivo": while on, a change of tab sets the box from the tab.
  bool SelectiveReserved() const { return selective_; }
  void SetSelectiveReserved(bool on) { selective_ = on; }

 private:
  void MakeCurrent(int index);
  void Remove(int index);

  QList<Tab> tabs_;
  int current_ = 0;
  bool reserved_ = false;
  bool selective_ = false;
};

}  // namespace zumbio
