#include "mainwindow/qt/treegrid.h"

#include "charts/familytree.h"
#include "charts/pageframe.h"
#include "charts/qt/paintersurface.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace kinloft {

namespace {

// The highlight tag's colour on screen: palette colour 9, light blue.
QColor highlightColour() {
    const Rgb rgb = paletteColour(9);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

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
    // Names wider than the column go on at a blank on the next line.
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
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
