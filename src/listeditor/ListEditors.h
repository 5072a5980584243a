#pragma once
// The list editor as the windows use it for their lists.
class QComboBox;
class QString;
class QWidget;

namespace zumbio {

class FrameServices;

enum class ProgramList { Spam, Friends, Black };

// The main frame's list commands ("Anti-Spam", "Lista de Amigos", "Lista
// Negra"): the program-wide list in the list editor; on "OK" the list is
// replaced, nobody stays on both the friend and the black list, and after a
// friend or black list edit every open room rebuilds its user list.

// Shows the editor modally over `parent`; true when it closed with "OK".
bool EditProgramList(FrameServices& frame, ProgramList list, QWidget* parent);

// The connector's nick and phrase lists: the box's items in the editor; on
// "OK" the edited lines replace them (the text being typed stays).
bool EditComboItems(QComboBox* box, const QString& caption, const QString& listLabel, const QString& addLabel,
                    QWidget* parent);

}  // namespace zumbio
