// Taking the designer to one control: the page that holds it is shown, it
// is scrolled into view and it gets the keyboard focus with its focus frame
// drawn, as if the designer had tabbed to it.
#pragma once

class QWidget;

namespace qmr {

// Shows `control` and gives it the keyboard focus, visibly. Its window may
// still be hidden (a dialog about to be run): the focus is given again once
// the window's own start-up is over, so that a form choosing its first
// control when it shows yields to this one. Does nothing for a null or
// disabled control.
void FocusVisibly(QWidget* control);

}  // namespace qmr
