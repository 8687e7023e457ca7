// What the boxes that edit a mission's texts take: only what the file can
// hold, and never a file or a link dropped on them.
#pragma once

class QLineEdit;

namespace qmr {

// Keeps a one-line box that edits a mission text to what the file can
// hold. An edit by a key, a paste, a drop or an input-method text that
// would put in a character with no Windows-1252 code, a line break, a tab
// or another control character is refused whole: the box beeps and keeps
// its text, so nothing reaches the document. A text the program shows is
// taken as it is (a loaded text may hold control characters; they stay,
// and the designer may still edit around them). The box also beeps for a
// key or a paste it cannot take because it is full.
void KeepToFileText(QLineEdit* box);

// Once for the application: a drag that carries files or links lands on no
// widget of a window that does not take drops itself. The main window does
// (a file dropped anywhere in it opens as a mission); in a dialog such a
// drag is refused, so a file's name never becomes the text of a box.
void RefuseLinkDrops();

}  // namespace qmr
