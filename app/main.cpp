// The Kinloft program: one main window over one session. A family file named
// on the command line is opened at start, as Open does without its dialog.

#include "forms/qt/formwindows.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtoptionshost.h"
#include "mainwindow/qt/qtsessionui.h"
#include "mainwindow/session.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QStyleFactory>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinloft"));
    QApplication::setApplicationVersion(QStringLiteral("4.00"));
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    kinloft::loadProgramFonts();

    kinloft::QtSessionUi ui;
    kinloft::QtOptionsHost host;
    kinloft::Session session(ui, host);
    kinloft::MainWindow window(session);
    ui.setParentWidget(&window);
    ui.setForms(&window.formWindows());
    ui.setRefresh([&window] { window.render(); });
    ui.setPrinterSetup([&window] { window.printerSetup(); });
    ui.setConnectionClick(
        [&window](int line, const QPoint &at) { window.connectionLineClicked(line, at); });
    window.showMaximized();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        session.openFilePath(QFileInfo(arguments.at(1)).absoluteFilePath().toStdString());
        window.render();
    }
    return QApplication::exec();
}
