// The general flight data panel: the controls of the "General Flight Data"
// and "Flight Unknowns" tabs that edit the current flight group.
#pragma once

#include <QObject>

#include "mainwindow/main_window_parts.h"

namespace qmr {

class GeneralPanel : public QObject {
    Q_OBJECT
public:
    // Builds every control of both tabs inside the two pages, with the
    // "Next" / "Previous" buttons and IDbutton(6..13) on the general page.
    GeneralPanel(MainWindowParts& parts, QWidget* generalPage, QWidget* unknownsPage);

    // The panel's rows of the platform binding (captions, lengths, states).
    void BindPlatform(Platform platform);
    void FillGeneralLists();
    void SetPanelControlsEnabled(bool on);
    void FillGeneralPanel();

private:
    MainWindowParts& parts_;
};

}  // namespace qmr
