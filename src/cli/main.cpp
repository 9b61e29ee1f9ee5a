#include <iostream>
#include <string>
#include <vector>

#include "cli/script_file.hpp"
#include "cli/script_runner.hpp"

namespace {

// Runs every line of one script; false after a line that is no command.
bool runScript(velisca::cli::ScriptRunner& runner, const velisca::cli::ScriptFile& script)
{
    for (const velisca::cli::NumberedLine& line : script.lines()) {
        try {
            runner.run(script.read(line));
        } catch (const velisca::cli::ScriptError& error) {
            std::cout.flush();
            std::cerr << "velisca-cli: " << error.what() << '\n';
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
    if (files.empty()) files.emplace_back("-");

    // Every file is read and checked before the first line is played.
    std::vector<velisca::cli::ScriptFile> scripts;
    try {
        for (const std::string& file : files) scripts.push_back(velisca::cli::ScriptFile::read(file));
    } catch (const velisca::cli::ScriptError& error) {
        std::cerr << "velisca-cli: " << error.what() << '\n';
        return 2;
    }
    velisca::cli::ScriptRunner runner(std::cout, trace);
    for (const velisca::cli::ScriptFile& script : scripts)
        if (!runScript(runner, script)) return 2;
    return 0;
}
