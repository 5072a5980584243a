#include "listeditor/ListEditors.h"

#include <QComboBox>

#include "datafiles/ProgramLists.h"
#include "listeditor/TfPoly.h"
#include "uisupport/FrameServices.h"

namespace zumbio {

bool EditProgramList(FrameServices& frame, ProgramList list, QWidget* parent) {
  ProgramLists& lists = frame.Lists();
  TfPoly editor(parent);
  switch (list) {
    case ProgramList::Spam:
      editor.SetTexts(QStringLiteral("Gerenciar Anti-Spam"), QStringLiteral("Lista de spam"),
                      QStringLiteral("Adicionar palavra/frase"));
      editor.SetLines(lists.SpamWords());
      break;
    case ProgramList::Friends:
      editor.SetTexts(QStringLiteral("Gerenciar Lista de Amigos"), QStringLiteral("Lista de amigos"),
                      QStringLiteral("Adicionar amigo"));
      editor.SetLines(lists.Friends());
      break;
    case ProgramList::Black:
      editor.SetTexts(QStringLiteral("Gerenciar Lista Negra"), QStringLiteral("Lista de nicks permanentemente ignorados"),
                      QStringLiteral("Adicionar nick"));
      editor.SetLines(lists.Black());
      break;
  }
  if (editor.exec() != QDialog::Accepted) return false;
  switch (list) {
    case ProgramList::Spam:
      lists.SetSpamWords(editor.Lines());
      return true;
    case ProgramList::Friends:
      lists.SetFriends(editor.Lines());
      break;
    case ProgramList::Black:
      lists.SetBlack(editor.Lines());
      break;
  }
  frame.ListsEdited();
  return true;
}

bool EditComboItems(QComboBox* box, const QString& caption, const QString& listLabel, const QString& addLabel,
                    QWidget* parent) {
  TfPoly editor(parent);
  editor.SetTexts(caption, listLabel, addLabel);
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  editor.SetLines(items);
  if (editor.exec() != QDialog::Accepted) return false;
  const QString typed = box->currentText();
  box->clear();
  box->addItems(editor.Lines());
  box->setEditText(typed);
  return true;
}

}  // namespace zumbio
