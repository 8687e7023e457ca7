// Which text box a change comes from while the box reports a typed key.
// Consecutive changes typed into the same box make one step of the undo
// history; any other change is a step of its own.
#pragma once

class QObject;

namespace qmr {

class TypingSource {
public:
    explicit TypingSource(const QObject* box) : previous_(current_) { current_ = box; }
    ~TypingSource() { current_ = previous_; }
    TypingSource(const TypingSource&) = delete;
    TypingSource& operator=(const TypingSource&) = delete;

    // The box whose typed key is being stored, or null.
    static const QObject* current() { return current_; }

private:
    const QObject* previous_;
    static inline thread_local const QObject* current_ = nullptr;
};

}  // namespace qmr
