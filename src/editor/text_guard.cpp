#include "editor/text_guard.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QValidator>
#include <algorithm>

#include "editor/qt_text.h"

namespace qmr {

namespace {

// The characters of `text` a one-line box of a mission text refuses, in
// order of their codes: those the file cannot hold, and line breaks, tabs
// and other control characters.
QString Refused(const QString& text) {
    QString refused;
    for (QChar ch : text)
        if (!InCp1252(ch) || ch.category() == QChar::Other_Control ||
            ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            refused += ch;
    std::sort(refused.begin(), refused.end());
    return refused;
}

// Refuses an edit of the designer's that brings in a character the box
// refuses. The box's text is judged against the one it held before the
// edit, so that a loaded text's control characters may stay.
class FileTextValidator : public QValidator {
public:
    explicit FileTextValidator(QLineEdit* box)
        : QValidator(box), box_(box), held_(Refused(box->text())) {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { held_ = Refused(text); });
    }

    State validate(QString& input, int&) const override {
        // A text the program sets starts the box's own undo history anew;
        // an edit of the designer's is the latest step of it.
        if (!box_->isUndoAvailable()) return Acceptable;
        const QString refused = Refused(input);
        return std::includes(held_.begin(), held_.end(), refused.begin(), refused.end())
                   ? Acceptable
                   : Invalid;
    }

private:
    QLineEdit* box_;
    QString held_;  // the refused characters of the text before the edit
};

class LinkDropGuard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window()->acceptDrops()) return false;
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData() || !drag->mimeData()->hasUrls()) return false;
        drag->ignore();
        return true;
    }
};

}  // namespace

void KeepToFileText(QLineEdit* box) {
    box->setValidator(new FileTextValidator(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [] { QApplication::beep(); });
}

void RefuseLinkDrops() {
    static QPointer<LinkDropGuard> guard;
    QCoreApplication* app = QCoreApplication::instance();
    if (guard || !app) return;
    guard = new LinkDropGuard(app);
    app->installEventFilter(guard);
}

}  // namespace qmr
