#pragma once
// Inside a room:
//   GET  /listen.html?ro=ENTRYTOKEN   (stream port) the never-ending stream: the
//        token script, then one chunk per event in the kind's markup
//   POST /send.html?ro=SENDTOKEN&nout=1   (UOL port for UOL and classic, BOL
//        port for BOL) body [&ty=false&]st=ACTION&so=SOUND&ei=ICON&me=TEXT&pk=&re=TARGET;
//        st=IGNORAR+participante / st=RECEBER+mensagens+de with re=NICK are the
//        ignore commands
//   GET  /send_panel.html, /files/salas/n_user_panel.html   the send panels
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterRoomPages(Router& router, ServiceContext& context);
// Text of a message as the service writes it: markup characters escaped,
// entity references (the client's format codes) kept.
QString MessageHtml(const QString& text);
}  // namespace zumbio::service
