// The floor of a load: reads a GEDCOM file in 64 KiB pieces and splits
// every line into level, identifier, tag and value, and does nothing else
// with them. `kinloft-cli load` is timed against it (bench/run-load).
//
//     splitfloor FILE   prints the number of lines and of value bytes

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Totals {
    long lines = 0;
    long levels = 0;
    long identifiers = 0;
    long tags = 0;
    long valueBytes = 0;
};

std::string_view skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return text.substr(i);
}

// Level, optional "@identifier@", tag, and the value after one blank.
void split(std::string_view line, Totals &totals) {
    ++totals.lines;
    line = skipBlanks(line);
    std::size_t i = 0;
    int level = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        level = level * 10 + (line[i++] - '0');
    totals.levels += level;
    line = skipBlanks(line.substr(i));
    if (!line.empty() && line[0] == '@') {
        const std::size_t close = line.find('@', 1);
        const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
        totals.identifiers += static_cast<long>(end);
        line = skipBlanks(line.substr(end));
    }
    std::size_t tagEnd = 0;
    while (tagEnd < line.size() && line[tagEnd] != ' ')
        ++tagEnd;
    totals.tags += static_cast<long>(tagEnd);
    if (tagEnd < line.size()) totals.valueBytes += static_cast<long>(line.size() - tagEnd - 1);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splitfloor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    constexpr std::size_t kPiece = 65536;
    std::vector<char> buffer(2 * kPiece);
    std::size_t kept = 0;
    Totals totals;
    for (;;) {
        if (buffer.size() - kept < kPiece) buffer.resize(kept + kPiece);
        const ssize_t got = ::read(fd, buffer.data() + kept, kPiece);
        if (got < 0) {
            std::perror(argv[1]);
            return 1;
        }
        const char *begin = buffer.data();
        const char *end = begin + kept + static_cast<std::size_t>(got);
        for (;;) {
            const void *lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
            if (!lf) break;
            const char *stop = static_cast<const char *>(lf);
            std::string_view line(begin, static_cast<std::size_t>(stop - begin));
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            split(line, totals);
            begin = stop + 1;
        }
        kept = static_cast<std::size_t>(end - begin);
        std::memmove(buffer.data(), begin, kept);
        if (got == 0) {
            if (kept > 0) split(std::string_view(buffer.data(), kept), totals);
            break;
        }
    }
    ::close(fd);
    std::printf("lines=%ld values=%ld\n", totals.lines, totals.valueBytes);
    return totals.levels + totals.identifiers + totals.tags < 0;
}
