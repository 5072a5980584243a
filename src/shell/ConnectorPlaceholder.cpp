/*
 * Builds the placeholder window: a centred "Conector" label above the pLog panel, held in a
 * vertical splitter that fills the window without margins.
 */
#include "shell/ConnectorPlaceholder.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace zumbio {

ConnectorPlaceholder::ConnectorPlaceholder(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TfConector"));
  setWindowTitle(QStringLiteral("Conector"));
  auto* note = new QLabel(QStringLiteral("Conector"), this);
  note->setAlignment(Qt::AlignCenter);
  pLog = new QWidget(this);
  pLog->setObjectName(QStringLiteral("pLog"));
  auto* panelLayout = new QVBoxLayout(pLog);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->addWidget(note);
  splitter_->addWidget(pLog);
  // Only the label gets a stretch factor, so extra height on resize goes to the label and the log
  // panel keeps its size.
  splitter_->setStretchFactor(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter_);
}

void ConnectorPlaceholder::HideLogPanel() { pLog->hide(); }

}  // namespace zumbio
