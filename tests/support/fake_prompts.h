// A scripted stand-in for everything that would wait on a person. Tests
// queue answers and read back what was asked.
#pragma once

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "editor/prompts.h"

namespace qmr::testing {

struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

class FakePrompts : public Prompts {
public:
    // Answers, taken in order; when a queue is empty the defaults apply
    // (message: the first offered of Ok/Yes; file dialog: Cancel; modal
    // dialog: closed with result 0; pop-up menu: nothing chosen).
    std::deque<QMessageBox::StandardButton> messageAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    // Each is given the dialog while it is "shown"; it may click its buttons.
    std::deque<std::function<void(QDialog*)>> modalScripts;
    // Each is given the menu; it returns the action to choose (or null).
    std::deque<std::function<QAction*(QMenu*)>> menuScripts;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<QString> modalDialogs;  // objectNames of the dialogs run
    std::vector<QString> menus;         // objectNames / titles of the menus shown

    QMessageBox::StandardButton showMessage(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons) override {
        messages.push_back({title, text, icon, buttons});
        if (!messageAnswers.empty()) {
            auto a = messageAnswers.front();
            messageAnswers.pop_front();
            return a;
        }
        if (buttons & QMessageBox::Ok) return QMessageBox::Ok;
        if (buttons & QMessageBox::Yes) return QMessageBox::Yes;
        return QMessageBox::NoButton;
    }

    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty() || !fileAnswers.front().has_value()) {
            if (!fileAnswers.empty()) fileAnswers.pop_front();
            return std::nullopt;
        }
        const QString chosen = *fileAnswers.front();
        fileAnswers.pop_front();
        return chosen;
    }

    int runModal(QDialog* dialog) override {
        modalDialogs.push_back(dialog->objectName());
        dialog->setResult(0);
        if (!modalScripts.empty()) {
            auto script = modalScripts.front();
            modalScripts.pop_front();
            script(dialog);
        }
        return dialog->result();
    }

    QAction* popupMenu(QMenu* menu, const QPoint&) override {
        menus.push_back(menu->objectName().isEmpty() ? menu->title() : menu->objectName());
        if (menuScripts.empty()) return nullptr;
        auto script = menuScripts.front();
        menuScripts.pop_front();
        QAction* chosen = script(menu);
        if (chosen) chosen->trigger();
        return chosen;
    }
};

}  // namespace qmr::testing
