/*
 * Picks and builds the briefing dialog for a Briefing menu entry and hands the caller ownership of
 * it. It returns null before looking at the entry unless a mission is open on TIE Fighter or XvT.
 */
#include "briefing/briefing_editors.h"

#include <QDialog>

#include "briefing/animation_dialog.h"
#include "briefing/map_texts_dialog.h"
#include "briefing/questions_dialog.h"
#include "editor/mission_editor.h"

namespace qmr {

std::unique_ptr<QDialog> MakeBriefingEditor(MissionEditor& editor, int briefingItem,
                                            QWidget* parent) {
    if (!editor.missionOpen()) return nullptr;
    const Platform p = editor.platform();
    if (p != Platform::TieFighter && p != Platform::Xvt) return nullptr;
    switch (briefingItem) {
        case 2: return std::make_unique<BriefingAnimationDialog>(editor, parent);
        case 3: return std::make_unique<MapTextsDialog>(editor, parent);
        case 5:
            // Entry 5 has a dialog only on TIE Fighter, so on XvT it yields null like an unknown
            // entry.
            if (p != Platform::TieFighter) return nullptr;
            return std::make_unique<QuestionsDialog>(editor, parent);
        default: return nullptr;
    }
}

}  // namespace qmr
