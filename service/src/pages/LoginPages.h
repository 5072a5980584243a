#pragma once
// The subscriber login and the profile pictures:
//   POST /login.html  (TLS port)  fields skin, dest, user, pass. A known
//                     account gets a page that shows its profile picture,
//                     http://CODE.avatar.localhost:WEB/avatar.jpg, and a
//                     session cookie; anything else gets "Usuário ou senha
//                     inválidos." and no picture.
//   GET  /avatar.jpg  (web port)  the picture of the profile named by the
//                     Host header's first label (a JPEG drawn here); 404
//                     for an unknown profile.
// The accounts: LoginAccounts() (a UOL account and one elsewhere).
#include <QList>
#include <QString>

#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {

struct LoginAccount {
  QString user;
  QString password;
  QString profile;  // the picture's code
};
const QList<LoginAccount>& LoginAccounts();

void RegisterLoginPages(Router& router, ServiceContext& context);

}  // namespace zumbio::service
