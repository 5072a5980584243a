#pragma once
// Every key of the preferences dialog tied to the control that edits it: how
// the stored value shows in the control (LoadINI) and how the control's state
// is written back (WriteINI). The dialog's one list of its keys.
//
// A stored value the control cannot take shows as the nearest valid one (an
// integer out of range as the end of the range, an unknown font, a colour
// text that is not one, or a picture that is not there as the default, each
// with a log line), so "OK" writes only valid values.
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "base/SettingsKeys.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace zumbio {

class TXMLConfig;

struct SetupBinding {
  // What the control holds, for those who go through the list.
  enum class Kind { Check, Radio, Number, Choice, Text, Colour, File, Font };
  Kind kind;
  QWidget* control;
  QList<std::pair<QString, QString>> keys;  // section and key; a check box may write mirrors of its key
  std::function<void(const TXMLConfig&)> load;
  std::function<void(TXMLConfig&)> write;
};

class SetupBindings {
 public:
  // A check box of the key; mirrors are written with the same value (the
  // keys another reader follows).
  void Check(QAbstractButton* box, const BoolKey& key, const QList<BoolKey>& mirrors = {});
  // Two exclusive radio buttons, each with its key; the second is chosen
  // when its key is on, the first otherwise.
  void Radio(QAbstractButton* first, const BoolKey& firstKey, QAbstractButton* second, const BoolKey& secondKey);
  // A spin box over the key's range.
  void Number(QSpinBox* box, const IntKey& key);
  // A list of choices whose index is the key's value.
  void Choice(QComboBox* box, const IntKey& key);
  void Text(QLineEdit* edit, const TextKey& key);
  void Colour(QLineEdit* edit, const TextKey& key);
  // A file the program reads (a picture); when it is not there, the text is
  // emptied and missing() turns off what would use it.
  void File(QLineEdit* edit, const TextKey& key, std::function<void()> missing = {});
  // The font list (filled by the dialog); an unknown font shows as the default.
  void Font(QComboBox* box, const TextKey& key);

  void Load(const TXMLConfig& cfg) const;
  void Write(TXMLConfig& cfg) const;
  const std::vector<SetupBinding>& All() const { return bindings_; }

 private:
  std::vector<SetupBinding> bindings_;
};

}  // namespace zumbio
