// Small helpers the form tests share: the lines of a list or list box, the rows of a
// name table as the lists show them, a line picked as a person picks it, a
// file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QStringList>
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
