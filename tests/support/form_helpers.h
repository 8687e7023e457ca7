// Small helpers the form tests share: the lines of a list or list box, the rows of a
// name table as the lists show them, a line picked as a person picks it, a
// file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QStringList>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/blocks.h"
#include "editor/qt_text.h"
#include "vocabulary/lookup_tables.h"

namespace qmr::testing {

inline QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

inline QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

inline QStringList Rows(const NameTable& table) {
    QStringList rows;
    for (const std::string& r : table) rows << ToQString(r);
    return rows;
}

// Picks line `line` of a list as a person does: the line becomes current,
// then the list reports the choice.
inline void Pick(QComboBox* list, int line) {
    list->setCurrentIndex(line);
    emit list->activated(line);
}

// The overflow box named `name` under `root` (a list makes its box the
// first time a value needs it; asking for it makes it), or null.
inline QLineEdit* OverflowBox(const QWidget* root, const QString& name) {
    for (OverflowList* list : root->findChildren<OverflowList*>())
        if (list->overflowName() == name) return list->overflowBox();
    ADD_FAILURE() << "no overflow box " << name.toStdString();
    return nullptr;
}

// Turns the wheel one notch over `w` as the window system does: a
// spontaneous event to the window, which hands it to the widget under the
// pointer; on that road a widget that takes the focus from the wheel gets
// it. (A wheel event sent straight to a widget skips that road.)
inline void TurnWheelFromTheWindowSystem(QWidget* w, int notches = -1) {
    QWidget* top = w->window();
    const QPoint local = w->rect().center();
    const QPointF inWindow = w->mapTo(top, local);
    QWheelEvent wheel(inWindow, w->mapToGlobal(QPointF(local)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(top->windowHandle(), &wheel);
}

// Empties a box, then types `text` into it key by key.
inline void Retype(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

inline std::vector<std::uint8_t> ReadFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace qmr::testing
