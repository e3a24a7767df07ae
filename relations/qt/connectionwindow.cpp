/*
 * A non-modal dialog showing one connection: a wrapped label with the relationship, above a
 * three-column list of its lines. setView refills both from a ConnectionView and sizes the window
 * to the lines. A click, or Return, Enter or Space on the current line, emits lineClicked with the
 * line's index and a point on the screen: the pointer for a click, the row's bottom-left corner
 * for a key.
 */
#include "relations/qt/connectionwindow.h"

#include "core/qt/windows.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kinloft {

namespace {

// columnCount comes last so that it equals the number of columns.
enum Column { nameColumn, stepColumn, noteColumn, columnCount };

// Lines that carry a note get this background and a bold font; note text always gets kNoteColour.
const QColor kMarkedBackground(255, 244, 196);
const QColor kNoteColour(128, 0, 0);

QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

} // namespace

ConnectionWindow::ConnectionWindow(QWidget *parent) : QDialog(parent, kDialogWithCloseButton) {
    setObjectName(QStringLiteral("ConnectionWindow"));
    setModal(false);

    m_relationship = new QLabel(this);
    m_relationship->setObjectName(QStringLiteral("Label1"));
    m_relationship->setTextFormat(Qt::PlainText);
    m_relationship->setWordWrap(true);
    m_relationship->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_lines = new QTreeWidget(this);
    m_lines->setObjectName(QStringLiteral("List1"));
    m_lines->setColumnCount(columnCount);
    m_lines->setHeaderHidden(true);
    m_lines->setRootIsDecorated(false);
    m_lines->setUniformRowHeights(true);
    m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->header()->setStretchLastSection(true);
    // The filter sees key presses before the list handles them itself.
    m_lines->installEventFilter(this);
    // Items are added in the order of view.lines, so the top-level index is the line's position
    // there.
    connect(m_lines, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        emit lineClicked(m_lines->indexOfTopLevelItem(item), QCursor::pos());
    });

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    // Not an auto-default button, so Return does not fall through to Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_relationship);
    layout->addWidget(m_lines, 1);
    layout->addLayout(buttons);
}

void ConnectionWindow::setView(const ConnectionView &view) {
    setWindowTitle(qt(view.caption));
    m_relationship->setText(qt(view.relationship));
    // An empty relationship hides the label instead of leaving a blank row.
    m_relationship->setVisible(!view.relationship.empty());

    m_lines->clear();
    QFont bold = m_lines->font();
    bold.setBold(true);
    for (const ConnectionLine &line : view.lines) {
        auto *item = new QTreeWidgetItem(m_lines);
        item->setText(nameColumn, qt(line.name));
        item->setText(stepColumn, qt(line.step));
        item->setText(noteColumn, qt(line.note));
        item->setForeground(noteColumn, kNoteColour);
        if (!line.note.empty()) {
            for (int column = 0; column < columnCount; ++column) {
                item->setFont(column, bold);
                item->setBackground(column, kMarkedBackground);
            }
        }
    }
    fitToLines();
}

// Each column is widened by the width of "MMM" beyond its content, and the overall width adds that
// gap once more plus both frames. With three 100-pixel columns, a 30-pixel gap and a 1-pixel
// frame, the width is 2 + 30 + 3×130 = 422. The height allows at least one row. The width is kept
// between 360 and 90% of the screen, and the height at most 60% of it, with 1280×800 used when no
// screen is found.
void ConnectionWindow::fitToLines() {
    for (int column = 0; column < columnCount; ++column)
        m_lines->resizeColumnToContents(column);
    const int gap = fontMetrics().horizontalAdvance(QStringLiteral("MMM"));
    int width = 2 * m_lines->frameWidth() + gap;
    for (int column = 0; column < columnCount; ++column) {
        m_lines->setColumnWidth(column, m_lines->columnWidth(column) + gap);
        width += m_lines->columnWidth(column);
    }
    const int rows = std::max(1, m_lines->topLevelItemCount());
    const int rowHeight = std::max(m_lines->sizeHintForRow(0), fontMetrics().height());
    int height = rows * rowHeight + 2 * m_lines->frameWidth() + 4;

    QRect screen(0, 0, 1280, 800);
    if (const QScreen *where =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        screen = where->availableGeometry();
    width = std::clamp(width, 360, screen.width() * 9 / 10);
    height = std::min(height, screen.height() * 6 / 10);
    // The window takes the size of its lines, then may be resized freely.
    m_lines->setFixedSize(width, height);
    adjustSize();
    m_lines->setMinimumSize(0, 0);
    m_lines->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The three keys are consumed even when no line is current; every other event goes on to QDialog.
bool ConnectionWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_lines && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            QTreeWidgetItem *item = m_lines->currentItem();
            if (item == nullptr) return true;
            const QRect rect = m_lines->visualItemRect(item);
            emit lineClicked(m_lines->indexOfTopLevelItem(item),
                             m_lines->viewport()->mapToGlobal(rect.bottomLeft()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kinloft
