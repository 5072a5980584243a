#pragma once
// The subscriber login: posts the UOL+ account's user and password to the
// service's login page (over TLS) so that the service's cookies go with the
// later entry requests, and fetches the profile picture the answer names.
//
// Runs on workers; every step and log line happens on the owner's thread.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace zumbio {

class SubscriberLogin : public QObject {
  Q_OBJECT
 public:
  explicit SubscriberLogin(QObject* parent = nullptr);

  void SetCredentials(const QString& user, const QString& password);
  const QString& User() const { return user_; }
  const QString& Password() const { return password_; }
  bool HasCredentials() const { return !user_.isEmpty() && !password_.isEmpty(); }

  // False for an account of the UOL mail domain; chooses the login host and
  // the entry's forms. True until a login says otherwise.
  bool VisitorLogin() const { return visitorLogin_; }
  // The profile picture has been shown.
  bool AvatarLoaded() const { return avatarLoaded_; }

  // The window decodes the picture's bytes (JPEG) and shows them; it answers
  // whether it could.
  using AvatarView = std::function<bool(const QByteArray& jpeg)>;
  void SetAvatarView(AvatarView view) { avatarView_ = std::move(view); }

  // The login step. uolPlus: the connector's "UOL+" box. then runs once the
  // step has ended, whatever its outcome (the entry goes on from there).
  void Run(bool uolPlus, std::function<void()> then = {});
  bool Running() const { return running_ > 0; }

  // "http://" + the UOL profile host, behind "REDIR|" in the form.
  static QString ProfileRedirect();
  static bool IsUolAccount(const QString& user);

 signals:
  void finished();

 private:
  void Answered(bool ok, const QString& answer, bool uolPlus, const std::function<void()>& then);
  void End(const std::function<void()>& then);

  QString user_, password_;
  bool visitorLogin_ = true;
  bool avatarLoaded_ = false;
  int running_ = 0;
  AvatarView avatarView_;
};

}  // namespace zumbio
