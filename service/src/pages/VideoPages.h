#pragma once
// The video site, the private video rooms and the webcam invitation.
//
// Video site (web port, reached as video.localhost): pages in UTF-8.
//   GET /v/ID          the player page a tab of the video player shows
//   GET /watch?v=ID    the video's page; its title is in
//                      <meta name="title" content="..."> as the real site had it.
//                      Ids with pages of their own:
//     semtitulo        no title meta element
//     vazio            the meta element with an empty title
//     titulo35         a title of exactly 35 characters (one of them accented)
//     titulo36         a title of exactly 36 characters
//     entidades        a title written with &amp; &quot; &#39; and accents
//     marcacao         a title holding markup (<b>, <i>, <script>)
//     grande           a page of 10 MB, the title first
//     agente           the title is the request's User-Agent
//     any other        "Vídeo " + ID
//   (A site that never answers: the fault switch stall=/watch.)
//
// Private video rooms (UOL and BOL ports; the address holds "bpm"):
//   GET /bpm/sala-privativa.html?convite=N&sk=uol|bol[&aviso=MS]
//        the room's page, titled "Sala particular". MS ms after loading
//        (default 10000; 0: from the start) a message from the other person
//        arrives and the title reads "NOVA MENSAGEM - Sala particular" until
//        the page is clicked. The button "Sair da sala particular" closes
//        the page's window (window.close()).
//   GET /bpm/recusar.html   declining an invitation: only recorded as done
//
// Webcam invitation (UOL and BOL ports, any host name, e.g.
// i7.webcam.localhost):
//   POST /comet-chat/action   the form command, pa, ac, in, sk; answered
//                             with the private room's page
// Control port:
//   GET  /webcam              the invitations posted, oldest first:
//                             {"port", "host", "command", "pa", "ac", "in", "sk"}
//   POST /webcam/clear
#include "http/Router.h"

namespace zumbio::service {
void RegisterVideoPages(Router& router);
// The title the video site gives a video id (before any escaping).
QString VideoTitle(const QByteArray& id);
}  // namespace zumbio::service
