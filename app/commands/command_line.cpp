/*
 * Turns the argument words into filled option structs, then starts the one command they name and
 * passes its exit status on. CLI11 writes into local variables bound by reference, so these must
 * hold their defaults before the parse and outlive it. Validators attached to single options run
 * during the parse; the shared options and the start scene are checked after it, and an error
 * there ends with status 2 before a command begins.
 */
#include "app/commands/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/commands/commands.h"
#include "app/scenario_lang/scenario.h"

namespace wg {

namespace {

// %g drops trailing zeros, so 0.0 prints as "0" and 0.5 as "0.5" in help and error texts.
std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Seconds from lowest (excluded unless lowestAllowed) to a day of game time; infinities and
// not-a-number are refused, so a run always has frames and always ends.
CLI::Validator secondsFrom(double lowest, bool lowestAllowed) {
    const double highest = scenario::kMaxSeconds;
    std::string range =
        (lowestAllowed ? "from " : "above ") + shortNumber(lowest) + " to " + shortNumber(highest);
    // The lambda captures by value because CLI11 keeps the validator and runs it after this
    // function has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so end must reach the end of the
            // text: "5s" leaves the s over and is refused. "inf" is read in full and fails only
            // isfinite.
            bool number = !text.empty() && end == text.c_str() + text.size() && std::isfinite(v);
            // CLI11 takes an empty text as acceptance. With lowest 0, the text "0" passes for
            // --after, which allows the bound, and fails for --seconds, which does not.
            if (number && (v > lowest || (lowestAllowed && v == lowest)) && v <= highest) return "";
            return "expected seconds " + range + ", found " + text;
        },
        "SECONDS " + range);
}

// Help of a command also lists the options that every command takes.
void listCommonOptionsIn(CLI::App& command, const CLI::App& app) {
    // The footer is a function that runs when help is printed, so app is held by reference and
    // must outlive that moment.
    command.footer([&app] {
        std::vector<const CLI::Option*> common;
        for (const CLI::Option* o : app.get_options())
            if (o != app.get_help_ptr()) common.push_back(o);
        // make_group belongs to CLI::Formatter and not to its base type, hence the cast; with a
        // formatter of another kind the footer is empty.
        auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter());
        return formatter ? formatter->make_group("Options of every command (before or after the command)",
                                                 false, common)
                         : std::string();
    });
}

// A word that names no command is reported as such; CLI11 would only say that a command is missing.
int reportUnknownWord(const CLI::App& app, const CLI::ParseError& e, std::ostream& err) {
    const std::vector<std::string> rest = app.remaining();
    // Three things must hold: something required is missing, no command was recognised, and words
    // were left over. `wildguard scenario` without files also raises RequiredError, but a command
    // was recognised there, so CLI11's own message is printed.
    if (dynamic_cast<const CLI::RequiredError*>(&e) && app.get_subcommands().empty() && !rest.empty()) {
        const std::string& word = rest.front();
        std::string commands;
        // With a filter argument, even an empty one, get_subcommands lists the declared commands;
        // the call without arguments above lists those found in the parse.
        for (const CLI::App* c : app.get_subcommands({}))
            commands += (commands.empty() ? "" : ", ") + c->get_name();
        err << "wildguard: unknown " << (word.starts_with("-") ? "option" : "command") << " \"" << word
            << "\" (the commands are " << commands << "; see wildguard --help)\n";
        return e.get_exit_code();
    }
    return app.exit(e, err, err);
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Wildguard: play the game, run its demo and scenarios, check its scenes."};
    app.require_subcommand(1);
    // Lets a command pass options it does not know up to the app, so `play --fps 30` works like
    // `--fps 30 play`. Subcommands copy this setting when they are created, so it has to come
    // before add_subcommand.
    app.fallthrough();

    CommonOptions options;
    options.assetsDir = WG_ASSETS_DIR;
    app.add_option("--save", options.savePath, "Saved store file (default: the per-user data folder)");
    CLI::Option* seed =
        app.add_option("--seed", options.seed,
                       "Seed of the random generator (play: from the clock when not given; others: 1)");
    app.add_option("--fps", options.fps, "Frames per second of the fixed frame delta")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--assets", options.assetsDir, "Assets folder (scenes, prefabs, ...)");

    double seconds = 10;
    CLI::App* play = app.add_subcommand("play", "Play the game from its first scene");
    play->add_option("--seconds", seconds, "How long a headless run lasts")->check(secondsFrom(0, false));
    PlayWindowOptions window;
    play->add_option("--screenshot", window.screenshotFile, "Write a PNG of the window, then stop");
    play->add_option("--after", window.screenshotAfter, "Seconds before the screenshot")
        ->check(secondsFrom(0, true));
    play->add_option("--input-script", window.inputScript,
                     "Timed synthetic input for the window (docs/input-script.md)")
        ->check(CLI::ExistingFile);
    // The range leaves out 0, the default that stands for no level given.
    play->add_option("--level", window.level, "Start in this level, menus skipped")->check(CLI::Range(1, 16));
    play->add_flag("--uncapped", window.uncapped, "Lift the window's frame cap (to measure the renderer)");
    addPlayStartOptions(*play, window.start);
    play->add_option("--record", window.recordFile,
                     "Record the session in the window as a scenario file; F9 closes it there (docs/levels.md)");
    std::string windowSize;
    // The check does the storing too: it writes the two sides into window, while windowSize only
    // gives the option a string to bind to.
    play->add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check([&window](const std::string& text) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion catches trailing text: "1024x768" fills three values and
            // passes, "1024x768p" fills four and "1024" only one, so both are refused.
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x')
                return "--window takes WIDTHxHEIGHT, such as 1024x768, not \"" + text + "\"";
            if (w < 160 || h < 160 || w > 7680 || h > 4320)
                return "--window: each side from 160 to 7680 x 4320 pixels, not " + text;
            window.width = w, window.height = h;
            return "";
        });
    CLI::App* demo =
        app.add_subcommand("demo", "A scripted playthrough of the demo scene, with a transcript");
    std::vector<std::string> files;
    CLI::App* scenario = app.add_subcommand("scenario", "Run scenario files and report failed expectations");
    scenario->add_option("files", files, "Scenario files")->required()->check(CLI::ExistingFile);
    CLI::App* check = app.add_subcommand("check", "Load every scene and prefab and report their errors");
    for (CLI::App* command : {play, demo, scenario, check}) listCommonOptionsIn(*command, app);

    // Both help exceptions derive from ParseError, so they must be caught before it. That way help
    // goes to out; the last handler would send it to err.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        return reportUnknownWord(app, e, err);
    }
    // A typed `--seed 1` leaves the same value as the default, so only the option's count can tell
    // them apart.
    options.seedGiven = seed->count() > 0;

    if (std::string error = checkCommonOptions(options); !error.empty()) {
        err << "wildguard: " << error << '\n';
        return 2;
    }
    // A command converts to true when it was found in the parse, so the other commands skip this
    // check.
    if (std::string error = *play ? checkPlayStart(window.start, options.assetsDir) : ""; !error.empty()) {
        err << "wildguard: play: " << error << '\n';
        return 2;
    }
    // require_subcommand(1) has already refused zero or several commands, so one of these tests
    // holds.
    if (*play) return runPlay(options, seconds, window, out);
    if (*demo) return runDemo(options, out);
    if (*scenario) return runScenarios(options, files, out);
    if (*check) return runCheck(options, out);
    return 2;
}

}  // namespace wg
