/*
 * Builds the candidate picker window: a fixed-pitch list above five buttons, each of which emits
 * one FormCommand when clicked, while a changed list selection or a double-click emits its own
 * command. load copies the engine's CandidatePicker into the title, captions, visibility and
 * selected line, with m_loading set so that the selection it sets is not reported as a click. save
 * gives back only the selected line. The list takes the focus each time the window is activated.
 */
#include "forms/qt/pickerwindow.h"

#include "forms/formtexts.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// Buttons are made without auto-default, so only the one given setDefault (Command1) answers
// Enter.
QPushButton *button(QWidget *parent, const char *name) {
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

PickerWindow::PickerWindow(QWidget *parent)
    : FormWindowBase("Form9", FormCommand::pickerCancel, parent) {
    Controls &ui = m_ui;
    auto *outer = new QVBoxLayout(this);
    ui.menuBar = new QMenuBar(this);
    ui.mnuhelp9 = ui.menuBar->addMenu(QString::fromUtf8(kHelpMenu));
    ui.mnuhelp9->setObjectName(QStringLiteral("mnuhelp9"));
    // Its items are the help texts' (the main window adds them).
    outer->setMenuBar(ui.menuBar);

    ui.List1 = new QListWidget(this);
    ui.List1->setObjectName(QStringLiteral("List1"));
    ui.List1->setFont(fixedPitchListFont());
    const QFontMetrics metrics(ui.List1->font());
    // Room for 42 characters of the fixed-pitch font plus 24 pixels of margin; the height shows 16
    // lines.
    ui.List1->setMinimumWidth(metrics.horizontalAdvance(QString(42, QLatin1Char('M'))) + 24);
    ui.List1->setMinimumHeight(metrics.height() * 16);
    outer->addWidget(ui.List1, 1);

    ui.Command1 = button(this, "Command1");
    ui.Command1->setDefault(true);
    ui.Command3 = button(this, "Command3");
    ui.Command4 = button(this, "Command4");
    ui.cmdenterind = button(this, "cmdenterind");
    ui.Command2 = button(this, "Command2");
    ui.Command2->setText(QString::fromUtf8(kFormCancel));
    for (QPushButton *b : {ui.Command1, ui.Command3, ui.Command4, ui.cmdenterind, ui.Command2})
        outer->addWidget(b);

    // Each button emits exactly one command; the inner lambda keeps its own copy of the command.
    auto send = [this](QPushButton *b, FormCommand c) {
        connect(b, &QPushButton::clicked, this, [this, c] { emit command(c); });
    };
    send(ui.Command1, FormCommand::pickerLink);
    send(ui.Command3, FormCommand::pickerNameUnknown);
    send(ui.Command4, FormCommand::pickerAssumed);
    send(ui.cmdenterind, FormCommand::pickerEnterNew);
    send(ui.Command2, FormCommand::pickerCancel);
    // The selection, not the current row, is what a click changes last: the
    // link button follows it at once, by mouse or by keyboard.
    connect(ui.List1, &QListWidget::itemSelectionChanged, this, [this] {
        // No click is reported while load fills the list, or when the change leaves no line
        // selected (selectedLine below 0).
        if (!m_loading && selectedLine(m_ui.List1) >= 0) emit command(FormCommand::pickerLineClick);
    });
    connect(ui.List1, &QListWidget::itemDoubleClicked, this,
            [this] { emit command(FormCommand::pickerLineDoubleClick); });
    // The list has the focus whenever the window becomes active.
    connect(this, &FormWindowBase::activated, ui.List1, qOverload<>(&QWidget::setFocus));
    setTabOrder(ui.List1, ui.Command1);
    setTabOrder(ui.Command1, ui.Command3);
    setTabOrder(ui.Command3, ui.Command4);
    setTabOrder(ui.Command4, ui.cmdenterind);
    setTabOrder(ui.cmdenterind, ui.Command2);
}

void PickerWindow::load(const CandidatePicker &picker) {
    // The flag covers the whole load, because setListLines changes the selection and would
    // otherwise emit pickerLineClick.
    m_loading = true;
    Controls &ui = m_ui;
    setWindowTitle(QString::fromStdString(picker.caption));
    setListLines(ui.List1, picker.lines, picker.selected);
    ui.Command1->setText(QString::fromStdString(picker.linkCaption));
    ui.Command1->setEnabled(picker.linkEnabled);
    ui.Command3->setText(QString::fromStdString(picker.unknownCaption));
    ui.Command3->setVisible(picker.unknownVisible);
    ui.Command4->setText(QString::fromStdString(picker.assumedCaption));
    ui.Command4->setVisible(picker.assumedVisible);
    // Command4 is enabled exactly when it is shown; Command1's enabled state comes from
    // linkEnabled, and Command3 is only shown or hidden.
    ui.Command4->setEnabled(picker.assumedVisible);
    ui.cmdenterind->setText(QString::fromStdString(picker.enterCaption));
    m_loading = false;
}

// Only the selected line goes back to the engine; captions and flags are never edited in this
// window.
void PickerWindow::save(CandidatePicker &picker) const {
    picker.selected = selectedLine(m_ui.List1);
}

} // namespace kinloft
