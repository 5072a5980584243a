#include "room/TargetTabs.h"

#include "text/Avatars.h"

namespace zumbio {

TargetTabs::TargetTabs(bool selectiveReserved) : selective_(selectiveReserved) {
  tabs_.append({QStringLiteral("Todos"), QStringLiteral("Todos"), false, TabImage::Everybody});
}

void TargetTabs::Select(const QString& nick, const Room& room) {
  if (nick.isEmpty()) return;
  for (int i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i].nick == nick) {
      MakeCurrent(i);
      return;
    }
  }
  // The caption loses the avatar code, but nick keeps the exact form, because later lookups
  // compare against nick.
  tabs_.append({StripAvatarCode(nick), nick, false, TabImage::Person});
  MakeCurrent(int(tabs_.size()) - 1);
  while (tabs_.size() > kMaxTabs) Remove(1);
  // If the new nick is not in presentNicks, this removes it again and the last remaining tab
  // becomes current.
  RefreshImages(room);
}

void TargetTabs::SetCurrent(int index) {
  if (index >= 0 && index < tabs_.size()) MakeCurrent(index);
}

void TargetTabs::Close(int index) {
  // Index 0 and indexes out of range are ignored.
  if (index < 1 || index >= tabs_.size()) return;
  Remove(index);
  // The last tab becomes current even when the closed tab was not the current one.
  MakeCurrent(int(tabs_.size()) - 1);
}

void TargetTabs::RefreshImages(const Room& room) {
  // An unset test counts as false.
  const auto holds = [](const std::function<bool(const QString&)>& test, const QString& nick) { return test && test(nick); };
  bool lostCurrent = false;
  for (int i = int(tabs_.size()) - 1; i >= 1; --i) {
    Tab& tab = tabs_[i];
    if (!room.presentNicks.contains(tab.nick)) {
      lostCurrent |= i == current_;
      Remove(i);
      continue;
    }
    // An avatar number takes priority, then self, black list, friend, ignored and plain person, in
    // that order.
    const int avatar = AvatarNumberOf(tab.nick);
    if (avatar >= 0) tab.image = avatar;
    else if (tab.nick == room.serviceNick) tab.image = TabImage::Self;
    else if (holds(room.isBlackListed, tab.nick)) tab.image = TabImage::BlackListed;
    else if (holds(room.isFriend, tab.nick)) tab.image = TabImage::Friend;
    else if (holds(room.isIgnored, tab.nick)) tab.image = TabImage::Ignored;
    else tab.image = TabImage::Person;
  }
  if (lostCurrent) MakeCurrent(int(tabs_.size()) - 1);
}

void TargetTabs::SetReserved(bool on) {
  reserved_ = on;
  // The value is also stored on the tab, so selective mode can restore it when this tab becomes
  // current again.
  tabs_[current_].reserved = on;
}

void TargetTabs::MakeCurrent(int index) {
  current_ = index;
  // With selective mode off, the box keeps its value across tab changes.
  if (selective_) reserved_ = tabs_[current_].reserved;
}

// Keeps the current tab current when another goes.
void TargetTabs::Remove(int index) {
  tabs_.removeAt(index);
  if (current_ > index) --current_;
  else if (current_ == index) current_ = 0;
}

}  // namespace zumbio
