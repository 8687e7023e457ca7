// The general flight data panel: the controls of the "General Flight Data"
// and "Flight Unknowns" tabs that edit the current flight group. It shows
// whatever flight group the mission editor announces as current and reports
// its edits to the editor.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <span>

#include "editor/mission_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qmr {

class OverflowList;
struct PanelRecordTable;

class GeneralPanel : public QObject {
    Q_OBJECT
public:
    static constexpr int kCaptionCount = 43;  // IDmainPanel(0..42)
    static constexpr int kControlCount = 30;  // IDgeneral / IDgeneralB / IDoverflow (0..29)
    static constexpr int kUnknownACount = 7;  // IDunknownA(0..6)

    // Builds every control of both tabs inside the two pages, with the
    // "Next" / "Previous" buttons and IDbutton(6..13) on the general page.
    GeneralPanel(MissionEditor& editor, QWidget* generalPage, QWidget* unknownsPage);

    // The panel's rows of the platform binding (captions, lengths, states).
    void BindPlatform(Platform platform);
    void FillGeneralLists();
    void SetPanelControlsEnabled(bool on);
    void FillGeneralPanel();

    // Rebuild "Special Ship:" (list 0) and "Player's Ship:" (list 22) from the
    // current flight group's name and ship count.
    void FillSpecialShipList();
    void FillPlayerShipList();
    // Shows lists 0 and 1 from `specialCraft` and `randomizeSpecial`: a line
    // each, or the stored number in the overflow box where no line shows
    // what the record holds.
    void ShowSpecialShip();

private:
    enum class BoxKind { Text, Number, Overflow, UnknownA, GlobalUnit };

    void BuildGeneralPage(QWidget* page);
    void BuildUnknownsPage(QWidget* page);
    QLabel* MakeCaption(int n, const char* text, QWidget* parent);
    OverflowList* MakeList(int k, QWidget* parent);
    QLineEdit* MakeNumberBox(const QString& name, QWidget* parent);
    void WatchBox(QLineEdit* box, BoxKind kind, int index);

    // Where the controls lie in the live game's records (null with none).
    const PanelRecordTable* Table() const;
    // The current flight group's byte at a record offset, its block byte i
    // and its text field j; null (empty) while no flight group can be
    // edited, or where the game has no such field.
    std::uint8_t* RecordByte(int offset);
    std::uint8_t* BlockByte(int i);
    std::span<std::uint8_t> TextField(int j);
    bool CanEdit() const;
    bool HasCurrent() const;
    int CurrentIndex() const;

    // Shows value v for list k: selects the line and hides the overflow box,
    // or, when no line stands for v, shows v in the overflow box. Lists 0
    // and 1 are left to ShowSpecialShip.
    void ShowListValue(int k, int v);
    void UpdateNextPrevious();
    // The ship lists follow a new name; the player's ship stays selected.
    void RefreshShipLists();
    void OnMissionReplaced();

    // Handlers.
    // Each stores a key typed into `box`, one of the panel's boxes.
    void OnTextEdited(int j, const QObject* box);
    void OnNumberEdited(int k, const QObject* box);
    void OnOverflowEdited(int k, const QObject* box);
    void OnUnknownAEdited(int j, const QObject* box);
    void OnGlobalUnitEdited(const QObject* box);
    // The edit of the current flight group by a key typed into `box`.
    MissionEditor::Edit Typing(const QObject* box);
    void OnListChosen(int k, int position);
    void OnCountermeasureChosen(int position);
    void OnShipCountChanged();
    void HandleBox(BoxKind kind, int index, const QObject* box);

    MissionEditor& editor_;
    Session& session_;

    // IDbutton(6..13), the flight group dialog buttons.
    std::array<QPushButton*, 8> dialogButtons_{};
    // Command1(0) "Next", Command1(1) "Previous".
    std::array<QPushButton*, 2> nextPrevious_{};

    std::array<QLabel*, kCaptionCount> captions_{};
    std::array<QLineEdit*, 4> cargo_{};
    // IDgeneral(k), each with its overflow box IDoverflow(k).
    std::array<OverflowList*, kControlCount> lists_{};
    std::array<QLineEdit*, kControlCount> numbers_{};
    std::array<QLineEdit*, kUnknownACount> unknownA_{};
    QLineEdit* globalUnit_ = nullptr;   // IDgeneralC(2)
    OverflowList* countermeasures_ = nullptr;  // IDgeneralD, its overflow box IDoverflowD
};

}  // namespace qmr
