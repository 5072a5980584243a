#pragma once
// Stands where the connector window will be: a child window captioned
// "Conector" with the log panel pLog at its foot, where the system log docks.
// The real connector replaces this class and keeps the same panel.
#include <QWidget>

#include "shell/FrameServices.h"

class QSplitter;

namespace zumbio {

class ConnectorPlaceholder : public QWidget, public FrameChild {
  Q_OBJECT
 public:
  static constexpr QSize kDesignedSize{420, 500};  // the window's size when created
  explicit ConnectorPlaceholder(QWidget* parent = nullptr);
  ChildKind Kind() const override { return ChildKind::Connector; }

  QWidget* LogPanel() const { return pLog; }
  // Hides the log panel and the splitter beside it (log not docked).
  void HideLogPanel();

 private:
  QSplitter* splitter_;
  QWidget* pLog;
};

}  // namespace zumbio
