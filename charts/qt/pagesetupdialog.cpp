/*
 * Builds the page setup dialog over a PageSetupForm, which holds every value the dialog shows:
 * margin texts, font sizes, the font list and choice, the two samples, the size estimate and the
 * colour choices. Each widget signal calls one form method and then showForm. showForm copies the
 * form back into the widgets and calls no form method, so changes flow from widget to form to
 * widgets. The colour squares are plain labels whose presses arrive through eventFilter. The
 * dialog closes by accept, with m_end set to ok or printerSetup, or by reject on Cancel.
 */
#include "charts/qt/pagesetupdialog.h"

#include "core/qt/windows.h"

#include "charts/qt/paintersurface.h"
#include "charts/qt/updown.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// Object names of the squares in each colour row: the row's name with the square's number 0 to 6
// appended, as "lbltitle3".
constexpr const char *kRowNames[3] = {"lbltitle", "lblmain", "lblhigh"};
constexpr const char *kRowCaptions[3] = {"Titles / lines", "Main Text", "Highlights"};
constexpr const char *kRowLabelNames[3] = {"Label14", "Label15", "Label16"};
constexpr const char *kMarginCaptions[4] = {"Left Margin", "Top Margin", "Right Margin",
                                            "Bottom Margin"};
// A square of the normal size and an enlarged one, in pixels (200 and 260
// twips high).
constexpr QSize kSquare(18, 13);
// The chosen square is only taller. Squares sit at the bottom of their cells, so it grows upwards.
constexpr QSize kSquareChosen(18, 17);

QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

QColor colour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QLabel *label(const char *name, const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

QLineEdit *numberBox(const char *name, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    // Wide enough for six digits plus 12 px.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    return box;
}

QPushButton *button(const char *name, const char *text, const char *toolTip, QWidget *parent) {
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    // A null toolTip leaves the button without one.
    if (toolTip) b->setToolTip(QString::fromUtf8(toolTip));
    return b;
}

void setTextColour(QLabel *label, Rgb rgb) {
    QPalette palette = label->palette();
    // WindowText is the role a QLabel draws its text in.
    palette.setColor(QPalette::WindowText, colour(rgb));
    label->setPalette(palette);
}

} // namespace

PageSetupDialog::PageSetupDialog(PageSetupForm &form, Prompter &ui, QWidget *parent)
    : QDialog(parent, kDialogWithCloseButton), m_form(form), m_ui(ui) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QString::fromUtf8(kPageSetupCaption));

    std::vector<std::string> fonts;
    for (const QString &family : QFontDatabase::families()) fonts.push_back(family.toStdString());
    // The form gets the families before the list is filled from m_form.fonts, so a list row and a
    // form index name the same font.
    m_form.setFonts(std::move(fonts));

    auto *layout = new QVBoxLayout(this);
    // The Help menu; its items are the help texts' (the window that opens
    // the dialog adds them).
    auto *menuBar = new QMenuBar(this);
    menuBar->addMenu(QStringLiteral("&Help"))->setObjectName(QStringLiteral("mnusettingshelp"));
    layout->setMenuBar(menuBar);
    QLabel *instruction = label(
        "Label1",
        QStringLiteral("Select your margins either by clicking on one of the pre-defined buttons, "
                       "or by typing values directly in the boxes"),
        this);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    // Margins: the presets and the four boxes.
    auto *marginRow = new QHBoxLayout;
    struct Preset {
        const char *name;
        const char *text;
        MarginPreset preset;
    };
    const auto presetFrame = [&](const char *frameName, const char *toolTip, const char *headName,
                                 const char *heading, std::initializer_list<Preset> presets) {
        auto *frame = new QGroupBox(this);
        frame->setObjectName(QString::fromUtf8(frameName));
        frame->setToolTip(QString::fromUtf8(toolTip));
        auto *column = new QVBoxLayout(frame);
        column->addWidget(label(headName, QString::fromUtf8(heading), frame));
        for (const Preset &p : presets) {
            QPushButton *b = button(p.name, p.text, nullptr, frame);
            column->addWidget(b);
            // The preset is copied into the lambda, because the initializer list ends with this
            // call. After the form applies it, showForm writes the four margins and the focus
            // moves to O.K.
            const MarginPreset which = p.preset;
            connect(b, &QPushButton::clicked, this, [this, which] {
                m_form.preset(which);
                showForm();
                m_ok->setFocus();
            });
        }
        marginRow->addWidget(frame);
    };
    presetFrame("Frame2", "Preset margins for single sheet printing", "Label9",
                "Single Sheet Margins",
                {{"Command5", "Zero ", MarginPreset::sheetZero},
                 {"Command6", "0.5\" (12mm) ", MarginPreset::sheetHalfInch},
                 {"Command3", "0.8\" (20mm) ", MarginPreset::sheetEightTenths}});
    presetFrame("Frame3", "Preset margins for continuous listing paper", "Label10",
                "Continuous Form Margins",
                {{"Command8", "Zero", MarginPreset::formZero},
                 {"Command7", "0.5\" (12mm)", MarginPreset::formHalfInch},
                 {"Command4", "0.8\" (20mm)", MarginPreset::formEightTenths}});
    auto *custom = new QGroupBox(this);
    custom->setObjectName(QStringLiteral("Frame1"));
    custom->setToolTip(QStringLiteral("Custom size margins"));
    auto *boxes = new QGridLayout(custom);
    // The box index becomes a MarginBox and indexes both m_margins and m_form.margins, so the
    // order left, top, right, bottom is shared by all three.
    for (int box = 0; box < 4; ++box) {
        boxes->addWidget(new QLabel(QString::fromUtf8(kMarginCaptions[box]), custom), box, 0);
        QLineEdit *edit = numberBox(("Text" + std::to_string(box + 1)).c_str(), custom);
        m_margins[static_cast<std::size_t>(box)] = edit;
        boxes->addWidget(edit, box, 1);
        boxes->addWidget(new QLabel(QStringLiteral("inches"), custom), box, 2);
        // textEdited comes only from typing, not from setText, so showForm writing the boxes does
        // not feed back into the form.
        connect(edit, &QLineEdit::textEdited, this, [this, box](const QString &text) {
            m_form.typeMargin(static_cast<MarginBox>(box), text.toStdString());
            showForm();
        });
    }
    marginRow->addWidget(custom);
    layout->addLayout(marginRow);

    QLabel *fontInstruction =
        label("Label6",
              QStringLiteral("Select the font for charts and trees from the list, and then select "
                             "the font sizes and colours to be used for chart and tree titles and "
                             "the main body text"),
              this);
    fontInstruction->setWordWrap(true);
    layout->addWidget(fontInstruction);

    // Fonts, sizes and samples.
    auto *fontRow = new QHBoxLayout;
    m_fonts = new QListWidget(this);
    m_fonts->setObjectName(QStringLiteral("List1"));
    m_fonts->setToolTip(QStringLiteral("Choose new font from list"));
    for (const std::string &name : m_form.fonts) m_fonts->addItem(qt(name));
    m_fonts->setMinimumHeight(160);
    // Wide enough for 16 letters M.
    m_fonts->setMinimumWidth(m_fonts->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    fontRow->addWidget(m_fonts, 2);
    auto *sizes = new QGridLayout;
    sizes->addWidget(label("Label12", QStringLiteral("Current Font:"), this), 0, 0);
    m_currentFont = label("Label13", QString(), this);
    sizes->addWidget(m_currentFont, 0, 1, 1, 3);
    m_titleSample = label("Label7", QStringLiteral("Tree Title"), this);
    m_mainSample = label("Label8", QStringLiteral("Family Member Names"), this);
    m_titleSize = numberBox("Text5", this);
    m_mainSize = numberBox("Text6", this);
    auto *upDown1 = new UpDown(QStringLiteral("UpDown1"), this);
    auto *upDown2 = new UpDown(QStringLiteral("UpDown2"), this);
    sizes->addWidget(m_titleSize, 1, 0);
    sizes->addWidget(upDown1, 1, 1);
    sizes->addWidget(m_titleSample, 1, 2);
    sizes->addWidget(m_mainSize, 2, 0);
    sizes->addWidget(upDown2, 2, 1);
    sizes->addWidget(m_mainSample, 2, 2);
    m_estimate = label("Label17", QString(), this);
    sizes->addWidget(m_estimate, 3, 2);
    sizes->setColumnStretch(2, 1);
    // Fixed heights leave room for the samples at larger point sizes.
    sizes->setRowMinimumHeight(1, 56);
    sizes->setRowMinimumHeight(2, 40);
    fontRow->addLayout(sizes, 3);
    layout->addLayout(fontRow);

    // Colours.
    auto *colours = new QGroupBox(this);
    colours->setObjectName(QStringLiteral("Frame4"));
    colours->setToolTip(QStringLiteral("Click on squares to set printout colours"));
    auto *colourGrid = new QGridLayout(colours);
    m_allBlack = new QRadioButton(QStringLiteral("All Black"), colours);
    m_allBlack->setObjectName(QStringLiteral("Option1"));
    m_colours = new QRadioButton(QStringLiteral("Colours"), colours);
    m_colours->setObjectName(QStringLiteral("Option2"));
    colourGrid->addWidget(m_allBlack, 0, 0);
    colourGrid->addWidget(m_colours, 1, 0);
    for (int row = 0; row < 3; ++row) {
        QLabel *caption = label(kRowLabelNames[row], QString::fromUtf8(kRowCaptions[row]), colours);
        m_rowLabels[static_cast<std::size_t>(row)] = caption;
        colourGrid->addWidget(caption, row, 1);
        for (int number = 0; number < 7; ++number) {
            auto *square = new QLabel(colours);
            square->setObjectName(QString::fromUtf8(kRowNames[row]) + QString::number(number));
            square->setAutoFillBackground(true);
            square->setFrameShape(QFrame::Box);
            QPalette palette = square->palette();
            // Each column has one colour in all three rows, given by squareColour of its number.
            palette.setColor(QPalette::Window, colour(squareColour(number)));
            square->setPalette(palette);
            square->setCursor(Qt::PointingHandCursor);
            // Presses on the square reach eventFilter.
            square->installEventFilter(this);
            m_squares[static_cast<std::size_t>(row)][static_cast<std::size_t>(number)] = square;
            colourGrid->addWidget(square, row, 2 + number, Qt::AlignBottom);
        }
    }
    colourGrid->setColumnStretch(9, 1);
    layout->addWidget(colours);

    auto *printerSetup = button("cmdprintsetup", "Printer Set&up ...",
                                "Printer Setup (printer, paper size, orientation)", this);
    m_ok = button("Command1", "O.K.", nullptr, this);
    // Return in the dialog presses O.K.
    m_ok->setDefault(true);
    QPushButton *cancel = button("Command2", "Cancel", nullptr, this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printerSetup);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_titleSize, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.typeTitleSize(text.toStdString());
        showForm();
    });
    // editingFinished follows Return or the box losing focus; the form then settles what was left
    // in the box.
    connect(m_titleSize, &QLineEdit::editingFinished, this, [this] {
        m_form.leaveTitleSize();
        showForm();
    });
    connect(m_mainSize, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.typeMainSize(text.toStdString());
        showForm();
    });
    connect(m_mainSize, &QLineEdit::editingFinished, this, [this] {
        m_form.leaveMainSize();
        showForm();
    });
    // The comma operator runs the form step, then showForm.
    connect(upDown1, &UpDown::up, this, [this] { m_form.titleSizeUp(), showForm(); });
    connect(upDown1, &UpDown::down, this, [this] { m_form.titleSizeDown(), showForm(); });
    connect(upDown2, &UpDown::up, this, [this] { m_form.mainSizeUp(), showForm(); });
    connect(upDown2, &UpDown::down, this, [this] { m_form.mainSizeDown(), showForm(); });
    connect(m_fonts, &QListWidget::currentRowChanged, this, [this](int row) {
        // A negative row means no current item, and the row already chosen is ignored.
        if (row < 0 || row == m_form.selectedFont) return;
        // Before any choice, reaching the row of the font in use chooses nothing.
        if (m_form.selectedFont < 0 && m_fonts->item(row)->text() == qt(m_form.currentFont))
            return;
        const std::string name = m_form.fonts[static_cast<std::size_t>(row)];
        // The form learns whether the family is installed, and m_ui is handed on to it.
        m_form.chooseFont(row, installedFamily(name).has_value(), m_ui);
        showForm();
    });
    connect(m_allBlack, &QRadioButton::clicked, this, [this] {
        m_form.chooseAllBlack();
        showForm();
    });
    connect(m_colours, &QRadioButton::clicked, this, [this] {
        m_form.chooseColours();
        showForm();
    });
    connect(printerSetup, &QPushButton::clicked, this, [this] {
        // Printer setup closes the dialog as accepted; m_end is what tells it apart from O.K.
        m_end = PageSetupEnd::printerSetup;
        accept();
    });
    connect(m_ok, &QPushButton::clicked, this, &PageSetupDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    showForm();
    // Typing starts in the left margin box.
    m_margins[leftMarginBox]->setFocus();
    // The list opens at the font in use.
    if (QListWidgetItem *current = m_fonts->currentItem())
        m_fonts->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

void PageSetupDialog::showForm() {
    // Boxes are written only when they differ, since setText would move the cursor to the end of
    // the box being typed in.
    for (std::size_t box = 0; box < 4; ++box)
        if (m_margins[box]->text() != qt(m_form.margins[box]))
            m_margins[box]->setText(qt(m_form.margins[box]));
    if (m_titleSize->text() != qt(m_form.titleSize)) m_titleSize->setText(qt(m_form.titleSize));
    if (m_mainSize->text() != qt(m_form.mainSize)) m_mainSize->setText(qt(m_form.mainSize));
    {
        // Until a font is chosen the list stands on the font in use, so
        // that the keyboard's first visit to it chooses nothing.
        const QSignalBlocker block(m_fonts);
        // With signals blocked, setting the row never reaches the currentRowChanged handler. Below
        // 0 means no choice yet: the font in use is found ignoring case, and when it is not listed
        // the row stays negative and the list has no current row.
        int row = m_form.selectedFont;
        if (row < 0) {
            const QList<QListWidgetItem *> current =
                m_fonts->findItems(qt(m_form.currentFont), Qt::MatchFixedString);
            if (!current.isEmpty()) row = m_fonts->row(current.front());
        }
        if (m_fonts->currentRow() != row) m_fonts->setCurrentRow(row);
    }
    m_currentFont->setText(qt(m_form.currentFont));
    for (auto [sample, shown] : {std::pair{m_titleSample, &m_form.titleSample},
                                 std::pair{m_mainSample, &m_form.mainSample}}) {
        QFont font = sample->font();
        // A family that is not installed leaves the label's previous family.
        if (const std::optional<QString> family = installedFamily(shown->fontName))
            font.setFamily(*family);
        // Sizes of 0 or less, or of 200 or more, keep the previous point size.
        if (shown->size > 0 && shown->size < 200) font.setPointSizeF(shown->size);
        sample->setFont(font);
        setTextColour(sample, shown->colour);
    }
    m_estimate->setText(qt(m_form.estimate));
    // Both buttons are set, so the pair shows the form's choice whichever path changed it.
    m_allBlack->setChecked(!m_form.colours);
    m_colours->setChecked(m_form.colours);
    for (std::size_t row = 0; row < 3; ++row) {
        setTextColour(m_rowLabels[row], m_form.rowColours[row]);
        // Only the form's chosen square in each row is enlarged; the rest return to the normal
        // size.
        for (std::size_t number = 0; number < 7; ++number)
            m_squares[row][number]->setFixedSize(
                m_form.squares[row] == static_cast<int>(number) ? kSquareChosen : kSquare);
    }
}

bool PageSetupDialog::event(QEvent *event) {
    // Each time the dialog becomes active the estimate is made again.
    if (event->type() == QEvent::WindowActivate) {
        // recompute runs on every activation, and the event still goes on to QDialog below.
        m_form.recompute();
        showForm();
    }
    return QDialog::event(event);
}

bool PageSetupDialog::eventFilter(QObject *watched, QEvent *event) {
    // Only presses on a square are taken, and returning true consumes them; every other event goes
    // on to QDialog.
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t row = 0; row < 3; ++row)
            for (std::size_t number = 0; number < 7; ++number)
                if (watched == m_squares[row][number]) {
                    // The row index 0 to 2, in the order of kRowCaptions, is cast straight to
                    // ColourRow.
                    m_form.clickSquare(static_cast<ColourRow>(row), static_cast<int>(number));
                    showForm();
                    return true;
                }
    }
    return QDialog::eventFilter(watched, event);
}

void PageSetupDialog::ok() {
    // On refusal the dialog stays open, and showForm shows what confirm left in the form.
    if (m_form.confirm(m_ui)) {
        m_end = PageSetupEnd::ok;
        accept();
        return;
    }
    showForm();
    // refusedBox is an object name, such as "Text1"; when no line edit has it, no box takes the
    // focus. Selecting all lets typing replace the refused value.
    if (auto *box = findChild<QLineEdit *>(qt(m_form.refusedBox))) {
        box->setFocus();
        box->selectAll();
    }
}

} // namespace kinloft
