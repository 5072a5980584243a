#pragma once
// Seconds since the user last touched keyboard or mouse. Three sources, the
// first that works: the X screen-saver extension (X11), the session's
// org.freedesktop.ScreenSaver service over D-Bus, and input seen by the
// program's own windows.
#include <QObject>
#include <memory>

namespace zumbio {

class IdleSource {
 public:
  virtual ~IdleSource() = default;
  virtual qint64 IdleSeconds() = 0;
  virtual const char* Name() const = 0;
};

std::unique_ptr<IdleSource> CreateIdleSource();

// Input seen by the program's own windows; the fallback and a building block.
class OwnInputIdleSource : public QObject, public IdleSource {
 public:
  OwnInputIdleSource();
  ~OwnInputIdleSource() override;
  qint64 IdleSeconds() override;
  const char* Name() const override { return "own-input"; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  qint64 lastInputMs_;
};

}  // namespace zumbio
