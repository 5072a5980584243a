/*
 * Binds preference widgets to config keys. Each registration method builds a SetupBinding holding
 * the widget, the section and key names it touches, and two closures, load and write, and appends
 * it to bindings_. Load and Write run those closures in registration order against one TXMLConfig.
 * Loading repairs bad stored values, such as out-of-range numbers, non-colours, missing files and
 * fonts that are not installed: it logs under this file's tag and shows a fallback. The fallback
 * reaches the config only on the next Write.
 */
#include "frame/SetupBindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "frame/SetupRules.h"
#include "media/TransparentPng.h"

namespace zumbio {
namespace {

const QString kTag = QStringLiteral("preferências");

// Gives the section and key name pair recorded in a binding's keys.
template <typename K>
std::pair<QString, QString> Named(const K& key) {
  return {key.section, key.key};
}

// The stored integer, held to the key's range (said once when it was not in it).
int NearestStored(const TXMLConfig& cfg, const IntKey& key) {
  // Nearest decides the replacement value. Whenever it differs from the stored one, the log line
  // names the key, the stored value and the value used.
  const int stored = cfg.Read(key);
  const int nearest = key.Nearest(stored);
  if (nearest != stored)
    LogLine(kTag, QStringLiteral("%1 fora do intervalo (%2): usado %3.").arg(key.key).arg(stored).arg(nearest));
  return nearest;
}

}  // namespace

// Mirrors are listed in keys and written with the box's state, but load reads only the main key.
void SetupBindings::Check(QAbstractButton* box, const BoolKey& key, const QList<BoolKey>& mirrors) {
  SetupBinding b{SetupBinding::Kind::Check, box, {Named(key)}, {}, {}};
  for (const BoolKey& mirror : mirrors) b.keys.append(Named(mirror));
  b.load = [box, key](const TXMLConfig& cfg) { box->setChecked(cfg.Read(key)); };
  b.write = [box, key, mirrors](TXMLConfig& cfg) {
    cfg.Write(key, box->isChecked());
    for (const BoolKey& mirror : mirrors) cfg.Write(mirror, box->isChecked());
  };
  bindings_.push_back(std::move(b));
}

void SetupBindings::Radio(QAbstractButton* first, const BoolKey& firstKey, QAbstractButton* second,
                          const BoolKey& secondKey) {
  SetupBinding b{SetupBinding::Kind::Radio, second, {Named(firstKey), Named(secondKey)}, {}, {}};
  // Only the second key is read. True checks the second button, anything else checks the first,
  // and the first key's stored value plays no part.
  b.load = [=](const TXMLConfig& cfg) { (cfg.Read(secondKey) ? second : first)->setChecked(true); };
  b.write = [=](TXMLConfig& cfg) {
    cfg.Write(firstKey, first->isChecked());
    cfg.Write(secondKey, second->isChecked());
  };
  bindings_.push_back(std::move(b));
}

void SetupBindings::Number(QSpinBox* box, const IntKey& key) {
  // The range is set at registration, so the box limits input even before Load. Loading still goes
  // through NearestStored, so out-of-range stored values are logged.
  box->setRange(key.min, key.max);
  SetupBinding b{SetupBinding::Kind::Number, box, {Named(key)}, {}, {}};
  b.load = [box, key](const TXMLConfig& cfg) { box->setValue(NearestStored(cfg, key)); };
  b.write = [box, key](TXMLConfig& cfg) { cfg.Write(key, box->value()); };
  bindings_.push_back(std::move(b));
}

void SetupBindings::Choice(QComboBox* box, const IntKey& key) {
  SetupBinding b{SetupBinding::Kind::Choice, box, {Named(key)}, {}, {}};
  b.load = [box, key](const TXMLConfig& cfg) { box->setCurrentIndex(NearestStored(cfg, key)); };
  // Nothing chosen writes the default.
  b.write = [box, key](TXMLConfig& cfg) { cfg.Write(key, box->currentIndex() < 0 ? key.def : box->currentIndex()); };
  bindings_.push_back(std::move(b));
}

void SetupBindings::Text(QLineEdit* edit, const TextKey& key) {
  SetupBinding b{SetupBinding::Kind::Text, edit, {Named(key)}, {}, {}};
  b.load = [edit, key](const TXMLConfig& cfg) { edit->setText(cfg.Read(key)); };
  b.write = [edit, key](TXMLConfig& cfg) { cfg.Write(key, edit->text()); };
  bindings_.push_back(std::move(b));
}

void SetupBindings::Colour(QLineEdit* edit, const TextKey& key) {
  SetupBinding b{SetupBinding::Kind::Colour, edit, {Named(key)}, {}, {}};
  b.load = [edit, key](const TXMLConfig& cfg) {
    const QString stored = cfg.Read(key);
    // Text that ParseColourText accepts is shown exactly as stored. Otherwise the default is shown
    // and the case is logged.
    if (ParseColourText(stored)) return edit->setText(stored);
    LogLine(kTag, QStringLiteral("%1 não é uma cor (\"%2\"): usado %3.").arg(key.key, stored, key.def));
    edit->setText(key.def);
  };
  b.write = [edit, key](TXMLConfig& cfg) { cfg.Write(key, edit->text()); };
  bindings_.push_back(std::move(b));
}

void SetupBindings::File(QLineEdit* edit, const TextKey& key, std::function<void()> missing) {
  SetupBinding b{SetupBinding::Kind::File, edit, {Named(key)}, {}, {}};
  b.load = [edit, key, missing](const TXMLConfig& cfg) {
    const QString stored = cfg.Read(key);
    // An empty path counts as no file and is kept. A path to a missing file is cleared and logged,
    // and the missing callback runs if one was given.
    if (stored.isEmpty() || QFileInfo::exists(stored)) return edit->setText(stored);
    LogLine(kTag, QStringLiteral("%1: o arquivo \"%2\" não existe.").arg(key.key, stored));
    edit->clear();
    if (missing) missing();
  };
  b.write = [edit, key](TXMLConfig& cfg) { cfg.Write(key, edit->text()); };
  bindings_.push_back(std::move(b));
}

void SetupBindings::Font(QComboBox* box, const TextKey& key) {
  SetupBinding b{SetupBinding::Kind::Font, box, {Named(key)}, {}, {}};
  b.load = [box, key](const TXMLConfig& cfg) {
    QStringList choices;
    for (int i = 0; i < box->count(); ++i) choices << box->itemText(i);
    const QString stored = cfg.Read(key);
    const QString chosen = ChosenFont(choices, stored, key.def);
    if (QString::compare(chosen, stored, Qt::CaseInsensitive) != 0)
      LogLine(kTag, QStringLiteral("fonte \"%1\" não instalada: usada %2.").arg(stored, chosen));
    // MatchFixedString matches without letter case, so a chosen "arial" selects an item "Arial".
    // The log above fires only when the names differ beyond letter case.
    box->setCurrentIndex(box->findText(chosen, Qt::MatchFixedString));
  };
  // The shown text is saved, so a replaced font name reaches the config on the next Write.
  b.write = [box, key](TXMLConfig& cfg) { cfg.Write(key, box->currentText()); };
  bindings_.push_back(std::move(b));
}

// Bindings load in the order they were registered.
void SetupBindings::Load(const TXMLConfig& cfg) const {
  for (const SetupBinding& b : bindings_) b.load(cfg);
}

void SetupBindings::Write(TXMLConfig& cfg) const {
  for (const SetupBinding& b : bindings_) b.write(cfg);
}

}  // namespace zumbio
