#pragma once
// Driving the preferences dialog as a person does: its tab first, then a
// click on the control, or a click into a field and the keys typed there.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "common/Keyboard.h"
#include "frame/TfSetup.h"

namespace zumbio::test {

// Shows the page that holds the control by clicking its tab.
inline void ShowPageOf(TfSetup& dialog, QWidget* control) {
  for (int i = 0; i < dialog.Pages()->count(); ++i) {
    if (!dialog.Pages()->widget(i)->isAncestorOf(control)) continue;
    QTest::mouseClick(dialog.Tabs(), Qt::LeftButton, Qt::NoModifier, dialog.Tabs()->tabRect(i).center());
    EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    return;
  }
  ADD_FAILURE() << "no page holds " << control->objectName().toStdString();
}

// A click on a button of the dialog (its page shown first). A check box is
// clicked near its left edge: its label may not reach the middle of its row.
inline void Click(TfSetup& dialog, QAbstractButton* button) {
  if (dialog.Pages()->isAncestorOf(button)) ShowPageOf(dialog, button);
  const QPoint at = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)
                        ? QPoint(button->height() / 2, button->height() / 2)
                        : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// Replaces the field's text: a click into it, Ctrl+A, the text typed.
inline void Retype(TfSetup& dialog, QWidget* field, const QString& text) {
  ShowPageOf(dialog, field);
  ASSERT_TRUE(ClickInto(field)) << field->objectName().toStdString();
  ASSERT_TRUE(Press(field, Qt::Key_A, Qt::ControlModifier));
  ASSERT_TRUE(Type(field, text));
}

}  // namespace zumbio::test
