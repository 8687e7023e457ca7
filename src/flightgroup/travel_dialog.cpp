/*
 * Shows and edits the eight travel bytes of the current flight group: which ship each arrival and
 * departure uses and whether it comes by hyperspace or a mother ship, a primary and an alternate
 * set. The lists are indexed by travel byte b, where even b is a mother ship byte and the odd b
 * after it is its method, so b and b + 1 form one pair. TravelOffset maps b to the record offset
 * for the session's game. Every fill, show or enable step runs under SuppressEvents, and only
 * OnTravelClick writes the record.
 */
#include "flightgroup/travel_dialog.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// The record offset of each travel byte b, in the order of the lists
// IDtravel(b), per game.
template <typename F>
constexpr std::array<int, TravelDialog::kLists> TravelOffsets() {
    return {F::arrivalMotherShip.offset,    F::arrivalMethod.offset,
            F::departureMotherShip.offset,  F::departureMethod.offset,
            F::altArrivalMotherShip.offset, F::altArrivalMethod.offset,
            F::altDepartureMotherShip.offset, F::altDepartureMethod.offset};
}

// Both tables are built at compile time, one per game, and TravelOffset picks between them on each
// call.
constexpr std::array<int, TravelDialog::kLists> kTieTravelOffsets = TravelOffsets<TieFlightGroup>();
constexpr std::array<int, TravelDialog::kLists> kXvtTravelOffsets = TravelOffsets<XvtFlightGroup>();

// b must be 0 .. kLists - 1; the index is not checked here.
int TravelOffset(Platform platform, int b) {
    const auto& offsets = platform == Platform::TieFighter ? kTieTravelOffsets : kXvtTravelOffsets;
    return offsets[static_cast<std::size_t>(b)];
}

// The offset order pairs each mother ship byte with the method byte after it, so odd b means a
// method list.
bool IsMethod(int b) { return b % 2 == 1; }

// One frame: arrival in the left column, departure in the right one, the
// mother ship above the method. `labels` are the IDmethod indexes of
// bytes first..first+3.
QGroupBox* MakeFrame(QWidget* parent, int frameIndex, const QString& caption, int first,
                     const std::array<int, 4>& labels, std::array<OverflowList*, 8>& lists) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(ControlName(QStringLiteral("IDmainFrame"), frameIndex));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Example for the primary frame (first 0): b 0 and 2 land in row 0 as mother ships, b 1 in row
    // 1 as "Arrival Method:" and b 3 in row 1 as "Departure Method:"; the secondary frame repeats
    // this for b 4..7.
    for (int i = 0; i < 4; ++i) {
        const int b = first + i;
        const QString text = IsMethod(b)
                                 ? (i < 2 ? QStringLiteral("Arrival Method:")
                                          : QStringLiteral("Departure Method:"))
                                 : QStringLiteral("Mother Ship:");
        auto* label = new QLabel(text, frame);
        label->setObjectName(ControlName(QStringLiteral("IDmethod"), labels[static_cast<std::size_t>(i)]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* list = new OverflowList(ControlName(QStringLiteral("IDtravel"), b),
                                      ControlName(QStringLiteral("IDoverflow"), b), frame);
        lists[static_cast<std::size_t>(b)] = list;
        const int row = i % 2;        // mother ship above, method below
        const int column = 2 * (i / 2);  // arrival left, departure right
        grid->addWidget(label, row, column);
        grid->addWidget(list, row, column + 1);
    }
    // Only the list columns 1 and 3 stretch, so the label columns keep their text width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}

}  // namespace

TravelDialog::TravelDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDtravelFX"),
                        QStringLiteral("Flight Group Travel Methods"), parent) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(MakeFrame(this, 2, QStringLiteral("Primary Travel Methods"), 0,
                                {0, 6, 2, 1}, lists_));
    column->addWidget(MakeFrame(this, 0, QStringLiteral("Secondary (Alternate) Travel Methods"), 4,
                                {4, 3, 7, 5}, lists_));
    auto* finished = MakeFinishedButton(this, this);
    column->addWidget(finished, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The stored value passed with chosen is ignored; the line chosen becomes the byte.
    for (int b = 0; b < kLists; ++b)
        connect(lists_[static_cast<std::size_t>(b)], &OverflowList::chosen, this,
                [this, b](int line, std::uint8_t) { OnTravelClick(b, line); });

    SuppressEvents suppress(editor_.session());
    // Lines are filled before ShowTravel selects the stored byte's line, and the mother ship lists
    // are enabled last from the bytes it just showed.
    FillTravelLists();
    ShowTravel();
    EnableMotherShipLists();
}

QComboBox* TravelDialog::travelList(int b) const { return lists_[static_cast<std::size_t>(b)]; }

void TravelDialog::FillTravelLists() {
    SuppressEvents suppress(editor_.session());
    std::vector<std::string> names;
    for (int i = 0; i < editor_.flightGroupCount(); ++i) names.push_back(editor_.flightGroupName(i));
    const std::vector<std::string> methods{"Hyperspace", "Mother Ship"};
    for (int b = 0; b < kLists; ++b) {
        OverflowList* list = lists_[static_cast<std::size_t>(b)];
        // Mother ship lists take the names as they are when this runs, so a renamed or added
        // flight group needs another fill.
        list->setPlainLines(IsMethod(b) ? methods : names);
        list->hideOverflow();
        // The list and its drop-down show every line whole.
        FitListToLines(list);
    }
}

void TravelDialog::ShowTravel() {
    SuppressEvents suppress(editor_.session());
    for (int b = 0; b < kLists; ++b) {
        OverflowList* list = lists_[static_cast<std::size_t>(b)];
        // A null byte means the record has no such offset, and the list then shows no line.
        if (const std::uint8_t* stored = recordByte(TravelOffset(platform(), b)))
            list->showStored(*stored);
        else
            list->selectLine(-1);
    }
}

void TravelDialog::EnableMotherShipLists() {
    SuppressEvents suppress(editor_.session());
    // Steps over the method bytes 1, 3, 5 and 7; b - 1 is the mother ship list of each pair.
    for (int b = 1; b < kLists; b += 2) {
        const std::uint8_t* method = recordByte(TravelOffset(platform(), b));
        if (!method) continue;
        if (*method == 0) travelList(b - 1)->setEnabled(false);
        else if (*method == 1) travelList(b - 1)->setEnabled(true);
    }
}

void TravelDialog::OnTravelClick(int b, int line) {
    // A line outside 0..255 would not fit the byte, and -1 (no line) is ignored as well.
    if (!mayWrite() || line < 0 || line > 255) return;
    storeByte(TravelOffset(platform(), b), static_cast<std::uint8_t>(line));
    // A changed method may switch its mother ship list on or off; a mother ship change never does.
    if (IsMethod(b)) EnableMotherShipLists();
}

void TravelDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    // Refills before showing, since the flight group names or the record may have changed.
    FillTravelLists();
    ShowTravel();
    EnableMotherShipLists();
}

}  // namespace qmr
