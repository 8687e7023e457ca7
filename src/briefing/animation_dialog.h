// The briefing map animation editor: the timed event script of one
// briefing (one on TIE Fighter, eight on XvT), its total running time and,
// on XvT, the teams that may view it. Every change is written into the
// document at once; the events must fit in the mission file's event area,
// and the dialog shows how much of it they use.
#pragma once

#include <array>
#include <cstdint>

#include "document/mission_document.h"
#include "editor/blocks.h"
#include "editor/editor_dialog.h"

class QFrame;
class QItemSelection;
class QLabel;
class QListWidget;
class QPushButton;

namespace qmr {

// A box of up to six characters for a whole number 0..32767 (clock ticks,
// running time): on each key release that changed the text it reports the
// value, after putting a limit into the box.
class EventNumberBox : public EditBox {
    Q_OBJECT
public:
    EventNumberBox(const QString& name, QWidget* parent);
    void showValue(std::int16_t value);

signals:
    void typed(std::int16_t value);

protected:
    void changed(const QKeyEvent*) override;
};

// A box for a map coordinate in kilometres, typed -100..100; it takes as
// many characters as the longest stored coordinate shows, so it shows every
// stored word exactly. `opposite` shows and takes the kilometres with the
// opposite sign (y).
class EventCoordinateBox : public EditBox {
    Q_OBJECT
public:
    EventCoordinateBox(const QString& name, bool opposite, QWidget* parent);
    void showWord(std::int16_t word);

signals:
    void typed(std::uint16_t word);

protected:
    void changed(const QKeyEvent*) override;

private:
    bool opposite_;
};

class BriefingAnimationDialog : public EditorDialog {
    Q_OBJECT
public:
    // The event list's lines hold the command's name as their text; beside
    // it they show the event's time (kEventTimeRole, an int) and its object
    // (kEventDetailRole, a text).
    static constexpr int kEventTimeRole = Qt::UserRole + 1;
    static constexpr int kEventDetailRole = Qt::UserRole + 2;

    explicit BriefingAnimationDialog(MissionEditor& editor, QWidget* parent = nullptr);

    // Fills the dialog from the chosen briefing and shows its first event.
    void LoadBriefingEvents();
    // Shows the selected event in the parameter controls; writes nothing.
    void ShowBriefingEvent();
    // Fills the "Object:" list and enables the controls `command` uses.
    void ConfigureEventParameters(std::int16_t command);
    void InsertBriefingEvent();
    void DeleteBriefingEvent();

    // The briefing shown (0 .. 7) and the selected event (-1 with none).
    int currentBriefing() const { return briefing_; }
    int selectedEvent() const;

protected:
    void Reload() override;

private:
    // An edit of the selected event, typed into `typedInto` when it is a
    // box's key.
    MissionEditor::Edit EventEdit(const QObject* typedInto = nullptr);
    Briefing& briefing();
    Briefing::EventRow* selectedRow();
    int eventCount();
    void ChangeBriefing(int line);
    void SelectEvent(int line);
    void EnableEventControls(bool on);
    void EnableParameters(bool object, bool coordinates, bool colour);
    void ShowObject(std::int16_t object);
    void ShowAreaUsed();
    // Puts event `e`'s time and object beside its command in the list.
    void ShowEventDetail(int e);
    void OnBriefingEventChosen(int briefing, int event);
    void RefuseOverflow(const QString& what, int more);

    void OnBriefingChosen(int line);
    void OnEventSelected();
    void OnCommandChosen(int line, std::uint8_t stored);
    void OnObjectChosen(int line);
    void OnColourChosen(int line);
    void OnTicksTyped(std::int16_t value);
    void OnRunningTimeTyped(std::int16_t value);
    void OnCoordinateTyped(int word, std::uint16_t value);
    void OnTeamsSelected(const QItemSelection& selected, const QItemSelection& deselected);

    int briefing_ = 0;
    FittedList* briefingList_ = nullptr;      // IDgeneral(3)
    EventNumberBox* runningTime_ = nullptr;   // IDunknown(3)
    QListWidget* events_ = nullptr;           // IDcommands
    std::array<QPushButton*, 3> buttons_{};   // Insert, Delete, Done
    QPushButton* play_ = nullptr;             // IDplay
    EventNumberBox* ticks_ = nullptr;         // IDunknown(0)
    OverflowList* command_ = nullptr;         // IDgeneral(0)
    OverflowList* object_ = nullptr;          // IDgeneral(1)
    EventCoordinateBox* x_ = nullptr;         // IDunknown(1)
    EventCoordinateBox* y_ = nullptr;         // IDunknown(2)
    OverflowList* colour_ = nullptr;          // IDgeneral(2), IDoverflow(2)
    QListWidget* teams_ = nullptr;            // IDteamsCanSee
    QFrame* teamFrame_ = nullptr;
    QLabel* areaUsed_ = nullptr;              // IDareaUsed
    std::array<QLabel*, 9> panels_{};         // IDmainPanel(0 .. 8); 7 is the area caption
};

}  // namespace qmr
