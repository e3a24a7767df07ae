#pragma once
// The family tree grid (Grid2): a table model over the engine's sparse cell
// grid that makes each cell's text when the view asks for it, so the
// window holds nothing per cell, however many rows and columns the tree has.

#include "core/database.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include <memory>
#include <string>

class QFontMetrics;
class QTableView;

namespace kinloft {

struct FamilyTree;

class TreeGridModel : public QAbstractTableModel {
public:
    TreeGridModel(const Database &db, QObject *parent = nullptr);

    // The tree on show (none: an empty grid).
    void setTree(std::shared_ptr<const FamilyTree> tree);
    const FamilyTree *tree() const { return m_tree.get(); }
    // Highlight tags changed: the cells' colours are read again.
    void refreshColours();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Database &m_db;
    std::shared_ptr<const FamilyTree> m_tree;
};

// The lines a cell shows, `width` pixels wide and `capacity` lines high:
// the name broken at blanks to fit, a word or a name too long for the room
// ending in an ellipsis, the connector to the children down to the bottom.
using TreeCellLines = QStringList;
TreeCellLines treeCellLines(const QString &text, const QFontMetrics &metrics, int width,
                            int capacity);

// The grid's looks: no grid lines, no headers, cells of one fixed size.
void setUpTreeGrid(QTableView *grid);
// The screen font of the charts (`fontName` when installed) at 8.5 points;
// columns as wide as "----------------  ", rows eight lines high (the
// six of a cell, with room for a name broken at its blanks).
void applyTreeFont(QTableView *grid, const std::string &fontName);
// Selects the cell (row and column from 1) and brings it into view.
void selectTreeCell(QTableView *grid, int row, int column);

} // namespace kinloft
