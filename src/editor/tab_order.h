// The Tab key reads a form as a person does: left to right along a row,
// then the rows below, one group of controls before the group beside it.
// The order comes from the form's layouts, not from the order in which the
// controls were made.
#pragma once

class QWidget;

namespace qmr {

// Orders the focus chain of `form`'s controls as they are laid out: the
// items of a row left to right, of a column top to bottom, of a grid row by
// row; a control's own layout (a frame, a row widget) in its place; and the
// children no layout places (a box laid over its list) right after their
// parent, top to bottom, left to right.
void OrderTabChain(QWidget* form);

}  // namespace qmr
