#pragma once
// The options host the session hands on: the window's own, which also
// keeps the Individual Form's state in step with the religious/foreign name
// layout put into force (by a reset, a parameter file or the dialog).

#include "core/options.h"
#include "forms/individualform.h"

namespace kinloft {

class SessionHost final : public OptionsHost {
public:
    SessionHost(OptionsHost &outer, IndividualForm &form) : m_outer(outer), m_form(form) {}

    std::optional<std::string> mainWindowFontName() override {
        return m_outer.mainWindowFontName();
    }
    std::optional<std::string> printerFontName() override { return m_outer.printerFontName(); }
    std::optional<std::vector<std::string>> printerFontNames() override {
        return m_outer.printerFontNames();
    }
    std::vector<std::string> screenFontNames() override { return m_outer.screenFontNames(); }
    bool screenHasFont(const std::string &name) override { return m_outer.screenHasFont(name); }
    bool setPrinterFont(const std::string &name) override { return m_outer.setPrinterFont(name); }
    bool applyForeignNameLayout(const ForeignNameLayout &layout) override {
        if (!m_outer.applyForeignNameLayout(layout)) return false;
        m_form.foreignNameLayout = layout;
        return true;
    }
    void setRepeatValue(int slotNumber, const std::optional<std::string> &value) override {
        m_outer.setRepeatValue(slotNumber, value);
    }

private:
    OptionsHost &m_outer;
    IndividualForm &m_form;
};

} // namespace kinloft
