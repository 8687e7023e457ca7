// Which text box a change comes from while the box reports a typed key.
// Consecutive changes typed into the same box make one step of the undo
// history; any other change is a step of its own. The editor holds the box
// while the scope lives; a box that is gone never matches a new one.
#pragma once

#include <QPointer>

class QObject;
class QWidget;

namespace qmr {

class MissionEditor;

class TypingSource {
public:
    TypingSource(MissionEditor& editor, const QObject* box);
    // A box on one of the editor's forms (an `EditorDialog`); on any other
    // window it names no source.
    explicit TypingSource(const QWidget* box);
    ~TypingSource();
    TypingSource(const TypingSource&) = delete;
    TypingSource& operator=(const TypingSource&) = delete;

private:
    MissionEditor* editor_;
    QPointer<const QObject> previous_;
};

}  // namespace qmr
