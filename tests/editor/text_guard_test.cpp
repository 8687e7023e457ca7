// Every box that edits a mission text, on every form, takes only what the
// file can hold and never takes a file or a link dropped on it: one table
// of the boxes, each put through the same inputs, checked against the bytes
// Save would write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "briefing/briefing_editors.h"
#include "editor/qt_text.h"
#include "flightgroup/detail_editors.h"
#include "flightgroup/goals_dialog.h"
#include "mainwindow/general_panel.h"
#include "mission/global_goals_dialog.h"
#include "mission/mission_editors.h"
#include "support/loaded_mission.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::SaveBytes;
using Opener = std::function<std::unique_ptr<QWidget>(MissionEditor&)>;

// The general panel on a window of its own, filled as the main window
// fills it.
std::unique_ptr<QWidget> Panel(MissionEditor& editor) {
    auto host = std::make_unique<QWidget>();
    auto* panel = new GeneralPanel(editor, new QWidget(host.get()), new QWidget(host.get()));
    panel->SetPanelControlsEnabled(true);
    panel->BindPlatform(editor.platform());
    panel->FillGeneralLists();
    panel->FillGeneralPanel();
    return host;
}
Opener MissionItem(int item) {
    return [item](MissionEditor& e) -> std::unique_ptr<QWidget> {
        return MakeMissionEditor(e, item, nullptr);
    };
}
Opener BriefingItem(int item) {
    return [item](MissionEditor& e) -> std::unique_ptr<QWidget> {
        return MakeBriefingEditor(e, item, nullptr);
    };
}
Opener DetailButton(int k) {
    return [k](MissionEditor& e) -> std::unique_ptr<QWidget> {
        return MakeDetailEditor(e, k, nullptr);
    };
}
std::unique_ptr<QWidget> Description(MissionEditor& e) { return MakeDescriptionEditor(e, nullptr); }
std::unique_ptr<QWidget> FlightGoalTexts(MissionEditor& e) {
    return std::make_unique<GoalStringsDialog>(e, 0, 1);
}
std::unique_ptr<QWidget> GlobalGoalTexts(MissionEditor& e) {
    return std::make_unique<GlobalGoalStringsDialog>(e, 0, 1, 2);
}

struct TextBoxCase {
    const char* what;
    bool xvt;
    Opener open;
    const char* box;  // objectName
    bool oneLine = true;
};

const TextBoxCase kTextBoxes[] = {
    {"flight group name", false, Panel, "IDcargo(0)"},
    {"passengers", true, Panel, "IDcargo(1)"},
    {"cargo", false, Panel, "IDcargo(2)"},
    {"alternate cargo", true, Panel, "IDcargo(3)"},
    {"radio message text", false, MissionItem(4), "IDunknown(0)"},
    {"radio message short id", true, MissionItem(4), "IDunknown(1)"},
    {"completion message", false, MissionItem(3), "IDconAir(0)"},
    {"completion team name", true, MissionItem(3), "IDconAir(6)"},
    {"IFF name", false, MissionItem(6), "IDunknown(2)"},
    {"global goal text", true, GlobalGoalTexts, "IDunknown(1)"},
    {"flight group goal text", true, FlightGoalTexts, "IDunknown(2)"},
    {"order description", true, DetailButton(9), "IDunknown(19)"},
    {"map text", false, BriefingItem(3), "Text1(0)"},
    {"map tag", true, BriefingItem(3), "Text1(1)"},
    {"question page", false, BriefingItem(5), "IDbriefText", false},
    {"mission description", true, Description, "IDunknown", false},
};

// The box under test, a line or a page.
struct Box {
    QLineEdit* line = nullptr;
    QPlainTextEdit* page = nullptr;

    QWidget* widget() const { return line ? static_cast<QWidget*>(line) : page; }
    QString text() const { return line ? line->text() : page->toPlainText(); }
    void selectAll() const { line ? line->selectAll() : page->selectAll(); }
    // What a drag reaches: a page's drops land on its viewport.
    QWidget* dropTarget() const { return line ? static_cast<QWidget*>(line) : page->viewport(); }
};

// A key typing `text`, as a keyboard sends a character with no key of its own.
void Key(const Box& box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box.widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box.widget(), &release);
}
void Paste(const Box& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box.widget(), Qt::Key_V, Qt::ControlModifier);
}
void Commit(const Box& box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box.widget(), &commit);
}
// A file dragged from a file manager: its URL, and the URL as text. Every
// step of the drag is sent, whatever the one before answered.
void DropFile(const Box& box, const QString&) {
    QMimeData data;
    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/tmp/r8.tie"));
    data.setUrls({url});
    data.setText(url.toString());
    const QPoint at(4, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.dropTarget(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.dropTarget(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.dropTarget(), &drop);
}

using Input = void (*)(const Box&, const QString&);

long Count(const std::vector<std::uint8_t>& bytes, std::uint8_t b) {
    return std::count(bytes.begin(), bytes.end(), b);
}

class TextBoxesTest : public ::testing::TestWithParam<TextBoxCase> {};

TEST_P(TextBoxesTest, TakeOnlyWhatTheFileHolds) {
    const TextBoxCase& c = GetParam();
    testing::LoadedMission m(c.xvt, 3, c.xvt ? 7 : 8, 2);
    const std::unique_ptr<QWidget> form = c.open(m.editor);
    ASSERT_NE(form, nullptr) << c.what;
    form->show();
    Box box{form->findChild<QLineEdit*>(c.box), form->findChild<QPlainTextEdit*>(c.box)};
    ASSERT_NE(box.widget(), nullptr) << c.what;
    ASSERT_TRUE(box.widget()->isEnabled()) << c.what;

    box.selectAll();
    Key(box, QStringLiteral("Q"));
    ASSERT_EQ(box.text().toStdString(), "Q") << c.what;

    // Refused whole: the box keeps its text and the file its bytes.
    const struct {
        const char* how;
        Input input;
        QString text;
        bool oneLineOnly;
    } refused[] = {
        {"key", Key, QStringLiteral("\u0142"), false},
        {"key", Key, QStringLiteral("\u2603"), false},
        {"paste", Paste, QStringLiteral("a\u0142"), false},
        {"input method", Commit, QStringLiteral("\u0142"), false},
        {"drop", DropFile, {}, false},
        {"paste", Paste, QStringLiteral("a\nb"), true},
        {"paste", Paste, QStringLiteral("a\tb"), true},
    };
    const std::vector<std::uint8_t> before = SaveBytes(*m.session);
    for (const auto& r : refused) {
        if (r.oneLineOnly && !c.oneLine) continue;
        r.input(box, r.text);
        const std::string input = std::string(r.how) + " " + r.text.toStdString();
        EXPECT_EQ(box.text().toStdString(), "Q") << c.what << ": " << input;
        EXPECT_TRUE(SaveBytes(*m.session) == before) << c.what << ": " << input;
    }

    // Taken: each character reaches the file as its Windows-1252 byte.
    const struct {
        const char* how;
        Input input;
        QString text;
        std::uint8_t byte;
    } taken[] = {
        {"key", Key, QStringLiteral("\u00e9"), 0xE9},
        {"paste", Paste, QStringLiteral("\u20ac"), 0x80},
        {"input method", Commit, QStringLiteral("\u00e9"), 0xE9},
    };
    for (const auto& t : taken) {
        const std::vector<std::uint8_t> was = SaveBytes(*m.session);
        t.input(box, t.text);
        EXPECT_EQ(Count(SaveBytes(*m.session), t.byte), Count(was, t.byte) + 1)
            << c.what << ": " << t.how;
    }
    EXPECT_EQ(box.text().toStdString(), "Q\u00e9\u20ac\u00e9") << c.what;
}

INSTANTIATE_TEST_SUITE_P(EveryForm, TextBoxesTest, ::testing::ValuesIn(kTextBoxes));

// Every byte of the code page becomes its own character, alone and among
// others, and comes back as the same byte where the code page has one.
TEST(DocumentText, EveryByteShowsAsItsCharacter) {
    const struct {
        unsigned char byte;
        char16_t shown;
    } kBytes[] = {{0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
                  {0x8A, 0x0160}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const auto& c : kBytes) {
        const std::string alone(1, static_cast<char>(c.byte));
        EXPECT_EQ(ToQString(alone), QString(QChar(c.shown))) << int(c.byte);
        EXPECT_EQ(ToQString("a" + alone + "z"), QString("a") + QChar(c.shown) + "z") << int(c.byte);
    }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString shown = ToQString(all);
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(FromQString(shown), all);
    std::string latin;
    for (int b = 0xA0; b < 256; ++b) latin += static_cast<char>(b);
    EXPECT_EQ(ToQString(latin), QString::fromLatin1(latin.data(), static_cast<qsizetype>(latin.size())));
}

}  // namespace
}  // namespace qmr
