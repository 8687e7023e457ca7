// Renders every flight group dialog on both games, opened on a real-looking
// mission, to PNG files for a person to look at:
//   qmr_dialog_shots OUT-FOLDER
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <cstdio>
#include <memory>

#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "showcase_mission.h"

namespace {

class NoPrompts : public qmr::Prompts {
public:
    QMessageBox::StandardButton showMessage(QWidget*, const QString&, const QString&,
                                            QMessageBox::Icon,
                                            QMessageBox::StandardButtons) override {
        return QMessageBox::Ok;
    }
    std::optional<QString> chooseFile(QWidget*, const qmr::FileDialogRequest&) override {
        return std::nullopt;
    }
    int runModal(QDialog*) override { return 0; }
    QAction* popupMenu(QMenu*, const QPoint&) override { return nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qmr_dialog_shots OUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    for (qmr::Platform platform : {qmr::Platform::TieFighter, qmr::Platform::Xvt}) {
        auto session = std::make_unique<qmr::Session>();
        qmr::bench::MakeShowcaseMission(*session, platform, 12);
        session->roster.currentIndex = 4;
        NoPrompts prompts;
        qmr::MissionEditor editor(*session, prompts);
        for (int k = 6; k <= 13; ++k) {
            std::unique_ptr<QDialog> dialog = qmr::MakeDetailEditor(editor, k, nullptr);
            if (!dialog) continue;
            dialog->show();
            QCoreApplication::processEvents();
            const QString file = out.filePath(QStringLiteral("%1-%2.png")
                                                  .arg(dialog->objectName())
                                                  .arg(platform == qmr::Platform::Xvt ? "xvt" : "tie"));
            dialog->grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
    }
    return 0;
}
