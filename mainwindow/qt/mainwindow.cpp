#include "mainwindow/qt/mainwindow.h"

#include "charts/ancestrychart.h"
#include "charts/ancestrytexts.h"
#include "charts/charttexts.h"
#include "charts/familytree.h"
#include "charts/familytreeprint.h"
#include "core/qt/windows.h"
#include "charts/listtexts.h"
#include "charts/qt/chartarea.h"
#include "charts/qt/chartpicture.h"
#include "charts/qt/paintersurface.h"
#include "charts/qt/printersetupdialog.h"
#include "charts/qt/screensurface.h"
#include "forms/qt/familyformwindow.h"
#include "forms/qt/formwindows.h"
#include "forms/qt/individualformwindow.h"
#include "forms/qt/pickerwindow.h"
#include "help/qt/helpmenu.h"
#include "help/qt/tutorwindow.h"
#include "mainwindow/qt/treegrid.h"
#include "search/qt/findbox.h"
#include "verify/qt/verifywindow.h"
#include "ui_mainwindow.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

// The icons are compiled into the Qt library; a static library needs its
// resources registered by hand.
static void registerResources() {
    Q_INIT_RESOURCE(mainwindow);
}

namespace kinloft {

namespace {

const ControlEntry *controlEntry(const QString &name) {
    for (const ControlEntry &entry : controlTable())
        if (name == QLatin1String(entry.name)) return &entry;
    return nullptr;
}

// Colours of the window.
const QColor kBannerBlue(0, 0, 128);
const QColor kPanelGrey(192, 192, 192);
const QColor kListYellow(255, 255, 128);
const QColor kChartGreen(0, 255, 0);

constexpr int kIdListColumns = 3;
constexpr int kAlphabeticListColumns = 2;

// Each toolbar icon: its picture and the group it sits in (a gap separates
// groups). When it may be used is the engine's rule (controlTable).
struct ToolbarIcon {
    const char *name;
    const char *picture;
    int group;
};

const ToolbarIcon kIcons[] = {
    {"Image16", "help", 0},        {"Image2", "new", 1},        {"Image3", "open", 1},
    {"Image24", "append", 1},      {"Image4", "disk", 1},       {"Image25", "branch", 1},
    {"Image1", "stop", 1},         {"Image17", "addperson", 2}, {"Image21", "family", 2},
    {"Image6", "numeric", 3},      {"Image7", "alphabetic", 3}, {"Image18", "printlist", 3},
    {"Image22", "relation", 4},    {"Image26", "ftree", 5},     {"Image9", "cdchart", 5},
    {"Image8", "achart", 5},       {"Image11", "envelope", 5},  {"Image12", "treeoptions", 6},
    {"Image23", "foreignname", 6}, {"Image5", "printer", 6},    {"Image10", "pagesetup", 6},
};

QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

// The lines of one background list; the view asks for the visible ones only.
// They are kept as the engine made them, UTF-8 in one buffer, and a line
// becomes a QString only when the view shows it: a list of 32000 people is
// copied in one go, not made into 32000 strings before the first paint.
class LinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Takes the lines; true when they differ from those shown. Lines of the
    // same count are rewritten in place, so the view keeps its place.
    bool setLines(const std::vector<std::string> &lines) {
        const std::size_t count = lines.size();
        if (count == lineCount()) {
            std::size_t first = count, last = 0;
            for (std::size_t row = 0; row < count; ++row) {
                if (line(row) == lines[row]) continue;
                first = std::min(first, row);
                last = row;
            }
            if (first == count) return false;
            keep(lines);
            emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)),
                             {Qt::DisplayRole});
            return true;
        }
        // One line more, the others as they were (a new person): the view
        // keeps its place.
        if (count == lineCount() + 1) {
            std::size_t at = 0;
            while (at < lineCount() && line(at) == lines[at])
                ++at;
            bool shifted = true;
            for (std::size_t row = at; shifted && row < lineCount(); ++row)
                shifted = line(row) == lines[row + 1];
            if (shifted) {
                beginInsertRows(QModelIndex(), static_cast<int>(at), static_cast<int>(at));
                keep(lines);
                endInsertRows();
                return true;
            }
        }
        beginResetModel();
        keep(lines);
        endResetModel();
        return true;
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(lineCount());
    }

    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid() || static_cast<std::size_t>(index.row()) >= lineCount()) return {};
        if (role != Qt::DisplayRole) return {};
        const std::string_view text = line(static_cast<std::size_t>(index.row()));
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

private:
    std::size_t lineCount() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    std::string_view line(std::size_t row) const {
        return std::string_view(m_text).substr(m_starts[row], m_starts[row + 1] - m_starts[row]);
    }
    void keep(const std::vector<std::string> &lines) {
        std::size_t bytes = 0;
        for (const std::string &text : lines)
            bytes += text.size();
        m_text.clear();
        m_text.reserve(bytes);
        m_starts.clear();
        m_starts.reserve(lines.size() + 1);
        for (const std::string &text : lines) {
            m_starts.push_back(m_text.size());
            m_text += text;
        }
        m_starts.push_back(m_text.size());
    }

    std::string m_text;                // the lines one after the other
    std::vector<std::size_t> m_starts; // where each begins, and the end
};

bool setLines(QAbstractListModel *model, const std::vector<std::string> &lines) {
    return static_cast<LinesModel *>(model)->setLines(lines);
}

QIcon svgIcon(const QString &picture, int pixels) {
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(picture));
    QIcon icon;
    // The icons are drawn again whenever their size changes (opening a
    // file shows more of them): a picture for sharp screens only where
    // there is one.
    const int highest = qApp->devicePixelRatio() > 1.0 ? 2 : 1;
    for (int scale = 1; scale <= highest; ++scale) {
        QPixmap pixmap(pixels * scale, pixels * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
        // Greyed: the picture in grey, faded, so a disabled icon reads as one.
        QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const int level = 96 + qGray(row[x]) / 2;
                row[x] = qRgba(level, level, level, qAlpha(row[x]) * 2 / 5);
            }
        }
        QPixmap disabled = QPixmap::fromImage(grey);
        disabled.setDevicePixelRatio(scale);
        icon.addPixmap(disabled, QIcon::Disabled);
    }
    return icon;
}

void paintBackground(QWidget *widget, const QColor &background, const QColor &text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setUpList(QListView *list, const QFont &font) {
    list->setFont(font);
    list->setViewMode(QListView::ListMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    // Rows of one size in a grid take well under a millisecond to place even
    // for 32000 lines: placed in one pass, the list is painted once, whole,
    // rather than again when the last of several batches is placed.
    list->setLayoutMode(QListView::SinglePass);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTextElideMode(Qt::ElideRight);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, kListYellow);
    palette.setColor(QPalette::Text, Qt::black);
    list->setPalette(palette);
    list->hide();
}

// Column width and line height of a multi-column list.
void setColumns(QListView *list, int columns) {
    const int width = std::max(1, (list->width() - 2 * list->frameWidth()) / columns);
    const int height = QFontMetrics(list->font()).height() + 2;
    if (list->gridSize() != QSize(width, height)) list->setGridSize(QSize(width, height));
}

QFont fixedPitchFont() {
    for (const char *family : {"DejaVu Sans Mono", "Liberation Mono", "Courier New", "Courier"}) {
        for (const QString &installed : QFontDatabase::families())
            if (installed.compare(QLatin1String(family), Qt::CaseInsensitive) == 0)
                return QFont(installed, 10);
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    return font;
}

} // namespace

MainWindow::MainWindow(Session &session, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_ui(std::make_unique<Ui::MainWindow>()) {
    registerResources();
    m_ui->setupUi(this);
    setWindowTitle(QString::fromUtf8(kMainCaption));
    setWindowIcon(svgIcon(QStringLiteral("kinloft"), 64));
    m_popupTimer.setSingleShot(true);

    setUpLooks();
    addFindPersonItem(m_ui->mnupaf, this);
    connectControls();
    // Every window, whoever opens it, stays inside the screen's free area.
    keepWindowsOnScreen(this);
    m_find = new FindBox([this](const std::string &text) { return m_session.findPeople(text); },
                         this);
    m_find->onPick = [this](std::int16_t person, QPoint at) { foundPersonPicked(person, at); };
    m_forms = new FormWindows(m_session.forms, this);
    m_forms->setBanner(m_ui->Label2);
    m_forms->onCommand = [this](FormCommand command) {
        run([this, command] { m_session.formCommand(command); });
    };
    // The RididUvuvi window follows the Individual and Family Forms.
    m_forms->onShown = [this](FormWindow window, const QRect &frame) {
        if (!m_session.tutorActive || window == FormWindow::picker) return;
        m_tutor->bringToFront(window == FormWindow::individual ? TutorMove::besideIndividualForm
                                                               : TutorMove::besideFamilyForm,
                              frameGeometry().width(), frame);
    };
    fillHelpMenu(m_forms->individualForm(), "mnuhelp3");
    fillHelpMenu(m_forms->familyForm(), "mnuhelpfamily");
    fillHelpMenu(m_forms->picker(), "mnuhelp9");
    m_tutor = new TutorWindow(this);
    connect(m_tutor, &TutorWindow::closeClicked, this,
            [this] { run([this] { m_session.closeTutor(); }); });
    m_session.tutorToFront = [this](TutorMove move) {
        renderTutor();
        m_tutor->bringToFront(move, frameGeometry().width());
    };
    // Every window's Help items show their boxes through the session.
    setHelpHandler([this](const std::string &item) {
        if (m_session.printing()) return;
        m_session.showHelp(item);
        render();
    });
    if (!m_session.printerFactory)
        m_session.printerFactory = [this](SessionUi &ui, const std::string &fontName) {
            // With the preview on, a PDF file is asked for only when the
            // pages go out.
            return std::unique_ptr<PageSurface>(std::make_unique<PrinterSurface>(
                printerChoice(), ui, fontName, m_session.options.isSet(slot::printPreview)));
        };
    if (!m_session.pictureFactory)
        m_session.pictureFactory = [this] {
            return std::unique_ptr<ChartPicture>(std::make_unique<ScreenChartPicture>(
                m_picture1->size(), m_picture1->logicalDpiX(), ""));
        };

    // The window covers the screen it opens on.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());

    m_session.startUp();
    render();
}

MainWindow::~MainWindow() {
    setHelpHandler(nullptr);
    m_session.tutorToFront = nullptr;
}

void MainWindow::setUpLooks() {
    // Lengths of the window follow the height of its bold text.
    QFont windowFont = QApplication::font();
    windowFont.setPointSizeF(9.75);
    windowFont.setBold(true);
    m_textHeight = QFontMetrics(windowFont).height();

    paintBackground(m_ui->Picture2, kPanelGrey, Qt::black);
    // An icon whose command is running shows sunken.
    m_ui->Picture2->setStyleSheet(QStringLiteral(
        "QToolButton:pressed { border: 2px inset #707070; background-color: #a8a8a8; }"));
    paintBackground(m_ui->Label1, kBannerBlue, Qt::white);
    paintBackground(m_ui->Label2, kBannerBlue, Qt::white);
    m_ui->Label1->setFont(windowFont);
    m_ui->Label2->setFont(windowFont);
    m_ui->Label3->setFont(windowFont);
    m_ui->Label3->setTextFormat(Qt::PlainText);
    m_ui->Label3->setAutoFillBackground(false);

    QFont listFont = QApplication::font();
    listFont.setPointSize(9);
    setUpList(m_ui->List1, fixedPitchFont());
    setUpList(m_ui->List2, listFont);
    setUpList(m_ui->List3, fixedPitchFont());
    // The chart list is one column that scrolls both ways; its lines are
    // never cut short.
    m_ui->List1->setWrapping(false);
    m_ui->List1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ui->List1->setTextElideMode(Qt::ElideNone);
    QFont chartFont = m_ui->List1->font();
    chartFont.setPointSizeF(9.75);
    m_ui->List1->setFont(chartFont);

    m_list1Model = new LinesModel(this);
    m_list2Model = new LinesModel(this);
    m_list3Model = new LinesModel(this);
    m_ui->List1->setModel(m_list1Model);
    m_ui->List2->setModel(m_list2Model);
    m_ui->List3->setModel(m_list3Model);
    m_treeModel = new TreeGridModel(m_session.db, this);
    setUpTreeGrid(m_ui->Grid2);
    m_ui->Grid2->setModel(m_treeModel);

    for (QPushButton *button : panelButtons())
        button->hide();
    m_ui->Command4->setText(QString::fromUtf8(kCloseTreeCaption));
    m_ui->Command6->setText(QString::fromUtf8(kPrintTreeCaption));
    m_ui->cmdcancel->setShortcut(QKeySequence(Qt::Key_Escape));
    m_ui->Command2->setText(QString::fromUtf8(kCloseChartCaption));
    m_ui->Command5->setText(QString::fromUtf8(kPrintChartCaption));
    m_ui->Command8->setText(QString::fromUtf8(kSaveAsTextFileCaption));
    m_ui->Command13->setText(QString::fromUtf8(kRefreshDisplayCaption));
    m_ui->Command1->setText(QString::fromUtf8(kCloseAncestryCaption));
    m_ui->Command7->setText(QString::fromUtf8(kPrintAncestryCaption));
    m_ui->Command10->setText(QString::fromUtf8(kSaveAsBitmapCaption));
    m_ui->Command3->setText(QString::fromUtf8(kCloseDisplayCaption));
    m_ui->Command3->setToolTip(QString::fromUtf8(kCloseDisplayToolTip));
    m_ui->Command11->setText(QString::fromUtf8(kSaveAsTextFileCaption));
    m_ui->Command11->setToolTip(QString::fromUtf8(kSaveAddressesToolTip));
    m_ui->Command12->setText(QString::fromUtf8(kPrintAddressesCaption));
    m_ui->Command12->setToolTip(QString::fromUtf8(kPrintAddressesToolTip));
    m_ui->cmdprintcancel->setText(QString::fromUtf8(kCancelPrintCaption));
    m_ui->cmdprintcancel->setToolTip(QString::fromUtf8(kCancelPrintToolTip));

    // The ancestry chart's area, green, over the lists.
    m_picture1 = new ChartArea(m_ui->centralwidget);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->hide();

    for (const char *name : hiddenPopupItems())
        if (auto *action = findChild<QAction *>(QString::fromUtf8(name))) action->setVisible(false);

    // Hints: every control with one, and the places that clear the line.
    m_ui->Picture2->setMouseTracking(true);
    m_ui->Picture2->installEventFilter(this);
    m_ui->Label2->installEventFilter(this);
    m_ui->Label3->installEventFilter(this);
    for (const ToolbarIcon &entry : kIcons)
        findChild<QToolButton *>(QString::fromUtf8(entry.name))->installEventFilter(this);
    for (QPushButton *button : panelButtons())
        button->installEventFilter(this);
    m_ui->Grid2->installEventFilter(this);
    m_ui->List1->installEventFilter(this);
    m_ui->List2->installEventFilter(this);
    m_ui->List3->installEventFilter(this);
}

void MainWindow::connectControls() {
    // Every menu item, icon and button runs the command the engine's table
    // names for it.
    for (const ControlEntry &entry : controlTable()) {
        const QString name = QString::fromUtf8(entry.name);
        const Command command = entry.command;
        if (command == Command::help) {
            const std::string item = entry.name;
            if (auto *action = findChild<QAction *>(name))
                connect(action, &QAction::triggered, this,
                        [this, item] { run([this, item] { m_session.showHelp(item); }); });
            else if (auto *icon = findChild<QToolButton *>(name))
                connect(icon, &QToolButton::clicked, this, [this, icon, item] {
                    runIcon(icon, [this, item] { m_session.showHelp(item); });
                });
        } else if (auto *action = findChild<QAction *>(name)) {
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        } else if (auto *icon = findChild<QToolButton *>(name)) {
            // Double clicks and other mouse buttons: see eventFilter.
            connect(icon, &QToolButton::clicked, this,
                    [this, icon, command] { runIconCommand(icon, command); });
        } else if (auto *button = findChild<QPushButton *>(name)) {
            // Cancel Print is the one command taken while a printout runs.
            if (command == Command::cancelPrint)
                connect(button, &QPushButton::clicked, this, &MainWindow::cancelPrint);
            else
                connect(button, &QPushButton::clicked, this,
                        [this, command] { runCommand(command); });
        }
    }

    // The chart list and the background lists.
    Ui::MainWindow &ui = *m_ui;
    connect(ui.List1, &QListView::clicked, this,
            [this](const QModelIndex &index) { listClicked(1, index.row()); });
    connect(ui.List1, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { listOpened(1, index.row()); });
    connect(ui.List2, &QListView::clicked, this,
            [this](const QModelIndex &index) { listClicked(2, index.row()); });
    connect(ui.List3, &QListView::clicked, this,
            [this](const QModelIndex &index) { listClicked(3, index.row()); });
    connect(ui.List2, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { listOpened(2, index.row()); });
    connect(ui.List3, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { listOpened(3, index.row()); });
    connect(ui.Grid2, &QTableView::clicked, this, [this](const QModelIndex &index) {
        treeCellClicked(index.row() + 1, index.column() + 1);
    });
    connect(&m_popupTimer, &QTimer::timeout, this, &MainWindow::showPendingPopup);
    connect(m_picture1, &ChartArea::targetClicked, this, &MainWindow::ancestryLabelClicked);
}

std::vector<QPushButton *> MainWindow::panelButtons() const {
    const Ui::MainWindow &ui = *m_ui;
    return {ui.cmdprintcancel, ui.cmdcomp,   ui.cmdundo,   ui.cmdcancel, ui.Command8, ui.Command5,
            ui.Command13,      ui.Command2,  ui.Command10, ui.Command7,  ui.Command1, ui.Command6,
            ui.Command4,       ui.Command11, ui.Command12, ui.Command3};
}

// The commands the window runs itself; the session takes every other one.
void MainWindow::windowCommand(Command command) {
    switch (command) {
    case Command::quit:
        quitProgram();
        break;
    case Command::printerSetup:
        printerSetup();
        break;
    default:
        break;
    }
}

void MainWindow::runCommand(Command command) {
    if (command == Command::printerSetup || command == Command::quit) {
        if (!m_session.printing()) windowCommand(command);
        return;
    }
    run([this, command] { m_session.command(command); });
}

void MainWindow::runIconCommand(QToolButton *icon, Command command) {
    runIcon(icon, [this, command] {
        if (command == Command::quit) {
            m_session.cancelPendingProcess();
            quitProgram();
        } else if (command == Command::printerSetup) {
            windowCommand(command);
        } else {
            m_session.command(command, true);
        }
    });
}

// While a printout runs the window takes no command (its controls are
// greyed; shortcuts and clicks that still arrive are dropped here).
// Every command first takes what the forms' controls hold into the
// session's form state.
template <class Command> void MainWindow::run(Command &&command) {
    if (m_session.printing() || m_inCommand) return;
    m_inCommand = true;
    m_forms->collect();
    command();
    m_inCommand = false;
    render();
}

template <class Command> void MainWindow::runIcon(QToolButton *icon, Command &&command) {
    if (m_session.printing() || m_inCommand) return;
    clearHint();
    icon->setDown(true);
    render();
    m_inCommand = true;
    m_forms->collect();
    command();
    m_inCommand = false;
    icon->setDown(false);
    render();
}

void MainWindow::quitProgram() {
    if (m_session.printing()) return;
    if (m_session.quit()) {
        m_quitting = true;
        close();
    } else {
        render();
    }
}

// The frame's close box asks the same questions as Exit.
void MainWindow::closeEvent(QCloseEvent *event) {
    // The printout is running inside this window's event loop.
    if (m_session.printing()) {
        event->ignore();
        return;
    }
    if (!m_quitting) {
        if (m_session.quit()) {
            m_quitting = true;
        } else {
            event->ignore();
            render();
            return;
        }
    }
    m_popupTimer.stop();
    event->accept();
}

void MainWindow::listClicked(int list, int row, std::optional<QPoint> at, bool fromKeyboard) {
    m_popupTimer.stop();
    if (m_session.printing() || m_inCommand) return;
    m_inCommand = true;
    m_forms->collect();
    std::optional<PopupMenu> popup =
        list == 1 ? m_session.clickChartLine(row) : m_session.clickListLine(list, row);
    m_inCommand = false;
    render();
    if (!popup) return;
    m_pendingPopup = *popup;
    m_popupPosition = at ? *at : QCursor::pos();
    // A key press is never the first half of a double click.
    m_popupTimer.start(fromKeyboard ? 0 : QApplication::doubleClickInterval());
}

void MainWindow::treeCellClicked(int row, int column, std::optional<QPoint> at) {
    m_popupTimer.stop();
    if (m_session.printing()) return;
    std::optional<PopupMenu> popup = m_session.clickTreeCell(row, column);
    render();
    if (!popup) return;
    m_pendingPopup = *popup;
    m_popupPosition = at ? *at : QCursor::pos();
    m_popupTimer.start(0);
}

void MainWindow::ancestryLabelClicked(int number, QPoint at) {
    m_popupTimer.stop();
    if (m_session.printing()) return;
    std::optional<PopupMenu> popup = m_session.clickAncestryLabel(number);
    render();
    if (!popup) return;
    m_pendingPopup = *popup;
    m_popupPosition = at;
    // A name on the chart has no double click to wait for.
    m_popupTimer.start(0);
}

void MainWindow::updatePicture() {
    const MainView &view = m_session.view;
    const bool shownNow = view.picture1Visible && m_picture1->isHidden();
    m_picture1->setVisible(view.picture1Visible);
    if (!view.picture1Visible) return;
    // A chart that comes up takes the keyboard, as a list does.
    if (shownNow && view.ancestryChartShown) m_picture1->setFocus();
    const PictureDrawn now{view.pictureRevision, m_picture1->size(), view.picture1White,
                           m_session.options.text(slot::fontName)};
    if (now == m_pictureDrawn) return;
    m_pictureDrawn = now;
    // The picture has one resolution across and down.
    const double dpi = m_picture1->logicalDpiX();
    ScreenSurface surface(now.size, dpi, "", view.picture1White ? QColor(Qt::white) : kChartGreen);
    std::vector<std::pair<int, QRectF>> targets;
    if (view.ancestryChartShown) {
        for (const AncestryTarget &target :
             drawAncestryScreen(surface, m_session.db, m_session.options, m_session.ancestorTable,
                                view.picture1White))
            targets.emplace_back(target.ancestorNumber,
                                 QRectF(target.x * dpi / 12, target.y * dpi / 6,
                                        target.width * dpi / 12, target.height * dpi / 6));
    }
    surface.endDocument();
    m_picture1->setPicture(surface.image(), std::move(targets));
}

void MainWindow::connectionLineClicked(int line, const QPoint &at) {
    m_popupTimer.stop();
    if (m_session.printing()) return;
    std::optional<PopupMenu> popup = m_session.clickConnectionLine(line);
    render();
    if (!popup) return;
    m_pendingPopup = *popup;
    m_popupPosition = at;
    m_popupTimer.start(0);
}

void MainWindow::foundPersonPicked(std::int16_t person, const QPoint &at) {
    m_popupTimer.stop();
    if (m_session.printing() || m_inCommand) return;
    std::optional<PopupMenu> popup;
    run([&] { popup = m_session.pickFound(person); });
    if (!popup) return;
    m_pendingPopup = *popup;
    m_popupPosition = at;
    m_popupTimer.start(0);
}

void MainWindow::listOpened(int list, int row) {
    m_popupTimer.stop();
    run([this, list, row] {
        if (list == 1)
            m_session.openChartLine(row);
        else
            m_session.openListLine(list, row);
    });
}

PrinterChoice MainWindow::printerChoice() {
    if (!m_printerChoice) m_printerChoice = defaultPrinterChoice();
    return *m_printerChoice;
}

void MainWindow::printerSetup() {
    if (m_session.printing()) return;
    PrinterSetupDialog dialog(printerChoice(), printerQueues(), this);
    if (dialog.exec() == QDialog::Accepted) {
        m_printerChoice = dialog.choice();
        m_session.printerChanged();
    }
    m_session.bringTutorForward();
    render();
}

void MainWindow::cancelPrint() {
    m_session.cancelPrint();
    render();
}

void MainWindow::showPendingPopup() {
    // A printout started since the click: its pop-up commands would not run.
    if (m_session.printing()) return;
    m_ui->mnuindihigh->setText(qt(m_pendingPopup.highlightCaption));
    m_ui->mnuindihide->setText(qt(m_pendingPopup.hideCaption));
    m_ui->mnuindihide->setVisible(m_pendingPopup.hideVisible);
    m_ui->mnuindiblank3->setVisible(m_pendingPopup.separatorBeforeTagsVisible);
    m_ui->mnuindi->exec(m_popupPosition);
    m_ui->mnuindihide->setVisible(true);
    m_ui->mnuindiblank3->setVisible(true);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Enter: {
        // Cancel Print keeps the arrow pointer while the printout shows the
        // busy one.
        if (watched == m_ui->cmdprintcancel) {
            const QCursor *pointer = QApplication::overrideCursor();
            if (pointer && pointer->shape() == Qt::WaitCursor)
                QApplication::changeOverrideCursor(Qt::ArrowCursor);
        }
        // Image8 keeps the line while it shows pressed.
        auto *icon = qobject_cast<QToolButton *>(watched);
        if (icon && icon->isDown()) break;
        // An icon whose command is not in the program has nothing to say.
        const ControlEntry *entry = icon ? controlEntry(icon->objectName()) : nullptr;
        m_session.hover(entry && entry->command == Command::none
                            ? std::string()
                            : watched->objectName().toStdString());
        m_hintControl = m_session.view.hint.empty() ? nullptr : qobject_cast<QWidget *>(watched);
        render();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *icon = qobject_cast<QToolButton *>(watched);
        if (!icon || mouse->button() == Qt::LeftButton) break;
        const ControlEntry *entry = controlEntry(icon->objectName());
        if (entry && entry->otherButton != Command::none && icon->isEnabled() &&
            icon->rect().contains(mouse->position().toPoint())) {
            runIconCommand(icon, entry->otherButton);
            return true;
        }
        break;
    }
    case QEvent::Leave:
        if (watched == m_ui->cmdprintcancel && m_session.printing()) {
            const QCursor *pointer = QApplication::overrideCursor();
            if (pointer && pointer->shape() == Qt::ArrowCursor)
                QApplication::changeOverrideCursor(Qt::WaitCursor);
        }
        // The hint goes with the pointer.
        if (watched == m_hintControl) {
            clearHint();
            render();
        }
        break;
    case QEvent::MouseButtonDblClick: {
        // The first click has run the icon's command; the double click runs
        // its repeat (the last search's first person, the last chart's
        // subject). Taken here, it does not press the icon a second time.
        auto *icon = qobject_cast<QToolButton *>(watched);
        const ControlEntry *entry = icon ? controlEntry(icon->objectName()) : nullptr;
        if (entry && entry->doubleClick != Command::none) {
            if (icon->isEnabled()) runIconCommand(icon, entry->doubleClick);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // A click on the panel itself, beside the icons.
        if (watched == m_ui->Picture2 && !m_session.printing()) m_session.bringTutorForward();
        break;
    case QEvent::MouseMove:
        if (watched == m_ui->Picture2 && !m_session.view.hint.empty()) {
            clearHint();
            render();
        }
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int list = watched == m_ui->List1   ? 1
                         : watched == m_ui->List2 ? 2
                         : watched == m_ui->List3 ? 3
                         : watched == m_ui->Grid2 ? 4
                                                  : 0;
        if (list == 0) break;
        if (watched == m_ui->Grid2) {
            const bool pick = key->key() == Qt::Key_Space || key->key() == Qt::Key_Menu ||
                              (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
            const QModelIndex current = m_ui->Grid2->currentIndex();
            if (!pick) break;
            if (current.isValid()) {
                const QRect cell = m_ui->Grid2->visualRect(current);
                treeCellClicked(current.row() + 1, current.column() + 1,
                                m_ui->Grid2->viewport()->mapToGlobal(cell.center()));
            }
            return true;
        }
        auto *view = static_cast<QListView *>(watched);
        const QModelIndex current = view->currentIndex();
        // Enter opens the line; Space, the Menu key and Shift+F10 pick it
        // as a click does, with the pop-up menu at the line.
        const bool open = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool pick = key->key() == Qt::Key_Space || key->key() == Qt::Key_Menu ||
                          (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (!open && !pick) break;
        if (!current.isValid()) return true;
        if (open) {
            listOpened(list, current.row());
        } else {
            view->scrollTo(current);
            const QRect line = view->visualRect(current);
            listClicked(list, current.row(),
                        view->viewport()->mapToGlobal(line.topLeft() +
                                                      QPoint(line.height(), line.height())),
                        true);
        }
        return true;
    }
    case QEvent::ContextMenu:
        // The keyboard's own menu request arrives as a key press above.
        if (watched == m_ui->List1 || watched == m_ui->List2 || watched == m_ui->List3 ||
            watched == m_ui->Grid2)
            return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    layoutWindow();
    updatePicture();
}

void MainWindow::setIcons(int pixels) {
    if (pixels == m_iconPixels) return;
    m_iconPixels = pixels;
    for (const ToolbarIcon &entry : kIcons) {
        auto *icon = findChild<QToolButton *>(QString::fromUtf8(entry.name));
        icon->setIcon(svgIcon(QString::fromUtf8(entry.picture), pixels));
        icon->setIconSize(QSize(pixels, pixels));
    }
}

// The chart list takes the font of the charts (the printer's font of the
// page setup) when it is installed, and keeps its own otherwise.
void MainWindow::applyChartFont() {
    const std::string name = m_session.options.text(slot::fontName);
    if (name == m_chartFontName) return;
    m_chartFontName = name;
    const std::optional<QString> family = installedFamily(name);
    if (!family) return;
    QFont font = m_ui->List1->font();
    font.setFamily(*family);
    m_ui->List1->setFont(font);
    measureChartLines();
}

void MainWindow::measureChartLines() {
    const QFontMetrics metrics(m_ui->List1->font());
    int widest = 0;
    for (const std::string &line : m_session.view.list1Lines)
        widest = std::max(widest, metrics.horizontalAdvance(qt(line)));
    // Room for the item's own margins.
    m_chartWidth = widest + 2 * metrics.averageCharWidth();
}

void MainWindow::layoutWindow() {
    Ui::MainWindow &ui = *m_ui;
    const int t = m_textHeight;
    const int width = ui.centralwidget->width();
    const int height = ui.centralwidget->height();

    // The toolbar panel is 3.7 banner heights high, the action banner 1.2
    // text heights (more when its text needs a second line), the file
    // banner three text heights at the bottom; the lists fill the rest.
    const int bannerHeight =
        std::max(static_cast<int>(std::lround(1.2 * t)), ui.Label2->heightForWidth(width));
    const int panelHeight = static_cast<int>(std::lround(3.7 * 1.2 * t));
    ui.Picture2->setGeometry(0, 0, width, panelHeight);
    ui.Label3->setGeometry(static_cast<int>(0.02 * width), panelHeight - t,
                           static_cast<int>(0.98 * width), t);

    // The process and chart buttons stand at the right end of the panel.
    // Their room is kept whether they show or not, wide enough for Cancel
    // Print and the widest group of buttons that shows at one time, so the
    // icons keep their place and size whatever the window shows.
    const int gap = std::max(4, t / 2);
    auto roomFor = [&](std::initializer_list<const QPushButton *> group) {
        int room = 0;
        for (const QPushButton *b : group)
            room += b->sizeHint().width() + t + gap;
        return room;
    };
    const int processRoom = roomFor({ui.cmdcomp, ui.cmdundo, ui.cmdcancel});
    const int displayRoom = std::max({roomFor({ui.Command8, ui.Command5, ui.Command13, ui.Command2}),
                                      roomFor({ui.Command10, ui.Command7, ui.Command1, ui.Command13}),
                                      roomFor({ui.Command6, ui.Command4, ui.Command13}),
                                      roomFor({ui.Command11, ui.Command12, ui.Command3})});
    const int buttonsRoom = roomFor({ui.cmdprintcancel}) + std::max(processRoom, displayRoom);
    // Icons hidden until a file is in memory leave no holes, but their
    // size is that of the full toolbar.
    const int iconCount = static_cast<int>(std::size(kIcons));
    int groups = 0;
    int lastGroup = -1;
    for (const ToolbarIcon &entry : kIcons) {
        if (entry.group != lastGroup) ++groups;
        lastGroup = entry.group;
    }
    const int roomForIcons = width - buttonsRoom - gap - 2 * gap * std::max(0, groups - 1);
    const int fitting = roomForIcons / iconCount - 8;
    const int pixels = std::max(16, std::min(std::clamp(2 * t, 24, 64), fitting));
    setIcons(pixels);
    const int button = pixels + 6;
    const int iconTop = std::max(0, (panelHeight - t - button) / 2);
    int x = gap;
    int group = kIcons[0].group;
    for (const ToolbarIcon &entry : kIcons) {
        auto *icon = findChild<QToolButton *>(QString::fromUtf8(entry.name));
        if (icon->isHidden()) continue;
        if (entry.group != group) {
            x += gap * 2;
            group = entry.group;
        }
        icon->setGeometry(x, iconTop, button, button);
        x += button + 2;
    }

    // One row of buttons right of the icons; when a process and a display
    // show their buttons together, the process's go above the display's.
    std::vector<QPushButton *> shown;
    int shownRoom = 0;
    for (QPushButton *process : panelButtons())
        if (!process->isHidden()) {
            shown.push_back(process);
            shownRoom += process->sizeHint().width() + t + gap;
        }
    const auto isProcess = [&](const QPushButton *b) {
        return b == ui.cmdprintcancel || b == ui.cmdcomp || b == ui.cmdundo || b == ui.cmdcancel;
    };
    const bool twoRows = shownRoom > buttonsRoom &&
                         std::any_of(shown.begin(), shown.end(), isProcess) &&
                         !std::all_of(shown.begin(), shown.end(), isProcess);
    const int buttonHeight = shown.empty() ? 0 : shown.front()->sizeHint().height();
    const int rowsTop = std::max(0, (panelHeight - t - 2 * buttonHeight - 2) / 2);
    for (const bool processRow : {true, false}) {
        int right = width - gap;
        for (QPushButton *process : shown) {
            if (twoRows && isProcess(process) != processRow) continue;
            const QSize size(process->sizeHint().width() + t, process->sizeHint().height());
            right -= size.width();
            const int top = !twoRows    ? iconTop + (button - size.height()) / 2
                            : processRow ? rowsTop
                                         : rowsTop + buttonHeight + 2;
            process->setGeometry(right, top, size.width(), size.height());
            right -= gap;
        }
        if (!twoRows) break;
    }

    ui.Label2->setGeometry(0, panelHeight, width, bannerHeight);
    const int fileBannerHeight = 3 * t;
    ui.Label1->setGeometry(0, height - fileBannerHeight, width, fileBannerHeight);
    const int listTop = panelHeight + bannerHeight;
    const int listHeight = std::max(0, height - fileBannerHeight - listTop);
    for (QListView *list : {ui.List1, ui.List2, ui.List3})
        list->setGeometry(0, listTop, width, listHeight);
    ui.Grid2->setGeometry(0, listTop, width, listHeight);
    m_picture1->setGeometry(0, listTop, width, listHeight);
    // One column as wide as the widest chart line.
    const int chartWidth =
        std::max(m_chartWidth, ui.List1->viewport()->width() - 2 * ui.List1->frameWidth());
    const QSize chartCell(chartWidth, QFontMetrics(ui.List1->font()).height() + 2);
    if (ui.List1->gridSize() != chartCell) ui.List1->setGridSize(chartCell);
    setColumns(ui.List2, kIdListColumns);
    setColumns(ui.List3, kAlphabeticListColumns);
}

void MainWindow::renderTree() {
    Ui::MainWindow &ui = *m_ui;
    const MainView::TreeGridView &grid = m_session.view.grid2;
    const std::string fontName = m_session.options.text(slot::fontName);
    if (fontName != m_treeFontName) {
        m_treeFontName = fontName;
        applyTreeFont(ui.Grid2, fontName);
    }
    if (grid.revision != m_treeRevision) {
        m_treeRevision = grid.revision;
        m_treeModel->setTree(grid.tree);
    }
    if (grid.colourRevision != m_treeColourRevision) {
        m_treeColourRevision = grid.colourRevision;
        m_treeModel->refreshColours();
    }
    ui.Grid2->setVisible(grid.visible);
    if (grid.visible) ui.Grid2->raise();
    if (grid.selectionRevision != m_treeSelectionRevision) {
        m_treeSelectionRevision = grid.selectionRevision;
        selectTreeCell(ui.Grid2, grid.selectedRow, grid.selectedColumn);
        if (grid.visible) ui.Grid2->setFocus();
    }
}

void MainWindow::render() {
    Ui::MainWindow &ui = *m_ui;
    const MainView &view = m_session.view;

    ui.Label1->setText(qt(view.fileBanner));
    ui.Label2->setText(qt(view.actionBanner));
    ui.Label3->setText(qt(view.hint));

    applyChartFont();
    const bool listsChanged = view.listRevision != m_listRevision;
    if (listsChanged) {
        m_listRevision = view.listRevision;
        setLines(m_list1Model, view.list1Lines);
        setLines(m_list2Model, view.list2Lines);
        setLines(m_list3Model, view.list3Lines);
        measureChartLines();
    }
    // A new display starts at its top, where the chart's subject is.
    QListView *const lists[] = {nullptr, ui.List1, ui.List2, ui.List3};
    for (std::size_t i = 1; i <= 3; ++i) {
        if (view.newDisplay[i] == m_newDisplay[i]) continue;
        m_newDisplay[i] = view.newDisplay[i];
        lists[i]->setCurrentIndex(QModelIndex());
        lists[i]->scrollToTop();
    }
    if (view.lineTextRevision != m_lineTextRevision) {
        m_lineTextRevision = view.lineTextRevision;
        setLines(m_list2Model, view.list2Lines);
        setLines(m_list3Model, view.list3Lines);
    }
    // The tree grid covers the lists while it is shown.
    ui.List1->setVisible(view.list1Visible && !view.grid2.visible);
    ui.List2->setVisible(view.list2Visible && !view.grid2.visible);
    ui.List3->setVisible(view.list3Visible && !view.grid2.visible);
    if (view.list1SelectionRevision != m_list1SelectionRevision) {
        m_list1SelectionRevision = view.list1SelectionRevision;
        const QModelIndex line = m_list1Model->index(view.list1Selection, 0);
        if (line.isValid()) {
            ui.List1->setCurrentIndex(line);
            ui.List1->scrollTo(line);
        }
    }
    renderTree();
    if (listsChanged) {
        if (view.focusList == 2 && view.list2Visible) ui.List2->setFocus();
        if (view.focusList == 3 && view.list3Visible) ui.List3->setFocus();
    }

    // Menus, icons and buttons as the engine's rules say.
    menuBar()->setEnabled(view.control("menubar").enabled);
    ui.mnuloadpreview->setChecked(m_session.options.isSet(slot::printPreview));
    const std::span<const ControlEntry> controls = controlTable();
    m_controls.resize(controls.size());
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const ControlEntry &entry = controls[k];
        // Each control is looked for among the window's objects once.
        QPointer<QObject> &control = m_controls[k];
        if (!control) {
            const QString name = QString::fromUtf8(entry.name);
            if (auto *action = findChild<QAction *>(name))
                control = action;
            else if (auto *menu = findChild<QMenu *>(name))
                control = menu;
            else
                control = findChild<QWidget *>(name);
        }
        if (!control) continue;
        const ControlState state = view.control(entry.name);
        if (auto *action = qobject_cast<QAction *>(control)) {
            // The pop-up menu shows or hides its own items as it opens.
            action->setEnabled(state.enabled);
        } else if (auto *menu = qobject_cast<QMenu *>(control)) {
            menu->setEnabled(state.enabled);
        } else if (auto *widget = qobject_cast<QWidget *>(control)) {
            widget->setVisible(state.visible);
            widget->setEnabled(state.enabled);
        }
    }

    renderTutor();
    renderVerify();
    layoutWindow();
    updatePicture();
    if (view.findRequests != m_findRequests) {
        m_findRequests = view.findRequests;
        const QRect lists(ui.List3->parentWidget()->mapTo(this, ui.List3->pos()), ui.List3->size());
        m_find->open(lists, ui.List3->font());
    }
    refreshHint();
}

void MainWindow::refreshHint() {
    if (!m_hintControl) return;
    // A hint the command cleared stays cleared; a control that has gone
    // takes its hint with it; one that stays says what it does now.
    if (m_session.view.hint.empty())
        m_hintControl = nullptr;
    else if (!m_hintControl->isVisible())
        clearHint();
    else
        m_session.hover(m_hintControl->objectName().toStdString());
    m_ui->Label3->setText(qt(m_session.view.hint));
}

void MainWindow::clearHint() {
    m_hintControl = nullptr;
    m_session.hover(std::string());
}

void MainWindow::renderTutor() {
    const MainView &view = m_session.view;
    if (view.tutorRevision != m_tutorRevision) {
        // A new session: the window is hidden while its text changes.
        m_tutorRevision = view.tutorRevision;
        m_tutor->hide();
        m_tutor->setSession(qt(view.tutorCaption), qt(view.tutorText));
    }
    if (view.tutorVisible && m_tutor->isHidden()) {
        m_tutor->show();
        m_tutor->raise();
    } else if (!view.tutorVisible && !m_tutor->isHidden()) {
        m_tutor->hide();
    }
}

void MainWindow::renderVerify() {
    const VerifyView &view = m_session.view.verify;
    if (view.revision == m_verifyRevision) return;
    m_verifyRevision = view.revision;
    if (!view.visible) {
        if (m_verify) m_verify->hide();
        return;
    }
    if (!m_verify) {
        m_verify = new VerifyWindow(this);
        connect(m_verify, &VerifyWindow::lineClicked, this, &MainWindow::verifyLineClicked);
        connect(m_verify, &VerifyWindow::lineOpened, this, [this](int group, int item, int person) {
            m_popupTimer.stop();
            run([this, group, item, person] { m_session.openVerifyLine(group, item, person); });
        });
        connect(m_verify, &VerifyWindow::markRequested, this, [this](int group, int item) {
            run([this, group, item] { m_session.markVerifyLine(group, item); });
        });
        connect(m_verify, &VerifyWindow::refreshRequested, this,
                [this] { run([this] { m_session.verifyFamilyFile(); }); });
        connect(m_verify, &VerifyWindow::showMarkedRequested, this,
                [this] { run([this] { m_session.showMarkedAgain(); }); });
        connect(m_verify, &VerifyWindow::settingsRequested, this, &MainWindow::verifySettings);
    }
    m_verify->setView(view);
    m_verify->show();
    m_verify->raise();
    m_verify->activateWindow();
}

void MainWindow::verifyLineClicked(int group, int item, int person, const QPoint &at,
                                   bool keyboard) {
    m_popupTimer.stop();
    if (m_session.printing() || m_inCommand) return;
    m_inCommand = true;
    m_forms->collect();
    std::optional<PopupMenu> popup = m_session.clickVerifyLine(group, item, person);
    m_inCommand = false;
    render();
    if (!popup) return;
    m_pendingPopup = *popup;
    m_popupPosition = at;
    // A key press is never the first half of a double click.
    m_popupTimer.start(keyboard ? 0 : QApplication::doubleClickInterval());
}

void MainWindow::verifySettings() {
    if (m_session.printing() || m_inCommand) return;
    VerifySettings settings = m_session.verifySettings();
    if (!editVerifySettings(m_verify ? static_cast<QWidget *>(m_verify) : this, settings)) return;
    run([this, &settings] { m_session.setVerifySettings(settings); });
}

} // namespace kinloft
