// Control names of the forms: an element k of a control array "IDgeneral"
// is the widget named "IDgeneral(k)", so tests and readers find it.
#pragma once

#include <QString>

namespace qmr {

inline QString ControlName(const QString& control, int index) {
    return QStringLiteral("%1(%2)").arg(control).arg(index);
}

}  // namespace qmr
