/*
 * Implements the session's user port with Qt widgets. Message, input, file and form dialogs first
 * build a NormalPointer, which brings the window up to date through the refresh callback and drops
 * the busy pointer until the dialog returns. The tree options, page setup, foreign name and
 * preview dialogs only refresh. All text passes through toQt so line breaks show as single breaks,
 * and message boxes get a spacer from fitCaption so their caption fits. The details box and the
 * connection window outlive a call; QPointer members let later calls reuse them while they exist
 * and see null once Qt has deleted them.
 */
#include "mainwindow/qt/qtsessionui.h"

#include "charts/qt/pagesetupdialog.h"
#include "charts/qt/printersurface.h"
#include "charts/qt/printpreviewdialog.h"
#include "charts/qt/treeoptionsdialog.h"
#include "forms/qt/foreignnamedialog.h"
#include "help/qt/helpmenu.h"
#include "mainwindow/qt/datecheckdialog.h"
#include "mainwindow/qt/headerform.h"
#include "mainwindow/qt/rangedialog.h"
#include "relations/qt/connectionwindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QSpacerItem>
#include <QFontMetrics>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace kinloft {

namespace {

// Line breaks come as CR LF, LF CR (two of them in a row make the gap
// between the paragraphs of a relationship message) or either alone; each
// is one line break on screen.
QString toQt(const std::string &text) {
    const QString in = QString::fromStdString(text);
    QString out;
    // The result is never longer than the input, since a pair of break characters shrinks to one.
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            out += c;
            continue;
        }
        out += QLatin1Char('\n');
        const QChar pair = c == QLatin1Char('\n') ? QLatin1Char('\r') : QLatin1Char('\n');
        // A CR directly followed by LF, or an LF directly followed by CR, is taken as one break,
        // but two LFs stay two: "a\r\n\r\nb" becomes "a\n\nb", and "a\n\nb" stays "a\n\nb".
        if (i + 1 < in.size() && in[i + 1] == pair) ++i;
    }
    return out;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::information:
        return QMessageBox::Information;
    case MessageIcon::warning:
        return QMessageBox::Warning;
    case MessageIcon::question:
        return QMessageBox::Question;
    case MessageIcon::critical:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer answer) {
    switch (answer) {
    case Answer::ok:
        return QMessageBox::Ok;
    case Answer::cancel:
        return QMessageBox::Cancel;
    case Answer::yes:
        return QMessageBox::Yes;
    case Answer::no:
        return QMessageBox::No;
    }
    // For a value outside the enumeration; box.button(NoButton) then finds no button and no
    // default is set.
    return QMessageBox::NoButton;
}

// Brings the window up to date and shows the normal pointer while a dialog
// is open. The busy pointer comes back afterwards when it was on, or always
// for the program's own forms, which show it as they close.
class NormalPointer {
public:
    // The busy state is read before setBusy(false) clears it; read afterwards, it would always be
    // false and the busy pointer would never come back.
    NormalPointer(QtSessionUi &ui, bool busyAfter) : m_ui(ui), m_busyAfter(busyAfter || ui.busy()) {
        m_ui.refresh();
        m_ui.setBusy(false);
    }
    ~NormalPointer() {
        if (m_busyAfter) m_ui.setBusy(true);
    }
    NormalPointer(const NormalPointer &) = delete;
    NormalPointer &operator=(const NormalPointer &) = delete;

private:
    QtSessionUi &m_ui;
    bool m_busyAfter;
};

} // namespace

QString qtFileFilter(const std::string &filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in name/patterns pairs; a trailing name with no pattern part is dropped. For
    // "Text (*.txt)|*.txt;*.doc|All|*.*" the result is "Text (*.txt *.doc);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('(')))
            name = name.left(name.lastIndexOf(QLatin1Char('('))).trimmed();
        // A pattern part that is empty or only separators still gives a usable filter.
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// Room in pixels for a window caption: its text, the icon and the buttons
// of the title bar.
int captionWidth(const QWidget &widget, const QString &caption) {
    return QFontMetrics(widget.font()).horizontalAdvance(caption) + 160;
}

// A message box at least as wide as its caption. The box sizes itself from
// its text, so the width is given as a spacer across its layout.
void fitCaption(QMessageBox &box) {
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    // A box whose layout is not a grid keeps the width it picked itself.
    if (!grid) return;
    // A zero-height spacer in a new bottom row spanning every column widens the box without adding
    // height.
    grid->addItem(new QSpacerItem(captionWidth(box, box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QtSessionUi::~QtSessionUi() {
    // Each setBusy(true) pushed one override cursor; it is popped here so the busy pointer does
    // not outlive the session.
    if (m_busy) QApplication::restoreOverrideCursor();
    // Without a parent window the connection window is ours.
    if (m_connection && m_connection->parent() == nullptr) delete m_connection;
}

Answer QtSessionUi::ask(const Question &question) {
    NormalPointer pointer(*this, false);
    // dialogParent puts the box over an open form rather than behind it.
    QMessageBox box(qtIcon(question.icon), toQt(question.title), toQt(question.text),
                    QMessageBox::NoButton, dialogParent());
    // Plain text, so characters such as '<' in names show as typed.
    box.setTextFormat(Qt::PlainText);
    switch (question.buttons) {
    case Buttons::ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::okCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::yesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::yesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // A default only when that button is among those shown; a default of yes on an ok-only box
    // gives no default.
    if (QAbstractButton *def = box.button(qtButton(question.defaultButton)))
        box.setDefaultButton(static_cast<QPushButton *>(def));
    fitCaption(box);
    box.exec();
    // With no button clicked, standardButton gives NoButton and the switch below chooses the
    // answer.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    switch (pressed) {
    case QMessageBox::Ok:
        return Answer::ok;
    case QMessageBox::Yes:
        return Answer::yes;
    case QMessageBox::No:
        return Answer::no;
    case QMessageBox::Cancel:
        return Answer::cancel;
    default:
        break;
    }
    // Closed without a button: the answer that does least.
    switch (question.buttons) {
    case Buttons::ok:
        return Answer::ok;
    case Buttons::yesNo:
        return Answer::no;
    case Buttons::okCancel:
    case Buttons::yesNoCancel:
        return Answer::cancel;
    }
    // Reached only for a value outside the enumeration.
    return Answer::cancel;
}

void QtSessionUi::tell(const Message &message) {
    NormalPointer pointer(*this, false);
    QMessageBox box(qtIcon(message.icon), toQt(message.title), toQt(message.text), QMessageBox::Ok,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    box.exec();
}

bool QtSessionUi::tellWithChoice(const Message &message, const std::string &choice) {
    NormalPointer pointer(*this, false);
    QMessageBox box(qtIcon(message.icon), toQt(message.title), toQt(message.text), QMessageBox::Ok,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *extra = box.addButton(toQt(choice), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    // Escape counts as O.K., so closing the box returns false.
    box.setEscapeButton(QMessageBox::Ok);
    fitCaption(box);
    box.exec();
    return box.clickedButton() == extra;
}

bool QtSessionUi::tellWithDetails(const Message &message, const std::string &details,
                                  const std::string &saveCaption) {
    NormalPointer pointer(*this, false);
    // A repeat call with the same text and details while the box is showing reuses it, so after a
    // save the same box waits for its next button.
    const bool same = m_detailsBox && m_detailsBox->isVisible() &&
                      m_detailsBox->text() == toQt(message.text) &&
                      m_detailsBox->detailedText() == toQt(details);
    if (!same) {
        // The old box deletes itself on close (WA_DeleteOnClose), and m_detailsBox becomes null.
        if (m_detailsBox) m_detailsBox->close();
        auto *box = new QMessageBox(qtIcon(message.icon), toQt(message.title),
                                    toQt(message.text), QMessageBox::Ok, m_parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        box->setObjectName("loadReport");
        box->setTextFormat(Qt::PlainText);
        box->setDetailedText(toQt(details));
        QPushButton *save = box->addButton(toQt(saveCaption), QMessageBox::ActionRole);
        save->setObjectName("saveDetails");
        // The save button is taken off the box's own handling, which
        // closes the box on any button.
        save->disconnect();
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        fitCaption(*box);
        m_detailsBox = box;
    }
    QMessageBox *box = m_detailsBox;
    // Looked up by name because a reused box was built in an earlier call.
    auto *save = box->findChild<QPushButton *>("saveDetails");
    bool saved = false;
    // A local loop rather than exec, so the box can stay open between calls. Both connections use
    // the loop as context, so they are dropped with it and a later click cannot reach this call's
    // finished locals.
    QEventLoop loop;
    QObject::connect(save, &QPushButton::clicked, &loop, [&] {
        saved = true;
        loop.quit();
    });
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    box->show();
    box->raise();
    box->activateWindow();
    loop.exec();
    // False when the box finished by O.K., Escape or its close button.
    return saved;
}

void QtSessionUi::showConnection(const ConnectionView &view) {
    refresh();
    // Made once and kept; later calls only give it a new view.
    if (!m_connection) {
        m_connection = new ConnectionWindow(m_parent);
        QObject::connect(m_connection, &ConnectionWindow::lineClicked, m_connection,
                         [this](int line, const QPoint &at) {
                             // The callback is looked up at click time, so one set after the
                             // window was made is still used.
                             if (m_connectionClick) m_connectionClick(line, at);
                         });
    }
    m_connection->setView(view);
    m_connection->show();
    m_connection->raise();
    m_connection->activateWindow();
}

ConnectionWindow *QtSessionUi::connectionWindow() const {
    return m_connection;
}

void QtSessionUi::closeConnection() {
    if (m_connection) m_connection->close();
}

std::optional<std::string> QtSessionUi::inputBox(const std::string &prompt,
                                                 const std::string &title,
                                                 const std::string &defaultAnswer) {
    NormalPointer pointer(*this, false);
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(toQt(title));
    dialog.setLabelText(toQt(prompt));
    dialog.setTextValue(toQt(defaultAnswer));
    // Wide enough for its caption, its prompt and the whole proposed answer.
    // The dialog sizes itself from its layout, so the width goes to the
    // text box it lays out.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        const QFontMetrics metrics(edit->font());
        // The widest of the proposed answer plus a margin, the prompt, the caption's room and a
        // 300-pixel floor, capped at 1200: an answer of 500 pixels, prompt of 400 and caption room
        // of 260 give 524.
        const int width = std::max({metrics.horizontalAdvance(toQt(defaultAnswer)) + 24,
                                    QFontMetrics(dialog.font()).horizontalAdvance(toQt(prompt)),
                                    captionWidth(dialog, toQt(title)), 300});
        edit->setMinimumWidth(std::min(width, 1200));
    }
    // Cancel or closing gives nullopt, which differs from an accepted empty answer "".
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<std::string> QtSessionUi::openFileDialog(const std::string &filter) {
    NormalPointer pointer(*this, false);
    const QString path =
        QFileDialog::getOpenFileName(m_parent, QString(), QString(), qtFileFilter(filter));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtSessionUi::saveFileDialog(const std::string &filter,
                                                       const std::string &proposedName) {
    NormalPointer pointer(*this, false);
    // The save itself asks before it replaces a file.
    const QString path =
        QFileDialog::getSaveFileName(m_parent, QString(), toQt(proposedName), qtFileFilter(filter),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

HeaderTexts QtSessionUi::headerForm(const HeaderTexts &current) {
    NormalPointer pointer(*this, true);
    HeaderForm form(current, m_parent);
    form.exec();
    // The result of exec is not looked at; whatever texts the form holds when it closes are
    // returned.
    return form.texts();
}

DateCheckAnswer QtSessionUi::askDate(const DateQuestion &question) {
    NormalPointer pointer(*this, true);
    DateCheckDialog dialog(question, m_parent);
    dialog.exec();
    return dialog.answer();
}

std::string QtSessionUi::chooseListRange(RangeForm form, const std::string &current,
                                         const std::array<bool, 7> &enabled) {
    NormalPointer pointer(*this, true);
    RangeDialog dialog(form, current, enabled, m_parent);
    dialog.exec();
    return dialog.chosenRange();
}

void QtSessionUi::setBusy(bool busy) {
    // The check keeps Qt's override cursor stack balanced: two setBusy(true) calls push one
    // cursor, so one setBusy(false) removes it.
    if (busy == m_busy) return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool QtSessionUi::treeOptionsDialog(TreeOptionsForm &form) {
    refresh();
    TreeOptionsDialog dialog(form, *this, m_parent);
    fillHelpMenu(&dialog, "mnuopthelp");
    return dialog.exec() == QDialog::Accepted;
}

PageSetupEnd QtSessionUi::pageSetupDialog(PageSetupForm &form) {
    refresh();
    PageSetupDialog dialog(form, *this, m_parent);
    fillHelpMenu(&dialog, "mnusettingshelp");
    // A cancelled or closed dialog is not asked for its end.
    if (dialog.exec() != QDialog::Accepted) return PageSetupEnd::cancel;
    return dialog.end();
}

bool QtSessionUi::foreignNameDialog(ForeignNameForm &form) {
    refresh();
    ForeignNameDialog dialog(form, *this, *this, m_parent);
    fillHelpMenu(&dialog, "mnuhebhelp");
    return dialog.exec() == QDialog::Accepted;
}

void QtSessionUi::printerSetupDialog() {
    // Does nothing when the window set no printer setup.
    if (m_printerSetup) m_printerSetup();
}

bool QtSessionUi::previewPrintout(PageSurface &printer) {
    refresh();
    // Only the printer's own pages can be shown; any other surface prints.
    auto *pages = dynamic_cast<PrinterSurface *>(&printer);
    // True lets the caller go on and print without a preview.
    if (!pages) return true;
    PrintPreviewDialog dialog(*pages, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtSessionUi::yieldToUi() {
    // A printout yields before every entry or cell: the window is drawn
    // again at most every 40 ms, its events are taken every time.
    if (!m_lastYieldRefresh.isValid() || m_lastYieldRefresh.elapsed() >= 40) {
        refresh();
        m_lastYieldRefresh.start();
    }
    QCoreApplication::processEvents();
}

QWidget *QtSessionUi::dialogParent() const {
    QWidget *active = QApplication::activeWindow();
    // The active window is used only when it is a direct child of the main window, such as an open
    // form; otherwise the box goes over the main window, or has no parent when none was set.
    if (active && m_parent && active != m_parent && active->parentWidget() == m_parent) return active;
    return m_parent;
}

void QtSessionUi::showForm(FormWindow window, FormPlacement placement) {
    if (m_forms) m_forms->showForm(window, placement);
}

void QtSessionUi::refreshForm(FormWindow window) {
    if (m_forms) m_forms->refreshForm(window);
}

void QtSessionUi::hideForm(FormWindow window) {
    if (m_forms) m_forms->hideForm(window);
}

void QtSessionUi::refresh() {
    if (m_refresh) m_refresh();
}

} // namespace kinloft
