/*
 * Builds the in-editor guide window and the F1 handling around it. GuideWindow loads the Markdown
 * guide from the program's resources into a QTextBrowser and shrinks wide pictures once, after
 * loading. It scrolls to a heading by comparing each heading's GuideAnchor with the anchor asked
 * for. OpenGuide keeps one guide per top-level window, as a direct child found by object name, so
 * repeated calls reuse it. AddGuideCommand adds the menu entry and installs GuideKeys on the
 * application. GuideKeys turns an unmodified F1 in any widget outside a guide into OpenGuide, with
 * the section of the nearest window listed in kGuideSections.
 */
#include "views/guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QKeySequence>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <vector>

namespace qmr {

namespace {

// The windows and dialogs with a section of their own in the guide, by
// objectName. A form missing here opens the guide at its start.
struct GuideSection {
    // Compared exactly with a window's objectName by GuideSectionOf.
    const char* formName;
    // A heading anchor as GuideAnchor makes it; several forms may share one.
    const char* anchor;
};
// Searched front to back and the first equal name wins, so a name listed twice only ever gets its
// first anchor.
constexpr GuideSection kGuideSections[] = {
    {"IDmain", "the-main-window"},
    {"IDnfDia", "a-new-mission"},
    {"IDcatchme", "saving"},
    {"IDarrivalFa", "arrival-and-departure"},
    {"IDdepartFa", "arrival-and-departure"},
    {"IDordersFX", "orders"},
    {"IDfgGoal", "flight-group-goals"},
    {"IDxvtGoal", "flight-group-goals"},
    {"IDfgUserS", "flight-group-goals"},
    {"IDwaypointFG", "waypoints"},
    {"IDtravelFX", "travel-methods"},
    {"IDoptSol", "optional-solutions"},
    {"IDtfFullStop", "full-stop"},
    {"IDradio", "radio-messages"},
    {"IDconButTIE", "completion-messages"},
    {"IDconButXvT", "completion-messages"},
    {"IDtieGGed", "global-goals"},
    {"IDggXvT", "global-goals"},
    {"IDggUserS", "global-goals"},
    {"IDiffCodes", "iff-codes"},
    {"IDtfxvMH", "mission-class"},
    {"IDxvtBMDes", "description"},
    {"IDbrfEditorA", "map-animation"},
    {"IDbse", "map-texts"},
    {"IDbriefQA", "questions"},
    {"missionMap", "the-mission-map-window"},
    {"IDbriefingPlayer", "the-briefing-player"},
    {"frmProblems", "problems"},
    {"frmFlightGroups", "the-flight-group-table"},
};

// OpenGuide looks for this name among the host's direct children and the constructor sets it, so
// the two must stay equal or every OpenGuide makes a new window.
constexpr const char* kGuideName = "guideWindow";
// Pictures wider than this are shown narrower, whole in the window.
constexpr int kWidestPicture = 720;

// The heading blocks of a document with their anchors.
template <class Visit>
void ForEachHeading(const QTextDocument& doc, Visit visit) {
    // Visits blocks in document order and stops at the first visit that returns true: anchors()
    // returns false to see every heading, showSection returns true once it has found its heading.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            if (visit(block, GuideAnchor(block.text()))) return;
}

// The guide of the window in front when F1 is pressed: the section of the
// innermost window or dialog the guide knows, over the modal dialog that
// holds the editor, or else over the main window.
class GuideKeys : public QObject {
public:
    // Parented to the home window, so the filter is deleted with it; home_ is a QPointer, checked
    // before it is used.
    explicit GuideKeys(QWidget& home) : QObject(&home), home_(&home) {}

protected:
    // Installed on the application, so it sees every event before its target does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Events other than key presses and shortcut overrides, and events for objects that are
        // not widgets, pass on untouched.
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) ||
            !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare F1 counts: Shift+F1 or Ctrl+F1 go on to their targets.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // F1 pressed within a guide window is left to the guide itself, so it neither reopens nor
        // moves the guide.
        if (qobject_cast<GuideWindow*>(widget->window())) return false;
        // Accepting the ShortcutOverride makes Qt deliver F1 as an ordinary key press instead of
        // firing a shortcut such as the menu entry's; that press then comes back through this
        // filter and opens the guide.
        if (type == QEvent::ShortcutOverride) {
            event->accept();  // the key press follows, here
            return true;
        }
        QString section;
        // Climbs from the widget's window through the windows of its parents until one has a
        // section. An unlisted message box over a listed dialog thus gets the dialog's section;
        // when none match, section stays empty and the guide opens at its start.
        for (QWidget* w = widget->window(); w && section.isEmpty();
             w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            section = GuideSectionOf(w->objectName());
        // A modal dialog blocks input to other windows, so the guide is hosted by it; otherwise it
        // is hosted by the home window.
        QWidget* host = QApplication::activeModalWidget();
        if (!host) host = home_;
        if (host) OpenGuide(*host, section);
        return true;
    }

private:
    QPointer<QWidget> home_;
};

}  // namespace

// Keeps each character of the trimmed heading lower-cased if it is a letter, digit, '-' or '_'; a
// space becomes '-' and anything else is dropped. "Orders & Goals" gives "orders--goals", since
// both spaces around the dropped '&' become hyphens.
QString GuideAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c.toLower();
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

// A linear search of kGuideSections; an empty or unknown name gives an empty string.
QString GuideSectionOf(const QString& formName) {
    for (const GuideSection& s : kGuideSections)
        if (formName == QLatin1String(s.formName)) return QString::fromLatin1(s.anchor);
    return {};
}

QUrl GuideWindow::Source() { return QUrl(QStringLiteral("qrc:/docs/guide.md")); }

// The object name lets OpenGuide find this window again. Opening links is turned off so that
// FollowLink decides every click. FitPictures runs after setSource because the pictures are only
// in the document once it has loaded.
GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(kGuideName));
    setWindowTitle(QStringLiteral("Quillmar Guide"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("guideText"));
    browser_->setOpenLinks(false);
    browser_->setSource(Source(), QTextDocument::MarkdownResource);
    connect(browser_, &QTextBrowser::anchorClicked, this, &GuideWindow::FollowLink);
    FitPictures();
    layout->addWidget(browser_);
    resize(780, 660);
}

QStringList GuideWindow::anchors() const {
    QStringList found;
    ForEachHeading(*browser_->document(), [&](const QTextBlock&, const QString& anchor) {
        found << anchor;
        return false;
    });
    return found;
}

// section_ is cleared first, so an unknown anchor reports "" just as the start does.
void GuideWindow::showSection(const QString& anchor) {
    section_.clear();
    int top = 0;
    QTextBlock target;
    if (!anchor.isEmpty())
        ForEachHeading(*browser_->document(), [&](const QTextBlock& block, const QString& a) {
            if (a != anchor) return false;
            target = block;
            return true;
        });
    // A cursor at the document start, kept when no heading matches; the scroll value then stays 0.
    QTextCursor cursor(browser_->document());
    if (target.isValid()) {
        section_ = anchor;
        cursor = QTextCursor(target);
        // The top of the heading's block in the layout becomes the scroll value, which puts the
        // heading at the top of the view as far as the scroll range allows.
        top = static_cast<int>(
            browser_->document()->documentLayout()->blockBoundingRect(target).top());
    }
    browser_->setTextCursor(cursor);
    browser_->verticalScrollBar()->setValue(top);
}

// Collects every picture first and changes the formats afterwards, so the walk never runs over
// fragments that are being changed.
void GuideWindow::FitPictures() {
    QTextDocument* doc = browser_->document();
    struct Picture {
        int position;
        QTextImageFormat format;
    };
    std::vector<Picture> narrower;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            // The image is loaded through the browser's own resource lookup to learn its real
            // size; one that cannot be read is left as it is.
            const QImage image = QImage::fromData(
                browser_->loadResource(QTextDocument::ImageResource, QUrl(picture.name())).toByteArray());
            if (image.isNull() || image.width() <= kWidestPicture) continue;
            // The width is set to the limit and the height is scaled by the same factor: a 1440 x
            // 900 picture is shown at 720 x 450.
            picture.setWidth(kWidestPicture);
            picture.setHeight(static_cast<double>(image.height()) * kWidestPicture / image.width());
            // One character stands for each picture.
            for (int k = 0; k < fragment.length(); ++k) narrower.push_back({fragment.position() + k, picture});
        }
    }
    // Each picture character is selected on its own and given its scaled format.
    for (const Picture& p : narrower) {
        QTextCursor cursor(doc);
        cursor.setPosition(p.position);
        cursor.setPosition(p.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
}

void GuideWindow::FollowLink(const QUrl& url) {
    // A link within the guide goes to its section; others open outside.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        showSection(url.fragment());
        return;
    }
    // A relative link with a path is neither followed nor opened, because opening links is off.
    if (!url.isRelative()) QDesktopServices::openUrl(url);
}

// The guide hangs on the top-level window of `window`, so each window, including a modal dialog,
// keeps its own. show, raise and activateWindow bring the guide to the front before it scrolls to
// the section.
GuideWindow* OpenGuide(QWidget& window, const QString& section) {
    QWidget* host = window.window();
    auto* guide = host->findChild<GuideWindow*>(QString::fromLatin1(kGuideName),
                                               Qt::FindDirectChildrenOnly);
    if (!guide) guide = new GuideWindow(host);
    guide->show();
    guide->raise();
    guide->activateWindow();
    guide->showSection(section);
    return guide;
}

void AddGuideCommand(QMenu& help, QWidget& window) {
    QAction* guide = help.addAction(QStringLiteral("Quillmar &Guide"));
    guide->setObjectName(QStringLiteral("mnuGuide"));
    // F1 itself is heard by the key watch below, in every window: the
    // entry only shows it.
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    guide->setShortcutContext(Qt::WidgetShortcut);
    // The menu entry always opens the guide at its start, over `window`.
    QObject::connect(guide, &QAction::triggered, &window,
                     [&window] { OpenGuide(window, QString()); });
    // The watch sits on the application so that it sees F1 in every window; without an application
    // instance nothing is installed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new GuideKeys(window));
}

}  // namespace qmr
