/*
 * Each scope saves the editor's current typing source and installs its own box. The destructor
 * puts the saved one back, so nested scopes unwind in reverse order.
 */
#include "editor/typing_source.h"

#include <QWidget>

#include "editor/editor_dialog.h"
#include "editor/mission_editor.h"

namespace qmr {

TypingSource::TypingSource(MissionEditor& editor, const QObject* box)
    : editor_(&editor), previous_(editor.typingSource_) {
    editor.typingSource_ = box;
}

TypingSource::TypingSource(const QWidget* box) : editor_(nullptr) {
    const auto* form = qobject_cast<const EditorDialog*>(box->window());
    // A box outside an EditorDialog leaves editor_ null, so the destructor changes nothing.
    if (!form) return;
    editor_ = &form->editor();
    previous_ = editor_->typingSource_;
    editor_->typingSource_ = box;
}

TypingSource::~TypingSource() {
    if (editor_) editor_->typingSource_ = previous_;
}

}  // namespace qmr
