/*
 * Gives the data-entry windows their common behaviour and the helpers they share. Escape (through
 * reject) and the frame's close button never close the window: both emit the window's cancel
 * command, and the receiver decides what to do. An event filter on the window and on every child
 * that exists when takeShortcuts runs catches exact Ctrl+A to Ctrl+Z before the controls see it.
 * It turns mapped keys into commands and passes the others to the virtual shortcut(). The box and
 * list helpers skip writes when the control already holds the same text, so the user's caret,
 * selection and scroll position are kept.
 */
#include "forms/qt/formwindow.h"

#include "core/qt/windows.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVariant>

#include <algorithm>

namespace kinloft {

FormWindowBase::FormWindowBase(const char *objectName, FormCommand cancel, QWidget *parent)
    : QDialog(parent, kFormWithoutControlBox),
      m_cancel(cancel) {
    setObjectName(QString::fromUtf8(objectName));
    setModal(false);
}

// QDialog::reject is not called, so Escape leaves the window open.
void FormWindowBase::reject() {
    emit command(m_cancel);
}

void FormWindowBase::closeEvent(QCloseEvent *event) {
    // The window manager's close is the form's Cancel; the engine hides it.
    event->ignore();
    emit command(m_cancel);
}

bool FormWindowBase::event(QEvent *event) {
    // WindowActivate is not reported while load() is filling the controls or while the window is
    // hidden.
    if (event->type() == QEvent::WindowActivate && !m_loading && isVisible()) emit activated();
    return QDialog::event(event);
}

// Widgets created after this call get no filter.
void FormWindowBase::takeShortcuts(std::map<int, FormCommand> shortcuts) {
    m_shortcuts = std::move(shortcuts);
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// By default no other Ctrl+letter is handled, so the key goes on to the controls.
bool FormWindowBase::shortcut(int) {
    return false;
}

bool FormWindowBase::eventFilter(QObject *watched, QEvent *event) {
    // The form sees its Ctrl+letter keys before its controls do.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && key->key() >= Qt::Key_A &&
            key->key() <= Qt::Key_Z) {
            const auto found = m_shortcuts.find(key->key());
            const bool known = found != m_shortcuts.end();
            if (event->type() == QEvent::ShortcutOverride) {
                if (known) event->accept();
                return false;
            }
            if (known) {
                emit command(found->second);
                return true;
            }
            if (shortcut(key->key())) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

namespace {
constexpr const char *kFieldWidth = "fieldWidth";
} // namespace

// The width is kept as a dynamic property so that setBoxText can widen the limit for characters
// outside the BMP.
void setFieldWidth(QLineEdit *box, std::size_t width) {
    box->setProperty(kFieldWidth, static_cast<int>(width));
    box->setMaxLength(static_cast<int>(width));
}

void setBoxText(QLineEdit *box, const std::string &text) {
    const QString value = QString::fromStdString(text);
    // The box's length counts UTF-16 units and the field's characters: the
    // first `width` characters of the text fit, whatever plane they are in.
    if (const QVariant width = box->property(kFieldWidth); width.isValid()) {
        // Example: width 3 and the text "a😀bc". The loop counts a as 1 unit, the emoji as 2 (3 so
        // far) and b as 1 (4 so far). The limit becomes max(3, 4) = 4, so three characters fit.
        qsizetype units = 0;
        for (int characters = 0; units < value.size() && characters < width.toInt(); ++characters)
            units += value.at(units).isHighSurrogate() && units + 1 < value.size() ? 2 : 1;
        box->setMaxLength(std::max(width.toInt(), static_cast<int>(units)));
    }
    // An equal text is not set again, so the caret and selection the user left stay where they
    // are.
    if (box->text() == value) return;
    box->setText(value);
    // A text longer than the box shows its beginning.
    box->setCursorPosition(0);
}

void setBoxText(QPlainTextEdit *box, const std::string &text) {
    const QString value = QString::fromStdString(text);
    // The box's newlines are compared as blanks, so a note the user broke into lines is not
    // rewritten when only its breaks differ.
    if (box->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')) != value)
        box->setPlainText(value);
}

std::string boxText(const QLineEdit *box) {
    return box->text().toStdString();
}

std::string boxText(const QPlainTextEdit *box) {
    // A note is one text in the file: a line typed on the form ends in a blank.
    return box->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
}

// The list is rebuilt only when the count or any line differs, which keeps its scroll position
// otherwise. A selected value of -1 or one past the end clears both the selection and the current
// item.
void setListLines(QListWidget *list, const std::vector<std::string> &lines, int selected) {
    bool same = list->count() == static_cast<int>(lines.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == QString::fromStdString(lines[static_cast<std::size_t>(i)]);
    if (!same) {
        list->clear();
        for (const std::string &line : lines)
            list->addItem(QString::fromStdString(line));
    }
    if (selected >= 0 && selected < list->count()) {
        list->setCurrentRow(selected);
    } else {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

int selectedLine(const QListWidget *list) {
    const QList<QListWidgetItem *> items = list->selectedItems();
    // With several items selected, this gives the row of the first one in selectedItems().
    return items.isEmpty() ? -1 : list->row(items.front());
}

// The families are tried in the order written and matched to installed names without regard to
// case, using the installed spelling. If none is found, the system's fixed-pitch font is used,
// also at 9.75 points.
QFont fixedPitchListFont() {
    for (const char *family : {"Courier", "DejaVu Sans Mono", "Liberation Mono", "Courier New"}) {
        for (const QString &installed : QFontDatabase::families())
            if (installed.compare(QLatin1String(family), Qt::CaseInsensitive) == 0) {
                QFont font(installed);
                font.setPointSizeF(9.75);
                return font;
            }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.75);
    return font;
}

} // namespace kinloft
