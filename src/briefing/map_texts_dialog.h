// "Briefing Map Texts": the 32 map texts and 32 map tags of one briefing,
// each in a list, with a box that edits the selected line. Every key that
// changes a box's text is written into the briefing at once.
#pragma once

#include <array>

#include "briefing/core/map_text_rules.h"
#include "editor/blocks.h"
#include "editor/editor_dialog.h"

class QLabel;
class QListWidget;

namespace qmr {

// The box of a map text or tag: at most 200 characters typed. A stored
// string longer than that (a loaded file may hold one) is shown whole;
// the box then takes no more characters than it shows.
class MapStringBox : public TextBox {
    Q_OBJECT
public:
    MapStringBox(const QString& name, QWidget* parent);
    // Shows a stored string (Windows-1252) without reporting it.
    void showString(const std::string& stored);

signals:
    void typed();

protected:
    void changed(const QKeyEvent*) override { emit typed(); }
};

class MapTextsDialog : public EditorDialog {
    Q_OBJECT
public:
    explicit MapTextsDialog(MissionEditor& editor, QWidget* parent = nullptr);

    // The chosen briefing (0 .. 7 on XvT, 0 on TIE Fighter).
    int briefingIndex() const;

    // Fills both lists from the chosen briefing and selects line `textLine`
    // of the texts and `tagLine` of the tags (line 0 where outside).
    void LoadBriefing(int textLine = 0, int tagLine = 0);
    // Shows the string of the selected line of set `set` in its box.
    void ShowSelectedString(MapStringSet set);

protected:
    void Reload() override;

private:
    // The chosen briefing of the live half, or null.
    Briefing* briefing();
    void OnBriefingChosen();
    void OnLineSelected(MapStringSet set);
    void OnStringTyped(MapStringSet set);

    QListWidget* list(MapStringSet set) const { return lists_[static_cast<std::size_t>(set)]; }
    MapStringBox* box(MapStringSet set) const { return boxes_[static_cast<std::size_t>(set)]; }

    FittedList* briefingSet_ = nullptr;                // IDcondition
    std::array<QListWidget*, 2> lists_{};              // IDgeneral(0) texts, IDgeneral(1) tags
    std::array<MapStringBox*, 2> boxes_{};             // Text1(0), Text1(1)
    std::array<QLabel*, 3> panels_{};                  // "Briefing Set:", "Map text:", "Map tag:"
};

}  // namespace qmr
