#pragma once
// The range dialogs of the background lists: when a file is too large for
// one list the user picks a part of the alphabet (by surname) or a block of
// ID numbers. The form has only an O.K. button.

#include "core/userport.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QRadioButton;

namespace kinloft {

struct RangeOption {
    const char *caption;
    const char *value; // alphabeticRange or idRange
};

struct RangeFormText {
    const char *objectName;
    const char *caption;
    std::vector<const char *> texts;
    std::vector<RangeOption> options;
    // The value selected when the current range is none of the options.
    const char *fallback;
};

const RangeFormText &rangeFormText(RangeForm form);

class RangeDialog : public QDialog {
    Q_OBJECT
public:
    RangeDialog(RangeForm form, const std::string &current, const std::array<bool, 7> &enabled,
                QWidget *parent = nullptr);

    std::string chosenRange() const;

public slots:
    void reject() override;

private:
    const RangeFormText &m_text;
    std::vector<QRadioButton *> m_options;
};

} // namespace kinloft
