#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli/script_runner.hpp"

namespace {

// Runs every line of one script; false after a line that is no command.
bool runScript(velisca::cli::ScriptRunner& runner, std::istream& in, const std::string& source)
{
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        try {
            runner.run(line);
        } catch (const velisca::cli::ScriptError& error) {
            std::cout.flush();
            std::cerr << "velisca-cli: " << source << ':' << number << ": " << error.what() << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool trace = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << velisca::cli::usage;
            return 0;
        }
        if (argument == "--trace") {
            trace = true;
        } else if (argument.starts_with("--")) {
            std::cerr << "velisca-cli: unknown option " << argument << " (see --help)\n";
            return 2;
        } else {
            files.push_back(argument);
        }
    }

    velisca::cli::ScriptRunner runner(std::cout, trace);
    if (files.empty()) return runScript(runner, std::cin, "<stdin>") ? 0 : 2;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "velisca-cli: cannot read " << file << '\n';
            return 2;
        }
        if (!runScript(runner, in, file)) return 2;
    }
    return 0;
}
