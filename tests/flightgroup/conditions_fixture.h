// A loaded mission of either game with arbitrary record bytes, bound to its
// name tables and derived lists, and helpers to set record bytes, drive the
// widgets of a dialog and read the saved file.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "editor/qt_text.h"
#include "support/fake_prompts.h"
#include "vocabulary/lookup_tables.h"
#include "support/form_helpers.h"

namespace qmr::testing {

class ConditionsFixture : public ::testing::Test {
protected:
    // Loads a mission of arbitrary bytes with `count` flight groups.
    void Open(Platform p, int count, unsigned seed = 7) {
        platform = p;
        file = BuildMission({.xvt = p == Platform::Xvt, .flightGroups = count, .seed = seed});
        const LoadResult loaded = LoadMission(file, session->doc, session->state);
        ASSERT_TRUE(loaded.ok) << loaded.message.text;
        ASSERT_EQ(session->state.platform, p);
        for (int selector : {static_cast<int>(p), -1, -2, 3})
            FillLookupTables(session->tables, session->doc, p, selector);
        session->state.dirty = 0;
        session->roster.currentIndex = 0;
        editor = std::make_unique<MissionEditor>(*session, prompts);
    }

    // Opens a dialog made by `make` on each of six flight groups of missions
    // of arbitrary bytes (both games, each seed) and closes it: no byte
    // changes, the mission stays unchanged and saves back byte for byte.
    template <class Make>
    void ExpectViewingWritesNothing(Make make, std::initializer_list<unsigned> seeds) {
        for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
            for (unsigned seed : seeds) {
                session = std::make_unique<Session>();
                Open(p, 6, seed);
                for (int fg = 0; fg < 6; ++fg) {
                    const std::vector<std::uint8_t> before = RecordCopy(fg);
                    auto d = make(fg);
                    d->show();
                    QCoreApplication::processEvents();
                    d->close();
                    EXPECT_EQ(RecordCopy(fg), before);
                }
                EXPECT_EQ(session->state.dirty, 0);
                const SaveResult saved = BuildMissionFile(session->doc, session->state);
                ASSERT_TRUE(saved.ok);
                EXPECT_TRUE(std::equal(saved.bytes.begin(), saved.bytes.end(), file.begin(),
                                       file.end()));
            }
        }
    }

    std::uint8_t* Record(int fg) {
        return platform == Platform::Xvt ? session->doc.xvt.flightGroups[fg].bytes.data()
                                         : session->doc.tie.flightGroups[fg].bytes.data();
    }
    std::uint8_t& At(int offset, int fg = 0) { return Record(fg)[offset]; }
    std::vector<std::uint8_t> RecordCopy(int fg) {
        if (platform == Platform::Xvt) {
            const auto& b = session->doc.xvt.flightGroups[fg].bytes;
            return {b.begin(), b.end()};
        }
        const auto& b = session->doc.tie.flightGroups[fg].bytes;
        return {b.begin(), b.end()};
    }
    void SetTrigger(int offset, int condition, int kind, int target, int amount, int fg = 0) {
        At(offset, fg) = static_cast<std::uint8_t>(condition);
        At(offset + 1, fg) = static_cast<std::uint8_t>(kind);
        At(offset + 2, fg) = static_cast<std::uint8_t>(target);
        At(offset + 3, fg) = static_cast<std::uint8_t>(amount);
    }
    // Sets every flight group's global group (and on XvT global unit) and
    // rebuilds the derived lists.
    void SetGlobalNumbers(const std::vector<int>& groups, const std::vector<int>& units = {}) {
        const int groupOffset = platform == Platform::Xvt ? 95 : 62;
        for (std::size_t i = 0; i < groups.size(); ++i)
            At(groupOffset, static_cast<int>(i)) = static_cast<std::uint8_t>(groups[i]);
        for (std::size_t i = 0; i < units.size(); ++i)
            At(1318, static_cast<int>(i)) = static_cast<std::uint8_t>(units[i]);
        RebuildGlobalLists(session->doc, platform, -1);
        RebuildGlobalLists(session->doc, platform, -2);
    }

    // The saved file's byte at record offset `offset` of flight group `fg`.
    std::uint8_t SavedByte(int offset, int fg = 0) {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        const std::size_t at = platform == Platform::Xvt
                                   ? 164 + 1378 * static_cast<std::size_t>(fg) + offset
                                   : 458 + 292 * static_cast<std::size_t>(fg) + offset;
        return at < saved.bytes.size() ? saved.bytes[at] : 0;
    }

    template <class T>
    static T* W(const QWidget* dialog, const QString& name) {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QStringList Items(const QComboBox* list) { return testing::Items(list); }
    static QStringList Rows(const NameTable& table) { return testing::Rows(table); }
    // Every shown control lies inside the form, and every caption has room
    // for its text.
    static void ExpectNothingClipped(QWidget* dialog) {
        const QRect form = dialog->rect();
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (w->isWindow() || !w->isVisibleTo(dialog)) continue;
            const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
            EXPECT_TRUE(form.contains(r)) << w->objectName().toStdString() << " of "
                                          << w->metaObject()->className();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    }
    static void Choose(QComboBox* list, int line) { testing::Pick(list, line); }
    static void Type(QLineEdit* box, const QString& text) { testing::Retype(box, text); }

    std::unique_ptr<Session> session = std::make_unique<Session>();
    FakePrompts prompts;
    std::unique_ptr<MissionEditor> editor;
    FileBytes file;
    Platform platform = Platform::None;
};

}  // namespace qmr::testing
