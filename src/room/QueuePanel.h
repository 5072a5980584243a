#pragma once
// The floating MIDI-queue panel of a room window ("  Fila de Midis"): the
// queue's lines, the next one, the editing buttons, the separator box and
// "Enviar". The queue and its texts are MidiQueue's; the panel draws them and
// hands the announcements to the window through SendMessage.
#include <QFrame>
#include <QTimer>
#include <functional>

#include "room/MidiQueue.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QToolButton;

namespace zumbio {

class QueuePanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kExpandedHeight = 255;
  static constexpr int kSendLockMs = 3000;

  QueuePanel(const QueueSeparators& separators, QWidget* parent);

  // "Adicionar à Fila de Midis": the refusal's text, or empty when added
  // (the panel then shows).
  QString AddNick(const QString& nick);
  // "Enviar" and "/lst": the refusal's text, or empty when sent.
  QString Send();
  // A double click on a line: the selected one has just pasted.
  void AnnounceJustPasted();
  // The saved queue of the room replaces this one.
  void Restore(const QStringList& lines);

  MidiQueue& Queue() { return queue_; }
  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool collapsed);

  // Where the announcements go: the text before its entities and whether it
  // may go reserved (the window knows the tab and the "Reservado" box; a
  // just-pasted announcement never goes reserved).
  std::function<void(const QString& text, bool reservable)> SendMessage;
  // A refusal of an editing button.
  std::function<void(const QString& text)> ShowMessage;
  // "Salvar separadores".
  std::function<void(const QString& current, const QStringList& known)> SaveSeparators;

  // Controls by name.
  QLabel* lTitulo;
  QToolButton *fbFechar, *fbRecolher;
  QListWidget* lstFila;
  QLabel* lProximo;
  QToolButton *fbSubir, *fbDescer, *fbRemover, *fbLimpar, *fbSalvarSep;
  QComboBox* fcbSeparador;
  QToolButton* fbEnviar;
  QTimer tmrFila;

 signals:
  void Dragged();  // released after a drag by the title: the window pulls it back inside

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh(int selected);
  int Selected() const;
  void Tell(const QString& text);

  QHBoxLayout* title_;
  MidiQueue queue_;
  bool collapsed_ = false;
  QPoint dragFrom_;
  int dragRow_ = -1;
};

}  // namespace zumbio
