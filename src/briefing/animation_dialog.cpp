/*
 * Edits one briefing's map animation: its running time, its list of events (each a time, a command
 * and the parameters that command uses) and, on XvT, the teams that may view it. The constructor
 * builds the form, sets it up for the mission's game and opens briefing 0. Picking an event runs
 * EnableEventControls and ShowBriefingEvent, which calls ConfigureEventParameters to fill and
 * enable only the parameter controls that command uses. The handlers write into the document
 * inside an editor edit or typing step. Widget changes made by the code itself run inside
 * SuppressEvents scopes, and every handler first returns when editor_.suppressed() is true, so a
 * refill never writes back.
 */
#include "briefing/animation_dialog.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "briefing/core/briefing_events.h"
#include "editor/core/briefing_frame.h"
#include "editor/core/waypoint_rules.h"
#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// The form's width on TIE Fighter, in twips.
constexpr int kTieFormWidth = 7575;
// The most characters a number box or overflow box accepts; six fits the widest 16-bit value,
// "-32768".
constexpr int kBoxChars = 6;
// Strings 0..31 are the map tags, 32..63 the map texts.
constexpr int kTagStrings = 32;
constexpr int kTextStringBase = 32;
// The caption panels IDmainPanel(n) of the controls.
constexpr int kBriefingPanel = 6;
// These numbers name the captions (IDmainPanel(n)) and also index panels_.
constexpr int kRunningTimePanel = 3;
constexpr int kTicksPanel = 8;
constexpr int kCommandPanel = 0;
constexpr int kObjectPanel = 1;
constexpr int kXPanel = 2;
constexpr int kYPanel = 4;
constexpr int kColourPanel = 5;

// What the form shows differently per game.
struct AnimationGame {
    int briefings;  // the lines "Briefing #n" of the briefing list
    // The briefing list and the teams that may view a briefing are live;
    // else they are disabled and hidden.
    bool teams;
    // A pointer to a LookupTables member, read as editor_.tables().*tagColours, so each game picks
    // its own colour names from the same tables.
    const NameTable LookupTables::*tagColours;  // the lines of "Color:"
    int formWidth;  // the least width of the form, in twips (0: its layout's)
};
// TIE Fighter has one briefing and no teams, and its form keeps a fixed least width of 7575 twips.
constexpr AnimationGame kTieAnimation{1, false, &LookupTables::tieTagColours, kTieFormWidth};
constexpr AnimationGame kXvtAnimation{kXvtBriefingCount, true, &LookupTables::xvtTagColours, 0};

// Every platform other than TieFighter gets the XvT settings.
const AnimationGame& GameOf(Platform platform) {
    return platform == Platform::TieFighter ? kTieAnimation : kXvtAnimation;
}

const QString kCaption = QStringLiteral("Briefing Map Animation Editor");
const QString kFullTitle = QStringLiteral("Briefing Event Area Full");

// What "Object:" lists for a command.
enum class ObjectKind { None, Texts, FlightGroups, Tags };

// The parameters a command uses. The default {} is an unknown command, which enables none of them.
struct CommandUse {
    bool known = false;  // a command the dialog offers
    ObjectKind object = ObjectKind::None;
    bool coordinates = false;
    bool colour = false;
};

// Commands are grouped by number. 20 takes a tag, coordinates and a colour; 12 takes a flight
// group; 5 takes a text; 6 takes only coordinates. A number outside the groups, such as 2 or 26,
// is unknown.
CommandUse UseOf(std::int16_t command) {
    if (command == 3 || command == 8 || command == 17) return {true, ObjectKind::None, false, false};
    if (command == 4 || command == 5) return {true, ObjectKind::Texts, false, false};
    if (command == 6 || command == 7) return {true, ObjectKind::None, true, false};
    if (command >= 9 && command <= 16) return {true, ObjectKind::FlightGroups, false, false};
    if (command >= 18 && command <= 25) return {true, ObjectKind::Tags, true, true};
    return {};
}

// A briefing string as a list line: line breaks are shown as spaces.
std::string StringLine(const std::string& text) {
    // The copy leaves the stored string as it is. CR and LF each become a space, so "A\r\nB" lists
    // as "A  B" with two spaces.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// An event's line: its command's name, then in columns of their own its
// clock ticks and, dimmer, its object. Painted as plain text, like the
// other long lists.
class EventLineDelegate : public QStyledItemDelegate {
public:
    // The name column is as wide as the widest offered command name plus two average characters.
    // The time column fits "32767", the largest positive 16-bit tick count.
    EventLineDelegate(const QStringList& names, QWidget* list)
        : QStyledItemDelegate(list) {
        const QFontMetrics metrics = list->fontMetrics();
        for (const QString& name : names) nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(name));
        nameWidth_ += metrics.averageCharWidth() * 2;
        timeWidth_ = metrics.horizontalAdvance(QStringLiteral("32767"));
    }
    // The row width before the object column starts. The constructor uses it for the list's least
    // width on XvT.
    int linesWidth() const { return kMargin + nameWidth_ + timeWidth_ + kGap; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The palette group follows the list's state: Disabled when it is off, otherwise Active or
        // Inactive by window activity, so the colours match what the style would use.
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        // The base paint is never called, so the highlight of a selected row is filled here.
        if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        QRect r = option.rect.adjusted(kMargin, 0, -kMargin, 0);
        painter->setPen(text);
        painter->drawText(QRect(r.left(), r.top(), nameWidth_, r.height()), flags | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        // A row with no time role (ShowEventDetail not yet run for it) shows only the command
        // name.
        const QVariant time = index.data(BriefingAnimationDialog::kEventTimeRole);
        if (!time.isValid()) return;
        const int timeLeft = r.left() + nameWidth_;
        painter->drawText(QRect(timeLeft, r.top(), timeWidth_, r.height()), flags | Qt::AlignRight,
                          time.toString());
        QColor dim = text;
        // The object column is drawn at 60% opacity, except on a selected row, where the
        // highlighted text stays full so it reads against the highlight.
        if (!selected) dim.setAlphaF(0.6f);
        painter->setPen(dim);
        // The object column starts after the time column and the gap. Its width is clamped at 0 so
        // a narrow list never gives a negative rectangle, and the text is elided to fit.
        const QRect detail(timeLeft + timeWidth_ + kGap, r.top(),
                           std::max(0, r.right() - (timeLeft + timeWidth_ + kGap)), r.height());
        painter->drawText(detail, flags | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(
                              index.data(BriefingAnimationDialog::kEventDetailRole).toString(),
                              Qt::ElideRight, detail.width()));
    }

private:
    static constexpr int kMargin = 3;
    static constexpr int kGap = 10;
    int nameWidth_ = 0;
    int timeWidth_ = 0;
};

// The label gets the object name IDmainPanel with `n`, the same number that indexes panels_.
QLabel* Caption(const QString& text, int n, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(ControlName("IDmainPanel", n));
    return label;
}

}  // namespace

// ---------------------------------------------------------------- boxes

EventNumberBox::EventNumberBox(const QString& name, QWidget* parent) : EditBox(name, parent) {
    // The width fits seven zeros, one more than the box accepts, plus 14 pixels for the frame.
    setMaxLength(kBoxChars);
    setFixedWidth(fontMetrics().horizontalAdvance(QString(kBoxChars + 1, QLatin1Char('0'))) + 14);
}

void EventNumberBox::showValue(std::int16_t value) { showText(QString::number(value)); }

// Each edit is parsed by ReadEventNumberBox. When it returns a replacement, the box shows that
// text instead, and the parsed value is emitted either way.
void EventNumberBox::changed(const QKeyEvent*) {
    const EventNumberReading r = ReadEventNumberBox(text().toStdString());
    if (r.replacement) showText(QString::fromStdString(*r.replacement));
    emit typed(r.value);
}

// `opposite` goes to both the shown and the read conversion. The dialog builds the X box with
// false and the Y box with true.
EventCoordinateBox::EventCoordinateBox(const QString& name, bool opposite, QWidget* parent)
    : EditBox(name, parent), opposite_(opposite) {
    // Longer than the other number boxes: six characters would cut a stored
    // coordinate such as -12.34375 km.
    setMaxLength(kCoordinateBoxChars);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-100.00625")) + 14);
}

void EventCoordinateBox::showWord(std::int16_t word) {
    showText(QString::fromStdString(ShownEventCoordinate(word, opposite_)));
}

void EventCoordinateBox::changed(const QKeyEvent*) {
    const EventCoordinateReading r = ReadEventCoordinateBox(text().toStdString(), opposite_);
    if (r.replacement) showText(QString::fromStdString(*r.replacement));
    emit typed(r.word);
}

// ---------------------------------------------------------------- building

BriefingAnimationDialog::BriefingAnimationDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDbrfEditorA"), kCaption, parent) {
    // Filling the lists below would otherwise reach the handlers connected further down.
    SuppressEvents suppress(editor_.session());
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(12);

    // The briefing, its running time, its events and the buttons.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* head = new QGridLayout;
    head->setVerticalSpacing(4);
    // The briefing list is IDgeneral 3 and the running time box IDunknown 3; the names come from
    // ControlName.
    panels_[kBriefingPanel] = Caption(QStringLiteral("Briefing:"), kBriefingPanel, this);
    briefingList_ = new FittedList(ControlName("IDgeneral", 3), this);
    panels_[kRunningTimePanel] =
        Caption(QStringLiteral("Total Running Time:"), kRunningTimePanel, this);
    runningTime_ = new EventNumberBox(ControlName("IDunknown", 3), this);
    head->addWidget(panels_[kBriefingPanel], 0, 0);
    head->addWidget(briefingList_, 0, 1, Qt::AlignLeft);
    head->addWidget(panels_[kRunningTimePanel], 1, 0);
    head->addWidget(runningTime_, 1, 1, Qt::AlignLeft);
    head->setColumnStretch(1, 1);
    left->addLayout(head);
    events_ = new QListWidget(this);
    events_->setObjectName(QStringLiteral("IDcommands"));
    events_->setUniformItemSizes(true);
    events_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The event list is at least twelve text lines tall.
    events_->setMinimumHeight(12 * events_->fontMetrics().height());
    left->addWidget(events_, 1);
    auto* buttonRow = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("Insert"), QStringLiteral("Delete"),
                                 QStringLiteral("Done")};
    // Index 0 is Insert, 1 Delete and 2 Done. The connections below and EnableEventControls and
    // LoadBriefingEvents use these indexes.
    for (int b = 0; b < 3; ++b) {
        auto* button = new QPushButton(captions[b], this);
        button->setObjectName(ControlName("IDbutton", b));
        button->setAutoDefault(false);
        buttons_[static_cast<std::size_t>(b)] = button;
        buttonRow->addWidget(button);
    }
    left->addLayout(buttonRow);
    outer->addLayout(left, 1);

    // The selected event's time and parameters, and the room the events use.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    panels_[kTicksPanel] = Caption(QStringLiteral("Clock Ticks:"), kTicksPanel, this);
    ticks_ = new EventNumberBox(ControlName("IDunknown", 0), this);
    panels_[kCommandPanel] = Caption(QStringLiteral("Command:"), kCommandPanel, this);
    command_ = new OverflowList(ControlName("IDgeneral", 0), ControlName("IDoverflow", 0), this);
    panels_[kObjectPanel] = Caption(QStringLiteral("Object:"), kObjectPanel, this);
    object_ = new OverflowList(ControlName("IDgeneral", 1), ControlName("IDoverflow", 1), this);
    panels_[kXPanel] = Caption(QStringLiteral("X coordinate:"), kXPanel, this);
    x_ = new EventCoordinateBox(ControlName("IDunknown", 1), false, this);
    panels_[kYPanel] = Caption(QStringLiteral("Y coordinate:"), kYPanel, this);
    y_ = new EventCoordinateBox(ControlName("IDunknown", 2), true, this);
    panels_[kColourPanel] = Caption(QStringLiteral("Tag Color:"), kColourPanel, this);
    colour_ = new OverflowList(ControlName("IDgeneral", 2), ControlName("IDoverflow", 2), this);
    // The overflow boxes take the same six characters as the number boxes.
    for (OverflowList* list : {command_, object_, colour_})
        list->overflowBox()->setMaxLength(kBoxChars);
    // Grid rows follow this order, not the order of the panel numbers; Clock Ticks comes first
    // although its panel is 8.
    const std::pair<int, QWidget*> rows[] = {{kTicksPanel, ticks_}, {kCommandPanel, command_},
                                             {kObjectPanel, object_}, {kXPanel, x_},
                                             {kYPanel, y_},           {kColourPanel, colour_}};
    int r = 0;
    for (const auto& [panel, control] : rows) {
        grid->addWidget(panels_[static_cast<std::size_t>(panel)], r, 0);
        grid->addWidget(control, r, 1, Qt::AlignLeft);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    right->addLayout(grid);
    right->addStretch(1);
    auto* areaRow = new QHBoxLayout;
    auto* areaCaption = new QLabel(QStringLiteral("Event area:"), this);
    areaCaption->setObjectName(QStringLiteral("IDareaCaption"));
    areaUsed_ = new QLabel(this);
    areaUsed_->setObjectName(QStringLiteral("IDareaUsed"));
    areaRow->addWidget(areaCaption);
    areaRow->addWidget(areaUsed_, 1);
    // The briefing as it plays, in the player window.
    play_ = new QPushButton(QStringLiteral("Play"), this);
    play_->setObjectName(QStringLiteral("IDplay"));
    play_->setAutoDefault(false);
    right->addLayout(areaRow);
    auto* playRow = new QHBoxLayout;
    playRow->addStretch(1);
    playRow->addWidget(play_);
    right->addLayout(playRow);
    outer->addLayout(right, 1);

    // XvT: the teams that may view the briefing.
    teamFrame_ = new QFrame(this);
    teamFrame_->setObjectName(QStringLiteral("IDteamsFrame"));
    teamFrame_->setFrameShape(QFrame::StyledPanel);
    auto* teamColumn = new QVBoxLayout(teamFrame_);
    teams_ = new QListWidget(teamFrame_);
    teams_->setObjectName(QStringLiteral("IDteamsCanSee"));
    // MultiSelection makes each click toggle one team. Every change reaches OnTeamsSelected
    // through the selection model.
    teams_->setSelectionMode(QAbstractItemView::MultiSelection);
    teams_->setUniformItemSizes(true);
    teamColumn->addWidget(teams_);
    outer->addWidget(teamFrame_);

    // The widths the lines need; the object list holds texts of any length
    // and shows as much of them as a fixed width allows.
    object_->setFixedWidth(object_->fontMetrics().averageCharWidth() * 18 + 30);

    // Handlers.
    connect(briefingList_, &QComboBox::activated, this, &BriefingAnimationDialog::OnBriefingChosen);
    connect(events_, &QListWidget::currentRowChanged, this,
            &BriefingAnimationDialog::OnEventSelected);
    connect(buttons_[0], &QPushButton::clicked, this,
            &BriefingAnimationDialog::InsertBriefingEvent);
    connect(buttons_[1], &QPushButton::clicked, this,
            &BriefingAnimationDialog::DeleteBriefingEvent);
    connect(buttons_[2], &QPushButton::clicked, this, &QDialog::close);
    connect(command_, &OverflowList::chosen, this, &BriefingAnimationDialog::OnCommandChosen);
    // Objects and colours are stored as the chosen line number, so the lambdas drop the list's
    // stored byte.
    connect(object_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnObjectChosen(line); });
    connect(colour_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnColourChosen(line); });
    connect(ticks_, &EventNumberBox::typed, this,
            [this](std::int16_t value) { OnTicksTyped(value); });
    connect(runningTime_, &EventNumberBox::typed, this,
            [this](std::int16_t value) { OnRunningTimeTyped(value); });
    // X and Y share one handler; the word index says which field of the event row is written.
    connect(x_, &EventCoordinateBox::typed, this,
            [this](std::uint16_t word) { OnCoordinateTyped(Briefing::X, word); });
    connect(y_, &EventCoordinateBox::typed, this,
            [this](std::uint16_t word) { OnCoordinateTyped(Briefing::Y, word); });
    connect(teams_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BriefingAnimationDialog::OnTeamsSelected);
    // The player opens on the current briefing at the selected event, or at -1 when none is
    // selected.
    connect(play_, &QPushButton::clicked, this,
            [this] { editor_.showBriefingPlayer(briefing_, selectedEvent()); });
    connect(&editor_, &MissionEditor::briefingEventChosen, this,
            &BriefingAnimationDialog::OnBriefingEventChosen);

    // The form's load.
    const AnimationGame& game = GameOf(platform());
    // On TIE Fighter the team frame is hidden, and the briefing list and its caption are disabled
    // but still filled with one line.
    if (!game.teams) {
        teamFrame_->hide();
        briefingList_->setEnabled(false);
        panels_[kBriefingPanel]->setEnabled(false);
    }
    QStringList briefings;
    // Lines read "Briefing #1" onwards; the line index is the briefing number.
    for (int b = 0; b < game.briefings; ++b) briefings << QStringLiteral("Briefing #%1").arg(b + 1);
    briefingList_->setLines(briefings);
    FitListToLines(briefingList_);
    if (game.teams) {
        for (int t = 0; t < kTeamCount; ++t)
            teams_->addItem(QStringLiteral("Team %1 may view briefing").arg(t + 1));
        // The team list is as wide as its widest line plus both frame edges and 8 pixels, and tall
        // enough to show every team without scrolling.
        teams_->setFixedWidth(teams_->sizeHintForColumn(0) + 2 * teams_->frameWidth() + 8);
        teams_->setMinimumHeight(kTeamCount * teams_->sizeHintForRow(0) + 2 * teams_->frameWidth());
    }
    ChoiceList commands;
    const NameTable& names = editor_.tables().briefingCommands;
    // Line i holds command kFirstOfferedCommand + i and stores that number as its byte, so
    // OnCommandChosen finds a command's line by subtracting kFirstOfferedCommand.
    for (int c = kFirstOfferedCommand; c <= kLastOfferedCommand; ++c) {
        commands.lines.push_back(BriefingCommandLine(names, static_cast<std::int16_t>(c)));
        commands.bytes.push_back(static_cast<std::uint8_t>(c));
    }
    QStringList commandNames = ToQStringList(commands.lines);
    command_->setChoices(std::move(commands));
    FitListToLines(command_);
    // The delegate measures the offered command names, and the list owns it as its parent.
    auto* lineDelegate = new EventLineDelegate(commandNames, events_);
    events_->setItemDelegate(lineDelegate);
    // On XvT the form takes the width the lines want, with room for the
    // objects; TIE Fighter's form keeps its width and cuts them short.
    if (game.formWidth == 0)
        events_->setMinimumWidth(lineDelegate->linesWidth() + 24 * events_->fontMetrics().averageCharWidth() +
                                 2 * events_->frameWidth() +
                                 events_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    // The line index is the stored colour number, which ShowBriefingEvent and OnColourChosen both
    // rely on.
    colour_->setPlainLines(editor_.tables().*game.tagColours);
    FitListToLines(colour_);

    // The form opens on briefing 0, with its first event selected when it has one.
    briefingList_->setCurrentIndex(0);
    ChangeBriefing(0);
    FixFormSize();
    // TIE Fighter's form is fixed at 7575 twips in pixels, or wider when the layout's least width
    // needs more.
    if (game.formWidth > 0) setFixedWidth(std::max(minimumSizeHint().width(), Twips(game.formWidth)));
}

// ---------------------------------------------------------------- access

Briefing& BriefingAnimationDialog::briefing() {
    // briefing_ is clamped into 0..kXvtBriefingCount-1 before it indexes the document's briefings.
    return editor_.doc().briefings[static_cast<std::size_t>(std::clamp(briefing_, 0, kXvtBriefingCount - 1))];
}

int BriefingAnimationDialog::eventCount() { return EventCountOf(briefing()); }

// The list's current row counts only when it lies within the briefing's events; otherwise the
// result is -1, as with an empty or cleared list.
int BriefingAnimationDialog::selectedEvent() const {
    const int row = events_->currentRow();
    const Briefing& b =
        editor_.doc().briefings[static_cast<std::size_t>(std::clamp(briefing_, 0, kXvtBriefingCount - 1))];
    return row >= 0 && row < EventCountOf(b) ? row : -1;
}

// A pointer into the current briefing's events, or null when no event is selected.
Briefing::EventRow* BriefingAnimationDialog::selectedRow() {
    const int e = selectedEvent();
    return e < 0 ? nullptr : &briefing().events[static_cast<std::size_t>(e)];
}

// ---------------------------------------------------------------- operations

void BriefingAnimationDialog::LoadBriefingEvents() {
    SuppressEvents suppress(editor_.session());
    Briefing& b = briefing();
    runningTime_->showValue(b.runningTime());
    if (GameOf(platform()).teams) {
        QItemSelection selection;
        for (int t = 0; t < kTeamCount; ++t)
            if (b.teamVisibility[static_cast<std::size_t>(t)] == 1) {
                const QModelIndex index = teams_->model()->index(t, 0);
                selection.select(index, index);
            }
        // ClearAndSelect drops the previous briefing's selection. Under suppression,
        // OnTeamsSelected writes nothing back.
        teams_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    events_->clear();
    const int n = eventCount();
    // Insert turns off once the briefing holds kMaxBriefingEvents events.
    buttons_[0]->setEnabled(n < kMaxBriefingEvents);
    ShowAreaUsed();
    // A briefing without events leaves the list empty and disabled.
    if (n == 0) {
        events_->setEnabled(false);
        return;
    }
    const NameTable& names = editor_.tables().briefingCommands;
    QStringList lines;
    lines.reserve(n);
    for (int e = 0; e < n; ++e)
        lines << ToQString(BriefingCommandLine(names, b.events[static_cast<std::size_t>(e)][Briefing::Command]));
    events_->addItems(lines);
    // Details are set after addItems because ShowEventDetail needs each line's item.
    for (int e = 0; e < n; ++e) ShowEventDetail(e);
    events_->setEnabled(true);
}

// Sets the time and detail roles the delegate paints, and the tooltip, such as "<name> at 120
// clock ticks: <detail>". A number that is not a flight group gets an empty name.
void BriefingAnimationDialog::ShowEventDetail(int e) {
    QListWidgetItem* item = events_->item(e);
    const Briefing& b = briefing();
    // Guards against a row that has no line in the list or no event in the briefing.
    if (!item || e >= eventCount()) return;
    const std::int16_t time = b.events[static_cast<std::size_t>(e)][Briefing::Time];
    const std::string detail = BriefingEventDetail(
        b, e,
        [this](int fg) { return editor_.isFlightGroup(fg) ? editor_.flightGroupName(fg) : std::string(); },
        editor_.tables().*GameOf(platform()).tagColours);
    item->setData(kEventTimeRole, static_cast<int>(time));
    item->setData(kEventDetailRole, ToQString(detail));
    item->setToolTip(QStringLiteral("%1 at %2 clock ticks%3")
                         .arg(item->text())
                         .arg(time)
                         .arg(detail.empty() ? QString() : QStringLiteral(": ") + ToQString(detail)));
}

void BriefingAnimationDialog::ShowBriefingEvent() {
    SuppressEvents suppress(editor_.session());
    const Briefing::EventRow* row = selectedRow();
    if (!row) return;
    const std::int16_t command = (*row)[Briefing::Command];
    ticks_->showValue((*row)[Briefing::Time]);
    // A command the list does not offer shows in the list's overflow box.
    if (command >= 0 && command <= 255) {
        command_->showStored(static_cast<std::uint8_t>(command));
    } else {
        command_->showOverflowNumber(command);
    }
    // The parameter lists are set up for this command before the values are shown, so ShowObject
    // finds the right lines and disabled controls are skipped.
    ConfigureEventParameters(command);
    x_->showWord((*row)[Briefing::X]);
    y_->showWord((*row)[Briefing::Y]);
    if (object_->isEnabled()) ShowObject((*row)[Briefing::Object]);
    // A colour the list does not offer shows in its overflow box.
    const std::int16_t colour = (*row)[Briefing::Colour];
    // A disabled colour list shows no line. Otherwise a stored colour in range selects its line,
    // and any other value, such as -1, goes to the overflow box.
    if (!colour_->isEnabled())
        colour_->selectLine(-1);
    else if (colour >= 0 && colour < colour_->count())
        colour_->selectLine(colour);
    else
        colour_->showOverflowNumber(colour);
}

// An object with no line in the list shows in the overflow box; the event
// keeps it until a line is picked.
void BriefingAnimationDialog::ShowObject(std::int16_t object) {
    if (object >= 0 && object < object_->count()) {
        object_->selectLine(object);
    } else if (object >= 0 && object <= 255) {
        object_->showStored(static_cast<std::uint8_t>(object));
    } else {
        object_->showOverflowNumber(object);
    }
}

// The object list is emptied first, so an unknown command leaves it with no lines and no overflow
// shown.
void BriefingAnimationDialog::ConfigureEventParameters(std::int16_t command) {
    SuppressEvents suppress(editor_.session());
    object_->setChoices({});
    object_->hideOverflow();
    const CommandUse use = UseOf(command);
    if (!use.known) {
        // Parameters the dialog cannot tell the meaning of stay as stored.
        EnableParameters(false, false, false);
        return;
    }
    // The lines are read from the briefing's strings and the flight group names each time, so they
    // show the current text.
    std::vector<std::string> lines;
    const Briefing& b = briefing();
    switch (use.object) {
        case ObjectKind::Texts:
            // Texts take strings 32..63; tags take strings 0..31.
            for (int s = 0; s < kTagStrings; ++s)
                lines.push_back(StringLine(b.strings[static_cast<std::size_t>(kTextStringBase + s)]));
            break;
        case ObjectKind::Tags:
            for (int s = 0; s < kTagStrings; ++s)
                lines.push_back(StringLine(b.strings[static_cast<std::size_t>(s)]));
            break;
        case ObjectKind::FlightGroups:
            // There is one line per flight group, in flight group order, so the line index is the
            // flight group number.
            for (int fg = 0; fg < editor_.flightGroupCount(); ++fg)
                lines.push_back(editor_.flightGroupName(fg));
            break;
        case ObjectKind::None:
            break;
    }
    object_->setPlainLines(lines);
    EnableParameters(use.object != ObjectKind::None, use.coordinates, use.colour);
}

// The object list, its overflow box and its caption are switched together, and so are both
// coordinate boxes with their captions.
void BriefingAnimationDialog::EnableParameters(bool object, bool coordinates, bool colour) {
    object_->setEnabled(object);
    object_->overflowBox()->setEnabled(object);
    panels_[kObjectPanel]->setEnabled(object);
    for (QWidget* w : {static_cast<QWidget*>(x_), static_cast<QWidget*>(y_),
                       static_cast<QWidget*>(panels_[kXPanel]),
                       static_cast<QWidget*>(panels_[kYPanel])})
        w->setEnabled(coordinates);
    colour_->setEnabled(colour);
    panels_[kColourPanel]->setEnabled(colour);
    // A disabled colour list also shows no selected line.
    if (!colour) colour_->selectLine(-1);
}

// "Delete", "Command:" and "Clock Ticks:" follow the selection of an event;
// without one every event control is disabled.
void BriefingAnimationDialog::EnableEventControls(bool on) {
    // Delete uses buttons_[1] and needs a selected event.
    buttons_[1]->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(command_), static_cast<QWidget*>(command_->overflowBox()),
                       static_cast<QWidget*>(ticks_),
                       static_cast<QWidget*>(panels_[kCommandPanel]),
                       static_cast<QWidget*>(panels_[kTicksPanel])})
        w->setEnabled(on);
    // Clearing the shown values runs under suppression, so emptying the boxes and lists writes
    // nothing to the event that was shown.
    if (!on) {
        SuppressEvents suppress(editor_.session());
        EnableParameters(false, false, false);
        object_->setChoices({});
        object_->hideOverflow();
        command_->selectLine(-1);
        ticks_->showText(QString());
        x_->showText(QString());
        y_->showText(QString());
    }
}

// Selects an event line and shows it, as a click on it does.
void BriefingAnimationDialog::SelectEvent(int line) {
    {
        // The row changes under suppression, so OnEventSelected does not also run and call
        // chooseBriefingEvent; the editor is not told of this selection.
        SuppressEvents suppress(editor_.session());
        events_->setCurrentRow(line);
    }
    // A line of -1, or one past the events, turns the event controls off.
    if (selectedEvent() < 0) {
        EnableEventControls(false);
        return;
    }
    EnableEventControls(true);
    ShowBriefingEvent();
}

void BriefingAnimationDialog::ShowAreaUsed() {
    areaUsed_->setText(QString::fromStdString(BriefingAreaLine(BriefingAreaUsed(briefing()))));
}

// The message names the area size, the bytes this briefing already uses and the `more` bytes the
// change would add.
void BriefingAnimationDialog::RefuseOverflow(const QString& what, int more) {
    const QString text =
        QStringLiteral("There is no room for %1: the events of a briefing must fit in the %2 bytes "
                       "the mission file holds for them. This briefing uses %3 of them, and %1 "
                       "would need %4 more.")
            .arg(what)
            .arg(kBriefingEventAreaSize)
            .arg(BriefingAreaUsed(briefing()))
            .arg(more);
    editor_.prompts().showMessage(this, kFullTitle, text, QMessageBox::Warning, QMessageBox::Ok);
}

void BriefingAnimationDialog::InsertBriefingEvent() {
    if (editor_.suppressed()) return;
    Briefing& b = briefing();
    // Every check runs before the edit step opens, so a refused insert records no step.
    if (eventCount() >= kMaxBriefingEvents) return;
    const int s = selectedEvent();
    // `s` is -1 when no event is selected; the overflow check and the insert both take that case.
    if (InsertWouldOverflow(b, s)) {
        RefuseOverflow(QStringLiteral("another event"), InsertedEventBytes(b, s));
        return;
    }
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::briefing(briefing_, s));
    const int row = qmr::InsertBriefingEvent(b, s);
    // A negative row means nothing was inserted. Otherwise the list is reloaded and the new row
    // selected.
    if (row < 0) return;
    LoadBriefingEvents();
    SelectEvent(row);
}

void BriefingAnimationDialog::DeleteBriefingEvent() {
    if (editor_.suppressed()) return;
    const int s = selectedEvent();
    if (s < 0) return;
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::briefing(briefing_, s));
    // The returned line is the one to select afterwards; -1 turns the event controls off.
    const int line = qmr::DeleteBriefingEvent(briefing(), s);
    LoadBriefingEvents();
    SelectEvent(line);
}

// The step is keyed by briefing and selected event, so keys typed into the same box fold into one
// undo step only while the event stays the same.
MissionEditor::Edit BriefingAnimationDialog::EventEdit(const QObject* typedInto) {
    // Keys fold into one step only for the same event of the same briefing.
    return editor_.typing(EditedRecord::briefing(briefing_, selectedEvent()), typedInto);
}

// The previous row is kept, clamped to the events now present. Row 7 with 5 events selects 4; an
// empty briefing selects none.
void BriefingAnimationDialog::Reload() {
    const int line = events_->currentRow();
    {
        SuppressEvents suppress(editor_.session());
        // This shows briefing_ in the list again without calling OnBriefingChosen.
        briefingList_->setCurrentIndex(briefing_);
    }
    LoadBriefingEvents();
    const int n = eventCount();
    SelectEvent(n == 0 ? -1 : std::clamp(line, 0, n - 1));
}

// ---------------------------------------------------------------- handlers

void BriefingAnimationDialog::OnBriefingChosen(int line) {
    if (editor_.suppressed()) return;
    // After the change, the editor is told the new briefing and its selected event, 0 or -1.
    ChangeBriefing(line);
    editor_.chooseBriefingEvent(briefing_, selectedEvent());
}

// Shows briefing `line` with its first event selected; the event controls
// stay disabled while it has none.
void BriefingAnimationDialog::ChangeBriefing(int line) {
    // Lines outside the list are ignored.
    if (line < 0 || line >= briefingList_->count()) return;
    briefing_ = line;
    // Controls go off before the load, so a briefing without events leaves them off.
    EnableEventControls(false);
    LoadBriefingEvents();
    if (eventCount() > 0) SelectEvent(0);
}

void BriefingAnimationDialog::OnEventSelected() {
    if (editor_.suppressed()) return;
    // Row changes with no valid event, such as from clearing the list, leave the controls as they
    // are.
    if (selectedEvent() < 0) return;
    EnableEventControls(true);
    ShowBriefingEvent();
    editor_.chooseBriefingEvent(briefing_, selectedEvent());
}

// An event chosen elsewhere (a mark on the player's timeline) is selected
// and shown here, as a click on its line does; nothing is written.
void BriefingAnimationDialog::OnBriefingEventChosen(int briefing, int event) {
    if (editor_.suppressed()) return;
    if (briefing < 0 || briefing >= briefingList_->count()) return;
    // The same briefing with event -1, or with the event already selected, changes nothing.
    if (briefing == briefing_ && (event < 0 || event == selectedEvent())) return;
    if (briefing != briefing_) {
        {
            SuppressEvents suppress(editor_.session());
            briefingList_->setCurrentIndex(briefing);
        }
        ChangeBriefing(briefing);
    }
    // An event number past this briefing's events leaves the first event selected.
    if (event >= 0 && event < eventCount()) SelectEvent(event);
}

// The list's stored byte is the command number. The change is refused when the event's new size
// would not fit the briefing's event area; the extra bytes shown are the new command's size minus
// the old one's.
void BriefingAnimationDialog::OnCommandChosen(int, std::uint8_t stored) {
    if (editor_.suppressed()) return;
    Briefing::EventRow* row = selectedRow();
    if (!row) return;
    const std::int16_t command = stored;
    const int e = selectedEvent();
    if (CommandChangeWouldOverflow(briefing(), e, command)) {
        // The command's line is its number minus kFirstOfferedCommand, as the constructor filled
        // the list.
        RefuseOverflow(QStringLiteral("the command \"%1\"").arg(command_->itemText(command - kFirstOfferedCommand)),
                       BriefingEventBytes(command) - BriefingEventBytes((*row)[Briefing::Command]));
        // Showing the event again puts the command list back on the stored command.
        ShowBriefingEvent();
        return;
    }
    const MissionEditor::Edit edit = EventEdit();
    ChangeEventCommand(briefing(), e, command);
    ConfigureEventParameters(command);
    {
        SuppressEvents suppress(editor_.session());
        if (object_->isEnabled()) object_->selectLine(0);
        if (colour_->isEnabled()) colour_->selectLine(0);
    }
    // The line's text is redone for the new command; its details and the area used follow.
    if (QListWidgetItem* item = events_->item(e))
        item->setText(ToQString(BriefingCommandLine(editor_.tables().briefingCommands, command)));
    ShowEventDetail(e);
    ShowAreaUsed();
}

void BriefingAnimationDialog::OnObjectChosen(int line) {
    if (editor_.suppressed() || line < 0 || !object_->isEnabled()) return;
    Briefing::EventRow* row = selectedRow();
    if (!row) return;
    const MissionEditor::Edit edit = EventEdit();
    (*row)[Briefing::Object] = static_cast<std::int16_t>(line);
    ShowEventDetail(selectedEvent());
}

void BriefingAnimationDialog::OnColourChosen(int line) {
    if (editor_.suppressed() || line < 0 || !colour_->isEnabled()) return;
    Briefing::EventRow* row = selectedRow();
    if (!row) return;
    const MissionEditor::Edit edit = EventEdit();
    (*row)[Briefing::Colour] = static_cast<std::int16_t>(line);
    ShowEventDetail(selectedEvent());
}

void BriefingAnimationDialog::OnTicksTyped(std::int16_t value) {
    if (editor_.suppressed()) return;
    Briefing::EventRow* row = selectedRow();
    if (!row) return;
    const MissionEditor::Edit edit = EventEdit(ticks_);
    (*row)[Briefing::Time] = value;
    ShowEventDetail(selectedEvent());
}

void BriefingAnimationDialog::OnRunningTimeTyped(std::int16_t value) {
    if (editor_.suppressed()) return;
    Briefing& b = briefing();
    // A briefing without events refuses the typed value.
    if (eventCount() == 0) {
        // A briefing without events keeps its running time: the box shows
        // it again.
        runningTime_->showValue(b.runningTime());
        return;
    }
    // The typing step is keyed on the briefing with no event, so running time keys fold together
    // apart from event edits.
    const MissionEditor::Edit edit =
        editor_.typing(EditedRecord::briefing(briefing_), runningTime_);
    b.setRunningTime(value);
}

void BriefingAnimationDialog::OnCoordinateTyped(int word, std::uint16_t value) {
    // Both coordinates are gated on the X box, which EnableParameters always switches together
    // with Y.
    if (editor_.suppressed() || !x_->isEnabled()) return;
    Briefing::EventRow* row = selectedRow();
    if (!row) return;
    const MissionEditor::Edit edit = EventEdit(word == Briefing::X ? x_ : y_);
    // The 16-bit word is stored with the same bits as a signed value; 0xFFFF is stored as -1.
    const auto stored = static_cast<std::int16_t>(value);
    // `word` is Briefing::X or Briefing::Y, the index of that field in the event row.
    std::int16_t& target = (*row)[static_cast<std::size_t>(word)];
    target = stored;
    ShowEventDetail(selectedEvent());
}

void BriefingAnimationDialog::OnTeamsSelected(const QItemSelection& selected,
                                              const QItemSelection& deselected) {
    if (editor_.suppressed() || !GameOf(platform()).teams) return;
    Briefing& b = briefing();
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::briefing(briefing_));
    auto store = [&](const QItemSelection& lines, std::uint8_t value) {
        for (const QModelIndex& index : lines.indexes()) {
            const int t = index.row();
            if (t < 0 || t >= kTeamCount) continue;
            std::uint8_t& byte = b.teamVisibility[static_cast<std::size_t>(t)];
            if (byte == value) continue;
            byte = value;
        }
    };
    store(selected, 1);
    store(deselected, 0);
}

}  // namespace qmr
