#include "briefing/briefing_editors.h"

#include <QDialog>

#include "editor/mission_editor.h"

namespace qmr {

std::unique_ptr<QDialog> MakeBriefingEditor(MissionEditor& editor, int briefingItem,
                                            QWidget* parent) {
    if (!editor.missionOpen()) return nullptr;
    const Platform p = editor.platform();
    if (p != Platform::TieFighter && p != Platform::Xvt) return nullptr;
    (void)briefingItem;
    (void)parent;
    return nullptr;
}

}  // namespace qmr
