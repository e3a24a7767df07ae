#pragma once
// Golden files of the chart tests, in tests/data/charts/. Run the tests with
// KINLOFT_UPDATE_GOLDEN=1 to write the files from the present output instead
// of comparing (then read every changed file before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kinloft::test {

inline void expectGolden(const std::string &name, const std::string &text) {
    const std::string path = std::string(KINLOFT_TEST_DATA) + "/charts/" + name;
    const char *update = std::getenv("KINLOFT_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing golden file " << path
                           << " (KINLOFT_UPDATE_GOLDEN=1 writes it)";
    std::stringstream buffer;
    buffer << in.rdbuf();
    EXPECT_EQ(buffer.str(), text) << "differs from " << path;
}

} // namespace kinloft::test
