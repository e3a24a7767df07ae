// The Kinloft program: one main window over one session. A family file named
// on the command line is opened at start, as Open does without its dialog.

#include "forms/qt/formwindows.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtoptionshost.h"
#include "mainwindow/qt/qtsessionui.h"
#include "mainwindow/session.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QStringList>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr const char *kUsage = "usage: kinloft [FILE]\n"
                               "       kinloft --screenshot PICTURE [FILE]\n"
                               "       kinloft --version | --help\n";

// What the command line asks for, once the window system has taken its own
// options (-platform and the like) out of it.
struct StartRequest {
    QString file;       // the family file to open, or empty
    QString screenshot; // where to save the first painted window, or empty
    bool bad = false;
};

StartRequest readArguments(const QStringList &arguments) {
    StartRequest request;
    bool optionsEnd = false;
    for (qsizetype a = 1; a < arguments.size(); ++a) {
        const QString &argument = arguments.at(a);
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && argument == QLatin1String("--screenshot") &&
                   a + 1 < arguments.size()) {
            request.screenshot = arguments.at(++a);
        } else if ((!optionsEnd && argument.startsWith(QLatin1String("--"))) ||
                   !request.file.isEmpty()) {
            request.bad = true;
        } else {
            request.file = argument;
        }
    }
    return request;
}

// Saves a picture of the window once it has been painted for the first
// time, then ends the run: 0 when the picture is written, 1 when it cannot
// be, or when nothing is painted within a minute.
class FirstPaintShot : public QObject {
public:
    FirstPaintShot(QWidget &window, QString path) : m_window(window), m_path(std::move(path)) {
        window.installEventFilter(this);
        QTimer::singleShot(60000, this, [] {
            std::fputs("kinloft: the window was not painted within a minute\n", stderr);
            QCoreApplication::exit(1);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &m_window && event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                const bool saved = m_window.grab().save(m_path, "PNG");
                if (!saved)
                    std::fprintf(stderr, "kinloft: cannot write %s\n", qPrintable(m_path));
                QCoreApplication::exit(saved ? 0 : 1);
            });
        }
        return false;
    }

private:
    QWidget &m_window;
    QString m_path;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[]) {
    // Answered before the window system is reached, so they work without a
    // display.
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--") == 0) break;
        if (std::strcmp(argv[a], "--version") == 0) {
            std::printf("kinloft %s\n", KINLOFT_VERSION);
            return 0;
        }
        if (std::strcmp(argv[a], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinloft"));
    QApplication::setApplicationVersion(QStringLiteral(KINLOFT_VERSION));
    const StartRequest request = readArguments(QApplication::arguments());
    if (request.bad) {
        std::fputs(kUsage, stderr);
        return 2;
    }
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
    std::unique_ptr<FirstPaintShot> shot;
    if (!request.screenshot.isEmpty())
        shot = std::make_unique<FirstPaintShot>(window, request.screenshot);
    window.showMaximized();

    if (!request.file.isEmpty()) {
        session.openFilePath(QFileInfo(request.file).absoluteFilePath().toStdString());
        window.render();
    }
    return QApplication::exec();
}
