/*
 * Builds the check's window and its thresholds dialog. The window is not modal and holds a
 * plain-text summary, a two-column tree and a row of buttons. Each finding line and person line in
 * the tree stores its group, item and person indices in data roles on column 0. placeOf reads
 * those back, and clicks, double clicks, Enter, Space and the mark button turn them into signals.
 * setView rebuilds the whole tree from a VerifyView, keeping which groups were closed (by rule
 * name) and the scroll position. editVerifySettings lays out one spin box per row of
 * verifySettingTable and copies the values back by index only on O.K.
 */
#include "verify/qt/verifywindow.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// Column indices; columnCount also sets the tree's number of columns.
enum Column { peopleColumn, factsColumn, columnCount };
// Roles are Qt::UserRole, +1 and +2, so they stay clear of the Qt::UserRole + 10 slot that holds a
// title's rule name. A title stores -1 in groupRole, which placeOf reads as no place.
enum Role { groupRole = Qt::UserRole, itemRole, personRole };

// QString::fromStdString reads the bytes as UTF-8.
QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

// Joins with ", "; an empty vector gives an empty string.
QString joined(const std::vector<std::string> &names) {
    QStringList list;
    for (const std::string &name : names)
        list << qt(name);
    return list.join(QStringLiteral(", "));
}

} // namespace

VerifyWindow::VerifyWindow(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VerifyWindow"));
    // Not modal, so the window can stay open while the main window is used.
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Label1"));
    // Plain text, so nothing in the summary is read as rich text.
    m_summary->setTextFormat(Qt::PlainText);

    m_lines = new QTreeWidget(this);
    m_lines->setObjectName(QStringLiteral("List1"));
    m_lines->setColumnCount(columnCount);
    m_lines->setHeaderLabels({QStringLiteral("People"), QStringLiteral("Facts compared")});
    m_lines->setUniformRowHeights(true);
    m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own double-click expand is off because a double click opens a finding; the double-click
    // handler toggles title rows by hand instead.
    m_lines->setExpandsOnDoubleClick(false);
    m_lines->header()->setStretchLastSection(true);
    // Enter, Return and Space reach eventFilter first, which turns them into the same signals a
    // mouse gives.
    m_lines->installEventFilter(this);
    // A click on a finding or person line reports it with the mouse position, where a pop-up menu
    // belongs; keyboard is false because a double click may follow. A click on a title emits
    // nothing.
    connect(m_lines, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *line) {
        const Place place = placeOf(line);
        if (place.group >= 0) emit lineClicked(place.group, place.item, place.person, QCursor::pos(), false);
    });
    // A double click on a finding or person line opens it; on a title it only opens or closes the
    // group.
    connect(m_lines, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *line) {
        const Place place = placeOf(line);
        if (place.group >= 0)
            emit lineOpened(place.group, place.item, place.person);
        else
            line->setExpanded(!line->isExpanded());
    });
    // The mark button follows the current line.
    connect(m_lines, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Auto-default is off, so no button becomes the dialog's default and Enter is left to the
        // tree's event filter.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *refresh = button("cmdrefresh", QStringLiteral("&Refresh"));
    m_mark = button("cmdmark", QStringLiteral("&Mark \"checked, it is right\""));
    QPushButton *unmark = button("cmdunmark", QStringLiteral("Show marked &again"));
    QPushButton *settings = button("cmdsettings", QStringLiteral("&Settings ..."));
    QPushButton *close = button("cmdclose", QStringLiteral("&Close"));
    connect(refresh, &QPushButton::clicked, this, &VerifyWindow::refreshRequested);
    // Only group and item are sent, because a mark covers the whole finding whichever of its
    // person lines is current.
    connect(m_mark, &QPushButton::clicked, this, [this] {
        const Place place = placeOf(m_lines->currentItem());
        if (place.group >= 0) emit markRequested(place.group, place.item);
    });
    connect(unmark, &QPushButton::clicked, this, &VerifyWindow::showMarkedRequested);
    connect(settings, &QPushButton::clicked, this, &VerifyWindow::settingsRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addWidget(m_mark);
    buttons->addWidget(unmark);
    buttons->addStretch();
    buttons->addWidget(settings);
    buttons->addWidget(close);
    // The tree gets stretch 1, so it takes the height the label and buttons leave.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_lines, 1);
    layout->addLayout(buttons);
    // There is no current line yet, so the mark button starts disabled.
    updateButtons();
}

void VerifyWindow::setView(const VerifyView &view) {
    setWindowTitle(qt(view.caption));
    m_summary->setText(qt(view.summary));

    // The groups keep their open or closed state, the list its place.
    QSet<QString> closed;
    // Closed groups are remembered by the rule name stored at Qt::UserRole + 10, not by position
    // or title. A group therefore stays closed when its count or place changes. A rule that was
    // not shown before starts open.
    for (int g = 0; g < m_lines->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_lines->topLevelItem(g);
        if (!group->isExpanded()) closed.insert(group->data(0, Qt::UserRole + 10).toString());
    }
    // Read before clear(), which empties the list and resets the scroll bar.
    const int scroll = m_lines->verticalScrollBar()->value();
    // Painting is off while the tree is rebuilt, so the items are not painted one by one.
    m_lines->setUpdatesEnabled(false);
    m_lines->clear();
    QFont bold = m_lines->font();
    bold.setBold(true);
    for (std::size_t g = 0; g < view.groups.size(); ++g) {
        const VerifyGroup &group = view.groups[g];
        auto *title = new QTreeWidgetItem(m_lines);
        title->setText(peopleColumn, qt(group.title));
        title->setFirstColumnSpanned(true);
        title->setFont(peopleColumn, bold);
        title->setData(0, Qt::UserRole + 10, qt(std::string(ruleName(group.rule))));
        // -1 marks a title, so clicks, keys and the mark button ignore it.
        title->setData(0, groupRole, -1);
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            const VerifyItem &item = group.items[i];
            auto *line = new QTreeWidgetItem(title);
            line->setText(peopleColumn, joined(item.names));
            line->setText(factsColumn, qt(item.finding.text));
            line->setToolTip(factsColumn, qt(item.finding.text));
            line->setData(0, groupRole, static_cast<int>(g));
            line->setData(0, itemRole, static_cast<int>(i));
            // A finding line reports person 0, the same as the first person line under it.
            line->setData(0, personRole, 0);
            // A finding with fewer than two names gets no person lines. With two or more, there is
            // one child per name, carrying its index p.
            if (item.names.size() < 2) continue;
            for (std::size_t p = 0; p < item.names.size(); ++p) {
                auto *person = new QTreeWidgetItem(line);
                person->setText(peopleColumn, qt(item.names[p]));
                person->setData(0, groupRole, static_cast<int>(g));
                person->setData(0, itemRole, static_cast<int>(i));
                person->setData(0, personRole, static_cast<int>(p));
            }
        }
        title->setExpanded(!closed.contains(qt(std::string(ruleName(group.rule)))));
    }
    m_lines->setUpdatesEnabled(true);
    // Sized only at the first showing, so a size the user picks survives later refreshes.
    if (!m_sized) {
        // The first showing: wide enough for the people, most of the screen high.
        m_sized = true;
        // The people column fits its contents plus 24 pixels, capped at 44 widths of 'M'. For
        // example, with an 'M' 10 pixels wide the cap is 440.
        m_lines->resizeColumnToContents(peopleColumn);
        m_lines->setColumnWidth(peopleColumn,
                                std::min(m_lines->columnWidth(peopleColumn) + 24,
                                         fontMetrics().horizontalAdvance(QLatin1Char('M')) * 44));
        // Used when neither the parent's screen nor a primary screen is found.
        QRect screen(0, 0, 1280, 800);
        if (const QScreen *where =
                parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
            screen = where->availableGeometry();
        // The width is 85% of the screen's free width, capped at 100 widths of 'M'; the height is
        // 70%. For example, a 1920 x 1080 free area with a 10-pixel 'M' gives min(1632, 1000) =
        // 1000 by 756.
        resize(std::min(screen.width() * 17 / 20,
                        fontMetrics().horizontalAdvance(QLatin1Char('M')) * 100),
               screen.height() * 7 / 10);
    }
    // Put back after the rebuild; a value past the new list's range is clamped by the scroll bar.
    m_lines->verticalScrollBar()->setValue(scroll);
    // clear() removed the current line, so the mark button is re-evaluated.
    updateButtons();
}

// Returns the default place (group -1) for no line, for a title, and for an item without groupRole
// data.
VerifyWindow::Place VerifyWindow::placeOf(QTreeWidgetItem *line) const {
    if (line == nullptr) return {};
    const QVariant group = line->data(0, groupRole);
    if (!group.isValid() || group.toInt() < 0) return {};
    return {group.toInt(), line->data(0, itemRole).toInt(), line->data(0, personRole).toInt()};
}

void VerifyWindow::updateButtons() {
    // Marking is possible only on a finding line or a person line.
    m_mark->setEnabled(placeOf(m_lines->currentItem()).group >= 0);
}

// Enter and Return open the current line. Space reports it as a click at the line's bottom-left
// corner with keyboard true, so a menu can open there. Both return true, so the tree does not also
// act on the key. On a title, or with no line, the key goes on to the tree.
bool VerifyWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_lines && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            QTreeWidgetItem *line = m_lines->currentItem();
            const Place place = placeOf(line);
            if (place.group < 0) return false;
            // visualItemRect is in viewport coordinates, hence the mapping through viewport()
            // below.
            const QRect rect = m_lines->visualItemRect(line);
            if (key == Qt::Key_Space)
                emit lineClicked(place.group, place.item, place.person,
                                 m_lines->viewport()->mapToGlobal(rect.bottomLeft()), true);
            else
                emit lineOpened(place.group, place.item, place.person);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs a modal dialog with exec(). Row i of the table, spin box i and settings.values[i] all refer
// to the same setting.
bool editVerifySettings(QWidget *parent, VerifySettings &settings) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("VerifySettings"));
    dialog.setWindowTitle(QStringLiteral("Verify family file - settings"));
    const auto table = verifySettingTable();
    auto *grid = new QTableWidget(static_cast<int>(table.size()), 2, &dialog);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Rule"), QStringLiteral("Threshold")});
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    std::vector<QSpinBox *> boxes;
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto *label = new QTableWidgetItem(QString::fromUtf8(table[i].label));
        // Enabled only: the rule's label can be neither edited nor selected.
        label->setFlags(Qt::ItemIsEnabled);
        grid->setItem(static_cast<int>(i), 0, label);
        auto *box = new QSpinBox(grid);
        box->setObjectName(QString::fromLatin1(table[i].key));
        // Bounds come from the table; QSpinBox clamps any stored value to them.
        box->setRange(table[i].minimum, table[i].maximum);
        box->setValue(settings.values[i]);
        box->setToolTip(QStringLiteral("Default %1").arg(table[i].defaultValue));
        grid->setCellWidget(static_cast<int>(i), 1, box);
        boxes.push_back(box);
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Restore Defaults changes only the spin boxes; settings is untouched until O.K. The lambda
    // can hold boxes by reference because exec() returns before boxes goes out of scope.
    QObject::connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked,
                     &dialog, [&boxes, table] {
                         for (std::size_t i = 0; i < boxes.size(); ++i)
                             boxes[i]->setValue(table[i].defaultValue);
                     });
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(buttons);
    // Room for both columns and every row plus frame and margin, so the table needs no scroll bar;
    // at least 480 pixels wide.
    const int width = grid->horizontalHeader()->length() + grid->frameWidth() * 2 + 40;
    const int height = grid->verticalHeader()->length() + grid->horizontalHeader()->height() +
                       grid->frameWidth() * 2 + 8;
    grid->setMinimumSize(std::max(width, 480), height);
    // Cancel or closing the dialog leaves settings unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        settings.values[i] = boxes[i]->value();
    return true;
}

} // namespace kinloft
