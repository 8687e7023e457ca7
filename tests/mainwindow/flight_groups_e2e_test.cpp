// Flight groups end to end, through the real main window and its widgets:
// New, Add / Insert, pick on the roster, rename, change the craft type and
// ship count, move on the map with the right button, Save As, Close, Open,
// Save. The file is checked byte by byte against the record layouts.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "mainwindow/map_grid.h"
#include "editor/session.h"
#include "support/fake_prompts.h"
#include "support/form_helpers.h"

namespace qmr {
namespace {

using testing::ReadFileBytes;

using Record = std::vector<std::uint8_t>;

// The layout facts of one game that this test needs (file offsets).
struct Layout {
    Platform platform;
    int newButton;          // IDnfDia's Command1 index
    std::size_t header;     // header size: the first flight group starts here
    std::size_t record;     // flight group record size
    std::size_t nameWidth;
    std::size_t special, randomize, craftType, craftCount, playerCraft;
    std::size_t wayX, wayY; // point 0 of waypointX / waypointY
    int templateCraftType;  // craft type of flight group 0 of a new mission
    std::size_t newMissionSize;
    std::size_t perFlightGroup;  // file bytes per further flight group
    std::string typedName;       // what is typed into "Flight Name:"
    Record storedName;           // the name field it must leave
};

Record Text(const std::string& s) { return Record(s.begin(), s.end()); }
Record Fill(std::size_t n, std::uint8_t b) { return Record(n, b); }
Record Cat(Record a, const Record& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Layout kTie{Platform::TieFighter, 0, 458, 292, 12, 48, 49, 50, 51, 66, 168, 198, 5,
                  2155, 292, "Alpha",
                  // typed text, NULs up to character 11, the last keeps its space
                  Cat(Cat(Text("Alpha"), Fill(6, 0)), Text(" "))};
const Layout kXvt{Platform::Xvt, 1, 164, 1378, 20, 80, 81, 82, 83, 102, 1126, 1170, 1,
                  71712, 1378 + 1536, " Alpha ",
                  // trimmed, then NULs to the end of the field
                  Cat(Text("Alpha"), Fill(15, 0))};

// The word the map must store for a pointer at `km`: the read-out value
// truncated toward zero to hundredths, in units of 1/160 km, negatives
// counted from 65536. Returns the hundredths through `hundredths`.
std::uint16_t ExpectedWord(double km, long long& hundredths) {
    hundredths = static_cast<long long>(std::trunc(km * 100.0));
    const long long a = hundredths < 0 ? -hundredths : hundredths;
    const long long units = (16 * a + 5) / 10;  // round(a * 1.6); never a tie
    const long long word = hundredths < 0 ? 65536 - units : units;
    return static_cast<std::uint16_t>(std::clamp<long long>(word, 0, 65535));
}

QString Shortest(long long hundredths) { return QString::number(hundredths / 100.0); }

class FlightGroupsE2eTest : public ::testing::TestWithParam<const Layout*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        session->programFolder = QFile::encodeName(dir.path()).toStdString();
        window = std::make_unique<MainWindow>(*session, prompts);
        window->move(30, 30);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <class T>
    T* W(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void Trigger(const QString& name) {
        QAction* a = W<QAction>(name);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name.toStdString();
        a->trigger();
    }
    // Moves the pointer onto `pos` of `w` through a neighbouring pixel, so
    // that the last step is a real movement whatever came before.
    static void PointAt(QWidget* w, QPoint pos) {
        QTest::mouseMove(w, pos + QPoint(1, 1));
        QTest::mouseMove(w, pos);
    }
    // Points at roster row `row` and clicks it.
    void ClickRosterRow(int row) {
        QLabel* name = W<QLabel>(QStringLiteral("IDflightName(%1)").arg(row));
        ASSERT_NE(name, nullptr);
        const QPoint at(10, name->height() / 2);
        PointAt(name, at);
        QTest::mouseClick(name, Qt::LeftButton, {}, at);
    }
    // Replaces a box's text the way a person does: select all, type.
    static void TypeOver(QLineEdit* box, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    QString RowName(int row) const {
        return W<QLabel>(QStringLiteral("IDflightName(%1)").arg(row))->text();
    }

    std::unique_ptr<Session> session = std::make_unique<Session>();
    testing::FakePrompts prompts;
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

TEST_P(FlightGroupsE2eTest, EditedFlightGroupsSurviveSaveCloseOpenSave) {
    const Layout& L = *GetParam();
    auto* map = window->findChild<MapGrid*>();
    ASSERT_NE(map, nullptr);
    auto* tabs = W<QTabWidget>("IDmainTabs");
    ASSERT_NE(tabs, nullptr);

    // ---- File > New, the game chosen in IDnfDia.
    prompts.modalScripts.push_back([&](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(L.newButton))->click();
    });
    Trigger("fileItem(0)");
    ASSERT_EQ(session->platform(), L.platform);
    ASSERT_EQ(tabs->currentIndex(), 0);

    // ---- Two flight groups added after the current one: 1 and then 2.
    QPushButton* add = W<QPushButton>("IDbutton(0)");
    ASSERT_TRUE(add && add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(session->roster.currentIndex, 2);
    EXPECT_EQ(W<QLabel>("IDflightNumber(2)")->text(), "3");
    EXPECT_EQ(W<QLabel>("IDflightNumber(3)")->text(), "");

    // ---- Flight group 2 (row 1) picked on the roster.
    ClickRosterRow(1);
    ASSERT_EQ(session->roster.currentIndex, 1);
    QLineEdit* name = W<QLineEdit>("IDcargo(0)");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "New Flight");

    // ---- "General Flight Data": rename, craft type, ship count.
    tabs->setCurrentIndex(1);
    name->setFocus();
    TypeOver(name, QString::fromStdString(L.typedName));
    EXPECT_EQ(RowName(1).trimmed(), "Alpha");  // the roster row follows the typing

    QComboBox* shipClass = W<QComboBox>("IDgeneral(2)");
    ASSERT_NE(shipClass, nullptr);
    ASSERT_EQ(shipClass->currentIndex(), 1);  // a new flight group's craft type
    for (int k = 0; k < 6; ++k) QTest::keyClick(shipClass, Qt::Key_Down);
    EXPECT_EQ(shipClass->currentText(), "TIE Bomber");
    EXPECT_EQ(W<QLabel>("IDrelayC")->text(), "TIE Bomber");

    QLineEdit* count = W<QLineEdit>("IDgeneralB(3)");
    ASSERT_NE(count, nullptr);
    TypeOver(count, "3");
    EXPECT_EQ(count->text(), "3");
    QComboBox* special = W<QComboBox>("IDgeneral(0)");
    EXPECT_EQ(special->count(), 4);
    EXPECT_EQ(special->itemText(2), "3 Alpha");
    EXPECT_EQ(special->itemText(3), "None");

    // ---- "Basic Grid": scroll, then a right-button release on the map.
    tabs->setCurrentIndex(0);
    W<QScrollBar>("IDvscroll")->setValue(8);   // left edge 8 * 0.75 - 25 = -19 km
    W<QScrollBar>("IDhscroll")->setValue(-4);  // top edge -4 * 0.75 - 25 = -28 km
    QWidget* base = W<QWidget>("IDgridBase");
    ASSERT_NE(base, nullptr);
    const QRectF view = map->visibleKm();
    ASSERT_DOUBLE_EQ(view.left(), -19.0);
    ASSERT_DOUBLE_EQ(view.top(), -28.0);

    // Aim at (-3.3, 5.7) km in stored orientation (below the x axis); take
    // the pixel's exact kilometres, stepping off any pixel that lies within
    // a rounding error of a whole hundredth.
    QPoint pixel = map->kmToPixel(QPointF(-3.3, 5.7)).toPoint();
    auto kmAt = [&](QPoint p) {
        return QPointF(view.left() + p.x() * view.width() / base->width(),
                       view.top() + p.y() * view.height() / base->height());
    };
    auto nearWhole = [](double km) {
        const double f = std::fabs(km * 100.0 - std::round(km * 100.0));
        return f < 0.02;
    };
    while (nearWhole(kmAt(pixel).x())) pixel.rx() += 1;
    while (nearWhole(kmAt(pixel).y())) pixel.ry() += 1;
    const QPointF km = kmAt(pixel);
    ASSERT_LT(km.x(), 0.0);
    ASSERT_GT(km.y(), 0.0);
    long long xHundredths = 0, yHundredths = 0;
    const std::uint16_t xWord = ExpectedWord(km.x(), xHundredths);
    const std::uint16_t yWord = ExpectedWord(km.y(), yHundredths);

    PointAt(base, pixel);
    EXPECT_EQ(W<QLabel>("IDohgC")->text(),
              "(" + Shortest(xHundredths) + ", " + Shortest(-yHundredths) + ")");
    QTest::mouseClick(base, Qt::RightButton, {}, pixel);
    EXPECT_EQ(session->roster.currentIndex, 1);
    EXPECT_EQ(session->state.dirty, 1);

    // ---- Save As, Close, Open, Save.
    const QString path = dir.filePath("Flights.tie");
    prompts.fileAnswers.push_back(path);
    Trigger("fileItem(4)");
    EXPECT_EQ(W<QLabel>("IDrelayA")->text(), "flights.tie");
    EXPECT_EQ(session->state.dirty, 0);
    const std::vector<std::uint8_t> first = ReadFileBytes(path);

    Trigger("fileItem(2)");
    ASSERT_FALSE(session->missionOpen());
    prompts.fileAnswers.push_back(path);
    Trigger("fileItem(1)");
    ASSERT_TRUE(session->missionOpen());
    // Rows show the names as stored: spaces as spaces, up to the first NUL.
    const QString newFlightRow =
        QStringLiteral("New Flight").leftJustified(static_cast<int>(L.nameWidth), ' ');
    EXPECT_EQ(RowName(0), newFlightRow);
    EXPECT_EQ(RowName(1), "Alpha");
    EXPECT_EQ(RowName(2), newFlightRow);
    Trigger("fileItem(3)");
    const std::vector<std::uint8_t> second = ReadFileBytes(path);

    // Nothing was asked but the new-mission dialog; nothing was reported.
    EXPECT_EQ(prompts.modalDialogs, (std::vector<QString>{"IDnfDia"}));
    EXPECT_TRUE(prompts.messages.empty());

    // (a) A second save writes the same bytes.
    ASSERT_EQ(first.size(), L.newMissionSize + 2 * L.perFlightGroup);
    EXPECT_TRUE(first == second) << "the second save differs from the first";

    // (b) The bytes of the three flight groups, whole records.
    EXPECT_EQ(first[2], 3);  // flightGroupCount
    EXPECT_EQ(first[3], 0);
    auto padded = [&](const std::string& s, std::uint8_t fill) {
        Record r = Text(s);
        r.resize(L.nameWidth, fill);
        return r;
    };
    auto blankWith = [&](const Record& nameField, int special, int craftType, int craftCount) {
        Record r(L.record, 0);
        std::copy(nameField.begin(), nameField.end(), r.begin());
        r[L.special] = static_cast<std::uint8_t>(special);
        r[L.craftType] = static_cast<std::uint8_t>(craftType);
        r[L.craftCount] = static_cast<std::uint8_t>(craftCount);
        return r;
    };
    // Flight group 1: the new mission's; 3: added, untouched.
    const Record newFlight = padded("New Flight", ' ');
    const Record fg0 = blankWith(newFlight, 1, L.templateCraftType, 1);
    const Record fg2 = blankWith(newFlight, 1, 1, 1);
    // Flight group 2: renamed, TIE Bomber (7), three ships. The special
    // ship: on TIE Fighter the stored 1 ("None" of one ship) is kept and
    // now names ship 2; on XvT "None" stays "None", the new count 3.
    Record fg1 = blankWith(L.storedName, L.platform == Platform::Xvt ? 3 : 1, 7, 3);
    fg1[L.randomize] = 0;
    fg1[L.playerCraft] = 0;
    fg1[L.wayX] = static_cast<std::uint8_t>(xWord & 0xFF);
    fg1[L.wayX + 1] = static_cast<std::uint8_t>(xWord >> 8);
    fg1[L.wayY] = static_cast<std::uint8_t>(yWord & 0xFF);
    fg1[L.wayY + 1] = static_cast<std::uint8_t>(yWord >> 8);

    const Record expected[3] = {fg0, fg1, fg2};
    for (int i = 0; i < 3; ++i) {
        const auto begin = first.begin() + static_cast<std::ptrdiff_t>(L.header + i * L.record);
        const Record actual(begin, begin + static_cast<std::ptrdiff_t>(L.record));
        for (std::size_t o = 0; o < L.record; ++o)
            EXPECT_EQ(int(actual[o]), int(expected[i][o]))
                << "flight group " << i + 1 << ", record offset " << o;
    }
    // The edited name field with its fill, spelled out.
    const auto nameAt = first.begin() + static_cast<std::ptrdiff_t>(L.header + L.record);
    EXPECT_EQ(Record(nameAt, nameAt + static_cast<std::ptrdiff_t>(L.nameWidth)), L.storedName);
    // The pointer was left of and below the origin: a negative x word
    // (counted from 65536) and a positive y word.
    EXPECT_GT(xWord, 49535);
    EXPECT_LT(yWord, 49535);

    if (L.platform == Platform::Xvt) {
        // The goal strings records of the three flight groups, at the file's
        // end before the teams' goal strings and the description, are blank.
        const std::size_t goals = first.size() - 1024 - 53760 - 3 * 1536;
        for (std::size_t o = goals; o < goals + 3 * 1536; ++o)
            ASSERT_EQ(first[o], 0) << "goal strings byte " << o - goals;
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, FlightGroupsE2eTest, ::testing::Values(&kTie, &kXvt),
                         [](const auto& info) {
                             return info.param->platform == Platform::TieFighter ? "Tie" : "Xvt";
                         });

}  // namespace
}  // namespace qmr
