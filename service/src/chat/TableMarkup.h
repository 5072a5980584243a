#pragma once
// What the BOL and the classic UOL streams share: a table per event (time,
// sender, reserved mark, action, target, message cell), a token list as a
// script array, the user list as a plain script, "top.scl()" after each event.
// Each kind fills in the parts where they differ.
#include "chat/Markup.h"

namespace zumbio::service {

class TableMarkup : public Markup {
 public:
  using Markup::Markup;
  QString TokenScript(const QByteArray& sendToken, const QByteArray& noToken) const override;
  QString EventChunk(const ChatEvent& event, bool forSender, const UserList* list) const override;
  QString ListChunk(const UserList& list) const override;
  QString ListScript(const UserList& list) const override;

 protected:
  virtual QString ArrayName() const = 0;          // "validstr"
  virtual QString ArrayLineBreak() const = 0;     // between the array's entries
  virtual QString TableAndTime(const QString& time) const = 0;  // the table's start up to the time
  virtual QString MessageCell(const ChatEvent& event) const = 0;  // after "TARGET:</b> "
  virtual QString InvitationCell(const ChatEvent& event) const = 0;
};

}  // namespace zumbio::service
