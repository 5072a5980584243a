#pragma once
// The player's "Letras" page: the lyrics site's page for the playing song.
// The page runs no scripts of its own, no plug-ins and no frames (pictures
// and media load); after every load the program hides the site's banner
// with a style sheet of its own ("#banner{visibility:hidden}"), unless the
// page already holds more than 31 style sheets. It uses a profile of its
// own that keeps nothing on disk, so the site never sees the rooms' cookies.
#include <QWebEngineView>

class QWebEngineProfile;

namespace zumbio {

class LyricsView : public QWebEngineView {
  Q_OBJECT
 public:
  static constexpr int kMaxStyleSheets = 31;

  explicit LyricsView(QWidget* parent = nullptr);
  ~LyricsView() override;

  // The page of a lyrics address (PlayerRules' LyricsAddress).
  void Open(const QString& address);

 signals:
  // The banner rule was added (true) or not (false) after a load.
  void bannerHandled(bool hidden);

 private:
  QWebEngineProfile* profile_;
};

}  // namespace zumbio
