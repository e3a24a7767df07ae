#pragma once
// The candidate picker (Form9) on screen: the candidate list in a fixed-pitch
// font and the four ways to finish a link.

#include "forms/qt/formwindow.h"

class QMenuBar;
class QPushButton;

namespace kinloft {

class PickerWindow : public FormWindowBase {
    Q_OBJECT
public:
    explicit PickerWindow(QWidget *parent = nullptr);

    void load(const CandidatePicker &picker);
    void save(CandidatePicker &picker) const;

    struct Controls {
        QListWidget *List1;
        QPushButton *Command1, *Command3, *Command4, *cmdenterind, *Command2;
        QMenuBar *menuBar;
        QMenu *mnuhelp9;
    };
    const Controls &controls() const { return m_ui; }

private:
    Controls m_ui{};
};

} // namespace kinloft
