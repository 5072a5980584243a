#pragma once
// The control panel at the foot of a room window: nick label, the selective
// reserved locks, the composer with its history, the action list, the
// "Reservado" box, the icon tool bar (Imagem, Som, Emoticons), the target
// tabs, the sixteen-colour palette, the counter, "Enviar", "Sair" and the
// MIDI buttons. It keeps the composer's own state (icon, sound, colours) and
// leaves sending to the window.
#include <QStringList>
#include <QWidget>
#include <functional>

#include "base/ServerKind.h"
#include "room/NickCompletion.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;

namespace zumbio {

class IconPicker;

class ComposerPanel : public QWidget {
  Q_OBJECT
 public:
  ComposerPanel(ServerKind kind, QWidget* floatingParent, QWidget* parent = nullptr);

  // Controls by their names.
  QLabel* lNick;
  QLabel* imgLocked;    // "Reservado seletivo - Ativado"
  QLabel* imgUnlocked;  // "Reservado seletivo - Desativado"
  QComboBox* eASays;
  QComboBox* cbAction;
  QCheckBox* cbRSV;
  QToolButton *tbImagem, *tbSom, *tbEmoticons;
  QTabBar* pcWhoto;
  QLabel* lTyped;
  QPushButton *fbEnviar, *fbSair;
  QWidget* midiButtons;
  QPushButton *fbAnterior, *fbPlay, *fbProxima, *fbPause;
  IconPicker* pImg;      // UOL and classic
  IconPicker* pImgBOL;   // BOL
  QListWidget* flbSons;
  QFrame* palette[16];   // shp1..shp16 in name order

  // The composer's state.
  int IconIndexUol = 34, IconIndexBol = 23;
  int TextColorIndex = 1, BackColorIndex = 0;
  int SoundIndex() const;
  bool SelectiveReserved() const;
  void SetSelectiveReserved(bool on);

  QString Text() const;
  void SetText(const QString& text);
  void AppendText(const QString& text);  // caret at the end
  void FocusComposer();
  // History: the text goes on top; beyond `limit` items the last go.
  void RememberSent(const QString& text, int limit);
  // After a send: no icon and no sound any more.
  void ResetIconAndSound();
  // Ctrl+B, Ctrl+I, Ctrl+U on the selection.
  void WrapSelection(const QString& opening, const QString& closing);
  void HidePickers();

  void SetEmoticonMenu(QMenu* menu);
  // Tab completes the word before the caret from these nicks; without a
  // source Tab moves the focus as anywhere else.
  void SetCompletionSource(std::function<QStringList()> nicks);

 signals:
  void SendRequested();   // Enter or "Enviar"
  void LeaveRequested();  // "Sair"
  void TargetTabClicked();
  void SelectiveReservedChanged(bool on);  // the locks were clicked

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPalette(QWidget* holder);
  void ChooseIcon(int index);
  void ChooseSound(int row);
  void ToggleIconPicker();
  void ToggleSoundList();
  void ShowTyped();
  bool CompleteNick();

  ServerKind kind_;
  QWidget* floating_;
  std::function<QStringList()> completionNicks_;
  NickCompleter completer_;
};

}  // namespace zumbio
