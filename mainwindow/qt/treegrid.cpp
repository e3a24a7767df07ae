#include "mainwindow/qt/treegrid.h"

#include "charts/familytree.h"
#include "charts/pageframe.h"
#include "charts/qt/paintersurface.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace kinloft {

namespace {

// The highlight tag's colour on screen: palette colour 9, light blue.
QColor highlightColour() {
    const Rgb rgb = paletteColour(9);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Paints a cell line by line: the connectors above the name at the top,
// the name broken at its blanks where it is wider than the column (a word
// wider than the column ends in an ellipsis), and the connector to the
// children running on to the bottom of the cell, so that it meets the next
// row's. When the name takes more lines than the cell has, its last line
// ends in an ellipsis; no connector is cut short.
class TreeCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        panel.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, view);

        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        const QFontMetrics metrics(option.font);
        const QRect area = option.rect.adjusted(2, 0, -2, 0);
        const TreeCellLines lines = treeCellLines(text, metrics, area.width(),
                                                  area.height() / metrics.lineSpacing());
        painter->save();
        painter->setFont(option.font);
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->setPen((option.state & QStyle::State_Selected)
                            ? option.palette.color(QPalette::HighlightedText)
                            : colour.isValid() ? colour.value<QColor>()
                                               : option.palette.color(QPalette::Text));
        int y = area.top();
        for (const QString &line : lines) {
            painter->drawText(QRect(area.left(), y, area.width(), metrics.lineSpacing()),
                              Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
            y += metrics.lineSpacing();
        }
        painter->restore();
    }
};

} // namespace

TreeCellLines treeCellLines(const QString &text, const QFontMetrics &metrics, int width,
                            int capacity) {
    const QStringList given = text.split(QLatin1Char('\n'));
    // The two connector lines above the name, the name and its marks, and
    // the connector down to the children (lines of " | ").
    const QString down = QStringLiteral(" | ");
    qsizetype bottom = given.size();
    while (bottom > 2 && given[bottom - 1] == down)
        --bottom;
    const qsizetype top = std::min<qsizetype>(2, bottom);
    const bool children = bottom < given.size();

    auto fit = [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; };
    auto cut = [&](const QString &line) { return metrics.elidedText(line, Qt::ElideRight, width); };
    QStringList middle;
    for (qsizetype i = top; i < bottom; ++i) {
        QString rest = given[i];
        while (!fit(rest)) {
            // The longest start that ends at a blank and fits.
            qsizetype blank = rest.lastIndexOf(QLatin1Char(' '));
            while (blank > 0 && !fit(rest.left(blank)))
                blank = rest.lastIndexOf(QLatin1Char(' '), blank - 1);
            if (blank <= 0) {
                // One word wider than the column.
                const qsizetype next = rest.indexOf(QLatin1Char(' '), 1);
                const QString word = next < 0 ? rest : rest.left(next);
                middle.push_back(cut(word));
                rest = next < 0 ? QString() : rest.mid(next + 1);
                if (rest.isEmpty()) break;
                continue;
            }
            middle.push_back(rest.left(blank));
            rest = rest.mid(blank + 1);
        }
        if (!rest.isEmpty() || given[i].isEmpty()) middle.push_back(rest);
    }

    TreeCellLines lines;
    for (qsizetype i = 0; i < top; ++i)
        lines.push_back(given[i]);
    const qsizetype downLines = children ? given.size() - bottom : 0;
    const qsizetype room = std::max<qsizetype>(1, capacity - top - downLines);
    if (middle.size() > room) {
        // What does not fit is left out, and an ellipsis says so.
        QString last = middle[room - 1];
        const QString ellipsis(QChar(0x2026));
        while (!last.isEmpty() && !fit(last + ellipsis))
            last.chop(1);
        middle = middle.mid(0, room);
        middle.back() = last + ellipsis;
    }
    lines.append(middle);
    // The connector to the children runs down to the bottom of the cell.
    if (children)
        for (qsizetype n = std::max(downLines, capacity - lines.size()); n > 0; --n)
            lines.push_back(down);
    return lines;
}

TreeGridModel::TreeGridModel(const Database &db, QObject *parent)
    : QAbstractTableModel(parent), m_db(db) {}

void TreeGridModel::setTree(std::shared_ptr<const FamilyTree> tree) {
    beginResetModel();
    m_tree = std::move(tree);
    endResetModel();
}

void TreeGridModel::refreshColours() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int TreeGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !m_tree ? 0 : m_tree->grid.maxLevel();
}

int TreeGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || !m_tree ? 0 : m_tree->grid.maxCol();
}

QVariant TreeGridModel::data(const QModelIndex &index, int role) const {
    if (!m_tree || !index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const TreeCell cell = m_tree->grid.cell(index.row() + 1, index.column() + 1);
        if (!cell.node && cell.flags == 0) return {};
        return QString::fromStdString(treeCellText(m_db, m_tree->rules, cell));
    }
    case Qt::ForegroundRole:
        return treeCellHighlighted(m_db, m_tree->grid.cell(index.row() + 1, index.column() + 1))
                   ? highlightColour()
                   : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
    default:
        return {};
    }
}

void setUpTreeGrid(QTableView *grid) {
    grid->setShowGrid(false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Sections of one size: the headers keep no entry per column.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Names wider than the column go on at a blank on the next line (see
    // TreeCellDelegate).
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setItemDelegate(new TreeCellDelegate(grid));
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    grid->setPalette(palette);
    grid->hide();
}

void applyTreeFont(QTableView *grid, const std::string &fontName) {
    QFont font = grid->font();
    if (const std::optional<QString> family = installedFamily(fontName)) font.setFamily(*family);
    font.setPointSizeF(8.5);
    grid->setFont(font);
    const QFontMetrics metrics(font);
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setDefaultSectionSize(
        metrics.horizontalAdvance(QStringLiteral("----------------  ")));
    // Six lines, and two more for a name broken over two or three.
    grid->verticalHeader()->setDefaultSectionSize(8 * metrics.lineSpacing());
}

void selectTreeCell(QTableView *grid, int row, int column) {
    QAbstractItemModel *model = grid->model();
    if (!model || row < 1 || column < 1 || row > model->rowCount() ||
        column > model->columnCount())
        return;
    const QModelIndex index = model->index(row - 1, column - 1);
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace kinloft
