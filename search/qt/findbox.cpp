/*
 * A floating frame with a caption, a text field, a status line and a result list. Every change to
 * the text runs search, which asks the Finder for results and refills the list. m_numbers is kept
 * row for row with the list, so pick turns a row into an individual number and reports it through
 * onPick with the row's screen position. Keys are caught on the text field by eventFilter, and the
 * box hides itself when focus leaves it.
 */
#include "search/qt/findbox.h"

#include "search/searchtexts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kinloft {

namespace {

QString qt(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kVisibleRows = 14;

} // namespace

FindBox::FindBox(Finder finder, QWidget *parent) : QFrame(parent), m_finder(std::move(finder)) {
    setObjectName(QStringLiteral("findBox"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    auto *caption = new QLabel(qt(kFindCaption), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(qt(kFindPrompt));
    m_text->setClearButtonEnabled(true);
    layout->addWidget(m_text);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("findStatus"));
    layout->addWidget(m_status);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("findList"));
    // The keys stay with the text field; the list follows them.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_list);
    hide();

    // textChanged fires on every edit, clearing included, so the list always follows the field.
    connect(m_text, &QLineEdit::textChanged, this, [this] { search(); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(m_list->row(item)); });
    m_text->installEventFilter(this);
    // The box goes when the keyboard goes elsewhere (a click on the lists).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The box hides only when focus moves to a widget outside it; focus going nowhere (now
        // null) leaves it open.
        if (isVisible() && now && now != m_text && !isAncestorOf(now)) hide();
    });
}

void FindBox::open(const QRect &area, const QFont &font) {
    m_list->setFont(font);
    const QFontMetrics metrics(font);
    const int rowHeight = metrics.height() + 2;
    // The width aims at 72 'M's plus 40 pixels, limited to the area less 24 and never under 200.
    // With a 300-pixel area it is max(200, min(276, lineWidth)).
    const int lineWidth = metrics.horizontalAdvance(QString(72, QLatin1Char('M'))) + 40;
    const int width = std::max(200, std::min(area.width() - 24, lineWidth));
    m_list->setFixedHeight(rowHeight * kVisibleRows + 4);
    adjustSize();
    // The list height is fixed first so sizeHint includes all 14 rows. The box height is then
    // capped at the area less 12, but never below 120.
    const int height = std::min(sizeHint().height(), std::max(120, area.height() - 12));
    setGeometry(area.left() + (area.width() - width) / 2, area.top() + 6, width, height);
    // The earlier focus is recorded only when the box was hidden, and never a widget inside the
    // box, so dismiss cannot hand focus back to the box itself.
    if (!isVisible()) {
        QWidget *focused = QApplication::focusWidget();
        m_focusBefore = focused && !isAncestorOf(focused) ? focused : nullptr;
    }
    show();
    raise();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
    search();
}

void FindBox::search() {
    const std::string text = m_text->text().toStdString();
    m_list->clear();
    m_numbers.clear();
    // Blank or whitespace-only text shows the prompt without calling the finder. The list and
    // numbers are already empty by this point.
    if (m_text->text().trimmed().isEmpty()) {
        m_status->setText(qt(kFindPrompt));
        return;
    }
    const FindResult result = m_finder ? m_finder(text) : FindResult{};
    for (const FoundPerson &found : result.people) {
        auto *item = new QListWidgetItem(qt(found.line), m_list);
        if (found.kind == MatchKind::sound) {
            QFont italic = m_list->font();
            italic.setItalic(true);
            item->setFont(italic);
        }
        m_numbers.push_back(found.number);
    }
    // A total of zero shows noMatchText with the raw text; otherwise the count is shown against
    // the number of people returned.
    m_status->setText(result.total == 0 ? qt(noMatchText(text))
                                        : qt(matchCountText(result.total, result.people.size())));
    // The first row is selected so Enter picks it at once.
    if (!m_numbers.empty()) m_list->setCurrentRow(0);
}

void FindBox::moveSelection(int by) {
    if (m_numbers.empty()) return;
    const int last = static_cast<int>(m_numbers.size()) - 1;
    // Clamped at both ends: PageDown on a short list stops at the last row, and from no current
    // row (-1), Down gives row 0.
    m_list->setCurrentRow(std::clamp(m_list->currentRow() + by, 0, last));
}

void FindBox::pick(int row) {
    if (row < 0 || row >= static_cast<int>(m_numbers.size())) return;
    const std::int16_t person = m_numbers[static_cast<std::size_t>(row)];
    // The screen position is taken before dismiss hides the list, and onPick is called only after
    // the box is gone.
    const QRect line = m_list->visualItemRect(m_list->item(row));
    const QPoint at = m_list->viewport()->mapToGlobal(line.bottomLeft() + QPoint(24, 0));
    dismiss();
    if (onPick) onPick(person, at);
}

void FindBox::dismiss() {
    hide();
    // m_focusBefore is a QPointer, so a widget destroyed meanwhile reads as null and is skipped.
    if (m_focusBefore && m_focusBefore->isVisible()) m_focusBefore->setFocus(Qt::OtherFocusReason);
}

bool FindBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Handled keys return true so the field does not act on them too. PageUp and PageDown move
        // 13 rows, one fewer than the rows shown.
        switch (key->key()) {
        case Qt::Key_Down:
            moveSelection(1);
            return true;
        case Qt::Key_Up:
            moveSelection(-1);
            return true;
        case Qt::Key_PageDown:
            moveSelection(kVisibleRows - 1);
            return true;
        case Qt::Key_PageUp:
            moveSelection(1 - kVisibleRows);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pick(m_list->currentRow());
            return true;
        case Qt::Key_Escape:
            dismiss();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

QAction *addFindPersonItem(QMenu *actions, QWidget *owner) {
    auto *item = new QAction(QStringLiteral("Find &person ..."), owner);
    item->setObjectName(QStringLiteral("mnupaffind"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    const QList<QAction *> items = actions->actions();
    QAction *before = nullptr;
    // The item goes before whatever follows "mnupafrel", which puts it right after that item. When
    // that item is missing or last, before stays null and insertAction appends at the end.
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i]->objectName() == QLatin1String("mnupafrel")) before = items[i + 1];
    actions->insertAction(before, item);
    return item;
}

} // namespace kinloft
