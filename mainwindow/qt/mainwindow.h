#pragma once
// The main window (Form1): menus, toolbar icons, banners, hint line and the
// background lists. It holds no state of its own beyond what Qt needs: every
// command goes to the Session, and render() shows the Session's view.

#include "charts/qt/printersurface.h"
#include "mainwindow/session.h"

#include <QMainWindow>
#include <QPointer>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>
#include <optional>
#include <string>

class QAbstractListModel;
namespace kinloft {
class FormWindows;
}
class QPushButton;
class QListView;
class QTableView;
class QToolButton;

namespace Ui {
class MainWindow;
}

namespace kinloft {

class TreeGridModel;
class ChartArea;
class FindBox;
class TutorWindow;
class VerifyWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Starts the session (option defaults, first banner) and lays the
    // window out for the screen it is on.
    explicit MainWindow(Session &session, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows the session's view: banners, lists, enabled menus and icons,
    // process buttons.
    void render();

    // The printer the printouts go to (Printer Setup): until one is chosen,
    // the system's default queue, or a PDF file on a machine without one.
    PrinterChoice printerChoice();
    void setPrinterChoice(const PrinterChoice &choice) { m_printerChoice = choice; }
    // Printer Setup: the printer, its paper and orientation.
    void printerSetup();

    // The Individual Form, the Family Form and the candidate picker, the
    // session's forms port.
    FormWindows &formWindows() { return *m_forms; }

    // A click on line `line` of the connection window: the session's name
    // selection, with the pop-up menu at `at` when nothing is pending.
    void connectionLineClicked(int line, const QPoint &at);
    // A person picked in the Find person box: the session's name
    // selection, with the pop-up menu at `at` when nothing is pending.
    void foundPersonPicked(std::int16_t person, const QPoint &at);

    // The check's window, made at its first showing (nullptr until then).
    VerifyWindow *verifyWindow() const { return m_verify; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void setUpLooks();
    void layoutWindow();
    void setIcons(int pixels);
    void applyChartFont();
    void measureChartLines();

    // Runs a command and shows its outcome.
    template <class Command> void run(Command &&command);
    // The same from a toolbar icon: the hint line is cleared and the icon
    // shows pressed until the command has finished.
    template <class Command> void runIcon(QToolButton *icon, Command &&command);
    // A command of the engine's control table, from a menu item or button,
    // or from a toolbar icon.
    void runCommand(Command command);
    void runIconCommand(QToolButton *icon, Command command);
    void windowCommand(Command command);
    void quitProgram();
    void cancelPrint();

    // A click on a list line, or its pick from the keyboard (pop-up menu at
    // `at`, shown at once).
    void listClicked(int list, int row, std::optional<QPoint> at = std::nullopt,
                     bool fromKeyboard = false);
    void listOpened(int list, int row);
    // A click on a cell of the tree grid (row and column from 1), or its
    // pick from the keyboard.
    void treeCellClicked(int row, int column, std::optional<QPoint> at = std::nullopt);
    void renderTree();
    // The RididUvuvi window: shown, hidden or given a new session's text.
    void renderTutor();
    // The check's window: made, given the view's findings, shown or hidden.
    void renderVerify();
    void verifyLineClicked(int group, int item, int person, const QPoint &at, bool keyboard);
    void verifySettings();
    void showPendingPopup();
    // The ancestry chart area: drawn again when the session's picture
    // changed or the area has a new size; a click on a name's target.
    void updatePicture();
    void ancestryLabelClicked(int number, QPoint at);
    // The hint line after a command: the hint of the control under the
    // pointer as it is now, none when that control has gone.
    void refreshHint();
    void clearHint();
    // The buttons at the right end of the toolbar panel, right to left.
    std::vector<QPushButton *> panelButtons() const;

    Session &m_session;
    std::unique_ptr<Ui::MainWindow> m_ui;
    FormWindows *m_forms = nullptr;
    // The control whose hint the hint line shows.
    QPointer<QWidget> m_hintControl;
    // A command is running: events that would start another are dropped
    // (a form becoming active while a message box closes).
    bool m_inCommand = false;
    QAbstractListModel *m_list1Model = nullptr;
    QAbstractListModel *m_list2Model = nullptr;
    QAbstractListModel *m_list3Model = nullptr;
    unsigned m_listRevision = ~0u;
    unsigned m_lineTextRevision = 0;
    // The tree grid's model and what of the view's tree it shows.
    TreeGridModel *m_treeModel = nullptr;
    unsigned m_treeRevision = 0;
    unsigned m_treeColourRevision = 0;
    unsigned m_treeSelectionRevision = 0;
    unsigned m_list1SelectionRevision = 0;
    std::string m_treeFontName = "\x01";
    std::array<unsigned, 4> m_newDisplay{};
    // The font name the chart list was last given, and its widest line.
    std::string m_chartFontName;
    int m_chartWidth = 0;
    std::optional<PrinterChoice> m_printerChoice;
    // Picture1, and what its picture was drawn for.
    ChartArea *m_picture1 = nullptr;
    struct PictureDrawn {
        unsigned revision = ~0u;
        QSize size;
        bool white = false;
        std::string fontName;
        bool operator==(const PictureDrawn &) const = default;
    } m_pictureDrawn;
    int m_textHeight = 16;
    TutorWindow *m_tutor = nullptr;
    unsigned m_tutorRevision = 0;
    int m_iconPixels = 0;
    FindBox *m_find = nullptr;
    unsigned m_findRequests = 0;
    bool m_quitting = false;
    VerifyWindow *m_verify = nullptr;
    unsigned m_verifyRevision = 0;

    // The object of each entry of the control table (null until found).
    std::vector<QPointer<QObject>> m_controls;

    // A click on a list line shows its pop-up menu once it is clear that
    // the click is not the first half of a double click.
    QTimer m_popupTimer;
    PopupMenu m_pendingPopup;
    QPoint m_popupPosition;
};

} // namespace kinloft
