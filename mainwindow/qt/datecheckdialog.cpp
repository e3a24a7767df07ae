/*
 * Shows a modal dialog that puts a question about a date, with an editable copy of the text, and
 * records the user's answer. Each of the three buttons stores its choice together with the text as
 * it stands, then closes the dialog as accepted. Escape maps to the accept choice and Enter in the
 * text box maps to retry, so every way out goes through choose and fills m_answer the same way.
 */
#include "mainwindow/qt/datecheckdialog.h"

#include "help/qt/helpmenu.h"
#include "core/qt/windows.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinloft {

DateCheckDialog::DateCheckDialog(const DateQuestion &question, QWidget *parent)
    : QDialog(parent, kFormWithoutControlBox) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QString::fromStdString(question.caption));
    setModal(true);
    m_answer.text = question.text;

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menubar"));
    auto *help = menuBar->addMenu(QString::fromUtf8(kDateHelpMenu));
    help->setObjectName(QStringLiteral("mnudatehelp"));
    fillHelpMenu(this, "mnudatehelp");

    const QFontMetrics metrics(font());
    // The question label and the text box share this width of sixty 'x' advances in the dialog
    // font.
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 60;

    QString questionText = QString::fromStdString(question.question);
    // Windows line ends become single newlines before the label wraps the text.
    questionText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    auto *questionLabel = new QLabel(questionText, this);
    questionLabel->setObjectName(QStringLiteral("Label1"));
    questionLabel->setTextFormat(Qt::PlainText);
    questionLabel->setWordWrap(true);
    questionLabel->setFixedWidth(width);

    auto *promptLabel = new QLabel(QString::fromStdString(question.prompt), this);
    promptLabel->setObjectName(QStringLiteral("Label2"));
    promptLabel->setTextFormat(Qt::PlainText);

    m_text = new QPlainTextEdit(QString::fromStdString(question.text), this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setTabChangesFocus(true);
    // The height fits three text lines plus a fixed margin.
    m_text->setFixedSize(width, metrics.lineSpacing() * 3 + 12);
    // The filter lets eventFilter catch Enter before the text box turns it into a new line.
    m_text->installEventFilter(this);
    promptLabel->setBuddy(m_text);

    // Each button is tied to its choice. The object-name suffixes do not follow the left-to-right
    // order: retry, shown first, is Command1_1.
    auto makeButton = [&](const char *name, const char *caption, DateCheckChoice choice) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromUtf8(name));
        connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        return button;
    };
    QPushButton *retry = makeButton("Command1_1", kDateCheckRetryButton, DateCheckChoice::retry);
    QPushButton *accept = makeButton("Command1_0", kDateCheckAcceptButton, DateCheckChoice::accept);
    QPushButton *transfer =
        makeButton("Command1_2", kDateCheckTransferButton, DateCheckChoice::transfer);
    // Retry is the default button, so it is the one that Enter stands for in eventFilter.
    retry->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(retry);
    buttons->addWidget(accept);
    buttons->addWidget(transfer);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(questionLabel);
    layout->addSpacing(6);
    layout->addWidget(promptLabel);
    layout->addWidget(m_text);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_text->setFocus();
    // The cursor starts at the end of the existing text, ready for editing.
    m_text->moveCursor(QTextCursor::End);
}

void DateCheckDialog::choose(DateCheckChoice choice) {
    m_answer.choice = choice;
    // The text is read when the button is pressed, so any edits go with every choice, accept
    // included.
    m_answer.text = m_text->toPlainText().toStdString();
    accept();
}

// Escape answers "Accept anyway"; the frame has no close box.
void DateCheckDialog::reject() {
    choose(DateCheckChoice::accept);
}

// Enter in the text box presses the default button rather than starting a
// new line.
bool DateCheckDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Enter is not caught here and is left to the text box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier)) {
            choose(DateCheckChoice::retry);
            // Returning true consumes the key, so the text box never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kinloft
