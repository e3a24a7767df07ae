/*
 * Shows the pages a PrinterSurface holds open in a Qt print preview widget that draws onto that
 * surface's own QPrinter. The widget asks for pages through paintRequested, and the handler lets
 * the surface paint every page onto a painter opened on that printer. The preview therefore shows
 * what paintPages would send out. A toolbar zooms and steps through the pages, and a label keeps
 * the current page number. Print accepts and Close rejects; the dialog itself sends nothing out,
 * so the caller acts on the result of exec.
 */
#include "charts/qt/printpreviewdialog.h"

#include "core/qt/windows.h"

#include "charts/qt/printersurface.h"

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kinloft {

PrintPreviewDialog::PrintPreviewDialog(PrinterSurface &printer, QWidget *parent)
    : QDialog(parent, kDialogWithCloseButton), m_printer(printer),
      m_preview(new QPrintPreviewWidget(&printer.printer(), this)), m_pageLabel(new QLabel(this)) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QString::fromUtf8(kPrintPreviewCaption));
    m_preview->setObjectName(QStringLiteral("preview"));
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    // The widget was given the surface's own printer, so a painter opened on it during the request
    // draws into the preview's pages, not onto paper. The widget may ask again whenever the
    // preview is regenerated, and each time every page is painted afresh.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this] {
        QPainter painter(&m_printer.printer());
        painter.setRenderHint(QPainter::Antialiasing);
        m_printer.paintPages(painter);
    });

    auto *tools = new QToolBar(this);
    // Each action gets its shortcut appended to its tooltip in parentheses, in the platform's
    // native key names. `slot` may be any callable, connected to the action's triggered signal.
    const auto add = [&](const char *name, const QString &text, const QKeySequence &keys,
                         auto slot) {
        QAction *action = tools->addAction(text);
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(keys);
        action->setToolTip(text + QStringLiteral(" (") +
                           keys.toString(QKeySequence::NativeText) + QStringLiteral(")"));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("zoomIn", tr("Zoom &in"), QKeySequence::ZoomIn, [this] { m_preview->zoomIn(); });
    add("zoomOut", tr("Zoom &out"), QKeySequence::ZoomOut, [this] { m_preview->zoomOut(); });
    add("fitWidth", tr("Fit &width"), QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { m_preview->fitToWidth(); });
    add("fitPage", tr("Whole &page"), QKeySequence(Qt::CTRL | Qt::Key_0),
        [this] { m_preview->fitInView(); });
    tools->addSeparator();
    // Preview pages count from 1, so First goes to 1 and Last to pageCount(); Previous and Next
    // step from currentPage().
    add("firstPage", tr("First"), QKeySequence(Qt::Key_Home),
        [this] { m_preview->setCurrentPage(1); });
    add("previousPage", tr("Previous"), QKeySequence(Qt::Key_PageUp),
        [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    add("nextPage", tr("Next"), QKeySequence(Qt::Key_PageDown),
        [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    add("lastPage", tr("Last"), QKeySequence(Qt::Key_End),
        [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    tools->addSeparator();
    // The label at the end of the toolbar is filled only by showPageNumber.
    tools->addWidget(m_pageLabel);

    auto *print = new QPushButton(tr("&Print"), this);
    print->setObjectName(QStringLiteral("cmdprint"));
    print->setDefault(true);
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    // Print only accepts the dialog; sending the pages out is left to whoever ran it.
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);

    // previewChanged follows zoom and page changes, so the label stays current without each action
    // updating it.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewDialog::showPageNumber);
    // Scrolling through the pages changes the page shown as well.
    if (auto *view = m_preview->findChild<QGraphicsView *>())
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &PrintPreviewDialog::showPageNumber);
    // It opens on one whole page at a time.
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    // Most of the screen, so a page can be read.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize();
        // The size is three quarters of the width and nine tenths of the height of the screen's
        // available area, e.g. 1920×1040 gives 1440×936. It uses the parent's screen, or the
        // primary one without a parent. With no screen, the default size stays.
        resize(room.width() * 3 / 4, room.height() * 9 / 10);
    }
}

// The label reads like "Page 2 of 5", from the widget's current page and page count at the moment
// of the signal.
void PrintPreviewDialog::showPageNumber() {
    m_pageLabel->setText(tr("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

} // namespace kinloft
