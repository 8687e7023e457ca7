#include "mainwindow/general_panel.h"

namespace qmr {

GeneralPanel::GeneralPanel(MainWindowParts& parts, QWidget* generalPage, QWidget*)
    : QObject(generalPage), parts_(parts) {
    parts_.panel = this;
}

void GeneralPanel::BindPlatform(Platform) {}
void GeneralPanel::FillGeneralLists() {}
void GeneralPanel::SetPanelControlsEnabled(bool) {}
void GeneralPanel::FillGeneralPanel() {}

}  // namespace qmr
