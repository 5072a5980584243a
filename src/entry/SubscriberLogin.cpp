/*
 * Posts the stored user and password to a login host chosen by the account's domain and, on a UOL+
 * run, finds an avatar address in the answer and downloads that picture for the avatar view. Run
 * starts the request on a worker and raises running_. The worker's callback goes to Answered.
 * Every path, including Run's early error, finishes in End, which lowers running_, emits finished
 * and calls then.
 */
#include "entry/SubscriberLogin.h"

#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "entry/EntryPages.h"
#include "net/UserAgent.h"
#include "net/Workers.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("login");
constexpr int kTimeOutMs = 30000;

}  // namespace

SubscriberLogin::SubscriberLogin(QObject* parent) : QObject(parent) {}

void SubscriberLogin::SetCredentials(const QString& user, const QString& password) {
  user_ = user;
  password_ = password;
}

QString SubscriberLogin::ProfileRedirect() { return QStringLiteral("REDIR|http://") + Host(HostRole::UolProfile); }

bool SubscriberLogin::IsUolAccount(const QString& user) {
  const QString domain = Host(HostRole::UolMailDomain);
  // An empty domain host means no user counts as a UOL account, so every login goes to the visitor
  // host. Otherwise any user whose text contains the domain, in any letter case, counts.
  return !domain.isEmpty() && user.contains(domain, Qt::CaseInsensitive);
}

void SubscriberLogin::Run(bool uolPlus, std::function<void()> then) {
  if (uolPlus && (user_.isEmpty() || password_.isEmpty())) {
    LogLine(kTag, QStringLiteral("Erro. Confira seu email/senha do UOL Mais."));
    // Raised before End so that End's decrement leaves the count where it was; then still runs, so
    // the entry goes on without a login.
    ++running_;
    return End(then);
  }
  // Set on every Run, with or without UOL+, so VisitorLogin reflects the user of the latest
  // attempt.
  visitorLogin_ = !IsUolAccount(user_);
  LogLine(kTag, visitorLogin_ ? QStringLiteral("criando requisição para UOL Mais.")
                              : QStringLiteral("criando requisição para assinante UOL."));
  TZmbHTTPS http;
  http.RequestMethod = rm_POST;
  http.Agent = ApplicationUserAgent();
  http.Port = 443;
  http.TimeOut = kTimeOutMs;
  http.OnError = [](TZmbHTTPS*, const QString& errorStr, int errorCode) {
    LogLine(QStringLiteral("erro"), errorStr + u' ' + QString::number(errorCode));
  };
  LogLine(kTag, QStringLiteral("postando informações..."));
  http.Server = Host(visitorLogin_ ? HostRole::VisitorLogin : HostRole::UolLogin);
  http.Action = QStringLiteral("/login.html");
  http.Items.Add(QStringLiteral("skin"), QStringLiteral("perfil"));
  http.Items.Add(QStringLiteral("dest"), ProfileRedirect());
  http.Items.Add(QStringLiteral("user"), user_);
  http.Items.Add(QStringLiteral("pass"), password_);
  // Balanced by the single End that each branch of Answered, or the avatar download's callback,
  // reaches.
  ++running_;
  // The worker object is not kept here. Its callback carries this call's uolPlus and then to
  // Answered, so a later Run cannot change them.
  new TZmbHTTPSTh(http, this, [this, uolPlus, then](bool ok, const TZmbHTTPS& done) {
    Answered(ok, done.Response(), uolPlus, then);
  });
}

void SubscriberLogin::Answered(bool ok, const QString& answer, bool uolPlus, const std::function<void()>& then) {
  // A failed post ends the step without reading the answer; the error text reaches the log only
  // through OnError.
  if (!ok) return End(then);
  LogLine(kTag, QStringLiteral("informações de login postadas."));
  // Without UOL+ the post itself is the whole step; the answer is not searched for an avatar.
  if (!uolPlus) return End(then);
  const AvatarAddress avatar = FindAvatarAddress(answer, Host(HostRole::AvatarDomain));
  if (avatar.url.isEmpty()) {
    LogLine(kTag, QStringLiteral("erro ao buscar id do Perfil UOL. Confira seu usuário/senha."));
    avatarLoaded_ = false;
    return End(then);
  }
  LogLine(kTag, QStringLiteral("ID do Perfil UOL recebida com sucesso. baixando avatar..."));
  LogLine(QStringLiteral("ID #"), avatar.profileId);
  new TSpamTHZMB(avatar.url, this, [this, then](bool downloaded, const QByteArray& bytes) {
    // avatarLoaded_ turns true only when the download succeeded, a view is set and the view
    // reports it could show the bytes. A failure here logs but leaves the flag as it was.
    if (downloaded && avatarView_ && avatarView_(bytes)) avatarLoaded_ = true;
    else LogLine(kTag, QStringLiteral("erro ao carregar o avatar do Perfil UOL"));
    End(then);
  });
}

void SubscriberLogin::End(const std::function<void()>& then) {
  // Every Run reaches this exactly once, after its own increment, so Running is false again once
  // each started step has ended.
  --running_;
  emit finished();
  if (then) then();
}

}  // namespace zumbio
