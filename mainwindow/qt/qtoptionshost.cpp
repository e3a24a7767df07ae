/*
 * Gives the options code its Qt side: font lists and lookups against the installed families, the
 * printer font, the foreign-name layout and a row of numbered repeat slots. Names are matched
 * case-insensitively after trimming, and each setter that checks a font refuses a name not
 * installed and keeps its old value.
 */
#include "mainwindow/qt/qtoptionshost.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

// The fonts are compiled into the Qt library; a static library needs its
// resources registered by hand.
static void registerFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace kinloft {

namespace {
const std::optional<std::string> kNoValue;

std::vector<std::string> installedFamilies() {
    std::vector<std::string> names;
    for (const QString &family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}
} // namespace

bool loadProgramFonts() {
    // -1 means not yet tried; the first call stores 1 or 0, so the resources are registered and
    // the font added at most once per run.
    static int added = -1;
    if (added >= 0) return added != 0;
    registerFontResources();
    added = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/alefbet.ttf")) >= 0 ? 1 : 0;
    return added != 0;
}

bool fontAvailable(const std::string &name) {
    const QString wanted = QString::fromStdString(name).trimmed();
    // A blank or all-space name never matches a family.
    if (wanted.isEmpty()) return false;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families)
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QtOptionsHost::QtOptionsHost()
    // Until a printer is chosen, printouts use the general system font.
    : m_printerFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString()) {}

std::optional<std::string> QtOptionsHost::mainWindowFontName() {
    return QApplication::font().family().toStdString();
}

std::optional<std::string> QtOptionsHost::printerFontName() {
    return m_printerFont;
}

std::optional<std::vector<std::string>> QtOptionsHost::printerFontNames() {
    return installedFamilies();
}

std::vector<std::string> QtOptionsHost::screenFontNames() {
    return installedFamilies();
}

bool QtOptionsHost::screenHasFont(const std::string &name) {
    return fontAvailable(name);
}

bool QtOptionsHost::setPrinterFont(const std::string &name) {
    if (!fontAvailable(name)) return false;
    m_printerFont = name;
    return true;
}

bool QtOptionsHost::applyForeignNameLayout(const ForeignNameLayout &layout) {
    // The base font name passes even when no installed family has it, and a layout that is not
    // shown is stored without any font check.
    const bool baseFont = QString::fromStdString(layout.fontName)
                              .compare(QLatin1String(kBaseFontName), Qt::CaseInsensitive) == 0;
    if (layout.shown && !baseFont && !fontAvailable(layout.fontName)) return false;
    m_foreignNameLayout = layout;
    return true;
}

void QtOptionsHost::setRepeatValue(int slotNumber, const std::optional<std::string> &value) {
    // Slot numbers outside the range are ignored; slot kFirstRepeatSlot is index 0.
    if (slotNumber < kFirstRepeatSlot || slotNumber > kLastRepeatSlot) return;
    m_repeats[static_cast<std::size_t>(slotNumber - kFirstRepeatSlot)] = value;
}

const std::optional<std::string> &QtOptionsHost::repeatValue(int slotNumber) const {
    // Out-of-range reads get the empty kNoValue, which lives for the whole run, so the returned
    // reference stays valid.
    if (slotNumber < kFirstRepeatSlot || slotNumber > kLastRepeatSlot) return kNoValue;
    return m_repeats[static_cast<std::size_t>(slotNumber - kFirstRepeatSlot)];
}

} // namespace kinloft
