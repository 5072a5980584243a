#pragma once
// The main frame's list commands ("Anti-Spam", "Lista de Amigos", "Lista
// Negra"): the program-wide list in the list editor; on "OK" the list is
// replaced, nobody stays on both the friend and the black list, and after a
// friend or black list edit every open room rebuilds its user list.
class QWidget;

namespace zumbio {

class FrameServices;

enum class ProgramList { Spam, Friends, Black };

// Shows the editor modally over `parent`; true when it closed with "OK".
bool EditProgramList(FrameServices& frame, ProgramList list, QWidget* parent);

}  // namespace zumbio
