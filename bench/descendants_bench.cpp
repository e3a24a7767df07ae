// The compact descendants chart of the individual with the most descendants
// in a large family file: the screen lines, and the printout onto a surface
// that only keeps position and page count (the printer's own drawing is
// measured with the window's surfaces). The file comes from
// KINLOFT_BENCH_FILE, as for load_bench.

#include "bench/benchfile.h"
#include "charts/compactchart.h"
#include "charts/compactchartprint.h"
#include "core/database.h"
#include "core/options.h"
#include "core/text.h"
#include "gedcom/gedcomreader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using kinloft::bench::benchFile;
using kinloft::bench::readAll;

// A printer that draws nothing: the metrics of a fixed-pitch 10-point font
// on a 8 by 10.5 inch printable area.
class NullSurface : public kinloft::PageSurface {
public:
    void setCharacterScale() override {}
    double pageWidth() const override { return 96; }
    double pageHeight() const override { return 63; }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    std::string fontName() const override { return m_font; }
    bool setFontName(const std::string &name) override {
        m_font = name;
        return true;
    }
    double fontSize() const override { return m_size; }
    void setFontSize(double points) override { m_size = points; }
    bool bold() const override { return m_bold; }
    void setBold(bool on) override { m_bold = on; }
    bool italic() const override { return m_italic; }
    void setItalic(bool on) override { m_italic = on; }
    bool underline() const override { return m_underline; }
    void setUnderline(bool on) override { m_underline = on; }
    double textHeight(const std::string &) const override { return m_size / 10; }
    double textWidth(const std::string &text) const override {
        return static_cast<double>(kinloft::characterCount(text)) * m_size / 10;
    }
    void printText(const std::string &text) override {
        m_open = true;
        m_x += textWidth(text);
        ++operations;
    }
    void printLine(const std::string &text) override {
        printText(text);
        m_x = 0;
        m_y += m_size / 10;
    }
    kinloft::Rgb foregroundColour() const override { return m_colour; }
    void setForegroundColour(kinloft::Rgb colour) override { m_colour = colour; }
    kinloft::DrawStyle drawStyle() const override { return m_style; }
    void setDrawStyle(kinloft::DrawStyle style) override { m_style = style; }
    void drawLine(kinloft::CellPoint, kinloft::CellPoint to) override {
        m_open = true;
        m_x = to.x;
        m_y = to.y;
        ++operations;
    }
    void drawLineTo(kinloft::CellPoint to) override { drawLine({m_x, m_y}, to); }
    int pageNumber() const override { return m_page; }
    void newPage() override {
        ++m_page;
        m_x = m_y = 0;
    }
    void endDocument() override { m_open = false; }
    bool abortDocument() override {
        m_open = false;
        return true;
    }
    bool documentOpen() const override { return m_open; }

    long operations = 0;

private:
    double m_x = 0, m_y = 0, m_size = 10;
    std::string m_font = "Courier New";
    bool m_bold = false, m_italic = false, m_underline = false, m_open = false;
    kinloft::Rgb m_colour;
    kinloft::DrawStyle m_style = kinloft::DrawStyle::solid;
    int m_page = 1;
};

struct Subject {
    kinloft::Database db;
    kinloft::Options options;
    std::int16_t number = 0;
    std::size_t descendants = 0;
};

// Loads the file once and finds, among the people without parents, the one
// with the most descendants over all generations.
const Subject &subject() {
    static const Subject loaded = [] {
        Subject s;
        kinloft::OptionsHost host;
        s.options.resetToDefaults(host);
        if (kinloft::readGedcomText(s.db, readAll(benchFile()), kinloft::LoadMode::open)) return s;
        kinloft::DescendantWalk walk;
        kinloft::WalkRules rules =
            kinloft::walkRulesFrom(s.options, kinloft::RepeatedFamilyTest::last);
        rules.maxGenerations = kinloft::kDeepestWalkLevel;
        for (int n = 1; n <= s.db.lastIndividual; ++n) {
            const kinloft::Individual &ind = s.db.individual(n);
            if (ind.parentFamily != 0 || ind.marriageCount == 0) continue;
            std::size_t persons = 0;
            kinloft::WalkSteps steps;
            steps.person = [&persons](const kinloft::DescendantWalk &, int) {
                ++persons;
                return kinloft::StepResult::proceed;
            };
            walk.run(s.db, static_cast<std::int16_t>(n), rules, steps);
            if (persons > s.descendants) {
                s.descendants = persons;
                s.number = static_cast<std::int16_t>(n);
            }
        }
        return s;
    }();
    return loaded;
}

// The argument is the generation limit of the tree options: 10 by default,
// 24 for the whole depth.
void screenChart(benchmark::State &state) {
    const Subject &s = subject();
    if (s.number == 0) state.SkipWithError("no subject found");
    kinloft::Options options = s.options;
    options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    kinloft::DescendantWalk walk;
    std::size_t lines = 0;
    for (auto _ : state) {
        const kinloft::ScreenChart chart = kinloft::screenChart(s.db, options, walk, s.number);
        lines = chart.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["subject"] = s.number;
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(screenChart)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

void printout(benchmark::State &state) {
    const Subject &s = subject();
    if (s.number == 0) state.SkipWithError("no subject found");
    kinloft::Options options = s.options;
    options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    options.bottomMargin = 0.5f;
    kinloft::DescendantWalk walk;
    int pages = 0;
    long operations = 0;
    for (auto _ : state) {
        NullSurface surface;
        const kinloft::PrintResult result =
            kinloft::printChartPages(surface, s.db, options, walk, s.number, "Descendants",
                                     {"bench.ged", "", "13-Dec-26"}, {});
        if (result.end != kinloft::PrintEnd::printed) state.SkipWithError("printout failed");
        pages = surface.pageNumber();
        operations = surface.operations;
    }
    state.counters["pages"] = pages;
    state.counters["drawn"] = static_cast<double>(operations);
}
BENCHMARK(printout)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
