#pragma once
// The command that starts one of the build's own programs from a test. In a cross build the
// tests run under an emulator (qemu-aarch64), which cannot start another arm64 program by
// itself: the build then names its command in SLUICE_TEST_EMULATOR ("qemu-aarch64 -L ..."),
// and it goes in front. Header-only.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace sluice_test {

// The words of the command: the emulator's, if any, then the program.
inline std::vector<std::string> OwnProgram(const std::string& program) {
    std::vector<std::string> words;
    if (const char* emulator = std::getenv("SLUICE_TEST_EMULATOR")) {
        std::istringstream in(emulator);
        for (std::string word; in >> word;) words.push_back(word);
    }
    words.push_back(program);
    return words;
}

// The same as one line for a shell, each word in single quotes.
inline std::string OwnProgramForShell(const std::string& program) {
    std::string line;
    for (const std::string& word : OwnProgram(program)) {
        if (!line.empty()) line += ' ';
        line += "'" + word + "'";
    }
    return line;
}

}  // namespace sluice_test
