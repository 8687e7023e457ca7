// The user guide inside the editor: docs/guide.md, built into the program,
// shown with the toolkit's own Markdown support. "&Help" > "Quillmar
// &Guide" opens it; F1 opens it at the section about the window or dialog
// it is pressed in.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QMenu;
class QTextBrowser;

namespace qmr {

// The anchor of a heading as code hosts make it: lower case, spaces turned
// into hyphens, everything but letters, digits, '-' and '_' left out
// ("The Mission Map window" -> "the-mission-map-window").
QString GuideAnchor(const QString& heading);

// The guide's section about the window or dialog of this objectName
// ("IDwaypointFG" -> "waypoints"); empty when the guide has none of its
// own for it (the guide opens at its start then).
QString GuideSectionOf(const QString& formName);

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    // The guide as built into the program.
    static QUrl Source();

    explicit GuideWindow(QWidget* parent = nullptr);

    // Shows the section whose heading has this anchor at the top of the
    // view (the start for an empty or unknown one).
    void showSection(const QString& anchor);
    // The anchor of the section shown last ("" for the start).
    QString section() const { return section_; }
    QTextBrowser* browser() const { return browser_; }
    // The anchors of every heading of the guide, in order.
    QStringList anchors() const;

private:
    void FollowLink(const QUrl& url);
    // Shows pictures wider than the window narrower.
    void FitPictures();

    QTextBrowser* browser_ = nullptr;
    QString section_;
};

// Opens the guide at `section` over `window`'s window: the guide kept for
// that window, made on first use. A dialog shown modally gets a guide of its
// own, so that the guide takes input while the dialog waits.
GuideWindow* OpenGuide(QWidget& window, const QString& section);

// Adds "Quillmar &Guide" (F1) at the end of the help menu of `window`, and
// makes F1 open the guide at the section of the window or dialog it is
// pressed in, everywhere in the editor.
void AddGuideCommand(QMenu& help, QWidget& window);

}  // namespace qmr
