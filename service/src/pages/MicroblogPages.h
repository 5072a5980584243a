#pragma once
// The microblog service (web port), in UTF-8:
//   GET  /intent/tweet?original_referer=R&text=T&via=V
//        the tweet page: the text (query in Windows-1252 form encoding, as
//        the room builds it) and a login form with the fields
//        "session[username_or_email]" and "session[password]" and a submit
//        button of class "submit button selected"; with pagina=xml an XML
//        document instead, with pagina=semcorpo a page whose body is removed
//        while it loads
//   POST /intent/sessions
//        the login form: recorded, answered with a page saying the tweet went
//        out (or that the user and password are missing)
// Control port:
//   GET  /microblog          the login forms received, oldest first: every
//                            field of each form, by name
//   POST /microblog/clear
#include "http/Router.h"

namespace zumbio::service {
void RegisterMicroblogPages(Router& router);
}
