#pragma once
// The microblog window (TfTwitter, "Zumbio - Twitter"): a modal browser
// window on the tweet address a room builds. A red "Carregando" gains a dot
// every 300 ms until the first page has loaded. When the user and password
// of the microblog are stored, the first page that loads gets its login form
// filled with them and its first "submit button selected" element clicked,
// once: later pages are left alone. Only a page of the microblog service
// itself (the host the address names) is given the password.
#include <QDialog>
#include <QTimer>
#include <QUrl>

class QLabel;

namespace zumbio {

class MediaWebView;

struct MicroblogLogin {
  QString user;
  QString password;
};

class TfTwitter : public QDialog {
  Q_OBJECT
 public:
  TfTwitter(const QUrl& address, const MicroblogLogin& login, QWidget* parent = nullptr);

  // The page has completed once (and the form was filled then, when it could be).
  bool Done() const { return done_; }
  MediaWebView* View() const { return ewTwt_; }
  QLabel* LoadingLabel() const { return lCarregando_; }
  static constexpr int kDotMs = 300;

 signals:
  // The login form was filled and its button clicked (found: how many
  // elements had the button's class).
  void LoginSubmitted(int found);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PageComplete();

  QUrl address_;
  MicroblogLogin login_;
  bool done_ = false;
  bool opened_ = false;
  MediaWebView* ewTwt_;
  QLabel* lCarregando_;
  QTimer tmCarregando_;
};

}  // namespace zumbio
