#pragma once
// How each service kind writes its spy stream (the page a spy watches a
// room through): the head, a greeting notice of the service, the people
// present, one chunk per public event, and the two ways a spy stream ends
// early. Every chunk ends with the kind's scroll script.
//   UOL      an event per div, the sender's block after the comment
//            "<!-- se quem enviou a mensagem foi o próprio usuário -->";
//            the people as a people_list array at the start, as a
//            Load_Combo script after "<!-- smile -->" on entries and exits.
//   classic  an event per table; the people as a people_list array.
//   BOL      an event per table, the message written by a wbr script; the
//            people in the section "esta-na-sala" at the start, as a
//            Load_Combo script on entries and exits.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "chat/ChatTypes.h"
#include "chat/Markup.h"

namespace zumbio::service {

class SpyMarkup {
 public:
  SpyMarkup(Kind kind, const Hosts& hosts) : kind_(kind), hosts_(hosts) {}

  // Status line, headers and the page's start.
  QByteArray Head() const;
  // A notice of the service itself ("UOL" or "BOL" as sender): spies show none.
  QString Greeting(const QString& time) const;
  // The people present when the spy arrives.
  QString People(const QStringList& nicks) const;
  // A public event; `nicks`: the people after an entry or exit.
  QString Event(const ChatEvent& event, const QStringList* nicks) const;
  // The notice that ends a spy's visit, and the redirect to error 15.
  QString Gostou() const;
  QString Error15() const;

 private:
  QString PeopleList(const QStringList& nicks) const;
  QString LoadCombo(const QStringList& nicks, bool typed) const;
  QString Scroll() const;
  QString Target(const ChatEvent& event) const;

  Kind kind_;
  Hosts hosts_;
};

}  // namespace zumbio::service
